// The sound player: eleven effects on three channels, each resetting its channel first; the music
// starting when the player is shown; the effect switch of the player panel.
#include <gtest/gtest.h>

#include <functional>

#include "core/AudioPlayer.h"
#include "game/GameFixture.h"
#include "platform/services/Audio.h"

namespace {

// Short names for the sources behind the four channels. The numbering is easy to misread: single()
// is effectChannel3, other() is effectChannel and other2() is effectChannel2. Each accessor looks
// the source up at the call, and being plain members they can be stored as pointers in the case
// table below.
struct Channels {
    AudioPlayer& audio;
    sky::AudioSource& single() { return audio.effectChannel3->source(); }
    sky::AudioSource& other() { return audio.effectChannel->source(); }
    sky::AudioSource& other2() { return audio.effectChannel2->source(); }
    sky::AudioSource& music() { return audio.musicChannel->source(); }
};

// The player's object is inactive at launch, so tests that need sounding effects activate it here
// first. The returned reference belongs to the fixture's scene and must not outlive the fixture.
AudioPlayer& ShownSoundPlayer(testgame::GameFixture& game) {
    AudioPlayer& audio = *game.scene().Service<AudioPlayer>();
    audio.object().SetActive(true);  // as the start page does when it closes
    return audio;
}

}  // namespace

TEST(AudioPlayer, HiddenAtLaunchAndShowingItStartsTheLoopingMusic) {
    testgame::GameFixture game;
    AudioPlayer& audio = *game.scene().Service<AudioPlayer>();
    EXPECT_FALSE(audio.object().activeSelf());
    EXPECT_FALSE(audio.musicChannel->source().IsPlaying());
    audio.object().SetActive(true);
    Channels ch{audio};
    EXPECT_EQ(ch.music().Clip(), "music/bgmusic");
    EXPECT_TRUE(ch.music().IsPlaying());
    EXPECT_TRUE(ch.music().Loop());
    // The player panel's music switch: off silences it, on plays it again.
    audio.musicChannel->SetEnabled(false);
    EXPECT_FALSE(ch.music().IsPlaying());
    audio.musicChannel->SetEnabled(true);
    EXPECT_TRUE(ch.music().IsPlaying());
}

TEST(AudioPlayer, EachEffectSetsItsClipAndPitchOnItsChannelAndPlays) {
    testgame::GameFixture game;
    AudioPlayer& audio = ShownSoundPlayer(game);
    Channels ch{audio};
    struct Case {
        void (AudioPlayer::*op)();
        const char* clip;
        sky::AudioSource& (Channels::*channel)();
        float pitch;
    };
    // The order of the rows matters. Recycle expects pitch 1 right after take-off left the same
    // channel at 3, so a play that failed to reset the pitch would be caught here.
    const Case cases[] = {
        {&AudioPlayer::PlayButtonClick, "music/button", &Channels::single, 1},
        {&AudioPlayer::PlayCloseButton, "music/turnoffbutton", &Channels::single, 3},
        {&AudioPlayer::PlayTakeOff, "music/flyaway", &Channels::single, 3},
        {&AudioPlayer::PlayRecycle, "music/Trash", &Channels::single, 1},
        {&AudioPlayer::PlayExchange, "music/exchange", &Channels::single, 1},
        {&AudioPlayer::PlayLanding, "music/landfall", &Channels::single, 2},
        {&AudioPlayer::PlaySpeedUp, "music/speedup", &Channels::single, 3},
        {&AudioPlayer::PlayMerge, "music/synthesis", &Channels::other, 1},
        {&AudioPlayer::PlayBoxDrop, "music/boxdown", &Channels::other, 1},
        {&AudioPlayer::PlayBoxWobble, "music/boxwobble", &Channels::other, 1},
        {&AudioPlayer::PlayLapCoin, "music/endpointmoney", &Channels::other2, 1},
    };
    for (const Case& c : cases) {
        (audio.*c.op)();
        // The source is picked through the member pointer after the effect has run, so the checks
        // read the state that this play left behind.
        sky::AudioSource& channel = (ch.*c.channel)();
        EXPECT_EQ(channel.Clip(), c.clip);
        EXPECT_EQ(channel.Pitch(), c.pitch) << c.clip;
        EXPECT_TRUE(channel.IsPlaying()) << c.clip;
    }
    // Each channel holds only its last effect; the music went on throughout.
    EXPECT_EQ(ch.single().Clip(), "music/speedup");
    EXPECT_EQ(ch.other().Clip(), "music/boxwobble");
    EXPECT_TRUE(ch.music().IsPlaying());
}

TEST(AudioPlayer, ANewEffectCutsItsChannelButNotTheOthers) {
    testgame::GameFixture game;
    AudioPlayer& audio = ShownSoundPlayer(game);
    Channels ch{audio};
    // The cast to a reference throws std::bad_cast if the fixture runs on another backend, so the
    // test cannot go on without a command record.
    auto& backend = dynamic_cast<sky::SilentAudioBackend&>(*game.services().audio);
    audio.PlaySpeedUp();
    audio.PlayMerge();
    backend.Clear();
    audio.PlaySpeedUp();  // a second tap restarts the sound
    ASSERT_FALSE(backend.Records().empty());
    // The record also holds commands of other sources, so it is filtered by source address. Only
    // the first and the last command are pinned: Pause before anything else, Start at the end.
    std::vector<sky::AudioCommand> single;
    for (const auto& r : backend.Records())
        if (r.source == &ch.single()) single.push_back(r.command);
    EXPECT_EQ(single.front(), sky::AudioCommand::Pause);
    EXPECT_EQ(single.back(), sky::AudioCommand::Start);
    EXPECT_TRUE(ch.other().IsPlaying());  // the merge sound overlaps
    audio.PlayRecycle();
    audio.PlayButtonClick();  // same channel: the later one wins
    EXPECT_EQ(ch.single().Clip(), "music/button");
    EXPECT_EQ(ch.other().Clip(), "music/synthesis");
}

TEST(AudioPlayer, TurnoffSoundSilencesTheEffectsUntilOpenSoundAndLeavesTheMusic) {
    testgame::GameFixture game;
    AudioPlayer& audio = ShownSoundPlayer(game);
    Channels ch{audio};
    // One effect on each of the three channels, so every clip checked below was set before the
    // switch. Landing also leaves pitch 2 on its channel, which the pitch check needs to see reset
    // to 1.
    audio.PlayLanding();
    audio.PlayBoxDrop();
    audio.PlayLapCoin();
    audio.SoundOff();
    for (auto* channel : {&audio.effectChannel3, &audio.effectChannel, &audio.effectChannel2}) {
        EXPECT_FALSE((*channel)->object().activeSelf());
        EXPECT_FALSE((*channel)->source().IsPlaying());
        EXPECT_EQ((*channel)->source().Clip(), "");
        EXPECT_EQ((*channel)->source().Pitch(), 1.0f);
    }
    EXPECT_TRUE(ch.music().IsPlaying());
    // Effects still run while off, but nothing sounds.
    audio.PlayTakeOff();
    // The play still stores its clip on the silenced channel; only the sound is missing.
    EXPECT_EQ(ch.single().Clip(), "music/flyaway");
    EXPECT_FALSE(ch.single().IsPlaying());
    audio.SoundOn();
    EXPECT_FALSE(ch.single().IsPlaying());  // switching on replays nothing
    audio.PlayLanding();
    EXPECT_TRUE(ch.single().IsPlaying());
    // Take-off set pitch 3 on this channel while it was off, so reading 2 here shows that landing
    // applied its own pitch.
    EXPECT_EQ(ch.single().Pitch(), 2.0f);
    audio.PlaySpeedUp();
    EXPECT_EQ(ch.single().Pitch(), 3.0f);
}

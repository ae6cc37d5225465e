// The sound player: eleven effects on three channels, each resetting its channel first; the music
// starting when the player is shown; the effect switch of the player panel.
#include <gtest/gtest.h>

#include <functional>

#include "core/AudioManage.h"
#include "game/GameFixture.h"
#include "platform/services/Audio.h"

namespace {

// Gives the player's four sources accessors of one shape, so that a test table can name a channel
// by member pointer. It holds only a reference, so the game must outlive it.
struct Channels {
    AudioManage& audio;
    sky::AudioSource& single() { return audio.singlesource->source(); }
    sky::AudioSource& other() { return audio.othersource->source(); }
    sky::AudioSource& other2() { return audio.other2source->source(); }
    sky::AudioSource& music() { return audio.bgsource->source(); }
};

// Effects and music need the player's object active to be heard, and it starts inactive. The
// returned reference belongs to the game's scene and is good only while that lives.
AudioManage& ShownSoundPlayer(testgame::GameFixture& game) {
    AudioManage& audio = *game.scene().Service<AudioManage>();
    audio.object().SetActive(true);  // as the start page does when it closes
    return audio;
}

}  // namespace

// Boot is not called here: the player is looked up in the scene as the fixture leaves it, so its
// hidden state can be checked before anything shows it.
TEST(AudioManage, HiddenAtLaunchAndShowingItStartsTheLoopingMusic) {
    testgame::GameFixture game;
    AudioManage& audio = *game.scene().Service<AudioManage>();
    EXPECT_FALSE(audio.object().activeSelf());
    EXPECT_FALSE(audio.bgsource->source().IsPlaying());
    audio.object().SetActive(true);
    Channels ch{audio};
    EXPECT_EQ(ch.music().Clip(), "music/bgmusic");
    EXPECT_TRUE(ch.music().IsPlaying());
    EXPECT_TRUE(ch.music().Loop());
    // The player panel's music switch: off silences it, on plays it again.
    audio.bgsource->SetEnabled(false);
    // Only the music source is disabled here; the player's object stays active, so enabling the
    // source again is enough to resume.
    EXPECT_FALSE(ch.music().IsPlaying());
    audio.bgsource->SetEnabled(true);
    EXPECT_TRUE(ch.music().IsPlaying());
}

TEST(AudioManage, EachEffectSetsItsClipAndPitchOnItsChannelAndPlays) {
    testgame::GameFixture game;
    AudioManage& audio = ShownSoundPlayer(game);
    Channels ch{audio};
    // Each row pairs a method of the player with the Channels accessor for the source it should
    // use, both as member pointers, so one loop can check them all.
    struct Case {
        void (AudioManage::*op)();
        const char* clip;
        sky::AudioSource& (Channels::*channel)();
        float pitch;
    };
    // The order of rows matters. TrashAudio at pitch 1 follows FlyawayAudio at 3 on the same
    // channel, so a pitch left over from the previous effect would fail. The last row of each
    // channel is also what the checks after the loop expect to find there.
    const Case cases[] = {
        {&AudioManage::ButtonOnclickisAudio, "music/button", &Channels::single, 1},
        {&AudioManage::TurnoffButtonAudio, "music/turnoffbutton", &Channels::single, 3},
        {&AudioManage::FlyawayAudio, "music/flyaway", &Channels::single, 3},
        {&AudioManage::TrashAudio, "music/Trash", &Channels::single, 1},
        {&AudioManage::ExchangeAudio, "music/exchange", &Channels::single, 1},
        {&AudioManage::LandfallAudio, "music/landfall", &Channels::single, 2},
        {&AudioManage::SpeedupAudio, "music/speedup", &Channels::single, 3},
        {&AudioManage::SynthesisAudio, "music/synthesis", &Channels::other, 1},
        {&AudioManage::BoxdownAudio, "music/boxdown", &Channels::other, 1},
        {&AudioManage::BoxwobbleAudio, "music/boxwobble", &Channels::other, 1},
        {&AudioManage::EndpointmoneyAudio, "music/endpointmoney", &Channels::other2, 1},
    };
    for (const Case& c : cases) {
        (audio.*c.op)();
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

TEST(AudioManage, ANewEffectCutsItsChannelButNotTheOthers) {
    testgame::GameFixture game;
    AudioManage& audio = ShownSoundPlayer(game);
    Channels ch{audio};
    // The cast is to a reference, so a backend of another type throws std::bad_cast and fails the
    // test at once.
    auto& backend = dynamic_cast<sky::SilentAudioBackend&>(*game.services().audio);
    audio.SpeedupAudio();
    audio.SynthesisAudio();
    // Drops the commands of the first two effects, leaving only those of the repeated SpeedupAudio
    // to be examined.
    backend.Clear();
    audio.SpeedupAudio();  // a second tap restarts the sound
    ASSERT_FALSE(backend.Records().empty());
    std::vector<sky::AudioCommand> single;
    // The backend records commands for every source together, so they are filtered by address down
    // to the one channel under test.
    for (const auto& r : backend.Records())
        if (r.source == &ch.single()) single.push_back(r.command);
    // Only the ends of the sequence are fixed: the channel is paused before anything else happens
    // to it and started last. What comes between is left open.
    EXPECT_EQ(single.front(), sky::AudioCommand::Pause);
    EXPECT_EQ(single.back(), sky::AudioCommand::Start);
    EXPECT_TRUE(ch.other().IsPlaying());  // the merge sound overlaps
    audio.TrashAudio();
    audio.ButtonOnclickisAudio();  // same channel: the later one wins
    EXPECT_EQ(ch.single().Clip(), "music/button");
    EXPECT_EQ(ch.other().Clip(), "music/synthesis");
}

// Each of the three effect channels is given a sound first, so that the checks after TurnoffSound
// see a real change: LandfallAudio, for one, had set its pitch to 2, and it must be back at 1.
TEST(AudioManage, TurnoffSoundSilencesTheEffectsUntilOpenSoundAndLeavesTheMusic) {
    testgame::GameFixture game;
    AudioManage& audio = ShownSoundPlayer(game);
    Channels ch{audio};
    audio.LandfallAudio();
    audio.BoxdownAudio();
    audio.EndpointmoneyAudio();
    audio.TurnoffSound();
    for (auto* channel : {&audio.singlesource, &audio.othersource, &audio.other2source}) {
        EXPECT_FALSE((*channel)->object().activeSelf());
        EXPECT_FALSE((*channel)->source().IsPlaying());
        EXPECT_EQ((*channel)->source().Clip(), "");
        EXPECT_EQ((*channel)->source().Pitch(), 1.0f);
    }
    EXPECT_TRUE(ch.music().IsPlaying());
    // Effects still run while off, but nothing sounds.
    audio.FlyawayAudio();
    // While off, an effect still sets its clip on the inactive channel, so the clip alone does not
    // tell whether anything is heard; IsPlaying does.
    EXPECT_EQ(ch.single().Clip(), "music/flyaway");
    EXPECT_FALSE(ch.single().IsPlaying());
    audio.OpenSound();
    // The clip of FlyawayAudio is still waiting on the channel at this point, and activating the
    // object must not start it.
    EXPECT_FALSE(ch.single().IsPlaying());  // switching on replays nothing
    audio.LandfallAudio();
    EXPECT_TRUE(ch.single().IsPlaying());
    // The pitch is set afresh by each effect and does not build up: 3 from FlyawayAudio, 2 here,
    // then 3 again for SpeedupAudio.
    EXPECT_EQ(ch.single().Pitch(), 2.0f);
    audio.SpeedupAudio();
    EXPECT_EQ(ch.single().Pitch(), 3.0f);
}

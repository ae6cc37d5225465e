/*
 * Plays sounds by clip name through shared channels. An effect method empties its channel, then
 * hands PlayOn the clip and pitch; the music starts in OnEnable, and neither the effects nor
 * SoundOff and SoundOn touch its channel.
 */
#include "core/AudioPlayer.h"

#include "platform/scene/Object.h"

void AudioPlayer::Reset(sky::AudioSource& channel) {
    channel.Pause();
    channel.SetClip("");
    channel.SetPitch(1);
}

// Clip and pitch are set before Play, so the sound starts with its own values: PlayTakeOff passes
// 3 where Reset has just left 1.
void AudioPlayer::PlayOn(sky::AudioSource& channel, std::string_view clip, float pitch) {
    channel.SetClip(clip);
    channel.SetPitch(pitch);
    channel.Play();
}

void AudioPlayer::ResetEffectChannel() { Reset(effectChannel3->source()); }
// Empties effectChannel, not effectChannel2; the latter has no method of its own and is passed to
// Reset directly.
void AudioPlayer::ResetEffectChannel2() { Reset(effectChannel->source()); }

void AudioPlayer::PlayButtonClick() {
    ResetEffectChannel();
    PlayOn(effectChannel3->source(), "music/button", 1);
}

void AudioPlayer::PlayCloseButton() {
    ResetEffectChannel();
    PlayOn(effectChannel3->source(), "music/turnoffbutton", 3);
}

void AudioPlayer::PlayTakeOff() {
    ResetEffectChannel();
    PlayOn(effectChannel3->source(), "music/flyaway", 3);
}

void AudioPlayer::PlayRecycle() {
    ResetEffectChannel();
    PlayOn(effectChannel3->source(), "music/Trash", 1);
}

void AudioPlayer::PlayExchange() {
    ResetEffectChannel();
    PlayOn(effectChannel3->source(), "music/exchange", 1);
}

void AudioPlayer::PlayLanding() {
    ResetEffectChannel();
    PlayOn(effectChannel3->source(), "music/landfall", 2);
}

void AudioPlayer::PlaySpeedUp() {
    ResetEffectChannel();
    PlayOn(effectChannel3->source(), "music/speedup", 3);
}

void AudioPlayer::PlayMerge() {
    ResetEffectChannel2();
    PlayOn(effectChannel->source(), "music/synthesis", 1);
}

void AudioPlayer::PlayBoxDrop() {
    ResetEffectChannel2();
    PlayOn(effectChannel->source(), "music/boxdown", 1);
}

void AudioPlayer::PlayBoxWobble() {
    ResetEffectChannel2();
    PlayOn(effectChannel->source(), "music/boxwobble", 1);
}

void AudioPlayer::PlayLapCoin() {
    Reset(effectChannel2->source());
    PlayOn(effectChannel2->source(), "music/endpointmoney", 1);
}

// Emptying comes before deactivating, so an effect cut off here leaves no clip behind for SoundOn
// to bring back.
void AudioPlayer::SoundOff() {
    ResetEffectChannel();
    ResetEffectChannel2();
    Reset(effectChannel2->source());
    effectChannel3->object().SetActive(false);
    effectChannel->object().SetActive(false);
    effectChannel2->object().SetActive(false);
}

// Starts no sound itself; the channels stay empty until the next effect.
void AudioPlayer::SoundOn() {
    effectChannel3->object().SetActive(true);
    effectChannel->object().SetActive(true);
    effectChannel2->object().SetActive(true);
}

// Sets the clip anew at every enabling but leaves the pitch as it was.
void AudioPlayer::OnEnable() {
    sky::AudioSource& music = musicChannel->source();
    music.SetClip("music/bgmusic");
    music.Play();
}

/*
 * Each effect method picks one of three channels, clears it through Reset and starts its clip
 * through PlayOn, so effects differ only in channel, clip and pitch. The channel references are
 * used unchecked and must be set before a method that needs them runs.
 */
#include "core/AudioManage.h"

#include "platform/scene/Object.h"

// The pitch is put back to 1 because some effects raise it to 2 or 3.
void AudioManage::Reset(sky::AudioSource& channel) {
    channel.Pause();
    channel.SetClip("");
    channel.SetPitch(1);
}

// Play comes last, so the sound starts with its own clip and pitch.
void AudioManage::PlayOn(sky::AudioSource& channel, std::string_view clip, float pitch) {
    channel.SetClip(clip);
    channel.SetPitch(pitch);
    channel.Play();
}

void AudioManage::ResetAudio() { Reset(singlesource->source()); }
void AudioManage::ResetAudio2() { Reset(othersource->source()); }

void AudioManage::ButtonOnclickisAudio() {
    ResetAudio();
    PlayOn(singlesource->source(), "music/button", 1);
}

void AudioManage::TurnoffButtonAudio() {
    ResetAudio();
    PlayOn(singlesource->source(), "music/turnoffbutton", 3);
}

void AudioManage::FlyawayAudio() {
    ResetAudio();
    PlayOn(singlesource->source(), "music/flyaway", 3);
}

void AudioManage::TrashAudio() {
    ResetAudio();
    PlayOn(singlesource->source(), "music/Trash", 1);
}

void AudioManage::ExchangeAudio() {
    ResetAudio();
    PlayOn(singlesource->source(), "music/exchange", 1);
}

void AudioManage::LandfallAudio() {
    ResetAudio();
    PlayOn(singlesource->source(), "music/landfall", 2);
}

void AudioManage::SpeedupAudio() {
    ResetAudio();
    PlayOn(singlesource->source(), "music/speedup", 3);
}

void AudioManage::SynthesisAudio() {
    ResetAudio2();
    PlayOn(othersource->source(), "music/synthesis", 1);
}

void AudioManage::BoxdownAudio() {
    ResetAudio2();
    PlayOn(othersource->source(), "music/boxdown", 1);
}

void AudioManage::BoxwobbleAudio() {
    ResetAudio2();
    PlayOn(othersource->source(), "music/boxwobble", 1);
}

// Kept off the other two channels, so lap income cuts off no button or box sound.
void AudioManage::EndpointmoneyAudio() {
    Reset(other2source->source());
    PlayOn(other2source->source(), "music/endpointmoney", 1);
}

// The channels are emptied before their objects go inactive, so no half-played clip is left for
// OpenSound to bring back.
void AudioManage::TurnoffSound() {
    ResetAudio();
    ResetAudio2();
    Reset(other2source->source());
    singlesource->object().SetActive(false);
    othersource->object().SetActive(false);
    other2source->object().SetActive(false);
}

// Starts no sound itself; the channels stay empty until the next effect.
void AudioManage::OpenSound() {
    singlesource->object().SetActive(true);
    othersource->object().SetActive(true);
    other2source->object().SetActive(true);
}

// Runs at each activation, so the music is set and started anew every time.
void AudioManage::OnEnable() {
    sky::AudioSource& music = bgsource->source();
    music.SetClip("music/bgmusic");
    music.Play();
}

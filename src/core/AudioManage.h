#pragma once
// The sound player: one music channel and three effect channels. Every effect first resets its
// channel, so a new effect cuts off whatever that channel was playing; effects on different
// channels sound together. The player panel switches the effects off and on (TurnoffSound,
// OpenSound) and the music channel itself.
#include <string_view>

#include "platform/audio/AudioSourceComponent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class AudioManage : public sky::Component {
public:
    sky::Ref<sky::AudioSourceComponent> bgsource;      // background music
    sky::Ref<sky::AudioSourceComponent> singlesource;  // interface and airplane sounds
    sky::Ref<sky::AudioSourceComponent> othersource;   // box and merge sounds
    sky::Ref<sky::AudioSourceComponent> other2source;  // lap-income sound

    void ButtonOnclickisAudio();
    void TurnoffButtonAudio();
    void FlyawayAudio();
    void TrashAudio();
    void ExchangeAudio();
    void LandfallAudio();
    void SpeedupAudio();
    void SynthesisAudio();
    void BoxdownAudio();
    void BoxwobbleAudio();
    void EndpointmoneyAudio();

    void ResetAudio();   // the single channel: paused, no clip, pitch 1
    void ResetAudio2();  // the same for the other channel
    void TurnoffSound();
    void OpenSound();

protected:
    // Shown at the close of the start page: the music starts.
    void OnEnable() override;

private:
    static void Reset(sky::AudioSource& channel);
    static void PlayOn(sky::AudioSource& channel, std::string_view clip, float pitch);
};

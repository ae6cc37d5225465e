#pragma once
// The sound player: one music channel and three effect channels. Every effect first resets its
// channel, so a new effect cuts off whatever that channel was playing; effects on different
// channels sound together. The player panel switches the effects off and on (SoundOff,
// SoundOn) and the music channel itself.
#include <string_view>

#include "platform/audio/AudioSourceComponent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class AudioPlayer : public sky::Component {
public:
    sky::Ref<sky::AudioSourceComponent> musicChannel;      // background music
    sky::Ref<sky::AudioSourceComponent> effectChannel3;  // interface and airplane sounds
    sky::Ref<sky::AudioSourceComponent> effectChannel;   // box and merge sounds
    sky::Ref<sky::AudioSourceComponent> effectChannel2;  // lap-income sound

    void PlayButtonClick();
    void PlayCloseButton();
    void PlayTakeOff();
    void PlayRecycle();
    void PlayExchange();
    void PlayLanding();
    void PlaySpeedUp();
    void PlayMerge();
    void PlayBoxDrop();
    void PlayBoxWobble();
    void PlayLapCoin();

    void ResetEffectChannel();   // the single channel: paused, no clip, pitch 1
    void ResetEffectChannel2();  // the same for the other channel
    void SoundOff();
    void SoundOn();

protected:
    // Shown at the close of the start page: the music starts.
    void OnEnable() override;

private:
    static void Reset(sky::AudioSource& channel);
    static void PlayOn(sky::AudioSource& channel, std::string_view clip, float pitch);
};

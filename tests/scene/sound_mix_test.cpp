// The mix of the game's own sounds never clips: the loudest clips sounding all at once, mixed by the
// window's mixer and written out by SDL's disk audio driver, stay below full scale, and the shared
// gain behind that keeps quiet mixes as they are.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Bitmap.h"
#include "platform/sdl/SdlMixer.h"
#include "scene/art/SoundArt.h"

namespace {

using sky::PcmClip;
using sky::sdl::SdlMixer;

TEST(SoundMix, TheSharedGainKeepsTheSumUnderTheCeilingAndLeavesAQuietMixAlone) {
    struct Case {
        std::vector<float> loudness;
        float gain;
    };
    const Case cases[] = {
        {{}, 1.0f},
        {{0.7f}, 1.0f},
        {{0.55f, 0.4f}, 1.0f},
        {{0.55f, 0.7f}, sky::sdl::kMixCeiling / 1.25f},
        {{0.55f, 0.7f, 0.7f, 0.7f}, sky::sdl::kMixCeiling / 2.65f},
    };
    for (const Case& c : cases) {
        const float gain = sky::sdl::MixGain(c.loudness);
        EXPECT_FLOAT_EQ(gain, c.gain) << c.loudness.size() << " channels";
        float sum = 0;
        for (float l : c.loudness) sum += l * gain;
        EXPECT_LE(sum, sky::sdl::kMixCeiling + 1e-6f);
    }
    // Rounded down, never up: the volume step never makes a channel louder than asked.
    EXPECT_EQ(sky::sdl::MixVolumeSteps(1.0f, 1.0f), MIX_MAX_VOLUME);
    EXPECT_EQ(sky::sdl::MixVolumeSteps(1.0f, 0.999f), MIX_MAX_VOLUME - 1);
    EXPECT_EQ(sky::sdl::MixVolumeSteps(0.5f, 0.5f), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(sky::sdl::MixVolumeSteps(2.0f, 1.0f), MIX_MAX_VOLUME);
    EXPECT_EQ(sky::sdl::MixVolumeSteps(0.3f, 0.0f), 0);
}

// Every channel starts at once: the two loudest effects (each on four channels, their peaks on the
// same samples) and the music, at full volume, then one channel is stopped and restarted while the
// others sound. What the device was given must reach full scale nowhere, yet stay loud.
TEST(SoundMix, TheLoudestClipsAllAtOnceNeverReachFullScaleOnTheDevice) {
    std::vector<std::shared_ptr<PcmClip>> clips;
    for (const std::string& path : sky::art::ClipPaths()) {
        auto clip = std::make_shared<PcmClip>();
        ASSERT_TRUE(sky::art::MakeClip(path, *clip)) << path;
        clips.push_back(clip);
    }
    auto peakOf = [](const PcmClip& c) {
        int peak = 0;
        for (const std::int16_t s : c.samples) peak = std::max(peak, std::abs(int(s)));
        return peak;
    };
    std::shared_ptr<PcmClip> music;
    for (const auto& c : clips)
        if (c->loop) music = c;
    ASSERT_NE(music, nullptr);
    std::vector<std::shared_ptr<PcmClip>> effects;
    for (const auto& c : clips)
        if (!c->loop) effects.push_back(c);
    std::sort(effects.begin(), effects.end(), [&](const auto& a, const auto& b) { return peakOf(*a) > peakOf(*b); });
    ASSERT_GE(effects.size(), 2u);

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("skyhangar-mix-" + std::to_string(::getpid()) + ".raw");
    const char* oldFile = std::getenv("SDL_DISKAUDIOFILE");
    const std::string keptFile = oldFile ? oldFile : "";
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    {
        SdlMixer mixer(9);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
        if (!mixer.available()) {
            std::filesystem::remove(file);
            GTEST_SKIP() << "SDL's disk audio driver is not available";
        }
        for (int ch = 0; ch < 8; ++ch) mixer.Play(ch, effects[std::size_t(ch % 2)], false);
        mixer.Play(8, music, true);
        SDL_Delay(300);
        mixer.Stop(0);
        mixer.Play(0, effects[0], false);  // raised again, then turned down for the new sound
        SDL_Delay(900);
    }  // closing the device finishes the file
    if (oldFile) setenv("SDL_DISKAUDIOFILE", keptFile.c_str(), 1);
    else unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(file);
    ASSERT_GT(bytes.size(), 44100u * 2 * 2 / 2) << "half a second of stereo 16-bit at least";
    int atFullScale = 0, peak = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t s = 0;
        std::memcpy(&s, bytes.data() + i, sizeof s);
        atFullScale += s >= 32767 || s <= -32767;
        peak = std::max(peak, std::abs(int(s)));
    }
    EXPECT_EQ(atFullScale, 0) << "samples at full scale";
    EXPECT_GT(peak, 32767 / 2) << "turned down, the mix is still loud";
}

// A loud sound turns the music down at once; once it has finished by itself, the music comes back
// up a few steps a frame, not in one jump, and a stop brings it back at once.
TEST(SoundMix, TheMusicComesBackUpGraduallyOnceALoudSoundHasEnded) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SdlMixer mixer(2);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    if (!mixer.available()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    auto music = std::make_shared<PcmClip>();
    music->samples.assign(44100 * 4, 24000);
    music->loop = true;
    auto blip = std::make_shared<PcmClip>();
    blip->samples.assign(441, 24000);  // a hundredth of a second
    mixer.Play(0, music, true);
    EXPECT_EQ(mixer.mixVolume(0), MIX_MAX_VOLUME) << "alone, at its own volume";
    mixer.Play(1, blip, false);
    const int ducked = mixer.mixVolume(0);
    EXPECT_LT(ducked, MIX_MAX_VOLUME * 2 / 3) << "two loud sounds together: both turned down";
    EXPECT_EQ(mixer.mixVolume(1), ducked);
    for (int i = 0; i < 100 && mixer.IsPlaying(1); ++i) SDL_Delay(10);
    ASSERT_FALSE(mixer.IsPlaying(1));
    mixer.Rebalance();
    EXPECT_EQ(mixer.mixVolume(0), ducked + SdlMixer::kReleaseSteps);
    for (int i = 0; i < 64; ++i) mixer.Rebalance();
    EXPECT_EQ(mixer.mixVolume(0), MIX_MAX_VOLUME);
    mixer.Play(1, music, true);
    EXPECT_EQ(mixer.mixVolume(0), ducked);
    mixer.Stop(1);
    EXPECT_EQ(mixer.mixVolume(0), MIX_MAX_VOLUME);
}

}  // namespace

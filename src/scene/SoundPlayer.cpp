#include "core/AudioPlayer.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSourceComponent.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

void BuildSoundPlayer(Scene& scene, Object& canvas, GameManager& /*gm*/) {
    Object& player = kit::Place(scene, canvas, "SoundPlayer", {0, 0}, {0, 0});
    AudioPlayer& audio = player.AddComponent<AudioPlayer>();
    auto channel = [&](const char* name) -> AudioSourceComponent& {
        return kit::Place(scene, player, name, {0, 0}, {0, 0}).AddComponent<AudioSourceComponent>();
    };
    AudioSourceComponent& music = channel("bgsource");
    // The music loops, and comes back by itself when its channel is switched on again.
    music.source().SetLoop(true);
    music.source().SetPlayOnEnable(true);
    audio.musicChannel = &music;
    audio.effectChannel3 = &channel("singlesource");
    audio.effectChannel = &channel("othersource");
    audio.effectChannel2 = &channel("other2source");
    // Hidden at launch: the start page shows it, which starts the music.
    player.SetActive(false);
    scene.Provide(audio);
}

}  // namespace sky

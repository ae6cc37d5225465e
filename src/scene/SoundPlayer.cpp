#include "core/AudioManage.h"
#include "core/GameManage.h"
#include "platform/audio/AudioSourceComponent.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

void BuildSoundPlayer(Scene& scene, Object& canvas, GameManage& /*gm*/) {
    Object& player = kit::Place(scene, canvas, "SoundPlayer", {0, 0}, {0, 0});
    AudioManage& audio = player.AddComponent<AudioManage>();
    auto channel = [&](const char* name) -> AudioSourceComponent& {
        return kit::Place(scene, player, name, {0, 0}, {0, 0}).AddComponent<AudioSourceComponent>();
    };
    AudioSourceComponent& music = channel("bgsource");
    // The music loops, and comes back by itself when its channel is switched on again.
    music.source().SetLoop(true);
    music.source().SetPlayOnEnable(true);
    audio.bgsource = &music;
    audio.singlesource = &channel("singlesource");
    audio.othersource = &channel("othersource");
    audio.other2source = &channel("other2source");
    // Hidden at launch: the start page shows it, which starts the music.
    player.SetActive(false);
    scene.Provide(audio);
}

}  // namespace sky

#include "scene/art/SpritePainter.h"

#include <chrono>
#include <functional>
#include <set>

#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "scene/art/SpriteArt.h"

namespace sky::art {

SpritePainter::SpritePainter(const Scene& scene) {
    std::set<std::string, std::less<>> taken;
    const auto take = [&](const std::string& key) {
        if (!key.empty() && taken.insert(key).second) keys_.push_back(key);
    };
    scene.ForEachObject([&](Object& o) {
        if (const Image* image = o.GetComponent<Image>()) take(image->sprite);
    });
    // Then the shop's airplane pictures (its rows are drawn once, under the start page, when it
    // builds them), the rest of the interface, and everything else.
    const std::vector<std::string> all = SpriteKeys();
    for (const std::string& key : all)
        if (key.starts_with("qietu/") && key.ends_with("-1")) take(key);
    for (const std::string& key : all)
        if (key.starts_with("ui/")) take(key);
    for (const std::string& key : all) take(key);
}

void SpritePainter::PaintFor(Resources& resources, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (next_ < keys_.size()) {
        resources.Sprite(keys_[next_++]);
        if (Clock::now() >= until) break;
    }
}

}  // namespace sky::art

#include "scene/art/SpritePainter.h"

#include <functional>
#include <set>

#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "scene/art/SpriteArt.h"

namespace sky::art {

namespace {

std::vector<std::string> PaintingOrder(const Scene& scene) {
    std::vector<std::string> keys;
    std::set<std::string, std::less<>> taken;
    const auto take = [&](const std::string& key) {
        if (!key.empty() && taken.insert(key).second) keys.push_back(key);
    };
    const std::vector<std::string> all = SpriteKeys();
    for (const std::string& key : all)
        if (key.starts_with("qietu/") && key.ends_with("-1")) take(key);
    scene.ForEachObject([&](Object& o) {
        if (const Image* image = o.GetComponent<Image>()) take(image->sprite);
    });
    for (const std::string& key : all)
        if (key.starts_with("ui/")) take(key);
    for (const std::string& key : all) take(key);
    return keys;
}

}  // namespace

SpritePainter::SpritePainter(const Scene& scene) : keys_(PaintingOrder(scene)), thread_([this] { Paint(); }) {}

SpritePainter::~SpritePainter() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void SpritePainter::Paint() {
    // The art is made by pure functions of the key: nothing here touches the scene.
    for (std::size_t i = 0; i < keys_.size() && !stop_; ++i) {
        std::optional<Bitmap> bitmap;
        try {
            bitmap.emplace();
            if (!MakeSprite(keys_[i], *bitmap)) *bitmap = Bitmap{};
        } catch (...) {
            bitmap.reset();
        }
        const std::lock_guard lock(mutex_);
        painted_.emplace_back(i, std::move(bitmap));
    }
}

void SpritePainter::HandOver(Resources& resources) {
    std::vector<std::pair<std::size_t, std::optional<Bitmap>>> ready;
    {
        const std::lock_guard lock(mutex_);
        ready.swap(painted_);
    }
    for (auto& [index, bitmap] : ready)
        if (bitmap) resources.AdoptSprite(keys_[index], std::move(*bitmap));
    handed_ += ready.size();
}

void SpritePainter::Finish() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace sky::art

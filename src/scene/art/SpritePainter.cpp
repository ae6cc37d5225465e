#include "scene/art/SpritePainter.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <tuple>

#include "platform/input/Raycast.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "scene/art/SpriteArt.h"

namespace sky::art {

namespace {

// The painting order, and how many of its keys come from the top layer shown at launch.
std::pair<std::vector<std::string>, std::size_t> PaintingOrder(const Scene& scene) {
    std::vector<std::string> keys;
    std::set<std::string, std::less<>> taken;
    const auto take = [&](const std::string& key) {
        if (!key.empty() && taken.insert(key).second) keys.push_back(key);
    };
    // Every picture of the scene in its order, with its layer while it shows (none when hidden).
    struct Picture {
        const std::string* key;
        std::optional<int> shownAt;
    };
    std::vector<Picture> pictures;
    scene.ForEachObject([&](Object& o) {
        const Image* image = o.GetComponent<Image>();
        if (!image) return;
        const bool shown = o.ActiveInHierarchy() && image->enabled() && !image->sprite.empty();
        pictures.push_back({&image->sprite, shown ? std::optional<int>(CanvasSortOrder(o)) : std::nullopt});
    });
    // What the first frame shows: the shown pictures of the layer drawn over all others.
    int top = 0;
    for (const Picture& p : pictures) top = std::max(top, p.shownAt.value_or(0));
    for (const Picture& p : pictures)
        if (top > 0 && p.shownAt == top) take(*p.key);
    const std::size_t first = keys.size();
    const std::vector<std::string> all = SpriteKeys();
    for (const std::string& key : all)
        if (key.starts_with("qietu/") && key.ends_with("-1")) take(key);
    for (const Picture& p : pictures) take(*p.key);
    for (const std::string& key : all)
        if (key.starts_with("ui/")) take(key);
    for (const std::string& key : all) take(key);
    return {std::move(keys), first};
}

}  // namespace

SpritePainter::SpritePainter(const Scene& scene, PaintOn on) {
    std::tie(keys_, firstCount_) = PaintingOrder(scene);
    if (on == PaintOn::OwnThread) thread_ = std::thread([this] { Paint(); });
}

SpritePainter::~SpritePainter() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void SpritePainter::Paint() {
    for (std::size_t i = 0; i < keys_.size() && !stop_; ++i) PaintOne(i);
}

void SpritePainter::PaintFor(double seconds) {
    if (thread_.joinable()) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        if (next_ >= keys_.size()) return;
        PaintOne(next_++);
    } while (std::chrono::steady_clock::now() < until);
}

void SpritePainter::PaintOne(std::size_t i) {
    // The art is made by pure functions of the key: nothing here touches the scene.
    std::optional<Painted> painted;
    try {
        Bitmap bitmap;
        if (!MakeSprite(keys_[i], bitmap)) bitmap = Bitmap{};
        // Packed here, off the game's thread when the painter has its own: what waits to be drawn then takes a tenth of the room.
        // A picture that packs poorly would take a millisecond or more to unpack when it first
        // shows: its pixels go along until it has been drawn.
        painted.emplace();
        painted->packed = PackedBitmap::Of(bitmap);
        if (painted->packed.empty() || painted->packed.bytes.size() > kUnpackedAlongAbove)
            painted->bitmap = std::move(bitmap);
    } catch (...) {
        painted.reset();
    }
    const std::lock_guard lock(mutex_);
    painted_.emplace_back(i, std::move(painted));
    if (i + 1 == firstCount_) firstPainted_.notify_all();
}

void SpritePainter::WaitForFirst(Resources& resources) {
    if (!thread_.joinable())
        while (next_ < firstCount_) PaintOne(next_++);
    {
        std::unique_lock lock(mutex_);
        firstPainted_.wait(lock, [this] { return handed_ + painted_.size() >= firstCount_; });
    }
    HandOver(resources);
}

void SpritePainter::HandOver(Resources& resources) {
    std::vector<std::pair<std::size_t, std::optional<Painted>>> ready;
    {
        const std::lock_guard lock(mutex_);
        ready.swap(painted_);
    }
    for (auto& [index, painted] : ready) {
        if (!painted) continue;
        if (!painted->packed.empty())
            resources.AdoptSprite(keys_[index], std::move(painted->packed), std::move(painted->bitmap));
        else
            resources.AdoptSprite(keys_[index], std::move(painted->bitmap));
    }
    handed_ += ready.size();
}

void SpritePainter::Finish() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace sky::art

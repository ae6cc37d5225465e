/*
 * Serves templates, sprites and clips by key, making sprites and clips on first request and
 * caching even the failures. Sprite look-ups that may paint go through EntryOf, while AdoptSprite
 * brings in pictures made elsewhere. An entry's pixels can be held outright in kept, compactly in
 * packed, or merely watched through unpacked while someone else holds them. Templates are run by
 * Instantiate inside a lifecycle pause.
 */
#include "platform/scene/Resources.h"

#include <atomic>

#include "platform/OpaqueShape.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace sky {

// A second registration under the same path replaces the first.
void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    templates_[std::move(path)] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view path) const { return templates_.find(path) != templates_.end(); }

std::vector<std::string> Resources::TemplatePaths() const {
    std::vector<std::string> out;
    for (auto& [path, b] : templates_) out.push_back(path);
    return out;
}

Object& Resources::Instantiate(std::string_view path, Object* parent) {
    auto it = templates_.find(path);
    if (it == templates_.end()) throw MissingResource(path);
    const auto slash = path.rfind('/');
    const std::string base(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // Opened before the root is created, so that components added by the builder do not wake in a
    // half-built tree.
    Scene::LifecyclePause pause(scene_);
    Object& root = scene_.CreateObject(base, parent);
    it->second(root);
    // The builder sees the plain name; the suffix is added before the release, so components
    // waking then already see the final one.
    root.SetName(base + "(Clone)");
    pause.Release(root);
    return root;
}

void Resources::LoadAsync(std::string path, std::function<void(std::string_view)> done, double delaySeconds) {
    // Nothing is looked up here, so an unknown path still reaches the callback. The view passed to
    // done points into the closure's own copy of the path, so done must copy it to keep it longer.
    scene_.scheduler().Invoke(nullptr, "load " + path, delaySeconds,
                              [path, done = std::move(done)] { done(path); });
}

Resources::SpriteEntry& Resources::Added(std::string_view key, int width, int height, const OpaqueShape& shape) {
    // Numbers are never reused, across every scene's resources.
    static std::atomic<std::uint64_t> lastId{0};
    // Map entries do not move when others are added, so references handed out by InfoOf survive
    // later insertions.
    SpriteEntry& entry = sprites_[std::string(key)];
    entry.info = {++lastId, width, height, shape};
    return entry;
}

Resources::SpriteEntry& Resources::AddedWithPixels(std::string_view key, Bitmap bitmap) {
    // Size and shape are read here because the next line moves the bitmap away.
    SpriteEntry& entry = Added(key, bitmap.width, bitmap.height, ShapeOf(bitmap));
    entry.kept = std::make_shared<const Bitmap>(std::move(bitmap));
    return entry;
}

Resources::SpriteEntry& Resources::EntryOf(std::string_view key) {
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    Bitmap bitmap;
    // A source that fails may have partly filled the bitmap, so it is reset. The empty result is
    // cached under the key, and the source is not asked for it again.
    if (spriteSource_ && !spriteSource_(key, bitmap)) bitmap = Bitmap{};
    return AddedWithPixels(key, std::move(bitmap));
}

const Resources::SpriteInfo& Resources::InfoOf(std::string_view key) { return EntryOf(key).info; }

std::shared_ptr<const Bitmap> Resources::Sprite(std::string_view key) {
    SpriteEntry& entry = EntryOf(key);
    if (entry.kept) return entry.kept;
    // The weak pointer lets simultaneous users share one unpacked bitmap, which is freed when the
    // last of them lets go.
    if (auto shown = entry.unpacked.lock()) return shown;
    auto bitmap = std::make_shared<const Bitmap>(entry.packed.Unpack());
    entry.unpacked = bitmap;
    return bitmap;
}

const Resources::SpriteInfo* Resources::PaintedInfo(std::string_view key) const {
    const auto it = sprites_.find(key);
    return it != sprites_.end() ? &it->second.info : nullptr;
}

// May paint the sprite to find out.
bool Resources::HasSprite(std::string_view key) { return !InfoOf(key).empty(); }

bool Resources::AdoptSprite(std::string_view key, Bitmap bitmap) {
    if (sprites_.find(key) != sprites_.end()) return false;
    AddedWithPixels(key, std::move(bitmap));
    return true;
}

bool Resources::AdoptSprite(std::string_view key, PackedBitmap packed, Bitmap painted) {
    // The painted pixels are used only if their size equals the packed picture's; otherwise they
    // are dropped and the packed copy serves alone.
    const bool withPixels = !painted.empty() && painted.width == packed.width && painted.height == packed.height;
    auto it = sprites_.find(key);
    if (it == sprites_.end()) {
        SpriteEntry& entry = Added(key, packed.width, packed.height, packed.shape);
        entry.packed = std::move(packed);
        if (withPixels) entry.kept = std::make_shared<const Bitmap>(std::move(painted));
        return true;
    }
    // A sprite painted here as 64 by 64 refuses a packed copy of 64 by 32, and nothing changes. On
    // success the entry's id stays, so textures keyed by it remain valid.
    SpriteEntry& entry = it->second;
    // Only the same picture takes the place of the one painted here (an empty one is kept as it is).
    if (!entry.packed.empty() || !entry.kept || entry.kept->empty() || packed.width != entry.info.width ||
        packed.height != entry.info.height)
        return false;
    // Painted here, it was wanted at once and has most likely been drawn already.
    entry.packed = std::move(packed);
    // Works only once packed is set, as pixels without a packed copy are not released.
    LetGoOfPixels(key);  // whoever holds them keeps getting them
    return true;
}

void Resources::LetGoOfPixels(std::string_view key) {
    auto it = sprites_.find(key);
    if (it == sprites_.end() || it->second.packed.empty() || !it->second.kept) return;
    // The weak pointer has to be taken before the reset; afterwards a bitmap still in use could
    // not be found again, and Sprite would unpack a second one.
    it->second.unpacked = it->second.kept;
    it->second.kept.reset();
}

std::size_t Resources::SpriteBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : sprites_)
        bytes += entry.packed.bytes.size() + (entry.kept ? entry.kept->pixels.size() * sizeof(Rgba) : 0);
    return bytes;
}

std::shared_ptr<const PcmClip> Resources::Clip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    auto clip = std::make_shared<PcmClip>();
    // As with sprites, a failed clip is replaced by an empty one and cached, so later calls return
    // it without asking the source.
    if (clipSource_ && !clipSource_(path, *clip)) *clip = PcmClip{};
    clips_.emplace(std::string(path), clip);
    return clip;
}

}  // namespace sky

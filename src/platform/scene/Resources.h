#pragma once
// Resources by path: object templates ("Prefabs/..."), sprites ("qietu/Airplanes/7-1") and sound
// clips ("music/..."), all in one registry. A template is a builder that makes the object tree;
// sprites and clips come from sources that paint or synthesise them, cached on first use.
// A missing sprite or clip loads as empty, never as an error; a missing template is an error.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"

namespace sky {

class Object;
class Scene;

class MissingResource : public std::runtime_error {
public:
    explicit MissingResource(std::string_view path)
        : std::runtime_error("no resource at \"" + std::string(path) + "\"") {}
};

class Resources {
public:
    // Builds the template's tree below root (already named after the template and placed under the
    // requested parent). The lifecycle is paused meanwhile: components wake once the tree is whole.
    using TemplateBuilder = std::function<void(Object& root)>;
    using SpriteSource = std::function<bool(std::string_view key, Bitmap& out)>;
    using ClipSource = std::function<bool(std::string_view path, PcmClip& out)>;

    explicit Resources(Scene& scene) : scene_(scene) {}

    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    std::vector<std::string> TemplatePaths() const;
    // The new root is named after the template's last path part with "(Clone)" ("Prefabs/Box" gives
    // "Box(Clone)"). Throws MissingResource for an unknown path.
    Object& Instantiate(std::string_view path, Object* parent);
    // Completes a frame or more later, in the delayed-call step; the callback gets the path.
    void LoadAsync(std::string path, std::function<void(std::string_view path)> done, double delaySeconds = 0);

    void SetSpriteSource(SpriteSource source) { spriteSource_ = std::move(source); }
    void SetClipSource(ClipSource source) { clipSource_ = std::move(source); }
    // What is known of a sprite without its pixels: its size, its shape, and a number that names it
    // for as long as the program runs (a renderer keys its textures by it). Paints it when nothing
    // has yet.
    struct SpriteInfo {
        std::uint64_t id = 0;
        int width = 0, height = 0;
        OpaqueShape shape;
        bool empty() const { return width <= 0 || height <= 0; }
    };
    const SpriteInfo& InfoOf(std::string_view key);
    // The sprite's pixels: an empty bitmap (never null) when nothing paints that key. While anyone
    // holds them, every call gives the same bitmap.
    std::shared_ptr<const Bitmap> Sprite(std::string_view key);
    bool HasSprite(std::string_view key);
    // What is known of the sprite if it is painted already (here or handed over), else null:
    // nothing is painted.
    const SpriteInfo* PaintedInfo(std::string_view key) const;
    // A sprite painted elsewhere (ahead of need) joins the others; false, and nothing changes, when
    // that key has been painted already.
    bool AdoptSprite(std::string_view key, Bitmap bitmap);
    // The same, already packed (painted on another thread and packed there). A key painted already
    // keeps its bitmap and its number, but from now on keeps only this packed copy: the same art,
    // whoever painted it. False when that key had a packed copy already. A picture slow to unpack
    // may come with its pixels as painted too (`painted`), kept until a renderer has made its own
    // copy of them (`LetGoOfPixels`), so that its first showing waits for no unpacking.
    bool AdoptSprite(std::string_view key, PackedBitmap packed, Bitmap painted = {});
    // A renderer has its own copy of the sprite: the pixels kept beside its packed copy are let go
    // (whoever holds them keeps them). Nothing changes for a sprite without a packed copy.
    void LetGoOfPixels(std::string_view key);
    // The bytes of the sprites' pixels the resources keep, packed or not (what others still hold
    // aside).
    std::size_t SpriteBytes() const;
    std::shared_ptr<const PcmClip> Clip(std::string_view path);

private:
    Scene& scene_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    SpriteSource spriteSource_;
    ClipSource clipSource_;
    // A sprite painted here is kept as it is; one painted ahead comes packed, and is unpacked for
    // whoever asks, for as long as they hold it.
    struct SpriteEntry {
        SpriteInfo info;
        std::shared_ptr<const Bitmap> kept;
        PackedBitmap packed;
        std::weak_ptr<const Bitmap> unpacked;
    };
    SpriteEntry& EntryOf(std::string_view key);
    SpriteEntry& Added(std::string_view key, int width, int height, const OpaqueShape& shape);
    SpriteEntry& AddedWithPixels(std::string_view key, Bitmap bitmap);  // painted here, its pixels kept
    std::map<std::string, SpriteEntry, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<const PcmClip>, std::less<>> clips_;
};

}  // namespace sky

#pragma once
// Resources by path: object templates ("Prefabs/..."), sprites ("qietu/Airplanes/7-1") and sound
// clips ("music/..."), all in one registry. A template is a builder that makes the object tree;
// sprites and clips come from sources that paint or synthesise them, cached on first use.
// A missing sprite or clip loads as empty, never as an error; a missing template is an error.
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
    // Empty bitmap (never null) when nothing paints that key.
    std::shared_ptr<const Bitmap> Sprite(std::string_view key);
    bool HasSprite(std::string_view key);
    // The sprite if it is painted already (here or handed over), else null: nothing is painted.
    std::shared_ptr<const Bitmap> PaintedSprite(std::string_view key) const;
    // A sprite painted elsewhere (ahead of need) joins the others; false, and nothing changes, when
    // that key has been painted already.
    bool AdoptSprite(std::string_view key, Bitmap bitmap);
    std::shared_ptr<const PcmClip> Clip(std::string_view path);

private:
    Scene& scene_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    SpriteSource spriteSource_;
    ClipSource clipSource_;
    std::map<std::string, std::shared_ptr<const Bitmap>, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<const PcmClip>, std::less<>> clips_;
};

}  // namespace sky

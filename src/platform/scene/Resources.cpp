#include "platform/scene/Resources.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace sky {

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
    Scene::LifecyclePause pause(scene_);
    Object& root = scene_.CreateObject(base, parent);
    it->second(root);
    root.SetName(base + "(Clone)");
    pause.Release(root);
    return root;
}

void Resources::LoadAsync(std::string path, std::function<void(std::string_view)> done, double delaySeconds) {
    scene_.scheduler().Invoke(nullptr, "load " + path, delaySeconds,
                              [path, done = std::move(done)] { done(path); });
}

std::shared_ptr<const Bitmap> Resources::Sprite(std::string_view key) {
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    auto bitmap = std::make_shared<Bitmap>();
    if (spriteSource_ && !spriteSource_(key, *bitmap)) *bitmap = Bitmap{};
    sprites_.emplace(std::string(key), bitmap);
    return bitmap;
}

std::shared_ptr<const Bitmap> Resources::PaintedSprite(std::string_view key) const {
    const auto it = sprites_.find(key);
    return it != sprites_.end() ? it->second : nullptr;
}

bool Resources::HasSprite(std::string_view key) { return !Sprite(key)->empty(); }

bool Resources::AdoptSprite(std::string_view key, Bitmap bitmap) {
    if (sprites_.find(key) != sprites_.end()) return false;
    sprites_.emplace(std::string(key), std::make_shared<const Bitmap>(std::move(bitmap)));
    return true;
}

std::shared_ptr<const PcmClip> Resources::Clip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    auto clip = std::make_shared<PcmClip>();
    if (clipSource_ && !clipSource_(path, *clip)) *clip = PcmClip{};
    clips_.emplace(std::string(path), clip);
    return clip;
}

}  // namespace sky

#pragma once
// The scene drawn into memory with SDL's software renderer: no window, no display server. The
// `--screenshot` picture and the renderer's tests and benchmark come from here.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/sdl/SceneRenderer.h"

namespace sky {
class Scene;
}

namespace sky::sdl {

struct ServiceOverlay;

// Keeps its surface, renderer and texture caches between pictures.
class OffscreenRenderer {
public:
    explicit OffscreenRenderer(int width = 720, int height = 1280);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return scene_ != nullptr; }
    const std::string& error() const { return error_; }

    void Draw(Scene& scene, const ServiceOverlay* overlay = nullptr);
    void Read(Bitmap& out) const;  // the last picture drawn
    bool hasFonts() const { return scene_ && scene_->hasFonts(); }
    const SceneRenderer* sceneRenderer() const { return scene_.get(); }
    SceneRenderer* sceneRenderer() { return scene_.get(); }

private:
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererFree {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
    std::unique_ptr<SDL_Renderer, RendererFree> renderer_;
    std::unique_ptr<SceneRenderer> scene_;
    std::string error_;
};

// One picture of the scene as it is now; false (and `out` untouched) when SDL cannot draw at all.
bool RenderScene(Scene& scene, Bitmap& out, int width = 720, int height = 1280,
                 const ServiceOverlay* overlay = nullptr);

}  // namespace sky::sdl

/*
 * Draws a scene into a 32-bit surface in memory and copies the pixels out as a bitmap. Surface,
 * software renderer and scene renderer are built in that order, each on the one before; a failure
 * leaves the scene renderer null, so ok() is false and Draw does nothing.
 */
#include "platform/sdl/Offscreen.h"

#include <cstdio>

namespace sky::sdl {

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        error_ = std::string("cannot make a picture in memory: ") + SDL_GetError();
        return;
    }
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        error_ = std::string("cannot start the software renderer: ") + SDL_GetError();
        return;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_.get());  // the surface is ours: it keeps the last picture
}

// The scene renderer's textures belong to the renderer: they go first.
OffscreenRenderer::~OffscreenRenderer() { scene_.reset(); }

void OffscreenRenderer::Draw(Scene& scene, const ServiceOverlay* overlay) {
    if (!scene_) return;
    scene_->Draw(scene, overlay);
    // SDL may queue draw commands; flushing runs them now, so Read finds finished pixels in the
    // surface.
    SDL_RenderFlush(renderer_.get());
}

void OffscreenRenderer::Read(Bitmap& out) const {
    if (!surface_) return;
    SDL_Surface* s = surface_.get();
    out = Bitmap(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        // Rows lie pitch bytes apart, which can exceed 4 * w, so the offset is taken in bytes.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            // Alpha is forced opaque: 0xFF181C28 gives {24, 28, 40, 255}.
            out.at(x, y) = {Uint8(p >> 16), Uint8(p >> 8), Uint8(p), 255};
        }
    }
}

bool RenderScene(Scene& scene, Bitmap& out, int width, int height, const ServiceOverlay* overlay) {
    OffscreenRenderer offscreen(width, height);
    if (!offscreen.ok()) {
        std::fprintf(stderr, "skyhangar: no screenshot: %s\n", offscreen.error().c_str());
        return false;
    }
    // Spread bakes finish over later frames, and this renderer draws just one.
    offscreen.sceneRenderer()->SetSpreadBakes(false);
    offscreen.Draw(scene, overlay);
    offscreen.Read(out);
    return true;
}

}  // namespace sky::sdl

/*
 * Renders a scene into a bitmap in memory, then writes that as a PNG; the first step to fail sets
 * `error` and returns false, and `error` is otherwise untouched.
 */
#include "app/Screenshot.h"

#include "platform/Bitmap.h"
#include "platform/sdl/Offscreen.h"
#include "scene/art/Png.h"

namespace sky::app {

bool WriteScreenshot(Scene& scene, const std::filesystem::path& file, std::string& error) {
    Bitmap picture;
    if (!sdl::RenderScene(scene, picture)) {
        error = "cannot draw the screen offscreen (SDL's software renderer failed to start)";
        return false;
    }
    if (!art::WritePng(file, picture)) {
        error = "cannot write the screenshot " + file.string();
        return false;
    }
    return true;
}

}  // namespace sky::app

#pragma once
// `--screenshot`: the scene as it is now, drawn offscreen and written as a PNG.
#include <filesystem>
#include <string>

namespace sky {
class Scene;
}

namespace sky::app {

bool WriteScreenshot(Scene& scene, const std::filesystem::path& file, std::string& error);

}  // namespace sky::app

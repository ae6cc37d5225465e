// The folders of src/ form layers that go one way: a file includes headers of its own folder and of
// the folders below it, never above. The order is the one docs/architecture.md draws; a new folder
// joins it there and here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom first. The window backends sit beside the runtime's own folder: only the app, the scene and
// the web page reach them.
const std::vector<std::string> kLayers = {"platform", "core",     "presentation", "track", "hangar", "progression",
                                          "boosts",   "shops",    "tutorial",     "scene", "app",    "web"};

int LayerOf(const std::string& folder) {
    const auto it = std::find(kLayers.begin(), kLayers.end(), folder);
    return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

}  // namespace

TEST(Layering, EveryIncludeGoesToTheSameLayerOrOneBelow) {
    const fs::path src = fs::path(SKYHANGAR_SOURCE_DIR) / "src";
    const std::regex include(R"re(^\s*#\s*include\s+"([A-Za-z_]+)/([^"]+)")re");
    std::vector<std::string> upward;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        const fs::path rel = fs::relative(entry.path(), src);
        const std::string folder = rel.begin()->string();
        const bool sdl = rel.string().rfind("platform/sdl/", 0) == 0;
        const int from = LayerOf(folder);
        ASSERT_GE(from, 0) << rel << " is in a folder that has no layer: add it to the order";
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string to = m[1];
            const int target = LayerOf(to);
            if (target < 0) continue;  // a library's own folder
            const bool intoSdl = to == "platform" && std::string(m[2]).rfind("sdl/", 0) == 0;
            if (target > from || (intoSdl && !sdl && folder != "app" && folder != "scene" && folder != "web"))
                upward.push_back(rel.string() + " includes " + to + "/" + std::string(m[2]));
        }
    }
    EXPECT_GT(files, 100);  // the walk found the sources
    EXPECT_TRUE(upward.empty()) << [&] {
        std::string all;
        for (const auto& u : upward) all += "\n  " + u;
        return all;
    }();
}

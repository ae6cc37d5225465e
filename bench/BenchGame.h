#pragma once
// What the game benchmarks share: the save of a player near the top of the game, a temporary
// folder for saves on disk, and the process's resident size.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/store/Store.h"

namespace benchgame {

// Twenty open slots with airplanes 11 to 30, eighteen of them flying; level 33.
inline void SeedFullHangar(sky::Store& store) {
    store.SetInt("level", 33);
    store.SetInt("maxAirplaneLevel", 30);
    store.SetString("curmoney", "123456789012");
    for (int slot = 1; slot <= 20; ++slot)
        store.SetString("GirdGrid" + std::to_string(slot), std::to_string(slot + 10) + (slot <= 18 ? "/True" : "/False"));
    store.Commit();
}

// A new folder under the system's temporary one; the caller removes it.
inline std::filesystem::path TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyhangar-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

inline double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

}  // namespace benchgame

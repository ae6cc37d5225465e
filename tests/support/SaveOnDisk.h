#pragma once
// Saves on disk for tests: a temporary folder removed afterwards, and what a power cut would leave of
// a save (its database file alone, without the log of commits not yet synced into it).
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/store/Store.h"

namespace testsave {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyhangar-save-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The values in the database file as it is on disk now, read from a copy of that file alone.
inline sky::StoreValues WhatAPowerCutLeaves(const std::filesystem::path& save) {
    const auto lone = save.parent_path() / "power-cut-copy.db";
    std::filesystem::remove(lone);
    std::filesystem::remove(lone.string() + "-wal");
    std::filesystem::copy_file(save, lone);
    sky::StoreValues values = sky::Store::OpenFile(lone)->Values();
    std::filesystem::remove(lone);
    std::filesystem::remove(lone.string() + "-wal");
    std::filesystem::remove(lone.string() + "-shm");
    return values;
}

}  // namespace testsave

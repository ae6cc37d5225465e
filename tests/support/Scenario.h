#pragma once
// Helpers for tests that play a script of tests/scenarios/ through the real binary and look at its
// JSON dumps as a player's report (or an outside check) would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/MiniJson.h"
#include "support/RunBinary.h"

namespace testscenario {

// Plays tests/scenarios/NAME (extra arguments go to `skyhangar run`) and parses every dump.
inline std::vector<testjson::Value> RunScript(const std::string& name, const std::string& extra = "") {
    const std::string script = std::string(SKYHANGAR_SOURCE_DIR) + "/tests/scenarios/" + name;
    const auto r = testrun::Run("run '" + script + "' " + extra);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<testjson::Value> dumps;
    for (const auto& line : r.lines()) dumps.push_back(testjson::Parse(line));
    return dumps;
}

// The shown object at `path` in a dump's scene, or null.
inline const testjson::Value* At(const testjson::Value& dump, const std::string& path) {
    for (const auto& o : dump["scene"].arr())
        if (o["path"].str() == path) return &o;
    return nullptr;
}

inline bool Shown(const testjson::Value& dump, const std::string& path) { return At(dump, path) != nullptr; }

// "<hidden>" when the object is not shown, "<none>" when it has no such field.
inline std::string TextAt(const testjson::Value& dump, const std::string& path) {
    const auto* o = At(dump, path);
    return o == nullptr ? "<hidden>" : o->has("text") ? (*o)["text"].str() : "<none>";
}

inline std::string SpriteAt(const testjson::Value& dump, const std::string& path) {
    const auto* o = At(dump, path);
    return o == nullptr ? "<hidden>" : o->has("sprite") ? (*o)["sprite"].str() : "<none>";
}

// A text key of the dump's store, or "<absent>".
inline std::string Saved(const testjson::Value& dump, const std::string& key) {
    const auto& store = dump["store"];
    return store.has(key) ? store[key]["s"].str() : "<absent>";
}

}  // namespace testscenario

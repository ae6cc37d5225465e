/*
 * Turns a store into JSON and back, with the type of each value kept as a one-letter member name.
 * Reading goes in two stages: ReadStoreJson checks the whole text and builds typed values, and
 * only then does WriteValues touch a store, so a text that is refused leaves the store as it was.
 * The Seed functions chain the two stages, and only the one that takes a file also commits.
 */
#include "app/SaveJson.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/services/Json.h"

namespace sky::app {

// The letter is what lets a reader tell the int 3, {"i":3}, from the text "3", {"s":"3"}.
Json StoreJson(const Store& store) {
    Json out = Json::object();
    for (const auto& [key, value] : store.Values()) {
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            out[key] = Json{{"i", *i}};
        } else if (auto* f = std::get_if<float>(&value)) {
            out[key] = Json{{"f", JsonFloat(*f)}};
        } else {
            out[key] = Json{{"s", std::get<std::string>(value)}};
        }
    }
    return out;
}

namespace {

[[noreturn]] void KeyFault(const std::string& source, const std::string& key, const std::string& what) {
    throw std::runtime_error(source + ", key " + JsonStringPrefix(key) + ": " + what);
}

}  // namespace

StoreValues ReadStoreJson(std::string_view json, const std::string& source) {
    StoreValues values;
    // The keys, then one typed value each: anything nested deeper is no save (and is refused with
    // its place before it is built).
    const Json doc = ParseJson(json, source, kStoreJsonDepth);
    if (!doc.is_object()) throw std::runtime_error(source + ": the save must be one JSON object of keys");
    for (const auto& [key, entry] : doc.items()) {
        // Exactly one member, so entry.begin() below is valid and the type is never ambiguous: {}
        // and {"i":1,"s":"1"} are both refused.
        if (!entry.is_object() || entry.size() != 1)
            KeyFault(source, key, "each value is an object of one typed value, like {\"i\":3}, {\"f\":1.5} or {\"s\":\"500\"}");
        const auto member = entry.begin();
        const std::string& type = member.key();
        const Json& value = member.value();
        if (type == "s") {
            if (!value.is_string()) KeyFault(source, key, "\"s\" holds a text");
            values[key] = value.get<std::string>();
        } else if (type == "i") {
            bool fits = false;
            // Unsigned comes first because is_number_integer is true for unsigned numbers too, and
            // a huge one would wrap in the int64 read below. 2147483647 fits and 2147483648 does
            // not; 3.0 is a float to the parser, takes neither branch and is refused.
            if (value.is_number_unsigned()) {
                fits = value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int32_t>::max());
            } else if (value.is_number_integer()) {
                const std::int64_t v = value.get<std::int64_t>();
                fits = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
            }
            if (!fits) KeyFault(source, key, JsonPrefix(value) + " is not a 32-bit integer");
            values[key] = value.get<std::int32_t>();
        } else if (type == "f") {
            if (value.is_null()) {
                // How a dump writes a float that is not a number.
                values[key] = std::numeric_limits<float>::quiet_NaN();
            } else {
                if (!value.is_number()) KeyFault(source, key, JsonPrefix(value) + " is not a float");
                const double d = value.get<double>();
                // Compared as doubles before the cast, since converting a double beyond float's
                // range is undefined: 1e39 stops here.
                if (std::abs(d) > double(std::numeric_limits<float>::max()))
                    KeyFault(source, key, JsonPrefix(value) + " is beyond a float's range");
                values[key] = static_cast<float>(d);
            }
        } else {
            KeyFault(source, key, "type must be \"i\", \"f\" or \"s\", not " + JsonStringPrefix(type));
        }
    }
    return values;
}

std::string ReadFileText(const std::filesystem::path& file, const std::string& what) {
    // Binary, so the bytes reach the parser unchanged on every platform.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + what + " " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keys the store already has and `values` lacks stay as they are; to replace a save, start from an
// empty store.
void WriteValues(Store& store, const StoreValues& values) {
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        else store.SetString(key, std::get<std::string>(value));
    }
}

void SeedStoreFromJsonText(Store& store, std::string_view json, const std::string& source) {
    WriteValues(store, ReadStoreJson(json, source));
}

void SeedStoreFromJson(Store& store, const std::filesystem::path& file) {
    SeedStoreFromJsonText(store, ReadFileText(file, "save file"), "save file " + file.string());
    store.CommitDurably();
}

}  // namespace sky::app

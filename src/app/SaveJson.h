#pragma once
// The saved game as JSON, in the scenario dump's "store" format:
//   {"curmoney":{"s":"500"},"jewel":{"i":3},"airplaneEarnings":{"f":1.5}}
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/services/Json.h"
#include "platform/store/Store.h"

namespace sky::app {

Json StoreJson(const Store& store);

// How deep a save's JSON goes: the object of keys, then each key's object of one typed value.
inline constexpr std::size_t kStoreJsonDepth = 2;
// Writes every key of the JSON text into the store. Throws JsonSyntaxError (line and column) for a
// text that is not JSON, std::runtime_error naming the key for a value the store cannot hold;
// `source` names the text in both ("save file x.json"). Nesting deeper than a save's is a
// JsonSyntaxError at its place; a message quotes at most a short prefix of a key or a value.
// The same, read into typed values only.
StoreValues ReadStoreJson(std::string_view json, const std::string& source);
// Sets every one of the values in the store (not committed).
void WriteValues(Store& store, const StoreValues& values);
void SeedStoreFromJsonText(Store& store, std::string_view json, const std::string& source = "save file");
void SeedStoreFromJson(Store& store, const std::filesystem::path& file);

// The whole file as text; std::runtime_error "cannot read <what> <file>" when it cannot be read.
std::string ReadFileText(const std::filesystem::path& file, const std::string& what);

}  // namespace sky::app

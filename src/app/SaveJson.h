#pragma once
// The saved game as JSON, in the scenario dump's "store" format:
//   {"curmoney":{"s":"500"},"jewel":{"i":3},"airplaneEarnings":{"f":1.5}}
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/store/Store.h"

namespace sky::app {

void AppendStoreJson(std::string& out, const Store& store);
// Writes every key of the JSON text into the store; throws std::runtime_error naming the place of
// the first mistake.
void SeedStoreFromJsonText(Store& store, std::string_view json);
void SeedStoreFromJson(Store& store, const std::filesystem::path& file);

}  // namespace sky::app

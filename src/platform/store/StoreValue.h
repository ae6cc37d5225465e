#pragma once
// What the persistent store keeps under a key: a 32-bit integer, a 32-bit float or a text.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace sky {

using StoreValue = std::variant<std::int32_t, float, std::string>;

// Keys sorted, looked up by std::string_view without building a std::string.
using StoreValues = std::map<std::string, StoreValue, std::less<>>;

// Same type and same contents; floats compare by their bits, so -0.0 differs from 0.0 and a NaN
// equals itself. Used to skip writes that would change nothing.
bool SameStoreValue(const StoreValue& a, const StoreValue& b);

}  // namespace sky

/*
 * Tells whether two stored values are identical, matching types first so that std::get cannot
 * throw on the second.
 */
#include "platform/store/StoreValue.h"

#include <bit>

namespace sky {

bool SameStoreValue(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace sky

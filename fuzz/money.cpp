// The money operations on any two texts: no crash, no undefined behaviour, and on digit texts the
// results are digit texts that agree with each other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/GameFormatError.h"
#include "core/MoneySystem.h"

namespace {

bool Digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = all.find('\n');
    const std::string_view a = all.substr(0, cut);
    const std::string_view b = cut == std::string_view::npos ? std::string_view{} : all.substr(cut + 1);
    // Amounts are short in the game; a bound keeps the multiplication's work per input small.
    if (a.size() > 64 || b.size() > 64) return 0;

    (void)MoneySystem::DisplayOf(a);
    const std::string expanded = MoneySystem::DigitsOf(a);
    Check(Digits(expanded));
    (void)MoneySystem::DivideDigits(a, b);
    try {
        const std::string sum = MoneySystem::AddDigits(a, b);
        const std::string difference = MoneySystem::SubtractDigits(a, b);
        const std::string product = MoneySystem::MultiplyDigits(a, b);
        Check(Digits(sum) && Digits(difference) && Digits(product));
        if (!a.empty() && !b.empty()) {
            // (a + b) - b = a, leading zeros aside.
            std::string back = MoneySystem::SubtractDigits(sum, b);
            std::string_view wanted = a;
            while (wanted.size() > 1 && wanted.front() == '0') wanted.remove_prefix(1);
            Check(back == wanted);
        }
        Check(Digits(MoneySystem::DigitsOf(MoneySystem::DisplayOf(sum))));
    } catch (const GameFormatError&) {
        Check(!Digits(a) || !Digits(b));  // only a text with a foreign character is refused
    }
    return 0;
}

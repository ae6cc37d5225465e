#include "core/MoneySystem.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::string_view kDigitsExpected = "a money amount in decimal digits";

[[noreturn]] [[gnu::cold]] void throwNotDigits(std::string_view text) {
    throw GameFormatError(text, kDigitsExpected);
}

// The value of text[i] as a decimal digit; a foreign character stops the whole operation.
inline unsigned digitAt(std::string_view text, std::size_t i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
    if (digit > 9) {
        throwNotDigits(text);
    }
    return digit;
}

inline void requireDigits(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        digitAt(text, i);
    }
}

inline char digitChar(unsigned digit) { return static_cast<char>('0' + digit); }

inline bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

inline bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Products are worked in base 10^9: nine text digits per limb, so a 25-digit operand is three limbs
// and a limb product with carries still fits in 64 bits.
constexpr unsigned kLimbDigits = 9;
constexpr std::uint64_t kLimbBase = 1'000'000'000;

// Limb storage that lives on the stack for every amount the game meets and only spills to the heap
// for very long texts.
class LimbBuffer {
public:
    explicit LimbBuffer(std::size_t count) {
        if (count <= inline_.size()) {
            data_ = inline_.data();
        } else {
            spill_.resize(count);
            data_ = spill_.data();
        }
        std::fill_n(data_, count, 0U);
    }
    LimbBuffer(const LimbBuffer&) = delete;
    LimbBuffer& operator=(const LimbBuffer&) = delete;

    std::uint32_t* data() { return data_; }

private:
    std::array<std::uint32_t, 48> inline_;
    std::vector<std::uint32_t> spill_;
    std::uint32_t* data_ = nullptr;
};

std::size_t limbCount(std::size_t digitCount) { return (digitCount + kLimbDigits - 1) / kLimbDigits; }

// Digits (already checked) to little-endian limbs.
void toLimbs(std::string_view digits, std::uint32_t* limbs) {
    std::size_t end = digits.size();
    for (std::size_t k = 0; end > 0; ++k) {
        const std::size_t begin = end > kLimbDigits ? end - kLimbDigits : 0;
        std::uint32_t value = 0;
        for (std::size_t i = begin; i < end; ++i) {
            value = value * 10 + static_cast<std::uint32_t>(digits[i] - '0');
        }
        limbs[k] = value;
        end = begin;
    }
}

}  // namespace

std::string MoneySystem::AddDigits(std::string_view a, std::string_view b) {
    // The longer operand sets the length (a when both are equally long); the shorter one's missing
    // digits count as zero.
    const bool aIsLonger = a.size() >= b.size();
    const std::string_view longer = aIsLonger ? a : b;
    const std::string_view shorter = aIsLonger ? b : a;
    if (longer.empty()) {
        return {};
    }

    // One spare place in front for a final carry, dropped when there is none.
    std::string sum(longer.size() + 1, '0');
    std::size_t li = longer.size();
    std::size_t si = shorter.size();
    unsigned carry = 0;
    while (si > 0) {
        --li;
        --si;
        const unsigned s = digitAt(longer, li) + digitAt(shorter, si) + carry;
        carry = s >= 10 ? 1U : 0U;
        sum[li + 1] = digitChar(s - 10 * carry);
    }
    while (li > 0) {
        --li;
        const unsigned s = digitAt(longer, li) + carry;
        carry = s >= 10 ? 1U : 0U;
        sum[li + 1] = digitChar(s - 10 * carry);
    }
    if (carry > 0) {
        sum[0] = '1';
    } else {
        sum.erase(0, 1);
    }
    return sum;
}

std::string MoneySystem::SubtractDigits(std::string_view a, std::string_view b) {
    if (a.size() < b.size()) {
        return "0";
    }

    std::string difference(a.size(), '0');
    std::size_t ai = a.size();
    std::size_t bi = b.size();
    unsigned borrow = 0;
    unsigned borrowIntoFirst = 0;
    while (ai > 0) {
        --ai;
        unsigned subtrahend = borrow;
        if (bi > 0) {
            --bi;
            subtrahend += digitAt(b, bi);
        }
        const unsigned minuend = digitAt(a, ai);
        if (ai == 0) {
            borrowIntoFirst = borrow;
        }
        borrow = minuend < subtrahend ? 1U : 0U;
        difference[ai] = digitChar(minuend + 10 * borrow - subtrahend);
    }

    // The first digit needing a borrow of its own means b > a: the answer is "0". The exception is
    // a borrow that ran into the front through leading zeros of a: counting down wraps those zeros
    // round to nines, and the wrapped digits are the answer (only possible when a has leading
    // zeros, which the game never produces).
    if (borrow > 0 && !(a[0] == '0' && borrowIntoFirst > 0)) {
        return "0";
    }

    const std::size_t firstSignificant = difference.find_first_not_of('0');
    if (firstSignificant == std::string::npos) {
        return "0";
    }
    difference.erase(0, firstSignificant);
    return difference;
}

std::string MoneySystem::MultiplyDigits(std::string_view a, std::string_view b) {
    // Exactly "0" short-cuts without looking at the other operand.
    if (a == "0" || b == "0") {
        return "0";
    }
    requireDigits(a);
    requireDigits(b);
    if (b.empty()) {
        return "0";
    }

    // Schoolbook long multiplication adds one partial product per digit of b, each at least as long
    // as a plus its shift, to a running "0". That makes the written result a * b padded with zeros
    // to at least len(a) + len(b) - 1 digits (and at least one). We compute the value in limbs and
    // write it at that width.
    const std::size_t aLimbs = limbCount(a.size());
    const std::size_t bLimbs = limbCount(b.size());
    LimbBuffer left(aLimbs);
    LimbBuffer right(bLimbs);
    LimbBuffer product(aLimbs + bLimbs);
    toLimbs(a, left.data());
    toLimbs(b, right.data());

    std::uint32_t* p = product.data();
    const std::uint32_t* x = left.data();
    const std::uint32_t* y = right.data();
    for (std::size_t i = 0; i < aLimbs; ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < bLimbs; ++j) {
            const std::uint64_t t = p[i + j] + static_cast<std::uint64_t>(x[i]) * y[j] + carry;
            p[i + j] = static_cast<std::uint32_t>(t % kLimbBase);
            carry = t / kLimbBase;
        }
        p[i + bLimbs] = static_cast<std::uint32_t>(carry);
    }

    // a * b < 10^(len a + len b), so that many places always hold it.
    const std::size_t places = a.size() + b.size();
    const std::size_t width = std::max<std::size_t>(1, places - 1);
    std::string result(places, '0');
    std::size_t pos = places;
    for (std::size_t k = 0; pos > 0 && k < aLimbs + bLimbs; ++k) {
        std::uint32_t limb = p[k];
        for (unsigned d = 0; d < kLimbDigits && pos > 0; ++d) {
            result[--pos] = digitChar(limb % 10);
            limb /= 10;
        }
    }
    if (places > width && result[0] == '0') {
        result.erase(0, 1);
    }
    return result;
}

std::string MoneySystem::DivideDigits(std::string_view a, std::string_view b) {
    // Keep len(a) - len(b) + 1 characters; nothing when a is shorter than b. An empty b would ask for
    // one character more than a has, which leaves a whole.
    if (a.size() + 1 <= b.size()) {
        return {};
    }
    return std::string(a.substr(0, a.size() + 1 - b.size()));
}

std::string MoneySystem::DigitsOf(std::string_view moneyDigits) {
    std::string digits;
    digits.reserve(moneyDigits.size() + 18);
    char latestLetter = '\0';
    for (const char c : moneyDigits) {
        if (isDecimalDigit(c)) {
            digits += c;
        } else if (isLetter(c)) {
            latestLetter = c;
        }
    }

    std::size_t zeros = 0;
    switch (latestLetter) {
        case 'K': zeros = 3; break;
        case 'M': zeros = 6; break;
        case 'B': zeros = 9; break;
        case 'T': zeros = 12; break;
        case 'a': zeros = 15; break;
        case 'c': zeros = 18; break;
        default: break;  // "m" included: there is no unit "mm" to undo
    }
    digits.append(zeros, '0');
    return digits;
}

namespace {

struct Unit {
    std::size_t shortestLength;
    MoneySystem::DisplayUnit unit;
};

}  // namespace

MoneySystem::DisplayUnit MoneySystem::UnitFor(std::size_t length) {
    // Longest first: the first bound the length reaches picks its unit.
    static constexpr std::array<Unit, 6> kUnits{{
        {kTextMm.size(), {18, "cc"}},
        {kTextAa.size(), {15, "aa"}},
        {kTextT.size(), {12, "T"}},
        {kTextB.size(), {9, "B"}},
        {kTextM.size(), {6, "M"}},
        {kTextK.size(), {3, "K"}},
    }};
    for (const Unit& u : kUnits)
        if (length >= u.shortestLength) return u.unit;
    return {0, ""};
}

std::string MoneySystem::DisplayOf(std::string_view moneyDigits) {
    std::string shown;
    shown.reserve(std::min(moneyDigits.size(), kTextMax.size()) + 3);
    if (moneyDigits.size() >= kTextMax.size()) {
        // Too large for the display: show the cap. The balance itself is capped by its owner.
        shown.append(kTextMax.substr(0, 6));
        shown.append("cc");
    } else {
        const DisplayUnit unit = UnitFor(moneyDigits.size());
        shown.append(moneyDigits.substr(0, moneyDigits.size() - unit.droppedDigits));
        shown.append(unit.suffix);
    }

    // Thousands separator: counting digits from the right, the fourth one gets a comma between it
    // and the three already passed (placed just left of the third).
    std::size_t digitsPassed = 0;
    std::size_t thirdDigit = 0;
    for (std::size_t i = shown.size(); i > 0;) {
        --i;
        if (!isDecimalDigit(shown[i])) {
            continue;
        }
        ++digitsPassed;
        if (digitsPassed == 3) {
            thirdDigit = i;
        } else if (digitsPassed == 4) {
            shown.insert(thirdDigit, 1, ',');
            break;
        }
    }
    return shown;
}

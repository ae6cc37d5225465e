#pragma once

#include <string>
#include <string_view>

#include "core/GameFormatError.h"

// Money, prices, star counts and incomes outgrow every machine integer, so the game keeps them as
// decimal text. Two forms exist:
//  - digit form: decimal digits only, most significant first ("0" for zero; the empty text, which
//    DivideDigits can produce, counts as zero). Arithmetic takes and gives this form.
//  - display form: what DisplayOf shows, at most six digits, one comma and a unit ("1,234K").
// Display-form values must go through DigitsOf before any arithmetic.
//
// Every operation is static, leaves its inputs alone and has no side effect. Capping the balance at
// the largest amount the display can show is the wallet's business, not this class's.
class MoneySystem {
private:
    // The unit bounds as compile-time text, so the thresholds never depend on the order in which
    // static objects are initialised. The public fields below hold the same texts.
    static constexpr std::string_view kTextK = "9999999";
    static constexpr std::string_view kTextM = "9999999999";
    static constexpr std::string_view kTextB = "9999999999999";
    static constexpr std::string_view kTextT = "9999999999999999";
    static constexpr std::string_view kTextAa = "9999999999999999999";
    static constexpr std::string_view kTextMm = "9999999999999999999999";
    static constexpr std::string_view kTextMax = "9999999999999999999999999";

public:
    // Only their lengths matter: each is the shortest length shown with its unit ("mm" is the
    // bound for unit "cc"; no "mm" unit exists). Max is the shortest length that shows as the cap,
    // and its first six characters are the digits of that capped display.
    static inline const std::string K{kTextK};
    static inline const std::string M{kTextM};
    static inline const std::string B{kTextB};
    static inline const std::string T{kTextT};
    static inline const std::string aa{kTextAa};
    static inline const std::string mm{kTextMm};
    static inline const std::string Max{kTextMax};

    // a + b. The result keeps the longer operand's length, or one more on a final carry, so leading
    // zeros survive ("007" + "5" is "012"). Two empty texts give the empty text.
    // Throws GameFormatError when either text holds a character that is not a decimal digit.
    static std::string AddDigits(std::string_view a, std::string_view b);

    // a - b without leading zeros, or "0" when b is larger than a (at once when a is shorter than
    // b, in which case the texts are not inspected). A zero difference is "0".
    // Throws GameFormatError on a non-digit character (when a is at least as long as b).
    static std::string SubtractDigits(std::string_view a, std::string_view b);

    // a * b. An operand that is exactly "0" gives "0" at once. Otherwise the result is a * b written
    // with at least len(a) + len(b) - 1 digits (so it keeps leading zeros only if an operand had
    // them); an empty b gives "0". Throws GameFormatError on a non-digit character.
    static std::string MultiplyDigits(std::string_view a, std::string_view b);

    // a divided by 10 to the power (len(b) - 1), truncated: the first len(a) - len(b) + 1
    // characters of a. Only b's length counts; callers pass "100" or "1000". A shorter a gives the
    // empty text. Never throws.
    static std::string DivideDigits(std::string_view a, std::string_view b);

    // Digit form to display form: "1234567" shows as "1,234K" (digits are dropped, never rounded);
    // 25 or more characters show as "999,999cc". Any text is accepted; a display-form argument with
    // four or more digits comes out with a second comma. Never throws.
    static std::string DisplayOf(std::string_view moneyDigits);

    // The unit an amount of `length` digits is shown with, and how many of its last digits the
    // display drops for it ("K" and 3 from 7 digits on; none below). From Max's length on the display
    // shows the cap instead, "999,999cc".
    struct DisplayUnit {
        std::size_t droppedDigits;
        std::string_view suffix;
    };
    static DisplayUnit UnitFor(std::size_t length);

    // Display form (or digit form) back to digit form: keeps the digits in order and appends the
    // zeros of the last letter seen ("K" 3, "M" 6, "B" 9, "T" 12, "a" 15, "c" 18, any other letter
    // none). "1,234K" gives "1234000". Never throws.
    static std::string DigitsOf(std::string_view moneyDigits);
};

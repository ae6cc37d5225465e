/*
 * Checks money arithmetic and display on decimal text against three references: fixed tables of
 * worked examples, 128-bit integers and slow longhand routines. Random operands from a seeded
 * generator go through the fast functions and a reference, and the two texts must be identical,
 * not merely equal in value. The integers can only judge amounts without leading zeros whose
 * result fits 128 bits; the longhand routines cover longer products, leading zeros and empty
 * texts. The remaining tests pin the behaviour at the edges: unit bounds, the display cap, foreign
 * characters and operands answered without being read.
 */
#include "core/MoneySystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// The long-hand algorithms the game's money arithmetic is defined by, written out character by
// character. The fast implementation must give the same text for every input, leading zeros and
// empty operands included.
namespace longhand {

// Does no checking, so the longhand routines may only be given texts made of digits.
int digit(char c) { return c - '0'; }

// Adds from the right, with the shorter text read as if padded by zeros. The result keeps the
// longer text's length, plus one digit for a last carry, so leading zeros survive: "007" and "5"
// give "012".
std::string add(const std::string& a, const std::string& b) {
    const std::string& longer = a.size() >= b.size() ? a : b;
    const std::string& shorter = a.size() >= b.size() ? b : a;
    // The longer text is empty only when both are, and then the sum is empty rather than "0".
    if (longer.empty()) return "";
    std::string result;
    int carry = 0;
    int s = static_cast<int>(shorter.size()) - 1;
    for (int l = static_cast<int>(longer.size()) - 1; l >= 0; --l, --s) {
        const int sum = digit(longer[l]) + (s >= 0 ? digit(shorter[s]) : 0) + carry;
        result.insert(result.begin(), static_cast<char>('0' + sum % 10));
        carry = sum < 10 ? 0 : sum / 10;
    }
    // The carry left after the leftmost digit becomes a new one: "999" and "1" leave "000" with
    // carry 1, giving "1000".
    if (carry > 0) result.insert(result.begin(), static_cast<char>('0' + carry));
    return result;
}

// Subtracts from the right with borrows and strips leading zeros at the end. A first text with
// fewer characters gives "0" by length alone, whatever the values, so "12" minus "0012" is "0".
std::string minus(const std::string& a, const std::string& b) {
    if (a.size() < b.size()) return "0";
    // Borrows change digits further left, so they are made on a copy.
    std::string work = a;
    std::string result;
    int bi = static_cast<int>(b.size()) - 1;
    for (int c = static_cast<int>(work.size()) - 1; c >= 0; --c, --bi) {
        int n = digit(work[c]) - (bi >= 0 ? digit(b[bi]) : 0);
        if (n < 0) {
            // A shortfall at the leftmost digit has nothing to borrow from, which means the second
            // amount is larger. For "12" minus "15" the units borrow and turn the 1 into 0, then 0
            // - 1 ends here with "0".
            if (c == 0) return "0";
            if (work[c - 1] != '0') {
                --work[c - 1];
            } else {
                // The borrow passes over a run of zeros, turning each into 9, until it finds a
                // digit to lower. In "1000" minus "1" the text becomes "0990" before the last
                // digit is written as 9.
                int w = c - 1;
                while (w >= 0 && work[w] == '0') work[w--] = '9';
                // If everything to the left was zero, w has run down to -1 and no digit is
                // lowered. That is how "05" minus "07" wraps to "98".
                if (w >= 0) --work[w];
            }
            n += 10;
        }
        result.insert(result.begin(), static_cast<char>('0' + n));
    }
    // A result of zeros only has no first nonzero digit and is returned as a single "0".
    const auto first = result.find_first_not_of('0');
    return first == std::string::npos ? "0" : result.substr(first);
}

// Makes one partial product for each digit of b, starting at its last, and sums them with add.
// Only the exact text "0" takes the short way out; "00" runs through the loops, so "5" times "00"
// stays "00".
std::string mul(const std::string& a, const std::string& b) {
    if (a == "0" || b == "0") return "0";
    std::vector<std::string> partials;
    for (int position = 0; position < static_cast<int>(b.size()); ++position) {
        const int bd = digit(b[b.size() - 1 - position]);
        std::string partial;
        int carry = 0;
        for (int i = static_cast<int>(a.size()) - 1; i >= 0; --i) {
            // At most 9 * 9 + 8 = 89, so the carry always remains a single digit.
            int e = bd * digit(a[i]) + carry;
            carry = 0;
            if (e > 9) {
                carry = e / 10;
                e %= 10;
            }
            partial.insert(partial.begin(), static_cast<char>('0' + e));
        }
        if (carry > 0) partial.insert(partial.begin(), static_cast<char>('0' + carry));
        // Shifts the partial to its place value: the tens digit of b has position 1 and gets one
        // zero.
        partial.append(position, '0');
        partials.push_back(partial);
    }
    // Starting from "0" makes an empty b, which yields no partials, give "0".
    std::string result = "0";
    for (const auto& partial : partials) result = add(result, partial);
    return result;
}

}  // namespace longhand

// 128 bits hold every number of 38 digits, since the largest value is about 3.4 * 10^38.
// __extension__ keeps pedantic builds from complaining about the non-standard type.
__extension__ typedef unsigned __int128 Wide;

// An empty text becomes 0, so the difference between "" and "0" is lost here, and leading zeros
// vanish too.
Wide toWide(const std::string& digits) {
    Wide value = 0;
    for (const char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
    return value;
}

std::string fromWide(Wide value) {
    // The loop below writes nothing for zero, so zero needs its own answer.
    if (value == 0) return "0";
    std::string text;
    while (value > 0) {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    }
    return text;
}

// A fixed seed keeps every run checking the same operands.
class RandomDigits {
public:
    std::string amount(std::size_t maxDigits) {  // digit form as the game writes it
        const std::size_t length = pick(1, maxDigits);
        // The first digit may be 0 only when it is the sole one, so "0" can occur but "07" cannot.
        std::string text(1, static_cast<char>('0' + pick(length == 1 ? 0 : 1, 9)));
        while (text.size() < length) text += static_cast<char>('0' + pick(0, 9));
        return text;
    }
    std::string anyDigits(std::size_t maxDigits) {  // leading zeros and the empty text allowed
        std::string text(pick(0, maxDigits), '0');
        // One character in three is forced to 0 and the rest are drawn from 0 to 9, so about 40
        // percent are zeros. That makes leading zeros and long borrow runs frequent.
        for (char& c : text) c = static_cast<char>('0' + (pick(0, 2) == 0 ? 0 : pick(0, 9)));
        return text;
    }

private:
    // Both bounds are inclusive.
    std::size_t pick(std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(engine_);
    }
    // Each test makes its own generator and so starts from the same state, whichever tests ran
    // before it.
    std::mt19937_64 engine_{20240611};
};

// A digit text, what is displayed for it, and what the display reads back as. The two digit forms
// differ once a unit cuts digits off: "1234567" shows as "1,234K" and returns as "1234000".
struct WorkedExample {
    const char* digitForm;
    const char* displayForm;
    std::string backToDigits;
};

const std::vector<WorkedExample>& workedExamples() {
    static const std::vector<WorkedExample> examples{
        {"0", "0", "0"},
        {"123", "123", "123"},
        {"1234", "1,234", "1234"},
        {"123456", "123,456", "123456"},
        {"999999", "999,999", "999999"},
        {"1000000", "1,000K", "1000000"},
        {"1234567", "1,234K", "1234000"},
        {"1999999", "1,999K", "1999000"},
        {"12345678", "12,345K", "12345000"},
        {"123456789", "123,456K", "123456000"},
        {"1234567890", "1,234M", "1234000000"},
        {"9876543210123", "9,876B", "9876000000000"},
        {"1234567890123456", "1,234T", "1234" + std::string(12, '0')},
        {"1234567890123456789", "1,234aa", "1234" + std::string(15, '0')},
        {"1234567890123456789012", "1,234cc", "1234" + std::string(18, '0')},
        {"123456789012345678901234", "123,456cc", "123456" + std::string(18, '0')},
        {"1234567890123456789012345", "999,999cc", "999999" + std::string(18, '0')},
        {"99999999999999999999999999999999", "999,999cc", "999999" + std::string(18, '0')},
    };
    return examples;
}

// The bounds are texts of nines, from seven digits for K upwards, three more for each next unit.
// The one named mm bounds the range that is displayed with the unit cc.
TEST(MoneySystemFields, HoldTheUnitBounds) {
    EXPECT_EQ(MoneySystem::K, "9999999");
    EXPECT_EQ(MoneySystem::M, "9999999999");
    EXPECT_EQ(MoneySystem::B, "9999999999999");
    EXPECT_EQ(MoneySystem::T, "9999999999999999");
    EXPECT_EQ(MoneySystem::aa, "9999999999999999999");
    EXPECT_EQ(MoneySystem::mm, "9999999999999999999999");
    EXPECT_EQ(MoneySystem::Max, "9999999999999999999999999");
}

TEST(MoneySystemDisplay, WorkedExamplesBothWays) {
    for (const auto& example : workedExamples()) {
        SCOPED_TRACE(example.digitForm);
        const std::string shown = MoneySystem::DisplayOf(example.digitForm);
        EXPECT_EQ(shown, example.displayForm);
        // Reads back the text just produced, so a wrong display also shows up here.
        EXPECT_EQ(MoneySystem::DigitsOf(shown), example.backToDigits);
    }
}

TEST(MoneySystemDisplay, EveryUnitBoundary) {
    // Lengths just below and at each bound, all nines: digits are dropped, never rounded.
    const std::vector<std::pair<std::size_t, std::string>> cases{
        {6, "999,999"},    {7, "9,999K"},   {9, "999,999K"},  {10, "9,999M"}, {12, "999,999M"},
        {13, "9,999B"},    {15, "999,999B"}, {16, "9,999T"},  {18, "999,999T"}, {19, "9,999aa"},
        {21, "999,999aa"}, {22, "9,999cc"}, {24, "999,999cc"}, {25, "999,999cc"}, {40, "999,999cc"},
    };
    // Nines expose rounding: seven of them must show as "9,999K", where rounding would give
    // "10,000K".
    for (const auto& [length, shown] : cases) {
        SCOPED_TRACE(length);
        EXPECT_EQ(MoneySystem::DisplayOf(std::string(length, '9')), shown);
    }
}

TEST(MoneySystemDisplay, RoundTripTurnsDroppedDigitsIntoZeros) {
    RandomDigits random;
    for (int i = 0; i < 500; ++i) {
        // At most 24 digits, because longer amounts are shown as the cap and would not read back
        // as their own leading digits.
        const std::string x = random.amount(24);
        SCOPED_TRACE(x);
        // The display keeps four to six leading digits and drops the rest in groups of three.
        // Length 7 drops 3 * (3 / 3) = 3, length 9 also 3 since 5 / 3 is 1, and length 24 drops
        // 18.
        const std::size_t dropped = x.size() < 7 ? 0 : 3 * ((x.size() - 4) / 3);
        const std::string expected = x.substr(0, x.size() - dropped) + std::string(dropped, '0');
        EXPECT_EQ(MoneySystem::DigitsOf(MoneySystem::DisplayOf(x)), expected);
    }
}

// The length of the text picks the unit, but the comma is placed by counting three digits from the
// right and passing over other characters. In "123,45" the third digit is the 3, so the comma
// lands before it.
TEST(MoneySystemDisplay, OddTextIsCopiedNotRejected) {
    EXPECT_EQ(MoneySystem::DisplayOf(""), "");
    EXPECT_EQ(MoneySystem::DisplayOf("1,234K"), "1,,234K");  // display form in: doubled comma
    EXPECT_EQ(MoneySystem::DisplayOf("123,45"), "12,3,45");
    EXPECT_EQ(MoneySystem::DisplayOf("12,3"), "12,3");       // only three digits
    EXPECT_EQ(MoneySystem::DisplayOf("1x234"), "1x,234");    // comma sits left of the three
    EXPECT_EQ(MoneySystem::DisplayOf("abcdefg"), "abcdK");   // length picks the unit
}

TEST(MoneySystemDisplay, CappedDisplayChangesNothingElse) {
    const std::string huge(30, '7');
    const std::string balance = "123";
    EXPECT_EQ(MoneySystem::DisplayOf(huge), "999,999cc");
    EXPECT_EQ(huge, std::string(30, '7'));
    EXPECT_EQ(MoneySystem::Max, "9999999999999999999999999");
    EXPECT_EQ(MoneySystem::DisplayOf(balance), "123");
    // Two different amounts past the cap show the same text, so a display cannot be used to
    // compare them.
    EXPECT_EQ(MoneySystem::DisplayOf(std::string(25, '1')), MoneySystem::DisplayOf(huge));
}

// The last letter in the text decides how many zeros are appended, and a letter that is no known
// unit, such as m or x, adds none. The zeros do not depend on there being digits, so "K" alone
// gives "000".
TEST(MoneySystemDisplay, NumberFromLatestLetter) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"5mm", "5"},
        {"12aa", "12" + std::string(15, '0')},
        {"3cc", "3" + std::string(18, '0')},
        {"7T", "7" + std::string(12, '0')},
        {"8B", "8000000000"},
        {"2M", "2000000"},
        {"1K", "1000"},
        {"4k", "4"},          // unit letters are case-sensitive
        {"9Kx", "9"},         // the latest letter counts, not the first
        {"6 , 5K!", "65000"}, // commas, spaces and signs are dropped
        {"", ""},
        {"K", "000"},
    };
    for (const auto& [shown, digits] : cases) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(MoneySystem::DigitsOf(shown), digits);
    }
}

// One call and its outcome. In the format error test, expected holds the operand that must be
// named instead of a result.
struct ArithmeticCase {
    std::string (*operation)(std::string_view, std::string_view);
    const char* name;
    const char* a;
    const char* b;
    const char* expected;
};

// Division only cuts characters from the right, one fewer than b has: "1000" and "9999" both
// remove three. If nothing remains the quotient is empty, and an empty b removes nothing.
TEST(MoneySystemArithmetic, Examples) {
    const std::vector<ArithmeticCase> cases{
        {MoneySystem::AddDigits, "Add", "999", "1", "1000"},
        {MoneySystem::AddDigits, "Add", "58", "1942", "2000"},
        {MoneySystem::AddDigits, "Add", "007", "5", "012"},
        {MoneySystem::AddDigits, "Add", "5", "007", "012"},
        {MoneySystem::AddDigits, "Add", "", "", ""},
        {MoneySystem::AddDigits, "Add", "", "5", "5"},
        {MoneySystem::AddDigits, "Add", "0", "0", "0"},
        {MoneySystem::AddDigits, "Add", "999999999999999999999999", "1", "1000000000000000000000000"},
        {MoneySystem::SubtractDigits, "Minus", "1000", "1", "999"},
        {MoneySystem::SubtractDigits, "Minus", "1234", "234", "1000"},
        {MoneySystem::SubtractDigits, "Minus", "12", "15", "0"},
        {MoneySystem::SubtractDigits, "Minus", "5", "12", "0"},
        {MoneySystem::SubtractDigits, "Minus", "500", "500", "0"},
        {MoneySystem::SubtractDigits, "Minus", "", "", "0"},
        {MoneySystem::SubtractDigits, "Minus", "5", "", "5"},
        {MoneySystem::SubtractDigits, "Minus", "12", "0012", "0"},  // shorter minuend, leading zeros
        {MoneySystem::SubtractDigits, "Minus", "05", "07", "98"},   // a borrow wrapping leading zeros
        {MoneySystem::SubtractDigits, "Minus", "0012", "7", "5"},
        {MoneySystem::MultiplyDigits, "MUL", "123", "45", "5535"},
        {MoneySystem::MultiplyDigits, "MUL", "99", "99", "9801"},
        {MoneySystem::MultiplyDigits, "MUL", "0", "77", "0"},
        {MoneySystem::MultiplyDigits, "MUL", "10", "12", "120"},
        {MoneySystem::MultiplyDigits, "MUL", "12", "10", "120"},
        {MoneySystem::MultiplyDigits, "MUL", "007", "5", "035"},
        {MoneySystem::MultiplyDigits, "MUL", "5", "00", "00"},
        {MoneySystem::MultiplyDigits, "MUL", "", "123", "00"},
        {MoneySystem::MultiplyDigits, "MUL", "123", "", "0"},
        {MoneySystem::MultiplyDigits, "MUL", "999999999999999999999999", "999999999999999999999999",
         "999999999999999999999998000000000000000000000001"},
        {MoneySystem::DivideDigits, "Division", "123456", "1000", "123"},
        {MoneySystem::DivideDigits, "Division", "999", "1000", ""},
        {MoneySystem::DivideDigits, "Division", "12", "1000", ""},
        {MoneySystem::DivideDigits, "Division", "123456", "9999", "123"},  // only b's length counts
        {MoneySystem::DivideDigits, "Division", "1,5K", "100", "1,"},
        {MoneySystem::DivideDigits, "Division", "123", "", "123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "(\"" + c.a + "\", \"" + c.b + "\")");
        EXPECT_EQ(c.operation(c.a, c.b), c.expected);
    }
}

TEST(MoneySystemArithmetic, EmptyQuotientChangesNoMoney) {
    const std::string quotient = MoneySystem::DivideDigits("99", "1000");
    // Addition reads the empty quotient as zero, so callers need no special case for it.
    EXPECT_EQ(MoneySystem::AddDigits("4321", quotient), "4321");
    EXPECT_EQ(MoneySystem::DisplayOf(quotient), "");
}

// Subtraction answers "0" both for an exact match and for a shortfall. Adding 1 to the balance
// first separates them: 100 against 100 gives 101 - 100 = 1, while 99 gives 100 - 100 = 0.
TEST(MoneySystemArithmetic, AffordabilityConvention) {
    const auto canPay = [](const std::string& balance, const std::string& price) {
        return MoneySystem::SubtractDigits(MoneySystem::AddDigits(balance, "1"), price) != "0";
    };
    EXPECT_TRUE(canPay("100", "100"));
    EXPECT_TRUE(canPay("101", "100"));
    EXPECT_FALSE(canPay("99", "100"));
    EXPECT_FALSE(canPay("0", "1"));
}

// The foreign character may sit in either operand, and is reported even when the other operand is
// empty.
TEST(MoneySystemArithmetic, ForeignCharacterIsAFormatErrorNamingTheText) {
    const std::vector<ArithmeticCase> cases{
        {MoneySystem::AddDigits, "Add", "1,234", "1", "1,234"},
        {MoneySystem::AddDigits, "Add", "5", "12K", "12K"},
        {MoneySystem::AddDigits, "Add", "1.5", "", "1.5"},
        {MoneySystem::AddDigits, "Add", "-3", "1", "-3"},
        {MoneySystem::SubtractDigits, "Minus", "100", "1a", "1a"},
        {MoneySystem::SubtractDigits, "Minus", "1:0", "1", "1:0"},  // ':' is no digit even after a borrow
        {MoneySystem::SubtractDigits, "Minus", " 99", "5", " 99"},
        {MoneySystem::MultiplyDigits, "MUL", "12", "3.5", "3.5"},
        {MoneySystem::MultiplyDigits, "MUL", "1,0", "2", "1,0"},
        {MoneySystem::MultiplyDigits, "MUL", "x", "", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "(\"" + c.a + "\", \"" + c.b + "\")");
        try {
            c.operation(c.a, c.b);
            // Reached only when the call returned normally; without it a missing exception would
            // pass unnoticed.
            ADD_FAILURE() << "no format error";
        } catch (const GameFormatError& error) {
            // The error carries the whole operand, not just the bad character, and its message
            // must show that operand in quotes.
            EXPECT_EQ(error.offendingText(), c.expected);
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + c.expected + "\""),
                      std::string::npos)
                << error.what();
        }
    }
    // Its callers may catch it as any invalid argument.
    EXPECT_THROW(MoneySystem::AddDigits("1K", "1"), std::invalid_argument);
}

// Pins the order of the checks: a factor of "0" and a shorter first text are answered before the
// other operand is validated, so its comma or letter raises no error.
TEST(MoneySystemArithmetic, ShortCutsAnswerBeforeReadingTheOtherText) {
    EXPECT_EQ(MoneySystem::MultiplyDigits("0", "1,5K"), "0");
    EXPECT_EQ(MoneySystem::MultiplyDigits("2K", "0"), "0");
    EXPECT_EQ(MoneySystem::SubtractDigits("5", "1,234"), "0");
}

TEST(MoneySystemArithmetic, MatchesWideIntegersOnGameAmounts) {
    RandomDigits random;
    for (int i = 0; i < 20000; ++i) {
        const std::string a = random.amount(25);
        const std::string b = random.amount(25);
        SCOPED_TRACE(a + " , " + b);
        const Wide x = toWide(a);
        const Wide y = toWide(b);
        ASSERT_EQ(MoneySystem::AddDigits(a, b), fromWide(x + y));
        // The unsigned difference is formed only when x is not smaller, as it would otherwise wrap
        // to a huge number; a shortfall is expected as "0".
        ASSERT_EQ(MoneySystem::SubtractDigits(a, b), x >= y ? fromWide(x - y) : "0");
        // A product has at most as many digits as both factors together, so up to 38 it fits the
        // wide type. Two 25-digit factors can need 50, and those go to the longhand routine.
        if (a.size() + b.size() <= 38) {
            ASSERT_EQ(MoneySystem::MultiplyDigits(a, b), fromWide(x * y));
        } else {
            ASSERT_EQ(MoneySystem::MultiplyDigits(a, b), longhand::mul(a, b));
        }
    }
}

TEST(MoneySystemArithmetic, MatchesLonghandOnLeadingZerosAndEmptyTexts) {
    RandomDigits random;
    for (int i = 0; i < 20000; ++i) {
        // Rounds alternate between short and long limits. With a limit of 6 about one text in
        // seven is empty and equal lengths are common, while 30 reaches long carries and borrows.
        const std::string a = random.anyDigits(i % 2 == 0 ? 6 : 30);
        const std::string b = random.anyDigits(i % 2 == 0 ? 6 : 30);
        SCOPED_TRACE("\"" + a + "\" , \"" + b + "\"");
        ASSERT_EQ(MoneySystem::AddDigits(a, b), longhand::add(a, b));
        ASSERT_EQ(MoneySystem::SubtractDigits(a, b), longhand::minus(a, b));
        ASSERT_EQ(MoneySystem::MultiplyDigits(a, b), longhand::mul(a, b));
    }
}

// Factors of up to 600 digits give products of up to 1200, far past what the integer reference can
// hold, so only the longhand routine can judge them.
TEST(MoneySystemArithmetic, LongTextsBeyondTheStackBuffers) {
    RandomDigits random;
    for (int i = 0; i < 20; ++i) {
        const std::string a = random.amount(600);
        const std::string b = random.amount(600);
        ASSERT_EQ(MoneySystem::MultiplyDigits(a, b), longhand::mul(a, b));
    }
}

}  // namespace

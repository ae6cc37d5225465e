// The clock, the date texts the save depends on, and the seeded random source.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <set>
#include <vector>

#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/services/Random.h"

namespace sky {
namespace {

using namespace std::chrono_literals;
namespace chr = std::chrono;

// The clock starts at midnight with no offset, so LocalNow and UtcNow show the same time here, and
// the 216,000 steps of 1/60 s add up to exactly one hour.
TEST(ServicesClock, AdvancingByFrameTimesDoesNotDrift) {
    ManualClock clock(CivilTime{2024, 1, 1, 0, 0, 0});
    const auto start = clock.UtcNow();
    for (int frame = 0; frame < 60 * 60 * 60; ++frame) clock.Advance(chr::duration<double>{1.0 / 60.0});
    // Rounding or truncating each 1/60 s step to a nanosecond would be off by 72 to 144 microseconds.
    EXPECT_LE(chr::abs(clock.UtcNow() - start - 1h), 1us);
    // Civil times drop anything below a millisecond, so a clock even one nanosecond short of the
    // hour would read 0:59:59.999 and fail here, although the microsecond check above would let it
    // pass.
    EXPECT_EQ(clock.LocalNow(), (CivilTime{2024, 1, 1, 1, 0, 0, 0}));

    // 1.5 ms reads as 1, not 2, but the half millisecond stays in the clock: 1:00:00.0015 minus 2
    // s is 0:59:58.0015, which again reads as millisecond 1.
    clock.Advance(chr::duration<double>{0.0015});
    EXPECT_EQ(clock.LocalNow().millisecond, 1);
    clock.Advance(chr::duration<double>{-2.0});
    EXPECT_EQ(clock.LocalNow(), (CivilTime{2024, 1, 1, 0, 59, 58, 1}));
}

TEST(ServicesClock, JumpsOfAnySizeStopAtTheReachableEdgesAndSpansNeverOverflow) {
    ManualClock clock(CivilTime{2024, 1, 1, 0, 0, 0});
    clock.Advance(chr::duration<double>{8e9});  // some 253 years
    EXPECT_EQ(clock.UtcNow(), LatestTime());
    EXPECT_EQ(clock.LocalNow().year, 2200);
    // The step back counts from the edge where the clock stopped, and the overshoot is forgotten:
    // 253 years before late 2200 is 1947, whereas undoing the full jump would have returned to
    // 2024.
    clock.Advance(chr::duration<double>{-8e9});
    EXPECT_EQ(clock.LocalNow().year, 1947);
    clock.Advance(chr::duration<double>{-8e9});
    EXPECT_EQ(clock.UtcNow(), EarliestTime());
    // Neither step fits an integer count of nanoseconds, so the limit has to be applied before the
    // double is converted; converting first would be undefined.
    for (double step : {1e300, std::numeric_limits<double>::infinity()}) {
        clock.Advance(chr::duration<double>{step});
        EXPECT_EQ(clock.UtcNow(), LatestTime());
        clock.Advance(chr::duration<double>{-step});
        EXPECT_EQ(clock.UtcNow(), EarliestTime());
        EXPECT_EQ(clock.LocalNow().year, 1700);
    }
    // NaN compares false with both limits, so a plain clamp would let it through. The clock has to
    // stay where the loop left it, at the earliest time.
    clock.Advance(chr::duration<double>{std::numeric_limits<double>::quiet_NaN()});
    EXPECT_EQ(clock.UtcNow(), EarliestTime());
    // FromCivil alone would saturate this date in 2262, the end of 64-bit nanoseconds. The clock
    // has its own tighter edge in 2200, and setting it must respect that edge just as advancing
    // does.
    clock.SetLocal(CivilTime{9999, 12, 31, 23, 59, 59});  // past what a time point holds
    EXPECT_EQ(clock.UtcNow(), LatestTime());

    // Any two readings, however far apart, give their exact distance in seconds.
    EXPECT_EQ(SecondsBetween(CivilTime{2024, 1, 1, 0, 0, 0}, CivilTime{2024, 1, 1, 0, 1, 1}), 61);
    // The result is the second reading minus the first, hence negative here, and 2024 has a 29
    // February between the two dates, which makes it two days instead of one.
    EXPECT_EQ(SecondsBetween(CivilTime{2024, 3, 1, 0, 0, 0}, CivilTime{2024, 2, 28, 0, 0, 0}), -2 * 86400);
    // Such a span is far beyond the 292 years that 64-bit nanoseconds can hold, so the difference
    // has to be taken in whole seconds and not between two time points.
    EXPECT_EQ(SecondsBetween(CivilTime{1, 1, 1, 0, 0, 0}, CivilTime{9999, 12, 31, 23, 59, 59}), 315537897599);
    // Fields at the limits of int must be widened before they are multiplied or subtracted. Just
    // the sign is checked, since no real calendar gives an expected figure.
    EXPECT_EQ(SecondsBetween(CivilTime{INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
                             CivilTime{INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}) > 0, true);
    EXPECT_EQ(ToCivil(FromCivil(CivilTime{9999, 1, 1, 0, 0, 0})).year, 2262);  // saturated, not wrapped
}

TEST(ServicesClock, LocalIsUtcPlusOffset) {
    // The constructor takes a local reading and an offset: 0:30 at UTC+2 is 22:30 UTC on the last
    // day of the previous year, so the date has to move along with the hour.
    ManualClock clock(CivilTime{2024, 1, 1, 0, 30, 0}, 2h);
    EXPECT_EQ(clock.LocalNow(), (CivilTime{2024, 1, 1, 0, 30, 0}));
    EXPECT_EQ(clock.UtcCivilNow(), (CivilTime{2023, 12, 31, 22, 30, 0}));

    clock.SetUtcOffset(-5h);  // the instant stays, the local reading moves
    EXPECT_EQ(clock.UtcCivilNow(), (CivilTime{2023, 12, 31, 22, 30, 0}));
    EXPECT_EQ(clock.LocalNow(), (CivilTime{2023, 12, 31, 17, 30, 0}));

    // SetLocal reads its argument with the offset in force at the call, now -5 h, so noon local
    // becomes 17:00 UTC. Setting the offset afterwards would give another instant.
    clock.SetLocal(CivilTime{2024, 6, 1, 12, 0, 0});
    EXPECT_EQ(clock.UtcCivilNow(), (CivilTime{2024, 6, 1, 17, 0, 0}));
}

TEST(ServicesClock, SystemClockAgreesWithTheMachine) {
    const SystemClock clock;
    const auto before = chr::system_clock::now();
    const auto now = clock.UtcNow();
    // The two readings are taken one after the other, so they can't be compared for equality; the
    // margin leaves room for a slow machine.
    EXPECT_LE(chr::abs(now - before), 5s);
    EXPECT_LE(chr::abs(clock.UtcOffset()), 14h);  // every real time zone lies within UTC-12..UTC+14
}

TEST(ServicesClock, CivilConversions) {
    EXPECT_EQ(FromCivil(CivilTime{1970, 1, 1, 0, 0, 0}).time_since_epoch(), 0s);
    EXPECT_EQ(FromCivil(CivilTime{2024, 1, 1, 0, 0, 0}).time_since_epoch(), 1704067200s);
    EXPECT_EQ(FromCivil(CivilTime{1969, 12, 31, 23, 59, 59}).time_since_epoch(), -1s);
    // Times before 1970 must round down, not towards zero: -1 ms belongs to second 59 of the
    // previous day as millisecond 999, never to 0:00:00 with a negative millisecond.
    EXPECT_EQ(ToCivil(Clock::TimePoint{} - 1ms), (CivilTime{1969, 12, 31, 23, 59, 59, 999}));

    struct Step {
        CivilTime from;
        chr::milliseconds add;
        CivilTime to;
    };
    const Step steps[] = {
        {{2024, 2, 28, 23, 59, 59}, 1s, {2024, 2, 29, 0, 0, 0}},  // leap year
        {{2024, 2, 29, 23, 59, 59}, 1s, {2024, 3, 1, 0, 0, 0}},
        {{2023, 2, 28, 12, 0, 0}, 24h, {2023, 3, 1, 12, 0, 0}},   // not a leap year
        {{1900, 2, 28, 0, 0, 0}, 24h, {1900, 3, 1, 0, 0, 0}},     // centuries are not, ...
        {{2000, 2, 28, 0, 0, 0}, 24h, {2000, 2, 29, 0, 0, 0}},    // ... unless divisible by 400
        {{2024, 12, 31, 23, 59, 59, 999}, 1ms, {2025, 1, 1, 0, 0, 0, 0}},
        {{2024, 3, 5, 7, 4, 9, 250}, 0ms, {2024, 3, 5, 7, 4, 9, 250}},
    };
    // Each row goes from fields to an instant and back, so both conversions must agree. The row
    // that adds 0 ms shows that the milliseconds survive the round trip.
    for (const auto& step : steps) {
        EXPECT_EQ(ToCivil(FromCivil(step.from) + step.add), step.to)
            << step.from.year << "-" << step.from.month << "-" << step.from.day;
    }
    // Out-of-range fields roll over rather than failing.
    EXPECT_EQ(ToCivil(FromCivil(CivilTime{2024, 13, 32, 24, 0, 0})), (CivilTime{2025, 2, 2, 0, 0, 0}));
    // Month 0 is the month before January, so it borrows from the year. In the case above, month
    // 13 gives January 2025, day 32 makes that 1 February and hour 24 makes it the 2nd.
    EXPECT_EQ(ToCivil(FromCivil(CivilTime{2024, 0, 1, 0, 0, 0})), (CivilTime{2023, 12, 1, 0, 0, 0}));
}

TEST(ServicesClock, ParseClockTextIsStrict) {
    EXPECT_EQ(ParseClockText("2024-03-05 07:04:09"), (CivilTime{2024, 3, 5, 7, 4, 9}));
    EXPECT_EQ(ParseClockText("2024-02-29 23:59:59"), (CivilTime{2024, 2, 29, 23, 59, 59}));
    EXPECT_EQ(ParseClockText("2000-02-29 00:00:00"), (CivilTime{2000, 2, 29, 0, 0, 0}));
    // FromCivil would quietly roll 30 February over into March, so the parser must check the
    // fields itself. It also insists on the exact width and separators, with no spaces around the
    // text.
    for (const char* bad : {"2024-02-30 00:00:00", "2023-02-29 00:00:00", "1900-02-29 00:00:00",
                            "2024-04-31 00:00:00", "2024-13-01 00:00:00", "2024-00-10 00:00:00",
                            "2024-01-00 00:00:00", "2024-03-05 24:00:00", "2024-03-05 07:60:00",
                            "2024-03-05 07:04:60", "2024-03-05 07:04:09 ", " 2024-03-05 07:04:09",
                            "2024-03-05T07:04:09", "2024-3-5 7:04:09", "2024-03-05", "0000-01-01 00:00:00",
                            "2024-03-05 07:04:0x", "2024-03-05 07:-4:09", ""}) {
        EXPECT_EQ(ParseClockText(bad), std::nullopt) << bad;
    }
}

TEST(ServicesDateText, TimestampsWriteWithoutZerosAndReadBack) {
    EXPECT_EQ(TimestampText(CivilTime{2024, 3, 5, 7, 4, 9}), "2024/3/5/7/4/9");
    EXPECT_EQ(TimestampText(CivilTime{2024, 12, 31, 23, 59, 59}), "2024/12/31/23/59/59");
    EXPECT_EQ(ParseTimestamp("2024/12/31/23/59/59"), (CivilTime{2024, 12, 31, 23, 59, 59}));
    EXPECT_EQ(ParseTimestamp("2024/3/5/7/4/9"), (CivilTime{2024, 3, 5, 7, 4, 9}));
    // Padded fields are accepted although TimestampText never writes them, so reading a text and
    // writing it again need not give the same characters.
    EXPECT_EQ(ParseTimestamp("2024/03/05/0/0/0"), (CivilTime{2024, 3, 5, 0, 0, 0}));

    // The count of fields must be exactly six, each made of digits alone. The last case has a year
    // too large for an int, which must be refused instead of wrapping.
    for (const char* bad : {"", "2024/3/5/7/4", "2024/3/5/7/4/9/1", "2024/3/5/7/4/", "2024/3/5/7/x/9",
                            "2024/3/5/7/4/9x", "2024/2/30/0/0/0", "2024/3/5/24/0/0", "2024/3/5/7/4/-1",
                            "2024/3/5/7/+4/9", "2024/3/5/7/ 4/9", "2024//5/7/4/9", "99999999999/1/1/0/0/0"}) {
        EXPECT_EQ(ParseTimestamp(bad), std::nullopt) << bad;
    }
}

TEST(ServicesDateText, DayStampsTellEveryDateApart) {
    EXPECT_EQ(DayStamp(CivilTime{2024, 3, 5}), "20240305");
    EXPECT_EQ(DayStamp(CivilTime{2024, 12, 25}), "20241225");
    // The unpadded form gave both of these "2024111".
    EXPECT_EQ(DayStamp(CivilTime{2024, 1, 11}), "20240111");
    EXPECT_EQ(DayStamp(CivilTime{2024, 11, 1}), "20241101");
    EXPECT_FALSE(SameDay(DayStamp(CivilTime{2024, 1, 11}), CivilTime{2024, 11, 1}));

    // A late time of day, so that a comparison which took the hours into account would fail
    // against the midnight stamp below.
    const CivilTime today{2024, 3, 5, 23, 59, 59};
    EXPECT_TRUE(SameDay("20240305", today));
    EXPECT_TRUE(SameDay(DayStamp(CivilTime{2024, 3, 5, 0, 0, 0}), today));
    // A leading plus passes because the stamp is compared as a number, not as text. That is also
    // why 202435 is merely a different day and no format error.
    EXPECT_TRUE(SameDay("+20240305", today));
    EXPECT_FALSE(SameDay("20240306", today));
    EXPECT_FALSE(SameDay("202435", today));  // saved by an older version: not today, never a failure
    // The whole text must be one integer that fits: spaces, dashes inside, a second sign or too
    // many digits throw, so callers must be ready for an exception as well as for false.
    for (const char* bad : {"", "abc", "2024-03-05", "20240305 ", " 20240305", "99999999999", "+-20240305", "-"}) {
        EXPECT_THROW(SameDay(bad, today), DayStampFormatError) << bad;
        // The format error can also be caught as std::invalid_argument, which callers with a
        // general handler rely on.
        EXPECT_THROW(SameDay(bad, today), std::invalid_argument) << bad;
    }

    EXPECT_EQ(DateColonText(CivilTime{2024, 3, 5, 7, 4, 9}), "2024:3:5");
    EXPECT_EQ(DateColonText(CivilTime{2024, 12, 31}), "2024:12:31");
}

TEST(ServicesDateText, SecondsSince12December1970RoundHalfToEven) {
    const auto origin = FromCivil(CivilTime{1970, 12, 12, 0, 0, 0});
    EXPECT_EQ(SecondsSince12Dec1970Utc(origin), 0);
    EXPECT_EQ(SecondsSince12Dec1970Utc(origin + 499ms), 0);
    EXPECT_EQ(SecondsSince12Dec1970Utc(origin + 500ms), 0);
    EXPECT_EQ(SecondsSince12Dec1970Utc(origin + 1500ms), 2);
    EXPECT_EQ(SecondsSince12Dec1970Utc(origin + 2500ms), 2);
    // One nanosecond past the tie must round up, so the rounding has to see full precision;
    // cutting to milliseconds first would leave a tie and give 2.
    EXPECT_EQ(SecondsSince12Dec1970Utc(origin + 2500ms + 1ns), 3);
    EXPECT_EQ(SecondsSince12Dec1970Utc(origin - 1500ms), -2);
    // Cutting off the fraction would give 0 here, so negative spans must be rounded as well.
    EXPECT_EQ(SecondsSince12Dec1970Utc(origin - 600ms), -1);
    // 345 days after New Year 1970: ten digits on a present-day clock.
    EXPECT_EQ(SecondsSince12Dec1970Utc(FromCivil(CivilTime{2024, 1, 1, 0, 0, 0})), 1704067200 - 345 * 86400);
}

TEST(ServicesRandom, GeneratorMatchesTheReferenceAndSeedsReplay) {
    // The published first outputs of xoshiro256** from the state {1, 2, 3, 4}.
    SeededRandom raw(std::array<std::uint64_t, 4>{1, 2, 3, 4});
    // The first output depends on the second state word alone: 2 * 5 = 10, rotated left by 7 bits
    // is 1280, times 9 is 11520.
    EXPECT_EQ(raw.Next(), 11520u);
    EXPECT_EQ(raw.Next(), 0u);
    EXPECT_EQ(raw.Next(), 1509978240u);
    EXPECT_EQ(raw.Next(), 1215971899390074240u);

    // Seed 1's first draws, pinned: a change here changes every scripted game.
    SeededRandom seeded(1);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(seeded.Range(0, 100));
    EXPECT_EQ(draws, (std::vector<int>{57, 22, 0, 83, 71, 62, 86, 29}));
    // This value comes from the same stream after the eight integers, so a Range that used up more
    // or fewer draws would shift it even if the integers themselves stayed the same.
    EXPECT_FLOAT_EQ(seeded.Value(), 0.867152512f);

    SeededRandom again(1), other(2);
    std::vector<int> replay, different;
    for (int i = 0; i < 8; ++i) {
        // The two generators draw in turn, so the replay matches only if each keeps its own state.
        replay.push_back(again.Range(0, 100));
        different.push_back(other.Range(0, 100));
    }
    EXPECT_EQ(replay, draws);
    EXPECT_NE(different, draws);
}

TEST(ServicesRandom, RangesStayInBoundsAndCoverThem) {
    SeededRandom random(7);
    // An empty or reversed range returns its first argument instead of failing, for integers and
    // for floats.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(2.5f, 1.0f), 2.5f);

    std::set<int> seen;
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 60000; ++i) {
        const int die = random.Range(1, 7);
        // These must be ASSERTs: a value out of bounds would otherwise index outside counts two
        // lines below.
        ASSERT_GE(die, 1);
        ASSERT_LE(die, 6);
        ++counts[die - 1];
        // The upper bound of an integer range is exclusive, so -2 to 0 yields two values and never
        // 0, just as 1 to 7 is a six-sided die.
        const int pair = random.Range(-2, 0);
        ASSERT_TRUE(pair == -2 || pair == -1) << pair;
        seen.insert(pair);
    }
    EXPECT_EQ(seen.size(), 2u);
    // 60,000 throws over six faces average 10,000 each. The seed is fixed, so the outcome is the
    // same on each run and can't fail by chance.
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);  // about 4 standard deviations

    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 2^32 - 1, doesn't fit an int, so Range must compute it in a
        // wider or unsigned type.
        const int wide = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        sawNegative |= wide < 0;
        sawPositive |= wide > 0;
        const float f = random.Range(-1.0f, 3.0f);
        ASSERT_GE(f, -1.0f);
        // Unlike integers, floats may reach their upper bound, since rounding can land exactly on
        // it; callers must not use such a value as an exclusive limit.
        ASSERT_LE(f, 3.0f);
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

}  // namespace
}  // namespace sky

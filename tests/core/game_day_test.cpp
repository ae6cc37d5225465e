// Day stamps as the game writes and compares them: padded, so no two dates share one.
#include <gtest/gtest.h>

#include "core/GameDay.h"
#include "platform/services/DateText.h"

namespace {

sky::ManualClock At(int year, int month, int day, int hour = 12) { return sky::ManualClock({year, month, day, hour, 0, 0}); }

}  // namespace

TEST(GameDay, StampsArePaddedSoElevenJanuaryAndFirstNovemberDiffer) {
    const std::string january = GameDay::TodayStamp(At(2024, 1, 11));
    const std::string november = GameDay::TodayStamp(At(2024, 11, 1));
    EXPECT_EQ(january, "20240111");
    EXPECT_EQ(november, "20241101");
    EXPECT_FALSE(GameDay::IsToday(At(2024, 11, 1), january));
    EXPECT_FALSE(GameDay::IsToday(At(2024, 1, 11), november));
    EXPECT_EQ(GameDay::TodayStamp(At(2024, 3, 5)), "20240305");
}

TEST(GameDay, TheSameDayMatchesFromMidnightToMidnightAndOldStampsNeverDo) {
    const std::string stamp = GameDay::TodayStamp(At(2024, 3, 5, 0));
    EXPECT_TRUE(GameDay::IsToday(At(2024, 3, 5, 23), stamp));
    EXPECT_FALSE(GameDay::IsToday(At(2024, 3, 6, 0), stamp));
    // The unpadded stamp an older build wrote for the same day.
    EXPECT_FALSE(GameDay::IsToday(At(2024, 3, 5), "202435"));
    EXPECT_THROW(GameDay::IsToday(At(2024, 3, 5), "2024-03-05"), sky::DayStampFormatError);
}

TEST(GameDay, TimestampsUseTheLocalTimeWithoutLeadingZeros) {
    sky::ManualClock clock({2024, 12, 31, 23, 59, 59}, std::chrono::hours(2));
    EXPECT_EQ(GameDay::NowTimestamp(clock), "2024/12/31/23/59/59");
    EXPECT_EQ(GameDay::NowTimestamp(At(2024, 3, 5, 7)), "2024/3/5/7/0/0");
}

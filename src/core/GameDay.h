#pragma once
// The game's reading of the clock for what it saves: timestamps and day stamps. The encodings live
// with the clock service (DateText.h); this is the one place the game takes "now" for them, so the
// tasks, the daily pack and the advertisement rewards all stamp and compare days the same way.
#include <string>
#include <string_view>

#include "platform/services/Clock.h"

namespace sky {
class Scene;
}

class GameDay {
public:
    // Today's local day stamp, "20240305".
    static std::string TodayStamp(const sky::Clock& clock);
    // Whether a saved day stamp names today. Throws sky::DayStampFormatError when the saved text
    // is not a number; an old unpadded stamp simply never matches.
    static bool IsToday(const sky::Clock& clock, std::string_view savedStamp);
    // Whether the day stamp saved under `key` names today; absent: no. A saved text that is not a
    // day stamp ("abc", "", "1,234K", a number beyond 32 bits) is told once in the scene's log and
    // reads as "not today", so the daily item it guards stays to be had.
    static bool SavedToday(const sky::Scene& scene, std::string_view key);
    // The current local moment as a saved timestamp, "2024/3/5/7/4/9".
    static std::string NowTimestamp(const sky::Clock& clock);
};

#pragma once
// The four tutorial steps. The names are what the save holds ("GuidanceType" = name + "/1" while a
// step is shown, "/0" once it is done); the buy step is GuidanceFour although it is played third.
#include <optional>
#include <string>
#include <string_view>

#include "core/SavedKeys.h"

enum class GuidanceType { GuidanceOne = 0, GuidanceTwo = 1, GuidanceThree = 2, GuidanceFour = 3 };

namespace guidance {

inline constexpr std::string_view kRecordKey = saved::kGuidance;

inline std::string_view Name(GuidanceType type) {
    switch (type) {
        case GuidanceType::GuidanceOne: return "GuidanceOne";
        case GuidanceType::GuidanceTwo: return "GuidanceTwo";
        case GuidanceType::GuidanceThree: return "GuidanceThree";
        case GuidanceType::GuidanceFour: return "GuidanceFour";
    }
    return "GuidanceOne";
}

inline std::optional<GuidanceType> FromName(std::string_view name) {
    for (GuidanceType t : {GuidanceType::GuidanceOne, GuidanceType::GuidanceTwo, GuidanceType::GuidanceThree,
                           GuidanceType::GuidanceFour})
        if (Name(t) == name) return t;
    return std::nullopt;
}

// The saved record: "GuidanceTwo/1" while step two is shown, "GuidanceTwo/0" once it is done.
inline std::string Record(GuidanceType type, bool shown) { return std::string(Name(type)) + (shown ? "/1" : "/0"); }

}  // namespace guidance

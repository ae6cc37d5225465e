#pragma once
// Resource paths and tags the hangar finds its things by; the scene registers the templates under
// these paths and tags its objects with these tags.
#include <string_view>

#include "track/TrackNames.h"  // kAirplaneTag

inline constexpr std::string_view kAirplaneTemplate = "Prefabs/Airplanes/airplane";
inline constexpr std::string_view kRecycleEffectTemplate = "Prefabs/Texiao/DestoryAirplaneParticleSystem";
inline constexpr std::string_view kMergeEffectTemplate = "Prefabs/Texiao/TexiaoOne";

// The airplane's level badge, a child of the airplane template's root, and the slot's pictures
// empty (a parking cross in the middle) and holding an airplane (no cross to show through it).
inline constexpr std::string_view kAirplaneLevelBadge = "airplaneLevel";
inline constexpr std::string_view kSlotSprite = "ui/slot";
inline constexpr std::string_view kSlotTakenSprite = "ui/slot_taken";

inline constexpr std::string_view kRecycleBinTag = "DestoryAirplane";
inline constexpr std::string_view kRunwayTag = "Trackorigin";

#pragma once
// Resource paths and tags the track finds its things by; the scene registers the templates under
// these paths and tags its objects with these tags.
#include <string_view>

inline constexpr std::string_view kAirplaneTag = "Airplane";  // an airplane's root
inline constexpr std::string_view kFinishLineTag = "TrackDest";
inline constexpr std::string_view kRunwayOriginTag = "Trackorigin";
inline constexpr std::string_view kMoneyLabelTemplate = "Prefabs/TrackDestMoney/TrackDestMoney";
inline constexpr std::string_view kRunwayEffectTemplate = "Prefabs/Texiao/TrackoriginParticleSystem";

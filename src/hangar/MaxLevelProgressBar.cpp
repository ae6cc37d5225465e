#include "hangar/MaxLevelProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/PlayerProgress.h"
#include "hangar/HangarSlot.h"
#include "hangar/HangarSlots.h"
#include "hangar/AirplaneCatalogue.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "track/Airplane.h"

namespace {

// Equal within float tolerance: a relative 1e-6, or a few steps above the smallest float.
bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

float PowerOfTwo(int exponent) { return std::ldexp(1.0f, exponent); }

}  // namespace

void MaxLevelProgressBar::Start() {
    Invoke("FirstRecount", 1.0, [this] {
        ShowHighestLevel();
        RecountWeights();
    });
}

void MaxLevelProgressBar::ShowHighestLevel() {
    const PlayerProgress& player = scene().Require<PlayerProgress>("the player's record");
    const int m = player.BestAirplane();
    slider->maxValue = 2.0f * PowerOfTwo(m - 1);
    highestLevel = m;
    const std::string path(AirplaneCatalogue::kSpritePath);
    if (highestPicture) highestPicture->sprite = path + std::to_string(m) + "-1";
    if (nextSilhouette) {
        const std::string next = path + std::to_string(m + 1) + "-3";
        nextSilhouette->sprite = scene().resources().HasSprite(next) ? next : std::string(AirplaneCatalogue::kFallbackSilhouette);
    }
}

void MaxLevelProgressBar::RecountWeights() {
    std::int64_t sum = 0;
    if (scene().Service<HangarSlots>()) {
        for (const auto& grid : scene().Service<HangarSlots>()->slotList) {
            if (!grid || !grid->object().activeSelf() || !grid->heldAirplane) continue;
            if (auto* move = grid->heldAirplane->GetComponent<Airplane>()) sum += move->progressWeight;
        }
    }
    slider->SetValue(static_cast<float>(sum));
    if (Approximately(slider->value(), slider->maxValue)) slider->SetValue(slider->maxValue);
    if (text) text->text = PercentText(slider->value(), slider->maxValue);
    if (fullGlow) fullGlow->SetActive(slider->value() == slider->maxValue);
}

void MaxLevelProgressBar::ResetIfHighest(int airplanetype) {
    if (airplanetype != highestLevel) return;
    slider->SetValue(0);
    ShowHighestLevel();
}

// One decimal, an exact half rounded away from zero as a player reading "56.25" expects: 9 of 16
// reads "56.3%". The percentage is a float; ten times it is exact in a double, so the only rounding is
// the one to tenths.
std::string MaxLevelProgressBar::PercentText(float value, float max) {
    const double percent = static_cast<double>(value / max * 100.0f);
    const double tenths = std::round(std::fabs(percent) * 10.0);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%.0f.%.0f%%", percent < 0 && tenths > 0 ? "-" : "", std::floor(tenths / 10.0),
                  std::fmod(tenths, 10.0));
    return buf;
}

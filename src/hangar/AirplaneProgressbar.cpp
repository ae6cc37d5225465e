#include "hangar/AirplaneProgressbar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/PlayerProgress.h"
#include "hangar/AirplaneGrid.h"
#include "hangar/Gridmanage.h"
#include "hangar/ResourcesAirplane.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "track/AirplaneMove.h"

namespace {

// Equal within float tolerance: a relative 1e-6, or a few steps above the smallest float.
bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

float PowerOfTwo(int exponent) { return std::ldexp(1.0f, exponent); }

}  // namespace

void AirplaneProgressbar::Start() {
    Invoke("Yanshi", 1.0, [this] {
        GetMaxairplanelevel();
        GetAllAirplanetype();
    });
}

void AirplaneProgressbar::GetMaxairplanelevel() {
    const PlayerProgress& player = scene().Require<PlayerProgress>("the player's record");
    const int m = player.BestAirplane();
    slider->maxValue = 2.0f * PowerOfTwo(m - 1);
    maxairplanelevel = m;
    const std::string path(ResourcesAirplane::kSpritePath);
    if (bg2) bg2->sprite = path + std::to_string(m) + "-1";
    if (bg) {
        const std::string next = path + std::to_string(m + 1) + "-3";
        bg->sprite = scene().resources().HasSprite(next) ? next : std::string(ResourcesAirplane::kFallbackSilhouette);
    }
}

void AirplaneProgressbar::GetAllAirplanetype() {
    std::int64_t sum = 0;
    if (scene().Service<Gridmanage>()) {
        for (const auto& grid : scene().Service<Gridmanage>()->airplaneGrids) {
            if (!grid || !grid->object().activeSelf() || !grid->airplaneOneself) continue;
            if (auto* move = grid->airplaneOneself->GetComponent<AirplaneMove>()) sum += move->jingyan;
        }
    }
    slider->SetValue(static_cast<float>(sum));
    if (Approximately(slider->value(), slider->maxValue)) slider->SetValue(slider->maxValue);
    if (text) text->text = PercentText(slider->value(), slider->maxValue);
    if (texiaobg) texiaobg->SetActive(slider->value() == slider->maxValue);
}

void AirplaneProgressbar::GetisornoChongzhi(int airplanetype) {
    if (airplanetype != maxairplanelevel) return;
    slider->SetValue(0);
    GetMaxairplanelevel();
}

// One decimal, an exact half rounded away from zero as a player reading "56.25" expects: 9 of 16
// reads "56.3%". The percentage is a float; ten times it is exact in a double, so the only rounding is
// the one to tenths.
std::string AirplaneProgressbar::PercentText(float value, float max) {
    const double percent = static_cast<double>(value / max * 100.0f);
    const double tenths = std::round(std::fabs(percent) * 10.0);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%.0f.%.0f%%", percent < 0 && tenths > 0 ? "-" : "", std::floor(tenths / 10.0),
                  std::fmod(tenths, 10.0));
    return buf;
}

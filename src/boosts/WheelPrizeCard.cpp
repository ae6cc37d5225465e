/*
 * Show resets a timer, and Update uses it both to grow the card and to hide it at the limit.
 */
#include "boosts/WheelPrizeCard.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void WheelPrizeCard::Show(std::string_view sprite, std::string text) {
    if (icon) icon->sprite = std::string(sprite);
    if (prize) prize->text = std::move(text);
    shownFor_ = 0;
    object().localScale = {kPopFromScale, kPopFromScale};
    object().SetActive(true);
}

void WheelPrizeCard::Hide() { object().SetActive(false); }

void WheelPrizeCard::Update() {
    shownFor_ += scene().deltaTime();
    if (shownFor_ >= kShowSeconds) {
        Hide();
        return;
    }
    // Capped at 1 so the card stops at full size: after 0.075 s grown is 0.5 and the scale 0.8.
    const float grown = static_cast<float>(std::min(1.0, shownFor_ / kPopSeconds));
    const float scale = kPopFromScale + (1 - kPopFromScale) * grown;
    object().localScale = {scale, scale};
}

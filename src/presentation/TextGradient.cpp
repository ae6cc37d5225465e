/*
 * Keeps a two-colour gradient set on the text of the same object: enabling and every update write
 * it afresh, disabling clears it.
 */
#include "presentation/TextGradient.h"

#include <cmath>

#include "platform/scene/Object.h"
#include "platform/scene/Widgets.h"

namespace {

// Clamps first, as a channel outside 0..1 would not fit a byte, then rounds: 0.5 gives 128.
std::uint8_t Byte(float channel) {
    const float c = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

// The 8-bit blend a vertex colour gets: a + (b - a) * t on each byte, truncated.
std::uint8_t Blend(std::uint8_t a, std::uint8_t b, float t) {
    // The cast drops the fraction: from 0 to 255 at t 0.5 is 127.5 and gives 127.
    return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
}

}  // namespace

sky::Color TextGradient::ColorAt(float y, float minY, float maxY) const {
    const float span = maxY - minY;
    const float t = span > 0 ? (y - minY) / span : 0.0f;
    return sky::Color::Bytes(Blend(Byte(bottomColor.r), Byte(topColor.r), t), Blend(Byte(bottomColor.g), Byte(topColor.g), t),
                             Blend(Byte(bottomColor.b), Byte(topColor.b), t), Blend(Byte(bottomColor.a), Byte(topColor.a), t));
}

void TextGradient::Apply(bool on) {
    auto* text = object().GetComponent<sky::Text>();
    if (text == nullptr) return;
    // Heights 1 and 0 of a unit block give the exact end colours, top first.
    if (on)
        text->verticalGradient = std::pair{ColorAt(1, 0, 1), ColorAt(0, 0, 1)};
    else
        text->verticalGradient.reset();
}

void TextGradient::OnEnable() { Apply(true); }
void TextGradient::OnDisable() { Apply(false); }
// The colours are public fields: follow changes to them.
void TextGradient::Update() { Apply(true); }

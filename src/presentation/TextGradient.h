#pragma once
// A vertical colour gradient over a whole text block: the top in `topColor`, the bottom in
// `bottomColor`, blended in 8-bit steps between. It replaces the text's own colour while active.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class TextGradient : public sky::Component {
public:
    sky::Color topColor = sky::Color::White();
    sky::Color bottomColor = sky::Color::White();

    // The colour of a glyph corner at height y in a block spanning minY..maxY: the 8-bit-per-channel
    // blend from bottomColor (at minY) to topColor (at maxY). A flat block takes the bottom colour.
    sky::Color ColorAt(float y, float minY, float maxY) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply(bool on);
};

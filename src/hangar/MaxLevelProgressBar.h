#pragma once
// The max-level progress bar: how close the hangar is to making the next new level. Every airplane
// in the shown slots weighs 2^(level - 1), as many level-1 airplanes as it is worth; the bar is full
// at the worth of two airplanes of the highest level reached, 2^M. Beside it stand the picture of
// the highest airplane and the silhouette of the next one; a glow shows while the bar is full.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class MaxLevelProgressBar : public sky::Component {
public:
    sky::Ref<sky::Slider> slider;
    sky::Ref<sky::Image> nextSilhouette;   // silhouette of level M + 1
    sky::Ref<sky::Image> highestPicture;  // parked picture of level M
    sky::Ref<sky::Text> text;
    int highestLevel = 0;
    sky::Ref<sky::Object> fullGlow;

    void ShowHighestLevel();
    void RecountWeights();
    // After a merge of two airplanes of level `airplanetype`.
    void ResetIfHighest(int airplanetype);

    // "75.0%" for 6 of 8.
    static std::string PercentText(float value, float max);

protected:
    void Start() override;
};

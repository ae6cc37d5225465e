#pragma once
// One lamp of the runway's lamp row: off (no airplane in this place), on (an airplane flies), and the
// three pictures of the chasing streak that runs while nothing flies. At start it shows its resting
// picture.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Widgets.h"

class RunwayLamp : public sky::Component {
public:
    std::string offSprite;   // lamp off
    std::string litSprite;     // lamp on
    std::string chaseSide2;  // chase head
    std::string chaseMiddle;  // chase middle
    std::string chaseSide;   // chase tail
    std::string displayImage;   // the current resting picture

    sky::Image* image() const { return object().GetComponent<sky::Image>(); }
    void Show(const std::string& sprite) const {
        if (sky::Image* i = image()) i->sprite = sprite;
    }

protected:
    void Start() override { Show(displayImage); }
};

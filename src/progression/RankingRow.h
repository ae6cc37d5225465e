#pragma once
// One row of the ranking panel: a place (a medal for the first three, the number from the fourth
// on), a portrait, a name and "Lv." with the level.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class RankingRow : public sky::Component {
public:
    sky::Ref<sky::Image> portrait;  // the same for every row
    sky::Ref<sky::Text> displayName;
    sky::Ref<sky::Text> levelText;
    sky::Ref<sky::Text> rank;        // the place number
    sky::Ref<sky::Image> medalImage;  // the medal
};

#pragma once
// The airplane shop panel: two tabs (airplanes, others), the airplane rows in `planesCounts` and the
// upgrade rows in `othersCounts`. Created once, then shown and hidden; while shown it stands in the
// game manager's open-panel list, and hiding it always brings back the airplanes tab.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class ShopBG : public sky::Component {
public:
    std::vector<std::string> jiangjiaLists;  // 8 discount badges: entry i - 1 for discount step i
    sky::Ref<sky::Button> turnoffOnclick;
    sky::Ref<sky::Button> airplanes;
    sky::Ref<sky::Button> others;
    sky::Ref<sky::Object> shopairplane;
    sky::Ref<sky::Object> shopother;
    std::string openImage;
    std::string offImage;
    sky::Color colorstring{97, 175, 53, 255};   // channels 0-255: the selected tab's label
    sky::Color colorstring2{95, 116, 83, 255};  // the other tab's label
    sky::Ref<sky::Object> planesCounts;
    sky::Ref<sky::Object> othersCounts;

    void OnclickButtonAirplanes1() { OnclickButtonAirplanes(false); }
    void OnclickButtonOthers1() { OnclickButtonOthers(false); }
    // Select a tab; the flag changes nothing.
    void OnclickButtonAirplanes(bool initializebool);
    void OnclickButtonOthers(bool initializebool);
    // The close button: logged, its sound, the level bar back in place of the shop's money display.
    void TurnoffOnclick();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTab(sky::Button& button, sky::Object& content, bool selected) const;
};

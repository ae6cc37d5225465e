#pragma once
// The airplane shop panel: two tabs (airplanes, others), the airplane rows in `airplaneRowsRoot` and the
// upgrade rows in `upgradeRowsRoot`. Created once, then shown and hidden; while shown it stands in the
// game manager's open-panel list, and hiding it always brings back the airplanes tab.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class ShopPanel : public sky::Component {
public:
    std::vector<std::string> discountBadgeSprites;  // 8 discount badges: entry i - 1 for discount step i
    sky::Ref<sky::Button> closeButton;
    sky::Ref<sky::Button> airplanes;
    sky::Ref<sky::Button> others;
    sky::Ref<sky::Object> airplanesContent;
    sky::Ref<sky::Object> upgradesContent;
    std::string openImage;
    std::string offImage;
    sky::Color selectedColour{97, 175, 53, 255};   // channels 0-255: the selected tab's label
    sky::Color otherColour{95, 116, 83, 255};  // the other tab's label
    sky::Ref<sky::Object> airplaneRowsRoot;
    sky::Ref<sky::Object> upgradeRowsRoot;

    void OnAirplanesTabClicked() { OnAirplanesTab(false); }
    void OnUpgradesTabClicked() { OnUpgradesTab(false); }
    // Select a tab; the flag changes nothing.
    void OnAirplanesTab(bool initialising);
    void OnUpgradesTab(bool initialising);
    // The close button: logged, its sound, the level bar back in place of the shop's money display.
    void OnCloseClicked();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTab(sky::Button& button, sky::Object& content, bool selected) const;
};

#pragma once
// The level-up reward panel ("Prefabs/HMIAll/levelupUser"): the new level, 3 diamonds, the new
// level's catalogue income as money, and a sign when the level opens a hangar slot. It waits in the
// game manager's celebration queue so that it never overlaps the new-airplane showcase; closing it
// pays the reward and shows the next queued panel. The reward is only paid on closing: a game ended
// before then loses it.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class LevelUpReward : public sky::Component {
public:
    static constexpr std::int32_t kJewelReward = 3;

    sky::Ref<sky::Button> closeButton;
    sky::Ref<sky::Text> level;
    sky::Ref<sky::Object> newSlot;  // the new-slot sign
    sky::Ref<sky::Text> jewel;
    sky::Ref<sky::Text> money;
    std::string incomeText = "0";  // display form

    // Prepares the panel for `newlevel` and queues it; the merge that caused it shows the queue.
    void ShowLevel(bool isopen, std::int32_t newlevel);
    // Closes the panel and pays what it shows.
    void Close();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The slot this level opened sparkles once the panel is out of its way.
    void SparkleNewSlot() const;
    std::int32_t shownLevel_ = 0;
    bool opensSlot_ = false;
};

#pragma once
// The game with handles on the tasks: the task button and its badge, the panel, its daily row and
// achievement rows, and the reward flights standing under the screen's root.
#include <string>
#include <vector>

#include "platform/scene/ScrollView.h"
#include "presentation/DiamondFlight.h"
#include "presentation/CoinFlight.h"
#include "progression/ObtainedAirplanes.h"
#include "progression/TaskPanel.h"
#include "progression/AchievementRow.h"
#include "progression/TaskButton.h"
#include "progression/DailyTask.h"
#include "shops/ShopFixture.h"

namespace testtasks {

class TaskGame : public testshops::ShopGame {
public:
    TaskButton& Button() { return *scene().Service<TaskButton>(); }
    TaskPanel& Panel() { return *Button().taskPanel; }
    DailyTask& Today() { return *Panel().dailyTask; }
    // The row of airplane level `level`, wherever it stands in the list.
    AchievementRow& Row(int level) {
        for (sky::Object* row : Panel().achievementRows->children())
            if (auto* grid = row->GetComponent<AchievementRow>(); grid != nullptr && grid->airplaneLevelOfRow == level) return *grid;
        throw std::logic_error("no task row for level " + std::to_string(level));
    }
    sky::ScrollView& List() { return *Panel().achievementRows->parent()->GetComponent<sky::ScrollView>(); }
    int Place(int level) { return Row(level).object().SiblingIndex(); }
    bool Offered(int level) { return Row(level).collectButton->object().activeSelf(); }
    std::string RewardLabel(int level) {
        return Row(level).object().Find("RowView/zuanshi/Text")->GetComponent<sky::Text>()->text;
    }
    bool Badge() { return scene().Service<TaskButton>()->taskBadge->activeSelf(); }

    void OpenTasks() { Tap(Find("Canvas/BG/TaskButton")); }
    void CloseTasks() { Tap(Panel().closeButton->object()); }
    // Scrolls the row into view and taps its collect button, as a player does with the panel open.
    void CollectRow(int level) {
        List().ScrollToItem(Place(level));
        Frames(1);
        Tap(Row(level).collectButton->object());
    }
    void CollectToday() { Tap(Today().collectButton->object()); }

    // The diamond flights and coins alive under the screen's root.
    template <typename Effect>
    std::vector<Effect*> Flights() {
        std::vector<Effect*> out;
        for (sky::Object* child : Find("Canvas").children())
            if (auto* e = child->GetComponent<Effect>(); e != nullptr && !child->destroyPending()) out.push_back(e);
        return out;
    }
};

}  // namespace testtasks

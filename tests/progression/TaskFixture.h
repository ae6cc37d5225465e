#pragma once
// The game with handles on the tasks: the task button and its badge, the panel, its daily row and
// achievement rows, and the reward flights standing under the screen's root.
#include <string>
#include <vector>

#include "platform/scene/ScrollView.h"
#include "presentation/SpecialEffect.h"
#include "presentation/SpecialEffect2.h"
#include "progression/TaskAttribute.h"
#include "progression/TaskBG.h"
#include "progression/TaskGird.h"
#include "progression/TaskManage.h"
#include "progression/TaskToday.h"
#include "shops/ShopFixture.h"

namespace testtasks {

class TaskGame : public testshops::ShopGame {
public:
    TaskManage& Button() { return *scene().Service<TaskManage>(); }
    TaskBG& Panel() { return *Button().taskBG; }
    TaskToday& Today() { return *Panel().taskToday; }
    // The row of airplane level `level`, wherever it stands in the list.
    TaskGird& Row(int level) {
        for (sky::Object* row : Panel().ACHIEVEMENTStask->children())
            if (auto* grid = row->GetComponent<TaskGird>(); grid != nullptr && grid->taskAirplaneLevel == level) return *grid;
        throw std::logic_error("no task row for level " + std::to_string(level));
    }
    sky::ScrollView& List() { return *Panel().ACHIEVEMENTStask->parent()->GetComponent<sky::ScrollView>(); }
    int Place(int level) { return Row(level).object().SiblingIndex(); }
    bool Offered(int level) { return Row(level).getmoneyButton->object().activeSelf(); }
    std::string RewardLabel(int level) {
        return Row(level).object().Find("RowView/zuanshi/Text")->GetComponent<sky::Text>()->text;
    }
    bool Badge() { return scene().Service<TaskManage>()->taskIconthrob->activeSelf(); }

    void OpenTasks() { Tap(Find("Canvas/BG/TaskButton")); }
    void CloseTasks() { Tap(Panel().turnoff->object()); }
    // Scrolls the row into view and taps its collect button, as a player does with the panel open.
    void CollectRow(int level) {
        List().ScrollToItem(Place(level));
        Frames(1);
        Tap(Row(level).getmoneyButton->object());
    }
    void CollectToday() { Tap(Today().getmoneybutton->object()); }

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

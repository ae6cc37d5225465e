#include "progression/TaskToday.h"

#include "core/EconomyLedger.h"
#include "core/GameDay.h"
#include "core/Wallet.h"
#include "core/RecordPlayerActions.h"
#include "core/Tuning.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/store/Store.h"
#include "progression/TaskBG.h"

void TaskToday::Start() {
    if (getmoneybutton)
        getmoneybutton->onClick.AddListener(*this, [this] { GetmoneyButtonOnclick(); });
}

void TaskToday::TASKtoday() {
    // A damaged stamp reads as "not today": the task can be done and collected again.
    todaybool = !GameDay::SavedToday(scene(), "tasktoday");
    const bool watched = GameDay::SavedToday(scene(), "tasktodayads");
    if (slider) slider->SetValue(watched ? slider->maxValue : slider->minValue);
    if (miaoshu) miaoshu->text = watched ? "1/1" : "0/1";
    iconthrobbbool = watched && todaybool;
    if (getmoneybutton) getmoneybutton->object().SetActive(iconthrobbbool);
    if (buttonok) buttonok->SetActive(watched && !todaybool);
}

void TaskToday::GetmoneyButtonOnclick() {
    // The button pays what it offers. Shown just before midnight, it is still shown for up to a
    // second of the new day (the row refreshes once a second): a tap then pays the reward it offered,
    // and stamps the new day, so that the day has its one reward either way. A day already collected
    // pays nothing again.
    if (!iconthrobbbool) return;
    const sky::Clock& clock = scene().Require<sky::Clock>("clock");
    if (GameDay::SavedToday(scene(), "tasktoday")) {
        TASKtoday();
        return;
    }
    scene().Require<Wallet>("the wallet").EarnDiamonds(Diamonds::Of(CurrentTuning().dailyTaskDiamonds));
    ledger::EarnedDiamonds("daily_task", CurrentTuning().dailyTaskDiamonds);
    if (getmoneybutton) getmoneybutton->object().SetActive(false);
    if (buttonok) buttonok->SetActive(true);
    RecordPlayerActions::Record(scene(), 
            "Task", sky::EventParams{{"today", sky::DateColonText(clock.LocalNow())}});
    scene().Require<sky::Store>("store").SetString("tasktoday", GameDay::TodayStamp(clock));
    todaybool = false;
    iconthrobbbool = false;
    TaskBG::PendingDiamondFlight(scene());
}

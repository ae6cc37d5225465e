#include "progression/DailyTask.h"

#include "core/EconomyLedger.h"
#include "core/GameDay.h"
#include "core/Wallet.h"
#include "core/ActionLog.h"
#include "core/Tuning.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/store/Store.h"
#include "progression/TaskPanel.h"

void DailyTask::Start() {
    if (collectButton)
        collectButton->onClick.AddListener(*this, [this] { OnCollectClicked(); });
}

void DailyTask::RefreshDaily() {
    // A damaged stamp reads as "not today": the task can be done and collected again.
    collectedToday = !GameDay::SavedToday(scene(), "tasktoday");
    const bool watched = GameDay::SavedToday(scene(), "tasktodayads");
    if (slider) slider->SetValue(watched ? slider->maxValue : slider->minValue);
    if (description) description->text = watched ? "1/1" : "0/1";
    rewardReady = watched && collectedToday;
    if (collectButton) collectButton->object().SetActive(rewardReady);
    if (collectedMark) collectedMark->SetActive(watched && !collectedToday);
}

void DailyTask::OnCollectClicked() {
    // The button pays what it offers. Shown just before midnight, it is still shown for up to a
    // second of the new day (the row refreshes once a second): a tap then pays the reward it offered,
    // and stamps the new day, so that the day has its one reward either way. A day already collected
    // pays nothing again.
    if (!rewardReady) return;
    const sky::Clock& clock = scene().Require<sky::Clock>("clock");
    if (GameDay::SavedToday(scene(), "tasktoday")) {
        RefreshDaily();
        return;
    }
    scene().Require<Wallet>("the wallet").EarnDiamonds(Diamonds::Of(TuningOf(scene()).dailyTaskDiamonds));
    ledger::EarnedDiamonds(scene(), "daily_task", TuningOf(scene()).dailyTaskDiamonds);
    if (collectButton) collectButton->object().SetActive(false);
    if (collectedMark) collectedMark->SetActive(true);
    ActionLog::Record(scene(), 
            "Task", sky::EventParams{{"today", sky::DateColonText(clock.LocalNow())}});
    scene().Require<sky::Store>("store").SetString("tasktoday", GameDay::TodayStamp(clock));
    collectedToday = false;
    rewardReady = false;
    TaskPanel::PendingDiamondFlight(scene());
}

#include "progression/TaskToday.h"

#include "core/GameDay.h"
#include "core/Wallet.h"
#include "core/RecordPlayerActions.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/store/Store.h"
#include "progression/TaskBG.h"

namespace {

bool StampedToday(const sky::Store& store, const sky::Clock& clock, std::string_view key) {
    return store.HasKey(key) && GameDay::IsToday(clock, store.GetString(key));
}

}  // namespace

void TaskToday::Start() {
    if (getmoneybutton)
        getmoneybutton->onClick.AddListener(*this, [this] { GetmoneyButtonOnclick(); });
}

void TaskToday::TASKtoday() {
    const sky::Store& store = scene().Require<sky::Store>("store");
    const sky::Clock& clock = scene().Require<sky::Clock>("clock");
    todaybool = !StampedToday(store, clock, "tasktoday");
    const bool watched = StampedToday(store, clock, "tasktodayads");
    if (slider) slider->SetValue(watched ? slider->maxValue : slider->minValue);
    if (miaoshu) miaoshu->text = watched ? "1/1" : "0/1";
    iconthrobbbool = watched && todaybool;
    if (getmoneybutton) getmoneybutton->object().SetActive(iconthrobbbool);
    if (buttonok) buttonok->SetActive(watched && !todaybool);
}

void TaskToday::GetmoneyButtonOnclick() {
    // Read the day again: a button still shown from before midnight pays nothing today unless
    // today's advertisement was watched too.
    TASKtoday();
    if (!iconthrobbbool) return;
    const sky::Clock& clock = scene().Require<sky::Clock>("clock");
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    wallet.EarnDiamonds(Diamonds::Of(kJewelReward));
    if (getmoneybutton) getmoneybutton->object().SetActive(false);
    if (buttonok) buttonok->SetActive(true);
    RecordPlayerActions::Record(scene(), 
            "Task", sky::EventParams{{"today", sky::DateColonText(clock.LocalNow())}});
    scene().Require<sky::Store>("store").SetString("tasktoday", GameDay::TodayStamp(clock));
    todaybool = false;
    iconthrobbbool = false;
    TaskBG::PendingDiamondFlight(scene());
}

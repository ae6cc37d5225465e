#include "core/StartPage.h"

#include <stdexcept>
#include "core/SavedKeys.h"

#include "core/AdsIDManage.h"
#include "core/GameManage.h"
#include "core/RecordPlayerActions.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Ads.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/store/Store.h"

void StartPage::Awake() { gameId = AdsIDManage::gameId; }

void StartPage::Start() {
    auto* ads = scene().Service<sky::AdNetwork>();
    auto* store = scene().Service<sky::Store>();
    const auto* clock = scene().Service<sky::Clock>();
    if (ads == nullptr || store == nullptr || clock == nullptr)
        throw std::logic_error("the start page needs the advertisement network, the store and the clock");
    ads->Initialize(gameId, false);
    RecordPlayerActions* actions = RecordPlayerActions::instance;
    if (!store->HasKey(saved::kFirstGame)) {
        store->SetString(saved::kFirstGame, saved::kFirstGame);
        if (actions != nullptr) actions->RecordOperationSequence("First Game");
    }
    if (actions != nullptr)
        actions->RecordOperationSequence("GameStart", sky::EventParams{{"time", sky::DateColonText(clock->LocalNow())}});
}

void StartPage::Update() {
    curtime += static_cast<float>(scene().deltaTime());
    if (curtime > kBarDelay) slider->SetValue(slider->value() + kBarStep);
    // One close is enough: the full bar would otherwise ask again every frame until it goes.
    if (slider->value() == slider->maxValue && !IsInvoking("YanshiSETACTIVE"))
        Invoke("YanshiSETACTIVE", kCloseDelay, [this] { YanshiSETACTIVE(); });
}

void StartPage::YanshiSETACTIVE() {
    if (GameManage& gm = GameManage::Instance("the start page"); gm.audioManage) gm.audioManage->object().SetActive(true);
    object().SetActive(false);
}

void StartPage::OnDisable() {
    // Only the page's own hiding counts; the scene's teardown also disables it, and then nothing
    // may start.
    if (object().activeSelf()) return;
    GameManage* gm = GameManage::instance;
    if (gm == nullptr) return;
    if (gm->instanceoffline) gm->YanshiMoneySec();
    // The tutorial starts or resumes only now, with nothing over it.
    if (gm->tutorialStart) gm->tutorialStart();
}

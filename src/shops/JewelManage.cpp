/*
 * Shows the diamond count, brings in the diamond pack panel and keeps the time left today. Awake
 * subscribes to the wallet before Start makes its zero grant, so that grant already reaches the
 * label. Start also launches two routines: one loads the panel and then connects the button that
 * shows it, the other recomputes the remaining time every second.
 */
#include "shops/JewelManage.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "core/GameManage.h"
#include "core/Wallet.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "shops/IAPManage.h"

namespace {

constexpr std::chrono::seconds kDay{24 * 60 * 60};

}  // namespace

void JewelManage::Awake() {
    // The counter shows the diamonds every time the wallet has changed and saved them.
    scene().Require<Wallet>("the wallet").diamondsChanged.AddListener(*this, [this](Diamonds diamonds) {
        if (text) text->text = Money::Of(diamonds.count()).Display();
    });
}

void JewelManage::Start() {
    if (!iAPmanage) StartRoutine("LoadMHI", LoadMHI());
    StartRoutine("TodayTime", TodayTime());
    scene().Require<Wallet>("the wallet").EarnDiamonds(Diamonds());  // shows (and saves) the count
}

sky::Routine JewelManage::LoadMHI() {
    // Shared with the load's callback, which may outlive this routine if the counter goes first.
    auto done = std::make_shared<bool>(false);
    // The callback holds only the shared flag, not this component; the loop below polls the flag,
    // so the template is instantiated only once its load has reported back.
    scene().resources().LoadAsync(kPanelTemplate, [done](std::string_view) { *done = true; });
    while (!*done) co_await sky::WaitSeconds(kLoadPollSeconds);
    GameManage& gm = scene().Require<GameManage>("the diamond counter");
    if (!gm.HMIALL) throw std::logic_error("the diamond packs have no panel root to go under");
    sky::Object& panel = scene().resources().Instantiate(kPanelTemplate, gm.HMIALL.get());
    iAPmanage = panel.GetComponent<IAPManage>();
    if (!iAPmanage) throw std::logic_error("the diamond pack template carries no IAPManage");
    if (button) button->onClick.AddListener(*this, [this] { ButtonOnclick(); });
}

void JewelManage::ButtonOnclick() {
    if (auto* audio = scene().Service<AudioManage>()) audio->ButtonOnclickisAudio();
    ShowPacks();
}

void JewelManage::ShowPacks() {
    if (iAPmanage) iAPmanage->object().SetActive(true);
}

void JewelManage::TodayTick() {
    const sky::CivilTime now = scene().Require<sky::Clock>("clock").LocalNow();
    const std::chrono::seconds ofDay{now.hour * 3600 + now.minute * 60 + now.second};
    // Runs from 86399 at 00:00:00 down to 0 at 23:59:59, so it never shows a full day. At
    // 18:30:15, ofDay is 66615 and 86400 - 66615 - 1 leaves 19784 s, or 5:29:44.
    todayRemain = kDay - ofDay - std::chrono::seconds{1};
}

sky::Routine JewelManage::TodayTime() {
    for (;;) {
        // Ticks before the first wait, so todayRemain is filled in as soon as the routine runs.
        TodayTick();
        co_await sky::WaitSeconds(1);
    }
}

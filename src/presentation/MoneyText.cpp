/*
 * Splits a money figure into six decimal digits and puts them on separate labels, either at once
 * or by rolling. Both ways go through ReadInput, which leaves the unit and the comma flag in
 * members, and then SetCurOrNextUnmber, which stops running rolls, sets which labels are visible
 * and fills the target digits. The digit fields hold what is on screen, so a roll cut short by a
 * new change carries on from where it stood. Wallet changes arrive through the listener of
 * FollowBalance, while Start and OnEnable read the balance directly.
 */
#include "presentation/MoneyText.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

MoneyText::Position MoneyText::Fields(int position) const {
    // The positions are plain named fields; this maps an index onto them for the shared code.
    auto& self = const_cast<MoneyText&>(*this);
    switch (position) {
        case 0: return {&self.ge, &self.geThrob, &geText, "geIE"};
        case 1: return {&self.shi, &self.shiThrob, &shiText, "shiIE"};
        case 2: return {&self.bai, &self.baiThrob, &baiText, "baiIE"};
        case 3: return {&self.qian, &self.qianThrob, &qianText, "qianIE"};
        case 4: return {&self.wan, &self.wanThrob, &wanText, "wanIE"};
        default: return {&self.shiwan, &self.shiwanThrob, &shiwanText, "shiwanIE"};
    }
}

void MoneyText::Awake() { douhao->text.assign(1, ','); }

void MoneyText::Start() { ShowFromWallet(); }

void MoneyText::OnEnable() { ShowFromWallet(); }

void MoneyText::FollowBalance(Wallet& wallet, std::function<bool()> whenShown, Pulse pulse) {
    wallet.moneyChanged.AddListener(*this, [this, whenShown = std::move(whenShown), pulse](const Money& money,
                                                                                          Wallet::Showing how) {
        // A change refused here is dropped, not queued; OnEnable or the next accepted change
        // brings the display up to date.
        if (whenShown && !whenShown()) return;
        if (how == Wallet::Showing::Rolling)
            SetDisplay(money);
        else
            SetDisplay2(money);
        if (pulse == Pulse::OnRolling && how == Wallet::Showing::Rolling) StartPulse();
    });
}

void MoneyText::StartPulse() {
    // The rest scale is read from the object itself, so a second pulse inside the first would take
    // the grown scale as rest. The flag is held for 0.5 s: 0.4 s up plus 0.1 s down.
    if (pulsing_) return;
    pulsing_ = true;
    sky::Object& display = object();
    const sky::Vec2 rest = display.localScale;
    auto& tweens = sky::Tweens(scene());
    tweens.NewSequence().Append(tweens.Scale(display, rest * 1.3f, 0.4)).Append(tweens.Scale(display, rest, 0.1));
    Invoke("Magnifiedbool", 0.5, [this] { pulsing_ = false; });
}

void MoneyText::ShowFromWallet() { SetDisplay2(scene().Require<Wallet>("the wallet").Balance()); }

std::int32_t MoneyText::ReadInput(const Money& money) {
    const Money::Figure shown = money.Shown();
    stringunits = std::string(shown.unit);
    booldouhao = shown.number >= 1000;
    boolunits = !shown.unit.empty();
    return shown.number;
}

void MoneyText::SetCurOrNextUnmber(std::int32_t curnum) {
    for (int p = 0; p < kPositions; ++p) {
        // Rolls stop before targets and visibility change, so that no earlier roll goes on writing
        // a label towards its old digit.
        StopRoutine(Fields(p).roller);
        *Fields(p).target = 0;
    }
    curtextnumber = curnum;
    units->object().SetActive(true);
    geText->object().SetActive(true);
    shiText->object().SetActive(curnum >= 10);
    baiText->object().SetActive(curnum >= 100);
    qianText->object().SetActive(curnum >= 1000);
    wanText->object().SetActive(curnum >= 10000);
    shiwanText->object().SetActive(curnum > 99999);
    douhao->object().SetActive(booldouhao);
    if (boolunits) {
        units->text = stringunits;
        stringunits.clear();
        units->object().SetActive(true);
    } else {
        units->object().SetActive(false);
    }
    // Lowest digit first: 12345 gives 5, 4, 3, 2, 1, then 0 for the hidden sixth position.
    std::int32_t n = curtextnumber;
    for (int p = 0; p < kPositions; ++p) {
        *Fields(p).target = n % 10;
        n /= 10;
    }
}

void MoneyText::SetDisplay2(const Money& money) {
    const std::int32_t curnum = ReadInput(money);
    if (curnum == 0)
        for (int p = 0; p < kPositions; ++p) *Fields(p).digit = 0;
    SetCurOrNextUnmber(curnum);
    for (int p = 0; p < kPositions; ++p) {
        const Position f = Fields(p);
        *f.digit = *f.target;
        (*f.label)->text = std::to_string(*f.digit);
    }
}

void MoneyText::SetDisplay(const Money& money) {
    const std::int32_t curnum = ReadInput(money);
    // Zero appears without rolling: with the digits already 0, RollIE finds each at its target and
    // writes it once. A 7 would otherwise pass through 8 and 9 first.
    if (curnum == 0)
        for (int p = 0; p < kPositions; ++p) *Fields(p).digit = 0;
    SetCurOrNextUnmber(curnum);
    for (int p = 0; p < kPositions; ++p) StartRoutine(Fields(p).roller, RollIE(p));
}

sky::Routine MoneyText::RollIE(int position) {
    const Position f = Fields(position);
    std::int32_t& c = *f.digit;
    const std::int32_t t = *f.target;
    auto write = [&] { (*f.label)->text = std::to_string(c); };
    constexpr double kStep = 0.1;
    if (c == t) {
        write();
        co_return;
    }
    if (t > c) {
        // A position that starts from 0 shows that 0 for one step, as its label may only now have
        // become visible.
        if (c == 0) {
            write();
            co_await sky::WaitSeconds(kStep);
        }
        for (std::int32_t i = 0, steps = t - c; i < steps; ++i) {
            ++c;
            write();
            co_await sky::WaitSeconds(kStep);
        }
        co_return;
    }
    // Below the current digit: roll forward through 9 and 0, never down.
    while (c < 9) {
        ++c;
        write();
        co_await sky::WaitSeconds(kStep);
    }
    // The wrap is a step of its own: 7 to 2 shows 8, 9, 0, 1, 2.
    c = 0;
    write();
    co_await sky::WaitSeconds(kStep);
    while (c < t) {
        ++c;
        write();
        co_await sky::WaitSeconds(kStep);
    }
}

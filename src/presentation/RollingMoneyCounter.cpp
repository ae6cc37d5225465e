#include "presentation/RollingMoneyCounter.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

RollingMoneyCounter::Position RollingMoneyCounter::Fields(int position) const {
    // The positions are plain named fields; this maps an index onto them for the shared code.
    auto& self = const_cast<RollingMoneyCounter&>(*this);
    switch (position) {
        case 0: return {&self.ones, &self.onesTarget, &onesText, "geIE"};
        case 1: return {&self.tens, &self.tensTarget, &tensText, "shiIE"};
        case 2: return {&self.hundreds, &self.hundredsTarget, &hundredsText, "baiIE"};
        case 3: return {&self.thousands, &self.thousandsTarget, &thousandsText, "qianIE"};
        case 4: return {&self.tenThousands, &self.tenThousandsTarget, &tenThousandsText, "wanIE"};
        default: return {&self.hundredThousands, &self.hundredThousandsTarget, &hundredThousandsText, "shiwanIE"};
    }
}

void RollingMoneyCounter::Awake() { commaLabel->text.assign(1, ','); }

void RollingMoneyCounter::Start() { ShowFromWallet(); }

void RollingMoneyCounter::OnEnable() { ShowFromWallet(); }

void RollingMoneyCounter::FollowBalance(Wallet& wallet, std::function<bool()> whenShown, Pulse pulse) {
    wallet.moneyChanged.AddListener(*this, [this, whenShown = std::move(whenShown), pulse](const Money& money,
                                                                                          Wallet::Showing how) {
        if (whenShown && !whenShown()) return;
        if (how == Wallet::Showing::Rolling)
            RollTo(money);
        else
            ShowAtOnce(money);
        if (pulse == Pulse::OnRolling && how == Wallet::Showing::Rolling) StartPulse();
    });
}

void RollingMoneyCounter::StartPulse() {
    if (pulsing_) return;
    pulsing_ = true;
    sky::Object& display = object();
    const sky::Vec2 rest = display.localScale;
    auto& tweens = sky::Tweens(scene());
    tweens.NewSequence().Append(tweens.Scale(display, rest * 1.3f, 0.4)).Append(tweens.Scale(display, rest, 0.1));
    Invoke("Magnifiedbool", 0.5, [this] { pulsing_ = false; });
}

void RollingMoneyCounter::ShowFromWallet() { ShowAtOnce(scene().Require<Wallet>("the wallet").Balance()); }

std::int32_t RollingMoneyCounter::ReadInput(const Money& money) {
    const Money::Figure shown = money.Shown();
    unitText = std::string(shown.unit);
    commaShown = shown.number >= 1000;
    unitShown = !shown.unit.empty();
    return shown.number;
}

void RollingMoneyCounter::SetTargets(std::int32_t curnum) {
    for (int p = 0; p < kPositions; ++p) {
        StopRoutine(Fields(p).roller);
        *Fields(p).target = 0;
    }
    shownNumber = curnum;
    unitLabel->object().SetActive(true);
    onesText->object().SetActive(true);
    tensText->object().SetActive(curnum >= 10);
    hundredsText->object().SetActive(curnum >= 100);
    thousandsText->object().SetActive(curnum >= 1000);
    tenThousandsText->object().SetActive(curnum >= 10000);
    hundredThousandsText->object().SetActive(curnum > 99999);
    commaLabel->object().SetActive(commaShown);
    if (unitShown) {
        unitLabel->text = unitText;
        unitText.clear();
        unitLabel->object().SetActive(true);
    } else {
        unitLabel->object().SetActive(false);
    }
    std::int32_t n = shownNumber;
    for (int p = 0; p < kPositions; ++p) {
        *Fields(p).target = n % 10;
        n /= 10;
    }
}

void RollingMoneyCounter::ShowAtOnce(const Money& money) {
    const std::int32_t curnum = ReadInput(money);
    if (curnum == 0)
        for (int p = 0; p < kPositions; ++p) *Fields(p).digit = 0;
    SetTargets(curnum);
    for (int p = 0; p < kPositions; ++p) {
        const Position f = Fields(p);
        *f.digit = *f.target;
        (*f.label)->text = std::to_string(*f.digit);
    }
}

void RollingMoneyCounter::RollTo(const Money& money) {
    const std::int32_t curnum = ReadInput(money);
    if (curnum == 0)
        for (int p = 0; p < kPositions; ++p) *Fields(p).digit = 0;
    SetTargets(curnum);
    for (int p = 0; p < kPositions; ++p) StartRoutine(Fields(p).roller, RollPosition(p));
}

sky::Routine RollingMoneyCounter::RollPosition(int position) {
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
    c = 0;
    write();
    co_await sky::WaitSeconds(kStep);
    while (c < t) {
        ++c;
        write();
        co_await sky::WaitSeconds(kStep);
    }
}

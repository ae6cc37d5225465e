/*
 * Splits a money figure into six decimal digits and shows them on separate labels, at once or by
 * rolling. ReadInput stores the unit and the comma flag, SetTargets stops the running roll and
 * fixes label visibility and target digits, and then ShowAtOnce copies the targets or RollTo
 * starts RollDigits. A single routine drives all positions: StepsOf works out each position's
 * sequence of digits beforehand, and the routine plays the sequences in step. The digit fields
 * follow the labels during a roll, so an interrupted roll leaves the right starting point for the
 * next one.
 */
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
        // Nothing is remembered for a refused change; the display catches up in OnEnable or at the
        // next accepted change.
        if (whenShown && !whenShown()) return;
        if (how == Wallet::Showing::Rolling)
            RollTo(money);
        else
            ShowAtOnce(money);
        if (pulse == Pulse::OnRolling && how == Wallet::Showing::Rolling) StartPulse();
    });
}

void RollingMoneyCounter::StartPulse() {
    // Without this guard a second rolling change within the half second would read the enlarged
    // scale as rest, and the counter would settle too large.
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
    // Must come before the targets and visibility change: the running roll plays digits worked out
    // for the old targets.
    StopRoutine(kRollRoutine);
    for (int p = 0; p < kPositions; ++p) *Fields(p).target = 0;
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
        // The text has been handed to the label; ReadInput fills it again before the next call.
        unitText.clear();
        unitLabel->object().SetActive(true);
    } else {
        unitLabel->object().SetActive(false);
    }
    // Peels off the lowest digit each time: 4070 gives 0, 7, 0, 4, and the two hidden positions
    // get 0.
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
    // Makes zero appear at once: each position then equals its target, so StepsOf yields a single
    // 0 without a wait. A 6 would otherwise roll through 7, 8 and 9.
    if (curnum == 0)
        for (int p = 0; p < kPositions; ++p) *Fields(p).digit = 0;
    SetTargets(curnum);
    if (!CanStartRoutines()) {
        // Refused: each position's roll says so in the debug log, as it always has.
        for (int p = 0; p < kPositions; ++p) StartRoutine(Fields(p).roller, sky::Routine{});
        return;
    }
    StartRoutine(kRollRoutine, RollDigits());
}

RollingMoneyCounter::DigitSteps RollingMoneyCounter::StepsOf(int position) const {
    // Each step shows a digit, then waits a tenth of a second; a digit already at its target shows
    // once and waits for nothing.
    DigitSteps steps;
    // Works on a copy, so the member keeps the digit on screen until RollDigits plays the step.
    // For digits 0 to 9 the longest sequence is 0 to 9 itself, ten entries, which fits the array.
    std::int32_t c = Digit(position);
    const std::int32_t t = Target(position);
    auto show = [&](std::int32_t digit) { steps.digits[steps.count++] = static_cast<std::int8_t>(digit); };
    if (c == t) {
        show(c);
        steps.waits = false;
        return steps;
    }
    if (t > c) {
        // The starting 0 is shown as a step because the label may only now have become visible;
        // other starting digits are already on screen, so 3 to 5 gives just 4, 5.
        if (c == 0) show(0);
        while (c < t) show(++c);
        return steps;
    }
    // Below the current digit: roll forward through 9 and 0, never down.
    while (c < 9) show(++c);
    // From 8 to 1 the sequence is 9, 0, 1.
    c = 0;
    show(0);
    while (c < t) show(++c);
    return steps;
}

sky::Routine RollingMoneyCounter::RollDigits() {
    // The positions roll side by side, started together and stepping on the same frames: one routine
    // steps them all.
    std::array<DigitSteps, kPositions> steps;
    // All sequences are fixed before the first digit is written, since StepsOf reads the digit
    // fields that the loop below overwrites.
    for (int p = 0; p < kPositions; ++p) steps[static_cast<std::size_t>(p)] = StepsOf(p);
    constexpr double kStep = 0.1;
    // Going from 199 to 203, the ones play 0, 1, 2, 3, the tens 0 and the hundreds 2, so the
    // labels read 200, 201, 202, 203.
    for (int k = 0;; ++k) {
        bool wait = false;
        for (int p = 0; p < kPositions; ++p) {
            const DigitSteps& s = steps[static_cast<std::size_t>(p)];
            if (k >= s.count) continue;
            const Position f = Fields(p);
            *f.digit = s.digits[static_cast<std::size_t>(k)];
            (*f.label)->text = std::to_string(*f.digit);
            wait = wait || s.waits;
        }
        // Ends on the first pass in which no rolling position had a digit left. If no digit
        // changes, that is the first pass, after each label has been written once.
        if (!wait) co_return;
        co_await sky::WaitSeconds(kStep);
    }
}

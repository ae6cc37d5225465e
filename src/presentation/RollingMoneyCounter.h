#pragma once
// The rolling money counter: one label per digit position, a comma and a unit, so that a change can
// roll every digit upward like a mechanical counter. It shows a Money value as the display shows it
// ("12,345K"), from the value itself: the figure, the comma and the unit.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/Money.h"
#include "core/Wallet.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Widgets.h"

class RollingMoneyCounter : public sky::Component {
public:
    // Laid out by the scene, left to right: hundredThousands, tenThousands, thousands, commaLabel, hundreds, tens, ones, units.
    sky::Ref<sky::Text> onesText;
    sky::Ref<sky::Text> tensText;
    sky::Ref<sky::Text> hundredsText;
    sky::Ref<sky::Text> commaLabel;
    sky::Ref<sky::Text> thousandsText;
    sky::Ref<sky::Text> tenThousandsText;
    sky::Ref<sky::Text> hundredThousandsText;
    sky::Ref<sky::Text> unitLabel;
    std::int32_t shownNumber = 0;
    // Each position's digit shown now, followed by the digit it must reach.
    std::int32_t ones = 0;
private:
    std::int32_t onesTarget = 0;
public:
    std::int32_t tens = 0;
private:
    std::int32_t tensTarget = 0;
public:
    std::int32_t hundreds = 0;
private:
    std::int32_t hundredsTarget = 0;
public:
    std::int32_t thousands = 0;
private:
    std::int32_t thousandsTarget = 0;
public:
    std::int32_t tenThousands = 0;
private:
    std::int32_t tenThousandsTarget = 0;
public:
    std::int32_t hundredThousands = 0;
private:
    std::int32_t hundredThousandsTarget = 0;
    std::string unitText;
    bool commaShown = false;
    bool unitShown = false;

public:
    // Rolls the digits to the new value, each position one step per 0.1 s, never counting down.
    void RollTo(const Money& money);
    // Shows the new value at once.
    void ShowAtOnce(const Money& money);
    // Follows the balance from now on: every change rolls to it or shows it at once, as the wallet
    // tells, while `whenShown` (if given) says the display is on screen. The main counter also
    // pulses (grows and settles, at most once in half a second) on every rolling change.
    enum class Pulse { No, OnRolling };
    void FollowBalance(Wallet& wallet, std::function<bool()> whenShown = nullptr, Pulse pulse = Pulse::No);
    // Pulsing now (the half second after a pulse began).
    bool pulsing() const { return pulsing_; }
    // Landing coins pulse the counter too, one pulse at a time for all of them (CoinFlight).
    bool coinPulsing = false;

    // Positions 0 (units) to 5 (hundred-thousands).
    static constexpr int kPositions = 6;
    std::int32_t Digit(int position) const { return *Fields(position).digit; }
    std::int32_t Target(int position) const { return *Fields(position).target; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    struct Position {
        std::int32_t* digit;
        std::int32_t* target;
        const sky::Ref<sky::Text>* label;
        const char* roller;
    };
    Position Fields(int position) const;

    // The figure shown and its unit, the comma from four digits on.
    std::int32_t ReadInput(const Money& money);
    void SetTargets(std::int32_t curnum);
    void ShowFromWallet();
    void StartPulse();
    bool pulsing_ = false;
    // What one position shows as it rolls: up to 20 digits (9 up to the wrap, 0, 9 more), a tenth
    // of a second apart.
    struct DigitSteps {
        std::array<std::int8_t, 20> digits{};
        int count = 0;
        bool waits = true;  // a wait follows every digit shown
    };
    DigitSteps StepsOf(int position) const;
    static constexpr const char* kRollRoutine = "RollIE";
    sky::Routine RollDigits();
};

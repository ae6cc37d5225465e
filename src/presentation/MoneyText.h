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

class MoneyText : public sky::Component {
public:
    // Laid out by the scene, left to right: shiwan, wan, qian, douhao, bai, shi, ge, units.
    sky::Ref<sky::Text> geText;
    sky::Ref<sky::Text> shiText;
    sky::Ref<sky::Text> baiText;
    sky::Ref<sky::Text> douhao;
    sky::Ref<sky::Text> qianText;
    sky::Ref<sky::Text> wanText;
    sky::Ref<sky::Text> shiwanText;
    sky::Ref<sky::Text> units;
    std::int32_t curtextnumber = 0;
    // Each position's digit shown now, followed by the digit it must reach.
    std::int32_t ge = 0;
private:
    std::int32_t geThrob = 0;
public:
    std::int32_t shi = 0;
private:
    std::int32_t shiThrob = 0;
public:
    std::int32_t bai = 0;
private:
    std::int32_t baiThrob = 0;
public:
    std::int32_t qian = 0;
private:
    std::int32_t qianThrob = 0;
public:
    std::int32_t wan = 0;
private:
    std::int32_t wanThrob = 0;
public:
    std::int32_t shiwan = 0;
private:
    std::int32_t shiwanThrob = 0;
    std::string stringunits;
    bool booldouhao = false;
    bool boolunits = false;

public:
    // Rolls the digits to the new value, each position one step per 0.1 s, never counting down.
    void SetDisplay(const Money& money);
    // Shows the new value at once.
    void SetDisplay2(const Money& money);
    // Follows the balance from now on: every change rolls to it or shows it at once, as the wallet
    // tells, while `whenShown` (if given) says the display is on screen. The main counter also
    // pulses (grows and settles, at most once in half a second) on every rolling change.
    enum class Pulse { No, OnRolling };
    void FollowBalance(Wallet& wallet, std::function<bool()> whenShown = nullptr, Pulse pulse = Pulse::No);
    // Pulsing now (the half second after a pulse began).
    bool pulsing() const { return pulsing_; }
    // Landing coins pulse the counter too, one pulse at a time for all of them (SpecialEffect2).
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
    void SetCurOrNextUnmber(std::int32_t curnum);
    void ShowFromWallet();
    void StartPulse();
    bool pulsing_ = false;
    sky::Routine RollIE(int position);
};

#pragma once
// Where the currencies come from and where they go. Each place that earns or spends money, stars or
// diamonds names its source or sink here, after the wallet's door has paid or taken (a spend once
// what it paid for is handed over). The game keeps no account of it itself: a tool that wants one
// (the balance report counts them) provides a ledger with its listener on its game's scene; without
// one every note costs a look-up that finds nothing.
//
// Sources: "laps", "recycling", "level_up", "offline", "wheel", "tasks", "daily_task",
// "diamond_packs", "daily_pack", "diamond_shop", "star_exchange". Sinks: "quick_buy",
// "airplane_shop", "upgrades", "boost", "wheel_spin", "star_exchange", "diamond_shop".
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/Money.h"

namespace sky {
class Scene;
}

namespace ledger {

enum class Currency { Money, Stars, Diamonds };

using Listener = std::function<void(Currency currency, bool earned, std::string_view account, const Money& amount)>;

// A scene's service: the notes of that scene's game go to its listener.
class EconomyLedger {
public:
    explicit EconomyLedger(Listener listener) : listener_(std::move(listener)) {}
    void Note(Currency currency, bool earned, std::string_view account, const Money& amount) const {
        if (listener_) listener_(currency, earned, account, amount);
    }

private:
    Listener listener_;
};

void Earned(const sky::Scene& scene, Currency currency, std::string_view source, const Money& amount);
void Spent(const sky::Scene& scene, Currency currency, std::string_view sink, const Money& amount);
inline void EarnedDiamonds(const sky::Scene& scene, std::string_view source, std::int32_t diamonds) {
    Earned(scene, Currency::Diamonds, source, Money::Of(diamonds));
}
inline void SpentDiamonds(const sky::Scene& scene, std::string_view sink, std::int32_t diamonds) {
    Spent(scene, Currency::Diamonds, sink, Money::Of(diamonds));
}

}  // namespace ledger

#pragma once
// Where the currencies come from and where they go. Each place that earns or spends money, stars or
// diamonds names its source or sink here, after the wallet's door has paid or taken (a spend once
// what it paid for is handed over). The game keeps no account of it itself: a listener may (the
// balance report counts them); with none every note costs a test of an empty function.
//
// Sources: "laps", "recycling", "level_up", "offline", "wheel", "tasks", "daily_task",
// "diamond_packs", "daily_pack", "diamond_shop", "star_exchange". Sinks: "quick_buy",
// "airplane_shop", "upgrades", "boost", "wheel_spin", "star_exchange", "diamond_shop".
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/Money.h"

namespace ledger {

enum class Currency { Money, Stars, Diamonds };

using Listener = std::function<void(Currency currency, bool earned, std::string_view account, const Money& amount)>;

// One listener for the process (the tools set it before a game boots); an empty one stops listening.
void Listen(Listener listener);

void Earned(Currency currency, std::string_view source, const Money& amount);
void Spent(Currency currency, std::string_view sink, const Money& amount);
inline void EarnedDiamonds(std::string_view source, std::int32_t diamonds) {
    Earned(Currency::Diamonds, source, Money::Of(diamonds));
}
inline void SpentDiamonds(std::string_view sink, std::int32_t diamonds) {
    Spent(Currency::Diamonds, sink, Money::Of(diamonds));
}

}  // namespace ledger

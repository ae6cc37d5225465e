#include "core/EconomyLedger.h"

namespace ledger {

namespace {

Listener& Current() {
    static Listener listener;
    return listener;
}

}  // namespace

void Listen(Listener listener) { Current() = std::move(listener); }

void Earned(Currency currency, std::string_view source, const Money& amount) {
    if (const Listener& l = Current()) l(currency, true, source, amount);
}

void Spent(Currency currency, std::string_view sink, const Money& amount) {
    if (const Listener& l = Current()) l(currency, false, sink, amount);
}

}  // namespace ledger

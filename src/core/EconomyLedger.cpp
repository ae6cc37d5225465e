/*
 * Both functions look the ledger up anew on every call, so no pointer to it is kept; the flag
 * passed to Note tells earning from spending.
 */
#include "core/EconomyLedger.h"

#include "platform/scene/Scene.h"

namespace ledger {

void Earned(const sky::Scene& scene, Currency currency, std::string_view source, const Money& amount) {
    if (const EconomyLedger* ledger = scene.Service<EconomyLedger>()) ledger->Note(currency, true, source, amount);
}

void Spent(const sky::Scene& scene, Currency currency, std::string_view sink, const Money& amount) {
    if (const EconomyLedger* ledger = scene.Service<EconomyLedger>()) ledger->Note(currency, false, sink, amount);
}

}  // namespace ledger

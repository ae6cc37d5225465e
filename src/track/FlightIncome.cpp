/*
 * Adds to the top bar's income, expanding the stored display text to digits first and shortening
 * the sum again.
 */
#include "track/FlightIncome.h"

#include "core/GameManage.h"
#include "core/MoneySystem.h"

namespace FlightIncome {

void AddToMoneySec(GameManage& gm, std::string_view money) {
    gm.moneySec = MoneySystem::GetstringMoney(MoneySystem::AddString(MoneySystem::GetnumberMoney(gm.moneySec), money));
    if (gm.moneySecText) gm.moneySecText->text = gm.moneySec + "/s";
}

}  // namespace FlightIncome

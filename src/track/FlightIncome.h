#pragma once
// The money per second of the airplanes in the air, as the top bar shows it. It is kept in display
// form, so every change drops what the display drops.
#include <string_view>

class GameManage;

namespace FlightIncome {

// moneySec + money (digit form), written back in display form and shown as "moneySec/s".
void AddToMoneySec(GameManage& gm, std::string_view money);

}  // namespace FlightIncome

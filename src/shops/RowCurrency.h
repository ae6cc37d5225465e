#pragma once
// The currency an airplane-shop row is sold in right now.
enum class RowCurrency { inDiamonds = 0, inMoney = 1 };

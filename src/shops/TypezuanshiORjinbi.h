#pragma once
// The currency an airplane-shop row is sold in right now.
enum class TypezuanshiORjinbi { zuanshi = 0, jinbi = 1 };

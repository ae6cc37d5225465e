#pragma once
// Resource paths and object names the shops find their things by. The row names are save keys
// (count, "price", "dazheqianprice" after them): they never change between versions.
#include <string>
#include <string_view>

inline constexpr std::string_view kShopPanelTemplate = "Prefabs/HMIAll/ShopBG";
inline constexpr std::string_view kBoxTemplate = "Prefabs/Box";
inline constexpr int kShopAirplaneRows = 46;

// "ShopAirplane1" ... "ShopAirplane46", in the row container's order.
inline std::string ShopAirplaneRowName(int level) { return "ShopAirplane" + std::to_string(level); }

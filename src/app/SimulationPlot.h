#pragma once
// The simulation's curves as a picture: money and money per second on a log scale above, player
// level, best airplane and diamonds below, against game hours.
#include <filesystem>
#include <string>
#include <vector>

namespace sky::app {

struct PlotPoint {
    double hours = 0;
    std::string money;           // digit form
    std::string moneyPerSecond;  // digit form
    int level = 0;
    int maxAirplane = 0;
    int diamonds = 0;
};

// Writes a PNG; false with `error` set when it cannot.
bool WritePlot(const std::vector<PlotPoint>& points, const std::filesystem::path& path, std::string& error);

}  // namespace sky::app

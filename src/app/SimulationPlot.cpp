/*
 * Draws the recorded points of a simulation as a PNG with two panels, using PLplot. WritePlot
 * first checks that the file can be written, splits the points into one list per curve with
 * amounts as powers of ten, and lets Panel draw each group with its axes and legend. PLplot keeps
 * its settings in global state, so the calls depend on their order and two plots must not be drawn
 * at once.
 */
#include "app/SimulationPlot.h"

#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace sky::app {

namespace {

// log10 of a digit-form amount of any length, without turning it into a number first; 0 for zero.
double Log10(const std::string& digits) {
    const auto first = digits.find_first_not_of('0');
    // Zero has no logarithm, so an empty or all-zero string gives 0, the same height as an amount
    // of 1.
    if (first == std::string::npos) return 0;
    // A double holds 15 decimal digits exactly, and each digit cut off adds 1 to the logarithm.
    // For 12345678901234567890 the lead gives about 14.09, and the 5 remaining digits make it
    // 19.09.
    const std::string lead = digits.substr(first, 15);
    return std::log10(std::stod(lead)) + static_cast<double>(digits.size() - first - lead.size());
}

struct Series {
    std::vector<PLFLT> y;
    PLINT colour;
    const char* name;
};

void Panel(const std::vector<PLFLT>& x, const std::vector<Series>& series, bool logScale, const char* yLabel,
           const char* title) {
    // Starting at 1 keeps the axis from shrinking to nothing when all values are zero.
    PLFLT lo = 0, hi = 1;
    for (const Series& s : series)
        for (PLFLT v : s.y) hi = std::max(hi, v);
    // Rounds up to a whole power with at least half a step of headroom: 12.3 gives 13, but 12.7
    // gives 14.
    if (logScale) hi = std::ceil(hi + 0.5);
    // A single point at hour 0 would give an axis of zero width, hence the small minimum.
    const PLFLT xmax = x.empty() ? 1 : std::max<PLFLT>(x.back(), 1e-3);
    plcol0(15);
    plenv(0, xmax, lo, hi * (logScale ? 1 : 1.1), 0, 2);
    pllab("game time (hours)", yLabel, title);
    // pllegend takes parallel arrays with one entry per curve; the dummy ones fill the places for
    // boxes and symbols, which are not used.
    std::vector<PLINT> opts, colours, lineStyles, dummyInt;
    std::vector<PLFLT> widths, dummyFlt;
    std::vector<const char*> names, empty;
    for (const Series& s : series) {
        plcol0(s.colour);
        plwidth(2);
        plline(static_cast<PLINT>(x.size()), x.data(), s.y.data());
        opts.push_back(PL_LEGEND_LINE);
        colours.push_back(s.colour);
        lineStyles.push_back(1);
        widths.push_back(2);
        names.push_back(s.name);
        dummyInt.push_back(0);
        dummyFlt.push_back(0);
        empty.push_back("");
    }
    plwidth(1);
    PLFLT legendW = 0, legendH = 0;
    const auto n = static_cast<PLINT>(series.size());
    pllegend(&legendW, &legendH, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX, PL_POSITION_TOP | PL_POSITION_LEFT |
             PL_POSITION_INSIDE, 0.02, 0.02, 0.1, 0, 15, 1, 0, 0, n, opts.data(), 1.0, 1.0, 2.0, 1.0, colours.data(),
             names.data(), dummyInt.data(), dummyInt.data(), dummyFlt.data(), dummyFlt.data(), colours.data(),
             lineStyles.data(), widths.data(), dummyInt.data(), dummyFlt.data(), dummyInt.data(), empty.data());
}

}  // namespace

bool WritePlot(const std::vector<PlotPoint>& points, const std::filesystem::path& path, std::string& error) {
    {
        // Also empties an older picture, so a file without content after plend means that nothing
        // was drawn. The block closes the stream before PLplot opens the same path.
        std::ofstream probe(path, std::ios::binary | std::ios::trunc);
        if (!probe) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    std::vector<PLFLT> x, money, perSecond, level, best, diamonds;
    for (const PlotPoint& p : points) {
        x.push_back(p.hours);
        money.push_back(Log10(p.money));
        perSecond.push_back(Log10(p.moneyPerSecond));
        level.push_back(p.level);
        best.push_back(p.maxAirplane);
        diamonds.push_back(p.diamonds);
    }
    // Device, file name, page size, colours and layout are set before plinit, which starts the
    // device with them.
    plsdev("pngcairo");
    plsfnam(path.c_str());
    plspage(0, 0, 1200, 900, 0, 0);
    plscolbg(255, 255, 255);
    plscol0(15, 30, 30, 30);   // axes and text
    plscol0(1, 214, 96, 30);   // money
    plscol0(3, 46, 139, 87);   // money per second
    plscol0(9, 40, 90, 200);   // level
    plscol0(13, 150, 60, 170);  // best airplane
    plscol0(11, 0, 160, 190);  // diamonds
    // One column and two rows: each Panel call moves on to the next field, so money comes out
    // above and progress below.
    plssub(1, 2);
    plinit();
    Panel(x, {{money, 1, "money"}, {perSecond, 3, "money per second"}}, true, "amount (powers of ten)", "Money");
    Panel(x, {{level, 9, "player level"}, {best, 13, "best airplane level"}, {diamonds, 11, "diamonds"}}, false,
          "level, count", "Progress");
    // Finishes and closes the file, so its size can only be judged after this.
    plend();
    if (!std::filesystem::exists(path) || std::filesystem::file_size(path) == 0) {
        error = "the plot could not be drawn to " + path.string() + " (is the cairo driver of PLplot installed?)";
        return false;
    }
    return true;
}

}  // namespace sky::app

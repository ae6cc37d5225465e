// The balance report's page: one self-contained HTML file, its plots drawn with PLplot and embedded
// as PNG.
#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/Balance.h"

namespace sky::app {

namespace {

namespace fs = std::filesystem;

// Turns each three bytes into four characters of six bits. A short last group is filled with zero
// bits and padded: the two bytes "Ma" give v = 0x4D6100, the digits 19, 22 and 4, and so "TWE=".
std::string Base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Reads past the end as zero. The cast to unsigned char matters: a plain char of 0x80 or
        // more may be negative, and its sign bits would spill over the other bytes of v.
        const auto b = [&](std::size_t k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u; };
        const unsigned v = b(i) << 16 | b(i + 1) << 8 | b(i + 2);
        out += kDigits[v >> 18 & 63];
        out += kDigits[v >> 12 & 63];
        out += i + 1 < bytes.size() ? kDigits[v >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
    }
    return out;
}

// Works for element text and for attributes in double quotes, as in Embedded. Single quotes pass
// through unchanged, so the result must not go into a single-quoted attribute.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// A null or any other non-number becomes a dash, so callers can pass figures that were never
// reached without checking. The result may be an HTML entity and must not go through Escape, which
// would show it literally. `format` must take exactly one double.
std::string Fmt(const Json& v, const char* format = "%.1f") {
    if (!v.is_number()) return "&ndash;";
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v.get<double>());
    return buf;
}

// "median (low–high)" of a spread; "–" where not reached.
std::string SpreadText(const Json& s, const char* format = "%.1f") {
    // `format` applies to the median, low and high alike. The range is left out only when both
    // ends are missing; with one missing, that end shows as a dash. The "reached" count is added
    // even when the median is a dash, so a milestone that too few seeds reached still shows how
    // many did.
    if (!s.is_object()) return "&ndash;";
    std::string text = Fmt(s.at("median"), format);
    if (s.at("low").is_number() || s.at("high").is_number())
        text += " <small>(" + Fmt(s.at("low"), format) + "&ndash;" + Fmt(s.at("high"), format) + ")</small>";
    if (s.contains("reached")) text += " <small>" + std::to_string(s.at("reached").get<int>()) + " reached</small>";
    return text;
}

// Switches to three significant digits from a million up: 999999 is written in full, 1234567 as
// 1.23e+06.
std::string Amount(const Json& v) {
    if (!v.is_number()) return "&ndash;";
    const double a = v.get<double>();
    char buf[64];
    std::snprintf(buf, sizeof buf, a >= 1e6 ? "%.3g" : "%.0f", a);
    return buf;
}

// Indexes into PLplot's colour map 0, which Colours() sets to the shades used here. A strategy
// takes its colour by its position in the figures, modulo 5, so it has the same one in each plot.
const PLINT kStrategyColours[] = {1, 3, 9, 13, 11};

// Picture calls this before plinit, so that the background colour is already in place when the
// page is started. Index 15 is the dark grey used for axes, labels and the legend's frame. An
// index added to kStrategyColours needs its shade set here as well.
void Colours() {
    plscolbg(255, 255, 255);
    plscol0(15, 30, 30, 30);
    plscol0(1, 214, 96, 30);
    plscol0(3, 46, 139, 87);
    plscol0(9, 40, 90, 200);
    plscol0(13, 150, 60, 170);
    plscol0(11, 0, 160, 190);
    plscol0(7, 170, 170, 170);
}

// One curve and its legend entry. x and y must have the same length, and with `steps` an even one,
// because Draw takes the points two by two.
struct Line {
    std::vector<PLFLT> x, y;
    PLINT colour;
    PLINT style;  // 1 solid, 2.. dashed
    std::string name;
    bool steps = false;  // each pair of points its own segment (hour by hour, gaps left open)
};

// Names every line, including those without points that Draw skips, so a strategy that reached
// nothing still shows in the legend. The names are passed as pointers into `lines`, which must
// therefore stay unchanged until pllegend returns.
void Legend(const std::vector<Line>& lines, PLINT position) {
    std::vector<PLINT> opts, colours, styles, zeros;
    std::vector<PLFLT> widths, zerosF;
    std::vector<const char*> names, empty;
    for (const Line& l : lines) {
        opts.push_back(PL_LEGEND_LINE);
        colours.push_back(l.colour);
        styles.push_back(l.style);
        widths.push_back(2);
        names.push_back(l.name.c_str());
        // pllegend also takes arrays for boxes and symbols. The entries here are lines only, so
        // those arrays are filled with zeros and empty strings of the right length.
        zeros.push_back(0);
        zerosF.push_back(0);
        empty.push_back("");
    }
    PLFLT w = 0, h = 0;
    pllegend(&w, &h, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX, position | PL_POSITION_INSIDE,
             0.02, 0.02, 0.1, 0, 15, 1, 0, 0, static_cast<PLINT>(lines.size()), opts.data(), 1.0, 1.0, 2.0, 1.0,
             colours.data(), names.data(), zeros.data(), zeros.data(), zerosF.data(), zerosF.data(), colours.data(),
             styles.data(), widths.data(), zeros.data(), zerosF.data(), zeros.data(), empty.data());
}

// Expects plenv to have set up the current panel, since the points are in its coordinates. The
// legend comes last and so lies over the curves.
void Draw(const std::vector<Line>& lines, PLINT legendAt = PL_POSITION_TOP | PL_POSITION_LEFT) {
    for (const Line& l : lines) {
        if (l.x.empty()) continue;
        plcol0(l.colour);
        pllsty(l.style);
        plwidth(2);
        if (l.steps) {
            // Draws points 0 and 1, then 2 and 3, and so on, never joining 1 to 2. That is what
            // leaves an unplayed hour open.
            for (std::size_t i = 0; i + 1 < l.x.size(); i += 2) plline(2, &l.x[i], &l.y[i]);
        } else {
            plline(static_cast<PLINT>(l.x.size()), l.x.data(), l.y.data());
        }
    }
    // Pen style and width stay set in PLplot, so without this reset the next panel's axes would
    // take the style of the last curve.
    pllsty(1);
    plwidth(1);
    Legend(lines, legendAt);
}

// Runs one complete PLplot session, from choosing the device to plend, with `draw` filling the
// panels in between. `draw` must start each panel with its own plenv, which moves on to the next
// one.
bool Picture(const fs::path& path, int panels, const std::function<void()>& draw, std::string& error) {
    {
        // Opening the file first gives a plain message for an unwritable path. It also empties a
        // picture left from an earlier report, so the size check after plend cannot take an old
        // plot for a new one.
        std::ofstream probe(path, std::ios::binary | std::ios::trunc);
        if (!probe) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    // Device, file name, page size, colours and panel layout are all set before plinit, which
    // opens the device with them.
    plsdev("pngcairo");
    plsfnam(path.c_str());
    plspage(0, 0, 1100, panels == 1 ? 500 : 850, 0, 0);
    Colours();
    plssub(1, panels);
    plinit();
    draw();
    // Finishes and closes the PNG. The size check below and the later reading in Embedded both
    // need the complete file.
    plend();
    if (!fs::exists(path) || fs::file_size(path) == 0) {
        error = "the plot could not be drawn to " + path.string() + " (is the cairo driver of PLplot installed?)";
        return false;
    }
    return true;
}

// A milestone table as a step curve: level against log10 of the minutes it was first reached.
Line Milestones(const Json& table, PLINT colour, PLINT style, const std::string& name) {
    Line l{{}, {}, colour, style, name};
    for (const auto& [level, s] : table.items()) {
        if (!s.at("median").is_number()) continue;
        // The floor of 0.05 minutes avoids the logarithm of zero for a level held from the start,
        // and puts it on the left edge of the plot, whose axis begins at the same 0.05. A median
        // of 100 minutes lands at x = 2. If the floor changes, the plenv call for this plot must
        // change with it.
        l.x.push_back(std::log10(std::max(0.05, s.at("median").get<double>())));
        l.y.push_back(std::stoi(level));
    }
    return l;
}

// Puts the picture's bytes into the page itself, so the HTML file can be moved without its plots
// folder. The picture must have been drawn before this is called.
std::string Embedded(const fs::path& png, const std::string& alt) {
    std::ifstream f(png, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return "<img alt=\"" + Escape(alt) + "\" src=\"data:image/png;base64," + Base64(s.str()) + "\">";
}

// The class `beyond` marks two things: broken limits in their list and rows of the comparison
// whose median left the earlier range.
const char* kStyle = R"(<style>
body{font-family:sans-serif;max-width:1150px;margin:1em auto;color:#222}
table{border-collapse:collapse;margin:.5em 0 1.5em}td,th{border:1px solid #ccc;padding:3px 7px;text-align:right}
th{background:#eee}td:first-child,th:first-child{text-align:left}small{color:#777}
.beyond{background:#ffe2cc;font-weight:bold}img{max-width:100%}h2{margin-top:1.6em;border-bottom:1px solid #ccc}
</style>)";

}  // namespace

// Draws the three pictures first, then builds the whole page in memory and writes it at the end,
// so a picture that fails returns false with an earlier page at `path` untouched. `figures` must
// have the form BalanceFigures gives: the lookups use at(), which throws on a missing key. `runs`
// serve only the income curve.
bool WriteBalancePage(const BalanceOptions& options, const Json& figures, const std::vector<BalanceRun>& runs,
                      const fs::path& path, std::string& error) {
    const fs::path plots = path.parent_path() / "plots";
    // Creates the report's folder as well when it is missing, and does nothing when both exist.
    fs::create_directories(plots);
    const Json& strategies = figures.at("strategies");
    std::vector<std::string> names;
    for (const auto& [name, unused] : strategies.items()) names.push_back(name);

    // The plots.
    const fs::path milestones = plots / "milestones.png", income = plots / "income.png", stalls = plots / "stalls.png";
    if (!Picture(milestones, 2, [&] {
            for (int panel = 0; panel < 2; ++panel) {
                const char* table = panel == 0 ? "airplane_level_minutes" : "player_level_minutes";
                std::vector<Line> lines;
                // Starting at 2 keeps a usable level axis even when no strategy has a point to
                // plot.
                double top = 2;
                for (std::size_t i = 0; i < names.size(); ++i) {
                    lines.push_back(Milestones(strategies.at(names[i]).at(table), kStrategyColours[i % 5], 1, names[i]));
                    for (PLFLT y : lines.back().y) top = std::max(top, y);
                }
                plcol0(15);
                // Axis style 10 labels x as logarithmic but expects values that are already log10.
                // Six hours give a right edge of log10(360), about 2.56; the floor of one minute
                // keeps that edge right of the left one, log10(0.05), about -1.3, for very short
                // runs.
                plenv(std::log10(0.05), std::log10(std::max(1.0, options.hours * 60)), 0, top + 1, 0, 10);
                pllab("game time (minutes, log scale)", panel == 0 ? "airplane level" : "player level",
                      panel == 0 ? "First owned airplane level (median over seeds)" : "Player level reached (median over seeds)");
                Draw(lines);
            }
        }, error))
        return false;
    if (!Picture(income, 1, [&] {
            std::vector<Line> lines;
            double top = 1;
            for (std::size_t i = 0; i < names.size(); ++i) {
                // MedianLog10Income picks the runs by the enum value, so the name has to be turned
                // back into one. A name that does not parse gets no curve.
                const auto parsed = ParseStrategy(names[i]);
                if (!parsed) continue;
                const std::vector<double> curve = MedianLog10Income(runs, *parsed);
                Line l{{}, {}, kStrategyColours[i % 5], 1, names[i]};
                for (std::size_t m = 0; m < curve.size(); ++m) {
                    // The index is the minute of the run and the axis is in hours: entry 90 is
                    // drawn at 1.5.
                    l.x.push_back(static_cast<double>(m) / 60.0);
                    l.y.push_back(curve[m]);
                    top = std::max(top, curve[m]);
                }
                lines.push_back(l);
                // The fitted stages, dashed.
                Line fit{{}, {}, kStrategyColours[i % 5], 2, names[i] + " fitted"};
                for (const Json& s : strategies.at(names[i]).at("income").at("stages")) {
                    // A stage without a fit has null here and adds no points.
                    if (!s.at("log10_from").is_number()) continue;
                    fit.x.push_back(s.at("from_minutes").get<double>() / 60.0);
                    fit.y.push_back(s.at("log10_from").get<double>());
                    // The stage's last point is put one minute before `to_minutes`: a stage from 0
                    // to 60 runs from x = 0 to 59/60. The next stage can then start at 60 without
                    // two points sharing one x.
                    fit.x.push_back((s.at("to_minutes").get<double>() - 1) / 60.0);
                    fit.y.push_back(s.at("log10_to").get<double>());
                }
                // The fit is built for each strategy but drawn for greedy alone, so a report
                // without greedy shows no dashed lines. The table under the plot lists the stages
                // of all strategies.
                if (names[i] == "greedy") lines.push_back(fit);
            }
            plcol0(15);
            // The top edge leaves at least half a power of ten above the highest curve: 7.2 gives
            // 8, and 7.6 gives 9. The floor on the hours keeps the x range from collapsing for a
            // tiny run.
            plenv(0, std::max(options.hours, 0.05), 0, std::ceil(top + 0.5), 0, 2);
            pllab("game time (hours)", "money per second (powers of ten)", "Income per second (median over seeds)");
            Draw(lines, PL_POSITION_RIGHT);
        }, error))
        return false;
    if (!Picture(stalls, 1, [&] {
            std::vector<Line> lines;
            for (std::size_t i = 0; i < names.size(); ++i) {
                // The dash pattern changes with the strategy as well as the colour, because flat
                // hourly segments at the same height would otherwise hide one another.
                Line l{{}, {}, kStrategyColours[i % 5], static_cast<PLINT>(1 + i % 4), names[i], true};
                for (const Json& h : strategies.at(names[i]).at("stalls").at("by_hour")) {
                    if (!h.at("share").is_number()) continue;  // not played that hour
                    // Hours count from 1, so hour 1 is drawn from x = 0 to x = 1. Both edges take
                    // the same share, which makes one flat segment.
                    for (double edge : {h.at("hour").get<double>() - 1, h.at("hour").get<double>()}) {
                        l.x.push_back(edge);
                        l.y.push_back(h.at("share").get<double>() * 100);
                    }
                }
                lines.push_back(l);
            }
            plcol0(15);
            // The axis ends at 105 so that an hour stalled for its whole length, at 100, stays
            // clear of the frame.
            plenv(0, std::max(1.0, std::ceil(options.hours)), 0, 105, 0, 2);
            pllab("game hour", "% of play with nothing affordable", "Nothing affordable to buy, hour by hour (median over seeds)");
            Draw(lines, PL_POSITION_TOP | PL_POSITION_RIGHT);
        }, error))
        return false;

    std::ostringstream h;
    h << "<!doctype html><html><head><meta charset=\"utf-8\"><title>Skyhangar balance report</title>" << kStyle
      << "</head><body>\n<h1>Skyhangar balance report</h1>\n<p>" << names.size() << " strategies &times; " << options.seeds
      << " seeds &times; " << options.hours << " game hours, played by the real game.";
    if (!options.overrides.empty()) {
        h << " Tuning:";
        // Names and values are the user's own text, so they are escaped before they go into the
        // page.
        for (const auto& [n, v] : options.overrides) h << " <code>" << Escape(n) << "=" << Escape(v) << "</code>";
    } else {
        h << " Tuning: the game's own.";
    }
    h << " Figures are the median over seeds with the range in brackets; times are game minutes.</p>\n";

    // The headline.
    h << "<h2>Headline</h2>\n<table><tr><th>strategy</th><th>player level</th><th>best airplane</th>";
    const int marks[] = {10, 20, 30, 40, 46};
    for (int m : marks) h << "<th>airplane " << m << "</th>";
    h << "<th>nothing affordable</th><th>purchases</th><th>income/s at the end</th></tr>\n";
    for (const std::string& n : names) {
        const Json& s = strategies.at(n);
        h << "<tr><td>" << n << "</td><td>" << SpreadText(s.at("final").at("player_level"), "%.0f") << "</td><td>"
          << SpreadText(s.at("final").at("best_airplane"), "%.0f") << "</td>";
        // at() throws for an absent level, so the airplane table must hold an entry for each of
        // these marks, even where no seed reached it. Such an entry shows as a dash.
        for (int m : marks) h << "<td>" << SpreadText(s.at("airplane_level_minutes").at(std::to_string(m))) << "</td>";
        const Json& share = s.at("nothing_affordable_share");
        // Shares are stored as fractions and shown as percentages, 0.25 as 25.0. A null median is
        // passed on as null so that Fmt writes the dash instead of get() throwing.
        h << "<td>" << Fmt(share.at("median").is_number() ? Json(share.at("median").get<double>() * 100) : Json(nullptr), "%.1f")
          << " %</td><td>" << SpreadText(s.at("purchases").at("count"), "%.0f") << "</td><td>10^"
          << Fmt(s.at("final").at("money_per_second_log10").at("median"), "%.1f") << "</td></tr>\n";
    }
    h << "</table>\n";

    if (figures.contains("limits")) {
        const Json& broken = figures.at("limits").at("broken");
        h << "<h2>Limits</h2>\n<p>" << (broken.empty() ? "Every limit of " : std::to_string(broken.size()) + " broken in ")
          << Escape(figures.at("limits").at("file").get<std::string>()) << ".</p><ul>";
        for (const Json& b : broken) h << "<li class=\"beyond\">" << Escape(b.get<std::string>()) << "</li>";
        h << "</ul>\n";
    }

    if (figures.contains("against")) {
        const Json& a = figures.at("against");
        h << "<h2>Against the earlier report</h2>\n<p>" << Escape(a.at("report").get<std::string>())
          << ": every figure with its change; marked where the new median lies outside the earlier seeds' range.</p>\n"
          << "<table><tr><th>figure</th><th>before</th><th>after</th><th>change</th></tr>\n";
        // Sorts pointers instead of copying the entries. They point into `figures`, which is const
        // here and outlives the list.
        std::vector<const Json*> ordered;
        for (const Json& c : a.at("changes")) ordered.push_back(&c);
        // Brings the marked rows to the top. The sort must be stable, so that within each group
        // the figures keep the order of the report.
        std::stable_sort(ordered.begin(), ordered.end(), [](const Json* x, const Json* y) {
            return x->at("beyond_spread").get<bool>() && !y->at("beyond_spread").get<bool>();
        });
        for (const Json* c : ordered) {
            const bool beyond = c->at("beyond_spread").get<bool>();
            h << "<tr" << (beyond ? " class=\"beyond\"" : "") << "><td>" << Escape(c->at("figure").get<std::string>())
              << "</td><td>" << Fmt(c->at("before"), "%.4g") << "</td><td>" << Fmt(c->at("after"), "%.4g") << "</td><td>"
              << (c->contains("change_pct") ? Fmt(c->at("change_pct"), "%+.1f") + " %" : std::string("&ndash;"))
              << "</td></tr>\n";
        }
        h << "</table>\n";
    }

    h << "<h2>Milestones</h2>\n" << Embedded(milestones, "milestone times") << "\n";
    for (const char* table : {"player_level_minutes", "airplane_level_minutes"}) {
        h << "<h3>" << (std::string(table) == "player_level_minutes" ? "Player level" : "Airplane level first owned")
          << " (minutes)</h3>\n<table><tr><th>level</th>";
        for (const std::string& n : names) h << "<th>" << n << "</th>";
        h << "</tr>\n";
        // Collects each level that at least one strategy lists, without repeats, so that the rows
        // cover all columns. A strategy without a given level gets a dash in that row.
        std::vector<std::string> levels;
        for (const std::string& n : names)
            for (const auto& [level, unused] : strategies.at(n).at(table).items())
                if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
        // Levels are JSON keys, hence text; sorted as text, "10" would come before "2". stoi
        // throws on a key that does not start with a number.
        std::sort(levels.begin(), levels.end(), [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
        for (const std::string& level : levels) {
            h << "<tr><td>" << level << "</td>";
            for (const std::string& n : names) {
                const Json& t = strategies.at(n).at(table);
                h << "<td>" << (t.contains(level) ? SpreadText(t.at(level)) : std::string("&ndash;")) << "</td>";
            }
            h << "</tr>\n";
        }
        h << "</table>\n";
    }

    h << "<h2>Purchases and stalls</h2>\n" << Embedded(stalls, "nothing affordable by hour")
      << "\n<table><tr><th>strategy</th><th>purchases</th><th>median gap (s)</th><th>90th percentile gap (s)</th>"
         "<th>longest gap (s)</th><th>nothing affordable</th></tr>\n";
    for (const std::string& n : names) {
        const Json& p = strategies.at(n).at("purchases");
        const Json& share = strategies.at(n).at("nothing_affordable_share");
        // A copy is scaled to percent, since `figures` is const. Nulls stay null, so SpreadText
        // still writes a dash for them.
        Json pct = share;
        for (const char* k : {"median", "low", "high"})
            if (pct.at(k).is_number()) pct[k] = pct.at(k).get<double>() * 100;
        h << "<tr><td>" << n << "</td><td>" << SpreadText(p.at("count"), "%.0f") << "</td><td>"
          << SpreadText(p.at("gap_median_seconds")) << "</td><td>" << SpreadText(p.at("gap_p90_seconds")) << "</td><td>"
          << SpreadText(p.at("gap_longest_seconds"), "%.0f") << "</td><td>" << SpreadText(pct) << " %</td></tr>\n";
    }
    h << "</table>\n<h3>Where the stalls fall: share of play with nothing affordable, by player level</h3>\n"
      << "<table><tr><th>strategy</th><th>levels with the most stalled play (level: share, minutes played)</th></tr>\n";
    for (const std::string& n : names) {
        std::vector<std::pair<double, std::string>> worst;
        for (const auto& [level, v] : strategies.at(n).at("stalls").at("by_player_level").items()) {
            if (!v.at("share").is_number() || !v.at("played_minutes").is_number()) continue;
            // Ranks levels by stalled minutes, not by share: 50 % of 20 minutes counts 10 and
            // comes before 90 % of 5 minutes, which counts 4.5. A level passed through quickly
            // thus cannot crowd out one where much time was lost.
            const double stalled = v.at("share").get<double>() * v.at("played_minutes").get<double>();
            char buf[96];
            std::snprintf(buf, sizeof buf, "%s: %.0f %% of %.1f min", level.c_str(), v.at("share").get<double>() * 100,
                          v.at("played_minutes").get<double>());
            // The key is negated so that an ascending sort puts the most stalled level first. Ties
            // keep the order of the figures.
            worst.emplace_back(-stalled, buf);
        }
        std::stable_sort(worst.begin(), worst.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        h << "<tr><td>" << n << "</td><td>";
        // At most six levels are listed, and the separator is written before each one but the
        // first.
        for (std::size_t i = 0; i < worst.size() && i < 6; ++i) h << (i ? "; " : "") << worst[i].second;
        h << "</td></tr>\n";
    }
    h << "</table>\n<h3>The longest stalls</h3>\n<table><tr><th>strategy</th><th>seed</th><th>from (min)</th><th>minutes</th>"
         "<th>player level</th><th>best airplane</th></tr>\n";
    for (const std::string& n : names)
        for (const Json& l : strategies.at(n).at("stalls").at("longest"))
            h << "<tr><td>" << n << "</td><td>" << l.at("seed").get<int>() << "</td><td>" << Fmt(l.at("start_minutes"))
              << "</td><td>" << Fmt(l.at("minutes")) << "</td><td>" << l.at("player_level").get<int>() << "</td><td>"
              << l.at("best_airplane").get<int>() << "</td></tr>\n";
    h << "</table>\n";

    h << "<h2>Income per second</h2>\n" << Embedded(income, "income per second")
      << "\n<table><tr><th>strategy</th><th>stage (minutes)</th><th>income/s (powers of ten)</th><th>growth per hour</th>"
         "<th>doubling (min)</th><th>power of time</th></tr>\n";
    for (const std::string& n : names)
        for (const Json& s : strategies.at(n).at("income").at("stages"))
            h << "<tr><td>" << n << "</td><td>" << s.at("from_minutes").get<int>() << "&ndash;" << s.at("to_minutes").get<int>()
              << "</td><td>" << Fmt(s.at("log10_from")) << " &rarr; " << Fmt(s.at("log10_to")) << "</td><td>&times;"
              << Fmt(s.at("growth_per_hour"), "%.3g") << "</td><td>" << Fmt(s.at("doubling_minutes")) << "</td><td>"
              << Fmt(s.at("power_exponent"), "%.2f") << "</td></tr>\n";
    h << "</table>\n";

    h << "<h2>What feeds the economy</h2>\n";
    for (const char* currency : {"money", "stars", "diamonds"}) {
        h << "<h3>" << currency << "</h3>\n<table><tr><th>strategy</th><th>earned by source (median, share)</th>"
             "<th>spent by sink (median, share)</th></tr>\n";
        for (const std::string& n : names) {
            const Json& c = strategies.at(n).at("flows").at(currency);
            h << "<tr><td>" << n << "</td>";
            for (const char* way : {"earned", "spent"}) {
                h << "<td>";
                // Serves twice: it leaves out the line break before the first account, and if
                // still true after the loop, the cell says "nothing".
                bool first = true;
                for (const auto& [account, v] : c.at(way).items()) {
                    // The total stands among the accounts under its own key, and would otherwise
                    // be listed as if it were a source or sink.
                    if (account == "total") continue;
                    h << (first ? "" : "<br>") << account << ": " << Amount(v.at("median")) << " ("
                      << Fmt(v.at("share").is_number() ? Json(v.at("share").get<double>() * 100) : Json(nullptr), "%.0f")
                      << " %)";
                    first = false;
                }
                h << (first ? "nothing" : "") << "</td>";
            }
            h << "</tr>\n";
        }
        h << "</table>\n";
    }

    // The section appears only when the figures hold this comparison. The last column divides
    // greedy's minutes by those of noads: 12 against 20 gives 0.60.
    if (figures.contains("ad_dependence")) {
        h << "<h2>Advertisement dependence: greedy over noads</h2>\n<p>Minutes to each milestone; below 1, the "
             "advertisements bring it sooner.</p>\n";
        for (const char* table : {"player_level_minutes", "airplane_level_minutes"}) {
            h << "<table><tr><th>" << (std::string(table) == "player_level_minutes" ? "player level" : "airplane level")
              << "</th><th>greedy</th><th>noads</th><th>greedy / noads</th></tr>\n";
            std::vector<std::string> levels;
            for (const auto& [level, unused] : figures.at("ad_dependence").at(table).items()) levels.push_back(level);
            // In numeric order for the same reason as in the milestone tables above.
            std::sort(levels.begin(), levels.end(), [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
            for (const std::string& level : levels) {
                const Json& v = figures.at("ad_dependence").at(table).at(level);
                h << "<tr><td>" << level << "</td><td>" << Fmt(v.at("greedy")) << "</td><td>" << Fmt(v.at("noads")) << "</td><td>"
                  << Fmt(v.at("greedy_over_noads"), "%.2f") << "</td></tr>\n";
            }
            h << "</table>\n";
        }
    }

    if (figures.contains("casual_offline")) {
        const Json& c = figures.at("casual_offline");
        h << "<h2>Casual play: the offline earnings</h2>\n<table><tr><th>figure</th><th>median (range)</th></tr>\n"
          << "<tr><td>hours away</td><td>" << SpreadText(c.at("away_hours")) << "</td></tr>\n"
          << "<tr><td>money from offline earnings</td><td>" << Amount(c.at("offline_money").at("median")) << "</td></tr>\n"
          << "<tr><td>money earned while playing</td><td>" << Amount(c.at("active_money").at("median")) << "</td></tr>\n"
          << "<tr><td>offline share of all money earned</td><td>" << SpreadText(c.at("offline_share_of_earned"), "%.3f")
          << "</td></tr>\n<tr><td>offline earnings over what the airplanes left flying would have earned</td><td>"
          << SpreadText(c.at("offline_over_staying_rate"), "%.3f") << "</td></tr>\n";
        // One key decides for all the greedy rows: when it is present, the other greedy figures
        // read below must be there too, or at() throws.
        if (c.contains("greedy_money_earned"))
            h << "<tr><td>money a greedy player earned in the same hours</td><td>"
              << Amount(c.at("greedy_money_earned").at("median")) << "</td></tr>\n<tr><td>casual over greedy money earned</td><td>"
              << Fmt(c.at("casual_over_greedy_earned"), "%.3g") << "</td></tr>\n"
              << "<tr><td>what a greedy player's airplanes earned at their money per second in the minutes the casual "
                 "player was away</td><td>"
              << Amount(c.at("greedy_income_while_casual_away").at("median"))
              << "</td></tr>\n<tr><td>offline earnings over that</td><td>" << Fmt(c.at("offline_over_greedy_while_away"), "%.3g")
              << "</td></tr>\n";
        h << "</table>\n";
    }
    h << "<p><small>Every figure is in report.json beside this page; each run's minutes are in runs/.</small></p>\n"
      << "</body></html>\n";
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << h.str();
    // Flushing before the test brings out write errors, such as a full disk, that would otherwise
    // appear only when the stream closes, after success had been returned.
    f.flush();
    if (!f) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace sky::app

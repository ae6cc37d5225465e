/*
 * Plays the game once per strategy and seed and condenses the runs into one report of medians and
 * ranges over the seeds. RunBalance drives it: it reads the limits and the earlier report, lets
 * Batch play each run in a forked process, builds one JSON tree with BalanceFigures, then adds the
 * comparison and the limit check before report.json and the page are written. A child hands its
 * results over in files that RecordJson lays out and RecordFrom reads back, so those two have to
 * change together. A milestone that was not reached is infinity in the calculations and null in
 * the JSON, and the code that reads the tree again depends on that pairing.
 */
#include "app/Balance.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

namespace sky::app {

namespace {

namespace fs = std::filesystem;

// Stands for "not reached": it sorts after every finite time, survives the division into minutes,
// and Number writes it as null.
constexpr double kInf = std::numeric_limits<double>::infinity();

std::string RunName(Strategy strategy, std::uint64_t seed) { return StrategyName(strategy) + "-" + std::to_string(seed); }

// Figures are written to six significant digits: enough for minutes, shares and ratios of any size,
// and short to read.
double Rounded(double v) {
    // The longest text "%.6g" gives, such as -1.23457e+308, fits in the buffer with room to spare.
    // 1234567.8 is printed as 1.23457e+06 and comes back as 1234570.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return std::strtod(buf, nullptr);
}
// JSON has no infinity or NaN, so both become null. MedianMinutes turns that null back into
// infinity, and BrokenLimits reports it as not reached.
Json Number(double v) { return std::isfinite(v) ? Json(Rounded(v)) : Json(nullptr); }

// A digit-form amount as a number (amounts outgrow every integer; a double keeps their size).
double Amount(const std::string& digits) {
    // Leading zeros are skipped first so that they neither use up the leading digits kept below
    // nor count towards the power of ten. Empty text and text of zeros alone both give 0.
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    // Fifteen decimal digits fit a double exactly; the rest count only as a power of ten. For
    // 12345678901234567890 the lead is 123456789012345 and the factor is 10 to the 5th, as 20 - 15
    // = 5 digits are left over.
    const std::string lead = digits.substr(first, 15);
    return std::stod(lead) * std::pow(10.0, static_cast<double>(digits.size() - first - lead.size()));
}
double Log10(const std::string& digits) {
    // Zero has no logarithm and is given 0, the same value an amount of 1 has. IncomeFigures
    // therefore reads a value of 0 or below as income that has not begun.
    const double a = Amount(digits);
    return a > 0 ? std::log10(a) : 0;
}

// The run records as the runs hand them over ------------------------------------------------------

Json RecordJson(const RunRecord& r) {
    // The CSV lines are not part of this record: PlayInChild writes them to a file of their own,
    // and Collect puts them back.
    Json j;
    Json levels = Json::object(), airplanes = Json::object();
    // Object keys in JSON are text, so the levels are written as decimal strings here and turned
    // back with stoi in RecordFrom.
    for (const auto& [level, t] : r.levelReached) levels[std::to_string(level)] = t;
    for (const auto& [level, t] : r.airplaneOwned) airplanes[std::to_string(level)] = t;
    j["level_reached"] = levels;
    j["airplane_owned"] = airplanes;
    j["purchases"] = r.purchases;
    j["purchase_gaps"] = r.purchaseGaps;
    j["played_seconds"] = r.playedSeconds;
    j["nothing_affordable_seconds"] = r.nothingAffordableSeconds;
    Json stalls = Json::array();
    // A stall is four bare values whose meaning lies in their order: start, seconds, level, best
    // airplane. RecordFrom picks them by position, so a new value belongs at the end and in both
    // functions.
    for (const auto& s : r.stalls) stalls.push_back({s.start, s.seconds, s.level, s.bestAirplane});
    j["stalls"] = stalls;
    Json byLevel = Json::object();
    for (const auto& [level, p] : r.playByLevel) byLevel[std::to_string(level)] = {p.first, p.second};
    j["play_by_level"] = byLevel;
    Json byHour = Json::array();
    for (const auto& p : r.playByHour) byHour.push_back({p.first, p.second});
    j["play_by_hour"] = byHour;
    j["away_seconds"] = r.awaySeconds;
    j["away_at_leaving_rate"] = r.awayAtLeavingRate;
    Json windows = Json::array();
    for (const auto& [from, to] : r.awayWindows) windows.push_back({from, to});
    j["away_windows"] = windows;
    Json flows = Json::object();
    for (const auto& [k, v] : r.flows) flows[k] = v;
    j["flows"] = flows;
    j["touches"] = r.touches;
    return j;
}

RunRecord RecordFrom(const Json& j) {
    // A missing key makes at() throw and a key that is no number makes stoi throw. Collect catches
    // both and reports the run as one whose record cannot be read.
    RunRecord r;
    for (const auto& [k, v] : j.at("level_reached").items()) r.levelReached[std::stoi(k)] = v.get<double>();
    for (const auto& [k, v] : j.at("airplane_owned").items()) r.airplaneOwned[std::stoi(k)] = v.get<double>();
    r.purchases = j.at("purchases").get<std::vector<double>>();
    r.purchaseGaps = j.at("purchase_gaps").get<std::vector<double>>();
    r.playedSeconds = j.at("played_seconds").get<double>();
    r.nothingAffordableSeconds = j.at("nothing_affordable_seconds").get<double>();
    for (const auto& s : j.at("stalls"))
        r.stalls.push_back({s[0].get<double>(), s[1].get<double>(), s[2].get<int>(), s[3].get<int>()});
    for (const auto& [k, v] : j.at("play_by_level").items())
        r.playByLevel[std::stoi(k)] = {v[0].get<double>(), v[1].get<double>()};
    for (const auto& v : j.at("play_by_hour")) r.playByHour.emplace_back(v[0].get<double>(), v[1].get<double>());
    r.awaySeconds = j.at("away_seconds").get<double>();
    r.awayAtLeavingRate = j.at("away_at_leaving_rate").get<std::string>();
    for (const auto& w : j.at("away_windows")) r.awayWindows.emplace_back(w[0].get<double>(), w[1].get<double>());
    for (const auto& [k, v] : j.at("flows").items()) r.flows[k] = v.get<std::string>();
    r.touches = j.at("touches").get<long>();
    return r;
}

bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    // The flush comes before the state is tested, since a write error such as a full disk may only
    // show once the buffered text goes out.
    f.flush();
    return static_cast<bool>(f);
}

std::string ReadText(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    // A file that cannot be opened gives an empty string and no error. For JSON the failure then
    // appears in the parse, which refuses empty text.
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The batch: one process per run, up to `jobs` at once ---------------------------------------------

// Each game plays in a process of its own: the game is built for one scene per process, and a run
// that fails takes nothing else with it. A run tells its progress through a pipe, a double at a time,
// and leaves its record and its CSV in the runs folder.
[[noreturn]] void PlayInChild(const BalanceOptions& options, Strategy strategy, std::uint64_t seed, int progressFd,
                              const fs::path& runs) {
    // This becomes the exit code that Collect looks at. The child leaves through _exit, so the
    // exit handlers and static destructors it inherited from the parent do not run a second time
    // in the copy.
    int status = 0;
    {
        const std::string name = RunName(strategy, seed);
        try {
            const RunRecord record = PlayRecorded(options.hours, strategy, seed, options.tuning, [progressFd](double done) {
                // Eight bytes are far below the size up to which a pipe write is atomic, so the
                // parent does not see a double cut in two. The result is ignored because a lost
                // report only leaves the progress bar behind for a moment.
                [[maybe_unused]] const ssize_t n = ::write(progressFd, &done, sizeof done);
            });
            std::string csv;
            for (const std::string& line : record.csv) csv += line + "\n";
            // The exit code may say success only when both files are there, because the parent
            // goes straight on to read them. Either failure throws and ends in the handler below.
            if (!WriteText(runs / (name + ".csv"), csv) || !WriteText(runs / (name + ".json"), DumpJson(RecordJson(record)) + "\n"))
                throw std::runtime_error("cannot write the run's files in " + runs.string());
        } catch (const std::exception& e) {
            // An exception cannot cross the process border, so its text is left in a file that
            // Collect looks for under the same run name.
            WriteText(runs / (name + ".error"), e.what());
            status = 1;
        }
    }
    ::close(progressFd);
    ::_exit(status);
}

// Owns the list of runs and plays them with a limited number of child processes. A run is known by
// its index in runs_, which also finds its progress in done_. The options and the stream are held
// by reference and have to outlive the batch.
class Batch {
public:
    Batch(const BalanceOptions& options, std::ostream& err) : options_(options), err_(err) {
        // Runs are listed strategy by strategy with seeds counted from 1. With two strategies and
        // three seeds, index 4 is the second strategy's seed 2.
        for (Strategy s : options.strategies)
            for (int seed = 1; seed <= options.seeds; ++seed) runs_.push_back({s, static_cast<std::uint64_t>(seed), {}});
        done_.assign(runs_.size(), 0);
    }

    // Plays every run; false with the failures on `err` when one could not.
    bool Play(const fs::path& runsDir) {
        // hardware_concurrency may return 0 when the count is unknown; without the lower bound of
        // 1 no run would be started and the loop below would not end.
        const std::size_t jobs = static_cast<std::size_t>(
            options_.jobs > 0 ? options_.jobs : std::max(1u, std::thread::hardware_concurrency()));
        started_ = std::chrono::steady_clock::now();
        std::size_t next = 0;
        // A child that has been started and not yet collected: its process, the parent's reading
        // end of its progress pipe, and its index in runs_.
        struct Running {
            pid_t pid;
            int fd;
            std::size_t index;
        };
        std::vector<Running> running;
        bool ok = true;
        // Each turn fills the free places, waits for reports, and collects the runs whose pipe has
        // ended. It stops when nothing is left to start and nothing is still running.
        while (next < runs_.size() || !running.empty()) {
            while (running.size() < jobs && next < runs_.size()) {
                int fds[2];
                if (::pipe(fds) != 0) throw std::runtime_error(std::string("cannot start a run: ") + std::strerror(errno));
                // Both kinds of output buffer are emptied before the fork, since the child gets a
                // copy of them and text still waiting there could be printed twice.
                err_.flush();
                std::fflush(nullptr);
                const pid_t pid = ::fork();
                if (pid < 0) throw std::runtime_error(std::string("cannot start a run: ") + std::strerror(errno));
                if (pid == 0) {
                    ::close(fds[0]);
                    // The child inherits the reading ends of the runs already going, which only
                    // the parent reads from, so it lets them go.
                    for (const Running& r : running) ::close(r.fd);
                    // This call does not return, which keeps the child from carrying on with the
                    // parent's loop and starting runs of its own.
                    PlayInChild(options_, runs_[next].strategy, runs_[next].seed, fds[1], runsDir);
                }
                ::close(fds[1]);
                // The parent has just closed its copy of the writing end. Children forked later do
                // not inherit it either, so the pipe reports its end as soon as this one child
                // closes it; with a copy left open, the run would not be seen to finish.
                running.push_back({pid, fds[0], next++});
            }
            // Rebuilt on every turn so that polls[i] belongs to running[i]. The wait ends after
            // 250 ms even without a report, which keeps the clock in the progress line moving. If
            // a signal interrupts the wait, revents stays 0 and the next turn tries again.
            std::vector<pollfd> polls;
            for (const Running& r : running) polls.push_back({r.fd, POLLIN, 0});
            ::poll(polls.data(), polls.size(), 250);
            // Going backwards lets a finished run be erased without shifting the entries still to
            // be visited, so the two lists stay matched by index.
            for (std::size_t i = running.size(); i-- > 0;) {
                if ((polls[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
                // Several reports may have gathered since the last turn, and only the newest
                // matters. A read of 24 bytes holds three doubles, and 24 / 8 - 1 = 2 picks the
                // last.
                double buffer[64];
                const ssize_t n = ::read(running[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    if (n >= static_cast<ssize_t>(sizeof(double)))
                        done_[running[i].index] = buffer[static_cast<std::size_t>(n) / sizeof(double) - 1];
                    // The run stays in the list even if its pipe has already hung up: the end is
                    // seen by a later read that returns 0, after the remaining reports are taken.
                    continue;
                }
                // An interrupted read says nothing about the run, so it is tried again on the next
                // turn. What passes this line is the end of the pipe or a real error, and both
                // lead to collecting the run.
                if (n < 0 && errno == EINTR) continue;
                ::close(running[i].fd);
                // Waiting for the process removes it from the process table and gives the exit
                // status. The wait is short, as the child closes its pipe just before it exits.
                int status = 0;
                ::waitpid(running[i].pid, &status, 0);
                // Collect stands first in the condition so that it is called for every finished
                // run, also after an earlier one has failed; the other way round, && would skip
                // it.
                ok = Collect(running[i].index, status, runsDir) && ok;
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            }
            Progress();
        }
        // Carriage return and the terminal's erase-to-end-of-line code remove the progress bar, so
        // the summary starts on an empty line.
        if (options_.progress) err_ << "\r\033[K";
        err_ << "played " << runs_.size() << " runs (" << DurationText(options_.hours * 3600.0 * runs_.size()) << " of game time) in "
             << DurationText(Elapsed()) << " with " << jobs << " at once\n";
        return ok;
    }

    // The records inside are filled by Play, so they are worth reading only after it has returned
    // true.
    std::vector<BalanceRun>& runs() { return runs_; }

private:
    bool Collect(std::size_t index, int status, const fs::path& runsDir) {
        BalanceRun& run = runs_[index];
        const std::string name = RunName(run.strategy, run.seed);
        // A failed run is marked as done too; it will report nothing more, and the bar would
        // otherwise stop short of the end.
        done_[index] = 1;
        // Success means an ordinary exit with code 0. The reason for anything else is taken from
        // the run's error file if there is one, then from the signal, and without either it is
        // just "it stopped".
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            const std::string why = fs::exists(runsDir / (name + ".error"))
                                        ? ReadText(runsDir / (name + ".error"))
                                        : std::string(WIFSIGNALED(status) ? "it was killed by signal " +
                                                                                std::to_string(WTERMSIG(status))
                                                                          : "it stopped");
            // The bar is wiped from its line first, or the message would begin in the middle of
            // it.
            if (options_.progress) err_ << "\r\033[K";
            err_ << "skyhangar balance: the run " << name << " failed: " << why << "\n";
            return false;
        }
        try {
            const std::string csv = ReadText(runsDir / (name + ".csv"));
            // The record is assigned before the CSV lines are added, because the assignment
            // replaces the whole record and would throw them away. The getline below drops the
            // line ends that PlayInChild added, so the lines are again as the run made them.
            run.record = RecordFrom(Json::parse(ReadText(runsDir / (name + ".json"))));
            std::stringstream lines(csv);
            std::string line;
            while (std::getline(lines, line)) run.record.csv.push_back(line);
        } catch (const std::exception& e) {
            err_ << "skyhangar balance: the run " << name << " left a record that cannot be read: " << e.what() << "\n";
            return false;
        }
        return true;
    }

    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    }

    // Redrawn five times a second at most.
    void Progress() {
        if (!options_.progress) return;
        const double elapsed = Elapsed();
        // drawnAt_ starts at -1, so the first call draws at once: even at 0 seconds the difference
        // is 1.
        if (elapsed - drawnAt_ < 0.2) return;
        drawnAt_ = elapsed;
        double sum = 0;
        std::size_t finished = 0;
        // The overall share is the mean over all runs, those not yet started counting as 0. Two
        // runs at 1 and 0.5 with two still waiting give 1.5 / 4 = 0.375, and one run finished.
        for (double d : done_) {
            sum += d;
            finished += d >= 1 ? 1 : 0;
        }
        const double done = runs_.empty() ? 1 : sum / static_cast<double>(runs_.size());
        const int width = 30;
        // At 0.375 this is 11 marks and 19 dots. Reported fractions have to lie between 0 and 1,
        // as width - filled is converted to an unsigned length below.
        const int filled = static_cast<int>(done * width);
        // The time left assumes the pace so far: 60 seconds gone at 0.25 done gives 60 * 0.75 /
        // 0.25 = 180 seconds. It is shown only above one percent, where the division no longer
        // gives wild figures.
        err_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(width - filled), '.') << "] " << finished << "/" << runs_.size()
             << " runs  " << std::lround(done * 100) << "%  " << DurationText(elapsed) << " gone"
             << (done > 0.01 ? "  about " + DurationText(elapsed * (1 - done) / done) + " left" : std::string()) << "\033[K"
             << std::flush;
    }

    const BalanceOptions& options_;
    std::ostream& err_;
    std::vector<BalanceRun> runs_;
    // How far each run is, from 0 to 1, with the same indexes as runs_.
    std::vector<double> done_;
    std::chrono::steady_clock::time_point started_;
    double drawnAt_ = -1;
};

// Statistics over seeds -------------------------------------------------------------------------------

// The median of values where a missing one (a milestone not reached) counts as later than all.
double MedianOf(std::vector<double> v) {
    // No values at all count like a milestone nobody reached.
    if (v.empty()) return kInf;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // An odd count takes the middle value, an even count the mean of the middle two. With infinity
    // for a missing run, {3, 5, inf} gives 5, while {3, inf} gives infinity, since half the runs
    // did not get there.
    const double m = n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return std::isnan(m) ? kInf : m;
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // The position falls between two sorted values and is interpolated. For {10, 20, 30, 40} and q
    // = 0.9 it is 2.7, so the result is 30 + 10 * 0.7 = 37. The bound on hi keeps q = 1 inside the
    // list.
    const double pos = q * static_cast<double>(v.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(pos));
    const auto hi = std::min(v.size() - 1, lo + 1);
    return v[lo] + (v[hi] - v[lo]) * (pos - static_cast<double>(lo));
}

// median, the range over seeds, and how many runs got there (infinity: not reached).
Json Spread(const std::vector<double>& values) {
    // Only finite values move these two, so each is used below only when at least one run got
    // there.
    double low = kInf, high = -kInf;
    int reached = 0;
    for (double v : values)
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
            ++reached;
        }
    const bool all = reached == static_cast<int>(values.size());
    // With a run missing there is no highest value to give, so "high" is null and "reached" tells
    // how many got there. {12, 15, inf} gives median 15, low 12, high null and reached 2. Compare
    // reads a null "high" beside a numeric "low" as a spread without an upper end.
    Json j = {{"median", Number(MedianOf(values))},
              {"low", reached > 0 ? Number(low) : Json(nullptr)},
              {"high", all && reached > 0 ? Number(high) : Json(nullptr)}};
    if (!all) j["reached"] = reached;
    return j;
}

// The runs of one strategy.
std::vector<const BalanceRun*> Of(const std::vector<BalanceRun>& runs, Strategy s) {
    // The result points into the caller's vector, which must not grow or be destroyed while the
    // pointers are in use. The order of the runs is kept.
    std::vector<const BalanceRun*> out;
    for (const BalanceRun& r : runs)
        if (r.strategy == s) out.push_back(&r);
    return out;
}

double FirstAt(const std::map<int, double>& times, int level) {
    // A later milestone reached means the earlier ones were passed by then (a merge may skip none,
    // yet a level-up may jump): the first time at or above.
    double best = kInf;
    // All later entries are looked at, not only the nearest, because a higher level may carry an
    // earlier time: with {3: 500, 4: 400}, level 3 counts as passed at 400. If nothing is at or
    // above the level, the result stays infinite.
    for (auto it = times.lower_bound(level); it != times.end(); ++it) best = std::min(best, it->second);
    return best;
}

// A column of the run's minutes, as amounts, or as their log10 (0 for zero).
std::vector<double> Column(const RunRecord& r, std::size_t column, bool log10 = true) {
    std::vector<double> values;
    // Row 0 is passed over, so element m of the result comes from row m + 1.
    for (std::size_t i = 1; i < r.csv.size(); ++i) {
        std::stringstream in(r.csv[i]);
        std::string cell;
        // The work is done in the loop's condition: it reads column + 1 cells one over another,
        // and the last one read stays in cell. Columns are counted from 0, so column 4 takes five
        // reads.
        for (std::size_t c = 0; c <= column && std::getline(in, cell, ','); ++c) {
        }
        values.push_back(log10 ? Log10(cell) : Amount(cell));
    }
    return values;
}

// Income stages: a piecewise straight fit of ln(income) against game time, with as many pieces (one
// to three) as the Bayesian information criterion prefers. Each piece's slope is its growth rate.
struct Stage {
    // Indexes into the income curve, the second one exclusive, so that one stage's end is the next
    // one's start.
    std::size_t from, to;  // minutes [from, to)
};

// Running sums over a curve, with the index of a point as its time. They let Fit work out a line
// over any range in constant time, which matters because FitStages tries a great many ranges.
struct Sums {
    std::vector<double> t, y, tt, ty, yy;
    explicit Sums(const std::vector<double>& ys) {
        // One element longer than the curve: element i is the sum over the first i points, so the
        // sum over [a, b) is element b minus element a, also when a is 0.
        t.assign(ys.size() + 1, 0);
        y = tt = ty = yy = t;
        for (std::size_t i = 0; i < ys.size(); ++i) {
            const double x = static_cast<double>(i);
            t[i + 1] = t[i] + x;
            y[i + 1] = y[i] + ys[i];
            tt[i + 1] = tt[i] + x * x;
            ty[i + 1] = ty[i] + x * ys[i];
            yy[i + 1] = yy[i] + ys[i] * ys[i];
        }
    }
    // Least squares line over [a, b): its slope and the squared error left.
    std::pair<double, double> Fit(std::size_t a, std::size_t b) const {
        // The range has to hold at least one point, as n is divided by.
        const double n = static_cast<double>(b - a);
        const double st = t[b] - t[a], sy = y[b] - y[a], stt = tt[b] - tt[a], sty = ty[b] - ty[a], syy = yy[b] - yy[a];
        // The spread of the times around their mean. It is 0 for a single point, which then gets
        // slope 0. For the values 1, 3, 5 at times 0, 1, 2 it is 5 - 9 / 3 = 2, and the slope is
        // (13 - 3 * 9 / 3) / 2 = 2.
        const double vt = stt - st * st / n;
        const double slope = vt > 0 ? (sty - st * sy / n) / vt : 0;
        // Rounding can push the error of a nearly perfect fit slightly below zero, which a squared
        // error cannot be, so it is held at 0.
        const double sse = std::max(0.0, syy - sy * sy / n - slope * (sty - st * sy / n));
        return {slope, sse};
    }
};

std::vector<Stage> FitStages(const std::vector<double>& lnIncome, std::size_t start) {
    // The points before start are cut off, so indexes below are relative to it and get it added
    // back when a stage is stored. start may equal the size, which leaves no points, but not
    // exceed it.
    const std::vector<double> ys(lnIncome.begin() + static_cast<std::ptrdiff_t>(start), lnIncome.end());
    const std::size_t n = ys.size();
    if (n < 4) return n == 0 ? std::vector<Stage>{} : std::vector<Stage>{{start, start + n}};
    const Sums sums(ys);
    // No piece may be shorter than this, which keeps a few uneven minutes from becoming a stage.
    // For 120 points it is 12; up to 59 points it is 5.
    const std::size_t minLength = std::max<std::size_t>(5, n / 10);
    double bestScore = kInf;
    // One stage over everything is the answer when even a single piece would be shorter than the
    // minimum length, which happens with exactly 4 points.
    std::vector<Stage> best{{start, start + n}};
    for (std::size_t k = 1; k <= 3; ++k) {
        if (k * minLength > n) break;
        // cost[j][i]: the least error of the first i points in j pieces.
        std::vector<std::vector<double>> cost(k + 1, std::vector<double>(n + 1, kInf));
        // cut[j][i] remembers where the last of those j pieces begins, so the winning split can be
        // traced back.
        std::vector<std::vector<std::size_t>> cut(k + 1, std::vector<std::size_t>(n + 1, 0));
        // Zero pieces cover zero points at no cost. The other entries of row 0 stay infinite,
        // which forces the first piece to begin at point 0.
        cost[0][0] = 0;
        // Builds j pieces out of the best j - 1 pieces: for each end i, every start p of the last
        // piece is tried, and the bounds leave room for the minimum length on both sides. The work
        // grows with the square of the number of minutes.
        for (std::size_t j = 1; j <= k; ++j)
            for (std::size_t i = j * minLength; i <= n; ++i)
                for (std::size_t p = (j - 1) * minLength; p + minLength <= i; ++p) {
                    if (!std::isfinite(cost[j - 1][p])) continue;
                    const double c = cost[j - 1][p] + sums.Fit(p, i).second;
                    if (c < cost[j][i]) {
                        cost[j][i] = c;
                        cut[j][i] = p;
                    }
                }
        if (!std::isfinite(cost[k][n])) continue;
        // A perfect fit has error 0, whose logarithm would be minus infinity and would win over
        // everything, so a tiny error per point is assumed at least.
        const double sse = std::max(cost[k][n], 1e-12 * static_cast<double>(n));
        // The first term rewards a small error, the second charges for each parameter: k pieces
        // have k slopes, k intercepts and k - 1 cuts, 3k - 1 in all, so three pieces pay for 8.
        const double score = static_cast<double>(n) * std::log(sse / static_cast<double>(n)) +
                             static_cast<double>(3 * k - 1) * std::log(static_cast<double>(n));
        // More pieces have to win by more than rounding noise; on a tie the smaller number, tried
        // first, stays.
        if (score < bestScore - 1e-9) {
            bestScore = score;
            best.clear();
            std::size_t i = n;
            // Follows the cuts from the end back to the start and inserts at the front, so the
            // stages come out in time order. With start 10, n = 120 and a cut at 50, it stores
            // [60, 130) first and then puts [10, 60) before it.
            for (std::size_t j = k; j >= 1; --j) {
                best.insert(best.begin(), Stage{start + cut[j][i], start + i});
                i = cut[j][i];
            }
        }
    }
    return best;
}

// The median over seeds, minute by minute, of log10 of a CSV column.
std::vector<double> MedianColumn(const std::vector<const BalanceRun*>& runs, std::size_t column) {
    std::vector<std::vector<double>> columns;
    for (const BalanceRun* r : runs) columns.push_back(Column(r->record, column));
    std::size_t minutes = columns.empty() ? 0 : columns[0].size();
    // The shortest run sets the length, because each run is read at every minute below. With no
    // runs the result is empty.
    for (const auto& c : columns) minutes = std::min(minutes, c.size());
    std::vector<double> median;
    for (std::size_t m = 0; m < minutes; ++m) {
        std::vector<double> at;
        for (const auto& c : columns) at.push_back(c[m]);
        median.push_back(MedianOf(at));
    }
    return median;
}

Json IncomeFigures(const std::vector<const BalanceRun*>& runs, std::vector<double>& medianLog10) {
    // The median curve is also handed back through the parameter. It holds log10 of column 4, the
    // money per second.
    medianLog10 = MedianColumn(runs, 4);
    const std::size_t minutes = medianLog10.size();
    Json byHour = Json::array();
    // Samples on the full hour: a curve of 150 minutes gives hours 1 and 2, from indexes 60 and
    // 120.
    for (std::size_t m = 60; m < minutes; m += 60) byHour.push_back({{"hour", m / 60}, {"log10", Number(medianLog10[m])}});
    std::size_t start = 0;
    while (start < minutes && medianLog10[start] <= 0) ++start;
    std::vector<double> ln;
    // Natural logarithms make the fitted slope a growth rate directly: a log10 of 2 becomes 4.605.
    for (double v : medianLog10) ln.push_back(v * std::log(10.0));
    Json stages = Json::array(), bends = Json::array();
    const Sums sums(ln);
    for (const Stage& s : FitStages(ln, start)) {
        // These sums cover the whole curve, so the stage's absolute minutes fit as they are.
        // Shifting the origin of time does not change a slope, so it agrees with the fit inside
        // FitStages.
        const double slopePerMinute = sums.Fit(s.from, s.to).first;
        const double perHour = slopePerMinute * 60;
        // The same piece as a power of time: ln(income) against ln(minutes).
        double st = 0, sy = 0, stt = 0, sty = 0;
        const double n = static_cast<double>(s.to - s.from);
        for (std::size_t i = s.from; i < s.to; ++i) {
            // One is added to the minute because minute 0 has no logarithm. The sums below are the
            // same least squares as in Fit, with this x in place of the minute.
            const double x = std::log(static_cast<double>(i) + 1);
            st += x;
            sy += ln[i];
            stt += x * x;
            sty += x * ln[i];
        }
        const double vt = stt - st * st / n;
        const double exponent = vt > 0 ? (sty - st * sy / n) / vt : 0;
        // Growth is a factor per hour: a slope of 0.01 per minute is 0.6 per hour, a factor of
        // e^0.6 = 1.82, and income doubles in 60 * 0.693 / 0.6 = 69 minutes. A flat or falling
        // stage has no doubling time and gets null.
        stages.push_back({{"from_minutes", s.from},
                          {"to_minutes", s.to},
                          {"log10_from", Number(medianLog10[s.from])},
                          {"log10_to", Number(medianLog10[s.to - 1])},
                          {"growth_per_hour", Number(std::exp(perHour))},
                          {"doubling_minutes", perHour > 1e-9 ? Number(60 * std::log(2.0) / perHour) : Json(nullptr)},
                          {"power_exponent", Number(exponent)}});
        // The first stage begins where income begins, which is not a change of pace, so only the
        // later stages count as bends.
        if (s.from != start) bends.push_back(s.from);
    }
    return {{"first_income_minute", start < minutes ? Json(start) : Json(nullptr)},
            {"log10_per_second_by_hour", byHour},
            {"stages", stages},
            {"bends_minutes", bends}};
}

Json FlowFigures(const std::vector<const BalanceRun*>& runs) {
    // Every account any run used, in a fixed order: currency, earned before spent, then by name.
    std::map<std::string, int> keys;
    // Gathered over all the runs first, so that an account only some of them used still gets a
    // figure from every one.
    for (const BalanceRun* r : runs)
        for (const auto& [k, v] : r->record.flows) keys.emplace(k, 0);
    Json flows = Json::object();
    for (const char* currency : {"money", "stars", "diamonds"}) {
        Json c = Json::object();
        for (const char* way : {"earned", "spent"}) {
            // Flow keys read like "money earned offline". The trailing space in the prefix ends
            // the second word, and what follows it is the account's name.
            const std::string prefix = std::string(currency) + " " + way + " ";
            Json accounts = Json::object();
            // One total per run, in the order of runs, so totals[i] is what run i's shares are
            // measured against.
            std::vector<double> totals(runs.size(), 0);
            for (std::size_t i = 0; i < runs.size(); ++i)
                for (const auto& [k, v] : runs[i]->record.flows)
                    if (k.rfind(prefix, 0) == 0) totals[i] += Amount(v);
            for (const auto& [k, unused] : keys) {
                if (k.rfind(prefix, 0) != 0) continue;
                std::vector<double> values, shares;
                for (std::size_t i = 0; i < runs.size(); ++i) {
                    auto it = runs[i]->record.flows.find(k);
                    // A run without this account counts as 0 and is not left out, so the median
                    // speaks for all the runs.
                    const double v = it == runs[i]->record.flows.end() ? 0 : Amount(it->second);
                    values.push_back(v);
                    shares.push_back(totals[i] > 0 ? v / totals[i] : 0);
                }
                Json a = Spread(values);
                // The share is worked out within each run and the median taken afterwards, so the
                // shares of one group need not add up to 1.
                a["share"] = Number(MedianOf(shares));
                accounts[k.substr(prefix.size())] = a;
            }
            accounts["total"] = Spread(totals);
            c[way] = accounts;
        }
        flows[currency] = c;
    }
    return flows;
}

Json StrategyFigures(const std::vector<const BalanceRun*>& runs, int hours, std::vector<double>& incomeCurve) {
    Json j;
    j["runs"] = runs.size();
    // The level maps are ordered, so the last key is the highest level. A run that recorded none
    // leaves this at 1.
    int maxLevel = 1;
    for (const BalanceRun* r : runs)
        if (!r->record.levelReached.empty()) maxLevel = std::max(maxLevel, r->record.levelReached.rbegin()->first);
    // Starts at level 2 and converts seconds to minutes. A run that did not get there stays
    // infinite through the division, and Spread then counts it as not reached.
    auto milestones = [&](auto times, int last) {
        Json m = Json::object();
        for (int level = 2; level <= last; ++level) {
            std::vector<double> v;
            for (const BalanceRun* r : runs) v.push_back(FirstAt(times(r->record), level) / 60.0);
            m[std::to_string(level)] = Spread(v);
        }
        return m;
    };
    // The return type is spelled out as a reference; a plain lambda would copy the whole map for
    // every run and level. The table ends at the highest level some run reached, while the
    // airplane table runs through every airplane level and may end in null medians.
    j["player_level_minutes"] = milestones([](const RunRecord& r) -> const std::map<int, double>& { return r.levelReached; }, maxLevel);
    j["airplane_level_minutes"] = milestones([](const RunRecord& r) -> const std::map<int, double>& { return r.airplaneOwned; },
                                             Tuning::kAirplaneLevels);
    std::vector<double> finalLevel, finalBest, finalIncome, touches, count, gapMedian, gapP90, gapLongest, share;
    for (const BalanceRun* r : runs) {
        const RunRecord& rec = r->record;
        finalLevel.push_back(rec.levelReached.empty() ? 1 : rec.levelReached.rbegin()->first);
        finalBest.push_back(rec.airplaneOwned.empty() ? 1 : rec.airplaneOwned.rbegin()->first);
        const auto income = Column(rec, 4);
        finalIncome.push_back(income.empty() ? 0 : income.back());
        touches.push_back(static_cast<double>(rec.touches));
        count.push_back(static_cast<double>(rec.purchases.size()));
        const std::vector<double>& gaps = rec.purchaseGaps;
        // A run without any gap between purchases counts as infinitely slow, so it raises the
        // median and cannot pass for a run with no waiting.
        gapMedian.push_back(gaps.empty() ? kInf : MedianOf(gaps));
        gapP90.push_back(gaps.empty() ? kInf : Quantile(gaps, 0.9));
        gapLongest.push_back(gaps.empty() ? kInf : *std::max_element(gaps.begin(), gaps.end()));
        share.push_back(rec.playedSeconds > 0 ? rec.nothingAffordableSeconds / rec.playedSeconds : 0);
    }
    j["final"] = {{"player_level", Spread(finalLevel)},
                  {"best_airplane", Spread(finalBest)},
                  {"money_per_second_log10", Spread(finalIncome)},
                  {"touches", Spread(touches)}};
    j["purchases"] = {{"count", Spread(count)},
                      {"gap_median_seconds", Spread(gapMedian)},
                      {"gap_p90_seconds", Spread(gapP90)},
                      {"gap_longest_seconds", Spread(gapLongest)}};
    j["nothing_affordable_share"] = Spread(share);

    // Where the stalls fall: by player level and by game hour, and the longest ones.
    Json byLevel = Json::object();
    for (int level = 1; level <= maxLevel; ++level) {
        std::vector<double> played, shares;
        for (const BalanceRun* r : runs) {
            auto it = r->record.playByLevel.find(level);
            // A run that spent no time at this level is left out; a share of 0 would wrongly say
            // it played there without a stall.
            if (it == r->record.playByLevel.end() || it->second.first <= 0) continue;
            played.push_back(it->second.first / 60.0);
            shares.push_back(it->second.second / it->second.first);
        }
        if (played.empty()) continue;
        byLevel[std::to_string(level)] = {{"played_minutes", Number(MedianOf(played))}, {"share", Number(MedianOf(shares))}};
    }
    Json byHour = Json::array();
    for (int h = 0; h < hours; ++h) {
        std::vector<double> shares;
        for (const BalanceRun* r : runs) {
            const auto& p = r->record.playByHour;
            // A run may have fewer hours recorded than asked for, or an hour without play. An hour
            // that no run played gets a null share and still keeps its place in the list.
            if (static_cast<std::size_t>(h) < p.size() && p[static_cast<std::size_t>(h)].first > 0)
                shares.push_back(p[static_cast<std::size_t>(h)].second / p[static_cast<std::size_t>(h)].first);
        }
        byHour.push_back({{"hour", h + 1}, {"share", shares.empty() ? Json(nullptr) : Number(MedianOf(shares))}});
    }
    struct Long {
        std::uint64_t seed;
        RunRecord::Stall stall;
    };
    std::vector<Long> longest;
    for (const BalanceRun* r : runs)
        for (const auto& s : r->record.stalls) longest.push_back({r->seed, s});
    // The sort is stable, so stalls of equal length keep the order of the runs and the same runs
    // give the same five.
    std::stable_sort(longest.begin(), longest.end(),
                     [](const Long& a, const Long& b) { return a.stall.seconds > b.stall.seconds; });
    if (longest.size() > 5) longest.resize(5);
    Json longestJson = Json::array();
    for (const Long& l : longest)
        longestJson.push_back({{"seed", l.seed},
                               {"start_minutes", Number(l.stall.start / 60)},
                               {"minutes", Number(l.stall.seconds / 60)},
                               {"player_level", l.stall.level},
                               {"best_airplane", l.stall.bestAirplane}});
    j["stalls"] = {{"by_player_level", byLevel}, {"by_hour", byHour}, {"longest", longestJson}};
    j["income"] = IncomeFigures(runs, incomeCurve);
    j["flows"] = FlowFigures(runs);
    return j;
}

double MedianMinutes(const Json& strategy, const std::string& table, const std::string& level) {
    const Json& t = strategy.at(table);
    // A level missing from the table and one with a null median mean the same here: not reached.
    if (!t.contains(level) || t.at(level).at("median").is_null()) return kInf;
    return t.at(level).at("median").get<double>();
}

Json AdDependence(const Json& greedy, const Json& noads) {
    Json j = Json::object();
    for (const char* table : {"player_level_minutes", "airplane_level_minutes"}) {
        Json t = Json::object();
        for (const auto& [level, unused] : greedy.at(table).items()) {
            // The greedy table's levels lead the loop; one that the other strategy's table lacks
            // comes back infinite. Medians of 30 and 45 minutes give a ratio of 0.667, and below 1
            // means the greedy player was faster.
            const double g = MedianMinutes(greedy, table, level), n = MedianMinutes(noads, table, level);
            // A level that neither strategy reached says nothing about the difference and is
            // dropped.
            if (!std::isfinite(g) && !std::isfinite(n)) continue;
            t[level] = {{"greedy", Number(g)},
                        {"noads", Number(n)},
                        {"greedy_over_noads", std::isfinite(g) && std::isfinite(n) && n > 0 ? Number(g / n) : Json(nullptr)}};
        }
        j[table] = t;
    }
    return j;
}

Json CasualOffline(const std::vector<const BalanceRun*>& casual, const std::vector<const BalanceRun*>& greedy) {
    // One value per casual run goes into each list. When there are greedy runs to compare with,
    // there has to be at least one casual run as well, as its away times are taken from the first.
    std::vector<double> offline, active, share, overRate, away;
    for (const BalanceRun* r : casual) {
        double o = 0, a = 0;
        for (const auto& [k, v] : r->record.flows) {
            // The offline account is matched exactly before the general prefix, which it also has,
            // so its money does not count as active too.
            if (k == "money earned offline")
                o += Amount(v);
            else if (k.rfind("money earned ", 0) == 0)
                a += Amount(v);
        }
        offline.push_back(o);
        active.push_back(a);
        share.push_back(o + a > 0 ? o / (o + a) : 0);
        const double rate = Amount(r->record.awayAtLeavingRate);
        // How many times the amount earned at the leaving rate the offline earnings came to; 0
        // when that amount is zero.
        overRate.push_back(rate > 0 ? o / rate : 0);
        away.push_back(r->record.awaySeconds / 3600);
    }
    Json j = {{"away_hours", Spread(away)},
              {"offline_money", Spread(offline)},
              {"active_money", Spread(active)},
              {"offline_share_of_earned", Spread(share)},
              {"offline_over_staying_rate", Spread(overRate)}};
    if (!greedy.empty()) {
        std::vector<double> earned;
        for (const BalanceRun* r : greedy) {
            double e = 0;
            for (const auto& [k, v] : r->record.flows)
                if (k.rfind("money earned ", 0) == 0) e += Amount(v);
            earned.push_back(e);
        }
        j["greedy_money_earned"] = Spread(earned);
        // What the greedy player's airplanes earned (their money per second, minute by minute) in the
        // minutes the casual player was away, against what the offline earnings paid for them.
        const std::vector<std::pair<double, double>>& windows = casual.front()->record.awayWindows;
        // The first casual run's away windows are laid over every greedy run.
        std::vector<double> whileAway;
        for (const BalanceRun* r : greedy) {
            // The amounts themselves are needed here, since adding up logarithms would not give a
            // sum of money.
            const std::vector<double> rate = Column(r->record, 4, false);
            // A minute counts if its start lies in a window, the end being exclusive: a window
            // from 600 to 1200 seconds takes in minutes 10 to 19. Each adds its rate per second
            // times 60.
            double sum = 0;
            for (std::size_t m = 0; m < rate.size(); ++m)
                for (const auto& [from, to] : windows)
                    if (static_cast<double>(m) * 60 >= from && static_cast<double>(m) * 60 < to) sum += rate[m] * 60;
            whileAway.push_back(sum);
        }
        j["greedy_income_while_casual_away"] = Spread(whileAway);
        const double a = MedianOf(whileAway);
        j["offline_over_greedy_while_away"] = a > 0 ? Number(MedianOf(offline) / a) : Json(nullptr);
        const double g = MedianOf(earned);
        j["casual_over_greedy_earned"] = g > 0 ? Number((MedianOf(offline) + MedianOf(active)) / g) : Json(nullptr);
        j["offline_over_greedy_earned"] = g > 0 ? Number(MedianOf(offline) / g) : Json(nullptr);
    }
    return j;
}

// A figure by its dotted path ("strategies.greedy.airplane_level_minutes.20"); objects with a median
// stand for it.
const Json* Find(const Json& root, const std::string& path) {
    // The result points into root and is usable only as long as that tree stays alive and
    // unchanged.
    const Json* at = &root;
    std::stringstream in(path);
    std::string part;
    while (std::getline(in, part, '.')) {
        if (at->is_object()) {
            if (!at->contains(part)) return nullptr;
            at = &at->at(part);
        } else if (at->is_array()) {
            // In an array the part is a position from 0, as in
            // "strategies.greedy.income.stages.0.growth_per_hour". The whole part has to be a
            // number within the array, so "1x" finds nothing.
            std::size_t i = 0;
            auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), i);
            if (ec != std::errc{} || p != part.data() + part.size() || i >= at->size()) return nullptr;
            at = &at->at(i);
        } else {
            return nullptr;
        }
    }
    return at;
}

void Compare(const Json& before, const Json& after, const std::string& path, Json& out) {
    if (!after.is_object() || !before.is_object()) return;
    // An object with a median on both sides is one figure, and the descent ends there. Other
    // objects are searched further, while arrays such as the income stages are not compared.
    if (after.contains("median") && before.contains("median")) {
        const Json& a = after.at("median");
        const Json& b = before.at("median");
        Json entry = {{"figure", path}, {"before", b}, {"after", a}};
        // A figure that was reached in one report and not in the other counts as moved, whatever
        // the numbers.
        bool beyond = a.is_null() != b.is_null();
        if (a.is_number() && b.is_number()) {
            const double av = a.get<double>(), bv = b.get<double>();
            entry["change"] = Number(av - bv);
            entry["change_pct"] = bv != 0 ? Number((av - bv) / std::fabs(bv) * 100) : Json(nullptr);
            const Json& lo = before.at("low");
            const Json& hi = before.at("high");
            // The new median is held against the earlier range over seeds: with low 10 and high
            // 14, a median of 15 is beyond and 13 is not. Where "high" is null, some earlier run
            // did not get there, so only a value below "low" can be beyond.
            beyond = (lo.is_number() && av < lo.get<double>()) || (hi.is_number() && av > hi.get<double>()) ||
                     (hi.is_null() && lo.is_number() && av < lo.get<double>());
        }
        entry["beyond_spread"] = beyond;
        out.push_back(entry);
        return;
    }
    // Only names found in both reports are followed; a strategy or account that one of them lacks
    // gives no entry.
    for (const auto& [k, v] : after.items())
        if (before.contains(k)) Compare(before.at(k), v, path.empty() ? k : path + "." + k, out);
}

}  // namespace

std::vector<double> MedianLog10Income(const std::vector<BalanceRun>& runs, Strategy strategy) {
    return MedianColumn(Of(runs, strategy), 4);
}

Json BalanceFigures(const BalanceOptions& options, const std::vector<BalanceRun>& runs) {
    Json settings = {{"hours", options.hours}, {"seeds", options.seeds}};
    Json strategies = Json::array();
    for (Strategy s : options.strategies) strategies.push_back(StrategyName(s));
    settings["strategies"] = strategies;
    Json tuning = Json::object();
    for (const auto& [name, value] : options.overrides) tuning[name] = value;
    settings["tuning"] = tuning;
    Json figures = {{"settings", settings}};
    Json perStrategy = Json::object();
    // A started hour gets its own row: 2.5 hours give 3. The small amount taken off keeps a
    // rounding error just above 2 from making a third.
    const int hours = static_cast<int>(std::ceil(options.hours - 1e-9));
    for (Strategy s : options.strategies) {
        // The curve is needed only inside StrategyFigures and is dropped; MedianLog10Income works
        // it out again for whoever wants it.
        std::vector<double> curve;
        perStrategy[StrategyName(s)] = StrategyFigures(Of(runs, s), hours, curve);
    }
    figures["strategies"] = perStrategy;
    if (perStrategy.contains("greedy") && perStrategy.contains("noads"))
        figures["ad_dependence"] = AdDependence(perStrategy.at("greedy"), perStrategy.at("noads"));
    // The greedy list may be empty here, in which case CasualOffline leaves out its comparison.
    if (perStrategy.contains("casual"))
        figures["casual_offline"] = CasualOffline(Of(runs, Strategy::Casual), Of(runs, Strategy::Greedy));
    return figures;
}

std::vector<std::string> BrokenLimits(const Json& limits, const Json& figures) {
    // Both a bare array and an object with a "limits" array are accepted. A limit with the wrong
    // form throws, while one that is not kept becomes a line in the result.
    const Json* list = limits.is_array() ? &limits : limits.is_object() && limits.contains("limits") ? &limits.at("limits") : nullptr;
    if (list == nullptr || !list->is_array())
        throw std::runtime_error("a limits file holds {\"limits\": [{\"figure\": ..., \"at_most\" or \"at_least\": ...}, ...]}");
    std::vector<std::string> broken;
    std::size_t index = 0;
    for (const Json& limit : *list) {
        // Counted from 1 for the messages.
        ++index;
        if (!limit.is_object() || !limit.contains("figure") || !limit.at("figure").is_string())
            throw std::runtime_error("limit " + std::to_string(index) + " names no \"figure\"");
        const bool most = limit.contains("at_most"), least = limit.contains("at_least");
        // The two flags are equal when both bounds are given or neither is, and both cases are
        // refused.
        if (most == least || !(most ? limit.at("at_most") : limit.at("at_least")).is_number())
            throw std::runtime_error("limit " + std::to_string(index) + " needs one number, \"at_most\" or \"at_least\"");
        const std::string figure = limit.at("figure").get<std::string>();
        const double bound = (most ? limit.at("at_most") : limit.at("at_least")).get<double>();
        const std::string name = limit.contains("name") && limit.at("name").is_string()
                                     ? limit.at("name").get<std::string>() + " (" + figure + ")"
                                     : figure;
        std::ostringstream bound_text;
        bound_text << bound;
        const Json* at = Find(figures, figure);
        // A limit may name a whole figure; its median is then what gets checked.
        if (at != nullptr && at->is_object() && at->contains("median")) at = &at->at("median");
        if (at == nullptr) {
            broken.push_back(name + ": no such figure in the report");
            continue;
        }
        // A null median means the milestone was not reached by enough runs. It breaks the limit in
        // either direction, also an "at_least".
        if (!at->is_number()) {
            broken.push_back(name + ": not reached (should be " + (most ? "at most " : "at least ") + bound_text.str() + ")");
            continue;
        }
        const double v = at->get<double>();
        // A value equal to the bound keeps the limit.
        if (most ? v > bound : v < bound) {
            std::ostringstream msg;
            msg << name << ": " << v << ", should be " << (most ? "at most " : "at least ") << bound;
            broken.push_back(msg.str());
        }
    }
    return broken;
}

Json CompareFigures(const Json& before, const Json& after) {
    Json changes = Json::array();
    if (before.contains("strategies") && after.contains("strategies"))
        Compare(before.at("strategies"), after.at("strategies"), "strategies", changes);
    // These two stand beside the strategies in the tree and exist only when the right strategies
    // were played, hence the check on both sides.
    for (const char* k : {"ad_dependence", "casual_offline"})
        if (before.contains(k) && after.contains(k)) Compare(before.at(k), after.at(k), k, changes);
    return changes;
}

int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    // The exit code is 2 when the input or the output folder is at fault before anything is
    // played, 1 when a run, a file or a limit fails afterwards, and 0 otherwise.
    Json limits, before;
    try {
        if (options.limits) {
            const std::string ext = options.limits->extension().string();
            if (ext == ".toml") throw std::runtime_error("limits are read as JSON; write " + options.limits->string() + " as JSON");
            // Opened only to see whether it can be read, as ReadText would hand back an empty
            // string and the message would then be about the parse.
            std::ifstream f(*options.limits, std::ios::binary);
            if (!f) throw std::runtime_error("cannot read the limits file " + options.limits->string());
            limits = Json::parse(ReadText(*options.limits));
            // With no figures yet every limit counts as broken, and that result is ignored. What
            // matters is that a badly formed one throws now and not after a long batch.
            BrokenLimits(limits, Json::object());  // its form, before the batch plays
        }
        if (options.against) {
            const fs::path file = *options.against / "report.json";
            if (!fs::exists(file)) throw std::runtime_error("no report.json in " + options.against->string());
            // Read into memory before the new report is written, so the folder compared against
            // may be the output folder itself.
            before = Json::parse(ReadText(file));
        }
        // The runs of an earlier batch in the same folder would stand beside this one's: they go.
        fs::create_directories(options.out / "runs");
        for (const auto& entry : fs::directory_iterator(options.out / "runs")) {
            const std::string ext = entry.path().extension().string();
            // Only the file kinds a run leaves behind are removed, and only in the runs folder;
            // the reports one level up stay until they are written over.
            if (entry.is_regular_file() && (ext == ".csv" || ext == ".json" || ext == ".error")) fs::remove(entry.path());
        }
    } catch (const std::exception& e) {
        err << "skyhangar balance: " << e.what() << "\n";
        return 2;
    }

    // Each run's game plays with the options' tuning; the save is always in memory.
    Batch batch(options, err);
    bool ok = false;
    try {
        ok = batch.Play(options.out / "runs");
    } catch (const std::exception& e) {
        err << "skyhangar balance: " << e.what() << "\n";
        return 1;
    }
    // One failed run means no new report at all, since medians over the remaining seeds would look
    // like those of a full batch.
    if (!ok) return 1;

    Json figures = BalanceFigures(options, batch.runs());
    if (options.against) {
        // Added to the tree before either file is written, so the page gets the comparison as
        // well.
        figures["against"] = {{"report", fs::absolute(*options.against).lexically_normal().string()},
                              {"changes", CompareFigures(before, figures)}};
    }
    std::vector<std::string> broken;
    if (options.limits) {
        // Broken limits do not stop the report: they are recorded in it, printed at the end, and
        // only then turned into exit code 1.
        broken = BrokenLimits(limits, figures);
        Json checked = {{"file", options.limits->filename().string()}, {"broken", broken}};
        figures["limits"] = checked;
    }
    std::string error;
    if (!WriteText(options.out / "report.json", DumpJson(figures) + "\n")) {
        err << "skyhangar balance: cannot write " << (options.out / "report.json").string() << "\n";
        return 1;
    }
    if (!WriteBalancePage(options, figures, batch.runs(), options.out / "report.html", error)) {
        err << "skyhangar balance: " << error << "\n";
        return 1;
    }
    out << "report: " << (options.out / "report.html").string() << "\n"
        << "figures: " << (options.out / "report.json").string() << "\n";
    if (options.against) {
        // The report holds every compared figure; the terminal gets only those marked as beyond
        // the spread.
        int marked = 0;
        for (const Json& c : figures["against"]["changes"])
            if (c["beyond_spread"].get<bool>()) ++marked;
        out << "against " << options.against->string() << ": " << marked << " figures moved beyond the seeds' spread\n";
        for (const Json& c : figures["against"]["changes"])
            if (c["beyond_spread"].get<bool>())
                out << "  " << c["figure"].get<std::string>() << ": " << DumpJson(c["before"]) << " -> "
                    << DumpJson(c["after"]) << "\n";
    }
    for (const std::string& b : broken) err << "skyhangar balance: limit broken: " << b << "\n";
    if (options.limits && broken.empty()) out << "every limit kept\n";
    return broken.empty() ? 0 : 1;
}

}  // namespace sky::app

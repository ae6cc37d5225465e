/*
 * Plays random steps on a real game and checks its rules as the frames go by, keeping a script
 * that replays the run up to a broken rule. NextStep looks at the state of the game and makes one
 * script line; Play writes that line to the replay file and hands it to the ScriptSession, whose
 * boot and frame callbacks lead back into the checks. A broken rule travels as a Violation up to
 * RunMonkey, which notes it in the replay file and returns 1. A run that keeps the rules deletes
 * the file and returns 0.
 */
#include "app/Monkey.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Finger.h"
#include "app/GameSession.h"
#include "app/MonkeyPanels.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "hangar/HangarSlot.h"
#include "hangar/HangarNames.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ClipRect.h"
#include "platform/scene/Object.h"
#include "platform/scene/Widgets.h"
#include "platform/services/Ads.h"
#include "platform/services/Clock.h"
#include "platform/services/DebugLog.h"
#include "platform/services/Random.h"
#include "platform/services/Services.h"
#include "scene/GameHost.h"
#include "scene/GameInvariants.h"

namespace sky::app {

namespace {

// A restarted game restores its slots 0.1 s after it starts: the save and the hangar are compared
// from then on, which is the check that the save, reloaded, gives the same game.
constexpr int kSettleFrames = 15;
// The monkey's own steps come from a source apart from the game's, so that the game's random
// source sees exactly what `skyhangar run --seed S` gives it when the script replays.
constexpr std::uint64_t kStepSeedMix = 0x9E3779B97F4A7C15ull;

// Not derived from std::exception, so a handler for that type does not catch it and RunMonkey
// needs one of its own.
struct Violation {
    std::string what;
};

// Holds `options` by reference, so the caller's options must outlive it. The session's callbacks
// capture `this`, so the object must stay where it was built.
class Monkey {
public:
    explicit Monkey(const MonkeyOptions& options)
        : options_(options), steps_(options.seed ^ kStepSeedMix), session_(RunOptionsFor(options), sink_) {
        session_.OnBoot([this] { OnBoot(); });
        session_.OnFrame([this] { OnFrame(); });
    }

    const std::filesystem::path& replay() const { return replayPath_; }

    // Plays the steps; throws Violation at the first broken rule.
    void Run() {
        OpenReplay();
        Play("wait 0.5");  // boots the game
        // Steps count from 1; step_ is still 0 while the boot line plays, so a rule broken there
        // is reported as step 0.
        for (step_ = 1; step_ <= options_.events; ++step_) Play(NextStep());
    }

    long step() const { return step_; }
    const monkey::PanelRules& panelRules() const { return panelRules_; }
    const std::string& lastCommand() const { return last_; }

    // Closes the file first, since some platforms refuse to remove an open one. A failed removal
    // is ignored: it does not turn a good run into a failed one.
    void Discard() {
        replay_.close();
        std::error_code ec;
        std::filesystem::remove(replayPath_, ec);
    }
    // The leading # keeps the note a comment when the script is replayed. If OpenReplay could not
    // open the file, the stream is in a failed state and this writes nothing.
    void Note(const std::string& what) {
        replay_ << "# step " << step_ << " broke: " << what << "\n";
        replay_.flush();
    }

private:
    // Static because it runs while the members are still being initialised; it may read its
    // argument but no member.
    static RunOptions RunOptionsFor(const MonkeyOptions& options) {
        RunOptions r;
        r.dataDir = options.dataDir;
        r.seed = options.seed;
        return r;
    }

    void OpenReplay() {
        const std::filesystem::path dir = options_.dataDir ? *options_.dataDir : std::filesystem::current_path();
        replayPath_ = dir / ("monkey-replay-" + std::to_string(options_.seed) + ".txt");
        // The name depends on the seed alone, so another run with the same seed in the same folder
        // overwrites the earlier script.
        replay_.open(replayPath_, std::ios::trunc);
        if (!replay_) throw std::runtime_error("cannot write the replay script " + replayPath_.string());
        replay_ << "# skyhangar monkey --events " << options_.events << " --seed " << options_.seed
                << (options_.dataDir ? " --data " + options_.dataDir->string() : std::string()) << "\n"
                << "# replay: skyhangar run " << replayPath_.filename().string() << " --seed " << options_.seed
                << (options_.dataDir ? " --data DIR (with a copy of the save the monkey started from)" : "")
                << "\n";
    }

    void Play(const std::string& line) {
        last_ = line;
        // Written and flushed before the step is played, so the file already holds the line that
        // breaks a rule, even if the process dies in it.
        replay_ << line << "\n";
        replay_.flush();
        std::vector<Command> commands = ParseScript(line);
        if (commands.size() != 1) throw std::logic_error("the monkey made a bad command: " + line);
        session_.Play(commands[0]);
        panelRules_.Played(line);
        // The log is read once a step, not once a frame. While the game settles the cursor stays
        // where OnBoot put it, so the first check afterwards also reads the lines of the settling
        // frames.
        if (settle_ >= kSettleFrames) CheckLog();
    }

    // The checks ---------------------------------------------------------------------------------

    void OnBoot() {
        // A restart boots a new game in the same session, so the frame checker, the settling count
        // and the log cursor start over and nothing is compared with the game before.
        checker_ = invariants::FrameChecker();
        settle_ = 0;
        logCursor_ = session_.game().services().debugLog->Cursor();
        panelRules_.OnBoot(*session_.game().host());
    }

    void OnFrame() {
        GameHost& host = *session_.game().host();
        // The panels' ledgers follow every frame, the boot's first ones too.
        if (auto broken = panelRules_.OnFrame(host, session_.game().services(), settle_ + 1 >= kSettleFrames))
            throw Violation{*broken};
        // Frames 1 to 14 after a boot only count up. Frame 15 takes the airplanes as the starting
        // point and goes on to the checks, so its own comparison finds no change; the panel rules
        // get `true` from that same frame on.
        if (settle_ < kSettleFrames) {
            ++settle_;
            if (settle_ < kSettleFrames) return;
            previous_ = invariants::LiveAirplanes(host);
        }
        const auto broken = checker_.Check(host);
        if (!broken.empty()) throw Violation{broken.front()};
        const invariants::Levels now = invariants::LiveAirplanes(host);
        CheckChange(previous_, now);
        previous_ = now;
    }

    // Between two frames airplanes leave only by a merge (two of a level for one of the next) or a
    // recycle (one, for nothing), at most one of each; new ones may arrive from boxes and shops.
    static void CheckChange(const invariants::Levels& before, const invariants::Levels& after) {
        constexpr int kLevels = 48;
        auto count = [](const invariants::Levels& l, int level) { return l.count(level) ? l.at(level) : 0; };
        bool lost = false;
        // If no level has fewer airplanes than before, arrivals alone explain the change and the
        // search below is not needed.
        for (const auto& [level, n] : before) lost = lost || n > count(after, level);
        if (!lost) return;
        // merge: the level merged (0: none); recycle: the level recycled (0: none).
        for (int merge = 0; merge < kLevels; ++merge) {
            // A merge uses up two airplanes of its level, so a level with fewer than two before
            // the frame cannot be the one merged.
            if (merge > 0 && count(before, merge) < 2) continue;
            for (int recycle = 0; recycle < kLevels; ++recycle) {
                bool explained = true;
                for (int level = 1; level < kLevels && explained; ++level) {
                    // Works out what must be left at this level if the guess is right. With two of
                    // level 1 before and one of level 2 after, merge 1 and recycle 0 expect 0 and
                    // 1, which fits. Three of level 1 turning into nothing fits no pair of
                    // guesses, and the Violation is thrown.
                    int expected = count(before, level);
                    if (level == merge) expected -= 2;
                    if (merge > 0 && level == merge + 1) expected += 1;
                    if (level == recycle) expected -= 1;
                    // At least, not exactly, the expected number, because new airplanes may arrive
                    // in the same frame. A negative number means the guess recycles an airplane
                    // that was not there.
                    explained = expected >= 0 && count(after, level) >= expected;
                }
                if (explained) return;
            }
        }
        throw Violation{"airplanes changed from " + invariants::Describe(before) + " to " + invariants::Describe(after) +
                        ": neither a merge (two for one of the next level) nor a recycle (one)"};
    }

    void CheckLog() {
        const DebugLog& log = *session_.game().services().debugLog;
        for (const std::string& line : log.LinesSince(logCursor_))
            if (line.rfind("exception in", 0) == 0) throw Violation{"a step of the game failed: " + line};
        // Moves past the lines just read, so that the next step looks at new ones alone.
        logCursor_ = log.Cursor();
    }

    // The steps ----------------------------------------------------------------------------------

    int Roll(int n) { return steps_.Range(0, n); }
    // `from` must not be empty. The result refers into it, so with a temporary vector it has to be
    // used within the same expression, as the calls in NextStep do.
    template <typename T>
    const T& Pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(Roll(static_cast<int>(from.size())))];
    }

    // What a finger could touch now: shown, hit-testable, not covered at its centre, with a path that
    // names it alone.
    std::vector<std::string> Touchable(bool slotsOnly) {
        GameHost& host = *session_.game().host();
        Scene& scene = host.scene();
        std::vector<std::string> found;
        scene.ForEachObject([&](Object& o) {
            if (!o.ActiveInHierarchy() || o.destroyPending()) return;
            if (slotsOnly && o.GetComponent<HangarSlot>() == nullptr) return;
            const auto* g = o.GetComponent<Graphic>();
            if (g == nullptr || !g->raycastTarget || !g->enabled()) return;
            if (!Finger::OnScreen(o.WorldPosition())) return;  // a panel waiting out of view
            if (!InsideClips(o, o.WorldPosition())) return;     // a list's row with its centre cut off
            Object* hit = host.input().Raycast(o.WorldPosition());
            // The same cover rule as Finger::TouchPoint: a hit on the object itself, on its child
            // or on its parent counts as reaching it. Keep the two in step, or steps are offered
            // that end in TouchRefused.
            if (hit != nullptr && hit != &o && !hit->IsChildOf(o) && !o.IsChildOf(*hit)) return;
            const std::string path = o.Path();
            // When several objects share a path, Find returns one of them, and a script line could
            // not mean the others.
            if (scene.Find(path) != &o) return;
            found.push_back(path);
        });
        return found;
    }

    // Where a drag may end: slots, the runway, the recycle bin, or nowhere.
    std::vector<std::string> DropTargets() {
        Scene& scene = session_.game().host()->scene();
        // "none" is there from the start, so Pick has something to choose even with no slot on
        // screen. Targets are not tested for cover, as a drag may be let go over anything.
        std::vector<std::string> found{"none"};
        scene.ForEachObject([&](Object& o) {
            if (!o.ActiveInHierarchy() || o.destroyPending()) return;
            if (o.GetComponent<HangarSlot>() == nullptr && !o.CompareTag(kRunwayTag) && !o.CompareTag(kRecycleBinTag))
                return;
            const std::string path = o.Path();
            if (scene.Find(path) == &o) found.push_back(path);
        });
        return found;
    }

    std::string Seconds(double s) {
        char buffer[32];
        // %g keeps six significant digits and drops trailing zeros: 0.05 stays "0.05" and 1e300
        // becomes "1e+300". A longer value such as 1234567 would be rounded in the script.
        std::snprintf(buffer, sizeof buffer, "%g", s);
        return buffer;
    }

    std::string NextStep() {
        Services& services = session_.game().services();
        // While paused_ is set the choice is return (6 in 10), a wait or a restart; the comma
        // expressions clear the flag along with the step that ends the pause.
        if (paused_) {
            // A paused game mostly comes back soon; meanwhile time may pass or the process may die.
            const int r = Roll(10);
            if (r < 6) return paused_ = false, "return";
            if (r < 8) return "wait " + Seconds(Pick(std::vector<double>{0.5, 3, 30}));
            if (r < 9) return paused_ = false, "restart";
            return "wait 0.1";
        }
        // Two times in three a showing ad is answered; otherwise the ordinary steps go on while it
        // shows. "finished" is listed twice to make it half of the answers.
        if (services.ads->IsShowing() && Roll(3) != 0)
            return "ad " + Pick(std::vector<std::string>{"finished", "finished", "skipped", "failed"});
        // A purchase dialog waits: the store answers it soon.
        if (services.purchases->Pending() != nullptr && Roll(2) == 0)
            if (auto step = panelSteps_.Next(*session_.host(), services, steps_, Touchable(false), panelRules_)) return *step;
        // Out of 100: 35 taps, 12 panel steps, 25 drags, 4 holds, 10 waits, 3 backgrounds, 4
        // aways, 2 restarts, 3 changes of ad readiness and 2 of the clock. A branch that finds
        // nothing to touch falls through to the short wait at the end.
        const int r = Roll(100);
        if (r < 35) {
            const auto touchable = Touchable(false);
            if (!touchable.empty()) return "tap " + Pick(touchable);
        } else if (r < 47) {
            if (auto step = panelSteps_.Next(*session_.host(), services, steps_, Touchable(false), panelRules_)) return *step;
        } else if (r < 72) {
            // Five drags in six start at a hangar slot, the sixth at whatever can be touched.
            const auto sources = Roll(6) == 0 ? Touchable(false) : Touchable(true);
            const auto targets = DropTargets();
            if (!sources.empty()) return "drag " + Pick(sources) + " " + Pick(targets);
        } else if (r < 76) {
            const auto touchable = Touchable(false);
            if (!touchable.empty()) return "hold " + Pick(touchable) + " " + Seconds(Pick(std::vector<double>{0.3, 1, 2.5}));
        } else if (r < 86) {
            return "wait " + Seconds(Pick(std::vector<double>{0.05, 0.2, 0.5, 1, 2, 5, 31}));
        } else if (r < 89) {
            // Makes the next calls choose among the paused steps until one of them clears the
            // flag.
            paused_ = true;
            return "background";
        } else if (r < 93) {
            return "away " + Seconds(Pick(std::vector<double>{0, 30, 60, 61, 3600, 14401, 36000, 8e9, 1e300}));
        } else if (r < 95) {
            return "restart";
        } else if (r < 98) {
            return Roll(2) == 0 ? "ad ready yes" : "ad ready no";
        } else {
            // The clock set back (or on) by up to two days: a time zone change, a player's fiddling.
            const CivilTime now = services.clock->LocalNow();
            // Roll(97) - 72 runs from -72 to 24, so the clock moves up to three days back or one
            // day on.
            const CivilTime then = ToCivil(FromCivil(now) + std::chrono::hours(Roll(97) - 72));
            if (IsValidCivil(then) && then.year >= 1000) {
                char buffer[40];
                std::snprintf(buffer, sizeof buffer, "clock %04d-%02d-%02d %02d:%02d:%02d", then.year, then.month, then.day,
                              then.hour, then.minute, then.second);
                return buffer;
            }
        }
        return "wait 0.1";
    }

    const MonkeyOptions& options_;
    // Must be declared before session_, whose constructor is given this stream.
    std::ostringstream sink_;  // the state dumps nobody asked for
    SeededRandom steps_;
    ScriptSession session_;
    std::filesystem::path replayPath_;
    std::ofstream replay_;
    invariants::FrameChecker checker_;
    monkey::PanelSteps panelSteps_;
    monkey::PanelRules panelRules_;
    invariants::Levels previous_;
    int settle_ = 0;
    std::size_t logCursor_ = 0;
    bool paused_ = false;
    long step_ = 0;
    std::string last_;
};

}  // namespace

// Returns 0 when the rules held, 1 when the run broke off and 2 when the game could not be set up.
int RunMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err) {
    std::unique_ptr<Monkey> monkey;
    try {
        // Built in a try of its own: if this fails there is no replay file to note the failure in.
        monkey = std::make_unique<Monkey>(options);
    } catch (const std::exception& e) {
        err << "skyhangar monkey: " << e.what() << "\n";
        return 2;
    }
    std::string broken;
    try {
        monkey->Run();
        monkey->Discard();
        out << "skyhangar monkey: " << options.events << " steps with seed " << options.seed << ", every rule kept\n";
        const monkey::PanelRules& panels = monkey->panelRules();
        out << "skyhangar monkey: reached " << panels.ReachedCount() << " of " << monkey::PanelRules::PanelCount()
            << " panel parts (" << panels.Reached() << ")\n";
        return 0;
    } catch (const Violation& v) {
        broken = v.what;
    } catch (const ScriptError& e) {
        broken = std::string("the step could not be played: ") + e.what();
    } catch (const std::exception& e) {
        broken = std::string("the game stopped: ") + e.what();
    }
    // All the failures above come here, and the replay file stays on disk with the reason as its
    // last line.
    monkey->Note(broken);
    err << "skyhangar monkey: seed " << options.seed << ", step " << monkey->step() << " (" << monkey->lastCommand()
        << "): " << broken << "\n"
        << "replay: skyhangar run " << monkey->replay().string() << " --seed " << options.seed << "\n";
    return 1;
}

}  // namespace sky::app

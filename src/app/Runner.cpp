/*
 * Plays parsed script commands against a headless game and writes its state as JSON lines.
 * RunScenarioText parses the whole script, then takes a Session through Open, Run and Finish;
 * ScriptSession feeds the same Session one command at a time. The store and services exist from
 * Open on, but the game boots only at the first command that needs it, so earlier commands can
 * still prepare the save and the clock. Scene time advances only by whole frames of one fixed
 * length. Whatever stops a command is thrown as a ScriptError carrying the line being played.
 */
#include "app/Runner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/Finger.h"
#include "app/GameSession.h"
#include "app/SaveJson.h"
#include "app/Screenshot.h"
#include "app/Script.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Widgets.h"
#include "platform/services/DateText.h"
#include "platform/services/Json.h"
#include "scene/GameHost.h"
#include "scene/MainScene.h"

namespace sky::app {

namespace {

// Frames steps the game by this and Wait divides by it, so both have to use the same value for a
// wait to last as long as the script says.
constexpr double kFrame = GameHost::kFrameTime;

}  // namespace

// A null `host_` is the test for "not booted" throughout this class. The output stream is held by
// reference and must outlive the session.
class Session {
public:
    Session(const RunOptions& options, std::ostream& out) : options_(options), out_(out) {}

    // Has to come before any Play, since the commands use `store_` and `services_` unchecked. The
    // save is seeded here, ahead of the commit in Boot, so the game starts on the seeded values.
    void Open() {
        game_ = std::make_unique<GameSession>(options_.dataDir, options_.seed, std::cerr);
        store_ = &game_->store();
        services_ = &game_->services();
        if (options_.saveSeed) SeedStoreFromJson(*store_, *options_.saveSeed);
        services_->locale = options_.language;
        if (options_.dataDir) {
            services_->events->OpenFile(*options_.dataDir / "events.jsonl");
            services_->debugLog->OpenFile(*options_.dataDir / "debug.log");
        }
    }

    void Run(const std::vector<Command>& commands) {
        for (const Command& c : commands) Play(c);
    }

    // A script that never needed the game is booted here, so that there is a scene to draw. A
    // picture that cannot be written is reported on the line of the last command played.
    void Finish() {
        if (!options_.screenshot) return;
        if (!host_) Boot();
        std::string error;
        if (!WriteScreenshot(host_->scene(), *options_.screenshot, error)) throw ScriptError(line_, error);
    }

    // One command, booting the game first when it needs it.
    void Play(const Command& c) {
        // Set before the boot, so that a failure while booting or executing names this command's
        // line.
        line_ = c.line;
        if (NeedsGame(c) && !host_) Boot();
        Execute(c);
    }
    GameSession& game() { return *game_; }
    // Both hooks may be left empty. Open does not boot, so a hook set before the first Play misses
    // no start.
    std::function<void()> afterBoot;
    std::function<void()> afterFrame;

private:
    // Serves the first start and each restart, which is why the host and finger are fetched anew.
    // The callback handed to the game goes through `host_`, which is assigned only after that call
    // returns, so it can run frames only from then on.
    void Boot() {
        // Commits what the seed file and earlier commands put in the store before the game starts
        // on it.
        store_->Commit();
        // Only the last frame's picture is ever drawn: without one, nothing draws the game.
        game_->Boot([this](long n) { Frames(n); }, options_.screenshot.has_value());
        host_ = game_->host();
        finger_ = &game_->finger();
        if (options_.debug) ShowDebugTools(host_->scene());
        if (afterBoot) afterBoot();
    }

    // Script time keeps growing over restarts, though each new scene counts its own time: 12.5 s
    // before a restart and 3 s after it give 15.5. Before the first boot it is 0.
    double Now() const { return timeBeforeRestart_ + (host_ ? host_->scene().time() : 0.0); }

    // Every frame gets the same time step, whatever the machine's speed, which keeps a replay
    // repeatable. A count of zero runs nothing.
    void Frames(long n) {
        for (long i = 0; i < n; ++i) {
            host_->Frame(kFrame);
            if (afterFrame) afterFrame();
        }
    }
    // Rounds to the nearest whole frame: 2.4 frames' worth of seconds runs 2 frames, 2.6 runs 3,
    // and less than half a frame runs none.
    void Wait(double seconds) { Frames(std::lround(seconds / kFrame)); }

    [[noreturn]] void Fail(const std::string& what) const { throw ScriptError(line_, what); }

    // Finds the object a command names, or fails the line. A name with a slash is a path; a bare
    // name is compared with every object not about to be destroyed. Of three objects with one
    // name, a single shown one is taken; two shown ones are ambiguous and refused.
    Object& Resolve(const std::string& name) {
        Scene& scene = host_->scene();
        Object* found = nullptr;
        if (name.find('/') != std::string::npos) {
            found = scene.Find(name);
            if (!found) Fail("no such object '" + name + "'");
        } else {
            std::vector<Object*> all, active;
            scene.ForEachObject([&](Object& o) {
                if (o.name() != name || o.destroyPending()) return;
                all.push_back(&o);
                if (o.ActiveInHierarchy()) active.push_back(&o);
            });
            if (all.empty()) Fail("no such object '" + name + "'");
            if (active.size() > 1)
                Fail("'" + name + "' names " + std::to_string(active.size()) + " shown objects: give its path");
            // With no shown match the first hidden one is taken, only so that the check below can
            // say "is not active" instead of "no such object".
            found = active.empty() ? all.front() : active.front();
        }
        if (!found->ActiveInHierarchy()) Fail("object '" + name + "' is not active");
        return *found;
    }

    // A touch the player could not make stops the script at its line.
    template <typename F>
    auto Touching(F touch) {
        // Returns whatever `touch` returns, a point or nothing. The catch branch needs no value
        // because Fail never returns.
        try {
            return touch();
        } catch (const TouchRefused& e) {
            Fail(e.what());
        }
    }

    // The point a finger would touch: the object's centre, which must not be covered by another.
    Vec2 TouchPoint(Object& target, const std::string& name) {
        return Touching([&] { return finger_->TouchPoint(target, name); });
    }

    // Arguments are indexed without counting them, so a command must arrive with those its verb
    // takes. The branches that use `host_` rely on Play having booted the game. Most input verbs
    // end with one frame, so that the game has reacted before the next command.
    void Execute(const Command& c) {
        const std::string& v = c.verb;
        if (v == "clock") {
            auto t = ParseClockText(c.args[0] + " " + c.args[1]);
            if (!t) Fail("'" + c.args[0] + " " + c.args[1] + "' is not a date and time YYYY-MM-DD HH:MM:SS");
            services_->manualClock->SetLocal(*t);
        } else if (v == "set") {
            SetKey(c);
        } else if (v == "wait") {
            Wait(c.seconds);
        } else if (v == "frames") {
            Frames(c.count);
        } else if (v == "tap") {
            Object& o = Resolve(c.args[0]);
            Touching([&] { finger_->Tap(o, c.args[0]); });
        } else if (v == "press") {
            // The pointer stays down after this command; a later `release` lifts it, possibly over
            // another object.
            Object& o = Resolve(c.args[0]);
            host_->input().PointerDown(TouchPoint(o, c.args[0]));
            Frames(1);
        } else if (v == "release") {
            Object& o = Resolve(c.args[0]);
            // Unlike `press`, this takes the object's position without asking whether something
            // covers it.
            host_->input().PointerUp(o.WorldPosition());
            Frames(1);
        } else if (v == "hold") {
            Object& o = Resolve(c.args[0]);
            // The point is fixed before the wait and used for the lift too, so the finger stays
            // put even if the object moves or is destroyed meanwhile.
            const Vec2 p = TouchPoint(o, c.args[0]);
            host_->input().PointerDown(p);
            Wait(c.seconds);
            host_->input().PointerUp(p);
            Frames(1);
        } else if (v == "drag") {
            Drag(c.args[0], c.args[1]);
        } else if (v == "type") {
            Object& o = Resolve(c.args[0]);
            auto* field = o.GetComponent<InputField>();
            if (!field) Fail("'" + c.args[0] + "' has no input field");
            // Needs no tap beforehand, unlike `keys`: the named field gets the whole text at once
            // and its edit is ended, focused or not.
            field->SetText(c.args[1]);
            if (host_->input().Focused() == field)
                host_->input().EndEdit();  // the focus goes with the edit
            else
                host_->scene().Guard("end of edit", [&] { field->EndEdit(); });
            Frames(1);
        } else if (v == "keys" || v == "key") {
            Keyboard(c);
        } else if (v == "background") {
            host_->Background();
        } else if (v == "return") {
            host_->Return();
        } else if (v == "away") {
            host_->Background();
            // The clock moves between leaving and returning, so the game finds the time gone by
            // when it comes back, while no frames are run here for it.
            services_->manualClock->Advance(std::chrono::duration<double>(c.seconds));
            host_->Return();
        } else if (v == "restart") {
            // The process dies: no leaving steps, nothing after the last committed frame.
            timeBeforeRestart_ = Now();
            // Both pointers lead into the game about to be killed, and Now() above had to be read
            // while `host_` was still set. `store_` and `services_` are not fetched again, so they
            // carry over to the new start.
            finger_ = nullptr;
            host_ = nullptr;
            game_->Kill();
            Boot();
        } else if (v == "ad") {
            Ad(c);
        } else if (v == "purchase") {
            Purchase(c.args[0], c.args[1]);
        } else if (v == "dump") {
            Dump(c.args);
        }
    }

    // The source must be free to touch; the target need only be active, since the drop uses its
    // plain position. With "none" the finger ends below the canvas, starting from the source's own
    // point.
    void Drag(const std::string& from, const std::string& to) {
        Object& source = Resolve(from);
        const Vec2 start = TouchPoint(source, from);
        const Vec2 end = to == "none" ? Finger::BelowCanvas(start) : Resolve(to).WorldPosition();
        Touching([&] { finger_->Drag(source, from, end); });
    }

    // The store answers a purchase: completed, it calls the game's handler (answering the dialog
    // when the purchase was started from a buy button); cancelled or failed, the waiting purchase is
    // dropped and nothing is called.
    void Purchase(const std::string& product, const std::string& outcome) {
        auto& store = *services_->purchases;
        const Product* pending = store.Pending();
        // A purchase waiting for another product does not count: if "a" is waiting and the script
        // completes "b", CompleteNow is called for "b" and "a" is not confirmed.
        const bool waiting = pending != nullptr && pending->id == product;
        if (outcome == "completed") {
            if (waiting ? !store.Confirm() : !store.CompleteNow(product))
                Fail("no purchase button is bound to product '" + product + "'");
        } else {
            // Any outcome but "completed" ends here, so a cancelled and a failed purchase take the
            // same path.
            if (!waiting) Fail("no purchase of '" + product + "' is waiting for the store's answer");
            store.Cancel();
        }
        Frames(1);
    }

    // The keyboard, as the window delivers it: into the field that has the text focus (a tap on a
    // field gives it), through the field's own rules.
    void Keyboard(const Command& c) {
        InputField* field = host_->input().Focused();
        if (!field) Fail("no text field has the focus (tap one first)");
        // `keys` appends its text to what the field holds; for `key`, anything other than
        // "backspace" submits.
        if (c.verb == "keys")
            host_->scene().Guard("typing", [&] { field->Append(c.args[0]); });
        else if (c.args[0] == "backspace")
            host_->scene().Guard("typing", [&] { field->Backspace(); });
        else
            host_->input().Submit();
        Frames(1);
    }

    void Ad(const Command& c) {
        auto& ads = *services_->ads;
        // Readiness can be set at any time; the other words answer an advertisement and need one
        // on screen. A word that is neither "finished" nor "skipped" counts as failed.
        if (c.args[0] == "ready") {
            ads.SetReadyOverride(c.args[1] == "yes");
            Frames(1);
            return;
        }
        if (!ads.IsShowing()) Fail("no advertisement is being shown");
        const AdFinishResult r = c.args[0] == "finished" ? AdFinishResult::Finished
                           : c.args[0] == "skipped" ? AdFinishResult::Skipped
                                                    : AdFinishResult::Failed;
        ads.EndShown(r);
        Frames(1);
    }

    // Stores a value under the type the script names; a type other than "text" or "int" is read as
    // a float.
    void SetKey(const Command& c) {
        const std::string& key = c.args[0];
        const std::string& type = c.args[1];
        const std::string& value = c.args[2];
        if (type == "text") {
            store_->SetString(key, value);
        } else if (type == "int") {
            std::int32_t i = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), i);
            // The parse must succeed and also use up the whole text: "12abc" stops at "a" and is
            // refused, as are an empty value and 2147483648, which is one too large.
            if (ec != std::errc{} || p != value.data() + value.size()) Fail("'" + value + "' is not a 32-bit integer");
            store_->SetInt(key, i);
        } else {
            float f = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
            if (ec != std::errc{} || p != value.data() + value.size()) Fail("'" + value + "' is not a float");
            store_->SetFloat(key, f);
        }
        // Before the boot no frame will commit the value, so it is done here; once the game runs,
        // the value is left to the frame's commit.
        if (!host_) store_->Commit();
    }

    // No parts means all of them; the time and the popup are written in any case. The event and
    // log cursors move only when their part is written, so events passed over by a `dump store`
    // still appear in the next dump that asks for them.
    void Dump(const std::vector<std::string>& parts) {
        auto wants = [&](std::string_view p) {
            return parts.empty() || std::find(parts.begin(), parts.end(), p) != parts.end();
        };
        // Rounded to milliseconds, which hides the noise of adding up frame times: 3.016667
        // becomes 3.017.
        Json j = {{"t", std::round(Now() * 1000.0) / 1000.0}};
        if (wants("store")) j["store"] = StoreJson(*store_);
        if (wants("events")) {
            Json events = Json::array();
            for (const auto& e : services_->events->Since(eventCursor_)) events.push_back(EventJson(e));
            j["events"] = std::move(events);
            eventCursor_ = services_->events->Cursor();
        }
        // The key is present even without a popup or a game, so readers can count on it.
        j["popup"] = nullptr;
        if (host_ && host_->popupText) {
            if (std::optional<std::string> popup = host_->popupText()) j["popup"] = *popup;
        }
        if (wants("scene")) j["scene"] = SceneJson();
        if (wants("log")) {
            Json log = Json::array();
            for (const auto& line : services_->debugLog->LinesSince(logCursor_)) log.push_back(line);
            j["log"] = std::move(log);
            logCursor_ = services_->debugLog->Cursor();
        }
        out_ << DumpJson(j) << '\n';
        // Flushed per dump, so that a program reading the output gets each line while the script
        // is still running.
        out_.flush();
    }

    // Lists the objects being shown, with keys only for the components each one has. Before the
    // boot the list is empty, not an error.
    Json SceneJson() {
        Json scene = Json::array();
        if (!host_) return scene;
        host_->scene().ForEachObject([&](Object& o) {
            if (!o.ActiveInHierarchy() || o.destroyPending()) return;
            Json object = {{"path", o.Path()}};
            if (auto* t = o.GetComponent<Text>()) object["text"] = t->text;
            if (auto* img = o.GetComponent<Image>(); img && !img->sprite.empty()) object["sprite"] = img->sprite;
            // Three decimals are kept, so a fade at 0.33333 prints as 0.333.
            if (auto* g = o.GetComponent<Graphic>()) object["alpha"] = JsonFloat(std::round(g->color.a * 1000.0f) / 1000.0f);
            if (auto* b = o.GetComponent<Button>()) object["interactable"] = b->interactable;
            if (auto* sl = o.GetComponent<Slider>()) {
                object["value"] = JsonFloat(sl->value());
                object["max"] = JsonFloat(sl->maxValue);
            }
            scene.push_back(std::move(object));
        });
        return scene;
    }

    const RunOptions options_;  // a copy: the monkey and the simulation hand over a temporary
    std::ostream& out_;
    std::unique_ptr<GameSession> game_;
    // The session's parts, for short: the store and services once open, the game and finger once booted.
    Store* store_ = nullptr;
    Services* services_ = nullptr;
    GameHost* host_ = nullptr;
    Finger* finger_ = nullptr;
    // A restart leaves the cursors alone, so the next dump continues where the last one stopped.
    std::size_t eventCursor_ = 0;
    std::size_t logCursor_ = 0;
    double timeBeforeRestart_ = 0;
    int line_ = 0;
};

// Only opens; the game itself boots in Play. What Open throws reaches the caller, as there is no
// exit code here to turn it into.
ScriptSession::ScriptSession(const RunOptions& options, std::ostream& out)
    : session_(std::make_unique<Session>(options, out)) {
    session_->Open();
}
// Defined here because Session is complete only in this file, and the unique_ptr needs that to
// delete it.
ScriptSession::~ScriptSession() = default;
void ScriptSession::Play(const Command& c) { session_->Play(c); }
GameSession& ScriptSession::game() { return session_->game(); }
GameHost* ScriptSession::host() { return game().host(); }
Store& ScriptSession::store() { return game().store(); }
Services& ScriptSession::services() { return game().services(); }
// A second call replaces the earlier hook.
void ScriptSession::OnBoot(std::function<void()> f) { session_->afterBoot = std::move(f); }
void ScriptSession::OnFrame(std::function<void()> f) { session_->afterFrame = std::move(f); }

int RunScenario(const RunOptions& options, std::ostream& out, std::ostream& err) {
    // Read as binary, so the parser gets the bytes as they are on disk, line ends included.
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
        err << "skyhangar: cannot read script " << options.script << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    return RunScenarioText(text.str(), options.script.string(), options, out, err);
}

int RunScenarioText(const std::string& script, const std::string& name, const RunOptions& options,
                    std::ostream& out, std::ostream& err) {
    try {
        // Parsing the whole script first means a script it rejects stops the run before the save
        // is opened.
        const auto commands = ParseScript(script);
        Session session(options, out);
        session.Open();
        session.Run(commands);
        session.Finish();
        return 0;
    } catch (const ScriptError& e) {
        // Script errors have their own handler ahead of the general one, since they get the
        // script's name in front and exit code 2 instead of 1.
        err << "skyhangar: " << name << ": " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        err << "skyhangar: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace sky::app

#include "app/Play.h"

#include <chrono>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/AudioBridge.h"
#include "app/Commands.h"
#include "app/GameSave.h"
#include "app/Runner.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Widgets.h"
#include "platform/sdl/Window.h"
#include "platform/store/StoreError.h"
#include "scene/GameHost.h"
#include "scene/MainScene.h"
#include "scene/art/SpritePainter.h"

namespace sky::app {

std::filesystem::path DataDirectory(const PlayOptions& options) {
    if (options.dataDir) return *options.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "skyhangar";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "skyhangar";
    return std::filesystem::current_path() / "skyhangar-data";
}

namespace {

int PlayDemoHeadless(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    RunOptions demo;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    demo.screenshot = dataDir / "demo-last-frame.png";
    std::ostringstream json;  // the demo's state dumps are for scripts, not for the player
    const int status = RunScenarioText(kDemoScript, "the demo", demo, json, err);
    if (status != 0) return status;
    out << "skyhangar: played the demo headless (a minute of game time); its last frame is "
        << demo.screenshot->string() << "\n"
           "To play a script of your own: skyhangar run SCRIPT [--screenshot FILE.png] (see docs/scenarios.md).\n";
    return 0;
}

}  // namespace

int Play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dir = DataDirectory(options);
    // Without a display the player's save is left alone: the demo plays on a save of its own.
    if (!sdl::HasDisplayEnvironment()) {
        out << "skyhangar: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
        return PlayDemoHeadless(dir, out, err);
    }
    // One game at a time on a save; the save tools that replace it wait for its lock.
    GameSave save;
    try {
        save = OpenGameSave(SaveFileIn(dir), err);
    } catch (const std::exception& e) {
        err << "skyhangar: " << e.what() << "\n";
        return 1;
    }
    Store* const store = save.store.get();
    auto audio = std::make_unique<MixerAudioBackend>();
    MixerAudioBackend& mixer = *audio;
    const auto seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    Services services = Services::Live(seed, std::move(audio));
    services.events->OpenFile(dir / "events.jsonl");
    services.debugLog->OpenFile(dir / "debug.log");

    GameHost host(*store, services);
    if (options.debug) ShowDebugTools(host.scene());
    if (!save.restoredForLog.empty()) {
        services.debugLog->Write(save.restoredForLog);
        host.TellSaveRestored(save.restoredFrom);
    }
    mixer.SetResources(&host.scene().resources());
    // Every sprite is painted ahead of need, on a thread of its own, from the start on: the start page
    // shows at once, and a new airplane level later never costs a frame its pictures.
    auto painter = std::make_unique<art::SpritePainter>(host.scene());
    double adShownFor = 0;

    sdl::WindowCallbacks cb;
    // The start page's pictures were being painted while the window opened: the first frame waits
    // for them (a few milliseconds at most) rather than painting them itself.
    cb.beforeFirstFrame = [&] { painter->WaitForFirst(host.scene().resources()); };
    cb.step = [&](double dt) {
        if (painter) {
            painter->HandOver(host.scene().resources());
            if (painter->done()) {
                // Every picture is the resources' now: the painter's thread ends, and the pages its
                // heap held while painting go back to the system.
                painter.reset();
#ifdef __GLIBC__
                malloc_trim(0);
#endif
            }
        }
        host.Frame(dt);
        mixer.Frame();
        adShownFor = services.ads->IsShowing() ? adShownFor + dt : 0;
    };
    cb.onPointerDown = [&](Vec2 p) { host.input().PointerDown(p); };
    cb.onPointerMove = [&](Vec2 p) { host.input().PointerMove(p); };
    cb.onPointerUp = [&](Vec2 p) { host.input().PointerUp(p); };
    cb.onWheel = [&](Vec2 p, float notches) { host.input().Wheel(p, notches); };
    cb.onBackground = [&] { host.Background(); };
    cb.onReturn = [&] { host.Return(); };
    cb.onTextInput = [&](const std::string& typed) {
        if (InputField* f = host.input().Focused()) f->Append(typed);
    };
    cb.onKey = [&](sdl::Key key) {
        InputField* f = host.input().Focused();
        if (!f) return;
        if (key == sdl::Key::Enter)
            host.input().Submit();
        else
            f->Backspace();
    };
    cb.overlay = [&] {
        sdl::ServiceOverlay o;
        o.adShowing = services.ads->IsShowing();
        o.adElapsed = adShownFor;
        if (const auto* pending = services.purchases->Pending()) {
            o.purchasePending = true;
            o.purchaseTitle = pending->title;
            o.purchasePrice = pending->price;
        }
        return o;
    };
    cb.onAdClosed = [&](bool finished) {
        services.ads->EndShown(finished ? AdFinishResult::Finished : AdFinishResult::Skipped);
    };
    cb.onPurchaseConfirm = [&] { services.purchases->Confirm(); };
    cb.onPurchaseCancel = [&] { services.purchases->Cancel(); };

    const sdl::WindowResult result = sdl::RunWindow(host.scene(), cb);
    painter.reset();  // the window is gone (or never came): its pictures are no longer wanted
    // Quitting: nothing may be left to a later sync. A save that cannot be written now keeps what the
    // frames before could commit; the player is told on the way out, and the status says it.
    bool saved = true;
    try {
        store->CommitDurably();
    } catch (const StoreError& e) {
        saved = false;
        err << "skyhangar: the last moments of play could not be saved: " << e.what() << "\n";
    }
    if (result.status == sdl::WindowStatus::NoDisplay) {
        out << "skyhangar: " << (result.message.empty() ? "no display to open a window on" : result.message) << "\n";
        return PlayDemoHeadless(dir, out, err);
    }
    if (result.status == sdl::WindowStatus::Error) {
        err << "skyhangar: " << result.message << "\n";
        return 1;
    }
    return saved ? 0 : 1;
}

// skyhangar [--data DIR] [--debug]: the window, the default command.
void AddPlayCommand(CommandLine& cli) {
    cli.OnChosen(cli.app, [&cli] {
        PlayOptions options;
        options.dataDir = cli.dataDir();
        options.debug = cli.debug();
        return Play(options, std::cout, std::cerr);
    });
}

}  // namespace sky::app

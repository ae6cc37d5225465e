// The game as a web page: the same game host, scene, renderer and save as the window, stepped by the
// browser's animation frames. The page's script (web/index.html, web/page-pre.js) mounts the save's
// folder in the browser's storage before this starts, copies the save there after commits, and
// tells the game when the page is hidden or shown again and what is typed on a phone's keyboard.
// The functions marked EMSCRIPTEN_KEEPALIVE are what the page's script calls.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/AudioBridge.h"
#include "core/Strings.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/sdl/CanvasView.h"
#include "platform/sdl/PointerRouter.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/services/Json.h"
#include "platform/store/SqliteStoreBackend.h"
#include "platform/store/Store.h"
#include "platform/store/StoreError.h"
#include "scene/GameHost.h"
#include "scene/MainScene.h"
#include "scene/SaveNotice.h"
#include "scene/art/SpritePainter.h"

namespace sky::web {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kSaveFile = "/save/save.db";

// The save's backend, counting what it writes: the page copies the save into the browser's storage
// after every commit that wrote something.
class CountedBackend final : public StoreBackend {
public:
    explicit CountedBackend(std::unique_ptr<StoreBackend> inner) : inner_(std::move(inner)) {}
    StoreValues LoadAll() override { return inner_->LoadAll(); }
    void Apply(const StoreChanges& changes) override {
        inner_->Apply(changes);
        if (!changes.empty()) ++writes_;
    }
    void MakeDurable() override {
        inner_->MakeDurable();
        ++writes_;
    }
    long writes() const { return writes_; }

private:
    std::unique_ptr<StoreBackend> inner_;
    long writes_ = 0;
};

double Now() { return emscripten_get_now() / 1000.0; }

struct Page {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::SceneRenderer> drawer;
    std::unique_ptr<Store> store;
    CountedBackend* backend = nullptr;  // owned by the store
    std::unique_ptr<Services> services;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<art::SpritePainter> painter;
    sdl::WindowCallbacks callbacks;
    std::unique_ptr<sdl::PointerRouter> router;
    sdl::ServiceOverlay overlay;
    double adShownFor = 0;

    bool background = false;
    bool stopped = false;  // its save was replaced (skyhangar_import_keys): nothing more is played
    bool mouseDown = false, fingerDown = false;
    SDL_FingerID primaryFinger = 0;
    const InputField* focusedField = nullptr;

    // Saving into the browser's storage.
    long writesSynced = 0;
    bool storageRefused = false;

    // Timing, reported to the page once a second.
    double last = 0, owed = 0;
    long frames = 0, gameFrames = 0;
    double statsSince = 0, workSum = 0, workWorst = 0;
    long statsFrames = 0;
    bool firstPicture = false;
};

Page* page = nullptr;

// What the save notice says about the browser's storage (the notice the window shows for a save it
// cannot write), in the player's language.
std::string StorageRefusedText() {
    return std::string(page->host->scene().Require<::Strings>("the game's strings").Get(TextId::WebStorageRefused));
}

TextId SaveUnreadableText(const StoreError& error) {
    const bool damaged = error.fault() == StoreFault::Damaged || error.fault() == StoreFault::NotASave;
    return damaged ? TextId::WebSaveDamaged : TextId::WebSaveUnreadable;
}

Vec2 ToCanvas(float x, float y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(page->window, &w, &h);
    return sdl::CanvasView::Fit(w, h).ToCanvas(x, y);
}

// Asks the page to copy the save into the browser's storage when a commit wrote since the last copy.
void SyncWhenWritten() {
    if (page->backend == nullptr || page->backend->writes() == page->writesSynced) return;
    page->writesSynced = page->backend->writes();
    EM_ASM({ if (Module.skyhangarSyncSave) Module.skyhangarSyncSave(); });
}

void Leave() {
    if (page->background) return;
    page->background = true;
    page->host->Background();
    SyncWhenWritten();
}

void Return() {
    if (!page->background) return;
    page->background = false;
    page->last = Now();
    page->owed = 0;
    page->host->Return();
    SyncWhenWritten();
}

void HandleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || page->fingerDown) break;
                page->mouseDown = true;
                page->router->Down(ToCanvas(float(e.button.x), float(e.button.y)), page->overlay);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !page->mouseDown) break;
                page->router->Move(ToCanvas(float(e.motion.x), float(e.motion.y)), page->overlay);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !page->mouseDown) break;
                page->mouseDown = false;
                page->router->Up(ToCanvas(float(e.button.x), float(e.button.y)), page->overlay);
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID || page->overlay.active()) break;
                const float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                if (notches != 0) page->host->input().Wheel(ToCanvas(float(mx), float(my)), notches);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int w = 1, h = 1;
                SDL_GetWindowSize(page->window, &w, &h);
                const Vec2 p = ToCanvas(e.tfinger.x * float(w), e.tfinger.y * float(h));
                if (e.type == SDL_FINGERDOWN) {
                    if (page->fingerDown || page->mouseDown) break;  // the first finger is the pointer
                    page->fingerDown = true;
                    page->primaryFinger = e.tfinger.fingerId;
                    page->router->Down(p, page->overlay);
                } else if (page->fingerDown && e.tfinger.fingerId == page->primaryFinger) {
                    if (e.type == SDL_FINGERMOTION) {
                        page->router->Move(p, page->overlay);
                    } else {
                        page->fingerDown = false;
                        page->router->Up(p, page->overlay);
                    }
                }
                break;
            }
            default:
                break;
        }
    }
}

// The page's keyboard follows the game's text focus: the page shows it (a phone's on-screen
// keyboard) while a field has the focus, and takes it away when the edit ends.
void FollowTextFocus() {
    const InputField* field = page->host->input().Focused();
    if (field == page->focusedField) return;
    page->focusedField = field;
    EM_ASM({ if (Module.skyhangarTextFocus) Module.skyhangarTextFocus($0); }, field != nullptr ? 1 : 0);
}

void ReportStats(double frameStart, double work) {
    page->workSum += work;
    page->workWorst = std::max(page->workWorst, work);
    ++page->statsFrames;
    if (frameStart - page->statsSince < 1.0) return;
    const double seconds = frameStart - page->statsSince;
    EM_ASM({ if (Module.skyhangarStats) Module.skyhangarStats($0, $1, $2); }, double(page->statsFrames) / seconds,
           page->workSum / double(page->statsFrames) * 1000.0, page->workWorst * 1000.0);
    page->statsSince = frameStart;
    page->workSum = page->workWorst = 0;
    page->statsFrames = 0;
}

// One animation frame of the browser: the input, as many fixed game frames as real time owes (at
// most four after a stall), a share of the painting ahead, and the picture.
void AnimationFrame() {
    const double frameStart = Now();
    HandleEvents();
    if (!page->background) {
        page->owed += std::min(frameStart - page->last, 0.25);
        int steps = 0;
        while (page->owed + 0.002 >= kFrame && steps < 4) {
            if (page->painter && !page->painter->done()) page->painter->HandOver(page->host->scene().resources());
            page->host->Frame(kFrame);
            ++page->gameFrames;
            page->adShownFor = page->services->ads->IsShowing() ? page->adShownFor + kFrame : 0;
            page->owed -= kFrame;
            ++steps;
        }
        if (steps == 4 || page->owed < -kFrame) page->owed = 0;
    }
    page->last = frameStart;
    SyncWhenWritten();

    page->overlay = page->callbacks.overlay();
    page->router->Refresh(page->overlay);
    FollowTextFocus();
    page->drawer->Draw(page->host->scene(), page->overlay.active() ? &page->overlay : nullptr);
    SDL_RenderPresent(page->renderer);
    if (!page->firstPicture) {
        page->firstPicture = true;
        EM_ASM({ if (Module.skyhangarFirstPicture) Module.skyhangarFirstPicture(); });
    }
    // Without threads the pictures not needed yet are painted here, with what is left of the frame.
    if (page->painter && !page->painter->done()) {
        const double left = kFrame * 0.6 - (Now() - frameStart);
        if (left > 0.001) page->painter->PaintFor(left);
    }
    ++page->frames;
    ReportStats(frameStart, Now() - frameStart);
}

void ShowStorageRefused() {
    if (page->storageRefused) ShowSaveNotice(page->host->scene(), StorageRefusedText());
}

// The page's answer for a named object: its path from the root, or a unique name among the shown
// objects (the hidden ones when none shows), as the scenario scripts name them.
Object* Named(const std::string& name) {
    Scene& scene = page->host->scene();
    if (name.find('/') != std::string::npos) return scene.Find(name);
    Object* shown = nullptr;
    Object* any = nullptr;
    int shownCount = 0;
    scene.ForEachObject([&](Object& o) {
        if (o.name() != name || o.destroyPending()) return;
        if (any == nullptr) any = &o;
        if (o.ActiveInHierarchy()) {
            ++shownCount;
            if (shown == nullptr) shown = &o;
        }
    });
    if (shownCount > 1) return nullptr;
    return shown != nullptr ? shown : any;
}

std::string answer;  // the text handed to the page; valid until the next call

// The page cannot show the game at all: the player reads why where the game would be.
int CannotStart(const std::string& why) {
    std::fprintf(stderr, "skyhangar: %s\n", why.c_str());
    EM_ASM({ if (Module.setStatus) Module.setStatus(UTF8ToString($0)); }, ("The game cannot start here: " + why).c_str());
    return 1;
}

int Start() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Keys go to the canvas only: what is typed into the page's own text box is the page's.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // The browser's Web Audio is always there (it starts at the player's first touch), unless the
    // page was asked for no sound (?sound=off).
    if (EM_ASM_INT({ return Module.skyhangarSoundOff ? 1 : 0; }) == 0) SDL_SetHint(SDL_HINT_AUDIODRIVER, "emscripten");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return CannotStart(std::string("the page cannot draw: ") + SDL_GetError());
    page = new Page;
    const int cssWidth = EM_ASM_INT({ return Module.skyhangarViewport ? Module.skyhangarViewport()[0] : 360; });
    const int cssHeight = EM_ASM_INT({ return Module.skyhangarViewport ? Module.skyhangarViewport()[1] : 640; });
    page->window = SDL_CreateWindow("Skyhangar", 0, 0, std::max(cssWidth, 90), std::max(cssHeight, 160),
                                    SDL_WINDOW_ALLOW_HIGHDPI);
    if (page->window == nullptr) return CannotStart(std::string("the page cannot draw: ") + SDL_GetError());
    const bool software = EM_ASM_INT({ return Module.skyhangarSoftware ? 1 : 0; }) != 0;
    if (!software)
        page->renderer = SDL_CreateRenderer(page->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (page->renderer == nullptr) page->renderer = SDL_CreateRenderer(page->window, -1, SDL_RENDERER_SOFTWARE);
    if (page->renderer == nullptr) return CannotStart(std::string("the page cannot draw: ") + SDL_GetError());
    page->drawer = std::make_unique<sdl::SceneRenderer>(page->renderer);

    // The save: the file the page loaded from the browser's storage, or, when the browser refused
    // it, a file that lives only as long as the page (the player is told).
    page->storageRefused = EM_ASM_INT({ return Module.skyhangarStorageRefused ? 1 : 0; }) != 0;
    std::optional<TextId> saveUnreadable;
    try {
        auto backend = std::make_unique<CountedBackend>(std::make_unique<SqliteStoreBackend>(kSaveFile, SaveWriters::Any));
        page->backend = backend.get();
        page->store = std::make_unique<Store>(std::move(backend));
    } catch (const StoreError& e) {
        // A save that cannot be read is left as it is in the browser's storage; the game plays on
        // a save in memory and says why.
        std::fprintf(stderr, "skyhangar: %s\n", e.what());
        page->backend = nullptr;
        page->store = Store::InMemory();
        saveUnreadable = SaveUnreadableText(e);
    }

    auto audio = std::make_unique<app::MixerAudioBackend>();
    app::MixerAudioBackend& mixer = *audio;
    const auto seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    page->services = std::make_unique<Services>(Services::Live(seed, std::move(audio)));
    // The browser's language is the system's for the game.
    page->services->locale = EM_ASM_INT({ return (navigator.language || "").toLowerCase().indexOf("zh") === 0 ? 1 : 0; }) != 0
                                 ? "zh"
                                 : "en";
    page->host = std::make_unique<GameHost>(*page->store, *page->services);
    mixer.SetResources(&page->host->scene().resources());
    if (EM_ASM_INT({ return Module.skyhangarDebug ? 1 : 0; }) != 0) ShowDebugTools(page->host->scene());
    ShowStorageRefused();
    if (saveUnreadable)
        ShowSaveNotice(page->host->scene(), std::string(page->host->scene().Require<::Strings>("the game's strings").Get(*saveUnreadable)));

    Services& services = *page->services;
    GameHost& host = *page->host;
    sdl::WindowCallbacks& cb = page->callbacks;
    cb.onPointerDown = [&host](Vec2 p) { host.input().PointerDown(p); };
    cb.onPointerMove = [&host](Vec2 p) { host.input().PointerMove(p); };
    cb.onPointerUp = [&host](Vec2 p) { host.input().PointerUp(p); };
    cb.overlay = [&services] {
        sdl::ServiceOverlay o;
        o.adShowing = services.ads->IsShowing();
        o.adElapsed = page->adShownFor;
        if (const auto* pending = services.purchases->Pending()) {
            o.purchasePending = true;
            o.purchaseTitle = pending->title;
            o.purchasePrice = pending->price;
        }
        return o;
    };
    cb.onAdClosed = [&services](bool finished) {
        services.ads->EndShown(finished ? AdFinishResult::Finished : AdFinishResult::Skipped);
    };
    cb.onPurchaseConfirm = [&services] { services.purchases->Confirm(); };
    cb.onPurchaseCancel = [&services] { services.purchases->Cancel(); };
    page->router = std::make_unique<sdl::PointerRouter>(cb);

    // No threads here: the pictures are painted on this one, the start page's before the first
    // frame and the rest a share of each frame.
    page->painter = std::make_unique<art::SpritePainter>(host.scene(), art::PaintOn::Caller);
    page->painter->WaitForFirst(host.scene().resources());
    page->last = page->statsSince = Now();
    SyncWhenWritten();
    emscripten_set_main_loop(AnimationFrame, 0, 0);
    return 0;
}

}  // namespace

// --- What the page's script calls -------------------------------------------------------------------

extern "C" {

// The page was hidden (another tab, the phone's home screen, the tab closing) / shown again.
EMSCRIPTEN_KEEPALIVE void skyhangar_page_hidden() {
    if (page != nullptr && page->host && !page->stopped) Leave();
}
EMSCRIPTEN_KEEPALIVE void skyhangar_page_shown() {
    if (page != nullptr && page->host && !page->stopped) Return();
}

// Game frames stepped so far (the page's test waits for frames between its touches).
EMSCRIPTEN_KEEPALIVE int skyhangar_frames() { return page != nullptr ? static_cast<int>(page->gameFrames) : 0; }

// The page's size in CSS pixels changed; the picture keeps the screen's own density.
EMSCRIPTEN_KEEPALIVE void skyhangar_resize(int cssWidth, int cssHeight) {
    if (page == nullptr || page->window == nullptr) return;
    SDL_SetWindowSize(page->window, std::max(cssWidth, 90), std::max(cssHeight, 160));
    if (page->drawer) page->drawer->ForgetTargetPixels();
}

// Text typed on the page's keyboard (a phone's on-screen one included), for the focused field.
EMSCRIPTEN_KEEPALIVE void skyhangar_text(const char* typed) {
    if (page == nullptr || !page->host) return;
    if (InputField* f = page->host->input().Focused()) f->Append(typed);
}
// 0: backspace, 1: enter.
EMSCRIPTEN_KEEPALIVE void skyhangar_key(int key) {
    if (page == nullptr || !page->host) return;
    InputField* f = page->host->input().Focused();
    if (f == nullptr) return;
    if (key == 1)
        page->host->input().Submit();
    else
        f->Backspace();
}

// Whether a text field the player can type into is at a point of the page (CSS pixels): the page
// opens its keyboard while the tap is still being handled, as phones ask.
EMSCRIPTEN_KEEPALIVE int skyhangar_text_field_at(float x, float y) {
    if (page == nullptr || !page->host) return 0;
    const Vec2 p = ToCanvas(x, y);
    int hit = 0;
    page->host->scene().ForEachObject([&](Object& o) {
        const auto* field = o.GetComponent<InputField>();
        if (field == nullptr || !field->enabled() || !o.ActiveInHierarchy()) return;
        const Vec2 half = o.Size() * 0.5f, at = o.WorldPosition();
        if (std::abs(p.x - at.x) <= half.x && std::abs(p.y - at.y) <= half.y) hit = 1;
    });
    return hit;
}

// The browser's storage took the last copy of the save (1) or refused it (0).
EMSCRIPTEN_KEEPALIVE void skyhangar_storage_result(int stored) {
    if (page == nullptr || !page->host) return;
    // A copy refused is tried again after the next commit that writes, which copies everything.
    const bool refused = stored == 0;
    if (refused == page->storageRefused) return;
    page->storageRefused = refused;
    ShowSaveNotice(page->host->scene(), refused ? StorageRefusedText() : std::string());
}

// For the page's test, as a scenario's dump reads the game: every saved value, as JSON.
EMSCRIPTEN_KEEPALIVE const char* skyhangar_store_json() {
    answer = "{}";
    if (page == nullptr || !page->store) return answer.c_str();
    Json all = Json::object();
    for (const auto& [key, value] : page->store->Values()) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            all[key] = *i;
        else if (const auto* f = std::get_if<float>(&value))
            all[key] = JsonFloat(*f);
        else if (const auto* s = std::get_if<std::string>(&value))
            all[key] = *s;
    }
    answer = all.dump();
    return answer.c_str();
}

// Writes saved values from a JSON object ({"key": 1, "other": "text", "rate": 1.5}, as the save
// tools bring a save in on the desktop), commits them and copies the save into the browser's
// storage. The game stops there, as the desktop game is not running while its save is replaced: the
// page is reloaded to play the save. The page's test starts its busiest screen so. Answers "" or
// what was wrong (nothing is then stopped).
EMSCRIPTEN_KEEPALIVE const char* skyhangar_import_keys(const char* json) {
    answer.clear();
    if (page == nullptr || !page->store || page->stopped) return answer.c_str();
    try {
        const Json keys = Json::parse(json);
        if (!keys.is_object()) throw std::runtime_error("not a JSON object");
        for (const auto& [key, value] : keys.items()) {
            if (value.is_number_integer())
                page->store->SetInt(key, value.get<std::int32_t>());
            else if (value.is_number())
                page->store->SetFloat(key, value.get<float>());
            else if (value.is_string())
                page->store->SetString(key, value.get<std::string>());
            else
                throw std::runtime_error("key \"" + key + "\" is neither a number nor a text");
        }
        page->store->CommitDurably();
        emscripten_cancel_main_loop();
        page->stopped = true;
        SyncWhenWritten();
    } catch (const std::exception& e) {
        answer = e.what();
    }
    return answer.c_str();
}

// For the page's test: a named object (as the scenario scripts name them) with whether it shows,
// where it is in CSS pixels of the page, and its text. {"found":false} when there is none.
EMSCRIPTEN_KEEPALIVE const char* skyhangar_object_json(const char* name) {
    Json o = Json::object();
    o["found"] = false;
    Object* found = page != nullptr && page->host ? Named(name) : nullptr;
    if (found != nullptr) {
        int w = 1, h = 1;
        SDL_GetWindowSize(page->window, &w, &h);
        const sdl::CanvasView view = sdl::CanvasView::Fit(w, h);
        const Vec2 half = found->Size() * 0.5f;
        const Vec2 topLeft = view.ToPixels(found->WorldPosition() + Vec2{-half.x, half.y});
        const Vec2 bottomRight = view.ToPixels(found->WorldPosition() + Vec2{half.x, -half.y});
        o["found"] = true;
        o["active"] = found->ActiveInHierarchy();
        o["x"] = (topLeft.x + bottomRight.x) * 0.5f;
        o["y"] = (topLeft.y + bottomRight.y) * 0.5f;
        o["width"] = bottomRight.x - topLeft.x;
        o["height"] = bottomRight.y - topLeft.y;  // pixels go down
        if (const auto* text = found->GetComponent<Text>()) o["text"] = text->text;
    }
    answer = o.dump();
    return answer.c_str();
}

}  // extern "C"

}  // namespace sky::web

int main() { return sky::web::Start(); }

#include "scene/MainScene.h"

#include "core/GameManager.h"
#include "core/MainBackground.h"
#include "core/OfflineEarnings.h"
#include "core/Popups.h"
#include "core/PlayerProgress.h"
#include "core/ActionLog.h"
#include "core/Wallet.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Widgets.h"
#include "presentation/PopupText.h"
#include "scene/GameHost.h"
#include "scene/MainScreen.h"
#include "scene/SaveNotice.h"
#include "scene/SceneKit.h"
#include "scene/art/SoundArt.h"
#include "scene/art/SpriteArt.h"

namespace sky {

namespace {

// The first-run balance: the game itself sets none.
constexpr const char* kStartingMoney = "500";

// What the runner's dump shows as the popup: the current popup's text while it is shown.
std::optional<std::string> ShownPopupText(const Ref<Popups>& popups) {
    if (!popups || popups->current() == nullptr) return std::nullopt;
    Object& popup = *popups->current();
    if (!popup.ActiveInHierarchy() || popup.destroyPending()) return std::nullopt;
    auto* text = popup.GetComponent<PopupText>();
    if (text == nullptr || !text->popupText) return std::nullopt;
    return text->popupText->text;
}

}  // namespace

void BuildMainScene(GameHost& host) {
    Scene& scene = host.scene();
    scene.resources().SetSpriteSource(art::MakeSprite);
    scene.resources().SetClipSource(art::MakeClip);
    RegisterPopupTemplates(scene);
    RegisterOfflinePanel(scene);
    RegisterPlayerPanel(scene);

    // Everything is built and wired first; then the whole tree wakes at once, the game manager
    // (on the root) first, as a loaded scene does.
    Scene::LifecyclePause pause(scene);
    Object& canvas = scene.CreateObject("Canvas");
    canvas.sizeDelta = {kCanvasWidth, kCanvasHeight};
    canvas.AddComponent<Canvas>();
    GameManager& gm = canvas.AddComponent<GameManager>();
    canvas.AddComponent<ActionLog>();
    Wallet& wallet = canvas.AddComponent<Wallet>();
    PlayerProgress& player = canvas.AddComponent<PlayerProgress>();
    OfflineEarnings& offline = canvas.AddComponent<OfflineEarnings>();
    Popups& popups = canvas.AddComponent<Popups>();
    // The parts find the hub, the wallet and the player's record through the scene, from the start.
    scene.Provide(gm);
    scene.Provide(wallet);
    scene.Provide(player);
    scene.Provide(offline);
    scene.Provide(popups);
    wallet.SetStartingMoney(Money::Digits(kStartingMoney));

    Object& bg = kit::Stretch(scene, canvas, "BG");
    // Its first component: it fits the background to the safe area before the rest of it wakes.
    MainBackground& background = bg.AddComponent<MainBackground>();
    scene.Provide(background);
    kit::Picture(bg, "ui/background", Color::White(), true);
    popups.popupParent = &bg;
    BuildTrackMarkers(scene, bg);
    BuildTopBar(scene, bg, gm);
    BuildTrack(scene, bg, gm);  // flight track
    BuildHangar(scene, bg, gm);
    RegisterTrackTemplates(scene);  // flight track
    // The player level and its gift boxes.
    BuildLevelBar(scene, bg, gm);
    // The airplane shop and the quick buy.
    BuildShopButtons(scene, bg, gm);
    BuildTaskButton(scene, bg, gm);  // the tasks
    BuildRewardEffects(scene, gm);   // the reward flights
    BuildDiamondShopButton(scene, bg);  // the diamond shop
    BuildSpeedButton(scene, bg, gm);  // the speed boost
    BuildWheelButton(scene, bg, gm);  // the lucky wheel
    BuildRankingButton(scene, bg, gm);  // the ranking
    BuildDebugPanel(scene, bg);

    Object& panels = kit::Stretch(scene, canvas, "HMIALL");
    gm.panelRoot = &panels;
    BuildGuidance(scene, canvas, bg, gm);
    BuildSoundPlayer(scene, canvas, gm);
    BuildStartPage(scene, canvas, gm);
    BuildSaveNotice(scene, canvas);  // over everything, hidden while saving works

    WireGame(scene, gm);
    host.popupText = [ref = Ref<Popups>(&popups)] { return ShownPopupText(ref); };
    pause.Release(canvas);
}

}  // namespace sky

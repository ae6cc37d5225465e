#pragma once
// The game manager: the hub of the main scene. It loads the saved game at creation (into the wallet,
// the player's record and itself), creates the standard panels in its first frame, keeps the
// open-panel list and the celebration queue, and runs the gift-box and idle-hint timers every frame.
// The economy is the wallet's (core/Wallet.h), the name and level the player's record's
// (core/PlayerProgress.h). The scene provides the manager: parts find it with
// scene().Require<GameManager>(...).
//
// Fields follow the game's own order. The manager sits below every other part of the game: it holds
// the panel root (where every panel is made, which goes with the open-panel list) and the idle hint;
// the other parts are found through the scene (its timers stop while the tutorial's dim, a
// core/TutorialDim.h, is shown). What it must ask of the parts above it asks through the requests
// below, which the scene wires. What happens to the economy it tells through its signals.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "core/ObjectList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"

class GameManager : public sky::Component {
public:
    sky::Ref<sky::Object> panelRoot;
    float sinceGiftBox = 0;
    float giftBoxPeriod = 0;
    sky::Ref<sky::Object> idleHint;
    float idleSeconds = 0;
    bool saveLoaded = false;
    ObjectList openPanels;
    ObjectList celebrationQueue;
    bool dragging = false;

    // Requests to the parts above the manager, wired by the scene.
    std::function<void()> createStandardPanels;  // start: the standard panels under panelRoot, in order
    std::function<void()> seedFirstAirplane;     // first run: a parked level-1 airplane in the first slot
    std::function<void(std::int32_t type, float fallSeconds)> boxDrop;  // a gift box with an airplane
    std::function<void()> boxDropAds;            // an advertisement gift box
    std::function<void()> levelEvaluate;         // the level manager takes in new progress
    std::function<void()> showDiamondPacks;      // the diamond-pack panel, once it has loaded
    // The tutorial: the start page went (a step starts or resumes); its gift box opened or the quick
    // buy bought while a step was shown (that step is done and the next one follows).
    std::function<void()> tutorialStart;
    std::function<void()> tutorialBoxOpened;
    std::function<void()> tutorialBought;

    // What happened, for whoever listens.
    sky::Signal<std::int32_t> airplaneObtained;           // an airplane of that level joined the hangar
    sky::Signal<> airplanesChanged;                       // the hangar's airplanes changed: recount them
    sky::Signal<sky::Object&> panelOpened;                // a panel was shown and joined the open-panel list

    // Every panel enters the open-panel list of its scene's manager when shown and leaves it when
    // hidden. A panel hidden while the scene is torn down, after the manager went, has nobody left
    // to tell.
    static void PanelShown(sky::Object& panel);
    // The component a panel or popup made from a template must carry, or a logic_error naming it.
    template <typename T>
    static T& PanelComponent(const sky::Object& panel) {
        T* c = panel.GetComponent<T>();
        if (c == nullptr) throw std::logic_error("'" + panel.name() + "' lacks the component the game manager needs");
        return *c;
    }
    static void PanelHidden(sky::Object& panel);

    void OpenPanel(sky::Object& obj);
    // A gift box with an airplane four levels below the best (at least 1), as a watched
    // advertisement gives; for binding to a control.
    void GiveAdBox();

    void LoadSavedGame();
    // Merge progress: `points` toward the next player level, which the level manager then takes in.
    void AddLevelProgress(std::int32_t points);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DropGiftBox();
};

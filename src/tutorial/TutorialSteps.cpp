#include "tutorial/TutorialSteps.h"

#include <stdexcept>
#include <string>

#include "core/GameFormatError.h"
#include "core/PlayerProgress.h"
#include "core/ActionLog.h"
#include "hangar/HangarSlot.h"
#include "hangar/HangarSlots.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "shops/QuickBuyButton.h"
#include "track/Airplane.h"
#include "track/RunwayOrigin.h"
#include "tutorial/GuidanceOverlay.h"


namespace {

HangarSlot& SlotAt(const sky::Scene& scene, std::size_t index) {
    const HangarSlots* hangar = scene.Service<HangarSlots>();
    if (hangar == nullptr || hangar->slotList.size() <= index || !hangar->slotList[index])
        throw std::logic_error("the tutorial needs hangar slot " + std::to_string(index + 1));
    return *hangar->slotList[index];
}

sky::Store& StoreOf(const sky::Scene& scene) { return scene.Require<sky::Store>("store"); }

}  // namespace

void TutorialSteps::Awake() {
    guidanceOverlay = object().GetComponent<GuidanceOverlay>();
    if (guidanceOverlay) guidanceOverlay->secondStep = [this] { GuidanceTwo(); };
    slots.clear();
}

void TutorialSteps::OnDestroy() {
    if (guidanceOverlay) guidanceOverlay->secondStep = nullptr;
    guidanceOverlay.reset();
    slots.clear();
}

GuidanceOverlay& TutorialSteps::Overlay() {
    if (!guidanceOverlay) throw std::logic_error("the tutorial needs its overlay, and the scene has none");
    return *guidanceOverlay;
}

void TutorialSteps::ResumeFromSave() {
    GuidanceOverlay& overlay = Overlay();
    sky::Store& store = StoreOf(overlay.scene());
    const std::string key(guidance::kRecordKey);
    if (!store.HasKey(key)) {
        // A new player: level 1 with an airplane in the first slot. A flying airplane stays in its
        // slot: step one starts all the same, and a tap on the lifted slot recalls the airplane for
        // the drag to the runway. An older game (a higher level, no airplane there) counts as done.
        const HangarSlot& first = SlotAt(scene(), 0);
        if (scene().Require<PlayerProgress>("the player's record").Level() == 1 && first.heldAirplane)
            GuidanceOne();
        else
            store.SetString(key, guidance::Record(GuidanceType::GuidanceThree, false));
        return;
    }
    const std::string saved = store.GetString(key);
    const std::size_t slash = saved.find('/');
    if (slash == std::string::npos || slash + 1 >= saved.size() || saved[slash + 1] < '0' || saved[slash + 1] > '9')
        throw GameFormatError(saved, "a tutorial record (a step's name, \"/\" and a flag)");
    if (saved[slash + 1] != '1') return;
    const std::string name = saved.substr(0, slash);
    const std::optional<GuidanceType> type = guidance::FromName(name);
    if (!type) throw GameFormatError(name, "the name of a tutorial step");
    switch (*type) {
        case GuidanceType::GuidanceOne: GuidanceOne(); break;
        case GuidanceType::GuidanceTwo: GuidanceTwo(); break;
        case GuidanceType::GuidanceThree: GuidanceThree(); break;
        case GuidanceType::GuidanceFour: GuidanceFour(); break;
    }
}

// Set up, shown (which saves "/1"), logged. The log names the steps in the order they are played,
// so the buy step is logged as the third and the merge step as the fourth.
void TutorialSteps::Show(GuidanceType type, sky::Object& obj, sky::Object& goal, std::string_view logged) {
    GuidanceOverlay& overlay = Overlay();
    overlay.ShowStep(type, obj, goal);
    overlay.SetEnabled(true);
    ActionLog::Record(scene(), "Guidance", sky::EventParams{{std::string(logged), ""}});
}

void TutorialSteps::GuidanceOne() {
    if (!scene().Service<RunwayOrigin>()) throw std::logic_error("the tutorial needs the runway origin");
    Show(GuidanceType::GuidanceOne, SlotAt(scene(), 0).object(), scene().Service<RunwayOrigin>()->object(), "GuidanceOne");
}

void TutorialSteps::GuidanceTwo() {
    sky::Object& second = SlotAt(scene(), 1).object();
    Show(GuidanceType::GuidanceTwo, second, second, "GuidanceTwo");
}

void TutorialSteps::GuidanceFour() {
    if (!scene().Service<QuickBuyButton>()) throw std::logic_error("the tutorial needs the quick buy");
    sky::Object& buy = scene().Service<QuickBuyButton>()->object();
    Show(GuidanceType::GuidanceFour, buy, buy, "GuidanceThree");
}

void TutorialSteps::GuidanceThree() {
    const std::optional<Pair> pair = MergePair(scene(), slots);
    if (!pair) {
        // Nothing to merge (a restart into this step after the pair went): the overlay would have
        // nothing to point at and the player would be stuck under it. The step counts as done.
        StoreOf(scene()).SetString(std::string(guidance::kRecordKey), guidance::Record(GuidanceType::GuidanceThree, false));
        return;
    }
    Show(GuidanceType::GuidanceThree, pair->first->object(), pair->second->object(), "GuidanceFour");
}

std::optional<TutorialSteps::Pair> TutorialSteps::MergePair(const sky::Scene& scene,
                                                                std::vector<sky::Ref<HangarSlot>>& scratch) {
    scratch.clear();
    if (const HangarSlots* hangar = scene.Service<HangarSlots>())
        for (const auto& grid : hangar->slotList) {
            if (!grid || !grid->object().activeSelf() || !grid->heldAirplane || grid->inFlight) continue;
            const sky::Object* root = grid->heldAirplane->parent();
            if (root == nullptr || !root->activeSelf() || grid->Move() == nullptr) continue;
            scratch.push_back(grid);
        }
    int best = 0;
    std::optional<Pair> pair;
    for (std::size_t i = 0; i < scratch.size(); ++i) {
        const int level = scratch[i]->Move()->airplaneLevel;
        if (level <= best) continue;
        for (std::size_t j = i + 1; j < scratch.size(); ++j)
            if (scratch[j]->Move()->airplaneLevel == level) {
                best = level;
                pair = Pair{scratch[i], scratch[j]};
            }
    }
    return pair;
}

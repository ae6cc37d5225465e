#include "hangar/AirplaneDrag.h"

#include <stdexcept>
#include <utility>

#include "core/AudioPlayer.h"
#include "core/EconomyLedger.h"
#include "core/GameManager.h"
#include "core/Wallet.h"
#include "core/PlayerProgress.h"
#include "core/MoneySystem.h"
#include "core/ActionLog.h"
#include "hangar/HangarSlot.h"
#include "hangar/MaxLevelProgressBar.h"
#include "hangar/HangarSlots.h"
#include "hangar/HangarNames.h"
#include "hangar/AirplaneCatalogue.h"
#include "hangar/NewAirplaneShowcase.h"
#include "platform/input/Pointer.h"
#include "platform/input/Raycast.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenSystem.h"
#include "track/Airplane.h"
#include "track/RunwayOrigin.h"

namespace {

constexpr float kSwingOffset = 70;
constexpr double kSwingHalf = 0.25;
constexpr double kMergeWait = 0.5;
// Alpha 155/255 while two airplanes change places.
constexpr sky::Color kSwapTint{1, 1, 1, 0.60784316f};

AudioPlayer* Audio(const sky::Scene& scene) { return scene.Service<AudioPlayer>(); }

int LevelOf(const HangarSlot& grid) {
    Airplane* move = grid.Move();
    if (move == nullptr) throw std::logic_error("a slot's airplane has no AirplaneMove");
    return move->airplaneLevel;
}

// Part of an airplane: the object or one of its parents is an airplane's root.
bool PartOfAirplane(const sky::Object& object) {
    for (const sky::Object* o = &object; o != nullptr; o = o->parent())
        if (o->CompareTag(kAirplaneTag)) return true;
    return false;
}

// Moves an airplane's root into a slot, centred.
void PutInto(sky::Object& airplaneRoot, HangarSlot& grid) {
    airplaneRoot.SetParent(&grid.object(), false);
    airplaneRoot.anchoredPosition = {0, 0};
}

}  // namespace

void AirplaneDrag::Start() {
    if (const HangarSlots* hangar = scene().Service<HangarSlots>()) recycleBin = hangar->recycleBin;
    if (recycleBin) recycleBinScale = recycleBin->localScale;
}

void AirplaneDrag::Log(std::string_view category, std::string key, std::string value) {
    ActionLog::Record(scene(), category, sky::EventParams{{std::move(key), std::move(value)}});
}

bool AirplaneDrag::InMerge(const sky::Object* airplaneRoot) const {
    return airplaneRoot != nullptr && (mergeSource == airplaneRoot || mergeTarget == airplaneRoot);
}

bool AirplaneDrag::Draggable(const HangarSlot& grid) const {
    // A boxed airplane stays hidden in its slot until the box opens.
    if (grid.hasBox) return false;
    return grid.heldAirplane && !grid.inFlight && !InMerge(grid.AirplaneRoot());
}

// Drag begin -----------------------------------------------------------------------------------------

void AirplaneDrag::OnBeginDrag(const sky::PointerEvent& e) {
    GameManager& gm = scene().Require<GameManager>("the airplane drag");
    gm.dragging = true;
    dragOverSlot.reset();
    if (e.pointerId != sky::kPrimaryPointer || e.hovered == nullptr) return;
    dragStartSlot = e.hovered;
    HangarSlot* grid = e.hovered->GetComponent<HangarSlot>();
    if (grid == nullptr) return;
    dragOverSlot = grid;
    if (!Draggable(*grid)) return;
    if (recycleBin)
        sky::Tweens(scene()).Scale(*recycleBin, recycleBinScale * 1.2f, 0.4);
    ShowMergeHints(*grid, LevelOf(*grid));
}

void AirplaneDrag::ShowMergeHints(const HangarSlot& dragged, int level) {
    if (scene().Service<HangarSlots>()) {
        for (const auto& grid : scene().Service<HangarSlots>()->slotList) {
            // A boxed airplane of the level lights its frame too, though its box still refuses the drop.
            if (!grid || !grid->object().activeSelf() || !grid->heldAirplane || grid->inFlight) continue;
            if (LevelOf(*grid) != level) continue;
            if (sky::Object* box = grid->object().FindChild("alikebox")) box->SetActive(true);
        }
    }
    if (sky::Object* own = dragged.object().FindChild("alikebox")) own->SetActive(false);
}

void AirplaneDrag::HideMergeHints() {
    if (!scene().Service<HangarSlots>()) return;
    for (const auto& grid : scene().Service<HangarSlots>()->slotList)
        if (grid)
            if (sky::Object* box = grid->object().FindChild("alikebox")) box->SetActive(false);
}

// Drag move ------------------------------------------------------------------------------------------

void AirplaneDrag::OnDrag(const sky::PointerEvent& e) {
    if (e.pointerId != sky::kPrimaryPointer || !dragOverSlot || !Draggable(*dragOverSlot)) return;
    HangarSlot& grid = *dragOverSlot;
    grid.dragging = true;
    grid.heldAirplane->anchoredPosition = sky::ScreenToLocal(grid.object(), e.position);
}

// Drag end: the decision tree ------------------------------------------------------------------------

void AirplaneDrag::OnEndDrag(const sky::PointerEvent& e) {
    scene().Require<GameManager>("the airplane drag").dragging = false;
    if (e.pointerId != sky::kPrimaryPointer || !dragOverSlot || !Draggable(*dragOverSlot)) return;
    HangarSlot& source = *dragOverSlot;
    if (recycleBin) sky::Tweens(scene()).Scale(*recycleBin, recycleBinScale, 0.2);
    HideMergeHints();
    sky::Object* const dropped = DropTarget(e);
    dragEndSlot = dropped;
    const int level = LevelOf(source);

    if (dropped == nullptr) {
        Log("Drag", "airplane" + std::to_string(level), "-> null");
        SnapBack(source);
        return;
    }
    sky::Object& over = *dropped;
    // Flight track: a drop on the runway launches the airplane when there is room; a full runway is
    // only logged.
    if (over.CompareTag(kRunwayTag)) {
        RunwayOrigin* runway = over.GetComponent<RunwayOrigin>();
        if (runway == nullptr) runway = scene().Service<RunwayOrigin>();
        if (runway != nullptr && runway->HasRoom()) {
            Launch(source, *runway);
        } else {
            Log("Drag", "airplane" + std::to_string(level), "-> Trackorigin_max");
            SnapBack(source);
        }
        return;
    }
    if (over.CompareTag(kRecycleBinTag)) {
        Recycle(source);
        return;
    }
    HangarSlot* target = over.GetComponent<HangarSlot>();
    if (target == nullptr) {
        // Another control: back to the slot, without a log entry.
        source.heldAirplane->anchoredPosition = {0, 0};
        source.dragging = false;
        return;
    }
    if (target->heldAirplane) {
        DropOnAirplane(source, *target);
        source.dragging = false;
        return;
    }
    DropOnEmpty(source, *target);
}

// Flyers catch the pointer for their tap, and every flight starts at the runway's centre, where the
// next airplane is dropped: a drop whose point lies on the runway is a drop on the runway, whatever
// flies over it at that moment. Anything else under the point is what it was.
sky::Object* AirplaneDrag::DropTarget(const sky::PointerEvent& e) {
    if (e.hovered == nullptr || !PartOfAirplane(*e.hovered)) return e.hovered;
    for (sky::Object* hit : sky::RaycastAll(scene(), e.position)) {
        if (PartOfAirplane(*hit)) continue;
        return hit->CompareTag(kRunwayTag) ? hit : e.hovered;
    }
    return e.hovered;
}

void AirplaneDrag::SnapBack(HangarSlot& source) {
    if (source.heldAirplane) source.heldAirplane->anchoredPosition = {0, 0};
    source.dragging = false;
}

// Flight track: the launch onto the runway.
void AirplaneDrag::Launch(HangarSlot& source, RunwayOrigin& runway) {
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    Airplane& move = *source.Move();
    // A recall still finishing (its last 0.3 s) is over: this launch is what the airplane does now.
    source.CancelInvoke("MarkLanded");
    runway.PlaceAtStart(*source.heldAirplane);
    move.Launch();
    source.inFlight = true;
    source.dragging = false;
    source.SaveContent();
    runway.RefreshLamps();
    wallet.AddIncome(move.money);
    if (AudioPlayer* audio = Audio(scene())) audio->PlayTakeOff();
    runway.PlayLaunchBurst();
    Log("Drag", "airplane" + std::to_string(move.airplaneLevel), "-> move");
}

void AirplaneDrag::Recycle(HangarSlot& source) {
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    Airplane& move = *source.Move();
    const int level = move.airplaneLevel;
    wallet.EarnMoney(move.money);
    ledger::Earned(scene(), ledger::Currency::Money, "recycling", move.money);
    scene().Destroy(*source.AirplaneRoot());
    // The emptied slot is saved in the frame that pays for it: a game killed after this frame has
    // the money and not the airplane, never both.
    source.FindAirplane();
    if (recycleBin && scene().resources().HasTemplate(kRecycleEffectTemplate)) {
        sky::Object& burst = scene().resources().Instantiate(kRecycleEffectTemplate, recycleBin->parent());
        burst.SetWorldPosition(recycleBin->WorldPosition());
    }
    if (AudioPlayer* audio = Audio(scene())) audio->PlayRecycle();
    Log("Drag", "airplane" + std::to_string(level), "-> DestoryAirplane");
    Invoke("DelayedMergeBurst", 0.4, [this] { DelayedMergeBurst(); });
    Invoke("DelayedRereadSlots", 0.1, [this, slot = sky::Ref<HangarSlot>(&source)] {
        if (slot) DelayedRereadSlots(*slot);
    });
}

void AirplaneDrag::DelayedMergeBurst() {
    if (AudioPlayer* audio = Audio(scene())) audio->PlayLapCoin();
}

void AirplaneDrag::DelayedRereadSlots(HangarSlot& source) {
    source.FindAirplane();
    if (auto* progress = scene().Service<MaxLevelProgressBar>()) progress->RecountWeights();
}

void AirplaneDrag::DropOnAirplane(HangarSlot& source, HangarSlot& target) {
    // A flying airplane, the dragged slot itself, a boxed slot, or an airplane already spoken for by
    // a merge: back to the slot, without a log entry.
    if (target.inFlight || target.dragging || target.hasBox || InMerge(target.AirplaneRoot())) {
        SnapBack(source);
        return;
    }
    const int level = LevelOf(source);
    if (LevelOf(target) == level) {
        if (level == AirplaneCatalogue::kMaxLevel || merging()) {
            SnapBack(source);
            return;
        }
        Merge(source, target, level);
        return;
    }
    Swap(source, target);
}

void AirplaneDrag::Merge(HangarSlot& source, HangarSlot& target, int level) {
    sky::Object& dragged = *source.AirplaneRoot();
    sky::Object& other = *target.AirplaneRoot();
    mergeSource = &dragged;
    mergeTarget = &other;
    source.heldAirplane->anchoredPosition = {0, 0};
    PutInto(dragged, target);
    source.dragging = false;
    // The departing airplane no longer belongs to its old slot: a drag from there finds it empty.
    source.ReleaseDeparting();

    auto& tweens = sky::Tweens(scene());
    sky::Object& draggedPlane = *dragged.FindChild("airplaneOneself");
    sky::Object& otherPlane = *other.FindChild("airplaneOneself");
    tweens.NewSequence()
        .Append(tweens.LocalMove(draggedPlane, {-kSwingOffset, 0}, kSwingHalf))
        .Append(tweens.LocalMove(draggedPlane, {0, 0}, kSwingHalf));
    tweens.NewSequence()
        .Append(tweens.LocalMove(otherPlane, {kSwingOffset, 0}, kSwingHalf))
        .Append(tweens.LocalMove(otherPlane, {0, 0}, kSwingHalf));
    Log("Drag", "airplane" + std::to_string(level), "-> synthesis");
    StartRoutine("FinishMerge", FinishMerge(&target, level + 1, &source));
}

void AirplaneDrag::Swap(HangarSlot& source, HangarSlot& target) {
    sky::Object& dragged = *source.AirplaneRoot();
    sky::Object& other = *target.AirplaneRoot();
    source.heldAirplane->anchoredPosition = {0, 0};
    PutInto(dragged, target);
    PutInto(other, source);
    source.FindAirplane();
    target.FindAirplane();

    auto& tweens = sky::Tweens(scene());
    sky::Image* inSource = source.heldAirplane->GetComponent<sky::Image>();
    sky::Image* inTarget = target.heldAirplane->GetComponent<sky::Image>();
    if (inSource != nullptr) inSource->color = kSwapTint;
    if (inTarget != nullptr) inTarget->color = kSwapTint;
    sky::Sequence fade = tweens.NewSequence();
    fade.AppendInterval(0.15);
    if (inSource != nullptr) fade.Append(tweens.Fade(*inSource, 1, 0));
    if (inTarget != nullptr) fade.Append(tweens.Fade(*inTarget, 1, 0));

    for (HangarSlot* grid : {&source, &target}) {
        sky::Object& plane = *grid->heldAirplane;
        sky::Sequence pulse = tweens.NewSequence();
        pulse.Append(tweens.Scale(plane, 1.8f, 0.1).SetEase(sky::Ease::Linear))
            .Append(tweens.Scale(plane, 1.0f, 0.1).SetEase(sky::Ease::Linear));
        grid->HoldScale(pulse);
    }
    Log("Drag", "airplane" + std::to_string(LevelOf(source)), "-> transposition ->" + std::to_string(LevelOf(target)));
    if (AudioPlayer* audio = Audio(scene())) audio->PlayExchange();
}

void AirplaneDrag::DropOnEmpty(HangarSlot& source, HangarSlot& target) {
    // A slot whose airplane is away in a merge is not free until the merge ends.
    if (target.departing()) {
        SnapBack(source);
        return;
    }
    Log("Drag", "airplane" + std::to_string(LevelOf(source)), "-> null grid");
    source.heldAirplane->anchoredPosition = {0, 0};
    PutInto(*source.AirplaneRoot(), target);
    source.FindAirplane();
    target.FindAirplane();
    source.dragging = false;
}

// The merge routine ----------------------------------------------------------------------------------

sky::Routine AirplaneDrag::FinishMerge(sky::Ref<HangarSlot> modelgridother, int objtype, sky::Ref<HangarSlot> source) {
    // This merge's own two airplanes: by the time the wait is over another merge may have begun
    // (the fields then name its airplanes), and these must go all the same.
    const sky::Ref<sky::Object> first = mergeSource;
    const sky::Ref<sky::Object> second = mergeTarget;
    co_await sky::WaitSeconds(kMergeWait);
    if (first) scene().Destroy(*first);
    if (second) scene().Destroy(*second);
    if (source) {
        // The departed slot is saved empty in the frame that saves the new airplane below, so no
        // committed frame holds both the new airplane and one of the two it was made from.
        source->EndDeparture();
        source->FindAirplane();
        source->DelayedFindAirplane();
    }
    if (!modelgridother) co_return;
    HangarSlot& target = *modelgridother;
    sky::Resources& resources = scene().resources();
    if (resources.HasTemplate(kMergeEffectTemplate)) {
        sky::Object& effect = resources.Instantiate(kMergeEffectTemplate, &target.object());
        effect.anchoredPosition = {0, 0};
    }

    sky::Object& airplane = resources.Instantiate(kAirplaneTemplate, &target.object());
    airplane.anchoredPosition = {0, 0};
    sky::Object& plane = *airplane.FindChild("airplaneOneself");
    plane.GetComponent<Airplane>()->airplaneLevel = objtype;
    const sky::Vec2 rest = plane.localScale;
    auto& tweens = sky::Tweens(scene());
    sky::Sequence pulse = tweens.NewSequence();
    pulse.Append(tweens.Scale(plane, rest * 1.3f, 0.2)).Append(tweens.Scale(plane, rest, 0.1));
    target.FindAirplane();
    target.HoldScale(pulse);

    GameManager& gm = scene().Require<GameManager>("the airplane drag");
    NewAirplaneShowcase* showcase = scene().Service<NewAirplaneShowcase>();
    if (objtype == scene().Require<PlayerProgress>("the player's record").BestAirplane() + 1 && showcase != nullptr) {
        AirplaneCatalogue::FillShowcase(objtype, *showcase);
        gm.openPanels.Add(showcase->object());
        Log("MaxAirplane", "MaxAirplane :" + std::to_string(scene().Require<PlayerProgress>("the player's record").BestAirplane()), "lv :" + std::to_string(scene().Require<PlayerProgress>("the player's record").Level()));
    }
    if (AudioPlayer* audio = Audio(scene())) audio->PlayMerge();
    gm.airplaneObtained.Invoke(objtype);
    scene().Require<PlayerProgress>("the player's record").ReachAirplane(objtype);
    if (auto* progress = scene().Service<MaxLevelProgressBar>()) progress->ResetIfHighest(objtype - 1);
    // The player level: saves "level" and "leveltempo" and may queue the level-up panel.
    gm.AddLevelProgress(objtype - 1);
    Invoke("DelayedLevelEvaluate", 0.02, [this] { DelayedLevelEvaluate(); });
}

void AirplaneDrag::DelayedLevelEvaluate() {
    GameManager& gm = scene().Require<GameManager>("the airplane drag");
    if (!gm.openPanels.empty())
        if (sky::Object* head = gm.openPanels[0]) head->SetActive(true);
    // Only the finished merge's airplanes are let go (they are gone by now): a merge begun meanwhile
    // keeps its own.
    if (mergeSource && mergeSource->destroyPending()) mergeSource.reset();
    if (mergeTarget && mergeTarget->destroyPending()) mergeTarget.reset();
}

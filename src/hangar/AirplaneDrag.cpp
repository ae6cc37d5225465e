#include "hangar/AirplaneDrag.h"

#include <stdexcept>
#include <utility>

#include "core/EconomyLedger.h"
#include "core/GameManage.h"
#include "core/Wallet.h"
#include "core/PlayerProgress.h"
#include "core/MoneySystem.h"
#include "core/RecordPlayerActions.h"
#include "hangar/AirplaneGrid.h"
#include "hangar/AirplaneProgressbar.h"
#include "hangar/Gridmanage.h"
#include "hangar/HangarNames.h"
#include "hangar/ResourcesAirplane.h"
#include "hangar/TexiaoMaxairplane.h"
#include "platform/input/Pointer.h"
#include "platform/input/Raycast.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenSystem.h"
#include "track/AirplaneMove.h"
#include "track/Trackorigin.h"

namespace {

constexpr float kSwingOffset = 70;
constexpr double kSwingHalf = 0.25;
constexpr double kMergeWait = 0.5;
// Alpha 155/255 while two airplanes change places.
constexpr sky::Color kSwapTint{1, 1, 1, 0.60784316f};

AudioManage* Audio(const sky::Scene& scene) { return scene.Service<AudioManage>(); }

int LevelOf(const AirplaneGrid& grid) {
    AirplaneMove* move = grid.Move();
    if (move == nullptr) throw std::logic_error("a slot's airplane has no AirplaneMove");
    return move->airplaneType;
}

// Part of an airplane: the object or one of its parents is an airplane's root.
bool PartOfAirplane(const sky::Object& object) {
    for (const sky::Object* o = &object; o != nullptr; o = o->parent())
        if (o->CompareTag(kAirplaneTag)) return true;
    return false;
}

// Moves an airplane's root into a slot, centred.
void PutInto(sky::Object& airplaneRoot, AirplaneGrid& grid) {
    airplaneRoot.SetParent(&grid.object(), false);
    airplaneRoot.anchoredPosition = {0, 0};
}

}  // namespace

void AirplaneDrag::Start() {
    if (const Gridmanage* hangar = scene().Service<Gridmanage>()) destoryAirplane = hangar->destoryAirplane;
    if (destoryAirplane) destoryAirplaneScale = destoryAirplane->localScale;
}

void AirplaneDrag::Log(std::string_view category, std::string key, std::string value) {
    RecordPlayerActions::Record(scene(), category, sky::EventParams{{std::move(key), std::move(value)}});
}

bool AirplaneDrag::InMerge(const sky::Object* airplaneRoot) const {
    return airplaneRoot != nullptr && (destory1 == airplaneRoot || destory2 == airplaneRoot);
}

bool AirplaneDrag::Draggable(const AirplaneGrid& grid) const {
    // A boxed airplane stays hidden in its slot until the box opens.
    if (grid.boxbool) return false;
    return grid.airplaneOneself && !grid.moveBeing && !InMerge(grid.AirplaneRoot());
}

// Drag begin -----------------------------------------------------------------------------------------

void AirplaneDrag::OnBeginDrag(const sky::PointerEvent& e) {
    GameManage& gm = scene().Require<GameManage>("the airplane drag");
    gm.dragbool = true;
    curDragobj.reset();
    if (e.pointerId != sky::kPrimaryPointer || e.hovered == nullptr) return;
    beginDragobj = e.hovered;
    AirplaneGrid* grid = e.hovered->GetComponent<AirplaneGrid>();
    if (grid == nullptr) return;
    curDragobj = grid;
    if (!Draggable(*grid)) return;
    if (destoryAirplane)
        sky::Tweens(scene()).Scale(*destoryAirplane, destoryAirplaneScale * 1.2f, 0.4);
    ShowAlikeboxes(*grid, LevelOf(*grid));
}

void AirplaneDrag::ShowAlikeboxes(const AirplaneGrid& dragged, int level) {
    if (scene().Service<Gridmanage>()) {
        for (const auto& grid : scene().Service<Gridmanage>()->airplaneGrids) {
            // A boxed airplane of the level lights its frame too, though its box still refuses the drop.
            if (!grid || !grid->object().activeSelf() || !grid->airplaneOneself || grid->moveBeing) continue;
            if (LevelOf(*grid) != level) continue;
            if (sky::Object* box = grid->object().FindChild("alikebox")) box->SetActive(true);
        }
    }
    if (sky::Object* own = dragged.object().FindChild("alikebox")) own->SetActive(false);
}

void AirplaneDrag::HideAlikeboxes() {
    if (!scene().Service<Gridmanage>()) return;
    for (const auto& grid : scene().Service<Gridmanage>()->airplaneGrids)
        if (grid)
            if (sky::Object* box = grid->object().FindChild("alikebox")) box->SetActive(false);
}

// Drag move ------------------------------------------------------------------------------------------

void AirplaneDrag::OnDrag(const sky::PointerEvent& e) {
    if (e.pointerId != sky::kPrimaryPointer || !curDragobj || !Draggable(*curDragobj)) return;
    AirplaneGrid& grid = *curDragobj;
    grid.dragbool = true;
    grid.airplaneOneself->anchoredPosition = sky::ScreenToLocal(grid.object(), e.position);
}

// Drag end: the decision tree ------------------------------------------------------------------------

void AirplaneDrag::OnEndDrag(const sky::PointerEvent& e) {
    scene().Require<GameManage>("the airplane drag").dragbool = false;
    if (e.pointerId != sky::kPrimaryPointer || !curDragobj || !Draggable(*curDragobj)) return;
    AirplaneGrid& source = *curDragobj;
    if (destoryAirplane) sky::Tweens(scene()).Scale(*destoryAirplane, destoryAirplaneScale, 0.2);
    HideAlikeboxes();
    sky::Object* const dropped = DropTarget(e);
    endDragobj = dropped;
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
        Trackorigin* runway = over.GetComponent<Trackorigin>();
        if (runway == nullptr) runway = scene().Service<Trackorigin>();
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
    AirplaneGrid* target = over.GetComponent<AirplaneGrid>();
    if (target == nullptr) {
        // Another control: back to the slot, without a log entry.
        source.airplaneOneself->anchoredPosition = {0, 0};
        source.dragbool = false;
        return;
    }
    if (target->airplaneOneself) {
        DropOnAirplane(source, *target);
        source.dragbool = false;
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

void AirplaneDrag::SnapBack(AirplaneGrid& source) {
    if (source.airplaneOneself) source.airplaneOneself->anchoredPosition = {0, 0};
    source.dragbool = false;
}

// Flight track: the launch onto the runway.
void AirplaneDrag::Launch(AirplaneGrid& source, Trackorigin& runway) {
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    AirplaneMove& move = *source.Move();
    // A recall still finishing (its last 0.3 s) is over: this launch is what the airplane does now.
    source.CancelInvoke("Setmovebeing");
    runway.PlaceAtStart(*source.airplaneOneself);
    move.Launch();
    source.moveBeing = true;
    source.dragbool = false;
    source.AirplaneStored();
    runway.GetMarqueeAirplaneNumber();
    wallet.AddIncome(move.money);
    if (AudioManage* audio = Audio(scene())) audio->FlyawayAudio();
    runway.TrackoriginTexiao();
    Log("Drag", "airplane" + std::to_string(move.airplaneType), "-> move");
}

void AirplaneDrag::Recycle(AirplaneGrid& source) {
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    AirplaneMove& move = *source.Move();
    const int level = move.airplaneType;
    wallet.EarnMoney(move.money);
    ledger::Earned(ledger::Currency::Money, "recycling", move.money);
    scene().Destroy(*source.AirplaneRoot());
    // The emptied slot is saved in the frame that pays for it: a game killed after this frame has
    // the money and not the airplane, never both.
    source.GetchildAirplane();
    if (destoryAirplane && scene().resources().HasTemplate(kRecycleEffectTemplate)) {
        sky::Object& burst = scene().resources().Instantiate(kRecycleEffectTemplate, destoryAirplane->parent());
        burst.SetWorldPosition(destoryAirplane->WorldPosition());
    }
    if (AudioManage* audio = Audio(scene())) audio->TrashAudio();
    Log("Drag", "airplane" + std::to_string(level), "-> DestoryAirplane");
    Invoke("Yanshiteixao", 0.4, [this] { Yanshiteixao(); });
    Invoke("Yanshigetairplane", 0.1, [this, slot = sky::Ref<AirplaneGrid>(&source)] {
        if (slot) Yanshigetairplane(*slot);
    });
}

void AirplaneDrag::Yanshiteixao() {
    if (AudioManage* audio = Audio(scene())) audio->EndpointmoneyAudio();
}

void AirplaneDrag::Yanshigetairplane(AirplaneGrid& source) {
    source.GetchildAirplane();
    if (auto* progress = scene().Service<AirplaneProgressbar>()) progress->GetAllAirplanetype();
}

void AirplaneDrag::DropOnAirplane(AirplaneGrid& source, AirplaneGrid& target) {
    // A flying airplane, the dragged slot itself, a boxed slot, or an airplane already spoken for by
    // a merge: back to the slot, without a log entry.
    if (target.moveBeing || target.dragbool || target.boxbool || InMerge(target.AirplaneRoot())) {
        SnapBack(source);
        return;
    }
    const int level = LevelOf(source);
    if (LevelOf(target) == level) {
        if (level == ResourcesAirplane::kMaxLevel || merging()) {
            SnapBack(source);
            return;
        }
        Merge(source, target, level);
        return;
    }
    Swap(source, target);
}

void AirplaneDrag::Merge(AirplaneGrid& source, AirplaneGrid& target, int level) {
    sky::Object& dragged = *source.AirplaneRoot();
    sky::Object& other = *target.AirplaneRoot();
    destory1 = &dragged;
    destory2 = &other;
    source.airplaneOneself->anchoredPosition = {0, 0};
    PutInto(dragged, target);
    source.dragbool = false;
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
    StartRoutine("Destroyhecheng", Destroyhecheng(&target, level + 1, &source));
}

void AirplaneDrag::Swap(AirplaneGrid& source, AirplaneGrid& target) {
    sky::Object& dragged = *source.AirplaneRoot();
    sky::Object& other = *target.AirplaneRoot();
    source.airplaneOneself->anchoredPosition = {0, 0};
    PutInto(dragged, target);
    PutInto(other, source);
    source.GetchildAirplane();
    target.GetchildAirplane();

    auto& tweens = sky::Tweens(scene());
    sky::Image* inSource = source.airplaneOneself->GetComponent<sky::Image>();
    sky::Image* inTarget = target.airplaneOneself->GetComponent<sky::Image>();
    if (inSource != nullptr) inSource->color = kSwapTint;
    if (inTarget != nullptr) inTarget->color = kSwapTint;
    sky::Sequence fade = tweens.NewSequence();
    fade.AppendInterval(0.15);
    if (inSource != nullptr) fade.Append(tweens.Fade(*inSource, 1, 0));
    if (inTarget != nullptr) fade.Append(tweens.Fade(*inTarget, 1, 0));

    for (AirplaneGrid* grid : {&source, &target}) {
        sky::Object& plane = *grid->airplaneOneself;
        sky::Sequence pulse = tweens.NewSequence();
        pulse.Append(tweens.Scale(plane, 1.8f, 0.1).SetEase(sky::Ease::Linear))
            .Append(tweens.Scale(plane, 1.0f, 0.1).SetEase(sky::Ease::Linear));
        grid->HoldScale(pulse);
    }
    Log("Drag", "airplane" + std::to_string(LevelOf(source)), "-> transposition ->" + std::to_string(LevelOf(target)));
    if (AudioManage* audio = Audio(scene())) audio->ExchangeAudio();
}

void AirplaneDrag::DropOnEmpty(AirplaneGrid& source, AirplaneGrid& target) {
    // A slot whose airplane is away in a merge is not free until the merge ends.
    if (target.departing()) {
        SnapBack(source);
        return;
    }
    Log("Drag", "airplane" + std::to_string(LevelOf(source)), "-> null grid");
    source.airplaneOneself->anchoredPosition = {0, 0};
    PutInto(*source.AirplaneRoot(), target);
    source.GetchildAirplane();
    target.GetchildAirplane();
    source.dragbool = false;
}

// The merge routine ----------------------------------------------------------------------------------

sky::Routine AirplaneDrag::Destroyhecheng(sky::Ref<AirplaneGrid> modelgridother, int objtype, sky::Ref<AirplaneGrid> source) {
    // This merge's own two airplanes: by the time the wait is over another merge may have begun
    // (the fields then name its airplanes), and these must go all the same.
    const sky::Ref<sky::Object> first = destory1;
    const sky::Ref<sky::Object> second = destory2;
    co_await sky::WaitSeconds(kMergeWait);
    if (first) scene().Destroy(*first);
    if (second) scene().Destroy(*second);
    if (source) {
        // The departed slot is saved empty in the frame that saves the new airplane below, so no
        // committed frame holds both the new airplane and one of the two it was made from.
        source->EndDeparture();
        source->GetchildAirplane();
        source->DelayedGetchildAirplane();
    }
    if (!modelgridother) co_return;
    AirplaneGrid& target = *modelgridother;
    sky::Resources& resources = scene().resources();
    if (resources.HasTemplate(kMergeEffectTemplate)) {
        sky::Object& effect = resources.Instantiate(kMergeEffectTemplate, &target.object());
        effect.anchoredPosition = {0, 0};
    }

    sky::Object& airplane = resources.Instantiate(kAirplaneTemplate, &target.object());
    airplane.anchoredPosition = {0, 0};
    sky::Object& plane = *airplane.FindChild("airplaneOneself");
    plane.GetComponent<AirplaneMove>()->airplaneType = objtype;
    const sky::Vec2 rest = plane.localScale;
    auto& tweens = sky::Tweens(scene());
    sky::Sequence pulse = tweens.NewSequence();
    pulse.Append(tweens.Scale(plane, rest * 1.3f, 0.2)).Append(tweens.Scale(plane, rest, 0.1));
    target.GetchildAirplane();
    target.HoldScale(pulse);

    GameManage& gm = scene().Require<GameManage>("the airplane drag");
    if (objtype == scene().Require<PlayerProgress>("the player's record").BestAirplane() + 1 && gm.texiaoMAXairplane) {
        if (auto* showcase = gm.texiaoMAXairplane->GetComponent<TexiaoMaxairplane>())
            ResourcesAirplane::GetAirplaneSprite(objtype, *showcase);
        gm.openlistobjs.Add(*gm.texiaoMAXairplane);
        Log("MaxAirplane", "MaxAirplane :" + std::to_string(scene().Require<PlayerProgress>("the player's record").BestAirplane()), "lv :" + std::to_string(scene().Require<PlayerProgress>("the player's record").Level()));
    }
    if (AudioManage* audio = Audio(scene())) audio->SynthesisAudio();
    gm.airplaneObtained.Invoke(objtype);
    scene().Require<PlayerProgress>("the player's record").ReachAirplane(objtype);
    if (auto* progress = scene().Service<AirplaneProgressbar>()) progress->GetisornoChongzhi(objtype - 1);
    // The player level: saves "level" and "leveltempo" and may queue the level-up panel.
    gm.AddLevelProgress(objtype - 1);
    Invoke("DelayedlevelManage", 0.02, [this] { DelayedlevelManage(); });
}

void AirplaneDrag::DelayedlevelManage() {
    GameManage& gm = scene().Require<GameManage>("the airplane drag");
    if (!gm.openlistobjs.empty())
        if (sky::Object* head = gm.openlistobjs[0]) head->SetActive(true);
    // Only the finished merge's airplanes are let go (they are gone by now): a merge begun meanwhile
    // keeps its own.
    if (destory1 && destory1->destroyPending()) destory1.reset();
    if (destory2 && destory2->destroyPending()) destory2.reset();
}

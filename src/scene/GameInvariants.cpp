/*
 * Compares the committed save with the live scene and returns a sentence for each rule found
 * broken. CheckSave judges the stored text alone; SavedAirplanes and LiveAirplanes reduce the two
 * sides to the same map of level to count, so that they can be compared directly.
 * FrameChecker::Check runs these first, then holds the wallet, the flying airplanes and the
 * open-panel list against one another. It belongs after the host's frame, because the store has to
 * hold that frame's commit by then. Nothing here changes the game or the save.
 */
#include "scene/GameInvariants.h"

#include <algorithm>

#include "progression/AdBoxPanel.h"
#include "core/GameManager.h"
#include "core/Wallet.h"
#include "core/OfflineEarningsPanel.h"
#include "core/MoneySystem.h"
#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include "hangar/HangarSlot.h"
#include "hangar/HangarSlots.h"
#include "hangar/HangarNames.h"
#include "hangar/NewAirplaneShowcase.h"
#include "progression/LevelUpReward.h"
#include "boosts/WheelPanel.h"
#include "boosts/SpeedPanel.h"
#include "boosts/BoostTimeOverlay.h"
#include "progression/PlayerInfo.h"
#include "progression/RankingPanel.h"
#include "shops/StarExchangePanel.h"
#include "shops/ShopPanel.h"
#include "platform/scene/Object.h"
#include "scene/GameHost.h"
#include "track/Airplane.h"
#include "track/RunwayOrigin.h"
#include "tutorial/GuidanceOverlay.h"

namespace invariants {

namespace {

// Null means either that the key is absent or that its value is not text; callers can't tell the
// two apart. The pointer leads into `values` and lasts only as long as that entry.
const std::string* TextOf(const sky::StoreValues& values, std::string_view key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
}

// The prefix alone decides, so any new key that starts with it is held to the slot record format
// and counted as an airplane's record.
bool IsSlotKey(std::string_view key) { return key.starts_with(saved::kSlotPrefix); }

// Airplanes under a slot object that are not being destroyed, boxed (hidden) ones included.
template <typename Visit>
void ForEachAirplaneIn(const HangarSlot& grid, Visit&& visit) {
    for (sky::Object* child : grid.object().children()) {
        if (!child->CompareTag(kAirplaneTag) || child->destroyPending()) continue;
        sky::Object* airplaneObject = child->FindChild("airplaneOneself");
        auto* move = airplaneObject != nullptr ? airplaneObject->GetComponent<Airplane>() : nullptr;
        // An airplane object without its Airplane component is visited as level 0 instead of being
        // skipped. SavedAirplanes never yields level 0, so such an object shows up as a mismatch
        // with the save.
        visit(move != nullptr ? move->airplaneLevel : 0);
    }
}

GameManager* Manager(sky::GameHost& host) { return host.scene().Service<GameManager>(); }

// Digit-form comparison: <0, 0, >0.
int CompareDigits(std::string_view a, std::string_view b) {
    while (a.size() > 1 && a.front() == '0') a.remove_prefix(1);
    while (b.size() > 1 && b.front() == '0') b.remove_prefix(1);
    // With leading zeros gone, the longer text is the larger number, and texts of equal length
    // order as their digits do: "007" against "12" becomes "7" against "12" and gives -1. No
    // conversion to a number takes place, so the length of the amount doesn't matter.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// A panel: a component that keeps its object in the open-panel list while it is shown.
bool IsPanel(const sky::Object& o) {
    // A new kind of panel has to be added here, or showing it without listing it goes unnoticed.
    return o.GetComponent<AdBoxPanel>() || o.GetComponent<LevelUpReward>() || o.GetComponent<ShopPanel>() ||
           o.GetComponent<NewAirplaneShowcase>() || o.GetComponent<OfflineEarningsPanel>() || o.GetComponent<SpeedPanel>() ||
           o.GetComponent<WheelPanel>() || o.GetComponent<BoostTimeOverlay>() || o.GetComponent<PlayerInfo>() ||
           o.GetComponent<RankingPanel>() || o.GetComponent<StarExchangePanel>();
}

}  // namespace

std::vector<std::string> CheckSave(const sky::StoreValues& values) {
    std::vector<std::string> broken;
    for (const auto& [key, value] : values) {
        if (!IsSlotKey(key)) continue;
        const auto* text = std::get_if<std::string>(&value);
        if (text == nullptr || !saved::ParseSlotRecord(*text).valid || !saved::IsCanonicalSlotRecord(*text))
            broken.push_back("slot record " + key + " is not \"null/False\" or \"L/True|False\" with 1 <= L <= 46");
    }
    // An absent money text passes here, so the check also suits a save that has none yet;
    // FrameChecker::Check is stricter and reports it.
    for (std::string_view key : {saved::kMoney, saved::kMoneyAll}) {
        const std::string* text = TextOf(values, key);
        if (text != nullptr && !saved::IsDigitMoney(*text))
            broken.push_back(std::string(key) + " \"" + *text + "\" is not a digit string");
    }
    return broken;
}

Levels SavedAirplanes(const sky::StoreValues& values) {
    Levels levels;
    for (const auto& [key, value] : values) {
        if (!IsSlotKey(key)) continue;
        const auto* text = std::get_if<std::string>(&value);
        if (text == nullptr) continue;
        const saved::SlotRecord r = saved::ParseSlotRecord(*text);
        // Malformed records are left to CheckSave, and a valid record without an airplane adds
        // nothing. An entry is made only when it is counted: the maps are compared whole, so {3:1}
        // and {3:1, 7:0} would differ.
        if (r.valid && r.level > 0) ++levels[r.level];
    }
    return levels;
}

Levels LiveAirplanes(sky::GameHost& host) {
    Levels levels;
    GameManager* gm = Manager(host);
    if (gm == nullptr || !gm->scene().Service<HangarSlots>()) return levels;
    for (const auto& grid : gm->scene().Service<HangarSlots>()->slotList)
        if (grid) ForEachAirplaneIn(*grid, [&](int level) { ++levels[level]; });
    return levels;
}

std::string Describe(const Levels& levels) {
    std::string out;
    for (const auto& [level, count] : levels) {
        if (count == 0) continue;
        if (!out.empty()) out += ", ";
        out += std::to_string(count) + " x level " + std::to_string(level);
    }
    return out.empty() ? "none" : out;
}

namespace {

// The tutorial's step two trading a plain airplane for a new box (see GuidanceOverlay::BoxOnItsWay):
// the hangar is one airplane short of the save, which keeps it, until the box drops.
bool BoxOnItsWay(sky::GameHost& host, const Levels& saved, const Levels& live) {
    const sky::Object* canvas = host.scene().Find("Canvas");
    const auto* tutorial = canvas != nullptr ? canvas->GetComponent<GuidanceOverlay>() : nullptr;
    // The tutorial's word is not enough: the counts below must also show exactly one airplane
    // missing, so any other difference in that moment is still reported.
    if (tutorial == nullptr || !tutorial->BoxOnItsWay()) return false;
    int missing = 0;
    for (const auto& [level, n] : saved) {
        const auto it = live.find(level);
        const int have = it == live.end() ? 0 : it->second;
        // A surplus at one level must not cancel a shortage at another. With {1:3} saved, {1:2}
        // live passes with one missing, while {1:1} fails with two.
        if (have > n) return false;
        missing += n - have;
    }
    // The loop above walks only the saved levels, so a live airplane of a level the save lacks is
    // caught here.
    for (const auto& [level, n] : live)
        if (!saved.contains(level)) return false;
    return missing == 1;
}

}  // namespace

std::vector<std::string> FrameChecker::Check(sky::GameHost& host) {
    std::vector<std::string> broken = CheckSave(host.store().Values());
    GameManager* gm = Manager(host);
    const Wallet* wallet = host.scene().Service<Wallet>();
    // Everything below dereferences both, so the check ends here, still returning what CheckSave
    // found.
    if (gm == nullptr || wallet == nullptr) {
        broken.emplace_back("there is no game manager");
        return broken;
    }
    const sky::StoreValues& values = host.store().Values();

    // The save holds the game as it is: a kill now neither loses nor doubles anything.
    const Levels savedPlanes = SavedAirplanes(values);
    const Levels livePlanes = LiveAirplanes(host);
    if (savedPlanes != livePlanes && !BoxOnItsWay(host, savedPlanes, livePlanes))
        broken.push_back("the save holds " + Describe(savedPlanes) + " but the hangar holds " + Describe(livePlanes));
    for (auto [key, field] : {std::pair{saved::kMoney, &wallet->Balance()}, std::pair{saved::kMoneyAll, &wallet->LifetimeMoney()}}) {
        const std::string* text = TextOf(values, key);
        // The texts must match character for character, so "07" against "7" counts as a
        // difference.
        if (text == nullptr || *text != field->digits())
            broken.push_back("the save's " + std::string(key) + " is \"" + (text ? *text : "<absent>") +
                             "\" but the game has \"" + field->digits() + "\"");
    }
    if (!saved::IsDigitMoney(wallet->Balance().digits()))
        broken.push_back("the balance \"" + wallet->Balance().digits() + "\" is not a digit string");

    // Flying airplanes: within the runway's allowance, and what they earn is the money per second.
    int flying = 0;
    Money incomes;
    std::string flyers;  // for the message: each flying slot, its income, on its lap or not
    if (gm->scene().Service<HangarSlots>()) {
        for (const auto& grid : gm->scene().Service<HangarSlots>()->slotList) {
            if (!grid || !grid->object().activeSelf() || !grid->heldAirplane || !grid->inFlight) continue;
            ++flying;
            // A flyer without an Airplane component still takes up a place in the allowance but
            // adds no income.
            Airplane* move = grid->Move();
            // On its lap (a recall stops it at once; a restored flight starts 0.1 s after its slot).
            const bool onLap = move != nullptr && move->curPathTween.IsPlaying();
            if (onLap) incomes = incomes + move->money;
            flyers += " " + grid->object().name() + (move ? " " + move->money.digits() + "/s" : "") + (onLap ? " on its lap;" : " waiting;");
        }
    }
    const HangarSlots* hangar = host.scene().Service<HangarSlots>();
    // Two open slots fewer than the hangar has, and never below zero: 5 open slots allow 3 flyers,
    // 1 allows none.
    const int allowance = std::max((hangar != nullptr ? hangar->openSlots : 0) - 2, 0);
    if (flying > allowance)
        broken.push_back(std::to_string(flying) + " airplanes fly but the runway allows " + std::to_string(allowance));
    // The wallet sums the incomes exactly.
    const Money& rate = wallet->IncomePerSecond();
    if (CompareDigits(rate.digits(), incomes.digits()) > 0)
        broken.push_back("money per second " + rate.Display() + " is more than the flying airplanes earn (" +
                         incomes.Display() + "):" + flyers);
    // A rate that is too high is reported by both checks, one that is too low only by this one,
    // which gives the exact digits.
    if (rate != incomes)
        broken.push_back("money per second " + rate.digits() + " is not the flying airplanes' " + incomes.digits() + ":" +
                         flyers);

    // The open-panel list: exactly the panels shown, each once.
    std::vector<const sky::Object*> listed;
    for (std::size_t i = 0; i < gm->celebrationQueue.Count(); ++i) {
        const sky::Object* o = gm->celebrationQueue[i];
        if (o == nullptr) {
            broken.emplace_back("the open-panel list holds a destroyed panel");
            continue;
        }
        if (std::find(listed.begin(), listed.end(), o) != listed.end())
            broken.push_back("the open-panel list holds " + o->Path() + " twice");
        // Hidden and repeated entries are recorded too, so the search below asks only whether a
        // panel is listed at all.
        listed.push_back(o);
        if (!o->ActiveInHierarchy()) broken.push_back("the open-panel list holds " + o->Path() + ", which is hidden");
    }
    // The panels are looked for in the whole scene now and then (a scan every frame would cost more
    // than the game's frame); most are made at start, the rest when first opened.
    if (frame_++ % kPanelScanFrames == 0) {
        panels_.clear();
        host.scene().ForEachObject([&](sky::Object& o) {
            if (!o.destroyPending() && IsPanel(o)) panels_.emplace_back(&o);
        });
    }
    // Visibility is tested on every call, on the panels of the last scan; the references let those
    // destroyed since then be skipped.
    for (const sky::Ref<sky::Object>& panel : panels_)
        if (panel && panel->ActiveInHierarchy() && std::find(listed.begin(), listed.end(), panel.get()) == listed.end())
            broken.push_back(panel->Path() + " is shown but not in the open-panel list");
    return broken;
}

}  // namespace invariants

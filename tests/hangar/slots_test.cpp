// The hangar slots: what a saved record restores, what each slot saves, the open-slot table, the
// first-run airplane, recalling a flying airplane by its shadow and the per-frame look.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/SavedValues.h"
#include "hangar/HangarNames.h"
#include "hangar/HangarSlots.h"
#include "hangar/HangarFixture.h"
#include "platform/scene/Widgets.h"

using testhangar::HangarGame;

// Checks slot behaviour through what a player's save and screen would show. Apart from the two
// table tests, which call the record parser and the open-slot function directly, a test seeds the
// store, boots a game on it, acts by tap, drag or level change, lets frames pass, then compares
// the stored record with the held airplane and its widgets. Seeding comes before the boot because
// the slots restore from what the store holds then. The waits matter as well: landings, merges and
// repaints show up frames after the call that caused them.
TEST(HangarSlot, RecordsReadAsALevelOneToFortySixAndTheCharacterAfterTheSlash) {
    struct Case {
        const char* saved;
        bool valid;
        int level;
        bool flying;
    };
    // Anything but a plain level 1..46 (or "null", or nothing) before the slash is a bad record.
    for (const Case& c : {Case{"12/False", true, 12, false}, Case{"12/True", true, 12, true}, Case{"7/x", true, 7, false},
                          Case{"7/t", true, 7, true}, Case{"null/False", true, 0, false}, Case{"", true, 0, false},
                          Case{"12", true, 12, false}, Case{"5/", true, 5, false}, Case{"3/F/7", true, 3, false},
                          Case{"46/True", true, 46, true}, Case{"0/False", false, 0, false}, Case{"47/False", false, 0, false},
                          Case{"1,234K/False", false, 0, false}, Case{"1a2/t", false, 0, false}, Case{"-3/False", false, 0, false},
                          Case{"2147483647/True", false, 0, false}, Case{"null/True", true, 0, false}}) {
        SCOPED_TRACE(c.saved);
        const auto r = saved::ParseSlotRecord(c.saved);
        // A bad record must also come back blank: "2147483647/True" gives level 0 and not flying,
        // although its flag says True. "null/True" is valid yet not flying, since there is no
        // airplane to fly.
        EXPECT_EQ(r.valid, c.valid);
        EXPECT_EQ(r.level, c.level);
        EXPECT_EQ(r.flying, c.flying);
    }
}

TEST(HangarSlot, SavedRecordsRestoreTheirAirplanes) {
    struct Case {
        const char* saved;  // nullptr: no key at all
        int level;
        bool flying;
        const char* savedAfter;
    };
    // "12/True" stays marked flying and keeps its record: its flight resumes on the track.
    for (const Case& c : {Case{"12/False", 12, false, "12/False"}, Case{"12/True", 12, true, "12/True"},
                          Case{"7/x", 7, false, "7/False"}, Case{"null/False", 0, false, "null/False"},
                          Case{nullptr, 0, false, "null/False"}, Case{"no digits/True", 0, false, "null/False"},
                          Case{"0/False", 0, false, "null/False"}, Case{"47/True", 0, false, "null/False"},
                          Case{"1,234K/False", 0, false, "null/False"}}) {
        // The missing-key case holds a null pointer, so the trace needs a text of its own in its
        // place.
        SCOPED_TRACE(c.saved ? c.saved : "(missing)");
        HangarGame game;
        game.Seed({});
        // Written after the seeding and before the boot, so the slot restores from this exact
        // text. The null case writes nothing here.
        if (c.saved) game.store().SetString(HangarGame::Key(2), c.saved);
        game.BootAndSettle();
        EXPECT_EQ(game.LevelIn(2), c.level);
        EXPECT_EQ(game.Grid(2).inFlight, c.flying);
        // Restoring also tidies the store: "7/x" is written back as "7/False", and a bad record
        // such as "47/True" becomes "null/False", losing its flag along with its level.
        EXPECT_EQ(game.Record(2), c.savedAfter);
        EXPECT_EQ(game.wallet().ShownIncomePerSecond().Display(), c.flying ? "15,520" : "0");  // only the flying airplane earns
        // An empty slot has no airplane to look at, so the picture, shadow and scale are checked
        // for restored levels only.
        if (c.level > 0) {
            sky::Object& plane = *game.Grid(2).heldAirplane;
            // A parked airplane uses the "-1" picture: level 12 shows "12-1" in the slot and "12"
            // while it flies.
            EXPECT_EQ(plane.GetComponent<sky::Image>()->sprite,
                      "qietu/Airplanes/" + std::to_string(c.level) + (c.flying ? "" : "-1"));
            EXPECT_EQ(game.Grid(2).shadow->activeSelf(), c.flying);
            EXPECT_FLOAT_EQ(plane.localScale.x, c.flying ? 1.0f : 1.2f);
        }
    }
}

TEST(HangarSlot, AFlyingRecordIsNeverSavedAsParkedWhileItRestores) {
    HangarGame game;
    game.Seed({{1, "12/True"}});
    // Boots without settling, so that the frames in which the restore is still under way are
    // checked too. A record that read "12/False" for a single frame would lose the flight if the
    // game ended there.
    game.Boot();
    for (int frame = 0; frame < 30; ++frame) {
        game.Frames(1);
        ASSERT_EQ(game.Record(1), "12/True") << "frame " << frame;
    }
}

TEST(HangarSlot, TappingAParkedAirplaneDoesNothingAndAFlyingOneLandsIn0_3s) {
    HangarGame game;
    game.Seed({{1, "6/False"}, {2, "12/True"}});
    game.gm();  // boot
    game.Wait(1.2);
    game.Tap(game.Slot(1));
    game.Frames(30);
    EXPECT_EQ(game.Record(1), "6/False");

    game.Tap(game.Slot(2));
    // 0.2 s is inside the 0.3 s landing. The further 0.15 s below brings it to 0.35 s, just past
    // the end, where the flag, the record and the income must have changed together.
    game.Wait(0.2);
    EXPECT_TRUE(game.Grid(2).inFlight);  // still counts as flying during the landing
    EXPECT_EQ(game.Record(2), "12/True");
    game.Wait(0.15);
    EXPECT_FALSE(game.Grid(2).inFlight);
    EXPECT_EQ(game.Record(2), "12/False");
    EXPECT_EQ(game.wallet().ShownIncomePerSecond().Display(), "0");
    // The shadow and the picture are painted by the per-frame look, so they get one more frame to
    // follow the landed state.
    game.Frames(1);
    EXPECT_FALSE(game.Grid(2).shadow->activeSelf());
    EXPECT_EQ(game.Grid(2).heldAirplane->GetComponent<sky::Image>()->sprite, "qietu/Airplanes/12-1");
}

TEST(HangarSlots, OpenSlotsFollowThePlayerLevel) {
    // Picked around the steps: zero and negative levels open nothing, levels 3 and 4 share 5
    // slots, 31 and 32 share 19, and from 33 on the count stays at 20.
    const std::pair<int, int> table[] = {{0, 0},   {-3, 0},  {1, 3},   {2, 4},   {3, 5},   {4, 5},   {5, 6},
                                         {6, 6},   {7, 7},   {10, 8},  {11, 9},  {16, 11}, {20, 13}, {24, 15},
                                         {29, 18}, {31, 19}, {32, 19}, {33, 20}, {80, 20}};
    for (const auto& [level, open] : table) EXPECT_EQ(HangarSlots::OpenSlots(level), open) << "level " << level;
}

TEST(HangarSlots, ShowsTheOpenSlotsAndTheirLockTilesFromTheSixthOn) {
    // One level below the six-slot mark, one exactly on it and one with the full twenty.
    for (const auto& [level, open] : {std::pair{1, 3}, std::pair{5, 6}, std::pair{33, 20}}) {
        SCOPED_TRACE(level);
        HangarGame game;
        game.Seed({}, level);
        game.BootAndSettle();
        EXPECT_EQ(game.scene().Service<HangarSlots>()->openSlots, open);
        auto& locks = game.Find("Canvas/BG/HangarArea/GridLocks");
        for (int slot = 1; slot <= 20; ++slot) {
            EXPECT_EQ(game.Slot(slot).activeSelf(), slot <= open) << slot;
            // With 3 slots open only the first three lock tiles show. From 6 open slots on, the
            // tiles of the closed slots show as well. Tiles are counted from 0, slots from 1.
            EXPECT_EQ(locks.child(slot - 1)->activeSelf(), open >= 6 || slot <= open) << slot;
        }
    }
}

TEST(HangarSlots, ALevelChangeThatKeepsTheCountLeavesTheSlotsAlone) {
    HangarGame game;
    game.Seed({}, 3);
    game.BootAndSettle();
    HangarSlots& slots = *game.scene().Service<HangarSlots>();
    game.Slot(2).SetActive(false);  // a mark the sort would undo if it re-laid the slots
    testgame::SetLevel(game.player(), 4);
    // Levels 3 and 4 both open 5 slots, so the sort has nothing to lay out and slot 2 stays
    // hidden. Level 5 opens a sixth, which makes it lay the slots out again and show slot 2.
    slots.SortSlots();
    EXPECT_FALSE(game.Slot(2).activeSelf());
    testgame::SetLevel(game.player(), 5);
    slots.SortSlots();
    EXPECT_TRUE(game.Slot(2).activeSelf());
    EXPECT_TRUE(game.Slot(6).activeSelf());
    EXPECT_EQ(slots.openSlotCount, 6);
}

TEST(HangarSlots, HiddenSlotsKeepTheirRecordAndRestoreWhenTheyOpen) {
    HangarGame game;
    // Level 3 opens 5 slots, so slot 6 starts hidden with a record in the store. Saving the hidden
    // slot as empty would lose its airplane.
    game.Seed({{6, "9/False"}}, 3);
    game.BootAndSettle();
    EXPECT_FALSE(game.Slot(6).activeSelf());
    EXPECT_EQ(game.Record(6), "9/False");
    testgame::SetLevel(game.player(), 5);
    game.scene().Service<HangarSlots>()->SortSlots();
    // The newly shown slot needs some frames to restore its airplane from the record.
    game.Wait(0.2);
    EXPECT_EQ(game.LevelIn(6), 9);
}

TEST(GameManager, TheFirstRunSeedsALevelOneAirplaneIntoTheFirstSlotOnly) {
    HangarGame game;
    // No seeding here: the empty store is what makes this a first run.
    game.Boot();
    EXPECT_EQ(game.Record(1), "1/False");  // saved at creation, before any frame
    game.Wait(0.5);
    EXPECT_EQ(game.LevelIn(1), 1);
    EXPECT_EQ(game.Slot(1).childCount(), 2u);  // the alikebox and one airplane: the seed went again
    EXPECT_EQ(game.Record(2), "null/False");
    EXPECT_EQ(game.LevelIn(2), 0);
}

TEST(GameManager, ALaterRunLeavesTheSlotRecordsAlone) {
    HangarGame game;
    // Slot 1 is saved as empty on purpose. If the first-run airplane were handed out again, its
    // record would turn into "1/False".
    game.Seed({{1, "null/False"}, {2, "4/False"}}, 1);
    game.BootAndSettle();
    EXPECT_EQ(game.Record(1), "null/False");
    EXPECT_EQ(game.LevelIn(2), 4);
}

// Every airplane in a slot carries its level on a badge, flying or parked, and a slot shows its
// parking cross only while it holds nothing; both follow a merge.
TEST(HangarSlot, TheBadgeShowsTheLevelHeldAndTheCrossOnlyAnEmptySlot) {
    HangarGame game;
    game.Seed({{1, "6/False"}, {2, "6/False"}, {3, "12/True"}});
    game.BootAndSettle();
    // Gives "(none)" for an empty slot, a missing badge and a hidden one alike, so a badge counts
    // only when it can be seen.
    auto badge = [&](int slot) -> std::string {
        const sky::Object* root = game.Grid(slot).AirplaneRoot();
        const sky::Object* b = root != nullptr ? root->FindChild("airplaneLevel") : nullptr;
        return b != nullptr && b->ActiveInHierarchy() ? b->GetComponent<sky::Text>()->text : "(none)";
    };
    auto floor = [&](int slot) { return game.Slot(slot).GetComponent<sky::Image>()->sprite; };
    EXPECT_EQ(badge(1), "6");
    EXPECT_EQ(badge(2), "6");
    EXPECT_EQ(badge(3), "12");  // over the print the flying airplane left
    EXPECT_EQ(badge(4), "(none)");
    for (const int slot : {1, 2, 3}) EXPECT_EQ(floor(slot), "ui/slot_taken") << slot;
    EXPECT_EQ(floor(4), "ui/slot");

    // Two level 6 airplanes merge into one of level 7 in the slot dropped on, leaving slot 1
    // empty.
    game.DragTo(1, 2);
    game.Wait(1);
    EXPECT_EQ(game.LevelIn(2), 7);
    EXPECT_EQ(badge(2), "7");
    EXPECT_EQ(badge(1), "(none)");
    EXPECT_EQ(floor(1), "ui/slot");
    EXPECT_EQ(floor(2), "ui/slot_taken");
}

TEST(HangarSlot, ThePerFrameLookFollowsANewPictureOnItsAirplaneAndANewAirplane) {
    HangarGame game;
    game.Seed({{1, "6/False"}});
    game.BootAndSettle();
    HangarSlot& slot = game.Grid(1);
    sky::Object& plane = *slot.heldAirplane;

    // The airplane's picture replaced by another component: the slot paints the new one.
    game.scene().Destroy(*plane.GetComponent<sky::Image>());
    // Destroying takes effect at the end of the frame. Without this frame the old picture would
    // still be the one found when the new one is added.
    game.Frames(1);
    auto& picture = plane.AddComponent<sky::Image>();
    // A marker the slot never paints itself, so the check below passes only if the slot repainted
    // this component.
    picture.sprite = "stale";
    game.Frames(1);
    EXPECT_EQ(picture.sprite, "qietu/Airplanes/6-1");

    // Another airplane in the slot: its level on the badge and its own picture at once.
    game.scene().Destroy(*slot.AirplaneRoot());
    game.Frames(1);
    ASSERT_NE(slot.AddAirplane(9, false), nullptr);
    // Points heldAirplane at the new airplane before the next line reads through it; the one it
    // held before is destroyed.
    slot.FindAirplane();
    slot.heldAirplane->GetComponent<sky::Image>()->sprite = "stale";
    game.Frames(1);
    EXPECT_EQ(slot.heldAirplane->GetComponent<sky::Image>()->sprite, "qietu/Airplanes/9-1");
    EXPECT_EQ(slot.AirplaneRoot()->FindChild(kAirplaneLevelBadge)->GetComponent<sky::Text>()->text, "9");
    // The record follows the airplane now held, not the level 6 one restored at boot.
    EXPECT_EQ(game.Record(1), "9/False");
}

// A panel that opens while others are shown stands above them: the advertisement box's offer over
// every panel a player can have open when the box opens by itself, and the panels that open at a
// return or after a merge likewise. The panels keep the order they were made in otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/OfflineEarningsPanel.h"
#include "platform/input/Raycast.h"
#include "progression/AdBoxPanel.h"
#include "progression/LevelFixture.h"
#include "progression/LevelUpReward.h"

namespace {

using testlevels::LevelGame;

// The panel (a child of the panel root) that the topmost hit at `point` belongs to, or null.
const sky::Object* PanelAt(LevelGame& game, sky::Vec2 point) {
    for (const sky::Object* o = sky::Raycast(game.scene(), point); o != nullptr; o = o->parent())
        if (o->parent() == game.gm().panelRoot.get()) return o;
    return nullptr;
}

}  // namespace

TEST(PanelOrder, APanelThatOpensStandsAboveThePanelsAlreadyOpen) {
    // The buttons that open a panel from the main screen.
    const std::vector<std::string> openers = {
        "Canvas/BG/SpeedxxButton",          "Canvas/BG/BigDialButton",  "Canvas/BG/TopBar/StarCounter",
        "Canvas/BG/ThewholetimeshopButton", "Canvas/BG/TopBar/JewelCounter", "Canvas/BG/ShopButton",
        "Canvas/BG/RankingButton",          "Canvas/BG/TaskButton",
    };
    struct Over {
        const char* name;
        sky::Object& (*panel)(LevelGame&);
    };
    const Over overs[] = {
        {"the advertisement box's offer", [](LevelGame& g) -> sky::Object& { return g.BoxAds().object(); }},
        {"the offline earnings", [](LevelGame& g) -> sky::Object& { return g.scene().Require<OfflineEarningsPanel>("the offline panel").object(); }},
        {"the level-up reward", [](LevelGame& g) -> sky::Object& { return g.Levelup().object(); }},
    };
    for (const std::string& opener : openers)
        for (const Over& over : overs) {
            SCOPED_TRACE(over.name + std::string(" over the panel of ") + opener);
            LevelGame game;
            game.Seed({{1, "2/False"}}, 5, 8);
            game.BootAndSettle();
            game.Tap(game.Find(opener));
            game.Wait(0.5);
            const sky::Object* below = PanelAt(game, {0, 0});
            ASSERT_NE(below, nullptr) << "the panel did not open";
            const std::size_t panels = game.gm().panelRoot->childCount();
            sky::Object& panel = over.panel(game);
            panel.SetActive(true);
            game.Wait(0.5);
            EXPECT_EQ(PanelAt(game, {0, 0}), &panel) << "under " << below->name();
            EXPECT_EQ(game.gm().panelRoot->childCount(), panels);
            // Closed again, the panel below is on top again, as it was.
            panel.SetActive(false);
            game.Frames(1);
            EXPECT_EQ(PanelAt(game, {0, 0}), below);
        }
}

// Panels opened from inside another panel: the diamond packs from the wheel and from the diamond
// shop (short of diamonds), the shop's upgrades from the player panel.
TEST(PanelOrder, APanelOpenedFromAnotherStandsAboveIt) {
    const struct {
        const char* opener;
        const char* inside;  // tapped in the opened panel
        const char* opens;   // the panel that comes up over it
    } cases[] = {
        {"Canvas/BG/BigDialButton", "Canvas/HMIALL/BigDialBG(Clone)/BigDialPanel/BigDialSpin", "IAPManage(Clone)"},
        {"Canvas/BG/ThewholetimeshopButton",
         "Canvas/HMIALL/ThewholetimeshopBG(Clone)/ThewholetimeshopPanel/Thewholetimeshop1/Thewholetimeshop1TopUp",
         "IAPManage(Clone)"},
        {"Canvas/BG/PlayerLevel/LevelBadge", "Canvas/HMIALL/PlayerInfo(Clone)/PlayerInfoBox/PlayerInfoUpOne",
         "ShopBG(Clone)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inside);
        LevelGame game;
        game.Seed({{1, "2/False"}}, 5, 8);
        game.store().SetInt("airplaneEarningsLevel", 1);
        game.store().SetFloat("airplaneEarnings", 1.1f);
        game.BootAndSettle();
        game.Tap(game.Find(c.opener));
        game.Wait(0.5);
        game.Tap(game.Find(c.inside));
        game.Wait(0.5);
        const sky::Object* top = PanelAt(game, {0, 0});
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->name(), c.opens);
    }
}

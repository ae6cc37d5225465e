// The player panel through the real binary: the player_*.txt scripts in tests/scenarios, the name
// typed key by key as the window delivers keys, and a very long name.
#include <gtest/gtest.h>

#include <string>

#include "support/Scenario.h"

namespace {

using testscenario::RunScript;
using testscenario::Saved;
using testscenario::TextAt;

const std::string kField = "Canvas/HMIALL/PlayerInfo(Clone)/PlayerInfoBox/PlayerInfoName/PlayerInfoNameText";
const std::string kTopBarName = "Canvas/BG/TopBar/PlayerNameText";

}  // namespace

TEST(PlayerScenario, ANameTypedKeyByKeyAndEnteredIsKeptAndALongOneIsKeptWhole) {
    const auto dumps = RunScript("player_rename.txt");
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(TextAt(dumps[0], kField), "Ace Pilot");
    EXPECT_NE(Saved(dumps[0], "playerName"), "Ace Pilot");  // not before Enter
    EXPECT_EQ(Saved(dumps[1], "playerName"), "Ace Pilot");
    EXPECT_EQ(TextAt(dumps[1], kTopBarName), "Ace Pilot");
    bool named = false;
    for (const auto& e : dumps[1]["events"].arr())
        named = named || (e["name"].str() == "android5_playerinfo" && e["params"].has("name"));
    EXPECT_TRUE(named);
    EXPECT_EQ(TextAt(dumps[2], kField), "Ace Pilot");  // after the restart
    EXPECT_EQ(TextAt(dumps[2], kTopBarName), "Ace Pilot");
    const std::string saved = Saved(dumps[3], "playerName");
    EXPECT_EQ(saved.size(), 300u);
    EXPECT_EQ(saved.substr(0, 14), "Skyhangar ace ");
    EXPECT_EQ(TextAt(dumps[3], kTopBarName), saved);
}

// The action log: every action goes to analytics with the "android5_" prefix, then to attribution
// with its bare name, carrying the same parameters in the order given (or no parameter set at all).
#include <gtest/gtest.h>

#include "core/ActionLog.h"
#include "game/GameFixture.h"

using sky::EventRecord;
using sky::EventSink;

// The log is read from a cursor taken after Boot, so whatever booting itself records stays out of
// the comparison and only the four calls made here count.
TEST(ActionLog, SendsEachActionToAnalyticsThenAttributionWithTheSameParameters) {
    testgame::GameFixture game;
    game.Boot();
    ASSERT_NE(game.scene().Service<ActionLog>(), nullptr);
    auto& log = *game.services().events;
    const std::size_t from = log.Cursor();

    game.scene().Service<ActionLog>()->RecordAction("Level Up", sky::EventParams{{"lv :3", "MaxAirplane :5"}});
    game.scene().Service<ActionLog>()->RecordAction("First Game");
    // The leading space is part of the name and must survive: the prefix goes in front of it,
    // giving "android5_ First Game", and attribution gets " First Game" untrimmed.
    game.scene().Service<ActionLog>()->RecordAction(" First Game");
    game.scene().Service<ActionLog>()->RecordAction("playerinfo", sky::EventParams{{"turnoff", ""}, {"Open", " "}});

    const auto sent = log.Since(from);
    // Two records per call, so four calls give eight, each pair complete before the next begins.
    // An action sent without parameters must carry nullopt, which is not equal to an empty set.
    const std::vector<EventRecord> expected = {
        {EventSink::Analytics, "android5_Level Up", sky::EventParams{{"lv :3", "MaxAirplane :5"}}},
        {EventSink::Attribution, "Level Up", sky::EventParams{{"lv :3", "MaxAirplane :5"}}},
        {EventSink::Analytics, "android5_First Game", std::nullopt},
        {EventSink::Attribution, "First Game", std::nullopt},
        {EventSink::Analytics, "android5_ First Game", std::nullopt},
        {EventSink::Attribution, " First Game", std::nullopt},
        {EventSink::Analytics, "android5_playerinfo", sky::EventParams{{"turnoff", ""}, {"Open", " "}}},
        {EventSink::Attribution, "playerinfo", sky::EventParams{{"turnoff", ""}, {"Open", " "}}},
    };
    // Has to be an ASSERT: the loop indexes sent up to expected.size() and would read past its end
    // if records were lacking.
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sent[i], expected[i]) << i;
}

TEST(ActionLog, ASecondGameInTheSameProcessReportsThroughItsOwnLog) {
    testgame::GameFixture first;
    first.Boot();
    first.Restart();
    ASSERT_NE(first.scene().Service<ActionLog>(), nullptr);
    const std::size_t from = first.services().events->Cursor();
    // The service is looked up again after Restart. One action must add exactly one analytics and
    // one attribution record, so a second log reporting it as well would push the count above 2.
    first.scene().Service<ActionLog>()->RecordAction("Ranking", sky::EventParams{{"open", ""}});
    EXPECT_EQ(first.services().events->Since(from).size(), 2u);
}

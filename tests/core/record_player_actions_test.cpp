// The action log: every action goes to analytics with the "android5_" prefix, then to attribution
// with its bare name, carrying the same parameters in the order given (or no parameter set at all).
#include <gtest/gtest.h>

#include "core/RecordPlayerActions.h"
#include "game/GameFixture.h"

using sky::EventRecord;
using sky::EventSink;

// The booted scene must supply the recorder, so the null check is an ASSERT that stops the test
// before the pointer is used.
TEST(RecordPlayerActions, SendsEachActionToAnalyticsThenAttributionWithTheSameParameters) {
    testgame::GameFixture game;
    game.Boot();
    ASSERT_NE(game.scene().Service<RecordPlayerActions>(), nullptr);
    auto& log = *game.services().events;
    // Taken after Boot, so events sent while the game starts stay out of the comparison below.
    const std::size_t from = log.Cursor();

    game.scene().Service<RecordPlayerActions>()->RecordOperationSequence("Level Up", sky::EventParams{{"lv :3", "MaxAirplane :5"}});
    // Without a second argument the records must hold std::nullopt, which is not the same as an
    // empty parameter set.
    game.scene().Service<RecordPlayerActions>()->RecordOperationSequence("First Game");
    // The leading space is part of the name: it must survive in both records, giving "android5_
    // First Game" and " First Game".
    game.scene().Service<RecordPlayerActions>()->RecordOperationSequence(" First Game");
    game.scene().Service<RecordPlayerActions>()->RecordOperationSequence("playerinfo", sky::EventParams{{"turnoff", ""}, {"Open", " "}});

    const auto sent = log.Since(from);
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
    // The sizes must match before the loop, because sent is indexed by positions of expected.
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sent[i], expected[i]) << i;
}

TEST(RecordPlayerActions, ASecondGameInTheSameProcessReportsThroughItsOwnLog) {
    testgame::GameFixture first;
    first.Boot();
    first.Restart();
    ASSERT_NE(first.scene().Service<RecordPlayerActions>(), nullptr);
    // The scene, the recorder and the log are all fetched again after Restart, and the cursor
    // leaves out what both starts sent.
    const std::size_t from = first.services().events->Cursor();
    first.scene().Service<RecordPlayerActions>()->RecordOperationSequence("Ranking", sky::EventParams{{"open", ""}});
    // One action makes two records, one for analytics and one for attribution.
    EXPECT_EQ(first.services().events->Since(from).size(), 2u);
}

#pragma once
// The whole game booted headless with handles on the ranking: its button and place label, the panel,
// the rivals as saved, and a way to seed rivals of our own before the boot.
#include <functional>
#include <map>
#include <string>

#include "game/GameFixture.h"
#include "platform/store/Store.h"
#include "progression/RankingPanel.h"
#include "progression/RankingButton.h"

namespace testranking {

struct Rival {
    std::string name;
    std::string level;      // as saved: decimal text
    std::string levelProgress;
};

class RankingGame : public testgame::GameFixture {
public:
    using testgame::GameFixture::GameFixture;

    // Before the boot: a game past its first run at this player level and progress.
    void SeedPlayer(const std::string& name, int level, int levelProgress) {
        store().SetString("playerName", name);
        store().SetInt("level", level);
        store().SetInt("leveltempo", levelProgress);
    }
    // Before the boot: all 1000 rivals saved as `rival(i)` gives them.
    void SeedRivals(const std::function<Rival(int)>& rival) {
        for (int i = 0; i < RankingPanel::kRivals; ++i) {
            const Rival r = rival(i);
            store().SetString(RankingPanel::NameKey(i), r.name);
            store().SetString(RankingPanel::LevelKey(i), r.level);
            store().SetString(RankingPanel::LevelProgressKey(i), r.levelProgress);
        }
    }
    // Boots and waits until the start page and the ranking's first second are over.
    void BootAndSettle() {
        Boot();
        Wait(1.5);
    }

    RankingButton& MainButton() { return *scene().Service<RankingButton>(); }
    RankingPanel& Ranking() { return *MainButton().rankingPanel; }
    sky::Object& Panel() { return Ranking().object(); }
    std::string Place() { return MainButton().ranking->text; }
    void Open() { Tap(Find("Canvas/BG/RankingButton")); }
    void Close() { Tap(*Panel().Find("RankingPanel/RankingClose")); }

    // Every saved rival key with its text.
    std::map<std::string, std::string> RivalKeys() {
        std::map<std::string, std::string> keys;
        for (const auto& [key, value] : store().Values())
            if (key.find("Otherplayer") != std::string::npos) keys[key] = std::get<std::string>(value);
        return keys;
    }
};

}  // namespace testranking

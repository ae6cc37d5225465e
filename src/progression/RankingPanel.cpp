#include "progression/RankingPanel.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "core/AudioPlayer.h"
#include "core/GameManager.h"
#include "core/PlayerProgress.h"
#include "core/ActionLog.h"
#include "core/Strings.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/services/Random.h"
#include "platform/store/Store.h"
#include "progression/RankingRow.h"
#include "progression/RankingButton.h"

namespace {

// A saved level or progress: a whole number in decimal, nothing around it.
std::optional<std::int32_t> SavedNumber(std::string_view text) {
    std::int32_t n = 0;
    const char* end = text.data() + text.size();
    const auto [rest, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || ec != std::errc{} || rest != end) return std::nullopt;
    return n;
}

// Ahead in the ranking: the higher level, or at the same level the higher progress. Entries equal in
// both keep their order, as a bubble sort that only swaps a strictly lower entry behind its
// neighbour would leave them.
bool Ahead(const std::shared_ptr<RankingEntry>& a, const std::shared_ptr<RankingEntry>& b) {
    return a->level > b->level || (a->level == b->level && a->levelProgress > b->levelProgress);
}

void Record(const sky::Scene& scene, std::string_view parameter) {
    ActionLog::Record(scene, "Ranking", sky::EventParams{{std::string(parameter), ""}});
}

}  // namespace

// Panel start: the rivals loaded or made, the player's entry last, the first ranking.
void RankingPanel::Start() {
    if (closeButton)
        closeButton->onClick.AddListener([self = sky::Ref<RankingPanel>(this)] {
            if (self) self->OnCloseClicked();
        });
    rowList.clear();
    rowList.reserve(kRivals);
    for (int i = 0; i < kRivals; ++i) rowList.push_back(LoadOrGenerate(i));
    rivals = rowList;
    player_ = std::make_shared<RankingEntry>();
    RefreshPlayer();
    rivals.push_back(player_);
    started_ = true;
    RankPlayer();
}

std::shared_ptr<RankingEntry> RankingPanel::LoadOrGenerate(int i) {
    sky::Store& store = scene().Require<sky::Store>("store");
    const std::string nameKey = NameKey(i);
    if (store.HasKey(nameKey)) {
        const auto level = SavedNumber(store.GetString(LevelKey(i)));
        const auto levelProgress = SavedNumber(store.GetString(LevelProgressKey(i)));
        if (level && levelProgress) {
            auto rival = std::make_shared<RankingEntry>();
            rival->name = store.GetString(nameKey);
            rival->level = *level;
            rival->levelProgress = *levelProgress;
            return rival;
        }
        // A name without a level or progress that reads back would stop the whole ranking: this
        // rival alone is made anew.
        scene().Log("ranking: rival " + std::to_string(i) + " was saved incompletely; a new rival takes its place");
    }
    auto rival = std::make_shared<RankingEntry>(MakeRival(i));
    store.SetString(nameKey, rival->name);
    store.SetString(LevelKey(i), std::to_string(rival->level));
    store.SetString(LevelProgressKey(i), std::to_string(rival->levelProgress));
    return rival;
}

RankingEntry RankingPanel::MakeRival(int /*place*/) {
    sky::Random& random = scene().Require<sky::Random>("random source");
    const sky::Clock& clock = scene().Require<sky::Clock>("clock");
    sky::CivilTime born;
    born.year = random.Range(1970, 2022);
    born.month = random.Range(1, 12);
    born.day = random.Range(1, 28);
    born.hour = random.Range(0, 24);
    born.minute = random.Range(0, 60);
    born.second = random.Range(0, 60);
    RankingEntry rival;
    rival.name = "User" + std::to_string(sky::SecondsSince(born, clock.UtcNow()));
    rival.level = random.Range(1, 61);
    rival.levelProgress = random.Range(1, 500);
    return rival;
}

// Panel shown again: it counts as open, and the player's entry and the ranking are brought up to
// date. The first showing ranks in Start, once the rivals exist.
void RankingPanel::OnEnable() {
    GameManager::PanelShown(object());
    if (!started_) return;
    RefreshPlayer();
    RankPlayer();
}

void RankingPanel::OnDisable() { GameManager::PanelHidden(object()); }

void RankingPanel::RefreshPlayer() {
    const PlayerProgress& player = scene().Require<PlayerProgress>("the player's record");
    player_->name = player.Name();
    player_->level = player.Level();
    player_->levelProgress = player.Points();
}

bool RankingPanel::RaisedInPass(std::int32_t level, int r) {
    if (level >= 61) return r == 1;
    if (level >= 51) return r <= 2;
    if (level >= 41) return r <= 3;
    if (level >= 31) return r <= 4;
    if (level >= 21) return r <= 5;
    if (level >= 11) return r <= 6;
    return false;
}

// Every rival draws, by position; the player's entry is never raised.
void RankingPanel::LevelUpPass() {
    sky::Random& random = scene().Require<sky::Random>("random source");
    for (const auto& entry : rivals) {
        if (entry == player_) continue;
        if (RaisedInPass(entry->level, random.Range(0, 10))) ++entry->level;
    }
}

void RankingPanel::RankPlayer() {
    if (!started_) return;  // nothing to rank before the panel has started
    RankingButton* button = scene().Service<RankingButton>();
    if (button != nullptr && button->sinceLevelUpPass > kLevelUpPassSeconds) {
        LevelUpPass();
        button->sinceLevelUpPass = 0;
    }
    // Each ranking starts from the order the last one left, so entries equal in both keys keep
    // their places relative to each other (at the first ranking the player's entry comes last).
    std::stable_sort(rivals.begin(), rivals.end(), Ahead);
    const auto own = std::find(rivals.begin(), rivals.end(), player_);
    playerRank = static_cast<std::int32_t>(own - rivals.begin()) + 1;
    if (button != nullptr && button->ranking) button->ranking->text = std::to_string(playerRank);
    if (playerRow) FillRow(*playerRow, playerRank - 1, scene().Require<PlayerProgress>("the player's record").Name(), scene().Require<PlayerProgress>("the player's record").Level());
    if (!count) return;
    for (std::size_t k = 0; k < count->childCount() && k < rivals.size(); ++k) {
        auto* row = count->child(k)->GetComponent<RankingRow>();
        if (row == nullptr) continue;
        const RankingEntry& entry = *rivals[k];
        FillRow(*row, static_cast<int>(k), entry.name, entry.level);
    }
}

void RankingPanel::FillRow(RankingRow& row, int position, const std::string& name, std::int32_t level) {
    ShowPlayerRow(row, position);
    if (row.displayName) row.displayName->text = name;
    if (row.levelText) row.levelText->text = StringsOf(*this).Format(TextId::RankingRowLevel, {std::to_string(level)});
}

void RankingPanel::ShowPlayerRow(RankingRow& entryRow, int index) {
    const std::string* medal = index == 0 ? &goldMedal : index == 1 ? &silverMedal : index == 2 ? &bronzeMedal : nullptr;
    if (entryRow.medalImage) {
        if (medal != nullptr) entryRow.medalImage->sprite = *medal;
        entryRow.medalImage->object().SetActive(medal != nullptr);
    }
    if (entryRow.rank) {
        entryRow.rank->object().SetActive(medal == nullptr);
        entryRow.rank->text = std::to_string(index + 1);
    }
}

void RankingPanel::OnCloseClicked() {
    Record(scene(), "turnoff");
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayCloseButton();
    object().SetActive(false);
}

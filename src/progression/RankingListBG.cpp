#include "progression/RankingListBG.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "core/GameManage.h"
#include "core/PlayerProgress.h"
#include "core/RecordPlayerActions.h"
#include "core/Strings.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/services/Random.h"
#include "platform/store/Store.h"
#include "progression/RankingListAttribute.h"
#include "progression/RankingListManage.h"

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
bool Ahead(const std::shared_ptr<OtherplayerAttribute>& a, const std::shared_ptr<OtherplayerAttribute>& b) {
    return a->level > b->level || (a->level == b->level && a->levelempo > b->levelempo);
}

void Record(const sky::Scene& scene, std::string_view parameter) {
    RecordPlayerActions::Record(scene, "Ranking", sky::EventParams{{std::string(parameter), ""}});
}

}  // namespace

// Panel start: the rivals loaded or made, the player's entry last, the first ranking.
void RankingListBG::Start() {
    if (turnoff)
        turnoff->onClick.AddListener([self = sky::Ref<RankingListBG>(this)] {
            if (self) self->TurnoffOnclick();
        });
    listall.clear();
    listall.reserve(kRivals);
    for (int i = 0; i < kRivals; ++i) listall.push_back(LoadOrGenerate(i));
    otherplayerAll = listall;
    player_ = std::make_shared<OtherplayerAttribute>();
    RefreshPlayer();
    otherplayerAll.push_back(player_);
    started_ = true;
    RankPlayer();
}

std::shared_ptr<OtherplayerAttribute> RankingListBG::LoadOrGenerate(int i) {
    sky::Store& store = scene().Require<sky::Store>("store");
    const std::string nameKey = NameKey(i);
    if (store.HasKey(nameKey)) {
        const auto level = SavedNumber(store.GetString(LevelKey(i)));
        const auto levelempo = SavedNumber(store.GetString(LevelempoKey(i)));
        if (level && levelempo) {
            auto rival = std::make_shared<OtherplayerAttribute>();
            rival->name = store.GetString(nameKey);
            rival->level = *level;
            rival->levelempo = *levelempo;
            return rival;
        }
        // A name without a level or progress that reads back would stop the whole ranking: this
        // rival alone is made anew.
        scene().Log("ranking: rival " + std::to_string(i) + " was saved incompletely; a new rival takes its place");
    }
    auto rival = std::make_shared<OtherplayerAttribute>(GetOtherPlayer(i));
    store.SetString(nameKey, rival->name);
    store.SetString(LevelKey(i), std::to_string(rival->level));
    store.SetString(LevelempoKey(i), std::to_string(rival->levelempo));
    return rival;
}

OtherplayerAttribute RankingListBG::GetOtherPlayer(int /*mingci*/) {
    sky::Random& random = scene().Require<sky::Random>("random source");
    const sky::Clock& clock = scene().Require<sky::Clock>("clock");
    sky::CivilTime born;
    born.year = random.Range(1970, 2022);
    born.month = random.Range(1, 12);
    born.day = random.Range(1, 28);
    born.hour = random.Range(0, 24);
    born.minute = random.Range(0, 60);
    born.second = random.Range(0, 60);
    OtherplayerAttribute rival;
    rival.name = "User" + std::to_string(sky::SecondsSince(born, clock.UtcNow()));
    rival.level = random.Range(1, 61);
    rival.levelempo = random.Range(1, 500);
    return rival;
}

// Panel shown again: it counts as open, and the player's entry and the ranking are brought up to
// date. The first showing ranks in Start, once the rivals exist.
void RankingListBG::OnEnable() {
    GameManage::PanelShown(object());
    if (!started_) return;
    RefreshPlayer();
    RankPlayer();
}

void RankingListBG::OnDisable() { GameManage::PanelHidden(object()); }

void RankingListBG::RefreshPlayer() {
    const PlayerProgress& player = scene().Require<PlayerProgress>("the player's record");
    player_->name = player.Name();
    player_->level = player.Level();
    player_->levelempo = player.Points();
}

bool RankingListBG::RaisedInPass(std::int32_t level, int r) {
    if (level >= 61) return r == 1;
    if (level >= 51) return r <= 2;
    if (level >= 41) return r <= 3;
    if (level >= 31) return r <= 4;
    if (level >= 21) return r <= 5;
    if (level >= 11) return r <= 6;
    return false;
}

// Every rival draws, by position; the player's entry is never raised.
void RankingListBG::LevelUpPass() {
    sky::Random& random = scene().Require<sky::Random>("random source");
    for (const auto& entry : otherplayerAll) {
        if (entry == player_) continue;
        if (RaisedInPass(entry->level, random.Range(0, 10))) ++entry->level;
    }
}

void RankingListBG::RankPlayer() {
    if (!started_) return;  // nothing to rank before the panel has started
    RankingListManage* manage = scene().Service<RankingListManage>();
    if (manage != nullptr && manage->rankingTime > kLevelUpPassSeconds) {
        LevelUpPass();
        manage->rankingTime = 0;
    }
    // Each ranking starts from the order the last one left, so entries equal in both keys keep
    // their places relative to each other (at the first ranking the player's entry comes last).
    std::stable_sort(otherplayerAll.begin(), otherplayerAll.end(), Ahead);
    const auto own = std::find(otherplayerAll.begin(), otherplayerAll.end(), player_);
    playerRank = static_cast<std::int32_t>(own - otherplayerAll.begin()) + 1;
    if (manage != nullptr && manage->ranking) manage->ranking->text = std::to_string(playerRank);
    if (thisoneself) FillRow(*thisoneself, playerRank - 1, scene().Require<PlayerProgress>("the player's record").Name(), scene().Require<PlayerProgress>("the player's record").Level());
    if (!count) return;
    for (std::size_t k = 0; k < count->childCount() && k < otherplayerAll.size(); ++k) {
        auto* row = count->child(k)->GetComponent<RankingListAttribute>();
        if (row == nullptr) continue;
        const OtherplayerAttribute& entry = *otherplayerAll[k];
        FillRow(*row, static_cast<int>(k), entry.name, entry.level);
    }
}

void RankingListBG::FillRow(RankingListAttribute& row, int position, const std::string& name, std::int32_t level) {
    SetnewAcitve(row, position);
    if (row.thisname) row.thisname->text = name;
    if (row.leveltext) row.leveltext->text = StringsOf(*this).Format(TextId::RankingRowLevel, {std::to_string(level)});
}

void RankingListBG::SetnewAcitve(RankingListAttribute& rankingListAttribute, int sss) {
    const std::string* medal = sss == 0 ? &oneRankimage : sss == 1 ? &twoRankimage : sss == 2 ? &threeRankimage : nullptr;
    if (rankingListAttribute.rankImage) {
        if (medal != nullptr) rankingListAttribute.rankImage->sprite = *medal;
        rankingListAttribute.rankImage->object().SetActive(medal != nullptr);
    }
    if (rankingListAttribute.rank) {
        rankingListAttribute.rank->object().SetActive(medal == nullptr);
        rankingListAttribute.rank->text = std::to_string(sss + 1);
    }
}

void RankingListBG::TurnoffOnclick() {
    Record(scene(), "turnoff");
    if (auto* audio = scene().Service<AudioManage>()) audio->TurnoffButtonAudio();
    object().SetActive(false);
}

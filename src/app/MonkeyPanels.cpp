#include "app/MonkeyPanels.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "boosts/WheelPanel.h"
#include "boosts/WheelButton.h"
#include "boosts/WheelPrizeCell.h"
#include "boosts/SpeedPanel.h"
#include "boosts/SpeedBoost.h"
#include "core/Tuning.h"
#include "core/Wallet.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Widgets.h"
#include "platform/services/Random.h"
#include "platform/services/Services.h"
#include "scene/GameHost.h"
#include "shops/DiamondPackPanel.h"

namespace sky::app::monkey {

namespace {

// What opens each panel, and what a step inside it names (a tap on an object under it, a typing
// into its field, a purchase).
struct Panel {
    std::string_view name;
    std::string_view opener;  // the object that opens it
    std::string_view inside;  // a part of the paths of what is touched in it
};

constexpr std::array<Panel, 9> kPanels = {{
    {"speed panel", "Canvas/BG/SpeedxxButton", "SpeedxxBG(Clone)/"},
    {"wheel", "Canvas/BG/BigDialButton", "BigDialBG(Clone)/"},
    {"diamond packs", "Canvas/BG/TopBar/JewelCounter", "IAPManage(Clone)/"},
    {"diamond shop", "Canvas/BG/ThewholetimeshopButton", "ThewholetimeshopBG(Clone)/"},
    {"star exchange", "Canvas/BG/TopBar/StarCounter", "MoneyCashBG(Clone)/"},
    {"upgrades", "Canvas/BG/ShopButton", "/ShopOther"},
    {"tasks", "Canvas/BG/TaskButton", "TaskBG(Clone)/"},
    {"ranking", "Canvas/BG/RankingButton", "RankingListBG(Clone)/"},
    {"player panel", "Canvas/BG/PlayerLevel/LevelBadge", "PlayerInfo(Clone)/"},
}};

// What is typed into the fields: the star count's digits (too many, none, not digits), a name
// (letters of any script, blanks, long, empty).
const std::vector<std::string> kTexts = {"0", "1", "25", "9999999", "123456789", "abc", "-5", "", "Ace Pilot",
                                         "名字", "  spaced  ", std::string(40, 'x'), "7e3"};

bool Has(const std::vector<std::string>& paths, std::string_view path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// The diamonds a purchase credits, by the attribution report's content id ("0": the daily pack).
std::int64_t DiamondsOf(const EventRecord& e) {
    if (!e.params) return 0;
    for (const auto& [key, value] : *e.params) {
        if (key != "af_content_id") continue;
        if (value == "0") return DiamondPackPanel::kTodayDiamonds;
        const int pack = std::atoi(value.c_str());
        if (pack >= 1 && pack <= DiamondPackPanel::kPacks) return DiamondPackPanel::kDiamonds[static_cast<std::size_t>(pack - 1)];
    }
    return 0;
}

WheelPanel* Wheel(const Scene& scene) {
    const WheelButton* button = scene.Service<WheelButton>();
    return button != nullptr ? button->wheelPanel.get() : nullptr;
}

}  // namespace

// The steps ------------------------------------------------------------------------------------------

std::optional<std::string> PanelSteps::Next(GameHost& host, Services& services, SeededRandom& roll,
                                            const std::vector<std::string>& touchable, PanelRules& rules) {
    LocalPurchaseStore& store = *services.purchases;
    // The store's dialog waits for its answer: mostly paid.
    if (const Product* pending = store.Pending(); pending != nullptr && roll.Range(0, 4) != 0) {
        const int r = roll.Range(0, 6);
        if (r < 4) {
            rules.Paid(pending->id);
            return "purchase " + pending->id + " completed";
        }
        return "purchase " + pending->id + (r == 4 ? " cancelled" : " failed");
    }
    const int r = roll.Range(0, 10);
    if (r < 5) {
        // Open a panel (or touch what opens it while it is open).
        std::vector<std::string_view> openers;
        for (const Panel& p : kPanels)
            if (Has(touchable, p.opener)) openers.push_back(p.opener);
        if (!openers.empty()) return "tap " + std::string(openers[static_cast<std::size_t>(roll.Range(0, static_cast<int>(openers.size())))]);
    } else if (r < 8) {
        // Type into a field in sight.
        std::vector<std::string> fields;
        for (const std::string& path : touchable) {
            const Object* o = host.scene().Find(path);
            if (o != nullptr && o->GetComponent<InputField>() != nullptr) fields.push_back(path);
        }
        if (!fields.empty()) {
            const std::string& field = fields[static_cast<std::size_t>(roll.Range(0, static_cast<int>(fields.size())))];
            return "type " + field + " " + kTexts[static_cast<std::size_t>(roll.Range(0, static_cast<int>(kTexts.size())))];
        }
    } else {
        // The store completes a purchase on its own (a purchase from another device, a restored one).
        std::vector<std::string> bound;
        for (const Product& p : store.Products())
            if (store.IsBound(p.id)) bound.push_back(p.id);
        if (!bound.empty()) {
            const std::string& id = bound[static_cast<std::size_t>(roll.Range(0, static_cast<int>(bound.size())))];
            rules.Paid(id);
            return "purchase " + id + " completed";
        }
    }
    return std::nullopt;
}

// The rules ------------------------------------------------------------------------------------------

std::size_t PanelRules::PanelCount() { return kPanels.size() + 3; }  // and the purchases, the two typings

void PanelRules::Played(const std::string& command) {
    for (const Panel& p : kPanels)
        if (command.rfind("tap ", 0) == 0 && command.find(p.inside) != std::string::npos) reached_.insert(std::string(p.name));
    if (command.rfind("purchase ", 0) == 0 && command.find(" completed") != std::string::npos) reached_.insert("purchases");
    if (command.rfind("type ", 0) == 0 && command.find("MoneyCashField") != std::string::npos) reached_.insert("star typing");
    if (command.rfind("type ", 0) == 0 && command.find("PlayerInfoName") != std::string::npos) reached_.insert("name typing");
}

std::string PanelRules::Reached() const {
    std::string line;
    for (const std::string& r : reached_) line += (line.empty() ? "" : ", ") + r;
    return line;
}

void PanelRules::OnBoot(GameHost& host) {
    boost_ = -1;
    // What the last game's last frame committed (the first game: the save as it was opened).
    savedBoost_ = lastSavedBoost_ ? *lastSavedBoost_ : host.store().GetInt("slidertime", 0);
    spinning_ = false;
    diamondsKnown_ = false;
    if (!ledgerStarted_) {
        // A save may come with a spin owed from before the monkey: one charged, not yet paid.
        charged_ = host.store().GetInt(WheelPanel::kOwedKey, 0) == 1 ? 1 : 0;
        ledgerStarted_ = true;
    }
}

std::optional<std::string> PanelRules::OnFrame(GameHost& host, Services& services, bool settled) {
    explained_ = 0;
    std::optional<std::string> broken = Purchases(host, services, settled);
    if (!broken) broken = Spins(host, settled);
    const Wallet* wallet = host.scene().Service<Wallet>();
    if (!broken && wallet != nullptr) {
        const std::int64_t diamonds = wallet->DiamondCount().count();
        if (settled && diamondsKnown_ && explained_ != 0 && diamonds - diamonds_ != explained_)
            broken = "the diamonds went from " + std::to_string(diamonds_) + " to " + std::to_string(diamonds) +
                     " where the purchases credited and the spins charged " + std::to_string(explained_);
        diamonds_ = diamonds;
        diamondsKnown_ = true;
    }
    if (!broken) broken = Boost(host, settled);
    lastSavedBoost_ = host.store().GetInt("slidertime", 0);
    return broken;
}

std::optional<std::string> PanelRules::Purchases(GameHost&, Services& services, bool) {
    const EventLog& events = *services.events;
    for (const EventRecord& e : events.Since(eventCursor_)) {
        if (e.to != EventSink::Attribution || e.name != "af_purchase") continue;
        ++credited_;
        explained_ += DiamondsOf(e);
    }
    eventCursor_ = events.Cursor();
    const auto held = static_cast<long>(services.purchases->Held().size());
    if (paid_ != credited_ + held)
        return std::to_string(paid_) + " purchases paid (the last " + lastPaid_ + ") but " + std::to_string(credited_) +
               " credited and " + std::to_string(held) + " held for a handler" +
               (paid_ > credited_ + held ? ": a paid purchase was lost" : ": a purchase was credited twice");
    return std::nullopt;
}

std::optional<std::string> PanelRules::Spins(GameHost& host, bool) {
    WheelPanel* wheel = Wheel(host.scene());
    const bool spinning = wheel != nullptr && wheel->turning;
    const long owed = host.store().GetInt(WheelPanel::kOwedKey, 0);
    if (spinning && !spinning_) {
        // Charged unless a spin was owed: then it is that spin, already paid for.
        if (charged_ == spinsPaid_) {
            ++charged_;
            explained_ -= WheelPanel::kPrice;
        }
    } else if (!spinning && spinning_) {
        ++spinsPaid_;
    }
    spinning_ = spinning;
    if (charged_ - spinsPaid_ != owed)
        return std::to_string(charged_) + " spins charged and " + std::to_string(spinsPaid_) + " paid, but the save owes " +
               std::to_string(owed);
    return std::nullopt;
}

std::optional<std::string> PanelRules::Boost(GameHost& host, bool settled) {
    const SpeedBoost* speed = host.scene().Service<SpeedBoost>();
    if (speed == nullptr) return std::nullopt;
    const std::int64_t now = speed->slidertime;
    if (now < 0) return "the boost time is " + std::to_string(now) + " s";
    if (boost_ < 0) {
        // The first frame of a game: it has what the last one saved, a second's tick aside.
        boost_ = now;
        if (now == savedBoost_ || now == savedBoost_ - 1) return std::nullopt;
        return "the game started with " + std::to_string(now) + " s of boost where the save held " +
               std::to_string(savedBoost_);
    }
    const std::int64_t change = now - boost_;
    boost_ = now;
    if (!settled || change == 0 || change == -1) return std::nullopt;
    // Grown: by what its sources add (a buy or an advertisement, the wheel, the daily pack), maybe a
    // second ticked off in the same frame.
    for (std::int64_t tick : {0, -1})
        for (std::int64_t step = 0; step <= 3; ++step)
            for (std::int64_t day = 0; day <= 2; ++day)
                if (step + day > 0 &&
                    change == step * SpeedPanel::kStep + day * TuningOf(host.scene()).wheelBoostSeconds + tick)
                    return std::nullopt;
    return "the boost time went from " + std::to_string(now - change) + " s to " + std::to_string(now) +
           " s in one frame, which no source adds";
}

}  // namespace sky::app::monkey

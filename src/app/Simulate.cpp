/*
 * Plays the game without a person at it and records how its economy develops. Simulation steps a
 * GameSession in frames of fixed length and every 15 frames lets Bot look at the scene and make at
 * most one touch through Finger. Time is a count of frames: Advance moves it on and takes a Row
 * for each game minute, also for time spent in the background. For PlayRecorded a Recorder listens
 * to the game as well and fills a RunRecord; Simulate prints a summary instead and writes the CSV
 * and plot when asked.
 */
#include "app/Simulate.h"
#include "hangar/NewAirplaneShowcase.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "app/Finger.h"
#include "app/Screenshot.h"
#include "app/GameSession.h"
#include "app/SimulationPlot.h"
#include "boosts/WheelPanel.h"
#include "boosts/WheelButton.h"
#include "boosts/SpeedBoost.h"
#include "core/EconomyLedger.h"
#include "core/GameManager.h"
#include "core/PlayerProgress.h"
#include "core/TutorialDim.h"
#include "core/Wallet.h"
#include "core/MoneySystem.h"
#include "core/OfflineEarningsPanel.h"
#include "hangar/HangarSlot.h"
#include "hangar/HangarSlots.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Widgets.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "progression/AdBoxPanel.h"
#include "progression/LevelUpReward.h"
#include "scene/GameHost.h"
#include "shops/QuickBuyButton.h"
#include "shops/StarCounter.h"
#include "shops/ShopPanel.h"
#include "shops/ShopButton.h"
#include "shops/AirplaneShopRow.h"
#include "shops/UpgradeShopRow.h"
#include "track/Airplane.h"
#include "track/RunwayOrigin.h"
#include "tutorial/TutorialSteps.h"
#include "tutorial/GuidanceOverlay.h"

namespace sky::app {

namespace {

constexpr double kFrame = GameHost::kFrameTime;
// Counts on 60 frames to a game second, as kThinkFrames does; both must follow if kFrame changes.
constexpr long kFramesPerMinute = 60 * 60;
// The bot looks at the game four times a second, as a quick player would.
constexpr long kThinkFrames = 15;
// Casual play: a session of this long every this often; the game is in the background between.
constexpr double kCasualSessionSeconds = 5 * 60;
// So a casual player plays 300 s out of every 10800 s, starting at time 0.
constexpr double kCasualEverySeconds = 3 * 60 * 60;
// What boost time and a spin of the wheel cost, and how far ahead the boost can be bought.
constexpr std::int32_t kBoostDiamonds = 3;
// Wheel asks for this plus kBoostDiamonds, so a spin leaves enough for one more boost.
constexpr std::int32_t kSpinDiamonds = 6;
constexpr std::int64_t kBoostAheadSeconds = 1050;
constexpr double kWheelEverySeconds = 5 * 60;
constexpr double kShopEverySeconds = 5 * 60;
constexpr long long kMostStarsAtOnce = 9999999;  // what the exchange's Max sets
constexpr long long kMoneyPerStar = 10000;

// One row of the record, taken at every game minute.
struct Row {
    // Equals the row's index in Simulation's list. The money and star amounts are digit texts
    // because they can outgrow the built-in integers.
    long minute = 0;
    int level = 0;
    int maxAirplane = 0;
    std::string money;           // digit form
    std::string moneyPerSecond;  // digit form (as the top bar shows it, expanded)
    int diamonds = 0;
    std::string stars;  // digit form
    int openSlots = 0;
    int flying = 0;
};

// The wallet and the player's record must be in the scene; the hangar may be absent and then
// counts as 0 open and 0 flying.
Row Take(long minute, const GameManager& gm) {
    const Wallet& wallet = gm.scene().Require<Wallet>("the wallet");
    const PlayerProgress& player = gm.scene().Require<PlayerProgress>("the player's record");
    Row r;
    r.minute = minute;
    r.level = player.Level();
    r.maxAirplane = player.BestAirplane();
    r.money = wallet.Balance().digits();
    r.moneyPerSecond = wallet.ShownIncomePerSecond().digits();
    r.diamonds = wallet.DiamondCount().count();
    r.stars = wallet.Stars().digits();
    const HangarSlots* hangar = gm.scene().Service<HangarSlots>();
    r.openSlots = hangar != nullptr ? hangar->openSlots : 0;
    r.flying = hangar != nullptr ? hangar->FlyingCount() : 0;
    return r;
}

// The order must match kCsvHeader. Amounts go in as bare digits, since the display form "1,930"
// would split into two columns.
std::string CsvLine(const Row& r) {
    return std::to_string(r.minute) + "," + std::to_string(r.level) + "," + std::to_string(r.maxAirplane) + "," +
           r.money + "," + r.moneyPerSecond + "," + std::to_string(r.diamonds) + "," + r.stars + "," +
           std::to_string(r.openSlots) + "," + std::to_string(r.flying);
}

// The player: it reads what the screen shows and touches it through the finger; it never writes
// into the game.
class Bot {
public:
    // Holds references into the running game, so it must not outlive the session; Simulation
    // declares its bot after the session and so destroys it first.
    Bot(GameHost& host, Finger& finger, Strategy strategy)
        : host_(host), finger_(finger), strategy_(strategy), gm_(host.scene().Require<GameManager>("the simulation")),
          wallet_(host.scene().Require<Wallet>("the wallet")) {}

    // One look at the game and at most one touch. A touch the screen refuses (something covers
    // it, such as the start page) is simply not made.
    void Think() {
        // The tutorial is tried first for each strategy. Idle otherwise only launches airplanes,
        // and the other three all play Greedy. The count goes up only when an action reports a
        // touch, so one that ends in TouchRefused is not counted.
        try {
            if (FollowTutorial() || (strategy_ == Strategy::Idle ? Launch() : Greedy())) ++touches_;
        } catch (const TouchRefused&) {
        }
    }

    long touches() const { return touches_; }

private:
    struct Parked {
        HangarSlot* slot;
        int level;
    };

    // A new player first does what the tutorial shows, whatever their style: the drag steps from the
    // step's object to its goal, the box and the buy by a tap.
    bool FollowTutorial() {
        const GuidanceOverlay* step = gm_.object().GetComponent<GuidanceOverlay>();
        // False hands the look to the strategy. That also happens when a step is on screen but its
        // box or button cannot be tapped yet.
        if (!TutorialDim::StepOnScreen(gm_.scene()) || step == nullptr || !step->stepObject || !step->stepGoal) return false;
        Object& obj = *step->stepObject;
        switch (step->shownStep) {
            case GuidanceType::GuidanceOne:
            case GuidanceType::GuidanceThree:
                finger_.Drag(obj, obj.name(), step->stepGoal->WorldPosition());
                return true;
            case GuidanceType::GuidanceTwo:
                return TapIfShown(obj.FindChild("Box(Clone)"));
            case GuidanceType::GuidanceFour:
                return TapIfShown(&obj);
        }
        return false;
    }

    bool Greedy() {
        auto& ads = *host_.services().ads;
        if (ads.IsShowing()) {  // the player watches it to the end, or skips it at once
            // Ending the advertisement uses up this look and counts as a touch.
            ads.EndShown(WatchesAds() ? AdFinishResult::Finished : AdFinishResult::Skipped);
            return true;
        }
        // The first action that makes a touch ends the look, so the order is the priority. Panels
        // come first because they cover the rest. Merge stands before Recall so that parked pairs
        // go before flyers are called back, and Launch before Sell so that an airplane is sold
        // only when the runway cannot take it.
        return CollectPanels() || Wheel() || Boost() || Exchange() || Upgrades() || OpenBox() || Merge() || Recall() ||
               QuickBuy() || Launch() || Sell() || MakeRoom();
    }

    // Money a hundred times what the most stars the exchange sells at once cost turns into stars,
    // every few minutes.
    bool Exchange() {
        StarCounter* counter = gm_.scene().Service<StarCounter>();
        if (counter == nullptr) return false;
        Object* panel = counter->exchangePanel.get();
        // The exchange takes one touch per look: open, Max, Confirm, Close. exchangeStep_
        // remembers how far this opening has come: 0 just opened, 1 Max done, 2 confirmed.
        if (Shown(panel)) {
            Object* max = Child(panel, "MoneyCashBox/MoneyCashMax");
            Object* confirm = Child(panel, "MoneyCashBox/MoneyCashConfirm");
            if (exchangeStep_ == 0 && Shown(max)) {
                exchangeStep_ = 1;
                return TapIfShown(max);
            }
            if (exchangeStep_ == 1 && Interactable(confirm)) {
                exchangeStep_ = 2;
                return TapIfShown(confirm);
            }
            // Also the way out when Confirm cannot be pressed after Max, so the bot does not get
            // stuck in the panel.
            return TapIfShown(Child(panel, "MoneyCashBox/MoneyCashClose"));
        }
        const double now = host_.scene().time();
        // A negative time means never opened, so the first exchange does not wait.
        if (lastExchange_ >= 0 && now - lastExchange_ < kShopEverySeconds) return false;
        // 9999999 stars at 10000 each, times 100, is 9,999,999,000,000. The exchange spends about
        // a hundredth of the balance at most, which leaves the money for airplanes nearly
        // untouched.
        const Money plenty = Money::Of(kMostStarsAtOnce) * Money::Of(kMoneyPerStar) * Money::Of(100);
        if (!wallet_.Balance().Exceeds(plenty)) return false;
        lastExchange_ = now;
        exchangeStep_ = 0;
        return TapIfShown(&counter->object());
    }

    // Stars buy the next step of the earnings and discount ladders, in the shop's upgrades tab.
    bool Upgrades() {
        ShopButton* shop = gm_.scene().Service<ShopButton>();
        Object* panel = shop != nullptr ? shop->shopPanel.get() : nullptr;
        ShopPanel* bg = panel != nullptr ? panel->GetComponent<ShopPanel>() : nullptr;
        if (bg == nullptr) return false;
        if (Shown(panel)) {
            if (!Shown(bg->upgradesContent.get())) {
                // The tab is tapped once per opening. If the upgrades still do not show at the
                // next look, the code falls through to the close button.
                if (upgradeStep_ == 0 && bg->others) {
                    upgradeStep_ = 1;
                    return TapIfShown(&bg->others->object());
                }
            } else if (bg->upgradeRowsRoot) {
                for (UpgradeShopRow* row : bg->upgradeRowsRoot->GetComponentsInChildren<UpgradeShopRow>()) {
                    Object* buy = row->button ? &row->button->object() : nullptr;
                    // The bot does not scroll: a row outside the screen is passed over even if it
                    // could be paid.
                    if (!Shown(buy) || !Finger::OnScreen(buy->WorldPosition())) continue;
                    // The row's price is the text on its button, so it is read in the display
                    // form.
                    if (!wallet_.CanPay(Price::InStars(Money::Display(row->price)))) continue;
                    // One purchase per look. The panel stays open, and later looks buy on until no
                    // visible row can be paid and the shop is closed.
                    return TapIfShown(buy);
                }
            }
            return bg->closeButton ? TapIfShown(&bg->closeButton->object()) : false;
        }
        const double now = host_.scene().time();
        // Opening the shop makes no sense without stars, so that is checked before the interval.
        if (wallet_.Stars().IsZero() || (lastUpgrade_ >= 0 && now - lastUpgrade_ < kShopEverySeconds)) return false;
        lastUpgrade_ = now;
        upgradeStep_ = 0;
        // `shop` cannot be null here: without it `bg` would be null and the method would have
        // returned above.
        return TapIfShown(&shop->object());
    }

    // Diamonds buy boost time while the panel sells it (3 for 150 s, up to 1050 s ahead).
    bool Boost() {
        SpeedBoost* speed = gm_.scene().Service<SpeedBoost>();
        if (speed == nullptr) return false;
        // The overlay is tapped away first; while it is shown the panel is left alone.
        if (Object* overlay = host_.scene().Find("Canvas/HMIALL/Speedxxblackbg(Clone)"); Shown(overlay))
            return TapIfShown(overlay);
        Object* panel = host_.scene().Find("Canvas/HMIALL/SpeedxxBG(Clone)");
        if (Shown(panel)) {
            Object* buy = Child(panel, "SpeedxxPanel/SpeedxxBuy");
            // Buys once per look for as long as the button can be pressed, then closes.
            return TapIfShown(Interactable(buy) ? buy : Child(panel, "SpeedxxPanel/SpeedxxClose"));
        }
        // At 1050 s left the panel is still opened, at 1051 s it is not.
        if (!wallet_.CanPay(Price::InDiamonds(Diamonds::Of(kBoostDiamonds))) || speed->slidertime > kBoostAheadSeconds) return false;
        return TapIfShown(&speed->object());
    }

    // What the boost leaves of the diamonds goes on the wheel: one spin for 6 every few minutes
    // (the open wheel holds back the gift boxes, and the hangar waits meanwhile), then close.
    bool Wheel() {
        WheelButton* dial = gm_.scene().Service<WheelButton>();
        WheelPanel* wheel = dial != nullptr ? dial->wheelPanel.get() : nullptr;
        if (wheel == nullptr) return false;
        const double now = host_.scene().time();
        if (Shown(&wheel->object())) {
            // Returning false lets the rest of the chain have its try, though what the wheel
            // covers is turned down by TapIfShown.
            if (wheel->turning) return false;  // it turns: wait for the prize
            // spunAt_ is set back to -1 at each opening, so an opening gets one spin and the next
            // look after the prize closes the wheel.
            if (spunAt_ < 0) {
                spunAt_ = now;
                return TapIfShown(Child(&wheel->object(), "BigDialPanel/BigDialSpin"));
            }
            return TapIfShown(Child(&wheel->object(), "BigDialPanel/BigDialClose"));
        }
        const SpeedBoost* speed = gm_.scene().Service<SpeedBoost>();
        // Boost time has first call on the diamonds; a scene without a boost counts as full.
        const bool boostFull = speed == nullptr || speed->slidertime > kBoostAheadSeconds;
        const bool due = lastWheel_ < 0 || now - lastWheel_ >= kWheelEverySeconds;
        // 6 for the spin and 3 for a later boost: with 8 diamonds the bot waits, with 9 it spins
        // and keeps 3.
        if (!due || !boostFull || !wallet_.CanPay(Price::InDiamonds(Diamonds::Of(kSpinDiamonds + kBoostDiamonds)))) return false;
        lastWheel_ = now;
        spunAt_ = -1;
        return TapIfShown(&dial->object());
    }

    // A full hangar with nothing to merge or sell: the lowest flyer comes back, to be sold when the
    // quick buy offers better.
    bool MakeRoom() {
        // An empty list of slots also gives 0 free ones, but then no flyer is found below and
        // nothing is touched.
        if (FreeSlots() > 0 || !gm_.scene().Service<QuickBuyButton>()) return false;
        HangarSlot* lowest = nullptr;
        for (HangarSlot* s : OpenSlots())
            if (s->inFlight && s->heldAirplane && Shown(s->shadow.get()) &&
                (lowest == nullptr || Level(*s) < Level(*lowest)))
                lowest = s;
        // Strictly lower than the offer, because swapping an airplane for one of the same level
        // gains nothing.
        if (lowest == nullptr || Level(*lowest) >= gm_.scene().Service<QuickBuyButton>()->offeredLevel) return false;
        return TapIfShown(lowest->shadow.get());
    }

    // Accepts null, so the results of Find, FindChild and Child can be passed on without a check
    // of their own.
    static bool Shown(const Object* o) { return o != nullptr && o->ActiveInHierarchy(); }
    static Object* Child(const Object* root, std::string_view path) {
        return root != nullptr ? root->Find(path) : nullptr;
    }
    // A tap on what is shown and not covered (a panel opened over another waits for the one on top
    // to go: tapping at the covered one would never get through).
    bool TapIfShown(Object* o) {
        if (!Shown(o)) return false;
        try {
            // Asks for the touch point first only to learn whether something covers it. A covered
            // target then gives false and the next action in the chain gets its turn; an exception
            // would end the whole look in Think.
            finger_.TouchPoint(*o, o->name());
        } catch (const TouchRefused&) {
            return false;
        }
        finger_.Tap(*o, o->name());
        return true;
    }
    // Tells only whether the button takes presses, not whether it is on screen; TapIfShown checks
    // that.
    static bool Interactable(const Object* o) {
        const auto* b = o != nullptr ? o->GetComponent<Button>() : nullptr;
        return b != nullptr && b->interactable;
    }

    // Only asked from Greedy, so Idle does not matter here.
    bool WatchesAds() const { return strategy_ != Strategy::NoAds; }

    // Handles one open panel per look. Where an advertisement is offered, the watch button is used
    // if the strategy watches and the button can be pressed; otherwise the panel is closed.
    bool CollectPanels() {
        sky::Scene& scene = gm_.scene();
        if (const AdBoxPanel* box = scene.Service<AdBoxPanel>(); box != nullptr && Shown(&box->object())) {
            Object* watch = Child(&box->object(), "BoxAdsPanel/BoxAdsWatch");
            return TapIfShown(WatchesAds() && Interactable(watch) ? watch : Child(&box->object(), "BoxAdsPanel/BoxAdsClose"));
        }
        if (const OfflineEarningsPanel* offline = scene.Service<OfflineEarningsPanel>(); offline != nullptr && Shown(&offline->object())) {
            Object* ads = Child(&offline->object(), "OffLineBox/OffLineAds");
            return TapIfShown(WatchesAds() && Interactable(ads) ? ads
                                                                : Child(&offline->object(), "OffLineBox/OffLineTurnoff"));
        }
        if (const ::LevelUpReward* levelup = scene.Service<::LevelUpReward>(); levelup != nullptr && Shown(&levelup->object()))
            return TapIfShown(Child(&levelup->object(), "LevelupPanel/LevelupTurnoff"));
        if (const NewAirplaneShowcase* showcase = scene.Service<NewAirplaneShowcase>(); showcase != nullptr && Shown(&showcase->object()))
            return TapIfShown(Child(&showcase->object(), "MaxairplanePanel/MaxairplaneOnclick"));
        return false;
    }

    // The slots that are unlocked, in list order, looked up anew on each call. The pointers belong
    // to the scene and are meant for the current look only. Without a hangar the list is empty, so
    // the callers find nothing to do.
    std::vector<HangarSlot*> OpenSlots() const {
        std::vector<HangarSlot*> open;
        if (!gm_.scene().Service<HangarSlots>()) return open;
        for (const auto& g : gm_.scene().Service<HangarSlots>()->slotList)
            if (g && g->object().activeSelf()) open.push_back(g.get());
        return open;
    }
    // 0 stands for no airplane; ParkedAirplanes and Recall leave such slots out.
    static int Level(const HangarSlot& slot) {
        const Airplane* move = slot.Move();
        return move != nullptr ? move->airplaneLevel : 0;
    }
    std::vector<Parked> ParkedAirplanes() const {
        std::vector<Parked> parked;
        for (HangarSlot* s : OpenSlots())
            if (s->heldAirplane && !s->inFlight && !s->hasBox && Level(*s) > 0) parked.push_back({s, Level(*s)});
        return parked;
    }
    int FreeSlots() const {
        int n = 0;
        // A flyer's slot still has heldAirplane set, so it counts as taken: launching an airplane
        // does not free its slot.
        for (HangarSlot* s : OpenSlots()) n += !s->heldAirplane && !s->hasBox ? 1 : 0;
        return n;
    }

    bool OpenBox() {
        // A box that is not shown is passed over, so it does not keep a later one from being
        // opened.
        for (HangarSlot* s : OpenSlots())
            if (s->hasBox)
                if (Object* box = s->object().FindChild("Box(Clone)"); Shown(box)) return TapIfShown(box);
        return false;
    }

    bool Merge() {
        // Keeps the first slot seen for each level. With levels 3, 5, 3 in slots 1 to 3, slot 3
        // finds level 3 already there and is dragged onto slot 1.
        std::map<int, HangarSlot*> seen;
        for (const Parked& p : ParkedAirplanes()) {
            // The highest level has nothing to merge into.
            if (p.level >= kMaxAirplaneLevel) continue;
            auto [it, fresh] = seen.emplace(p.level, p.slot);
            if (fresh) continue;
            finger_.Drag(p.slot->object(), p.slot->object().name(), it->second->object().WorldPosition());
            return true;
        }
        return false;
    }

    // A flying airplane with a twin, parked or flying, comes back to be merged.
    bool Recall() {
        std::map<int, int> airplanes;  // level -> how many, parked and flying
        for (HangarSlot* s : OpenSlots())
            if (s->heldAirplane && !s->hasBox && Level(*s) > 0 && Level(*s) < kMaxAirplaneLevel) ++airplanes[Level(*s)];
        for (HangarSlot* s : OpenSlots()) {
            if (!s->inFlight || !s->heldAirplane || !Shown(s->shadow.get())) continue;
            // Airplanes of the highest level were not counted above, so they read as 0 here and
            // stay in the air. With one level 5 parked and one flying, the flyer is called back
            // and Merge can join them at a later look; with both flying it takes two recalls.
            if (airplanes[Level(*s)] < 2) continue;
            return TapIfShown(s->shadow.get());
        }
        return false;
    }

    bool QuickBuy() {
        QuickBuyButton* quick = gm_.scene().Service<QuickBuyButton>();
        // Without a free slot there is no place for the airplane, so the price does not matter.
        if (quick == nullptr || !quick->priceText || FreeSlots() == 0) return false;
        if (!wallet_.CanPay(Price::InMoney(Money::Display(quick->priceText->text)))) return false;
        return TapIfShown(&quick->object());
    }

    bool Launch() {
        RunwayOrigin* runway = gm_.scene().Service<RunwayOrigin>();
        if (runway == nullptr || !runway->HasRoom()) return false;
        const auto parked = ParkedAirplanes();
        if (parked.empty()) return false;
        // The strongest parked airplane gets the place on the runway; among equals max_element
        // takes the first.
        const Parked best = *std::max_element(parked.begin(), parked.end(),
                                              [](const Parked& a, const Parked& b) { return a.level < b.level; });
        finger_.Drag(best.slot->object(), best.slot->object().name(), runway->object().WorldPosition());
        return true;
    }

    // A full hangar with nothing to merge: the lowest airplane goes to the bin when the quick buy
    // offers something better.
    bool Sell() {
        const HangarSlots* hangar = gm_.scene().Service<HangarSlots>();
        if (FreeSlots() > 0 || hangar == nullptr || !hangar->recycleBin || !gm_.scene().Service<QuickBuyButton>())
            return false;
        const auto parked = ParkedAirplanes();
        if (parked.empty()) return false;
        // The weakest parked airplane, chosen only while no slot is free and, as Launch comes
        // earlier in the chain, the runway takes no more.
        const Parked worst = *std::min_element(parked.begin(), parked.end(),
                                               [](const Parked& a, const Parked& b) { return a.level < b.level; });
        // Selling makes sense only if what can be bought next is of a higher level than what is
        // thrown away.
        if (worst.level >= gm_.scene().Service<QuickBuyButton>()->offeredLevel) return false;
        finger_.Drag(worst.slot->object(), worst.slot->object().name(), hangar->recycleBin->WorldPosition());
        return true;
    }

    GameHost& host_;
    Finger& finger_;
    Strategy strategy_;
    GameManager& gm_;
    Wallet& wallet_;
    long touches_ = 0;
    double lastWheel_ = -1;  // when the wheel was last opened (game seconds of this scene)
    // -1 stands for never, so the first opening is not held back by the interval.
    double lastExchange_ = -1, lastUpgrade_ = -1;
    // Progress inside the panel that is open; each is set back to 0 when the bot opens its panel
    // again.
    int exchangeStep_ = 0, upgradeStep_ = 0;
    double spunAt_ = -1;     // when this opening's spin began; -1: not yet
};

// The balance report's view of a run: when each milestone fell, each purchase, what was affordable
// while the player played, and where every coin, star and diamond came from and went.
class Recorder {
public:
    Recorder(RunRecord& record, const GameManager& gm)
        : record_(record), gm_(gm), wallet_(gm.scene().Require<Wallet>("the wallet")),
          player_(gm.scene().Require<PlayerProgress>("the player's record")) {
        // What the save starts with counts as reached at time 0. For the airplanes this includes
        // every level below the best: a best of 3 enters 1, 2 and 3.
        record_.levelReached.emplace(player_.Level(), 0.0);
        record_.airplaneOwned.emplace(player_.BestAirplane(), 0.0);
        for (int level = 1; level < player_.BestAirplane(); ++level) record_.airplaneOwned.emplace(level, 0.0);
        // From here on the scene holds a pointer or reference to ledger_, a member of this object,
        // so it has to be taken back before the object goes.
        gm.scene().Provide(ledger_);
    }
    ~Recorder() {
        gm_.scene().Withdraw(ledger_);
        // A stall that is still open when the run ends is recorded too.
        EndStall();
    }
    // The ledger's callback holds `this`, so a copy would report into the wrong recorder.
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Sets the time stamped on whatever is noted next; Simulation calls it before each frame and
    // before an absence.
    void Now(double seconds) { now_ = seconds; }

    // After every frame: a new player level.
    void Frame() {
        // level_ starts at 0, so the first frame takes this branch even without a level gained.
        if (player_.Level() != level_) {
            level_ = player_.Level();
            record_.levelReached.emplace(level_, now_);
        }
        if (player_.BestAirplane() != best_) {
            best_ = player_.BestAirplane();
            record_.airplaneOwned.emplace(best_, now_);
        }
    }
    void Obtained(int level) { record_.airplaneOwned.emplace(level, now_); }

    // `seconds` of play went by with the game as it is now.
    void Played(double seconds) {
        record_.playedSeconds += seconds;
        auto& level = record_.playByLevel[player_.Level()];
        // A span belongs to the hour in which it began: one of 0.25 s that ends at 3600 began at
        // 3599.75 and counts for hour 0.
        const auto hour = static_cast<std::size_t>(std::max(0.0, now_ - seconds) / 3600.0);
        if (record_.playByHour.size() <= hour) record_.playByHour.resize(hour + 1);
        auto& byHour = record_.playByHour[hour];
        // In both tables `first` is the time played and `second` the part of it in which nothing
        // could be bought.
        level.first += seconds;
        byHour.first += seconds;
        // Judged once, at the end of the span, and applied to the whole of it.
        if (SomethingAffordable()) {
            EndStall();
            return;
        }
        level.second += seconds;
        byHour.second += seconds;
        record_.nothingAffordableSeconds += seconds;
        // A stall is dated from the start of the span that revealed it and keeps the level and
        // best airplane of that moment; later spans only lengthen it.
        if (!stall_) stall_ = RunRecord::Stall{now_ - seconds, 0, player_.Level(), player_.BestAirplane()};
        stall_->seconds += seconds;
    }
    // The player leaves for `seconds`, to come back (`returns`) or not: a stall and the time since the
    // last purchase end with the session.
    void Away(double seconds, bool returns) {
        EndStall();
        // Without this the hours away would count as one huge gap between two purchases.
        lastPurchase_ = -1;
        // An absence that lasts to the end of the run earns the player nothing to collect, so it
        // stays out of the totals.
        if (!returns) return;
        record_.awaySeconds += seconds;
        record_.awayWindows.emplace_back(now_, now_ + seconds);
        const Money rate = wallet_.ShownIncomePerSecond();
        // What the time away would have brought at the full rate shown on leaving: 100 a second
        // over 10500 s adds 1,050,000. Added up as digit text, so it cannot overflow.
        record_.awayAtLeavingRate =
            (Money::Digits(record_.awayAtLeavingRate) + rate * Money::Of(std::llround(seconds))).digits();
    }

private:
    // Does nothing when no stall is open, so it can be called at any point where play changes.
    void EndStall() {
        if (stall_) record_.stalls.push_back(*stall_);
        stall_.reset();
    }

    // The quick buy's offer, or any airplane row the shop sells for money.
    bool SomethingAffordable() const {
        const QuickBuyButton* quick = gm_.scene().Service<QuickBuyButton>();
        // A price text of "0" is not taken for an offer.
        if (quick != nullptr && quick->priceText && quick->priceText->text != "0" &&
            wallet_.CanPay(Price::InMoney(Money::Display(quick->priceText->text))))
            return true;
        const ShopButton* shop = gm_.scene().Service<ShopButton>();
        const Object* panel = shop != nullptr ? shop->shopPanel.get() : nullptr;
        const ShopPanel* bg = panel != nullptr ? panel->GetComponent<ShopPanel>() : nullptr;
        if (bg == nullptr || !bg->airplaneRowsRoot) return false;
        // Rows sold for another currency or with a zero price do not count: the stall figures are
        // about money.
        for (const AirplaneShopRow* row : bg->airplaneRowsRoot->GetComponentsInChildren<AirplaneShopRow>())
            if (row->soldIn == RowCurrency::inMoney && !row->price.IsZero() &&
                wallet_.CanPay(Price::InMoney(row->price)))
                return true;
        return false;
    }

    void Flow(ledger::Currency currency, bool earned, std::string_view account, const Money& amount) {
        const char* name = currency == ledger::Currency::Money ? "money" : currency == ledger::Currency::Stars ? "stars" : "diamonds";
        // The key is made of currency, direction and account, for example "money spent quick_buy".
        std::string key = std::string(name) + (earned ? " earned " : " spent ") + std::string(account);
        std::string& total = record_.flows[key];
        total = (Money::Digits(total) + amount).digits();
        // Only airplanes bought count as purchases. Two of them at 10 s and 25 s in one session
        // add a gap of 15; the first of a session adds none.
        if (!earned && (account == "quick_buy" || account == "airplane_shop")) {
            record_.purchases.push_back(now_);
            if (lastPurchase_ >= 0) record_.purchaseGaps.push_back(now_ - lastPurchase_);
            lastPurchase_ = now_;
        }
    }

    RunRecord& record_;
    const GameManager& gm_;
    const Wallet& wallet_;
    const PlayerProgress& player_;
    double now_ = 0;
    double lastPurchase_ = -1;
    int level_ = 0, best_ = 0;
    std::optional<RunRecord::Stall> stall_;
    // The game's notes of every coin, star and diamond earned and spent, on its scene while recording.
    ledger::EconomyLedger ledger_{[this](ledger::Currency currency, bool earned, std::string_view account, const Money& amount) {
        Flow(currency, earned, account, amount);
    }};
};

class Simulation {
public:
    // `options` and `err` are kept as references and have to outlive the object. Without a record
    // no Recorder is made and the run only collects rows.
    Simulation(const SimulateOptions& options, std::ostream& err, RunRecord* record = nullptr,
               std::function<void(double)> progress = {})
        : options_(options), err_(err), record_(record), progressTo_(std::move(progress)) {}

    void Run() {
        game_ = std::make_unique<GameSession>(options_.dataDir, options_.seed, err_);
        // Only the last frame's picture is ever drawn: without one, nothing draws the game.
        game_->Boot([this](long n) { Frames(n); }, options_.screenshot.has_value(), options_.tuning);
        host_ = game_->host();
        bot_ = std::make_unique<Bot>(*host_, game_->finger(), options_.strategy);
        gm_ = &host_->scene().Require<GameManager>("the simulation");
        // Lives on the stack of Run, so recorder_ is valid only while the loop below plays. The
        // subscription lasts longer than the recorder, which is why its callback checks the
        // pointer.
        std::optional<Recorder> recorder;
        Subscription obtained;
        if (record_ != nullptr) {
            recorder_ = &recorder.emplace(*record_, *gm_);
            obtained = gm_->airplaneObtained.Connect([this](std::int32_t level) {
                if (recorder_ != nullptr) recorder_->Obtained(level);
            });
        }
        // Until this line total_ is 0 and Frames steps nothing, even if Boot calls the function it
        // was given; host_ is set by now.
        total_ = options_.hours * 3600.0;
        started_ = std::chrono::steady_clock::now();
        // The row for minute 0. From here on rows_.size() is the number of the next minute due,
        // which Advance depends on.
        rows_.push_back(Take(0, *gm_));
        while (gameSeconds_ < total_) {
            if (options_.strategy == Strategy::Casual && !InSession()) {
                GoAway();
                continue;
            }
            // Frames stops early at the end of the run, so the time that really passed is measured
            // instead of taken as 15 frames.
            const double before = gameSeconds_;
            Frames(kThinkFrames);
            if (recorder_ != nullptr) recorder_->Played(gameSeconds_ - before);
            if (gameSeconds_ < total_) bot_->Think();
        }
        // The pointer is cleared first and the recorder ended before the game goes to the
        // background, so the leaving steps are not part of the record.
        recorder_ = nullptr;
        recorder.reset();
        // Taken before the game is sent to the background, so the picture shows it as it was last
        // played.
        if (options_.screenshot) {
            std::string error;
            if (!WriteScreenshot(host_->scene(), *options_.screenshot, error)) throw std::runtime_error(error);
        }
        host_->Background();  // the leaving steps, as a player closing the game
        // Comes after the leaving steps so that what they put into the store is committed with the
        // rest.
        game_->store().Commit();
        wall_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        if (options_.progress) err_ << "\r\033[K";
    }

    // These getters are for use after Run: gm_ and bot_ are null until it has set them.
    const std::vector<Row>& rows() const { return rows_; }
    const GameManager& gm() const { return *gm_; }
    double gameSeconds() const { return gameSeconds_; }
    double playedSeconds() const { return playedSeconds_; }
    double wallSeconds() const { return wall_; }
    long touches() const { return bot_->touches(); }

private:
    // At 10900 s the remainder is 100, below 300, so the player is there; at exactly 300 s the
    // session is over.
    bool InSession() const { return std::fmod(gameSeconds_, kCasualEverySeconds) < kCasualSessionSeconds; }

    // The game in the background until the next session (or the end): no frames, the clock moves
    // on, and the minutes pass with the game as it was left.
    void GoAway() {
        // Leaving at 300 s, the next session is at 10800 s and the absence lasts 10500 s. In a run
        // of two hours it is cut to 6900 s.
        const double next = (std::floor(gameSeconds_ / kCasualEverySeconds) + 1) * kCasualEverySeconds;
        const double away = std::min(next, total_) - gameSeconds_;
        if (recorder_ != nullptr) {
            // The recorder is told before the game goes to the background, while the wallet still
            // shows the income at the moment of leaving.
            recorder_->Now(gameSeconds_);
            recorder_->Away(away, next < total_);
        }
        host_->Background();
        // The services' clock has to move by the same amount as the simulation's, or the game
        // would find on return that no time had passed.
        game_->services().manualClock->Advance(std::chrono::duration<double>(away));
        Advance(away);
        // No return once the time is used up: the game stays in the background, where Run would
        // send it anyway.
        if (gameSeconds_ < total_) host_->Return();
    }

    void Frames(long n) {
        for (long i = 0; i < n && gameSeconds_ < total_; ++i) {
            // Anything the game reports during the frame is stamped with the time at the frame's
            // end.
            if (recorder_ != nullptr) recorder_->Now(gameSeconds_ + kFrame);
            host_->Frame(kFrame);
            playedSeconds_ += kFrame;
            // Comes after the frame, so a row that falls due here shows the state the frame has
            // produced.
            Advance(kFrame);
            if (recorder_ != nullptr) recorder_->Frame();
        }
    }

    void Advance(double seconds) {
        // Frames are counted, not summed, so that minutes fall on the same frame in every run.
        frames_ += std::llround(seconds / kFrame);
        // Worked out from the count each time, so rounding errors do not pile up over a long run.
        gameSeconds_ = static_cast<double>(frames_) * kFrame;
        // A loop because an absence passes many minutes at once: 10500 s adds 175 rows, all taken
        // from the game as it was left.
        while (frames_ >= (static_cast<long long>(rows_.size())) * kFramesPerMinute) {
            rows_.push_back(Take(static_cast<long>(rows_.size()), *gm_));
            if (options_.progress && rows_.size() % 10 == 0) Progress();
            if (progressTo_ && rows_.size() % 5 == 0) progressTo_(std::min(1.0, gameSeconds_ / total_));
        }
    }

    void Progress() const {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        // Counts the time away as well, as the estimate of the time left needs; Summary's rate
        // counts played frames only.
        const double rate = wall > 0 ? gameSeconds_ / wall : 0;
        const double done = std::min(1.0, gameSeconds_ / total_);
        const int width = 30;
        // Half done gives 15 marks and 15 dots. `done` is capped at 1, so the number of dots
        // cannot go negative.
        const int filled = static_cast<int>(done * width);
        err_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(width - filled), '.') << "] " << DurationText(gameSeconds_) << " of "
             << DurationText(total_) << "  " << std::lround(rate) << "x real time  "
             << (rate > 0 ? DurationText((total_ - gameSeconds_) / rate) + " left" : std::string()) << "\033[K" << std::flush;
    }

    const SimulateOptions& options_;
    std::ostream& err_;
    // Null for a plain run; otherwise it belongs to the caller.
    RunRecord* record_;
    std::function<void(double)> progressTo_;
    Recorder* recorder_ = nullptr;  // while Run plays, when recording
    std::unique_ptr<GameSession> game_;
    GameHost* host_ = nullptr;  // the session's game
    std::unique_ptr<Bot> bot_;
    GameManager* gm_ = nullptr;
    std::vector<Row> rows_;
    // The run's clock, time in the background included; gameSeconds_ is derived from it.
    long long frames_ = 0;
    double gameSeconds_ = 0;
    // Grows only with frames really played, so for a casual run it stays far below gameSeconds_.
    double playedSeconds_ = 0;
    double total_ = 0;
    double wall_ = 0;
    std::chrono::steady_clock::time_point started_;
};

void Summary(const Simulation& sim, std::ostream& out) {
    const GameManager& gm = sim.gm();
    const Wallet& wallet = gm.scene().Require<Wallet>("the wallet");
    const PlayerProgress& player = gm.scene().Require<PlayerProgress>("the player's record");
    // Only played frames cost computing time, so the hours away are left out; a measured time of 0
    // gives a rate of 0.
    const double rate = sim.wallSeconds() > 0 ? sim.playedSeconds() / sim.wallSeconds() : 0;
    out << "game time      " << DurationText(sim.gameSeconds()) << " (" << DurationText(sim.playedSeconds()) << " played)\n"
        << "player level   " << player.Level() << "\n"
        << "best airplane  " << player.BestAirplane() << "\n"
        << "money          " << wallet.Balance().Display() << " (" << wallet.Balance().digits() << ")\n"
        << "money/s        " << wallet.ShownIncomePerSecond().Display() << "\n"
        << "diamonds       " << wallet.DiamondCount().count() << "\n"
        << "stars          " << wallet.Stars().Display() << "\n"
        << "touches        " << sim.touches() << "\n"
        << "rate           " << std::lround(rate) << " x real time (" << DurationText(sim.playedSeconds()) << " of frames in "
        << std::round(sim.wallSeconds() * 10) / 10 << " s)\n";
}

constexpr const char* kCsvHeader = "minute,level,max_airplane,money,money_per_second,diamonds,stars,open_slots,flying";

bool WriteCsv(const std::vector<Row>& rows, const std::filesystem::path& path, std::string& error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = "cannot write " + path.string();
        return false;
    }
    f << kCsvHeader << '\n';
    for (const Row& r : rows) f << CsvLine(r) << '\n';
    // Flushed before the second check, so a write that fails late, as on a full disk, is still
    // reported.
    f.flush();
    if (!f) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

std::string DurationText(double seconds) {
    // Rounded to whole seconds before the form is chosen, so 3599.7 prints as "1h00m" and not as
    // "59m60s". From an hour up the seconds are dropped: 3725 gives "1h02m". Negative values count
    // as 0.
    const long s = std::lround(std::max(0.0, seconds));
    char buf[32];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%ldh%02ldm", s / 3600, s / 60 % 60);
    else
        std::snprintf(buf, sizeof buf, "%ldm%02lds", s / 60, s % 60);
    return buf;
}

// Exact lower-case names only. They must stay the same as those in StrategyName, so that a name
// written out can be read back.
std::optional<Strategy> ParseStrategy(std::string_view name) {
    if (name == "idle") return Strategy::Idle;
    if (name == "casual") return Strategy::Casual;
    if (name == "greedy") return Strategy::Greedy;
    if (name == "noads") return Strategy::NoAds;
    return std::nullopt;
}

std::string StrategyName(Strategy strategy) {
    switch (strategy) {
        case Strategy::Idle: return "idle";
        case Strategy::Casual: return "casual";
        case Strategy::Greedy: return "greedy";
        case Strategy::NoAds: return "noads";
    }
    return "greedy";
}

RunRecord PlayRecorded(double hours, Strategy strategy, std::uint64_t seed, const Tuning& tuning,
                       const std::function<void(double)>& progress) {
    SimulateOptions options;
    options.tuning = tuning;
    options.hours = hours;
    options.strategy = strategy;
    options.seed = seed;
    RunRecord record;
    // Takes the session's messages and drops them. It is declared before `sim`, which keeps a
    // reference to it and to `options`.
    std::ostringstream quiet;
    Simulation sim(options, quiet, &record, progress);
    // Exceptions are not caught here, unlike in Simulate; the caller has to deal with a run that
    // fails.
    sim.Run();
    record.touches = sim.touches();
    record.csv.reserve(sim.rows().size() + 1);
    record.csv.emplace_back(kCsvHeader);
    for (const Row& r : sim.rows()) record.csv.push_back(CsvLine(r));
    return record;
}

int Simulate(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
    try {
        Simulation sim(options, err);
        sim.Run();
        // Printed before the files are written, so the result of a long run is not lost when a
        // path turns out to be unwritable.
        Summary(sim, out);
        std::string error;
        if (options.csv && !WriteCsv(sim.rows(), *options.csv, error)) {
            err << "skyhangar: " << error << "\n";
            return 1;
        }
        if (options.plot) {
            std::vector<PlotPoint> points;
            points.reserve(sim.rows().size());
            // The plot's time axis is in hours: minute 90 becomes 1.5.
            for (const Row& r : sim.rows())
                points.push_back({r.minute / 60.0, r.money, r.moneyPerSecond, r.level, r.maxAirplane, r.diamonds});
            if (!WritePlot(points, *options.plot, error)) {
                err << "skyhangar: " << error << "\n";
                return 1;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        err << "skyhangar: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace sky::app

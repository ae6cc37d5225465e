#include "core/GameManage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "core/GameDay.h"
#include "core/GameFormatError.h"
#include "core/MoneySystem.h"
#include "core/OffLineTime.h"
#include "core/RecordPlayerActions.h"
#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include "core/SafeArea.h"
#include "core/StartPage.h"
#include "core/TextPopup.h"
#include "core/Strings.h"
#include "core/Tuning.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/services/Random.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenSystem.h"

GameManage* GameManage::instance = nullptr;
static_assert(GameManage::kMoneyCap.size() == 24);

namespace {

constexpr int kFrameRate = 60;
constexpr float kIdleHintSeconds = 20;
constexpr std::size_t kDebugLines = 30;

// A rate while the boost runs: times the boost's multiplier, in hundredths (twice as shipped).
Money Boosted(const Money& rate) {
    const Money hundredths = rate * Money::Of(std::lround(CurrentTuning().boostMultiplier * 100.0f));
    return Money::Digits(MoneySystem::DivisionString(hundredths.digits(), "100"));
}

sky::Store& StoreOf(const sky::Scene& scene) {
    return scene.Require<sky::Store>("store");
}

}  // namespace

GameManage::~GameManage() {
    // A scene torn down without its handlers (the end of a host) must not leave a stale instance.
    if (instance == this) instance = nullptr;
}

void GameManage::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Creation ------------------------------------------------------------------------------------------

void GameManage::Awake() {
    instance = this;
    scene().SetTargetFrameRate(kFrameRate);
    // The desktop window has no notch: its safe area is the whole canvas.
    SafeArea::WholeScreen(sky::kCanvasHeight).FitBackground(*BG);
    instanceoffline = false;
    moneySec = "0";
    for (std::size_t i = 0; i < thispath.size(); ++i) {
        sky::Object* marker = paths->child(i);
        if (marker == nullptr) throw std::logic_error("the track has fewer markers than nodes");
        thispath[i] = marker->WorldPosition();
    }
    GetStoredGAME();
    openHMIlist.Clear();
}

void GameManage::GetStoredGAME() {
    sky::Store& store = StoreOf(scene());
    // Every value is checked as it is read: a bad one is logged once and its default kept.
    saved::SavedReader read(store, [this](std::string_view line) { scene().Log(line); });
    if (store.HasKey(saved::kPlayerName)) {
        Setname(read.Text(saved::kPlayerName, ""));
    } else {
        const auto* clock = &scene().Require<sky::Clock>("clock");
        Setname("User" + std::to_string(sky::SecondsSince12Dec1970Utc(clock->UtcNow())));
    }
    if (store.HasKey(saved::kEarnings)) {
        airplaneEarnings = read.Float(saved::kEarnings, airplaneEarnings, saved::kEarningsRange);
        ShowEarnings();
    }
    airplaneEarningsLevel = read.Int(saved::kEarningsLevel, airplaneEarningsLevel, saved::kUpgradeLevelRange);
    airplaneDepreciate = read.Float(saved::kDepreciate, airplaneDepreciate, saved::kDiscountRange);
    airplaneDepreciateLevel = read.Int(saved::kDepreciateLevel, airplaneDepreciateLevel, saved::kUpgradeLevelRange);
    zhuanpanEarinings = read.Float(saved::kWheelEarnings, zhuanpanEarinings, saved::kEarningsRange);
    // Without a saved balance the scene's starting value is the balance, and it is saved at once
    // (as the name is), so that the save alone tells what the player has.
    // A balance that could not be read is saved as its replacement at once, for the same reason.
    for (auto [key, field] : {std::pair{saved::kMoney, &curmoney}, std::pair{saved::kMoneyAll, &curmoneyAll}}) {
        *field = read.DigitMoney(key, *field);
        store.SetString(key, *field);
    }
    maxAirplaneLevel = read.Int(saved::kMaxAirplaneLevel, maxAirplaneLevel, saved::kAirplaneLevelRange);
    starCount = read.DisplayMoney(saved::kStars, starCount);
    jewel = read.Int(saved::kDiamonds, jewel, saved::kDiamondsRange);
    // The first run is a save that held nothing at all when it was opened. A save without a
    // readable "level" (its row damaged, or a file brought in without it) is a game all the same:
    // its level takes the default and its first slot keeps what it holds.
    if (store.HasKey(saved::kLevel))
        level = read.Int(saved::kLevel, level, saved::kPlayerLevelRange);
    else if (store.OpenedEmpty() && seedFirstAirplane)
        seedFirstAirplane();
    leveltempo = read.Int(saved::kLevelTempo, leveltempo, saved::kLevelProgressRange);
}

// Start and the frame -----------------------------------------------------------------------------

void GameManage::Start() {
    if (createStandardPanels) createStandardPanels();
    if (auto* strings = scene().Service<Strings>()) strings->changed.AddListener(*this, [this](Language) { ShowMoneySec(); });
    // (The diamond and star counters have SetJewel and SetmoneyCashStar show their values at their
    // start.)
    openlistobjs.Clear();
    maxtime = CurrentTuning().giftBoxSeconds;
    if (debugbutton) {
        debugbutton->onClick.AddListener(*this, [this] {
            if (debugobj) debugobj->SetActive(!debugobj->activeSelf());
        });
    }
}

void GameManage::Update() {
    const auto dt = static_cast<float>(scene().deltaTime());
    if (cundang) StoreOf(scene()).DeleteAll();
    if (processGuidance && processGuidance->activeSelf()) {
        guidancetime = 0;
        delayedTime = 0;
        return;
    }
    if (openHMIlist.empty() && !dragbool) delayedTime += dt;
    guidancetime += dt;
    if (delayedTime > maxtime) DropGiftBox();
    const auto* input = scene().Service<sky::InputSystem>();
    if (input != nullptr && input->pointer().wentDown) {
        guidancetime = 0;
    } else if (guidancetime > kIdleHintSeconds) {
        guidancetime = 0;
        if (gameGuidance) gameGuidance->SetActive(true);
    }
}

void GameManage::DropGiftBox() {
    auto* random = &scene().Require<sky::Random>("random source");
    const int r = random->Range(1, 5);
    sky::Store& store = StoreOf(scene());
    if (store.HasKey(saved::kFirstBox)) {
        scene().Log("random game =>box");
        if (r == 1) {
            if (boxDropAds) boxDropAds();
            delayedTime = 0;
            store.SetInt(saved::kFirstBox, 1);
        } else {
            // An airplane five levels below the best.
            if (boxDrop) boxDrop(std::max(maxAirplaneLevel - 5, 1), 1.0f);
            delayedTime = 0;
        }
    } else {
        if (RecordPlayerActions::instance != nullptr)
            RecordPlayerActions::instance->RecordOperationSequence(" First Game");
        scene().Log("first game =>box");
        // The game's first box is always an advertisement box.
        if (boxDropAds) boxDropAds();
        delayedTime = 0;
        store.SetInt(saved::kFirstBox, 1);
    }
}

// The way in -----------------------------------------------------------------------------------------

GameManage& GameManage::Instance(std::string_view who) {
    if (instance == nullptr) throw std::logic_error(std::string(who) + " needs the game manager, and the scene has none");
    return *instance;
}

void GameManage::PanelShown(sky::Object& panel) {
    if (instance == nullptr || instance->openHMIlist.Contains(panel)) return;
    instance->openHMIlist.Add(panel);
    instance->panelOpened.Invoke(panel);
}

void GameManage::PanelHidden(sky::Object& panel) {
    if (instance != nullptr) instance->openHMIlist.Remove(panel);
}

// The economy's doors ---------------------------------------------------------------------------------

void GameManage::SetStartingMoney(const Money& money) {
    curmoney = money.digits();
    curmoneyAll = money.digits();
}

Money GameManage::Balance() const { return Money::Digits(curmoney); }

void GameManage::EarnMoney(const Money& amount, Earning earning, Showing showing) {
    curmoney = (Balance() + amount).digits();
    if (earning == Earning::WithTotal) curmoneyAll = (Money::Digits(curmoneyAll) + amount).digits();
    if (showing == Showing::Rolling)
        UpdateMoney();
    else
        UpdateMoney2();
}

bool GameManage::CanAfford(const Money& price) const { return Balance().Covers(price); }

bool GameManage::SpendMoney(const Money& price) {
    if (!CanAfford(price)) return false;
    curmoney = (Balance() - price).digits();
    UpdateMoney2();
    return true;
}

Money GameManage::Stars() const { return Money::Display(starCount); }

void GameManage::EarnStars(const Money& stars) { SetmoneyCashStar(stars.digits()); }

bool GameManage::CanAffordStars(const Money& price) const { return Stars().Covers(price); }

bool GameManage::SpendStars(const Money& price) {
    if (!CanAffordStars(price)) return false;
    starCount = (Stars() - price).Display();
    SetmoneyCashStar("0");
    return true;
}

bool GameManage::CanAffordJewel(std::int32_t price) const { return price <= 0 || jewel >= price; }

void GameManage::EarnJewel(std::int32_t diamonds) { SetJewel(diamonds); }

bool GameManage::SpendJewel(std::int32_t price) {
    if (!CanAffordJewel(price)) return false;
    SetJewel(-price);
    return true;
}

// The rate is summed exactly and shown (and kept in moneySec) in display form. Summing the display
// form itself drops digits at every change: small incomes vanish against a large rate, and a recall
// then takes away more than was ever added, until the top bar reads "0/s" with airplanes in the air.
void GameManage::AddMoneySec(const Money& income) {
    moneySecSum_ = MoneySecSum() + income;
    moneySec = moneySecSum_.Display();
    ShowMoneySec();
}

void GameManage::RemoveMoneySec(const Money& income) {
    moneySecSum_ = MoneySecSum() - income;
    moneySec = moneySecSum_.Display();
    ShowMoneySec();
}

// The exact sum, unless moneySec was set to something else (a fresh start sets it to "0").
Money GameManage::MoneySecSum() const {
    return moneySecSum_.Display() == moneySec ? moneySecSum_ : Money::Display(moneySec);
}

// The boost halves every lap, so the airplanes earn twice as much a second while it runs; moneySec
// itself stays the unboosted rate (offline earnings are paid at it: the boost does not run away).
void GameManage::ShowMoneySec() {
    if (!moneySecText) return;
    const Money rate = Money::Display(moneySec);
    moneySecText->text = StringsOf(*this).Format(TextId::PerSecond, {(boolspeedxx ? Boosted(rate) : rate).Display()});
}

// Money, stars and diamonds ------------------------------------------------------------------------

void GameManage::CapMoney() {
    if (curmoney.size() < kMoneyCapFrom) return;
    curmoney = std::string(kMoneyCap);
    StoreOf(scene()).SetString(saved::kMoney, curmoney);
}

// The displays (the top bar's, the shop's while it is shown) listen to moneyShown.
void GameManage::UpdateMoney() {
    CapMoney();
    stringmoney = MoneySystem::GetstringMoney(curmoney);
    moneyShown.Invoke(stringmoney, Showing::Rolling);
    Pulse();
    sky::Store& store = StoreOf(scene());
    store.SetString(saved::kMoney, curmoney);
    store.SetString(saved::kMoneyAll, curmoneyAll);
}

void GameManage::UpdateMoney2() {
    CapMoney();
    stringmoney = MoneySystem::GetstringMoney(curmoney);
    moneyShown.Invoke(stringmoney, Showing::AtOnce);
    sky::Store& store = StoreOf(scene());
    store.SetString(saved::kMoney, curmoney);
    store.SetString(saved::kMoneyAll, curmoneyAll);
}

std::string GameManage::GetStringMoney() {
    CapMoney();
    stringmoney = MoneySystem::GetstringMoney(curmoney);
    return stringmoney;
}

void GameManage::Pulse() {
    if (magnifiedbool) return;
    magnifiedbool = true;
    sky::Object& display = *moneyObj;
    const sky::Vec2 rest = display.localScale;
    auto& tweens = sky::Tweens(scene());
    tweens.NewSequence().Append(tweens.Scale(display, rest * 1.3f, 0.4)).Append(tweens.Scale(display, rest, 0.1));
    Invoke("Magnifiedbool", 0.5, [this] { magnifiedbool = false; });
}

void GameManage::SetmoneyCashStar(std::string_view intstar) {
    starCount = MoneySystem::GetstringMoney(MoneySystem::AddString(MoneySystem::GetnumberMoney(starCount), intstar));
    StoreOf(scene()).SetString(saved::kStars, starCount);
    starsShown.Invoke(starCount);
}

void GameManage::SetJewel(std::int32_t intjewel) {
    // Wraps like the 32-bit counter it is; callers check the balance before spending.
    jewel = static_cast<std::int32_t>(static_cast<std::uint32_t>(jewel) + static_cast<std::uint32_t>(intjewel));
    StoreOf(scene()).SetInt(saved::kDiamonds, jewel);
    jewelShown.Invoke(MoneySystem::GetstringMoney(std::to_string(jewel)));
}

void GameManage::MaxAirplaneLevel(std::int32_t airplanelevel) {
    if (airplanelevel <= maxAirplaneLevel) return;
    maxAirplaneLevel = airplanelevel;
    StoreOf(scene()).SetInt(saved::kMaxAirplaneLevel, maxAirplaneLevel);
}

std::string GameManage::EarningsLabel(float earnings) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "x%.1f", static_cast<double>(earnings));
    return buf;
}

void GameManage::GetAirplaneEarnings() { StoreOf(scene()).SetFloat(saved::kEarnings, airplaneEarnings); }
void GameManage::GetAirplaneEarningsLevel() { StoreOf(scene()).SetInt(saved::kEarningsLevel, airplaneEarningsLevel); }
void GameManage::GetAirplaneDepreciate() { StoreOf(scene()).SetFloat(saved::kDepreciate, airplaneDepreciate); }
void GameManage::GetAirplaneDepreciateLevel() {
    StoreOf(scene()).SetInt(saved::kDepreciateLevel, airplaneDepreciateLevel);
}
void GameManage::GetZhuanshiEarinings() { StoreOf(scene()).SetFloat(saved::kWheelEarnings, zhuanpanEarinings); }

void GameManage::ShowEarnings() {
    if (textEarnings) textEarnings->text = EarningsLabel(airplaneEarnings);
}

// Names, popups, panels ------------------------------------------------------------------------------

void GameManage::Setname(std::string_view name) {
    playerName = std::string(name);
    if (textname) textname->text = playerName;
    StoreOf(scene()).SetString(saved::kPlayerName, playerName);
}

void GameManage::ResourcesPopupText(std::string_view text) {
    if (popuptext) scene().Destroy(*popuptext);
    sky::Object* parent = scene().Find("Canvas/BG");
    if (parent == nullptr) throw std::logic_error("the scene has no Canvas/BG");
    sky::Object& popup = scene().resources().Instantiate("Prefabs/PopupText", parent);
    popuptext = &popup;
    PanelComponent<TextPopup>(popup).StartPopupText(text);
}

void GameManage::ResourcesDebugText(std::string_view text) {
    if (debugobj->childCount() > kDebugLines) scene().Destroy(*debugobj->child(0));
    sky::Object& line = scene().resources().Instantiate("Prefabs/Popupdebug", debugobj.get());
    PanelComponent<TextPopup>(line).StartPopupText(text);
}

void GameManage::BoxadsAward() {
    if (boxDrop) boxDrop(std::max(maxAirplaneLevel - 4, 1), 1.0f);
}

void GameManage::AddLevelProgress(std::int32_t points) {
    leveltempo += points;
    if (levelEvaluate) levelEvaluate();
}

void GameManage::OpenListway(sky::Object& obj) {
    if (openlistobjs.empty() || openlistobjs[0] != &obj) return;
    openlistobjs.RemoveAt(0);
    if (!openlistobjs.empty())
        if (sky::Object* next = openlistobjs[0]) next->SetActive(true);
}

// Offline earnings ----------------------------------------------------------------------------------

namespace {

constexpr double kReturnCheckSeconds = 2;
// The time away must exceed a minute to count, and counts for at most four hours (tuning: offline.cap).
constexpr std::int64_t kMinAwaySeconds = 60;

const sky::Clock& ClockOf(const sky::Scene& scene) {
    return scene.Require<sky::Clock>("clock");
}

}  // namespace

void GameManage::OnAppPause(bool paused) {
    RecordPlayerActions* actions = RecordPlayerActions::instance;
    const sky::Clock& clock = ClockOf(scene());
    if (paused) {
        if (actions != nullptr) actions->RecordOperationSequence("GameBackground");
        StoreOf(scene()).SetString(saved::kLeftAt, GameDay::NowTimestamp(clock));
        return;
    }
    if (actions != nullptr) actions->RecordOperationSequence("Back In The Game");
    // Read back at the saved timestamp's resolution, so that a minute away is a minute to the second.
    returnedAt = sky::ParseTimestamp(GameDay::NowTimestamp(clock));
    Invoke("YANSHILIXIAN", kReturnCheckSeconds, [this] { YANSHILIXIAN(); });
}

void GameManage::YANSHILIXIAN() {
    if (!StoreOf(scene()).HasKey(saved::kLeftAt)) return;
    // Nothing may open under the start page: it offers the earnings itself when it goes.
    if (startPage && startPage->object().ActiveInHierarchy()) {
        instanceoffline = true;
        return;
    }
    YanshiMoneySec();
}

void GameManage::YanshiMoneySec() {
    const std::string rate = MoneySystem::GetnumberMoney(moneySec);
    if (rate == "0") return;  // nothing was flying
    // Never left, or a moment that cannot be read (logged): nothing to offer.
    saved::SavedReader read(StoreOf(scene()), [this](std::string_view line) { scene().Log(line); });
    const std::optional<sky::CivilTime> left = read.Timestamp(saved::kLeftAt);
    if (!left) return;
    const sky::CivilTime back = returnedAt ? *returnedAt : ClockOf(scene()).LocalNow();
    // Whole seconds between two readings of any year, so no clock jump can overflow.
    const std::int64_t away = sky::SecondsBetween(*left, back);
    // Also true for a clock set back.
    if (away <= kMinAwaySeconds) return;
    const std::int64_t seconds = std::min(away, CurrentTuning().offlineCapSeconds);
    OffLineTime& panel = *offLineTime;
    panel.offlinemoney = MoneySystem::GetstringMoney(MoneySystem::MULString(rate, std::to_string(seconds)));
    panel.moneytext->text = "+ " + panel.offlinemoney;
    panel.object().SetActive(true);
}

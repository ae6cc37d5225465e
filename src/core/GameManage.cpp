#include "core/GameManage.h"

#include <algorithm>
#include <chrono>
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
#include "hangar/AirplaneGrid.h"
#include "hangar/Gridmanage.h"
#include "hangar/HangarNames.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/services/Random.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenSystem.h"
#include "presentation/MoneyText.h"
#include "presentation/PopupText.h"
#include "presentation/PopupText2.h"
#include "track/AirplaneMove.h"
// Gift boxes and the level-up reward.
#include "boosts/BOXAds.h"
#include "progression/LevelManage.h"
#include "progression/levelupUser.h"

GameManage* GameManage::instance = nullptr;
static_assert(GameManage::kMoneyCap.size() == 24);

namespace {

constexpr int kFrameRate = 60;
constexpr float kIdleHintSeconds = 20;
constexpr std::size_t kDebugLines = 30;

// The new-highest-airplane showcase, created at start under the panel root once its template exists.
constexpr const char* kShowcaseTemplate = "Prefabs/HMIAll/TexiaoMaxairplane";
constexpr const char* kOfflineTemplate = "Prefabs/HMIAll/OffLineTime";
// The level-up reward and the advertisement box panels.
constexpr const char* kLevelupTemplate = "Prefabs/HMIAll/levelupUser";
constexpr const char* kBoxAdsTemplate = "Prefabs/HMIAll/BoxAds";

std::string EarningsLabel(float earnings) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "x%.1f", static_cast<double>(earnings));
    return buf;
}

template <typename T>
T& ComponentOn(const sky::Object& obj) {
    T* c = obj.GetComponent<T>();
    if (c == nullptr) throw std::logic_error("'" + obj.name() + "' lacks the component the game manager needs");
    return *c;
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
    constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
    if (store.HasKey(saved::kPlayerName)) {
        Setname(read.Text(saved::kPlayerName, ""));
    } else {
        const auto* clock = &scene().Require<sky::Clock>("clock");
        Setname("User" + std::to_string(sky::SecondsSince12Dec1970Utc(clock->UtcNow())));
    }
    if (store.HasKey(saved::kEarnings)) {
        airplaneEarnings = read.Float(saved::kEarnings, airplaneEarnings, 0, 1e6f);
        textEarnings->text = EarningsLabel(airplaneEarnings);
    }
    airplaneEarningsLevel = read.Int(saved::kEarningsLevel, airplaneEarningsLevel, 0, 100000);
    airplaneDepreciate = read.Float(saved::kDepreciate, airplaneDepreciate, 1e-6f, 1);
    airplaneDepreciateLevel = read.Int(saved::kDepreciateLevel, airplaneDepreciateLevel, 0, 100000);
    zhuanpanEarinings = read.Float(saved::kWheelEarnings, zhuanpanEarinings, 0, 1e6f);
    // Without a saved balance the scene's starting value is the balance, and it is saved at once
    // (as the name is), so that the save alone tells what the player has.
    // A balance that could not be read is saved as its replacement at once, for the same reason.
    for (auto [key, field] : {std::pair{saved::kMoney, &curmoney}, std::pair{saved::kMoneyAll, &curmoneyAll}}) {
        *field = read.DigitMoney(key, *field);
        store.SetString(key, *field);
    }
    maxAirplaneLevel = read.Int(saved::kMaxAirplaneLevel, maxAirplaneLevel, 1, saved::kHighestAirplane);
    starCount = read.DisplayMoney(saved::kStars, starCount);
    jewel = read.Int(saved::kDiamonds, jewel, 0, kMaxInt);
    // Without "level" this is the first run.
    if (store.HasKey(saved::kLevel))
        level = read.Int(saved::kLevel, level, 1, 10000);
    else
        SeedFirstAirplane();
    leveltempo = read.Int(saved::kLevelTempo, leveltempo, 0, 1000000000);
}

// The slot saves an airplane made for the purpose and the airplane goes again; the slot rebuilds it
// from its record when it starts, as on every later run.
void GameManage::SeedFirstAirplane() {
    if (!girdmanage || girdmanage->airplaneGrids.empty() || !girdmanage->airplaneGrids[0]) return;
    AirplaneGrid& first = *girdmanage->airplaneGrids[0];
    sky::Object& airplane = scene().resources().Instantiate(kAirplaneTemplate, &first.object());
    airplane.anchoredPosition = {0, 0};
    ComponentOn<AirplaneMove>(*airplane.FindChild("airplaneOneself")).airplaneType = 1;
    first.GetchildAirplane();
    scene().Destroy(airplane);
}

// Start and the frame -----------------------------------------------------------------------------

void GameManage::Start() {
    sky::Resources& resources = scene().resources();
    // Of the four standard panels only the showcase is a plain object; the offline, level-up and
    // advertisement-box panels carry their components.
    if (!texiaoMAXairplane && HMIALL && resources.HasTemplate(kShowcaseTemplate)) {
        sky::Object& panel = resources.Instantiate(kShowcaseTemplate, HMIALL.get());
        texiaoMAXairplane = &panel;
    }
    // The level-up reward and advertisement box panels.
    if (!levelupUser && HMIALL && resources.HasTemplate(kLevelupTemplate))
        levelupUser = &ComponentOn<::levelupUser>(resources.Instantiate(kLevelupTemplate, HMIALL.get()));
    if (!boxads && HMIALL && resources.HasTemplate(kBoxAdsTemplate))
        boxads = &ComponentOn<BOXAds>(resources.Instantiate(kBoxAdsTemplate, HMIALL.get()));
    // The diamond and star counters show their values when they start; their stand-in labels here
    // do the same.
    if (jewelText) jewelText->text = MoneySystem::GetstringMoney(std::to_string(jewel));
    if (starText) starText->text = starCount;
    openlistobjs.Clear();
    maxtime = 30;
    if (debugbutton) {
        debugbutton->onClick.AddListener([self = sky::Ref<GameManage>(this)] {
            if (!self || !self->debugobj) return;
            self->debugobj->SetActive(!self->debugobj->activeSelf());
        });
    }
    // Last, so that a scene without the template loses only this panel.
    if (!offLineTime && HMIALL)
        offLineTime = &ComponentOn<OffLineTime>(resources.Instantiate(kOfflineTemplate, HMIALL.get()));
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
            // Gift box drop: an advertisement box.
            if (levelManage) levelManage->BoxDrop(true);
            delayedTime = 0;
            store.SetInt(saved::kFirstBox, 1);
        } else {
            // Gift box drop: an airplane five levels below the best.
            if (levelManage) levelManage->BoxDrop(std::max(maxAirplaneLevel - 5, 1), 1.0f);
            delayedTime = 0;
        }
    } else {
        if (RecordPlayerActions::instance != nullptr)
            RecordPlayerActions::instance->RecordOperationSequence(" First Game");
        scene().Log("first game =>box");
        // Gift box drop: the game's first box is always an advertisement box.
        if (levelManage) levelManage->BoxDrop(true);
        delayedTime = 0;
        store.SetInt(saved::kFirstBox, 1);
    }
}

// Money, stars and diamonds ------------------------------------------------------------------------

void GameManage::CapMoney() {
    if (curmoney.size() < kMoneyCapFrom) return;
    curmoney = std::string(kMoneyCap);
    StoreOf(scene()).SetString("curmoney", curmoney);
}

void GameManage::UpdateMoney() {
    CapMoney();
    stringmoney = MoneySystem::GetstringMoney(curmoney);
    ComponentOn<MoneyText>(*moneyObj).SetDisplay(stringmoney);
    Pulse();
    if (shopmoney && shopmoney->parent() != nullptr && shopmoney->parent()->ActiveInHierarchy())
        if (auto* shop = shopmoney->GetComponent<MoneyText>()) shop->SetDisplay(stringmoney);
    sky::Store& store = StoreOf(scene());
    store.SetString("curmoney", curmoney);
    store.SetString("curmoneyAll", curmoneyAll);
}

void GameManage::UpdateMoney2() {
    CapMoney();
    stringmoney = MoneySystem::GetstringMoney(curmoney);
    ComponentOn<MoneyText>(*moneyObj).SetDisplay2(stringmoney);
    if (shopmoney && shopmoney->parent() != nullptr && shopmoney->parent()->ActiveInHierarchy())
        if (auto* shop = shopmoney->GetComponent<MoneyText>()) shop->SetDisplay2(stringmoney);
    sky::Store& store = StoreOf(scene());
    store.SetString("curmoney", curmoney);
    store.SetString("curmoneyAll", curmoneyAll);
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
    if (starText) starText->text = starCount;
    StoreOf(scene()).SetString("starCount", starCount);
}

void GameManage::SetJewel(std::int32_t intjewel) {
    // Wraps like the 32-bit counter it is; callers check the balance before spending.
    jewel = static_cast<std::int32_t>(static_cast<std::uint32_t>(jewel) + static_cast<std::uint32_t>(intjewel));
    StoreOf(scene()).SetInt("jewel", jewel);
    if (jewelText) jewelText->text = MoneySystem::GetstringMoney(std::to_string(jewel));
}

void GameManage::MaxAirplaneLevel(std::int32_t airplanelevel) {
    if (airplanelevel <= maxAirplaneLevel) return;
    maxAirplaneLevel = airplanelevel;
    StoreOf(scene()).SetInt(saved::kMaxAirplaneLevel, maxAirplaneLevel);
}

void GameManage::GetAirplaneEarnings() { StoreOf(scene()).SetFloat(saved::kEarnings, airplaneEarnings); }
void GameManage::GetAirplaneEarningsLevel() { StoreOf(scene()).SetInt(saved::kEarningsLevel, airplaneEarningsLevel); }
void GameManage::GetAirplaneDepreciate() { StoreOf(scene()).SetFloat(saved::kDepreciate, airplaneDepreciate); }
void GameManage::GetAirplaneDepreciateLevel() {
    StoreOf(scene()).SetInt(saved::kDepreciateLevel, airplaneDepreciateLevel);
}
void GameManage::GetZhuanshiEarinings() { StoreOf(scene()).SetFloat(saved::kWheelEarnings, zhuanpanEarinings); }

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
    ComponentOn<PopupText>(popup).StartPopupText(text);
}

void GameManage::ResourcesDebugText(std::string_view text) {
    if (debugobj->childCount() > kDebugLines) scene().Destroy(*debugobj->child(0));
    sky::Object& line = scene().resources().Instantiate("Prefabs/Popupdebug", debugobj.get());
    ComponentOn<PopupText2>(line).StartPopupText(text);
}

void GameManage::BoxadsAward() {
    if (levelManage) levelManage->BoxDrop(std::max(maxAirplaneLevel - 4, 1), 1.0f);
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
// The time away must exceed a minute to count, and counts for at most four hours.
constexpr std::int64_t kMinAwaySeconds = 60;
constexpr std::int64_t kMaxAwaySeconds = 4 * 60 * 60;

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
    const std::int64_t seconds = std::min(away, kMaxAwaySeconds);
    OffLineTime& panel = *offLineTime;
    panel.offlinemoney = MoneySystem::GetstringMoney(MoneySystem::MULString(rate, std::to_string(seconds)));
    panel.moneytext->text = "+ " + panel.offlinemoney;
    panel.object().SetActive(true);
}

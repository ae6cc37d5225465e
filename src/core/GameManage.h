#pragma once
// The game manager: the scene-wide owner of the player's economy (money, stars, diamonds, level,
// multipliers) and the hub through which every other part finds the rest. It loads the saved game
// at creation, creates the standard panels in its first frame and runs the gift-box and idle-hint
// timers every frame. Every change of money, stars or diamonds goes through one of its entry points,
// which saves the new value at once and refreshes its display.
//
// Fields follow the game's own order. The manager sits below every other part of the game: it holds
// references to their components (declared, never included) for the parts that use each other through
// it, and what it must ask of them it asks through the requests below, which the scene wires. What
// happens to the economy it tells through its signals.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/AudioManage.h"
#include "core/Money.h"
#include "core/ObjectList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "platform/services/Clock.h"

class Gridmanage;
class AirplaneProgressbar;
class Trackorigin;
class OffLineTime;
class StartPage;
// Player levels and gift boxes.
class LevelManage;
class levelupUser;
class BOXAds;
// The airplane shop and the quick buy.
class ShopManage;
class MaininterfaceShop;
// The task button.
class TaskManage;
// The speed boost and the lucky wheel.
class SpeedxxManage;
class BigDialManage;
// The star counter, which opens the star exchange.
class MoneyCashManage;
// The diamond counter, which opens the diamond packs.
class JewelManage;
class RankingListManage;  // the ranking's button and place label

class GameManage : public sky::Component, public sky::AppPauseHandler {
public:
    // How money arrives: whether the lifetime total grows too, and whether the displays roll to the
    // new balance with a pulse (UpdateMoney) or show it at once (UpdateMoney2).
    enum class Earning { WithTotal, BalanceOnly };
    enum class Showing { Rolling, AtOnce };

    // The largest balance the game keeps: "999999" followed by eighteen zeros. A balance of
    // kMoneyCapFrom digits or more becomes it.
    static constexpr std::string_view kMoneyCap = "999999000000000000000000";
    static constexpr std::size_t kMoneyCapFrom = 25;

    sky::Ref<sky::Object> BG;
    sky::Ref<sky::Object> HMIALL;
    std::string curmoney;     // digit form; the scene supplies the first-run value
    std::string stringmoney;  // curmoney as last formatted
    std::string curmoneyAll;  // digit form, money earned in total
    std::string playerName;
    sky::Ref<sky::Text> textname;
    static GameManage* instance;
    std::int32_t maxAirplaneLevel = 1;
    sky::Ref<sky::Object> texiaoMAXairplane;
    // The runway origin (flight track).
    sky::Ref<Trackorigin> trackorigin;
    std::int32_t gridnumber = 0;
    sky::Ref<Gridmanage> girdmanage;
    float zhuanpanEarinings = 0;
    float airplaneEarnings = 1;
    std::int32_t airplaneEarningsLevel = 0;
    sky::Ref<sky::Text> textEarnings;
    float airplaneDepreciate = 1;
    std::int32_t airplaneDepreciateLevel = 0;
    sky::Ref<sky::Text> moneySecText;
    std::string moneySec = "0";
    sky::Ref<sky::Object> moneyObj;  // carries the main MoneyText
    sky::Ref<ShopManage> shopManage;  // the main screen's shop button, wired by the scene
    sky::Ref<sky::Object> shopmoney;  // the shop panel's MoneyText, once the shop exists
    std::int32_t level = 1;
    std::int32_t leveltempo = 0;
    sky::Ref<LevelManage> levelManage;  // wired by the scene
    std::string starCount = "0";  // display form
    sky::Ref<MoneyCashManage> moneyCashManage;  // the star counter, wired by the scene
    sky::Ref<JewelManage> jewelManage;          // the diamond counter, wired by the scene
    std::int32_t jewel = 0;
    bool boolspeedxx = false;
    sky::Ref<SpeedxxManage> speedxxManage;  // the speed button, wired by the scene
    sky::Ref<BigDialManage> bigDialManage;  // the wheel button, wired by the scene
    // The track's nodes: the scene sizes the list (its node count), creation fills it from `paths`.
    std::vector<sky::Vec2> thispath;
    sky::Ref<sky::Object> paths;
    sky::Ref<MaininterfaceShop> maininterfaceShop;  // the quick-buy button, wired by the scene
    sky::Ref<RankingListManage> rankingListManage;  // the ranking button, wired by the scene
    float delayedTime = 0;
    float maxtime = 0;
    sky::Ref<AirplaneProgressbar> airplaneProgressbar;
    sky::Ref<TaskManage> taskManage;  // the task button, wired by the scene
    sky::Ref<OffLineTime> offLineTime;  // created at start from its template
    bool instanceoffline = false;
    sky::Ref<::levelupUser> levelupUser;  // created at start
    sky::Ref<sky::Object> destoryAirplane;
    sky::Ref<sky::Object> processGuidance;
    sky::Ref<sky::Object> gameGuidance;
    float guidancetime = 0;
    sky::Ref<sky::Object> taskIconthrob;
    sky::Ref<sky::Object> onclickpartsymobj;
    std::shared_ptr<sky::Material> onclickpartsymMa;
    sky::Ref<AudioManage> audioManage;
    sky::Ref<StartPage> startPage;
    sky::Ref<BOXAds> boxads;  // created at start
    bool cundang = false;
    sky::Ref<sky::Object> popuptext;
    sky::Ref<sky::Object> debugobj;
    sky::Ref<sky::Button> debugbutton;
    ObjectList openlistobjs;
    ObjectList openHMIlist;
    bool dragbool = false;

    // Requests to the parts above the manager, wired by the scene.
    std::function<void()> createStandardPanels;  // start: the standard panels under HMIALL, in order
    std::function<void()> seedFirstAirplane;     // first run: a parked level-1 airplane in the first slot
    std::function<void(std::int32_t type, float timessss)> boxDrop;  // a gift box with an airplane
    std::function<void()> boxDropAds;            // an advertisement gift box
    std::function<void()> levelEvaluate;         // the level manager takes in new progress
    std::function<void()> showDiamondPacks;      // the diamond-pack panel, once it has loaded
    // The tutorial: the start page went (a step starts or resumes); its gift box opened or the quick
    // buy bought while a step was shown (that step is done and the next one follows).
    std::function<void()> tutorialStart;
    std::function<void()> tutorialBoxOpened;
    std::function<void()> tutorialBought;

    // What happened, for whoever listens.
    sky::Signal<const std::string&, Showing> moneyShown;  // the balance in display form, and how to show it
    sky::Signal<std::int32_t> airplaneObtained;           // an airplane of that level joined the hangar
    sky::Signal<> airplanesChanged;                       // the hangar's airplanes changed: recount them
    sky::Signal<> offlineCollected;                       // the offline earnings were paid out
    sky::Signal<const std::string&> starsShown;           // the stars in display form, as just saved
    sky::Signal<const std::string&> jewelShown;           // the diamonds in display form, as just saved
    sky::Signal<sky::Object&> panelOpened;                // a panel was shown and joined the open-panel list

    // The one way to the game manager: the scene's manager, or a logic_error naming `who` (caught
    // and logged at the handler boundary like every other fault) when there is none.
    static GameManage& Instance(std::string_view who = "the game");
    // Every panel enters the open-panel list when shown and leaves it when hidden. A panel hidden
    // while the scene is torn down, after the manager went, has nobody left to tell.
    static void PanelShown(sky::Object& panel);
    // The component a panel or popup made from a template must carry, or a logic_error naming it.
    template <typename T>
    static T& PanelComponent(const sky::Object& panel) {
        T* c = panel.GetComponent<T>();
        if (c == nullptr) throw std::logic_error("'" + panel.name() + "' lacks the component the game manager needs");
        return *c;
    }
    static void PanelHidden(sky::Object& panel);

    // The economy's doors. Nothing outside the game manager writes a balance: every earning and
    // spending of money, stars and diamonds goes through these, which save the new value at once and
    // tell the displays (through the older entry points below).
    // The scene's first-run balance (the game sets none of its own); a saved balance replaces it.
    void SetStartingMoney(const Money& money);
    Money Balance() const;
    // Adds to the balance (and the lifetime total), then rolls or sets the display.
    void EarnMoney(const Money& amount, Earning earning = Earning::WithTotal, Showing showing = Showing::Rolling);
    // The balance holds at least `price`.
    bool CanAfford(const Money& price) const;
    // Takes `price` from the balance and shows it at once; refused (false, nothing changes) when the
    // balance cannot pay it.
    bool SpendMoney(const Money& price);

    Money Stars() const;
    void EarnStars(const Money& stars);
    bool CanAffordStars(const Money& price) const;
    bool SpendStars(const Money& price);

    bool CanAffordJewel(std::int32_t price) const;
    void EarnJewel(std::int32_t diamonds);
    bool SpendJewel(std::int32_t price);

    // The money per second of the airplanes in the air (kept in display form, as shown).
    void AddMoneySec(const Money& income);
    void RemoveMoneySec(const Money& income);
    // The top bar's money per second: twice the airplanes' income while the speed boost runs.
    void ShowMoneySec();

    // Money, stars and diamonds: the older entry points, which the doors call.
    void UpdateMoney();
    void UpdateMoney2();
    void SetmoneyCashStar(std::string_view intstar);
    void SetJewel(std::int32_t intjewel);
    std::string GetStringMoney();
    void MaxAirplaneLevel(std::int32_t airplanelevel);

    // Each saves the field its caller has just changed.
    void GetAirplaneEarnings();
    void GetAirplaneEarningsLevel();
    void GetAirplaneDepreciate();
    void GetAirplaneDepreciateLevel();
    void GetZhuanshiEarinings();
    // The earnings label: "x" and the multiplier with one decimal.
    void ShowEarnings();

    // The earnings label: "x" and the multiplier with one decimal ("x1.3").
    static std::string EarningsLabel(float earnings);

    void Setname(std::string_view name);
    void ResourcesPopupText(std::string_view text);
    void ResourcesDebugText(std::string_view text);
    void OpenListway(sky::Object& obj);
    // A gift box with an airplane four levels below the best (at least 1), as a watched
    // advertisement gives; for binding to a control.
    void BoxadsAward();

    void GetStoredGAME();
    // Merge progress: `points` toward the next player level, which the level manager then takes in.
    void AddLevelProgress(std::int32_t points);

    // Offline earnings: leaving saves the moment, returning checks 2 s later (YANSHILIXIAN) and
    // offers what the flying airplanes earned meanwhile (YanshiMoneySec).
    void OnAppPause(bool paused) override;
    void YANSHILIXIAN();
    void YanshiMoneySec();

    bool magnified() const { return magnifiedbool; }

    ~GameManage() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CapMoney();
    void Pulse();
    void DropGiftBox();

    Money MoneySecSum() const;

    bool magnifiedbool = false;
    Money moneySecSum_;  // the flying airplanes' incomes, exactly; moneySec shows it
    // The moment of the last return, in whole seconds as the leaving moment is saved: the time away
    // ends there, not at the check 2 s later.
    std::optional<sky::CivilTime> returnedAt;
};

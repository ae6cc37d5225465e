#pragma once
#include <string>
#include <string_view>

#include "platform/scene/Math.h"
// The parts of the main screen, each laid out in one place. Each builder creates its objects under
// the given parent and wires what it made into the game manager.
class GameManager;

namespace sky {

class Object;
class Scene;

// The top bar: money display, money per second, earnings, player name, diamond and star counters.
void BuildTopBar(Scene& scene, Object& bg, GameManager& gm);
// The track's node markers: a closed loop in the upper half of the screen.
void BuildTrackMarkers(Scene& scene, Object& bg);
// Flight track: the runway origin with its lamp row and "n/m" count, the finish line with its glow
// and label point, and the shared tap-boost effect; built before the hangar so that the airplanes
// fly over them.
void BuildTrack(Scene& scene, Object& bg, GameManager& gm);
// Flight track: "Prefabs/TrackDestMoney/TrackDestMoney", "Prefabs/Texiao/TrackoriginParticleSystem",
// and the merge burst "Prefabs/Texiao/TexiaoOne" (after the hangar's templates, which it replaces).
void RegisterTrackTemplates(Scene& scene);
// The debug button and the hidden debug message panel.
void BuildDebugPanel(Scene& scene, Object& bg);
// The sound player and its four channels, hidden until the start page shows it.
void BuildSoundPlayer(Scene& scene, Object& canvas, GameManager& gm);
// The hangar: its twenty slots and the slot manager, the drag area, the recycle bin and the max-level
// progress bar; registers the hangar's templates as well.
void BuildHangar(Scene& scene, Object& bg, GameManager& gm);
// "Prefabs/Airplanes/airplane", the showcase "Prefabs/HMIAll/TexiaoMaxairplane" and the recycle and
// merge effects "Prefabs/Texiao/DestoryAirplaneParticleSystem" and "Prefabs/Texiao/TexiaoOne".
void RegisterHangarTemplates(Scene& scene);
void RegisterAirplaneTemplate(Scene& scene);
// "Prefabs/PopupText" and "Prefabs/Popupdebug".
void RegisterPopupTemplates(Scene& scene);
// The start page over everything at launch, with its loading bar.
void BuildStartPage(Scene& scene, Object& canvas, GameManager& gm);
// The offline-earnings panel "Prefabs/HMIAll/OffLineTime".
void RegisterOfflinePanel(Scene& scene);

// The player level's badge and bar (PlayerLevel), under the top bar; registers the level templates.
void BuildLevelBar(Scene& scene, Object& bg, GameManager& gm);
// The gift box "Prefabs/Box", its opening burst "Prefabs/Texiao/TexiaoTwo", the level-up reward
// "Prefabs/HMIAll/levelupUser" and the advertisement box panel "Prefabs/HMIAll/BoxAds".
void RegisterLevelTemplates(Scene& scene);

// The airplane shop's button and the quick-buy button on the bottom bar; registers the shop panel.
void BuildShopButtons(Scene& scene, Object& bg, GameManager& gm);
// The airplane shop panel "Prefabs/HMIAll/ShopBG".
void RegisterShopTemplates(Scene& scene);

// The tutorial: its overlay on the scene root (over the panels) and the idle hint over the hangar.
void BuildGuidance(Scene& scene, Object& canvas, Object& bg, GameManager& gm);
// The task button and its badge (bottom-left corner of the track); registers the task panel, reads
// the airplanes obtained per level and counts every airplane obtained from now on.
void BuildTaskButton(Scene& scene, Object& bg, GameManager& gm);
// The task panel "Prefabs/HMIAll/TaskBG".
void RegisterTaskTemplates(Scene& scene);
// The reward flights "Prefabs/Texiao/SpecialEffect" and "Prefabs/Texiao/SpecialEffect2" and their
// sparkle "Prefabs/Texiao/EffectUnitPartSym".
void RegisterEffectTemplates(Scene& scene);
// Registers the reward flights and sends the offline earnings' coins on their way.
void BuildRewardEffects(Scene& scene, GameManager& gm);
// The rays of a celebrating panel (the new-airplane showcase, the level-up), centred at `at`: added
// before what they shine behind.
Object& AddRays(Scene& scene, Object& parent, const std::string& name, Vec2 at);
// The speed button (SpeedBoost) inside the track's loop; registers the speed panel and its overlay.
void BuildSpeedButton(Scene& scene, Object& bg, GameManager& gm);
// "Prefabs/HMIAll/SpeedxxBG" and "Prefabs/HMIAll/Speedxxblackbg".
void RegisterSpeedTemplates(Scene& scene);

// The star counter on the top bar (StarCounter), which opens the star exchange; registers the
// exchange panel "Prefabs/HMIAll/MoneyCashBG".
void BuildStarCounter(Scene& scene, Object& top, GameManager& gm);
// The diamond counter on the top bar (DiamondCounter); registers the diamond-pack panel
// "Prefabs/HMIAll/IAPManage".
void BuildJewelCounter(Scene& scene, Object& top, GameManager& gm);
// The diamond shop's button (bottom-right corner of the track); registers its panel
// "Prefabs/HMIAll/ThewholetimeshopBG".
void BuildDiamondShopButton(Scene& scene, Object& bg);

// The shop panel's upgrades tab `tab`: the player's stars and the sixteen upgrade rows, in
// `upgradeRowsRoot`.
void BuildUpgradeRows(Scene& scene, Object& tab, Object& upgradeRowsRoot);

// The lucky wheel's button (WheelButton) inside the track's loop; registers the wheel's panel.
void BuildWheelButton(Scene& scene, Object& bg, GameManager& gm);
// "Prefabs/HMIAll/BigDialBG".
void RegisterWheelTemplates(Scene& scene);
// The ranking button and the player's place on the main screen; registers the ranking panel
// "Prefabs/HMIAll/RankingListBG", whose list shows the top kRankingRows places.
void BuildRankingButton(Scene& scene, Object& bg, GameManager& gm);
inline constexpr int kRankingRows = 50;

// What the game manager and the lower parts of the game ask of the higher ones: wired last, once
// every part of the main screen exists.
void WireGame(Scene& scene, GameManager& gm);

// The player panel "Prefabs/HMIAll/PlayerInfo", which the player-level bar creates at its start.
void RegisterPlayerPanel(Scene& scene);

// Sort order of the message popup: above every panel, below the start page.
inline constexpr int kPopupSortOrder = 50;

// A rolling-digit money display (RollingMoneyCounter and its eight labels, left to right: hundred-thousands ...
// units, then the unit) named `name` under `parent`; each label's name is `labelPrefix` followed by
// the field it fills ("shiwanText", "douhao", "units" ...).
Object& BuildMoneyDisplay(Scene& scene, Object& parent, std::string_view name, std::string_view labelPrefix);

// How many nodes the track has (flight track: a stadium of two straights and two 15-degree-step turns).
inline constexpr int kTrackNodes = 27;
// How many slots the hangar has.
inline constexpr int kHangarSlots = 20;

// The dock along the screen's bottom edge (built with the hangar): the shop button on the left, the
// quick buy centred and the recycle bin on the right stand on it, their centres at this height, the
// two at the sides this far from the middle.
inline constexpr float kDockButtonY = -584;
inline constexpr float kDockSideX = 220;

}  // namespace sky

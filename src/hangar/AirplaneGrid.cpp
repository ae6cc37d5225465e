#include "hangar/AirplaneGrid.h"

#include <stdexcept>

#include "core/AudioManage.h"
#include "core/Wallet.h"
#include "core/MoneySystem.h"
#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include "hangar/HangarNames.h"
#include "hangar/ResourcesAirplane.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenSystem.h"
#include "platform/services/Random.h"
#include "track/AirplaneMove.h"
#include "track/Trackorigin.h"

namespace {

constexpr float kParkedScale = 1.2f;
constexpr float kFlyingScale = 1.0f;

sky::Store& StoreOf(const sky::Scene& scene) {
    return scene.Require<sky::Store>("store");
}

// Writes the level on the airplane's badge and shows the badge (hidden while it has no level).
sky::Text* ShowLevelOn(sky::Object& airplane, int level) {
    sky::Object* badge = airplane.FindChild(kAirplaneLevelBadge);
    sky::Text* text = badge != nullptr ? badge->GetComponent<sky::Text>() : nullptr;
    if (text == nullptr) return nullptr;
    text->text = level > 0 ? std::to_string(level) : std::string();
    badge->SetActive(level > 0);
    return text;
}

}  // namespace

AirplaneMove* AirplaneGrid::Move() const {
    return airplaneOneself ? airplaneOneself->GetComponent<AirplaneMove>() : nullptr;
}

sky::Object* AirplaneGrid::AirplaneRoot() const { return airplaneOneself ? airplaneOneself->parent() : nullptr; }

void AirplaneGrid::Start() {
    floor_ = object().GetComponent<sky::Image>();
    if (auto* button = object().GetComponent<sky::Button>())
        button->onClick.AddListener(*this, [this] { OnclickButtonShadow(); });
    Invoke("GetAirplaneStored", 0.1, [this] { GetAirplaneStored(); });
}

void AirplaneGrid::AirplaneStored() {
    if (departing_ && !airplaneOneself) return;
    std::string record = "null/False";
    if (airplaneOneself) {
        AirplaneMove* move = Move();
        if (move == nullptr) throw std::logic_error("the airplane in '" + object().name() + "' has no AirplaneMove");
        record = std::to_string(move->airplaneType) + (moveBeing ? "/True" : "/False");
    }
    StoreOf(scene()).SetString(StoreKey(object().name()), record);
}

sky::Object* AirplaneGrid::AddAirplane(int level, bool hidden) {
    sky::Object& airplane = scene().resources().Instantiate(kAirplaneTemplate, &object());
    if (hidden) airplane.SetActive(false);
    airplane.anchoredPosition = {0, 0};
    sky::Object* oneself = airplane.FindChild("airplaneOneself");
    auto* move = oneself != nullptr ? oneself->GetComponent<AirplaneMove>() : nullptr;
    if (move == nullptr) throw std::logic_error("the airplane template lacks airplaneOneself's AirplaneMove");
    move->airplaneType = level;
    ShowLevelOn(airplane, level);
    ResourcesAirplane::GetAirplaneAttribute(airplane);
    if (move->money.IsZero()) {
        scene().Destroy(airplane);
        return nullptr;
    }
    return &airplane;
}

void AirplaneGrid::GetchildAirplane() {
    sky::Object* found = nullptr;
    // An airplane on its way out (recycled, merged) is no longer the slot's, though it stays a child
    // until the frame ends.
    for (sky::Object* child : object().children())
        if (child->CompareTag(kAirplaneTag) && !child->destroyPending()) found = child;
    if (found != nullptr) {
        found->localScale = object().localScale;
        airplaneOneself = found->FindChild("airplaneOneself");
        airplaneShadow = found->FindChild("airplaneShadow");
        sky::Object* badge = found->FindChild(kAirplaneLevelBadge);
        levelText_ = badge != nullptr ? badge->GetComponent<sky::Text>() : nullptr;
        shownLevel_ = 0;
    } else {
        airplaneOneself.reset();
        airplaneShadow.reset();
        moveBeing = false;
        dragbool = false;
    }
    AirplaneStored();
}

void AirplaneGrid::DelayedGetchildAirplane() {
    Invoke("GetchildAirplane", 0.02, [this] { GetchildAirplane(); });
}

void AirplaneGrid::ReleaseDeparting() {
    departing_ = true;
    airplaneOneself.reset();
    airplaneShadow.reset();
    moveBeing = false;
    dragbool = false;
}

void AirplaneGrid::GetAirplaneStored() {
    // A record that cannot be read (logged once) restores an empty slot.
    saved::SavedReader read(StoreOf(scene()), [this](std::string_view line) { scene().Log(line); });
    const saved::SlotRecord record = read.Slot(StoreKey(object().name()));
    // A slot opened a moment ago may have been given an airplane before this delayed restore: that
    // airplane is what the record now says, and a second one must not be made from it.
    bool holds = false;
    for (sky::Object* child : object().children()) holds = holds || (child->CompareTag(kAirplaneTag) && !child->destroyPending());
    if (holds) {
        GetchildAirplane();
        return;
    }
    if (record.level > 0) {
        sky::Object& airplane = scene().resources().Instantiate(kAirplaneTemplate, &object());
        airplane.anchoredPosition = {0, 0};
        sky::Object* oneself = airplane.FindChild("airplaneOneself");
        AirplaneMove* move = oneself != nullptr ? oneself->GetComponent<AirplaneMove>() : nullptr;
        if (move == nullptr) throw std::logic_error("the airplane template lacks airplaneOneself's AirplaneMove");
        move->airplaneType = record.level;
        ShowLevelOn(airplane, record.level);
    }
    const bool flying = record.flying;
    // A flying airplane is marked so before the slot saves, so the record keeps "True" all along
    // instead of reading "False" until the flight resumes.
    if (flying) moveBeing = true;
    GetchildAirplane();
    if (flying && airplaneOneself) {
        // Flight track: with room on the runway the flight resumes from the runway's start point;
        // without, the airplane waits in its slot, still marked flying, until a tap brings it back.
        Trackorigin* runway = scene().Service<Trackorigin>();
        if (runway != nullptr && runway->HasRoom()) {
            runway->PlaceAtStart(*airplaneOneself);
            Invoke("Yanshimove", 0.1, [this] { Yanshimove(); });
        } else {
            airplaneOneself->anchoredPosition = {0, 0};
            dragbool = false;
        }
    } else {
        moveBeing = false;
    }
}

void AirplaneGrid::OnclickButtonShadow() {
    if (!moveBeing) return;
    if (auto* audio = scene().Service<AudioManage>()) audio->LandfallAudio();
    if (AirplaneMove* move = Move()) {
        // Only an airplane on its lap counts in the money per second: one restored as flying that
        // waited for room on the runway never was added.
        if (move->curPathTween.IsPlaying()) scene().Require<Wallet>("the wallet").RemoveIncome(move->money);
        move->Land();  // flight track: the lap stops and rewinds; the boost trail goes
    }
    if (airplaneOneself) sky::Tweens(scene()).LocalMove(*airplaneOneself, {0, 0}, 0.3);
    Invoke("Setmovebeing", 0.3, [this] { Setmovebeing(); });
}

void AirplaneGrid::Setmovebeing() {
    moveBeing = false;
    AirplaneStored();
    if (auto* runway = scene().Service<Trackorigin>())
        runway->GetMarqueeAirplaneNumber();
}

// Flight track: the second half of restoring a flying airplane, at a random point of the lap.
void AirplaneGrid::Yanshimove() {
    AirplaneMove* move = Move();
    if (move == nullptr) return;
    auto* random = &scene().Require<sky::Random>("random source");
    move->ResumeAt(random->Value());
    moveBeing = true;
    dragbool = false;
    AirplaneStored();
    if (auto* runway = scene().Service<Trackorigin>()) runway->GetMarqueeAirplaneNumber();
    scene().Require<Wallet>("the wallet").AddIncome(move->money);
}

void AirplaneGrid::ShowLevelAndFloor() {
    if (floor_) {
        const std::string_view sprite = airplaneOneself ? kSlotTakenSprite : kSlotSprite;
        if (floor_->sprite != sprite) floor_->sprite = std::string(sprite);
    }
    if (!levelText_) return;
    const AirplaneMove* move = Move();
    const int level = move != nullptr ? move->airplaneType : 0;
    if (level == shownLevel_) return;
    shownLevel_ = level;
    ShowLevelOn(*levelText_->object().parent(), level);
}

void AirplaneGrid::Update() {
    ShowLevelAndFloor();
    if (airplaneOneself && !pulse_.IsActive()) {
        const float s = moveBeing ? kFlyingScale : kParkedScale;
        airplaneOneself->localScale = {s, s};
    }
    if (dragbool) {
        if (airplaneShadow) airplaneShadow->SetActive(true);
        return;
    }
    if (!airplaneShadow) return;
    if (AirplaneMove* move = Move())
        if (auto* image = airplaneOneself->GetComponent<sky::Image>()) {
            const std::string& sprite = moveBeing ? move->movbeingImage : move->stopImage;
            if (!sprite.empty() && image->sprite != sprite) image->sprite = sprite;
        }
    airplaneShadow->SetActive(moveBeing);
}

#include "hangar/AirplaneGrid.h"

#include <charconv>
#include <stdexcept>

#include "core/GameFormatError.h"
#include "core/GameManage.h"
#include "core/MoneySystem.h"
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

int ParseLevel(const std::string& digits) {
    int level = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (ec != std::errc{} || end != digits.data() + digits.size()) throw GameFormatError(digits, "an airplane level");
    return level;
}

}  // namespace

AirplaneGrid::Record AirplaneGrid::ParseRecord(std::string_view saved) {
    Record r;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const char c = saved[i];
        if (c == '/') {
            if (i + 1 < saved.size()) r.flag = saved[i + 1];
            break;
        }
        if (c >= '0' && c <= '9') r.level += c;
    }
    return r;
}

AirplaneMove* AirplaneGrid::Move() const {
    return airplaneOneself ? airplaneOneself->GetComponent<AirplaneMove>() : nullptr;
}

sky::Object* AirplaneGrid::AirplaneRoot() const { return airplaneOneself ? airplaneOneself->parent() : nullptr; }

void AirplaneGrid::Start() {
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
    ResourcesAirplane::GetAirplaneAttribute(airplane);
    if (move->money == "0") {
        scene().Destroy(airplane);
        return nullptr;
    }
    return &airplane;
}

void AirplaneGrid::GetchildAirplane() {
    sky::Object* found = nullptr;
    for (sky::Object* child : object().children())
        if (child->CompareTag(kAirplaneTag)) found = child;
    if (found != nullptr) {
        found->localScale = object().localScale;
        airplaneOneself = found->FindChild("airplaneOneself");
        airplaneShadow = found->FindChild("airplaneShadow");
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
    sky::Store& store = StoreOf(scene());
    const std::string key = StoreKey(object().name());
    const Record record = ParseRecord(store.HasKey(key) ? store.GetString(key) : std::string());
    if (!record.level.empty()) {
        const int level = ParseLevel(record.level);
        sky::Object& airplane = scene().resources().Instantiate(kAirplaneTemplate, &object());
        airplane.anchoredPosition = {0, 0};
        sky::Object* oneself = airplane.FindChild("airplaneOneself");
        AirplaneMove* move = oneself != nullptr ? oneself->GetComponent<AirplaneMove>() : nullptr;
        if (move == nullptr) throw std::logic_error("the airplane template lacks airplaneOneself's AirplaneMove");
        move->airplaneType = level;
    }
    const bool flying = record.flag == 'T' || record.flag == 't';
    // A flying airplane is marked so before the slot saves, so the record keeps "True" all along
    // instead of reading "False" until the flight resumes.
    if (flying) moveBeing = true;
    GetchildAirplane();
    if (flying && airplaneOneself) {
        // Flight track: with room on the runway the flight resumes from the runway's start point;
        // without, the airplane waits in its slot, still marked flying, until a tap brings it back.
        Trackorigin* runway = GameManage::Instance("a hangar slot").trackorigin.get();
        if (runway != nullptr && runway->HasRoom()) {
            runway->PlaceAtStart(*airplaneOneself);
            Invoke("Yanshimove", 0.1, [this] { Yanshimove(); });
        } else {
            airplaneOneself->anchoredPosition = {0, 0};
            dragbool = false;
        }
    } else if (record.flag == 'F' || record.flag == 'f') {
        moveBeing = false;
    }
}

void AirplaneGrid::OnclickButtonShadow() {
    if (!moveBeing) return;
    GameManage& gm = GameManage::Instance("a hangar slot");
    if (gm.audioManage) gm.audioManage->LandfallAudio();
    if (AirplaneMove* move = Move()) {
        gm.RemoveMoneySec(Money::Digits(move->money));
        move->Land();  // flight track: the lap stops and rewinds; the boost trail goes
    }
    if (airplaneOneself) sky::Tweens(scene()).LocalMove(*airplaneOneself, {0, 0}, 0.3);
    Invoke("Setmovebeing", 0.3, [this] { Setmovebeing(); });
}

void AirplaneGrid::Setmovebeing() {
    moveBeing = false;
    AirplaneStored();
    if (const GameManage& gm = GameManage::Instance("a hangar slot"); gm.trackorigin)
        gm.trackorigin->GetMarqueeAirplaneNumber();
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
    GameManage& gm = GameManage::Instance("a hangar slot");
    if (gm.trackorigin) gm.trackorigin->GetMarqueeAirplaneNumber();
    gm.AddMoneySec(Money::Digits(move->money));
}

void AirplaneGrid::Update() {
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
            if (!sprite.empty()) image->sprite = sprite;
        }
    airplaneShadow->SetActive(moveBeing);
}

#include "hangar/HangarSlot.h"

#include <stdexcept>

#include "core/AudioPlayer.h"
#include "core/Wallet.h"
#include "core/MoneySystem.h"
#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include "hangar/HangarNames.h"
#include "hangar/AirplaneCatalogue.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenSystem.h"
#include "platform/services/Random.h"
#include "track/Airplane.h"
#include "track/RunwayOrigin.h"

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

const HangarSlot::HeldParts* HangarSlot::Held() const {
    sky::Object* airplane = heldAirplane.get();
    if (airplane == nullptr) return nullptr;
    if (held_.token != heldAirplane.token() || held_.componentsVersion != airplane->componentsVersion())
        held_ = {heldAirplane.token(), airplane->componentsVersion(), airplane->GetComponent<Airplane>(),
                 airplane->GetComponent<sky::Image>()};
    return &held_;
}

Airplane* HangarSlot::Move() const {
    const HeldParts* held = Held();
    return held != nullptr ? held->move : nullptr;
}

sky::Object* HangarSlot::AirplaneRoot() const { return heldAirplane ? heldAirplane->parent() : nullptr; }

void HangarSlot::Start() {
    floor_ = object().GetComponent<sky::Image>();
    if (auto* button = object().GetComponent<sky::Button>())
        button->onClick.AddListener(*this, [this] { RecallOnShadowTap(); });
    Invoke("RestoreFromSave", 0.1, [this] { RestoreFromSave(); });
}

void HangarSlot::SaveContent() {
    if (departing_ && !heldAirplane) return;
    std::string record = "null/False";
    if (heldAirplane) {
        Airplane* move = Move();
        if (move == nullptr) throw std::logic_error("the airplane in '" + object().name() + "' has no AirplaneMove");
        record = std::to_string(move->airplaneLevel) + (inFlight ? "/True" : "/False");
    }
    StoreOf(scene()).SetString(StoreKey(object().name()), record);
}

sky::Object* HangarSlot::AddAirplane(int level, bool hidden) {
    sky::Object& airplane = scene().resources().Instantiate(kAirplaneTemplate, &object());
    if (hidden) airplane.SetActive(false);
    airplane.anchoredPosition = {0, 0};
    sky::Object* airplaneObject = airplane.FindChild("airplaneOneself");
    auto* move = airplaneObject != nullptr ? airplaneObject->GetComponent<Airplane>() : nullptr;
    if (move == nullptr) throw std::logic_error("the airplane template lacks airplaneOneself's AirplaneMove");
    move->airplaneLevel = level;
    ShowLevelOn(airplane, level);
    AirplaneCatalogue::FillAirplane(airplane);
    if (move->money.IsZero()) {
        scene().Destroy(airplane);
        return nullptr;
    }
    return &airplane;
}

void HangarSlot::FindAirplane() {
    sky::Object* found = nullptr;
    // An airplane on its way out (recycled, merged) is no longer the slot's, though it stays a child
    // until the frame ends.
    for (sky::Object* child : object().children())
        if (child->CompareTag(kAirplaneTag) && !child->destroyPending()) found = child;
    if (found != nullptr) {
        found->localScale = object().localScale;
        heldAirplane = found->FindChild("airplaneOneself");
        shadow = found->FindChild("airplaneShadow");
        sky::Object* badge = found->FindChild(kAirplaneLevelBadge);
        levelText_ = badge != nullptr ? badge->GetComponent<sky::Text>() : nullptr;
        shownLevel_ = 0;
    } else {
        heldAirplane.reset();
        shadow.reset();
        inFlight = false;
        dragging = false;
    }
    SaveContent();
}

void HangarSlot::DelayedFindAirplane() {
    Invoke("FindAirplane", 0.02, [this] { FindAirplane(); });
}

void HangarSlot::ReleaseDeparting() {
    departing_ = true;
    heldAirplane.reset();
    shadow.reset();
    inFlight = false;
    dragging = false;
}

void HangarSlot::RestoreFromSave() {
    // A record that cannot be read (logged once) restores an empty slot.
    saved::SavedReader read(StoreOf(scene()), [this](std::string_view line) { scene().Log(line); });
    const saved::SlotRecord record = read.Slot(StoreKey(object().name()));
    // A slot opened a moment ago may have been given an airplane before this delayed restore: that
    // airplane is what the record now says, and a second one must not be made from it.
    bool holds = false;
    for (sky::Object* child : object().children()) holds = holds || (child->CompareTag(kAirplaneTag) && !child->destroyPending());
    if (holds) {
        FindAirplane();
        return;
    }
    if (record.level > 0) {
        sky::Object& airplane = scene().resources().Instantiate(kAirplaneTemplate, &object());
        airplane.anchoredPosition = {0, 0};
        sky::Object* airplaneObject = airplane.FindChild("airplaneOneself");
        Airplane* move = airplaneObject != nullptr ? airplaneObject->GetComponent<Airplane>() : nullptr;
        if (move == nullptr) throw std::logic_error("the airplane template lacks airplaneOneself's AirplaneMove");
        move->airplaneLevel = record.level;
        ShowLevelOn(airplane, record.level);
    }
    const bool flying = record.flying;
    // A flying airplane is marked so before the slot saves, so the record keeps "True" all along
    // instead of reading "False" until the flight resumes.
    if (flying) inFlight = true;
    FindAirplane();
    if (flying && heldAirplane) {
        // Flight track: with room on the runway the flight resumes from the runway's start point;
        // without, the airplane waits in its slot, still marked flying, until a tap brings it back.
        RunwayOrigin* runway = scene().Service<RunwayOrigin>();
        if (runway != nullptr && runway->HasRoom()) {
            runway->PlaceAtStart(*heldAirplane);
            Invoke("ResumeRestoredFlight", 0.1, [this] { ResumeRestoredFlight(); });
        } else {
            heldAirplane->anchoredPosition = {0, 0};
            dragging = false;
        }
    } else {
        inFlight = false;
    }
}

void HangarSlot::RecallOnShadowTap() {
    if (!inFlight) return;
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayLanding();
    if (Airplane* move = Move()) {
        // Only an airplane on its lap counts in the money per second: one restored as flying that
        // waited for room on the runway never was added.
        if (move->curPathTween.IsPlaying()) scene().Require<Wallet>("the wallet").RemoveIncome(move->money);
        move->Land();  // flight track: the lap stops and rewinds; the boost trail goes
    }
    if (heldAirplane) sky::Tweens(scene()).LocalMove(*heldAirplane, {0, 0}, 0.3);
    Invoke("MarkLanded", 0.3, [this] { MarkLanded(); });
}

void HangarSlot::MarkLanded() {
    inFlight = false;
    SaveContent();
    if (auto* runway = scene().Service<RunwayOrigin>())
        runway->RefreshLamps();
}

// Flight track: the second half of restoring a flying airplane, at a random point of the lap.
void HangarSlot::ResumeRestoredFlight() {
    Airplane* move = Move();
    if (move == nullptr) return;
    auto* random = &scene().Require<sky::Random>("random source");
    move->ResumeAt(random->Value());
    inFlight = true;
    dragging = false;
    SaveContent();
    if (auto* runway = scene().Service<RunwayOrigin>()) runway->RefreshLamps();
    scene().Require<Wallet>("the wallet").AddIncome(move->money);
}

bool HangarSlot::ShowLevelAndFloor(const HeldParts* held) {
    if (floor_) {
        const std::string_view sprite = held != nullptr ? kSlotTakenSprite : kSlotSprite;
        if (floor_->sprite != sprite) floor_->sprite = std::string(sprite);
    }
    if (!levelText_) return false;
    const int level = held != nullptr && held->move != nullptr ? held->move->airplaneLevel : 0;
    if (level == shownLevel_) return false;
    shownLevel_ = level;
    ShowLevelOn(*levelText_->object().parent(), level);
    return true;
}

void HangarSlot::Update() {
    const HeldParts* held = Held();
    // Showing or hiding the badge runs its handlers, which may change the slot: look again.
    if (ShowLevelAndFloor(held)) held = Held();
    if (held != nullptr && !pulse_.IsActive()) {
        const float s = inFlight ? kFlyingScale : kParkedScale;
        heldAirplane->localScale = {s, s};
    }
    if (dragging) {
        if (shadow) shadow->SetActive(true);
        return;
    }
    if (!shadow) return;
    if (held != nullptr && held->move != nullptr && held->image != nullptr) {
        const std::string& sprite = inFlight ? held->move->flyingImage : held->move->parkedImage;
        if (!sprite.empty() && held->image->sprite != sprite) held->image->sprite = sprite;
    }
    shadow->SetActive(inFlight);
}

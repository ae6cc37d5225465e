#pragma once
// The hangar game with handles on the player level and the gift boxes: the level manager, the
// boxes standing on slots, the two panels, and the debug log and events since boot.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "progression/AdBoxPanel.h"
#include "hangar/HangarFixture.h"
#include "progression/HangarGiftBox.h"
#include "progression/PlayerLevel.h"
#include "progression/LevelUpReward.h"

namespace testlevels {

class LevelGame : public testhangar::HangarGame {
public:
    // Before the boot: the random source starts from `seed`.
    void Seeded(std::uint64_t seed) { services().random = std::make_unique<sky::SeededRandom>(seed); }

    PlayerLevel& Levels() { return *scene().Service<PlayerLevel>(); }
    LevelUpReward& Levelup() { return *scene().Service<::LevelUpReward>(); }
    AdBoxPanel& BoxAds() { return *scene().Service<AdBoxPanel>(); }

    // The box standing on the slot, or null.
    HangarGiftBox* BoxOn(int slot) {
        for (sky::Object* child : Slot(slot).children())
            if (auto* box = child->GetComponent<HangarGiftBox>(); box != nullptr && !child->destroyPending()) return box;
        return nullptr;
    }
    int BoxCount() {
        int n = 0;
        for (int slot = 1; slot <= 20; ++slot) n += BoxOn(slot) != nullptr ? 1 : 0;
        return n;
    }
    // The level of the airplane hidden in the slot's box.
    int BoxedLevel(int slot) {
        HangarGiftBox* box = BoxOn(slot);
        if (box == nullptr || !box->hiddenAirplane) return 0;
        return box->hiddenAirplane->FindChild("airplaneOneself")->GetComponent<Airplane>()->airplaneLevel;
    }

    // The advertisement network is initialised (the start page does so at launch) and an
    // advertisement has filled.
    void AdsReady() {
        if (!services().ads->IsInitialized()) services().ads->Initialize("1234567", false);
        Wait(1.1);
    }

    bool Logged(std::string_view line) {
        const auto lines = services().debugLog->Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    long CountLogged(std::string_view line) {
        const auto lines = services().debugLog->Lines();
        return std::count(lines.begin(), lines.end(), line);
    }
};

}  // namespace testlevels

#pragma once
// The whole game booted headless (the game fixture) with a hangar seeded through the save, and a
// finger that drags from slot to slot as the scenario runner's `drag` does.
#include <initializer_list>
#include <string>
#include <utility>

#include "core/GameManager.h"
#include "game/GameFixture.h"
#include "hangar/HangarSlot.h"
#include "hangar/AirplaneDrag.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Pointer.h"
#include "track/Airplane.h"

namespace testhangar {

// A point no object covers.
inline constexpr sky::Vec2 kNowhere{100000.0f, 100000.0f};

class HangarGame : public testgame::GameFixture {
public:
    using testgame::GameFixture::GameFixture;  // a seed of its own
    // Saves a game past its first run (level present) with these slot records, e.g. {{1, "3/False"}}.
    void Seed(std::initializer_list<std::pair<int, std::string>> slots, int level = 5, int maxAirplaneLevel = 1) {
        store().SetInt("level", level);
        store().SetInt("maxAirplaneLevel", maxAirplaneLevel);
        for (const auto& [slot, record] : slots) store().SetString(Key(slot), record);
    }
    // Boots and waits until the slots have rebuilt their airplanes and the bar has counted them.
    void BootAndSettle() {
        Boot();
        Wait(1.2);
    }

    static std::string Key(int slot) { return "GirdGrid" + std::to_string(slot); }
    std::string Record(int slot) { return store().GetString(Key(slot), "<absent>"); }

    sky::Object& Slot(int slot) { return Find("Canvas/BG/HangarArea/Grid" + std::to_string(slot)); }
    HangarSlot& Grid(int slot) { return *Slot(slot).GetComponent<HangarSlot>(); }
    // The level in the slot, 0 when it reads as empty.
    int LevelIn(int slot) {
        Airplane* move = Grid(slot).Move();
        return move ? move->airplaneLevel : 0;
    }
    AirplaneDrag& Drag() { return *Find("Canvas/BG/HangarArea").GetComponent<AirplaneDrag>(); }

    // Press on `from`, move a little (the drag begins there, over the pressed slot), then on to `to`
    // over 12 frames and release, one frame each, as a finger does.
    void DragBetween(sky::Vec2 from, sky::Vec2 to, int pointerId = sky::kPrimaryPointer) {
        auto& input = host().input();
        input.PointerDown(from, pointerId);
        Frames(1);
        const sky::Vec2 way = to - from;
        const float length = way.Length();
        if (length > 0) {
            input.PointerMove(from + way * (2 * sky::kDragThreshold / length), pointerId);
            Frames(1);
        }
        for (int i = 1; i <= 12; ++i) {
            input.PointerMove(sky::Vec2::Lerp(from, to, static_cast<float>(i) / 12.0f), pointerId);
            Frames(1);
        }
        input.PointerUp(to, pointerId);
        Frames(1);
    }
    void DragTo(int fromSlot, const sky::Object& to) { DragBetween(Slot(fromSlot).WorldPosition(), to.WorldPosition()); }
    void DragTo(int fromSlot, int toSlot) { DragTo(fromSlot, Slot(toSlot)); }
};

}  // namespace testhangar

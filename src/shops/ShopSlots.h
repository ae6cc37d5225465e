#pragma once
// What the airplane shop and the quick buy share about the hangar: finding the first free open slot
// and putting a new airplane of a level into it.
#include <string_view>

namespace sky {
class Object;
}
class AirplaneGrid;
class GameManage;

namespace shopslots {

// Lets every open slot re-read its content, then returns the first open one (slot-list order) that
// holds neither an airplane nor a gift box; null when there is none.
AirplaneGrid* FirstFreeSlot(GameManage& gm);

// Whether some open slot holds no airplane (boxes not considered): the row buttons' press feedback.
bool AnySlotWithoutAirplane(GameManage& gm);

// A new airplane of `level` from the airplane template in `slot`, at its centre, painted from the
// catalogue; hidden when asked. Null (the object already on its way out) for a level the catalogue
// does not have.
sky::Object* NewAirplane(AirplaneGrid& slot, int level, bool hidden);

// "The parking apron is full!": the popup and its log entry, as both ways of buying report it.
void ReportFull(GameManage& gm);

}  // namespace shopslots

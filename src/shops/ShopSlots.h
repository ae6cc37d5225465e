#pragma once
// What the airplane shop and the quick buy share about the hangar: finding the first free open slot
// the first free open slot, whether any slot is empty, and the "apron full" report.
class HangarSlot;
class GameManager;

namespace shopslots {

// The slot manager's first free open slot (HangarSlots::FirstFreeSlot); null when there is none.
HangarSlot* FirstFreeSlot(GameManager& gm);

// Whether some open slot holds no airplane (boxes not considered): the row buttons' press feedback.
bool AnySlotWithoutAirplane(GameManager& gm);

// "The parking apron is full!": the popup and its log entry, as both ways of buying report it.
void ReportFull(GameManager& gm);

}  // namespace shopslots

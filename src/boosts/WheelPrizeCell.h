#pragma once
// One prize cell of the lucky wheel, a child of the wheel. Its child carries the trigger collider
// (tagged "zhuanpan") that the pointer touches; the cell shows litSprite while it is the one under
// the pointer and unlitSprite otherwise, and pays its prize when the wheel stops on it.
#include <cstdint>
#include <string>

#include "boosts/WheelPrizeKind.h"
#include "platform/scene/Component.h"

class WheelPrizeCell : public sky::Component {
public:
    // What each prize gives is in the tuning table (core/Tuning.h: the wheel's numbers).

    WheelPrizeKind prizeKind = WheelPrizeKind::Null;
    std::string unlitSprite;  // normal look
    std::string litSprite;  // while under the pointer
    std::string icon;       // the prize's picture, shown on the result card

    // What this cell pays, with its amount, in the player's language: the result card's text.
    std::string PrizeText() const;

    // The level of the airplane prize's boxes for the best level reached.
    static std::int32_t AirplaneLevel(std::int32_t maxAirplaneLevel);

    // Pays this cell's prize and shows its popup.
    void PayPrize();
    void MoneyPart();
    void StarsPart();
    void DiamondsPart();
    void BoostTimePart();
    void AirplanePart();
    void EarningsPart();

    // Shows litSprite (under the pointer) or unlitSprite.
    void Light(bool underPointer);

private:
    int boxesDropped_ = 0;  // of the last airplane prize: as many as had a free slot
};

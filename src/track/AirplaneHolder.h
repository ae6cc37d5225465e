#pragma once
// What an airplane asks of the slot that holds it: whether it is out on the track. The flight is
// the slot's to decide (it launches and recalls); the airplane only follows.
class AirplaneHolder {
public:
    virtual ~AirplaneHolder() = default;
    virtual bool HoldsFlyingAirplane() const = 0;
};

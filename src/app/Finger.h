#pragma once
// A player's finger on the game: taps, presses and drags at an object's centre, through the same
// input path as a touch on the screen. Scripts, the simulation's bot and random play all touch the
// game through it, so none of them can reach what a player could not.
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/scene/Math.h"

namespace sky {
class GameHost;
class Object;
}  // namespace sky

namespace sky::app {

// A touch that a player could not make: the object is covered by another.
class TouchRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Finger {
public:
    // `frames(n)` runs n frames of the game; each touch takes its frames through it.
    Finger(GameHost& host, std::function<void(long)> frames) : host_(host), frames_(std::move(frames)) {}

    // The point a finger would touch: the object's centre, which must not be covered by another
    // (TouchRefused names the cover). `name` is how messages call the object.
    Vec2 TouchPoint(Object& target, const std::string& name) const;

    // Press on the centre (one frame), release there (one frame): a click.
    void Tap(Object& target, const std::string& name);
    // Press on `from`, move to `to` over 12 frames, release over it (one frame).
    void Drag(Object& from, const std::string& name, Vec2 to);

    // A drag that ends over nothing ends just below the canvas, straight down from where it began.
    static Vec2 BelowCanvas(Vec2 start);
    // A point a finger can reach: on the canvas.
    static bool OnScreen(Vec2 point);

private:
    GameHost& host_;
    std::function<void(long)> frames_;
};

}  // namespace sky::app

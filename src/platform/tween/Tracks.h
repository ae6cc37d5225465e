#pragma once
// What a single tween changes: one property of one target. A track reads its start value when the
// tween starts and writes the value for a point of the way (0 start, 1 end; more than 1 on later
// incremental loops, outside [0, 1] while a back or elastic curve overshoots).
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/ClosedPath.h"
#include "platform/tween/TweenTypes.h"

namespace sky {

class Scene;

// Gone, or destroyed in this frame (its object or an ancestor waits for the end-of-frame destroy).
bool GoneOrLeaving(const Object* object);

class Track {
public:
    virtual ~Track() = default;
    // Read the start value. `from`: the given value is where the tween starts and the current value
    // where it ends. `relative`: the given value is an offset from the current one.
    virtual void Capture(bool from, bool relative) = 0;
    virtual void Apply(double way) = 0;
    // The target still exists and is not on its way out.
    virtual bool Alive() const = 0;
    // The object this track changes (the graphic's object for colours); null for none.
    virtual const Object* TargetObject() const = 0;
    virtual void SetOrientToPath(bool) {}
    // Apply runs no game code and changes nothing but its target's rect transform, which it then
    // reports (Object::ForgetSteadyCheck): such tracks may run inside one SteadyTransforms span.
    virtual bool Quiet() const { return false; }
};

// Which Vec2 of an object a track moves.
enum class VecChannel { WorldPosition, LocalPosition, AnchoredPosition, Scale };
enum class AngleChannel { World, Local };

std::unique_ptr<Track> MakeVecTrack(Object& target, VecChannel channel, Vec2 end);
std::unique_ptr<Track> MakeAngleTrack(Object& target, AngleChannel channel, float end, RotateMode mode);
std::unique_ptr<Track> MakeAlphaTrack(Graphic& target, float end);
std::unique_ptr<Track> MakeColorTrack(Graphic& target, Color end);
// A number handed to the game through `setter`; exceptions from it go through the scene's boundary.
std::unique_ptr<Track> MakeValueTrack(Scene& scene, float start, float end, std::function<void(float)> setter);
std::unique_ptr<Track> MakePathTrack(Object& target, ClosedPath path);

// A lap of a closed path: the target's world position at a fraction of the path's length (the way,
// whole laps wrapping round), its up axis along the travel when oriented.
class PathTrack final : public Track {
public:
    PathTrack(Object& target, ClosedPath path) : target_(&target), path_(std::move(path)) {}
    // The lap starts at the first node; where the object stood before does not matter.
    void Capture(bool, bool) override {}
    void Apply(double way) override;
    bool Quiet() const override { return true; }
    bool Alive() const override { return !GoneOrLeaving(target_.get()); }
    const Object* TargetObject() const override { return target_.get(); }
    void SetOrientToPath(bool on) override { orient_ = on; }
    bool oriented() const { return orient_; }
    const ClosedPath& path() const { return path_; }
    Object* target() const { return target_.get(); }
    // Apply for a target known to be there and a path with nodes, not oriented.
    void MoveTo(Object& target, double way) const {
        target.SetWorldPosition(path_.At(way));
        target.ForgetSteadyCheck();
    }

private:
    Ref<Object> target_;
    ClosedPath path_;
    bool orient_ = false;
};

}  // namespace sky

/*
 * Carries one value of an object, a graphic or a caller's setter from a start to an end. Apart
 * from the path track, which reads its place straight from the path, a track is built with the
 * requested value only; Capture settles start and end from that and the present value, and Apply
 * writes the mix for a given way. Capture therefore has to run before Apply. Objects and graphics
 * are held through Ref and looked up in each call, so a call on a vanished target does nothing.
 */
#include "platform/tween/Tracks.h"

#include <cmath>

#include "platform/scene/Scene.h"

namespace sky {

// Null counts as gone. An object also counts as leaving when one of its ancestors has a destroy
// pending, hence the walk up the parents; AnyLeaving spares that walk when nothing is leaving.
bool GoneOrLeaving(const Object* object) {
    if (!object) return true;
    if (!Object::AnyLeaving()) return false;
    for (const Object* o = object; o; o = o->parent())
        if (o->destroyPending()) return true;
    return false;
}

namespace {

// At the end of the way the value is the end value exactly, not a rounding of it.
float Mix(float a, float b, double w) { return w == 1 ? b : static_cast<float>(a + (double(b) - a) * w); }
Vec2 Mix(Vec2 a, Vec2 b, double w) { return {Mix(a.x, b.x, w), Mix(a.y, b.y, w)}; }
Color Mix(Color a, Color b, double w) {
    return {Mix(a.r, b.r, w), Mix(a.g, b.g, w), Mix(a.b, b.b, w), Mix(a.a, b.a, w)};
}

Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// Start and end of one value; `given` is what the game asked for.
template <typename V>
struct Span {
    V given{}, start{}, end{};
    // With now 10 and given 3 the run is 10 to 3; relative makes it 10 to 13, from makes it 3 to
    // 10, and both together 13 to 10.
    void Capture(V now, bool from, bool relative) {
        const V other = relative ? now + given : given;
        start = from ? other : now;
        end = from ? now : other;
    }
    // The way is not clamped, so an overshooting curve can pass the end: from 0 to 10, a way of
    // 1.1 gives 11.
    V At(double way) const { return Mix(start, end, way); }
};

class VecTrack final : public Track {
public:
    VecTrack(Object& target, VecChannel channel, Vec2 end) : target_(&target), channel_(channel) { span_.given = end; }
    void Capture(bool from, bool relative) override {
        if (Object* o = target_.get()) span_.Capture(Read(*o), from, relative);
    }
    void Apply(double way) override {
        Object* o = target_.get();
        if (!o) return;
        const Vec2 v = span_.At(way);
        switch (channel_) {
            case VecChannel::WorldPosition: o->SetWorldPosition(v); break;
            case VecChannel::LocalPosition: o->SetLocalPosition(v); break;
            case VecChannel::AnchoredPosition: o->anchoredPosition = v; break;
            case VecChannel::Scale: o->localScale = v; break;
        }
    }
    // Stricter than the null test in Apply: a target that still exists but is about to be
    // destroyed, itself or through an ancestor, is already reported as not alive.
    bool Alive() const override { return !GoneOrLeaving(target_.get()); }
    const Object* TargetObject() const override { return target_.get(); }

private:
    // Has to read the same property that Apply writes for each channel; otherwise the start would
    // be in another space and the object would jump on the first step.
    Vec2 Read(const Object& o) const {
        switch (channel_) {
            case VecChannel::WorldPosition: return o.WorldPosition();
            case VecChannel::LocalPosition: return o.LocalPosition();
            case VecChannel::AnchoredPosition: return o.anchoredPosition;
            case VecChannel::Scale: return o.localScale;
        }
        return {};
    }
    Ref<Object> target_;
    VecChannel channel_;
    Span<Vec2> span_;
};

class AngleTrack final : public Track {
public:
    AngleTrack(Object& target, AngleChannel channel, float end, RotateMode mode)
        : target_(&target), channel_(channel), given_(end), mode_(mode) {}
    void Capture(bool from, bool relative) override {
        Object* o = target_.get();
        if (!o) return;
        const double now = channel_ == AngleChannel::World ? o->WorldRotation() : o->localRotation;
        // Additive mode and relative mean the same here, and setting both still adds the present
        // angle only once.
        double other = (relative || mode_ == RotateMode::Additive) ? now + given_ : double(given_);
        if (mode_ == RotateMode::Shortest) {
            // At most half a turn; exactly half a turn keeps the direction the numbers give.
            double d = std::fmod(other - now, 360.0);
            // Turning from 350 to 10 gives d = -340, which becomes 20, so the end is 370 and the
            // turn goes forward through 360 instead of back through 180.
            if (d > 180) d -= 360;
            if (d < -180) d += 360;
            other = now + d;
        }
        start_ = from ? other : now;
        end_ = from ? now : other;
    }
    void Apply(double way) override {
        Object* o = target_.get();
        if (!o) return;
        // The angle is written unwrapped, so that 350 to 370 passes smoothly through 360.
        const float v = static_cast<float>(way == 1 ? end_ : start_ + (end_ - start_) * way);
        if (channel_ == AngleChannel::World) o->SetWorldRotation(v);
        else o->localRotation = v;
    }
    bool Alive() const override { return !GoneOrLeaving(target_.get()); }
    const Object* TargetObject() const override { return target_.get(); }

private:
    Ref<Object> target_;
    AngleChannel channel_;
    float given_;
    RotateMode mode_;
    double start_ = 0, end_ = 0;
};

class GraphicTrack final : public Track {
public:
    GraphicTrack(Graphic& target, Color end, bool alphaOnly) : target_(&target), alphaOnly_(alphaOnly) {
        span_.given = end;
    }
    void Capture(bool from, bool relative) override {
        Graphic* g = target_.get();
        if (!g) return;
        if (alphaOnly_) {
            // The constructor stores the request as a colour in both modes; alpha-only mode takes
            // just its a and leaves the rest of span_ unused.
            alpha_.given = span_.given.a;
            alpha_.Capture(g->color.a, from, relative);
        } else {
            span_.Capture(g->color, from, relative);
        }
    }
    void Apply(double way) override {
        Graphic* g = target_.get();
        if (!g) return;
        // Only a is written, so r, g and b keep whatever other code sets during the run.
        if (alphaOnly_) g->color.a = alpha_.At(way);
        else g->color = span_.At(way);
    }
    bool Alive() const override {
        const Graphic* g = target_.get();
        return g && !GoneOrLeaving(&g->object());
    }
    const Object* TargetObject() const override {
        const Graphic* g = target_.get();
        return g ? &g->object() : nullptr;
    }

private:
    Ref<Graphic> target_;
    bool alphaOnly_;
    Span<Color> span_;
    Span<float> alpha_;
};

class ValueTrack final : public Track {
public:
    ValueTrack(Scene& scene, float start, float end, std::function<void(float)> setter)
        : scene_(scene), setter_(std::move(setter)) {
        span_.start = start;
        // The end itself is set in Capture: start 2 and given 5 run from 2 to 5, from 2 to 7 when
        // relative, or from 5 to 2 with from.
        span_.given = end;
    }
    void Capture(bool from, bool relative) override {
        // The start is given, not read: "relative" and "from" work on the given start.
        span_.Capture(span_.start, from, relative);
    }
    void Apply(double way) override {
        if (!setter_) return;
        const float v = span_.At(way);
        scene_.Guard("tween value", [&] { setter_(v); });
    }
    // No object is tied to this track, so it never reports its own end.
    bool Alive() const override { return true; }
    const Object* TargetObject() const override { return nullptr; }

private:
    // A plain reference, unlike the Ref targets above: the scene has to outlive the track.
    Scene& scene_;
    std::function<void(float)> setter_;
    Span<float> span_;
};

}  // namespace

std::unique_ptr<Track> MakeVecTrack(Object& target, VecChannel channel, Vec2 end) {
    return std::make_unique<VecTrack>(target, channel, end);
}
std::unique_ptr<Track> MakeAngleTrack(Object& target, AngleChannel channel, float end, RotateMode mode) {
    return std::make_unique<AngleTrack>(target, channel, end, mode);
}
std::unique_ptr<Track> MakeAlphaTrack(Graphic& target, float end) {
    // The three zeros are placeholders that are never read, since the alpha-only flag is set.
    return std::make_unique<GraphicTrack>(target, Color{0, 0, 0, end}, true);
}
std::unique_ptr<Track> MakeColorTrack(Graphic& target, Color end) {
    return std::make_unique<GraphicTrack>(target, end, false);
}
std::unique_ptr<Track> MakeValueTrack(Scene& scene, float start, float end, std::function<void(float)> setter) {
    return std::make_unique<ValueTrack>(scene, start, end, std::move(setter));
}
std::unique_ptr<Track> MakePathTrack(Object& target, ClosedPath path) {
    return std::make_unique<PathTrack>(target, std::move(path));
}

void PathTrack::Apply(double way) {
    Object* o = target_.get();
    // Without the test for an empty path, At would return a default Vec2 and the object would be
    // moved there.
    if (!o || path_.nodes().empty()) return;
    o->SetWorldPosition(path_.At(way));
    if (orient_) {
        // Travel along (0, 1) has an angle of 90 and so gives rotation 0; travel along (1, 0)
        // gives -90.
        const Vec2 d = path_.Direction(way);
        // The object's up axis along the direction of travel.
        o->SetWorldRotation(Degrees(std::atan2(d.y, d.x)) - 90.0f);
    }
    o->ForgetSteadyCheck();
}

}  // namespace sky

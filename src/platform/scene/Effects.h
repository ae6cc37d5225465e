#pragma once
// Trails, particle bursts and material colours as plain state. They keep their own simulation in
// game time so that the headless runner and the window see the same thing; the window draws them.
#include <deque>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace sky {

// A colour shared by everything drawn with it (the tap effect's material).
struct Material {
    Color color = Color::White();
};

// Leaves a fading line behind its object while emitting, in a scene that is drawn (Scene::drawn):
// where nothing will draw it, it lays no points.
class TrailRenderer : public Component {
public:
    bool emitting = true;
    float time = 0.5f;  // seconds a point lives
    float startWidth = 16, endWidth = 2;
    Color startColor = Color::White();
    Color endColor = Color{1, 1, 1, 0};
    struct Point {
        Vec2 position;
        double born;
    };
    const std::deque<Point>& points() const { return points_; }
    void Clear() { points_.clear(); }

protected:
    void Update() override;
    void OnDisable() override { points_.clear(); }

private:
    std::deque<Point> points_;
};

// A burst of sparks; Play restarts it.
class ParticleSystem : public Component {
public:
    float duration = 0.6f;
    int count = 12;
    float speed = 240;
    float startSize = 14;
    Color startColor = Color::White();
    bool loop = false;
    bool playOnEnable = true;
    std::shared_ptr<Material> material;  // when set, tints the sparks
    void Play() { elapsed_ = 0; playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    float elapsed() const { return elapsed_; }

protected:
    void OnEnable() override {
        if (playOnEnable) Play();
    }
    void Update() override;

private:
    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace sky

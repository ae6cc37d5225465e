#pragma once
// Trails, particle bursts and material colours as plain state. They keep their own simulation in
// game time so that the headless runner and the window see the same thing; the window draws them.
#include <cstddef>
#include <iterator>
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
    // The live points, oldest first, in a ring that only grows: laying a point and letting the
    // oldest go move two indices, and a trail at its usual length allocates nothing.
    class Points {
    public:
        class const_iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Point;
            using difference_type = std::ptrdiff_t;
            using pointer = const Point*;
            using reference = const Point&;
            const_iterator() = default;
            const_iterator(const Points* ring, std::size_t at) : ring_(ring), at_(at) {}
            reference operator*() const { return (*ring_)[at_]; }
            pointer operator->() const { return &(*ring_)[at_]; }
            const_iterator& operator++() { ++at_; return *this; }
            const_iterator operator++(int) { const_iterator was = *this; ++at_; return was; }
            bool operator==(const const_iterator& other) const { return at_ == other.at_; }

        private:
            const Points* ring_ = nullptr;
            std::size_t at_ = 0;
        };
        std::size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        const Point& operator[](std::size_t i) const { return slots_[(first_ + i) & (slots_.size() - 1)]; }
        const Point& front() const { return (*this)[0]; }
        const Point& back() const { return (*this)[count_ - 1]; }
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, count_}; }
        void clear() { first_ = count_ = 0; }
        void pop_front() { first_ = (first_ + 1) & (slots_.size() - 1), --count_; }
        void push_back(const Point& p);

    private:
        std::vector<Point> slots_;  // a power of two long, or empty
        std::size_t first_ = 0, count_ = 0;
    };
    const Points& points() const { return points_; }
    void Clear() { points_.clear(); }

protected:
    void Update() override;
    void OnDisable() override { points_.clear(); }

private:
    Points points_;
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

#pragma once
// Paints the game's made-by-code sprites ahead of need, on a thread of its own: the window shows the
// start page at once, and every picture is ready before play asks for it, so that neither the start
// nor a new airplane level costs a long frame. Each frame the window hands what is painted to the
// scene's resources, packed. A sprite the game asks for before it is handed over is painted then, on
// the spot, as always; the painter's packed copy then takes its place in the resources (the art is
// the same whoever paints it), so that what is kept of it is small too.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Bitmap.h"

namespace sky {
class Resources;
class Scene;
}  // namespace sky

namespace sky::art {

// Where the painting happens: on the painter's own thread, or on the caller's, a share of each
// frame at a time (where there are no threads: the web page).
enum class PaintOn { OwnThread, Caller };

class SpritePainter {
public:
    // The pictures of the top layer the scene shows at launch (the start page) go first: the window
    // waits for them before its first frame, which then only draws them. Then the shop's airplane
    // pictures (its rows are drawn once, under the start page, when it builds them a few frames in),
    // the pictures the scene already shows or hides, the rest of the interface, and everything else.
    explicit SpritePainter(const Scene& scene, PaintOn on = PaintOn::OwnThread);
    ~SpritePainter();
    SpritePainter(const SpritePainter&) = delete;
    SpritePainter& operator=(const SpritePainter&) = delete;

    // Hands every sprite painted since the last call to the resources.
    void HandOver(Resources& resources);
    // Every sprite painted and handed over.
    bool done() const { return handed_ == keys_.size(); }
    // Waits for the top layer's pictures to be painted, and hands over what is painted by then.
    void WaitForFirst(Resources& resources);
    // PaintOn::Caller: paints the next pictures in order, on the calling thread, until `seconds` have
    // gone (at least one picture, when any is left). Does nothing with a thread of its own.
    void PaintFor(double seconds);
    // Waits for the thread to paint the rest (for benchmarks and tests).
    void Finish();
    // The keys in the order they are painted, and how many of them the top layer shows.
    const std::vector<std::string>& order() const { return keys_; }
    std::size_t firstCount() const { return firstCount_; }

private:
    void Paint();
    void PaintOne(std::size_t index);

    std::vector<std::string> keys_;
    std::size_t firstCount_ = 0;
    std::mutex mutex_;
    std::condition_variable firstPainted_;  // told once the first firstCount_ keys are painted
    // By index into keys_, not yet handed over; none where painting failed (the game then paints that
    // one itself when it needs it, and hears of the failure there).
    // Packed bytes above this unpack in more than about half a millisecond.
    static constexpr std::size_t kUnpackedAlongAbove = 24 * 1024;
    struct Painted {
        PackedBitmap packed;
        Bitmap bitmap;  // when there is nothing to pack (an empty sprite), or it packs poorly
    };
    std::vector<std::pair<std::size_t, std::optional<Painted>>> painted_;
    std::size_t handed_ = 0;
    std::size_t next_ = 0;  // PaintOn::Caller: the next key to paint
    std::atomic<bool> stop_{false};
    std::thread thread_;  // started once the order is made
};

}  // namespace sky::art

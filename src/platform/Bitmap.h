#pragma once
// A picture in memory: straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.
// Sprites are made by code into bitmaps; the window turns them into textures once.
#include <cstdint>
#include <vector>

namespace sky {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // width * height, row-major, top row first

    Bitmap() = default;
    Bitmap(int w, int h, Rgba fill = {0, 0, 0, 0}) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    bool empty() const { return width <= 0 || height <= 0; }
    Rgba& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// A rectangle of pixels, from the top left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};
// A picture's fully opaque middle as a cross of two rectangles: `tall` spans at least the rows of
// `wide`, `wide` at least the columns of `tall` (the inside of a rounded panel, less its corners).
// Both are empty when there is none; they are the same when one rectangle is all.
struct OpaqueCross {
    PixelRect tall, wide;
};
// What a picture lets through: nothing at all (every pixel opaque), and its opaque middle.
struct OpaqueShape {
    bool opaque = false;
    OpaqueCross core;
};

// A bitmap kept small while nothing draws from it: its pixels deflated. The painted art is mostly
// clear space and smooth runs, a tenth of its size or less this way; unpacking gives back exactly
// the same pixels, in a fraction of a millisecond for a sprite.
struct PackedBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
    OpaqueShape shape;  // found while packing, so that planning a draw needs no unpacking

    static PackedBitmap Of(const Bitmap& bitmap);
    // The pixels packed; an empty bitmap for an empty one, or for bytes that do not unpack to its size.
    Bitmap Unpack() const;
    bool empty() const { return width <= 0 || height <= 0; }
};

// A sound in memory: signed 16-bit mono samples.
struct PcmClip {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
    bool loop = false;  // a music loop rather than a one-shot effect
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace sky

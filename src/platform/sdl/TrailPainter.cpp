#include "platform/sdl/TrailPainter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/scene/Object.h"
#include "platform/sdl/SceneRenderer.h"

namespace sky::sdl {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Blends `src` over the straight-alpha pixel `dst`: the same as blending one, then the other, over
// whatever the picture is later copied onto.
Uint32 Over(Uint32 dst, float r, float g, float b, float a) {
    const float da = float(dst >> 24) / 255.0f;
    const float outA = a + da * (1 - a);
    const float keep = da * (1 - a);
    auto channel = [&](float s, int shift) {
        const float d = float((dst >> shift) & 0xff);
        return Uint32(std::clamp((s * a + d * keep) / outA + 0.5f, 0.0f, 255.0f));
    };
    return (Uint32(std::clamp(outA * 255.0f + 0.5f, 0.0f, 255.0f)) << 24) | (channel(r, 16) << 16) |
           (channel(g, 8) << 8) | channel(b, 0);
}

}  // namespace

// A trail's own picture: a texture at least as large as the tiles its strip covers, placed with
// its corner on a tile corner of the output.
struct TrailPainter::Picture {
    TexturePtr texture;
    int capacityW = 0, capacityH = 0;
    int usedW = 0, usedH = 0;  // the part of the texture that may hold ink
    int originX = 0, originY = 0, width = 0, height = 0;  // where the picture lies, in output pixels
    std::vector<int> inkFrom, inkTo;  // per texture row, the columns inked: cleared before the next fill
    std::vector<Uint8> tiles;         // per tile of the picture, whether it holds ink
    std::uint64_t strip = 0;          // the strip filled last, hashed
    std::uint64_t serial = 0;
    long lastUsed = 0;
    std::vector<Piece> pieces;
};

TrailPainter::TrailPainter() = default;
TrailPainter::~TrailPainter() = default;

bool TrailPainter::Gather(const TrailRenderer& trail, double now) {
    // The trail's newest end is where its object is now, so that it stays attached to what leaves it
    // whichever runs first in a frame, the trail's sampling or the move.
    points_.assign(trail.points().begin(), trail.points().end());
    if (const Vec2 head = trail.object().WorldPosition();
        trail.emitting && !points_.empty() && Distance(points_.back().position, head) > 0.5f)
        points_.push_back({head, now});
    return points_.size() >= 2 && trail.time > 0;
}

void TrailPainter::LayStrip(const TrailRenderer& trail, double now, const CanvasView& view) {
    vertices_.clear();
    indices_.clear();
    const auto& points = points_;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 prev = points[i == 0 ? 0 : i - 1].position;
        const Vec2 next = points[i + 1 == n ? i : i + 1].position;
        Vec2 dir = next - prev;
        const float len = dir.Length();
        dir = len > 1e-4f ? dir / len : Vec2{1, 0};
        // The newest point is the trail's start: full width and colour, tapering and fading with age.
        const float age = std::clamp(static_cast<float>((now - points[i].born) / trail.time), 0.0f, 1.0f);
        const float width = trail.startWidth + (trail.endWidth - trail.startWidth) * age;
        const SDL_Color col = ToSdl(Color::Lerp(trail.startColor, trail.endColor, age));
        const Vec2 normal{-dir.y * width * 0.5f, dir.x * width * 0.5f};
        const Vec2 l = view.ToPixels(points[i].position + normal), r = view.ToPixels(points[i].position - normal);
        vertices_.push_back({{l.x, l.y}, col, {0, 0}});
        vertices_.push_back({{r.x, r.y}, col, {0, 0}});
        if (i + 1 < n) {
            const int k = static_cast<int>(2 * i);
            indices_.insert(indices_.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
        }
    }
}

namespace {

std::uint64_t HashStrip(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto add = [&](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    for (const SDL_Vertex& v : vertices) {
        add(std::bit_cast<std::uint32_t>(v.position.x));
        add(std::bit_cast<std::uint32_t>(v.position.y));
        add((Uint32(v.color.r) << 24) | (Uint32(v.color.g) << 16) | (Uint32(v.color.b) << 8) | v.color.a);
    }
    for (int i : indices) add(std::uint32_t(i));
    return h;
}

constexpr float kFar = 1 << 20;  // pixels: beyond any output

// One triangle blended into the picture, row by row: on each row the pixels whose centres lie
// inside it, its colour weighted from its corners' across it. A centre exactly on its left end
// of a row is in, on its right end out (and on a row along a flat edge: in for a top edge), so
// that two triangles sharing an edge fill the pixels along it once. It tells of
// the pixels [from, to) of each row it fills (`inked.Add`), and `inked.Extent(y)` tells the columns
// of row y inked since the picture was cleared.
template <class Inked>
void FillTriangle(SDL_Vertex a, SDL_Vertex b, SDL_Vertex c, Uint32* pixels, int pitch, int x0, int y0, int w, int h,
                  Inked& inked) {
    // Corners on whole pixels, as SDL's software renderer puts a plain triangle's.
    if (!std::isfinite(a.position.x + a.position.y + b.position.x + b.position.y + c.position.x + c.position.y)) return;
    // (Held within a range no picture reaches, so that the whole numbers are defined.)
    auto whole = [](float v) { return float(static_cast<int>(std::clamp(v, -kFar, kFar))); };
    for (SDL_Vertex* v : {&a, &b, &c}) v->position = {whole(v->position.x), whole(v->position.y)};
    float area = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                 (b.position.y - a.position.y) * (c.position.x - a.position.x);
    if (area == 0) return;
    if (area < 0) std::swap(b, c), area = -area;
    // Edge p -> q as w(x, y) = dx * x + dy * y + k: not below 0 on the triangle's side, and each
    // corner's weight is the edge across from it over the area (the colours' planes).
    struct Edge {
        float dx, dy, k;
    };
    auto edgeOf = [](const SDL_FPoint& p, const SDL_FPoint& q) {
        const float ex = q.x - p.x, ey = q.y - p.y;
        return Edge{-ey, ex, ey * p.x - ex * p.y};
    };
    const Edge edges[3] = {edgeOf(b.position, c.position), edgeOf(c.position, a.position), edgeOf(a.position, b.position)};
    const float inv = 1 / area;
    // A channel across the triangle as a plane: value(x, y) = vx * x + vy * y + v0.
    struct Plane {
        float vx, vy, v0;
        float At(float x, float y) const { return vx * x + vy * y + v0; }
    };
    auto planeOf = [&](float ca, float cb, float cc) {
        return Plane{(edges[0].dx * ca + edges[1].dx * cb + edges[2].dx * cc) * inv,
                     (edges[0].dy * ca + edges[1].dy * cb + edges[2].dy * cc) * inv,
                     (edges[0].k * ca + edges[1].k * cb + edges[2].k * cc) * inv};
    };
    const Plane pr = planeOf(a.color.r, b.color.r, c.color.r), pg = planeOf(a.color.g, b.color.g, c.color.g),
                pb = planeOf(a.color.b, b.color.b, c.color.b), pa = planeOf(a.color.a, b.color.a, c.color.a);
    const bool sameColour = a.color.r == b.color.r && a.color.r == c.color.r && a.color.g == b.color.g &&
                            a.color.g == c.color.g && a.color.b == b.color.b && a.color.b == c.color.b;
    const Uint32 rgb = (Uint32(a.color.r) << 16) | (Uint32(a.color.g) << 8) | a.color.b;
    const int minY = static_cast<int>(std::min({a.position.y, b.position.y, c.position.y}));
    const int maxY = static_cast<int>(std::max({a.position.y, b.position.y, c.position.y}));
    // Pixel centres lie half a pixel inside a whole-numbered corner: rows minY .. maxY - 1.
    const int top = std::max(y0, minY), bottom = std::min(y0 + h, maxY);
    if (top >= bottom) return;
    // The corners are whole pixels, so each edge's column on a row of centres is a fraction of
    // whole numbers: stepped from row to row exactly, with no division a row.
    struct Column {
        // The first column whose centre lies on or right of the edge: ceil(n / d), kept as
        // q * d - r with 0 <= r < d; each row adds `step` to n, that is stepQ * d + stepR.
        std::int64_t q = 0, r = 0, d = 1, stepQ = 0, stepR = 0;
        void Start(std::int64_t n, std::int64_t dd, std::int64_t step) {
            d = dd;
            q = FloorDiv(n, d), r = n - q * d;
            if (r > 0) ++q, r = d - r;  // ceil: n = q * d - r
            stepQ = FloorDiv(step, d), stepR = step - stepQ * d;
        }
        void Next() {
            // n + step = (q + stepQ) * d - (r - stepR)
            q += stepQ, r -= stepR;
            if (r < 0) ++q, r += d;
        }
        // For d > 0 and |n| well below 2^53: the quotient of the doubles is off by one at most.
        static std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
            std::int64_t q = static_cast<std::int64_t>(std::floor(double(n) / double(d)));
            const std::int64_t r = n - q * d;
            if (r < 0) --q;
            else if (r >= d) ++q;
            return q;
        }
    };
    Column lower[3], upper[3];
    int lowers = 0, uppers = 0;
    struct Flat {
        std::int64_t twiceM, step;  // 2 * w at the row's centres, and what a row adds to it
        bool in;
    } flats[3];
    int flatCount = 0;
    const SDL_FPoint* corners[3] = {&a.position, &b.position, &c.position};
    for (int i = 0; i < 3; ++i) {
        // Edge i runs from the corner after i to the one after that, as `edges` does, in whole numbers.
        const SDL_FPoint& p = *corners[(i + 1) % 3];
        const SDL_FPoint& q = *corners[(i + 2) % 3];
        const std::int64_t px = std::int64_t(p.x), py = std::int64_t(p.y);
        const std::int64_t ex = std::int64_t(q.x) - px, ey = std::int64_t(q.y) - py;
        const std::int64_t dx = -ey, dy = ex, k = ey * px - ex * py;
        // w(x + 0.5, y + 0.5) >= 0 is  2 dx x >= -(dy (2y + 1) + 2k + dx).
        const std::int64_t twiceM = dy * (2 * std::int64_t(top) + 1) + 2 * k;
        if (dx > 0) lower[lowers++].Start(-(twiceM + dx), 2 * dx, -2 * dy);
        else if (dx < 0) upper[uppers++].Start(twiceM + dx, -2 * dx, 2 * dy);  // the first centre past it
        else flats[flatCount++] = {twiceM, 2 * dy, ey == 0 && ex > 0};
    }
    for (int y = top; y < bottom; ++y) {
        const float py = float(y) + 0.5f;
        std::int64_t lo = x0, hi = std::int64_t(x0) + w;
        for (int i = 0; i < lowers; ++i) lo = std::max(lo, lower[i].q), lower[i].Next();
        for (int i = 0; i < uppers; ++i) hi = std::min(hi, upper[i].q), upper[i].Next();
        bool empty = false;
        for (int i = 0; i < flatCount; ++i) {
            Flat& f = flats[i];
            if (f.twiceM < 0 || (f.twiceM == 0 && !f.in)) empty = true;
            f.twiceM += f.step;
        }
        if (empty || lo >= hi) continue;
        const int from = int(lo), to = int(hi);
        Uint32* row = pixels + std::ptrdiff_t(y - y0) * pitch - x0;
        const float px = float(from) + 0.5f;
        float al = pa.At(px, py);
        if (sameColour) {
            // A trail fades in alpha alone: only that is weighted across. Pixels outside what this
            // fill has inked on the row so far are clear: they are written without being read.
            const auto [inkedFrom, inkedTo] = inked.Extent(y);
            auto fill = [&](int start, int end, bool clear) {
                float alpha = al + pa.vx * float(start - from);
                for (int x = start; x < end; ++x, alpha += pa.vx) {
                    if (alpha < 0.5f) continue;  // paints nothing
                    const float value = std::min(alpha, 255.0f);
                    Uint32& d = row[x];
                    if (clear || (d >> 24) == 0) d = (Uint32(value) << 24) | rgb;
                    else d = Over(d, a.color.r, a.color.g, a.color.b, value / 255.0f);
                }
            };
            const int mid0 = std::clamp(inkedFrom, from, to), mid1 = std::clamp(inkedTo, mid0, to);
            fill(from, mid0, true);
            fill(mid0, mid1, false);
            fill(mid1, to, true);
        } else {
            float r = pr.At(px, py), g = pg.At(px, py), bl = pb.At(px, py);
            for (int x = from; x < to; ++x, r += pr.vx, g += pg.vx, bl += pb.vx, al += pa.vx) {
                if (al < 0.5f) continue;
                Uint32& d = row[x];
                if ((d >> 24) == 0) {
                    auto byte = [](float v) { return Uint32(std::clamp(v, 0.0f, 255.0f)); };
                    d = (byte(al) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(bl);
                } else {
                    d = Over(d, r, g, bl, std::min(al, 255.0f) / 255.0f);
                }
            }
        }
        inked.Add(y, from, to);
    }
}

}  // namespace

const std::vector<TrailPainter::Piece>& TrailPainter::Paint(const TrailRenderer& trail, SDL_Renderer* renderer,
                                                            int outputW, int outputH, long frame) {
    // Pictures of trails not drawn for a while (an airplane merged away, the boost over) go.
    if (frame - lastSweep_ >= kKeepFrames) {
        lastSweep_ = frame;
        std::erase_if(pictures_, [&](const auto& entry) { return frame - entry.second->lastUsed > kKeepFrames; });
    }
    std::unique_ptr<Picture>& slot = pictures_[&trail];
    if (!slot) slot = std::make_unique<Picture>();
    Picture& picture = *slot;
    picture.lastUsed = frame;

    // The tiles the strip may touch, within the output.
    float minX = vertices_[0].position.x, maxX = minX, minY = vertices_[0].position.y, maxY = minY;
    for (const SDL_Vertex& v : vertices_)
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x),
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    if (!std::isfinite(minX + maxX + minY + maxY)) {
        picture.pieces.clear(), picture.width = 0;  // nowhere to draw it; filled anew when it is back
        return picture.pieces;
    }
    auto tileDown = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -kFar, kFar) / kTile)) * kTile; };
    const int x0 = std::max(0, tileDown(minX - 1)), y0 = std::max(0, tileDown(minY - 1));
    const int x1 = std::min(outputW, tileDown(maxX + 1) + kTile), y1 = std::min(outputH, tileDown(maxY + 1) + kTile);
    const std::uint64_t strip = HashStrip(vertices_, indices_);
    if (picture.texture && strip == picture.strip && picture.originX == x0 && picture.originY == y0 &&
        picture.width == x1 - x0 && picture.height == y1 - y0)
        return picture.pieces;  // the same strip as last time: the same pixels
    picture.strip = strip;
    picture.serial = nextSerial_++;
    picture.pieces.clear();
    picture.originX = x0, picture.originY = y0;
    picture.width = std::max(0, x1 - x0), picture.height = std::max(0, y1 - y0);
    if (picture.width == 0 || picture.height == 0) return picture.pieces;  // all of it outside

    if (!picture.texture || picture.width > picture.capacityW || picture.height > picture.capacityH) {
        auto roundUp = [](int v) { return (v + 63) / 64 * 64; };
        const int w = roundUp(std::max(picture.width, picture.capacityW)),
                  h = roundUp(std::max(picture.height, picture.capacityH));
        TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
        if (!texture) return picture.pieces;
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        picture.texture = std::move(texture);
        picture.capacityW = w, picture.capacityH = h;
        picture.inkFrom.assign(std::size_t(h), 0);
        picture.inkTo.assign(std::size_t(h), w);  // a new texture's pixels are unknown: clear them all
        picture.usedW = w, picture.usedH = h;
    }
    const int lockW = std::max(picture.usedW, picture.width), lockH = std::max(picture.usedH, picture.height);
    const SDL_Rect lock{0, 0, lockW, lockH};
    void* locked = nullptr;
    int pitchBytes = 0;
    if (SDL_LockTexture(picture.texture.get(), &lock, &locked, &pitchBytes) != 0) return picture.pieces;
    Uint32* pixels = static_cast<Uint32*>(locked);
    const int pitch = pitchBytes / 4;
    // What the last fill inked goes; nothing else was.
    for (int y = 0; y < lockH; ++y) {
        int& from = picture.inkFrom[std::size_t(y)];
        int& to = picture.inkTo[std::size_t(y)];
        if (from < to) std::memset(pixels + std::ptrdiff_t(y) * pitch + from, 0, std::size_t(to - from) * 4);
        from = picture.capacityW, to = 0;
    }
    const int tilesX = (picture.width + kTile - 1) / kTile, tilesY = (picture.height + kTile - 1) / kTile;
    picture.tiles.assign(std::size_t(tilesX) * std::size_t(tilesY), 0);
    struct Inked {
        Picture& picture;
        int x0, y0, tilesX;
        std::pair<int, int> Extent(int y) const {
            const std::size_t ty = std::size_t(y - y0);
            return {picture.inkFrom[ty] + x0, picture.inkTo[ty] + x0};
        }
        void Add(int y, int from, int to) {
            const int ty = y - y0;
            int& inkFrom = picture.inkFrom[std::size_t(ty)];
            int& inkTo = picture.inkTo[std::size_t(ty)];
            inkFrom = std::min(inkFrom, from - x0), inkTo = std::max(inkTo, to - x0);
            Uint8* tiles = picture.tiles.data() + std::size_t(ty / kTile) * std::size_t(tilesX);
            std::fill(tiles + (from - x0) / kTile, tiles + (to - 1 - x0) / kTile + 1, Uint8(1));
        }
    } inked{picture, x0, y0, tilesX};
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3)
        FillTriangle(vertices_[std::size_t(indices_[t])], vertices_[std::size_t(indices_[t + 1])],
                     vertices_[std::size_t(indices_[t + 2])], pixels, pitch, x0, y0, picture.width, picture.height,
                     inked);
    SDL_UnlockTexture(picture.texture.get());
    picture.usedW = picture.width, picture.usedH = picture.height;

    // The pieces: each band of a tile's rows, cut to the rows and columns inked in it, and parted
    // where a whole tile of it holds no ink. A piece that carries on straight down from one that
    // reaches the band's top (the same columns) lengthens that one: one copy in place of two.
    std::vector<std::size_t>& open = openPieces_;  // pieces reaching down to the band's top
    std::vector<std::size_t>& nextOpen = nextOpenPieces_;
    open.clear();
    for (int ty = 0; ty < tilesY; ++ty) {
        const int rowFrom = ty * kTile, rowTo = std::min(picture.height, rowFrom + kTile);
        int top = -1, bottom = 0, left = picture.width, right = 0;
        for (int y = rowFrom; y < rowTo; ++y) {
            if (picture.inkFrom[std::size_t(y)] >= picture.inkTo[std::size_t(y)]) continue;
            if (top < 0) top = y;
            bottom = y + 1;
            left = std::min(left, picture.inkFrom[std::size_t(y)]), right = std::max(right, picture.inkTo[std::size_t(y)]);
        }
        if (top < 0) {
            open.clear();  // nothing carries on through a band with no ink
            continue;
        }
        const Uint8* row = picture.tiles.data() + std::size_t(ty) * std::size_t(tilesX);
        for (int tx = 0; tx < tilesX;) {
            if (!row[tx]) {
                ++tx;
                continue;
            }
            const int first = tx;
            while (tx < tilesX && row[tx]) ++tx;
            const int from = std::max(left, first * kTile), to = std::min(right, tx * kTile);
            if (from >= to) continue;
            std::size_t index = picture.pieces.size();
            if (top == rowFrom) {
                for (const std::size_t o : open) {
                    const SDL_Rect& above = picture.pieces[o].src;
                    if (above.x == from && above.w == to - from) index = o;
                }
            }
            if (index < picture.pieces.size()) {
                Piece& piece = picture.pieces[index];
                piece.src.h = piece.dst.h = bottom - piece.src.y;
            } else {
                const SDL_Rect src{from, top, to - from, bottom - top};
                picture.pieces.push_back(
                    {picture.texture.get(), src, {x0 + src.x, y0 + src.y, src.w, src.h}, picture.serial});
            }
            if (bottom == rowTo) nextOpen.push_back(index);
        }
        std::swap(open, nextOpen);
        nextOpen.clear();
    }
    return picture.pieces;
}

}  // namespace sky::sdl

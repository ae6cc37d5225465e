#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <zlib.h>

#include "platform/OpaqueShape.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ClipRect.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/sdl/ServiceOverlay.h"

namespace sky::sdl {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
Color Multiply(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

TextAlign ToAlign(Text::Align a) {
    return a == Text::Align::Left ? TextAlign::Left : a == Text::Align::Right ? TextAlign::Right : TextAlign::Center;
}

// A bitmap as ARGB8888 pixels. Fully transparent pixels take the colour of their visible neighbours
// so that filtering at the sprite's edge blends towards the sprite's own colour and not towards the
// black of "transparent": straight alpha then blends without dark fringes.
std::vector<Uint32> BledPixels(const Bitmap& bitmap) {
    const int w = bitmap.width, h = bitmap.height;
    std::vector<Rgba> px = bitmap.pixels;
    std::vector<bool> known(px.size());
    for (std::size_t i = 0; i < px.size(); ++i) known[i] = px[i].a != 0;
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Rgba> next = px;
        std::vector<bool> nextKnown = known;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (known[std::size_t(y) * w + x]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[std::size_t(ny) * w + nx]) continue;
                        const Rgba& q = px[std::size_t(ny) * w + nx];
                        r += q.r, g += q.g, b += q.b, ++n;
                    }
                if (n) {
                    next[std::size_t(y) * w + x] = {Uint8(r / n), Uint8(g / n), Uint8(b / n), 0};
                    nextKnown[std::size_t(y) * w + x] = true;
                }
            }
        px = std::move(next);
        known = std::move(nextKnown);
    }
    std::vector<Uint32> argb(px.size());
    for (std::size_t i = 0; i < px.size(); ++i)
        argb[i] = (Uint32(px[i].a) << 24) | (Uint32(px[i].r) << 16) | (Uint32(px[i].g) << 8) | px[i].b;
    return argb;
}

TexturePtr MakeTexture(SDL_Renderer* renderer, const Uint32* argb, int w, int h,
                       SDL_TextureAccess access = SDL_TEXTUREACCESS_STATIC) {
    TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h));
    if (!t) return t;
    SDL_UpdateTexture(t.get(), nullptr, argb, w * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }
OpaqueArea ToSdl(const OpaqueCross& core) { return {ToSdl(core.tall), ToSdl(core.wide)}; }

OpaqueArea OpaqueCore(const Uint32* px, int w, int h) {
    return ToSdl(OpaqueCrossOf([&](int x, int y) { return (px[std::size_t(y) * w + x] >> 24) == 255; }, w, h));
}

// A deterministic number in [0, 1) for spark i of a burst: the same every frame.
float Hash01(std::uint32_t i) {
    i ^= i >> 16;
    i *= 0x7feb352dU;
    i ^= i >> 15;
    i *= 0x846ca68bU;
    i ^= i >> 16;
    return (i & 0xFFFFFF) / float(0x1000000);
}

// The pixels triangle `t` of a list may touch, with room for SDL's rounding.
SDL_Rect TriangleBox(const SDL_Vertex* vertices, const int* indices, int t) {
    const SDL_FPoint& a = vertices[indices[3 * t]].position;
    const SDL_FPoint& b = vertices[indices[3 * t + 1]].position;
    const SDL_FPoint& c = vertices[indices[3 * t + 2]].position;
    const int left = static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))) - 2;
    const int top = static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))) - 2;
    return {left, top, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))) + 2 - left,
            static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))) + 2 - top};
}

// The parts of `p` around `over` (a part of it) that are not empty: the bands above and below it,
// and left and right of it between those.
int BandsAround(const SDL_Rect& p, const SDL_Rect& over, SDL_Rect* bands) {
    const SDL_Rect all[4] = {{p.x, p.y, p.w, over.y - p.y},
                             {p.x, over.y + over.h, p.w, p.y + p.h - over.y - over.h},
                             {p.x, over.y, over.x - p.x, over.h},
                             {over.x + over.w, over.y, p.x + p.w - over.x - over.w, over.h}};
    int n = 0;
    for (const SDL_Rect& band : all)
        if (band.w > 0 && band.h > 0) bands[n++] = band;
    return n;
}

bool SameColor(const SDL_Color& x, const SDL_Color& y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

// Whether triangles t - 1 and t could be a rectangle of one colour with sides along the axes: all six
// corners of one colour, on at most two columns and two rows.
bool MayFillAsRectangle(const SDL_Vertex* vertices, const int* indices, int t) {
    const SDL_Vertex& first = vertices[indices[3 * t - 3]];
    float xs[2] = {first.position.x, first.position.x}, ys[2] = {first.position.y, first.position.y};
    int columns = 1, rows = 1;
    for (int k = 3 * t - 3; k < 3 * t + 3; ++k) {
        const SDL_Vertex& v = vertices[indices[k]];
        if (!SameColor(v.color, first.color)) return false;
        if (v.position.x != xs[0] && (columns == 1 || v.position.x != xs[1])) {
            if (columns == 2) return false;
            xs[columns++] = v.position.x;
        }
        if (v.position.y != ys[0] && (rows == 1 || v.position.y != ys[1])) {
            if (rows == 2) return false;
            ys[rows++] = v.position.y;
        }
    }
    return true;
}

// The sort order each object draws at: its nearest overriding canvas, else the outermost canvas.
struct SortState {
    int order = 0;
    bool underCanvas = false;
    int clip = -1;  // the clip the object is cut to, -1: none but the canvas
};

}  // namespace

namespace {
thread_local SceneRenderer* tRecording = nullptr;  // the renderer whose frame is being recorded
}  // namespace

void TextureDeleter::operator()(SDL_Texture* t) const {
    if (tRecording != nullptr) tRecording->letGo_.push_back(t);
    else SDL_DestroyTexture(t);
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    keepsPixels_ = software_;
}

SceneRenderer::~SceneRenderer() = default;

SceneRenderer::TextureStats SceneRenderer::textureStats() const {
    TextureStats stats;
    for (const auto& [bitmap, sprite] : sprites_)
        if (sprite.texture) ++stats.sprites, stats.spriteBytes += std::size_t(sprite.width) * sprite.height * 4;
    for (const auto& [key, text] : texts_)
        if (text.texture) ++stats.texts, stats.textBytes += std::size_t(text.width) * text.height * 4;
    return stats;
}

SceneRenderer::SpriteTexture SceneRenderer::SpriteShape(int width, int height, const OpaqueShape& shape) {
    SpriteTexture s;
    s.width = width;
    s.height = height;
    s.id = nextSpriteId_++;
    s.opaque = shape.opaque;
    if (software_) s.core = ToSdl(shape.core);
    return s;
}

void SceneRenderer::MakeTextureOf(SpriteTexture& sprite, const Bitmap& bitmap) {
    madeFrame_ = frame_;
    std::vector<Uint32> argb = BledPixels(bitmap);
    sprite.texture = MakeTexture(renderer_, argb.data(), bitmap.width, bitmap.height,
                                 software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC);
}

SceneRenderer::SpriteTexture SceneRenderer::MakeSprite(const Bitmap& bitmap) {
    SpriteTexture s = SpriteShape(bitmap.width, bitmap.height, ShapeOf(bitmap));
    MakeTextureOf(s, bitmap);
    return s;
}

SceneRenderer::SpriteTexture& SceneRenderer::KnownSprite(const Resources::SpriteInfo& info) {
    if (auto it = sprites_.find(info.id); it != sprites_.end()) return it->second;
    return sprites_[info.id] = SpriteShape(info.width, info.height, info.shape);
}

SceneRenderer::SpriteTexture* SceneRenderer::TextureFor(Resources& resources, std::string_view key,
                                                        const Resources::SpriteInfo& info) {
    SpriteTexture& sprite = KnownSprite(info);
    if (!sprite.texture) {
        const std::shared_ptr<const Bitmap> bitmap = resources.Sprite(key);
        if (bitmap->width == sprite.width && bitmap->height == sprite.height) MakeTextureOf(sprite, *bitmap);
        if (sprite.texture) resources.LetGoOfPixels(key);  // the texture is the copy kept from now on
    }
    return sprite.texture ? &sprite : nullptr;
}

const SceneRenderer::SpriteTexture* SceneRenderer::SparkTexture() {
    if (spark_) return spark_.get();
    constexpr int n = 32;
    Bitmap dot(n, n, {255, 255, 255, 0});
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            dot.at(x, y).a = Byte(std::min(1.0f, a * a * 1.8f));
        }
    spark_ = std::make_unique<SpriteTexture>(MakeSprite(dot));
    return spark_->texture ? spark_.get() : nullptr;
}

const SceneRenderer::Baked* SceneRenderer::FindBaked(const SpriteTexture& sprite, const SDL_Rect& src, float outW,
                                                     float outH, int angle, bool mirrored, SDL_Color tint) const {
    const int w = std::max(1, static_cast<int>(std::lround(outW))), h = std::max(1, static_cast<int>(std::lround(outH)));
    const Uint32 tintKey = (Uint32(tint.r) << 16) | (Uint32(tint.g) << 8) | tint.b;
    const auto it = baked_.find(BakeKey{sprite.id, src.x, src.w, w, h, angle, mirrored, tintKey});
    return it != baked_.end() ? &it->second : nullptr;
}

const SceneRenderer::Baked* SceneRenderer::Bake(const SpriteTexture& sprite, const SDL_Rect& src, float outW,
                                                float outH, int angle, bool mirrored, SDL_Color tint, bool ahead) {
    const int w = std::max(1, static_cast<int>(std::lround(outW))), h = std::max(1, static_cast<int>(std::lround(outH)));
    if (w > 4096 || h > 4096) return nullptr;
    const Uint32 tintKey = (Uint32(tint.r) << 16) | (Uint32(tint.g) << 8) | tint.b;
    const BakeKey key{sprite.id, src.x, src.w, w, h, angle, mirrored, tintKey};
    if (auto it = baked_.find(key); it != baked_.end()) {
        if (!ahead) it->second.lastUsed = frame_, it->second.shown = true;
        return &it->second;
    }
    if (ahead && letGoAhead_.contains(key)) return nullptr;
    if (!ahead) letGoAhead_.erase(key);
    if (bakeFrame_ != frame_) bakeFrame_ = frame_, bakeSamples_ = 0;
    if (auto it = pendingBakes_.find(key); it != pendingBakes_.end()) return GoOnBaking(it, sprite);
    // Only what is drawn again is worth baking: a size or tint that an animation passes through once
    // (a pulse, a fade) would cost a bake every frame. The first sight of a key draws the plain way.
    const auto [seen, fresh] = seenOnce_.try_emplace(key, frame_);
    if (fresh || frame_ - seen->second > kBakeRepeatFrames) {
        seen->second = frame_;
        if (seenOnce_.size() > kSeenOnceLimit)
            std::erase_if(seenOnce_, [this](const auto& entry) { return frame_ - entry.second > kBakeRepeatFrames; });
        return nullptr;
    }
    seenOnce_.erase(seen);
    PendingBake bake;
    bake.key = key;
    bake.startedAt = frame_;
    bake.src = src;
    bake.tint = tint;
    // The source's texel axes in output pixels: scaled to w x h, turned by the angle (clockwise on
    // screen), the x axis reversed when mirrored.
    const float th = Radians(static_cast<float>(angle));
    const float cs = std::cos(th), sn = std::sin(th);
    const float sx = float(w) / src.w * (mirrored ? -1.0f : 1.0f), sy = float(h) / src.h;
    const float jxx = cs * sx, jxy = sn * sx, jyx = -sn * sy, jyy = cs * sy;
    const float ex = 0.5f * (std::fabs(jxx) * src.w + std::fabs(jyx) * src.h);
    const float ey = 0.5f * (std::fabs(jxy) * src.w + std::fabs(jyy) * src.h);
    const bool straight = angle % 90 == 0;
    bake.width = straight ? static_cast<int>(std::lround(2 * ex)) : static_cast<int>(std::ceil(2 * ex)) + 2;
    bake.height = straight ? static_cast<int>(std::lround(2 * ey)) : static_cast<int>(std::ceil(2 * ey)) + 2;
    const float det = jxx * jyy - jyx * jxy;
    if (std::fabs(det) < 1e-8f || bake.width <= 0 || bake.height <= 0) return nullptr;
    bake.ia = jyy / det, bake.ib = -jyx / det, bake.ic = -jxy / det, bake.id = jxx / det;  // pixels to texels
    // Enough samples per pixel to average every texel when shrinking.
    bake.n = std::clamp(static_cast<int>(std::ceil(std::max(float(src.w) / w, float(src.h) / h))), 1, 4);
    bake.out.assign(std::size_t(bake.width) * bake.height, 0x00FFFFFF);
    // A large copy is made over several frames, a band of rows at a time, and drawn the plain way
    // until it is whole; copies wanted for longer than that are let go.
    if (pendingBakes_.size() >= 8)
        std::erase_if(pendingBakes_, [this](const auto& entry) { return frame_ - entry.second.startedAt > kBakeRepeatFrames; });
    return GoOnBaking(pendingBakes_.emplace(key, std::move(bake)).first, sprite);
}

const SceneRenderer::Baked* SceneRenderer::GoOnBaking(std::map<BakeKey, PendingBake>::iterator it,
                                                      const SpriteTexture& sprite) {
    PendingBake& bake = it->second;
    // The rows this frame's share of baking still covers. Turned copies (an airplane's headings, a
    // spinning glow) are made at once: each is drawn for a few frames only, so a late one would
    // rarely be used.
    const long rowCost = long(bake.width) * bake.n * bake.n;
    int rows = bake.height - bake.nextRow;
    if (spreadBakes_ && bake.key.angle == 0)
        rows = static_cast<int>(std::min<long>(rows, std::max(0L, kBakeSamplesPerFrame - bakeSamples_) / rowCost));
    if (rows <= 0) {
        ++bakesPutOff_;
        return nullptr;
    }
    if (!BakeRows(bake, sprite, rows)) {
        pendingBakes_.erase(it);
        return nullptr;
    }
    if (bake.key.angle == 0) bakeSamples_ += rows * rowCost;  // turned copies take no unturned one's share
    if (bake.nextRow < bake.height) {
        ++bakesPutOff_;
        return nullptr;
    }
    const int outWpx = bake.width, outHpx = bake.height;
    const std::vector<Uint32>& out = bake.out;
    // The rows and columns with ink; a copy with none keeps one clear pixel.
    int left = outWpx, right = -1, top = outHpx, bottom = -1;
    for (int y = 0; y < outHpx; ++y)
        for (int x = 0; x < outWpx; ++x)
            if (out[std::size_t(y) * outWpx + x] >= 0x01000000u) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) left = right = top = bottom = 0;
    const SDL_Rect kept{left, top, right - left + 1, bottom - top + 1};
    std::vector<Uint32> ink(std::size_t(kept.w) * kept.h);
    for (int y = 0; y < kept.h; ++y)
        std::copy_n(out.begin() + std::ptrdiff_t(std::size_t(y + kept.y) * outWpx + kept.x), kept.w,
                    ink.begin() + std::ptrdiff_t(std::size_t(y) * kept.w));
    Baked baked{nullptr, outWpx, outHpx, frame_, OpaqueCore(out.data(), outWpx, outHpx), kept, {}, {}, {}, 0, false, 0,
                false, nextBakeSerial_++};
    const BakeKey key = bake.key;
    pendingBakes_.erase(it);
    if (key.angle != 0 && kept.w <= kLargestPacked && kept.h <= kLargestPacked) {
        PackRuns(baked, ink);
        baked.bytes = baked.inkBytes.size() + baked.rows.size() * sizeof(std::uint32_t) +
                      baked.runs.size() * sizeof(PackedRun);
    } else {
        baked.texture = MakeTexture(renderer_, ink.data(), kept.w, kept.h);
        if (!baked.texture) return nullptr;
        baked.bytes = ink.size() * 4;
    }
    bakedBytes_ += baked.bytes;
    ++bakes_;
    // A bounded cache: the least recently drawn go first.
    constexpr std::size_t kBudget = 64u << 20;
    if (bakedBytes_ > kBudget) {
        std::vector<std::pair<long, BakeKey>> byAge;
        for (auto& [k, b] : baked_) byAge.emplace_back(b.lastUsed, k);
        std::sort(byAge.begin(), byAge.end());
        for (auto& [used, k] : byAge) {
            // Copies drawn this frame stay: the frame's steps still copy from them.
            if (bakedBytes_ <= kBudget * 3 / 4 || used == frame_) break;
            auto old = baked_.find(k);
            bakedBytes_ -= old->second.bytes;
            baked_.erase(old);
            ++evictions_;
        }
    }
    return &(baked_[key] = std::move(baked));
}

bool SceneRenderer::BakeRows(PendingBake& bake, const SpriteTexture& sprite, int rows) {
    const SDL_Rect& src = bake.src;
    const SDL_Color tint = bake.tint;
    const int n = bake.n, outWpx = bake.width, outHpx = bake.height;
    const float ia = bake.ia, ib = bake.ib, ic = bake.ic, id = bake.id;
    const float uc = src.x + src.w * 0.5f, vc = src.y + src.h * 0.5f;
    // The sprite's own pixels, read where the texture keeps them.
    void* pixels = nullptr;
    int pitch = 0;
    if (!sprite.texture || SDL_LockTexture(sprite.texture.get(), nullptr, &pixels, &pitch) != 0) return false;
    struct Unlock {
        SDL_Texture* texture;
        ~Unlock() { SDL_UnlockTexture(texture); }
    } unlock{sprite.texture.get()};
    const Uint32* px = static_cast<const Uint32*>(pixels);
    const int tw = pitch / 4;
    const int sx0 = src.x, sy0 = src.y, sx1 = src.x + src.w, sy1 = src.y + src.h;  // texels [sx0, sx1) x [sy0, sy1)
    // A clear texel adds nothing (its weight times zero alpha), so it is not added at all.
    auto add = [px, tw](int x, int y, float* acc, float weight) {
        const Uint32 p = px[std::size_t(y) * tw + x];
        if (p < 0x01000000u) return;
        const float a = (p >> 24) * weight;
        acc[0] += ((p >> 16) & 255) * a, acc[1] += ((p >> 8) & 255) * a, acc[2] += (p & 255) * a, acc[3] += a;
    };
    auto texel = [&](int x, int y, float* acc, float weight) {
        if (x < sx0 || y < sy0 || x >= sx1 || y >= sy1) return;
        add(x, y, acc, weight);
    };
    // floor() for the small numbers here, without the library call.
    auto floorInt = [](float f) {
        const int i = static_cast<int>(f);
        return static_cast<float>(i) > f ? i - 1 : i;
    };
    float offsets[4];
    for (int k = 0; k < n; ++k) offsets[k] = (k + 0.5f) / n;
    const float halfW = outWpx * 0.5f, halfH = outHpx * 0.5f;
    std::vector<Uint32>& out = bake.out;
    const int lastRow = std::min(outHpx, bake.nextRow + rows);
    // One sample's four texels, from its texel coordinates split into whole and fraction.
    // Turned, each source row's inked columns: a sample whose four texels are all clear adds
    // nothing, so it is passed over without reading them.
    std::vector<int>& inkFrom = inkFrom_;
    std::vector<int>& inkTo = inkTo_;
    const bool turned = bake.key.angle != 0;
    if (turned) {
        inkFrom.assign(std::size_t(src.h), sx1);
        inkTo.assign(std::size_t(src.h), sx0 - 1);
        for (int y = sy0; y < sy1; ++y) {
            const Uint32* row = px + std::size_t(y) * tw;
            int from = sx0, to = sx1 - 1;
            while (from <= to && row[from] < 0x01000000u) ++from;
            while (to >= from && row[to] < 0x01000000u) --to;
            if (from <= to) inkFrom[std::size_t(y - sy0)] = from, inkTo[std::size_t(y - sy0)] = to;
        }
    }
    auto inked = [&](int row, int iu) {  // texel iu or iu + 1 of the row carries ink
        return row >= sy0 && row < sy1 && inkFrom[std::size_t(row - sy0)] <= iu + 1 && inkTo[std::size_t(row - sy0)] >= iu;
    };
    auto accumulate = [&](int iu, float du, int iv, float dv, float* acc) {
        if (iu + 1 < sx0 || iv + 1 < sy0 || iu >= sx1 || iv >= sy1) return;  // no texel inside
        if (turned && !inked(iv, iu) && !inked(iv + 1, iu)) return;  // all four clear
        if (iu >= sx0 && iv >= sy0 && iu + 1 < sx1 && iv + 1 < sy1) {
            add(iu, iv, acc, (1 - du) * (1 - dv));
            add(iu + 1, iv, acc, du * (1 - dv));
            add(iu, iv + 1, acc, (1 - du) * dv);
            add(iu + 1, iv + 1, acc, du * dv);
        } else {
            texel(iu, iv, acc, (1 - du) * (1 - dv));
            texel(iu + 1, iv, acc, du * (1 - dv));
            texel(iu, iv + 1, acc, (1 - du) * dv);
            texel(iu + 1, iv + 1, acc, du * dv);
        }
    };
    // Unturned, a sample's u depends on its column alone and v on its row alone (the cross terms
    // are zeros, which change no sum), so both are worked out once: the same numbers, far fewer
    // operations.
    const bool separable = bake.key.angle == 0;
    struct Split {
        int whole;
        float fraction;
    };
    auto split = [&](float t) {
        const int i = floorInt(t);
        return Split{i, t - static_cast<float>(i)};
    };
    std::vector<Split> columns;
    if (separable) {
        columns.resize(std::size_t(outWpx) * n);
        for (int x = 0; x < outWpx; ++x)
            for (int sx2 = 0; sx2 < n; ++sx2) columns[std::size_t(x) * n + sx2] = split(uc + ia * (x + offsets[sx2] - halfW) - 0.5f);
    }
    Split rowsV[4];
    // Turned, a row's pixels far enough left or right of the turned source have no sample with a
    // texel inside it, so nothing to add: they stay clear, as they start. Found with a margin of
    // pixels that no rounding comes near.
    auto columnsWithInk = [&](int y, int& from, int& to) {
        from = 0, to = outWpx;
        if (separable) return;
        auto narrow = [&](double slope, double across, double centre, double low, double high) {
            if (std::fabs(slope) < 1e-3) return;  // about the same all along the row: not narrowed
            double least = 1e30, most = -1e30;
            for (const double qy : {double(y) - halfH, double(y) + 1 - halfH})
                for (const double bound : {low, high}) {
                    const double t = (bound - (centre - slope * halfW + across * qy - 0.5)) / slope;
                    least = std::min(least, t), most = std::max(most, t);
                }
            from = std::max(from, static_cast<int>(std::floor(std::max(least, -1e6))) - 3);
            to = std::min(to, static_cast<int>(std::ceil(std::min(most, 1e6))) + 3);
        };
        narrow(ia, ib, uc, sx0 - 2.0, sx1 + 1.0);
        narrow(ic, id, vc, sy0 - 2.0, sy1 + 1.0);
        from = std::max(from, 0), to = std::min(to, outWpx);
    };
    for (int y = bake.nextRow; y < lastRow; ++y) {
        if (separable)
            for (int sy2 = 0; sy2 < n; ++sy2) rowsV[sy2] = split(vc + id * (y + offsets[sy2] - halfH) - 0.5f);
        int fromX = 0, toX = outWpx;
        columnsWithInk(y, fromX, toX);
        for (int x = fromX; x < toX; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int sy2 = 0; sy2 < n; ++sy2)
                for (int sx2 = 0; sx2 < n; ++sx2) {
                    if (separable) {
                        const Split& cu = columns[std::size_t(x) * n + sx2];
                        accumulate(cu.whole, cu.fraction, rowsV[sy2].whole, rowsV[sy2].fraction, acc);
                        continue;
                    }
                    const float qx = x + offsets[sx2] - halfW, qy = y + offsets[sy2] - halfH;
                    const float u = uc + ia * qx + ib * qy - 0.5f, v = vc + ic * qx + id * qy - 0.5f;
                    const Split su = split(u), sv = split(v);
                    accumulate(su.whole, su.fraction, sv.whole, sv.fraction, acc);
                }
            if (acc[3] <= 0) continue;
            const float alpha = acc[3] / (n * n);
            auto channel = [&](float premultiplied, Uint8 t) {
                return static_cast<Uint32>(std::clamp(premultiplied / acc[3] * t / 255.0f + 0.5f, 0.0f, 255.0f));
            };
            out[std::size_t(y) * outWpx + x] = (static_cast<Uint32>(std::min(255.0f, alpha + 0.5f)) << 24) |
                                               (channel(acc[0], tint.r) << 16) | (channel(acc[1], tint.g) << 8) |
                                               channel(acc[2], tint.b);
        }
    }
    bake.nextRow = lastRow;
    return true;
}

void SceneRenderer::CopyBaked(const Baked& baked, const SDL_Rect& whole, Uint8 alpha) {
    // The core moves with the kept part; what lies outside it is clear and would change nothing.
    OpaqueArea core = baked.core;
    for (SDL_Rect* r : {&core.wide, &core.tall}) {
        if (r->w <= 0 || r->h <= 0) continue;
        r->x -= baked.kept.x;
        r->y -= baked.kept.y;
    }
    // A packed copy's texture is found when its steps run (Unpacked).
    CopyWithCore(baked.texture.get(), {0, 0, baked.kept.w, baked.kept.h},
                 {whole.x + baked.kept.x, whole.y + baked.kept.y, baked.kept.w, baked.kept.h}, core,
                 SDL_Color{255, 255, 255, alpha}, baked.texture ? nullptr : &baked);
}

void SceneRenderer::PackRuns(Baked& baked, const std::vector<Uint32>& ink) {
    // A run ends where at least this many clear pixels follow: keeping fewer costs less than the
    // eight bytes of another run.
    constexpr int kGap = 3;
    const int w = baked.kept.w, h = baked.kept.h;
    auto clear = [](Uint32 p) { return p < 0x01000000u; };
    baked.rows.assign(std::size_t(h) + 1, 0);
    std::vector<Uint32> inked;
    for (int y = 0; y < h; ++y) {
        baked.rows[std::size_t(y)] = static_cast<std::uint32_t>(baked.runs.size());
        const Uint32* row = ink.data() + std::size_t(y) * w;
        int x = 0;
        while (true) {
            while (x < w && clear(row[x])) ++x;
            if (x == w) break;
            const int from = x;
            int end = x + 1;  // one past the last inked pixel so far
            for (int gap = 0; x + 1 < w && gap < kGap;) {
                ++x;
                if (clear(row[x])) ++gap;
                else gap = 0, end = x + 1;
            }
            baked.runs.push_back({static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(end - from),
                                  static_cast<std::uint32_t>(inked.size())});
            inked.insert(inked.end(), row + from, row + end);
            x = end;
        }
    }
    baked.rows[std::size_t(h)] = static_cast<std::uint32_t>(baked.runs.size());
    baked.runs.shrink_to_fit();
    baked.inkedCount = static_cast<std::uint32_t>(inked.size());
    // The fastest level: a heading is deflated in the frame that first draws it, and the next levels
    // save only a few percent more. Raw deflate: the pixels never leave memory, so no checksum is
    // worked out on either side.
    const std::size_t size = inked.size() * sizeof(Uint32);
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK) {
        baked.inkBytes.resize(deflateBound(&stream, static_cast<uLong>(size)));
        stream.next_in = reinterpret_cast<Bytef*>(inked.data());
        stream.avail_in = static_cast<uInt>(size);
        stream.next_out = baked.inkBytes.data();
        stream.avail_out = static_cast<uInt>(baked.inkBytes.size());
        baked.inkDeflated = deflate(&stream, Z_FINISH) == Z_STREAM_END && stream.total_out <= size / 2;
        baked.inkBytes.resize(stream.total_out);
        deflateEnd(&stream);
    }
    if (!baked.inkDeflated) {
        baked.inkBytes.resize(size);
        std::memcpy(baked.inkBytes.data(), inked.data(), size);
    }
    baked.inkBytes.shrink_to_fit();
}

struct SceneRenderer::Inflater {
    z_stream stream{};
    bool ready = false;
};

void SceneRenderer::InflaterDeleter::operator()(Inflater* inflater) const {
    if (inflater->ready) inflateEnd(&inflater->stream);
    delete inflater;
}

SDL_Texture* SceneRenderer::Unpacked(const Baked& baked) {
    if (auto it = unpacked_.find(baked.serial); it != unpacked_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    const int w = baked.kept.w, h = baked.kept.h;
    if (w <= 0 || h <= 0 || w > kLargestPacked || h > kLargestPacked) return nullptr;
    scratchInked_.resize(baked.inkedCount);
    const uInt length = static_cast<uInt>(baked.inkedCount * sizeof(Uint32));
    if (!baked.inkDeflated) {
        if (baked.inkBytes.size() != length) return nullptr;
        std::memcpy(scratchInked_.data(), baked.inkBytes.data(), length);
    } else {
        if (!inflater_) {
            inflater_.reset(new Inflater);
            inflater_->ready = inflateInit2(&inflater_->stream, -15) == Z_OK;
        }
        if (!inflater_->ready) return nullptr;
        z_stream& stream = inflater_->stream;
        inflateReset(&stream);
        stream.next_in = const_cast<Bytef*>(baked.inkBytes.data());
        stream.avail_in = static_cast<uInt>(baked.inkBytes.size());
        stream.next_out = reinterpret_cast<Bytef*>(scratchInked_.data());
        stream.avail_out = length;
        if (inflate(&stream, Z_FINISH) != Z_STREAM_END || stream.total_out != length) return nullptr;
    }
    const Uint32* inked = scratchInked_.data();
    scratchPixels_.resize(std::size_t(w) * h);
    // Outside the runs the copy is clear, as it was made (a clear pixel changes nothing it is drawn on).
    for (int y = 0; y < h; ++y) {
        Uint32* line = scratchPixels_.data() + std::size_t(y) * w;
        int x = 0;
        for (std::uint32_t r = baked.rows[std::size_t(y)]; r < baked.rows[std::size_t(y) + 1]; ++r) {
            const PackedRun& run = baked.runs[r];
            std::fill(line + x, line + run.from, 0x00FFFFFFu);
            std::copy_n(inked + run.at, run.count, line + run.from);
            x = run.from + run.count;
        }
        std::fill(line + x, line + w, 0x00FFFFFFu);
    }
    TexturePtr texture = MakeTexture(renderer_, scratchPixels_.data(), w, h);
    if (!texture) return nullptr;
    const std::size_t bytes = std::size_t(w) * h * 4;
    while (unpackedBytes_ + bytes > kUnpackedBytes && !unpacked_.empty()) {
        auto oldest = unpacked_.begin();
        for (auto it = unpacked_.begin(); it != unpacked_.end(); ++it)
            if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        if (oldest->second.lastUsed == frame_) break;  // all drawn this frame: kept over the bound for now
        unpackedBytes_ -= oldest->second.bytes;
        unpacked_.erase(oldest);
    }
    unpackedBytes_ += bytes;
    UnpackedCopy& copy = unpacked_[baked.serial];
    copy = {std::move(texture), frame_, bytes};
    return copy.texture.get();
}

void SceneRenderer::CopyWithCore(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const OpaqueArea& core,
                                 SDL_Color mod, const Baked* packed) {
    const Uint8 alpha = mod.a;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    const int ox = dst.x - src.x, oy = dst.y - src.y;
    // A same-size copy of a part is exactly that part of the whole copy: the parts a later opaque
    // draw covers are left out.
    auto copy = [&](SDL_Rect part) {
        if (part.w <= 0 || part.h <= 0) return;
        SDL_Rect visible[kMaxParts];
        const int n = VisibleParts({part.x + ox, part.y + oy, part.w, part.h}, visible);
        for (int i = 0; i < n; ++i) {
            const SDL_Rect from{visible[i].x - ox, visible[i].y - oy, visible[i].w, visible[i].h};
            EmitCopy(texture, from, visible[i], mod, blend, packed);
        }
    };
    SDL_Rect wide{0, 0, 0, 0}, tall{0, 0, 0, 0};
    if (alpha != 255 || !SDL_IntersectRect(&src, &core.wide, &wide)) {
        copy(src);
        return;
    }
    // Cut to the source, `tall` still spans the rows of `wide`; it is `wide` itself when nothing of
    // it is left.
    if (!SDL_IntersectRect(&src, &core.tall, &tall)) tall = wide;
    blend = SDL_BLENDMODE_NONE;
    copy(wide);
    copy({tall.x, tall.y, tall.w, wide.y - tall.y});
    copy({tall.x, wide.y + wide.h, tall.w, tall.y + tall.h - wide.y - wide.h});
    blend = SDL_BLENDMODE_BLEND;
    const int right = src.x + src.w;
    copy({src.x, src.y, src.w, tall.y - src.y});
    copy({src.x, tall.y + tall.h, src.w, src.y + src.h - tall.y - tall.h});
    copy({src.x, tall.y, tall.x - src.x, wide.y - tall.y});
    copy({tall.x + tall.w, tall.y, right - tall.x - tall.w, wide.y - tall.y});
    copy({src.x, wide.y, wide.x - src.x, wide.h});
    copy({wide.x + wide.w, wide.y, right - wide.x - wide.w, wide.h});
    copy({src.x, wide.y + wide.h, tall.x - src.x, tall.y + tall.h - wide.y - wide.h});
    copy({tall.x + tall.w, wide.y + wide.h, right - tall.x - tall.w, tall.y + tall.h - wide.y - wide.h});
}

void SceneRenderer::EmitCopy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod,
                             SDL_BlendMode blend, const Baked* packed) {
    Step step = Step::Of(Step::Kind::Copy, blend, mod, texture);
    step.packed = packed;
    step.packedSerial = packed ? packed->serial : 0;
    step.src = src;
    step.dst = step.bounds = dst;
    step.exact = src.w == dst.w && src.h == dst.h;
    AddStep(step);
}

void SceneRenderer::EmitFill(const SDL_Rect& r, SDL_Color color, SDL_BlendMode blend) {
    Step step = Step::Of(Step::Kind::Fill, blend, color);
    step.dst = step.bounds = r;
    AddStep(step);
}

void SceneRenderer::AddStep(Step step, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    if (step.kind == Step::Kind::Geometry && vertexCount > 0) {
        float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
        for (int i = 1; i < vertexCount; ++i) {
            minX = std::min(minX, vertices[i].position.x), maxX = std::max(maxX, vertices[i].position.x);
            minY = std::min(minY, vertices[i].position.y), maxY = std::max(maxY, vertices[i].position.y);
        }
        const int left = static_cast<int>(std::floor(minX)) - 2, top = static_cast<int>(std::floor(minY)) - 2;
        step.bounds = {left, top, static_cast<int>(std::ceil(maxX)) + 2 - left,
                       static_cast<int>(std::ceil(maxY)) + 2 - top};
        // Plain triangles are filled pixel by pixel from where the pixel lies: cut further, they paint
        // the same pixels. Textured ones may be drawn as scaled copies.
        step.exact = step.texture == nullptr;
        step.separable = step.exact && indexCount % 3 == 0;
    }
    step.vertexCount = vertexCount;
    step.indexCount = indexCount;
    if (!recording_) return RunStep(step, vertices, indices);
    step.clipped = clipped_;
    if (clipped_) {
        step.clip = clip_;
        SDL_Rect cut{0, 0, 0, 0};
        if (!SDL_IntersectRect(&step.bounds, &clip_, &cut)) return;  // nothing of it can show
        step.bounds = cut;
    }
    if (step.kind == Step::Kind::Geometry) {
        step.firstVertex = static_cast<int>(steps_.vertices.size());
        step.firstIndex = static_cast<int>(steps_.indices.size());
        steps_.vertices.insert(steps_.vertices.end(), vertices, vertices + vertexCount);
        steps_.indices.insert(steps_.indices.end(), indices, indices + indexCount);
    }
    if (keepsPixels_) step.hash = HashOf(step, vertices, indices);
    steps_.steps.push_back(step);
}

void SceneRenderer::RunStep(const Step& step, const SDL_Vertex* vertices, const int* indices) {
    SDL_Texture* texture = step.packed ? Unpacked(*step.packed) : step.texture;
    if (step.kind != Step::Kind::Fill && step.kind != Step::Kind::Geometry && !texture) return;
    auto modulate = [&](SDL_Color c) {
        SDL_SetTextureBlendMode(texture, step.blend);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
    };
    switch (step.kind) {
    case Step::Kind::Copy:
        modulate(step.color);
        SDL_RenderCopy(renderer_, texture, &step.src, &step.dst);
        break;
    case Step::Kind::Turned:
        modulate(step.color);
        SDL_RenderCopyExF(renderer_, texture, &step.src, &step.turned, step.angle, nullptr, step.flip);
        break;
    case Step::Kind::Fill:
        SDL_SetRenderDrawBlendMode(renderer_, step.blend);
        SDL_SetRenderDrawColor(renderer_, step.color.r, step.color.g, step.color.b, step.color.a);
        SDL_RenderFillRect(renderer_, &step.dst);
        break;
    case Step::Kind::Geometry:
        if (texture) modulate(SDL_Color{255, 255, 255, 255});
        else SDL_SetRenderDrawBlendMode(renderer_, step.blend);  // plain triangles blend as the renderer draws
        SDL_RenderGeometry(renderer_, texture, vertices, step.vertexCount, indices, step.indexCount);
        break;
    }
}

namespace {

// Folds a value into a step's hash (FNV-1a on 64-bit words).
struct StepHash {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void Add(std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; }
    void Add(const SDL_Rect& r) {
        Add((std::uint64_t(std::uint32_t(r.x)) << 32) | std::uint32_t(r.y));
        Add((std::uint64_t(std::uint32_t(r.w)) << 32) | std::uint32_t(r.h));
    }
    void Add(float f) { Add(std::uint64_t(std::bit_cast<std::uint32_t>(f))); }
};

std::uint64_t Packed(SDL_Color c) { return (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a; }

}  // namespace

std::uint64_t SceneRenderer::HashOf(const Step& s, const SDL_Vertex* vertices, const int* indices) {
    StepHash h;
    h.Add((std::uint64_t(s.kind) << 40) | (std::uint64_t(s.blend) << 32) | Packed(s.color));
    h.Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(s.texture)));
    h.Add(s.packedSerial);
    h.Add(s.src), h.Add(s.dst);
    if (s.clipped) h.Add(s.clip);
    if (s.kind == Step::Kind::Turned) {
        h.Add(s.turned.x), h.Add(s.turned.y), h.Add(s.turned.w), h.Add(s.turned.h);
        h.Add(std::bit_cast<std::uint64_t>(s.angle));
        h.Add(std::uint64_t(s.flip));
    }
    for (int i = 0; i < s.vertexCount; ++i) {
        const SDL_Vertex& v = vertices[i];
        h.Add(v.position.x), h.Add(v.position.y), h.Add(Packed(v.color));
        h.Add(v.tex_coord.x), h.Add(v.tex_coord.y);
    }
    for (int i = 0; i < s.indexCount; ++i) h.Add(std::uint64_t(indices[i]));
    return h.h;
}

bool SceneRenderer::ChangedAreas(int outputW, int outputH, std::vector<SDL_Rect>& areas) {
    const StepList& now = steps_;
    const StepList& was = lastSteps_;
    auto same = [&](const Step& a, const Step& b) {
        auto rects = [](const SDL_Rect& x, const SDL_Rect& y) { return SDL_RectEquals(&x, &y) == SDL_TRUE; };
        if (a.kind != b.kind || a.blend != b.blend || Packed(a.color) != Packed(b.color) || a.texture != b.texture ||
            a.packedSerial != b.packedSerial || a.clipped != b.clipped || !rects(a.src, b.src) || !rects(a.dst, b.dst) ||
            (a.clipped && !rects(a.clip, b.clip)) || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
            return false;
        if (a.kind == Step::Kind::Turned &&
            (std::memcmp(&a.turned, &b.turned, sizeof a.turned) != 0 || a.angle != b.angle || a.flip != b.flip))
            return false;
        return (a.vertexCount == 0 || std::memcmp(&now.vertices[std::size_t(a.firstVertex)],
                                                  &was.vertices[std::size_t(b.firstVertex)],
                                                  sizeof(SDL_Vertex) * std::size_t(a.vertexCount)) == 0) &&
               (a.indexCount == 0 || std::memcmp(&now.indices[std::size_t(a.firstIndex)],
                                                 &was.indices[std::size_t(b.firstIndex)],
                                                 sizeof(int) * std::size_t(a.indexCount)) == 0);
    };

    constexpr int kTile = 16;
    const int tilesX = (outputW + kTile - 1) / kTile, tilesY = (outputH + kTile - 1) / kTile;
    std::vector<Uint8> dirty(std::size_t(tilesX) * tilesY, 0);
    // The tiles a rectangle touches, cut to the output: false when it touches none.
    auto tilesOf = [&](const SDL_Rect& r, int& x0, int& y0, int& x1, int& y1) {
        const int left = std::max(0, r.x), top = std::max(0, r.y);
        const int right = std::min(outputW, r.x + r.w), bottom = std::min(outputH, r.y + r.h);
        if (right <= left || bottom <= top) return false;
        x0 = left / kTile, y0 = top / kTile, x1 = (right - 1) / kTile, y1 = (bottom - 1) / kTile;
        return true;
    };
    auto mark = [&](const SDL_Rect& r) {
        int x0, y0, x1, y1;
        if (!tilesOf(r, x0, y0, x1, y1)) return;
        for (int y = y0; y <= y1; ++y) std::fill_n(dirty.begin() + std::ptrdiff_t(y) * tilesX + x0, x1 - x0 + 1, Uint8(1));
    };

    // This frame's steps against the last frame's, in order: a step drawn the same, after the last
    // one matched, paints what it painted; everything else marks where it paints, then and now.
    std::sort(freedSince_.begin(), freedSince_.end());
    // The last frame's steps by hash: an open table of chains, each in draw order.
    std::size_t slots = 64;
    while (slots < 2 * was.steps.size()) slots *= 2;
    std::vector<int>& first = hashSlots_;
    first.assign(slots, -1);
    std::vector<int>& next = hashNext_;
    next.assign(was.steps.size(), -1);
    auto slotOf = [&](std::uint64_t hash) {
        std::size_t at = std::size_t(hash ^ (hash >> 29)) & (slots - 1);
        while (first[at] >= 0 && was.steps[std::size_t(first[at])].hash != hash) at = (at + 1) & (slots - 1);
        return at;
    };
    for (int j = static_cast<int>(was.steps.size()) - 1; j >= 0; --j) {
        const Step& old = was.steps[std::size_t(j)];
        // A texture freed since may have been made again at the same address, with other pixels.
        if (old.texture && std::binary_search(freedSince_.begin(), freedSince_.end(), old.texture)) continue;
        const std::size_t at = slotOf(old.hash);
        next[std::size_t(j)] = std::exchange(first[at], j);
    }
    // What a step changed shows only where no later step paints over it whole (a copy or fill without
    // blending): those parts are cut off, as far as a few pieces go.
    auto coversOf = [](const StepList& list) {
        std::vector<Cover> covers;
        for (std::size_t i = 0; i < list.steps.size(); ++i) {
            const Step& c = list.steps[i];
            if (c.blend == SDL_BLENDMODE_NONE && (c.kind == Step::Kind::Fill || (c.kind == Step::Kind::Copy && c.exact)) &&
                c.bounds.w >= 16 && c.bounds.h >= 16)
                covers.push_back({c.bounds, static_cast<int>(i)});
        }
        std::stable_sort(covers.begin(), covers.end(),
                         [](const Cover& x, const Cover& y) { return x.rect.w * x.rect.h > y.rect.w * y.rect.h; });
        return covers;
    };
    const std::vector<Cover> coversNow = coversOf(now), coversWas = coversOf(was);
    auto markShown = [&](const SDL_Rect& r, int index, const std::vector<Cover>& covers) {
        struct Piece {
            SDL_Rect rect;
            std::size_t next;
        };
        Piece pending[kMaxParts];
        int count = 0;
        pending[count++] = {r, 0};
        while (count > 0) {
            const Piece piece = pending[--count];
            std::size_t k = piece.next;
            SDL_Rect over{0, 0, 0, 0};
            for (; k < covers.size(); ++k)
                if (covers[k].index > index && SDL_IntersectRect(&piece.rect, &covers[k].rect, &over)) break;
            if (k == covers.size() || count + 4 > kMaxParts) {
                mark(piece.rect);
                continue;
            }
            SDL_Rect bands[4];
            for (int b = 0, n = BandsAround(piece.rect, over, bands); b < n; ++b) pending[count++] = {bands[b], k + 1};
        }
    };
    // Plain triangles mark each where it lies (a trail's box is mostly empty): whether SDL fills them
    // one by one or a pair as a rectangle, they touch nothing outside their boxes.
    auto markChanged = [&](const Step& step, int index, const StepList& list, const std::vector<Cover>& covers) {
        if (step.kind != Step::Kind::Geometry || !step.exact) return markShown(step.bounds, index, covers);
        // Only the covers over the whole of them can cut their triangles.
        std::vector<Cover>& over = coversOver_;
        over.clear();
        for (const Cover& cover : covers)
            if (cover.index > index && SDL_HasIntersection(&cover.rect, &step.bounds)) over.push_back(cover);
        const SDL_Vertex* vertices = &list.vertices[std::size_t(step.firstVertex)];
        const int* indices = &list.indices[std::size_t(step.firstIndex)];
        for (int t = 0; t < step.indexCount / 3; ++t) {
            SDL_Rect box = TriangleBox(vertices, indices, t), cut{0, 0, 0, 0};
            if (SDL_IntersectRect(&box, &step.bounds, &cut)) markShown(cut, index, over);
        }
    };
    std::vector<Uint8> matched(was.steps.size(), 0);
    int last = -1;
    for (std::size_t i = 0; i < now.steps.size(); ++i) {
        const Step& step = now.steps[i];
        int j = first[slotOf(step.hash)];
        while (j >= 0 && (j <= last || !same(step, was.steps[std::size_t(j)]))) j = next[std::size_t(j)];
        if (j >= 0) {
            matched[std::size_t(j)] = 1;
            last = j;
        } else {
            markChanged(step, static_cast<int>(i), now, coversNow);
        }
    }
    for (std::size_t j = 0; j < was.steps.size(); ++j)
        if (!matched[j]) markChanged(was.steps[j], static_cast<int>(j), was, coversWas);

    // The dirty tiles as disjoint rectangles: runs along each row of tiles, joined with the same
    // run of the row above.
    auto decompose = [&] {
        areas.clear();
        struct Run {
            int x0, x1, y0;
        };
        std::vector<Run> open, still;
        auto close = [&](const Run& r, int y1) {
            const int x = r.x0 * kTile, y = r.y0 * kTile;
            areas.push_back({x, y, std::min(outputW, r.x1 * kTile) - x, std::min(outputH, y1 * kTile) - y});
        };
        for (int ty = 0; ty < tilesY; ++ty) {
            still.clear();
            const Uint8* row = dirty.data() + std::size_t(ty) * tilesX;
            for (int tx = 0; tx < tilesX;) {
                if (!row[tx]) {
                    ++tx;
                    continue;
                }
                const int a = tx;
                while (tx < tilesX && row[tx]) ++tx;
                const auto same_run = std::find_if(open.begin(), open.end(), [&](const Run& r) { return r.x0 == a && r.x1 == tx; });
                still.push_back(same_run != open.end() ? *same_run : Run{a, tx, ty});
            }
            for (const Run& r : open)
                if (std::none_of(still.begin(), still.end(), [&](const Run& s) { return s.x0 == r.x0 && s.x1 == r.x1; }))
                    close(r, ty);
            std::swap(open, still);
        }
        for (const Run& r : open) close(r, tilesY);
    };
    // A step that is not a same-size copy or a fill (a scaled or turned copy, triangles) may land
    // differently when cut further: where it shows in a changed area, it must lie in that area whole.
    constexpr std::size_t kMostAreas = 48;
    const SDL_Rect output{0, 0, outputW, outputH};
    for (int round = 0; round < 8; ++round) {
        decompose();
        if (areas.empty()) return true;
        if (areas.size() > kMostAreas) {
            SDL_Rect box = areas[0];
            for (const SDL_Rect& a : areas) SDL_UnionRect(&box, &a, &box);
            mark(box);
            continue;
        }
        // Such a step found in part of an area, or across areas, takes in the box round it and them.
        bool grown = false;
        for (const Step& step : now.steps) {
            if (step.exact) continue;
            SDL_Rect b{0, 0, 0, 0};
            if (!SDL_IntersectRect(&step.bounds, &output, &b)) continue;
            SDL_Rect box = b;
            int touched = 0;
            bool within = false;
            for (const SDL_Rect& a : areas) {
                if (!SDL_HasIntersection(&b, &a)) continue;
                ++touched;
                within = b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
                SDL_UnionRect(&box, &a, &box);
            }
            if (touched == 0 || (touched == 1 && within)) continue;
            mark(box);
            grown = true;
        }
        if (!grown) return true;
    }
    return false;
}

void SceneRenderer::RunSteps(int outputW, int outputH) {
    std::vector<SDL_Rect> areas;
    const bool partial = keepsPixels_ && stepsValid_ && outputW == lastOutputW_ && outputH == lastOutputH_ &&
                         ChangedAreas(outputW, outputH, areas);
    freedSince_.clear();
    // The clip is set only when it changes.
    bool clipSet = false, clipNone = false;
    SDL_Rect clipNow{0, 0, 0, 0};
    auto useClip = [&](const SDL_Rect* r) {
        if (clipSet && (r == nullptr ? clipNone : !clipNone && SDL_RectEquals(r, &clipNow))) return;
        clipSet = true;
        clipNone = r == nullptr;
        if (r) clipNow = *r;
        SDL_RenderSetClipRect(renderer_, r);
    };
    auto run = [&](const Step& step) {
        RunStep(step, step.vertexCount ? &steps_.vertices[std::size_t(step.firstVertex)] : nullptr,
                step.indexCount ? &steps_.indices[std::size_t(step.firstIndex)] : nullptr);
    };
    if (!partial) {
        for (const Step& step : steps_.steps) {
            useClip(step.clipped ? &step.clip : nullptr);
            run(step);
        }
        redrawnShare_ = 1;
    } else {
        long redrawn = 0;
        for (const SDL_Rect& area : areas) {
            redrawn += long(area.w) * area.h;
            for (const Step& step : steps_.steps) {
                SDL_Rect cut = area;
                if (!SDL_HasIntersection(&step.bounds, &area) || (step.clipped && !SDL_IntersectRect(&step.clip, &area, &cut)))
                    continue;
                useClip(&cut);
                if (!step.separable) {
                    run(step);
                    continue;
                }
                // Only the triangles that reach the area. SDL fills each on its own, except that it
                // may fill two in a row that make a rectangle of one colour as a rectangle: a run of
                // triangles that might pair so goes whole or not at all, so each is drawn the same.
                const SDL_Vertex* vertices = &steps_.vertices[std::size_t(step.firstVertex)];
                const int* indices = &steps_.indices[std::size_t(step.firstIndex)];
                someIndices_.clear();
                const int triangles = step.indexCount / 3;
                for (int t = 0; t < triangles;) {
                    int end = t + 1;
                    while (end < triangles && MayFillAsRectangle(vertices, indices, end)) ++end;
                    bool reaches = false;
                    for (int k = t; k < end && !reaches; ++k) {
                        const SDL_Rect box = TriangleBox(vertices, indices, k);
                        reaches = SDL_HasIntersection(&box, &cut) == SDL_TRUE;
                    }
                    if (reaches) someIndices_.insert(someIndices_.end(), indices + 3 * t, indices + 3 * end);
                    t = end;
                }
                if (someIndices_.empty()) continue;
                Step some = step;
                some.indexCount = static_cast<int>(someIndices_.size());
                RunStep(some, vertices, someIndices_.data());
            }
        }
        redrawnShare_ = double(redrawn) / (double(outputW) * outputH);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    std::swap(steps_, lastSteps_);
    stepsValid_ = true;
    lastOutputW_ = outputW, lastOutputH_ = outputH;
}

void SceneRenderer::FreeLetGo() {
    for (SDL_Texture* t : letGo_) {
        SDL_DestroyTexture(t);
        freedSince_.push_back(t);
    }
    letGo_.clear();
}

void SceneRenderer::FillPixels(const SDL_Rect& r, SDL_Color c) {
    if (r.w <= 0 || r.h <= 0 || c.a == 0) return;
    SDL_Rect visible[kMaxParts];
    const int parts = VisibleParts(r, visible);
    if (c.a == 255 || !software_ || r.w * r.h < 64 * 64) {
        for (int i = 0; i < parts; ++i) EmitFill(visible[i], c, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return;
    }
    // A large translucent fill (a panel's dimming): the software renderer blends an opaque tile with
    // a constant alpha several times faster than it blends a filled rectangle.
    constexpr int kTile = 256;
    const Uint32 rgb = (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
    auto it = fillTiles_.find(rgb);
    if (it == fillTiles_.end()) {
        if (fillTiles_.size() >= 16) fillTiles_.clear();
        TexturePtr tile(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, kTile, kTile));
        if (tile) {
            std::vector<Uint32> pixels(kTile * kTile, rgb);
            SDL_UpdateTexture(tile.get(), nullptr, pixels.data(), kTile * 4);
            SDL_SetTextureBlendMode(tile.get(), SDL_BLENDMODE_BLEND);
        }
        it = fillTiles_.emplace(rgb, std::move(tile)).first;
    }
    if (!it->second) return;
    for (int i = 0; i < parts; ++i) {
        const SDL_Rect& v = visible[i];
        for (int y = v.y; y < v.y + v.h; y += kTile)
            for (int x = v.x; x < v.x + v.w; x += kTile) {
                const SDL_Rect dst{x, y, std::min(kTile, v.x + v.w - x), std::min(kTile, v.y + v.h - y)};
                const SDL_Rect part{0, 0, dst.w, dst.h};
                EmitCopy(it->second.get(), part, dst, SDL_Color{255, 255, 255, c.a}, SDL_BLENDMODE_BLEND);
            }
    }
}

void SceneRenderer::DrawQuad(const QuadSource& source, float x0, float y0, float x1, float y1, const Affine& world,
                             Color tint) {
    const std::size_t index = drawIndex_++;
    if (tint.a <= 0 || x1 <= x0 || y1 <= y0) return;
    const bool hidden = !planning_ && index < hidden_.size() && hidden_[index];
    if (hidden && !(spreadBakes_ && software_ && source.sprite && source.texture)) return;
    coverFrom_ = index + 1;
    const float s = view_.scale;
    // The local-to-pixel map: canvas y up becomes pixel y down.
    const float a = s * world.a, b = -s * world.b, c = s * world.c, d = -s * world.d;
    const Vec2 origin = view_.ToPixels({world.tx, world.ty});
    auto toPixel = [&](float x, float y) { return SDL_FPoint{a * x + c * y + origin.x, b * x + d * y + origin.y}; };
    const SDL_Color col = ToSdl(tint);
    SDL_Texture* texture = source.texture;
    const bool textured = texture || source.unmade;
    const SDL_Rect& src = source.rect;

    const bool axisAligned = std::fabs(b) < 1e-4f && std::fabs(c) < 1e-4f && a > 0 && d < 0;
    if (axisAligned) {
        const SDL_FPoint tl = toPixel(x0, y1), br = toPixel(x1, y0);
        // Whole pixels: the software renderer copies those directly, and edges stay crisp.
        const SDL_Rect dst{static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)),
                           static_cast<int>(std::lround(br.x)) - static_cast<int>(std::lround(tl.x)),
                           static_cast<int>(std::lround(br.y)) - static_cast<int>(std::lround(tl.y))};
        if (dst.w <= 0 || dst.h <= 0) return;
        const bool tinted = col.r != 255 || col.g != 255 || col.b != 255;
        if (hidden) {
            // Its copy is made ahead, with what the frame's share of baking leaves.
            if (tinted || dst.w != src.w || dst.h != src.h)
                bakesAhead_.push_back({source.sprite, src, dst.w, dst.h, SDL_Color{col.r, col.g, col.b, 255}});
            return;
        }
        if (planning_) {
            // What this draw paints opaque, the same way the drawing below will decide it.
            SDL_Rect opaque{0, 0, 0, 0}, opaqueToo{0, 0, 0, 0};
            auto at = [&](const OpaqueArea& core, const SDL_Rect& from) {
                SDL_Rect part{0, 0, 0, 0};
                if (SDL_IntersectRect(&core.wide, &from, &part))
                    opaque = {part.x - from.x + dst.x, part.y - from.y + dst.y, part.w, part.h};
                if (SDL_IntersectRect(&core.tall, &from, &part))
                    opaqueToo = {part.x - from.x + dst.x, part.y - from.y + dst.y, part.w, part.h};
            };
            if (col.a != 255) {
            } else if (!textured) {
                opaque = dst;
            } else if (source.sprite && (tinted || dst.w != src.w || dst.h != src.h)) {
                // Not baked yet: it may be baked below, and a baked copy's edge is not known here.
                if (const Baked* baked = FindBaked(*source.sprite, src, float(dst.w), float(dst.h), 0, false, col)) {
                    at(baked->core, {0, 0, baked->width, baked->height});
                } else if (spreadBakes_ && source.opaque) {
                    // Unless it is drawn the plain way this frame whatever is baked meanwhile: a
                    // picture without a clear pixel then paints every pixel of its rectangle.
                    opaque = dst;
                    if (drawnPlain_.size() <= index) drawnPlain_.resize(index + 1, false);
                    drawnPlain_[index] = true;
                }
            } else if (source.sprite) {
                at(source.opaque ? OpaqueArea{src, src} : source.sprite->core, src);
            }
            Plan(index, dst, opaque, opaqueToo);
            return;
        }
        if (!texture) return FillPixels(dst, col);
        if (software_ && source.sprite && (tinted || dst.w != src.w || dst.h != src.h)) {
            const Baked* baked = Bake(*source.sprite, src, float(dst.w), float(dst.h), 0, false, col);
            if (baked && !(index < drawnPlain_.size() && drawnPlain_[index])) {
                CopyBaked(*baked, dst, col.a);
                return;
            }
        }
        if (source.sprite && dst.w == src.w && dst.h == src.h) {
            CopyWithCore(texture, src, dst, source.opaque ? OpaqueArea{src, src} : source.sprite->core, col);
            return;
        }
        EmitCopy(texture, src, dst, col, source.opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return;
    }
    if (hidden) return;
    if (textured) {
        // Rotation with any mirroring and axis scales.
        const float ux = a, uy = b;    // texture x axis per local unit, in pixels
        const float vx = -c, vy = -d;  // texture y (down) axis per local unit
        const float lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
        if (lu > 0 && lv > 0 && std::fabs(ux * vx + uy * vy) < 1e-3f * lu * lv) {
            const bool mirrored = ux * vy - uy * vx < 0;
            const float angle = Degrees(mirrored ? std::atan2(-vx, vy) : std::atan2(uy, ux));
            const SDL_FPoint centre = toPixel((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
            const float w = lu * (x1 - x0), h = lv * (y1 - y0);
            if (planning_) {
                // The turned rectangle's box, with room for a baked copy's border and rounding.
                const float ex = 0.5f * (std::fabs(ux) * (x1 - x0) + std::fabs(vx) * (y1 - y0));
                const float ey = 0.5f * (std::fabs(uy) * (x1 - x0) + std::fabs(vy) * (y1 - y0));
                const int left = static_cast<int>(std::floor(centre.x - ex)) - 3;
                const int top = static_cast<int>(std::floor(centre.y - ey)) - 3;
                Plan(index,
                     {left, top, static_cast<int>(std::ceil(centre.x + ex)) + 3 - left,
                      static_cast<int>(std::ceil(centre.y + ey)) + 3 - top},
                     {0, 0, 0, 0});
                return;
            }
            if (software_ && source.sprite) {
                // Turned in steps of 4 degrees: a lap of the track makes each airplane's headings once,
                // and ninety headings of a dozen airplanes fit the cache. A quarter turn is one of the
                // steps too, where it is nearer (a picture laid along the track is turned by 90).
                int step = static_cast<int>(std::lround(angle / 4.0f)) * 4;
                const int quarter = static_cast<int>(std::lround(angle / 90.0f)) * 90;
                if (std::fabs(angle - float(quarter)) <= std::fabs(angle - float(step))) step = quarter;
                step = ((step % 360) + 360) % 360;
                if (const Baked* baked = Bake(*source.sprite, src, w, h, step, mirrored, col)) {
                    const SDL_Rect dst{static_cast<int>(std::lround(centre.x - baked->width * 0.5f)),
                                       static_cast<int>(std::lround(centre.y - baked->height * 0.5f)), baked->width,
                                       baked->height};
                    CopyBaked(*baked, dst, col.a);
                    return;
                }
            }
            Step step = Step::Of(Step::Kind::Turned, SDL_BLENDMODE_BLEND, col, texture);
            step.src = src;
            step.turned = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
            step.angle = angle;
            step.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
            // The turned rectangle's box, with room for SDL's rounding.
            const float ex = 0.5f * (std::fabs(ux) * (x1 - x0) + std::fabs(vx) * (y1 - y0));
            const float ey = 0.5f * (std::fabs(uy) * (x1 - x0) + std::fabs(vy) * (y1 - y0));
            const int left = static_cast<int>(std::floor(centre.x - ex)) - 4;
            const int top = static_cast<int>(std::floor(centre.y - ey)) - 4;
            step.bounds = {left, top, static_cast<int>(std::ceil(centre.x + ex)) + 4 - left,
                           static_cast<int>(std::ceil(centre.y + ey)) + 4 - top};
            step.exact = false;
            AddStep(step);
            return;
        }
    }
    // Sheared, or a turned plain fill: two triangles.
    if (planning_) {
        const SDL_FPoint p[4] = {toPixel(x0, y0), toPixel(x1, y0), toPixel(x1, y1), toPixel(x0, y1)};
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const SDL_FPoint& q : p)
            minX = std::min(minX, q.x), maxX = std::max(maxX, q.x), minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
        const int left = static_cast<int>(std::floor(minX)) - 1, top = static_cast<int>(std::floor(minY)) - 1;
        Plan(index,
             {left, top, static_cast<int>(std::ceil(maxX)) + 1 - left, static_cast<int>(std::ceil(maxY)) + 1 - top},
             {0, 0, 0, 0});
        return;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture) {
        int tw = 1, th = 1;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        u0 = float(src.x) / tw, v0 = float(src.y) / th;
        u1 = float(src.x + src.w) / tw, v1 = float(src.y + src.h) / th;
    }
    const SDL_Vertex quad[4] = {{toPixel(x0, y1), col, {u0, v0}},
                                {toPixel(x1, y1), col, {u1, v0}},
                                {toPixel(x1, y0), col, {u1, v1}},
                                {toPixel(x0, y0), col, {u0, v1}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    AddStep(Step::Of(Step::Kind::Geometry, SDL_BLENDMODE_BLEND, SDL_Color{255, 255, 255, 255}, texture), quad, 4,
            kIndices, 6);
}

void SceneRenderer::Draw(Scene& scene, const ServiceOverlay* overlay) {
    // With the software renderer the frame is recorded and run at its end; textures let go meanwhile
    // are freed after that.
    struct Recording {
        SceneRenderer& r;
        explicit Recording(SceneRenderer& renderer) : r(renderer) {
            if (r.software_) tRecording = &r;
        }
        ~Recording() {
            tRecording = nullptr;
            r.FreeLetGo();
            r.HandBackPages();
        }
    } recording(*this);
    ++frame_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    view_ = CanvasView::Fit(w, h);
    if (view_.scale != textScale_) {  // resized: texts are rasterised for the new size
        texts_.clear();
        textScale_ = view_.scale;
    }

    const SDL_Rect canvasArea{static_cast<int>(view_.left), static_cast<int>(view_.top), view_.CanvasPixelWidth(),
                          view_.CanvasPixelHeight()};
    clip_ = canvasArea;
    canvasArea_ = canvasArea;
    // The text of the field being typed into gets the caret; it blinks with the game's time.
    focusedText_ = nullptr;
    if (const auto* input = scene.Service<InputSystem>())
        if (const InputField* field = input->Focused()) focusedText_ = field->textComponent.get();
    caretShown_ = std::fmod(scene.time(), 2 * kCaretBlink) < kCaretBlink;

    // Walk the tree: active objects only, each at its canvas's sort order, then in tree order.
    drawList_.clear();
    clips_.clear();
    auto walk = [&](auto&& self, Object& o, SortState sort) -> void {
        if (!o.activeSelf() || o.destroyPending()) return;
        if (const Canvas* canvas = o.GetComponent<Canvas>(); canvas && canvas->enabled()) {
            if (canvas->overrideSorting || !sort.underCanvas) sort.order = canvas->sortingOrder;
            sort.underCanvas = true;
        }
        if (const ClipRect* clip = o.GetComponent<ClipRect>(); clip && clip->enabled()) {
            if (!ClipIn(sort.clip < 0 ? canvasArea : clips_[static_cast<std::size_t>(sort.clip)], clip->Box()))
                return;  // nothing of it can show
            sort.clip = static_cast<int>(clips_.size()) - 1;
        }
        drawList_.push_back({sort.order, &o, sort.clip});
        for (std::size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i), sort);
    };
    for (Object* root : scene.roots()) walk(walk, *root, SortState{});
    std::stable_sort(drawList_.begin(), drawList_.end(),
                     [](const DrawEntry& x, const DrawEntry& y) { return x.order < y.order; });
    LayTrailsUnderOwners();
    if (software_) {
        do {
            planning_ = true;
            bounds_.clear();
            drawnPlain_.clear();
            occluders_.clear();
            unpainted_.clear();
            DrawScene(scene, overlay);
            planning_ = false;
            FindHidden();
        } while (PaintShownUnpainted(scene));
    }
    // Black bars, unless the canvas fills the picture, and the canvas's backdrop where nothing opaque
    // is drawn over it.
    recording_ = software_;
    steps_.Clear();
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!software_ || canvasArea.x > 0 || canvasArea.y > 0 || canvasArea.w < w || canvasArea.h < h) {
        if (recording_) {
            EmitFill({0, 0, w, h}, SDL_Color{0, 0, 0, 255}, SDL_BLENDMODE_NONE);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
    }
    coverFrom_ = 0;
    SDL_Rect backdrop[kMaxParts];
    const int parts = VisibleParts(canvasArea, backdrop);
    for (int i = 0; i < parts; ++i) EmitFill(backdrop[i], SDL_Color{24, 28, 40, 255}, SDL_BLENDMODE_NONE);
    clipped_ = true;
    if (!recording_) SDL_RenderSetClipRect(renderer_, &canvasArea);
    DrawScene(scene, overlay);
    if (recording_) RunSteps(w, h);
    recording_ = false;
    hidden_.clear();
    occluders_.clear();
    largestFirst_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    BakeAhead();
    EvictUnusedTexts();
    EvictStaleBakes();
}

void SceneRenderer::BakeAhead() {
    // A frame that made textures (a page's first sight, the first frame) has had its share of work.
    if (madeFrame_ == frame_) return bakesAhead_.clear();
    const long putOff = bakesPutOff_;  // made ahead: no shown draw waits for these
    for (const AheadBake& a : bakesAhead_) {
        if (bakeFrame_ == frame_ && bakeSamples_ >= kBakeSamplesPerFrame) break;
        Bake(*a.sprite, a.src, float(a.width), float(a.height), 0, false, a.tint, true);
    }
    bakesPutOff_ = putOff;
    bakesAhead_.clear();
}

bool SceneRenderer::TakeWarmUp() {
    if (!spreadBakes_) return false;  // a one-off picture has no later frame to show them in
    if (warmUpFrame_ != frame_) warmUpFrame_ = frame_, warmUps_ = 0;
    return warmUps_ < kWarmUpsPerFrame ? (++warmUps_, true) : false;
}

void SceneRenderer::EvictStaleBakes() {
    if (frame_ % kBakeRepeatFrames != 0) return;
    const std::size_t before = bakedBytes_;
    for (auto it = baked_.begin(); it != baked_.end();) {
        if (frame_ - it->second.lastUsed <= kBakeKeepFrames) {
            ++it;
            continue;
        }
        bakedBytes_ -= it->second.bytes;
        if (!it->second.shown) {
            if (letGoAhead_.size() >= kSeenOnceLimit) letGoAhead_.clear();
            letGoAhead_.insert(it->first);
        }
        it = baked_.erase(it);
        ++evictions_;
    }
    // Large copies let go leave holes amid the heap that the allocator keeps: their pages go back
    // once their textures are freed (a millisecond or two, once in a while).
    if (before - bakedBytes_ >= (1u << 20)) handBackPages_ = true;
}

void SceneRenderer::HandBackPages() {
    if (!handBackPages_) return;
    handBackPages_ = false;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void SceneRenderer::LayTrailsUnderOwners() {
    // The first trail-carrying object's owner (the trail object's parent, which comes before it in
    // tree order) marks where the trails of its sort order go: all of them just before it.
    auto isTrail = [](const Object& o) {
        const auto* trail = o.GetComponent<TrailRenderer>();
        return trail != nullptr && trail->enabled() && o.parent() != nullptr;
    };
    std::size_t i = 0;
    while (i < drawList_.size()) {
        const int order = drawList_[i].order;
        std::size_t end = i;
        while (end < drawList_.size() && drawList_[end].order == order) ++end;
        std::size_t at = end;
        for (std::size_t k = i; k < end; ++k) {
            if (!isTrail(*drawList_[k].object)) continue;
            const Object* owner = drawList_[k].object->parent();
            for (std::size_t j = k; j-- > i;)
                if (drawList_[j].object == owner) {
                    at = std::min(at, j);
                    break;
                }
        }
        if (at < end) {
            auto trailsFirst = [&](const DrawEntry& entry) { return isTrail(*entry.object); };
            std::stable_partition(drawList_.begin() + std::ptrdiff_t(at), drawList_.begin() + std::ptrdiff_t(end),
                                  trailsFirst);
        }
        i = end;
    }
}

void SceneRenderer::DrawScene(Scene& scene, const ServiceOverlay* overlay) {
    drawIndex_ = 0;
    int clip = -1;
    for (const DrawEntry& entry : drawList_) {
        if (entry.clip != clip) UseClip(clip = entry.clip);
        DrawObject(scene, *entry.object);
    }
    if (clip != -1) UseClip(-1);
    if (overlay) DrawServiceOverlay(*this, *overlay);
}

bool SceneRenderer::ClipIn(const SDL_Rect& outer, const WorldBox& box) {
    const Vec2 tl = view_.ToPixels({box.min.x, box.max.y}), br = view_.ToPixels({box.max.x, box.min.y});
    const int left = static_cast<int>(std::lround(tl.x)), top = static_cast<int>(std::lround(tl.y));
    const SDL_Rect inner{left, top, static_cast<int>(std::lround(br.x)) - left, static_cast<int>(std::lround(br.y)) - top};
    SDL_Rect cut{0, 0, 0, 0};
    if (!SDL_IntersectRect(&outer, &inner, &cut)) return false;
    clips_.push_back(cut);
    return true;
}

void SceneRenderer::UseClip(int clip) {
    // Planning cuts what each draw may touch and covers to clip_; drawing lets SDL cut the pixels.
    clip_ = clip < 0 ? canvasArea_ : clips_[static_cast<std::size_t>(clip)];
    if (!planning_ && !recording_) SDL_RenderSetClipRect(renderer_, &clip_);
}

void SceneRenderer::Plan(std::size_t index, const SDL_Rect& bounds, const SDL_Rect& opaque, const SDL_Rect& opaqueToo) {
    if (bounds_.size() <= index) bounds_.resize(index + 1, SDL_Rect{0, 0, -1, -1});  // -1: draws nothing
    SDL_Rect cut{0, 0, 0, 0};
    bounds_[index] = SDL_IntersectRect(&bounds, &clip_, &cut) ? cut : SDL_Rect{0, 0, 0, 0};
    // Small opaque areas hide little and would only cut copies into more pieces.
    for (const SDL_Rect* o : {&opaque, &opaqueToo})
        if (o->w >= 24 && o->h >= 24 && SDL_IntersectRect(o, &clip_, &cut) &&
            (o == &opaque || !SDL_RectEquals(&opaqueToo, &opaque)))
            occluders_.push_back({cut, index});
}

bool SceneRenderer::PaintShownUnpainted(Scene& scene) {
    // From the top down: a shown picture that no shown unpainted one above it overlaps is shown
    // whatever the others turn out to be. The topmost shown one always is, so every round paints one
    // at least, and the rounds end.
    std::vector<SDL_Rect> above;
    bool painted = false;
    for (auto u = unpainted_.rbegin(); u != unpainted_.rend(); ++u) {
        if (u->index >= bounds_.size() || hidden_[u->index] || bounds_[u->index].w <= 0) continue;
        const SDL_Rect& b = bounds_[u->index];
        const bool overlapped = std::any_of(above.begin(), above.end(), [&](const SDL_Rect& r) { return SDL_HasIntersection(&r, &b); });
        if (!overlapped) {
            scene.resources().InfoOf(u->image->sprite);
            painted = true;
        }
        above.push_back(b);
    }
    return painted;
}

void SceneRenderer::FindHidden() {
    largestFirst_.resize(occluders_.size());
    for (std::size_t i = 0; i < occluders_.size(); ++i) largestFirst_[i] = i;
    std::stable_sort(largestFirst_.begin(), largestFirst_.end(), [this](std::size_t x, std::size_t y) {
        return occluders_[x].rect.w * occluders_[x].rect.h > occluders_[y].rect.w * occluders_[y].rect.h;
    });
    hidden_.assign(bounds_.size(), false);
    for (std::size_t i = 0; i < bounds_.size(); ++i) {
        const SDL_Rect& b = bounds_[i];
        if (b.w < 0) continue;  // not planned: draws nothing
        if (b.w == 0 || b.h == 0) {
            hidden_[i] = true;  // wholly outside the canvas
            continue;
        }
        for (auto o = occluders_.rbegin(); o != occluders_.rend() && o->index > i; ++o)
            if (b.x >= o->rect.x && b.y >= o->rect.y && b.x + b.w <= o->rect.x + o->rect.w &&
                b.y + b.h <= o->rect.y + o->rect.h) {
                hidden_[i] = true;
                break;
            }
    }
}

int SceneRenderer::VisibleParts(const SDL_Rect& r, SDL_Rect* parts) const {
    // Each piece is cut by the largest later occluder that overlaps it into the up to four bands
    // around it. Pieces are disjoint; when cutting further would make too many, a piece is drawn
    // whole, which paints the same pixels.
    struct Piece {
        SDL_Rect rect;
        std::size_t next;  // the first occluder in largestFirst_ still to try
    };
    Piece pending[kMaxParts];
    int count = 0, n = 0;
    if (!planning_) pending[count++] = {r, 0};
    else parts[n++] = r;
    while (count > 0) {
        const Piece piece = pending[--count];
        std::size_t k = piece.next;
        SDL_Rect over{0, 0, 0, 0};
        for (; k < largestFirst_.size(); ++k) {
            const Occluder& o = occluders_[largestFirst_[k]];
            if (o.index >= coverFrom_ && SDL_IntersectRect(&piece.rect, &o.rect, &over)) break;
        }
        if (k == largestFirst_.size() || n + count + 4 > kMaxParts) {
            parts[n++] = piece.rect;
            continue;
        }
        SDL_Rect bands[4];
        for (int b = 0, m = BandsAround(piece.rect, over, bands); b < m; ++b) pending[count++] = {bands[b], k + 1};
    }
    return n;
}

void SceneRenderer::DrawObject(Scene& scene, Object& object) {
    for (const auto& component : object.components()) {
        if (!component->enabled() || !component->lifeToken()->alive) continue;
        const Component* c = component.get();
        if (auto* image = dynamic_cast<const Image*>(c)) DrawImage(scene, object, *image);
        else if (auto* text = dynamic_cast<const Text*>(c)) DrawTextComponent(object, *text);
        else if (auto* slider = dynamic_cast<const Slider*>(c)) DrawSlider(object, *slider);
        else if (auto* trail = dynamic_cast<const TrailRenderer*>(c)) DrawTrail(scene, *trail);
        else if (auto* particles = dynamic_cast<const ParticleSystem*>(c)) DrawParticles(object, *particles);
    }
}

void SceneRenderer::DrawImage(Scene& scene, Object& object, const Image& image) {
    const Vec2 half = object.Size() * 0.5f;
    if (half.x <= 0 || half.y <= 0 || image.color.a <= 0) return;
    const float fill = image.type == Image::Type::Filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (fill <= 0) return;
    const Affine world = object.WorldMatrix();
    if (image.sprite.empty()) {
        DrawQuad({}, -half.x, -half.y, -half.x + 2 * half.x * fill, half.y, world, image.color);
        return;
    }
    Resources& resources = scene.resources();
    const Resources::SpriteInfo* painted = resources.PaintedInfo(image.sprite);
    if (!painted && software_) {
        // Planned as one draw before it is painted; painted now only if it shows.
        if (planning_) {
            unpainted_.push_back({drawIndex_, &image});
            return DrawQuad({nullptr, SDL_Rect{0, 0, 1, 1}, false, nullptr, true}, -half.x, -half.y,
                            -half.x + 2 * half.x * fill, half.y, world, image.color);
        }
        if (!NextDrawHidden()) painted = &resources.InfoOf(image.sprite);
        if (!painted || painted->empty()) {
            ++drawIndex_;
            return;
        }
    }
    const Resources::SpriteInfo& info = painted ? *painted : resources.InfoOf(image.sprite);
    if (info.empty()) return;  // a missing sprite shows nothing
    // From here on the draw counts as one in both passes, whether or not a texture is made for it.
    if (NextDrawHidden()) {
        const SpriteTexture& known = KnownSprite(info);
        if (!known.texture && TakeWarmUp()) TextureFor(resources, image.sprite, info);
        if (!known.texture || !spreadBakes_) {
            ++drawIndex_;
            return;
        }
        // With its texture made, the draw goes on only to have its copy made ahead.
    }
    SpriteTexture* t = planning_ ? &KnownSprite(info) : TextureFor(resources, image.sprite, info);
    if (!t || t->width <= 0 || t->height <= 0) {  // no texture, or pixels that would not unpack
        ++drawIndex_;
        return;
    }
    const int width = t->width, height = t->height;
    float hx = half.x, hy = half.y;
    if (image.preserveAspect) {
        const float aspect = float(width) / float(height);
        if (hx / hy > aspect) hx = hy * aspect;
        else hy = hx / aspect;
    }
    const SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(width * fill))), height};
    DrawQuad({t->texture.get(), source, t->opaque, t, !t->texture}, -hx, -hy, -hx + 2 * hx * (float(source.w) / width),
             hy, world, image.color);
}

namespace {
Uint32 Rgb(SDL_Color c) { return (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b; }

// The rows of a text surface that carry ink, top and bottom.
std::pair<int, int> InkRows(const SDL_Surface& surface) {
    int first = -1, last = -1;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
            if (row[x] & 0xFF000000u) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    }
    return {first, last};
}

// A number and a separator onto a cache key, without making strings for them on the way (texts
// are looked up a thousand times a frame).
void AppendKey(std::string& key, long long n, char after) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    key.append(digits, end);
    key += after;
}

// A text's outline in pixels at the view's scale; radius 0 when it has none.
struct Ring {
    int radius = 0, dx = 0, dy = 0;
    SDL_Color color{0, 0, 0, 0};
    void AppendTo(std::string& key) const {
        key += 'o';
        for (const long long n : {(long long)radius, (long long)dx, (long long)dy, (long long)Rgb(color), (long long)color.a})
            AppendKey(key, n, ',');
    }
};
Ring RingOf(const Text* text, float scale) {
    if (text == nullptr || !text->outline || text->outline->width <= 0 || text->outline->color.a <= 0) return {};
    const Text::Outline& o = *text->outline;
    return {std::max(1, static_cast<int>(std::lround(o.width * scale))), static_cast<int>(std::lround(o.offset.x * scale)),
            static_cast<int>(std::lround(-o.offset.y * scale)), ToSdl(o.color)};
}
}  // namespace

std::string SceneRenderer::TextKey(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align,
                                   SDL_Color color, const SDL_Color* bottomColor, const Text* outlined, float scale) {
    std::string key;
    key.reserve(text.size() + 48);
    key.append(text);
    key += '\x1f';
    AppendKey(key, pixelSize, bold ? 'b' : 'r');
    AppendKey(key, wrapWidth, char('A' + int(align)));
    AppendKey(key, Rgb(color), ';');
    if (bottomColor) AppendKey(key, Rgb(*bottomColor), 'g');
    if (const Ring ring = RingOf(outlined, scale); ring.radius > 0) ring.AppendTo(key);
    return key;
}

const SceneRenderer::TextTexture* SceneRenderer::TextFor(std::string_view text, int pixelSize, bool bold,
                                                         int wrapWidth, TextAlign align, SDL_Color color,
                                                         const SDL_Color* bottomColor, const Text* outlined,
                                                         bool* unmade) {
    // The colour is painted into the glyphs (a tinted copy is the software renderer's slow path);
    // only the alpha is applied when drawing. A gradient text blends from `color` at its highest ink
    // to `bottomColor` at its lowest, over the whole block.
    const Uint32 rgb = Rgb(color);
    std::string key = TextKey(text, pixelSize, bold, wrapWidth, align, color, bottomColor, outlined, view_.scale);
    const Ring ring = RingOf(outlined, view_.scale);
    auto it = texts_.find(key);
    if (it == texts_.end() && unmade) {
        *unmade = true;
        return nullptr;
    }
    if (it == texts_.end()) {
        madeFrame_ = frame_;
        TextTexture entry;
        if (SurfacePtr surface = fonts_.Rasterise(text, pixelSize, bold, wrapWidth, align)) {
            const auto [inkTop, inkBottom] = InkRows(*surface);
            for (int y = 0; y < surface->h; ++y) {
                Uint32 rowRgb = rgb;
                if (bottomColor && inkBottom > inkTop) {
                    const float t = std::clamp(float(y - inkTop) / float(inkBottom - inkTop), 0.0f, 1.0f);
                    auto mix = [t](Uint8 a, Uint8 b) { return Uint32(std::lround(a + (b - a) * t)); };
                    rowRgb = (mix(color.r, bottomColor->r) << 16) | (mix(color.g, bottomColor->g) << 8) |
                             mix(color.b, bottomColor->b);
                }
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
                for (int x = 0; x < surface->w; ++x) row[x] = (row[x] & 0xFF000000u) | rowRgb;
            }
            if (ring.radius > 0)
                if (RingedText ringed = WithRing(*surface, ring.radius, ring.dx, ring.dy, ring.color); ringed.surface) {
                    surface = std::move(ringed.surface);
                    entry.pad = ringed.pad;
                }
            entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            entry.width = surface->w;
            entry.height = surface->h;
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
            }
        }
        it = texts_.emplace(std::move(key), std::move(entry)).first;  // a text that draws nothing is cached too
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

float SceneRenderer::DrawTextBlock(const TextTexture& t, float halfW, float halfH, int fontSize, TextAlign align,
                                   const Affine& world, Color color, TextCut cut) {
    const float s = view_.scale;
    // An outlined text is laid out by its glyphs; the outline round them is added at the end.
    const int pad = t.pad, innerW = t.width - 2 * pad, innerH = t.height - 2 * pad;
    float bw = innerW / s;
    const float bh = innerH / s;
    SDL_Rect source{pad, pad, innerW, innerH};
    // One clipped line wider than its rect shows its start, or its end while it is being edited.
    const bool across = cut != TextCut::None && bw > 2 * halfW;
    if (across) {
        source.w = std::max(1, static_cast<int>(2 * halfW * s));
        if (cut == TextCut::KeepEnd) source.x = pad + innerW - source.w;
        bw = source.w / s;
    }
    float x0 = across ? -halfW : align == TextAlign::Left ? -halfW : align == TextAlign::Right ? halfW - bw : -bw * 0.5f;
    const float end = x0 + bw;
    // Unturned, unscaled text lands on whole pixels so the glyphs stay as sharp as they were made.
    const bool plain = world.b == 0 && world.c == 0 && world.a == 1 && world.d == 1;
    // Lines beyond the rect (with a little room for descenders) are cut off; a text too tall for its
    // rect keeps its first lines.
    const float room = halfH + 0.2f * fontSize;
    float yTop = bh > 2 * room ? room : bh * 0.5f;
    if (plain) {
        const Vec2 tl = view_.ToPixels({world.tx + x0, world.ty + yTop});
        const Vec2 snapped{std::round(tl.x), std::round(tl.y)};
        x0 += (snapped.x - tl.x) / s;
        yTop -= (snapped.y - tl.y) / s;
    }
    float top = yTop, bottom = yTop - bh;
    bool cutTop = false, cutBottom = false;
    if (top > room) {
        const int lost = static_cast<int>((top - room) * s);
        source.y += lost, source.h -= lost;
        top -= lost / s;
        cutTop = true;
    }
    if (bottom < -room) {
        const int lost = static_cast<int>((-room - bottom) * s);
        source.h -= lost;
        bottom += lost / s;
        cutBottom = true;
    }
    if (source.h <= 0) return end;
    float x1 = x0 + bw;
    if (pad > 0) {  // the outline round what is shown, on the sides the rect does not cut
        const float p = pad / s;
        source.x -= pad, source.w += 2 * pad, x0 -= p, x1 += p;
        if (!cutTop) source.y -= pad, source.h += pad, top += p;
        if (!cutBottom) source.h += pad, bottom -= p;
    }
    DrawQuad({t.texture.get(), source, false, nullptr}, x0, bottom, x1, top, world, Color{1, 1, 1, color.a});
    return end;
}

void SceneRenderer::DrawTextComponent(Object& object, const Text& text) {
    const bool focused = focusedText_ == &text;
    if ((text.text.empty() && !focused) || text.color.a <= 0) return;
    const Vec2 half = object.Size() * 0.5f;
    int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * view_.scale)));
    const bool fit = text.shrinkToFit && !text.text.empty();
    // An ellipsis line is one line too, drawn shortened when it does not fit (the field being typed
    // into always shows what is typed).
    const bool ellipsis = text.overflow == Text::Overflow::Ellipsis && !focused;
    const bool clip = text.overflow != Text::Overflow::Wrap || fit;
    const int wrap = clip ? 0 : std::max(1, static_cast<int>(2 * half.x * view_.scale));
    const TextAlign align = ToAlign(text.align);
    const TextCut cut = !clip ? TextCut::None : focused ? TextCut::KeepEnd : TextCut::KeepStart;
    const Affine world = object.WorldMatrix();
    // A gradient replaces the text's own colour, keeping its alpha.
    const SDL_Color top = text.verticalGradient ? ToSdl(text.verticalGradient->first) : ToSdl(text.color);
    const SDL_Color bottom = text.verticalGradient ? ToSdl(text.verticalGradient->second) : top;
    int fontSize = text.fontSize;
    const SDL_Color* bottomColor = text.verticalGradient ? &bottom : nullptr;
    const int widthPx = std::max(1, static_cast<int>(2 * half.x * view_.scale));
    if (fit) {
        const int least = std::clamp(static_cast<int>(std::lround(text.minFontSize * view_.scale)), 1, pixelSize);
        // Fitting measures the text at full size: a text never measured is planned as able to touch
        // the whole canvas, and measured while hidden only as one of the frame's warm-ups.
        const bool mayMeasure = focused || !(planning_ || NextDrawHidden());
        const std::optional<int> measured =
            FittedPixelSize(text.text, pixelSize, least, text.bold, widthPx, align, top, bottomColor, mayMeasure);
        if (!measured) {
            if (planning_) Plan(drawIndex_, clip_, SDL_Rect{0, 0, 0, 0});
            else if (TakeWarmUp()) FittedPixelSize(text.text, pixelSize, least, text.bold, widthPx, align, top, bottomColor);
            ++drawIndex_;
            return;
        }
        const int fitted = *measured;
        if (fitted != pixelSize) fontSize = std::max(1, static_cast<int>(std::lround(fitted / view_.scale)));
        pixelSize = fitted;
    }
    // The shortened line is what is rasterised, so the text cache keys it by its own characters.
    const std::string_view shown =
        ellipsis ? std::string_view(fonts_.Ellipsize(text.text, pixelSize, text.bold, widthPx)) : std::string_view(text.text);
    float end = align == TextAlign::Left ? -half.x : align == TextAlign::Right ? half.x : 0;
    if (!text.text.empty()) {
        // The block counts as one draw in both passes. Not rasterised yet, it is planned as able to
        // touch the whole canvas; found hidden (the field being typed into aside), it is not made.
        const std::size_t index = drawIndex_;
        if (focused || !NextDrawHidden()) {
            bool unmade = false;
            const TextTexture* t = TextFor(shown, pixelSize, text.bold, wrap, align, top, bottomColor, &text,
                                           planning_ && !focused ? &unmade : nullptr);
            if (unmade) Plan(index, clip_, SDL_Rect{0, 0, 0, 0});
            else if (t) end = DrawTextBlock(*t, half.x, half.y, fontSize, align, world, text.color, cut);
        } else if (!planning_ && !texts_.contains(TextKey(shown, pixelSize, text.bold, wrap, align, top, bottomColor, &text, view_.scale)) &&
                   TakeWarmUp()) {
            TextFor(shown, pixelSize, text.bold, wrap, align, top, bottomColor, &text);
        }
        drawIndex_ = index + 1;
    }
    if (!focused || !caretShown_) return;
    // The caret: a thin bar of the text's colour just after the last character, inside the rect.
    const float x = std::clamp(end + kCaretWidth, -half.x + kCaretWidth, half.x - kCaretWidth);
    const float h = std::min(half.y, 0.6f * static_cast<float>(text.fontSize));
    DrawQuad({}, x - kCaretWidth * 0.5f, -h, x + kCaretWidth * 0.5f, h, world, text.color);
}

std::optional<int> SceneRenderer::FittedPixelSize(std::string_view text, int pixelSize, int minPixelSize, bool bold,
                                                  int widthPx, TextAlign align, SDL_Color color,
                                                  const SDL_Color* bottomColor, bool mayMeasure) {
    bool unmeasured = false;
    const TextTexture* t = TextFor(text, pixelSize, bold, 0, align, color, bottomColor, nullptr,
                                   mayMeasure ? nullptr : &unmeasured);
    if (unmeasured) return std::nullopt;
    if (t == nullptr || t->width <= widthPx) return pixelSize;
    // Glyphs grow nearly in proportion to the size: the first guess is close, and hinting may make it
    // a pixel or two too wide, so it steps down from there (each size tried once, then cached).
    int size = std::clamp(pixelSize * widthPx / t->width, minPixelSize, pixelSize - 1);
    for (; size > minPixelSize; --size) {
        const TextTexture* smaller = TextFor(text, size, bold, 0, align, color, bottomColor);
        if (smaller == nullptr || smaller->width <= widthPx) break;
    }
    return size;
}

void SceneRenderer::DrawText(std::string_view text, Vec2 centre, Vec2 size, int fontSize, Color color,
                             TextAlign align, bool bold) {
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * view_.scale)));
    const int wrap = std::max(1, static_cast<int>(size.x * view_.scale));
    if (const TextTexture* t = TextFor(text, pixelSize, bold, wrap, align, ToSdl(color)))
        DrawTextBlock(*t, size.x * 0.5f, size.y * 0.5f, fontSize, align, Affine{1, 0, 0, 1, centre.x, centre.y}, color);
}

void SceneRenderer::FillRect(Vec2 centre, Vec2 size, Color color) {
    DrawQuad({}, -size.x * 0.5f, -size.y * 0.5f, size.x * 0.5f, size.y * 0.5f,
             Affine{1, 0, 0, 1, centre.x, centre.y}, color);
}

void SceneRenderer::DrawSlider(Object& object, const Slider& slider) {
    const Vec2 half = object.Size() * 0.5f;
    const Affine world = object.WorldMatrix();
    DrawQuad({}, -half.x, -half.y, half.x, half.y, world, slider.backColor);
    const float f = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    if (f > 0) DrawQuad({}, -half.x, -half.y, -half.x + 2 * half.x * f, half.y, world, slider.fillColor);
}

void SceneRenderer::DrawTrail(Scene& scene, const TrailRenderer& trail) {
    const std::size_t index = drawIndex_++;
    const double now = scene.time();
    if (!trails_.Gather(trail, now)) return;
    if (!planning_ && index < hidden_.size() && hidden_[index]) return;
    trails_.LayStrip(trail, now, view_);
    const std::vector<SDL_Vertex>& vertices = trails_.vertices();
    if (planning_) {
        float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
        for (const SDL_Vertex& v : vertices)
            minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x),
            minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        const int left = static_cast<int>(std::floor(minX)) - 1, top = static_cast<int>(std::floor(minY)) - 1;
        Plan(index,
             {left, top, static_cast<int>(std::ceil(maxX)) + 1 - left, static_cast<int>(std::ceil(maxY)) + 1 - top},
             {0, 0, 0, 0});
        return;
    }
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    for (const TrailPainter::Piece& piece : trails_.Paint(trail, renderer_, outputW, outputH, frame_)) {
        Step step = Step::Of(Step::Kind::Copy, SDL_BLENDMODE_BLEND, SDL_Color{255, 255, 255, 255}, piece.texture);
        step.packedSerial = piece.serial;
        step.src = piece.src;
        step.dst = step.bounds = piece.dst;
        AddStep(step);
    }
}

void SceneRenderer::DrawParticles(Object& object, const ParticleSystem& particles) {
    if (!particles.isPlaying() || particles.count <= 0 || particles.duration <= 0) return;
    const SpriteTexture* dot = SparkTexture();
    if (!dot) return;
    const float e = particles.elapsed();
    const float t = std::clamp(e / particles.duration, 0.0f, 1.0f);
    const Color base = particles.material ? Multiply(particles.startColor, particles.material->color) : particles.startColor;
    const Vec2 origin = object.WorldPosition();
    for (int i = 0; i < particles.count; ++i) {
        const float h1 = Hash01(std::uint32_t(2 * i + 1)), h2 = Hash01(std::uint32_t(2 * i + 2));
        const float angle = 2 * kPi * (i + 0.6f * h1) / particles.count;
        const float speed = particles.speed * (0.55f + 0.45f * h2);
        const float distance = speed * e * (1 - 0.5f * t);  // slowing as they fly out
        const Vec2 p = origin + Vec2{std::cos(angle), std::sin(angle)} * distance;
        const float size = particles.startSize * (1 - 0.7f * t) * (0.7f + 0.3f * h1);
        Color c = base;
        c.a *= 1 - t;
        DrawQuad({dot->texture.get(), {0, 0, dot->width, dot->height}, false, dot}, -size * 0.5f, -size * 0.5f, size * 0.5f, size * 0.5f, Affine{1, 0, 0, 1, p.x, p.y}, c);
    }
}

void SceneRenderer::EvictUnusedTexts() {
    if (texts_.size() < 256) return;
    for (auto it = texts_.begin(); it != texts_.end();)
        it = frame_ - it->second.lastUsed > 30 ? texts_.erase(it) : std::next(it);
}

}  // namespace sky::sdl

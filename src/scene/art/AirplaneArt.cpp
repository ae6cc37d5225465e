#include "scene/art/AirplaneArt.h"

#include <array>
#include <cstdint>
#include <numbers>
#include <vector>

#include "scene/art/Palette.h"
#include "scene/art/Raster.h"

namespace sky::art {
namespace {

constexpr std::array<Rgba, kAirplaneLevels> kLevelColours = {{
    {215, 37, 41, 255},   {87, 39, 196, 255},   {255, 209, 51, 255},  {89, 71, 86, 255},
    {227, 227, 227, 255}, {0, 86, 160, 255},    {73, 162, 222, 255},  {61, 177, 236, 255},
    {138, 142, 255, 255}, {43, 90, 102, 255},   {29, 169, 207, 255},  {78, 240, 252, 255},
    {255, 132, 180, 255}, {255, 209, 51, 255},  {61, 177, 236, 255},  {149, 153, 154, 255},
    {255, 209, 51, 255},  {238, 64, 68, 255},   {10, 102, 183, 255},  {227, 227, 227, 255},
    {96, 99, 178, 255},   {34, 102, 140, 255},  {6, 95, 50, 255},     {145, 36, 41, 255},
    {6, 95, 50, 255},     {255, 209, 51, 255},  {96, 99, 178, 255},   {10, 102, 183, 255},
    {238, 64, 68, 255},   {6, 95, 50, 255},     {227, 227, 227, 255}, {227, 227, 227, 255},
    {104, 86, 128, 255},  {10, 102, 183, 255},  {99, 111, 33, 255},   {255, 209, 51, 255},
    {227, 227, 227, 255}, {255, 209, 51, 255},  {61, 177, 236, 255},  {238, 64, 68, 255},
    {97, 116, 157, 255},  {227, 227, 227, 255}, {238, 64, 68, 255},   {47, 47, 47, 255},
    {175, 174, 172, 255}, {34, 255, 226, 255},
}};

enum class Power { NoseProp, WingProps, WingJets, RearJets, TailJets, Glow };
enum class Fin { Single, Twin, None };

// Everything that makes one level's airplane look like itself. Lengths in drawing units of a
// full-size airplane, which spans about -0.95..0.95; `scale` shrinks the low levels.
struct Design {
    Colour body, wing, accent, outline;
    float scale = 1;
    // fuselage, nose at noseY, tail end at tailY
    float noseY = 0.7f, tailY = -0.8f, halfWidth = 0.12f;
    float noseLength = 0.22f;  // fraction of the length that narrows to the nose
    float tailLength = 0.4f;   // fraction that narrows to the tail
    float tailWidth = 0.3f;    // tail end half-width relative to halfWidth
    bool pointedNose = false;
    // main wing (right half; the left is its mirror)
    float wingY = 0.2f, rootChord = 0.3f, tipChord = 0.18f, span = 0.85f, sweep = 0.0f;
    float wingNotch = 0.0f;  // flying wings: how far the trailing edge cuts forward between root and tip
    // tailplane
    float tailplaneSpan = 0.32f, tailplaneRoot = 0.17f, tailplaneTip = 0.1f, tailplaneSweep = 0.05f;
    bool tTail = false;
    Fin fin = Fin::Single;
    bool canards = false, winglets = false;
    // engines
    Power power = Power::NoseProp;
    int blades = 2;
    std::vector<float> engineAt;  // span fractions of wing engines (one per side each)
    int tailJets = 1;
    // paint
    int stripes = 0;          // 0 none, 1 racing stripe along the back, 2 twin stripes
    bool cheatline = false;   // a band along the side at the windows (liners)
    bool accentTips = false;  // wing tips in the accent colour
    bool accentTail = true;   // tail surfaces in the accent colour
    bool bubbleCanopy = false;
    // the best airplanes: gold on the wings' leading edges (from level 40), and for the very best
    // gold wing tips and a gold star on each wing as well
    bool goldTrim = false, goldStars = false;
};

std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
float Jitter(int level, int salt) { return float(Hash(std::uint32_t(level * 977 + salt)) % 1000) / 999.0f; }

float Distance(Colour a, Colour b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

Colour AccentFor(int level, Colour body) {
    using namespace palette;
    const std::array<Colour, 9> accents = {kRed, kBlue, kYellow, kOrange, kPurple, kCyan, kWhite, kPink,
                                           Rgb(40, 60, 120)};
    for (std::size_t k = 0; k < accents.size(); ++k) {
        const Colour c = accents[(std::size_t(level) * 5 + k) % accents.size()];
        if (Distance(c, body) > 0.55f) return c;
    }
    return kWhite;
}

// How far the airplane reaches from its centre, in drawing units of a full-size airplane, outline
// included: the parked picture spans this times the scale.
float Extent(const Design& d) {
    float across = d.span + (d.winglets ? 0.035f : 0.0f);
    for (const float at : d.engineAt) across = std::max(across, at * d.span + (d.power == Power::WingProps ? 0.17f : 0.06f));
    float ahead = d.noseY + (d.power == Power::NoseProp ? 0.22f : 0.0f);
    if (d.power == Power::WingProps)
        for (const float at : d.engineAt) ahead = std::max(ahead, d.wingY - d.sweep * at + 0.13f + 0.17f);
    const float behind = std::max(-d.tailY, -(d.wingY - d.sweep - d.tipChord));
    return std::max({across, ahead, behind}) + 0.02f;
}

// The most a parked airplane may reach from its centre, as a share of half its picture: the
// slot shows the picture a little larger than itself, and this keeps it inside the slot's frame.
constexpr float kMostExtent = 0.88f;

Design DesignFor(int level) {
    Design d;
    const int band = (level - 1) / 6;  // eight families of six (the last holds four)
    const float u = float((level - 1) % 6) / 5.0f;
    const float j = Jitter(level, 1);
    d.body = FromRgba(kLevelColours[std::size_t(level - 1)]);
    d.wing = Darker(d.body, 0.07f);
    d.accent = AccentFor(level, d.body);
    d.outline = Mix(palette::kInk, Darker(d.body, 0.7f), 0.35f);
    d.scale = 0.72f + 0.28f * std::pow(float(level - 1) / 45.0f, 0.7f);
    d.blades = 2 + level % 2;

    switch (band) {
        case 0:  // light propeller planes: straight wings, a propeller at the nose, then one on each wing
            d.noseY = 0.62f, d.tailY = -0.72f, d.halfWidth = 0.135f + 0.015f * u;
            d.noseLength = 0.16f, d.tailLength = 0.5f, d.tailWidth = 0.35f;
            d.wingY = 0.3f - 0.04f * j, d.rootChord = 0.3f + 0.04f * u, d.tipChord = 0.24f - 0.05f * u;
            d.span = 0.8f + 0.1f * u, d.sweep = 0.02f * u;
            d.tailplaneSpan = 0.28f + 0.05f * u, d.tailplaneRoot = 0.16f, d.tailplaneTip = 0.12f;
            d.tailplaneSweep = 0.02f;
            if (level <= 3) {
                d.power = Power::NoseProp;
                d.blades = level == 1 ? 2 : 3;
            } else {
                d.power = Power::WingProps;
                d.engineAt = {0.38f};
                d.noseLength = 0.2f;
            }
            d.stripes = level % 3 == 2 ? 1 : 0;
            d.accentTips = level % 2 == 1;
            d.bubbleCanopy = level <= 3;
            if (level == 6) d.fin = Fin::Twin, d.tailplaneSpan += 0.04f;  // the twin-tailed top of the family
            break;
        case 1:  // propeller liners: tapered wings, two then four engines
            d.noseY = 0.8f, d.tailY = -0.84f, d.halfWidth = 0.135f + 0.015f * u;
            d.noseLength = 0.16f, d.tailLength = 0.42f, d.tailWidth = 0.25f;
            d.wingY = 0.24f, d.rootChord = 0.3f + 0.03f * u, d.tipChord = 0.13f;
            d.span = 0.88f + 0.06f * u, d.sweep = 0.05f + 0.04f * u;
            d.tailplaneSpan = 0.34f + 0.04f * u, d.tailplaneRoot = 0.18f, d.tailplaneTip = 0.09f;
            d.tailplaneSweep = 0.06f;
            d.power = Power::WingProps;
            d.blades = level <= 9 ? 3 : 4;
            d.engineAt = level <= 9 ? std::vector<float>{0.36f} : std::vector<float>{0.3f, 0.6f};
            d.cheatline = true;
            // Within two and within four engines: a plain tail, twin fins with twin stripes, then a
            // T-tail with one stripe.
            d.fin = (level - 7) % 3 == 1 ? Fin::Twin : Fin::Single;
            d.tTail = (level - 7) % 3 == 2;
            d.stripes = std::array{0, 2, 1}[std::size_t((level - 7) % 3)];
            d.accentTips = level % 2 == 0;
            break;
        case 2:  // early jets: swept wings, jets under the wings, then jets at the tail with a T-tail
            d.noseY = 0.84f, d.tailY = -0.86f, d.halfWidth = 0.11f + 0.015f * u;
            d.noseLength = 0.2f, d.tailLength = 0.38f, d.tailWidth = 0.22f;
            d.wingY = 0.2f + 0.05f * j, d.rootChord = 0.34f, d.tipChord = 0.11f + 0.03f * j;
            d.span = 0.84f + 0.08f * u, d.sweep = 0.22f + 0.1f * u;
            d.tailplaneSpan = 0.32f, d.tailplaneRoot = 0.17f, d.tailplaneTip = 0.08f;
            d.tailplaneSweep = 0.12f;
            if (level <= 15) {
                d.power = Power::WingJets;
                // one jet under each wing, then with winglets, then two under each wing
                d.engineAt = level == 15 ? std::vector<float>{0.3f, 0.6f} : std::vector<float>{0.42f};
            } else {
                d.power = Power::RearJets;
                d.tTail = true;
                d.wingY = 0.12f;
            }
            d.stripes = level % 2 == 0 ? 2 : 0;
            d.cheatline = level % 2 == 1;
            d.winglets = level == 14 || level == 18;
            break;
        case 3:  // twin-jet liners: longer, more sweep, winglets
            d.noseY = 0.88f, d.tailY = -0.88f, d.halfWidth = 0.12f + 0.01f * u;
            d.noseLength = 0.17f, d.tailLength = 0.34f, d.tailWidth = 0.2f;
            d.wingY = 0.2f, d.rootChord = 0.38f + 0.04f * u, d.tipChord = 0.09f;
            d.span = 0.9f + 0.05f * u, d.sweep = 0.32f + 0.08f * u;
            d.tailplaneSpan = 0.34f + 0.03f * u, d.tailplaneRoot = 0.2f, d.tailplaneTip = 0.08f;
            d.tailplaneSweep = 0.15f;
            d.power = Power::WingJets;
            d.engineAt = {0.36f + 0.04f * j};
            d.winglets = level >= 21;
            d.cheatline = true;
            d.stripes = level % 3 == 0 ? 1 : 0;
            d.accentTips = level % 2 == 1;
            break;
        case 4:  // jumbos: wide bodies, four engines
            d.noseY = 0.92f, d.tailY = -0.9f, d.halfWidth = 0.15f + 0.02f * u;
            d.noseLength = 0.2f, d.tailLength = 0.36f, d.tailWidth = 0.18f;
            d.wingY = 0.22f, d.rootChord = 0.42f + 0.04f * u, d.tipChord = 0.09f;
            d.span = 0.94f, d.sweep = 0.38f + 0.06f * u;
            d.tailplaneSpan = 0.38f + 0.03f * u, d.tailplaneRoot = 0.22f, d.tailplaneTip = 0.08f;
            d.tailplaneSweep = 0.16f;
            d.power = Power::WingJets;
            d.engineAt = {0.3f, 0.6f};
            d.winglets = level % 2 == 0;
            d.cheatline = true;
            d.stripes = level % 3 == 1 ? 2 : 0;
            d.accentTips = level % 2 == 1;
            break;
        case 5:  // fighters: broad swept wings set far back, twin fins, jets in the tail
            d.noseY = 0.9f, d.tailY = -0.76f, d.halfWidth = 0.1f + 0.02f * u;
            d.noseLength = 0.36f, d.tailLength = 0.18f, d.tailWidth = 0.8f;
            d.pointedNose = true;
            d.wingY = 0.16f - 0.04f * u, d.rootChord = 0.62f + 0.06f * u, d.tipChord = 0.1f + 0.05f * j;
            d.span = 0.6f + 0.08f * u, d.sweep = 0.4f + 0.06f * u;
            d.tailplaneSpan = 0.3f + 0.04f * u, d.tailplaneRoot = 0.2f, d.tailplaneTip = 0.07f;
            d.tailplaneSweep = 0.14f;
            // one fin and one jet, twin fins, twin jets, then canards
            d.fin = level == 31 ? Fin::Single : Fin::Twin;
            d.power = Power::TailJets;
            d.tailJets = level <= 32 ? 1 : 2;
            d.canards = level >= 34;
            d.bubbleCanopy = true;
            d.stripes = level % 2 == 0 ? 1 : 2;
            d.accentTips = true;
            break;
        case 6:  // supersonic planes: long needle noses and delta wings, four engines
            d.noseY = 0.94f, d.tailY = -0.8f, d.halfWidth = 0.085f + 0.02f * u;
            d.noseLength = 0.4f, d.tailLength = 0.16f, d.tailWidth = 0.7f;
            d.pointedNose = true;
            d.wingY = 0.3f - 0.06f * u, d.rootChord = 0.95f - 0.1f * u, d.tipChord = 0.08f + 0.06f * u;
            d.span = 0.66f + 0.14f * u, d.sweep = 0.66f - 0.12f * u;
            d.tailplaneSpan = level >= 40 ? 0.3f : 0.0f, d.tailplaneRoot = 0.18f, d.tailplaneTip = 0.06f;
            d.tailplaneSweep = 0.14f;
            d.fin = level >= 40 ? Fin::Twin : Fin::Single;
            d.power = Power::TailJets;
            d.tailJets = level >= 40 ? 2 : 4;
            d.canards = level == 39 || level == 42;
            d.bubbleCanopy = level >= 40;
            d.stripes = 1 + level % 2;
            d.accentTips = level % 2 == 0;
            break;
        default:  // flying wings of the future: no tail, glowing engines
            d.noseY = 0.62f + 0.08f * u, d.tailY = -0.5f, d.halfWidth = 0.16f + 0.02f * u;
            d.noseLength = 0.45f, d.tailLength = 0.3f, d.tailWidth = 0.6f;
            d.pointedNose = true;
            d.wingY = 0.55f, d.rootChord = 1.0f + 0.1f * u, d.tipChord = 0.16f;
            d.span = 0.95f, d.sweep = 0.78f - 0.1f * u;
            d.wingNotch = level % 2 == 1 ? 0.32f : 0.18f;
            d.tailplaneSpan = 0.0f;
            d.fin = level >= 45 ? Fin::Twin : Fin::None;
            d.power = Power::Glow;
            d.tailJets = 2 + (level - 43) / 2;
            d.canards = level == 44;
            d.bubbleCanopy = true;
            d.stripes = 2;
            d.accentTips = true;
            break;
    }
    if (band < 7) {
        // Chubby bodies and broad wings read better at slot size than true proportions.
        d.halfWidth *= 1.3f;
        d.rootChord *= 1.1f;
        d.tipChord *= 1.1f;
    }
    d.goldTrim = level >= 40;
    d.goldStars = level == kAirplaneLevels;
    if (d.goldStars) d.accent = palette::kYellow, d.accentTips = true;
    // Each step within a family a little larger, and none so large that it leaves its slot's floor.
    d.scale *= 0.94f + 0.024f * float((level - 1) % 6);
    d.scale = std::min(d.scale, kMostExtent / Extent(d));
    return d;
}

// ---- geometry -----------------------------------------------------------------------------------

float FuselageHalfWidth(const Design& d, float s) {  // s: 0 at the nose, 1 at the tail end
    if (s < d.noseLength) {
        const float k = s / d.noseLength;
        return d.halfWidth * (d.pointedNose ? std::pow(k, 0.85f) : std::sqrt(k * (2 - k)));
    }
    if (s > 1 - d.tailLength) {
        const float k = (s - (1 - d.tailLength)) / d.tailLength;
        return d.halfWidth * (1 + (d.tailWidth - 1) * std::pow(k, 1.4f));
    }
    return d.halfWidth;
}

std::vector<Vec2> FuselageOutline(const Design& d) {
    constexpr int kSteps = 22;
    std::vector<Vec2> right;
    for (int i = 0; i <= kSteps; ++i) {
        const float s = float(i) / kSteps;
        right.push_back({FuselageHalfWidth(d, s), d.noseY + (d.tailY - d.noseY) * s});
    }
    std::vector<Vec2> all = right;
    for (int i = kSteps; i >= 0; --i) {
        if (right[std::size_t(i)].x > 0 || i != 0) all.push_back({-right[std::size_t(i)].x, right[std::size_t(i)].y});
    }
    return all;
}

// The right half of a lifting surface from the centre line, `sign` -1 mirrors it to the left.
std::vector<Vec2> Surface(float rootX, float y, float rootChord, float tipChord, float span, float sweep, float notch,
                          float sign) {
    std::vector<Vec2> pts = {{rootX, y}, {span, y - sweep}, {span, y - sweep - tipChord}};
    if (notch > 0) pts.push_back({span * 0.5f, y - rootChord + notch});
    pts.push_back({rootX, y - rootChord});
    for (Vec2& p : pts) p.x *= sign;
    return pts;
}

// Where the wing's leading edge crosses x, for placing engines.
float LeadingEdgeY(const Design& d, float x) { return d.wingY - d.sweep * (x / d.span); }
float ChordAt(const Design& d, float x) { return d.rootChord + (d.tipChord - d.rootChord) * (x / d.span); }

// ---- painting -----------------------------------------------------------------------------------

struct Painter {
    Canvas& canvas;
    const Design& d;
    float px;  // one pixel in drawing units

    Toon PaintOf(Colour body) const { return Toon{body, d.outline, 1.3f * px, 5.0f * px, px}; }

    void Polygon(const std::vector<Vec2>& pts, Colour body, float round = 0) const {
        canvas.Fill(BoundsOf(pts).Grown(round), [&](Vec2 p) { return SdPolygon(p, pts) - round; }, PaintOf(body));
    }
    void Ellipse(Vec2 c, Vec2 r, Colour body) const {
        canvas.Fill({c.x - r.x, c.y - r.y, c.x + r.x, c.y + r.y}, [&](Vec2 p) { return SdEllipse(p, c, r); },
                    PaintOf(body));
    }
    void Capsule(Vec2 a, Vec2 b, float r, Colour body) const {
        const Bounds bb{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
        canvas.Fill(bb, [&](Vec2 p) { return SdCapsule(p, a, b, r); }, PaintOf(body));
    }
    void Glow(Vec2 c, Vec2 r, Colour colour) const {  // soft additive-looking light, no outline
        canvas.Fill({c.x - r.x, c.y - r.y, c.x + r.x, c.y + r.y}, [&](Vec2 p) { return SdEllipse(p, c, r); },
                    [&](Vec2 p, float) {
                        const Vec2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
                        const float k = Clamp01(1 - Length(q));
                        return WithAlpha(Mix(colour, palette::kWhite, k * k * 0.7f), colour.a * k);
                    });
    }
};

void DrawSurfacePair(const Painter& pt, float rootX, float y, float root, float tip, float span, float sweep,
                     float notch, Colour colour, bool accentTips) {
    for (const float sign : {1.0f, -1.0f}) {
        const auto pts = Surface(rootX, y, root, tip, span, sweep, notch, sign);
        pt.Polygon(pts, colour, 0.012f);
        if (accentTips) {
            // The outer fifth of the surface, painted inside the outline of the whole surface.
            const float edge = span * 0.78f;
            const Bounds bb = BoundsOf(pts).Grown(0.02f);
            pt.canvas.Fill(
                bb,
                [&](Vec2 p) {
                    return std::max(SdPolygon(p, pts) - 0.012f + 1.3f * pt.px, edge - sign * p.x);
                },
                Toon{pt.d.accent, pt.d.accent, 0, 4 * pt.px, pt.px});
        }
    }
}

// Gold along the main wing's leading edges and, for the very best, a gold star on each wing.
void DrawGold(const Painter& pt) {
    const Design& d = pt.d;
    const Colour gold = palette::kGold;
    const Toon trim{gold, gold, 0, 3 * pt.px, pt.px};
    for (const float sign : {1.0f, -1.0f}) {
        const auto wing = Surface(0, d.wingY, d.rootChord, d.tipChord, d.span, d.sweep, d.wingNotch, sign);
        const Vec2 root{0, d.wingY}, tip{sign * d.span, d.wingY - d.sweep};
        pt.canvas.Fill(BoundsOf(wing).Grown(0.02f), [&](Vec2 p) {
            return std::max(SdPolygon(p, wing) - 0.012f + 1.3f * pt.px, SdCapsule(p, root, tip, 0.045f));
        }, trim);
        if (!d.goldStars) continue;
        const float x = sign * d.span * 0.56f;
        const Vec2 centre{x, LeadingEdgeY(d, std::abs(x)) - ChordAt(d, std::abs(x)) * 0.42f};
        std::vector<Vec2> star;
        for (int i = 0; i < 10; ++i) {
            const float a = std::numbers::pi_v<float> * (0.5f + float(i) / 5.0f);
            const float r = i % 2 == 0 ? 0.13f : 0.055f;
            star.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
        }
        pt.Polygon(star, gold, 0.004f);
    }
}

void DrawPropeller(const Painter& pt, Vec2 hub, float radius, bool flying) {
    const Colour blade = Rgb(70, 74, 88);
    if (flying) {
        // A spinning disc: translucent, brighter towards the rim, with faint motion arcs.
        pt.canvas.Fill(CircleBounds(hub, radius), [&](Vec2 p) { return SdCircle(p, hub, radius); },
                       [&](Vec2 p, float dd) {
                           const float r = Length(p - hub) / radius;
                           const float ring = Smooth(0.0f, 2.5f * pt.px, -dd) * (1 - Smooth(2.5f * pt.px, 4.5f * pt.px, -dd));
                           const float arcs = 0.5f + 0.5f * std::sin(std::atan2(p.y - hub.y, p.x - hub.x) * 3 + r * 4);
                           const Colour blur = Mix(Rgb(70, 80, 104), Rgb(150, 160, 184), r * arcs);
                           return WithAlpha(Mix(blur, palette::kWhite, ring), 0.3f + 0.2f * r * arcs + 0.45f * ring);
                       });
    } else {
        const float turn = 0.35f;
        for (int i = 0; i < pt.d.blades; ++i) {
            const float a = turn + float(i) * 2 * std::numbers::pi_v<float> / float(pt.d.blades);
            const Vec2 tipPos = hub + Vec2{std::cos(a), std::sin(a)} * radius;
            // A paddle-shaped blade: an ellipse along the blade's direction.
            const Vec2 mid = hub + (tipPos - hub) * 0.5f;
            const Vec2 radii{radius * 0.5f, 0.04f};
            pt.canvas.Fill(CircleBounds(mid, radius * 0.5f), [&](Vec2 p) { return SdEllipse(Rotate(p - mid, -a), {0, 0}, radii); },
                           pt.PaintOf(blade));
        }
    }
    pt.Ellipse(hub, {0.045f, 0.05f}, Lighter(pt.d.accent, 0.1f));
}

void DrawJetPod(const Painter& pt, Vec2 front, float length, float radius, bool flying, Colour flame) {
    const Vec2 back = front - Vec2{0, length};
    if (flying) pt.Glow(back - Vec2{0, radius * 1.6f}, {radius * 1.1f, radius * 2.6f}, flame);
    pt.Capsule(front, back, radius, Lighter(pt.d.body, 0.15f));
    // The intake's lip in the accent colour.
    pt.Ellipse(front, {radius * 0.86f, radius * 0.5f}, pt.d.accent);
}

void DrawFuselage(const Painter& pt) {
    const Design& d = pt.d;
    const auto outline = FuselageOutline(d);
    const Bounds bb = BoundsOf(outline).Grown(0.01f);
    const Toon toon = pt.PaintOf(d.body);
    const float w = d.halfWidth;
    pt.canvas.Fill(bb, [&](Vec2 p) { return SdPolygon(p, outline); }, [&](Vec2 p, float dist) {
        // Round body lit from the upper left: a soft highlight a little left of the spine.
        const Colour base = toon(p, dist);
        const float hl = (1 - Smooth(0.0f, w * 0.55f, std::abs(p.x + w * 0.3f))) * Smooth(0.0f, 4 * pt.px, -dist - 1.3f * pt.px);
        return Lighter(base, 0.42f * hl);
    });
    const auto inBody = [&](Vec2 p) { return SdPolygon(p, outline) + 1.3f * pt.px; };
    const Toon stripe{d.accent, d.accent, 0, 3 * pt.px, pt.px};
    if (d.stripes == 1) {
        pt.canvas.Fill(bb, [&](Vec2 p) { return std::max(inBody(p), std::abs(p.x) - w * 0.28f); }, stripe);
    } else if (d.stripes == 2) {
        pt.canvas.Fill(bb, [&](Vec2 p) { return std::max(inBody(p), std::abs(std::abs(p.x) - w * 0.5f) - w * 0.14f); },
                       stripe);
    }
    if (d.cheatline) {
        // A band across the back just behind the cockpit and one before the tail.
        const float y0 = d.noseY - (d.noseY - d.tailY) * 0.3f;
        const float y1 = d.tailY + (d.noseY - d.tailY) * 0.3f;
        pt.canvas.Fill(bb, [&](Vec2 p) { return std::max(inBody(p), std::abs(p.y - y0) - 0.03f); }, stripe);
        pt.canvas.Fill(bb, [&](Vec2 p) { return std::max(inBody(p), std::abs(p.y - y1) - 0.02f); }, stripe);
    }
}

void DrawCockpit(const Painter& pt) {
    const Design& d = pt.d;
    const float len = d.noseY - d.tailY;
    const Toon glass{palette::kGlass, d.outline, 1.1f * pt.px, 4 * pt.px, pt.px};
    if (d.bubbleCanopy) {
        const Vec2 c{0, d.noseY - len * (d.pointedNose ? 0.3f : 0.2f)};
        const Vec2 r{d.halfWidth * 0.62f, len * 0.09f};
        pt.canvas.Fill({c.x - r.x, c.y - r.y, c.x + r.x, c.y + r.y}, [&](Vec2 p) { return SdEllipse(p, c, r); }, glass);
        pt.Glow(c + Vec2{-r.x * 0.3f, r.y * 0.3f}, {r.x * 0.35f, r.y * 0.45f}, WithAlpha(palette::kWhite, 0.9f));
    } else {
        // A liner's windscreen: a curved band of glass just behind the nose.
        const float y = d.noseY - len * d.noseLength * 0.62f;
        const auto body = FuselageOutline(d);
        const Bounds bb{-d.halfWidth, y - 0.06f, d.halfWidth, y + 0.06f};
        pt.canvas.Fill(bb, [&](Vec2 p) {
            const float band = std::abs(p.y - y + 0.35f * p.x * p.x / d.halfWidth) - 0.022f;
            return std::max(band, SdPolygon(p, body) + 3.5f * pt.px);
        }, glass);
    }
}

void DrawFins(const Painter& pt) {
    const Design& d = pt.d;
    const Colour finColour = d.accentTail ? d.accent : Darker(d.body, 0.1f);
    const float len = d.noseY - d.tailY;
    if (d.fin == Fin::Single) {
        // Seen from above the fin is a thin blade along the spine over the tail.
        const float top = d.tailY + len * 0.26f;
        pt.Polygon({{0, top}, {0.035f, d.tailY + 0.03f}, {-0.035f, d.tailY + 0.03f}}, finColour, 0.01f);
    } else if (d.fin == Fin::Twin) {
        for (const float sign : {1.0f, -1.0f}) {
            const float x = sign * d.halfWidth * 0.85f;
            const float top = d.tailY + len * 0.24f;
            pt.Polygon({{x, top}, {x + sign * 0.05f, d.tailY + 0.02f}, {x + sign * 0.01f, d.tailY}}, finColour, 0.008f);
        }
    }
}

void DrawAirplaneOn(Canvas& canvas, const Design& d, bool flying) {
    const Painter pt{canvas, d, canvas.pixel()};
    const Colour tailColour = d.accentTail ? Mix(d.accent, d.wing, 0.25f) : d.wing;
    const float tailplaneY = d.tailY + d.tailplaneRoot + 0.04f;
    const Colour flame = d.power == Power::Glow ? Rgb(80, 240, 255, 0.95f) : Rgb(255, 170, 60, 0.95f);

    if (flying && d.power == Power::TailJets) {
        const int n = d.tailJets;
        for (int i = 0; i < n; ++i) {
            const float x = n == 1 ? 0.0f : (float(i) / float(n - 1) - 0.5f) * d.halfWidth * 1.3f;
            pt.Glow({x, d.tailY - 0.07f}, {0.05f, 0.12f}, flame);
        }
    }
    if (d.tailplaneSpan > 0 && !d.tTail) {
        DrawSurfacePair(pt, 0, tailplaneY, d.tailplaneRoot, d.tailplaneTip, d.tailplaneSpan, d.tailplaneSweep, 0,
                        tailColour, false);
    }
    if (d.power == Power::RearJets) {
        for (const float sign : {1.0f, -1.0f}) {
            DrawJetPod(pt, {sign * (d.halfWidth + 0.06f), d.tailY + 0.5f}, 0.2f, 0.05f, flying, flame);
        }
    }
    DrawSurfacePair(pt, 0, d.wingY, d.rootChord, d.tipChord, d.span, d.sweep, d.wingNotch, d.wing, d.accentTips);
    if (d.goldTrim) DrawGold(pt);
    if (d.winglets) {
        for (const float sign : {1.0f, -1.0f}) {
            const float y = d.wingY - d.sweep - d.tipChord * 0.2f;
            pt.Capsule({sign * d.span, y}, {sign * (d.span + 0.015f), y - d.tipChord * 0.7f}, 0.018f, d.accent);
        }
    }
    if (d.canards) {
        const float y = d.noseY - (d.noseY - d.tailY) * 0.3f;
        DrawSurfacePair(pt, 0, y, 0.12f, 0.04f, d.halfWidth + 0.14f, 0.08f, 0, d.wing, false);
    }
    for (const float at : d.engineAt) {
        for (const float sign : {1.0f, -1.0f}) {
            const float x = at * d.span;
            const float lead = LeadingEdgeY(d, x);
            if (d.power == Power::WingProps) {
                const Vec2 front{sign * x, lead + 0.1f};
                pt.Capsule(front, {sign * x, lead - ChordAt(d, x) * 0.9f}, 0.045f, Lighter(d.body, 0.12f));
                DrawPropeller(pt, front + Vec2{0, 0.03f}, 0.17f, flying);
            } else {
                DrawJetPod(pt, {sign * x, lead + 0.1f}, 0.2f, 0.055f, flying, flame);
            }
        }
    }
    DrawFuselage(pt);
    if (d.power == Power::Glow) {
        const int n = d.tailJets;
        for (int i = 0; i < n; ++i) {
            const float x = (float(i) / float(n - 1) - 0.5f) * d.halfWidth * 2.6f;
            const float y = d.tailY + 0.08f;
            if (flying) pt.Glow({x, y - 0.12f}, {0.07f, 0.2f}, flame);
            pt.Capsule({x, y + 0.02f}, {x, y - 0.02f}, 0.035f, flying ? Rgb(140, 250, 255) : Rgb(60, 150, 180));
        }
    }
    if (d.power == Power::TailJets) {
        const int n = d.tailJets;
        for (int i = 0; i < n; ++i) {
            const float x = n == 1 ? 0.0f : (float(i) / float(n - 1) - 0.5f) * d.halfWidth * 1.3f;
            pt.Ellipse({x, d.tailY + 0.01f}, {n == 1 ? 0.055f : 0.04f, 0.03f}, Rgb(90, 96, 112));
        }
    }
    if (d.tTail && d.tailplaneSpan > 0) {
        DrawSurfacePair(pt, 0, d.tailY + d.tailplaneRoot * 0.8f, d.tailplaneRoot * 0.8f, d.tailplaneTip,
                        d.tailplaneSpan * 0.9f, d.tailplaneSweep, 0, tailColour, false);
    }
    DrawFins(pt);
    DrawCockpit(pt);
    if (d.power == Power::NoseProp) DrawPropeller(pt, {0, d.noseY + 0.01f}, 0.21f, flying);
    if (flying) {
        // Navigation lights: red on the left wing tip, green on the right.
        const float y = d.wingY - d.sweep - d.tipChord * 0.5f;
        pt.Glow({-d.span + 0.02f, y}, {0.05f, 0.05f}, Rgb(255, 70, 70));
        pt.Glow({d.span - 0.02f, y}, {0.05f, 0.05f}, Rgb(90, 255, 110));
    }
}

Bitmap PrintOf(const Bitmap& parked, Colour colour, float alpha) {
    Bitmap out(parked.width, parked.height);
    const Rgba c{std::uint8_t(colour.r * 255), std::uint8_t(colour.g * 255), std::uint8_t(colour.b * 255), 0};
    for (std::size_t i = 0; i < parked.pixels.size(); ++i) {
        Rgba p = c;
        p.a = std::uint8_t(std::lround(parked.pixels[i].a * alpha));
        out.pixels[i] = parked.pixels[i].a == 0 ? Rgba{0, 0, 0, 0} : p;
    }
    return out;
}

}  // namespace

Rgba LevelColour(int level) {
    if (level < 1 || level > kAirplaneLevels) return {1, 1, 1, 255};
    return kLevelColours[std::size_t(level - 1)];
}

Bitmap MakeAirplane(int level, AirplaneForm form) {
    if (level < 1 || level > kAirplaneLevels) return {};
    const Design design = DesignFor(level);
    Canvas canvas(kAirplaneSize, kAirplaneSize, 2.0f / design.scale);
    DrawAirplaneOn(canvas, design, form == AirplaneForm::Flying);
    Bitmap picture = canvas.ToBitmap();
    switch (form) {
        case AirplaneForm::Parked:
        case AirplaneForm::Flying: return picture;
        case AirplaneForm::Shadow: return PrintOf(picture, Rgb(20, 24, 40), 0.42f);
        case AirplaneForm::Silhouette: return PrintOf(picture, palette::kSilhouette, 1.0f);
    }
    return picture;
}

}  // namespace sky::art

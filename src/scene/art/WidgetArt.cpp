// Buttons, panels, bars and the pieces of the track. Widgets that the scene stretches keep their
// rounded corners small relative to their size so a moderate stretch still looks right.
#include <cmath>
#include <vector>

#include "scene/TrackLayout.h"
#include "scene/art/ArtKit.h"

namespace sky::art {
namespace {
using namespace palette;

constexpr float kFloorEdgeHeight = 11;  // ui/floor_edge's height, which ui/hangar_floor leaves to it

Vec2 Half(const Canvas& c) { return {c.halfWidthUnits(), c.halfHeightUnits()}; }

void DrawSquare(Canvas& c) { c.FillAll(Flat{kWhite}); }

// A candy button: a darker base showing below the face gives it depth.
void Button(Canvas& c, Colour colour) {
    const Vec2 h = Half(c);
    const float ow = InkWidth(c), corner = h.y * 0.55f, depth = h.y * 0.14f;
    const Vec2 half{h.x - 1, h.y - 1 - depth / 2};
    const Vec2 base{0, -depth / 2}, face{0, depth / 2};
    c.Fill({-h.x, -h.y, h.x, h.y}, [&](Vec2 p) { return SdRoundBox(p, base, half, corner); },
           Toon{Darker(colour, 0.35f), kInk, ow, 1, 1});
    c.Fill({-h.x, -h.y, h.x, h.y}, [&](Vec2 p) { return SdRoundBox(p, face, half - Vec2{0, depth * 0.1f}, corner); },
           Gloss{colour, kInk, ow, face.y + half.y, face.y - half.y});
    // the shine across the upper half
    const Vec2 shineAt{0, face.y + half.y * 0.45f};
    const Vec2 shineHalf{half.x - corner * 0.6f, half.y * 0.26f};
    c.Fill({-h.x, shineAt.y - shineHalf.y, h.x, shineAt.y + shineHalf.y},
           [&](Vec2 p) { return SdRoundBox(p, shineAt, shineHalf, shineHalf.y); },
           Shine{shineAt.y + shineHalf.y, shineAt.y - shineHalf.y, 0.45f});
}
void DrawButton(Canvas& c) { Button(c, Rgb(246, 246, 250)); }
void DrawButtonGreen(Canvas& c) { Button(c, kGreen); }
void DrawButtonYellow(Canvas& c) { Button(c, kYellow); }
void DrawButtonBlue(Canvas& c) { Button(c, kBlue); }
void DrawButtonRed(Canvas& c) { Button(c, kRed); }
void DrawButtonGrey(Canvas& c) { Button(c, kGrey); }

void DrawPanel(Canvas& c) {
    const Vec2 h = Half(c);
    const float corner = 28, border = 9;
    c.Fill({-h.x, -h.y, h.x, h.y}, [&](Vec2 p) { return SdRoundBox(p, {0, 0}, h - Vec2{1, 1}, corner); },
           Gloss{kPanelEdge, kInk, InkWidth(c) * 0.6f, h.y, -h.y});
    c.Fill({-h.x, -h.y, h.x, h.y},
           [&](Vec2 p) { return SdRoundBox(p, {0, 0}, h - Vec2{1 + border, 1 + border}, corner - border); },
           [&](Vec2 p, float d) {
               // Warm paper, with a faint inner shadow under the border.
               const float shade = 1 - Smooth(0.0f, 8.0f, -d);
               return Mix(kPanel, Rgb(222, 214, 200), 0.6f * shade * Clamp01(0.5f + p.y / h.y));
           });
}

void DrawPopup(Canvas& c) {
    const Vec2 h = Half(c);
    c.Fill({-h.x, -h.y, h.x, h.y}, [&](Vec2 p) { return SdRoundBox(p, {0, 0}, h - Vec2{1, 1}, h.y * 0.5f); },
           [&](Vec2, float d) { return Mix(WithAlpha(kWhite, 0.5f), Rgb(24, 28, 52, 0.78f), Clamp01(-d - 1.5f)); });
}

// A list row's card: white to be tinted, rounded, with a faint rim that keeps it apart from a
// panel of nearly the same colour.
void DrawCard(Canvas& c) {
    const Vec2 h = Half(c);
    c.Fill({-h.x, -h.y, h.x, h.y}, [&](Vec2 p) { return SdRoundBox(p, {0, 0}, h - Vec2{1, 1}, 12); },
           [&](Vec2, float d) { return Mix(Rgb(222, 216, 204), kWhite, Clamp01(-d - 1.5f)); });
}

void DrawSlotTaken(Canvas& c) {
    // The slot's frame and floor without the parking cross, under an airplane.
    const Vec2 h = Half(c);
    const float ow = InkWidth(c) * 0.7f;
    c.Fill({-h.x, -h.y, h.x, h.y}, [&](Vec2 p) { return SdRoundBox(p, {0, 0}, h - Vec2{2, 2}, 16); },
           Gloss{kSlotEdge, Darker(kSlotEdge, 0.4f), ow, h.y, -h.y});
    // the recessed floor of the stand, lit from above
    c.Fill({-h.x, -h.y, h.x, h.y}, [&](Vec2 p) { return SdRoundBox(p, {0, 0}, h - Vec2{9, 9}, 11); },
           [&](Vec2 p, float d) {
               const float inner = Smooth(0.0f, 6.0f, -d);
               return Mix(Darker(kSlot, 0.25f), Mix(kSlot, Lighter(kSlot, 0.3f), Clamp01(0.5f - p.y / h.y * 0.5f)), inner);
           });
}

void DrawSlot(Canvas& c) {
    DrawSlotTaken(c);
    // and a parking cross in the middle of the empty stand
    const Vec2 h = Half(c);
    const float arm = h.x * 0.28f;
    c.Fill({-arm - 3, -arm - 3, arm + 3, arm + 3},
           [&](Vec2 p) { return std::min(SdCapsule(p, {-arm, 0}, {arm, 0}, 2.2f), SdCapsule(p, {0, -arm}, {0, arm}, 2.2f)); },
           Flat{WithAlpha(kWhite, 0.55f)});
}

void DrawMergeHintFrame(Canvas& c) {
    // The same-level highlight: a glowing golden frame that fits over a slot.
    const Vec2 h = Half(c);
    c.Fill({-h.x, -h.y, h.x, h.y}, [&](Vec2 p) { return std::abs(SdRoundBox(p, {0, 0}, h - Vec2{7, 7}, 14)) - 6; },
           [&](Vec2 p, float) {
               const float k = Clamp01(1 - std::abs(SdRoundBox(p, {0, 0}, h - Vec2{7, 7}, 14)) / 6);
               return WithAlpha(Mix(kYellow, kWhite, k * 0.6f), Smooth(0.0f, 1.0f, k));
           });
}

void DrawProgressBack(Canvas& c) {
    const Vec2 h = Half(c);
    c.Fill({-h.x, -h.y, h.x, h.y}, [&](Vec2 p) { return SdRoundBox(p, {0, 0}, h - Vec2{1, 1}, h.y - 1); },
           [&](Vec2 p, float d) {
               const Colour well = Mix(Rgb(40, 46, 80), Rgb(70, 78, 120), Clamp01(0.5f - p.y / h.y * 0.5f));
               return Mix(kInk, well, Clamp01(-d - InkWidth(c) * 0.6f));
           });
}

void DrawProgressFill(Canvas& c) {
    const Vec2 h = Half(c);
    const float inset = std::max(3.0f, InkWidth(c));
    const Vec2 half = h - Vec2{inset, inset};
    c.Fill({-h.x, -h.y, h.x, h.y}, [&](Vec2 p) { return SdRoundBox(p, {0, 0}, half, half.y); },
           Gloss{kGreen, Darker(kGreen, 0.3f), 1, half.y, -half.y});
    c.Fill({-h.x, 0, h.x, h.y}, [&](Vec2 p) { return SdRoundBox(p, {0, half.y * 0.45f}, {half.x - half.y, half.y * 0.22f}, half.y * 0.22f); },
           Shine{half.y * 0.7f, half.y * 0.2f, 0.6f});
}

void DrawRunway(Canvas& c) {
    // Tiles vertically: the centre dashes repeat four times over the height.
    const Vec2 h = Half(c);
    c.FillAll([&](Vec2 p, float) {
        const float grain = 0.03f * std::sin(p.y * 1.7f + p.x * 0.9f) * std::sin(p.x * 2.3f);
        Colour col = Lighter(kTarmac, 0.08f + grain);
        const float edge = h.x - std::abs(p.x);
        if (edge < 5) col = Darker(kTarmac, 0.35f);                           // curb
        else if (edge < 10) col = Rgb(250, 250, 250);                         // edge line
        const float period = float(c.height()) / 4;
        const float phase = std::fmod(p.y + h.y + period * 4, period);
        if (std::abs(p.x) < 3 && phase > period * 0.2f && phase < period * 0.7f) col = Rgb(255, 214, 80);
        return col;
    });
}

// The road round the loop, in the runway's style: tarmac with a dark curb and a white line along
// both edges. `lateral` is the distance from the road's middle; beyond its edges the road is clear.
Colour Road(float lateral, Vec2 p) {
    const float edge = track::kRoadWidth / 2 - std::abs(lateral);
    const float grain = 0.03f * std::sin(p.y * 1.7f + p.x * 0.9f) * std::sin(p.x * 2.3f);
    // Each band blends into the next over a pixel, so that the turns' edges are smooth.
    const Colour curbToLine = Mix(Darker(kTarmac, 0.35f), Rgb(250, 250, 250), Clamp01(edge - 2.5f));
    const Colour col = Mix(curbToLine, Lighter(kTarmac, 0.08f + grain), Clamp01(edge - 5.5f));
    return WithAlpha(col, Clamp01(edge + 0.5f));
}

// A straight, lying along x: it is cut square at both ends, where the turns take over.
void DrawRoadStraight(Canvas& c) { c.FillAll([](Vec2 p, float) { return Road(p.y, p); }); }

// Half a ring of the road, its centre on the picture's left edge (the right turn) or right edge (the
// left turn); cut straight along that edge, where the straights join it.
void RoadTurn(Canvas& c, float side) {
    const Vec2 centre{-side * Half(c).x, 0};
    c.FillAll([&](Vec2 p, float) { return Road(Length(p - centre) - track::kTurnRadius, p); });
}
void DrawRoadTurnRight(Canvas& c) { RoadTurn(c, 1); }
void DrawRoadTurnLeft(Canvas& c) { RoadTurn(c, -1); }

// The runway count's sign: a white airplane seen from above, nose up.
void DrawRunwayPlanes(Canvas& c) {
    const float s = c.width() / 48.0f;
    const Flat white{Rgb(255, 246, 214)};
    c.Fill({-5 * s, -21 * s, 5 * s, 22 * s}, [&](Vec2 p) { return SdRoundBox(p, {0, 0}, {3.5f * s, 20 * s}, 3.5f * s); },
           white);
    const std::vector<Vec2> wings = {{-21 * s, -1 * s}, {0, 10 * s}, {21 * s, -1 * s}, {21 * s, -5 * s}, {0, 1 * s}, {-21 * s, -5 * s}};
    c.Fill(BoundsOf(wings), [&](Vec2 p) { return SdPolygon(p, wings); }, white);
    const std::vector<Vec2> tail = {{-9 * s, -19 * s}, {0, -13 * s}, {9 * s, -19 * s}, {9 * s, -21 * s}, {-9 * s, -21 * s}};
    c.Fill(BoundsOf(tail), [&](Vec2 p) { return SdPolygon(p, tail); }, white);
}

void DrawFinishLine(Canvas& c) {
    const Vec2 h = Half(c);
    const float cell = float(c.height()) / 2;
    c.FillAll([&](Vec2 p, float) {
        const int cx = int(std::floor((p.x + h.x) / cell)), cy = int(std::floor((p.y + h.y) / cell));
        return (cx + cy) % 2 == 0 ? Rgb(250, 250, 250) : Rgb(30, 32, 40);
    });
}

void Switch(Canvas& c, bool on) {
    const Vec2 h = Half(c);
    const float ow = InkWidth(c) * 0.8f;
    const Colour track = on ? kGreen : kGrey;
    c.Fill({-h.x, -h.y, h.x, h.y}, [&](Vec2 p) { return SdRoundBox(p, {0, 0}, h - Vec2{1, 1}, h.y - 1); },
           Gloss{Darker(track, 0.05f), kInk, ow, -h.y, h.y});  // the track is sunk: dark at the top
    const Vec2 knob{on ? h.x - h.y : -(h.x - h.y), 0};
    c.Fill(CircleBounds(knob, h.y), [&](Vec2 p) { return SdCircle(p, knob, h.y - 5); },
           Gloss{kWhite, kInk, ow, knob.y + h.y, knob.y - h.y});
}
void DrawSwitchOn(Canvas& c) { Switch(c, true); }
void DrawSwitchOff(Canvas& c) { Switch(c, false); }

void Tab(Canvas& c, bool selected) {
    const Vec2 h = Half(c);
    const Colour colour = selected ? kBlue : Rgb(200, 212, 232);
    // Rounded at the top only: the box reaches below the picture's bottom edge.
    c.Fill({-h.x, -h.y, h.x, h.y}, [&](Vec2 p) { return SdRoundBox(p, {0, 0}, {h.x - 1, h.y + 20}, 16); },
           Gloss{colour, kInk, InkWidth(c) * 0.7f, h.y, -h.y});
}
void DrawTabOn(Canvas& c) { Tab(c, true); }
void DrawTabOff(Canvas& c) { Tab(c, false); }

void DrawTriangle(Canvas& c) {
    // Points down, under a selected tab.
    const Vec2 h = Half(c);
    const std::vector<Vec2> tri = {{-h.x + 1, h.y - 1}, {h.x - 1, h.y - 1}, {0, -h.y + 1}};
    c.Fill(BoundsOf(tri), [&](Vec2 p) { return SdPolygon(p, tri); }, Flat{kBlue});
}

void DrawBackground(Canvas& c) {
    const Vec2 h = Half(c);
    c.FillAll([&](Vec2 p, float) {
        const float k = Clamp01((p.y + h.y) / (2 * h.y));
        return Mix(Rgb(176, 226, 255), Rgb(74, 156, 236), k);
    });
}

// The hangar's floor under the slots, painted at half the size it is shown at (it is soft concrete
// and large): plates as large as the hangar's bays (170 x 103 on the screen, one slot standing on
// each; the columns part at the middle), darker under the doorway at the top. Opaque and, shown, as
// wide as the screen; ui/floor_edge is its crisp top edge.
void DrawHangarFloor(Canvas& c) {
    const Vec2 h = Half(c);
    const float s = float(c.width()) / 720;  // drawing units per screen unit
    const float bayWidth = 170 * s, bayHeight = 103 * s, seam = 1.5f * s, top = kFloorEdgeHeight * s;
    const Colour near = Rgb(112, 126, 158), far = Rgb(86, 98, 130);
    c.FillAll([&](Vec2 p, float) {
        const float depth = h.y - p.y - top;  // below the edge
        Colour col = Mix(near, far, Clamp01(depth / (2 * h.y)));
        // a soft shadow under the doorway, and a faint grain so the concrete is not flat
        col = Darker(col, 0.22f * (1 - Smooth(0.0f, 26.0f * s, depth)));
        col = Lighter(col, 0.025f * std::sin(p.x / s * 0.37f + p.y / s * 0.11f) * std::sin(p.y / s * 0.29f - p.x / s * 0.07f));
        // the plates' seams: a dark groove with a lit edge beside it
        const float gx = std::fmod(p.x + 4 * bayWidth, bayWidth), gy = std::fmod(depth + 2 * bayHeight - seam, bayHeight);
        if (gx < seam || gy < seam) col = Darker(col, 0.18f);
        else if (gx < 2 * seam || gy < 2 * seam) col = Lighter(col, 0.06f);
        return col;
    });
}

// The floor's top edge along the doorway, where the runway is: a dark lip over a hazard stripe of
// yellow and ink bands slanting down to the right.
void DrawFloorEdge(Canvas& c) {
    const Vec2 h = Half(c);
    const float lip = 3, band = 8;
    const Colour ink = Darker(kInk, 0.1f);
    c.FillAll([&](Vec2 p, float) {
        const float fromTop = h.y - p.y;
        if (fromTop < lip) return ink;
        return std::fmod(p.x + h.x - fromTop + 4 * band, 4 * band) < 2 * band ? kYellow : ink;
    });
}

// The dock along the bottom edge that the shop, the quick buy and the bin stand on, painted at half
// the size it is shown at: a deep tray with rounded top corners and a lit rim; it runs on below the
// screen's edge.
void DrawDock(Canvas& c) {
    const Vec2 h = Half(c);
    const float s = float(c.width()) / 720;  // drawing units per screen unit
    const float corner = 30 * s, ow = 3.2f * s;
    const auto tray = [&](Vec2 p) { return SdRoundBox(p, {0, -corner}, {h.x - s, h.y - s + corner}, corner); };
    c.Fill({-h.x, -h.y, h.x, h.y}, tray, [&](Vec2 p, float d) {
        const float inside = -d;
        Colour col = Mix(Rgb(36, 44, 82), Rgb(62, 76, 128), Clamp01((p.y + h.y) / (2 * h.y)));
        col = Lighter(col, 0.28f * (1 - Smooth(0.0f, 3.0f * s, inside - ow)));  // the lit rim
        return Mix(kInk, col, Clamp01((inside - ow) / c.pixel() + 0.5f));
    });
}

}  // namespace

const std::vector<SpriteRecipe>& WidgetRecipes() {
    static const std::vector<SpriteRecipe> recipes = {
        {"ui/square", 4, 4, DrawSquare},
        {"ui/button", 192, 80, DrawButton},
        {"ui/button_green", 192, 80, DrawButtonGreen},
        {"ui/button_yellow", 192, 80, DrawButtonYellow},
        {"ui/button_blue", 192, 80, DrawButtonBlue},
        {"ui/button_red", 192, 80, DrawButtonRed},
        {"ui/button_grey", 192, 80, DrawButtonGrey},
        {"ui/panel", 256, 256, DrawPanel},
        {"ui/popup", 256, 72, DrawPopup},
        {"ui/card", 256, 56, DrawCard},
        {"ui/slot", 112, 112, DrawSlot},
        {"ui/slot_taken", 112, 112, DrawSlotTaken},
        {"ui/alikebox", 112, 112, DrawMergeHintFrame},
        {"ui/progress_back", 256, 32, DrawProgressBack},
        {"ui/progress_fill", 256, 32, DrawProgressFill},
        {"ui/runway", 64, 256, DrawRunway},
        {"ui/road", track::kRoadStraightPixels, static_cast<int>(track::kRoadWidth), DrawRoadStraight},
        {"ui/road_turn_right", track::kRoadTurnPixels, 2 * track::kRoadTurnPixels, DrawRoadTurnRight},
        {"ui/road_turn_left", track::kRoadTurnPixels, 2 * track::kRoadTurnPixels, DrawRoadTurnLeft},
        {"ui/runway_planes", 48, 48, DrawRunwayPlanes},
        {"ui/finish_line", 128, 32, DrawFinishLine},
        {"ui/switch_on", 96, 48, DrawSwitchOn},
        {"ui/switch_off", 96, 48, DrawSwitchOff},
        {"ui/tab_on", 160, 64, DrawTabOn},
        {"ui/tab_off", 160, 64, DrawTabOff},
        {"ui/triangle", 32, 16, DrawTriangle},
        {"ui/background", 64, 256, DrawBackground},
        {"ui/hangar_floor", 360, 286, DrawHangarFloor},
        {"ui/floor_edge", 720, int(kFloorEdgeHeight), DrawFloorEdge},
        {"ui/dock", 360, 58, DrawDock},
    };
    return recipes;
}

}  // namespace sky::art

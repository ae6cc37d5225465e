// Items, currencies, medals and effects.
#include <cmath>
#include <numbers>

#include "scene/art/ArtKit.h"

namespace sky::art {

// Paints interface pictures as stacks of filled shapes, with later fills landing on top of earlier
// ones, so the order of calls is the stacking order. Most draw functions turn the canvas width
// into a scale and place their shapes in design units around the centre. Small helpers pair a
// distance function and its bounds with a glossy inked paint; special effects pass their own paint
// to the canvas instead. The table at the end ties each sprite key and size to its draw function,
// and nothing but the canvas passes between the steps.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points, float turn) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Starts a quarter turn from the x axis, so the first point is straight up. With 5 points
        // the loop makes 10 corners 36 degrees apart, running counterclockwise; a positive turn
        // shifts them the same way.
        const float a = std::numbers::pi_v<float> / 2 + turn + float(i) * std::numbers::pi_v<float> / float(points);
        // Even corners are tips and odd ones notches, which is why the loop needs twice as many
        // corners as points.
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return pts;
}

// The first corner is at the top and the rest follow counterclockwise, so 4 sides give a diamond
// standing on its corner, and a turn of pi / 4 makes it a level square. A side count of zero or
// less gives an empty list.
std::vector<Vec2> RegularPolygon(Vec2 centre, float radius, int sides, float turn) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        const float a = std::numbers::pi_v<float> / 2 + turn + float(i) * 2 * std::numbers::pi_v<float> / float(sides);
        pts.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return pts;
}

namespace {
using namespace palette;

// Subtracting `round` from the distance pushes the edge outwards and rounds the corners, so the
// shape ends up larger than its points. The bounds grow by the same amount to keep enclosing it,
// and the gloss runs over that grown height.
void Poly(Canvas& c, const std::vector<Vec2>& pts, Colour colour, float round = 0) {
    const float ow = InkWidth(c);
    const Bounds b = BoundsOf(pts).Grown(round);
    c.Fill(b, [&](Vec2 p) { return SdPolygon(p, pts) - round; }, Gloss{colour, kInk, ow, b.y1, b.y0});
}
// The ink outline lies inside the radius, because Gloss measures it inwards from the edge. Its
// width comes from the canvas and not from the disc: 2.24 on a 64 pixel picture, held at 1.6 on a
// 32 pixel one and at 4 on the 384 pixel wheel.
void Disc(Canvas& c, Vec2 centre, float r, Colour colour) {
    c.Fill(CircleBounds(centre, r), [&](Vec2 p) { return SdCircle(p, centre, r); },
           Gloss{colour, kInk, InkWidth(c), centre.y + r, centre.y - r});
}
// `half` holds half extents, so {40, 34} makes a box 80 wide and 68 high around the centre.
void RoundRect(Canvas& c, Vec2 centre, Vec2 half, float corner, Colour colour) {
    c.Fill({centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y},
           [&](Vec2 p) { return SdRoundBox(p, centre, half, corner); },
           Gloss{colour, kInk, InkWidth(c), centre.y + half.y, centre.y - half.y});
}
// `r` is half the thickness, and the round caps reach that far past both end points. The bounds
// therefore grow by `r` on each side, which also keeps a perfectly level or upright stroke from
// having empty bounds.
void Stroke(Canvas& c, Vec2 a, Vec2 b, float r, Colour colour) {
    const Bounds bb{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
    c.Fill(bb, [&](Vec2 p) { return SdCapsule(p, a, b, r); }, Gloss{colour, kInk, InkWidth(c), bb.y1, bb.y0});
}
// Has no outline and fades from `strength` at its top to nothing at its bottom, so the middle
// shows half the strength. Call it after the shapes it should lie on.
void ShineEllipse(Canvas& c, Vec2 centre, Vec2 r, float strength = 0.6f) {
    c.Fill({centre.x - r.x, centre.y - r.y, centre.x + r.x, centre.y + r.y},
           [&](Vec2 p) { return SdEllipse(p, centre, r); }, Shine{centre.y + r.y, centre.y - r.y, strength});
}
// A soft light without an outline: bright core fading to nothing at radius r.
void SoftGlow(Canvas& c, Vec2 centre, float r, Colour colour, float power = 1.6f) {
    c.Fill(CircleBounds(centre, r), [&](Vec2 p) { return SdCircle(p, centre, r); }, [&](Vec2 p, float) {
        // Falls evenly from 1 at the centre to 0 at the radius, so the light ends without a
        // visible edge.
        const float k = Clamp01(1 - Length(p - centre) / r);
        // The colour's own alpha is the peak, and `power` bends the fall: halfway out, 1.6 leaves
        // about a third of the peak and 2 leaves a quarter.
        return WithAlpha(colour, colour.a * std::pow(k, power));
    });
}

// Works in units of a 112 wide picture and paints back to front. The lid spans 10 to 34 and so
// covers the top of the box, which ends at 20; the knot comes after the lid and the loops to hide
// where they meet.
void GiftBox(Canvas& c, Colour box, Colour ribbon) {
    const float s = c.width() / 112.0f;
    // bow loops behind the lid
    for (const float sign : {1.0f, -1.0f}) {
        // The sign mirrors one loop into the other. Each is 17 wide either side of 15, so both
        // cross the middle by 2 units and leave no gap under the knot.
        const Vec2 centre{sign * 15 * s, 34 * s};
        c.Fill(CircleBounds(centre, 18 * s), [&](Vec2 p) { return SdEllipse(p, centre, {17 * s, 12 * s}); },
               Gloss{ribbon, kInk, InkWidth(c), centre.y + 12 * s, centre.y - 12 * s});
        // The hole sits 3 units further out than its loop, which leaves the band 13 units thick
        // towards the knot and 7 at the outer end.
        const Vec2 hole = centre + Vec2{sign * 3 * s, 0};
        c.Fill(CircleBounds(hole, 8 * s), [&](Vec2 p) { return SdEllipse(p, hole, {7 * s, 4 * s}); },
               Flat{Darker(ribbon, 0.45f)});
    }
    RoundRect(c, {0, -14 * s}, {40 * s, 34 * s}, 6 * s, box);                    // box
    RoundRect(c, {0, -14 * s}, {9 * s, 34 * s}, 2 * s, ribbon);                  // ribbon down
    RoundRect(c, {0, 22 * s}, {48 * s, 12 * s}, 6 * s, Lighter(box, 0.08f));     // lid
    RoundRect(c, {0, 22 * s}, {10 * s, 12 * s}, 2 * s, ribbon);                  // ribbon over the lid
    Disc(c, {0, 34 * s}, 8 * s, ribbon);                                         // knot
    ShineEllipse(c, {-26 * s, 27 * s}, {12 * s, 3.5f * s});
    ShineEllipse(c, {-28 * s, -2 * s}, {4 * s, 12 * s}, 0.35f);
}

void DrawBox(Canvas& c) { GiftBox(c, kRed, kYellow); }
void DrawShopBox(Canvas& c) { GiftBox(c, kBlue, Rgb(255, 240, 120)); }

void DrawCoin(Canvas& c) {
    const float s = c.width() / 64.0f;
    // The dark disc lies 3 units below the bright one painted next, so a crescent of it stays
    // visible along the lower edge as the coin's thickness.
    Disc(c, {0, -1.5f * s}, 28 * s, Darker(kGold, 0.25f));  // the edge, seen a little from above
    Disc(c, {0, 1.5f * s}, 28 * s, kGold);
    const float ring = 20 * s;
    // Taking the absolute distance to a circle and subtracting 1.4 turns the disc into a ring 2.8
    // units thick, centred on radius 20. The bounds reach past 20 to hold its outer half.
    c.Fill(CircleBounds({0, 1.5f * s}, ring + 2), [&](Vec2 p) { return std::abs(SdCircle(p, {0, 1.5f * s}, ring)) - 1.4f * s; },
           Flat{Darker(kGold, 0.3f)});
    const auto star = StarPoints({0, 1.5f * s}, 13 * s, 5.5f * s, 5);
    c.Fill(BoundsOf(star).Grown(1), [&](Vec2 p) { return SdPolygon(p, star) - 0.8f * s; },
           Gloss{Lighter(kGold, 0.35f), Darker(kGold, 0.35f), 1.4f * s, 14 * s, -12 * s});
    ShineEllipse(c, {-11 * s, 15 * s}, {7 * s, 4 * s});
}

void DrawDiamond(Canvas& c) {
    const float s = c.width() / 64.0f;
    const std::vector<Vec2> gem = {{-18 * s, 20 * s}, {18 * s, 20 * s}, {28 * s, 8 * s}, {0, -26 * s}, {-28 * s, 8 * s}};
    // The facets below are flat translucent layers, so the gradient and ink of this body show
    // through them. It has to be painted first.
    Poly(c, gem, kCyan, 1.5f * s);
    // facets: the table on top and the lit left face
    const std::vector<Vec2> table = {{-10 * s, 17 * s}, {10 * s, 17 * s}, {16 * s, 8 * s}, {-16 * s, 8 * s}};
    c.Fill(BoundsOf(table), [&](Vec2 p) { return SdPolygon(p, table); }, Flat{WithAlpha(kWhite, 0.55f)});
    const std::vector<Vec2> left = {{-24 * s, 6 * s}, {-8 * s, 6 * s}, {0, -22 * s}};
    c.Fill(BoundsOf(left), [&](Vec2 p) { return SdPolygon(p, left); }, Flat{WithAlpha(kWhite, 0.3f)});
    // Mirrors the left facet but darkens instead of lightening, so the light seems to come from
    // the left.
    const std::vector<Vec2> right = {{24 * s, 6 * s}, {8 * s, 6 * s}, {0, -22 * s}};
    c.Fill(BoundsOf(right), [&](Vec2 p) { return SdPolygon(p, right); }, Flat{WithAlpha(Rgb(20, 80, 200), 0.35f)});
}

void DrawStar(Canvas& c) {
    const float s = c.width() / 64.0f;
    // The upper tip is at 28, and the 2.5 of rounding brings it to 30.5, still inside the 32 units
    // from the centre to the picture's edge.
    const auto star = StarPoints({0, -1 * s}, 29 * s, 13 * s, 5);
    Poly(c, star, kYellow, 2.5f * s);
    ShineEllipse(c, {-5 * s, 8 * s}, {6 * s, 4 * s});
}

// `glow` sets both the halo and the strength of the shine. At 0 the halo is skipped and the shine
// drops to 0.35, which makes an unlit lamp; at 0.8 the shine is 0.91. The halo reaches 16 units,
// the full half width of the picture, around a lens of 9.
void Lamp(Canvas& c, Colour light, float glow) {
    const float s = c.width() / 32.0f;
    if (glow > 0) SoftGlow(c, {0, 0}, 16 * s, WithAlpha(light, glow));
    Disc(c, {0, 0}, 9 * s, light);
    ShineEllipse(c, {-3 * s, 3.5f * s}, {3 * s, 2 * s}, 0.7f * (0.5f + glow));
}
void DrawLampOn(Canvas& c) { Lamp(c, Rgb(255, 230, 80), 0.8f); }
void DrawLampOff(Canvas& c) { Lamp(c, Rgb(96, 104, 124), 0); }
// The three chase lamps step down in glow from 1.0 through 0.6 to 0.3 while their colour goes from
// near white to dull orange, so a row of them reads as a fading trail.
void DrawLampHead(Canvas& c) { Lamp(c, Rgb(255, 255, 210), 1.0f); }
void DrawLampMid(Canvas& c) { Lamp(c, Rgb(255, 200, 70), 0.6f); }
void DrawLampTail(Canvas& c) { Lamp(c, Rgb(230, 140, 60), 0.3f); }

void DrawLock(Canvas& c) {
    const float s = c.width() / 64.0f;
    // The shackle is a ring whose lower part is cut off at y = 4 by the max. The body painted next
    // reaches up to 7 and hides the two cut ends, so keep the cut below the body's top.
    c.Fill({-18 * s, 0, 18 * s, 30 * s},
           [&](Vec2 p) { return std::max(std::abs(SdCircle(p, {0, 12 * s}, 13 * s)) - 4.5f * s, 4 * s - p.y); },
           Gloss{kSilver, kInk, InkWidth(c), 30 * s, 0});
    RoundRect(c, {0, -10 * s}, {22 * s, 17 * s}, 5 * s, kGold);
    // The keyhole is this disc plus the slot below, in the same dark gold. They overlap between
    // -12 and -8 so that they read as one opening.
    Disc(c, {0, -7 * s}, 5 * s, Darker(kGold, 0.6f));
    c.Fill({-3 * s, -20 * s, 3 * s, -7 * s}, [&](Vec2 p) { return SdRoundBox(p, {0, -14 * s}, {2.2f * s, 6 * s}, 1.5f * s); },
           Flat{Darker(kGold, 0.6f)});
    ShineEllipse(c, {-12 * s, 0}, {5 * s, 3 * s});
}

void DrawRecycle(Canvas& c) {
    const float s = c.width() / 96.0f;
    // The sides taper from 28 at the top to 22 at the bottom. Rounding widens the top to 32, which
    // the lid overhangs at 36; the lid also starts at 22, below the bin's rounded top, so no gap
    // shows.
    const std::vector<Vec2> bin = {{-28 * s, 22 * s}, {28 * s, 22 * s}, {22 * s, -40 * s}, {-22 * s, -40 * s}};
    Poly(c, bin, kGreen, 4 * s);
    for (const float x : {-11.0f, 0.0f, 11.0f}) {
        c.Fill({(x - 3) * s, -34 * s, (x + 3) * s, 16 * s},
               [&](Vec2 p) { return SdCapsule(p, {x * s, 12 * s}, {x * 0.85f * s, -30 * s}, 2.6f * s); },
               Flat{Darker(kGreen, 0.35f)});
    }
    RoundRect(c, {0, 29 * s}, {36 * s, 7 * s}, 4 * s, Lighter(kGreen, 0.1f));  // lid
    RoundRect(c, {0, 39 * s}, {10 * s, 5 * s}, 3 * s, Lighter(kGreen, 0.1f));  // handle
    ShineEllipse(c, {-18 * s, 32 * s}, {10 * s, 2.5f * s});
}

void DrawClose(Canvas& c) {
    const float s = c.width() / 64.0f;
    Disc(c, {0, 0}, 28 * s, kRed);
    // The sign flips both ends of the stroke, giving the two diagonals of the cross. One square of
    // bounds serves both, since 11 plus the 4.5 radius stays within 16.
    for (const float sign : {1.0f, -1.0f}) {
        const Vec2 a{-11 * s, sign * 11 * s}, b{11 * s, -sign * 11 * s};
        c.Fill({-16 * s, -16 * s, 16 * s, 16 * s}, [&](Vec2 p) { return SdCapsule(p, a, b, 4.5f * s); }, Flat{kWhite});
    }
    ShineEllipse(c, {-9 * s, 15 * s}, {9 * s, 4.5f * s}, 0.45f);
}

void DrawSpeed(Canvas& c) {
    const float s = c.width() / 64.0f;
    Disc(c, {0, 0}, 28 * s, kOrange);
    // The corners run once around the bolt, doubling back at y = -2 on the left and y = 4 on the
    // right to make the zigzag. Reordering them would cross the outline.
    const std::vector<Vec2> bolt = {{4 * s, 22 * s}, {-12 * s, -2 * s}, {-1 * s, -2 * s},
                                    {-5 * s, -22 * s}, {12 * s, 4 * s}, {1 * s, 4 * s}};
    Poly(c, bolt, kYellow, 1 * s);
    ShineEllipse(c, {-9 * s, 15 * s}, {9 * s, 4.5f * s}, 0.4f);
}

void DrawNeedle(Canvas& c) {
    // Pivot at the picture's centre, tip pointing up: rotate the sprite to move the needle.
    const float s = c.width() / 96.0f;
    // The widest part lies on the pivot and a short tail runs below it. The two discs painted
    // afterwards, on the same point, cover that joint.
    const std::vector<Vec2> needle = {{0, 44 * s}, {5 * s, 0}, {0, -8 * s}, {-5 * s, 0}};
    Poly(c, needle, kRed, 1 * s);
    Disc(c, {0, 0}, 8 * s, kInk);
    Disc(c, {0, 0}, 3.5f * s, kGrey);
}

void DrawWheel(Canvas& c) {
    const float s = c.width() / 384.0f;
    const float r = 180 * s;
    Disc(c, {0, 0}, r, Rgb(120, 70, 200));
    // Listed clockwise from the top cell: red is at the top and blue a quarter turn on. The count
    // of 8 is also built into the angles and the modulo below, so they must change together.
    const Colour cells[8] = {kRed, kYellow, kBlue, kGreen, kOrange, kCyan, kPink, kPurple};
    const float inner = 156 * s;
    c.Fill(CircleBounds({0, 0}, inner), [&](Vec2 p) { return SdCircle(p, {0, 0}, inner); }, [&](Vec2 p, float d) {
        // 0 at the top, clockwise, turned half a cell so that the first cell is centred at the top.
        float a = std::atan2(p.x, p.y) + std::numbers::pi_v<float> / 8;
        // Brings the angle into one positive turn. A point straight left starts at -90 degrees,
        // becomes -67.5 after the half cell and 292.5 here, which is 6.5 cells and picks entry 6,
        // pink.
        if (a < 0) a += 2 * std::numbers::pi_v<float>;
        const float cell = a / (std::numbers::pi_v<float> / 4);
        // The modulo catches a tiny negative angle that rounds up to a full turn, which would
        // otherwise index entry 8, past the end of the array.
        const int i = int(cell) % 8;
        // The share of a cell to its nearer border, times the cell's angle and the radius, is a
        // distance along the arc. That keeps the seams equally wide from hub to rim, where a plain
        // angle would make them spread outwards.
        const float seam = std::min(cell - std::floor(cell), std::ceil(cell) - cell) * (std::numbers::pi_v<float> / 4) * Length(p);
        Colour col = Mix(Lighter(cells[i], 0.25f), cells[i], Clamp01(Length(p) / inner));
        // White within 1 unit of a border, blending into the cell's colour by 2.5.
        col = Mix(kWhite, col, Smooth(1.0f, 2.5f, seam / s));
        return Mix(kInk, col, Clamp01((-d - 2.5f * s) + 0.5f));
    });
    // The bulbs sit at radius 168, midway between the cells' edge at 156 and the rim at 180. At
    // 22.5 degrees apart, even ones stand over cell centres and odd ones over seams, and the even
    // count lets the two colours alternate all the way round.
    for (int i = 0; i < 16; ++i) {  // bulbs around the rim
        const float a = float(i) * std::numbers::pi_v<float> / 8;
        const Vec2 at{std::sin(a) * 168 * s, std::cos(a) * 168 * s};
        const float bulb = 7 * s;
        c.Fill(CircleBounds(at, bulb), [&](Vec2 p) { return SdCircle(p, at, bulb); },
               Gloss{i % 2 ? kWhite : Rgb(255, 236, 120), kInk, 1.5f, at.y + bulb, at.y - bulb});
    }
    // The hub comes last because it covers the point where all the seams run together.
    Disc(c, {0, 0}, 26 * s, kGold);
    ShineEllipse(c, {-8 * s, 10 * s}, {10 * s, 6 * s});
}

void WheelCell(Canvas& c, bool lit) {
    // One 45-degree cell with its point at the bottom centre, opening upwards.
    const float h = float(c.height()) / 2;
    // A 160 high picture gives 156, the radius of the coloured cells in DrawWheel. The 4 pixels
    // taken off leave a margin of 2 below the point and 2 above the arc.
    const float r = float(c.height()) - 4;
    std::vector<Vec2> pts = {{0, -h + 2}};
    // Twelve steps of 3.75 degrees, from -22.5 to 22.5, stand in for the arc. At radius 156 the
    // straight pieces stray from the true curve by less than a tenth of a pixel.
    for (int i = 0; i <= 12; ++i) {
        const float a = -std::numbers::pi_v<float> / 8 + float(i) * std::numbers::pi_v<float> / 4 / 12;
        pts.push_back({std::sin(a) * r, -h + 2 + std::cos(a) * r});
    }
    const Colour col = lit ? Rgb(255, 246, 170) : WithAlpha(kWhite, 0.0f);
    c.Fill(BoundsOf(pts), [&](Vec2 p) { return SdPolygon(p, pts); }, [&](Vec2, float d) {
        // 1 on the border, falling to 0 by 6 pixels inside.
        const float edge = 1 - Smooth(0.0f, 6.0f, -d);
        // The border raises the alpha from 0.55 to 1 when lit and from 0.1 to 0.6 when not, so
        // whatever lies under the cell still shows through its middle.
        return lit ? WithAlpha(Mix(col, kWhite, edge), 0.55f + 0.45f * edge) : WithAlpha(kWhite, 0.1f + 0.5f * edge);
    });
}

void DrawWheelCell(Canvas& c) { WheelCell(c, false); }
void DrawWheelCellLit(Canvas& c) { WheelCell(c, true); }

void DrawWheelPointer(Canvas& c) {
    // Points down, onto the wheel's top cell.
    const float s = c.width() / 64.0f;
    // The scale comes from the width, but the picture is 96 high, so y may run to 48 either way
    // while x stops at 32.
    const std::vector<Vec2> arrow = {{-20 * s, 26 * s}, {20 * s, 26 * s}, {0, -44 * s}};
    Poly(c, arrow, kRed, 5 * s);
    Disc(c, {0, 20 * s}, 8 * s, kGold);
}

void Medal(Canvas& c, Colour metal) {
    const float s = c.width() / 64.0f;
    // The second pass mirrors the blue ribbon into a red one that lies over it. Their lower ends
    // cross the middle line by 4 units, and the disc, which reaches up to 14, covers them.
    for (const float sign : {1.0f, -1.0f}) {
        const std::vector<Vec2> ribbon = {{sign * 4 * s, 30 * s}, {sign * 18 * s, 30 * s}, {sign * 8 * s, 0}, {sign * -4 * s, 4 * s}};
        Poly(c, ribbon, sign > 0 ? kBlue : kRed, 1 * s);
    }
    Disc(c, {0, -8 * s}, 22 * s, metal);
    c.Fill(CircleBounds({0, -8 * s}, 17 * s), [&](Vec2 p) { return std::abs(SdCircle(p, {0, -8 * s}, 15 * s)) - 1.2f * s; },
           Flat{Darker(metal, 0.3f)});
    const auto star = StarPoints({0, -8 * s}, 10 * s, 4.5f * s, 5);
    c.Fill(BoundsOf(star).Grown(1), [&](Vec2 p) { return SdPolygon(p, star) - 0.6f * s; }, Flat{Lighter(metal, 0.45f)});
    ShineEllipse(c, {-8 * s, 3 * s}, {6 * s, 3.5f * s});
}
void DrawMedalGold(Canvas& c) { Medal(c, kGold); }
void DrawMedalSilver(Canvas& c) { Medal(c, kSilver); }
void DrawMedalBronze(Canvas& c) { Medal(c, kBronze); }

void DrawLevelBadge(Canvas& c) {
    const float s = c.width() / 64.0f;
    // Twelve points with close radii, 30 and 25, give a serrated edge instead of a star. Rounding
    // brings the tips to 31.5, just inside the picture.
    const auto burst = StarPoints({0, 0}, 30 * s, 25 * s, 12);
    Poly(c, burst, kYellow, 1.5f * s);
    Disc(c, {0, 0}, 20 * s, kBlue);
    ShineEllipse(c, {-5 * s, 9 * s}, {11 * s, 5 * s}, 0.4f);
}

void DrawFinger(Canvas& c) {
    // A pointing hand, fingertip at the top centre of the picture.
    const float s = c.width() / 96.0f;
    const Colour skin = Rgb(255, 214, 170);
    // The finger runs down into the fist, which is painted over its lower end to hide the joint.
    // The round cap puts the fingertip at 43 of the 48 units above the centre.
    Stroke(c, {0, 34 * s}, {0, 0}, 9 * s, skin);                      // index finger
    RoundRect(c, {9 * s, -18 * s}, {22 * s, 22 * s}, 12 * s, skin);   // fist
    // These heights are unscaled design units; the scale is applied where they are used below.
    for (const float y : {-2.0f, -14.0f, -26.0f}) {
        c.Fill({16 * s, (y - 6) * s, 32 * s, (y + 6) * s},
               [&](Vec2 p) { return SdCapsule(p, {20 * s, y * s}, {27 * s, y * s}, 1.3f * s); }, Flat{Darker(skin, 0.3f)});
    }
    Stroke(c, {-12 * s, -8 * s}, {-20 * s, 6 * s}, 7 * s, skin);      // thumb
    RoundRect(c, {9 * s, -40 * s}, {17 * s, 6 * s}, 3 * s, kBlue);    // cuff
    ShineEllipse(c, {-3 * s, 34 * s}, {3.5f * s, 5 * s}, 0.6f);
}

// The radius is half the width, so the light has faded to nothing where it meets the picture's
// sides and no square edge shows.
void DrawGlow(Canvas& c) { SoftGlow(c, {0, 0}, c.width() / 2.0f, Rgb(255, 248, 200), 2.0f); }

void DrawRing(Canvas& c) {
    const float r = c.width() / 2.0f - 8, w = c.width() / 20.0f;
    c.Fill(CircleBounds({0, 0}, r + w * 2), [&](Vec2 p) { return std::abs(SdCircle(p, {0, 0}, r)) - w * 2; },
           [&](Vec2 p, float) {
               // 1 on the circle and 0 at a distance of 2w on either side. It whitens the crest,
               // and its square sets the alpha, so halfway out a quarter of the opacity is left.
               const float k = Clamp01(1 - std::abs(Length(p) - r) / (w * 2));
               return WithAlpha(Mix(Rgb(255, 236, 140), kWhite, k), k * k);
           });
}

// The tutorial's spotlight: a pool of light with a bright rim, laid over the dimmed screen under the
// thing to use.
void DrawSpotlight(Canvas& c) {
    const float r = c.width() / 2.0f - 4, rim = r * 0.86f, w = c.width() / 64.0f;
    c.Fill(CircleBounds({0, 0}, r), [&](Vec2 p) { return SdCircle(p, {0, 0}, r); }, [&](Vec2 p, float) {
        const float d = Length(p);
        // Alpha 0.6 in the middle, easing to 0.42 at the rim.
        const float pool = 0.42f + 0.18f * (1 - Clamp01(d / rim));      // the lit inside
        // Starts at 0.5 on the rim and falls to 0 at the outer radius, along a square curve that
        // drops quickly at first.
        const float halo = 0.5f * std::pow(Clamp01((r - d) / (r - rim)), 2.0f);  // fading outside the rim
        return WithAlpha(Rgb(255, 252, 228), d <= rim ? pool : halo);
    });
    // Painted after the pool because it covers the step from 0.42 to 0.5 where the pool and halo
    // meet.
    c.Fill(CircleBounds({0, 0}, rim + w * 2), [&](Vec2 p) { return std::abs(SdCircle(p, {0, 0}, rim)) - w; },
           Flat{WithAlpha(kWhite, 0.95f)});
}

void DrawSparkle(Canvas& c) {
    const float s = c.width() / 32.0f;
    SoftGlow(c, {0, 0}, 16 * s, WithAlpha(Rgb(255, 250, 210), 0.6f), 2.5f);
    // An inner radius a fifth of the outer one pulls the sides in sharply, leaving four thin
    // spikes.
    const auto star = StarPoints({0, 0}, 15 * s, 3 * s, 4);
    c.Fill(BoundsOf(star), [&](Vec2 p) { return SdPolygon(p, star); }, [&](Vec2 p, float) {
        return Mix(kWhite, Rgb(255, 230, 120), Clamp01(Length(p) / (15 * s)));
    });
}

void DrawFlash(Canvas& c) {
    const float r = c.width() / 2.0f;
    SoftGlow(c, {0, 0}, r, WithAlpha(Rgb(255, 246, 190), 0.9f), 1.5f);
    // The rays end at 0.95 of the radius, where their alpha is down to about 0.035, so the tips
    // melt into the glow painted under them.
    const auto rays = StarPoints({0, 0}, r * 0.95f, r * 0.2f, 8);
    c.Fill(BoundsOf(rays), [&](Vec2 p) { return SdPolygon(p, rays); }, [&](Vec2 p, float) {
        return WithAlpha(kWhite, 0.7f * Clamp01(1 - Length(p) / r));
    });
}

// Twelve soft rays fanning out from the middle, behind a celebrated airplane or level, a quarter of
// their spacing off the axes (none points straight up at the title).
void DrawRays(Canvas& c) {
    constexpr float kStep = 2 * std::numbers::pi_v<float> / 12;
    const float r = c.width() / 2.0f;
    c.Fill(CircleBounds({0, 0}, r), [&](Vec2 p) { return SdCircle(p, {0, 0}, r); }, [&](Vec2 p, float) {
        const float d = Length(p);
        // A quarter step is 7.5 degrees, so the rays lie at 7.5, 37.5, 67.5, 97.5 and so on. For a
        // point at 50 degrees this gives 42.5, and the next line leaves 12.5, its angle from the
        // ray at 37.5.
        float a = std::atan2(p.y, p.x) - kStep / 4;
        a -= kStep * std::round(a / kStep);  // from the middle of the nearest ray
        // Wedges with soft sides, a little wider than they would be at the very middle.
        const float side = std::abs(a) * d - 0.03f * r;
        // The soft side widens with distance, from 0.027 of the radius at the middle to 0.117 at
        // the edge, so the rays blur more the further they reach.
        const float ray = 1 - Smooth(0.0f, 0.09f * r * (0.3f + d / r), side);
        // The second factor clears the middle, where the rays would merge into a solid blot; the
        // first brings them to nothing at the edge.
        const float fade = std::pow(Clamp01(1 - d / r), 0.9f) * Smooth(0.0f, 0.18f * r, d);
        return WithAlpha(Mix(Rgb(255, 236, 150), Rgb(255, 176, 40), Clamp01(d / r * 1.6f)), ray * fade);
    });
}

void DrawCheck(Canvas& c) {
    const float s = c.width() / 64.0f;
    Disc(c, {0, 0}, 28 * s, kGreen);
    // `b` is the elbow shared by both strokes. The min below joins them into one shape, so the
    // corner has no seam.
    const Vec2 a{-13 * s, 1 * s}, b{-4 * s, -10 * s}, e{14 * s, 11 * s};
    c.Fill({-20 * s, -16 * s, 20 * s, 18 * s},
           [&](Vec2 p) { return std::min(SdCapsule(p, a, b, 4.5f * s), SdCapsule(p, b, e, 4.5f * s)); }, Flat{kWhite});
    ShineEllipse(c, {-9 * s, 15 * s}, {9 * s, 4.5f * s}, 0.4f);
}

void DrawBadgeDot(Canvas& c) {
    const float s = c.width() / 32.0f;
    // The white disc stays 3.5 units wider than the red one above it, which sets the dot off from
    // whatever it is laid on.
    c.Fill(CircleBounds({0, 0}, 15 * s), [&](Vec2 p) { return SdCircle(p, {0, 0}, 14.5f * s); }, Flat{kWhite});
    c.Fill(CircleBounds({0, 0}, 11 * s), [&](Vec2 p) { return SdCircle(p, {0, 0}, 11 * s); },
           Gloss{kRed, Darker(kRed, 0.3f), 1, 11 * s, -11 * s});
    ShineEllipse(c, {-3 * s, 5 * s}, {5 * s, 2.5f * s});
}

// A clipboard with a list of ticked lines: the tasks.
void DrawTask(Canvas& c) {
    const float s = c.width() / 64.0f;
    RoundRect(c, {0, -3 * s}, {22 * s, 27 * s}, 5 * s, kOrange);
    RoundRect(c, {0, -5 * s}, {17 * s, 21 * s}, 3 * s, kPanel);
    RoundRect(c, {0, 24 * s}, {10 * s, 5 * s}, 2.5f * s, kSilver);
    for (int i = 0; i < 3; ++i) {
        // The rows fall at 7, -5 and -17, inside the sheet, which spans -26 to 16.
        const float y = 7 * s - float(i) * 12 * s;
        const Vec2 a{-12 * s, y}, b{-9 * s, y - 3.5f * s}, e{-4 * s, y + 3 * s};
        c.Fill({-15 * s, y - 7 * s, -1 * s, y + 6 * s},
               [&](Vec2 p) { return std::min(SdCapsule(p, a, b, 1.8f * s), SdCapsule(p, b, e, 1.8f * s)); }, Flat{kGreen});
        c.Fill({1 * s, y - 3 * s, 14 * s, y + 3 * s}, [&](Vec2 p) { return SdCapsule(p, {3 * s, y}, {12 * s, y}, 1.8f * s); },
               Flat{kGrey});
    }
    ShineEllipse(c, {-12 * s, 18 * s}, {6 * s, 3 * s}, 0.4f);
}

// A tied sack of money with a coin on it: the diamond shop's money packs.
void DrawMoneyBag(Canvas& c) {
    const float s = c.width() / 64.0f;
    c.Fill({-26 * s, -28 * s, 26 * s, 14 * s}, [&](Vec2 p) { return SdEllipse(p, {0, -8 * s}, {25 * s, 20 * s}); },
           Gloss{kBronze, kInk, InkWidth(c), 12 * s, -28 * s});
    // The neck begins at 10, inside the sack's top at 12, and flares upwards. The red tie, from 9
    // to 15, is painted afterwards to hide that join.
    const std::vector<Vec2> neck = {{-9 * s, 10 * s}, {9 * s, 10 * s}, {15 * s, 26 * s}, {-15 * s, 26 * s}};
    Poly(c, neck, kBronze, 2 * s);
    RoundRect(c, {0, 12 * s}, {12 * s, 3 * s}, 2 * s, kRed);
    Disc(c, {0, -9 * s}, 11 * s, kGold);
    c.Fill({-4 * s, -17 * s, 4 * s, -1 * s}, [&](Vec2 p) { return SdRoundBox(p, {0, -9 * s}, {2.2f * s, 6.5f * s}, 1.5f * s); },
           Flat{Darker(kGold, 0.5f)});
    ShineEllipse(c, {-12 * s, 0}, {6 * s, 3.5f * s}, 0.4f);
}

// A screen with a play mark: a rewarded video.
void DrawVideo(Canvas& c) {
    const float s = c.width() / 64.0f;
    RoundRect(c, {0, 2 * s}, {27 * s, 20 * s}, 6 * s, kPurple);
    // The triangle's centre of mass is about 0.7 left of the middle and level with the screen's
    // centre at 2, so it looks balanced although its tip reaches further out than its back.
    const std::vector<Vec2> play = {{-7 * s, 13 * s}, {12 * s, 2 * s}, {-7 * s, -9 * s}};
    Poly(c, play, kWhite, 1.5f * s);
    RoundRect(c, {0, -24 * s}, {14 * s, 3 * s}, 2 * s, kGrey);
    ShineEllipse(c, {-12 * s, 15 * s}, {9 * s, 3.5f * s}, 0.35f);
}

void DrawUpgradeEarnings(Canvas& c) {
    const float s = c.width() / 64.0f;
    // Coins go from the bottom up, 8 units apart but 14 high, so each covers the back of the one
    // below and leaves its front edge showing.
    for (int i = 0; i < 3; ++i) {  // a stack of coins
        const float y = -20 * s + float(i) * 8 * s;
        c.Fill({-24 * s, y - 9 * s, 12 * s, y + 9 * s}, [&](Vec2 p) { return SdEllipse(p, {-6 * s, y}, {17 * s, 7 * s}); },
               Gloss{kGold, kInk, InkWidth(c), y + 7 * s, y - 7 * s});
    }
    const std::vector<Vec2> arrow = {{18 * s, 28 * s}, {30 * s, 10 * s}, {23 * s, 10 * s},
                                     {23 * s, -16 * s}, {13 * s, -16 * s}, {13 * s, 10 * s}, {6 * s, 10 * s}};
    Poly(c, arrow, kGreen, 1 * s);
}

void DrawUpgradeDiscount(Canvas& c) {
    const float s = c.width() / 64.0f;
    const std::vector<Vec2> tag = {{-8 * s, 26 * s}, {24 * s, 26 * s}, {24 * s, -6 * s}, {-6 * s, -28 * s}, {-28 * s, 4 * s}};
    Poly(c, tag, kPink, 3 * s);
    Disc(c, {14 * s, 16 * s}, 4 * s, kWhite);
    // A percent sign: two rings and a slash.
    for (const Vec2 at : {Vec2{-8 * s, 5 * s}, Vec2{4 * s, -9 * s}}) {
        // The rings reach 4.7 units from their centres, within the 5 of their bounds.
        c.Fill(CircleBounds(at, 5 * s), [&](Vec2 p) { return std::abs(SdCircle(p, at, 3.2f * s)) - 1.5f * s; }, Flat{kWhite});
    }
    c.Fill({-12 * s, -14 * s, 10 * s, 10 * s}, [&](Vec2 p) { return SdCapsule(p, {8 * s, 8 * s}, {-12 * s, -12 * s}, 1.6f * s); },
           Flat{kWhite});
}

void DrawPortrait(Canvas& c) {
    const float s = c.width() / 64.0f;
    Disc(c, {0, 0}, 30 * s, kCyan);
    // The min joins head and shoulders, and the max clips them to a circle of 26.5. Without the
    // clip the shoulders, which reach down to -37, would run over the disc's ink outline.
    c.Fill(CircleBounds({0, 0}, 28 * s),
           [&](Vec2 p) { return std::max(SdCircle(p, {0, 0}, 26.5f * s), std::min(SdCircle(p, {0, 6 * s}, 11 * s), SdEllipse(p, {0, -22 * s}, {20 * s, 15 * s}))); },
           Flat{kWhite});
}

void DrawCloud(Canvas& c) {
    const float s = c.width() / 128.0f;
    // The puffs stay a few units inside the picture so that their tops are round, not cut off.
    const auto cloud = [&](Vec2 p) {
        // The flat base and two puffs are joined by min into one shape and filled once. Separate
        // fills at 0.95 alpha would show a denser patch wherever the puffs overlap.
        float d = SdRoundBox(p, {0, -14 * s}, {54 * s, 14 * s}, 14 * s);
        d = std::min(d, SdCircle(p, {-22 * s, 1 * s}, 20 * s));
        d = std::min(d, SdCircle(p, {12 * s, 5 * s}, 24 * s));
        return d;
    };
    // The blend runs from bluish at the base, -28, to white at 26, just under the taller puff's
    // top at 29.
    c.Fill({-64 * s, -32 * s, 64 * s, 32 * s}, cloud, [&](Vec2 p, float) {
        return WithAlpha(Mix(Rgb(220, 234, 250), kWhite, Clamp01((p.y + 28 * s) / (54 * s))), 0.95f);
    });
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Where a draw function divides the width by a design size, the width listed here
// equals it and the scale is 1. Another width rescales the drawing, but fixed pixel margins and
// the limits on the ink width do not follow.
const std::vector<SpriteRecipe>& IconRecipes() {
    static const std::vector<SpriteRecipe> recipes = {
        {"ui/box", 112, 112, DrawBox},
        {"ui/shop_box", 112, 112, DrawShopBox},
        {"ui/coin", 64, 64, DrawCoin},
        {"ui/diamond", 64, 64, DrawDiamond},
        {"ui/star", 64, 64, DrawStar},
        {"ui/lamp_on", 32, 32, DrawLampOn},
        {"ui/lamp_off", 32, 32, DrawLampOff},
        {"ui/lamp_chase_head", 32, 32, DrawLampHead},
        {"ui/lamp_chase_mid", 32, 32, DrawLampMid},
        {"ui/lamp_chase_tail", 32, 32, DrawLampTail},
        {"ui/lock", 64, 64, DrawLock},
        {"ui/recycle", 96, 96, DrawRecycle},
        {"ui/close", 64, 64, DrawClose},
        {"ui/speed", 64, 64, DrawSpeed},
        {"ui/needle", 96, 96, DrawNeedle},
        {"ui/wheel", 384, 384, DrawWheel},
        {"ui/wheel_cell", 96, 160, DrawWheelCell},
        {"ui/wheel_cell_lit", 96, 160, DrawWheelCellLit},
        {"ui/wheel_pointer", 64, 96, DrawWheelPointer},
        {"ui/medal_gold", 64, 64, DrawMedalGold},
        {"ui/medal_silver", 64, 64, DrawMedalSilver},
        {"ui/medal_bronze", 64, 64, DrawMedalBronze},
        {"ui/level_badge", 64, 64, DrawLevelBadge},
        {"ui/finger", 96, 96, DrawFinger},
        {"ui/glow", 128, 128, DrawGlow},
        {"ui/ring", 128, 128, DrawRing},
        {"ui/sparkle", 32, 32, DrawSparkle},
        {"ui/spotlight", 192, 192, DrawSpotlight},
        {"ui/flash", 128, 128, DrawFlash},
        {"ui/rays", 360, 360, DrawRays},
        {"ui/check", 64, 64, DrawCheck},
        {"ui/badge_dot", 32, 32, DrawBadgeDot},
        {"ui/task", 64, 64, DrawTask},
        {"ui/video", 64, 64, DrawVideo},
        {"ui/money_bag", 64, 64, DrawMoneyBag},
        {"ui/upgrade_earnings", 64, 64, DrawUpgradeEarnings},
        {"ui/upgrade_discount", 64, 64, DrawUpgradeDiscount},
        {"ui/portrait", 64, 64, DrawPortrait},
        {"ui/cloud", 128, 64, DrawCloud},
    };
    return recipes;
}

}  // namespace sky::art

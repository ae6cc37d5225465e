#pragma once
// Shared pieces of the interface art: how a sprite recipe is named and sized, the glossy button paint,
// and the point lists of stars and regular shapes. Interface sprites are drawn in pixel units: the
// canvas origin is the centre of the picture and y grows upwards.
#include <string_view>
#include <vector>

#include "scene/art/Palette.h"
#include "scene/art/Raster.h"

namespace sky::art {

struct SpriteRecipe {
    std::string_view key;
    int width;
    int height;
    void (*draw)(Canvas&);
};

const std::vector<SpriteRecipe>& IconRecipes();    // items, currencies, medals, effects
const std::vector<SpriteRecipe>& WidgetRecipes();  // buttons, panels, bars, track pieces
const std::vector<SpriteRecipe>& BoostRecipes();   // the speedometer and the wheel's pieces

// A glossy face: lighter at the top edge `top`, deeper at `bottom`, a crisp outline and a soft
// highlight band across the upper part, as on a candy-like mobile button.
struct Gloss {
    Colour colour;
    Colour outline;
    float outlineWidth;
    float top, bottom;  // y of the face's top and bottom edges
    float pixel = 1;
    Colour operator()(Vec2 p, float d) const {
        const float k = Clamp01((p.y - bottom) / (top - bottom));
        Colour c = Mix(Darker(colour, 0.22f), Lighter(colour, 0.2f), k);
        const float inside = -d - outlineWidth;
        // A thin lit rim just inside the outline gives the face some thickness.
        c = Lighter(c, 0.35f * (1 - Smooth(0.0f, 2.5f * pixel, inside)) * k);
        return Mix(outline, c, Clamp01(inside / pixel + 0.5f));
    }
};

// A shine: a white translucent shape, brightest at its top.
struct Shine {
    float top, bottom;
    float strength = 0.55f;
    Colour operator()(Vec2 p, float) const {
        return WithAlpha(palette::kWhite, strength * Clamp01((p.y - bottom) / (top - bottom)));
    }
};

std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points, float turn = 0);
std::vector<Vec2> RegularPolygon(Vec2 centre, float radius, int sides, float turn = 0);

// Outline width that reads the same across sprite sizes.
inline float InkWidth(const Canvas& c) { return std::clamp(float(std::min(c.width(), c.height())) * 0.035f, 1.6f, 4.0f); }

}  // namespace sky::art

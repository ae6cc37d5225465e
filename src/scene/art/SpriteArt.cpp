/*
 * Turns a sprite key into a bitmap. Keys with the airplane prefix are parsed into a level and a
 * form for MakeAirplane; the rest are looked up in the recipe lists and drawn on a new canvas.
 * SpriteKeys builds its list from the same prefix and recipes but spells out the form suffixes
 * itself, so a new form has to be added there and in ParseAirplaneKey.
 */
#include "scene/art/SpriteArt.h"

#include <charconv>

#include "scene/art/AirplaneArt.h"
#include "scene/art/ArtKit.h"

namespace sky::art {
namespace {

constexpr std::string_view kAirplanePrefix = "qietu/Airplanes/";

// "12-1" -> level 12, parked. Only the exact forms the game asks for are accepted: no sign, no
// leading zero, no spaces.
bool ParseAirplaneKey(std::string_view key, int& level, AirplaneForm& form) {
    if (key.empty() || key.front() == '0') return false;
    const char* begin = key.data();
    const char* end = key.data() + key.size();
    const auto [rest, ec] = std::from_chars(begin, end, level);
    // from_chars accepts a minus sign, so "-5" parses and is turned down by the lower limit. For
    // "12-1" it stops at the dash, leaving "-1" as the suffix.
    if (ec != std::errc{} || rest == begin || level < 1 || level > kAirplaneLevels) return false;
    const std::string_view suffix(rest, std::size_t(end - rest));
    if (suffix.empty()) form = AirplaneForm::Flying;
    else if (suffix == "-1") form = AirplaneForm::Parked;
    else if (suffix == "-2") form = AirplaneForm::Shadow;
    else if (suffix == "-3") form = AirplaneForm::Silhouette;
    else return false;
    return true;
}

// The first match wins if two lists share a key. The pointer refers into the list itself, not to a
// copy.
const SpriteRecipe* FindRecipe(std::string_view key) {
    for (const auto* list : {&IconRecipes(), &WidgetRecipes(), &BoostRecipes()}) {
        for (const SpriteRecipe& r : *list) {
            if (r.key == key) return &r;
        }
    }
    return nullptr;
}

}  // namespace

bool MakeSprite(std::string_view key, Bitmap& out) {
    if (key.starts_with(kAirplanePrefix)) {
        int level = 0;
        AirplaneForm form{};
        if (!ParseAirplaneKey(key.substr(kAirplanePrefix.size()), level, form)) return false;
        out = MakeAirplane(level, form);
        return true;
    }
    const SpriteRecipe* recipe = FindRecipe(key);
    if (recipe == nullptr) return false;
    // As many units as pixels across, so recipes draw in pixels from the centre.
    Canvas canvas(recipe->width, recipe->height, float(recipe->width));
    recipe->draw(canvas);
    out = canvas.ToBitmap();
    return true;
}

std::vector<std::string> SpriteKeys() {
    std::vector<std::string> keys;
    for (int level = 1; level <= kAirplaneLevels; ++level) {
        const std::string base = std::string(kAirplanePrefix) + std::to_string(level);
        for (const char* suffix : {"-1", "", "-2", "-3"}) keys.push_back(base + suffix);
    }
    for (const auto* list : {&IconRecipes(), &WidgetRecipes(), &BoostRecipes()}) {
        for (const SpriteRecipe& r : *list) keys.emplace_back(r.key);
    }
    return keys;
}

}  // namespace sky::art

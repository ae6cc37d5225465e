/*
 * Turns a level number into everything that sets one airplane apart from another: lap time,
 * income, name, sprite keys and trail colour. A level is looked up in a constant table, written
 * out as one "/"-joined record and split again by whoever needs a field, so the field order is a
 * contract between AttributeRecord and each reader. Trail colours bypass the record and come
 * straight from the table. Nothing is kept between calls; the results go into the scene objects
 * passed in, and only the incomes can be overridden, through Tuning.
 */
#include "hangar/AirplaneCatalogue.h"

#include <charconv>
#include <stdexcept>

#include "core/MoneySystem.h"
#include "core/Strings.h"
#include "core/Tuning.h"
#include "hangar/NewAirplaneShowcase.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Object.h"
#include "platform/scene/Widgets.h"
#include "track/Airplane.h"

namespace {

// The figures stay text so that they enter the record unchanged, trailing zeros and suffixes
// included. The table is sized by kMaxLevel: raising that without adding rows still compiles, but
// leaves null text pointers that AttributeRecord would turn into strings.
struct LevelRow {
    const char* laptime;  // the exact text: "3.70", "5"
    const char* income;   // as stored: "1,351K"
    int r, g, b;          // trail colour, 0..255
};

// Level N is kLevels[N - 1].
constexpr LevelRow kLevels[AirplaneCatalogue::kMaxLevel] = {
    {"6.25", "4", 215, 37, 41},          {"5.8", "9", 87, 39, 196},          {"5.42", "19", 255, 209, 51},
    {"5.25", "40", 89, 71, 86},          {"5", "85", 227, 227, 227},         {"4.85", "178", 0, 86, 160},
    {"4.68", "375", 73, 162, 222},       {"4.52", "790", 61, 177, 236},      {"4.36", "1,663", 138, 142, 255},
    {"4.28", "3,502", 43, 90, 102},      {"4.19", "7,372", 29, 169, 207},    {"4.05", "15,520", 78, 240, 252},
    {"3.91", "32,673", 255, 132, 180},   {"3.82", "68,785", 255, 209, 51},   {"3.70", "144,811", 61, 177, 236},
    {"3.61", "304,865", 149, 153, 154},  {"3.50", "641,822", 255, 209, 51},  {"3.41", "1,351K", 238, 64, 68},
    {"3.32", "2,845K", 10, 102, 183},    {"3.23", "5,989K", 227, 227, 227},  {"3.14", "12,608K", 96, 99, 178},
    {"3.05", "26,543K", 34, 102, 140},   {"2.96", "55,880K", 6, 95, 50},     {"2.87", "117,641K", 145, 36, 41},
    {"2.82", "247,665K", 6, 95, 50},     {"2.77", "521,401K", 255, 209, 51}, {"2.72", "1,098M", 96, 99, 178},
    {"2.67", "2,311M", 10, 102, 183},    {"2.62", "4,865M", 238, 64, 68},    {"2.57", "10,242M", 6, 95, 50},
    {"2.52", "21,563M", 227, 227, 227},  {"2.47", "45,395M", 227, 227, 227}, {"2.42", "95,569M", 104, 86, 128},
    {"2.37", "201,198M", 10, 102, 183},  {"2.32", "423,574M", 99, 111, 33},  {"2.27", "891,735M", 255, 209, 51},
    {"2.22", "1,877B", 227, 227, 227},   {"2.17", "3,952B", 255, 209, 51},   {"2.12", "8,321B", 61, 177, 236},
    {"2.07", "17,517B", 238, 64, 68},    {"2.02", "36,878B", 97, 116, 157},  {"1.97", "77,638B", 227, 227, 227},
    {"1.92", "163,448B", 238, 64, 68},   {"1.87", "344,102B", 47, 47, 47},   {"1.82", "724,425B", 175, 174, 172},
    {"1.77", "1,525T", 34, 255, 226},
};

// Null means the level is outside 1..kMaxLevel; each caller has to supply its own fallback before
// touching the row.
const LevelRow* Row(int type) {
    if (type < 1 || type > AirplaneCatalogue::kMaxLevel) return nullptr;
    return &kLevels[type - 1];
}

std::string SpriteOf(std::string_view key) { return std::string(AirplaneCatalogue::kSpritePath) + std::string(key); }

// For parts an airplane cannot work without: a missing one throws, naming the object, while
// optional parts are tested with a plain if.
template <typename T>
T& Need(T* p, const sky::Object& where, std::string_view what) {
    if (p == nullptr) throw std::logic_error("airplane '" + where.name() + "' lacks " + std::string(what));
    return *p;
}

}  // namespace

std::string AirplaneCatalogue::AttributeRecord(int type, const Tuning& tuning) {
    const LevelRow* row = Row(type);
    if (row == nullptr) return "0/0/NULL/NULL/NULL/NULL";
    const std::string n = std::to_string(type);
    // Indexed only after the range check above, since level 1 sits at index 0. An empty entry
    // means no override: level 18 then gives "3.41/1,351K/airplane18/18-1/18/18-2". An override
    // holding a "/" would shift every later field.
    const std::string& tuned = tuning.airplaneIncome[static_cast<std::size_t>(type - 1)];
    const std::string income = tuned.empty() ? std::string(row->income) : tuned;
    return std::string(row->laptime) + "/" + income + "/airplane" + n + "/" + n + "-1/" + n + "/" + n + "-2";
}

std::array<std::string, 6> AirplaneCatalogue::Split(std::string_view record) {
    std::array<std::string, 6> fields;
    std::size_t index = 0;
    for (char c : record) {
        if (c == '/') {
            ++index;
        } else if (index < fields.size()) {
            fields[index] += c;
        }
    }
    return fields;
}

sky::Color AirplaneCatalogue::TrailColour(int type) {
    const LevelRow* row = Row(type);
    if (row == nullptr) return {1, 1, 1, 1};
    return {static_cast<float>(row->r), static_cast<float>(row->g), static_cast<float>(row->b), 1};
}

// The two required parts are fetched before anything is written, so a malformed airplane throws
// without being half filled.
void AirplaneCatalogue::FillAirplane(sky::Object& obj) {
    sky::Object& airplaneObject = Need(obj.FindChild("airplaneOneself"), obj, "its child \"airplaneOneself\"");
    Airplane& move = Need(airplaneObject.GetComponent<Airplane>(), obj, "an AirplaneMove");
    const std::string record = AttributeRecord(move.airplaneLevel, TuningOf(obj.scene()));
    const sky::Color c = TrailColour(move.airplaneLevel);

    if (sky::Object* trailObj = airplaneObject.FindChild("tuoweishader2"))
        if (auto* trail = trailObj->GetComponent<sky::TrailRenderer>()) {
            // Scales the table's 0..255 to the renderer's 0..1; level 7's red 73 becomes about
            // 0.286. Alpha is already 1 and must not be divided.
            const sky::Color divided{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
            trail->startColor = divided;
            trail->endColor = divided;
        }

    const auto f = Split(record);
    // "." is the decimal point whatever the machine's locale says.
    float lapSeconds = 0;
    // Text that does not parse leaves the lap time at 0, because from_chars then does not touch
    // its output.
    std::from_chars(f[0].data(), f[0].data() + f[0].size(), lapSeconds);
    move.lapSeconds = lapSeconds;
    // Converted from the stored form because AirplaneDrag hands this string to the wallet on
    // launch and on recycling; the showcase prints the stored form instead.
    move.money = Money::Display(f[1]);
    move.airplaneName = f[2];
    move.parkedImage = SpriteOf(f[3]);
    if (auto* image = airplaneObject.GetComponent<sky::Image>()) image->sprite = move.parkedImage;
    move.flyingImage = SpriteOf(f[4]);
    // Searched from the root, not from airplaneOneself as the trail is.
    if (sky::Object* shadow = obj.FindChild("airplaneShadow"))
        if (auto* image = shadow->GetComponent<sky::Image>()) image->sprite = SpriteOf(f[5]);
}

// FinishMerge calls this before it queues the panel. Widgets that are not set are skipped.
void AirplaneCatalogue::FillShowcase(int type, NewAirplaneShowcase& showcase) {
    const auto f = Split(AttributeRecord(type, TuningOf(showcase.scene())));
    if (showcase.speed) showcase.speed->text = StringsOf(showcase).Format(TextId::PerSecond, {f[1]});
    if (showcase.airplaneImage) showcase.airplaneImage->sprite = SpriteOf(f[3]);
    // The silhouette of the level after; level 45 shows its own, since 46 is the last to discover.
    const int next = type == 45 ? 45 : type + 1;
    if (showcase.nextSilhouetteImage) showcase.nextSilhouetteImage->sprite = SpriteOf(std::to_string(next) + "-3");
}

std::string AirplaneCatalogue::IncomeFigure(int type, const Tuning& tuning) { return Split(AttributeRecord(type, tuning))[1]; }

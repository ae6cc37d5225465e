#pragma once
// The airplane catalogue: for every level 1..46 its lap time, income figure, name, sprite keys and
// trail colour. No state and no instances; everyone who needs a level's numbers or looks asks here.
//
// A level's attribute record is six fields joined by "/":
//   lap time / income figure as stored / "airplane"N / "N-1" parked / "N" flying / "N-2" shadow
// e.g. "4.68/375/airplane7/7-1/7/7-2". A level outside the catalogue reads "0/0/NULL/NULL/NULL/NULL";
// callers recognise it by its income expanding to "0".
#include <array>
#include <string>
#include <string_view>

#include "core/Tuning.h"
#include "platform/scene/Math.h"
#include "track/Airplane.h"

namespace sky {
class Object;
}
class NewAirplaneShowcase;

class AirplaneCatalogue {
public:
    static constexpr int kMaxLevel = kMaxAirplaneLevel;
    // Where every airplane sprite key lives.
    static constexpr std::string_view kSpritePath = "qietu/Airplanes/";
    // Shown where the silhouette of the next level does not exist.
    static constexpr std::string_view kFallbackSilhouette = "qietu/Airplanes/24-3";

    // The level's record with the incomes of `tuning` (the scene's: TuningOf).
    static std::string AttributeRecord(int type, const Tuning& tuning);

    // Applies the level held by the airplane's Airplane (set before the call) to the airplane
    // whose root is `obj`: lap time, income, name, pictures, shadow and boost-trail colour.
    static void FillAirplane(sky::Object& obj);

    // The level's trail colour in 0..255 units with alpha 1; (1, 1, 1) outside the catalogue.
    static sky::Color TrailColour(int type);

    // Fills the new-highest-airplane showcase for level `type`.
    static void FillShowcase(int type, NewAirplaneShowcase& showcase);

    // Fills one airplane-shop row for the level in its rowLevel. The shop row joins with the
    // airplane shop; until then nothing calls this.
    template <typename Row>
    static void FillShopRow(Row& row, const Tuning& tuning) {
        const auto f = Split(AttributeRecord(row.rowLevel, tuning));
        row.money = f[1];
        row.displayName = f[2];
        row.sprite = std::string(kSpritePath) + f[3];
    }

    // The stored income figure (display form), e.g. "1,351K" for level 18; "0" outside the catalogue.
    static std::string IncomeFigure(int type, const Tuning& tuning);

    // The six fields of a record: each "/" moves to the next field, nothing is trimmed.
    static std::array<std::string, 6> Split(std::string_view record);
};

// The airplane catalogue: its records as stored, the empty record, colours, and what it paints on an
// airplane and on the showcase.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/MoneySystem.h"
#include "hangar/HangarFixture.h"
#include "hangar/HangarNames.h"
#include "hangar/AirplaneCatalogue.h"
#include "hangar/NewAirplaneShowcase.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Widgets.h"
#include "track/Airplane.h"

namespace {

// Checks the per-level airplane data first as plain lookups, then as it appears on live objects.
// The lookup and shop-row tests call static functions and boot no game. The painting and showcase
// tests boot a whole headless one, because they need the scene's templates and widgets. A record
// is one slash-separated text, with the lap time in seconds first, the income in its shown form
// second and the name third. Expected values are written out literally, so a change to the
// catalogue's figures or picture paths has to be made here too.
struct Row {
    int level;
    const char* record;
    const char* expanded;
    int r, g, b;
};

}  // namespace

TEST(AirplaneCatalogue, RecordsKeepTheStoredTextsAndExpandTheirIncome) {
    // The income appears twice, as stored and as plain digits. Commas are dropped and the suffixes
    // K, M, B and T add 3, 6, 9 and 12 zeros, so 1,351K becomes 1351000.
    const Row rows[] = {
        {1, "6.25/4/airplane1/1-1/1/1-2", "4", 215, 37, 41},
        {5, "5/85/airplane5/5-1/5/5-2", "85", 227, 227, 227},
        {7, "4.68/375/airplane7/7-1/7/7-2", "375", 73, 162, 222},
        {9, "4.36/1,663/airplane9/9-1/9/9-2", "1663", 138, 142, 255},
        {15, "3.70/144,811/airplane15/15-1/15/15-2", "144811", 61, 177, 236},
        {17, "3.50/641,822/airplane17/17-1/17/17-2", "641822", 255, 209, 51},
        {18, "3.41/1,351K/airplane18/18-1/18/18-2", "1351000", 238, 64, 68},
        {27, "2.72/1,098M/airplane27/27-1/27/27-2", "1098000000", 96, 99, 178},
        {37, "2.22/1,877B/airplane37/37-1/37/37-2", "1877000000000", 227, 227, 227},
        {44, "1.87/344,102B/airplane44/44-1/44/44-2", "344102000000000", 47, 47, 47},
        {46, "1.77/1,525T/airplane46/46-1/46/46-2", "1525000000000000", 34, 255, 226},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        EXPECT_EQ(AirplaneCatalogue::AttributeRecord(row.level, StandardTuning()), row.record);
        EXPECT_EQ(MoneySystem::DigitsOf(AirplaneCatalogue::IncomeFigure(row.level, StandardTuning())), row.expanded);
        // The catalogue gives colour components on the 0 to 255 scale but alpha as 1; scaling down
        // happens when an airplane is painted.
        EXPECT_EQ(AirplaneCatalogue::TrailColour(row.level),
                  (sky::Color{float(row.r), float(row.g), float(row.b), 1}));
    }
}

TEST(AirplaneCatalogue, EveryLevelEarnsMoreAndFliesFasterThanTheOneBelow) {
    for (int level = 2; level <= AirplaneCatalogue::kMaxLevel; ++level) {
        SCOPED_TRACE(level);
        const auto below = AirplaneCatalogue::Split(AirplaneCatalogue::AttributeRecord(level - 1, StandardTuning()));
        const auto here = AirplaneCatalogue::Split(AirplaneCatalogue::AttributeRecord(level, StandardTuning()));
        // Flying faster means a shorter lap, so the first field must fall as the level rises, for
        // example from 6.25 at level 1 to 5 at level 5.
        EXPECT_LT(std::stod(here[0]), std::stod(below[0]));
        const std::string lo = MoneySystem::DigitsOf(below[1]);
        const std::string hi = MoneySystem::DigitsOf(here[1]);
        // Digit texts are compared by length first, because text order alone would put "1663"
        // before "375"; only texts of equal length can be compared character by character.
        EXPECT_TRUE(hi.size() > lo.size() || (hi.size() == lo.size() && hi > lo)) << lo << " then " << hi;
        EXPECT_EQ(here[2], "airplane" + std::to_string(level));
    }
}

TEST(AirplaneCatalogue, LevelsOutsideTheCatalogueReadAsTheEmptyRecord) {
    // These sit on both sides of the valid range, with 0 and 47 directly next to its ends.
    for (int level : {0, -1, 47, 1000}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(AirplaneCatalogue::AttributeRecord(level, StandardTuning()), "0/0/NULL/NULL/NULL/NULL");
        EXPECT_EQ(AirplaneCatalogue::IncomeFigure(level, StandardTuning()), "0");
        EXPECT_EQ(AirplaneCatalogue::TrailColour(level), (sky::Color{1, 1, 1, 1}));
    }
}

TEST(AirplaneCatalogue, SplitGivesSixFieldsWithoutTrimming) {
    // The doubled slash must yield an empty second field rather than be skipped, or every later
    // field would move down one place.
    const auto f = AirplaneCatalogue::Split(" a//b c/d/e/f");
    EXPECT_EQ(f[0], " a");
    EXPECT_EQ(f[1], "");
    EXPECT_EQ(f[2], "b c");
    EXPECT_EQ(f[5], "f");
}

TEST(AirplaneCatalogue, AnAirplanePaintsItselfFromItsLevelWhenItStarts) {
    testhangar::HangarGame game;
    // No slot is seeded, yet the call still saves a level, so the game boots past its first run.
    game.Seed({});
    game.BootAndSettle();
    sky::Object& airplane = game.scene().resources().Instantiate(kAirplaneTemplate, &game.Slot(1));
    sky::Object& airplaneObject = *airplane.FindChild("airplaneOneself");
    Airplane& move = *airplaneObject.GetComponent<Airplane>();
    // The level has to be set before the next frame runs, since the airplane reads it when it
    // starts and fills in everything checked below.
    move.airplaneLevel = 1;
    game.Frames(1);
    EXPECT_FLOAT_EQ(move.lapSeconds, 6.25f);
    EXPECT_FLOAT_EQ(move.originalLapSeconds, 6.25f);
    // Half of the original 6.25 seconds.
    EXPECT_FLOAT_EQ(move.boostedLapSeconds, 3.125f);
    EXPECT_EQ(move.money.digits(), "4");
    EXPECT_EQ(move.airplaneName, "airplane1");
    EXPECT_EQ(move.parkedImage, "qietu/Airplanes/1-1");
    EXPECT_EQ(move.flyingImage, "qietu/Airplanes/1");
    EXPECT_EQ(airplaneObject.GetComponent<sky::Image>()->sprite, "qietu/Airplanes/1-1");
    EXPECT_EQ(airplane.FindChild("airplaneShadow")->GetComponent<sky::Image>()->sprite, "qietu/Airplanes/1-2");
    EXPECT_EQ(move.progressWeight, 1);
    const auto& trail = *airplaneObject.FindChild("tuoweishader2")->GetComponent<sky::TrailRenderer>();
    // The catalogue's 215, 37, 41 divided by 255, as the trail takes components from 0 to 1.
    const sky::Color expected{215 / 255.0f, 37 / 255.0f, 41 / 255.0f, 1};
    EXPECT_EQ(trail.startColor, expected);
    EXPECT_EQ(trail.endColor, expected);
    // Compares addresses: the boost must hold this very trail, not another that looks the same.
    EXPECT_EQ(move.boostTrailRenderer.get(), &trail);
}

TEST(AirplaneCatalogue, WeightsAreExactPowersOfTwo) {
    EXPECT_EQ(Airplane::Weight(1), 1);
    EXPECT_EQ(Airplane::Weight(10), 512);
    EXPECT_EQ(Airplane::Weight(31), 1073741824);
    // Each level doubles the weight, 2 to the power of level - 1, so level 32 is the first that no
    // longer fits a signed 32-bit integer. Level 0 weighs nothing.
    EXPECT_EQ(Airplane::Weight(32), 2147483648LL);
    EXPECT_EQ(Airplane::Weight(46), 35184372088832LL);
    EXPECT_EQ(Airplane::Weight(0), 0);
}

TEST(AirplaneCatalogue, TheShowcaseShowsIncomeParkedPictureAndTheNextSilhouette) {
    testhangar::HangarGame game;
    game.Seed({});
    game.BootAndSettle();
    NewAirplaneShowcase& showcase = game.scene().Require<NewAirplaneShowcase>("the showcase");
    struct Case {
        int level;
        const char* speed;
        const char* silhouette;
    };
    // The silhouette is normally that of level + 1, but level 45 is expected to show its own
    // number, so a uniform rule would fail here.
    for (const Case& c : {Case{9, "1,663/s", "qietu/Airplanes/10-3"}, Case{10, "3,502/s", "qietu/Airplanes/11-3"},
                          Case{27, "1,098M/s", "qietu/Airplanes/28-3"}, Case{44, "344,102B/s", "qietu/Airplanes/45-3"},
                          Case{45, "724,425B/s", "qietu/Airplanes/45-3"}, Case{46, "1,525T/s", "qietu/Airplanes/47-3"}}) {
        SCOPED_TRACE(c.level);
        // The same showcase is refilled for each case, so every call must overwrite what the
        // previous one left.
        AirplaneCatalogue::FillShowcase(c.level, showcase);
        EXPECT_EQ(showcase.speed->text, c.speed);
        EXPECT_EQ(showcase.airplaneImage->sprite, "qietu/Airplanes/" + std::to_string(c.level) + "-1");
        EXPECT_EQ(showcase.nextSilhouetteImage->sprite, c.silhouette);
    }
}

TEST(AirplaneCatalogue, AShopRowGetsTheStoredFigureNameAndPicture) {
    // A type local to this test is accepted, so the filling function depends only on the member
    // names: it reads rowLevel and writes the three texts.
    struct ShopRow {
        int rowLevel = 18;
        std::string money, displayName, sprite;
    } row;
    AirplaneCatalogue::FillShopRow(row, StandardTuning());
    // The row keeps the short stored form, not the expanded 1351000.
    EXPECT_EQ(row.money, "1,351K");
    EXPECT_EQ(row.displayName, "airplane18");
    EXPECT_EQ(row.sprite, "qietu/Airplanes/18-1");
}

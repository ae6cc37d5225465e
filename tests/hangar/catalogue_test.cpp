// The airplane catalogue: its records as stored, the empty record, colours, and what it paints on an
// airplane and on the showcase.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/MoneySystem.h"
#include "hangar/HangarFixture.h"
#include "hangar/HangarNames.h"
#include "hangar/ResourcesAirplane.h"
#include "hangar/TexiaoMaxairplane.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Widgets.h"
#include "track/AirplaneMove.h"

namespace {

struct Row {
    int level;
    const char* record;
    const char* expanded;
    int r, g, b;
};

}  // namespace

TEST(ResourcesAirplane, RecordsKeepTheStoredTextsAndExpandTheirIncome) {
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
        EXPECT_EQ(ResourcesAirplane::CaseAttribute(row.level), row.record);
        EXPECT_EQ(MoneySystem::GetnumberMoney(ResourcesAirplane::Getstringmoney(row.level)), row.expanded);
        EXPECT_EQ(ResourcesAirplane::GettexiaoColor(row.level),
                  (sky::Color{float(row.r), float(row.g), float(row.b), 1}));
    }
}

TEST(ResourcesAirplane, EveryLevelEarnsMoreAndFliesFasterThanTheOneBelow) {
    for (int level = 2; level <= ResourcesAirplane::kMaxLevel; ++level) {
        SCOPED_TRACE(level);
        const auto below = ResourcesAirplane::Split(ResourcesAirplane::CaseAttribute(level - 1));
        const auto here = ResourcesAirplane::Split(ResourcesAirplane::CaseAttribute(level));
        EXPECT_LT(std::stod(here[0]), std::stod(below[0]));
        const std::string lo = MoneySystem::GetnumberMoney(below[1]);
        const std::string hi = MoneySystem::GetnumberMoney(here[1]);
        EXPECT_TRUE(hi.size() > lo.size() || (hi.size() == lo.size() && hi > lo)) << lo << " then " << hi;
        EXPECT_EQ(here[2], "airplane" + std::to_string(level));
    }
}

TEST(ResourcesAirplane, LevelsOutsideTheCatalogueReadAsTheEmptyRecord) {
    for (int level : {0, -1, 47, 1000}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(ResourcesAirplane::CaseAttribute(level), "0/0/NULL/NULL/NULL/NULL");
        EXPECT_EQ(ResourcesAirplane::Getstringmoney(level), "0");
        EXPECT_EQ(ResourcesAirplane::GettexiaoColor(level), (sky::Color{1, 1, 1, 1}));
    }
}

TEST(ResourcesAirplane, SplitGivesSixFieldsWithoutTrimming) {
    const auto f = ResourcesAirplane::Split(" a//b c/d/e/f");
    EXPECT_EQ(f[0], " a");
    EXPECT_EQ(f[1], "");
    EXPECT_EQ(f[2], "b c");
    EXPECT_EQ(f[5], "f");
}

TEST(ResourcesAirplane, AnAirplanePaintsItselfFromItsLevelWhenItStarts) {
    testhangar::HangarGame game;
    game.Seed({});
    game.BootAndSettle();
    sky::Object& airplane = game.scene().resources().Instantiate(kAirplaneTemplate, &game.Slot(1));
    sky::Object& oneself = *airplane.FindChild("airplaneOneself");
    AirplaneMove& move = *oneself.GetComponent<AirplaneMove>();
    move.airplaneType = 1;
    game.Frames(1);
    EXPECT_FLOAT_EQ(move.pathtime, 6.25f);
    EXPECT_FLOAT_EQ(move.originalpathtime, 6.25f);
    EXPECT_FLOAT_EQ(move.onclickpathtime, 3.125f);
    EXPECT_EQ(move.money.digits(), "4");
    EXPECT_EQ(move.airloaneName, "airplane1");
    EXPECT_EQ(move.stopImage, "qietu/Airplanes/1-1");
    EXPECT_EQ(move.movbeingImage, "qietu/Airplanes/1");
    EXPECT_EQ(oneself.GetComponent<sky::Image>()->sprite, "qietu/Airplanes/1-1");
    EXPECT_EQ(airplane.FindChild("airplaneShadow")->GetComponent<sky::Image>()->sprite, "qietu/Airplanes/1-2");
    EXPECT_EQ(move.jingyan, 1);
    const auto& trail = *oneself.FindChild("tuoweishader2")->GetComponent<sky::TrailRenderer>();
    const sky::Color expected{215 / 255.0f, 37 / 255.0f, 41 / 255.0f, 1};
    EXPECT_EQ(trail.startColor, expected);
    EXPECT_EQ(trail.endColor, expected);
    EXPECT_EQ(move.speedxxTrailRenderer.get(), &trail);
}

TEST(ResourcesAirplane, WeightsAreExactPowersOfTwo) {
    EXPECT_EQ(AirplaneMove::Weight(1), 1);
    EXPECT_EQ(AirplaneMove::Weight(10), 512);
    EXPECT_EQ(AirplaneMove::Weight(31), 1073741824);
    EXPECT_EQ(AirplaneMove::Weight(32), 2147483648LL);
    EXPECT_EQ(AirplaneMove::Weight(46), 35184372088832LL);
    EXPECT_EQ(AirplaneMove::Weight(0), 0);
}

TEST(ResourcesAirplane, TheShowcaseShowsIncomeParkedPictureAndTheNextSilhouette) {
    testhangar::HangarGame game;
    game.Seed({});
    game.BootAndSettle();
    TexiaoMaxairplane& showcase = *game.gm().texiaoMAXairplane->GetComponent<TexiaoMaxairplane>();
    struct Case {
        int level;
        const char* speed;
        const char* silhouette;
    };
    for (const Case& c : {Case{9, "1,663/s", "qietu/Airplanes/10-3"}, Case{10, "3,502/s", "qietu/Airplanes/11-3"},
                          Case{27, "1,098M/s", "qietu/Airplanes/28-3"}, Case{44, "344,102B/s", "qietu/Airplanes/45-3"},
                          Case{45, "724,425B/s", "qietu/Airplanes/45-3"}, Case{46, "1,525T/s", "qietu/Airplanes/47-3"}}) {
        SCOPED_TRACE(c.level);
        ResourcesAirplane::GetAirplaneSprite(c.level, showcase);
        EXPECT_EQ(showcase.speed->text, c.speed);
        EXPECT_EQ(showcase.imageairplane->sprite, "qietu/Airplanes/" + std::to_string(c.level) + "-1");
        EXPECT_EQ(showcase.bgblack->sprite, c.silhouette);
    }
}

TEST(ResourcesAirplane, AShopRowGetsTheStoredFigureNameAndPicture) {
    struct ShopRow {
        int gridnumber = 18;
        std::string money, thisname, sprite;
    } row;
    ResourcesAirplane::GetShopAirplane(row);
    EXPECT_EQ(row.money, "1,351K");
    EXPECT_EQ(row.thisname, "airplane18");
    EXPECT_EQ(row.sprite, "qietu/Airplanes/18-1");
}

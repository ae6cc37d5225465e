// The screen as a reviewer sees it: the game drawn offscreen is the game (the right size, not blank,
// the airplane of Grid1 where its slot is), and --screenshot writes it as a PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/GameFixture.h"
#include "platform/Bitmap.h"
#include "platform/sdl/Offscreen.h"
#include "scene/art/Png.h"
#include "support/RunBinary.h"

namespace {

sky::Bitmap ScreenWith(const char* grid1, sky::Vec2* slotCentre = nullptr) {
    testgame::GameFixture game;
    game.store().SetInt("level", 1);  // not a first run
    game.store().SetString("GirdGrid1", grid1);
    game.Wait(1.5);  // past the start page
    if (slotCentre) *slotCentre = game.Find("Canvas/BG/HangarArea/Grid1").WorldPosition();
    sky::Bitmap picture;
    EXPECT_TRUE(sky::sdl::RenderScene(game.scene(), picture));
    return picture;
}

}  // namespace

TEST(Screenshot, TheOffscreenPictureIsTheGameWithGrid1sAirplaneInItsSlot) {
    sky::Vec2 slot;
    const sky::Bitmap with = ScreenWith("12/False", &slot);
    const sky::Bitmap without = ScreenWith("null/False");
    ASSERT_EQ(with.width, 720);
    ASSERT_EQ(with.height, 1280);

    // Not blank: many colours on the screen.
    std::set<std::uint32_t> colours;
    for (int i = 0; i < with.width * with.height; i += 97) {
        const auto& p = with.pixels[i];
        colours.insert((p.r << 16) | (p.g << 8) | p.b);
    }
    EXPECT_GT(colours.size(), 50u);

    // In the hangar (the lower half; the progress bar above weighs the hangar's airplanes) the
    // airplane is exactly what differs, and it sits on Grid1.
    const int cx = static_cast<int>(slot.x + 360), cy = static_cast<int>(640 - slot.y);
    int inside = 0, outside = 0;
    for (int y = with.height / 2; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            const auto& a = with.at(x, y);
            const auto& b = without.at(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 40) continue;
            (std::abs(x - cx) <= 60 && std::abs(y - cy) <= 60 ? inside : outside)++;
        }
    EXPECT_GT(inside, 1000) << "the airplane covers a good part of its slot";
    EXPECT_LT(outside, inside / 20) << "and little else changes";
}

TEST(Screenshot, RunWritesAPngOfTheCanvasSize) {
    const auto script = testrun::WriteScript("shot.txt", "wait 1\n");
    const auto png = std::filesystem::temp_directory_path() / ("skyhangar_shot_" + std::to_string(::getpid()) + ".png");
    const auto r = testrun::Run("run '" + script.string() + "' --screenshot '" + png.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string bytes = testrun::Slurp(png);
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(be32(16), 720u);
    EXPECT_EQ(be32(20), 1280u);
    EXPECT_LT(bytes.size(), 1000000u) << "compressed (the raw pixels are 3.7 MB)";
    sky::Bitmap picture;
    std::string error;
    ASSERT_TRUE(sky::art::ReadPng(png, picture, error)) << error;
    EXPECT_EQ(picture.width, 720);
    EXPECT_EQ(picture.height, 1280);
    std::filesystem::remove(png);
    std::filesystem::remove(script);
}

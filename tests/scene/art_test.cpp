// The made-by-code art: every sprite and clip the game asks for exists, looks like a sprite (painted,
// with clear corners), airplanes are distinct per level, and sounds stay inside 16 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

#include "scene/art/Png.h"
#include "scene/art/SoundArt.h"
#include "scene/art/SpriteArt.h"
#include "scene/art/SpritePainter.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"

namespace {

using sky::Bitmap;
using sky::PcmClip;
using sky::Rgba;

// Paints sprites and clips from their keys and checks rules about pixels and samples, mainly
// without stored reference pictures, so art can be redrawn as long as the rules hold. PixelHash
// mixes in each channel in pixel order by xor and multiply, which lets whole pictures be compared
// as one number; width and height are not part of it. The painter tests build a small scene and
// compare what the painter hands over with what MakeSprite gives directly. The last test sends a
// picture through the PNG encoder and back, in memory and on disk.
std::uint64_t PixelHash(const Bitmap& b) {
    std::uint64_t h = 1469598103934665603ULL;
    for (const Rgba p : b.pixels) {
        for (const std::uint8_t v : {p.r, p.g, p.b, p.a}) h = (h ^ v) * 1099511628211ULL;
    }
    return h;
}

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. After a
// failure the caller still gets a bitmap, so callers check its size before reading pixels.
Bitmap Sprite(const std::string& key) {
    Bitmap b;
    EXPECT_TRUE(sky::art::MakeSprite(key, b)) << key;
    return b;
}

// The suffix picks the picture of a level: "-1" parked, none flying, "-2" shadow, "-3" silhouette.
std::string Airplane(int level, const char* suffix) { return "qietu/Airplanes/" + std::to_string(level) + suffix; }

// Counts pixels of at least half opacity, so faint edges, glows and shadows do not add to the
// area.
int Opaque(const Bitmap& b) {
    return int(std::count_if(b.pixels.begin(), b.pixels.end(), [](Rgba p) { return p.a >= 128; }));
}

TEST(SpriteArt, EveryKeyPaintsASpriteWithClearCorners) {
    // Sprites that fill their whole rectangle; tabs and the dock are open at the bottom, so only their
    // top corners clear.
    const std::set<std::string> fullBleed = {"ui/square",     "ui/runway",       "ui/road",       "ui/finish_line",
                                             "ui/background", "ui/hangar_floor", "ui/floor_edge"};
    const std::set<std::string> openBottom = {"ui/tab_on", "ui/tab_off", "ui/dock"};
    // The road's half rings are cut along the side where the straights join them: only the far
    // corners clear.
    const std::map<std::string, bool> openLeft = {{"ui/road_turn_right", true}, {"ui/road_turn_left", false}};
    const auto keys = sky::art::SpriteKeys();
    // A set drops repeats, so the two sizes differ as soon as one key is listed twice.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << "duplicate keys";
    for (const std::string& key : keys) {
        const Bitmap b = Sprite(key);
        ASSERT_FALSE(b.empty()) << key;
        ASSERT_EQ(b.pixels.size(), std::size_t(b.width) * b.height) << key;
        // Painted: shadows and glows are translucent by design, but clearly visible.
        EXPECT_GE(std::max_element(b.pixels.begin(), b.pixels.end(), [](Rgba x, Rgba y) { return x.a < y.a; })->a, 96) << key;
        // These must be solid over the whole rectangle, so the corner checks below would fail for
        // them and are skipped.
        if (fullBleed.contains(key)) {
            EXPECT_EQ(Opaque(b), b.width * b.height) << key;
            continue;
        }
        const int right = b.width - 1, bottom = b.height - 1;
        if (auto turn = openLeft.find(key); turn != openLeft.end()) {
            // The map's value says whether the joining side is the left one. For
            // "ui/road_turn_right" it is true, so the right column must be clear and the left one
            // must hold road.
            const int far = turn->second ? right : 0, near = turn->second ? 0 : right;
            EXPECT_EQ(b.at(far, 0).a, 0) << key;
            EXPECT_EQ(b.at(far, bottom).a, 0) << key;
            EXPECT_EQ(b.at(near, 0).a, 255) << key << ": the road reaches the joining edge";
            continue;
        }
        EXPECT_EQ(b.at(0, 0).a, 0) << key;
        EXPECT_EQ(b.at(right, 0).a, 0) << key;
        if (openBottom.contains(key)) continue;
        EXPECT_EQ(b.at(0, bottom).a, 0) << key;
        EXPECT_EQ(b.at(right, bottom).a, 0) << key;
    }
    // The loop above sees only what SpriteKeys lists. These names are written out so that a key
    // lost from the list is noticed too.
    for (const char* key : {"ui/box", "ui/shop_box", "ui/coin", "ui/diamond", "ui/lamp_on", "ui/lamp_off", "ui/runway",
                            "ui/finish_line", "ui/button_green", "ui/panel", "ui/slot", "ui/lock", "ui/recycle",
                            "ui/close", "ui/wheel", "ui/wheel_pointer", "ui/medal_gold", "ui/finger", "ui/sparkle",
                            "ui/square", "qietu/Airplanes/24-3"}) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    }
}

TEST(SpriteArt, AirplanesAreDistinctFitTheirPictureAndShareTheirOutline) {
    std::set<std::uint64_t> parkedHashes;
    int smallArea = 0, bigArea = 0;
    for (int level = 1; level <= 46; ++level) {
        const Bitmap parked = Sprite(Airplane(level, "-1"));
        const Bitmap flying = Sprite(Airplane(level, ""));
        const Bitmap shadow = Sprite(Airplane(level, "-2"));
        const Bitmap silhouette = Sprite(Airplane(level, "-3"));
        ASSERT_EQ(parked.width, 128);
        ASSERT_EQ(parked.height, 128);
        // Each level's parked picture goes into one set, which must hold 46 different hashes at
        // the end. Two levels painted alike would leave fewer.
        parkedHashes.insert(PixelHash(parked));
        EXPECT_NE(PixelHash(flying), PixelHash(parked)) << "level " << level;
        for (const Bitmap* b : {&parked, &flying}) {
            // Nothing cut off at the picture's edge.
            for (int i = 0; i < 128; ++i) {
                ASSERT_EQ(b->at(i, 0).a, 0) << "level " << level;
                ASSERT_EQ(b->at(i, 127).a, 0) << "level " << level;
                ASSERT_EQ(b->at(0, i).a, 0) << "level " << level;
                ASSERT_EQ(b->at(127, i).a, 0) << "level " << level;
            }
        }
        ASSERT_EQ(silhouette.pixels.size(), parked.pixels.size());
        ASSERT_EQ(shadow.pixels.size(), parked.pixels.size());
        for (std::size_t i = 0; i < parked.pixels.size(); ++i) {
            // Same alpha at every pixel, so the silhouette covers the parked airplane exactly,
            // soft edges included.
            ASSERT_EQ(silhouette.pixels[i].a, parked.pixels[i].a) << "level " << level << " pixel " << i;
            // At most half the airplane's alpha, with 1 to spare for rounding: 255 allows up to
            // 128.
            ASSERT_LE(shadow.pixels[i].a, parked.pixels[i].a / 2 + 1) << "level " << level;
            // The shadow may vanish only where halving gives nothing. An alpha of 1 halves to 0,
            // while 2 gives 1 and must still leave a shadow.
            ASSERT_EQ(shadow.pixels[i].a == 0, parked.pixels[i].a < 2) << "level " << level << " pixel " << i;
            if (silhouette.pixels[i].a > 0) {
                // Dark wherever it is painted at all. Red and green are added as bytes widened to
                // int, so the sum cannot wrap.
                ASSERT_LT(silhouette.pixels[i].r + silhouette.pixels[i].g, 120);
            }
        }
        // Six levels at each end, 1 to 6 and 41 to 46, so the two sums can be compared directly.
        if (level <= 6) smallArea += Opaque(parked);
        if (level >= 41) bigArea += Opaque(parked);
    }
    EXPECT_EQ(parkedHashes.size(), 46u);
    // The big ones need more than one and a half times the area: 10000 pixels for the small six
    // ask for over 15000.
    EXPECT_GT(bigArea, smallArea * 3 / 2) << "higher levels should be bigger airplanes";
}

TEST(SpriteArt, ThePainterAheadHandsOverEverySpriteAsTheGameWouldPaintIt) {
    sky::Scene scene;
    scene.resources().SetSpriteSource(sky::art::MakeSprite);
    const auto early = scene.resources().Sprite("ui/coin");  // the game asked first: that one stays
    sky::art::SpritePainter painter(scene);
    // Finish comes before HandOver so that all the sprites are ready to be handed over and done()
    // can be expected to hold.
    painter.Finish();
    painter.HandOver(scene.resources());
    EXPECT_TRUE(painter.done());
    // Compares the pointers, not the pixels: the sprite the game already holds must not be
    // replaced by the painter's copy.
    EXPECT_EQ(scene.resources().Sprite("ui/coin"), early);
    for (const std::string& key : {std::string("qietu/Airplanes/46-1"), std::string("qietu/Airplanes/7"),
                                   std::string("ui/panel")}) {
        Bitmap direct;
        ASSERT_TRUE(sky::art::MakeSprite(key, direct)) << key;
        const auto handed = scene.resources().Sprite(key);
        // Here the pixels are compared, since the handed sprite and the direct one are separate
        // bitmaps.
        EXPECT_EQ(PixelHash(*handed), PixelHash(direct)) << key;
    }
    // Gone before it is done: the thread stops with it.
    { const sky::art::SpritePainter abandoned(scene); }
}

// What the first frame shows is the top layer's shown pictures: they are painted first, and waiting
// for them hands them over, painted, before anything else is needed.
TEST(SpriteArt, ThePainterPaintsTheTopLayersShownPicturesFirstAndHandsThemOverOnTheWait) {
    sky::Scene scene;
    scene.resources().SetSpriteSource(sky::art::MakeSprite);
    // Makes an object with an image under the given parent and returns it, so that a caller can
    // still switch it off.
    auto picture = [&](sky::Object& parent, const char* name, const char* sprite) -> sky::Object& {
        sky::Object& o = scene.CreateObject(name, &parent);
        o.AddComponent<sky::Image>().sprite = sprite;
        return o;
    };
    sky::Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<sky::Canvas>();
    picture(canvas, "Under", "ui/panel");
    sky::Object& page = scene.CreateObject("Page", &canvas);
    // Its own sorting order of 100 lifts the page above the plain canvas, which makes it the top
    // layer.
    sky::Canvas& layer = page.AddComponent<sky::Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = 100;
    picture(page, "Back", "ui/background");
    picture(page, "Hidden", "ui/coin").SetActive(false);
    picture(page, "Plane", "qietu/Airplanes/12");

    sky::art::SpritePainter painter(scene);
    // Two of the four pictures count: "Under" lies on the lower canvas and "Hidden" is switched
    // off. The two that remain keep their order in the tree.
    ASSERT_EQ(painter.firstCount(), 2u);
    EXPECT_EQ(painter.order()[0], "ui/background");
    EXPECT_EQ(painter.order()[1], "qietu/Airplanes/12");
    painter.WaitForFirst(scene.resources());
    // Finish was not called, so these two are there because of the wait alone.
    EXPECT_NE(scene.resources().PaintedInfo("ui/background"), nullptr);
    EXPECT_NE(scene.resources().PaintedInfo("qietu/Airplanes/12"), nullptr);

    // Without a layer over the rest nothing is waited for.
    layer.overrideSorting = false;
    // A new painter is needed, made after the flag is cleared, to see the scene without a top
    // layer.
    sky::art::SpritePainter flat(scene);
    EXPECT_EQ(flat.firstCount(), 0u);
}

TEST(SpriteArt, UnknownKeysPaintNothing) {
    // Near misses of real keys: levels just outside 1 to 46, an unknown suffix, a leading zero, a
    // sign, a trailing space, wrong case and a missing slash. The key has to match exactly.
    for (const char* key : {"qietu/Airplanes/0-1", "qietu/Airplanes/47-3", "qietu/Airplanes/47", "qietu/Airplanes/7-4",
                            "qietu/Airplanes/07-1", "qietu/Airplanes/-1", "qietu/Airplanes/+7", "qietu/Airplanes/",
                            "qietu/Airplanes/7-1 ", "qietu/Airplanes/7-", "Qietu/Airplanes/7", "qietu/Airplanes7",
                            "ui/nothing", "ui/", "", "NULL", "qietu/Airplanes/NULL"}) {
        // Starts at 2 by 2 so that a refused key can be seen to leave the caller's bitmap alone.
        Bitmap b(2, 2);
        EXPECT_FALSE(sky::art::MakeSprite(key, b)) << key;
        EXPECT_EQ(b.width, 2) << key;
    }
}

TEST(SpriteArt, LevelColoursFollowTheCatalogue) {
    EXPECT_EQ(sky::art::LevelColour(1), (Rgba{215, 37, 41, 255}));
    EXPECT_EQ(sky::art::LevelColour(7), (Rgba{73, 162, 222, 255}));
    EXPECT_EQ(sky::art::LevelColour(46), (Rgba{34, 255, 226, 255}));
    // Levels outside 1 to 46 get one fixed, nearly black colour.
    for (const int outside : {0, 47, -1}) EXPECT_EQ(sky::art::LevelColour(outside), (Rgba{1, 1, 1, 255})) << outside;
}

TEST(SoundArt, EveryClipIsAudibleUnclippedAndTheSameEachTime) {
    const std::set<std::string> gameClips = {
        "music/button",   "music/turnoffbutton", "music/flyaway",  "music/Trash",    "music/exchange",
        "music/landfall", "music/speedup",       "music/synthesis", "music/boxdown", "music/boxwobble",
        "music/endpointmoney", "music/bgmusic"};
    const auto paths = sky::art::ClipPaths();
    // Compared as whole sets, so a missing clip fails and so does an extra one. A new sound has to
    // be added here as well.
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()), gameClips);
    for (const std::string& path : paths) {
        PcmClip clip, again;
        ASSERT_TRUE(sky::art::MakeClip(path, clip)) << path;
        // Made twice from the same path: equal samples mean that nothing random or left over from
        // the first call gets in.
        ASSERT_TRUE(sky::art::MakeClip(path, again)) << path;
        EXPECT_EQ(clip.samples, again.samples) << path;
        EXPECT_EQ(clip.sampleRate, 44100) << path;
        ASSERT_GT(clip.seconds(), 0.05) << path;
        int peak = 0;
        // Widened to int before abs, because -32768 has no positive counterpart in 16 bits.
        for (const std::int16_t s : clip.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 8000) << path << " is too quiet";
        EXPECT_LT(peak, 32000) << path << " reaches full scale";
        EXPECT_EQ(clip.loop, path == "music/bgmusic") << path;
        if (clip.loop) {
            EXPECT_GE(clip.seconds(), 4.0);
            // Seamless: the jump from the last sample back to the first is no bigger than any step inside.
            int biggestStep = 0;
            for (std::size_t i = 1; i < clip.samples.size(); ++i) {
                // The largest step between neighbouring samples is the measure for the seam: a
                // jump no bigger than one already inside the music does not stand out.
                biggestStep = std::max(biggestStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
            }
            EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), biggestStep);
        } else {
            // Below 300 is about one percent of full scale, near enough to silence for the clip to
            // stop there.
            EXPECT_LT(std::abs(int(clip.samples.back())), 300) << path << " ends with a click";
        }
    }
    PcmClip untouched;
    EXPECT_FALSE(sky::art::MakeClip("music/none", untouched));
    // Paths are case-sensitive: "music/button" exists, "music/Button" does not. Neither refused
    // call may put samples in the clip.
    EXPECT_FALSE(sky::art::MakeClip("music/Button", untouched));
    EXPECT_TRUE(untouched.samples.empty());
}

TEST(Png, EncodesEveryPixelCompressedAndReadsItBack) {
    Bitmap image(200, 100);
    for (int y = 0; y < image.height; ++y) {
        // Each channel follows its own pattern, so swapped channels, rows or columns would show.
        // Alpha runs from 255 at x = 0 to 56 at x = 199 and so is tested along with the colours.
        for (int x = 0; x < image.width; ++x) image.at(x, y) = {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), std::uint8_t(255 - x)};
    }
    const auto png = sky::art::EncodePng(image);
    ASSERT_GT(png.size(), 8u);
    // The eight bytes every PNG starts with. The size check above makes begin() + 8 valid, and the
    // temporary vector lives until the whole expression has been evaluated.
    EXPECT_TRUE(std::equal(png.begin(), png.begin() + 8, std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}.begin()));
    // At four bytes a pixel the raw picture takes 80000 bytes, so the file must stay under 20000.
    EXPECT_LT(png.size(), image.pixels.size() * sizeof(Rgba) / 4) << "compressed: well under a quarter of the raw pixels";
    Bitmap back;
    std::string error;
    ASSERT_TRUE(sky::art::DecodePng(png, back, error)) << error;
    ASSERT_EQ(back.width, 200);
    ASSERT_EQ(back.height, 100);
    EXPECT_TRUE(back.pixels == image.pixels) << "every pixel, alpha included";

    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("skyhangar_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "shot.png";
    ASSERT_TRUE(sky::art::WritePng(file, image));
    ASSERT_TRUE(sky::art::ReadPng(file, back, error)) << error;
    EXPECT_TRUE(back.pixels == image.pixels);
    // WritePng does not create a missing directory; it reports failure. The empty bitmap on the
    // next line is refused as well.
    EXPECT_FALSE(sky::art::WritePng(dir / "no_such_dir" / "shot.png", image));
    EXPECT_FALSE(sky::art::WritePng(dir / "empty.png", Bitmap{}));
    EXPECT_FALSE(sky::art::ReadPng(dir / "missing.png", back, error));
    // Half the file keeps a good signature but loses the end of the data, so the decoder has to
    // notice the cut and fill in an error text.
    const std::vector<std::uint8_t> cut(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2));
    EXPECT_FALSE(sky::art::DecodePng(cut, back, error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace

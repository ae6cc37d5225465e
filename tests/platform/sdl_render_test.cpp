// The window layer, headless: the scene drawn offscreen and checked by its pixels (where images
// land, what hides, what draws on top, blending, texts), the pointer routing around the services'
// overlay, the window loop on SDL's dummy video driver, and the mixer on its dummy audio driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/scene/ClipRect.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/sdl/CanvasView.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/PointerRouter.h"
#include "platform/sdl/SdlMixer.h"
#include "platform/sdl/TrailPainter.h"
#include "platform/sdl/Window.h"

using namespace sky;
using namespace sky::sdl;

namespace {

// Sprites for the tests: "disc/R,G,B" is a filled circle on transparency, "ring/R,G,B" the same
// with a clear hole, "solid/R,G,B" a full square, "speckled/R,G,B" a disc whose every pixel is a
// little off its colour (a finely painted picture); anything else is not painted (a missing sprite).
bool TestSprite(std::string_view key, Bitmap& out) {
    int r = 0, g = 0, b = 0;
    const std::string k(key);
    const bool disc = k.rfind("disc/", 0) == 0, ring = k.rfind("ring/", 0) == 0, solid = k.rfind("solid/", 0) == 0;
    const bool speckled = k.rfind("speckled/", 0) == 0;
    if (!(disc || ring || solid || speckled) || std::sscanf(k.c_str() + k.find('/') + 1, "%d,%d,%d", &r, &g, &b) != 3)
        return false;
    out = Bitmap(64, 64, {Uint8(r), Uint8(g), Uint8(b), 0});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = x - 31.5f, dy = y - 31.5f, d2 = dx * dx + dy * dy;
            if (solid || (d2 < 30 * 30 && (!ring || d2 > 16 * 16))) out.at(x, y).a = 255;
            if (speckled) {
                const std::uint32_t h = (std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u) * 2654435761u;
                out.at(x, y) = {Uint8(std::clamp(r + int(h >> 27) - 16, 0, 255)),
                                Uint8(std::clamp(g + int((h >> 22) & 31) - 16, 0, 255)),
                                Uint8(std::clamp(b + int((h >> 17) & 31) - 16, 0, 255)), out.at(x, y).a};
            }
        }
    return true;
}

class SdlRender : public ::testing::Test {
protected:
    SdlRender() {
        scene.resources().SetSpriteSource(TestSprite);
        canvas = &scene.CreateObject("Canvas");
        canvas->sizeDelta = {kCanvasWidth, kCanvasHeight};
        canvas->AddComponent<Canvas>();
    }
    Object& Place(std::string name, Vec2 at, Vec2 size, Object* parent = nullptr) {
        Object& o = scene.CreateObject(std::move(name), parent ? parent : canvas);
        o.anchoredPosition = at;
        o.sizeDelta = size;
        return o;
    }
    Image& AddImage(std::string name, Vec2 at, Vec2 size, std::string sprite, Color color = Color::White(),
                    Object* parent = nullptr) {
        Image& image = Place(std::move(name), at, size, parent).AddComponent<Image>();
        image.sprite = std::move(sprite);
        image.color = color;
        return image;
    }
    Text& AddText(std::string name, Vec2 at, Vec2 size, std::string text, int fontSize) {
        Text& t = Place(std::move(name), at, size).AddComponent<Text>();
        t.text = std::move(text);
        t.fontSize = fontSize;
        return t;
    }
    // The picture's pixel at a canvas point (720 x 1280: one unit is one pixel).
    Rgba At(Vec2 c) {
        EnsurePicture();
        return picture->at(static_cast<int>(c.x + 360), static_cast<int>(640 - c.y));
    }
    void EnsurePicture() {
        if (picture) return;
        picture.emplace();
        ASSERT_TRUE(RenderScene(scene, *picture));
    }
    Scene scene;
    Object* canvas = nullptr;
    std::optional<Bitmap> picture;
};

constexpr Rgba kBackdrop{24, 28, 40, 255};
constexpr Rgba kRed{220, 30, 30, 255};

TEST_F(SdlRender, ImagesDrawTheirSpriteOrColourInTheirRectAndNothingElse) {
    AddImage("RedDisc", {-200, 300}, {120, 120}, "disc/220,30,30");
    AddImage("Tinted", {200, 300}, {120, 120}, "solid/255,255,255", Color::Bytes(30, 200, 60));
    AddImage("Plain", {-200, 0}, {100, 60}, "", Color::Bytes(40, 90, 230));
    AddImage("Hidden", {200, 0}, {100, 100}, "disc/220,30,30").object().SetActive(false);
    Object& hiddenParent = scene.CreateObject("HiddenParent", canvas);
    hiddenParent.SetActive(false);
    AddImage("UnderHidden", {200, -300}, {100, 100}, "disc/220,30,30", Color::White(), &hiddenParent);
    AddImage("Missing", {-200, -300}, {100, 100}, "qietu/none", Color::Bytes(255, 0, 255));

    EnsurePicture();
    EXPECT_EQ(picture->width, 720);
    EXPECT_EQ(picture->height, 1280);
    EXPECT_EQ(At({-200, 300}), kRed);
    EXPECT_EQ(At({-200 + 58, 300 + 58}), kBackdrop) << "a disc's transparent corner shows what is behind";
    EXPECT_EQ(At({200, 300}), (Rgba{30, 200, 60, 255})) << "a white sprite tinted by the image colour";
    EXPECT_EQ(At({-200, 0}), (Rgba{40, 90, 230, 255})) << "no sprite key: a plain rectangle";
    EXPECT_EQ(At({-200, 40}), kBackdrop) << "the rectangle ends at its rect";
    EXPECT_EQ(At({200, 0}), kBackdrop) << "a hidden object";
    EXPECT_EQ(At({200, -300}), kBackdrop) << "below a hidden parent";
    EXPECT_EQ(At({-200, -300}), kBackdrop) << "a sprite key that paints nothing draws nothing";
}

TEST_F(SdlRender, HigherCanvasSortOrderDrawsOnTopWhateverTheTreeOrder) {
    // Tree order: the overriding panel comes first, yet draws over the later plain image.
    Object& popup = scene.CreateObject("Popup", canvas);
    auto& popupCanvas = popup.AddComponent<Canvas>();
    popupCanvas.overrideSorting = true;
    popupCanvas.sortingOrder = 5;
    AddImage("PopupBox", {0, 0}, {200, 200}, "", Color::Bytes(250, 200, 60), &popup);
    // A nested canvas that does not override draws at the root canvas's order, in tree order.
    Object& nested = scene.CreateObject("Nested", canvas);
    nested.AddComponent<Canvas>().sortingOrder = 9;
    AddImage("NestedBox", {0, 0}, {300, 300}, "", Color::Bytes(40, 90, 230), &nested);
    AddImage("Later", {0, 0}, {400, 400}, "", Color::Bytes(30, 200, 60));

    EXPECT_EQ(At({0, 0}), (Rgba{250, 200, 60, 255}));
    EXPECT_EQ(At({120, 0}), (Rgba{30, 200, 60, 255})) << "later in tree order at the same sort order";

    popupCanvas.sortingOrder = -1;
    picture.reset();
    EXPECT_EQ(At({0, 0}), (Rgba{30, 200, 60, 255}));
}

TEST_F(SdlRender, BlendsByAlphaAndFillsFromTheLeft) {
    AddImage("Black", {0, 0}, {720, 1280}, "", Color::Black());
    AddImage("Half", {-150, 200}, {200, 200}, "solid/255,255,255", Color{1, 1, 1, 0.5f});
    Image& bar = AddImage("Bar", {150, 200}, {200, 60}, "solid/255,255,255");
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0.25f;

    const Rgba half = At({-150, 200});
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.g, 128, 3);
    EXPECT_EQ(At({150 - 80, 200}), (Rgba{255, 255, 255, 255})) << "inside the first quarter";
    EXPECT_EQ(At({150 + 20, 200}), (Rgba{0, 0, 0, 255})) << "beyond the fill";
}

// An opaque panel drawn later hides what is under it: what it covers wholly is left out and what it
// covers in part still shows around it, under a translucent dim, exactly as if all were drawn.
TEST_F(SdlRender, WhatAnOpaquePanelCoversIsHiddenAndTheRestStillShows) {
    AddImage("Ground", {0, 0}, {720, 1280}, "", Color::Bytes(40, 120, 200));
    AddImage("Green", {0, 0}, {200, 200}, "", Color::Bytes(0, 200, 0));
    Image& hidden = AddImage("Hidden", {150, 0}, {60, 60}, "disc/220,30,30");
    Image& turned = AddImage("Turned", {-50, 150}, {120, 40}, "solid/250,200,0");
    turned.object().localRotation = 30;
    AddImage("Dim", {0, 0}, {720, 1280}, "", Color{0, 0, 0, 0.5f});
    AddImage("Panel", {100, 0}, {300, 300}, "", Color::Bytes(250, 250, 250));
    AddImage("UnderBadge", {-300, -500}, {40, 40}, "", Color::Bytes(255, 0, 255));
    AddImage("Badge", {-300, -500}, {64, 64}, "solid/90,60,30");  // unscaled: its own pixels hide what is under

    auto dimmed = [](Rgba c) { return Rgba{Uint8(c.r / 2), Uint8(c.g / 2), Uint8(c.b / 2), 255}; };
    const Rgba green = At({-75, 0}), ground = At({-200, 0}), panelEdge = At({-49, 0});
    EXPECT_NEAR(green.g, dimmed({0, 200, 0, 255}).g, 2) << "the part the panel leaves shows, dimmed";
    EXPECT_NEAR(ground.b, dimmed({40, 120, 200, 255}).b, 2);
    EXPECT_EQ(panelEdge, (Rgba{250, 250, 250, 255}));
    EXPECT_EQ(At({150, 0}), (Rgba{250, 250, 250, 255}));
    EXPECT_EQ(At({-300, -500}), (Rgba{90, 60, 30, 255}));
    const Rgba turnedTip = At({-50 - 45, 150 - 26});
    EXPECT_GT(turnedTip.r, turnedTip.b + 40) << "a turned image half under the panel still shows outside it";

    // Leaving out what is hidden changes no pixel.
    const Bitmap withHidden = *picture;
    hidden.object().SetActive(false);
    picture.reset();
    EnsurePicture();
    EXPECT_EQ(picture->pixels, withHidden.pixels);
}

TEST_F(SdlRender, WhatAnOpaquePageCoversIsMadeAheadAFewAFrameAndShowsSettledAtOnce) {
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    for (int i = 0; i < 10; ++i) {
        const std::string key = "disc/220," + std::to_string(20 * i) + ",30";
        AddImage("Under" + std::to_string(i), {-300.0f + 60 * i, 200}, {50, 50}, key);
        scene.resources().Sprite(key);  // painted ahead, as the window's painter does
    }
    Object& label = scene.CreateObject("Label", canvas);
    label.sizeDelta = {300, 80};
    Text& text = label.AddComponent<Text>();
    text.text = "under the page";
    text.fontSize = 40;
    Image& page = AddImage("Page", {0, 0}, {720, 1280}, "", Color::Bytes(10, 90, 60));

    renderer.Draw(scene);
    auto stats = renderer.sceneRenderer()->textureStats();
    EXPECT_LE(stats.sprites + stats.texts, 4u) << "a few a frame, not all at once";
    for (int frame = 0; frame < 4; ++frame) renderer.Draw(scene);
    stats = renderer.sceneRenderer()->textureStats();
    EXPECT_EQ(stats.sprites, 10u);
    EXPECT_EQ(stats.texts, renderer.hasFonts() ? 1u : 0u);
    Bitmap covered;
    renderer.Read(covered);
    EXPECT_EQ(covered.at(360, 440), (Rgba{10, 90, 60, 255}));

    // Their scaled copies are made ahead too, so they show at once as they settle.
    for (int frame = 0; frame < 6; ++frame) renderer.Draw(scene);
    EXPECT_EQ(renderer.sceneRenderer()->bakeStats().bakes, 10);
    page.object().SetActive(false);
    renderer.Draw(scene);
    Bitmap shown, settled;
    renderer.Read(shown);
    OffscreenRenderer fresh;
    for (int frame = 0; frame < 3; ++frame) fresh.Draw(scene);
    fresh.Read(settled);
    EXPECT_EQ(shown.pixels, settled.pixels) << "drawn as a renderer that never saw the page draws it once settled";
}

// A frame that makes textures (the first one, a page's first sight) has had its work: copies for
// what is covered wait for a later frame.
TEST_F(SdlRender, AFrameThatMakesTexturesMakesNoCopiesAhead) {
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    for (int i = 0; i < 2; ++i) AddImage("Under" + std::to_string(i), {-100.0f + 200 * i, 0}, {50, 50}, "disc/20,200,30");
    scene.resources().Sprite("disc/20,200,30");
    AddImage("Page", {0, 0}, {720, 1280}, "", Color::Bytes(10, 90, 60));
    renderer.Draw(scene);
    ASSERT_EQ(renderer.sceneRenderer()->textureStats().sprites, 1u);
    EXPECT_EQ(renderer.sceneRenderer()->bakeStats().bakes, 0);
    renderer.Draw(scene);
    EXPECT_EQ(renderer.sceneRenderer()->bakeStats().bakes, 1) << "the next frame makes it";
}

TEST_F(SdlRender, APictureNotPaintedYetIsPaintedOnlyOnceItShows) {
    // The start page's first frame: what the page covers is not painted for it, the page and what
    // lies on it are, and the picture is the one a renderer that paints everything draws.
    std::vector<std::string> painted;
    scene.resources().SetSpriteSource([&](std::string_view key, Bitmap& out) {
        painted.emplace_back(key);
        return TestSprite(key, out);
    });
    AddImage("Under", {-200, 200}, {50, 50}, "disc/200,30,30");
    AddImage("UnderToo", {200, -200}, {300, 300}, "disc/30,200,30", Color::White(), nullptr).preserveAspect = true;
    AddImage("Page", {0, 0}, {720, 1280}, "solid/10,90,60");
    AddImage("OnThePage", {0, 100}, {200, 200}, "disc/30,30,200");
    AddImage("OnTopToo", {50, 150}, {200, 200}, "disc/240,240,30");
    AddImage("Missing", {-100, -100}, {100, 100}, "nothing/here");

    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    renderer.Draw(scene);
    EXPECT_EQ(painted, (std::vector<std::string>{"nothing/here", "disc/240,240,30", "disc/30,30,200", "solid/10,90,60"}))
        << "from the top down, only what shows";
    Bitmap shown, everything;
    renderer.Read(shown);
    for (const char* key : {"disc/200,30,30", "disc/30,200,30"}) scene.resources().Sprite(key);
    ASSERT_TRUE(RenderScene(scene, everything));
    EXPECT_EQ(shown.pixels, everything.pixels);
}

// A copy made ahead for a draw that stays covered is let go like any copy not drawn for half a
// minute, and is not made again while its draw stays covered; once it shows, it is made as usual.
TEST_F(SdlRender, ACopyMadeAheadForADrawCoveredForGoodIsLetGoAndNotMadeAgain) {
    AddImage("Under", {0, 200}, {100, 100}, "disc/220,80,30");
    scene.resources().Sprite("disc/220,80,30");  // painted ahead, as the window's painter does
    Image& page = AddImage("Page", {0, 0}, {720, 1280}, "", Color::Bytes(10, 90, 60));
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    for (int frame = 0; frame < 10; ++frame) renderer.Draw(scene);
    ASSERT_EQ(renderer.sceneRenderer()->bakeStats().entries, 1u);
    for (int frame = 10; frame < 2500; ++frame) renderer.Draw(scene);
    auto stats = renderer.sceneRenderer()->bakeStats();
    EXPECT_EQ(stats.entries, 0u);
    EXPECT_EQ(stats.bakes, 1);
    page.object().SetActive(false);
    for (int frame = 0; frame < 3; ++frame) renderer.Draw(scene);
    EXPECT_EQ(renderer.sceneRenderer()->bakeStats().entries, 1u);
    EXPECT_EQ(renderer.sceneRenderer()->bakeStats().bakes, 2);
}

TEST_F(SdlRender, ALargeScaledCopyIsMadeOverSeveralFramesWithTheSamePixels) {
    // A one-off picture makes a copy wanted twice at once; a renderer drawing frame after frame makes
    // it a band at a time and draws the plain way until it is whole. Both copies must be the same.
    Image& first = AddImage("First", {0, 330}, {600, 600}, "disc/30,160,220");
    AddImage("Second", {0, -330}, {600, 600}, "disc/30,160,220");
    Bitmap reference;
    ASSERT_TRUE(RenderScene(scene, reference));
    auto lower = [](const Bitmap& b) {
        return std::vector<Rgba>(b.pixels.begin() + std::ptrdiff_t(b.width) * 660, b.pixels.end());
    };

    first.object().SetActive(false);
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    renderer.Draw(scene);  // first sight: drawn the plain way
    renderer.Draw(scene);  // second: the copy is begun
    Bitmap plain, now;
    renderer.Read(plain);
    int frames = 1;
    while (renderer.sceneRenderer()->bakeStats().bakes == 0 && frames < 30) {
        renderer.Draw(scene);
        ++frames;
        renderer.Read(now);
        if (renderer.sceneRenderer()->bakeStats().bakes == 0) {
            ASSERT_EQ(now.pixels, plain.pixels) << "frame " << frames;
        }
    }
    const auto stats = renderer.sceneRenderer()->bakeStats();
    EXPECT_EQ(stats.bakes, 1);
    EXPECT_GE(frames, 4) << "360 000 samples take more than one frame's share";
    EXPECT_GE(stats.putOff, 2);
    EXPECT_EQ(lower(now), lower(reference));
    EXPECT_NE(lower(now), lower(plain)) << "the copy is not the plain drawing (else this shows nothing)";
}

// Art painted ahead arrives packed (with its pixels along, or after it was first painted and drawn):
// it draws exactly as painted, the texture made for it stays, and once it is made the resources
// keep only the packed copy.
TEST_F(SdlRender, PackedArtDrawsAsPaintedAndKeepsItsTexture) {
    AddImage("early", {-150, 0}, {64, 64}, "disc/200,40,40");
    AddImage("ahead", {150, 0}, {64, 64}, "disc/40,200,40");
    Bitmap disc;
    ASSERT_TRUE(TestSprite("disc/40,200,40", disc));
    // Handed over with its pixels along: they are let go once the texture is made.
    ASSERT_TRUE(scene.resources().AdoptSprite("disc/40,200,40", PackedBitmap::Of(disc), disc));
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    renderer.Draw(scene);
    Bitmap first, second;
    renderer.Read(first);
    EXPECT_EQ(renderer.sceneRenderer()->textureStats().sprites, 2u);
    Bitmap early;
    ASSERT_TRUE(TestSprite("disc/200,40,40", early));
    ASSERT_TRUE(scene.resources().AdoptSprite("disc/200,40,40", PackedBitmap::Of(early)));
    EXPECT_EQ(scene.resources().SpriteBytes(), PackedBitmap::Of(early).bytes.size() + PackedBitmap::Of(disc).bytes.size());
    renderer.Draw(scene);
    renderer.Read(second);
    EXPECT_EQ(renderer.sceneRenderer()->textureStats().sprites, 2u);
    EXPECT_TRUE(second.pixels == first.pixels);
    Scene painted;  // the same scene with every sprite painted on the spot
    painted.resources().SetSpriteSource(TestSprite);
    Object& c = painted.CreateObject("Canvas");
    c.sizeDelta = {kCanvasWidth, kCanvasHeight};
    c.AddComponent<Canvas>();
    for (auto [name, x, size, key] : {std::tuple{"early", -150.0f, 64.0f, "disc/200,40,40"},
                                      std::tuple{"ahead", 150.0f, 64.0f, "disc/40,200,40"}}) {
        Object& o = painted.CreateObject(name, &c);
        o.anchoredPosition = {x, 0};
        o.sizeDelta = {size, size};
        o.AddComponent<Image>().sprite = key;
    }
    Bitmap reference;
    ASSERT_TRUE(RenderScene(painted, reference));
    EXPECT_TRUE(first.pixels == reference.pixels);
    EXPECT_EQ(At({150, 0}), (Rgba{40, 200, 40, 255}));
    EXPECT_EQ(At({-150, 0}), (Rgba{200, 40, 40, 255}));
}

// An offscreen picture keeps its pixels, so each frame is drawn again only where it changed: flyers
// turning and moving with their trails (fading ones and one of a single colour along a straight), a
// picture scaled anew each frame, a panel over part of them, a translucent dim, a text that changes.
// Every frame must be the very picture a renderer drawing every frame whole makes.
TEST_F(SdlRender, DrawingOnlyWhatChangedGivesTheWholePictureFrameAfterFrame) {
    AddImage("Field", {0, 150}, {560, 560}, "disc/40,140,70");
    AddImage("Dim", {0, 0}, {720, 1280}, "", Color::Bytes(0, 0, 0, 110));
    auto flyer = [&](std::string name, std::string sprite, Color from, Color to) -> Object& {
        Object& body = AddImage(name, {0, 0}, {70, 70}, std::move(sprite)).object();
        Object& tail = scene.CreateObject(name + "Trail", &body);
        auto& trail = tail.AddComponent<TrailRenderer>();
        trail.startColor = from;
        trail.endColor = to;
        trail.time = 0.6f;
        return body;
    };
    Object& a = flyer("A", "disc/220,200,40", Color::Bytes(250, 250, 250), Color::Bytes(250, 250, 250, 0));
    Object& b = flyer("B", "solid/30,60,220", Color::Bytes(255, 120, 40), Color::Bytes(40, 120, 255, 60));
    Object& c = flyer("C", "disc/200,40,200", Color::Bytes(250, 250, 250, 180), Color::Bytes(250, 250, 250, 180));
    c.GetComponentInChildren<TrailRenderer>()->startWidth = c.GetComponentInChildren<TrailRenderer>()->endWidth = 12;
    Image& pulse = AddImage("Pulse", {-220, -450}, {100, 100}, "disc/240,90,90");
    AddImage("Panel", {120, -220}, {380, 260}, "solid/230,225,210");
    Text& label = AddText("Label", {120, -220}, {360, 80}, "0", 40);
    label.color = Color::Bytes(40, 40, 60);

    OffscreenRenderer changed, whole;
    ASSERT_TRUE(changed.ok() && whole.ok());
    whole.sceneRenderer()->SetTargetKeepsPixels(false);
    Bitmap x, y;
    int partial = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const float t = frame / 60.0f;
        a.anchoredPosition = {260 * std::cos(2 * t), 150 + 260 * std::sin(2 * t)};
        a.localRotation = Degrees(2 * t) + 90;
        b.anchoredPosition = {-200 + 3.0f * frame, -200 + 160 * std::sin(3 * t)};
        b.localRotation = -20.0f * t;
        c.anchoredPosition = {-330 + 5.0f * frame, 520};  // a straight along a row of pixels
        pulse.object().localScale = Vec2{1, 1} * (1 + 0.3f * std::sin(5 * t));
        label.text = std::to_string(frame / 10);
        scene.Frame(1.0 / 60);
        changed.Draw(scene);
        whole.Draw(scene);
        changed.Read(x);
        whole.Read(y);
        ASSERT_EQ(x.pixels, y.pixels) << "frame " << frame;
        EXPECT_EQ(whole.sceneRenderer()->redrawnShare(), 1.0);
        partial += changed.sceneRenderer()->redrawnShare() < 0.5;
    }
    EXPECT_GT(partial, 100) << "most frames are drawn in part";

    for (Object* o : {&a, &b, &c}) o->GetComponentInChildren<TrailRenderer>()->SetEnabled(false);
    pulse.object().localScale = {1, 1};
    changed.Draw(scene);
    changed.Draw(scene);
    EXPECT_EQ(changed.sceneRenderer()->redrawnShare(), 0.0) << "a picture that did not change draws nothing";
    whole.Draw(scene);
    changed.Read(x);
    whole.Read(y);
    EXPECT_EQ(x.pixels, y.pixels);
}

// Turned copies are made in steps of a few degrees, and a quarter turn is one of them: a picture
// laid along the track by turning it 90 degrees stands straight once its copy is made, as it does
// on its first sight.
TEST_F(SdlRender, AQuarterTurnedPictureStaysStraightOnceItsCopyIsMade) {
    Image& bar = AddImage("Bar", {0, 0}, {300, 40}, "solid/220,30,30");
    bar.object().localRotation = 90;
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    for (int frame = 0; frame < 4; ++frame) renderer.Draw(scene);
    ASSERT_GE(renderer.sceneRenderer()->bakeStats().bakes, 1) << "drawn from its turned copy";
    Bitmap shown;
    renderer.Read(shown);
    auto leftEdge = [&](int y) {
        for (int x = 0; x < shown.width; ++x)
            if (shown.at(x, y).r > 200 && shown.at(x, y).g < 60) return x;
        return -1;
    };
    const int top = leftEdge(640 - 140), bottom = leftEdge(640 + 140);
    ASSERT_GE(top, 0);
    EXPECT_EQ(top, bottom) << "a straight edge down the whole bar";
    EXPECT_EQ(top, 360 - 20);
}

// Turned copies put back together for drawing are kept only up to a bound: with more turning
// pictures than it holds, the ones let go are put back together again, and every frame is still
// the picture drawn whole.
TEST_F(SdlRender, ManyTurningPicturesDrawRightPastWhatIsKeptPutTogether) {
    AddImage("Field", {0, 0}, {720, 1280}, "solid/40,140,70");
    std::vector<Object*> turning;
    for (int i = 0; i < 24; ++i)
        turning.push_back(&AddImage("Turning" + std::to_string(i), {-270.0f + 180 * (i % 4), -450.0f + 180 * (i / 4)},
                                    {130, 130}, i % 2 ? "ring/220,200,40" : "disc/200,40,200")
                               .object());
    OffscreenRenderer changed, whole;
    ASSERT_TRUE(changed.ok() && whole.ok());
    whole.sceneRenderer()->SetTargetKeepsPixels(false);
    Bitmap x, y;
    for (int frame = 0; frame < 40; ++frame) {
        for (std::size_t i = 0; i < turning.size(); ++i) turning[i]->localRotation = 1.5f * frame + 7.0f * float(i);
        changed.Draw(scene);
        whole.Draw(scene);
        changed.Read(x);
        whole.Read(y);
        ASSERT_EQ(x.pixels, y.pixels) << "frame " << frame;
    }
    EXPECT_GT(changed.sceneRenderer()->bakeStats().bakes, 48) << "the turned copies were baked, and packed";
}

// Turned copies are kept packed, deflated where that halves them, and put back together when
// drawn: the picture from them is the one the copies were made as (its pixels' checksum taken
// before they were ever kept deflated), and the headings of flat-coloured pictures keep far less
// than their pixels. The speckled one deflates poorly and is kept as it is.
TEST_F(SdlRender, TurnedCopiesKeptSmallDrawThePixelsTheyWereMadeWith) {
    AddImage("Field", {0, 0}, {720, 1280}, "solid/40,140,70");
    const char* sprites[] = {"disc/220,200,40", "ring/200,40,200", "solid/30,60,220"};
    Image& speckled = AddImage("Speckled", {0, 450}, {150, 150}, "speckled/200,120,60");
    speckled.object().localRotation = 33;
    for (int i = 0; i < 6; ++i) {
        Image& image = AddImage("Turned" + std::to_string(i), {-200.0f + 200 * (i % 3), -200.0f + 400 * (i / 3)},
                                {150, 150 - 30.0f * (i / 3)}, sprites[i % 3],
                                i == 4 ? Color::Bytes(250, 180, 120) : Color::White());
        image.object().localRotation = 17.0f + 52 * float(i);
    }
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    for (int frame = 0; frame < 3; ++frame) renderer.Draw(scene);  // a copy is made on the second sight
    const auto stats = renderer.sceneRenderer()->bakeStats();
    ASSERT_EQ(stats.bakes, 7) << "one copy for each heading";
    Bitmap shown;
    renderer.Read(shown);
    std::uint64_t sum = 1469598103934665603ull;
    for (const Rgba& p : shown.pixels)
        for (const std::uint8_t c : {p.r, p.g, p.b, p.a}) sum = (sum ^ c) * 1099511628211ull;
    EXPECT_EQ(sum, 16891991949360026641ull) << "the picture the copies were made as";
    EXPECT_LT(stats.bytes, std::size_t(6 + 4) * 150 * 150) << "under a byte a pixel for the flat headings";
}

TEST_F(SdlRender, TurnedAndScaledImagesFollowTheirWorldTransform) {
    Image& bar = AddImage("Bar", {0, 0}, {300, 40}, "solid/255,255,255", Color::Bytes(220, 30, 30));
    bar.object().localRotation = 90;  // now standing upright
    Object& parent = scene.CreateObject("Scaled", canvas);
    parent.anchoredPosition = {200, -300};
    parent.localScale = {2, 2};
    AddImage("Small", {0, 0}, {40, 40}, "", Color::Bytes(40, 90, 230), &parent);

    EXPECT_EQ(At({0, 120}), kRed);
    EXPECT_EQ(At({120, 0}), kBackdrop);
    EXPECT_EQ(At({200 + 35, -300}), (Rgba{40, 90, 230, 255})) << "twice its 40 units wide";
}

// A turned copy drawn again is baked and kept as its rows' inked runs: a ring's rows have two, its
// hollow between them is kept as nothing and shows what is under it.
TEST_F(SdlRender, ATurnedHollowPictureBakedShowsItsHoleAndBothSidesOfItsRing) {
    AddImage("Under", {0, 0}, {400, 400}, "solid/30,30,220");
    Image& ring = AddImage("Ring", {0, 0}, {128, 128}, "ring/220,30,30");
    ring.object().localRotation = 30;
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    for (int i = 0; i < 3; ++i) renderer.Draw(scene);
    EXPECT_GE(renderer.sceneRenderer()->bakeStats().bakes, 1);
    Bitmap shown;
    renderer.Read(shown);
    auto at = [&](Vec2 c) { return shown.at(static_cast<int>(c.x + 360), static_cast<int>(640 - c.y)); };
    EXPECT_EQ(at({0, 0}), (Rgba{30, 30, 220, 255}));  // the hole
    for (const Vec2 p : {Vec2{-46, 0}, Vec2{46, 0}, Vec2{0, 46}, Vec2{0, -46}, Vec2{33, 33}, Vec2{-33, -33}})
        EXPECT_EQ(at(p), kRed) << p.x << "," << p.y;
    EXPECT_EQ(at({0, 70}), (Rgba{30, 30, 220, 255}));  // beyond the ring
}

TEST_F(SdlRender, TrailsAndParticleBurstsDrawAtTheirWorldPositions) {
    Object& plane = scene.CreateObject("Plane", canvas);
    auto& trail = plane.AddComponent<TrailRenderer>();
    trail.startColor = Color::Bytes(250, 250, 250);
    trail.endColor = Color::Bytes(250, 250, 250, 200);
    trail.time = 10;
    for (int i = 0; i <= 10; ++i) {
        plane.anchoredPosition = {-300.0f + 30 * i, 400};
        scene.Frame(1.0 / 60);
    }
    Object& burst = scene.CreateObject("Burst", canvas);
    burst.anchoredPosition = {0, -300};
    auto& sparks = burst.AddComponent<ParticleSystem>();
    sparks.count = 16;
    sparks.speed = 300;
    sparks.startSize = 20;
    for (int i = 0; i < 12; ++i) scene.Frame(1.0 / 60);
    ASSERT_TRUE(sparks.isPlaying());

    const Rgba mid = At({-150, 400});
    EXPECT_GT(mid.r, 200) << "the trail's strip between its points";
    EXPECT_EQ(At({-150, 430}), kBackdrop) << "narrower than 60 units";
    int lit = 0;
    for (int y = -400; y <= -200; y += 2)
        for (int x = -100; x <= 100; x += 2) lit += At({float(x), float(y)}).r > 100;
    EXPECT_GT(lit, 10) << "sparks around the burst";

    sparks.Stop();
    picture.reset();
    lit = 0;
    for (int y = -400; y <= -200; y += 2)
        for (int x = -100; x <= 100; x += 2) lit += At({float(x), float(y)}).r > 100;
    EXPECT_EQ(lit, 0) << "a stopped burst shows nothing";
}

// Two airplanes, each an image with a trail child; the second one's trail crosses the first one.
TEST_F(SdlRender, TrailsDrawBeneathEveryAirplaneAndReachWhereTheirObjectIsNow) {
    auto airplane = [&](std::string name, Vec2 at, std::string sprite) -> Object& {
        Object& body = AddImage(name, at, {60, 60}, std::move(sprite)).object();
        Object& tail = scene.CreateObject(name + "Trail", &body);
        auto& trail = tail.AddComponent<TrailRenderer>();
        trail.startWidth = trail.endWidth = 20;
        trail.startColor = trail.endColor = Color::Bytes(250, 250, 250);
        trail.time = 10;
        return body;
    };
    Object& first = airplane("First", {0, 0}, "solid/220,30,30");
    Object& second = airplane("Second", {-300, 0}, "solid/30,30,220");
    for (int i = 0; i <= 10; ++i) {
        second.anchoredPosition = {-300.0f + 50 * i, 0};
        scene.Frame(1.0 / 60);
    }
    // Moved after the trail last sampled: the trail still ends at the airplane.
    second.anchoredPosition = {260, 0};
    EXPECT_EQ(At({0, 0}), kRed) << "the later airplane's trail runs under the earlier airplane";
    EXPECT_GT(At({-150, 0}).r, 200) << "and shows where no airplane covers it";
    EXPECT_GT(At({225, 0}).r, 200) << "up to where its airplane is now";
    (void)first;
}

// The renderer fills trails into pictures of their own; they must look as SDL's own blended
// triangles of the same strips do: a wide fading trail that turns back on itself (its strip folds
// over), a narrow one across it, and one fading from one colour to another across both. Only
// a colour's last bits may differ (the weighting across a triangle is rounded its own way).
TEST_F(SdlRender, TrailsLookAsSdlsOwnBlendedTrianglesOfTheirStrips) {
    struct Look {
        float startWidth, endWidth;
        Color from, to;
    };
    const Look looks[] = {{18, 2, Color::White(), Color{1, 1, 1, 0}},
                          {10, 2, Color{1, 1, 1, 0.7f}, Color{1, 1, 1, 0}},
                          {14, 4, Color::Bytes(255, 120, 40), Color::Bytes(40, 120, 255, 60)}};
    std::vector<Object*> owners;
    std::vector<TrailRenderer*> trails;
    for (const Look& look : looks) {
        Object& o = scene.CreateObject("Trail" + std::to_string(trails.size()), canvas);
        auto& trail = o.AddComponent<TrailRenderer>();
        trail.startWidth = look.startWidth, trail.endWidth = look.endWidth;
        trail.startColor = look.from, trail.endColor = look.to;
        trail.time = 0.4f;
        owners.push_back(&o);
        trails.push_back(&trail);
    }
    for (int frame = 0; frame < 30; ++frame) {
        const float t = frame / 60.0f;
        // Along, then back the way it came, a little aside: a hairpin.
        owners[0]->anchoredPosition = frame < 15 ? Vec2{-200.0f + 22 * frame, 100.3f}
                                                 : Vec2{-200.0f + 22 * (29 - frame), 100.3f + 0.4f * (frame - 15)};
        owners[1]->anchoredPosition = {-40 + 300 * t, 260 - 520 * t};
        owners[2]->anchoredPosition = {-260 + 250 * std::cos(3 * t), 60 + 250 * std::sin(3 * t)};
        scene.Frame(1.0 / 60);
    }
    EnsurePicture();

    // The same strips as SDL's blended triangles, on the same backdrop.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    ASSERT_TRUE(surface);
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> triangles(SDL_CreateSoftwareRenderer(surface.get()),
                                                                     SDL_DestroyRenderer);
    ASSERT_TRUE(triangles);
    SDL_SetRenderDrawColor(triangles.get(), kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
    SDL_RenderClear(triangles.get());
    SDL_SetRenderDrawBlendMode(triangles.get(), SDL_BLENDMODE_BLEND);
    TrailPainter strips;
    for (const TrailRenderer* trail : trails) {
        ASSERT_TRUE(strips.Gather(*trail, scene.time()));
        strips.LayStrip(*trail, scene.time(), CanvasView::Fit(720, 1280));
        SDL_RenderGeometry(triangles.get(), nullptr, strips.vertices().data(), int(strips.vertices().size()),
                           strips.indices().data(), int(strips.indices().size()));
    }
    SDL_RenderPresent(triangles.get());

    long lit = 0, apart = 0, ours = 0, theirs = 0;
    const auto* row0 = static_cast<const Uint8*>(surface->pixels);
    for (int y = 0; y < 1280; ++y)
        for (int x = 0; x < 720; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(*reinterpret_cast<const Uint32*>(row0 + y * surface->pitch + 4 * x), surface->format, &r, &g, &b);
            const Rgba p = picture->at(x, y);
            const int far = std::max({std::abs(p.r - r), std::abs(p.g - g), std::abs(p.b - b)});
            const bool inked = r != kBackdrop.r || g != kBackdrop.g || b != kBackdrop.b;
            lit += inked;
            apart += far > 4;
            ours += p.r + p.g + p.b, theirs += r + g + b;
        }
    ASSERT_GT(lit, 5000) << "the trails show";
    EXPECT_LT(apart, lit / 100) << "pixels more than a shade apart, of " << lit;
    const double backdrop = 720.0 * 1280 * (kBackdrop.r + kBackdrop.g + kBackdrop.b);
    EXPECT_NEAR(double(ours) - backdrop, double(theirs) - backdrop, 0.01 * (double(theirs) - backdrop))
        << "as much light";
}

// A trail is copied out in pieces of its own picture: none overlapping another (each pixel is
// blended once), and a trail going straight down the screen in one tall piece, not one a band.
// Of one solid colour, the pieces fill exactly the pixels SDL's own triangles of the strip fill
// (steep and shallow edges, a curve and a straight), only the weighting's last bits apart.
TEST_F(SdlRender, TrailPiecesFillTheTrianglesPixelsOnceAndAStraightRunIsOnePiece) {
    Object& straight = scene.CreateObject("Straight", canvas);
    Object& curved = scene.CreateObject("Curved", canvas);
    Object& steep = scene.CreateObject("Steep", canvas);
    for (Object* o : {&straight, &curved, &steep}) {
        auto& trail = o->AddComponent<TrailRenderer>();
        trail.startWidth = 12, trail.endWidth = 12;
        trail.startColor = trail.endColor = Color::Bytes(250, 140, 30);
        trail.time = 1.0f;
    }
    for (int frame = 0; frame < 40; ++frame) {
        const float t = frame / 60.0f;
        straight.anchoredPosition = {-150.3f, 300.0f - 12 * frame};
        curved.anchoredPosition = {100 + 200 * std::cos(4 * t), 100 + 200 * std::sin(4 * t)};
        steep.anchoredPosition = {-300 + 3.7f * frame, -100 - 17.3f * frame};
        scene.Frame(1.0 / 60);
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    ASSERT_TRUE(surface);
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(surface.get()),
                                                                    SDL_DestroyRenderer);
    ASSERT_TRUE(renderer);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> reference(
        SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    ASSERT_TRUE(reference);
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> triangles(SDL_CreateSoftwareRenderer(reference.get()),
                                                                     SDL_DestroyRenderer);
    ASSERT_TRUE(triangles);
    for (SDL_Renderer* r : {renderer.get(), triangles.get()}) {
        SDL_SetRenderDrawColor(r, kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    TrailPainter painter;
    for (Object* o : {&straight, &curved, &steep}) {
        const auto& trail = *o->GetComponent<TrailRenderer>();
        ASSERT_TRUE(painter.Gather(trail, scene.time()));
        painter.LayStrip(trail, scene.time(), CanvasView::Fit(720, 1280));
        const auto& pieces = painter.Paint(trail, renderer.get(), 720, 1280, 1);
        ASSERT_FALSE(pieces.empty()) << o->name();
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(SDL_HasIntersection(&pieces[i].dst, &pieces[j].dst)) << o->name() << " " << i << " " << j;
        if (o == &straight) {
            ASSERT_EQ(pieces.size(), 1u);
            EXPECT_GT(pieces[0].dst.h, 3 * TrailPainter::kTile) << "one piece down the whole run";
        }
        for (const auto& piece : pieces) SDL_RenderCopy(renderer.get(), piece.texture, &piece.src, &piece.dst);
        SDL_RenderGeometry(triangles.get(), nullptr, painter.vertices().data(), int(painter.vertices().size()),
                           painter.indices().data(), int(painter.indices().size()));
    }
    SDL_RenderPresent(renderer.get());
    SDL_RenderPresent(triangles.get());
    long lit = 0, inOrOut = 0, apart = 0;
    for (int y = 0; y < 1280; ++y) {
        const auto* ours = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        const auto* theirs =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(reference->pixels) + y * reference->pitch);
        for (int x = 0; x < 720; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(theirs[x], reference->format, &r, &g, &b);
            Uint8 r2, g2, b2;
            SDL_GetRGB(ours[x], surface->format, &r2, &g2, &b2);
            const bool inked = r != kBackdrop.r || g != kBackdrop.g || b != kBackdrop.b;
            inOrOut += inked != (r2 != kBackdrop.r || g2 != kBackdrop.g || b2 != kBackdrop.b);
            apart += std::max({std::abs(r - r2), std::abs(g - g2), std::abs(b - b2)}) > 3;
            lit += inked;
        }
    }
    EXPECT_GT(lit, 3000) << "the trails show";
    EXPECT_EQ(inOrOut, 0) << "pixels filled by one and not the other, of " << lit;
    EXPECT_EQ(apart, 0) << "pixels more than the weighting's last bits apart, of " << lit;
}

TEST_F(SdlRender, TextsDrawGlyphsInsideTheirRectInTheirColour) {
    OffscreenRenderer probe(16, 16);
    if (!probe.hasFonts()) GTEST_SKIP() << "no DejaVu Sans font on this machine";
    AddImage("Black", {0, 0}, {720, 1280}, "", Color::Black());
    auto addText = [&](std::string name, Vec2 at, std::string s) -> Text& {
        return AddText(std::move(name), at, {300, 80}, std::move(s), 40);
    };
    addText("Money", {0, 300}, "12.5K").color = Color::Bytes(250, 200, 60);
    addText("Lock", {0, 0}, "锁 lv");
    Text& faded = addText("Faded", {0, -300}, "HANGAR");
    faded.color = Color{1, 1, 1, 0};

    auto litIn = [&](Vec2 centre, Vec2 half, Rgba like) {
        int n = 0;
        for (float y = centre.y - half.y; y < centre.y + half.y; ++y)
            for (float x = centre.x - half.x; x < centre.x + half.x; ++x) {
                const Rgba p = At({x, y});
                n += p.r > like.r / 2 && p.g > like.g / 2 && (p.r > 40 || p.g > 40 || p.b > 40);
            }
        return n;
    };
    EXPECT_GT(litIn({0, 300}, {150, 40}, {250, 200, 60, 255}), 100);
    EXPECT_EQ(litIn({0, 360}, {150, 20}, {250, 200, 60, 255}), 0) << "nothing above the rect";
    EXPECT_GT(litIn({-40, 0}, {40, 40}, {255, 255, 255, 255}), 50) << "the ideograph, from the fallback font";
    EXPECT_GT(litIn({40, 0}, {40, 40}, {255, 255, 255, 255}), 30);
    EXPECT_EQ(litIn({0, -300}, {150, 40}, {255, 255, 255, 255}), 0) << "fully transparent text";
}

// A one-line text longer than its rect is cut at the rect's edges; the field being typed into shows
// the end of its text and a caret just after it, inside the field.
TEST_F(SdlRender, AClippedLineStaysInItsRectAndTheFocusedFieldHasACaret) {
    OffscreenRenderer probe(16, 16);
    if (!probe.hasFonts()) GTEST_SKIP() << "no DejaVu Sans font on this machine";
    AddImage("Black", {0, 0}, {720, 1280}, "", Color::Black());
    auto line = [&](std::string name, Vec2 at) -> Text& {
        Object& o = scene.CreateObject(std::move(name), canvas);
        o.anchoredPosition = at;
        o.sizeDelta = {200, 60};
        Text& t = o.AddComponent<Text>();
        t.text = std::string(120, 'W');
        t.fontSize = 30;
        t.align = Text::Align::Left;
        t.overflow = Text::Overflow::Clip;
        return t;
    };
    line("Name", {0, 300});
    Text& fieldText = line("FieldText", {0, -300});
    fieldText.text = "short";
    auto& field = fieldText.object().AddComponent<InputField>();
    field.textComponent = &fieldText;
    fieldText.object().AddComponent<Image>().color = Color::Clear();  // something to tap
    InputSystem& input = scene.SetSystem(FramePhase::Input, std::make_unique<InputSystem>(scene));
    input.Tap(fieldText.object());
    scene.Frame(1.0 / 60);
    ASSERT_EQ(input.Focused(), &field);

    auto lit = [&](float x0, float x1, float y0, float y1) {
        int n = 0;
        for (float y = y0; y < y1; ++y)
            for (float x = x0; x < x1; ++x) n += At({x, y}).r > 100;
        return n;
    };
    EXPECT_GT(lit(-100, 100, 270, 330), 1000) << "the line fills its rect";
    EXPECT_EQ(lit(-360, -101, 250, 350), 0) << "nothing left of the rect";
    EXPECT_EQ(lit(101, 360, 250, 350), 0) << "nothing right of the rect";
    // The caret: a thin upright bar a little after "short", at the height of the text.
    EXPECT_GT(lit(-100, 0, -330, -270), 100);
    int caretColumns = 0;
    for (float x = -20; x < 100; ++x) caretColumns += lit(x, x + 1, -315, -285) > 20 ? 1 : 0;
    EXPECT_GE(caretColumns, 2);
    EXPECT_LE(caretColumns, 6);
}

// A name too long for its box ends in "…" after the whole characters that fit, and draws exactly as
// that shortened line would (what the text cache holds is the line drawn); a name that fits is drawn
// as it is. A Chinese name is cut between its characters, never inside one's bytes.
TEST_F(SdlRender, ALongNameEndsInAnEllipsisInsideItsBoxAndAShortOneIsUnchanged) {
    FontLibrary fonts;
    if (!fonts.available()) GTEST_SKIP() << "no DejaVu Sans font on this machine";
    const std::string ellipsis = "\u2026";
    const std::string longName = "Captain Maximilian Longname-Wolkenkratzer";
    const std::string chineseName = "天空机库的超级飞行员王小明同学";
    for (const std::string& name : {longName, chineseName}) {
        for (const bool bold : {false, true}) {
            const std::string& cut = fonts.Ellipsize(name, 30, bold, 200);
            ASSERT_GT(cut.size(), ellipsis.size()) << name;
            ASSERT_EQ(cut.substr(cut.size() - ellipsis.size()), ellipsis) << cut;
            const std::string kept = cut.substr(0, cut.size() - ellipsis.size());
            EXPECT_EQ(name.rfind(kept, 0), 0u) << "the start of the name: " << cut;
            EXPECT_EQ(DecodeUtf8(cut).find(U'\uFFFD'), std::u32string::npos) << "whole characters only: " << cut;
            EXPECT_LE(fonts.LineWidth(cut, 30, bold), 200) << cut;
            // The longest that fits: one more character does not.
            const std::u32string all = DecodeUtf8(name);
            std::string longer;
            for (char32_t c : all.substr(0, DecodeUtf8(kept).size() + 1)) AppendUtf8(longer, c);
            EXPECT_GT(fonts.LineWidth(longer + ellipsis, 30, bold), 200) << longer;
        }
    }
    EXPECT_EQ(fonts.Ellipsize("Ada", 30, false, 200), "Ada");
    EXPECT_EQ(fonts.Ellipsize("", 30, false, 200), "");
    EXPECT_EQ(fonts.Ellipsize(longName, 30, false, 1), ellipsis) << "not one character fits";

    AddImage("Black", {0, 0}, {720, 1280}, "", Color::Black());
    auto line = [&](std::string name, float y, std::string text, Text::Overflow overflow) -> Text& {
        Text& t = AddText(std::move(name), {0, y}, {200, 60}, std::move(text), 30);
        t.align = Text::Align::Left;
        t.overflow = overflow;
        return t;
    };
    line("LongName", 400, longName, Text::Overflow::Ellipsis);
    line("LongNameAsCut", 250, fonts.Ellipsize(longName, 30, false, 200), Text::Overflow::Clip);
    line("ShortName", 0, "Ada", Text::Overflow::Ellipsis);
    line("ShortNameAsIs", -150, "Ada", Text::Overflow::Wrap);
    line("ChineseName", -400, chineseName, Text::Overflow::Ellipsis);
    auto lit = [&](float x0, float x1, float y0, float y1) {
        int n = 0;
        for (float y = y0; y < y1; ++y)
            for (float x = x0; x < x1; ++x) n += At({x, y}).r > 100;
        return n;
    };
    auto sameRows = [&](float a, float b) {  // the two lines' pixels, row by row across the canvas
        int differing = 0;
        for (float dy = -30; dy < 30; ++dy)
            for (float x = -360; x < 360; ++x) differing += !(At({x, a + dy}) == At({x, b + dy}));
        return differing;
    };
    EXPECT_GT(lit(-100, 100, 370, 430), 500) << "the long name is drawn";
    EXPECT_EQ(sameRows(400, 250), 0) << "drawn as its shortened line";
    EXPECT_EQ(lit(101, 360, 370, 430) + lit(-360, -101, 370, 430), 0) << "nothing outside the box";
    EXPECT_GT(lit(-100, 100, -30, 30), 100);
    EXPECT_EQ(sameRows(0, -150), 0) << "a short name is drawn as it is";
    EXPECT_GT(lit(-100, 100, -430, -370), 500) << "the Chinese name is drawn";
    EXPECT_EQ(lit(101, 360, -430, -370), 0);
}

// White text over white: only the outline shows it. A plain outline rings the glyphs evenly, a drop
// shadow lies below and to the right of them, a text without one leaves the white untouched, and a
// clipped line's outline stays within the outline's width of its rect.
TEST_F(SdlRender, AnOutlineRingsTheGlyphsAndAShadowFallsBelowRight) {
    OffscreenRenderer probe(16, 16);
    if (!probe.hasFonts()) GTEST_SKIP() << "no DejaVu Sans font on this machine";
    AddImage("White", {0, 0}, {720, 1280}, "", Color::White());
    auto add = [&](std::string name, float y, std::optional<Text::Outline> outline) -> Text& {
        Text& t = AddText(std::move(name), {0, y}, {200, 60}, "IIII", 40);
        t.outline = outline;
        return t;
    };
    add("Plain", 400, std::nullopt);
    add("Ringed", 200, Text::Outline{Color::Black(), 3, {0, 0}});
    add("Shadowed", 0, Text::Outline{Color::Black(), 1, {4, -4}});
    Text& clipped = add("Clipped", -200, Text::Outline{Color::Black(), 3, {0, 0}});
    clipped.text = std::string(60, 'W');
    clipped.overflow = Text::Overflow::Clip;
    clipped.align = Text::Align::Left;
    // Dark pixels in a band of columns (x0..x1) and rows (y0..y1) of canvas units.
    auto dark = [&](float x0, float x1, float y0, float y1) {
        int n = 0;
        for (float y = y0; y < y1; ++y)
            for (float x = x0; x < x1; ++x) n += At({x, y}).r < 60;
        return n;
    };
    EXPECT_EQ(dark(-150, 150, 360, 440), 0) << "no outline, nothing drawn over white";
    const int ringed = dark(-150, 150, 160, 240);
    EXPECT_GT(ringed, 400);
    // Left and right of the ring's middle alike: the ring is even.
    const int left = dark(-150, 0, 160, 240), right = dark(0, 150, 160, 240);
    EXPECT_LT(std::abs(left - right), ringed / 4);
    // The shadow, one unit wide and moved 4 right and 4 down: it starts 6 right of where the 3-unit
    // ring starts and ends 2 beyond it.
    auto columns = [&](float y0, float y1) {
        float first = 1e9f, last = -1e9f;
        for (float x = -150; x < 150; ++x)
            if (dark(x, x + 1, y0, y1) > 0) first = std::min(first, x), last = std::max(last, x);
        return std::pair{first, last};
    };
    const auto [ringFirst, ringLast] = columns(160, 240);
    const auto [shadowFirst, shadowLast] = columns(-40, 40);
    EXPECT_NEAR(shadowFirst - ringFirst, 6, 1.5);
    EXPECT_NEAR(shadowLast - ringLast, 2, 1.5);
    auto rows = [&](float centre) {  // the highest and lowest dark row, from the text's centre
        float top = -1e9f, bottom = 1e9f;
        for (float y = centre - 40; y < centre + 40; ++y)
            if (dark(-150, 150, y, y + 1) > 0) top = std::max(top, y - centre), bottom = std::min(bottom, y - centre);
        return std::pair{top, bottom};
    };
    const auto [ringTop, ringBottom] = rows(200);
    const auto [shadowTop, shadowBottom] = rows(0);
    EXPECT_NEAR(ringTop - shadowTop, 6, 1.5);
    EXPECT_NEAR(ringBottom - shadowBottom, 2, 1.5);
    // The clipped line: its ring ends within 3 units of the rect's sides.
    EXPECT_GT(dark(-100, 100, -230, -170), 1000);
    EXPECT_EQ(dark(-360, -104, -240, -160), 0);
    EXPECT_EQ(dark(104, 360, -240, -160), 0);
}

// A clip cuts what its object and everything below it draw to its rect, nested clips cut further, and
// an opaque image cut by a clip hides nothing outside it.
TEST_F(SdlRender, AClipCutsItsSubtreeToItsRectAndHidesNothingOutsideIt) {
    AddImage("Ground", {0, 0}, {720, 1280}, "", Color::Bytes(40, 120, 200));
    Object& viewport = Place("Viewport", {0, 0}, {200, 200});
    viewport.AddComponent<ClipRect>();
    // Opaque and larger than the clip on every side: only the clip's square of it shows.
    AddImage("Cover", {0, 0}, {400, 400}, "", Color::Bytes(250, 250, 250), &viewport);
    Image& inner = AddImage("Inner", {0, 0}, {100, 100}, "", Color::Bytes(0, 0, 0), &viewport);
    inner.object().AddComponent<ClipRect>();
    AddImage("Nested", {60, 60}, {100, 100}, "solid/220,30,30", Color::White(), &inner.object());

    const Rgba ground{40, 120, 200, 255}, cover{250, 250, 250, 255};
    EXPECT_EQ(At({-95, -95}), cover);
    EXPECT_EQ(At({-105, 0}), ground) << "left of the clip";
    EXPECT_EQ(At({0, 105}), ground) << "above the clip";
    EXPECT_EQ(At({150, -150}), ground) << "the cover's corner outside the clip";
    EXPECT_EQ(At({45, 45}), kRed) << "the nested image inside both clips";
    EXPECT_EQ(At({60, 60}), cover) << "the nested image cut by the inner clip";
    EXPECT_EQ(At({-40, -40}), (Rgba{0, 0, 0, 255}));
}

// A shrink-to-fit text too wide for its rect is drawn smaller, on one line, wholly inside the rect;
// one that fits draws exactly as it would without the setting.
TEST_F(SdlRender, AShrinkToFitTextTooWideForItsRectShrinksOntoOneLineInsideIt) {
    OffscreenRenderer probe(16, 16);
    if (!probe.hasFonts()) GTEST_SKIP() << "no DejaVu Sans font on this machine";
    AddImage("Black", {0, 0}, {720, 1280}, "", Color::Black());
    auto price = [&](std::string name, Vec2 at, std::string s, bool fit) -> Text& {
        Text& t = AddText(std::move(name), at, {124, 50}, std::move(s), 28);
        t.bold = true;
        t.shrinkToFit = fit;
        return t;
    };
    price("Long", {0, 300}, "999,999aa", true);
    price("Short", {0, 0}, "1,350", true);
    price("ShortPlain", {0, -300}, "1,350", false);
    // The ink's extent around a centre: columns and rows with any lit pixel.
    struct Ink {
        int left = 1000, right = -1000, top = -1000, bottom = 1000;
    };
    auto inkAround = [&](Vec2 centre) {
        Ink ink;
        for (int y = -120; y <= 120; ++y)
            for (int x = -300; x <= 300; ++x)
                if (At({centre.x + x, centre.y + y}).r > 60) {
                    ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                    ink.top = std::max(ink.top, y), ink.bottom = std::min(ink.bottom, y);
                }
        return ink;
    };
    const Ink longInk = inkAround({0, 300});
    EXPECT_GE(longInk.left, -62) << "inside the rect on the left";
    EXPECT_LE(longInk.right, 62) << "inside the rect on the right";
    EXPECT_GT(longInk.right - longInk.left, 100) << "shrunk just enough, not to a speck";
    EXPECT_LT(longInk.top - longInk.bottom, 28) << "one line, smaller than the font size";
    const Ink shortInk = inkAround({0, 0}), plainInk = inkAround({0, -300});
    EXPECT_EQ(shortInk.left, plainInk.left);
    EXPECT_EQ(shortInk.right, plainInk.right);
    EXPECT_EQ(shortInk.top, plainInk.top);
    EXPECT_GT(shortInk.top - shortInk.bottom, longInk.top - longInk.bottom) << "a text that fits keeps its size";
}

TEST_F(SdlRender, AGradientTextIsTopColouredAtItsTopAndBottomColouredAtItsBottom) {
    OffscreenRenderer probe(16, 16);
    if (!probe.hasFonts()) GTEST_SKIP() << "no DejaVu Sans font on this machine";
    AddImage("Black", {0, 0}, {720, 1280}, "", Color::Black());
    Object& o = scene.CreateObject("Title", canvas);
    o.sizeDelta = {600, 200};
    Text& t = o.AddComponent<Text>();
    t.text = "HANGAR\nHANGAR";  // two lines: the blend spans the whole block
    t.fontSize = 60;
    t.verticalGradient = std::pair{Color::Bytes(255, 0, 0), Color::Bytes(0, 0, 255)};
    EnsurePicture();
    // The reddest and the bluest ink rows: red sits above blue.
    int redRow = -1, blueRow = -1;
    for (int y = 540; y < 740; ++y)
        for (int x = 100; x < 620; ++x) {
            const Rgba p = picture->at(x, y);
            if (p.r > 200 && p.b < 60 && redRow < 0) redRow = y;
            if (p.b > 200 && p.r < 60) blueRow = y;
        }
    ASSERT_GE(redRow, 0);
    ASSERT_GE(blueRow, 0);
    EXPECT_LT(redRow, blueRow - 60) << "the top line is red, the bottom line blue";
}

TEST(SdlOverlay, WhileUpItTakesThePointerAndReportsWhatThePlayerChose) {
    struct Log {
        std::vector<std::string> lines;
    } log;
    WindowCallbacks cb;
    cb.onPointerDown = [&](Vec2) { log.lines.push_back("down"); };
    cb.onPointerUp = [&](Vec2) { log.lines.push_back("up"); };
    cb.onPointerMove = [&](Vec2) { log.lines.push_back("move"); };
    cb.onAdClosed = [&](bool finished) { log.lines.push_back(finished ? "ad finished" : "ad skipped"); };
    cb.onPurchaseConfirm = [&] { log.lines.push_back("confirm"); };
    cb.onPurchaseCancel = [&] { log.lines.push_back("cancel"); };
    PointerRouter router(cb);

    ServiceOverlay none;
    ServiceOverlay ad;
    ad.adShowing = true;
    const Vec2 close{250, 570}, elsewhere{0, 0};

    router.Down(elsewhere, none);
    router.Refresh(ad);  // the advertisement opens while the game holds a press: it is released
    router.Up(elsewhere, ad);
    ad.adElapsed = 2;
    router.Down(close, ad);
    router.Up(close, ad);
    ad.adElapsed = 5.01;
    router.Down(elsewhere, ad);  // off the button
    router.Up(elsewhere, ad);
    router.Down(close, ad);
    router.Move(close, ad);
    router.Up(close, ad);
    router.Down(close, ad);
    router.Up(elsewhere, ad);  // released away from the button: nothing

    ServiceOverlay buy;
    buy.purchasePending = true;
    buy.purchaseTitle = "Remove ads";
    buy.purchasePrice = "$0.99";
    router.Down({140, -170}, buy);
    router.Up({140, -170}, buy);
    router.Down({-140, -170}, buy);
    router.Up({-140, -170}, buy);
    router.Down(elsewhere, none);
    router.Move({10, 10}, none);
    router.Up({10, 10}, none);

    EXPECT_EQ(log.lines, (std::vector<std::string>{"down", "up", "ad skipped", "ad finished", "confirm", "cancel",
                                                   "down", "move", "up"}));
}

TEST(SdlOverlay, AdvertisementAndStoreArePlainlyMarkedOnScreen) {
    Scene scene;
    ServiceOverlay ad;
    ad.adShowing = true;
    ad.adElapsed = 1.2;
    Bitmap picture;
    ASSERT_TRUE(RenderScene(scene, picture, 720, 1280, &ad));
    // The overlay covers the whole canvas: the backdrop colour is gone from the corners.
    EXPECT_EQ(picture.at(5, 5), (Rgba{18, 20, 32, 255}));
    EXPECT_EQ(picture.at(714, 1274), (Rgba{18, 20, 32, 255}));
}

TEST(SdlCanvasView, WindowPixelsMapToCanvasUnitsThroughTheLetterbox) {
    const CanvasView wide = CanvasView::Fit(1000, 800);  // bars left and right
    EXPECT_FLOAT_EQ(wide.scale, 800 / kCanvasHeight);
    const Vec2 centre = wide.ToCanvas(500, 400);
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
    const Vec2 topLeft = wide.ToCanvas(wide.left, 0);
    EXPECT_NEAR(topLeft.x, -360, 1e-3);
    EXPECT_NEAR(topLeft.y, 640, 1e-3);
    const CanvasView hidpi = CanvasView::Fit(1440, 2560);
    EXPECT_FLOAT_EQ(hidpi.scale, 2);
    const Vec2 p = hidpi.ToPixels({100, -200});
    EXPECT_FLOAT_EQ(p.x, 920);
    EXPECT_FLOAT_EQ(p.y, 1680);
}

// The window loop on SDL's dummy video driver: it steps the game at 1/60 s, draws, and closing runs
// the leaving steps once. Without any display it says so instead of opening.
TEST(SdlWindow, RunsFixedStepsAndLeavesOnClose) {
    Scene scene;
    WindowCallbacks cb;
    std::vector<double> steps;
    int leaving = 0, returning = 0;
    cb.step = [&](double dt) { steps.push_back(dt); };
    cb.onBackground = [&] { ++leaving; };
    cb.onReturn = [&] { ++returning; };
    WindowOptions options;
    options.frameLimit = 6;
    options.videoDriver = "dummy";
    options.height = 640;
    const WindowResult result = RunWindow(scene, cb, options);
    ASSERT_EQ(result.status, WindowStatus::Closed) << result.message;
    EXPECT_GE(steps.size(), 3u);
    for (double dt : steps) EXPECT_DOUBLE_EQ(dt, 1.0 / 60);
    EXPECT_EQ(leaving, 1);
    EXPECT_EQ(returning, 0);

    // No display at all.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
        unsetenv(name);
    }
    const WindowResult none = RunWindow(scene, cb, WindowOptions{});
    for (auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(none.status, WindowStatus::NoDisplay);
    EXPECT_NE(none.message.find("no display"), std::string::npos);
}

// SDL's software renderer draws into the window's own buffer, which keeps the last picture: the
// window draws again only what changed, and after a window event (which may remake the buffer) the
// next picture whole. What the first picture needs is made ready once, before any game step.
TEST_F(SdlRender, TheSoftwareWindowDrawsOnlyWhatChangedUntilAWindowEventRemakesItsBuffer) {
    AddImage("Back", {0, 0}, {720, 1280}, "solid/40,60,80");
    Image& mover = AddImage("Mover", {0, 0}, {64, 64}, "disc/250,200,20");
    WindowCallbacks cb;
    std::vector<std::string> calls;
    cb.beforeFirstFrame = [&] { calls.push_back("ready"); };
    cb.step = [&](double) {
        if (calls.empty() || calls.back() != "step") calls.push_back("step");
        mover.object().anchoredPosition.x += 3;
    };
    std::vector<double> shares;
    WindowOptions options;
    options.frameLimit = 10;
    options.videoDriver = "dummy";
    options.height = 640;
    options.afterPresent = [&](const SceneRenderer& renderer) {
        shares.push_back(renderer.redrawnShare());
        if (shares.size() == 7) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
            SDL_PushEvent(&e);
        }
    };
    ASSERT_EQ(RunWindow(scene, cb, options).status, WindowStatus::Closed);
    ASSERT_EQ(shares.size(), 10u);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "ready");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ready"), 1);
    EXPECT_EQ(shares.front(), 1.0) << "the first picture is drawn whole";
    // The background's scaled copy takes a few frames to make (each shows it anew), then stays.
    EXPECT_LT(shares[6], 0.5) << "a still background is not drawn again";
    EXPECT_EQ(shares[7], 1.0) << "the window event's next picture is drawn whole";
    EXPECT_LT(shares[9], 0.5);
}

// Without a graphics card OpenGL draws on the processor, and the window draws in software instead.
TEST(SdlWindow, OpenGlDriversThatDrawOnTheProcessorAreKnownByName) {
    for (const char* soft : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                             "Mesa X11 swrast", "LLVMPIPE"})
        EXPECT_TRUE(IsSoftwareGlRenderer(soft)) << soft;
    for (const char* card : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060/PCIe/SSE2",
                             "AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", "virgl", ""})
        EXPECT_FALSE(IsSoftwareGlRenderer(card)) << card;
}

TEST(SdlMixerTest, RepitchedClipsAreShorterOrLongerAndKeepTheirShape) {
    std::vector<std::int16_t> ramp(1001);
    for (int i = 0; i <= 1000; ++i) ramp[std::size_t(i)] = std::int16_t(i * 10);
    const auto up = Repitch(ramp, 2.0f);
    ASSERT_EQ(up.size(), 501u);
    EXPECT_EQ(up[250], 5000);
    const auto down = Repitch(ramp, 0.5f);
    ASSERT_EQ(down.size(), 2001u);
    EXPECT_EQ(down[1], 5) << "halfway between two samples";
    EXPECT_EQ(Repitch(ramp, 1.0f), ramp);
}

TEST(SdlMixerTest, PlaysPausesAndStopsOnItsChannelsWithOneChunkPerClipAndPitch) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SdlMixer mixer(4);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    if (!mixer.available()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    auto clip = std::make_shared<PcmClip>();
    clip->samples.assign(44100 * 2, 1000);
    clip->loop = true;

    mixer.Play(0, clip, true);
    EXPECT_TRUE(mixer.IsPlaying(0));
    mixer.Pause(0);
    EXPECT_FALSE(mixer.IsPlaying(0));
    EXPECT_TRUE(mixer.IsPaused(0));
    mixer.Resume(0);
    EXPECT_TRUE(mixer.IsPlaying(0));
    mixer.SetPitch(1, 1.5f);
    mixer.Play(1, clip, false);
    mixer.Play(2, clip, false);
    EXPECT_EQ(mixer.cachedChunks(), 2u) << "pitch 1 and 1.5";
    mixer.Stop(0);
    EXPECT_FALSE(mixer.IsPlaying(0));
    EXPECT_TRUE(mixer.IsPlaying(1));
    mixer.Play(9, clip, false);  // no such channel: nothing, no crash
    EXPECT_FALSE(mixer.IsPlaying(9));
}

}  // namespace

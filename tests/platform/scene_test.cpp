// The scene's rules, one test each: lifecycle order, activity, deferred destroy, weak references,
// delayed calls and routines, the tree and the rect transform, templates, the exception boundary.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"

using namespace sky;

namespace {

constexpr double kDt = 1.0 / 60.0;

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
};

class Probe : public Component {
public:
    Probe(Journal& j, std::string id) : j_(j), id_(std::move(id)) {}
    int updates = 0;

protected:
    void Awake() override { j_.Add(id_ + ".Awake"); }
    void OnEnable() override { j_.Add(id_ + ".OnEnable"); }
    void OnDisable() override { j_.Add(id_ + ".OnDisable"); }
    void Start() override { j_.Add(id_ + ".Start"); }
    void Update() override {
        if (updates++ == 0) j_.Add(id_ + ".Update");
    }
    void OnDestroy() override { j_.Add(id_ + ".OnDestroy"); }

private:
    Journal& j_;
    std::string id_;
};

using Lines = std::vector<std::string>;

// Writes its number at every Update, then does what it is given (with the count of its Updates).
struct Tick : Component {
    std::vector<int>* out;
    int id;
    std::function<void(int)> act;
    int frame = 0;
    Tick(std::vector<int>* o, int i) : out(o), id(i) {}
    void Update() override {
        out->push_back(id);
        if (act) act(++frame);
    }
};

}  // namespace

TEST(SceneLifecycle, HooksRunInOrderAndFollowActivity) {
    Scene scene;
    Journal j;
    Object& root = scene.CreateObject("Canvas");
    Object& hidden = scene.CreateObject("Panel", &root);
    hidden.SetActive(false);
    root.AddComponent<Probe>(j, "a");
    Probe& b = hidden.AddComponent<Probe>(j, "b");  // stored hidden: wakes at first showing
    EXPECT_EQ(j.lines, (Lines{"a.Awake", "a.OnEnable"}));

    scene.Frame(kDt);
    EXPECT_EQ(j.lines, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));

    j.lines.clear();
    hidden.SetActive(true);
    EXPECT_EQ(j.lines, (Lines{"b.Awake", "b.OnEnable"}));
    scene.Frame(kDt);
    EXPECT_EQ(j.lines, (Lines{"b.Awake", "b.OnEnable", "b.Start", "b.Update"}));

    // Hiding an ancestor disables; the component's own flag is apart from the object's.
    j.lines.clear();
    root.SetActive(false);
    b.SetEnabled(false);
    root.SetActive(true);
    EXPECT_EQ(j.lines, (Lines{"a.OnDisable", "b.OnDisable", "a.OnEnable"}));
    const int before = b.updates;
    scene.Frame(kDt);
    EXPECT_EQ(b.updates, before);  // disabled: no Update
    b.SetEnabled(true);
    scene.Frame(kDt);
    EXPECT_EQ(b.updates, before + 1);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "b.Start"), 0);  // Start runs once only
}

TEST(SceneLifecycle, UpdateRunsInCreationOrder) {
    Scene scene;
    std::vector<int> order;
    Object& a = scene.CreateObject("a");
    Object& b = scene.CreateObject("b");
    b.AddComponent<Tick>(&order, 1);
    a.AddComponent<Image>();  // no Update of its own: skipped from then on, the order unchanged
    Tick& two = a.AddComponent<Tick>(&order, 2);
    b.AddComponent<Tick>(&order, 3);
    scene.Frame(kDt);
    scene.Frame(kDt);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 3}));
    scene.Destroy(two);
    a.AddComponent<Tick>(&order, 4);
    order.clear();
    scene.Frame(kDt);  // the destroyed one goes at the end of this frame; the new one starts in it
    scene.Frame(kDt);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 1, 3, 4}));
}

// Who updates is decided when each one's turn comes: an Update that hides, shows, enables or
// disables others changes this frame for those after it and the next frame for those before.
TEST(SceneLifecycle, ChangesDuringTheUpdatePassTakeEffectInTurn) {
    Scene scene;
    std::vector<int> order;
    std::vector<Object*> objects;
    std::vector<Tick*> ticks;
    for (int i = 1; i <= 5; ++i) {
        objects.push_back(&scene.CreateObject("t" + std::to_string(i)));
        ticks.push_back(&objects.back()->AddComponent<Tick>(&order, i));
    }
    ticks[1]->act = [&](int frame) {
        if (frame != 2) return;
        objects[3]->SetActive(false);  // later: skipped this frame
        objects[4]->SetActive(true);   // later, started before: updated this frame
        ticks[0]->SetEnabled(false);   // earlier: has run this frame, not the next
    };
    ticks[2]->act = [&](int frame) {
        if (frame == 2) ticks[2]->SetEnabled(false);  // itself: this call was its last
    };
    ticks[4]->act = [&](int frame) {
        if (frame == 3) ticks[0]->SetEnabled(true);  // earlier: from the next frame on
    };
    scene.Frame(kDt);
    objects[4]->SetActive(false);
    scene.Frame(kDt);
    scene.Frame(kDt);
    scene.Frame(kDt);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 5, 2, 5, 1, 2, 5}));
}

TEST(SceneDestroy, DeferredToFrameEndThenReferencesReadEmpty) {
    Scene scene;
    Journal j;
    Object& slot = scene.CreateObject("Grid1");
    Object& plane = scene.CreateObject("airplane", &slot);
    plane.AddComponent<Probe>(j, "p");
    Ref<Object> ref(&plane);
    Ref<Probe> cref(plane.GetComponent<Probe>());

    struct Destroyer : Component {
        Ref<Object> target;
        std::size_t childrenSeen = 99;
        void Update() override {
            if (!target) return;
            Object* parent = target->parent();
            scene().Destroy(*target);
            childrenSeen = parent->childCount();  // still there until the frame ends
        }
    };
    auto& d = slot.AddComponent<Destroyer>();
    d.target = ref;
    scene.Frame(kDt);  // Start
    scene.Frame(kDt);  // destroys at the end
    EXPECT_EQ(d.childrenSeen, 1u);
    EXPECT_EQ(slot.childCount(), 0u);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(j.lines.back(), "p.OnDestroy");
    EXPECT_THROW(ref->name(), NullReference);
}

TEST(SceneTimers, DelayedCallsSurviveHidingRoutinesDoNot) {
    Scene scene;
    Object& o = scene.CreateObject("o");
    auto& c = o.AddComponent<Component>();
    int calls = 0, steps = 0;
    c.Invoke("Yanshi", 0.5, [&] { ++calls; });
    auto routine = [&]() -> Routine {
        for (;;) {
            co_await WaitSeconds(0.1);
            ++steps;
        }
    };
    c.StartRoutine("LoopIE", routine());
    EXPECT_TRUE(c.IsInvoking("Yanshi"));
    EXPECT_TRUE(c.IsRoutineRunning("LoopIE"));
    for (int i = 0; i < 12; ++i) scene.Frame(kDt);  // 0.2 s
    EXPECT_EQ(steps, 2);
    o.SetActive(false);
    EXPECT_FALSE(c.IsRoutineRunning("LoopIE"));
    for (int i = 0; i < 18; ++i) scene.Frame(kDt);  // 0.5 s exactly: the call is due
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(c.IsInvoking("Yanshi"));

    // Cancelled by name, and by destroy.
    c.Invoke("A", 0.1, [&] { calls += 10; });
    c.CancelInvoke("A");
    c.Invoke("B", 0.1, [&] { calls += 100; });
    scene.Destroy(o);
    for (int i = 0; i < 12; ++i) scene.Frame(kDt);
    EXPECT_EQ(calls, 1);
}

TEST(SceneTimers, DueWorkRunsInDueOrderAndNeverInTheSameFrame) {
    Scene scene;
    auto& c = scene.CreateObject("o").AddComponent<Component>();
    std::vector<std::string> seen;
    c.Invoke("late", 0.05, [&] { seen.push_back("late"); });
    c.Invoke("early", 0.02, [&] {
        seen.push_back("early");
        c.Invoke("zero", 0, [&] { seen.push_back("zero@" + std::to_string(scene.frameCount())); });
    });
    auto r = [&]() -> Routine {
        seen.push_back("routine-begins");
        co_await NextFrame();
        seen.push_back("routine@" + std::to_string(scene.frameCount()));
    };
    c.StartRoutine("R", r());
    for (int i = 0; i < 4; ++i) scene.Frame(kDt);
    EXPECT_EQ(seen, (std::vector<std::string>{"routine-begins", "routine@1", "early", "zero@3", "late"}));
}

TEST(SceneTimers, AStoppedRoutineNeverWakesAndTheOthersKeepTheirTurns) {
    Scene scene;
    std::vector<std::string> log;
    scene.SetLogSink([&](std::string_view line) { log.emplace_back(line); });
    auto& c = scene.CreateObject("o").AddComponent<Component>();
    std::vector<std::string> seen;
    auto ticker = [&](std::string name) -> Routine {
        for (int i = 0;; ++i) {
            seen.push_back(name + std::to_string(i));
            co_await WaitSeconds(0.1);
        }
    };
    auto quitter = [&]() -> Routine {
        seen.push_back("quit0");
        co_await NextFrame();
        c.StopRoutine("Quit");  // stops itself, then waits once more: it must not wake again
        seen.push_back("quit1");
        co_await NextFrame();
        seen.push_back("quit2");
    };
    auto failing = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("broken step");
    };
    c.StartRoutine("A", ticker("a"));
    c.StartRoutine("B", ticker("b"));
    c.StartRoutine("Quit", quitter());
    c.StartRoutine("Fails", failing());
    c.Invoke("call", 0.1, [&] { seen.push_back("call"); });
    for (int i = 0; i < 3; ++i) scene.Frame(kDt);
    c.StopRoutine("A");  // while it waits
    EXPECT_FALSE(c.IsRoutineRunning("A"));
    EXPECT_TRUE(c.IsRoutineRunning("B"));
    EXPECT_FALSE(c.IsRoutineRunning("Quit"));
    EXPECT_FALSE(c.IsRoutineRunning("Fails"));
    for (int i = 0; i < 6; ++i) scene.Frame(kDt);  // 0.15 s: B's and the call's turn
    EXPECT_EQ(seen, (std::vector<std::string>{"a0", "b0", "quit0", "quit1", "b1", "call"}));
    EXPECT_EQ(log, (std::vector<std::string>{"exception in routine Fails: broken step"}));
    EXPECT_EQ(scene.scheduler().pending(), 1u);  // B's next step, nothing of A or Quit left behind
}

TEST(SceneTree, PathsTagsSiblingsAndWorldPositions) {
    Scene scene;
    Object& canvas = scene.CreateObject("Canvas");
    canvas.sizeDelta = {kCanvasWidth, kCanvasHeight};
    Object& bg = scene.CreateObject("BG", &canvas);
    Object& a = scene.CreateObject("A", &bg);
    Object& b = scene.CreateObject("B", &bg);
    b.SetTag("Airplane");
    EXPECT_EQ(scene.Find("Canvas/BG/B"), &b);
    EXPECT_EQ(scene.Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(scene.FindWithTag("Airplane"), &b);
    b.SetAsFirstSibling();
    EXPECT_EQ(bg.child(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);

    bg.anchoredPosition = {100, 50};
    bg.localScale = {2, 2};
    a.anchoredPosition = {10, -5};
    EXPECT_EQ(a.WorldPosition(), (Vec2{120, 40}));
    bg.localRotation = 90;
    const Vec2 w = a.WorldPosition();
    EXPECT_NEAR(w.x, 110, 1e-3);
    EXPECT_NEAR(w.y, 70, 1e-3);
    a.SetParent(&canvas);  // keeps its place on the screen
    EXPECT_NEAR(a.WorldPosition().x, 110, 1e-3);
    EXPECT_NEAR(a.WorldPosition().y, 70, 1e-3);

    // Stretched anchors: offsets move the edges.
    bg.localRotation = 0;
    bg.localScale = {1, 1};
    bg.anchoredPosition = {0, 0};
    bg.anchorMin = {0, 0};
    bg.anchorMax = {1, 1};
    bg.sizeDelta = {0, 0};
    bg.SetOffsetMax({0, -40});
    bg.SetOffsetMin({0, 20});
    EXPECT_EQ(bg.Size(), (Vec2{kCanvasWidth, kCanvasHeight - 60}));
    EXPECT_EQ(bg.WorldPosition(), (Vec2{0, -10}));
}

TEST(SceneTemplates, InstantiateNamesTheCloneAndWakesTheWholeTree) {
    Scene scene;
    Journal j;
    Object& canvas = scene.CreateObject("Canvas");
    scene.resources().RegisterTemplate("Prefabs/Box", [&](Object& root) {
        root.AddComponent<Probe>(j, "box");
        Object& lid = scene.CreateObject("lid", &root);
        lid.AddComponent<Probe>(j, "lid");
        j.Add("built");
    });
    Object& box = scene.resources().Instantiate("Prefabs/Box", &canvas);
    EXPECT_EQ(box.name(), "Box(Clone)");
    EXPECT_EQ(j.lines, (Lines{"built", "box.Awake", "box.OnEnable", "lid.Awake", "lid.OnEnable"}));
    EXPECT_THROW(scene.resources().Instantiate("Prefabs/Nothing", &canvas), MissingResource);
    EXPECT_TRUE(scene.resources().Sprite("qietu/none")->empty());  // a missing sprite is empty
}

// A picture painted ahead comes packed: it unpacks to the same pixels, is known by its size without
// unpacking, gives one bitmap while held, and what the resources keep is the packed copy alone.
TEST(SceneResources, PackedSpritesUnpackAsPaintedAndKeepOnlyTheirPackedCopy) {
    auto paint = [](std::string_view key, Bitmap& out) {
        if (key != "a" && key != "b") return false;
        out = Bitmap(40, 30, {10, 20, 30, 0});
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                if ((x - 20) * (x - 20) + (y - 15) * (y - 15) < 100) out.at(x, y) = {std::uint8_t(x * 6), std::uint8_t(y * 8), 200, std::uint8_t(255 - x)};
        return true;
    };
    Bitmap painted;
    ASSERT_TRUE(paint("a", painted));
    const std::size_t raw = painted.pixels.size() * sizeof(Rgba);
    const PackedBitmap packed = PackedBitmap::Of(painted);
    EXPECT_EQ(packed.Unpack().pixels, painted.pixels);
    EXPECT_TRUE(PackedBitmap::Of(Bitmap{}).empty());
    PackedBitmap broken = packed;
    broken.bytes.resize(broken.bytes.size() / 2);
    EXPECT_TRUE(broken.Unpack().empty());  // cut short: nothing, never half a picture

    Scene scene;
    Resources& resources = scene.resources();
    resources.SetSpriteSource(paint);
    ASSERT_TRUE(resources.AdoptSprite("a", packed));
    EXPECT_FALSE(resources.AdoptSprite("a", packed));  // packed already
    const Resources::SpriteInfo info = resources.InfoOf("a");
    EXPECT_EQ(info.width, 40);
    EXPECT_EQ(info.height, 30);
    EXPECT_EQ(resources.SpriteBytes(), packed.bytes.size());
    {
        const auto held = resources.Sprite("a");
        EXPECT_EQ(held->pixels, painted.pixels);
        EXPECT_EQ(resources.Sprite("a"), held);
    }
    EXPECT_EQ(resources.SpriteBytes(), packed.bytes.size());  // unpacked only for as long as it was held

    // Painted here first, then handed over packed: the same number, the holder's bitmap, the packed copy kept.
    const auto early = resources.Sprite("b");
    const std::uint64_t id = resources.InfoOf("b").id;
    EXPECT_NE(id, info.id);
    EXPECT_EQ(resources.SpriteBytes(), packed.bytes.size() + raw);
    ASSERT_TRUE(resources.AdoptSprite("b", packed));
    EXPECT_EQ(resources.InfoOf("b").id, id);
    EXPECT_EQ(resources.Sprite("b"), early);
    EXPECT_EQ(resources.SpriteBytes(), 2 * packed.bytes.size());
    // A picture handed over with its pixels along keeps them until a renderer lets them go.
    ASSERT_TRUE(resources.AdoptSprite("c", packed, painted));
    EXPECT_EQ(resources.SpriteBytes(), 3 * packed.bytes.size() + raw);
    const auto along = resources.Sprite("c");
    resources.LetGoOfPixels("c");
    EXPECT_EQ(resources.SpriteBytes(), 3 * packed.bytes.size());
    EXPECT_EQ(resources.Sprite("c"), along);  // still held, still the same
    // Missing sprites stay empty, and a packed copy of another size never replaces what was painted.
    EXPECT_TRUE(resources.InfoOf("none").empty());
    EXPECT_FALSE(resources.AdoptSprite("none", packed));
    EXPECT_TRUE(resources.Sprite("none")->empty());
    Scene other;
    EXPECT_NE(other.resources().InfoOf("qietu/none").id, resources.InfoOf("none").id);  // never reused
}

TEST(SceneBoundary, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    Scene scene;
    std::vector<std::string> log;
    scene.SetLogSink([&](std::string_view l) { log.emplace_back(l); });
    struct Thrower : Component {
        void Update() override { throw std::invalid_argument("bad money \"1,2\""); }
    };
    struct Counter : Component {
        int n = 0;
        void Update() override { ++n; }
    };
    scene.CreateObject("t").AddComponent<Thrower>();
    auto& counter = scene.CreateObject("c").AddComponent<Counter>();
    // A fault that stays is told once, then only with its count at the 10th, 100th, ... frame.
    for (int frame = 0; frame < 150; ++frame) scene.Frame(kDt);
    EXPECT_EQ(counter.n, 150);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "exception in Update: bad money \"1,2\"");
    EXPECT_EQ(log[1], "exception in Update: bad money \"1,2\" (10 times so far)");
    EXPECT_EQ(log[2], "exception in Update: bad money \"1,2\" (100 times so far)");
    // Another cause is told on its own.
    struct Other : Component {
        void Update() override { throw std::runtime_error("no airplane"); }
    };
    scene.CreateObject("o").AddComponent<Other>();
    scene.Frame(kDt);
    scene.Frame(kDt);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[3], "exception in Update: no airplane");
    scene.LogOnce("told once");
    scene.LogOnce("told once");
    EXPECT_EQ(log.size(), 5u);
}

TEST(SceneWidgets, SliderClampsAndFieldsFilter) {
    Scene scene;
    Object& o = scene.CreateObject("o");
    auto& slider = o.AddComponent<Slider>();
    slider.maxValue = 8;
    slider.SetValue(12);
    EXPECT_EQ(slider.value(), 8);
    slider.SetValue(-1);
    EXPECT_EQ(slider.value(), 0);
    auto& field = o.AddComponent<InputField>();
    field.contentType = InputField::Content::IntegerNumber;
    field.characterLimit = 4;
    std::string ended;
    field.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    field.SetText("12a345");
    field.EndEdit();
    EXPECT_EQ(ended, "1234");
}

// Every way into a field obeys its rules: pasting over it, typing at its end, erasing.
TEST(SceneWidgets, FieldRulesHoldForPastingTypingAndErasing) {
    using Content = InputField::Content;
    struct Case {
        Content content;
        int limit;
        std::string pasted, typed, expected;
    };
    const Case cases[] = {
        {Content::DecimalDigits, 7, "12a", "", "12"},
        {Content::DecimalDigits, 7, "-5", "", "5"},
        {Content::DecimalDigits, 7, "1234567", "8", "1234567"},
        {Content::DecimalDigits, 7, "123", "4x-5", "12345"},
        {Content::IntegerNumber, 0, "-12", "-3", "-123"},
        {Content::Standard, 3, "a\u00e9", "\u00fc\u00f6", "a\u00e9\u00fc"},  // the limit counts characters
        {Content::Standard, 0, "", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xf0\x9f\x9b\xa9\xef\xb8\x8f", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xf0\x9f\x9b\xa9\xef\xb8\x8f"},
    };
    for (const Case& c : cases) {
        Scene scene;
        auto& field = scene.CreateObject("field").AddComponent<InputField>();
        auto& shown = scene.CreateObject("text").AddComponent<Text>();
        field.textComponent = &shown;
        field.contentType = c.content;
        field.characterLimit = c.limit;
        field.SetText(c.pasted);
        field.Append(c.typed);
        EXPECT_EQ(field.text(), c.expected) << c.pasted << " + " << c.typed;
        EXPECT_EQ(shown.text, c.expected);
    }
    // Backspace takes whole characters: an emoji of four bytes, then a two-byte letter.
    Scene scene;
    auto& field = scene.CreateObject("field").AddComponent<InputField>();
    std::vector<std::string> changes;
    field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field.SetText("a\u00e9\xf0\x9f\x9b\xa9");
    field.Backspace();
    EXPECT_EQ(field.text(), "a\u00e9");
    field.Backspace();
    field.Backspace();
    field.Backspace();  // nothing left: no change
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(changes, (std::vector<std::string>{"a\u00e9\xf0\x9f\x9b\xa9", "a\u00e9", "a", ""}));
}

TEST(SceneFrame, TimeFrameRateAndAsynchronousLoads) {
    Scene scene;
    scene.SetTargetFrameRate(60);
    EXPECT_EQ(scene.targetFrameRate(), 60);
    scene.resources().RegisterTemplate("Prefabs/HMIAll/ShopBG", [](Object&) {});
    std::vector<std::string> loaded;
    scene.resources().LoadAsync("Prefabs/HMIAll/ShopBG", [&](std::string_view p) { loaded.emplace_back(p); });
    EXPECT_TRUE(loaded.empty());  // never within the call
    scene.Frame(kDt);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Prefabs/HMIAll/ShopBG"}));
    for (int i = 0; i < 59; ++i) scene.Frame(kDt);
    EXPECT_EQ(scene.frameCount(), 60);
    EXPECT_NEAR(scene.time(), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(scene.deltaTime(), kDt);
    EXPECT_NEAR(scene.realtimeSinceStartup(), 1.0, 1e-9);
}

TEST(SceneTree, AWorldMatrixFollowsEveryChangeOfItselfAndItsAncestors) {
    // The matrix worked out afresh from the rect transforms up the parent chain, to hold the kept
    // one against.
    const std::function<Affine(const Object&)> fresh = [&](const Object& o) {
        const float r = Radians(o.localRotation);
        const float cs = std::cos(r), sn = std::sin(r);
        const Vec2 p = o.LocalPosition();
        const Affine local{cs * o.localScale.x, sn * o.localScale.x, -sn * o.localScale.y, cs * o.localScale.y, p.x, p.y};
        return o.parent() ? fresh(*o.parent()) * local : local;
    };
    Scene scene;
    Object& root = scene.CreateObject("Root");
    Object& mid = scene.CreateObject("Mid", &root);
    Object& leaf = scene.CreateObject("Leaf", &mid);
    Object& other = scene.CreateObject("Other");
    leaf.anchorMin = {0, 0};  // stretched: the leaf's place depends on its parent's size
    leaf.anchorMax = {1, 0.5f};
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"leaf position", [&] { leaf.anchoredPosition = {3, 4}; }},
        {"leaf position x alone", [&] { leaf.anchoredPosition.x = 7; }},
        {"leaf rotation", [&] { leaf.localRotation = 30; }},
        {"leaf scale", [&] { leaf.localScale = {2, 0.5f}; }},
        {"leaf anchors", [&] { leaf.anchorMax = {0.8f, 1}; }},
        {"parent size", [&] { mid.sizeDelta = {300, 40}; }},
        {"parent position", [&] { mid.anchoredPosition = {-20, 10}; }},
        {"grandparent rotation", [&] { root.localRotation = 90; }},
        {"grandparent scale", [&] { root.localScale = {1.5f, 1.5f}; }},
        {"grandparent size through stretched parent", [&] {
             mid.anchorMin = {0, 0};
             mid.anchorMax = {1, 1};
             root.sizeDelta = {500, 700};
         }},
        {"rotation to minus zero", [&] { root.localRotation = -0.0f; }},
        {"new parent", [&] { leaf.SetParent(&other, false); }},
        {"new parent's position", [&] { other.anchoredPosition = {100, 100}; }},
        {"back, keeping the world place", [&] { leaf.SetParent(&mid, true); }},
    };
    // Read plainly, then again (the same changes once more) in steady spans, as the runtime's
    // read-only passes do: a span ends what the one before it took on trust. In a span the leaf is
    // read first, or after its grandparent or its parent was read in the same span (the leaf's check
    // then starts one or two levels below an ancestor already checked in it).
    enum Read { Plain, Steady, AfterGrandparent, AfterParent };
    for (const Read read : {Plain, Steady, AfterGrandparent, AfterParent}) {
        for (const Change& c : changes) {
            {
                std::optional<SteadyTransforms> span;
                if (read != Plain) span.emplace();
                (void)leaf.WorldMatrix();  // kept before the change
                (void)mid.WorldMatrix();
            }
            c.apply();
            std::optional<SteadyTransforms> span;
            if (read != Plain) span.emplace();
            if (read == AfterGrandparent) (void)root.WorldMatrix();
            if (read == AfterParent) (void)mid.WorldMatrix();
            const Affine kept = leaf.WorldMatrix(), want = fresh(leaf);
            EXPECT_TRUE(std::memcmp(&kept, &want, sizeof kept) == 0) << c.what << " (read " << int(read) << ")";
            EXPECT_EQ(leaf.WorldPosition().x, want.tx) << c.what;
        }
    }
}

TEST(SceneTree, GetComponentAnswersFollowComponentsComingAndGoing) {
    Scene scene;
    Object& o = scene.CreateObject("o");
    Image& image = o.AddComponent<Image>();
    EXPECT_EQ(o.GetComponent<Text>(), nullptr);
    EXPECT_EQ(o.GetComponent<Component>(), &image);
    Text& first = o.AddComponent<Text>();
    Text& second = o.AddComponent<Text>();
    EXPECT_EQ(o.GetComponent<Text>(), &first);
    scene.Destroy(first);
    EXPECT_EQ(o.GetComponent<Text>(), &first);  // until the end of the frame
    scene.Frame(kDt);
    EXPECT_EQ(o.GetComponent<Text>(), &second);
    scene.Destroy(image);
    scene.Frame(kDt);
    EXPECT_EQ(o.GetComponent<Image>(), nullptr);
    EXPECT_EQ(o.GetComponent<Component>(), &second);
}

TEST(SceneRegistry, AProvidedComponentIsFoundWhileItLivesAndAnyOtherServiceUntilWithdrawn) {
    struct Counter : Component {};
    Scene scene;
    Object& holder = scene.CreateObject("holder");
    Counter& counter = holder.AddComponent<Counter>();
    scene.Provide(counter);
    EXPECT_EQ(scene.Service<Counter>(), &counter);
    scene.Destroy(holder);
    scene.Frame(1.0 / 60);
    EXPECT_EQ(scene.Service<Counter>(), nullptr);  // gone with its object, never dangling
    EXPECT_THROW(scene.Require<Counter>("the counter"), std::logic_error);

    int plain = 3;
    scene.Provide(plain);
    int other = 4;
    scene.Withdraw(other);  // not the one provided: nothing changes
    EXPECT_EQ(scene.Service<int>(), &plain);
    scene.Withdraw(plain);
    EXPECT_EQ(scene.Service<int>(), nullptr);
}

TEST(SceneRegistry, EachSceneFindsOnlyTheServicesProvidedToIt) {
    Scene first, second;
    int one = 1, two = 2;
    double only = 0.5;
    first.Provide(one);
    second.Provide(two);
    first.Provide(only);
    EXPECT_EQ(first.Service<int>(), &one);
    EXPECT_EQ(second.Service<int>(), &two);
    EXPECT_EQ(first.Service<double>(), &only);
    EXPECT_EQ(second.Service<double>(), nullptr);  // another scene's type: absent here
    EXPECT_EQ(first.Service<const int>(), &one);  // asked as const: the same one
    struct NeverProvided {};
    EXPECT_EQ(first.Service<NeverProvided>(), nullptr);
}

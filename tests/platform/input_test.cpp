// Pointer input: hit testing order, routing of presses, clicks and drags, the raw pointer state, and
// handlers that destroy what they are handling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"

using namespace sky;

namespace {

constexpr double kDt = 1.0 / 60.0;
using Lines = std::vector<std::string>;

std::string NameOf(const Object* o) { return o ? o->name() : "none"; }

// Writes every pointer event it gets, with the objects the event names.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
public:
    explicit Recorder(Lines& log) : log_(log) {}
    bool destroySelfOnDrag = false;
    void OnPointerDown(const PointerEvent& e) override { Add("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Add("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Add("click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Add("begin", e); }
    void OnDrag(const PointerEvent& e) override {
        Add("drag", e);
        if (destroySelfOnDrag) scene().Destroy(object());
    }
    void OnEndDrag(const PointerEvent& e) override { Add("end", e); }

private:
    void Add(const char* what, const PointerEvent& e) {
        std::string line = object().name() + "." + what + " pressed=" + NameOf(e.pressed) + " hovered=" + NameOf(e.hovered);
        if (e.pointerId != kPrimaryPointer) line += " id=" + std::to_string(e.pointerId);
        log_.push_back(line);
    }
    Lines& log_;
};

// Presses and clicks only, as a slot has them.
class PressRecorder : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    explicit PressRecorder(Lines& log) : log_(log) {}
    void OnPointerDown(const PointerEvent& e) override { Add("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Add("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Add("click", e); }

private:
    void Add(const char* what, const PointerEvent& e) {
        std::string line = object().name() + "." + what + " pressed=" + NameOf(e.pressed) + " hovered=" + NameOf(e.hovered);
        if (e.pointerId != kPrimaryPointer) line += " id=" + std::to_string(e.pointerId);
        log_.push_back(line);
    }
    Lines& log_;
};

// Only the drag interfaces, as the hangar area has them.
class DragOnly : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    explicit DragOnly(Lines& log) : log_(log) {}
    void OnBeginDrag(const PointerEvent& e) override { log_.push_back("begin hovered=" + NameOf(e.hovered) + " pressed=" + NameOf(e.pressed)); }
    void OnDrag(const PointerEvent& e) override { log_.push_back("drag " + std::to_string(int(e.position.x))); }
    void OnEndDrag(const PointerEvent& e) override { log_.push_back("end hovered=" + NameOf(e.hovered)); }

private:
    Lines& log_;
};

struct InputFixture : ::testing::Test {
    Scene scene;
    InputSystem& input = scene.SetSystem(FramePhase::Input, std::make_unique<InputSystem>(scene));
    Lines log;

    Object& Box(std::string name, Object* parent, Vec2 pos, Vec2 size = {100, 100}) {
        Object& o = scene.CreateObject(std::move(name), parent);
        o.anchoredPosition = pos;
        o.sizeDelta = size;
        o.AddComponent<Image>();
        return o;
    }
    Lines Names(Vec2 p) const {
        Lines out;
        for (Object* o : input.RaycastAll(p)) out.push_back(o->name());
        return out;
    }
};

}  // namespace

TEST_F(InputFixture, RaycastOrdersBySortOrderThenDrawOrderAndSkipsWhatCannotBeHit) {
    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.sizeDelta = {720, 1280};
    Object& popup = Box("Popup", &canvas, {0, 0});  // drawn first, but its own canvas sorts above
    auto& popupCanvas = popup.AddComponent<Canvas>();
    popupCanvas.overrideSorting = true;
    popupCanvas.sortingOrder = 5;
    Object& inPopup = Box("InPopup", &popup, {0, 0});
    Object& back = Box("Back", &canvas, {0, 0});
    Box("Front", &canvas, {0, 0});
    Box("Child", &back, {0, 0});
    Object& label = scene.CreateObject("Label", &canvas);  // texts do not catch the pointer
    label.AddComponent<Text>();
    Object& clear = Box("Clear", &canvas, {0, 0});
    clear.GetComponent<Image>()->color = Color::Clear();  // invisible, still a target
    Box("Outside", nullptr, {0, 0});  // no canvas: order 0, after the canvas in draw order

    EXPECT_EQ(Names({0, 0}), (Lines{"InPopup", "Popup", "Outside", "Clear", "Front", "Child", "Back"}));
    EXPECT_EQ(input.Raycast({0, 0}), &inPopup);
    EXPECT_EQ(Names({0, 60}), Lines{});  // outside every rect

    inPopup.GetComponent<Image>()->raycastTarget = false;
    popupCanvas.overrideSorting = false;  // back to the root canvas's order and its draw place
    clear.GetComponent<Image>()->SetEnabled(false);
    scene.Find("Outside")->SetActive(false);
    back.SetAsLastSibling();  // Back and its child now draw over Front
    EXPECT_EQ(Names({0, 0}), (Lines{"Child", "Back", "Front", "Popup"}));

    // A second root canvas sorted higher wins over the first whatever the draw order.
    Object& hud = scene.CreateObject("Hud");
    hud.AddComponent<Canvas>().sortingOrder = 1;
    hud.SetAsFirstSibling();
    Box("HudButton", &hud, {40, 40});
    EXPECT_EQ(input.Raycast({30, 30})->name(), "HudButton");
    // Rotated and scaled rects are hit in their own shape.
    Object& turned = Box("Turned", &hud, {300, 0}, {100, 10});
    turned.localRotation = 90;
    turned.localScale = {2, 1};
    EXPECT_EQ(NameOf(input.Raycast({300, 95})), "Turned");
    EXPECT_EQ(input.Raycast({320, 0}), nullptr);
}

TEST_F(InputFixture, ClickNeedsPressAndReleaseOverTheSameInteractableButton) {
    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Object& buy = Box("Buy", &canvas, {0, 0});
    auto& button = buy.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Object& icon = Box("Icon", &buy, {0, 0}, {40, 40});  // a hit on the icon clicks its button
    Object& other = Box("Other", &canvas, {200, 0});

    struct Case {
        const char* what;
        Vec2 down, move, up;
        bool interactable;
        int pointerId;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", {0, 0}, {0, 0}, {0, 0}, true, kPrimaryPointer, 1},
        {"on its icon", ScreenPointOf(icon), ScreenPointOf(icon), {30, 30}, true, kPrimaryPointer, 1},
        {"a shaky tap within the threshold", {0, 0}, {6, 6}, {6, 6}, true, kPrimaryPointer, 1},
        {"released elsewhere", {0, 0}, {200, 0}, {200, 0}, true, kPrimaryPointer, 0},
        {"pressed elsewhere", ScreenPointOf(other), {0, 0}, {0, 0}, true, kPrimaryPointer, 0},
        {"left and came back", {0, 0}, {0, 300}, {0, 0}, true, kPrimaryPointer, 1},
        {"not interactable", {0, 0}, {0, 0}, {0, 0}, false, kPrimaryPointer, 0},
        {"right button", {0, 0}, {0, 0}, {0, 0}, true, kSecondaryPointer, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        button.interactable = c.interactable;
        input.PointerDown(c.down, c.pointerId);
        input.PointerMove(c.move, c.pointerId);
        input.PointerUp(c.up, c.pointerId);
        scene.Frame(kDt);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }

    // Scripted taps land on the object's centre; a text field takes the focus and loses it (ending
    // the edit) to a press anywhere else.
    button.interactable = true;
    clicks = 0;
    input.Tap(buy);
    scene.Frame(kDt);
    EXPECT_EQ(clicks, 1);
    auto& field = Box("Name", &canvas, {0, -200}).AddComponent<InputField>();
    Lines ended;
    field.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    input.Tap(field.object());
    scene.Frame(kDt);
    EXPECT_EQ(input.Focused(), &field);
    field.SetText("pilot");
    input.Tap(field.object());  // pressing the focused field again keeps it
    scene.Frame(kDt);
    EXPECT_EQ(ended, Lines{});
    input.Tap(other);
    scene.Frame(kDt);
    EXPECT_EQ(input.Focused(), nullptr);
    EXPECT_EQ(ended, Lines{"pilot"});
}

TEST_F(InputFixture, DragsGoToTheFirstHandlingAncestorWithTheObjectsUnderThePointer) {
    // The hangar: the area handles drags; slots are hit, the parked airplane is not.
    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Object& hangar = Box("Hangar", &canvas, {0, 0}, {400, 200});
    hangar.GetComponent<Image>()->raycastTarget = false;
    hangar.AddComponent<DragOnly>(log);
    Object& slotA = Box("SlotA", &hangar, {-100, 0});
    slotA.AddComponent<PressRecorder>(log);
    Box("SlotB", &hangar, {100, 0});
    Box("Airplane", &slotA, {0, 0}, {80, 80}).GetComponent<Image>()->raycastTarget = false;

    // Exactly at the threshold is still a press; past it, a drag that swallows the click.
    input.PointerDown({-100, 0});
    input.PointerMove({-100 + kDragThreshold, 0});
    scene.Frame(kDt);
    EXPECT_EQ(log, (Lines{"SlotA.down pressed=SlotA hovered=SlotA"}));
    EXPECT_FALSE(input.dragging());
    input.PointerMove({-89, 0});
    input.PointerMove({20, 0});  // between the slots
    scene.Frame(kDt);
    EXPECT_TRUE(input.dragging());
    input.PointerUp({100, 0});
    scene.Frame(kDt);
    EXPECT_EQ(log, (Lines{"SlotA.down pressed=SlotA hovered=SlotA", "begin hovered=SlotA pressed=SlotA", "drag -89",
                          "drag 20", "drag 100", "SlotA.up pressed=SlotA hovered=SlotB", "end hovered=SlotB"}));

    // Begun and ended over nothing; the release moves first, so a drag can begin and end at once.
    log.clear();
    input.PointerDown({-100, 0});
    input.PointerUp({0, 300});
    scene.Frame(kDt);
    EXPECT_EQ(log, (Lines{"SlotA.down pressed=SlotA hovered=SlotA", "begin hovered=none pressed=SlotA", "drag 0",
                          "SlotA.up pressed=SlotA hovered=none", "end hovered=none"}));

    // Dragged away and back onto the pressed slot: still no click.
    log.clear();
    input.PointerDown({-100, 0});
    input.PointerMove({-100, 45});
    input.PointerUp({-100, 0});
    scene.Frame(kDt);
    EXPECT_EQ(log, (Lines{"SlotA.down pressed=SlotA hovered=SlotA", "begin hovered=SlotA pressed=SlotA", "drag -100",
                          "drag -100", "SlotA.up pressed=SlotA hovered=SlotA", "end hovered=SlotA"}));

    // The right button drags too, under its own id (the game ignores it), and never clicks.
    log.clear();
    input.PointerDown({-100, 0}, kSecondaryPointer);
    input.PointerUp({-100, 40}, kSecondaryPointer);
    scene.Frame(kDt);
    EXPECT_EQ(log, (Lines{"SlotA.down pressed=SlotA hovered=SlotA id=1", "begin hovered=SlotA pressed=SlotA", "drag -100",
                          "SlotA.up pressed=SlotA hovered=SlotA id=1", "end hovered=SlotA"}));
    EXPECT_FALSE(input.pointer().wentDown);  // the primary pointer never moved

    // A press without a handling ancestor drags nothing and still clicks after moving.
    log.clear();
    Object& free = Box("Free", &canvas, {0, 400});
    free.AddComponent<PressRecorder>(log);
    hangar.SetActive(false);
    input.PointerDown({0, 400});
    input.PointerUp({30, 400});
    scene.Frame(kDt);
    EXPECT_EQ(log, (Lines{"Free.down pressed=Free hovered=Free", "Free.up pressed=Free hovered=Free",
                          "Free.click pressed=Free hovered=Free"}));
}

TEST_F(InputFixture, PointerWentDownAndUpHoldForOneFrameOnly) {
    EXPECT_FALSE(input.pointer().held);
    input.PointerDown({5, 5});
    scene.Frame(kDt);
    EXPECT_TRUE(input.pointer().held);
    EXPECT_TRUE(input.pointer().wentDown);
    scene.Frame(kDt);
    EXPECT_TRUE(input.pointer().held);
    EXPECT_FALSE(input.pointer().wentDown);
    input.PointerMove({7, 9});
    input.PointerUp({8, 9});
    scene.Frame(kDt);
    EXPECT_FALSE(input.pointer().held);
    EXPECT_TRUE(input.pointer().wentUp);
    EXPECT_EQ(input.pointer().position, (Vec2{8, 9}));
    scene.Frame(kDt);
    EXPECT_FALSE(input.pointer().wentUp);

    // A tap within one frame: both edges are seen in that frame.
    input.PointerDown({0, 0});
    input.PointerUp({0, 0});
    scene.Frame(kDt);
    EXPECT_TRUE(input.pointer().wentDown);
    EXPECT_TRUE(input.pointer().wentUp);
    EXPECT_FALSE(input.pointer().held);
}

TEST_F(InputFixture, HandlersDestroyingWhatTheyHandleMidDrag) {
    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Object& area = Box("Area", &canvas, {0, 0}, {400, 400});
    area.AddComponent<Recorder>(log).destroySelfOnDrag = true;
    Box("Pressed", &area, {0, 0});

    input.PointerDown({0, 0});
    input.PointerMove({50, 0});  // begin, then drag: the area destroys itself (and the pressed child)
    input.PointerMove({60, 0});  // same frame: still there until the frame ends
    scene.Frame(kDt);
    EXPECT_EQ(log.size(), 4u);
    input.PointerMove({70, 0});
    input.PointerUp({80, 0});
    scene.Frame(kDt);
    EXPECT_EQ(log.size(), 4u);  // nothing reached the destroyed area
    // Pending destruction, the area and its child are no longer under the pointer.
    EXPECT_EQ(log.back(), "Area.drag pressed=Pressed hovered=none");
    EXPECT_FALSE(input.pointer().held);

    // A press whose release never came ends before the next press begins.
    log.clear();
    Object& again = Box("Again", &canvas, {0, 0});
    again.AddComponent<Recorder>(log);
    input.PointerDown({0, 0});
    input.PointerDown({10, 0});
    scene.Frame(kDt);
    EXPECT_EQ(log, (Lines{"Again.down pressed=Again hovered=Again", "Again.up pressed=Again hovered=Again",
                          "Again.click pressed=Again hovered=Again", "Again.down pressed=Again hovered=Again"}));
}

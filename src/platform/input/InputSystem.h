#pragma once
// Pointer input: events queued by the window or the scenario runner are dispatched at the start of
// the next frame, in the order they came, to the interface objects under the pointer.
//
// Routing, from the topmost hit under the press (see Raycast.h):
//   - OnPointerDown: the first object from the hit upward with a PointerDownHandler;
//   - OnPointerUp: that same object at release (if nothing took the press, the first one upward with
//     a PointerUpHandler);
//   - OnPointerClick: the first object upward with a PointerClickHandler (or an InputField, which
//     takes the text focus), when the release is over that same object and no drag happened;
//   - drags: the first object upward handling any of the drag interfaces gets OnBeginDrag once the
//     pointer has moved more than kDragThreshold, then OnDrag on every move and OnEndDrag at release,
//     with `hovered` the object under the pointer at that moment (null over nothing).
// Every component of the target implementing the interface is called, if active and enabled, behind
// the scene's exception boundary. Targets are held weakly: one destroyed meanwhile gets nothing more.
//
// Usage:
//   auto& input = scene.SetSystem(FramePhase::Input, std::make_unique<InputSystem>(scene));
//   input.PointerDown({0, 100}); input.PointerMove({0, 150}); input.PointerUp({0, 150});
//   scene.Frame(dt);  // down, begin drag, drag, up, end drag
//   if (scene.Service<InputSystem>()->pointer().wentDown) ...
#include <vector>

#include "platform/input/Pointer.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace sky {

class InputField;

class InputSystem : public FrameSystem {
public:
    // Offers itself as the scene's InputSystem service; it must live as long as the scene.
    explicit InputSystem(Scene& scene);

    // Queued for the next frame. Ids other than kPrimaryPointer are the other mouse buttons: they get
    // down, up and drag events with their pointerId, never clicks, and leave pointer() alone.
    void PointerDown(Vec2 canvasPos, int pointerId = kPrimaryPointer);
    void PointerMove(Vec2 canvasPos, int pointerId = kPrimaryPointer);
    void PointerUp(Vec2 canvasPos, int pointerId = kPrimaryPointer);
    // A press and release at the object's centre (scripted taps).
    void Tap(const Object& object);

    void Run(double dt) override;

    const PointerState& pointer() const { return state_; }
    bool dragging() const;  // the primary pointer is dragging
    std::vector<Object*> RaycastAll(Vec2 canvasPos) const;
    Object* Raycast(Vec2 canvasPos) const;

    // The text field a click focused, while it is shown; the window sends typed text to it.
    InputField* Focused() const;
    // Ends the focused field's edit (its onEndEdit runs) and drops the focus. Pressing anywhere but
    // on the focused field does the same.
    void EndEdit();
    // Enter: the focused field's onSubmit, then the end of its edit.
    void Submit();

private:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        Vec2 position;
        int pointerId;
    };
    // One pointer between its press and its release.
    struct Press {
        int pointerId = kPrimaryPointer;
        Vec2 pressPosition;
        Vec2 lastPosition;
        Ref<Object> hit;          // the raycast target under the press
        Ref<Object> upTarget;     // the object that got OnPointerDown (or handles OnPointerUp)
        Ref<Object> clickTarget;
        Ref<Object> dragTarget;
        bool dragging = false;
    };

    void Dispatch(const Event& e);
    void Down(Vec2 pos, int id);
    void Move(Press& press, Vec2 pos);
    void Up(Vec2 pos, int id);
    Press* FindPress(int id);
    PointerEvent MakeEvent(const Press& press, Vec2 pos, Vec2 delta, Object* hovered) const;
    void Focus(InputField* field);

    Scene& scene_;
    std::vector<Event> queue_;
    std::vector<Press> presses_;
    PointerState state_;
    Ref<InputField> focused_;
};

}  // namespace sky

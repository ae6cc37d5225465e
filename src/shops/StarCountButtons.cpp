/*
 * Changes the star count from the buttons beside it. Each button looks up its StarExchangePanel in
 * Start and writes through SetCount. Step buttons act on press and again from Update while held,
 * whereas set buttons act on release.
 */
#include "shops/StarCountButtons.h"

#include <stdexcept>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "shops/StarExchangePanel.h"

StarExchangePanel& StarCountPanel(const sky::Component& button) {
    // Climbs exactly two levels, button to row to panel, so putting another object in between
    // makes the lookup throw.
    sky::Object* row = button.object().parent();
    sky::Object* panel = row != nullptr ? row->parent() : nullptr;
    StarExchangePanel* bg = panel != nullptr ? panel->GetComponent<StarExchangePanel>() : nullptr;
    if (bg == nullptr) throw std::logic_error("'" + button.object().name() + "' stands in no star exchange panel");
    return *bg;
}

// Plus and minus ------------------------------------------------------------------------------------

void StarStepButton::Start() {
    restScale = object().localScale;
    exchangePanel = &StarCountPanel(*this);
}

void StarStepButton::Step() {
    if (!exchangePanel) return;
    const std::uint64_t next = Next(exchangePanel->Count());
    lastWritten = static_cast<std::int32_t>(next);
    exchangePanel->SetCount(next);
}

void StarStepButton::OnPointerDown(const sky::PointerEvent&) {
    // Stepping here means a quick tap counts once without waiting for Update.
    Step();
    press_.Down(object(), restScale);
    held = true;
}

void StarStepButton::OnPointerUp(const sky::PointerEvent&) {
    press_.Up(object(), restScale);
    held = false;
}

void StarStepButton::Update() {
    if (!held) {
        heldSeconds = 0;
        return;
    }
    heldSeconds += static_cast<float>(scene().deltaTime());
    // Repeats need more than one second of holding, and repeating blocks the next one until
    // RepeatStep clears it. An Update makes at most one step, so frames of 0.2 s give no more than
    // five a second.
    if (heldSeconds > kRepeatAfter && !repeating) {
        Step();
        repeating = true;
        Invoke("RepeatStep", kRepeatGap, [this] { RepeatStep(); });
    }
}

// A button hidden while held (the panel closed under the finger) gets no release: it lets go.
void StarStepButton::OnDisable() {
    held = false;
    heldSeconds = 0;
    press_.Rest(object(), restScale);
}

std::uint64_t StarPlusButton::Next(std::uint64_t count) const {
    // 9999998 goes to 9999999; from there the sum is 10000000, over the limit, so the count
    // becomes 1.
    return count + 1 > StarExchangePanel::kMostStars ? 1 : count + 1;
}

// The count is unsigned, so 0 is handled apart: subtracting from it would wrap to a huge number.
std::uint64_t StarMinusButton::Next(std::uint64_t count) const { return count == 0 ? 0 : count - 1; }

// Max and min ----------------------------------------------------------------------------------------

void StarSetButton::Start() {
    restScale = object().localScale;
    exchangePanel = &StarCountPanel(*this);
}

void StarSetButton::OnPointerDown(const sky::PointerEvent&) { press_.Down(object(), restScale); }

void StarSetButton::OnPointerUp(const sky::PointerEvent&) {
    press_.Up(object(), restScale);
    // Value comes from the subclass, so max and min share this handler.
    if (exchangePanel) exchangePanel->SetCount(Value());
}

std::uint64_t StarMaxButton::Value() const { return StarExchangePanel::kMostStars; }

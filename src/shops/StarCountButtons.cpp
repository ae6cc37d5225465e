/*
 * Turns presses on the buttons around the star count into new counts on their shared panel. Each
 * button looks its panel up at start and keeps no count of its own to work from: a step reads the
 * panel's count, asks the subclass for the next one and writes it back. Holding is tracked by
 * flags that Update reads each frame.
 */
#include "shops/StarCountButtons.h"

#include <stdexcept>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "shops/MoneyCashBG.h"

MoneyCashBG& StarCountPanel(const sky::Component& button) {
    sky::Object* row = button.object().parent();
    sky::Object* panel = row != nullptr ? row->parent() : nullptr;
    MoneyCashBG* bg = panel != nullptr ? panel->GetComponent<MoneyCashBG>() : nullptr;
    if (bg == nullptr) throw std::logic_error("'" + button.object().name() + "' stands in no star exchange panel");
    return *bg;
}

// Plus and minus ------------------------------------------------------------------------------------

void StarStepButton::Start() {
    // Taken before any press, since the release and the hide both need this scale to go back to.
    vecCcale = object().localScale;
    thisparentBG = &StarCountPanel(*this);
}

void StarStepButton::Step() {
    if (!thisparentBG) return;
    const std::uint64_t next = Next(thisparentBG->Count());
    sss = static_cast<std::int32_t>(next);
    thisparentBG->SetCount(next);
}

void StarStepButton::OnPointerDown(const sky::PointerEvent&) {
    Step();
    press_.Down(object(), vecCcale);
    onclickbool = true;
}

void StarStepButton::OnPointerUp(const sky::PointerEvent&) {
    press_.Up(object(), vecCcale);
    onclickbool = false;
}

void StarStepButton::Update() {
    if (!onclickbool) {
        timeonclick = 0;
        return;
    }
    timeonclick += static_cast<float>(scene().deltaTime());
    // At most one step a frame: fangzhichixu blocks further steps until Staraddtime clears it 0.05
    // s later, so a held button makes no more than about 20 steps a second.
    if (timeonclick > kRepeatAfter && !fangzhichixu) {
        Step();
        fangzhichixu = true;
        Invoke("Staraddtime", kRepeatGap, [this] { Staraddtime(); });
    }
}

// A button hidden while held (the panel closed under the finger) gets no release: it lets go.
void StarStepButton::OnDisable() {
    onclickbool = false;
    timeonclick = 0;
    press_.Rest(object(), vecCcale);
}

std::uint64_t AddButton::Next(std::uint64_t count) const {
    // 9999998 goes to 9999999, and from there 10000000 is over the limit and gives 1, not 0.
    return count + 1 > MoneyCashBG::kMostStars ? 1 : count + 1;
}

// The count is unsigned, so 0 - 1 would become a huge number without the test.
std::uint64_t MitiButton::Next(std::uint64_t count) const { return count == 0 ? 0 : count - 1; }

// Max and min ----------------------------------------------------------------------------------------

void StarSetButton::Start() {
    vecCcale = object().localScale;
    thisparentBG = &StarCountPanel(*this);
}

void StarSetButton::OnPointerDown(const sky::PointerEvent&) { press_.Down(object(), vecCcale); }

void StarSetButton::OnPointerUp(const sky::PointerEvent&) {
    press_.Up(object(), vecCcale);
    if (thisparentBG) thisparentBG->SetCount(Value());
}

std::uint64_t MaxButton::Value() const { return MoneyCashBG::kMostStars; }

#pragma once
// The popup texts over the main screen, one at a time (a new one takes the place of the one still
// shown), and the developers' debug panel with its latest lines. The scene hands over where they go
// and provides it: parts find it with scene().Require<Popups>(...).
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

class Popups : public sky::Component {
public:
    static constexpr std::size_t kDebugLines = 30;

    sky::Ref<sky::Object> popupParent;  // what the popups are shown over (the main screen's background)
    sky::Ref<sky::Object> debugPanel;   // its children are the debug lines, oldest first

    // A popup with `text`, in place of the last one if it is still there.
    void ShowText(std::string_view text);
    // One more line on the debug panel; past kDebugLines the oldest goes.
    void ShowDebugLine(std::string_view text);
    // The popup shown last, while it exists.
    sky::Object* current() const { return last_.get(); }

protected:
    void OnDestroy() override;

private:
    sky::Ref<sky::Object> last_;
};

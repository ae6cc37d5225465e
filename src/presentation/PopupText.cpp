/*
 * Runs one message through a chain of timed calls: ShowMessage starts the pulse and the rise, then
 * FadeOut and HideSelf follow by Invoke.
 */
#include "presentation/PopupText.h"

#include <string>

#include "platform/scene/Object.h"
#include "platform/tween/TweenSystem.h"

void PopupText::ShowMessage(std::string_view text) {
    popupText->text = std::string(text);
    sky::Object& self = object();
    auto& tweens = sky::Tweens(scene());
    const sky::Vec2 rest = self.localScale;
    tweens.NewSequence().Append(tweens.Scale(self, rest * 1.2f, 0.1)).Append(tweens.Scale(self, rest, 0.1));
    tweens.LocalMove(self, self.LocalPosition() + sky::Vec2{0, 10}, 1.0);  // rises a little
    Invoke("FadeOut", 1.5, [this] { FadeOut(); });
}

void PopupText::FadeOut() {
    auto& tweens = sky::Tweens(scene());
    tweens.Fade(*popupText, 0, 1.0);
    tweens.Fade(*image, 0, 1.0);
    // Waits as long as the fades last. Alpha and position are not restored afterwards, so the
    // object serves one message.
    Invoke("HideSelf", 1.0, [this] { HideSelf(); });
}

void PopupText::HideSelf() { object().SetActive(false); }

/*
 * Writes a label's text when the component wakes and again at each language signal.
 */
#include "core/TranslatedText.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"

void TranslatedText::Awake() {
    if (Strings* strings = scene().Service<Strings>())
        strings->changed.AddListener(*this, [this](Language) { Refresh(); });
    Refresh();
}

void TranslatedText::Refresh() {
    const Strings* strings = scene().Service<Strings>();
    sky::Text* text = object().GetComponent<sky::Text>();
    if (strings == nullptr || text == nullptr) return;
    // The views borrow from `args` and serve this one call; a missing service or Text leaves the
    // label as it is.
    const std::vector<std::string_view> filling(args.begin(), args.end());
    text->text = strings->Format(id, filling);
}

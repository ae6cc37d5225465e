/*
 * Connects the button on its own object to a step through the Language values.
 */
#include "progression/LanguageButton.h"

#include "core/Strings.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"

void LanguageButton::Awake() {
    if (auto* button = object().GetComponent<sky::Button>()) button->onClick.AddListener(*this, [this] { Next(); });
}

void LanguageButton::Next() {
    Strings& strings = scene().Require<Strings>("the game's strings");
    // The remainder wraps round: with three languages, number 2 is followed by 0.
    const int next = (static_cast<int>(strings.language()) + 1) % kLanguages;
    strings.Choose(static_cast<Language>(next));
}

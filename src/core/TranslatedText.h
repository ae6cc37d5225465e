#pragma once
// A label that says its text in the game's language, and says it again when the player changes the
// language: the text of the Text on the same object, from the game's strings.
#include <string>
#include <vector>

#include "core/Strings.h"
#include "platform/scene/Component.h"

class TranslatedText : public sky::Component {
public:
    TextId id{};
    // What fills "{0}", "{1}", … of the text.
    std::vector<std::string> args;

    // Says the text again (after a change of `args`).
    void Refresh();

protected:
    void Awake() override;
};

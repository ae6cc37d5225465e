#pragma once
// The settings' language button: it names the language the game speaks, in that language, and a tap
// turns to the next one. The choice is saved, and every label says its text again at once.
#include "platform/scene/Component.h"

class LanguageButton : public sky::Component {
public:
    // The choice after a tap: the languages in turn.
    void Next();

protected:
    void Awake() override;
};

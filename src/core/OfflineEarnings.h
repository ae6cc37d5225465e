#pragma once
// The offline earnings: leaving the game saves the moment; returning checks 2 s later (CheckTimeAway)
// and offers what the flying airplanes earned meanwhile on the offline panel (Offer). While the
// start page is up nothing may open under it: the offer waits, and the start page makes it when it
// goes. The scene provides it: parts find it with scene().Require<OfflineEarnings>(...).
#include <optional>

#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Signal.h"
#include "platform/services/Clock.h"

class OfflineEarnings : public sky::Component, public sky::AppPauseHandler {
public:
    void OnAppPause(bool paused) override;
    void CheckTimeAway();
    // Fills the offline panel with the earnings of the time away (as far as they are shown) and
    // shows it; nothing when nothing was flying, the time away is a minute or less, or the leaving
    // moment is missing or unreadable.
    void Offer();
    // The start page goes: the offer that waited for it is made now.
    void StartPageWent();

    sky::Signal<> collected;  // the offered earnings were paid out (once or twice over)

    // A return was checked while the start page was up: the offer waits for the page to go.
    bool waitingForStartPage() const { return waitingForStartPage_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool waitingForStartPage_ = false;
    // The moment of the last return, in whole seconds as the leaving moment is saved: the time away
    // ends there, not at the check 2 s later.
    std::optional<sky::CivilTime> returnedAt_;
};

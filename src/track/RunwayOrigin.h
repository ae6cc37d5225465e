#pragma once
// The runway origin: the drop target that launches airplanes (tag "Trackorigin") and the point every
// flight starts from (its child "skewingparent"). It allows two airplanes fewer in the air than there
// are open slots, shows "flying/allowed", and drives the lamp row: the first `flyingNow` lamps lit
// while airplanes fly; while none does, a three-lamp streak chases along the row (from four lamps up)
// inviting the player to drag one onto the runway. The lamps shown stand centred under the runway.
// A launch flashes the runway and leaves a short particle burst.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/Tween.h"

class RunwayLamp;

class RunwayOrigin : public sky::Component {
public:
    static constexpr double kChaseStep = 0.2;
    static constexpr double kChaseDelay = 2;

    sky::Ref<sky::Text> flyingLabel;  // "curnumber/maxnumber"
    int maxFlying = 0;                   // open slots - 2
    int flyingNow = 0;                   // airplanes flying now
    sky::Ref<sky::Image> launchFlash;    // the launch flash
    std::vector<sky::Ref<RunwayLamp>> lamps;  // at least 18
    float lampStep = 17;                 // between two lamps' centres in their row
    std::string launchEffectObject;            // the launch particle template, taken at start
    sky::Sequence chaseLoop;
    sky::Sequence chaseLoop2;
    // How many airplanes are in the air: the hangar knows, the scene wires the question.
    std::function<int()> flyingCount;
    // How many hangar slots the player level opens: the hangar knows, the scene wires the question.
    std::function<int()> openSlots;

    // Room for one more flyer, by the counts last computed.
    bool HasRoom() const { return maxFlying >= flyingNow + 1; }

    // Puts a launched or resumed airplane on the start point: "skewingparent" expressed in the
    // airplane's own coordinates, then handed back to the runway at its centre.
    void PlaceAtStart(sky::Object& heldAirplane);

    void RefreshLamps();
    void PlayLaunchBurst();
    void StartChase();
    sky::Routine ChaseRoutine();

protected:
    void Start() override;

private:
    sky::Image* Lamp(int i) const;
    // The first `maxFlying` lamps centred in their row, the row as wide as they are.
    void LayOutLamps();
};

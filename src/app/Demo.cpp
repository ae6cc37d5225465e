#include "app/Play.h"

namespace sky::app {

// Keep in step with the copy in docs/scenarios.md.
const char* const kDemoScript = R"(# The demo: a minute of play on a young hangar.
clock 2024-03-05 09:00:00
set level int 2
set maxAirplaneLevel int 2
set GirdGrid1 text 1/False
set GirdGrid2 text 1/False
set GirdGrid3 text 2/False
wait 1.5
# A merge: two level-1 airplanes make a level 2.
drag Grid1 Grid2
wait 1
# Launches: the new level 2 and the one beside it fly laps and pay at the finish line.
drag Grid2 Trackorigin
drag Grid3 Trackorigin
wait 2
# A tap on a flying airplane: a short boost at twice the speed.
tap Canvas/BG/HangarArea/Grid2/airplane(Clone)/airplaneOneself
wait 34
# A gift box is offered: "No, thanks" still brings one, and a tap opens it.
tap BoxAdsClose
wait 2
tap Canvas/BG/HangarArea/Grid1/Box(Clone)
wait 1
# The quick buy: one more level 1, merged with the box's; the merge brings a level-up.
tap MaininterfaceShop
wait 1
drag Grid1 Grid4
wait 2
tap LevelupTurnoff
wait 1
# The new level 2 joins the others on the track.
drag Grid4 Trackorigin
wait 14
dump store
)";

}  // namespace sky::app

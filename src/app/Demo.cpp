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
wait 56
dump store
)";

}  // namespace sky::app

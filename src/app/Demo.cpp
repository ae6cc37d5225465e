#include "app/Play.h"

namespace sky::app {

// Keep in step with the copy in docs/scenarios.md.
const char* const kDemoScript = R"(# The demo: a fresh game played for a minute.
clock 2024-03-05 09:00:00
wait 2
dump
wait 58
dump
)";

}  // namespace sky::app

#pragma once
// The press feedback lives with the presentation, where the boosts reach it too.
#include "presentation/PressScale.h"

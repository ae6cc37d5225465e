#include "core/AdIdentifiers.h"

#include <cstdlib>

// The build passes the identifier to this file only (see CMakeLists.txt), so that no other file can
// come to depend on it.
#ifndef SKYHANGAR_AD_GAME_ID
#error "SKYHANGAR_AD_GAME_ID must be set by the build"
#endif

std::string AdIdentifiers::GameIdFromBuild() {
    if (const char* fromEnvironment = std::getenv("SKYHANGAR_AD_GAME_ID");
        fromEnvironment != nullptr && *fromEnvironment != '\0')
        return fromEnvironment;
    return SKYHANGAR_AD_GAME_ID;
}

const std::string AdIdentifiers::gameId = AdIdentifiers::GameIdFromBuild();

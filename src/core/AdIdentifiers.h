#pragma once
// The advertisement identifiers of the game: the account's game identifier, which the start page
// hands to the network when it initialises it, and the one placement every advertisement button
// shows.
#include <string>
#include <string_view>

class AdIdentifiers {
public:
    // A setting of the build (-DSKYHANGAR_AD_GAME_ID=...), which the environment variable
    // SKYHANGAR_AD_GAME_ID overrides at run time; never written into the source. Read once, before
    // the game starts.
    static const std::string gameId;
    // The rewarded placement shown by every button of the game.
    static constexpr std::string_view placementId = "Rewarded_Android";

    // What gameId is read from: the environment variable when it is set and not empty, otherwise
    // the build's setting.
    static std::string GameIdFromBuild();
};

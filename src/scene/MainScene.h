#pragma once
// The main scene: the canvas, the main screen and everything on it, the object templates, the art
// and the sounds. Object names that the save depends on are fixed here.
namespace sky {

class GameHost;

void BuildMainScene(GameHost& host);

}  // namespace sky

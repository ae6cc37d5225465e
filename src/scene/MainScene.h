#pragma once
// The main scene: the canvas, the main screen and everything on it, the object templates, the art
// and the sounds. Object names that the save depends on are fixed here.
namespace sky {

class GameHost;
class Scene;

void BuildMainScene(GameHost& host);

// The developers' tools: the debug button (which shows and hides the debug panel and the frame-rate
// readout) is hidden from players; the window and the runner show it when asked (`--debug`).
void ShowDebugTools(Scene& scene);

}  // namespace sky

#pragma once
// The notice that progress is not being saved: a banner at the top of the screen, shown while the
// frames' commits fail (a read-only save, a full disk) with the reason, hidden again as soon as a
// commit succeeds. The game plays on meanwhile; every frame tries again.
#include <string>
#include <string_view>

class Strings;

namespace sky {

class Object;
class Scene;
class StoreError;

// Builds "Canvas/SaveNotice" (hidden) with its text "Canvas/SaveNotice/Text".
void BuildSaveNotice(Scene& scene, Object& canvas);

// What the player reads for a failed commit: "Progress is not being saved: the disk is full. ..."
std::string SaveNoticeText(const ::Strings& strings, const StoreError& error);

// Shows the notice with `text`, or hides it for an empty text; a scene without it is left alone.
void ShowSaveNotice(Scene& scene, std::string_view text);

}  // namespace sky

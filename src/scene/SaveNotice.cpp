/*
 * Builds the banner for failed saves, words its message and switches it on or off. The banner is
 * created hidden and no pointer to it is kept: each call to show it looks it up by scene path, so
 * the path constants must match the object names used at build time, below an object named
 * "Canvas".
 */
#include "scene/SaveNotice.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/store/StoreError.h"
#include "scene/SceneKit.h"

namespace sky {

namespace {

constexpr const char* kNoticePath = "Canvas/SaveNotice";
constexpr const char* kNoticeTextPath = "Canvas/SaveNotice/Text";

// Each phrase is set in the middle of SaveNoticeText's sentence, hence the lower case and no full
// stop.
std::string Reason(const StoreError& error) {
    switch (error.fault()) {
        case StoreFault::ReadOnly: {
            // The error's own words name the folder or the file.
            const std::string what = error.what();
            // The match is on the error's wording, so rewording it there loses the detail here.
            // The folder is tested first and wins if both phrases occur.
            if (what.find("its folder") != std::string::npos) return "the save folder cannot be written";
            if (what.find("read-only") != std::string::npos) return "the save file is read-only";
            return "the save cannot be written";
        }
        case StoreFault::DiskFull: return "the disk is full";
        case StoreFault::Busy: return "another program holds the save";
        case StoreFault::NotASave:
        case StoreFault::Damaged: return "the save file is damaged";
        case StoreFault::Other: break;
    }
    return "the save cannot be written";
}

}  // namespace

void BuildSaveNotice(Scene& scene, Object& canvas) {
    // The banner's centre is 150 below the canvas top; at 76 high it covers 112 to 188 below it,
    // with 20 free on each side.
    Object& notice = kit::Place(scene, canvas, "SaveNotice", {0, kCanvasHeight / 2 - 150}, {kCanvasWidth - 40, 76});
    kit::Picture(notice, "", Color{0.55f, 0.1f, 0.1f, 0.92f});
    Object& text = kit::Stretch(scene, notice, "Text");
    kit::Label(text, "", 22);
    notice.SetActive(false);
}

std::string SaveNoticeText(const StoreError& error) {
    return "Progress is not being saved: " + Reason(error) + ". The game keeps trying.";
}

void ShowSaveNotice(Scene& scene, std::string_view text) {
    Object* notice = scene.Find(kNoticePath);
    if (notice == nullptr) return;
    if (Object* label = scene.Find(kNoticeTextPath))
        if (auto* t = label->GetComponent<Text>()) t->text = std::string(text);
    notice->SetActive(!text.empty());
}

}  // namespace sky

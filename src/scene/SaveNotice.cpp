/*
 * Builds a hidden banner, puts a store error into words and shows or hides the banner.
 * BuildSaveNotice creates the objects, and ShowSaveNotice finds them again by path, so no pointer
 * is kept between calls. SaveNoticeText only makes the string; showing it is a separate step.
 */
#include "scene/SaveNotice.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/store/StoreError.h"
#include "scene/SceneKit.h"

namespace sky {

namespace {

// Both paths repeat the names given in BuildSaveNotice. Rename one side alone and Find misses, so
// the notice silently stays hidden.
constexpr const char* kNoticePath = "Canvas/SaveNotice";
constexpr const char* kNoticeTextPath = "Canvas/SaveNotice/Text";

TextId Reason(const StoreError& error) {
    switch (error.fault()) {
        case StoreFault::ReadOnly: {
            // The error's own words name the folder or the file.
            const std::string what = error.what();
            // These matches depend on the error's wording: the folder is tested first and wins if
            // both phrases occur, and a message with neither gets the general reason.
            if (what.find("its folder") != std::string::npos) return TextId::SaveFolderReadOnly;
            if (what.find("read-only") != std::string::npos) return TextId::SaveFileReadOnly;
            return TextId::SaveCannotWrite;
        }
        case StoreFault::DiskFull: return TextId::SaveDiskFull;
        case StoreFault::Busy: return TextId::SaveBusy;
        case StoreFault::NotASave:
        case StoreFault::Damaged: return TextId::SaveDamaged;
        case StoreFault::Other: break;
    }
    return TextId::SaveCannotWrite;
}

}  // namespace

void BuildSaveNotice(Scene& scene, Object& canvas) {
    Object& notice = kit::Place(scene, canvas, "SaveNotice", {0, kCanvasHeight / 2 - 150}, {kCanvasWidth - 40, 76});
    kit::Picture(notice, "", Color{0.55f, 0.1f, 0.1f, 0.92f});
    Object& text = kit::Stretch(scene, notice, "Text");
    kit::Label(text, "", 22);
    notice.SetActive(false);
}

std::string SaveNoticeText(const ::Strings& strings, const StoreError& error) {
    return strings.Format(TextId::SaveNotice, {strings.Get(Reason(error))});
}

void ShowSaveNotice(Scene& scene, std::string_view text) {
    Object* notice = scene.Find(kNoticePath);
    if (notice == nullptr) return;
    if (Object* label = scene.Find(kNoticeTextPath))
        if (auto* t = label->GetComponent<Text>()) t->text = std::string(text);
    notice->SetActive(!text.empty());
}

}  // namespace sky

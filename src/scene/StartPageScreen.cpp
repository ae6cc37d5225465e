// The start page: a full screen over everything else at launch, with the game's title and the
// loading bar, gone once the bar is full.
#include "core/GameManage.h"
#include "core/StartPage.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

namespace {

// Above every panel while it is up.
constexpr int kStartPageSortingOrder = 100;

}  // namespace

void BuildStartPage(Scene& scene, Object& canvas, GameManage& gm) {
    Object& page = kit::Stretch(scene, canvas, "StartPage");
    Canvas& layer = page.AddComponent<Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = kStartPageSortingOrder;
    // The page catches every touch: the main screen under it waits.
    kit::Picture(page, "ui/background", Color::White(), true);
    kit::Picture(kit::Place(scene, page, "StartCloud1", {-170, 380}, {256, 128}), "ui/cloud");
    kit::Picture(kit::Place(scene, page, "StartCloud2", {190, 250}, {192, 96}), "ui/cloud");
    kit::Label(kit::Place(scene, page, "StartTitle", {0, 150}, {640, 100}), "Skyhangar", 76).bold = true;
    kit::Picture(kit::Place(scene, page, "StartAirplane", {0, -40}, {200, 200}), "qietu/Airplanes/12");

    Object& bar = kit::Place(scene, page, "StartSlider", {0, -360}, {500, 30});
    Slider& slider = bar.AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 100;
    kit::Label(kit::Place(scene, page, "StartLoading", {0, -410}, {500, 40}), "Loading...", 26);

    StartPage& start = page.AddComponent<StartPage>();
    start.slider = &slider;
    gm.startPage = &start;
}

}  // namespace sky

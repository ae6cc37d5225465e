// The start page: a full screen over everything else at launch, with the game's title and the
// loading bar, gone once the bar is full; its clouds drift and its airplane bobs meanwhile, and it
// fades into the game as it goes.
#include "core/GameManager.h"
#include "core/StartPage.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

namespace {

// Above every panel while it is up.
constexpr int kStartPageSortingOrder = 100;
// Units a second: the near cloud drifts right, the far one left.
constexpr float kNearCloudSpeed = 40;
constexpr float kFarCloudSpeed = -26;

}  // namespace

void BuildStartPage(Scene& scene, Object& canvas, GameManager& /*gm*/) {
    Object& page = kit::Stretch(scene, canvas, "StartPage");
    Canvas& layer = page.AddComponent<Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = kStartPageSortingOrder;
    // The page catches every touch: the main screen under it waits.
    kit::Picture(page, "ui/background", Color::White(), true);
    Object& cloud1 = kit::Place(scene, page, "StartCloud1", {-170, 380}, {256, 128});
    kit::Picture(cloud1, "ui/cloud");
    Object& cloud2 = kit::Place(scene, page, "StartCloud2", {190, 250}, {192, 96});
    kit::Picture(cloud2, "ui/cloud");
    kit::Caption(kit::Place(scene, page, "StartTitle", {0, 150}, {640, 100}), TextId::GameTitle, 76).bold = true;
    Object& airplane = kit::Place(scene, page, "StartAirplane", {0, -40}, {200, 200});
    kit::Picture(airplane, "qietu/Airplanes/12");

    Object& bar = kit::Place(scene, page, "StartSlider", {0, -360}, {500, 30});
    Slider& slider = bar.AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 100;
    kit::Caption(kit::Place(scene, page, "StartLoading", {0, -410}, {500, 40}), TextId::Loading, 26);

    StartPage& start = page.AddComponent<StartPage>();
    start.slider = &slider;
    scene.Provide(start);

    // The nearer, bigger cloud drifts faster; the airplane bobs; the page fades as it goes.
    StartPageMotion& motion = page.AddComponent<StartPageMotion>();
    motion.clouds = {{&cloud1, kNearCloudSpeed}, {&cloud2, kFarCloudSpeed}};
    motion.airplane = &airplane;
    motion.page = &start;
}

}  // namespace sky

// The offline-earnings panel's template: a dimmed screen with a box in the middle that offers the
// amount, a collect button and the advertisement button that doubles it.
#include "boosts/OfflineAdButton.h"
#include "core/OfflineEarningsPanel.h"
#include "platform/scene/Resources.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"
#include "shops/PressFeedback.h"

namespace sky {

namespace {

constexpr Color kInk = Color::Bytes(70, 50, 30);

Button& PanelButton(Scene& scene, Object& parent, std::string name, Vec2 at, std::string_view sprite,
                    TextId label) {
    Object& o = kit::Place(scene, parent, name, at, {210, 84});
    kit::Picture(o, sprite, Color::White(), true);
    Button& button = o.AddComponent<Button>();
    kit::Caption(kit::Stretch(scene, o, name + "Text"), label, 30, Color::White()).bold = true;
    return button;
}

}  // namespace

void RegisterOfflinePanel(Scene& scene) {
    scene.resources().RegisterTemplate("Prefabs/HMIAll/OffLineTime", [&scene](Object& root) {
        root.anchorMin = {0, 0};
        root.anchorMax = {1, 1};
        root.sizeDelta = {0, 0};
        // The dim catches every touch, so nothing under the panel can be used while it is up.
        kit::Picture(root, "", Color::Bytes(0, 0, 0, 150), true);
        OfflineEarningsPanel& panel = root.AddComponent<OfflineEarningsPanel>();

        Object& box = kit::Place(scene, root, "OffLineBox", {0, 40}, {540, 520});
        kit::Picture(box, "ui/panel", Color::White(), true);
        kit::Caption(kit::Place(scene, box, "OffLineTitle", {0, 200}, {480, 56}), TextId::OfflineTitle, 38, kInk).bold = true;
        kit::Caption(kit::Place(scene, box, "OffLineHint", {0, 144}, {480, 40}),
                   TextId::OfflineHint, 20, kInk);
        kit::Picture(kit::Place(scene, box, "OffLineCoin", {0, 56}, {96, 96}), "ui/coin");
        panel.amountText = &kit::Label(kit::Place(scene, box, "OffLineMoneyText", {0, -36}, {480, 64}), "+ 0", 46, kInk);
        panel.amountText->bold = true;

        panel.closeButton = &PanelButton(scene, box, "OffLineTurnoff", {-124, -176}, "ui/button_green", TextId::Collect);
        panel.adButtonObject = &PanelButton(scene, box, "OffLineAds", {124, -176}, "ui/button_yellow", TextId::OfflineDouble);
        // Its press feedback: PressFeedback, which OfflineAdButton enables only while an advertisement is ready.
        PressFeedback& press = panel.adButtonObject->object().AddComponent<PressFeedback>();
        panel.adButtonObject->object().AddComponent<OfflineAdButton>().pressFeedback = &press;

        // Stored hidden: the game manager shows it when there is something to offer.
        root.SetActive(false);
    });
}

}  // namespace sky

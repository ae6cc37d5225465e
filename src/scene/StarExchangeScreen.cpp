// The star counter on the top bar and the star exchange panel it opens, the template
// "Prefabs/HMIAll/MoneyCashBG": a count field between minus and plus, min and max, what the stars
// cost, and the confirm button.
#include "core/GameManager.h"
#include "platform/scene/Resources.h"
#include "presentation/MoneyFontSize.h"
#include "scene/MainScreen.h"
#include "scene/PanelKit.h"
#include "scene/SceneKit.h"
#include "shops/StarExchangePanel.h"
#include "shops/StarCounter.h"
#include "shops/PressFeedback.h"
#include "shops/StarCountButtons.h"

namespace sky {

namespace {

using panelkit::kInk;
using panelkit::kTitleInk;

// A button that changes the count; its label.
template <typename Handler>
Text& CountButton(Scene& scene, Object& box, std::string name, std::string_view sprite, std::string_view label,
                  Vec2 at, Vec2 size, int fontSize) {
    // The Handler type alone decides what a press does, and nothing ties the button to the panel
    // here. The label is returned so that a caller can replace its text: the signs are passed in
    // directly, while min and max pass "" and translate the label afterwards.
    Object& o = kit::Place(scene, box, name, at, size);
    kit::Picture(o, sprite, Color::White(), true);
    Text& text = kit::Label(kit::Stretch(scene, o, name + "Text"), label, fontSize);
    text.bold = true;
    o.AddComponent<Handler>();
    return text;
}

// Registers the builder under the key StarCounter declares. The panel component is added to the
// root first, then its pointers are filled in as the parts are made. The scene is held by
// reference and must outlive the template's use.
void RegisterStarExchangePanel(Scene& scene) {
    scene.resources().RegisterTemplate(StarCounter::kPanelTemplate, [&scene](Object& root) {
        panelkit::DimScreen(root);
        StarExchangePanel& panel = root.AddComponent<StarExchangePanel>();

        Object& box = kit::Place(scene, root, "MoneyCashBox", {0, 40}, {560, 640});
        kit::Picture(box, "ui/panel", Color::White(), true);
        kit::Caption(kit::Place(scene, box, "MoneyCashTitle", {0, 260}, {460, 60}), TextId::StarExchangeTitle, 42, kTitleInk).bold =
            true;
        kit::Picture(kit::Place(scene, box, "MoneyCashStar", {-130, 196}, {48, 48}), "ui/star");
        // The rate is fixed text. It has to agree with the rate the exchange really uses and with
        // the starting figures further down, 1 star for 10,000.
        kit::Label(kit::Place(scene, box, "MoneyCashRate", {0, 196}, {210, 40}), "1 = 10,000", 28, kInk);
        kit::Picture(kit::Place(scene, box, "MoneyCashRateCoin", {130, 196}, {40, 40}), "ui/coin");

        Object& close = kit::Place(scene, box, "MoneyCashClose", {244, 284}, {72, 72});
        kit::Picture(close, "ui/close", Color::White(), true);
        panel.closeButton = &close.AddComponent<Button>();

        // The count: minus, the field, plus.
        CountButton<StarMinusButton>(scene, box, "MoneyCashMiti", "ui/button_red", "-", {-190, 90}, {96, 84}, 48);
        CountButton<StarPlusButton>(scene, box, "MoneyCashAdd", "ui/button_green", "+", {190, 90}, {96, 84}, 48);
        InputField& input = panelkit::TextField(scene, box, "MoneyCashField", {0, 90}, {250, 80}, 40, Text::Align::Center);
        // Limiting the content to digits keeps out signs and decimal points, and the character
        // limit bounds how large a typed count can get. Neither sets a minimum length.
        input.contentType = InputField::Content::DecimalDigits;
        input.characterLimit = StarExchangePanel::kCountDigits;
        input.textComponent->bold = true;
        panel.inputField = &input;
        // This is the very text the input field draws, not a copy, so the panel reaches the same
        // object through both pointers.
        panel.countText = input.textComponent;

        // Created with an empty label and then translated, so the word follows the language
        // instead of being fixed like the minus and plus signs.
        kit::Translate(CountButton<StarMinButton>(scene, box, "MoneyCashMin", "ui/button_blue", "", {-110, -10}, {170, 70}, 30),
                       TextId::StarExchangeMin);
        kit::Translate(CountButton<StarMaxButton>(scene, box, "MoneyCashMax", "ui/button_blue", "", {110, -10}, {170, 70}, 30),
                       TextId::StarExchangeMax);

        // What the exchange gives and what it costs.
        Object& gets = kit::Place(scene, box, "MoneyCashGets", {0, -100}, {440, 50});
        kit::Picture(kit::Place(scene, gets, "MoneyCashGetsStar", {-120, 0}, {44, 44}), "ui/star");
        // A second display of the count, separate from the editable field above. Its box starts at
        // 40 - 130 = -90 and the star ends at -98, so the number begins 8 to the right of the
        // star. Left alignment keeps that start fixed while longer numbers grow to the right; the
        // cost row uses the same layout.
        panel.countDigits = &kit::Label(kit::Place(scene, gets, "MoneyCashGetsText", {40, 0}, {260, 50}), "1", 34, kInk,
                                          Text::Align::Left);
        Object& cost = kit::Place(scene, box, "MoneyCashCost", {0, -160}, {440, 50});
        kit::Picture(kit::Place(scene, cost, "MoneyCashCostCoin", {-120, 0}, {44, 44}), "ui/coin");
        Text& costText = kit::Label(kit::Place(scene, cost, "MoneyCashCostText", {40, 0}, {260, 50}), "10,000", 34,
                                    Color::Bytes(200, 120, 20), Text::Align::Left);
        costText.bold = true;
        // Despite its name, confirmPress points to the cost text; the button itself is stored in
        // confirmButton.
        panel.confirmPress = &costText;

        Object& confirm = kit::Place(scene, box, "MoneyCashConfirm", {0, -252}, {260, 88});
        kit::Picture(confirm, "ui/button_green", Color::White(), true);
        kit::Caption(kit::Stretch(scene, confirm, "MoneyCashConfirmText"), TextId::StarExchangeConfirm, 34).bold = true;
        panel.confirmButton = &confirm.AddComponent<Button>();
        confirm.AddComponent<PressFeedback>();

        root.SetActive(false);  // the star counter creates it at its start and shows it on a tap
    });
}

}  // namespace

// The template has to be registered before the counter starts, because the counter creates the
// panel from it at that point.
void BuildStarCounter(Scene& scene, Object& top, GameManager& /*gm*/) {
    RegisterStarExchangePanel(scene);
    Object& star = kit::Place(scene, top, "StarCounter", {270, 30}, {150, 60});
    // Placed first so that it lies behind the star and the number. It fills the whole 150 by 60
    // counter and takes the touches, while the Button is on the parent object.
    kit::Picture(kit::Stretch(scene, star, "starbg"), "ui/popup", Color::White(), true);
    kit::Picture(kit::Place(scene, star, "starimage", {-50, 0}, {44, 44}), "ui/star");
    Object& label = kit::Place(scene, star, "StarText", {20, 0}, {100, 50});
    StarCounter& counter = star.AddComponent<StarCounter>();
    counter.starCountText = &kit::Label(label, "0", 28, Color::White());
    // Added after the Label call, so the text already exists on this object.
    label.AddComponent<MoneyFontSize>();
    counter.starButton = &star.AddComponent<Button>();
    // Provided last, once the text and button pointers are set, so whoever looks the counter up
    // finds it fully wired.
    scene.Provide(counter);
}

}  // namespace sky

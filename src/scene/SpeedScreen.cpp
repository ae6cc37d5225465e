// The speed boost: its button on the main screen (inside the track's loop, on the left), the speed
// panel "Prefabs/HMIAll/SpeedxxBG" with its speedometer, time bar, three income figures, buy and
// advertisement buttons, and the dark overlay "Prefabs/HMIAll/Speedxxblackbg" that shows the time
// left after the panel closes.
#include <cstdint>
#include <cstdio>
#include <string>

#include "boosts/SpeedAdButton.h"
#include "boosts/SpeedPanel.h"
#include "boosts/SpeedBoost.h"
#include "boosts/BoostTimeOverlay.h"
#include "boosts/SpeedBuyPress.h"
#include "core/GameManager.h"
#include "platform/scene/Resources.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

namespace {

// The fourth value is the opacity out of 255: 170 covers about two thirds of the screen behind the
// panel, while the overlay's 215 covers about 84%, so the remaining time stands out almost alone.
constexpr Color kDim = Color::Bytes(0, 0, 0, 170);
constexpr Color kOverlayDim = Color::Bytes(10, 12, 30, 215);
constexpr Color kTitleInk = Color::Bytes(210, 110, 20);
constexpr Color kBodyInk = Color::Bytes(60, 60, 80);
constexpr Color kSoftInk = Color::Bytes(110, 110, 130);
constexpr Color kCard = Color::Bytes(255, 244, 222);

// Anchors at the parent's two opposite corners with a zero size difference make the root exactly
// as large as its parent, whatever the screen's shape. A non-zero sizeDelta would make it overhang
// the edges or leave a strip where touches get through. Both speed templates start with this call,
// so their children are drawn over the dim layer.
Object& FullScreen(Object& root, Color dim) {
    root.anchorMin = {0, 0};
    root.anchorMax = {1, 1};
    root.sizeDelta = {0, 0};
    kit::Picture(root, "", dim, true);  // keeps touches off the screen behind
    return root;
}

// "17:30" for 1050 s.
std::string MinutesAndSeconds(std::int64_t seconds) {
    // Minutes are not carried into hours, so a whole day, 86400 s, reads "1440:00". That still
    // fits the 16 bytes, and snprintf would cut a longer text short instead of writing past the
    // buffer. Dividing before the cast to int keeps the 64-bit value intact until it is small.
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
    return out;
}

// One income figure: how long, a coin, and the amount.
Text& IncomeCard(Scene& scene, Object& panel, std::string name, int minutes, float x) {
    // The children's names are built from the card's, so each card in a panel needs a name of its
    // own: "SpeedxxMoney1" gives "SpeedxxMoney1Span", "SpeedxxMoney1Coin" and "SpeedxxMoney1Text".
    // The minutes are fixed into the caption here; the returned amount starts at "0" and is the
    // part the panel keeps a pointer to.
    Object& card = kit::Place(scene, panel, name, {x, -120}, {172, 104});
    kit::Picture(card, "ui/square", kCard);
    kit::Caption(kit::Place(scene, card, name + "Span", {0, 28}, {160, 30}), TextId::SpeedIncomeFor, 22, kSoftInk,
                 Text::Align::Center, {std::to_string(minutes)}).bold = true;
    kit::Picture(kit::Place(scene, card, name + "Coin", {-64, -16}, {28, 28}), "ui/coin");
    Text& amount = kit::Label(kit::Place(scene, card, name + "Text", {14, -16}, {130, 38}), "0", 24, kBodyInk);
    amount.bold = true;
    return amount;
}

// Builds what the two offers share and returns the object, so the caller can add the component
// that decides what a press does. The Button is already on the object by then. The advertisement
// offer later looks up the child named name + "Cost", so that suffix is relied on outside this
// function.
Object& OfferButton(Scene& scene, Object& panel, std::string name, std::string_view sprite, float x,
                    std::string_view caption, std::string_view icon, std::string_view iconText) {
    Object& o = kit::Place(scene, panel, name, {x, -238}, {224, 96});
    kit::Picture(o, sprite, Color::White(), true);
    o.AddComponent<Button>();
    kit::Label(kit::Place(scene, o, name + "Text", {0, 18}, {210, 36}), caption, 28).bold = true;
    kit::Picture(kit::Place(scene, o, name + "Icon", {-30, -18}, {32, 32}), icon);
    Text& cost = kit::Label(kit::Place(scene, o, name + "Cost", {18, -18}, {80, 32}), iconText, 24);
    cost.bold = true;
    cost.shrinkToFit = true;  // clear of its icon in either language
    return o;
}

// Registers a builder under the key that SpeedBoost declares, so the two sides cannot drift apart.
// The builder holds the scene by reference, so the scene has to outlive every use of the template.
// SpeedPanel goes on the root first, and its pointers are then filled with parts placed under that
// same root.
void RegisterSpeedPanel(Scene& scene) {
    scene.resources().RegisterTemplate(SpeedBoost::kPanelTemplate, [&scene](Object& root) {
        FullScreen(root, kDim);
        SpeedPanel& speed = root.AddComponent<SpeedPanel>();
        Object& panel = kit::Place(scene, root, "SpeedxxPanel", {0, 20}, {600, 760});
        kit::Picture(panel, "ui/panel", Color::White(), true);
        Text& title = kit::Caption(kit::Place(scene, panel, "SpeedxxTitle", {0, 326}, {480, 60}), TextId::SpeedTitle, 44, kTitleInk);
        title.bold = true;
        kit::Caption(kit::Place(scene, panel, "SpeedxxHint", {0, 276}, {540, 34}), TextId::SpeedHint, 24,
                   kBodyInk);

        Object& close = kit::Place(scene, panel, "SpeedxxClose", {262, 342}, {76, 76});
        kit::Picture(close, "ui/close", Color::White(), true);
        speed.closeButton = &close.AddComponent<Button>();

        // The speedometer; the needle turns about the dial's hub.
        Object& dial = kit::Place(scene, panel, "SpeedxxDial", {0, 150}, {320, 200});
        kit::Picture(dial, "ui/speedometer");
        // The needle's square box is centred on the hub, 50 below the middle of the dial, so
        // turning the box about its centre leaves the hub in place. Moving the dial picture's hub
        // means changing this offset too.
        Object& needle = kit::Place(scene, dial, "SpeedxxNeedle", {0, -50}, {290, 290});
        kit::Picture(needle, "ui/needle");
        speed.pointer = &needle;

        Text& time = kit::Label(kit::Place(scene, panel, "SpeedxxTime", {0, 30}, {300, 50}), "00:00", 40, kBodyInk);
        time.bold = true;
        speed.slidertime = &time;
        Object& bar = kit::Place(scene, panel, "SpeedxxBar", {0, -16}, {440, 26});
        Slider& slider = bar.AddComponent<Slider>();
        slider.fillColor = Color::Bytes(255, 150, 40);
        speed.progressSlider = &slider;

        // What the three cells count, over them: the money the airplanes bring in over that much boost.
        kit::Caption(kit::Place(scene, panel, "SpeedxxIncomeCaption", {0, -48}, {540, 28}), TextId::SpeedIncomeCaption, 20,
                     kSoftInk).bold = true;
        // The cards are 172 wide and 184 apart, which leaves gaps of 12 and a row of 540, centred
        // in the 600 wide panel with 30 free on each side. The minutes appear only in the
        // captions, so the amounts written to the three texts have to be for 5, 20 and 35 minutes
        // in this order.
        speed.priceText1 = &IncomeCard(scene, panel, "SpeedxxMoney1", 5, -184);
        speed.priceText2 = &IncomeCard(scene, panel, "SpeedxxMoney2", 20, 0);
        speed.priceText3 = &IncomeCard(scene, panel, "SpeedxxMoney3", 35, 184);

        // The "+02:30" and "3" are plain text for display; they have to be kept in step by hand
        // with what a purchase adds and costs.
        Object& buy = OfferButton(scene, panel, "SpeedxxBuy", "ui/button_green", -130, "+02:30", "ui/diamond", "3");
        buy.AddComponent<SpeedBuyPress>();
        speed.confirmButton = &buy;
        Object& ads = OfferButton(scene, panel, "SpeedAds", "ui/button_yellow", 130, "+02:30", "ui/speed", "");
        // The cost text was created empty because this button shows a translated word there
        // instead of a number. It is found by name, so renaming the button or the suffix would
        // leave it blank without an error.
        if (Object* cost = ads.FindChild("SpeedAdsCost")) kit::Translate(*cost->GetComponent<Text>(), TextId::SpeedAd);
        SpeedAdButton& watch = ads.AddComponent<SpeedAdButton>();
        speed.adButton2 = &watch;
        // A rewarded advertisement reaches the panel through this event, not through a direct link
        // from the button. The reference captured in the lambda points to the component on the
        // root that also holds the button.
        watch.rewarded.AddListener(speed, [&speed] { speed.OnAdClicked(); });
        // Under a time that may read a day (the wheel's prize), the rule says when buying opens.
        Text& rule = kit::Caption(kit::Place(scene, panel, "SpeedxxRule", {0, -320}, {560, 30}), TextId::SpeedRule, 20,
                                  kSoftInk, Text::Align::Center,
                                  {MinutesAndSeconds(SpeedPanel::kOfferUpTo), MinutesAndSeconds(SpeedPanel::kBarSeconds)});
        // The sentence has two times filled in and its length changes with the language, so it
        // shrinks to stay within its 560 wide line.
        rule.shrinkToFit = true;
        root.SetActive(false);  // the speed button shows it
    });
}

// The key belongs to SpeedPanel, which shows this overlay as it closes. The time text is the one
// part handed to the component. No button is added although the hint asks for a tap: the
// full-screen picture is what receives touches.
void RegisterSpeedOverlay(Scene& scene) {
    scene.resources().RegisterTemplate(SpeedPanel::kOverlayTemplate, [&scene](Object& root) {
        FullScreen(root, kOverlayDim);
        BoostTimeOverlay& overlay = root.AddComponent<BoostTimeOverlay>();
        // The glow is placed before the icon at the same centre, so it is drawn behind it and its
        // 300 wide picture shows around the 150 wide icon.
        kit::Picture(kit::Place(scene, root, "SpeedxxblackbgGlow", {0, 120}, {300, 300}), "ui/glow", Color::Bytes(255, 200, 90, 160));
        kit::Picture(kit::Place(scene, root, "SpeedxxblackbgIcon", {0, 120}, {150, 150}), "ui/speed");
        Text& title = kit::Caption(kit::Place(scene, root, "SpeedxxblackbgTitle", {0, 0}, {600, 56}), TextId::SpeedOn, 42,
                                 Color::Bytes(255, 220, 110));
        title.bold = true;
        Text& time = kit::Label(kit::Place(scene, root, "SpeedxxblackbgTime", {0, -80}, {400, 90}), "00:00", 80);
        time.bold = true;
        overlay.timeText = &time;
        kit::Caption(kit::Place(scene, root, "SpeedxxblackbgHint", {0, -170}, {600, 34}), TextId::TapToContinue, 24,
                   Color::Bytes(200, 200, 220));
        root.SetActive(false);  // the speed panel shows it as it closes
    });
}

}  // namespace

// Both templates are registered together because the panel leads on to the overlay.
void RegisterSpeedTemplates(Scene& scene) {
    RegisterSpeedPanel(scene);
    RegisterSpeedOverlay(scene);
}

void BuildSpeedButton(Scene& scene, Object& bg, GameManager& /*gm*/) {
    // Registered before SpeedBoost is added below, so the templates its panel and overlay come
    // from are known by the time it can ask for them.
    RegisterSpeedTemplates(scene);
    Object& button = kit::Place(scene, bg, "SpeedxxButton", {-190, 332}, {84, 84});
    kit::Picture(button, "ui/speed", Color::White(), true);
    Text& label = kit::Caption(kit::Place(scene, button, "SpeedxxButtonText", {0, -50}, {120, 28}), TextId::BoostButton, 22);
    label.bold = true;
    scene.Provide(button.AddComponent<SpeedBoost>());
}

}  // namespace sky

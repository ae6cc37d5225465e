#include "core/GameManager.h"
#include "presentation/MoneyFontSize.h"
#include "core/PlayerProgress.h"
#include "core/Wallet.h"
#include "presentation/RollingMoneyCounter.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

namespace {

constexpr Color kInk = Color::White();

// The texts under the money bar stand on the open sky: outlined, they read over any of its blues.
Text& OverSky(Text& text) {
    text.outline = Text::Outline{};
    return text;
}

}  // namespace

void BuildTopBar(Scene& scene, Object& bg, GameManager& gm) {
    Object& top = kit::Place(scene, bg, "TopBar", {0, 560}, {720, 160});

    Object& moneyBar = kit::Place(scene, top, "MoneyBar", {-170, 30}, {300, 70});
    Object& moneybg = kit::Stretch(scene, moneyBar, "moneybg");
    kit::Picture(moneybg, "ui/popup");
    Object& coin = kit::Place(scene, moneyBar, "moneyimage", {-120, 0}, {52, 52});
    kit::Picture(coin, "ui/coin");
    // The main money counter: the coins fly to it and make it pulse.
    Object& moneyCounter = BuildMoneyDisplay(scene, moneyBar, "MoneyDisplay", "");
    scene.Provide(*moneyCounter.GetComponent<RollingMoneyCounter>());

    Object& perSecond = kit::Place(scene, top, "MoneySecText", {-170, -24}, {300, 34});
    Text& perSecondText = OverSky(kit::Label(perSecond, kit::Say(scene, TextId::PerSecond, {"0"}), 24, kInk));
    Wallet& wallet = scene.Require<Wallet>("the wallet");
    // The rate as shown, in the game's language: again when either changes.
    const auto showIncome = [&scene, &wallet, &perSecondText] {
        perSecondText.text = kit::Say(scene, TextId::PerSecond, {wallet.IncomeToShow().Display()});
    };
    wallet.shownIncomeChanged.AddListener(perSecondText, [showIncome](const Money&) { showIncome(); });
    if (auto* strings = scene.Service<::Strings>())
        strings->changed.AddListener(perSecondText, [showIncome](Language) { showIncome(); });

    Object& earnings = kit::Place(scene, top, "EarningsText", {-170, -56}, {300, 30});
    Text& earningsText = OverSky(kit::Label(earnings, "x1.0", 22, Color::Bytes(255, 230, 120)));
    wallet.earningsChanged.AddListener(earningsText, [&earningsText](float multiplier) {
        earningsText.text = Wallet::EarningsLabel(multiplier);
    });
    // What the multiplier multiplies, on its right (on its left stands the ranking's medal).
    Object& earningsCaption = kit::Place(scene, top, "EarningsCaption", {-76, -56}, {120, 30});
    OverSky(kit::Caption(earningsCaption, TextId::EarningsCaption, 18, Color::Bytes(255, 230, 120), Text::Align::Left))
        .shrinkToFit = true;

    BuildJewelCounter(scene, top, gm);
    BuildStarCounter(scene, top, gm);
    // The diamonds and stars in type as large as the money's digits, shrunk when a count is too long
    // for its box.
    const Object* digit = moneyCounter.FindChild("geText");
    const Text* digitText = digit != nullptr ? digit->GetComponent<Text>() : nullptr;
    const int moneyFontSize = digitText != nullptr ? digitText->fontSize : MoneyFontSize::FontSizeFor(0);
    for (const std::string_view counter : {"JewelCounter/JewelText", "StarCounter/StarText"})
        if (Object* label = top.Find(counter)) {
            if (auto* size = label->GetComponent<MoneyFontSize>()) size->scale = float(moneyFontSize) / float(MoneyFontSize::FontSizeFor(0));
            if (auto* text = label->GetComponent<Text>()) text->shrinkToFit = true;
        }

    Object& name = kit::Place(scene, top, "PlayerNameText", {185, -40}, {330, 34});
    Text& nameText = OverSky(kit::Label(name, "", 22, kInk, Text::Align::Right));
    nameText.overflow = Text::Overflow::Ellipsis;  // a name of any length stays in its box, ending in "…"
    scene.Require<PlayerProgress>("the player's record").nameChanged.AddListener(nameText, [&nameText](const std::string& shown) {
        nameText.text = shown;
    });
}

}  // namespace sky

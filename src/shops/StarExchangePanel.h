#pragma once
// The star exchange: money for stars at 10000 money a star. The count field holds at most seven
// decimal digits (0 to 9999999); each frame the panel shows what that many stars cost and lets the
// confirm button work only while the money is strictly more than the cost. The cost is charged as
// it shows, in display form, so a cost of seven or more digits is charged at the precision of its
// display ("99,999M" charges 99999000000).
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Money.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class StarExchangePanel : public sky::Component {
public:
    static constexpr std::uint64_t kMoneyPerStar = 10000;
    static constexpr std::uint64_t kMostStars = 9999999;
    static constexpr int kCountDigits = 7;

    sky::Ref<sky::InputField> inputField;  // the number of stars to buy
    sky::Ref<sky::Text> confirmPress;        // what they cost, display form
    sky::Ref<sky::Button> closeButton;
    sky::Ref<sky::Button> confirmButton;     // carries a PressFeedback
    sky::Color unaffordableTint{0, 0, 0, 150};     // channels 0-255: the confirm button's tint while disabled
    sky::Ref<sky::Text> countDigits;     // a copy of the field's own text, every frame
    sky::Ref<sky::Text> countText;         // the field's own visible text
    std::string costText;               // money left after the exchange, as last tested

    // The cost of `count` stars as charged: as far as its display shows it.
    static Money Cost(std::uint64_t count);
    // The cost of a count (the field's text; empty counts as 0), in display form.
    static std::string CostOf(std::string_view count);
    // The field's value, 0 when empty.
    std::uint64_t Count() const;
    // Writes a count into the field.
    void SetCount(std::uint64_t count);

    void OnConfirmClicked();
    void OnCloseClicked();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetConfirmable(bool confirmable);
    // The cost shown on the label (it starts at one star's), which the confirm button is tested
    // against: a frame behind the field when the field was just emptied.
    Money shownCost_ = Cost(1);
};

/*
 * Shows a money string on six digit labels, a comma and a unit. ReadInput turns the string into a
 * number and leaves the unit and the comma flag in members; SetCurOrNextUnmber uses these to show
 * or hide labels and splits the number into one target digit per position. SetDisplay2 then copies
 * the targets to the digits at once, while SetDisplay starts one RollIE routine per position. The
 * order matters: the targets must be set before a roll starts, because RollIE reads its target
 * only once.
 */
#include "presentation/MoneyText.h"

#include <charconv>

#include "core/GameFormatError.h"
#include "core/GameManage.h"
#include "platform/scene/Object.h"

// The pointers are writable even though the method is const, so that Digit and Target can share
// it; those two only read through them.
MoneyText::Position MoneyText::Fields(int position) const {
    // The positions are plain named fields; this maps an index onto them for the shared code.
    auto& self = const_cast<MoneyText&>(*this);
    switch (position) {
        case 0: return {&self.ge, &self.geThrob, &geText, "geIE"};
        case 1: return {&self.shi, &self.shiThrob, &shiText, "shiIE"};
        case 2: return {&self.bai, &self.baiThrob, &baiText, "baiIE"};
        case 3: return {&self.qian, &self.qianThrob, &qianText, "qianIE"};
        case 4: return {&self.wan, &self.wanThrob, &wanText, "wanIE"};
        // Any index outside 0 to 4 lands here, so callers keep to 0 up to kPositions - 1.
        default: return {&self.shiwan, &self.shiwanThrob, &shiwanText, "shiwanIE"};
    }
}

void MoneyText::Awake() { douhao->text.assign(1, ','); }

void MoneyText::Start() { ShowFromGameManager(); }

void MoneyText::OnEnable() { ShowFromGameManager(); }

void MoneyText::FollowBalance(GameManage& gm, std::function<bool()> whenShown) {
    gm.moneyShown.AddListener(*this, [this, whenShown = std::move(whenShown)](const std::string& money,
                                                                              GameManage::Showing how) {
        // A change that comes while this says no is dropped, not queued. The display catches up at
        // the next change it accepts or at its next OnEnable, which reads the balance afresh.
        if (whenShown && !whenShown()) return;
        if (how == GameManage::Showing::Rolling)
            SetDisplay(money);
        else
            SetDisplay2(money);
    });
}

void MoneyText::ShowFromGameManager() {
    SetDisplay2(GameManage::Instance("a money display").GetStringMoney());
}

// "12,345K" returns 12345, with "K" as the unit and the comma flag set. The members are written
// only after the number has been checked, so input that throws leaves them as they were.
std::int32_t MoneyText::ReadInput(std::string_view newstring) {
    std::string digitsSeen;
    std::string lettersSeen;
    bool comma = false;
    bool lastIsLetter = false;
    for (const char c : newstring) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (digit) digitsSeen += c;
        if (letter) lettersSeen += c;
        // Ends up telling whether the last character is a letter; letters followed by anything
        // else are collected but not shown as a unit.
        lastIsLetter = letter;
        if (c == ',') comma = true;
    }
    std::int32_t value = 0;
    const char* first = digitsSeen.data();
    const char* last = first + digitsSeen.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    if (digitsSeen.empty() || ec != std::errc{} || end != last)
        throw GameFormatError(newstring, "a money display whose digits fit a 32-bit number");
    stringmoney.clear();  // the digits are used up; nothing carries over to the next value
    stringunits = std::move(lettersSeen);
    booldouhao = comma;
    boolunits = lastIsLetter;
    return value;
}

void MoneyText::SetCurOrNextUnmber(std::int32_t curnum) {
    for (int p = 0; p < kPositions; ++p) {
        // Stop the old rolls first: each holds its own copy of the old target and would go on
        // writing the same digit and label beside the new one.
        StopRoutine(Fields(p).roller);
        *Fields(p).target = 0;
    }
    curtextnumber = curnum;
    units->object().SetActive(true);
    geText->object().SetActive(true);
    // Leading zeros are hidden: 345 shows three digit labels. The ones label above stays on, so
    // zero still reads "0".
    shiText->object().SetActive(curnum >= 10);
    baiText->object().SetActive(curnum >= 100);
    qianText->object().SetActive(curnum >= 1000);
    wanText->object().SetActive(curnum >= 10000);
    shiwanText->object().SetActive(curnum > 99999);
    douhao->object().SetActive(booldouhao);
    if (boolunits) {
        units->text = stringunits;
        stringunits.clear();
        units->object().SetActive(true);
    } else {
        units->object().SetActive(false);
    }
    // Digits come off from the right: 12345 gives the targets 5, 4, 3, 2, 1 and, for the hidden
    // sixth position, 0.
    std::int32_t n = curtextnumber;
    for (int p = 0; p < kPositions; ++p) {
        *Fields(p).target = n % 10;
        n /= 10;
    }
}

void MoneyText::SetDisplay2(std::string_view newstring) {
    const std::int32_t curnum = ReadInput(newstring);
    if (curnum == 0)
        for (int p = 0; p < kPositions; ++p) *Fields(p).digit = 0;
    SetCurOrNextUnmber(curnum);
    for (int p = 0; p < kPositions; ++p) {
        const Position f = Fields(p);
        *f.digit = *f.target;
        (*f.label)->text = std::to_string(*f.digit);
    }
}

void MoneyText::SetDisplay(std::string_view newstring) {
    const std::int32_t curnum = ReadInput(newstring);
    // With the digits zeroed, every roll finds itself at its target and writes 0 at once.
    // Otherwise a 7 would first step through 8 and 9.
    if (curnum == 0)
        for (int p = 0; p < kPositions; ++p) *Fields(p).digit = 0;
    SetCurOrNextUnmber(curnum);
    for (int p = 0; p < kPositions; ++p) StartRoutine(Fields(p).roller, RollIE(p));
}

sky::Routine MoneyText::RollIE(int position) {
    const Position f = Fields(position);
    // A reference to the member, so a roll stopped midway leaves the digit it had reached and the
    // next roll goes on from there.
    std::int32_t& c = *f.digit;
    const std::int32_t t = *f.target;
    auto write = [&] { (*f.label)->text = std::to_string(c); };
    constexpr double kStep = 0.1;
    if (c == t) {
        write();
        co_return;
    }
    if (t > c) {
        // A position starting from 0 shows that 0 for one step before it counts: to reach 3 it
        // writes 0, 1, 2, 3.
        if (c == 0) {
            write();
            co_await sky::WaitSeconds(kStep);
        }
        for (std::int32_t i = 0, steps = t - c; i < steps; ++i) {
            ++c;
            write();
            co_await sky::WaitSeconds(kStep);
        }
        co_return;
    }
    // Below the current digit: roll forward through 9 and 0, never down.
    while (c < 9) {
        ++c;
        write();
        co_await sky::WaitSeconds(kStep);
    }
    // From 7 to 2 the label shows 8, 9, 0, 1, 2. A digit already at 9 skips the loop above and
    // comes straight here, and with a target of 0 the loop below does not run.
    c = 0;
    write();
    co_await sky::WaitSeconds(kStep);
    while (c < t) {
        ++c;
        write();
        co_await sky::WaitSeconds(kStep);
    }
}

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Raised when a value the game reads or computes with has the wrong form, for example a money text
// with a comma or a unit letter handed to arithmetic. It ends only the step that met the value; the
// game goes on with the next event.
class GameFormatError : public std::invalid_argument {
public:
    // `expected` says what the text should have been, e.g. "a money amount in digits".
    GameFormatError(std::string_view offendingText, std::string_view expected)
        : std::invalid_argument(describe(offendingText, expected)), offendingText_(offendingText) {}

    // The text that had the wrong form, exactly as it was passed in.
    const std::string& offendingText() const noexcept { return offendingText_; }

private:
    static std::string describe(std::string_view offendingText, std::string_view expected) {
        std::string message;
        message.reserve(offendingText.size() + expected.size() + 12);
        message += '"';
        message += offendingText;
        message += "\" is not ";
        message += expected;
        return message;
    }

    std::string offendingText_;
};

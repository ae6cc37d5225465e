#pragma once
// Writing JSON text: the event files and the scenario runner's state dumps both go through this.
#include <string>
#include <string_view>

namespace sky {

// Appends `s` as a quoted JSON string. Quotes and backslashes are escaped, control characters
// (below U+0020) become \u00XX, and valid UTF-8 passes through unchanged. A byte that is not part of
// a well-formed UTF-8 sequence (stray continuation byte, overlong form, surrogate, beyond U+10FFFF,
// cut-off sequence) becomes U+FFFD, so the output is always valid JSON.
void AppendJsonString(std::string& out, std::string_view s);

// Appends the shortest text that reads back as the same number ("1.5", "0.1", "25"); JSON has no
// infinities or NaN, so those are written as null.
void AppendJsonNumber(std::string& out, double v);
void AppendJsonNumber(std::string& out, float v);

// The same, returned as a new string.
std::string JsonString(std::string_view s);

}  // namespace sky

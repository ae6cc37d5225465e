/*
 * Writes Json values as compact text, parses text with failures reported by source, line and
 * column, and makes shortened texts of values. AppendJson is the recursive core: DumpJson,
 * JsonString and both prefix functions end in it, so the same escape and number rules hold for
 * whole and shortened text. ParseJson measures nesting before the library parser runs, and both
 * steps report through SyntaxFault. No state is kept between calls; the writers append to a string
 * the caller owns.
 */
#include "platform/services/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace sky {

namespace {

// nlohmann writes backspace, tab, newline, form feed and carriage return as two-character escapes;
// the game's files have always used \u00XX for every control character.
void AppendEscapedAsWritten(std::string& out, const std::string& dumped) {
    out.reserve(out.size() + dumped.size());
    for (std::size_t i = 0; i < dumped.size(); ++i) {
        const char c = dumped[i];
        if (c != '\\' || i + 1 == dumped.size()) {
            out.push_back(c);
            continue;
        }
        // Takes the escape's second character together with its backslash. An escaped backslash
        // followed by a plain n thus stays as it is, instead of its second half being read as the
        // start of a newline escape.
        const char e = dumped[++i];
        const char* control = e == 'b' ? "08" : e == 't' ? "09" : e == 'n' ? "0a" : e == 'f' ? "0c" : e == 'r' ? "0d" : nullptr;
        if (control) {
            out += "\\u00";
            out += control;
        } else {
            out.push_back('\\');
            out.push_back(e);
        }
    }
}

void AppendString(std::string& out, const Json& text) {
    AppendEscapedAsWritten(out, text.dump(-1, ' ', false, Json::error_handler_t::replace));
}

template <typename Number>
void AppendShortest(std::string& out, Number v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[64];
    // Without a precision, to_chars gives the shortest digits that read back to the same value,
    // whatever the locale. A whole number gets no fraction: 2.0 is written as 2, which parses back
    // as an integer.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, p);
}

}  // namespace

Json JsonFloat(float v) {
    if (!std::isfinite(v)) return Json(double(v));
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, end, d);
    return Json(d);
}

void AppendJson(std::string& out, const Json& value) {
    using Type = Json::value_t;
    switch (value.type()) {
        case Type::null:
        case Type::discarded:
            out += "null";
            return;
        case Type::boolean:
            out += value.get<bool>() ? "true" : "false";
            return;
        case Type::number_integer:
            out += std::to_string(value.get<std::int64_t>());
            return;
        // Kept apart from the signed case because values above 9223372036854775807 do not fit in
        // int64_t.
        case Type::number_unsigned:
            out += std::to_string(value.get<std::uint64_t>());
            return;
        case Type::number_float:
            AppendShortest(out, value.get<double>());
            return;
        case Type::string:
            AppendString(out, value);
            return;
        case Type::array: {
            out += '[';
            bool first = true;
            for (const Json& item : value) {
                if (!first) out += ',';
                first = false;
                AppendJson(out, item);
            }
            out += ']';
            return;
        }
        case Type::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.items()) {
                if (!first) out += ',';
                first = false;
                AppendString(out, Json(key));
                out += ':';
                AppendJson(out, item);
            }
            out += '}';
            return;
        }
        case Type::binary:
            break;
    }
    // Reached only through the binary case. What outer levels have already appended stays in the
    // caller's string when this throws.
    throw std::logic_error("binary values have no JSON text");
}

std::string DumpJson(const Json& value) {
    std::string out;
    AppendJson(out, value);
    return out;
}

std::string JsonString(std::string_view s) { return DumpJson(Json(std::string(s))); }

namespace {

[[noreturn]] void SyntaxFault(std::string_view text, const std::string& source, std::size_t at, const std::string& what) {
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    const std::size_t column = at - lineStart + 1;
    throw JsonSyntaxError(source + ", line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what,
                          line, column, at);
}

// The byte offset of the first bracket that opens level maxDepth + 1, if any. Brackets inside
// strings do not count; a text that is not JSON is left to the parser to describe.
std::optional<std::size_t> TooDeep(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" returns offset 2, the third bracket.
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

Json ParseJson(std::string_view text, const std::string& source, std::size_t maxDepth) {
    // Also bounds the recursion of AppendJson over the parsed result.
    if (const auto at = TooDeep(text, maxDepth))
        SyntaxFault(text, source, *at, "nested deeper than " + std::to_string(maxDepth) + " levels");
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // nlohmann counts the byte it stopped at from 1; the place is where that byte is.
        const std::size_t at = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
        std::string what = e.what();
        // Drops the library's own prefix and position, since SyntaxFault puts the source and place
        // in front.
        if (const auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        SyntaxFault(text, source, at, what);
    }
}

namespace {

// Appends `value`'s text until `out` holds `limit` characters; false once it had to stop.
bool AppendBounded(std::string& out, const Json& value, std::size_t limit) {
    // Every value needs at least one more character, so a full buffer means the whole text cannot
    // fit. With limit 5, [1,2,3] stops at "[1,2," before the third item, and a huge array is not
    // walked to its end.
    if (out.size() >= limit) return false;
    switch (value.type()) {
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& item : value) {
                if (!first) out += ',';
                first = false;
                if (!AppendBounded(out, item, limit)) return false;
            }
            out += ']';
            break;
        }
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.items()) {
                if (!first) out += ',';
                first = false;
                // Keys are shortened on their own too, so one long key is not copied whole.
                out += JsonStringPrefix(key, limit);
                out += ':';
                if (!AppendBounded(out, item, limit)) return false;
            }
            out += '}';
            break;
        }
        case Json::value_t::string: out += JsonStringPrefix(value.get_ref<const std::string&>(), limit); break;
        default: AppendJson(out, value); break;
    }
    // The last piece may have overshot the limit; JsonPrefix cuts the excess.
    return out.size() <= limit;
}

// Cuts a UTF-8 text at a character's start at or before `size`.
std::size_t CharacterStart(std::string_view text, std::size_t size) {
    while (size > 0 && size < text.size() && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
    // For "aé", three bytes, a size of 2 falls inside the é and gives 1.
    return size;
}

}  // namespace

// The limit counts bytes, and the ellipsis comes on top of it. A cut array or object is left
// unclosed, so the result is not meant to be parsed.
std::string JsonPrefix(const Json& value, std::size_t maxChars) {
    if (value.is_string()) return JsonStringPrefix(value.get_ref<const std::string&>(), maxChars);
    std::string out;
    // Every level adds a character, so the walk goes at most maxChars levels deep.
    if (AppendBounded(out, value, maxChars)) return out;
    out.resize(CharacterStart(out, std::min(out.size(), maxChars)));
    return out + "\u2026";
}

// The limit applies to the raw text, before quotes and escapes are added. "abcdef" with limit 3
// gives "abc" in closed quotes, then the ellipsis and (6 bytes), the full length.
std::string JsonStringPrefix(std::string_view text, std::size_t maxChars) {
    if (text.size() <= maxChars) return JsonString(text);
    return JsonString(text.substr(0, CharacterStart(text, maxChars))) + "\u2026 (" + std::to_string(text.size()) +
           " bytes)";
}

}  // namespace sky

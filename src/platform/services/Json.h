#pragma once
// JSON for the game's own files and reports: the event files, the scenario runner's state dumps and
// the save as JSON all build a document here and write it with DumpJson.
//
// Documents are nlohmann's ordered JSON (keys stay in the order they were added). DumpJson writes the
// compact form the runner's output has always had:
//   - strings: quotes and backslashes escaped, control characters (below U+0020) as \u00XX, other text
//     as it stands; bytes that are not well-formed UTF-8 become U+FFFD, so the output is valid JSON;
//   - numbers: the shortest text that reads back as the same number ("1.5", "0.1", "25",
//     "7.0368744e+13"); JSON has no infinities or NaN, so those are written as null.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sky {

using Json = nlohmann::ordered_json;

// A float as the decimal it prints as: 0.1f is held as 0.1, not 0.100000001490116, so it is written
// (and read back by anyone) as 0.1.
Json JsonFloat(float v);

std::string DumpJson(const Json& value);
void AppendJson(std::string& out, const Json& value);

// The same for one text, quoted.
std::string JsonString(std::string_view s);

// A syntax fault in JSON text, with its place: line and column counted from 1, and the byte offset.
class JsonSyntaxError : public std::runtime_error {
public:
    JsonSyntaxError(const std::string& what, std::size_t line, std::size_t column, std::size_t byte)
        : std::runtime_error(what), line(line), column(column), byte(byte) {}
    std::size_t line, column, byte;
};

// The deepest nesting of arrays and objects ParseJson takes unless told otherwise: far beyond any
// file of the game's, and shallow enough for every walk over a document (the writers recurse).
inline constexpr std::size_t kJsonDepthLimit = 512;

// Reads one JSON document; `source` names the text in the message ("save file x.json"). Throws
// JsonSyntaxError: "<source>, line L, column C: <what is wrong>". An array or object nested deeper
// than `maxDepth` (the document itself is depth 1) is refused the same way, at its opening bracket,
// before anything is built.
Json ParseJson(std::string_view text, const std::string& source, std::size_t maxDepth = kJsonDepthLimit);

// At most about `maxChars` characters of a value's JSON text for a message, "…" marking the cut: a
// value of any size or depth is quoted in bounded time and stack.
std::string JsonPrefix(const Json& value, std::size_t maxChars = 40);
// The same for a text, quoted ("\"abcdefgh…\" (52428800 bytes)" when cut).
std::string JsonStringPrefix(std::string_view text, std::size_t maxChars = 40);

}  // namespace sky

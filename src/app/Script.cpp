/*
 * Turns the text of a scenario script into a list of commands, without running any of them. Each
 * line is stripped of its comment, split into words, and checked by the branch for its verb, which
 * also fills the numeric fields or rejoins free text. The first malformed line throws, so a caller
 * gets either the whole script or no commands at all.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

namespace sky::app {

namespace {

// Carriage returns count as blanks here, so scripts with Windows line ends parse the same.
std::string Trim(std::string s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Strips the first n words and returns the rest of the line as it stands.
std::string RestAfter(const std::string& line, int n) {
    // `i` ends just past the nth word, and the blanks inside the rest survive: "set playerName
    // text a  b" with n = 3 gives "a  b". If the nth word ends the line, the result is empty.
    std::size_t i = 0;
    for (int k = 0; k < n; ++k) {
        i = line.find_first_not_of(" \t", i);
        i = line.find_first_of(" \t", i);
        if (i == std::string::npos) return {};
    }
    const auto b = line.find_first_not_of(" \t", i);
    return b == std::string::npos ? std::string{} : line.substr(b);
}

double Seconds(int line, const std::string& w) {
    double v = 0;
    const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // The whole word must be used up, so "2s" is refused; from_chars also reads "inf" and "nan",
    // which the isfinite test keeps out. 0 is allowed.
    if (ec != std::errc{} || p != w.data() + w.size() || !std::isfinite(v) || v < 0)
        throw ScriptError(line, "'" + w + "' is not a number of seconds");
    return v;
}

void Arity(int line, const Command& c, std::size_t n) {
    if (c.args.size() != n)
        throw ScriptError(line, "'" + c.verb + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
}

}  // namespace

std::vector<Command> ParseScript(const std::string& text) {
    std::vector<Command> out;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // the file.
        ++lineNo;
        std::string line = raw;
        // A '#' starts a comment, except inside the free text of `type` and `set` values.
        const auto words0 = Words(line);
        // `keys` is treated like the other two: "keys a#b" keeps its '#', while "tap Play # start"
        // is cut to "tap Play".
        const bool freeText = !words0.empty() && (words0[0] == "type" || words0[0] == "set" || words0[0] == "keys");
        if (!freeText) {
            if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        } else if (!words0.empty() && words0[0].front() == '#') {
            continue;
        }
        // This also drops blanks at the end of free text, so a typed text cannot end in a space.
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        const auto words = Words(line);
        if (words.empty()) continue;  // only characters the word split takes for blanks (\v, \f)
        Command c;
        c.line = lineNo;
        c.verb = words[0];
        c.args.assign(words.begin() + 1, words.end());
        // Refers into `c`, so it must not be used once `c` has been moved into `out`.
        const std::string& v = c.verb;
        if (v == "clock") {
            Arity(lineNo, c, 2);
        } else if (v == "wait") {
            Arity(lineNo, c, 1);
            c.seconds = Seconds(lineNo, c.args[0]);
        } else if (v == "frames") {
            Arity(lineNo, c, 1);
            long n = 0;
            const auto& w = c.args[0];
            const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
            // "1.5" stops at the point and is refused, as is a negative count; 0 frames is
            // accepted.
            if (ec != std::errc{} || p != w.data() + w.size() || n < 0)
                throw ScriptError(lineNo, "'" + w + "' is not a number of frames");
            c.count = n;
        } else if (v == "tap" || v == "press" || v == "release") {
            Arity(lineNo, c, 1);
        } else if (v == "hold") {
            Arity(lineNo, c, 2);
            c.seconds = Seconds(lineNo, c.args[1]);
        } else if (v == "drag") {
            Arity(lineNo, c, 2);
        } else if (v == "type") {
            if (c.args.empty()) throw ScriptError(lineNo, "'type' takes an object name and a text");
            // Taken from the line rather than the split words to keep the spacing; "type Name"
            // alone gives an empty text.
            c.args = {c.args[0], RestAfter(line, 2)};
        } else if (v == "keys") {
            if (c.args.empty()) throw ScriptError(lineNo, "'keys' takes a text");
            c.args = {RestAfter(line, 1)};
        } else if (v == "key") {
            Arity(lineNo, c, 1);
            if (c.args[0] != "backspace" && c.args[0] != "enter")
                throw ScriptError(lineNo, "'key' takes backspace or enter, not '" + c.args[0] + "'");
        } else if (v == "background" || v == "return" || v == "restart") {
            Arity(lineNo, c, 0);
        } else if (v == "away") {
            Arity(lineNo, c, 1);
            c.seconds = Seconds(lineNo, c.args[0]);
        } else if (v == "ad") {
            static const std::set<std::string> results{"finished", "skipped", "failed"};
            // Either two words, `ready` with yes or no, or a single result word; every other shape
            // is refused.
            const bool ready = c.args.size() == 2 && c.args[0] == "ready" && (c.args[1] == "yes" || c.args[1] == "no");
            if (!ready && !(c.args.size() == 1 && results.count(c.args[0])))
                throw ScriptError(lineNo, "'ad' takes 'ready yes|no' or 'finished|skipped|failed'");
        } else if (v == "purchase") {
            static const std::set<std::string> outcomes{"completed", "cancelled", "failed"};
            // The default is filled in here, so a parsed purchase always carries both the product
            // and an outcome.
            if (c.args.size() == 1) c.args.push_back("completed");
            if (c.args.size() != 2 || !outcomes.count(c.args[1]))
                throw ScriptError(lineNo, "'purchase' takes a product and, optionally, completed|cancelled|failed");
        } else if (v == "set") {
            if (c.args.size() < 2) throw ScriptError(lineNo, "'set' takes KEY int|float|text VALUE");
            const std::string type = c.args[1];
            if (type != "int" && type != "float" && type != "text")
                throw ScriptError(lineNo, "'set' type must be int, float or text, not '" + type + "'");
            // RestAfter may find nothing, as in "set playerName text"; that is a valid empty text,
            // while int and float need a value.
            c.args = {c.args[0], type, RestAfter(line, 3)};
            if (type != "text" && c.args[2].empty()) throw ScriptError(lineNo, "'set' needs a value");
        } else if (v == "dump") {
            static const std::set<std::string> parts{"store", "events", "scene", "log"};
            // With no words after it the loop does not run, so a bare `dump` is accepted with
            // empty args.
            for (auto& p : c.args)
                if (!parts.count(p)) throw ScriptError(lineNo, "'dump' knows store, events, scene and log, not '" + p + "'");
        } else {
            throw ScriptError(lineNo, "unknown command '" + v + "'");
        }
        out.push_back(std::move(c));
    }
    return out;
}

// Works by exclusion: a verb newly added to ParseScript counts as needing the game unless it is
// named here.
bool NeedsGame(const Command& c) { return c.verb != "clock" && c.verb != "set"; }

}  // namespace sky::app

#include "app/SaveJson.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/services/Json.h"

namespace sky::app {

void AppendStoreJson(std::string& out, const Store& store) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : store.Values()) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, key);
        out += ':';
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            out += "{\"i\":" + std::to_string(*i) + "}";
        } else if (auto* f = std::get_if<float>(&value)) {
            out += "{\"f\":";
            AppendJsonNumber(out, *f);
            out += '}';
        } else {
            out += "{\"s\":";
            AppendJsonString(out, std::get<std::string>(value));
            out += '}';
        }
    }
    out += '}';
}

namespace {

// Just enough JSON for the store format: objects, strings, numbers.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("save file, character " + std::to_string(i_ + 1) + ": " + what);
    }
    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }
    bool Peek(char c) {
        Space();
        return i_ < s_.size() && s_[i_] == c;
    }
    void Expect(char c) {
        if (!Peek(c)) Fail(std::string("expected '") + c + "'");
        ++i_;
    }
    bool AtEnd() {
        Space();
        return i_ == s_.size();
    }

    std::string String() {
        Expect('"');
        std::string out;
        while (true) {
            if (i_ >= s_.size()) Fail("unterminated string");
            char c = s_[i_++];
            if (c == '"') return out;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (i_ >= s_.size()) Fail("unterminated escape");
            char e = s_[i_++];
            switch (e) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': AppendUtf8(out, CodePoint()); break;
                default: Fail("bad escape");
            }
        }
    }

    std::string_view Number() {
        Space();
        const std::size_t b = i_;
        while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-' || s_[i_] == '+' ||
                                  s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E'))
            ++i_;
        if (b == i_) Fail("expected a number");
        return s_.substr(b, i_ - b);
    }

    bool Null() {
        Space();
        if (s_.substr(i_, 4) == "null") {
            i_ += 4;
            return true;
        }
        return false;
    }

private:
    unsigned Hex4() {
        if (i_ + 4 > s_.size()) Fail("short \\u escape");
        unsigned v = 0;
        auto [p, ec] = std::from_chars(s_.data() + i_, s_.data() + i_ + 4, v, 16);
        if (ec != std::errc{} || p != s_.data() + i_ + 4) Fail("bad \\u escape");
        i_ += 4;
        return v;
    }
    unsigned CodePoint() {
        unsigned cp = Hex4();
        if (cp >= 0xD800 && cp < 0xDC00 && s_.substr(i_, 2) == "\\u") {
            i_ += 2;
            const unsigned lo = Hex4();
            if (lo < 0xDC00 || lo > 0xDFFF) Fail("bad surrogate pair");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
        }
        return cp;
    }
    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

void SeedStoreFromJsonText(Store& store, std::string_view json) {
    Reader r(json);
    r.Expect('{');
    if (r.Peek('}')) {
        r.Expect('}');
    } else {
        do {
            const std::string key = r.String();
            r.Expect(':');
            r.Expect('{');
            const std::string type = r.String();
            r.Expect(':');
            if (type == "s") {
                store.SetString(key, r.String());
            } else if (type == "i") {
                const auto n = r.Number();
                std::int32_t v = 0;
                auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
                if (ec != std::errc{} || p != n.data() + n.size()) r.Fail("'" + std::string(n) + "' is not a 32-bit integer");
                store.SetInt(key, v);
            } else if (type == "f") {
                if (r.Null()) {
                    store.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
                } else {
                    const auto n = r.Number();
                    float v = 0;
                    auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
                    if (ec != std::errc{} || p != n.data() + n.size()) r.Fail("'" + std::string(n) + "' is not a float");
                    store.SetFloat(key, v);
                }
            } else {
                r.Fail("type must be \"i\", \"f\" or \"s\", not \"" + type + "\"");
            }
            r.Expect('}');
        } while (r.Peek(',') && (r.Expect(','), true));
        r.Expect('}');
    }
    if (!r.AtEnd()) r.Fail("text after the end");
}

void SeedStoreFromJson(Store& store, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read save file " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    SeedStoreFromJsonText(store, text.str());
    store.CommitDurably();
}

}  // namespace sky::app

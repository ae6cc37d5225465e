#pragma once
// A small, strict JSON reader for tests that look at the scenario runner's output.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace testjson {

struct Value;
using Object = std::map<std::string, Value>;
using Array = std::vector<Value>;

struct Value {
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>> v;
    bool isNull() const { return std::holds_alternative<std::nullptr_t>(v); }
    const std::string& str() const { return std::get<std::string>(v); }
    double num() const { return std::get<double>(v); }
    bool boolean() const { return std::get<bool>(v); }
    const Array& arr() const { return *std::get<std::shared_ptr<Array>>(v); }
    const Object& obj() const { return *std::get<std::shared_ptr<Object>>(v); }
    bool has(const std::string& k) const { return obj().count(k) > 0; }
    const Value& operator[](const std::string& k) const {
        auto it = obj().find(k);
        if (it == obj().end()) throw std::out_of_range("no key " + k);
        return it->second;
    }
};

class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}
    Value Parse() {
        Value v = ParseValue();
        Space();
        if (i_ != s_.size()) Fail("trailing text");
        return v;
    }

private:
    [[noreturn]] void Fail(const char* what) const {
        throw std::runtime_error(std::string("json: ") + what + " at " + std::to_string(i_));
    }
    void Space() {
        while (i_ < s_.size() && std::string_view(" \t\r\n").find(s_[i_]) != std::string_view::npos) ++i_;
    }
    bool Lit(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    Value ParseValue() {
        Space();
        if (i_ >= s_.size()) Fail("end of text");
        const char c = s_[i_];
        if (c == '{') return ParseObject();
        if (c == '[') return ParseArray();
        if (c == '"') return Value{ParseString()};
        if (Lit("null")) return Value{nullptr};
        if (Lit("true")) return Value{true};
        if (Lit("false")) return Value{false};
        return Value{ParseNumber()};
    }
    Value ParseObject() {
        ++i_;
        auto o = std::make_shared<Object>();
        Space();
        if (i_ < s_.size() && s_[i_] == '}') {
            ++i_;
            return Value{o};
        }
        for (;;) {
            Space();
            std::string k = ParseString();
            Space();
            if (i_ >= s_.size() || s_[i_++] != ':') Fail("expected ':'");
            (*o)[k] = ParseValue();
            Space();
            if (i_ >= s_.size()) Fail("unterminated object");
            if (s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (s_[i_++] != '}') Fail("expected '}'");
            return Value{o};
        }
    }
    Value ParseArray() {
        ++i_;
        auto a = std::make_shared<Array>();
        Space();
        if (i_ < s_.size() && s_[i_] == ']') {
            ++i_;
            return Value{a};
        }
        for (;;) {
            a->push_back(ParseValue());
            Space();
            if (i_ >= s_.size()) Fail("unterminated array");
            if (s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (s_[i_++] != ']') Fail("expected ']'");
            return Value{a};
        }
    }
    std::string ParseString() {
        if (i_ >= s_.size() || s_[i_] != '"') Fail("expected string");
        ++i_;
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            const char c = s_[i_++];
            if (static_cast<unsigned char>(c) < 0x20) Fail("control character in string");
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (i_ >= s_.size()) Fail("bad escape");
            const char e = s_[i_++];
            switch (e) {
                case 'n': out.push_back('\n'); break;
                case 't': out.push_back('\t'); break;
                case 'r': out.push_back('\r'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'u': {
                    if (i_ + 4 > s_.size()) Fail("short \\u");
                    const unsigned cp = std::stoul(std::string(s_.substr(i_, 4)), nullptr, 16);
                    i_ += 4;
                    if (cp < 0x80) out.push_back(char(cp));
                    else out += "?";  // tests only compare ASCII escapes
                    break;
                }
                default: out.push_back(e);
            }
        }
        if (i_ >= s_.size()) Fail("unterminated string");
        ++i_;
        return out;
    }
    double ParseNumber() {
        const std::size_t b = i_;
        while (i_ < s_.size() && std::string_view("+-0123456789.eE").find(s_[i_]) != std::string_view::npos) ++i_;
        if (b == i_) Fail("unexpected character");
        return std::stod(std::string(s_.substr(b, i_ - b)));
    }
    std::string_view s_;
    std::size_t i_ = 0;
};

inline Value Parse(std::string_view s) { return Parser(s).Parse(); }

}  // namespace testjson

/*
 * Turns JSON text into a tree of variant nodes that tests read through typed getters. Parse gives
 * the text to nlohmann, and FromJson copies the result node by node, so the tree outlives the
 * parser's document. A getter asked for the wrong kind throws std::bad_variant_access, so a test
 * stops there instead of reading a default.
 */
#pragma once
// The scenario runner's output as tests look at it: plain values, objects and arrays.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace testjson {

struct Value;
using Object = std::map<std::string, Value>;
using Array = std::vector<Value>;

struct Value {
    // Arrays and objects sit behind pointers because Value is still incomplete here; copies of a
    // Value therefore share them.
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>> v;
    bool isNull() const { return std::holds_alternative<std::nullptr_t>(v); }
    const std::string& str() const { return std::get<std::string>(v); }
    double num() const { return std::get<double>(v); }
    bool boolean() const { return std::get<bool>(v); }
    const Array& arr() const { return *std::get<std::shared_ptr<Array>>(v); }
    const Object& obj() const { return *std::get<std::shared_ptr<Object>>(v); }
    // Throws on a value that is not an object, rather than answering false.
    bool has(const std::string& k) const { return obj().count(k) > 0; }
    const Value& operator[](const std::string& k) const {
        auto it = obj().find(k);
        if (it == obj().end()) throw std::out_of_range("no key " + k);
        return it->second;
    }
};

// Reads through nlohmann's strict parser (a fault throws, naming its place) into the values above.
inline Value FromJson(const nlohmann::json& j) {
    if (j.is_null()) return Value{nullptr};
    if (j.is_boolean()) return Value{j.get<bool>()};
    // Integers become doubles too, exact only up to 2^53: 9007199254740993 reads back as
    // 9007199254740992.
    if (j.is_number()) return Value{j.get<double>()};
    if (j.is_string()) return Value{j.get<std::string>()};
    if (j.is_array()) {
        auto a = std::make_shared<Array>();
        for (const auto& item : j) a->push_back(FromJson(item));
        return Value{a};
    }
    auto o = std::make_shared<Object>();
    for (const auto& [key, item] : j.items()) (*o)[key] = FromJson(item);
    return Value{o};
}

inline Value Parse(std::string_view s) { return FromJson(nlohmann::json::parse(s)); }

}  // namespace testjson

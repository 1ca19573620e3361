#include "engine/PreferencesText.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

namespace rv {

namespace {

using nlohmann::json;
using Stored = PreferencesText::Stored;
using KeptNumber = PreferencesText::KeptNumber;

constexpr size_t kShownValueLength = 40;

// Never throws: a string the game stored with a stray byte is written with a replacement
// character rather than stopping the save.
std::string Dump(const json& value, int indent = -1) {
    return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

std::string ShownShort(const json& value) {
    std::string text = Dump(value);
    if (text.size() > kShownValueLength) text = text.substr(0, kShownValueLength) + "...";
    return text;
}

template <class Whole>
Stored FromWholeNumber(Whole number, const json& value) {
    if (std::in_range<int>(number)) return static_cast<int>(number);
    return KeptNumber{Dump(value)};
}

// The stored value a JSON value loads as, or nothing for a type the store never writes.
std::optional<Stored> FromJson(const json& value) {
    if (value.is_number_unsigned()) return FromWholeNumber(value.get<uint64_t>(), value);
    if (value.is_number_integer()) return FromWholeNumber(value.get<int64_t>(), value);
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number)) return std::nullopt;
        if (std::fabs(number) > std::numeric_limits<float>::max()) return KeptNumber{Dump(value)};
        return static_cast<float>(number);
    }
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

json ToJson(const Stored& value) {
    return std::visit(
        [](const auto& v) -> json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, KeptNumber>)
                return json::parse(v.json, nullptr, false);
            else
                return v;
        },
        value);
}

}  // namespace

PreferencesText::Contents PreferencesText::Read(std::string_view text) {
    Contents contents;
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return contents;
    contents.isObject = true;
    for (const auto& [key, value] : doc.items()) {
        if (std::optional<Stored> stored = FromJson(value))
            contents.entries.emplace(key, std::move(*stored));
        else
            contents.unreadable.push_back({key, ShownShort(value)});
    }
    return contents;
}

std::string PreferencesText::Write(const Entries& entries) {
    json doc = json::object();
    for (const auto& [key, value] : entries) {
        json stored = ToJson(value);
        // Only a kept number whose text was not JSON comes out so; leaving it out keeps the
        // file one that loads.
        if (stored.is_discarded()) continue;
        doc[key] = std::move(stored);
    }
    return Dump(doc, 2) + "\n";
}

std::string PreferencesText::Show(const Stored& value) {
    if (const auto* kept = std::get_if<KeptNumber>(&value)) return kept->json;
    return ShownShort(ToJson(value));
}

}  // namespace rv

/*
 * Reads a JSON content file into typed values, checking type and range at each step and throwing a
 * ContentError at the first problem. A reader holds one JSON value with its file name and path;
 * Child and Items make readers one level down with the path extended, so a message can point to
 * the exact spot. The typed getters look the field up through Field and report through Fail.
 * Overloads with a fallback use it only when the field is missing: a field that is present but
 * wrong, null included, still throws.
 */
#include "game/content/ContentReader.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace rv {

namespace {
std::string Shown(double number) {
    char text[32];
    // Ten significant digits keep a limit readable: 0.1 prints as 0.1, and 4294967295 prints in
    // full.
    std::snprintf(text, sizeof text, "%.10g", number);
    return text;
}
}  // namespace

ContentReader ContentReader::FromFile(const std::filesystem::path& file, const std::string& shownName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shownName + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // The `false` turns parse exceptions off; bad text gives a discarded value instead, so the
    // failure can be reported as a ContentError with the file's shown name.
    nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
    if (value.is_discarded()) throw ContentError(shownName + ": is not valid JSON");
    if (!value.is_object()) throw ContentError(shownName + ": must hold a JSON object");
    return ContentReader(shownName, "", std::move(value));
}

// An empty field means the reader's own value. An index joins without a dot: "obstacles" and "[2]"
// give "obstacles[2]", and adding "kind" gives "obstacles[2].kind".
std::string ContentReader::PathOf(const std::string& field) const {
    if (field.empty()) return where_;
    if (where_.empty()) return field;
    return where_ + (field[0] == '[' ? "" : ".") + field;
}

void ContentReader::Fail(const std::string& field, const std::string& problem) const {
    const std::string path = PathOf(field);
    throw ContentError(file_ + ": " + (path.empty() ? "" : path + ": ") + problem);
}

// Tests for an object first because an item of an array may be a plain number or string; such a
// reader has no fields, so required ones are reported as missing.
bool ContentReader::Has(const std::string& field) const { return value_.is_object() && value_.contains(field); }

const nlohmann::json& ContentReader::Field(const std::string& field) const {
    if (!Has(field)) Fail(field, "is missing");
    return value_.at(field);
}

ContentReader ContentReader::Child(const std::string& field) const {
    const nlohmann::json& v = Field(field);
    if (!v.is_object()) Fail(field, "must be an object");
    // The child takes its own copy of the value, so it stays valid after this reader is gone.
    return ContentReader(file_, PathOf(field), v);
}

std::vector<ContentReader> ContentReader::Items(const std::string& field, size_t most) const {
    std::vector<ContentReader> items;
    if (!Has(field)) return items;
    const nlohmann::json& v = Field(field);
    if (!v.is_array()) Fail(field, "must be an array");
    // Checked before reserving and copying, so an oversized array is refused before its items are
    // copied.
    if (v.size() > most) Fail(field, "holds " + std::to_string(v.size()) + " items, at most " + std::to_string(most));
    items.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        items.push_back(ContentReader(file_, PathOf(field) + "[" + std::to_string(i) + "]", v[i]));
    return items;
}

std::vector<ContentReader> ContentReader::RequiredItems(const std::string& field, size_t most) const {
    std::vector<ContentReader> items = Items(field, most);
    // A missing field and an empty array both end here, as Items gives an empty list for either.
    if (items.empty()) Fail(field, "must be a non-empty array");
    return items;
}

// Compared as a double before any narrowing, so that 1e39 or 4294967301 is refused rather than
// turned into infinity or cut to 32 bits.
double ContentReader::Number(const std::string& field, const nlohmann::json& value, Range range) const {
    if (!value.is_number()) Fail(field, "must be a number");
    const double number = value.get<double>();
    // Written as "not inside" rather than "outside" so that a NaN, which fails every comparison,
    // is refused too.
    if (!(number >= range.min && number <= range.max))
        Fail(field, "must be from " + Shown(range.min) + " to " + Shown(range.max) + ", not " + value.dump());
    return number;
}

float ContentReader::Float(const std::string& field, Range range) const {
    return float(Number(field, Field(field), range));
}

// The fallback is returned as it is, without a check against `range`.
float ContentReader::Float(const std::string& field, float fallback, Range range) const {
    return Has(field) ? Float(field, range) : fallback;
}

int ContentReader::Int(const std::string& field, Range range) const {
    const nlohmann::json& v = Field(field);
    // Goes by how the number is written: 3 passes, but 3.0 is parsed as a floating-point value and
    // refused.
    if (!v.is_number_integer()) Fail(field, "must be a whole number");
    // The cast relies on the caller's `range` lying within what an int can hold.
    return int(Number(field, v, range));
}

int ContentReader::Int(const std::string& field, int fallback, Range range) const {
    return Has(field) ? Int(field, range) : fallback;
}

bool ContentReader::Bool(const std::string& field, bool fallback) const {
    if (!Has(field)) return fallback;
    const nlohmann::json& v = Field(field);
    if (!v.is_boolean()) Fail(field, "must be true or false");
    return v.get<bool>();
}

std::string ContentReader::String(const std::string& field) const {
    const nlohmann::json& v = Field(field);
    if (!v.is_string()) Fail(field, "must be a string");
    return v.get<std::string>();
}

std::string ContentReader::String(const std::string& field, const std::string& fallback) const {
    return Has(field) ? String(field) : fallback;
}

std::string ContentReader::OneOf(const std::string& field, const std::vector<std::string>& choices,
                                 const std::string& fallback) const {
    // The fallback is compared with the choices like a written value, so it must be one of them or
    // a missing field fails.
    const std::string value = String(field, fallback);
    for (const std::string& c : choices)
        if (c == value) return value;
    std::string list;
    for (const std::string& c : choices) list += (list.empty() ? "" : ", ") + c;
    Fail(field, "must be one of " + list + ", not '" + value + "'");
}

glm::vec3 ContentReader::AsPoint(Range range) const {
    if (!value_.is_array() || (value_.size() != 2 && value_.size() != 3))
        Fail("", "must be a point [x, z] or [x, y, z]");
    float c[3];
    // The index serves as the field name, so a bad second coordinate of "path[3]" is reported at
    // "path[3][1]".
    for (size_t i = 0; i < value_.size(); ++i) c[i] = float(Number("[" + std::to_string(i) + "]", value_[i], range));
    // Two numbers are x and z with the height set to 0: [3, 5] becomes (3, 0, 5).
    if (value_.size() == 2) return {c[0], 0.0f, c[1]};
    return {c[0], c[1], c[2]};
}

glm::vec3 ContentReader::Point(const std::string& field, Range range) const {
    // Wraps the field in a reader of its own so that AsPoint's messages carry the field's path.
    return ContentReader(file_, PathOf(field), Field(field)).AsPoint(range);
}

glm::vec4 ContentReader::Color(const std::string& field, glm::vec4 fallback) const {
    if (!Has(field)) return fallback;
    const nlohmann::json& v = Field(field);
    if (v.is_string()) {
        const std::string hex = v.get<std::string>();
        // The digit check matters because stoul by itself would accept a sign or leading spaces
        // and stop quietly at the first bad character. A string that fails it drops to the Fail at
        // the end.
        if (hex.size() == 7 && hex[0] == '#' &&
            hex.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            const unsigned rgb = std::stoul(hex.substr(1), nullptr, 16);
            // "#ff8000" splits into 255, 128 and 0, giving about (1, 0.502, 0) with alpha 1.
            return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f};
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Starting from all ones leaves a three-number colour opaque; a fourth number replaces the
        // alpha.
        glm::vec4 c(1.0f);
        for (size_t i = 0; i < v.size(); ++i) c[int(i)] = float(Number(field, v[i], {0, 1}));
        return c;
    }
    Fail(field, "must be a colour \"#rrggbb\" or [r, g, b]");
}

}  // namespace rv

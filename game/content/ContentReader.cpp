#include "game/content/ContentReader.h"

#include <fstream>
#include <sstream>

namespace rv {

ContentReader ContentReader::FromFile(const std::filesystem::path& file, const std::string& shownName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shownName + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
    if (value.is_discarded()) throw ContentError(shownName + ": is not valid JSON");
    if (!value.is_object()) throw ContentError(shownName + ": must hold a JSON object");
    return ContentReader(shownName, "", std::move(value));
}

std::string ContentReader::PathOf(const std::string& field) const {
    if (field.empty()) return where_;
    return where_.empty() ? field : where_ + "." + field;
}

void ContentReader::Fail(const std::string& field, const std::string& problem) const {
    const std::string path = PathOf(field);
    throw ContentError(file_ + ": " + (path.empty() ? "" : path + ": ") + problem);
}

bool ContentReader::Has(const std::string& field) const { return value_.is_object() && value_.contains(field); }

const nlohmann::json& ContentReader::Field(const std::string& field) const {
    if (!Has(field)) Fail(field, "is missing");
    return value_.at(field);
}

ContentReader ContentReader::Child(const std::string& field) const {
    const nlohmann::json& v = Field(field);
    if (!v.is_object()) Fail(field, "must be an object");
    return ContentReader(file_, PathOf(field), v);
}

std::vector<ContentReader> ContentReader::Items(const std::string& field) const {
    std::vector<ContentReader> items;
    if (!Has(field)) return items;
    const nlohmann::json& v = Field(field);
    if (!v.is_array()) Fail(field, "must be an array");
    for (size_t i = 0; i < v.size(); ++i)
        items.push_back(ContentReader(file_, PathOf(field) + "[" + std::to_string(i) + "]", v[i]));
    return items;
}

std::vector<ContentReader> ContentReader::RequiredItems(const std::string& field) const {
    std::vector<ContentReader> items = Items(field);
    if (items.empty()) Fail(field, "must be a non-empty array");
    return items;
}

float ContentReader::Float(const std::string& field) const {
    const nlohmann::json& v = Field(field);
    if (!v.is_number()) Fail(field, "must be a number");
    return v.get<float>();
}

float ContentReader::Float(const std::string& field, float fallback) const {
    return Has(field) ? Float(field) : fallback;
}

int ContentReader::Int(const std::string& field) const {
    const nlohmann::json& v = Field(field);
    if (!v.is_number_integer()) Fail(field, "must be a whole number");
    return v.get<int>();
}

int ContentReader::Int(const std::string& field, int fallback) const { return Has(field) ? Int(field) : fallback; }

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
    const std::string value = String(field, fallback);
    for (const std::string& c : choices)
        if (c == value) return value;
    std::string list;
    for (const std::string& c : choices) list += (list.empty() ? "" : ", ") + c;
    Fail(field, "must be one of " + list + ", not '" + value + "'");
}

glm::vec3 ContentReader::AsPoint() const {
    if (!value_.is_array() || (value_.size() != 2 && value_.size() != 3))
        Fail("", "must be a point [x, z] or [x, y, z]");
    for (const auto& n : value_)
        if (!n.is_number()) Fail("", "must hold numbers only");
    if (value_.size() == 2) return {value_[0].get<float>(), 0.0f, value_[1].get<float>()};
    return {value_[0].get<float>(), value_[1].get<float>(), value_[2].get<float>()};
}

glm::vec3 ContentReader::Point(const std::string& field) const {
    return ContentReader(file_, PathOf(field), Field(field)).AsPoint();
}

glm::vec4 ContentReader::Color(const std::string& field, glm::vec4 fallback) const {
    if (!Has(field)) return fallback;
    const nlohmann::json& v = Field(field);
    if (v.is_string()) {
        const std::string hex = v.get<std::string>();
        if (hex.size() == 7 && hex[0] == '#' &&
            hex.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            const unsigned rgb = std::stoul(hex.substr(1), nullptr, 16);
            return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f};
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        glm::vec4 c(1.0f);
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) Fail(field, "colour components must be numbers");
            c[int(i)] = v[i].get<float>();
        }
        return c;
    }
    Fail(field, "must be a colour \"#rrggbb\" or [r, g, b]");
}

}  // namespace rv

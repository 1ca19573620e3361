#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace rv {

// A content file could not be used; the message names the file and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one JSON value of a content file and remembers where it is, so that every complaint
// says exactly which file and field to fix ("levels/level03.json: obstacles[2].kind: ...").
class ContentReader {
public:
    // Where a number of a content file may lie, both ends included. Every number has one, so
    // that no file can ask the game for a track it cannot build or a sound it cannot hold.
    struct Range {
        double min, max;
    };

    static ContentReader FromFile(const std::filesystem::path& file, const std::string& shownName);

    bool Has(const std::string& field) const;
    ContentReader Child(const std::string& field) const;
    // An array (maybe empty, or missing) of at most `most` items.
    std::vector<ContentReader> Items(const std::string& field, size_t most) const;
    std::vector<ContentReader> RequiredItems(const std::string& field, size_t most) const;

    float Float(const std::string& field, Range range) const;
    float Float(const std::string& field, float fallback, Range range) const;
    int Int(const std::string& field, Range range) const;
    int Int(const std::string& field, int fallback, Range range) const;
    bool Bool(const std::string& field, bool fallback) const;
    std::string String(const std::string& field) const;
    std::string String(const std::string& field, const std::string& fallback) const;
    std::string OneOf(const std::string& field, const std::vector<std::string>& choices,
                      const std::string& fallback) const;
    // [x, z] on the ground or [x, y, z], each coordinate within `range`.
    glm::vec3 Point(const std::string& field, Range range) const;
    glm::vec3 AsPoint(Range range) const;
    glm::vec4 Color(const std::string& field, glm::vec4 fallback) const;  // "#rrggbb" or [r, g, b] from 0 to 1

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
    const std::string& Where() const { return where_; }

private:
    ContentReader(std::string file, std::string where, nlohmann::json value)
        : file_(std::move(file)), where_(std::move(where)), value_(std::move(value)) {}
    const nlohmann::json& Field(const std::string& field) const;
    double Number(const std::string& field, const nlohmann::json& value, Range range) const;
    std::string PathOf(const std::string& field) const;

    std::string file_;
    std::string where_;
    nlohmann::json value_;
};

}  // namespace rv

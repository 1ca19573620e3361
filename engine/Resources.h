#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ObjectTemplate.h"

namespace rv {

// Object templates by resource path ("Levels/Level7", "Trains/trainItem3"). A path is only a
// key of this table: it never becomes a file path.
class Resources {
public:
    static void Register(const std::string& path, ObjectTemplate::Builder builder);
    // The template, or null with a warning in the log.
    static const ObjectTemplate* Load(const std::string& path);
    static const ObjectTemplate* Find(const std::string& path);  // null without a warning
    static std::vector<std::string> PathsUnder(const std::string& prefix);
    static void Clear();

private:
    static std::map<std::string, std::unique_ptr<ObjectTemplate>>& Table();
};

}  // namespace rv

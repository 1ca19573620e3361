/*
 * Keeps object templates in one sorted table that owns them and is built on first use. A pointer
 * from Find or Load lasts until its path is registered again or Clear runs.
 */
#include "engine/Resources.h"

#include "engine/Log.h"

namespace rv {

std::map<std::string, std::unique_ptr<ObjectTemplate>>& Resources::Table() {
    static std::map<std::string, std::unique_ptr<ObjectTemplate>> table;
    return table;
}

void Resources::Register(const std::string& path, ObjectTemplate::Builder builder) {
    Table()[path] = std::make_unique<ObjectTemplate>(path, std::move(builder));
}

const ObjectTemplate* Resources::Find(const std::string& path) {
    const auto it = Table().find(path);
    return it == Table().end() ? nullptr : it->second.get();
}

const ObjectTemplate* Resources::Load(const std::string& path) {
    const ObjectTemplate* found = Find(path);
    if (!found) Log::Warning("no resource is registered at '" + path + "'");
    return found;
}

std::vector<std::string> Resources::PathsUnder(const std::string& prefix) {
    std::vector<std::string> paths;
    // Keys sharing a prefix lie together in the sorted map, so the walk ends at the first key
    // without it.
    for (auto it = Table().lower_bound(prefix); it != Table().end() && it->first.rfind(prefix, 0) == 0; ++it)
        paths.push_back(it->first);
    return paths;
}

void Resources::Clear() { Table().clear(); }

}  // namespace rv

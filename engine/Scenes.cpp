/*
 * Keeps builders by name in a map made on first use, so registration works even during static
 * initialization; registering a name again replaces its builder.
 */
#include "engine/Scenes.h"

namespace rv {

std::map<std::string, Scenes::Builder>& Scenes::Table() {
    static std::map<std::string, Builder> table;
    return table;
}

void Scenes::Register(const std::string& name, Builder builder) { Table()[name] = std::move(builder); }

const Scenes::Builder* Scenes::Find(const std::string& name) {
    const auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace rv

/*
 * Feeds each counted trace event, stamped with its frame and game time, into one running hash, a
 * line of JSON per event.
 */
#include "app/common/RunDigest.h"

#include <nlohmann/json.hpp>

namespace rv {

void RunDigest::Add(const nlohmann::json& event, long frame, double gameTime) {
    const auto kind = event.find("ev");
    if (kind != event.end() && (*kind == "log" || *kind == "state")) return;
    nlohmann::json stamped = event;
    stamped["f"] = frame;
    stamped["gt"] = gameTime;
    digest_.Add(stamped.dump());
    digest_.Add("\n");
    ++events_;
}

}  // namespace rv

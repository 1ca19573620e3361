#pragma once
#include <nlohmann/json.hpp>

#include "engine/Trace.h"

namespace rv {

// Services keep their events without the trace's "ev" field (that is what their local files
// hold); this adds it on the way into the trace.
class PlatformTrace {
public:
    static void Emit(const char* ev, const nlohmann::json& event) {
        if (!Trace::Enabled()) return;
        nlohmann::json traced = event;
        traced["ev"] = ev;
        Trace::Emit(std::move(traced));
    }
};

}  // namespace rv

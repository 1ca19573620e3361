#include "engine/Trace.h"

namespace rv {

Trace::Sink& Trace::Sinks() {
    static Sink sink;
    return sink;
}

void Trace::Emit(nlohmann::json&& event) {
    if (Sinks()) Sinks()(std::move(event));
}

void Trace::Emit(const char* kind, const char* name, const char* text) {
    if (!Sinks()) return;
    nlohmann::json event(nlohmann::json::value_t::object);
    event["ev"] = kind;
    event[name] = text;
    Sinks()(std::move(event));
}

}  // namespace rv

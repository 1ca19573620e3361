/*
 * Hands events to the one sink of the process and drops them while none is set.
 */
#include "engine/Trace.h"

namespace rv {

Trace::Sink& Trace::Sinks() {
    // Built on first use, so it is ready even for calls during static initialisation.
    static Sink sink;
    return sink;
}

void Trace::Emit(nlohmann::json&& event) {
    if (Sinks()) Sinks()(std::move(event));
}

nlohmann::json Trace::Event(const char* kind, const char* name, const char* text) {
    nlohmann::json event(nlohmann::json::value_t::object);
    event["ev"] = kind;
    event[name] = text;
    return event;
}

void Trace::Emit(const char* kind, const char* name, const char* text) {
    if (Sinks()) Sinks()(Event(kind, name, text));
}

}  // namespace rv

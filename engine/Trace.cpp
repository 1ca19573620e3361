#include "engine/Trace.h"

namespace rv {

Trace::Sink& Trace::Sinks() {
    static Sink sink;
    return sink;
}

void Trace::Emit(nlohmann::json&& event) {
    if (Sinks()) Sinks()(std::move(event));
}

}  // namespace rv

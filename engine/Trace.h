#pragma once
#include <functional>

#include <nlohmann/json.hpp>

namespace rv {

// Key events of the game and every call into the platform, for the simulator's trace.
// Nothing is built unless a sink listens: guard event construction with Enabled().
class Trace {
public:
    using Sink = std::function<void(nlohmann::json&&)>;
    static bool Enabled() { return static_cast<bool>(Sinks()); }
    static void Emit(nlohmann::json&& event);
    // An event of one text field besides its kind ({"ev": kind, name: text}), built field by
    // field, which costs less than from an initializer list; more fields can be set on it.
    static nlohmann::json Event(const char* kind, const char* name, const char* text);
    // Emits Event(kind, name, text); nothing is built when no sink listens.
    static void Emit(const char* kind, const char* name, const char* text);
    static void SetSink(Sink sink) { Sinks() = std::move(sink); }

private:
    static Sink& Sinks();
};

}  // namespace rv

#include "app/sim/TraceWriter.h"

#include "engine/Runtime.h"

namespace rv {

namespace {
std::string Text(const nlohmann::json& event, const char* field) {
    const auto it = event.find(field);
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

void TraceWriter::Write(nlohmann::json&& event) {
    event["f"] = frame_;
    event["gt"] = runtime_.Time().time;
    event["rt"] = runtime_.Time().unscaledTime;
    Watch(event);
    if (!out_) return;
    const std::string line = event.dump();
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fputc('\n', out_);
}

void TraceWriter::Watch(const nlohmann::json& event) {
    const std::string ev = Text(event, "ev");
    const std::string op = Text(event, "op");
    if (ev == "scene") outcome_ = "menu";  // every run ends by loading the scene again
    if (ev == "game") {
        if (op == "StartGame" || op == "Revive") outcome_ = "running";
        if (op == "Crash") outcome_ = "crashed";
        if (op == "ReachedFinishLine") outcome_ = "finished";
    }
    if (until_ && !untilReached_ && ev == until_->first) {
        const std::string what = event.contains("op") ? op : Text(event, "name");
        untilReached_ = what == until_->second;
    }
}

}  // namespace rv

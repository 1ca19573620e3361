#include "app/sim/TraceWriter.h"

#include <algorithm>
#include <cassert>

#include "engine/Runtime.h"

namespace rv {

namespace {
std::string Text(const nlohmann::json& event, const char* field) {
    const auto it = event.find(field);
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

bool TraceWriter::IsEventKind(const std::string& ev) {
    return std::find(kEventKinds.begin(), kEventKinds.end(), ev) != kEventKinds.end();
}

void TraceWriter::Write(nlohmann::json&& event) {
    event["f"] = frame_;
    event["gt"] = runtime_.Time().time;
    event["rt"] = runtime_.Time().unscaledTime;
    // A new kind of event belongs in kEventKinds, or --until could not wait for it.
    assert(IsEventKind(Text(event, "ev")));
    Watch(event);
    if (!out_ || writeFailed_) return;
    const std::string line = event.dump();
    writeFailed_ = std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fputc('\n', out_) == EOF;
}

bool TraceWriter::Finish(const std::string& summaryLine) {
    if (!out_) return true;
    if (!writeFailed_) writeFailed_ = std::fprintf(out_, "%s\n", summaryLine.c_str()) < 0;
    writeFailed_ |= (out_ == stdout ? std::fflush(out_) : std::fclose(out_)) != 0;
    out_ = nullptr;
    return !writeFailed_;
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

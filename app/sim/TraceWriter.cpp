#include "app/sim/TraceWriter.h"

#include <algorithm>
#include <cassert>

#include "engine/Runtime.h"

namespace rv {

namespace {
// A trace file's lines go out in large writes: a played run writes a few megabytes.
constexpr size_t kFileBufferBytes = 1 << 20;

std::string_view Text(const nlohmann::json& event, const char* field) {
    const auto it = event.find(field);
    return it != event.end() && it->is_string() ? std::string_view(it->get_ref<const std::string&>())
                                                : std::string_view();
}
}  // namespace

TraceWriter::TraceWriter(Runtime& runtime, std::FILE* out)
    : runtime_(runtime), out_(out), serializer_(nlohmann::detail::output_adapter<char>(line_), ' ') {
    // Before anything is written to it; the standard output stays as the caller set it up.
    if (out_ && out_ != stdout) std::setvbuf(out_, nullptr, _IOFBF, kFileBufferBytes);
}

bool TraceWriter::IsEventKind(std::string_view ev) {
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
    line_.clear();
    serializer_.dump(event, false, false, 0);  // what event.dump() writes
    line_.push_back('\n');
    writeFailed_ = std::fwrite(line_.data(), 1, line_.size(), out_) != line_.size();
}

bool TraceWriter::Finish(const std::string& summaryLine) {
    if (!out_) return true;
    if (!writeFailed_) writeFailed_ = std::fprintf(out_, "%s\n", summaryLine.c_str()) < 0;
    writeFailed_ |= (out_ == stdout ? std::fflush(out_) : std::fclose(out_)) != 0;
    out_ = nullptr;
    return !writeFailed_;
}

void TraceWriter::Watch(const nlohmann::json& event) {
    const std::string_view ev = Text(event, "ev");
    const std::string_view op = Text(event, "op");
    if (ev == "scene") outcome_ = "menu";  // every run ends by loading the scene again
    if (ev == "game") {
        if (op == "StartGame" || op == "Revive") outcome_ = "running";
        if (op == "Crash") outcome_ = "crashed";
        if (op == "ReachedFinishLine") outcome_ = "finished";
    }
    if (until_ && !untilReached_ && ev == until_->first) {
        const std::string_view what = event.contains("op") ? op : Text(event, "name");
        untilReached_ = what == until_->second;
    }
}

}  // namespace rv

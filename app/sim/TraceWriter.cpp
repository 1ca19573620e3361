#include "app/sim/TraceWriter.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/Runtime.h"

namespace rv {

namespace {
// A trace file's lines go out in large writes: a played run writes a few megabytes.
constexpr size_t kFileBufferBytes = 1 << 20;

// Printable ASCII but the quote and the backslash: the serializer writes such a text unchanged
// between its quotes.
bool WrittenAsItIs(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\'; });
}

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
    // A new kind of event belongs in kEventKinds, or --until could not wait for it.
    assert(IsEventKind(Text(event, "ev")));
    Watch(event);
    if (!out_ || writeFailed_) return;
    line_.clear();
    const std::array<Stamp, 3> stamps = {
        {{"f", frame_}, {"gt", runtime_.Time().time}, {"rt", runtime_.Time().unscaledTime}}};
    if (HasPlainNames(event)) {
        SerializeStamped(event, stamps);
    } else {  // names that need escaping: the serializer's own way, with the stamps set
        for (const Stamp& stamp : stamps) event[stamp.name] = stamp.value;
        serializer_.dump(event, false, false, 0);
    }
    line_.push_back('\n');
    writeFailed_ = std::fwrite(line_.data(), 1, line_.size(), out_) != line_.size();
}

bool TraceWriter::HasPlainNames(const nlohmann::json& event) {
    if (!event.is_object()) return false;
    for (const auto& [name, value] : event.get_ref<const nlohmann::json::object_t&>())
        for (const char c : name)
            if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
    return true;
}

// The text event.dump() gives once the stamps are set in it: the fields in the order of their
// names, the stamps among them, each value as the serializer writes it. The event is left as it
// is, so that no field is added to it.
void TraceWriter::SerializeStamped(const nlohmann::json& event, const std::array<Stamp, 3>& stamps) {
    bool first = true;
    const auto name = [&](std::string_view text) {
        line_.append(first ? "{\"" : ",\"");
        first = false;
        line_.append(text);
        line_.append("\":");
    };
    const auto stamp = [&](const Stamp& s) {
        name(s.name);
        if (s.value.is_number_float())
            AppendTime(s.value.get<double>());
        else
            AppendValue(s.value);
    };
    size_t next = 0;  // the first stamp not yet written; the stamps' names are in order
    for (const auto& [field, value] : event.get_ref<const nlohmann::json::object_t&>()) {
        for (; next < stamps.size() && field > stamps[next].name; ++next) stamp(stamps[next]);
        if (next < stamps.size() && field == stamps[next].name)
            continue;  // a stamp takes the event's own value's place
        name(field);
        AppendValue(value);
    }
    for (; next < stamps.size(); ++next) stamp(stamps[next]);
    line_.push_back('}');
}

void TraceWriter::AppendValue(const nlohmann::json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (WrittenAsItIs(text)) {
            line_.push_back('"');
            line_.append(text);
            line_.push_back('"');
            return;
        }
    }
    serializer_.dump(value, false, false, 0);
}

void TraceWriter::AppendTime(double time) {
    // Compared bit for bit: 0.0 and -0.0 are written differently.
    const auto same = [time](const TimeText& kept) {
        return kept.written && std::memcmp(&kept.value, &time, sizeof time) == 0;
    };
    if (same(timeTexts_[0])) {
        line_.append(timeTexts_[0].text);
        return;
    }
    std::swap(timeTexts_[0], timeTexts_[1]);
    if (same(timeTexts_[0])) {
        line_.append(timeTexts_[0].text);
        return;
    }
    const size_t from = line_.size();
    serializer_.dump(nlohmann::json(time), false, false, 0);
    timeTexts_[0].written = true;
    timeTexts_[0].value = time;
    timeTexts_[0].text.assign(line_, from);  // in the room it had: no new string a line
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

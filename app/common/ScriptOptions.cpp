/*
 * Turns command-line words into a script of held frames and taps, and tells for a given frame what
 * that script does. Take fills the public fields one option at a time, and Validate compares taps
 * with holds afterwards, since the options may come in either order. PressFrom, LiftFrom and
 * AddTap write to the same two lists during a run, so HeldAt, HoldsText and TapsAt treat both
 * sources alike.
 */
#include "app/common/ScriptOptions.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <sstream>

namespace rv {

namespace {
// The number must fill the whole text: for "12x" from_chars stops at the x, so ptr falls short of
// end. A leading plus sign or space is refused too, and so is a value too large for long.
bool ParseNumber(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// RFC 3629 UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(const std::string& text) {
    const auto* byte = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = byte + text.size();
    while (byte < end) {
        const unsigned lead = *byte++;
        if (lead < 0x80) continue;
        int more = 0;
        unsigned low = 0x80, high = 0xBF;  // the range of the first continuation byte
        // 0xC0 and 0xC1 could only begin overlong forms, so the two-byte leads start at 0xC2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0) low = 0xA0;
            // ED A0 80 would encode U+D800, the first surrogate, so the byte after ED may go no
            // higher than 0x9F.
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // Only the first continuation byte has a narrowed range; the loop's step widens it to
        // 80-BF for the others.
        for (int k = 0; k < more; ++k, low = 0x80, high = 0xBF) {
            if (byte == end || *byte < low || *byte > high) return false;
            ++byte;
        }
    }
    return true;
}

// The text with every byte outside printable ASCII written as \xNN, fit for a message.
std::string Printable(const std::string& text) {
    static const char* digits = "0123456789abcdef";
    std::string shown;
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            shown += char(c);
        } else {
            shown += "\\x";
            shown += digits[c >> 4];
            shown += digits[c & 15];
        }
    }
    return shown;
}

// Splits at the first colon, so "120:a:b" taps "a:b" in frame 120. The name is stored before the
// frame is checked, so out counts only when this returns true.
bool ParseTap(const std::string& text, ScriptOptions::Tap& out) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size()) return false;
    out.handlerName = text.substr(colon + 1);  // handler names may hold ':' themselves
    return ParseNumber(text.substr(0, colon), out.frame) && out.frame >= 0;
}
}  // namespace

bool ScriptOptions::ParseRanges(const std::string& text, std::vector<FrameRange>& out) {
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        // A minus sign is read as the dash, so "-5" has an empty first number and is refused,
        // while a plain "5" becomes 5-5.
        const auto dash = part.find('-');
        long first = 0, last = 0;
        if (dash == std::string::npos) {
            if (!ParseNumber(part, first)) return false;
            last = first;
        } else if (!ParseNumber(part.substr(0, dash), first) || !ParseNumber(part.substr(dash + 1), last)) {
            return false;
        }
        if (first < 0 || last < first) return false;
        out.push_back({first, last});
    }
    return !out.empty();
}

// True means only that the option belongs here, so the caller must look at error as well. On
// return i stands on the last word used, and the caller's own loop steps past it.
bool ScriptOptions::Take(const std::vector<std::string>& args, size_t& i, std::string& error) {
    const std::string& option = args[i];
    if (option == "--log" || option == "--browse") {
        (option == "--log" ? showLog : browse) = true;
        return true;
    }
    if (option != "--hold" && option != "--tap" && option != "--frames" && option != "--seed") return false;
    if (i + 1 >= args.size()) {
        error = option + " needs a value";
        return true;
    }
    const std::string& value = args[++i];
    // Reached only by the four options with a value: --log and --browse have returned above and
    // leave the run unscripted.
    scripted_ = true;
    long number = 0;
    if (option == "--hold") {
        if (!ParseRanges(value, holds)) error = "--hold takes frame ranges such as 0-300,420-999, not '" + value + "'";
    } else if (option == "--tap") {
        Tap tap;
        if (ParseTap(value, tap))
            taps.push_back(tap);
        else
            error = "--tap takes FRAME:HANDLER such as 120:StartButtonClick, not '" + value + "'";
    } else if (option == "--frames") {
        if (ParseNumber(value, number) && number > 0)
            frames = number;
        else
            error = "--frames takes a positive number of frames, not '" + value + "'";
    } else {
        if (ParseNumber(value, number) && number >= 0 && number <= 0xFFFFFFFFL)
            seed = static_cast<unsigned>(number);
        else
            error = "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
    }
    return true;
}

std::optional<std::string> ScriptOptions::Validate() const {
    for (const Tap& tap : taps)
        if (HeldAt(tap.frame))
            return "--tap " + std::to_string(tap.frame) + ":" + tap.handlerName +
                   " falls in a frame where --hold keeps the finger down";
    return std::nullopt;
}

std::optional<std::string> ScriptOptions::CheckText(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (IsUtf8(args[i])) continue;
        const bool isValue = i > 0 && args[i - 1].rfind("--", 0) == 0;
        // The word before has passed the check already, so it goes into the message as it is; only
        // the bad one needs Printable.
        return (isValue ? args[i - 1] + " takes UTF-8 text, not '" : "not an option: '") + Printable(args[i]) + "'";
    }
    return std::nullopt;
}

bool ScriptOptions::HeldAt(long frame) const {
    for (const FrameRange& r : holds)
        if (frame >= r.first && frame <= r.last) return true;
    return false;
}

void ScriptOptions::PressFrom(long frame) {
    scripted_ = true;
    // A frame already held needs no new range, so calling this again during one press does not
    // pile up open holds.
    if (HeldAt(frame)) return;
    holds.push_back({frame, kForever});
}

void ScriptOptions::LiftFrom(long frame) {
    scripted_ = true;
    // A hold from 10 to kForever lifted at 25 becomes 10-24. One that starts at 25 or later ends
    // up with last before first, and the erase below drops it.
    for (FrameRange& r : holds)
        if (r.last >= frame) r.last = frame - 1;
    std::erase_if(holds, [](const FrameRange& r) { return r.last < r.first; });
}

void ScriptOptions::AddTap(long frame, const std::string& handlerName) {
    scripted_ = true;
    taps.push_back({frame, handlerName});
}

std::string ScriptOptions::HoldsText(long lastFrame) const {
    std::string text;
    for (const FrameRange& r : holds) {
        if (r.first > lastFrame) continue;
        if (!text.empty()) text += ',';
        // An open hold has kForever as its end, so the cut gives "550-3999" for a hold from 550
        // when lastFrame is 3999.
        text += std::to_string(r.first) + "-" + std::to_string(std::min(r.last, lastFrame));
    }
    return text;
}

// The pointers lead into taps itself, so they are good only until the next tap is added.
void ScriptOptions::TapsAt(long frame, std::vector<const Tap*>& out) const {
    out.clear();
    if (tapsByFrame_.size() != taps.size()) OrderTaps();
    auto at = std::lower_bound(tapsByFrame_.begin(), tapsByFrame_.end(), frame,
                               [this](size_t tap, long f) { return taps[tap].frame < f; });
    for (; at != tapsByFrame_.end() && taps[*at].frame == frame; ++at) out.push_back(&taps[*at]);
}

void ScriptOptions::OrderTaps() const {
    tapsByFrame_.resize(taps.size());
    std::iota(tapsByFrame_.begin(), tapsByFrame_.end(), size_t{0});
    // Stable, because taps of one frame must keep their given order: frames 30, 10, 30 give the
    // indices 1, 0, 2.
    std::stable_sort(tapsByFrame_.begin(), tapsByFrame_.end(),
                     [this](size_t a, size_t b) { return taps[a].frame < taps[b].frame; });
}

}  // namespace rv

/*
 * Turns the JSON lines of a recording into a ReplayRecording, or into one message that says which
 * line is wrong and why. Reading by file name checks the size first, then hands the stream to the
 * other Read, which parses it line by line. The first line goes to ReadHeader, a line with
 * "frames" to ReadEnd and the rest to ReadEvent, all filling the same recording. What they find
 * wrong is thrown as Refused. The line loop catches nothing else, so a value's JSON type has to be
 * checked before it is converted.
 */
#include "app/common/ReplayReader.h"

#include <climits>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/progress/StorageManager.h"

namespace rv {

namespace {
using nlohmann::json;

// A line found wrong: what is wrong with it, without the file and line, which the reader adds.
struct Refused {
    std::string why;
};

// The reference points into `line`, so it is valid only as long as the parsed line is.
const json& Field(const json& line, const char* name) {
    const auto it = line.find(name);
    if (it == line.end()) throw Refused{std::string("has no \"") + name + "\""};
    return *it;
}

// The parser stores 5 as unsigned and -5 as signed, so both kinds are accepted here, while 5.0 is
// a floating-point number and is refused. Both bounds are included.
long WholeNumber(const json& value, const char* name, long least, long most) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<json::number_unsigned_t>();
        // Compared with `most` while still unsigned: a number past the range of long is refused
        // before the cast could change its value.
        if (number <= json::number_unsigned_t(most) && long(number) >= least) return long(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<json::number_integer_t>();
        if (number >= least && number <= most) return long(number);
    }
    throw Refused{std::string("\"") + name + "\" must be a whole number from " + std::to_string(least) + " to " +
                  std::to_string(most) + ", not " + value.dump()};
}

bool Flag(const json& object, const char* name) {
    const json& value = Field(object, name);
    if (!value.is_boolean()) throw Refused{std::string("\"") + name + "\" must be true or false, not " + value.dump()};
    return value.get<bool>();
}

// Lower case only. Digests are later compared as plain text, so an upper-case spelling of the same
// digest would count as a different one.
bool IsDigest(const json& value) {
    return value.is_string() && value.get<std::string>().size() == 64 &&
           value.get<std::string>().find_first_not_of("0123456789abcdef") == std::string::npos;
}

// `most` bounds both coordinates on either side of zero: with 16384, -16384 passes here and 16385
// does not. A caller that needs positive numbers checks that itself.
glm::vec2 Point(const json& value, const char* name, float most) {
    const bool pair = value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
    const auto inRange = [most](const json& v) {
        return std::isfinite(v.get<double>()) && std::abs(v.get<double>()) <= most;
    };
    // `pair` has to be tested first: it stops the evaluation before value[0] and value[1] are read
    // from something that is not an array of two numbers.
    if (!pair || !inRange(value[0]) || !inRange(value[1]))
        throw Refused{std::string("\"") + name + "\" must be two numbers from -" + std::to_string(int(most)) + " to " +
                      std::to_string(int(most)) + ", not " + value.dump()};
    return {value[0].get<float>(), value[1].get<float>()};
}

// Accepts only keys from the game's own list, with the kind of value that list gives them. Numbers
// are kept as int, so a fraction is refused. An empty object is fine and leaves the profile empty.
void ReadProfile(const json& profile, ReplayRecording& out) {
    if (!profile.is_object()) throw Refused{"\"profile\" must be an object of stored keys and values"};
    for (const auto& [key, value] : profile.items()) {
        const StorageManager::StoredKey* stored = nullptr;
        for (const StorageManager::StoredKey& candidate : StorageManager::kStoredKeys)
            if (key == candidate.name) stored = &candidate;
        if (!stored) throw Refused{"\"profile\": '" + key + "' is no key the game stores"};
        if (stored->isText && value.is_string())
            out.profile.emplace_back(key, value.get<std::string>());
        else if (!stored->isText)
            out.profile.emplace_back(key, int(WholeNumber(value, key.c_str(), INT32_MIN, INT32_MAX)));
        else
            throw Refused{"\"profile\": '" + key + "' holds text, not " + value.dump()};
    }
}

void ReadHeader(const json& line, ReplayRecording& out) {
    const json& kind = Field(line, "recording");
    if (kind != "railvex") throw Refused{"is not the first line of a railvex recording"};
    // The version is checked before the remaining fields, so a recording of another version is
    // refused for its version and not for some field it lacks or writes differently.
    const long version = WholeNumber(Field(line, "version"), "version", 0, INT32_MAX);
    if (version != ReplayRecording::kVersion)
        throw Refused{"is a recording of version " + std::to_string(version) + "; this game replays version " +
                      std::to_string(ReplayRecording::kVersion) + " (record the run again with this game)"};
    const json& by = Field(line, "by");
    if (!by.is_string()) throw Refused{"\"by\" must name the program that recorded it"};
    out.recordedBy = by.get<std::string>();
    // The whole range of a 32-bit unsigned number, so the cast loses nothing.
    out.seed = unsigned(WholeNumber(Field(line, "seed"), "seed", 0, 0xFFFFFFFFL));
    const json& content = Field(line, "content");
    if (!IsDigest(content)) throw Refused{"\"content\" must be the content's SHA-256 as 64 hexadecimal digits"};
    out.contentDigest = content.get<std::string>();
    ReadProfile(Field(line, "profile"), out);
    const json& services = Field(line, "services");
    if (!services.is_object()) throw Refused{"\"services\" must be an object"};
    out.services.houseAds = Flag(services, "houseAds");
    out.services.rewardedAvailable = Flag(services, "rewardedAvailable");
    out.services.rewardedCompletes = Flag(services, "rewardedCompletes");
    out.services.interstitialAvailable = Flag(services, "interstitialAvailable");
    out.services.vibrator = Flag(services, "vibrator");
    out.showLog = Flag(line, "log");
    out.browse = Flag(line, "browse");
}

// A line of the run: one change at its frame, or the frame lengths from it on.
void ReadEvent(const json& line, ReplayRecording& out) {
    const long frame = WholeNumber(Field(line, "f"), "f", 0, ReplayReader::kMostFrames - 1);
    // Order is checked within one kind of line, not across the file. The recorder writes frame
    // lengths only once a run of them is complete, so the lengths from frame 120 on may stand
    // below a finger line for frame 150. `previous` is the lowest frame still allowed.
    const auto later = [frame](long previous, const char* what) {
        if (frame < previous)
            throw Refused{std::string("comes before the ") + what + " above it (frame " + std::to_string(previous) +
                          ")"};
    };
    if (line.contains("finger")) {
        const json& finger = line["finger"];
        if (finger != "down" && finger != "up")
            throw Refused{"\"finger\" must be \"down\" or \"up\", not " + finger.dump()};
        const bool held = finger == "down";
        // The finger starts up, as it does in the player and the recorder, so the first finger
        // line has to be "down" and the lines alternate from there.
        const bool wasHeld = !out.finger.empty() && out.finger.back().held;
        if (held == wasHeld)
            throw Refused{std::string("the finger goes ") + (held ? "down" : "up") + " while it is " +
                          (held ? "down" : "up") + " already"};
        // The + 1 allows one change of the finger per frame: after a change at frame 40 the next
        // may come at 41.
        if (!out.finger.empty()) later(out.finger.back().frame + 1, "finger's change");
        out.finger.push_back({frame, held, Point(Field(line, "at"), "at", 1e6f)});
    } else if (line.contains("tap")) {
        const json& name = line["tap"];
        if (!name.is_string() || name.get<std::string>().empty() || name.get<std::string>().size() > 200)
            throw Refused{"\"tap\" must name a button's handler (at most 200 characters)"};
        // No + 1 here: several taps may share a frame, and they keep the order of their lines.
        if (!out.taps.empty()) later(out.taps.back().frame, "tap");
        out.taps.push_back({frame, name.get<std::string>()});
    } else if (line.contains("closeAd")) {
        if (!Flag(line, "closeAd")) throw Refused{"\"closeAd\" is written only as true"};
        if (!out.adCloses.empty()) later(out.adCloses.back() + 1, "closing of the ad");
        out.adCloses.push_back(frame);
    } else if (line.contains("screen")) {
        const glm::vec2 size = Point(line["screen"], "screen", 16384);
        // Point lets zero and negative numbers through, so a size such as 0 x 720 is stopped here.
        if (size.x < 1 || size.y < 1) throw Refused{"\"screen\" must be at least 1 x 1 pixels"};
        if (!out.screens.empty()) later(out.screens.back().frame + 1, "screen's change");
        out.screens.push_back({frame, size});
    } else if (line.contains("us")) {
        const json& lengths = line["us"];
        if (!lengths.is_array() || lengths.empty() || lengths.size() > 1000)
            throw Refused{"\"us\" must list from 1 to 1000 frame lengths"};
        // Runs may not overlap: after 60 lengths from frame 120, End() is 180 and the next run
        // starts at 180 or later. The player relies on this when it walks the runs forward. A gap
        // is allowed and plays at the fixed frame.
        if (!out.frameLengths.empty()) later(out.frameLengths.back().End(), "frame lengths");
        ReplayRecording::FrameLengths run{frame, {}};
        // In microseconds, so a single frame lasts at most 60 seconds.
        for (const json& length : lengths) run.microseconds.push_back(WholeNumber(length, "us", 0, 60L * 1000 * 1000));
        // A valid first frame is not enough, since the list runs on from it: two lengths from
        // frame 5183999 give an End() of 5184001, past the 5184000 allowed.
        if (run.End() > ReplayReader::kMostFrames) throw Refused{"lists frames past the most a recording holds"};
        out.frameLengths.push_back(std::move(run));
    } else {
        throw Refused{"is none of the lines of a recording (finger, tap, closeAd, screen, us, frames)"};
    }
}

// The last line: the number of frames, past every change written above it, and how the run ended.
void ReadEnd(const json& line, ReplayRecording& out) {
    // Read counts on "frames" being there, as it is what sends the line here; the other fields go
    // through Field, which refuses a line without them.
    out.frames = WholeNumber(line["frames"], "frames", 1, ReplayReader::kMostFrames);
    const json& gameTime = Field(line, "gameTime");
    if (!gameTime.is_number() || !std::isfinite(gameTime.get<double>()) || gameTime.get<double>() < 0)
        throw Refused{"\"gameTime\" must be the run's game time in seconds, not " + gameTime.dump()};
    out.gameTime = gameTime.get<double>();
    out.events = WholeNumber(Field(line, "events"), "events", 0, LONG_MAX);
    if (!IsDigest(Field(line, "digest")))
        throw Refused{"\"digest\" must be the run's SHA-256 as 64 hexadecimal digits"};
    out.eventsDigest = line["digest"].get<std::string>();
    // The highest frame any line above speaks of. As lines keep their order within a kind, the
    // last entry of each list is enough. A run of 60 lengths from frame 120 covers frames up to
    // 179, so `frames` must then be at least 180.
    long last = 0;
    if (!out.finger.empty()) last = std::max(last, out.finger.back().frame);
    if (!out.taps.empty()) last = std::max(last, out.taps.back().frame);
    if (!out.adCloses.empty()) last = std::max(last, out.adCloses.back());
    if (!out.screens.empty()) last = std::max(last, out.screens.back().frame);
    if (!out.frameLengths.empty()) last = std::max(last, out.frameLengths.back().End() - 1);
    if (last >= out.frames)
        throw Refused{"says the run lasted " + std::to_string(out.frames) + " frames, but a line above is for frame " +
                      std::to_string(last)};
}
}  // namespace

std::optional<std::string> ReplayReader::Read(const std::string& file, ReplayRecording& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "--replay: cannot read the recording " + file + " (is the name right?)";
    // The size is taken by seeking to the end, before any of the content is read, and the stream
    // is then set back to the start for the line loop.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size > kLargestFile)
        return "--replay: " + file + " is " + std::to_string(size >> 20) + " MB, larger than any recording (" +
               std::to_string(kLargestFile >> 20) + " MB at most): it is not one";
    in.seekg(0);
    return Read(in, file, out);
}

// `out` is reset first, so nothing of an earlier recording stays in it. After a refusal it may
// hold the lines read so far, so it is to be used only when no message comes back.
std::optional<std::string> ReplayReader::Read(std::istream& in, const std::string& name, ReplayRecording& out) {
    out = ReplayRecording();
    std::string text;
    long number = 0;
    bool ended = false;
    const auto refuse = [&](const std::string& why) {
        return "--replay: " + name + " line " + std::to_string(number) + " " + why;
    };
    // Read by character and not with getline, so that an overlong line is given up at the limit
    // instead of being collected whole in memory.
    for (char c; in.get(c);) {
        if (c != '\n') {
            // A line of exactly 65536 characters still passes; the next character that is not a
            // line break refuses it.
            if (text.size() == kLongestLine) {
                ++number;  // the line being read
                return refuse("is longer than any line of a recording");
            }
            text += c;
            continue;
        }
        ++number;
        if (ended) return refuse("follows the last line (\"frames\"): the file is not one recording");
        // Without a callback and with exceptions off, text that is not JSON comes back as a
        // discarded value, which is tested below. An empty line ends up there too.
        const json line = json::parse(text, nullptr, false);
        text.clear();
        if (line.is_discarded() || !line.is_object()) return refuse("is not a JSON object");
        try {
            // The first line is taken as the header whatever it holds, so a file that starts with
            // an event or with "frames" is refused by ReadHeader.
            if (number == 1)
                ReadHeader(line, out);
            else if (line.contains("frames"))
                ReadEnd(line, out), ended = true;
            else
                ReadEvent(line, out);
        } catch (const Refused& refused) {
            return refuse(refused.why);
        }
    }
    // Text after the last line break was not counted by the loop, so it is counted here for the
    // message to name the right line.
    if (!text.empty()) ++number;
    if (number == 0) return "--replay: " + name + " is empty: it is not a recording";
    // A "frames" line without its line break also counts as cut short, because the recorder ends
    // every line with one.
    if (!ended || !text.empty())
        return refuse("ends the file before the last line (\"frames\"): the recording was cut short");
    return std::nullopt;
}

}  // namespace rv

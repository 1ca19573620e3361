#include "engine/Preferences.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/DurableFile.h"
#include "engine/DurableFileWriter.h"
#include "engine/FloatText.h"
#include "engine/Log.h"

namespace rv {

namespace fs = std::filesystem;

namespace {

const char* kFileName = "preferences.json";
const char* kLockFileName = "railvex.lock";
constexpr int kMostFramesBetweenRetries = 64;  // about a second: a full disk is not hammered
constexpr int kMostAsideCopies = 10000;
// The game saves well under a kilobyte; a file far larger is not the game's and is not read.
constexpr std::uintmax_t kMostFileBytes = 1024 * 1024;

using Stored = PreferencesText::Stored;

// What a stored value plainly means when the game asks for another type: a whole number for an
// int, any number for a float, written as a number or as text that is nothing but one. A text
// stays a text: a number is no train name.
template <class T>
std::optional<T> PlainMeaning(const Stored& stored);

template <>
std::optional<int> PlainMeaning<int>(const Stored& stored) {
    if (const float* f = std::get_if<float>(&stored)) {
        if (std::trunc(*f) == *f && *f >= -2147483648.0f && *f < 2147483648.0f) return static_cast<int>(*f);
    } else if (const std::string* text = std::get_if<std::string>(&stored)) {
        int number = 0;
        const char* end = text->data() + text->size();
        const auto [stop, error] = std::from_chars(text->data(), end, number);
        if (error == std::errc() && stop == end && !text->empty()) return number;
    }
    return std::nullopt;
}

template <>
std::optional<float> PlainMeaning<float>(const Stored& stored) {
    if (const int* whole = std::get_if<int>(&stored)) return static_cast<float>(*whole);
    if (const std::string* text = std::get_if<std::string>(&stored)) {
        const std::optional<float> number = FloatText::Parse(*text);
        if (number && std::isfinite(*number)) return *number;
    }
    return std::nullopt;
}

template <>
std::optional<std::string> PlainMeaning<std::string>(const Stored&) {
    return std::nullopt;
}

template <class T>
const char* TypeName();
template <>
const char* TypeName<int>() {
    return "a whole number";
}
template <>
const char* TypeName<float>() {
    return "a number";
}
template <>
const char* TypeName<std::string>() {
    return "a text";
}

std::string Quoted(const std::string& key) { return PreferencesText::Show(key); }

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
        out += items[i];
    }
    return out;
}

}  // namespace

fs::path Preferences::DefaultProfileDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "railvex";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/railvex";
    return fs::current_path() / "railvex-profile";
}

Preferences::Preferences() = default;
Preferences::~Preferences() { Close(); }

void Preferences::Open(const fs::path& profileDir) {
    Close();
    values_.clear();
    warnedKeys_.clear();
    dirty_ = savesOff_ = false;
    failedSavesInARow_ = framesBeforeRetry_ = 0;
    savesWritten_ = 0;
    std::error_code ec;
    fs::create_directories(profileDir, ec);
    if (ec) Log::Warning("cannot create the profile folder " + profileDir.string() + ": " + ec.message());
    file_ = profileDir / kFileName;
    TakeProfile(profileDir);
    Load();
}

void Preferences::Close() {
    if (!savesOff_) WaitForSaves();
    if (dirty_ && !savesOff_ && !file_.empty()) {
        const std::string error = SaveNow();
        if (!error.empty())
            Log::Warning("cannot save progress to " + file_.string() + " before closing (" + error +
                         "); what changed since the last save is lost");
    }
    lock_.Release();
    file_.clear();
}

void Preferences::TakeProfile(const fs::path& profileDir) {
    switch (lock_.Acquire(profileDir / kLockFileName)) {
        case ProfileLock::Outcome::Held:
            RemoveLeftoverTemporaries();
            return;
        case ProfileLock::Outcome::InUse:
            // Saving too would undo the other game's progress with this one's, or the reverse.
            return StopSaving("another Railvex is playing on the profile " + profileDir.string() +
                              ": this one starts from the progress saved there but saves nothing. Close the "
                              "other game and start this one again to keep what you win");
        case ProfileLock::Outcome::Unavailable:
            Log::Warning(lock_.Error() + "; the game saves anyway, but would not notice a second game on this profile");
            return;
    }
}

// Saves cut short by a kill leave their temporary files; while we hold the lock none is live.
void Preferences::RemoveLeftoverTemporaries() const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file_.parent_path(), ec)) {
        std::error_code ignored;  // one that cannot go stays; it harms nothing but space
        if (DurableFile::IsTemporaryOf(entry.path(), file_)) fs::remove(entry.path(), ignored);
    }
}

void Preferences::Load() {
    std::string text;
    const DurableFile::Result read = DurableFile::Read(file_, text, kMostFileBytes);
    if (read.outcome == DurableFile::Outcome::Missing) return;  // first start: defaults
    if (!read)
        return StopSaving("the saved progress in " + file_.string() + " cannot be read (" + read.error +
                          "); play goes on from the defaults and nothing is saved over it. Let the game read "
                          "the file, or move it away, and start again");
    PreferencesText::Contents contents = PreferencesText::Read(text);
    values_ = std::move(contents.entries);
    ++changes_;
    ReportWhatDidNotLoad(contents, text);
}

void Preferences::ReportWhatDidNotLoad(const PreferencesText::Contents& contents, const std::string& text) {
    std::vector<std::string> unreadable, kept;
    for (const auto& value : contents.unreadable) unreadable.push_back(Quoted(value.key) + " (" + value.json + ")");
    for (const auto& [key, value] : values_)
        if (std::holds_alternative<PreferencesText::KeptNumber>(value))
            kept.push_back(Quoted(key) + " (" + PreferencesText::Show(value) + ")");
    const bool lostSomething = !contents.isObject || !unreadable.empty();
    if (!lostSomething && kept.empty()) return;

    std::string message;
    if (!contents.isObject)
        message = "the saved progress in " + file_.string() + " could not be read (it is not a complete JSON object)";
    else
        message = "the saved progress in " + file_.string() + " loaded, but not all of it";
    if (!unreadable.empty())
        message += "; " + Listed(unreadable) + (unreadable.size() == 1 ? " is" : " are") +
                   " of a type the game never saves and left out";
    if (!kept.empty())
        message += "; " + Listed(kept) + (kept.size() == 1 ? " is a number" : " are numbers") +
                   " beyond what the game reads, kept as it stands";
    if (lostSomething && !savesOff_) {
        const std::string aside = KeepAside(text);
        if (aside.empty()) return StopSaving(message + "; the file cannot be kept aside, so nothing is saved over it");
        message += "; the file was kept whole as " + aside;
        // Written again at once, so that the next start reads it cleanly.
        dirty_ = true;
    }
    if (!contents.isObject) message += " and play starts from the defaults";
    Log::Warning(message);
}

// A copy of the bytes that were read, under the first free name; its name, or "" when no copy
// could be made.
std::string Preferences::KeepAside(const std::string& text) {
    struct stat info {};
    const mode_t mode = ::stat(file_.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
    for (int n = 1; n <= kMostAsideCopies; ++n) {
        fs::path aside = file_;
        aside += ".corrupt-" + std::to_string(n);
        const DurableFile::Result made = DurableFile::CreateNew(aside, text, mode);
        if (made) return aside.filename().string();
        if (made.outcome != DurableFile::Outcome::Exists) {
            Log::Warning("cannot keep the damaged progress aside: " + made.error);
            return "";
        }
    }
    return "";
}

void Preferences::StopSaving(const std::string& why) {
    savesOff_ = true;
    Log::Warning(why);
}

template <class T>
T Preferences::Read(const std::string& key, const T& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const T* exact = std::get_if<T>(&it->second)) return *exact;
    const std::optional<T> meant = PlainMeaning<T>(it->second);
    if (!warnedKeys_.contains(key))
        WarnOfType(key, it->second, TypeName<T>(), PreferencesText::Show(meant.value_or(defaultValue)),
                   meant.has_value());
    return meant.value_or(defaultValue);
}

int Preferences::GetInt(const std::string& key, int defaultValue) const { return Read(key, defaultValue); }
float Preferences::GetFloat(const std::string& key, float defaultValue) const { return Read(key, defaultValue); }
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    return Read(key, defaultValue);
}

void Preferences::WarnOfType(const std::string& key, const Stored& stored, const char* wanted,
                             const std::string& readAs, bool plainlyMeant) const {
    warnedKeys_.insert(key);
    std::string message = "the saved value of " + Quoted(key) + " is " + PreferencesText::Show(stored) +
                          " where the game reads " + wanted;
    if (plainlyMeant)
        message += "; it is read as " + readAs;
    else
        message += "; the game uses " + readAs + " and keeps the saved value as it is until it stores a new one";
    Log::Warning(message);
}

void Preferences::Set(const std::string& key, Value value) {
    // JSON has no NaN or infinity: stored, it would come back as null and spoil the whole file.
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        Log::Warning("the value of " + Quoted(key) + " is not a finite number and is not stored");
        return;
    }
    if (observer_) observer_(key, value);
    ++changes_;
    warnedKeys_.erase(key);
    Stored stored = std::visit([](auto&& v) -> Stored { return std::move(v); }, std::move(value));
    auto it = values_.find(key);
    if (it != values_.end() && it->second == stored) return;  // nothing to write
    values_.insert_or_assign(key, std::move(stored));
    dirty_ = true;
}

void Preferences::DeleteKey(const std::string& key) {
    ++changes_;
    warnedKeys_.erase(key);
    if (values_.erase(key)) dirty_ = true;
}

bool Preferences::SaveIfChanged() {
    // A copy of the game that plays ahead leaves the writer, which belongs to the real run, alone.
    if (savesOff_) return !dirty_;
    TakeInFinishedSaves();
    if (!dirty_) return !writer_ || writer_->LastTicket() == lastSettledTicket_;
    if (file_.empty()) return false;
    if (framesBeforeRetry_ > 0) {
        --framesBeforeRetry_;
        return false;
    }
    if (writer_) {
        writer_->Submit(file_, PreferencesText::Write(values_));
        dirty_ = false;
        return false;
    }
    const std::string error = SaveNow();
    if (error.empty()) return true;
    WarnOfFirstFailure(error);
    return false;
}

void Preferences::SaveInBackground() {
#ifndef __EMSCRIPTEN__  // the page has no threads to spare: its saves stay in the frame
    if (!writer_) writer_ = std::make_unique<DurableFileWriter>();
#endif
}

bool Preferences::WaitForSaves() {
    if (!writer_ || savesOff_) return !dirty_;
    writer_->WaitUntilIdle();
    TakeInFinishedSaves();
    return !dirty_ && writer_->LastTicket() == lastSettledTicket_;
}

void Preferences::TakeInFinishedSaves() {
    // Nothing handed over is still out: the frame passes without touching the writer's lock.
    if (!writer_ || writer_->LastTicket() == lastSettledTicket_) return;
    for (const DurableFileWriter::Finished& finished : writer_->TakeFinished()) {
        lastSettledTicket_ = finished.ticket;
        const std::string error = NoteSaveOutcome(bool(finished.result), finished.result.error);
        if (error.empty()) continue;
        WarnOfFirstFailure(error);
        // A later save holds this one's values too; without one, this one is tried again.
        if (finished.ticket == writer_->LastTicket()) dirty_ = true;
    }
}

void Preferences::WarnOfFirstFailure(const std::string& error) const {
    if (failedSavesInARow_ == 1)
        Log::Warning("cannot save progress to " + file_.string() + " (" + error +
                     "); the previous file is unchanged and the game keeps trying");
}

std::string Preferences::SaveNow() {
    const DurableFile::Result saved = DurableFile::Replace(file_, PreferencesText::Write(values_));
    const std::string error = NoteSaveOutcome(bool(saved), saved.error);
    if (error.empty()) dirty_ = false;
    return error;
}

std::string Preferences::NoteSaveOutcome(bool saved, const std::string& error) {
    if (!saved) {
        ++failedSavesInARow_;
        framesBeforeRetry_ = std::min(1 << std::min(failedSavesInARow_ - 1, 6), kMostFramesBetweenRetries) - 1;
        return error;
    }
    if (failedSavesInARow_ > 0)
        Log::Info("progress saved to " + file_.string() + " after " + std::to_string(failedSavesInARow_) +
                  " failed tries");
    failedSavesInARow_ = framesBeforeRetry_ = 0;
    ++savesWritten_;
    return "";
}

}  // namespace rv

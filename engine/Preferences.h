#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "engine/PreferencesText.h"
#include "engine/ProfileLock.h"

namespace rv {

class DurableFileWriter;

// The persistent key-value store: typed values read from memory, written to preferences.json
// in the profile folder at the end of a frame in which something changed (a complete copy is
// renamed over the file). Whatever is in the file or in the way, progress is never lost:
// - a file that is not one JSON object, or that holds values of a type the store never writes,
//   is kept aside whole as preferences.json.corrupt-N; every value that can be read still loads;
// - a value of another type than the game asks for is read as what it plainly means (7.0 or "7"
//   as the whole number 7), or else the game gets its default while the stored value stays as it
//   is until the game sets that key; either way with one warning;
// - a file that exists but cannot be read is never replaced: play goes on with the defaults and
//   nothing is saved in this session; the same while another game holds the profile's lock;
// - a save that fails is tried again at the end of later frames, less and less often, and once
//   more when the store closes.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;
    using WriteObserver = std::function<void(const std::string& key, const Value& value)>;

    Preferences();
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Takes the profile folder (created when missing) and reads its store.
    void Open(const std::filesystem::path& profileDir);
    // Saves what is still unsaved, however long a failed save was to wait, and lets the profile go.
    void Close();
    static std::filesystem::path DefaultProfileDir();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    void DeleteKey(const std::string& key);

    // Called at the end of every frame: writes the file if anything changed and no failed save
    // asks to wait longer. True when everything is on disk.
    bool SaveIfChanged();
    // From now on a save is handed to a writer thread at the end of the frame, which never waits
    // for the disk; its outcome is taken in at the end of a later frame, a failure retried as
    // when saving in the frame. Closing waits for the writer, so the file is as complete at exit.
    void SaveInBackground();
    // Waits until every save handed to the writer is on disk or has failed, and takes in the
    // outcomes. True when everything is on disk.
    bool WaitForSaves();
    bool IsDirty() const { return dirty_; }
    // Counts every set, delete and read of the file: a reader that keeps what it read need read
    // again only once this has moved (a read then warns as a read at that moment would).
    unsigned Changes() const { return changes_; }
    // How many times the file has been written since Open: the page copies the profile to the
    // browser's storage after each write.
    unsigned SavesWritten() const { return savesWritten_; }
    // False for a session that must leave the profile's file alone (it could not be read, or
    // another game holds the profile).
    bool SavesToDisk() const { return !savesOff_; }
    // From now on nothing is written to the file, without a warning: for a copy of the running
    // game that plays ahead to try something out and must leave the real run's progress alone.
    void KeepOffDisk() { savesOff_ = true; }
    const std::filesystem::path& FilePath() const { return file_; }
    void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

private:
    using Stored = PreferencesText::Stored;

    template <class T>
    T Read(const std::string& key, const T& defaultValue) const;
    void WarnOfType(const std::string& key, const Stored& stored, const char* wanted, const std::string& readAs,
                    bool plainlyMeant) const;
    void Set(const std::string& key, Value value);
    void TakeProfile(const std::filesystem::path& profileDir);
    void RemoveLeftoverTemporaries() const;
    void Load();
    void ReportWhatDidNotLoad(const PreferencesText::Contents& contents, const std::string& text);
    std::string KeepAside(const std::string& text);
    void StopSaving(const std::string& why);
    std::string SaveNow();  // what failed, or ""
    // Counts a save that reached the file or failed (with what failed); returns what failed, or "".
    std::string NoteSaveOutcome(bool saved, const std::string& error);
    void WarnOfFirstFailure(const std::string& error) const;
    void TakeInFinishedSaves();

    std::filesystem::path file_;
    PreferencesText::Entries values_;
    bool dirty_ = false;
    unsigned changes_ = 0;
    bool savesOff_ = false;
    int failedSavesInARow_ = 0;
    unsigned savesWritten_ = 0;
    int framesBeforeRetry_ = 0;
    ProfileLock lock_;
    mutable std::set<std::string, std::less<>> warnedKeys_;  // until the game sets them again
    WriteObserver observer_;
    std::unique_ptr<DurableFileWriter> writer_;  // absent while saves are written in the frame
    unsigned lastSettledTicket_ = 0;             // the newest save whose outcome has been taken in
};

}  // namespace rv

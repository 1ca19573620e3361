#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace rv {

// The persistent key-value store: typed values read from memory, written to preferences.json
// in the profile folder at the end of a frame in which something changed (temp file, fsync,
// rename). A bad file never stops the game: it is moved aside and play starts from defaults.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;
    using WriteObserver = std::function<void(const std::string& key, const Value& value)>;

    // Reads the store of a profile folder (created when missing).
    void Open(const std::filesystem::path& profileDir);
    static std::filesystem::path DefaultProfileDir();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    void DeleteKey(const std::string& key);

    // Writes the file if anything changed since the last save; false (and a warning) when the
    // write failed, in which case the previous file is left as it was and a later save retries.
    bool SaveIfChanged();
    bool IsDirty() const { return dirty_; }
    const std::filesystem::path& FilePath() const { return file_; }
    void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

private:
    void Set(const std::string& key, Value value);
    void Load();
    void MoveAside(const std::string& why);

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    WriteObserver observer_;
};

}  // namespace rv

#include "engine/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace rv {

namespace fs = std::filesystem;

namespace {
const char* kFileName = "preferences.json";

// Parses a stored value; a type the store never writes makes the whole file suspect.
bool ParseValue(const nlohmann::json& j, Preferences::Value& out) {
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
    } else if (j.is_number_float()) {
        out = j.get<float>();
    } else if (j.is_string()) {
        out = j.get<std::string>();
    } else {
        return false;
    }
    return true;
}

bool WriteWhole(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

fs::path Preferences::DefaultProfileDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "railvex";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/railvex";
    return fs::current_path() / "railvex-profile";
}

void Preferences::Open(const fs::path& profileDir) {
    std::error_code ec;
    fs::create_directories(profileDir, ec);
    if (ec) Log::Warning("cannot create the profile folder " + profileDir.string() + ": " + ec.message());
    file_ = profileDir / kFileName;
    values_.clear();
    dirty_ = false;
    Load();
}

void Preferences::Load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;  // first start: defaults
    std::stringstream text;
    text << in.rdbuf();
    in.close();

    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return MoveAside("it is not a complete JSON object");
    std::map<std::string, Value> loaded;
    for (const auto& [key, value] : doc.items()) {
        Value parsed;
        if (!ParseValue(value, parsed))
            return MoveAside("the value of '" + key + "' has a type the store never writes");
        loaded.emplace(key, std::move(parsed));
    }
    values_ = std::move(loaded);
}

void Preferences::MoveAside(const std::string& why) {
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside)) break;
    }
    std::error_code ec;
    fs::rename(file_, aside, ec);
    Log::Warning("the saved progress in " + file_.string() + " could not be read (" + why + "); it was kept as " +
                 aside.filename().string() + " and play starts from the defaults");
    values_.clear();
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void Preferences::Set(const std::string& key, Value value) {
    // JSON has no NaN or infinity: stored, it would come back as null and spoil the whole file.
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        Log::Warning("the value of '" + key + "' is not a finite number and is not stored");
        return;
    }
    if (observer_) observer_(key, value);
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;  // nothing to write
    values_[key] = std::move(value);
    dirty_ = true;
}

void Preferences::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

bool Preferences::SaveIfChanged() {
    if (!dirty_ || file_.empty()) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) std::visit([&](const auto& v) { doc[key] = v; }, value);
    const std::string text = doc.dump(2) + "\n";

    fs::path temp = file_;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && WriteWhole(fd, text) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), file_.c_str()) == 0;
    if (!ok) {
        if (fd >= 0) ::unlink(temp.c_str());
        Log::Warning("cannot save progress to " + file_.string() + ": " +
                     std::strerror(savedErrno ? savedErrno : errno) +
                     " (the previous file is unchanged; it is tried again at the next change)");
        dirty_ = false;
        return false;
    }
    SyncFolder(file_.parent_path());
    dirty_ = false;
    return true;
}

}  // namespace rv

#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace rv::testing {

inline constexpr double kFrame = 1.0 / 60;

// Every hook call of the components under test lands here as "name.Hook", in order.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    void Clear() { lines.clear(); }
};

// A component that writes each hook it receives into a journal.
class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

protected:
    void Note(const char* hook) { journal_.Add(name_ + "." + hook); }
    Journal& journal_;
    std::string name_;
};

// Collects warnings (and worse) written to the game's log while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = Log::Subscribe([this](LogType type, const std::string& message) {
            if (type != LogType::Log) messages_.push_back(message);
        });
    }
    ~LogCapture() { Log::Unsubscribe(id_); }
    const std::vector<std::string>& Messages() const { return messages_; }
    bool Mentions(const std::string& text) const {
        for (const auto& m : messages_)
            if (m.find(text) != std::string::npos) return true;
        return false;
    }

private:
    int id_ = 0;
    std::vector<std::string> messages_;
};

// A fresh folder for one test, under the folder CTest hands us (or the system's temp folder).
inline std::filesystem::path FreshFolder(const std::string& name) {
    const char* root = std::getenv("RAILVEX_TEST_TMP");
    std::filesystem::path base = root && *root ? root : std::filesystem::temp_directory_path() / "railvex-tests";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path folder = base / (std::string(info->test_suite_name()) + "." + info->name() + "." + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline void StepFrames(Runtime& rt, int frames, double delta = kFrame) {
    for (int i = 0; i < frames; ++i) rt.Step(delta);
}

}  // namespace rv::testing

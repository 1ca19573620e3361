#pragma once
#include <deque>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"

namespace rv {

// A development aid: while active it collects every message of the game's log and draws the
// collected text over the screen. Long play would grow the text without end, so beyond
// kMostEntries the oldest entries are dropped.
class MyLog : public Component {
public:
    static constexpr size_t kMostEntries = 500;
    static constexpr float kFontSize = 16;
    static constexpr float kLeft = 30, kTop = 100, kWidth = 800, kHeight = 1800;

    std::string myLog;
    std::deque<std::string> myLogQueue;

    // The log as `--log` shows it: on an object of its own that survives scene loads, so a
    // reload keeps the entries (up to kMostEntries).
    static MyLog* ShowOnScreen();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnGui() override;

    void HandleLog(const std::string& logString, const std::string& stackTrace, LogType type);

private:
    void Enqueue(std::string entry);
    void StopListening();

    int subscription_ = 0;
};

}  // namespace rv

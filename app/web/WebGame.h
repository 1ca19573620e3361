#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/common/GameSession.h"
#include "app/screen/GameOnScreen.h"
#include "app/screen/LogPrinter.h"
#include "app/web/WebCanvas.h"
#include "app/web/WebOptions.h"

namespace rv {

// The game in the page: one frame per animation frame of the browser. Everything the loop needs
// lives here, on the heap, since the browser calls the frame long after main has returned. No
// frame runs while the page is hidden, and the game is told it is hidden, as the desktop's
// minimised window tells it. After each save the profile is copied to the browser's storage.
class WebGame {
public:
    explicit WebGame(WebOptions options) : options_(std::move(options)), game_(options_.script) {}

    // Starts the game with the page's services and hands the frames to the browser; the message
    // says why it cannot start.
    std::optional<std::string> Start();

private:
    static void FrameCallback(void* self);
    void Frame();
    void Stop(long lastFrame);

    WebOptions options_;
    LogPrinter printer_;
    WebCanvas canvas_;
    GameSession game_;
    std::unique_ptr<GameOnScreen> screen_;
    double lastFrameMs_ = 0;
    unsigned savesCopied_ = 0;
};

}  // namespace rv

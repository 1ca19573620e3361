// railvex: the game in a window, drawn with OpenGL ES 3.0 and heard through OpenAL.
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop/DesktopGame.h"
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/GameWindow.h"
#include "app/desktop/ProcessStart.h"

// Turns the command line into options, runs the game and makes the process's exit status from the
// outcome. The start time is estimated before any parsing. A parse result with empty text prints
// the usage alone and exits with 0, while one with text prints that too and exits with 2.
// Exceptions caught here end in 1.
int main(int argc, char** argv) {
    const auto started = rv::ProcessStart::Estimate();
    const std::vector<std::string> args(argv + 1, argv + argc);
    rv::DesktopOptions options;
    if (auto error = rv::DesktopOptions::Parse(args, options)) {
        if (!error->empty()) std::cerr << "railvex: " << *error << "\n";
        std::cerr << rv::DesktopOptions::Usage();
        return error->empty() ? 0 : 2;
    }
    try {
        return rv::DesktopGame(std::move(options), started).Run();
    } catch (const rv::GameWindow::NoDisplay&) {
        std::cerr << "railvex: no display found (set DISPLAY or run under xvfb-run)\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "railvex: " << e.what() << "\n";
        return 1;
    }
}

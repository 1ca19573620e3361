// railvex for the browser: the game in the page's canvas, drawn with WebGL 2 and heard through
// Web Audio, with the house ads, the browser's vibration and its storage for the progress.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/web/WebGame.h"
#include "app/web/WebOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    rv::WebOptions options;
    if (auto error = rv::WebOptions::Parse(args, options)) {
        std::fprintf(stderr, "railvex: %s\n", error->c_str());
        return 2;
    }
    try {
        // The game outlives main: the browser calls its frames from now on.
        auto* game = new rv::WebGame(std::move(options));
        if (auto error = game->Start()) {
            std::fprintf(stderr, "railvex: %s\n", error->c_str());
            return 3;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "railvex: %s\n", e.what());
        return 1;
    }
    return 0;
}

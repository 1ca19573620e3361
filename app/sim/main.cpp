// railvex-sim: the real game, headless, at a fixed 60 frames per second.
#include <iostream>
#include <string>
#include <vector>

#include "app/sim/SimOptions.h"
#include "app/sim/Simulator.h"
#include "app/sim/Validator.h"

// The first argument picks the mode: "validate" passes the rest to the Validator, and anything
// else is parsed as options for one Simulator run. Exit status 2 means bad arguments and 1 an
// exception; otherwise the status is what Run returns.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "validate") {
        rv::Validator::Options options;
        if (auto error = rv::Validator::Parse({args.begin() + 1, args.end()}, options)) {
            std::cerr << "railvex-sim: " << *error << "\n" << rv::SimOptions::Usage();
            return 2;
        }
        try {
            return rv::Validator::Run(options);
        } catch (const std::exception& e) {
            std::cerr << "railvex-sim: validate: " << e.what() << "\n";
            return 1;
        }
    }
    rv::SimOptions options;
    if (auto error = rv::SimOptions::Parse(args, options)) {
        // An empty message still ends the program, but not as an error: the usage is printed alone
        // and the status is 0.
        if (!error->empty()) std::cerr << "railvex-sim: " << *error << "\n";
        std::cerr << rv::SimOptions::Usage();
        return error->empty() ? 0 : 2;
    }
    try {
        return rv::Simulator(std::move(options)).Run();
    } catch (const std::exception& e) {
        std::cerr << "railvex-sim: " << e.what() << "\n";
        return 1;
    }
}

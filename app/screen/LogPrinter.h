#pragma once

namespace rv {

// While it lives, warnings and errors of the game's log go to the standard error (the terminal,
// or the browser's console for the page); plain messages stay quiet.
class LogPrinter {
public:
    LogPrinter();
    ~LogPrinter();
    LogPrinter(const LogPrinter&) = delete;
    LogPrinter& operator=(const LogPrinter&) = delete;

private:
    int id_ = 0;
};

}  // namespace rv

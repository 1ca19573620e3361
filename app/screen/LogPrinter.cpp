/*
 * Holds one log subscription for its lifetime: the constructor keeps the id that the destructor
 * hands back to end it.
 */
#include "app/screen/LogPrinter.h"

#include <cstdio>
#include <string>

#include "engine/Log.h"

namespace rv {

LogPrinter::LogPrinter() {
    id_ = Log::Subscribe([](LogType type, const std::string& message) {
        if (type == LogType::Log) return;
        std::fprintf(stderr, "railvex: %s: %s\n", LogTypeName(type), message.c_str());
    });
}

LogPrinter::~LogPrinter() { Log::Unsubscribe(id_); }

}  // namespace rv

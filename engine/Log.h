#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rv {

enum class LogType { Error, Assert, Warning, Log, Exception };
const char* LogTypeName(LogType type);

// The game's log. Every message goes to every subscriber, in the order they subscribed.
class Log {
public:
    using Subscriber = std::function<void(LogType, const std::string&)>;

    static void Write(LogType type, const std::string& message);
    static void Info(const std::string& message) { Write(LogType::Log, message); }
    static void Warning(const std::string& message) { Write(LogType::Warning, message); }
    static void Error(const std::string& message) { Write(LogType::Error, message); }
    static void Exception(const std::string& message) { Write(LogType::Exception, message); }

    static int Subscribe(Subscriber subscriber);
    static void Unsubscribe(int id);

private:
    struct Entry { int id; Subscriber subscriber; };
    static std::vector<Entry>& Subscribers();
};

}  // namespace rv

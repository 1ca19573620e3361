#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rv {

enum class LogType { Error, Assert, Warning, Log, Exception };
const char* LogTypeName(LogType type);

// The game's log. Every message goes to every subscriber, in the order they subscribed.
// A message may say where it comes from (for an exception, what was running when it was
// thrown); only subscribers that ask for that are told it.
class Log {
public:
    using Subscriber = std::function<void(LogType, const std::string&)>;
    using StackTraceSubscriber =
        std::function<void(LogType, const std::string& message, const std::string& stackTrace)>;

    static void Write(LogType type, const std::string& message, const std::string& stackTrace = {});
    static void Info(const std::string& message) { Write(LogType::Log, message); }
    static void Warning(const std::string& message) { Write(LogType::Warning, message); }
    static void Error(const std::string& message) { Write(LogType::Error, message); }
    static void Exception(const std::string& message, const std::string& stackTrace = {}) {
        Write(LogType::Exception, message, stackTrace);
    }

    static int Subscribe(Subscriber subscriber);
    static int SubscribeWithStackTrace(StackTraceSubscriber subscriber);
    static void Unsubscribe(int id);

private:
    struct Entry {
        int id;
        StackTraceSubscriber subscriber;
    };
    static std::vector<Entry>& Subscribers();
};

}  // namespace rv

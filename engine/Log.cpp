/*
 * Hands each message, on the caller's stack, to the subscribers in one shared list. Both ways of
 * subscribing end in that list and draw from the same run of ids, so Unsubscribe takes either
 * kind.
 */
#include "engine/Log.h"

#include <algorithm>

namespace rv {

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

std::vector<Log::Entry>& Log::Subscribers() {
    // Made on first use, so static initialisers elsewhere can already subscribe.
    static std::vector<Entry> subscribers;
    return subscribers;
}

void Log::Write(LogType type, const std::string& message, const std::string& stackTrace) {
    // A subscriber may subscribe or leave while being told: tell a snapshot.
    const std::vector<Entry> listeners = Subscribers();
    // One that leaves during this loop still gets this message; one that joins hears the next.
    for (const Entry& e : listeners) e.subscriber(type, message, stackTrace);
}

int Log::Subscribe(Subscriber subscriber) {
    return SubscribeWithStackTrace(
        [subscriber = std::move(subscriber)](LogType type, const std::string& message, const std::string&) {
            subscriber(type, message);
        });
}

int Log::SubscribeWithStackTrace(StackTraceSubscriber subscriber) {
    static int nextId = 1;
    Subscribers().push_back({nextId, std::move(subscriber)});
    return nextId++;
}

void Log::Unsubscribe(int id) {
    // An unknown id removes nothing.
    std::erase_if(Subscribers(), [id](const Entry& e) { return e.id == id; });
}

}  // namespace rv

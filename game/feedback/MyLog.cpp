/*
 * Collects log messages while enabled and draws them as one label. Enabling subscribes to the log,
 * each message goes through a bounded queue from which the text is rebuilt, and disabling or
 * destroying ends the subscription.
 */
#include "game/feedback/MyLog.h"

#include "engine/Gui.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace rv {

MyLog* MyLog::ShowOnScreen() {
    SceneObject* object = SceneObject::Create("MyLog");
    object->GetRuntime().MarkSurvivesLoads(object);
    return object->AddComponent<MyLog>();
}

void MyLog::OnEnable() {
    if (subscription_) return;
    subscription_ =
        Log::SubscribeWithStackTrace([this](LogType type, const std::string& message, const std::string& stackTrace) {
            HandleLog(message, stackTrace, type);
        });
}

void MyLog::OnDisable() { StopListening(); }
void MyLog::OnDestroy() { StopListening(); }

void MyLog::StopListening() {
    if (subscription_) Log::Unsubscribe(subscription_);
    // Zero means not subscribed, so a destroy that follows a disable does nothing and a later
    // enable can subscribe again.
    subscription_ = 0;
}

void MyLog::HandleLog(const std::string& logString, const std::string& stackTrace, LogType type) {
    Enqueue("\n [" + std::string(LogTypeName(type)) + "] : " + logString);
    // An exception takes two of the kMostEntries places, its message and its stack trace.
    if (type == LogType::Exception) Enqueue("\n" + stackTrace);
    myLog.clear();
    for (const std::string& entry : myLogQueue) myLog += entry;
}

void MyLog::Enqueue(std::string entry) {
    myLogQueue.push_back(std::move(entry));
    while (myLogQueue.size() > kMostEntries) myLogQueue.pop_front();
}

void MyLog::OnGui() { Gui::Label({kLeft, kTop, kWidth, kHeight}, myLog, kFontSize); }

}  // namespace rv

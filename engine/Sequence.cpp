/*
 * Connects coroutines to the SequenceScheduler. Each wait type's await_suspend takes the record
 * from the coroutine's promise and asks the scheduler named there for the wait, so a promise must
 * have its record before its first wait. An exception that leaves a sequence ends in the log, with
 * the owner's class and object path where there is an owner.
 */
#include "engine/Sequence.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/SequenceScheduler.h"

namespace rv {

namespace {

std::string ClassName(const Component& component) {
    // Through a reference to a polymorphic type, typeid gives the derived class, not Component.
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    // Prepends each ancestor in turn, giving "Root/Arm/Hand" for Hand.
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

// Where a failed sequence ran: the component that owned it and the object that carries it.
std::string WhereRunning(const SequenceRecord* record) {
    if (!record || !record->owner) return "in a timed sequence";
    const Component& owner = *record->owner;
    return "in a timed sequence of " + ClassName(owner) + " on \"" + PathOf(owner.Object()) + "\"";
}

}  // namespace

void Sequence::promise_type::unhandled_exception() {
    // A sequence that throws ends there; the game goes on and the log says why and where.
    try {
        // Rethrows the exception in flight so that the handlers below can sort it by type; neither
        // passes it on to whoever resumed the coroutine.
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("timed sequence failed: ") + e.what(), WhereRunning(record));
    } catch (...) {
        Log::Exception("timed sequence failed with an unknown exception", WhereRunning(record));
    }
}

// A handle without a record counts as not running.
bool SequenceHandle::IsRunning() const { return record && record->scheduler->IsRunning(*this); }

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    SequenceRecord& r = *h.promise().record;
    r.scheduler->WaitGameTime(r, seconds);
}

void WaitRealSeconds::await_suspend(Sequence::Handle h) const {
    SequenceRecord& r = *h.promise().record;
    r.scheduler->WaitRealTime(r, seconds);
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    SequenceRecord& r = *h.promise().record;
    r.scheduler->WaitFrame(r);
}

void EndOfFrame::await_suspend(Sequence::Handle h) const {
    SequenceRecord& r = *h.promise().record;
    r.scheduler->WaitEndOfFrame(r);
}

}  // namespace rv

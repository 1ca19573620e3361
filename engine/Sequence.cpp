#include "engine/Sequence.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/SequenceScheduler.h"

namespace rv {

void Sequence::promise_type::unhandled_exception() {
    // A sequence that throws ends there; the game goes on and the log says why.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("timed sequence failed: ") + e.what());
    } catch (...) {
        Log::Exception("timed sequence failed with an unknown exception");
    }
}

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

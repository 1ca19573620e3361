/*
 * Runs timed sequences, each a coroutine with a pooled record, and parks them between resumes.
 * Start runs a new one at once up to its first wait; the Wait functions note when it may go on and
 * put its record in waiting_ or endOfFrame_. ResumeDue and ResumeEndOfFrame walk those lists and
 * hand due records to Resume, which ends finished or stopped sequences through Retire. A sequence
 * stopped while queued leaves its dead record in the list until the next walk drops it, and only
 * then can the record be reused.
 */
#include "engine/SequenceScheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/TimeState.h"

namespace rv {

SequenceScheduler::SequenceScheduler(const TimeState& time) : time_(time) {
    waiting_.reserve(256);
    endOfFrame_.reserve(64);
    free_.reserve(256);
}

SequenceScheduler::~SequenceScheduler() {
    for (SequenceRecord& r : records_)
        if (r.alive && r.handle) r.handle.destroy();
}

SequenceRecord* SequenceScheduler::Allocate() {
    // A deque growing at its end leaves its elements in place, so record pointers in lists and
    // handles stay valid.
    if (free_.empty()) {
        records_.emplace_back();
        free_.push_back(&records_.back());
    }
    SequenceRecord* r = free_.back();
    free_.pop_back();
    return r;
}

void SequenceScheduler::LinkToOwner(SequenceRecord& r) {
    SequenceRecord*& latest = r.owner->latestSequence_;
    r.earlierOfOwner = latest;
    r.laterOfOwner = nullptr;
    if (latest) latest->laterOfOwner = &r;
    latest = &r;
    r.listed = true;
}

void SequenceScheduler::UnlinkFromOwner(SequenceRecord& r) {
    // StopAllOf may have unlinked a running record already, and Retire comes here again for it.
    if (!r.listed) return;
    if (r.laterOfOwner)
        r.laterOfOwner->earlierOfOwner = r.earlierOfOwner;
    else
        r.owner->latestSequence_ = r.earlierOfOwner;
    if (r.earlierOfOwner) r.earlierOfOwner->laterOfOwner = r.laterOfOwner;
    r.earlierOfOwner = r.laterOfOwner = nullptr;
    r.listed = false;
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.Release();
    if (!owner.object_ || !owner.object_->ActiveInHierarchy()) {
        Log::Warning("a timed sequence cannot start on the inactive object '" +
                     (owner.object_ ? owner.object_->Name() : std::string("?")) + "'");
        handle.destroy();
        return {};
    }
    SequenceRecord* r = Allocate();
    r->handle = handle;
    r->owner = &owner;
    r->scheduler = this;
    r->wait = SequenceRecord::Wait::None;
    r->alive = true;
    r->running = false;
    r->stopRequested = false;
    handle.promise().record = r;
    LinkToOwner(*r);
    ++liveCount_;
    // Taken before Resume: a sequence that ends without waiting bumps the generation, and this
    // handle then reads as not running.
    const SequenceHandle result{r, r->generation};
    Resume(*r);
    return result;
}

bool SequenceScheduler::IsRunning(const SequenceHandle& handle) const {
    return handle.record && handle.record->alive && handle.record->generation == handle.generation;
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
    if (!IsRunning(handle)) return;
    SequenceRecord& r = *handle.record;
    if (r.running) {
        r.stopRequested = true;  // it is stopping itself: end it at its next wait
        return;
    }
    Retire(r);
}

void SequenceScheduler::StopAllOf(Component& owner) {
    // Retiring edits the owner's list, so take its latest again each time round.
    while (SequenceRecord* r = owner.latestSequence_) {
        if (r->running) {
            r->stopRequested = true;
            // A running coroutine cannot be destroyed, so only its link goes; left linked, it
            // would be found again and the loop would not end.
            UnlinkFromOwner(*r);
            continue;
        }
        Retire(*r);
    }
}

void SequenceScheduler::Retire(SequenceRecord& r) {
    if (!r.alive) return;
    if (r.handle) r.handle.destroy();
    r.handle = nullptr;
    UnlinkFromOwner(r);
    r.owner = nullptr;
    r.alive = false;
    ++r.generation;
    --liveCount_;
    // A wait list still points to a queued record; freed now, it could be reused and land in a
    // list twice, so ResumeFrom frees it instead.
    if (!r.queued) free_.push_back(&r);
}

void SequenceScheduler::Resume(SequenceRecord& r) {
    // While this is set, Stop and StopAllOf only leave a request, honoured once the coroutine
    // suspends and control returns here.
    r.running = true;
    r.wait = SequenceRecord::Wait::None;
    r.handle.resume();
    r.running = false;
    if (r.handle.done() || r.stopRequested) Retire(r);
}

void SequenceScheduler::Queue(std::vector<SequenceRecord*>& list, SequenceRecord& r) {
    r.beganFrame = time_.frameCount;
    r.queued = true;
    list.push_back(&r);
}

void SequenceScheduler::WaitFrame(SequenceRecord& r) {
    r.wait = SequenceRecord::Wait::Frame;
    Queue(waiting_, r);
}

void SequenceScheduler::WaitGameTime(SequenceRecord& r, float seconds) {
    r.wait = SequenceRecord::Wait::GameTime;
    r.wakeAt = time_.time + seconds;
    Queue(waiting_, r);
}

void SequenceScheduler::WaitRealTime(SequenceRecord& r, float seconds) {
    r.wait = SequenceRecord::Wait::RealTime;
    r.wakeAt = time_.unscaledTime + seconds;
    Queue(waiting_, r);
}

void SequenceScheduler::WaitEndOfFrame(SequenceRecord& r) {
    r.wait = SequenceRecord::Wait::EndOfFrame;
    Queue(endOfFrame_, r);
}

bool SequenceScheduler::IsDue(const SequenceRecord& r) const {
    if (time_.frameCount <= r.beganFrame) return false;  // never in the frame the wait began
    switch (r.wait) {
        case SequenceRecord::Wait::Frame:
            return true;
        case SequenceRecord::Wait::GameTime:
            return time_.time >= r.wakeAt;
        case SequenceRecord::Wait::RealTime:
            return time_.unscaledTime >= r.wakeAt;
        default:
            return false;
    }
}

template <class DuePredicate>
void SequenceScheduler::ResumeFrom(std::vector<SequenceRecord*>& list, DuePredicate due) {
    // Entries appended while resuming began waiting now and stay for a later frame.
    const size_t count = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        SequenceRecord* r = list[i];
        if (!r->alive) {
            r->queued = false;
            free_.push_back(r);
            continue;
        }
        if (!due(*r)) {
            list[kept++] = r;
            continue;
        }
        // Cleared before resuming, since the sequence may queue itself again, or end and have
        // Retire free its record.
        r->queued = false;
        Resume(*r);
    }
    // With A due, B not due, C dead and D appended meanwhile, the list reads B, B, C, D with kept
    // 1 and count 3, and becomes B, D.
    list.erase(list.begin() + static_cast<long>(kept), list.begin() + static_cast<long>(count));
}

void SequenceScheduler::ResumeDue() {
    ResumeFrom(waiting_, [this](const SequenceRecord& r) { return IsDue(r); });
}

void SequenceScheduler::ResumeEndOfFrame() {
    // No frame check: a wait begun earlier in this same frame is due at its end.
    ResumeFrom(endOfFrame_, [](const SequenceRecord&) { return true; });
}

}  // namespace rv

#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/Sequence.h"

namespace rv {

class Component;
class TimeState;

// One started sequence. Records are pooled, so starting and waiting allocate nothing once the
// pool has grown to the game's needs.
struct SequenceRecord {
    enum class Wait : uint8_t { None, Frame, GameTime, RealTime, EndOfFrame };
    Sequence::Handle handle;
    Component* owner = nullptr;
    class SequenceScheduler* scheduler = nullptr;
    uint32_t generation = 0;
    Wait wait = Wait::None;
    double wakeAt = 0;
    uint64_t beganFrame = 0;
    // The owner's other running sequences, in the order they were started, so that stopping the
    // owner's sequences needs no list of its own that would grow on the heap.
    SequenceRecord* earlierOfOwner = nullptr;
    SequenceRecord* laterOfOwner = nullptr;
    bool listed = false;
    bool alive = false;
    bool running = false;
    bool stopRequested = false;
    bool queued = false;
};

// Keeps the waiting sequences in the order they began waiting and resumes them at the two
// points of the frame where sequences run.
class SequenceScheduler {
public:
    explicit SequenceScheduler(const TimeState& time);
    ~SequenceScheduler();

    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(const SequenceHandle& handle);
    void StopAllOf(Component& owner);
    bool IsRunning(const SequenceHandle& handle) const;

    void WaitFrame(SequenceRecord& record);
    void WaitGameTime(SequenceRecord& record, float seconds);
    void WaitRealTime(SequenceRecord& record, float seconds);
    void WaitEndOfFrame(SequenceRecord& record);

    void ResumeDue();         // frame phase 6
    void ResumeEndOfFrame();  // frame phase 9
    int LiveCount() const { return liveCount_; }

private:
    SequenceRecord* Allocate();
    static void LinkToOwner(SequenceRecord& record);
    static void UnlinkFromOwner(SequenceRecord& record);
    void Resume(SequenceRecord& record);
    void Retire(SequenceRecord& record);
    bool IsDue(const SequenceRecord& record) const;
    void Queue(std::vector<SequenceRecord*>& list, SequenceRecord& record);
    template <class DuePredicate>
    void ResumeFrom(std::vector<SequenceRecord*>& list, DuePredicate due);

    const TimeState& time_;
    std::deque<SequenceRecord> records_;
    std::vector<SequenceRecord*> free_;
    std::vector<SequenceRecord*> waiting_;
    std::vector<SequenceRecord*> endOfFrame_;
    int liveCount_ = 0;
};

}  // namespace rv

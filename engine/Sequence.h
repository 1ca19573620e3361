#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/Coroutine.h"
#include "engine/SequenceFramePool.h"

namespace rv {

struct SequenceRecord;

// A timed sequence: a coroutine owned by a component. Write its body as the algorithm reads,
// with co_await WaitSeconds{0.4f}, NextFrame{}, EndOfFrame{} or WaitRealSeconds{1}.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceRecord* record = nullptr;
        static void* operator new(std::size_t size) { return SequenceFramePool::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { SequenceFramePool::Give(frame, size); }
        Sequence get_return_object() { return Sequence(coroutine_handle<promise_type>::from_promise(*this)); }
        suspend_always initial_suspend() noexcept { return {}; }
        suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coroutine_handle<promise_type>;

    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

// Names one started sequence; stays safe to use after the sequence has ended.
struct SequenceHandle {
    SequenceRecord* record = nullptr;
    uint32_t generation = 0;
    bool IsRunning() const;
};

struct WaitSeconds {  // game time: stretches with the time scale, never ends at time scale 0
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {  // unscaled time: runs while the game is paused
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace rv

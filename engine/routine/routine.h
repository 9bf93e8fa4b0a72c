#pragma once
// Routines: C++20 coroutines resumed by a RoutineRunner once per frame or after a wait.
//
//     engine::Routine Blink(Widget& w) {
//         w.Hide();
//         co_await engine::Wait::Seconds(0.5f);   // scaled time; never ends at time scale 0
//         w.Show();
//         co_yield engine::Wait::Frame();         // co_yield and co_await are the same here
//     }
//     RoutineHandle h = runner.Start(Blink(widget));   // runs up to the first wait at once
#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace engine {

// What a routine waits for before its next step.
struct Wait {
    enum class Kind { Frame, Seconds, UnscaledSeconds };
    Kind WaitKind = Kind::Frame;
    float Duration = 0.0f;

    static constexpr Wait Frame() { return Wait{Kind::Frame, 0.0f}; }
    // Seconds of scaled time (Time::DeltaTime summed over the frames after the wait began).
    static constexpr Wait Seconds(float seconds) { return Wait{Kind::Seconds, seconds}; }
    // Seconds of real time, ignoring the time scale.
    static constexpr Wait UnscaledSeconds(float seconds) { return Wait{Kind::UnscaledSeconds, seconds}; }
};

class Routine {
public:
    struct promise_type {
        Wait Next = Wait::Frame();

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // An error inside a step ends the routine there and is logged.
        void unhandled_exception();
        std::suspend_always yield_value(Wait wait) {
            Next = wait;
            return {};
        }
        // `co_yield nullptr` waits one frame.
        std::suspend_always yield_value(std::nullptr_t) {
            Next = Wait::Frame();
            return {};
        }
        std::suspend_always await_transform(Wait wait) {
            Next = wait;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine over (to a runner).
    Handle Release() {
        Handle h = _handle;
        _handle = nullptr;
        return h;
    }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle = nullptr;
};

// Names one started routine; ids are never reused, so a stale handle names nothing.
struct RoutineHandle {
    std::uint64_t Id = 0;
    bool Valid() const { return Id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

// Something that can run routines: the engine's runner, or a game object built on one.
class IRoutineRunner {
public:
    virtual ~IRoutineRunner() = default;
    virtual RoutineHandle StartRoutine(Routine routine) = 0;
    virtual void StopRoutine(RoutineHandle handle) = 0;
};

}  // namespace engine

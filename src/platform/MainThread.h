#pragma once
// Work that must happen on the program's main thread (widgets, message boxes), asked for from
// a worker thread: the worker waits until the main thread has done it, so the order of events
// stays the one the worker sees, and an exception thrown by the work reaches the worker. On
// the main thread itself the work is simply done.
//
// The main thread must keep its event loop turning while a worker may ask (never wait for
// the worker with QThread::wait alone).
#include <functional>
#include <type_traits>

namespace corvelle::platform {

bool onMainThreadNow();

// Runs work on the main thread and waits for it.
void runOnMainThread(const std::function<void()> &work);

template <class F>
auto onMainThread(F &&work) -> decltype(work())
{
    using Result = decltype(work());
    if (onMainThreadNow())
        return work();
    if constexpr (std::is_void_v<Result>) {
        runOnMainThread(work);
    } else {
        Result result{};
        runOnMainThread([&] { result = work(); });
        return result;
    }
}

} // namespace corvelle::platform

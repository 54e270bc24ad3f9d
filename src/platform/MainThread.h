#pragma once
// Work that must happen on the program's main thread (widgets, message boxes), asked for from
// a worker thread: the worker waits until the main thread has done it, so the order of events
// stays the one the worker sees. On the main thread itself the work is simply done.
//
// The main thread must keep its event loop turning while a worker may ask (never wait for
// the worker with QThread::wait alone).
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <exception>
#include <type_traits>
#include <utility>

namespace corvelle::platform {

inline bool onMainThreadNow()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

template <class F>
auto onMainThread(F &&work) -> decltype(work())
{
    if (onMainThreadNow())
        return work();
    using Result = decltype(work());
    std::exception_ptr failure;
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                try {
                    work();
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (failure)
            std::rethrow_exception(failure);
    } else {
        Result result{};
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                try {
                    result = work();
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (failure)
            std::rethrow_exception(failure);
        return result;
    }
}

} // namespace corvelle::platform

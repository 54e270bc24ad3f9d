/*
 * Runs work in place on the main thread, or posts it there with a blocking queued call and
 * rethrows in the worker whatever it threw.
 */
#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <exception>

namespace corvelle::platform {

bool onMainThreadNow()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // With no application object yet, every thread counts as main and work runs in place.
    return !app || QThread::currentThread() == app->thread();
}

void runOnMainThread(const std::function<void()> &work)
{
    if (onMainThreadNow()) {
        work();
        return;
    }
    std::exception_ptr failure;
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
}

} // namespace corvelle::platform

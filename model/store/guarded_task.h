#pragma once

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>

// An exception out of the store's own steps, printed to the standard error: the text to show for
// it (its own, or "Something went wrong. Try again.").
QString unexpectedFailureText(const std::exception_ptr& failure);

// The store and its helpers start coroutines that nobody awaits; an exception out of one would
// vanish with its task and leave what it held open. Each is awaited through guarded(), which hands
// an exception to `report` on `owner` (unless the owner is gone) and then answers `fallback`.
template <typename Owner, typename T>
QCoro::Task<T> guarded(Owner* owner, void (Owner::*report)(const std::exception_ptr&), QCoro::Task<T> steps, T fallback)
{
    QPointer<Owner> alive(owner);
    try {
        co_return co_await steps;
    } catch (...) {
        if (alive)
            (alive.data()->*report)(std::current_exception());
    }
    co_return fallback;
}

template <typename Owner>
QCoro::Task<> guarded(Owner* owner, void (Owner::*report)(const std::exception_ptr&), QCoro::Task<> steps)
{
    QPointer<Owner> alive(owner);
    try {
        co_await steps;
    } catch (...) {
        if (alive)
            (alive.data()->*report)(std::current_exception());
    }
}

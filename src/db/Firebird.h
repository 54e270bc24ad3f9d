#pragma once
// Internal to the database layer: the client library's master interface and the one place
// where its status vectors become our Error.
#include "db/Error.h"

#include <firebird/Interface.h>

namespace corvelle::db::fb {

Firebird::IMaster *master();
Firebird::IUtil *util();

// A status wrapper that throws Firebird's own exception; convert with rethrow().
class Status final {
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;
    Firebird::ThrowStatusWrapper *operator&() { return &m_wrapper; }
    Firebird::ThrowStatusWrapper *get() { return &m_wrapper; }

private:
    Firebird::IStatus *m_status;
    Firebird::ThrowStatusWrapper m_wrapper;
};

// Turns a Firebird exception into our Error carrying the engine's text and codes.
[[noreturn]] void raise(const Firebird::FbException &e);

// Runs f, converting Firebird's exception.
template <typename F>
auto guarded(F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const Firebird::FbException &e) {
        raise(e);
    }
}

} // namespace corvelle::db::fb

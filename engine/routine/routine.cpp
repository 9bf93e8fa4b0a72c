/*
 * Frees the coroutine frame a Routine still owns, and logs an exception that escapes a routine's
 * body instead of passing it to whoever resumed it.
 */
#include "engine/routine/routine.h"

#include <exception>

#include "engine/core/log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only so that the handlers below can sort it by type.
        throw;
    } catch (const std::exception& e) {
        Log::Error(Str("Routine ended by an error: ", e.what()));
    } catch (...) {
        Log::Error("Routine ended by an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

}  // namespace engine

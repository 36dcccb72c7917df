#pragma once
// The number of the run-time error a call raises; 0 when it raises none.
#include "platform/runtime/Error.h"

template <typename F> long errorNumberOf(F&& f) {
    try {
        f();
    } catch (const runtime::Error& e) {
        return e.number();
    }
    return 0;
}

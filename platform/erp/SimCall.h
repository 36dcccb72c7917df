#pragma once

// How the client's sources call the simulator: what it refuses comes out as erp::Error.
namespace erp::detail {

// Rethrows the exception being handled; a refusal of the simulator as erp::Error.
[[noreturn]] void rethrowAsError();

template <typename Fn> auto throughErp(Fn&& fn) -> decltype(fn()) {
    try {
        return fn();
    } catch (...) {
        rethrowAsError();
    }
}

} // namespace erp::detail

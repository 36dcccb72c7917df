#pragma once

// The busy pointer while a piece of work runs, and keeping the window painted meanwhile.
namespace ui {

// Shows the hourglass for its lifetime. Guards nest: the pointer returns to normal when the
// outermost ends, also when the work leaves early or throws.
class HourglassGuard {
public:
    HourglassGuard();
    ~HourglassGuard();
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;

    // Ends this guard's hourglass before the guard goes (idempotent).
    void release();

private:
    bool m_active = true;
};

// True while any hourglass guard is active.
bool hourglassShown();

// Lets the windows repaint (and timers run) in the middle of long work. Mouse clicks and keys
// stay queued, so no handler of the window re-enters the work.
void keepPainting();

} // namespace ui

#pragma once
// The benchmarks' timer and report line. Machines are noisy, so a figure is the fastest of a
// few rounds, and it is printed beside the bare baseline it is measured against, with the
// ratio and the goal.
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace bench {

// The fastest of `rounds` runs of work, in milliseconds; prepare runs untimed before each
// round (fresh rows or files for work that uses them up).
template <class Prepare, class Work> double bestMs(int rounds, Prepare&& prepare, Work&& work) {
    double fastest = 1e300;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        work();
        fastest = std::min(fastest, double(t.nsecsElapsed()) / 1e6);
    }
    return fastest;
}

template <class Work> double bestMs(int rounds, Work&& work) {
    return bestMs(
        rounds, [] {}, work);
}

// The fastest runs of two pieces of work measured against each other, taken in turn (a, b, a,
// b, ...), so that a machine that slows down or speeds up meanwhile weighs on both alike.
struct BestOfEach {
    double first = 1e300;
    double second = 1e300;
};

template <class PrepareA, class WorkA, class PrepareB, class WorkB>
BestOfEach bestOfEachInTurn(int rounds, PrepareA&& prepareA, WorkA&& a, PrepareB&& prepareB,
                            WorkB&& b) {
    BestOfEach best;
    for (int i = 0; i < rounds; ++i) {
        best.first = std::min(best.first, bestMs(1, prepareA, a));
        best.second = std::min(best.second, bestMs(1, prepareB, b));
    }
    return best;
}

template <class WorkA, class WorkB> BestOfEach bestOfEachInTurn(int rounds, WorkA&& a, WorkB&& b) {
    return bestOfEachInTurn(
        rounds, [] {}, a, [] {}, b);
}

// What is printed beside a figure and its goal.
inline const char* verdict(bool met) {
    return met ? "ok" : "MISSED";
}

// "label: program ms | bare ms | ratio r (goal g) ok|MISSED"; without a goal (0), the ratio
// alone.
inline void printRatio(const char* label, double programMs, double bareMs, double goal = 0,
                       const char* bareLabel = "bare") {
    const double ratio = bareMs > 0 ? programMs / bareMs : 0;
    std::printf("  %-34s %9.1f ms | %s %9.1f ms | ratio %5.2f", label, programMs, bareLabel, bareMs,
                ratio);
    if (goal > 0)
        std::printf(" (goal %g) %s\n", goal, verdict(ratio <= goal));
    else
        std::printf(" (no goal)\n");
    std::fflush(stdout);
}

} // namespace bench

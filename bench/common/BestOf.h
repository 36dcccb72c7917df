#pragma once
// The benchmarks' timer and report line. Machines are noisy, so a figure is the fastest of a
// few rounds, or, against its bare baseline, the median of rounds timed in turn; it is printed
// beside the baseline with the ratio and the goal.
#include <QElapsedTimer>
#include <algorithm>
#include <cassert>
#include <cstdio>
#include <utility>
#include <vector>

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

// Two pieces of work measured against each other, taken in turn (a, b, a, b, ...): the round
// whose ratio first / second is the median of all rounds'. A shared host changes speed for
// seconds at a time, and each round's pair is timed at one speed; the fastest a of one stretch
// against the fastest b of another would give a ratio neither stretch had.
struct PairInTurn {
    double first = 0;
    double second = 0;
};

// The median of the rounds by their ratio; of an even number, the upper of the middle two.
inline PairInTurn medianRound(std::vector<PairInTurn> rounds) {
    assert(!rounds.empty());
    auto ratioLess = [](const PairInTurn& x, const PairInTurn& y) {
        return x.first * y.second < y.first * x.second;
    };
    const auto middle = rounds.begin() + rounds.size() / 2;
    std::nth_element(rounds.begin(), middle, rounds.end(), ratioLess);
    return *middle;
}

template <class PrepareA, class WorkA, class PrepareB, class WorkB>
PairInTurn medianInTurn(int rounds, PrepareA&& prepareA, WorkA&& a, PrepareB&& prepareB,
                        WorkB&& b) {
    std::vector<PairInTurn> timed;
    for (int i = 0; i < rounds; ++i) {
        const double first = bestMs(1, prepareA, a);
        timed.push_back({first, bestMs(1, prepareB, b)});
    }
    return medianRound(std::move(timed));
}

template <class WorkA, class WorkB> PairInTurn medianInTurn(int rounds, WorkA&& a, WorkB&& b) {
    return medianInTurn(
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

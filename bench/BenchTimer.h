#pragma once
// The benchmarks' timing: the fastest of a few rounds of a piece of work, in milliseconds.
#include <QElapsedTimer>

#include <algorithm>

namespace bench {

template <class Work> double bestMs(int rounds, Work&& work) {
    double fastest = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        fastest = std::min(fastest, t.nsecsElapsed() / 1e6);
    }
    return fastest;
}

} // namespace bench

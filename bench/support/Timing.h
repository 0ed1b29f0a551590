#pragma once
// Timing for the benchmarks: the median of several rounds, in milliseconds.
#include <QElapsedTimer>
#include <algorithm>
#include <utility>
#include <vector>

template <typename F> double MedianMs(int rounds, F&& run) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The medians of two runs timed in turn, round by round, so that a load that comes and goes on a
// shared machine weighs on both alike and their ratio stays fair.
template <typename F, typename G>
std::pair<double, double> AlternatingMediansMs(int rounds, F&& first, G&& second) {
    std::vector<double> a, b;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        first();
        a.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        second();
        b.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return {a[a.size() / 2], b[b.size() / 2]};
}

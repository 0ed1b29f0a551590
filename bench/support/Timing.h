#pragma once
// Timing for the benchmarks: the median of several rounds, in milliseconds.
#include <QElapsedTimer>
#include <algorithm>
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

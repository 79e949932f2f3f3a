#pragma once

#include "Case.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace tarvo::bench {

// Registers one figure of one size with the settings every figure shares: wall-clock time,
// repetitions for a median and a spread, and short runs so that the largest sizes stay bearable.
inline void registerFigure(const Case& c, const char* figure, std::function<void(benchmark::State&)> body)
{
    benchmark::RegisterBenchmark(c.name(figure).toStdString().c_str(),
                                 [body](benchmark::State& state) { body(state); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.05)
        ->Repetitions(repetitionsFor(c));
}

} // namespace tarvo::bench

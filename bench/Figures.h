#pragma once

#include <benchmark/benchmark.h>
#include <QString>
#include <map>
#include <vector>

namespace tarvo::bench {

// The seconds of every repetition, by benchmark name ("save/100k").
class Figures {
public:
    void add(const QString& name, double seconds) { m_runs[name].push_back(seconds); }
    bool has(const QString& name) const { return m_runs.count(name) > 0; }
    double median(const QString& name) const;
    // Half the range of the repetitions, as a fraction of the median.
    double spread(const QString& name) const;
    double maximum(const QString& name) const;

private:
    std::map<QString, std::vector<double>> m_runs;
};

// Shows the aggregates on the console as usual and keeps every repetition for the tables.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    explicit CollectingReporter(Figures& figures);
    void ReportRuns(const std::vector<Run>& runs) override;

private:
    Figures& m_figures;
};

} // namespace tarvo::bench

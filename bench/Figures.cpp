/*
 * Collects the seconds per iteration of each successful repetition under its benchmark name and
 * derives median, spread and maximum from them. The three queries look the name up with at(),
 * which throws for one without runs, so callers ask has() first.
 */
#include "Figures.h"

#include <algorithm>
#include <unistd.h>

namespace tarvo::bench {

double Figures::median(const QString& name) const
{
    std::vector<double> v = m_runs.at(name);
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Figures::spread(const QString& name) const
{
    const auto [lo, hi] = std::minmax_element(m_runs.at(name).begin(), m_runs.at(name).end());
    // Runs of 0.9, 1.0 and 1.2 s give 0.3 / 2 / 1.0 = 0.15.
    return (*hi - *lo) / 2 / median(name);
}

double Figures::maximum(const QString& name) const
{
    return *std::max_element(m_runs.at(name).begin(), m_runs.at(name).end());
}

// Colours only on a terminal, so that a saved run reads cleanly.
CollectingReporter::CollectingReporter(Figures& figures)
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular), m_figures(figures)
{
}

void CollectingReporter::ReportRuns(const std::vector<Run>& runs)
{
    std::vector<Run> aggregates;
    for (const Run& run : runs) {
        // The accumulated time covers the whole run, so 2 s over 4 iterations is kept as 0.5.
        if (run.run_type == Run::RT_Aggregate)
            aggregates.push_back(run);
        else if (!run.error_occurred && run.iterations > 0)
            m_figures.add(QString::fromStdString(run.run_name.function_name),
                          run.real_accumulated_time / double(run.iterations));
    }
    ConsoleReporter::ReportRuns(aggregates);
}

} // namespace tarvo::bench

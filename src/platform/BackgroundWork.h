#pragma once

#include <QString>
#include <atomic>
#include <functional>

class QWidget;

namespace platform {

// How far a piece of work running on a thread of its own has got, and whether the person asked
// it to stop. The work reports from its thread; the progress dialog reads on the
// user-interface thread.
class WorkProgress {
public:
    // done of total, in any unit. Once the person pressed Cancel this raises WorkCancelled, so
    // the work stops where it reports next and leaves nothing behind.
    void reached(qint64 done, qint64 total);
    bool cancelRequested() const { return m_cancel.load(); }
    void requestCancel() { m_cancel.store(true); }
    // How far, in thousandths.
    int permille() const;

private:
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{0};
    std::atomic<bool> m_cancel{false};
};

// Raised by WorkProgress::reached after Cancel; runInBackground takes it. No std::exception, so
// that no handler of the program's errors takes it for one.
struct WorkCancelled {};

// Runs work on a thread of its own while the user-interface thread keeps handling its events
// (the windows repaint, timers run). For a moment the person's input waits; when the work takes
// longer, a modal progress dialog (the label, a bar, Cancel) shows how far it got and takes
// input instead. Returns false when the person cancelled; an exception of the work is raised
// again here, on the calling thread, after the work's thread ended. The work must not touch
// anything the user-interface thread uses.
bool runInBackground(QWidget* parent, const QString& label, const std::function<void(WorkProgress&)>& work);

} // namespace platform

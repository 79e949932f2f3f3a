#include "BackgroundWork.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

namespace platform {

namespace {

// Work done within this time shows no dialog at all.
constexpr int quietMs = 300;
constexpr int pollMs = 50;

} // namespace

void WorkProgress::reached(qint64 done, qint64 total)
{
    m_done.store(done);
    m_total.store(total);
    if (m_cancel.load())
        throw WorkCancelled();
}

int WorkProgress::permille() const
{
    const qint64 total = m_total.load();
    return total > 0 ? int(std::clamp<qint64>(m_done.load() * 1000 / total, 0, 1000)) : 0;
}

bool runInBackground(QWidget* parent, const QString& label, const std::function<void(WorkProgress&)>& work)
{
    WorkProgress progress;
    std::exception_ptr failure;
    bool cancelled = false;
    bool finished = false;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(progress);
        } catch (const WorkCancelled&) {
            cancelled = true;
        } catch (...) {
            failure = std::current_exception();
        }
    }));

    QProgressDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::applicationName());
    // The label may name a file: shown as it is, never as markup.
    auto* text = new QLabel(&dialog);
    text->setTextFormat(Qt::PlainText);
    text->setText(label);
    dialog.setLabel(text);
    dialog.setRange(0, 1000);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    // The dialog shows when this function says so, not after the dialog's own delay.
    dialog.setMinimumDuration(std::numeric_limits<int>::max());
    dialog.reset();
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] { progress.requestCancel(); });

    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] { dialog.setValue(progress.permille()); });
    thread->start();
    poll.start(pollMs);
    QTimer::singleShot(quietMs, &loop, [&] {
        if (!finished && !progress.cancelRequested())
            dialog.show();
        loop.quit();
    });
    // Until the dialog is there to take it, the person's input waits.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    while (!finished)
        loop.exec();
    thread->wait();
    poll.stop();
    dialog.hide();
    if (failure)
        std::rethrow_exception(failure);
    return !cancelled && !progress.cancelRequested();
}

} // namespace platform

/*
 * Saves a small image, puts its file URL into a name that looks like markup, and watches the image
 * for opens. The image is written while the name is initialised, before the watch exists, so the
 * probe does not see its own write.
 */
#include "MarkupProbe.h"

#include <QFile>
#include <QImage>
#include <QUrl>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace {

QString probeImage(const TestFolder& folder)
{
    const QString path = folder.file(QStringLiteral("probe.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

MarkupProbe::MarkupProbe(const TestFolder& folder)
    : name(QStringLiteral("a <b>x</b> & <img src=\"%1\">").arg(QUrl::fromLocalFile(probeImage(folder)).toString()))
{
#ifdef Q_OS_LINUX
    m_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_watch >= 0 && inotify_add_watch(m_watch, QFile::encodeName(folder.file("probe.png")).constData(), IN_OPEN) < 0) {
        // Without a watch the descriptor goes back to -1, and watching() then reports false.
        close(m_watch);
        m_watch = -1;
    }
#endif
}

MarkupProbe::~MarkupProbe()
{
#ifdef Q_OS_LINUX
    if (m_watch >= 0)
        close(m_watch);
#endif
}

bool MarkupProbe::imageOpened() const
{
#ifdef Q_OS_LINUX
    alignas(inotify_event) char events[4096];
    // The read does not block and uses up the events, so a sighting is remembered for later calls.
    if (!m_opened && m_watch >= 0 && read(m_watch, events, sizeof events) > 0)
        m_opened = true;
    return m_opened;
#else
    return false;
#endif
}

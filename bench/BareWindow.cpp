// The yardstick of the start-up figure: a bare Qt main window that, once shown, reads a small
// file beside itself, so that it is seen "started" the same way as Tarvo.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>

namespace {

class BareWindow : public QMainWindow {
protected:
    void showEvent(QShowEvent* event) override
    {
        QMainWindow::showEvent(event);
        if (m_shown)
            return;
        m_shown = true;
        QFile file(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("TarvoDb.xml")));
        if (file.open(QIODevice::ReadOnly))
            file.readAll();
    }

private:
    bool m_shown = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    BareWindow window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}

#include "FileDialogs.h"

#include <QFileDialog>

namespace platform {

namespace {

class SystemFileDialogs : public FileDialogs {
public:
    QString openFile(QWidget* parent, const QString& caption, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, {}, filter);
    }
    QString saveFile(QWidget* parent, const QString& caption, const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, {}, filter);
    }
};

SystemFileDialogs systemDialogs;
FileDialogs* current = &systemDialogs;

} // namespace

FileDialogs& fileDialogs()
{
    return *current;
}

void setFileDialogs(FileDialogs* replacement)
{
    current = replacement ? replacement : &systemDialogs;
}

} // namespace platform

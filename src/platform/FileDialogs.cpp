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
    QString saveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& suffix) override
    {
        // The dialog itself adds the suffix, so that its question about replacing a file asks
        // about the file that will be written.
        QFileDialog dialog(parent, caption, {}, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(suffix);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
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

#pragma once

#include <QString>

class QWidget;

namespace platform {

// The platform's open and save file dialogs, behind one seam so that tests can answer them.
// Both return the chosen path, or the empty text when the person cancelled. A name typed into
// the save dialog without a suffix of its own gets suffix ("csv": "march" is saved as
// "march.csv").
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& filter,
                             const QString& suffix) = 0;
};

// The dialogs in use: the platform's unless a test installed others.
FileDialogs& fileDialogs();
// Installs dialogs (not owned); nullptr goes back to the platform's.
void setFileDialogs(FileDialogs* replacement);

} // namespace platform

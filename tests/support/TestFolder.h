#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary program folder for one test, with the file helpers the tests share.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QString dbFile() const { return file(QStringLiteral("TarvoDb.xml")); }

    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

    // Makes a file or folder unwritable, also for root (where the immutable flag is used).
    // Returns false when that cannot be done here.
    bool makeReadOnly(const QString& path);
    // Undoes makeReadOnly.
    void makeWritable(const QString& path);

private:
    QTemporaryDir m_dir;
    QStringList m_locked;
};


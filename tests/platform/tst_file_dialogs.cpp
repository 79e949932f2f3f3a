// The real save dialog: the suffix a name without one gets, and the replace question about the
// file that will be written.
#include "TestFolder.h"
#include "platform/FileDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace {

// Opens the save dialog in folder, types name into it and presses Save (or Escape when name is
// empty); a question the dialog asks is answered Yes and its text kept in question.
QString save(const QString& folder, const QString& name, QString& question)
{
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        edit->setText(name);
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                question = box->text();
                box->button(QMessageBox::Yes)->click();
            }
        });
        QTest::keyClick(edit, Qt::Key_Return);
    });
    return platform::fileDialogs().saveFile(nullptr, QStringLiteral("Export Transactions"),
                                            QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv"));
}

} // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT

private slots:
    void savedNameGetsTheSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("existing"); // a file already in the folder, or ""
        QTest::addColumn<QString>("saved");    // the name returned, "" for none
        QTest::addColumn<QString>("asked");    // the file the replace question names, or ""
        QTest::newRow("a name without a suffix") << "march" << "" << "march.csv" << "";
        QTest::newRow("a name with the suffix") << "march.csv" << "" << "march.csv" << "";
        QTest::newRow("a name with another suffix") << "march.txt" << "" << "march.txt" << "";
        QTest::newRow("the suffixed file exists") << "march" << "march.csv" << "march.csv" << "march.csv";
        QTest::newRow("only the typed name exists") << "march" << "march" << "march.csv" << "";
        QTest::newRow("cancelled") << "" << "" << "" << "";
    }
    void savedNameGetsTheSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, existing);
        QFETCH(QString, saved);
        QFETCH(QString, asked);
        TestFolder folder;
        if (!existing.isEmpty())
            folder.write(existing, "old");
        QString question;
        const QString path = save(folder.path(), typed, question);
        QCOMPARE(path, saved.isEmpty() ? QString() : folder.file(saved));
        if (asked.isEmpty())
            QCOMPARE(question, QString());
        else
            QVERIFY2(question.contains(asked) && !question.contains(asked + ".csv"), qPrintable(question));
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"

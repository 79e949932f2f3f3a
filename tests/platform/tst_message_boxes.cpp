// The real message boxes: their titles and buttons, and their text shown as it is.
#include "MarkupProbe.h"
#include "TestFolder.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// What a box showed, read while it was open.
struct ShownBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QString labelText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QStringList buttons;
};

// Shows the box of `kind` with `text` in the real modal loop, reads it, and closes it with
// Escape; a confirmation so closed answers No.
ShownBox show(const QString& kind, const QString& text, bool& answer)
{
    ShownBox seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        box->grab(); // lays the text out and paints it, as on screen
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen.labelText = label->text();
            seen.labelFormat = label->textFormat();
        }
        for (const QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    platform::Prompts& prompts = platform::prompts();
    if (kind == "information")
        prompts.information(nullptr, text);
    else if (kind == "confirm")
        answer = prompts.confirm(nullptr, text);
    else
        prompts.error(nullptr, text);
    return seen;
}

} // namespace

class TestMessageBoxes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Tarvo")); }

    void textIsShownAsIs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pattern"); // %1 is the name
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("information") << "information" << "User Name \"%1\", already exist !!!" << "Information"
                                     << QStringList{"OK"};
        QTest::newRow("confirmation") << "confirm" << "Delete User \"%1\" ?" << "Confirm" << QStringList{"&Yes", "&No"};
        QTest::newRow("error") << "error" << "'%1' is not a valid floating point value." << "Tarvo" << QStringList{"OK"};
    }
    void textIsShownAsIs()
    {
        QFETCH(QString, kind);
        QFETCH(QString, pattern);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        TestFolder folder;
        const MarkupProbe probe(folder);
        const QString text = pattern.arg(probe.name);
        bool answer = false;
        const ShownBox seen = show(kind, text, answer);
        QVERIFY(!answer);
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.buttons, buttons);
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.labelText, text);
        QCOMPARE(seen.labelFormat, Qt::PlainText);
        QVERIFY2(!probe.imageOpened(), "the box opened the file its text names");
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "tst_message_boxes.moc"

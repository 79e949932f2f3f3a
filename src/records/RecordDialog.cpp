/*
 * Supplies what the record dialogs share: size, font, buttons, tab order and the route by which a
 * change reaches the ledger. A derived constructor calls placeButtons before setTabChain, because
 * the chain ends with the buttons made there. attach has to come before OK is pressed, since the
 * handlers use the ledger pointer and the stored callback.
 */
#include "RecordDialog.h"

#include "platform/Guard.h"
#include "platform/Widgets.h"

#include <QLineEdit>
#include <QPushButton>

RecordDialog::RecordDialog(QWidget* mainWindow, int clientWidth, int clientHeight) : QDialog(mainWindow)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(clientWidth, clientHeight);
    setFont(platform::timesFont(16));
}

void RecordDialog::attach(tarvo::Ledger& ledger, std::function<void()> reread)
{
    // Only the address is kept, so the ledger must outlive its use by the dialog.
    m_ledger = &ledger;
    m_reread = std::move(reread);
}

void RecordDialog::placeButtons(int okLeft, int cancelLeft, int top)
{
    BitBtn1 = platform::makeOkButton(this, okLeft, top, 75, 25);
    BitBtn2 = platform::makeCancelButton(this, cancelLeft, top, 89, 25);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        platform::guarded(this, [this] { BitBtn1Click(); });
        // This stands outside the guarded handler, so an early return there still closes the
        // dialog.
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void RecordDialog::setTabChain(std::initializer_list<QWidget*> fields)
{
    QWidget* previous = nullptr;
    for (QWidget* w : fields) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    setTabOrder(previous, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
}

void RecordDialog::changeAndReread(const std::function<void()>& change)
{
    tarvo::changeAndReread(change, m_reread);
}

void RecordDialog::showEvent(QShowEvent* event)
{
    // A filled box shows its value from the start, however long it is.
    for (QLineEdit* box : findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        box->setCursorPosition(0);
    if (const QWidget* main = parentWidget())
        move(main->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

/*
 * Builds the chart window, fills it from the ledger and writes the drawing to a PNG, a PDF or a
 * printer. attach must come before showCard for there to be anything to read. From then on
 * showCard and the ledger's change notice both lead to readRows, which hands copies of the
 * complete rows to the chart and updates the figures below it. Saving and printing draw through
 * the chart's own painting, so they give the part in view at the current zoom. Their failures are
 * thrown as tarvo::Error.
 */
#include "Un_Chart.h"

#include "StatementChart.h"
#include "db/Error.h"
#include "ledger/Ledger.h"
#include "platform/ButtonKey.h"
#include "platform/FileDialogs.h"
#include "platform/Guard.h"
#include "platform/Prompts.h"
#include "platform/Widgets.h"

#include <QBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>

using platform::onEvent;

namespace {

QPushButton* makeButton(QWidget* parent, QBoxLayout* row, const QString& caption, QStyle::StandardPixmap icon)
{
    auto* button = new QPushButton(parent->style()->standardIcon(icon), caption, parent);
    // A click on a button leaves the keyboard focus on the chart, so its arrow keys go on working.
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(button);
    return button;
}

// Only builds the error; the caller throws it.
tarvo::Error notSaved(const QString& path, const QString& why)
{
    return tarvo::Error(QStringLiteral("Cannot save the chart to '%1': %2").arg(path, why));
}

// The view drawn over a page, scaled to fit it whole.
void paintScaled(QPainter& painter, const tarvo::StatementChart& chart, const QRect& page)
{
    const QSize size = chart.viewport()->size();
    // The smaller ratio lets both sides fit: a chart of 800 by 400 on a page of 1600 by 1000 is
    // scaled by 2, not 2.5.
    const double scale = std::min(page.width() / double(size.width()), page.height() / double(size.height()));
    // Moved before scaling, so the page's corner is counted in page units and not in scaled ones.
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    chart.paintView(painter, size);
}

} // namespace

TFrm_Chart::TFrm_Chart(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Statements Chart"));
    resize(900, 480);
    auto* column = new QVBoxLayout(this);
    Chart = new tarvo::StatementChart(this);
    column->addWidget(Chart, 1);
    lbl_figures = platform::makePlainLabel(this, {});
    lbl_figures->setWordWrap(true);
    // Room for three lines is kept from the start, so the chart above does not change height when
    // a shorter text comes.
    lbl_figures->setMinimumHeight(3 * lbl_figures->fontMetrics().height());
    lbl_figures->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(lbl_figures);
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    lbl_zoom_in = makeButton(this, buttons, QStringLiteral("Zoom In"), QStyle::SP_ArrowUp);
    lbl_zoom_out = makeButton(this, buttons, QStringLiteral("Zoom Out"), QStyle::SP_ArrowDown);
    buttons->addStretch(1);
    lbl_save = makeButton(this, buttons, QStringLiteral("Save…"), QStyle::SP_DialogSaveButton);
    lbl_print = makeButton(this, buttons, QStringLiteral("Print…"), QStyle::SP_FileDialogContentsView);
    lbl_close = makeButton(this, buttons, QStringLiteral("Close"), QStyle::SP_DialogCloseButton);
    lbl_print->setIcon(platform::printerIcon());

    platform::giveKey(lbl_zoom_in, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    platform::giveKey(lbl_zoom_out, QKeySequence(Qt::CTRL | Qt::Key_Minus));
    platform::giveKey(lbl_save, QKeySequence(Qt::CTRL | Qt::Key_S));
    platform::giveKey(lbl_print, QKeySequence(Qt::CTRL | Qt::Key_P));
    platform::nameKey(lbl_close, QKeySequence(Qt::Key_Escape));
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Ctrl+= zooms in too: "+" needs Shift on most keyboards.
    auto* zoomIn = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), this);
    connect(zoomIn, &QShortcut::activated, lbl_zoom_in, &QPushButton::click);

    connect(lbl_zoom_in, &QPushButton::clicked, Chart, [this] { Chart->zoom(1); });
    connect(lbl_zoom_out, &QPushButton::clicked, Chart, [this] { Chart->zoom(-1); });
    onEvent(lbl_save, &QPushButton::clicked, this, &TFrm_Chart::Save_Chart);
    onEvent(lbl_print, &QPushButton::clicked, this, &TFrm_Chart::Print_Chart);
    connect(lbl_close, &QPushButton::clicked, this, &QWidget::close);
    // Both signals lead to the same method, which asks the chart for its state and does not need
    // the number sent.
    onEvent(Chart, &tarvo::StatementChart::currentChanged, this, &TFrm_Chart::showFigures);
    onEvent(Chart, &tarvo::StatementChart::hoveredChanged, this, &TFrm_Chart::showFigures);
    // The group's number is used as the statement's index under the card, so the chart's rows must
    // keep the card's order with none left out before them. m_choose is empty until attach is
    // called.
    connect(Chart, &tarvo::StatementChart::chosen, this, [this](int group) {
        platform::guarded(this, [&] {
            if (m_choose)
                m_choose(m_card.child(group));
        });
    });
}

void TFrm_Chart::attach(tarvo::Ledger& ledger, std::function<void(const tarvo::Place&)> choose)
{
    // The ledger is not owned. The notice below holds this window's address, so the window must
    // live as long as the ledger may call it.
    m_ledger = &ledger;
    m_choose = std::move(choose);
    // The rows are copies: nothing of the document is kept, so a hidden window needs nothing.
    ledger.onDocumentChanged([this] {
        // Skipping the reading while hidden leaves nothing stale, as showCard reads again before
        // it shows the window.
        if (isVisible())
            readRows();
    });
}

void TFrm_Chart::showCard(const tarvo::Place& card)
{
    m_card = card;
    readRows();
    show();
    raise();
    activateWindow();
    // Lets the arrow keys work at once, without a click on the chart first.
    Chart->setFocus();
}

void TFrm_Chart::readRows()
{
    // Taken before setRows, which goes back to the first group. The choice is kept by number, not
    // by what the statement holds.
    const int current = Chart->current();
    QList<tarvo::StatementRow> rows;
    QString title = QStringLiteral("Statements Chart");
    m_stop.clear();
    if (m_ledger && m_ledger->isOpen()) {
        QString cardName;
        // Read apart from the statements, so a card that is gone gets its own message and no rows
        // are asked for.
        try {
            cardName = m_ledger->cardTitle(m_card);
        } catch (const tarvo::Error&) {
            m_stop = QStringLiteral("The card of this chart is no longer there.");
        }
        try {
            if (m_stop.isEmpty()) {
                title = QStringLiteral("%1 - Statements Chart").arg(cardName);
                const tarvo::StatementRows statements = m_ledger->statementRows(m_card);
                for (const tarvo::StatementRow& row : statements.rows)
                    if (row.complete)
                        rows << row;
                // Raised only after the complete rows are collected, so they are still drawn when
                // the reading stopped partway.
                statements.rethrow();
            }
        } catch (const tarvo::Error& e) {
            // What could be read is drawn; the reason the rest is not stands below it.
            m_stop = e.message();
        }
    }
    setWindowTitle(title);
    Chart->setRows(rows);
    // After a change the same statement stays chosen, where it still is.
    if (current > 0)
        Chart->setCurrent(current);
    showFigures();
}

void TFrm_Chart::showFigures()
{
    // The statement under the mouse goes before the current one; when the mouse leaves, the text
    // returns to the current one.
    const int group = Chart->hovered() >= 0 ? Chart->hovered() : Chart->current();
    QString text;
    if (group >= 0)
        text = QStringLiteral("Statement %1 of %2:  ").arg(group + 1).arg(Chart->rows().size())
               + tarvo::statementFigures(Chart->rows()[group]);
    else if (m_stop.isEmpty())
        text = QStringLiteral("The card has no statements.");
    // The reason comes after the figures on a line of its own, or stands alone when no statement
    // could be read.
    if (!m_stop.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + m_stop;
    lbl_figures->setText(text);
}

void TFrm_Chart::Save_Chart()
{
    QString path = platform::fileDialogs().saveFile(this, QStringLiteral("Save Chart"),
                                                    QStringLiteral("PNG images (*.png);;PDF files (*.pdf)"),
                                                    QStringLiteral("png"));
    // An empty path means no file was chosen, which is not an error.
    if (path.isEmpty())
        return;
    // Only a picture is written, never over another kind of file (the database among them).
    const bool pdf = path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    // Any other ending gets .png added: chart.txt becomes chart.txt.png.
    if (!pdf && !path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    // Written whole beside the target and then put in its place, so a failure leaves no half file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw notSaved(path, file.errorString());
    if (pdf) {
        QPdfWriter writer(&file);
        const QSize size = Chart->viewport()->size();
        // A view of 800 by 400 pixels makes a page of 600 by 300 points, the same shape, so the
        // drawing fills it.
        writer.setPageSize(QPageSize(QSizeF(size) * 0.75, QPageSize::Point)); // screen pixels at 96 dpi
        writer.setPageMargins(QMarginsF());
        // Must be set before the width and height are read below, as they are counted in these
        // dots: 600 points are 2500 dots, which scales 800 pixels by 3.125.
        writer.setResolution(300);
        QPainter painter;
        if (!painter.begin(&writer))
            throw notSaved(path, QStringLiteral("the PDF could not be started"));
        paintScaled(painter, *Chart, QRect(0, 0, writer.width(), writer.height()));
        // Ending the painter completes the PDF, so it has to come before the commit.
        painter.end();
    } else {
        QImageWriter writer(&file, "png");
        if (!writer.write(Chart->picture()))
            throw notSaved(path, writer.errorString());
    }
    // Only now does the target change. A throw before this point leaves an earlier file of that
    // name as it was. The commit also fails if an earlier write did.
    if (!file.commit())
        throw notSaved(path, file.errorString());
}

void TFrm_Chart::Print_Chart()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // Cancelling the dialog prints nothing and is no error. Otherwise the dialog has put its
    // choices into printer.
    if (platform::prompts().execModal(dialog) != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw tarvo::Error(QStringLiteral("Cannot print the chart: the printer could not be started"));
    // The painter's origin is the corner of the printable area.
    paintScaled(painter, *Chart, QRect(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()));
    // end() runs first and hands over the page; only then does the printer's state tell whether
    // the job failed.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw tarvo::Error(QStringLiteral("Cannot print the chart: the printer reported an error"));
}

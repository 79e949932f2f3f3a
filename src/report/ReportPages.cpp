#include "ReportPages.h"

#include "db/Error.h"
#include "db/SaveFile.h"
#include "ledger/StatementRows.h"
#include "platform/AllCores.h"
#include "records/AmountText.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <exception>
#include <string>
#include <vector>

namespace tarvo {

namespace {

// Pages are built in a std::string: its appends are plain copies, where QByteArray's go through
// its general insertion, which made them half the cost of a page.
void appendHtml(std::string& out, const QString& text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        else if (QChar::isSurrogate(c))
            c = QChar::ReplacementCharacter; // a lone half of a pair is no character
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters go as references too, so a line break in a value cannot
            // break the page's lines.
            if (c >= 0x20 && c < 0x7F) {
                out += char(c);
            } else {
                out += "&#";
                out += std::to_string(uint(c));
                out += ';';
            }
        }
    }
}

// The page being written: lines of leading blanks and pieces, each ending with CR LF.
class PageText {
public:
    PageText() { m_text.reserve(8192); }

    template <typename... Pieces>
    void line(int blanks, const Pieces&... pieces)
    {
        m_text.append(size_t(blanks), ' ');
        (append(pieces), ...);
        m_text += "\r\n";
    }
    QByteArray text() const { return QByteArray(m_text.data(), qsizetype(m_text.size())); }

private:
    void append(const char* piece) { m_text += piece; }
    void append(const QByteArray& piece) { m_text.append(piece.constData(), size_t(piece.size())); }
    // Text from the document is escaped; the page's own text is written as it is.
    void append(const QString& value) { appendHtml(m_text, value); }

    std::string m_text;
};

// A charge or credit cell: the stored text right-aligned, or "-" when there is none.
void amountCell(PageText& page, const QString& stored)
{
    if (stored.isEmpty())
        page.line(3, "<td align=\"center\">-</td>");
    else
        page.line(3, "<td align=\"right\">", stored, "</td>");
}

QByteArray amount(double value)
{
    return format_uang(value).toLatin1();
}

} // namespace

QByteArray htmlText(const QString& text)
{
    std::string out;
    appendHtml(out, text);
    return QByteArray(out.data(), qsizetype(out.size()));
}

QByteArray reportPage(const UserRow& user, const CardRow& card, const StatementRow& statement)
{
    PageText page;
    page.line(0, "<HTML>");
    page.line(0, "<BODY>");
    page.line(0, "<CENTER><FONT SIZE=\"6\"><B>TRANSACTION LIST</B><BR /><BR /></FONT></CENTER>");
    page.line(0, "<CENTER><table> ");
    page.line(0, "<tr><td align=\"right\"><B>Credit Card Owner :</B></td>");
    page.line(0, "<td><B>", user.name, "</B></td>");
    page.line(0, "</tr>");
    page.line(0, "<tr><td align=\"right\"><B>Credit Card Name :</B></td>");
    page.line(0, "<td><B>", card.name, "</B></td>");
    page.line(0, "</tr>");
    page.line(0, "<tr><td align=\"right\"><B>Credit Card Provider :</B></td>");
    page.line(0, "<td><B>", card.provider, " </B></td></tr>");
    page.line(0, "<tr>");
    page.line(0, "<td align=\"right\"><B>Statements :</B></td>");
    page.line(0, "<td><B>", statement.start, " - ", statement.end, " </B></td></tr>");
    page.line(0, "</table></CENTER>");
    page.line(0, "<BR />");
    page.line(0, "<CENTER><table border=\"1\">");
    page.line(0, "<tr>");
    page.line(6, "<th> No </th>");
    page.line(6, "<th> Date </th>");
    page.line(6, "<th> Description   </th>");
    page.line(6, "<th> Charge </th>");
    page.line(6, "<th> Credit   </th>");
    page.line(6, "<th> Balance </th>");
    page.line(0, "</tr>");

    page.line(0, "<tr>");
    page.line(5, "<td colspan=5 align=\"center\">Opening Balance</td>");
    page.line(5, "<td align=\"right\">", amount(statement.openingBalance), "</td>");
    page.line(0, "</tr>");

    int k = 0;
    for (const TransactionLine& line : statement.lines) {
        page.line(1, "<tr>");
        page.line(3, "<td>", QByteArray::number(++k), "</td>");
        page.line(3, "<td>", line.date, "</td>");
        page.line(3, "<td>", line.description, "</td>");
        amountCell(page, line.charge);
        amountCell(page, line.credit);
        page.line(3, "<td align=\"right\">", amount(line.balance), "</td>");
        page.line(1, "</tr>");
    }

    page.line(0, "<tr>");
    page.line(5, "<td colspan=5 align=\"center\">Closing Balance</td>");
    page.line(3, "<td align=\"right\">", amount(statement.closingBalance), "</td>");
    page.line(0, "</tr>");
    page.line(0, "</table></CENTER>");
    page.line(0, "</BODY>");
    page.line(0, "</HTML>");
    return page.text();
}

QString pageFile(const QString& folder, int page)
{
    return QDir(folder).filePath(QStringLiteral("Report%1.html").arg(page));
}

namespace {

// One page: its statement, whether its file was written, and the error that making or writing
// it raised.
struct PageJob {
    Node card;
    Node statement;
    bool written = false;
    std::exception_ptr error;
};

// value := min(value, candidate), safe against other threads doing the same.
void lowerTo(std::atomic<size_t>& value, size_t candidate)
{
    for (size_t seen = value; candidate < seen && !value.compare_exchange_weak(seen, candidate);) {
    }
}

} // namespace

PagesWritten writePages(const Node& user, const QString& folder)
{
    std::vector<PageJob> jobs;
    for (const Node card : user.children())
        for (const Node statement : card.children())
            jobs.push_back({card, statement, false, {}});

    // Each page reads the document only, and its file is its own: pages are made and written on
    // all cores. Pages past the first error are not started; those already written are taken
    // out again below, so the outcome is that of writing in order and stopping at the error.
    std::atomic<size_t> next{0};
    std::atomic<size_t> firstError{jobs.size()};
    const auto work = [&] {
        for (size_t i = next++; i < jobs.size() && i < firstError; i = next++) {
            try {
                const PageJob& job = jobs[i];
                const QByteArray page = reportPage(userRow(user), cardRow(job.card),
                                                   statementRow(job.statement, StatementDetail::Lines));
                writeScratchFile(pageFile(folder, int(i) + 1), page, QStringLiteral("Cannot write the report page"));
                jobs[i].written = true;
            } catch (...) {
                jobs[i].error = std::current_exception();
                lowerTo(firstError, i);
            }
        }
    };
    platform::runOnAllCores(jobs.size(), work);

    const size_t failed = firstError;
    for (size_t i = failed + 1; i < jobs.size(); ++i)
        if (jobs[i].written)
            QFile::remove(pageFile(folder, int(i) + 1));
    return {int(failed), failed < jobs.size() ? jobs[failed].error : nullptr};
}

} // namespace tarvo

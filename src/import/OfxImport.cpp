#include "OfxImport.h"

#include "CsvImport.h"
#include "ImportError.h"
#include "platform/StderrCapture.h"
#include "records/DateText.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <libofx/libofx.h>

namespace tarvo {

namespace {

// libofx reports problems only as text on stderr ("LibOFX ERROR: ..." followed by "(Above
// message occurred on Line n, Column m)"). While it reads, stderr goes to a scratch file so
// that the reader can tell which transaction a message came with and where parsing failed.
using platform::StderrCapture;

// The account a transaction came with.
struct Account {
    QString id;
    QString shown; // the end of its number, as statements print it
    bool card = false;
};

struct Reading {
    StderrCapture* messages;
    qint64 seen = 0;       // bytes of messages that belong to earlier transactions
    qint64 parseStart = 0; // libofx puts "now" in place of a date it cannot read
    ImportRows rows;
    std::vector<Account> accounts; // one for each row
};

QString text(const char* chars, int valid)
{
    return valid ? QString::fromUtf8(chars).trimmed() : QString();
}

Account accountOf(const OfxTransactionData& data)
{
    Account account;
    if (data.account_id_valid)
        account.id = QString::fromUtf8(data.account_id);
    const OfxAccountData* full = data.account_ptr;
    const QString number = full && full->account_number_valid ? QString::fromUtf8(full->account_number) : account.id;
    account.shown = u'…' + number.right(4);
    account.card = full && full->account_type_valid && full->account_type == OfxAccountData::OFX_CREDITCARD;
    return account;
}

int transactionRead(const OfxTransactionData data, void* context)
{
    auto& reading = *static_cast<Reading*>(context);
    const qint64 end = reading.messages->size();
    const bool dateMessage = end > reading.seen; // only date conversion complains inside STMTTRN
    reading.seen = end;

    ImportRow row;
    const QString name = text(data.name, data.name_valid);
    row.description = name.isEmpty() ? text(data.memo, data.memo_valid) : name;
    const bool dateFailed = !data.date_posted_valid
                            || (dateMessage && qint64(data.date_posted) >= reading.parseStart);
    if (dateFailed)
        row.problem = QStringLiteral("DTPOSTED is not a date");
    else if (!data.amount_valid)
        row.problem = QStringLiteral("the transaction has no TRNAMT");
    else if (row.description.isEmpty())
        row.problem = QStringLiteral("the transaction has neither NAME nor MEMO");
    else {
        row.day = QDateTime::fromSecsSinceEpoch(data.date_posted, Qt::UTC).date();
        row.date = dateText(row.day);
        storeAmount(row, data.amount, true);
    }
    reading.rows.push_back(row);
    reading.accounts.push_back(accountOf(data));
    return 0;
}

// A file may hold the statements of several accounts, such as a bank's download of a current
// account and its card: the lines of the first card account (or, without one, of the first
// account) are the statement's, the others are marked.
void markOtherAccounts(Reading& reading)
{
    if (reading.accounts.empty())
        return;
    const auto card = std::find_if(reading.accounts.begin(), reading.accounts.end(), [](const Account& a) { return a.card; });
    const QString& chosen = card != reading.accounts.end() ? card->id : reading.accounts.front().id;
    for (size_t r = 0; r < reading.rows.size(); ++r)
        if (reading.accounts[r].id != chosen)
            reading.rows[r].otherAccount = reading.accounts[r].shown;
}

// libofx hands the parser the part from <OFX> on for an OFX 1.x file and the whole file for an
// XML one (after a byte order mark, if any): the lines it reports count from there.
int headerLines(const QByteArray& bytes)
{
    const QByteArrayView text = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    if (text.trimmed().startsWith("<?xml"))
        return 0;
    const qsizetype ofx = bytes.toUpper().indexOf("<OFX>");
    return ofx < 0 ? 0 : int(bytes.left(ofx).count('\n'));
}

// "line n: <reason>" of the parser's first complaint, else of libofx's own first one (a date it
// could not read, say).
QString firstComplaint(const QString& messages, int lineOffset)
{
    static const QRegularExpression parser(
        QStringLiteral("LibOFX ERROR: OpenSP parser: [^\\n]*\\n[^\\n]*:E: (?<reason>[^\\n]*)\\n"
                       "(?:[^\\n]*\\n)*?\\(Above message occurred on Line (?<line>[0-9]+)"));
    static const QRegularExpression own(
        QStringLiteral("LibOFX ERROR: (?<reason>[^\\n]*)\\n\\(Above message occurred on Line (?<line>[0-9]+)"));
    for (const QRegularExpression* complaint : {&parser, &own}) {
        const QRegularExpressionMatch m = complaint->match(messages);
        if (m.hasMatch())
            return QStringLiteral("line %1: %2").arg(m.captured(u"line").toInt() + lineOffset).arg(m.captured(u"reason"));
    }
    return QStringLiteral("not an OFX file");
}

// The text of every element of that name in the file, in order.
QList<QByteArray> elementTexts(const QByteArray& bytes, const char* name)
{
    const QRegularExpression tag(QStringLiteral("<%1>([^<\\r\\n]*)").arg(QLatin1String(name)),
                                 QRegularExpression::CaseInsensitiveOption);
    QList<QByteArray> texts;
    for (const QRegularExpressionMatch& m : tag.globalMatch(QString::fromLatin1(bytes)))
        texts << m.captured(1).trimmed().toLatin1();
    return texts;
}

bool isOfxAmount(const QByteArray& text)
{
    static const QRegularExpression amount(QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
    return amount.match(QString::fromLatin1(text)).hasMatch();
}

// The day of an OFX date (yyyyMMdd, then maybe an hour and a time zone); invalid when the text
// does not start with eight digits of a day that exists.
QDate postedDay(const QByteArray& text)
{
    if (text.size() < 8 || !std::all_of(text.begin(), text.begin() + 8, [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return QDate(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
}

// The row is shown with the reason and without an amount.
void refuse(ImportRow& row, const QString& problem)
{
    row.problem = problem;
    row.charge.clear();
    row.credit.clear();
}

// What libofx leaves out, set right from the texts of the file when its TRNAMTs and DTPOSTEDs
// pair up with the transactions one by one:
// - libofx turns an amount it cannot read into what its first characters give ("1,234.56" into
//   1.23, "abc" into 0) without a word: such a row gets the reason instead of a wrong amount;
// - libofx gives the moment of DTPOSTED, which lies on another day in UTC when the file states a
//   late or early hour and its time zone: the day is the one the file writes (yyyyMMdd...);
// - libofx carries a day that does not exist over into the next month or year (20070230 into
//   03/02/2007) without a word: such a row gets the reason instead of a wrong date.
void checkTexts(ImportRows& rows, const QByteArray& bytes)
{
    const QList<QByteArray> amounts = elementTexts(bytes, "TRNAMT");
    const QList<QByteArray> dates = elementTexts(bytes, "DTPOSTED");
    if (size_t(amounts.size()) != rows.size() || size_t(dates.size()) != rows.size())
        return;
    for (size_t i = 0; i < rows.size(); ++i) {
        ImportRow& row = rows[i];
        if (!row.converts())
            continue;
        const QByteArray& posted = dates[qsizetype(i)];
        const QByteArray& amount = amounts[qsizetype(i)];
        const QDate day = postedDay(posted);
        if (!day.isValid()) {
            row.day = {};
            row.date.clear();
            refuse(row, QStringLiteral("DTPOSTED '%1' is not a date").arg(QString::fromLatin1(posted)));
            continue;
        }
        row.day = day;
        row.date = dateText(day);
        if (!isOfxAmount(amount))
            refuse(row, QStringLiteral("TRNAMT '%1' is not an amount").arg(QString::fromLatin1(amount)));
    }
}

} // namespace

ImportRows readOfx(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(QStringLiteral("Cannot read '%1': %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();

    Reading reading;
    reading.parseStart = QDateTime::currentSecsSinceEpoch();
    int result = 0;
    QString messages;
    {
        StderrCapture capture;
        if (!capture.error().isEmpty())
            throw ImportError(QStringLiteral("Cannot create a scratch file: %1").arg(capture.error()));
        reading.messages = &capture;
        LibofxContextPtr context = libofx_get_new_context();
        ofx_set_transaction_cb(context, transactionRead, &reading);
        result = libofx_proc_file(context, QFile::encodeName(path).constData(), OFX);
        libofx_free_context(context);
        messages = capture.text();
    }
    if (result != 0)
        throw ImportError(QStringLiteral("Cannot import '%1': %2").arg(path, firstComplaint(messages, headerLines(bytes))));
    checkTexts(reading.rows, bytes);
    markOtherAccounts(reading);
    return std::move(reading.rows);
}

} // namespace tarvo

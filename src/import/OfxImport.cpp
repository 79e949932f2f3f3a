#include "OfxImport.h"

#include "CsvImport.h"
#include "ImportError.h"
#include "OfxText.h"
#include "TextDecoding.h"
#include "platform/OfxLibrary.h"
#include "platform/StderrCapture.h"
#include "records/DateText.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <deque>

namespace tarvo {

namespace {

// libofx reports problems only as text on stderr ("LibOFX ERROR: ..." followed by "(Above
// message occurred on Line n, Column m)"). While it reads, stderr goes to a scratch file so
// that the reader can tell where parsing failed.
using platform::StderrCapture;

// The account a transaction or a statement came with.
struct Account {
    QString id;
    QString number;
    bool card = false;

    QString shown() const { return u'…' + number.right(4); } // the end of its number, as statements print it
};

Account accountOf(const char* id, int idValid, const OfxAccountData* full)
{
    Account account;
    if (idValid)
        account.id = QString::fromUtf8(id);
    account.number = full && full->account_number_valid ? QString::fromUtf8(full->account_number) : account.id;
    account.card = full && full->account_type_valid && full->account_type == OfxAccountData::OFX_CREDITCARD;
    return account;
}

QString text(const char* chars, int valid)
{
    return valid ? QString::fromUtf8(chars).trimmed() : QString();
}

// What libofx hands over of one transaction, kept for the checks against the file's text.
struct Transaction {
    QString fitid;
    QString name;
    QString memo;
    QString payeeId;
    QString checkNumber;
    std::optional<TransactionType> type;
    std::optional<double> amount;
    Account account;
};

struct Statement {
    Account account;
    std::optional<double> balance;
};

struct Reading {
    std::vector<Transaction> transactions;
    std::vector<Statement> statements;
};

int transactionRead(const OfxTransactionData data, void* context)
{
    Transaction t;
    t.fitid = text(data.fi_id, data.fi_id_valid);
    t.name = text(data.name, data.name_valid);
    t.memo = text(data.memo, data.memo_valid);
    t.payeeId = text(data.payee_id, data.payee_id_valid);
    t.checkNumber = text(data.check_number, data.check_number_valid);
    if (data.transactiontype_valid)
        t.type = data.transactiontype;
    if (data.amount_valid)
        t.amount = data.amount;
    t.account = accountOf(data.account_id, data.account_id_valid, data.account_ptr);
    static_cast<Reading*>(context)->transactions.push_back(std::move(t));
    return 0;
}

int statementRead(const OfxStatementData data, void* context)
{
    Statement s;
    s.account = accountOf(data.account_id, data.account_id_valid, data.account_ptr);
    if (data.ledger_balance_valid)
        s.balance = data.ledger_balance;
    static_cast<Reading*>(context)->statements.push_back(std::move(s));
    return 0;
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

// "line n: <reason>" of the parser's first complaint, else of libofx's own first one.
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

// A text of the file (in its own encoding, with SGML's character entities) as a string.
QString fileText(const QByteArray& bytes)
{
    QString s = decodeStatementText(bytes);
    s.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&apos;"), QLatin1String("'"));
    return s.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

const char* typeName(TransactionType type)
{
    static const char* const names[] = {"CREDIT", "DEBIT",   "INT",  "DIV",       "FEE",         "SRVCHG",
                                        "DEP",    "ATM",     "POS",  "XFER",      "CHECK",       "PAYMENT",
                                        "CASH",   "DIRECTDEP", "DIRECTDEBIT", "REPEATPMT", "OTHER"};
    return size_t(type) < std::size(names) ? names[type] : "OTHER";
}

// NAME, else MEMO; else, with a remark, what else says who or what the transaction was; else
// nothing.
void describe(ImportRow& row, const Transaction& t, const OfxTransactionText* own)
{
    row.description = t.name.isEmpty() ? t.memo : t.name;
    if (!row.description.isEmpty())
        return;
    const QString payee = own && own->payee ? fileText(*own->payee).trimmed() : QString();
    const std::pair<QString, const char*> others[] = {
        {payee, "the payee"},
        {t.payeeId.isEmpty() ? QString() : QStringLiteral("Payee ") + t.payeeId, "the payee's identifier"},
        {t.checkNumber.isEmpty() ? QString() : QStringLiteral("Check ") + t.checkNumber, "the check number"},
        {t.type ? QString::fromLatin1(typeName(*t.type)) : QString(), "the transaction type"},
    };
    for (const auto& [description, what] : others)
        if (!description.isEmpty()) {
            row.description = description;
            row.remark = QStringLiteral("no NAME or MEMO: described by %1").arg(QLatin1String(what));
            return;
        }
}

// Why the transaction cannot be taken as libofx read it, checked against its own text; empty
// when it can.
QString problemOf(const Transaction& t, const OfxTransactionText* own)
{
    if (!own)
        return QStringLiteral("the transaction is not found in the file's text");
    if (!own->finished)
        return QStringLiteral("the transaction's end tag is missing");
    if (!own->amount)
        return QStringLiteral("the transaction has no TRNAMT");
    if (!own->posted)
        return QStringLiteral("the transaction has no DTPOSTED");
    if (!ofxDay(*own->posted).isValid())
        return QStringLiteral("DTPOSTED '%1' is not a date").arg(QString::fromLatin1(*own->posted));
    if (!isOfxAmount(*own->amount) || !t.amount)
        return QStringLiteral("TRNAMT '%1' is not an amount").arg(QString::fromLatin1(*own->amount));
    if (own->name && !own->name->isEmpty() && t.name.isEmpty())
        return QStringLiteral("NAME '%1' did not read").arg(fileText(*own->name));
    if (own->memo && !own->memo->isEmpty() && t.memo.isEmpty())
        return QStringLiteral("MEMO '%1' did not read").arg(fileText(*own->memo));
    return {};
}

// The text of each transaction: the first one not taken with its FITID (for one without, the
// first one not taken without). libofx reports the transactions of a damaged file out of order.
std::vector<const OfxTransactionText*> pairTexts(const std::vector<Transaction>& transactions,
                                                 const std::vector<OfxTransactionText>& texts)
{
    QHash<QByteArray, std::deque<size_t>> byFitid;
    for (size_t i = 0; i < texts.size(); ++i)
        byFitid[texts[i].fitid.value_or(QByteArray())].push_back(i);
    std::vector<bool> taken(texts.size(), false);
    std::vector<const OfxTransactionText*> paired;
    paired.reserve(transactions.size());
    for (const Transaction& t : transactions) {
        const QByteArray fitid = t.fitid.toUtf8();
        std::optional<size_t> found;
        const auto it = byFitid.find(fitid);
        if (it != byFitid.end() && !it->empty()) {
            found = it->front();
            it->pop_front();
        } else if (fitid.size() == OFX_FITID_LENGTH - 1) {
            // libofx keeps only the first bytes of a longer one.
            for (size_t i = 0; i < texts.size() && !found; ++i)
                if (!taken[i] && texts[i].fitid && texts[i].fitid->startsWith(fitid))
                    found = i;
        }
        if (found)
            taken[*found] = true;
        paired.push_back(found ? &texts[*found] : nullptr);
    }
    return paired;
}

// The row shows what reads of a transaction that fails too, so the person can tell which it is.
ImportRow rowOf(const Transaction& t, const OfxTransactionText* own)
{
    ImportRow row;
    if (own && own->posted)
        row.day = ofxDay(*own->posted);
    if (row.day.isValid())
        row.date = dateText(row.day);
    describe(row, t, own);
    row.problem = problemOf(t, own);
    if (row.converts() && row.description.isEmpty())
        row.problem = QStringLiteral("the transaction has neither NAME nor MEMO");
    if (!row.converts()) {
        row.remark.clear();
        return row;
    }
    row.signedAmount = *t.amount;
    storeAmount(row, *t.amount, true);
    return row;
}

// The account whose lines are the statement's: the first card account, or, without one, the
// first account.
Account chosenAccount(const Reading& reading)
{
    const auto card = std::find_if(reading.transactions.begin(), reading.transactions.end(),
                                   [](const Transaction& t) { return t.account.card; });
    if (card != reading.transactions.end())
        return card->account;
    if (!reading.transactions.empty())
        return reading.transactions.front().account;
    return {};
}

// The issuer's balance of the account from its statement, checked against the file's text of
// that statement (libofx reads BALAMT as it reads TRNAMT).
std::optional<IssuerBalance> balanceOf(const Reading& reading, const Account& account, const QByteArray& bytes)
{
    const std::vector<OfxBalanceText> texts = balanceTexts(bytes);
    for (size_t s = 0; s < reading.statements.size(); ++s) {
        const Statement& statement = reading.statements[s];
        if (statement.account.id != account.id || !statement.balance)
            continue;
        IssuerBalance balance;
        balance.amount = *statement.balance;
        // Statements are reported in the file's order, each at its end.
        const OfxBalanceText* own = s < texts.size() ? &texts[s] : nullptr;
        if (!own || !own->amount || own->account != account.number.toUtf8())
            balance.problem = QStringLiteral("its BALAMT is not found in the file's text");
        else if (!isOfxAmount(*own->amount))
            balance.problem = QStringLiteral("BALAMT '%1' is not an amount").arg(QString::fromLatin1(*own->amount));
        if (own && own->asOf)
            balance.asOf = ofxDay(*own->asOf);
        return balance;
    }
    return {};
}

} // namespace

OfxFile readOfx(const QString& path, const QByteArray& bytes)
{

    QString unloadable;
    const platform::OfxLibrary* library = platform::ofxLibrary(unloadable);
    if (!library)
        throw ImportError(QStringLiteral("Cannot import '%1': %2").arg(path, unloadable));
    const platform::OfxLibrary& ofx = *library;
    Reading reading;
    int result = 0;
    QString messages;
    {
        StderrCapture capture;
        if (!capture.error().isEmpty())
            throw ImportError(QStringLiteral("Cannot create a scratch file: %1").arg(capture.error()));
        LibofxContextPtr context = ofx.newContext();
        ofx.setTransactionCallback(context, transactionRead, &reading);
        ofx.setStatementCallback(context, statementRead, &reading);
        result = ofx.processFile(context, QFile::encodeName(path).constData(), OFX);
        ofx.freeContext(context);
        messages = capture.text();
    }
    OfxFile read;
    if (result != 0) {
        read.damage = firstComplaint(messages, headerLines(bytes));
        if (reading.transactions.empty())
            throw ImportError(QStringLiteral("Cannot import '%1': %2").arg(path, read.damage));
    }
    const std::vector<OfxTransactionText> texts = transactionTexts(bytes);
    const std::vector<const OfxTransactionText*> paired = pairTexts(reading.transactions, texts);
    // A file may hold the statements of several accounts, such as a bank's download of a current
    // account and its card: the lines of the others are marked.
    const Account chosen = chosenAccount(reading);
    read.rows.reserve(reading.transactions.size());
    for (size_t i = 0; i < reading.transactions.size(); ++i) {
        const Transaction& t = reading.transactions[i];
        ImportRow row = rowOf(t, paired[i]);
        if (t.account.id != chosen.id)
            row.otherAccount = t.account.shown();
        read.rows.push_back(std::move(row));
    }
    read.balance = balanceOf(reading, chosen, bytes);
    return read;
}

} // namespace tarvo

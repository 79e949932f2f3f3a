#include "OfxText.h"

#include <QRegularExpression>
#include <QString>

namespace tarvo {

namespace {

// The bytes as Latin-1 text: one character per byte, so positions and tags stay as they are.
QString latin(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

// An element holding a text (SGML writes no end tag after it).
class Element {
public:
    explicit Element(const char* name)
        : m_tag(QStringLiteral("<%1>[ \\t]*([^<\\r\\n]*)").arg(QLatin1String(name)),
                QRegularExpression::CaseInsensitiveOption)
    {
    }
    // The text of the first one in the part.
    std::optional<QByteArray> in(QStringView part) const
    {
        const QRegularExpressionMatch m = m_tag.match(part);
        if (!m.hasMatch())
            return {};
        return m.captured(1).trimmed().toLatin1();
    }

private:
    QRegularExpression m_tag;
};

// The part from the end of the start tag found by m to the element's end tag, or else to next.
QStringView bodyOf(const QString& text, const QRegularExpressionMatch& m, qsizetype next, bool* finished = nullptr)
{
    const QString end = QStringLiteral("</%1>").arg(m.captured(1));
    const qsizetype from = m.capturedEnd();
    // Only up to the next one: a file without end tags is not searched to its end each time.
    const QStringView part = QStringView(text).sliced(from, next - from);
    const qsizetype close = part.indexOf(end, 0, Qt::CaseInsensitive);
    if (finished)
        *finished = close >= 0;
    return close >= 0 ? part.first(close) : part;
}

// The start tags of the elements named, in file order.
QList<QRegularExpressionMatch> startTags(const QString& text, const char* names)
{
    const QRegularExpression tag(QStringLiteral("<(%1)>").arg(QLatin1String(names)),
                                 QRegularExpression::CaseInsensitiveOption);
    QList<QRegularExpressionMatch> found;
    for (const QRegularExpressionMatch& m : tag.globalMatch(text))
        found << m;
    return found;
}

} // namespace

std::vector<OfxTransactionText> transactionTexts(const QByteArray& bytes)
{
    // The elements libofx reports a transaction for.
    const QString text = latin(bytes);
    const QList<QRegularExpressionMatch> starts =
        startTags(text, "STMTTRN|BUYDEBT|BUYMF|BUYOPT|BUYOTHER|BUYSTOCK|CLOSUREOPT|INCOME|INVEXPENSE|JRNLFUND|"
                        "JRNLSEC|MARGININTEREST|REINVEST|RETOFCAP|SELLDEBT|SELLMF|SELLOPT|SELLOTHER|SELLSTOCK|"
                        "SPLIT|TRANSFER");
    static const QRegularExpression payeeElement(QStringLiteral("<PAYEE>.*?(</PAYEE>|$)"),
                                                 QRegularExpression::CaseInsensitiveOption
                                                     | QRegularExpression::DotMatchesEverythingOption);
    static const Element fitid("FITID"), amount("TRNAMT"), posted("DTPOSTED"), name("NAME"), memo("MEMO");
    std::vector<OfxTransactionText> found;
    found.reserve(size_t(starts.size()));
    int line = 1;
    qsizetype counted = 0;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const QRegularExpressionMatch& m = starts[i];
        line += int(QStringView(text).sliced(counted, m.capturedStart() - counted).count(u'\n'));
        counted = m.capturedStart();
        OfxTransactionText t;
        t.line = line;
        const qsizetype next = i + 1 < starts.size() ? starts[i + 1].capturedStart() : text.size();
        const QStringView body = bodyOf(text, m, next, &t.finished);
        // The payee's own NAME is not the transaction's.
        const QRegularExpressionMatch payee = payeeElement.match(body);
        // Copied only to leave the payee out.
        QString withoutPayee;
        QStringView own = body;
        if (payee.hasMatch()) {
            t.payee = name.in(payee.capturedView(0));
            withoutPayee = body.toString().remove(payee.capturedStart(), payee.capturedLength());
            own = withoutPayee;
        }
        t.fitid = fitid.in(own);
        t.amount = amount.in(own);
        t.posted = posted.in(own);
        t.name = name.in(own);
        t.memo = memo.in(own);
        found.push_back(std::move(t));
    }
    return found;
}

std::vector<OfxBalanceText> balanceTexts(const QByteArray& bytes)
{
    const QString text = latin(bytes);
    const QList<QRegularExpressionMatch> starts = startTags(text, "STMTRS|CCSTMTRS|INVSTMTRS");
    static const Element account("ACCTID"), amount("BALAMT"), asOf("DTASOF");
    std::vector<OfxBalanceText> found;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const qsizetype next = i + 1 < starts.size() ? starts[i + 1].capturedStart() : text.size();
        const QStringView body = bodyOf(text, starts[i], next);
        OfxBalanceText b;
        b.account = account.in(body);
        const qsizetype ledger = body.indexOf(QLatin1String("<LEDGERBAL>"), 0, Qt::CaseInsensitive);
        if (ledger >= 0) {
            QStringView balance = body.sliced(ledger);
            const qsizetype close = balance.indexOf(QLatin1String("</LEDGERBAL>"), 0, Qt::CaseInsensitive);
            if (close >= 0)
                balance.truncate(close);
            b.amount = amount.in(balance);
            b.asOf = asOf.in(balance);
        }
        found.push_back(std::move(b));
    }
    return found;
}

bool isOfxAmount(const QByteArray& text)
{
    static const QRegularExpression amount(QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
    return amount.match(latin(text)).hasMatch();
}

QDate ofxDay(const QByteArray& text)
{
    // yyyyMMdd, then HHmm, ss and .XXX, then [offset:zone].
    static const QRegularExpression dateTime(
        QStringLiteral("^([0-9]{4})([0-9]{2})([0-9]{2})([0-9]{4}([0-9]{2}([.][0-9]{1,3})?)?)?"
                       "(\\[[+-]?[0-9]+([.][0-9]+)?(:[A-Za-z]*)?\\])?$"));
    const QRegularExpressionMatch m = dateTime.match(latin(text));
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

} // namespace tarvo

/*
 * Recognises English, German and Dutch statement vocabulary in column titles, direction values and
 * descriptions. Titles and descriptions are first reduced to lower-case words parted by single
 * blanks, then searched for the words of a fixed list. A direction value is compared whole
 * instead. Nothing is kept between calls.
 */
#include "CsvWords.h"

#include <QStringList>

namespace tarvo {

namespace {

// Lower-case words with one blank between them and one at each end: " debit amount ".
QString normalised(const QString& text)
{
    QString out(1, u' ');
    for (const QChar c : text) {
        // Digits and punctuation part words as blanks do: "Bedrag (EUR)" becomes " bedrag eur ".
        if (c.isLetter())
            out.append(c.toLower());
        else if (!out.endsWith(u' '))
            out.append(u' ');
    }
    if (!out.endsWith(u' '))
        out.append(u' ');
    return out;
}

// The rank is the word's place in the list, so the order of a list matters: "Posted Date" gets 0
// from "posted" before "date" is tried.
int rankIn(const QString& normalisedText, std::initializer_list<const char*> words)
{
    int rank = 0;
    for (const char* word : words) {
        const QString w = QString::fromUtf8(word);
        // A word of up to three letters must stand alone: "net" is not found in "Netto", which
        // goes on to "netto" and rank 8.
        const bool whole = w.size() <= 3 && !w.contains(u' ');
        if (normalisedText.contains(whole ? u' ' + w + u' ' : w))
            return rank;
        ++rank;
    }
    return -1;
}

} // namespace

// Kinds overlap, so a title can rank in several: "Fee Amount" is 2 as Amount and 0 as AmountPart.
int titleRank(const QString& title, TitleWords kind)
{
    const QString t = normalised(title);
    switch (kind) {
    case TitleWords::Date:
        return rankIn(t, {"posted", "date", "datum", "buchungstag"});
    case TitleWords::Description:
        return rankIn(t, {"description", "payee", "name", "memo", "details", "merchant", "narrative", "verwendungszweck",
                          "buchungstext", "beschreibung", "omschrijving", "naam", "empfänger", "auftraggeber"});
    case TitleWords::Amount:
        // The gross amount is the transaction's; a net one has fees or shipping taken off.
        return rankIn(t, {"gross", "brutto", "amount", "betrag", "bedrag", "umsatz", "total", "net", "netto"});
    case TitleWords::AmountPart:
        return rankIn(t, {"fee", "fees", "shipping", "postage", "tax", "vat", "tip", "discount", "balance", "saldo",
                          "kontostand", "gebühr", "kosten", "rate", "exchange"});
    case TitleWords::Charge:
        return rankIn(t, {"debit", "withdrawal", "paid out", "money out", "charge", "soll", "af", "dr"});
    case TitleWords::Credit:
        return rankIn(t, {"credit", "deposit", "paid in", "money in", "payment", "haben", "bij", "cr"});
    case TitleWords::Direction:
        return rankIn(t, {"type", "indicator", "direction"});
    }
    return -1;
}

// Whole values only, as "d" or "s" would be found inside many words.
int directionOf(const QString& value)
{
    static const QStringList charges{"debit", "dr", "d", "soll", "s", "af"};
    static const QStringList credits{"credit", "cr", "c", "haben", "h", "bij"};
    const QString v = value.trimmed().toLower();
    return charges.contains(v) ? 1 : credits.contains(v) ? -1 : 0;
}

bool readsAsPayment(const QString& description)
{
    // At the start of a word: "Kartenzahlung" is a purchase by card, "PREPAYMENTS LTD" a shop.
    const QString text = normalised(description);
    // Only the start of the word is fixed, so "Payments" and "Refunded" count too.
    for (const char* word : {"payment", "thank you", "autopay", "auto pay", "refund", "zahlung", "gutschrift", "betaling"})
        if (text.contains(u' ' + QString::fromUtf8(word)))
            return true;
    return false;
}

} // namespace tarvo

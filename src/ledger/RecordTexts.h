#pragma once

#include "db/Node.h"

#include <QDate>
#include <QString>
#include <QUtf8StringView>

namespace tarvo {

// The stored texts of the records as the lists show them, for windows that read many records
// at once and must not stop at one that lacks an attribute: a missing attribute reads as the
// empty text here.
enum class TransactionField { Date, Description, Charge, Credit };

// A transaction's text as the document holds it (UTF-8), without making a QString of it; valid
// as long as the node.
QUtf8StringView storedText(Node transaction, TransactionField field);
QString transactionText(Node transaction, TransactionField field);
// All four at once, in one pass over the attributes: what a reading of every transaction uses.
struct StoredTransaction {
    QUtf8StringView texts[4]; // by TransactionField
    QUtf8StringView operator[](TransactionField field) const { return texts[int(field)]; }
};
StoredTransaction storedTexts(Node transaction);

QString userName(Node user);
QString cardName(Node card);
// "<start> to <end>", a statement's period as the lists, the marks and the change names write it.
QString periodText(const QString& start, const QString& end);
QString periodText(Node statement);
// The start of a statement's period; invalid when it does not read.
QDate periodStart(Node statement);

} // namespace tarvo

#pragma once

#include "ImportRow.h"
#include "IssuerBalance.h"

#include <QString>
#include <optional>

namespace tarvo {

// An OFX 1.x (SGML), OFX 2.x (XML) or QFX file as read through libofx.
struct OfxFile {
    // The transactions in the order libofx reports them. Each is checked against its own text in
    // the file (found by its FITID, else in turn): DTPOSTED gives the day the file writes,
    // whatever hour and time zone follow it; TRNAMT the amount, negative a charge, positive a
    // credit (signedAmount holds it as written). A transaction whose element lacks a TRNAMT or a
    // DTPOSTED, whose texts do not read, whose end tag is missing or whose texts libofx lost
    // fails with the reason; the others are read whatever is wrong elsewhere in the file. NAME
    // gives the description, else MEMO, else the payee, the check number or the transaction
    // type, with a remark saying so.
    ImportRows rows;
    // "line n: <reason>" of a file libofx read only in part; empty for a sound file.
    QString damage;
    // The issuer's balance of the statement's account, when the file states one.
    std::optional<IssuerBalance> balance;
};

// A file from which libofx read no transaction at all while reporting an error is an
// ImportError naming the file and the line where parsing failed. bytes are the file's, read
// beforehand; libofx reads the file itself.
OfxFile readOfx(const QString& path, const QByteArray& bytes);

} // namespace tarvo

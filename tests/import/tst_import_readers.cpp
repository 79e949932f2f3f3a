// Reading card issuers' files (CSV, OFX, QFX) into rows, marking them against a statement,
// appending them, and writing a statement as CSV.
#include "Attributes.h"
#include "ImportErrorText.h"
#include "TestFolder.h"
#include "db/Document.h"
#include "db/Error.h"
#include "import/CsvExport.h"
#include "import/CellGuard.h"
#include "import/CsvImport.h"
#include "import/CsvParser.h"
#include "import/ImportError.h"
#include "import/ImportMarks.h"
#include "import/ImportSource.h"
#include "import/IssuerBalance.h"
#include "import/QifImport.h"
#include "import/StatementImport.h"
#include "import/TextDecoding.h"
#include "records/AmountText.h"
#include "records/DateText.h"

#include <QtTest>

using namespace tarvo;

// The number style and the date order are columns of the tables below, which QTest holds by meta
// type.
Q_DECLARE_METATYPE(NumberStyle)
Q_DECLARE_METATYPE(DateOrder)

namespace {

// The path of a sample file. FIXTURES is set by the build and must be a string literal, since it
// is joined with "/" by the compiler.
QString fixture(const char* name)
{
    return QStringLiteral(FIXTURES "/") + QLatin1String(name);
}

// Records as "line:field|field" texts, one per record; "line*:" where a quote inside a field
// was read as a letter.
QStringList shown(const std::vector<CsvRecord>& records)
{
    QStringList out;
    for (const CsvRecord& r : records)
        out << QString::number(r.line) + (r.strayQuote ? QStringLiteral("*:") : QStringLiteral(":")) + r.fields.join(u'|');
    return out;
}

// Rows as "date|description|charge|credit" or "line n: problem".
QStringList shown(const ImportRows& rows)
{
    // A row that converts is shown by its values, one that does not by its line and problem alone.
    // Marks such as otherAccount or remark are left out, so the tests that need them look at the
    // rows themselves.
    QStringList out;
    for (const ImportRow& r : rows)
        out << (r.converts() ? QStringList{r.date, r.description, r.charge, r.credit}.join(u'|')
                             : QStringLiteral("line %1: %2").arg(r.line).arg(r.problem));
    return out;
}

// The bytes are used to build test tables, so a missing fixture ends the whole run at once instead
// of giving tables made from an empty file.
QByteArray fixtureBytes(const char* name)
{
    QFile f(fixture(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", name);
    return f.readAll();
}

// A statement for 05/24/2007 to 06/23/2007 (or the period given) holding the given transactions.
struct StatementDoc {
    // The defaults give an empty statement with an opening balance of 0.00. Year stays 2007
    // whatever period is given.
    explicit StatementDoc(const QByteArray& transactions = {}, const QByteArray& start = "05/24/2007",
                          const QByteArray& end = "06/23/2007", const QByteArray& opening = "0.00")
    {
        // Nothing is escaped on the way in: descriptions with quotes, tabs or line breaks are
        // written by the callers as entities such as &quot; and &#10;.
        doc.openBytes("<Database><User_Table><User User_Name=\"U\"><ccd Ccd_Name=\"C\" Ccd_Provider=\"\">"
                      "<Statements Start_Date=\"" + start + "\" End_Date=\"" + end + "\" Year=\"2007\" "
                      "Opening_Balance=\"" + opening + "\">"
                          + transactions + "</Statements></ccd></User></User_Table></Database>",
                      QStringLiteral("test"));
    }
    // The Statements node, four levels of first children below the root. It is part of doc and is
    // used while the StatementDoc lives.
    Node statement() const { return doc.root().child(0).child(0).child(0).child(0); }
    Document doc;
};

} // namespace

class TestImportReaders : public QObject {
    Q_OBJECT
private slots:
    void csvRecords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QStringList>("records");
        const QString comma = QStringLiteral(",");
        QTest::newRow("plain") << "a,b,c\r\n1,2,3\r\n" << comma << QStringList{"1:a|b|c", "2:1|2|3"};
        QTest::newRow("no final line break") << "a,b\n1,2" << comma << QStringList{"1:a|b", "2:1|2"};
        QTest::newRow("bare CR ends records") << "a\r1\r" << comma << QStringList{"1:a", "2:1"};
        QTest::newRow("empty fields") << ",,\n" << comma << QStringList{"1:||"};
        QTest::newRow("empty lines skipped, lines still counted") << "a\n\n\r\nb\n" << comma
                                                                   << QStringList{"1:a", "4:b"};
        QTest::newRow("quoted delimiter") << "\"x,y\",z\n" << comma << QStringList{"1:x,y|z"};
        QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\"\n" << comma << QStringList{"1:say \"hi\""};
        QTest::newRow("quoted line breaks kept and counted") << "\"one\r\ntwo\nthree\",x\nnext\n" << comma
                                                             << QStringList{"1:one\r\ntwo\nthree|x", "4:next"};
        QTest::newRow("empty quoted field") << "\"\",a\n" << comma << QStringList{"1:|a"};
        // Inside quotes two quotes stand for one: \"\"\"a\"\"\" gives \"a\" with its quotes,
        // \"\"\"\" gives a single quote, and four quotes between x and y give two.
        QTest::newRow("doubled quotes at both ends and alone") << "\"\"\"a\"\"\",\"\"\"\",\"x\"\"\"\"y\"\n" << comma
                                                               << QStringList{"1:\"a\"|\"|x\"\"y"};
        // Blanks next to a delimiter belong to the field and are not trimmed at this stage.
        QTest::newRow("spaces are data") << " a , b \n" << comma << QStringList{"1: a | b "};
        QTest::newRow("semicolon") << "a;b,c\n" << QStringLiteral(";") << QStringList{"1:a|b,c"};
        QTest::newRow("tab") << "a\tb\n" << QStringLiteral("\t") << QStringList{"1:a|b"};
        QTest::newRow("quoted last field at end of text") << "a,\"b\"" << comma << QStringList{"1:a|b"};
        QTest::newRow("nothing") << "" << comma << QStringList{};
        // A quote opens a quoted field just at the field's start. In 5\" SCREEN \"HD\" the field
        // begins with a digit, so its three quotes are letters and the record gets the "*" mark.
        QTest::newRow("quote inside an unquoted field is a letter")
            << "a\r\n09/05/2021,JOE\"S PIZZA,-12.50\r\n09/06/2021,5\" SCREEN \"HD\",1\r\nb\n" << comma
            << QStringList{"1:a", "2*:09/05/2021|JOE\"S PIZZA|-12.50", "3*:09/06/2021|5\" SCREEN \"HD\"|1", "4:b"};
        // The stray quote opens nothing, so the comma after it still divides the fields.
        QTest::newRow("quote inside an unquoted field, delimiter after it")
            << "x\"y,z\n" << comma << QStringList{"1*:x\"y|z"};
    }
    void csvRecords()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(QStringList, records);
        // delimiter is a text in the table for ease of writing; its first character is what the
        // parser takes.
        QCOMPARE(shown(parseCsv(text, delimiter.front())), records);
    }

    void csvSyntaxErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("quote never closed") << "a\n\"b\nc\n" << "line 2: a quoted field is not closed";
        QTest::newRow("text after closing quote") << "a\nb\n\"c\"d\n" << "line 3: text after the closing quote of a field";
        QTest::newRow("line after a quoted line break") << "\"a\nb\"\n\"c\"x\n"
                                                        << "line 3: text after the closing quote of a field";
    }
    void csvSyntaxErrors()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QCOMPARE(importError([&] { parseCsv(text, u','); }), error);
    }

    void delimiterDetected_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        // The first line decides: the semicolon in the line below it plays no part.
        QTest::newRow("comma") << "Date,Description,Amount\n1;2\n" << ",";
        QTest::newRow("semicolon") << "Date;Description;Amount\n1,2\n" << ";";
        QTest::newRow("tab") << "Date\tDescription\tAmount" << "\t";
        // Commas within quotes are passed over. Outside them the line has one semicolon and no
        // comma, so the semicolon wins.
        QTest::newRow("quoted commas do not count") << "\"a,b,c\";d\n" << ";";
        // With no delimiter to be found the comma is the answer, and the text reads as one column.
        QTest::newRow("one column") << "Date\n" << ",";
    }
    void delimiterDetected()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QCOMPARE(QString(detectDelimiter(text)), delimiter);
    }

    // Amounts are read strictly in one of two styles, so that a text of the other style is refused
    // instead of being read as a different amount.
    void amountsRead_data()
    {
        QTest::addColumn<NumberStyle>("style");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored"); // format_uang of the value, "" for refused
        const auto point = NumberStyle::DecimalPoint;
        const auto comma = NumberStyle::DecimalComma;
        QTest::newRow("point plain") << point << "1234.56" << "1,234.56";
        QTest::newRow("point grouped") << point << "1,234,567.8" << "1,234,567.80";
        QTest::newRow("point negative") << point << "-36.00" << "-36.00";
        QTest::newRow("point parentheses") << point << "(12.5)" << "-12.50";
        QTest::newRow("point currency") << point << "-$5.00" << "-5.00";
        QTest::newRow("point blanks") << point << "  7 " << "7.00";
        QTest::newRow("point leading fraction") << point << ".5" << "0.50";
        // Read loosely, "12,50" would become 1250. A comma in this style divides groups of three
        // digits, so two digits after it are refused, as is "1,23.00" below.
        QTest::newRow("point, comma decimals refused") << point << "12,50" << "";
        QTest::newRow("point, two points refused") << point << "1.2.3" << "";
        QTest::newRow("point, bad grouping refused") << point << "1,23.00" << "";
        QTest::newRow("comma plain") << comma << "12,50" << "12.50";
        QTest::newRow("comma grouped") << comma << "1.234,56" << "1,234.56";
        // A sign has to come before the currency sign: "€-3,1" is refused, while "-€3,1" in the
        // next row reads as -3.10.
        QTest::newRow("comma euro") << comma << "€-3,1" << "";
        QTest::newRow("comma sign then euro") << comma << "-€3,1" << "-3.10";
        // The currency sign may also follow the number, with or without a blank between, but not
        // stand on both sides as in "€12,50€".
        QTest::newRow("comma euro after, with a blank") << comma << "1.234,56 €" << "1,234.56";
        QTest::newRow("comma euro after, negative") << comma << "-12,50€" << "-12.50";
        QTest::newRow("comma euro before, with a blank") << comma << "€ 12,50" << "12.50";
        // Parentheses make the amount negative, and the currency sign may be inside them. A minus
        // within them, as in "(-1)", is refused because it would be negative twice.
        QTest::newRow("comma euro after, in parentheses") << comma << "(12,50 €)" << "-12.50";
        QTest::newRow("point pound after, no-break blank") << point << "7.25\u00a0£" << "7.25";
        QTest::newRow("comma euro before and after refused") << comma << "€12,50€" << "";
        QTest::newRow("comma euro then more refused") << comma << "12,50 € x" << "";
        QTest::newRow("comma, point decimals refused") << comma << "1,234.56" << "";
        QTest::newRow("empty refused") << point << "" << "";
        QTest::newRow("sign alone refused") << point << "-" << "";
        QTest::newRow("letters refused") << point << "abc" << "";
        QTest::newRow("exponent refused") << point << "1e3" << "";
        QTest::newRow("sign and parentheses refused") << point << "(-1)" << "";
        QTest::newRow("unclosed parenthesis refused") << point << "(1" << "";
        // Digits of other scripts are refused, although Unicode counts them as digits.
        QTest::newRow("non-ASCII digits refused") << point << "١٢" << "";
    }
    void amountsRead()
    {
        QFETCH(NumberStyle, style);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        // Both outcomes are checked. An amount that reads is compared in its stored form; one that
        // is refused must have an empty expectation and be quoted in the message. A text that
        // reads although "" is expected fails in the first comparison.
        try {
            QCOMPARE(format_uang(readAmount(text, style)), stored);
        } catch (const ConversionError& e) {
            QVERIFY2(stored.isEmpty(), qPrintable(e.message()));
            QCOMPARE(e.message(), QStringLiteral("'%1' is not an amount").arg(text));
        }
    }

    // Dates are read in a given order and compared in the stored form, month/day/year with
    // two-digit day and month.
    void datesRead_data()
    {
        QTest::addColumn<DateOrder>("order");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        const auto mdy = DateOrder::MonthDayYear;
        const auto dmy = DateOrder::DayMonthYear;
        const auto ymd = DateOrder::YearMonthDay;
        // The same text is read as May 4 here and as April 5 two rows below, so the order has to
        // be known before a date is read.
        QTest::newRow("M/d/yyyy") << mdy << "5/4/2007" << "05/04/2007";
        QTest::newRow("MM/dd/yyyy") << mdy << "12/31/2007" << "12/31/2007";
        QTest::newRow("d/M/yyyy") << dmy << "5/4/2007" << "04/05/2007";
        QTest::newRow("d.M.yyyy") << dmy << "24.05.2007" << "05/24/2007";
        QTest::newRow("d-M-yyyy") << dmy << "24-05-2007" << "05/24/2007";
        QTest::newRow("yyyy-MM-dd") << ymd << "2007-05-24" << "05/24/2007";
        QTest::newRow("mixed separators refused") << dmy << "24.05/2007" << "";
        QTest::newRow("month 13 refused") << mdy << "13/01/2007" << "";
        QTest::newRow("30 February refused") << dmy << "30/02/2008" << "";
        // Two digits do not say which century is meant, so they are refused. The QIF reader has
        // rules of its own for such years.
        QTest::newRow("two-digit year refused") << mdy << "5/4/07" << "";
        QTest::newRow("wrong order refused") << ymd << "05/24/2007" << "";
        // A time of day may follow the date. It is left out of the result but must itself be a
        // valid time, as the rows from "hour alone" to "text behind" show.
        QTest::newRow("time behind") << ymd << "2007-05-24 10:00" << "05/24/2007";
        QTest::newRow("time with seconds") << ymd << "2021-09-05 11:32:41" << "09/05/2021";
        // The Z for UTC does not move the day: 23:59 stays on September 5.
        QTest::newRow("time after T, fraction, Z") << ymd << "2021-09-05T23:59:60.125Z" << "09/05/2021";
        QTest::newRow("time with PM") << mdy << "9/5/2021 2:05 PM" << "09/05/2021";
        QTest::newRow("time after day first") << dmy << "05.09.2021 00:00" << "09/05/2021";
        QTest::newRow("hour alone refused") << ymd << "2007-05-24 10" << "";
        QTest::newRow("hour 24 refused") << ymd << "2007-05-24 24:00" << "";
        QTest::newRow("minute 60 refused") << ymd << "2007-05-24 10:60" << "";
        QTest::newRow("one-digit minute refused") << ymd << "2007-05-24 10:5" << "";
        QTest::newRow("text behind refused") << ymd << "2007-05-24 noon" << "";
        QTest::newRow("time without blank refused") << ymd << "2007-05-2410:00" << "";
        // Eight digits in a row are split as four, two and two. Seven are refused, since "2021095"
        // could be divided in more than one way.
        QTest::newRow("yyyyMMdd") << ymd << "20210905" << "09/05/2021";
        QTest::newRow("yyyyMMdd with time") << ymd << "20210905 11:32" << "09/05/2021";
        QTest::newRow("yyyy.MM.dd") << ymd << "2021.09.05" << "09/05/2021";
        QTest::newRow("yyyy/MM/dd") << ymd << "2021/9/5" << "09/05/2021";
        QTest::newRow("seven digits refused") << ymd << "2021095" << "";
        QTest::newRow("yyyyMMdd, 31 September refused") << ymd << "20210931" << "";
        QTest::newRow("year first, mixed separators refused") << ymd << "2021.09-05" << "";
        QTest::newRow("dd.MM.yyyy") << dmy << "05.09.2021" << "09/05/2021";
        // Month names are read as short or full forms, whatever their case, in English, German and
        // Dutch, with blanks, hyphens or points between the parts.
        QTest::newRow("day, month name, year") << dmy << "05 Sep 2021" << "09/05/2021";
        QTest::newRow("day, full month name") << dmy << "5 September 2021" << "09/05/2021";
        QTest::newRow("day-Mon-year") << dmy << "05-SEP-2021" << "09/05/2021";
        QTest::newRow("German, points") << dmy << "5. Sep. 2021" << "09/05/2021";
        QTest::newRow("German month name") << dmy << "1. März 2021" << "03/01/2021";
        QTest::newRow("Dutch month name") << dmy << "14 mei 2021" << "05/14/2021";
        QTest::newRow("month name, day, comma, year") << mdy << "Sep 5, 2021" << "09/05/2021";
        QTest::newRow("month name, day, year") << mdy << "Sept 05 2021 11:32:41" << "09/05/2021";
        QTest::newRow("Mon-day-year") << mdy << "Dec-31-2021" << "12/31/2021";
        // A month name makes the date plain to a reader, yet it must still stand where the order
        // expects it. That is what lets the form of a file's dates reveal their order.
        QTest::newRow("day first with month name refused month first") << mdy << "05 Sep 2021" << "";
        QTest::newRow("month name first refused day first") << dmy << "Sep 5, 2021" << "";
        QTest::newRow("unknown month name refused") << dmy << "05 Sop 2021" << "";
        QTest::newRow("month name, mixed separators refused") << dmy << "05-Sep 2021" << "";
        QTest::newRow("month name, 31 September refused") << dmy << "31 Sep 2021" << "";
        QTest::newRow("empty refused") << mdy << "" << "";
    }
    void datesRead()
    {
        QFETCH(DateOrder, order);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        // As with the amounts: a date that reads must give the stored form, and one that is
        // refused must have been expected to be and be quoted in the error.
        try {
            QCOMPARE(dateText(dateFromText(text, order)), stored);
        } catch (const ConversionError& e) {
            QVERIFY2(stored.isEmpty(), qPrintable(e.message()));
            QCOMPARE(e.message(), QStringLiteral("'%1' is not a date").arg(text));
        }
    }

    void dateOrdersPossible()
    {
        using O = QList<DateOrder>;
        // With no number above 12 both orders fit, and month first is listed before day first.
        QCOMPARE(possibleDateOrders({"05/06/2007", "06/05/2007"}), (O{DateOrder::MonthDayYear, DateOrder::DayMonthYear}));
        // The 24 cannot be a month, so one date settles the order for the whole column.
        QCOMPARE(possibleDateOrders({"05/06/2007", "05/24/2007"}), O{DateOrder::MonthDayYear});
        // Empty cells are passed over and do not rule any order out.
        QCOMPARE(possibleDateOrders({"24/05/2007", "", "01/06/2007"}), O{DateOrder::DayMonthYear});
        QCOMPARE(possibleDateOrders({"2007-05-24"}), O{DateOrder::YearMonthDay});
        // A text that is no date in any order leaves nothing to choose from.
        QCOMPARE(possibleDateOrders({"yesterday"}), O{});
        QCOMPARE(possibleDateOrders({"05.09.2021", "13.09.2021 08:00"}), O{DateOrder::DayMonthYear});
        // The position of the month name settles the order even where the day is 12 or less.
        QCOMPARE(possibleDateOrders({"05 Sep 2021", "5 Oct 2021"}), O{DateOrder::DayMonthYear});
        QCOMPARE(possibleDateOrders({"Sep 5, 2021"}), O{DateOrder::MonthDayYear});
        QCOMPARE(possibleDateOrders({"20210905", "2021-09-05 11:32:41"}), O{DateOrder::YearMonthDay});
    }

    void numberStyleDetected()
    {
        QCOMPARE(detectNumberStyle({"1,234.56", "-3"}), NumberStyle::DecimalPoint);
        // "1.234" could be a number in either style, but "12,50" is an amount only with a decimal
        // comma.
        QCOMPARE(detectNumberStyle({"1.234", "12,50"}), NumberStyle::DecimalComma);
        // Where nothing tells the styles apart, the decimal point is assumed.
        QCOMPARE(detectNumberStyle({"100", ""}), NumberStyle::DecimalPoint);
    }

    // Bytes that are valid UTF-8 are read as such, with a byte order mark removed; others are read
    // as windows-1252.
    void textDecoded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("Caf\xc3\xa9 \xe2\x82\xac") << QStringLiteral("Café €");
        // The literal is split after the mark because the "Da" of "Date" are hexadecimal digits
        // and would be taken into the escape before them.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbf" "Date") << QStringLiteral("Date");
        QTest::newRow("windows-1252") << QByteArray("Caf\xe9 \x80 \x93q\x94 \x9f") << QStringLiteral("Café € “q” Ÿ");
        // windows-1252 gives the byte 0x81 no character. It is kept as the control character of
        // the same number, so no byte is lost and decoding does not fail.
        QTest::newRow("windows-1252 unassigned byte") << QByteArray("\x81\xff") << QStringLiteral("\u0081ÿ");
    }
    void textDecoded()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeStatementText(bytes), text);
    }

    void layoutGuessed_data()
    {
        QTest::addColumn<QString>("header"); // and lines below it
        QTest::addColumn<QList<int>>("columns"); // date, description, amount, charge, credit, debit/credit
        // Stands for a column that the layout does not have.
        const int n = CsvLayout::none;
        QTest::newRow("signed amount") << "Date,Description,Amount" << QList<int>{0, 1, 2, n, n, n};
        QTest::newRow("separate columns") << "Charge,Credit,Description,Date" << QList<int>{3, 2, n, 0, 1, n};
        // Of two date columns the first is taken. Payee serves as the description, and Debit and
        // Credit are the charge and credit columns.
        QTest::newRow("bank words") << "Posted Date,Payee,Debit,Credit,Transaction Date"
                                    << QList<int>{0, 1, n, 2, 3, n};
        QTest::newRow("unknown titles") << "a,b,c" << QList<int>{n, n, n, n, n, n};
        // "Debit Amount" and "Credit Amount" both hold the word Amount, but as a pair they are
        // read as the two sides and no signed amount column is set.
        QTest::newRow("debit and credit amounts") << "Date,Description,Debit Amount,Credit Amount\n02/09/2021,X,4.85,"
                                                  << QList<int>{0, 1, n, 2, 3, n};
        QTest::newRow("withdrawal and deposit") << "Date,Memo,Withdrawal,Deposit,Running Balance"
                                                << QList<int>{0, 1, n, 2, 3, n};
        QTest::newRow("charge and payment") << "Trans. Date,Post Date,Description,Charge,Payment"
                                            << QList<int>{0, 2, n, 3, 4, n};
        QTest::newRow("money out and money in") << "Date,Description,Money Out,Money In" << QList<int>{0, 1, n, 2, 3, n};
        QTest::newRow("Dutch Af and Bij columns") << "Datum,Omschrijving,Af,Bij" << QList<int>{0, 1, n, 2, 3, n};
        // Short titles such as "Af" must be whole words. "Draft" holds those letters too, but
        // "Draft No" is not taken for a charge column.
        QTest::newRow("short words only whole") << "Date,Description,Draft No,Crate,Amount" << QList<int>{0, 1, 4, n, n, n};
        // The last column is accepted because its values say DR or CR, and because the amounts
        // beside it have no sign of their own.
        QTest::newRow("DR/CR beside an unsigned amount")
            << "Date,Details,Amount,DR/CR\n01/09/2021,SHOP,5.00,DR\n02/09/2021,PAY,9.00,CR\n"
            << QList<int>{0, 1, 2, n, n, 3};
        // The title "Type" says little; the values D and c, in either case, show that the column
        // tells the sides.
        QTest::newRow("type column of letters") << "Date,Description,Amount,Type\n09/01/2021,SHOP,5.00,D\n09/02/2021,PAY,7.00,c"
                                                << QList<int>{0, 1, 2, n, n, 3};
        // S for Soll marks a charge and H for Haben a credit.
        QTest::newRow("German Soll/Haben column")
            << "Buchungstag,Buchungstext,Umsatz,Soll/Haben\n01.09.2021,Laden,\"12,50\",S\n02.09.2021,Zins,\"0,10\",H"
            << QList<int>{0, 1, 2, n, n, 3};
        // One negative amount is enough to show that the file signs its amounts. Reading the side
        // from the last column as well would then count it twice, so no such column is set.
        QTest::newRow("a signed amount keeps its sign beside DR/CR")
            << "Date,Details,Amount,DR/CR\n01/09/2021,SHOP,-5.00,DR\n02/09/2021,PAY,9.00,CR" << QList<int>{0, 1, 2, n, n, n};
        // "Sale" names neither side, so the Type column is ignored and the amount next to it is
        // taken by its own title.
        QTest::newRow("type column of other words") << "Date,Description,Type,Amount\n09/01/2021,SHOP,Sale,5.00\n"
                                                    << QList<int>{0, 1, 3, n, n, n};
        // The gross amount is what the transaction came to, so it is preferred to the fee and the
        // net even though it comes last. Without a gross column the next row falls back to the
        // net.
        QTest::newRow("gross before fee and net") << "Date,Name,Fee,Net,Gross" << QList<int>{0, 1, 4, n, n, n};
        QTest::newRow("net when there is no gross") << "Date,Name,Shipping Amount,Fee,Net" << QList<int>{0, 1, 4, n, n, n};
        QTest::newRow("balance is no amount") << "Date,Description,Balance,Amount" << QList<int>{0, 1, 3, n, n, n};
        // "Credit Card Number" begins with the word Credit but holds card numbers, so the charge
        // column stands alone here.
        QTest::newRow("credit card number is no credit column")
            << "Date,Description,Debit,Credit Card Number\n09/01/2021,SHOP,5.00,XXXX-1234" << QList<int>{0, 1, n, 2, n, n};
        // "Update" ends in "date", but the value under it, "yes", is no date, so the column after
        // it is chosen.
        QTest::newRow("date title over no dates") << "Update,Date,Description,Amount\nyes,09/01/2021,SHOP,5.00"
                                                  << QList<int>{1, 2, 3, n, n, n};
    }
    void layoutGuessed()
    {
        QFETCH(QString, header);
        QFETCH(QList<int>, columns);
        // Titles and the values below them are parsed together, as the guess uses both. The result
        // is laid out in the order the table's second column states.
        const CsvLayout l = guessLayout(parseCsv(header, u','), u',');
        QCOMPARE((QList<int>{l.dateColumn, l.descriptionColumn, l.amountColumn, l.chargeColumn, l.creditColumn,
                             l.directionColumn}),
                 columns);
    }

    // titleRow counts records from 0, not lines, so blank lines do not count. The rows show how
    // everything below the titles is then read.
    void titleRowFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("titleRow");
        QTest::addColumn<QStringList>("rows");
        const int n = CsvLayout::none;
        QTest::newRow("titles first") << "Date,Description,Amount\n09/01/2021,A,-1\n" << 0 << QStringList{"09/01/2021|A|1.00|"};
        QTest::newRow("titles only") << "Date,Description,Amount\n" << 0 << QStringList{};
        QTest::newRow("after a preamble")
            << "Card,1234\nPeriod,09/01/2021 - 09/30/2021\nBalance,\"-1,204.17\"\n\nDate,Description,Amount\n09/01/2021,A,-1"
            << 3 << QStringList{"09/01/2021|A|1.00|"};
        // A date and an amount in a line do not make it a transaction here: the recognised titles
        // below it win, and the line counts as part of the preamble.
        QTest::newRow("preamble holding a date and an amount")
            << "As of,09/30/2021,Balance,-1204.17\nDate,Description,Amount\n09/01/2021,A,-1" << 1
            << QStringList{"09/01/2021|A|1.00|"};
        // With a transaction on the first line there are no titles, and the columns are found from
        // the values alone.
        QTest::newRow("no title row") << "09/01/2021,A,-1\n09/02/2021,B,-2\n" << n
                                      << QStringList{"09/01/2021|A|1.00|", "09/02/2021|B|2.00|"};
        // Both -1.50 and 123456 read as numbers. The one with decimals is taken as the amount,
        // whichever of the two comes first, and "A" stays the description.
        QTest::newRow("no title row, amount before a reference number")
            << "09/01/2021,-1.50,A,123456\n" << n << QStringList{"09/01/2021|A|1.50|"};
        QTest::newRow("no title row, reference number before the amount")
            << "09/01/2021,123456,A,-1.50\n" << n << QStringList{"09/01/2021|A|1.50|"};
        // A line above the first transaction is taken for the titles even if its words are not
        // known. The columns are then left open, and each row says what has to be chosen.
        QTest::newRow("unknown titles above the first transaction")
            << "Wann,Was,Wert\n09/01/2021,A,-1" << 0 << QStringList{"line 2: no date column is chosen"};
        QTest::newRow("unknown titles after a preamble")
            << "Konto 1234\nWann,Was,Wert\n09/01/2021,A,-1" << 1 << QStringList{"line 3: no date column is chosen"};
        // A line with one field cannot name three columns, so no title row is set. The line is
        // then read as a transaction and fails by itself, while the one after it still reads.
        QTest::newRow("a preamble line of one field is no title row")
            << "Printed 09/30/2021\n09/01/2021,A,-1" << n
            << QStringList{"line 1: 'Printed 09/30/2021' is not a date", "09/01/2021|A|1.00|"};
    }
    void titleRowFound()
    {
        QFETCH(QString, text);
        QFETCH(int, titleRow);
        QFETCH(QStringList, rows);
        const std::vector<CsvRecord> records = parseCsv(text, u',');
        const CsvLayout layout = guessLayout(records, u',');
        QCOMPARE(layout.titleRow, titleRow);
        // Passing the layout on to the rows checks that titleRow is also used: records up to and
        // including it must make no rows.
        QCOMPARE(shown(rowsFromCsv(records, layout)), rows);
    }

    // The sign is decided first by lines that read as payments, which are credits on a card, and
    // failing that by which sign most amounts have. The reason is the sentence shown to the
    // person.
    void signDetected_data()
    {
        QTest::addColumn<QString>("lines"); // below "Date,Description,Amount"
        QTest::addColumn<bool>("negativeIsCharge");
        QTest::addColumn<QString>("reason");
        // One amount is negative and one positive, so counting would not settle it; the positive
        // payment makes negative amounts the charges.
        QTest::newRow("payment positive") << "1/9/2021,SHOP,-5\n2/9/2021,PAYMENT THANK YOU,10\n" << true
                                          << "the line reading as a payment, \"PAYMENT THANK YOU\", is positive";
        // Where several lines read as payments, the message quotes the first of them. "Zahlung"
        // counts as one too.
        QTest::newRow("payments negative") << "1/9/2021,SHOP,5\n2/9/2021,AUTOPAY,-10\n3/9/2021,Zahlung,-1\n" << false
                                           << "the 2 lines reading as payments, as \"AUTOPAY\", are negative";
        // Three of the four amounts are positive, which by count alone would make positive amounts
        // the charges. The payments decide instead, and "REFUND X" is counted among them.
        QTest::newRow("payments outweigh the count")
            << "1/9/2021,SHOP,-1\n2/9/2021,PAYMENT,5\n3/9/2021,PAYMENT AGAIN,6\n4/9/2021,REFUND X,7\n" << true
            << "the 3 lines reading as payments, as \"PAYMENT\", are positive";
        QTest::newRow("mostly positive") << "1/9/2021,A,1\n2/9/2021,B,2\n3/9/2021,C,-3\n" << false
                                         << "2 of 3 amounts are positive, and a card statement is mostly charges";
        QTest::newRow("mostly negative") << "1/9/2021,A,-1\n2/9/2021,B,-2\n3/9/2021,C,3\n" << true
                                         << "2 of 3 amounts are negative, and a card statement is mostly charges";
        // One payment is positive and one negative, so they cancel out and the count of signs
        // decides: 5 and 3 against -5.
        QTest::newRow("payments both ways, then the count")
            << "1/9/2021,PAYMENT,5\n2/9/2021,PAYMENT,-5\n3/9/2021,A,3\n" << false
            << "2 of 3 amounts are positive, and a card statement is mostly charges";
        // A tie says nothing. The default, negative amounts as charges, holds, and no reason is
        // given for it.
        QTest::newRow("as many each way") << "1/9/2021,A,1\n2/9/2021,B,-1\n" << true << "";
        // An amount of 0 has no sign, and the payment's "x" does not read, so neither is counted.
        QTest::newRow("zeros and bad amounts say nothing") << "1/9/2021,A,0\n2/9/2021,PAYMENT,x\n" << true << "";
        // "PREPAYMENTS" is no payment line. The reason shows it: the count of signs is named, not
        // a payment.
        QTest::newRow("payment as part of a word") << "1/9/2021,PREPAYMENTS LTD,-4\n2/9/2021,B,1\n3/9/2021,C,2\n" << false
                                                    << "2 of 3 amounts are positive, and a card statement is mostly charges";
    }
    void signDetected()
    {
        QFETCH(QString, lines);
        QFETCH(bool, negativeIsCharge);
        QFETCH(QString, reason);
        // The lines are put below fixed titles, so the columns are known and only the sign is left
        // to guess.
        const CsvLayout layout = guessLayout(parseCsv(QStringLiteral("Date,Description,Amount\n") + lines, u','), u',');
        QCOMPARE(layout.negativeIsCharge, negativeIsCharge);
        QCOMPARE(layout.signReason, reason);
    }

    // What the preview says it detected in a file, and why.
    void layoutDescribed_data()
    {
        // The texts are compared in full because a person decides by them. Lines are named as the
        // file numbers them, blank ones included, while the count of lines above the titles leaves
        // blank ones out.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("preamble") << fixture("preamble.csv")
                                  << "Titles on line 6 (they name the columns; the 4 lines above it are the issuer's, left out).\n"
                                     "Columns: date \"Date\", description \"Description\", amount \"Amount\".\n"
                                     "Sign: negative amounts are charges, positive ones credits (the line reading as a "
                                     "payment, \"PAYMENT - THANK YOU\", is positive).\n"
                                     "Dates: month, day, year (as \"09/02/2021\"); numbers as 1,234.56.";
        // Without titles the columns are named by their number from 1, and the text says why no
        // title row was found.
        QTest::newRow("no title row") << fixture("no_title.csv")
                                      << "No title row (line 1 already holds a date and an amount): every line is a "
                                         "transaction.\n"
                                         "Columns: date \"Column 1\", description \"Column 2\", amount \"Column 3\".\n"
                                         "Sign: negative amounts are charges, positive ones credits (the line reading as a "
                                         "payment, \"PAYMENT RECEIVED\", is positive).\n"
                                         "Dates: year, month, day (as \"2021-09-02\"); numbers as 1.234,56.";
        // There is no sentence about the sign here: with charges and credits in separate columns
        // it has nothing to decide. The same holds for the debit/credit column in the next row.
        QTest::newRow("split columns") << fixture("soll_haben.csv")
                                       << "Titles on line 5 (they name the columns; the 3 lines above it are the issuer's, left out).\n"
                                          "Columns: date \"Buchungstag\", description \"Verwendungszweck\", charges \"Soll\", "
                                          "credits \"Haben\" (the file writes charges and credits in columns of their own).\n"
                                          "Dates: day, month, year (as \"01.09.2021\"); numbers as 1.234,56.";
        QTest::newRow("debit/credit column") << fixture("af_bij.csv")
                                             << "Titles on line 1 (they name the columns).\n"
                                                "Columns: date \"Datum\", description \"Naam / Omschrijving\", amount \"Bedrag "
                                                "(EUR)\", side \"Af Bij\" (\"Af Bij\" says which side each amount is on).\n"
                                                "Dates: year, month, day (as \"20210903\"); numbers as 1.234,56.";
        // The amount columns that were not chosen are named too, so that a wrong choice can be
        // noticed.
        QTest::newRow("gross among amounts") << fixture("gross_fee_net.csv")
                                             << "Titles on line 1 (they name the columns).\n"
                                                "Columns: date \"Date\", description \"Name\", amount \"Gross\" (the transaction's "
                                                "amount; \"Shipping and Handling Amount\", \"Fee\", \"Net\", \"Balance\" are left out).\n"
                                                "Sign: negative amounts are charges, positive ones credits (2 of 3 amounts are "
                                                "negative, and a card statement is mostly charges).\n"
                                                "Dates: day, month, year (as \"02/09/2021\"); numbers as 1,234.56.";
        QTest::newRow("charges positive") << fixture("charges_positive.csv")
                                          << "Titles on line 1 (they name the columns).\n"
                                             "Columns: date \"Date\", description \"Description\", amount \"Amount\".\n"
                                             "Sign: positive amounts are charges, negative ones credits (the 2 lines reading as "
                                             "payments, as \"ONLINE PAYMENT - THANK YOU\", are negative).\n"
                                             "Dates: month, day, year (as \"09/01/2021\"); numbers as 1,234.56.";
        // Two further sentences appear when they apply: that the dates would also read in another
        // order, and how many lines hold stray quotes and how many of those are in doubt.
        QTest::newRow("quotes read as letters")
            << fixture("stray_quote.csv")
            << "Titles on line 1 (they name the columns).\n"
               "Columns: date \"Date\", description \"Description\", amount \"Amount\".\n"
               "Sign: negative amounts are charges, positive ones credits (4 of 4 amounts are negative, and a card "
               "statement is mostly charges).\n"
               "Dates: month, day, year (as \"09/05/2021\"), though every date also reads in another order; numbers as "
               "1,234.56.\n"
               "3 lines hold a quote inside a field, read as a letter; 1 of them is in doubt and starts unticked.";
    }
    void layoutDescribed()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QCOMPARE(ImportSource::load(file).layoutText(), text);
    }

    // A quote read as a letter leaves its line in doubt only where the fields no longer match the
    // titles: that line starts unticked and says why; the others read as usual.
    void strayQuoteDoubtsOnlyItsLine()
    {
        const ImportRows rows = ImportSource::load(fixture("stray_quote.csv")).rows();
        QStringList marks;
        // Each mark is the line, "x" or "-" for ticked or not, and the doubt, which is empty for
        // lines that still have three fields. The blank before an empty doubt stays, hence "2 x ".
        for (const ImportRow& r : rows)
            marks << QStringLiteral("%1 %2 %3").arg(r.line).arg(QChar(r.startsTicked() ? u'x' : u'-')).arg(r.doubt);
        QCOMPARE(marks, (QStringList{"2 x ", "3 x ",
                                     "4 - a quote inside a field was read as a letter, and the line has 4 fields, not 3",
                                     "5 x "}));
    }

    // The person picks the title row: the columns are guessed again for its titles, and the
    // other parts of the layout say they were picked.
    void titleRowPicked()
    {
        ImportSource source = ImportSource::load(fixture("preamble.csv"));
        QCOMPARE(source.layout().titleRow, 4);
        QCOMPARE(source.leadingLines().mid(3, 2),
                 (QStringList{"4: Closing balance:,-1,234.56", "6: Date,Reference,Description,Amount,"}));
        const QStringList detected = shown(source.rows());
        // The layout is copied, changed in one point and handed back. setLayout compares nothing
        // for the caller; the copy must come from the source so that the other points stay as they
        // were.
        CsvLayout layout = source.layout();
        layout.titleRow = CsvLayout::none;
        source.setLayout(layout);
        QCOMPARE(source.header(), (QStringList{"Column 1", "Column 2", "Column 3", "Column 4", "Column 5"}));
        // The issuer's 4 lines, the titles and the 3 transactions, now all read as rows.
        QCOMPARE(source.rows().size(), size_t(8));
        // Every line is read as a transaction, in the columns where the transactions have their
        // values: the issuer's lines and the titles do not convert.
        QCOMPARE(shown(source.rows()).first(), QStringLiteral("line 1: 'Northgate Card Services' is not a date"));
        // Index 4 is the title line, which fails as a transaction, and index 5 the first real one,
        // which still reads.
        QCOMPARE(shown(source.rows()).mid(4, 2),
                 (QStringList{"line 6: 'Date' is not a date", "09/02/2021|LINDEN PHARMACY|14.20|"}));
        QVERIFY(source.layoutText().startsWith(QStringLiteral("No title row (as picked here): every line is a transaction.")));
        layout = source.layout();
        layout.titleRow = 4;
        source.setLayout(layout);
        // Picking the row that had been detected gives the same rows as before, so the way back
        // loses nothing.
        QCOMPARE(shown(source.rows()), detected);
        // The lines of this file end in a comma, which makes a fifth column with an empty title.
        QCOMPARE(source.header(), (QStringList{"Date", "Reference", "Description", "Amount", ""}));
        QVERIFY(source.layoutText().startsWith(QStringLiteral("Titles on line 6 (as picked here).")));
        layout = source.layout();
        layout.negativeIsCharge = false;
        source.setLayout(layout);
        QVERIFY2(source.layoutText().contains(
                     QStringLiteral("Sign: positive amounts are charges, negative ones credits (as picked here).")),
                 qPrintable(source.layoutText()));
        // With the sign switched, the 14.20 that was a charge is now a credit.
        QCOMPARE(shown(source.rows()).first(), QStringLiteral("09/02/2021|LINDEN PHARMACY||14.20"));
    }

    void filesRead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("CSV, point style, quoted commas and line breaks")
            << fixture("point_style.csv")
            << QStringList{"05/24/2007|SHELL LA|36.00|", "05/25/2007|Smith, Jones & Co|1,234.56|",
                           "05/27/2007|Two\r\nlines with \"quotes\"|5.00|", "06/01/2007|PAYMENT - THANK YOU||1,000.00",
                           "line 7: '13/40/2007' is not a date", "line 8: '12.3.4' is not an amount"};
        // Amounts are stored in one form whatever the file's style: with a decimal point, commas
        // between thousands and two decimals.
        QTest::newRow("CSV, comma style, semicolons, separate columns")
            << fixture("comma_style.csv")
            << QStringList{"05/24/2007|Bäckerei Müller|12.50|", "05/26/2007|Hotel; Zimmer 4|1,234.56|",
                           "06/15/2007|Gutschrift||100.00"};
        // The delimiter, the encoding and the order of the dates are all found from the bytes;
        // nothing but the path is handed in.
        QTest::newRow("CSV, windows-1252, tabs, ISO dates")
            << fixture("windows1252.csv")
            << QStringList{"05/26/2007|Café € 10|10.00|", "05/28/2007|“Quoted” Shop||3.00"};
        // OFX amounts are signed. Negative ones become charges without their sign, and the payment
        // becomes a credit.
        QTest::newRow("OFX 1.02 SGML")
            << fixture("sgml102.ofx")
            << QStringList{"07/24/2007|SHELL LA|36.00|", "08/01/2007|PAYMENT - THANK YOU||1,000.00",
                           "08/23/2007|Café & Bar|1,234.56|"};
        QTest::newRow("OFX 2.1.1 XML")
            << fixture("xml211.ofx")
            << QStringList{"05/26/2007|Bäckerei Müller & Söhne|45.10|", "06/10/2007|REFUND||12.00"};
        // The dates are day first and are stored month first, so 02/09/2021 in the file's order is
        // 09/02/2021 here.
        QTest::newRow("CSV, BOM, debit and credit amount columns, dates day first")
            << fixture("split_debit_credit.csv")
            << QStringList{"09/02/2021|CORNER DELI LTD|4.85|",      "09/03/2021|WESTWATER ENERGY|61.00|",
                           "09/06/2021|PAYMENT RECEIVED||250.00",   "09/07/2021|BOOKS, MAPS & CO|12.99|",
                           "09/14/2021|REFUND ACME TRAVEL||38.20", "09/15/2021|CORNER DELI LTD|3.10|"};
        QTest::newRow("CSV, preamble, paid out and paid in, pound signs, trailing commas")
            << fixture("paid_out_in.csv")
            << QStringList{"09/04/2021|FELLSIDE OUTDOOR|89.99|", "09/05/2021|THE OLD MILL CAFE|7.40|",
                           "09/10/2021|PAYMENT THANK YOU||97.39"};
        QTest::newRow("CSV, German preamble, Soll and Haben")
            << fixture("soll_haben.csv")
            << QStringList{"09/01/2021|Bäckerei Kornblume|3.80|", "09/03/2021|Elbtal Tankstelle|1,062.45|",
                           "09/15/2021|Gutschrift Rückerstattung||19.99", "09/20/2021|Ausgleich Kartenkonto||500.00"};
        // The amounts carry no sign; the "Af Bij" column puts them on the charge or the credit
        // side.
        QTest::newRow("CSV, Dutch Af Bij beside an unsigned amount, yyyyMMdd")
            << fixture("af_bij.csv")
            << QStringList{"09/03/2021|Bakkerij De Molen|4.35|", "09/06/2021|Polderstroom Energie|1,088.20|",
                           "09/10/2021|Terugbetaling Fietsenwinkel||25.00"};
        QTest::newRow("CSV, transaction type beside an unsigned amount")
            << fixture("transaction_type.csv")
            << QStringList{"09/02/2021|Lantern Grocers|54.18|", "09/04/2021|Riverbend Cinema|23.00|",
                           "09/10/2021|Credit Card Payment||400.00"};
        QTest::newRow("CSV, gross among shipping, fee and net")
            << fixture("gross_fee_net.csv")
            << QStringList{"09/02/2021|Kiteworks Supply|54.00|", "09/05/2021|Nettle & Fern Market|12.25|",
                           "09/15/2021|Kiteworks Supply||20.00"};
        // The opposite sign to most of the other files: the purchases are positive and stay
        // charges, and the payments are negative and become credits.
        QTest::newRow("CSV, charges positive, payments negative")
            << fixture("charges_positive.csv")
            << QStringList{"09/01/2021|SUMMIT RAIL TICKETS|112.40|", "09/03/2021|BLUE HERON BISTRO|86.05|",
                           "09/08/2021|ONLINE PAYMENT - THANK YOU||500.00", "09/12/2021|LAMPLIGHT HOTEL|1,240.00|",
                           "09/20/2021|AUTOPAY PAYMENT RECEIVED||98.45"};
        QTest::newRow("CSV, issuer's preamble before the titles")
            << fixture("preamble.csv")
            << QStringList{"09/02/2021|LINDEN PHARMACY|14.20|", "09/04/2021|OAKRIDGE HARDWARE|63.75|",
                           "09/15/2021|PAYMENT - THANK YOU||500.00"};
        QTest::newRow("CSV, no title row")
            << fixture("no_title.csv")
            << QStringList{"09/02/2021|CORNER DELI LTD|4.85|", "09/03/2021|WESTWATER ENERGY; SEPT|61.00|",
                           "09/06/2021|PAYMENT RECEIVED||250.00"};
        // The time of day is dropped, so the two purchases of September 5 have the same date.
        QTest::newRow("CSV, dates with the time of day")
            << fixture("date_times.csv")
            << QStringList{"09/05/2021|To Wren Coffee|3.20|", "09/05/2021|To Halfmoon Books|17.99|",
                           "09/06/2021|Top-Up by *1234||100.00"};
        QTest::newRow("CSV, month names")
            << fixture("month_names.csv")
            << QStringList{"09/05/2021|ALDER & PINE|23.10|", "10/05/2021|MARKET HALL|4.00|",
                           "10/12/2021|PAYMENT RECEIVED||27.10"};
        // The third line is the one in doubt because it has too many fields. It still converts and
        // shows its values; the doubt affects whether it starts ticked, not whether it reads.
        QTest::newRow("CSV, quotes inside unquoted fields")
            << fixture("stray_quote.csv")
            << QStringList{"09/05/2021|JOE\"S PIZZA|12.50|", "09/06/2021|27\" MONITOR \"PRO\"|399.00|",
                           "09/07/2021|TOM\"S DINER|9.00|", "09/08/2021|PARKING|2.00|"};
        // An export puts an apostrophe before descriptions that a spreadsheet would run as a
        // formula. Reading takes that one off and leaves an apostrophe that belongs to the
        // description, as in "'TWAS A SHOP". The charge of -2.50 keeps its sign since it comes
        // from a charge column.
        QTest::newRow("CSV, formula-like descriptions guarded by an export")
            << fixture("guarded_export.csv")
            << QStringList{"09/01/2021|=HYPERLINK(\"http://x.test\",\"win\")|12.00|",
                           "09/02/2021|+44 20 7946 0000 PHONE|1.00|",
                           "09/03/2021|-MINUS STORE|-2.50|",
                           "09/04/2021|@HOME||3.00",
                           "09/05/2021|\tTAB|4.00|",
                           "09/06/2021|'QUOTED'|5.00|",
                           "09/07/2021|'TWAS A SHOP|6.00|"};
        // QFX is read by the same path as OFX.
        QTest::newRow("QFX") << fixture("statement.qfx")
                             << QStringList{"05/30/2007|STREAMING CO|9.99|", "06/15/2007|PAYMENT RECEIVED||250.00"};
    }
    void filesRead()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, rows);
        // load does everything up to the rows by itself, so this covers decoding, layout, sign and
        // conversion in one comparison.
        QCOMPARE(shown(ImportSource::load(file).rows()), rows);
    }

    // A bank's download with the current account before the card: the card's lines are the
    // statement's, the other account's start unticked with the end of its number.
    void otherAccountsMarked()
    {
        const ImportRows rows = ImportSource::load(fixture("two_accounts.ofx")).rows();
        // Each mark is the description, the end of the other account's number and whether the line
        // starts ticked. For the card's own lines the middle part is empty.
        QStringList marks;
        for (const ImportRow& r : rows)
            marks << r.description + u'|' + r.otherAccount + u'|' + (r.startsTicked() ? u'x' : u'-');
        QCOMPARE(marks, (QStringList{"CARD PAYMENT|…6789|-", "SHELL LA||x", "PAYMENT - THANK YOU||x"}));
        // A file of one account marks nothing.
        const ImportSource one = ImportSource::load(fixture("sgml102.ofx"));
        // Checked on every row, since the mark is useful only where there is another account to
        // tell apart.
        for (const ImportRow& r : one.rows())
            QCOMPARE(r.otherAccount, QString());
    }

    // These files give nothing to offer, so load raises an ImportError. Files damaged later on are
    // offered in part instead, as the next test shows.
    void badFilesNamed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("place"); // what the message names after the file
        const QByteArray sgml = fixtureBytes("sgml102.ofx");
        QTest::newRow("CSV quote not closed") << QByteArray("Date,Description,Amount\n1,\"x\n") << "csv"
                                              << "line 2: a quoted field is not closed";
        // Nothing was read before the damage: there is nothing to offer.
        QTest::newRow("OFX cut short before its first transaction")
            << sgml.left(sgml.indexOf("<STMTTRN>")) << "qfx"
            << "line 36: end tag for \"BANKTRANLIST\" omitted, but its declaration does not permit this";
        QTest::newRow("not OFX at all") << QByteArray("hello") << "ofx" << "line 1: no document element";
        // The !Type line tells what kind of records follow; without it the text is not taken for
        // QIF, even though the records themselves look right.
        QTest::newRow("QIF without a type") << QByteArray("D1/5'24\r\nT-3.50\r\n^\r\n") << "qif"
                                            << "line 1: not a QIF file (no !Type line)";
    }
    void badFilesNamed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, suffix);
        QFETCH(QString, place);
        TestFolder folder;
        const QString path = folder.file(QStringLiteral("bad.") + suffix);
        folder.write(QStringLiteral("bad.") + suffix, bytes);
        // The message begins with the full path, then names the place and the cause. A file of
        // three lines is thus reported by name even if several were chosen.
        QCOMPARE(importError([&] { ImportSource::load(path); }), QStringLiteral("Cannot import '%1': %2").arg(path, place));
    }

    // A file libofx reads only in part offers the transactions it read, each checked against its
    // own text, and names the damage; the transaction the damage cuts into is marked.
    void damagedOfxOffersWhatWasRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("rows");
        const QByteArray sgml = fixtureBytes("sgml102.ofx");
        const QString cut = QStringLiteral("line 0: the transaction's end tag is missing");
        // The second and third transactions of the intact file, which must come through unchanged
        // when the first is damaged.
        const QStringList second{"08/01/2007|PAYMENT - THANK YOU||1,000.00", "08/23/2007|Café & Bar|1,234.56|"};
        // A truncated file keeps its two complete transactions, and the one that was cut is listed
        // as a row that does not convert.
        QTest::newRow("truncated download")
            << fixtureBytes("truncated_stmtrs.ofx") << "ofx"
            << "line 38: \"STMTTRN\" not finished but containing element ended"
            << QStringList{"05/28/2007|HOLLOW OAK BAKERY|14.75|", "06/01/2007|AUTOPAY THANK YOU||200.00", cut};
        // Without the first transaction's end tag the second one's start tag, now on line 43, is
        // misplaced; libofx reports the first transaction last, its NAME lost.
        QTest::newRow("OFX end tag missing")
            << QByteArray(sgml).replace("</STMTTRN>\r\n<STMTTRN>\r\n<TRNTYPE>CREDIT", "<STMTTRN>\r\n<TRNTYPE>CREDIT")
            << "ofx" << "line 43: document type does not allow element \"STMTTRN\" here" << second + QStringList{cut};
        // The first transaction now has two faults. The missing end tag is the one named, as none
        // of the values in a transaction without an end can be relied on.
        QTest::newRow("OFX end tag missing after a date that does not read")
            << QByteArray(sgml)
                   .replace("</STMTTRN>\r\n<STMTTRN>\r\n<TRNTYPE>CREDIT", "<STMTTRN>\r\n<TRNTYPE>CREDIT")
                   .replace("<DTPOSTED>20070724\r", "<DTPOSTED>2007x\r")
            << "ofx" << "line 43: document type does not allow element \"STMTTRN\" here" << second + QStringList{cut};
        // Cut just before the second transaction's amount: the first stays whole, the second is
        // marked, and the third is gone.
        QTest::newRow("OFX cut short") << sgml.left(sgml.indexOf("<TRNAMT>1000.00")) << "qfx"
                                       << "line 46: \"STMTTRN\" not finished but document ended"
                                       << QStringList{"07/24/2007|SHELL LA|36.00|", cut};
        // In SGML a transaction without TRNAMT breaks the document type; the others still read.
        QTest::newRow("a transaction without TRNAMT")
            << QByteArray(sgml).replace("<TRNAMT>1000.00\r\n", "") << "ofx"
            << "line 47: start tag for \"TRNAMT\" omitted, but its declaration does not permit this"
            << QStringList{"07/24/2007|SHELL LA|36.00|", "line 0: the transaction has no TRNAMT",
                           "08/23/2007|Café & Bar|1,234.56|"};
        const QByteArray xml = fixtureBytes("xml211.ofx");
        // Without end tags both transactions run into one another, so both are marked and neither
        // offers an amount.
        const QStringList xmlRows{"line 0: the transaction's end tag is missing", "line 0: the transaction's end tag is missing"};
        // An XML file counts its lines from the top, the declarations included.
        QTest::newRow("OFX 2 end tags missing") << QByteArray(xml).replace("</STMTTRN>", "") << "ofx"
                                                << "line 28: document type does not allow element \"STMTTRN\" here"
                                                << xmlRows;
        // The byte order mark in front does not shift the line that is named.
        QTest::newRow("OFX 2 end tags missing, byte order mark")
            << "\xef\xbb\xbf" + QByteArray(xml).replace("</STMTTRN>", "") << "ofx"
            << "line 28: document type does not allow element \"STMTTRN\" here" << xmlRows;
    }
    void damagedOfxOffersWhatWasRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, suffix);
        QFETCH(QString, damage);
        QFETCH(QStringList, rows);
        TestFolder folder;
        folder.write(QStringLiteral("bad.") + suffix, bytes);
        // Unlike a file with nothing to offer, this one loads without raising. The damage is kept
        // for the caller to show beside the rows.
        const ImportSource source = ImportSource::load(folder.file(QStringLiteral("bad.") + suffix));
        QCOMPARE(source.damage(), damage);
        QCOMPARE(shown(source.rows()), rows);
    }

    void ofxDateThatDoesNotReadFailsItsRow_data()
    {
        QTest::addColumn<QByteArray>("posted");
        QTest::addColumn<QString>("problem");
        // The problem quotes the text as the file has it, with the OFX name of the field, so that
        // the person can find it.
        QTest::newRow("libofx complains") << QByteArray("2007x") << "DTPOSTED '2007x' is not a date";
        // libofx would carry these over into 03/02/2007 and 02/09/2008.
        QTest::newRow("30 February") << QByteArray("20070230") << "DTPOSTED '20070230' is not a date";
        // The hour and the zone are quoted too, although it is the month that is wrong.
        QTest::newRow("month 13, with an hour") << QByteArray("20071340120000[-5:EST]")
                                                << "DTPOSTED '20071340120000[-5:EST]' is not a date";
        QTest::newRow("29 February of a common year") << QByteArray("20070229") << "DTPOSTED '20070229' is not a date";
        // 2008 is a leap year, so the same day that was refused for 2007 reads here. An empty
        // problem stands for a row that converts.
        QTest::newRow("leap day reads") << QByteArray("20080229") << "";
    }
    void ofxDateThatDoesNotReadFailsItsRow()
    {
        QFETCH(QByteArray, posted);
        QFETCH(QString, problem);
        QFile f(fixture("sgml102.ofx"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        TestFolder folder;
        // The pattern includes the carriage return that ends the line in this file, so the whole
        // value is replaced and nothing of the old one is left behind it.
        folder.write(QStringLiteral("d.ofx"), f.readAll().replace("<DTPOSTED>20070724\r", "<DTPOSTED>" + posted + "\r"));
        const ImportRows rows = ImportSource::load(folder.file(QStringLiteral("d.ofx"))).rows();
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows[0].problem, problem);
        // A row whose date is refused offers neither a date nor a charge, so half a transaction
        // cannot be taken over by mistake. The two others must be untouched.
        QCOMPARE(rows[0].date, problem.isEmpty() ? QStringLiteral("02/29/2008") : QString());
        QCOMPARE(rows[0].charge, problem.isEmpty() ? QStringLiteral("36.00") : QString());
        QVERIFY(rows[1].converts());
        QVERIFY(rows[2].converts());
    }

    void ofxAmountThatDoesNotReadFailsItsRow_data()
    {
        QTest::addColumn<QByteArray>("amount");
        QTest::addColumn<QString>("problem");
        // The grouping comma could be taken for a decimal one and give 1.23, so the amount is
        // refused outright.
        QTest::newRow("thousands separator") << QByteArray("-1,234.56") << "TRNAMT '-1,234.56' is not an amount";
        QTest::newRow("letters") << QByteArray("abc") << "TRNAMT 'abc' is not an amount";
        QTest::newRow("trailing letters") << QByteArray("12abc") << "TRNAMT '12abc' is not an amount";
        // A single comma before the decimals can mean just one thing and reads like a point.
        QTest::newRow("decimal comma reads") << QByteArray("-36,50") << "";
        QTest::newRow("no decimals reads") << QByteArray("+36") << "";
    }
    void ofxAmountThatDoesNotReadFailsItsRow()
    {
        QFETCH(QByteArray, amount);
        QFETCH(QString, problem);
        QFile f(fixture("sgml102.ofx"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        TestFolder folder;
        // Replaces the first transaction's amount only. The other two keep theirs and must still
        // convert.
        folder.write(QStringLiteral("a.ofx"), f.readAll().replace("<TRNAMT>-36.00", "<TRNAMT>" + amount));
        const ImportRows rows = ImportSource::load(folder.file(QStringLiteral("a.ofx"))).rows();
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows[0].problem, problem);
        QVERIFY(rows[1].converts() && rows[2].converts());
    }

    void ofxDayIsTheFilesWhateverTheTimeZone_data()
    {
        QTest::addColumn<QByteArray>("posted");
        QTest::addColumn<QString>("date");
        // 23:00 five hours west of UTC is already 04:00 on August 2 in UTC. The day that counts is
        // the one written in the file.
        QTest::newRow("late evening west of UTC") << QByteArray("20070801230000[-5:EST]") << "08/01/2007";
        // 02:00 nine hours east of UTC is still 17:00 on July 31 in UTC, the same trap in the
        // other direction.
        QTest::newRow("early morning east of UTC") << QByteArray("20070801020000.000[+9:JST]") << "08/01/2007";
        QTest::newRow("day only") << QByteArray("20070801") << "08/01/2007";
    }
    void ofxDayIsTheFilesWhateverTheTimeZone()
    {
        QFETCH(QByteArray, posted);
        QFETCH(QString, date);
        QFile f(fixture("sgml102.ofx"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        TestFolder folder;
        folder.write(QStringLiteral("t.ofx"), f.readAll().replace("<DTPOSTED>20070801120000[-5:EST]", "<DTPOSTED>" + posted));
        const ImportRows rows = ImportSource::load(folder.file(QStringLiteral("t.ofx"))).rows();
        QCOMPARE(rows.size(), size_t(3));
        // The text and the QDate of the row must both give the file's day: the first is what is
        // stored, the second a value of its own that could differ.
        QCOMPARE(rows[1].date, date);
        QCOMPARE(rows[1].day, QDate(2007, 8, 1));
    }

    // A transaction without TRNAMT (the brokerage line) leaves the checks of the others on: a
    // grouped amount is refused instead of read as 1.23, and the day is the one the file writes
    // whatever the hour and the zone.
    void ofxRowsCheckedEachOnItsOwn()
    {
        ImportRows rows = ImportSource::load(fixture("checks_per_row.ofx")).rows();
        QCOMPARE(shown(rows), (QStringList{"01/05/2024|LATE NIGHT NOODLE BAR|18.40|",
                                           "line 0: TRNAMT '-1,234.56' is not an amount",
                                           "01/31/2024|FERRY TERMINAL KIOSK|7.25|", "01/31/2024|HARBOUR PARKING|3.00|",
                                           "line 0: the transaction has no TRNAMT"}));
        // The refused line still shows which transaction it is, without an amount.
        QCOMPARE((QStringList{rows[1].date, rows[1].description, rows[1].charge, rows[1].credit}),
                 (QStringList{"01/12/2024", "PELICAN FURNITURE", "", ""}));
        // The statement covers the whole month, so no row is outside the period or already
        // present. What is left unticked is so because of the row itself.
        StatementDoc january({}, "01/01/2024", "01/31/2024");
        markRows(rows, statementPeriod(january.statement()), completeTransactions(january.statement()));
        QStringList ticked;
        for (const ImportRow& r : rows)
            ticked << QString(r.startsTicked() ? u'x' : u'-');
        // The refused amount and the line without TRNAMT start unticked; the others are ready to
        // be appended.
        QCOMPARE(ticked, (QStringList{"x", "-", "x", "x", "-"}));
        QCOMPARE(rows[4].otherAccount, QStringLiteral("…1234"));
    }

    // Without NAME and MEMO the payee, the check number or the transaction type describes the
    // line, which says so and is still ticked.
    void ofxRowsWithoutNameOrMemo()
    {
        // The four rows show the order of the fallbacks: payee, check number, then transaction
        // type. The last has a description of its own and therefore no remark.
        const ImportRows rows = ImportSource::load(fixture("no_name.ofx")).rows();
        QStringList described;
        for (const ImportRow& r : rows)
            described << shown(ImportRows{r}).join(QString()) + u'|' + r.remark + u'|' + (r.startsTicked() ? u'x' : u'-');
        QCOMPARE(described, (QStringList{
                                "05/26/2007|Greenleaf Water & Power|42.00||no NAME or MEMO: described by the payee|x",
                                "05/30/2007|Check 1047|120.00||no NAME or MEMO: described by the check number|x",
                                "06/01/2007|SRVCHG|2.50||no NAME or MEMO: described by the transaction type|x",
                                "06/02/2007|Goodwill credit||15.00||x"}));
    }

    // OFX and QIF amounts are signed: the person can say that positive ones are the charges.
    void signSwitchForSignedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("switched");
        // These are the fixture's rows with the sides exchanged: what was a charge of 36.00 is a
        // credit of 36.00.
        QTest::newRow("OFX") << "sgml102.ofx"
                             << QStringList{"07/24/2007|SHELL LA||36.00", "08/01/2007|PAYMENT - THANK YOU|1,000.00|",
                                            "08/23/2007|Café & Bar||1,234.56"};
        QTest::newRow("QIF") << "bank.qif"
                             << QStringList{"01/05/2024|Müller Baustoffe||1,234.56", "01/25/2024|Gehalt Januar|2,000.00|",
                                            "12/31/2023|Kontoführung||3.10"};
    }
    void signSwitchForSignedFiles()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, switched);
        ImportSource source = ImportSource::load(fixture(name.toLatin1().constData()));
        QVERIFY(source.hasSignedAmounts());
        QVERIFY(source.negativeIsCharge());
        // Switching to and fro must end at the very same rows, so the switch has to start from the
        // file's amounts and not from rows already turned.
        const QStringList first = shown(source.rows());
        source.setNegativeIsCharge(false);
        QCOMPARE(shown(source.rows()), switched);
        source.setNegativeIsCharge(true);
        QCOMPARE(shown(source.rows()), first);
        // A CSV file with separate charge and credit columns has no sign to interpret, so the
        // switch is not offered for it.
        QVERIFY(!ImportSource::load(fixture("comma_style.csv")).hasSignedAmounts());
    }

    void qifRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<DateOrder>("dates");
        QTest::addColumn<QStringList>("rows");
        // One remark for each row, empty where the payee described it.
        QTest::addColumn<QStringList>("remarks");
        // The description comes from the payee, then the memo, then the number. The last record
        // has no closing ^ and is kept as a row that does not convert, in case the file was cut
        // there.
        QTest::newRow("card, CRLF, options and an account list")
            << "card.qif" << DateOrder::MonthDayYear
            << QStringList{"01/05/2024|DRIFTWOOD COFFEE|4.85|",   "01/09/2024|ALDER & SONS TIRES|1,310.00|",
                           "01/12/2024|Payment - thank you||250.00", "01/15/2024|Check 2231|60.00|",
                           "01/17/2024|SPLIT GROCER|12.00|",       "line 35: the record is not ended by ^"}
            << QStringList{"", "", "no payee (P): described by the memo (M)",
                           "no payee (P) or memo (M): described by the number (N)", "", ""};
        // The order of the dates, the encoding and the decimal comma are found from the file.
        // Stored dates are month first, so January 5 appears as 01/05/2024.
        QTest::newRow("bank, windows-1252, day first, decimal comma")
            << "bank.qif" << DateOrder::DayMonthYear
            << QStringList{"01/05/2024|Müller Baustoffe|1,234.56|", "01/25/2024|Gehalt Januar||2,000.00",
                           "12/31/2023|Kontoführung|3.10|"}
            << QStringList{"", "", "no payee (P): described by the memo (M)"};
    }
    void qifRead()
    {
        QFETCH(QString, name);
        QFETCH(DateOrder, dates);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, remarks);
        const ImportSource source = ImportSource::load(fixture(name.toLatin1().constData()));
        QVERIFY(source.isQif());
        QCOMPARE(source.qifLayout().dates, dates);
        QVERIFY(!source.qifLayout().datesAmbiguous);
        QStringList lines;
        for (const ImportRow& r : source.rows()) {
            lines << QString::number(r.line);
            // lines has just been extended, so its size less one is the index of the current row.
            QCOMPARE(r.remark, remarks[lines.size() - 1]);
        }
        QCOMPARE(shown(source.rows()), rows);
        if (name == u"card.qif")
            QCOMPARE(lines, (QStringList{"8", "13", "19", "23", "27", "35"}));
    }

    void qifDates_data()
    {
        QTest::addColumn<QByteArray>("dates"); // D lines' texts, "|" between
        QTest::addColumn<QStringList>("read");  // with the order detected; "" for refused
        QTest::addColumn<bool>("ambiguous");
        // An apostrophe before two digits means the years from 2000 on, so '99 is 2099.
        QTest::newRow("apostrophe, this century")
            << QByteArray("1/5'24|12/31'99") << QStringList{"01/05/2024", "12/31/2099"} << false;
        // After a slash two digits near the present stay in this century, 24 as 2024, while 98 is
        // read as 1998. The same digits thus mean different years depending on the separator.
        QTest::newRow("two-digit year after a slash")
            << QByteArray("01/05/24|12/31/98") << QStringList{"01/05/2024", "12/31/1998"} << false;
        // Some programs pad single digits with blanks; these are passed over.
        QTest::newRow("blanks inside")
            << QByteArray(" 1/ 5/2024|12/31/2024") << QStringList{"01/05/2024", "12/31/2024"} << false;
        // The 25 cannot be a month, so the first date is read day first as well: January 5.
        QTest::newRow("day first with points")
            << QByteArray("5.1.24|25.12.2023") << QStringList{"01/05/2024", "12/25/2023"} << false;
        // Both orders fit both dates. Month first is used, and the ambiguity is reported so that
        // the person can choose.
        QTest::newRow("either order")
            << QByteArray("01/05/2024|02/05/2024") << QStringList{"01/05/2024", "02/05/2024"} << true;
        QTest::newRow("year first") << QByteArray("2024-01-05") << QStringList{"01/05/2024"} << false;
        // The date with two kinds of separator is refused and leaves its row without a date; the
        // other one still reads.
        QTest::newRow("mixed separators refused")
            << QByteArray("1/5.24|1/6/24") << QStringList{"", "01/06/2024"} << false;
    }
    void qifDates()
    {
        QFETCH(QByteArray, dates);
        QFETCH(QStringList, read);
        QFETCH(bool, ambiguous);
        // The lone ^ after the type line ends a record without content, which must not make a row:
        // the expected lists have one entry for each date.
        QByteArray text = "!Type:CCard\n^\n";
        for (const QByteArray& d : dates.split('|'))
            text += "D" + d + "\nT-1\nPX\n^\n";
        const std::vector<QifRecord> records = parseQif(QString::fromLatin1(text));
        const QifLayout layout = detectQifLayout(records);
        QCOMPARE(layout.datesAmbiguous, ambiguous);
        QStringList got;
        for (const ImportRow& r : rowsFromQif(records, layout))
            got << r.date;
        QCOMPARE(got, read);
    }

    // A QIF file whose dates read in either order is read again in the order the person picks.
    void qifDateOrderPicked()
    {
        TestFolder folder;
        folder.write(QStringLiteral("e.qif"), "!Type:Bank\nD01/05/2024\nT-1\nPA\n^\nD02/05/2024\nT-2\nPB\n^\n");
        ImportSource source = ImportSource::load(folder.file(QStringLiteral("e.qif")));
        QVERIFY(source.qifLayout().datesAmbiguous);
        source.setNegativeIsCharge(false);
        // The sign was switched before the order of the dates is picked. Both must hold
        // afterwards: 01/05 becomes May 1, and the amount of -1 stays a credit.
        source.setQifDates(DateOrder::DayMonthYear);
        QCOMPARE(shown(source.rows()), (QStringList{"05/01/2024|A||1.00", "05/02/2024|B||2.00"}));
    }

    // A file without content is not an error. It loads, says that it is empty and has no rows, so
    // the caller can tell it from one that holds titles but no transactions.
    void emptyFilesSaySo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("empty");
        QTest::newRow("no bytes, CSV") << "e.csv" << QByteArray() << true;
        QTest::newRow("blanks, OFX") << "e.ofx" << QByteArray(" \r\n") << true;
        QTest::newRow("header only") << "h.csv" << QByteArray("Date,Description,Amount\r\n") << false;
    }
    void emptyFilesSaySo()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, empty);
        TestFolder folder;
        folder.write(name, bytes);
        const ImportSource source = ImportSource::load(folder.file(name));
        QCOMPARE(source.isEmpty(), empty);
        QVERIFY(source.rows().empty());
    }

    void missingFileNamed()
    {
        TestFolder folder;
        const QString path = folder.file(QStringLiteral("gone.csv"));
        // Only the start of the message is compared, as what follows may differ between systems.
        QVERIFY(importError([&] { ImportSource::load(path); }).startsWith(QStringLiteral("Cannot read '%1'").arg(path)));
    }

    // Changing the layout makes the rows anew from the same lines: the days and months change
    // places and the charges become credits, while the descriptions stay.
    void layoutChanges()
    {
        ImportSource source = ImportSource::load(fixture("ambiguous_dates.csv"));
        QVERIFY(source.layout().datesAmbiguous);
        QCOMPARE(shown(source.rows()), (QStringList{"05/06/2007|FIRST|1.00|", "06/05/2007|SECOND|2.00|"}));
        CsvLayout layout = source.layout();
        layout.dates = DateOrder::DayMonthYear;
        layout.negativeIsCharge = false;
        source.setLayout(layout);
        QCOMPARE(shown(source.rows()), (QStringList{"06/05/2007|FIRST||1.00", "05/06/2007|SECOND||2.00"}));
    }

    // A delimiter picked by the person splits the lines anew, and the columns and formats are
    // guessed for the new columns.
    void newDelimiterGuessesTheLayoutAgain()
    {
        // The title "Amount, EUR, net" and the description "Shop, Bar" split both lines into
        // three at "," as at ";", and "," is tried first.
        const QByteArray text = "Date;Description;Amount, EUR, net\n05/24/2007;Shop, Bar;-1.234,50\n";
        TestFolder folder;
        folder.write(QStringLiteral("eu.csv"), text);
        ImportSource source = ImportSource::load(folder.file(QStringLiteral("eu.csv")));
        QCOMPARE(source.layout().delimiter, u',');
        CsvLayout layout = source.layout();
        layout.delimiter = u';';
        source.setLayout(layout);
        // Nothing of the old layout is carried over, because its column numbers refer to a
        // different division of the lines. The result is what a first guess with ";" would have
        // given.
        QCOMPARE(source.layout(), guessLayout(parseCsv(QString::fromUtf8(text), u';'), u';'));
        // With "," as the delimiter "-1.234,50" was cut in two. Whole again, it shows the decimal
        // comma.
        QCOMPARE(source.layout().numbers, NumberStyle::DecimalComma);
        QCOMPARE(shown(source.rows()), QStringList{"05/24/2007|Shop, Bar|1,234.50|"});
    }

    // With "," the second line begins with a quoted field that is followed by a semicolon, which
    // is text after a closing quote and cannot be parsed.
    void delimiterThatBreaksTheFileChangesNothing()
    {
        TestFolder folder;
        folder.write(QStringLiteral("q.csv"), "Date;Description;Amount\n\"05/24/2007\";\"a\";-1\n");
        ImportSource source = ImportSource::load(folder.file(QStringLiteral("q.csv")));
        QCOMPARE(source.layout().delimiter, u';');
        const QStringList before = shown(source.rows());
        CsvLayout layout = source.layout();
        layout.delimiter = u',';
        // The new delimiter has to be tried before anything is replaced: after the error, the
        // layout and the rows are still those of ";".
        QVERIFY(!importError([&] { source.setLayout(layout); }).isEmpty());
        QCOMPARE(source.layout().delimiter, u';');
        QCOMPARE(shown(source.rows()), before);
    }

    // Each row breaks one rule and gets a problem that names it. All of them start unticked, so
    // they cannot be appended by accident.
    void csvRowsThatDoNotConvert_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty description") << "Date,Description,Amount" << "05/24/2007,,-1" << "the description is empty";
        // The message gives the number of fields, which points to a line that was cut or badly
        // divided and not to an amount left blank.
        QTest::newRow("short line") << "Date,Description,Amount" << "05/24/2007,X" << "the line has no amount (only 2 fields)";
        QTest::newRow("both sides") << "Date,Description,Charge,Credit" << "05/24/2007,X,1,2"
                                    << "the line has both a charge and a credit";
        // The charge is a single blank, which counts as empty.
        QTest::newRow("neither side") << "Date,Description,Charge,Credit" << "05/24/2007,X, ,"
                                      << "the line has neither a charge nor a credit";
        // "When" is not a known title. The fault lies in the layout and not in the line, and the
        // message says so.
        QTest::newRow("no date column") << "When,Description,Amount" << "05/24/2007,X,-1" << "no date column is chosen";
    }
    void csvRowsThatDoNotConvert()
    {
        QFETCH(QString, header);
        QFETCH(QString, line);
        QFETCH(QString, problem);
        const std::vector<CsvRecord> records = parseCsv(header + u'\n' + line, u',');
        const ImportRows rows = rowsFromCsv(records, guessLayout(records, u','));
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].problem, problem);
        QVERIFY(!rows[0].startsTicked());
    }

    // A debit/credit column picked by the person reads each line's side from it; a line whose
    // value names neither side does not convert, and the others read as usual.
    void directionColumnPicked()
    {
        TestFolder folder;
        folder.write(QStringLiteral("d.csv"), "Date,Details,Amount,Kind\r\n09/01/2021,A,5.00,DR\r\n"
                                              "09/02/2021,B,-6.00,Credit\r\n09/03/2021,C,7.00,XX\r\n09/04/2021,D,8.00,\r\n");
        ImportSource source = ImportSource::load(folder.file(QStringLiteral("d.csv")));
        // The values XX and an empty one keep the column from being recognised by itself, so the
        // person has to choose it.
        QCOMPARE(source.layout().directionColumn, CsvLayout::none);
        CsvLayout layout = source.layout();
        layout.directionColumn = 3;
        source.setLayout(layout);
        // The side comes from the column alone. The credit of -6.00 therefore keeps its minus and
        // is not turned into a charge.
        QCOMPARE(shown(source.rows()), (QStringList{"09/01/2021|A|5.00|", "09/02/2021|B||-6.00",
                                                    "line 4: 'XX' says neither debit nor credit",
                                                    "line 5: '' says neither debit nor credit"}));
        QVERIFY(source.layoutText().contains(QStringLiteral("side \"Kind\" (as picked here)")));
    }

    // Turns one signed amount into the two unsigned columns of a record. The side that is not used
    // must stay empty and not become 0.00.
    void signedAmountMeaning_data()
    {
        QTest::addColumn<bool>("negativeIsCharge");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("credit");
        QTest::newRow("negative is charge: -5") << true << "-5" << "5.00" << "";
        QTest::newRow("negative is charge: 5") << true << "5" << "" << "5.00";
        QTest::newRow("positive is charge: 5") << false << "5" << "5.00" << "";
        QTest::newRow("positive is charge: -5") << false << "-5" << "" << "5.00";
        // Zero has no side of its own. It is stored as a charge of 0.00 under either meaning, and
        // the minus of "-0.00" is dropped in the next row.
        QTest::newRow("zero is a charge of 0.00") << true << "0" << "0.00" << "";
        QTest::newRow("zero either way") << false << "-0.00" << "0.00" << "";
    }
    void signedAmountMeaning()
    {
        QFETCH(bool, negativeIsCharge);
        QFETCH(QString, amount);
        QFETCH(QString, charge);
        QFETCH(QString, credit);
        ImportRow row;
        storeAmount(row, readAmount(amount, NumberStyle::DecimalPoint), negativeIsCharge);
        QCOMPARE(row.charge, charge);
        QCOMPARE(row.credit, credit);
    }

    void rowsMarked_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<bool>("present");
        // The first and the last day both belong to the period; a day to either side is outside
        // it.
        QTest::newRow("first day") << "05/24/2007" << "1.00" << false << false;
        QTest::newRow("last day") << "06/23/2007" << "1.00" << false << false;
        QTest::newRow("day before") << "05/23/2007" << "1.00" << true << false;
        QTest::newRow("day after") << "06/24/2007" << "1.00" << true << false;
        QTest::newRow("same as stored") << "05/30/2007" << "36.00" << false << true;
        // One cent more makes it a different transaction, although the day and the description
        // agree.
        QTest::newRow("other amount") << "05/30/2007" << "36.01" << false << false;
    }
    void rowsMarked()
    {
        QFETCH(QString, date);
        QFETCH(QString, charge);
        QFETCH(bool, outside);
        QFETCH(bool, present);
        StatementDoc doc("<Transactions Date=\"05/30/2007\" Description=\"SHELL LA\" Charge=\"36.00\" Credit=\"\"/>");
        // A row made by hand needs the QDate as well as the text of its date, as the readers fill
        // in both.
        ImportRows rows(1);
        rows[0].day = dateFromText(date);
        rows[0].date = date;
        rows[0].description = QStringLiteral("SHELL LA");
        rows[0].charge = charge;
        markRows(rows, statementPeriod(doc.statement()), completeTransactions(doc.statement()));
        QCOMPARE(rows[0].outsidePeriod, outside);
        QCOMPARE(rows[0].alreadyPresent, present);
        QCOMPARE(rows[0].startsTicked(), !outside && !present);
    }

    // The statement holds one coffee: of the file's two, the first is marked with it and starts
    // unticked, the second is a purchase of its own; the books, five days off, are not the same.
    void duplicatesMatchedOneForOne()
    {
        StatementDoc doc("<Transactions Date=\"06/02/2007\" Description=\"Coffee shop\" Charge=\"3.50\" Credit=\"\"/>"
                         "<Transactions Date=\"06/15/2007\" Description=\"TIDEWATER BOOKS\" Charge=\"12.00\" Credit=\"\"/>");
        // The fixture has two coffees and a purchase of books. Marking uses up a stored
        // transaction once it has been matched, so the second coffee finds none left.
        ImportRows rows = ImportSource::load(fixture("coffee_twice.qfx")).rows();
        markRows(rows, statementPeriod(doc.statement()), completeTransactions(doc.statement()));
        QStringList marks;
        for (const ImportRow& r : rows)
            marks << QString(r.startsTicked() ? u'x' : u'-') + u' ' + r.presentAs;
        QCOMPARE(marks, (QStringList{"- 06/02/2007 Coffee shop 3.50", "x ", "x "}));
    }

    void duplicateRules_data()
    {
        QTest::addColumn<QByteArray>("present"); // the statement's transactions
        QTest::addColumn<QStringList>("lines");  // "date|description|charge|credit"
        QTest::addColumn<QStringList>("marks");  // presentAs of each line
        // The stored transaction most of the rows below are compared with: a charge of 3.50 on
        // June 2.
        const QByteArray coffee = "<Transactions Date=\"06/02/2007\" Description=\"COFFEE SHOP\" Charge=\"3.50\" Credit=\"\"/>";
        // Card issuers and people do not always note the same day, so a difference of up to three
        // days still counts as the same purchase. June 5 matches and June 6 no longer does.
        QTest::newRow("three days off matches")
            << coffee << QStringList{"06/05/2007|COFFEE SHOP|3.50|"} << QStringList{"06/02/2007 COFFEE SHOP 3.50"};
        QTest::newRow("four days off does not") << coffee << QStringList{"06/06/2007|COFFEE SHOP|3.50|"} << QStringList{""};
        // May 30 is also three days from June 2, as May has 31 days.
        QTest::newRow("days before count too")
            << coffee << QStringList{"05/30/2007|COFFEE SHOP|3.50|"} << QStringList{"06/02/2007 COFFEE SHOP 3.50"};
        QTest::newRow("case and blanks do not count")
            << coffee << QStringList{"06/02/2007|  coffee \tshop |3.50|"} << QStringList{"06/02/2007 COFFEE SHOP 3.50"};
        QTest::newRow("other words do") << coffee << QStringList{"06/02/2007|COFFEE SHOPS|3.50|"} << QStringList{""};
        QTest::newRow("a credit is not a charge") << coffee << QStringList{"06/02/2007|COFFEE SHOP||3.50"} << QStringList{""};
        // The stored "1000" equals "1,000.00" in value. The mark quotes the stored text as it is
        // and adds "credit" to tell the side.
        QTest::newRow("the amount as a number")
            << QByteArray("<Transactions Date=\"06/02/2007\" Description=\"REFUND\" Credit=\"1000\" Charge=\"\"/>")
            << QStringList{"06/02/2007|REFUND||1,000.00"} << QStringList{"06/02/2007 REFUND 1000 credit"};
        // The first line would match too, being one day off. The better match takes the stored
        // coffee although it comes later in the file, so lines cannot simply be matched in turn.
        QTest::newRow("the line on the day wins over the one before it")
            << coffee << QStringList{"06/01/2007|COFFEE SHOP|3.50|", "06/02/2007|COFFEE SHOP|3.50|"}
            << QStringList{"", "06/02/2007 COFFEE SHOP 3.50"};
        // Two stored transactions cover two lines, and the third is new. Matching goes one for one
        // even when the transactions are alike in every value.
        QTest::newRow("two present, three lines")
            << coffee + coffee
            << QStringList{"06/02/2007|COFFEE SHOP|3.50|", "06/02/2007|COFFEE SHOP|3.50|", "06/02/2007|COFFEE SHOP|3.50|"}
            << QStringList{"06/02/2007 COFFEE SHOP 3.50", "06/02/2007 COFFEE SHOP 3.50", ""};
        // June 4 matches June 4 exactly. June 2 then goes with June 1, one day away, and not with
        // June 4, which is two days away and already taken.
        QTest::newRow("nearest day for each")
            << QByteArray("<Transactions Date=\"06/01/2007\" Description=\"X\" Charge=\"1.00\" Credit=\"\"/>"
                          "<Transactions Date=\"06/04/2007\" Description=\"X\" Charge=\"1.00\" Credit=\"\"/>")
            << QStringList{"06/04/2007|X|1.00|", "06/02/2007|X|1.00|"}
            << QStringList{"06/04/2007 X 1.00", "06/01/2007 X 1.00"};
        QTest::newRow("a transaction whose amount does not read matches nothing")
            << QByteArray("<Transactions Date=\"06/02/2007\" Description=\"X\" Charge=\"abc\" Credit=\"\"/>")
            << QStringList{"06/02/2007|X|1.00|"} << QStringList{""};
    }
    void duplicateRules()
    {
        QFETCH(QByteArray, present);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, marks);
        StatementDoc doc(present);
        ImportRows rows;
        for (const QString& l : lines) {
            // split keeps empty parts, so a line such as "06/02/2007|X|1.00|" still gives four
            // fields and f[3] exists.
            const QStringList f = l.split(u'|');
            ImportRow r;
            r.date = f[0];
            r.day = dateFromText(f[0]);
            r.description = f[1];
            r.charge = f[2];
            r.credit = f[3];
            rows.push_back(r);
        }
        markRows(rows, statementPeriod(doc.statement()), completeTransactions(doc.statement()));
        QStringList got;
        for (const ImportRow& r : rows) {
            got << r.presentAs;
            QCOMPARE(r.alreadyPresent, !r.presentAs.isEmpty());
            // The dates used are all within the period and the rows have no problems, so being
            // present is the one thing that can leave a line unticked.
            QCOMPARE(r.startsTicked(), r.presentAs.isEmpty());
        }
        QCOMPARE(got, marks);
    }

    // The issuer's balance of the statement's account, checked against the file's text.
    void issuerBalanceRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("balance"); // "amount on date", "problem", or "" for none
        const QByteArray sgml = fixtureBytes("sgml102.ofx");
        QTest::newRow("SGML") << sgml << "-270.56 on 08/23/2007";
        QTest::newRow("XML") << fixtureBytes("xml211.ofx") << "-33.10 on 06/23/2007";
        QTest::newRow("QFX on one line") << fixtureBytes("statement.qfx") << "-240.01 on 06/23/2007";
        // The file also has a current account. The balance is that of the account whose lines are
        // offered as the statement's.
        QTest::newRow("the card's of two accounts") << fixtureBytes("two_accounts.ofx") << "-500.00 on 08/23/2007";
        QTest::newRow("with the brokerage's") << fixtureBytes("checks_per_row.ofx") << "-1,263.21 on 01/31/2024";
        // A damaged file may lack transactions, so its balance would not be a fair measure and
        // none is offered.
        QTest::newRow("none in a damaged file") << fixtureBytes("truncated_stmtrs.ofx") << "";
        // A balance that is refused still counts as read: the problem takes the place of the
        // amount, so the person learns that there was one.
        QTest::newRow("grouped amount refused") << QByteArray(sgml).replace("<BALAMT>-270.56", "<BALAMT>-1,270.56")
                                                << "BALAMT '-1,270.56' is not an amount";
        // 23:30 five hours west of UTC is the next day in UTC; the file's own day, August 23, is
        // kept.
        QTest::newRow("a time zone does not move the day")
            << QByteArray(sgml).replace("<DTASOF>20070823", "<DTASOF>20070823233000[-5:EST]") << "-270.56 on 08/23/2007";
    }
    void issuerBalanceRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, balance);
        TestFolder folder;
        folder.write(QStringLiteral("b.ofx"), bytes);
        const std::optional<IssuerBalance> read = ImportSource::load(folder.file(QStringLiteral("b.ofx"))).issuerBalance();
        QCOMPARE(read.has_value(), !balance.isEmpty());
        // Where the balance is expected to be missing, the comparison above has already checked
        // it. Otherwise the amount with its day, or the problem, is compared.
        if (read)
            QCOMPARE(read->problem.isEmpty() ? format_uang(read->amount) + QStringLiteral(" on ") + dateText(read->asOf)
                                             : read->problem,
                     balance);
    }

    // The closing balance with the ticked lines is the statement's own sum continued over them,
    // set against the issuer's in the statement's terms.
    void balanceChecked_data()
    {
        QTest::addColumn<QByteArray>("opening");
        QTest::addColumn<QStringList>("ticked"); // "charge|credit"
        QTest::addColumn<double>("issuer");
        QTest::addColumn<bool>("negativeIsCharge");
        QTest::addColumn<QString>("said");
        const QString with = QStringLiteral("Closing balance with the ticked lines: ");
        // The closing balance is the opening one plus charges less credits. With the stored coffee
        // that is 100.00 + 3.50 + 36.00 - 1,000.00 + 1,234.56 = 374.06. The issuer writes a debt
        // as negative, so -374.06 is turned round before comparing.
        QTest::newRow("agrees") << QByteArray("100.00") << QStringList{"36.00|", "|1,000.00", "1,234.56|"} << -374.06 << true
                                << with + "374.06; the issuer's balance on 08/23/2007: 374.06, which agrees.";
        // Without the charge of 1,234.56 the sum is -860.50. The difference, 374.06 + 860.50, is
        // exactly the missing line, which is what makes it useful to show.
        QTest::newRow("a line missing") << QByteArray("100.00") << QStringList{"36.00|", "|1,000.00"} << -374.06 << true
                                        << with + "-860.50; the issuer's balance on 08/23/2007: 374.06, "
                                                  "which differs by 1,234.56 (the issuer's is higher).";
        // The sum is 3.50 + 36.00 + 5.00 = 44.50 against 36.00. The words higher and lower speak
        // of the issuer's balance, not of the statement's.
        QTest::newRow("one too many") << QByteArray("0.00") << QStringList{"36.00|", "5.00|"} << -36.0 << true
                                      << with + "44.50; the issuer's balance on 08/23/2007: 36.00, "
                                                "which differs by 8.50 (the issuer's is lower).";
        // Where positive amounts are charges, a debt is positive as well, so 39.50 is compared as
        // it stands.
        QTest::newRow("positive amounts are charges") << QByteArray("0.00") << QStringList{"36.00|"} << 39.5 << false
                                                      << with + "39.50; the issuer's balance on 08/23/2007: 39.50, which agrees.";
        // Even with nothing ticked the stored coffee counts, and the closing balance is 3.50.
        QTest::newRow("nothing ticked") << QByteArray("0.00") << QStringList{} << 0.0 << true
                                        << with + "3.50; the issuer's balance on 08/23/2007: 0.00, "
                                                  "which differs by 3.50 (the issuer's is lower).";
    }
    void balanceChecked()
    {
        QFETCH(QByteArray, opening);
        QFETCH(QStringList, ticked);
        QFETCH(double, issuer);
        QFETCH(bool, negativeIsCharge);
        QFETCH(QString, said);
        // The statement already holds a coffee.
        StatementDoc doc("<Transactions Date=\"06/02/2007\" Description=\"Coffee\" Charge=\"3.50\" Credit=\"\"/>",
                         "05/24/2007", "06/23/2007", opening);
        const StatementRow row = statementRow(doc.statement());
        // A copy of the statement's sums is continued over the ticked lines. The statement itself
        // is not changed, as nothing has been appended yet.
        StatementSums sums = row.sums;
        for (const QString& t : ticked) {
            // One of the two parts is empty for each line, and adding an empty text must leave the
            // sum as it is.
            sums.addCharge(t.section(u'|', 0, 0));
            sums.addCredit(t.section(u'|', 1, 1));
        }
        QCOMPARE(balanceCheck({issuer, QDate(2007, 8, 23), {}}, negativeIsCharge, sums, row.opening), said);
        // With a problem in place of an amount there is nothing to set against the sum; the
        // closing balance is still told, followed by the reason.
        QCOMPARE(balanceCheck({issuer, {}, QStringLiteral("BALAMT 'x' is not an amount")}, true, sums, row.opening),
                 "Closing balance with the ticked lines: " + sums.closing(row.opening)
                     + "; the issuer's balance cannot be compared: BALAMT 'x' is not an amount");
    }

    void recordsLikeHandEntered()
    {
        // Builds a row from UTF-8 literals and leaves its day and marks unset, as the records are
        // made from these four texts.
        const auto row = [](const char* date, const char* description, const char* charge, const char* credit) {
            ImportRow r;
            r.date = QString::fromUtf8(date);
            r.description = QString::fromUtf8(description);
            r.charge = QString::fromUtf8(charge);
            r.credit = QString::fromUtf8(credit);
            return r;
        };
        // The literal is split before "BELL" because B and E are hexadecimal digits and would
        // become part of the escape. The control character itself cannot stand in XML and is left
        // out of the record.
        const ImportRows rows{row("05/24/2007", "A \"q\" & <b>", "36.00", ""), row("05/25/2007", "PAY", "", "1,000.00"),
                              row("05/26/2007", "ZERO", "0.00", ""), row("05/27/2007", "", "", ""),
                              row("05/28/2007", "Caf\xc3\xa9 \x01" "BELL", "", "2.00")};
        // The same records whether made at once or one at a time from the lines held tightly.
        const ImportedTransactions held(rows);
        QCOMPARE(held.size(), 5);
        QList<Record> oneByOne;
        for (qsizetype i = 0; i < held.size(); ++i)
            oneByOne << held.record(i);
        // One set of expectations serves both ways of making the records, so they cannot drift
        // apart.
        for (const QList<Record>& records : {transactionRecords(rows), oneByOne}) {
            QCOMPARE(records.size(), 5);
            QCOMPARE(attributes(records[0]),
                     (QStringList{"Date=05/24/2007", "Description=A \"q\" & <b>", "Charge=36.00", "Credit="}));
            // The order of the attributes is part of what is checked: the side that has the amount
            // comes before the empty one, so a credit puts Credit before Charge.
            QCOMPARE(attributes(records[1]), (QStringList{"Date=05/25/2007", "Description=PAY", "Credit=1,000.00", "Charge="}));
            QCOMPARE(attributes(records[2]), (QStringList{"Date=05/26/2007", "Description=ZERO", "Charge=0.00", "Credit="}));
            // A row with neither amount is stored as a charge of 0.00, so that one side is always
            // filled.
            QCOMPARE(attributes(records[3]), (QStringList{"Date=05/27/2007", "Description=", "Charge=0.00", "Credit="}));
            QCOMPARE(attributes(records[4]),
                     (QStringList{"Date=05/28/2007", QString::fromUtf8("Description=Caf\xc3\xa9 BELL"), "Credit=2.00", "Charge="}));
        }
    }

    void exportQuotes()
    {
        // The transactions put the two treatments of a cell to the test: quoting for commas,
        // quotes and line breaks, and the apostrophe that guards against formulas. Some need both.
        StatementDoc doc("<Transactions Date=\"05/24/2007\" Description=\"SHELL, LA\" Charge=\"1,036.00\" Credit=\"\"/>"
                         "<Transactions Date=\"05/25/2007\" Description=\"say &quot;hi&quot;&#10;twice\" "
                         "Credit=\"5.00\" Charge=\"\"/>"
                         "<Transactions Date=\"05/26/2007\" Description=\"Café\" Charge=\"0.00\" Credit=\"\"/>"
                         "<Transactions Date=\"05/27/2007\" Description=\"=SUM(A1:A9)\" Charge=\"-2.50\" Credit=\"\"/>"
                         "<Transactions Date=\"05/28/2007\" Description=\"+1, -1\" Credit=\"-0.01\" Charge=\"\"/>"
                         "<Transactions Date=\"05/29/2007\" Description=\"@HOME\" Charge=\"1.00\" Credit=\"\"/>"
                         "<Transactions Date=\"05/30/2007\" Description=\"&#9;TAB\" Charge=\"1.00\" Credit=\"\"/>"
                         "<Transactions Date=\"05/31/2007\" Description=\"&#13;CR\" Charge=\"1.00\" Credit=\"\"/>"
                         "<Transactions Date=\"06/01/2007\" Description=\"'QUOTED'\" Charge=\"1.00\" Credit=\"\"/>"
                         "<Transactions Date=\"06/02/2007\" Description=\"A=B-C\" Charge=\"1.00\" Credit=\"\"/>"
                         "<Transactions Date=\"06/03/2007\" Description=\"two&#10;lines\" Charge=\"1.00\" Credit=\"\"/>"
                         "<Transactions Date=\"06/04/2007\" Description=\"back&#13;again\" Charge=\"1.00\" Credit=\"\"/>");
        // The guard is added before quoting, so it ends up inside the quotes, as in \"'+1, -1\".
        // The amounts -2.50 and -0.01 get no apostrophe, since they are numbers and must stay so.
        // "A=B-C" needs none either: only the first character counts.
        QCOMPARE(statementCsv(transactionRows(doc.statement())), QByteArray("Date,Description,Charge,Credit\r\n"
                                                           "05/24/2007,\"SHELL, LA\",\"1,036.00\",\r\n"
                                                           "05/25/2007,\"say \"\"hi\"\"\ntwice\",,5.00\r\n"
                                                           "05/26/2007,Caf\xc3\xa9,0.00,\r\n"
                                                           "05/27/2007,'=SUM(A1:A9),-2.50,\r\n"
                                                           "05/28/2007,\"'+1, -1\",,-0.01\r\n"
                                                           "05/29/2007,'@HOME,1.00,\r\n"
                                                           "05/30/2007,'\tTAB,1.00,\r\n"
                                                           "05/31/2007,\"'\rCR\",1.00,\r\n"
                                                           "06/01/2007,''QUOTED',1.00,\r\n"
                                                           "06/02/2007,A=B-C,1.00,\r\n"
                                                           "06/03/2007,\"two\nlines\",1.00,\r\n"
                                                           "06/04/2007,\"back\ragain\",1.00,\r\n"));
    }

    // Export and import must cancel out. The descriptions hold what could be lost on the way:
    // blanks at the end, CRLF and tabs, characters that get a guard, and apostrophes that look
    // like one.
    void exportedStatementImportsTheSame()
    {
        StatementDoc from("<Transactions Date=\"05/24/2007\" Description=\"SHELL, LA\" Charge=\"1,036.00\" Credit=\"\"/>"
                          "<Transactions Date=\"06/01/2007\" Description=\"say &quot;hi&quot;&#13;&#10;&#9;twice \" "
                          "Credit=\"5.00\" Charge=\"\"/>"
                          "<Transactions Date=\"06/02/2007\" Description=\" \" Charge=\"-2.50\" Credit=\"\"/>"
                          "<Transactions Date=\"06/03/2007\" Description=\"Zero\" Charge=\"0.00\" Credit=\"\"/>"
                          "<Transactions Date=\"06/04/2007\" Description=\"Ünïcödé €\" Credit=\"-0.01\" Charge=\"\"/>"
                          "<Transactions Date=\"06/05/2007\" Description=\"=HYPERLINK(&quot;x&quot;)\" Charge=\"-1.00\" Credit=\"\"/>"
                          "<Transactions Date=\"06/06/2007\" Description=\"+44 PHONE\" Charge=\"1.00\" Credit=\"\"/>"
                          "<Transactions Date=\"06/07/2007\" Description=\"-MINUS\" Credit=\"2.00\" Charge=\"\"/>"
                          "<Transactions Date=\"06/08/2007\" Description=\"@AT\" Charge=\"3.00\" Credit=\"\"/>"
                          "<Transactions Date=\"06/09/2007\" Description=\"&#9;TAB\" Charge=\"4.00\" Credit=\"\"/>"
                          "<Transactions Date=\"06/10/2007\" Description=\"&#13;CR\" Charge=\"5.00\" Credit=\"\"/>"
                          "<Transactions Date=\"06/11/2007\" Description=\"'APOSTROPHE\" Charge=\"6.00\" Credit=\"\"/>"
                          "<Transactions Date=\"06/12/2007\" Description=\"'=QUOTED FORMULA\" Charge=\"7.00\" Credit=\"\"/>"
                          "<Transactions Date=\"06/13/2007\" Description=\"''TWO\" Charge=\"8.00\" Credit=\"\"/>"
                          "<Transactions Date=\"06/14/2007\" Description=\"'\" Charge=\"9.00\" Credit=\"\"/>"
                          "<Transactions Date=\"06/15/2007\" Description=\"JOE&quot;S PIZZA\" Charge=\"10.00\" Credit=\"\"/>");
        TestFolder folder;
        const QString path = folder.file(QStringLiteral("out.csv"));
        // The path is in a new folder, so no file is replaced here.
        exportStatement(transactionRows(from.statement()), path, {});
        const ImportSource source = ImportSource::load(path);
        // Checked before the records are compared, so that a failure shows the problem of the row
        // and not just a difference in its attributes.
        for (const ImportRow& row : source.rows())
            QVERIFY2(row.converts(), qPrintable(row.problem));
        const QList<Record> to = transactionRecords(source.rows());
        QCOMPARE(to.size(), from.statement().childCount());
        // Names, values and order of the attributes must all return. For negative amounts this
        // works because the export has a column for each side, so the sign is not used to choose
        // one.
        for (int i = 0; i < from.statement().childCount(); ++i)
            QCOMPARE(attributes(to[i]), attributes(from.statement().child(i)));
    }

    // Read from left to right this is the export, from right to left the import. A guard is put
    // before =, +, -, @, a tab, a carriage return and an apostrophe.
    void cellGuardReadsBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("plain") << "SHOP" << "SHOP";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("equals") << "=1+2" << "'=1+2";
        QTest::newRow("plus") << "+44" << "'+44";
        QTest::newRow("minus") << "-5" << "'-5";
        QTest::newRow("at") << "@SUM(1)" << "'@SUM(1)";
        QTest::newRow("tab") << "\tx" << "'\tx";
        QTest::newRow("carriage return") << "\rx" << "'\rx";
        // An apostrophe gets a second one although it starts no formula. Without it, reading back
        // could not tell the text's own apostrophe from a guard and would remove it.
        QTest::newRow("apostrophe") << "'x" << "''x";
        QTest::newRow("apostrophe alone") << "'" << "''";
        QTest::newRow("inside is no guard") << "A=B" << "A=B";
        // With a blank in front the first character is harmless, and the text is written as it is.
        QTest::newRow("blank before") << " =1" << " =1";
        QTest::newRow("line feed") << "\nx" << "\nx";
    }
    void cellGuardReadsBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(guardedCell(text), cell);
        QCOMPARE(unguardedCell(cell), text);
    }

    // A failed export must raise a DbError and leave what was at the path as it was.
    void exportFailureLeavesOldFile()
    {
        StatementDoc doc("<Transactions Date=\"05/24/2007\" Description=\"X\"/>");
        TestFolder folder;
        folder.write(QStringLiteral("old.csv"), "old");
        // The path already holds a file, and nothing is said about replacing it in the last
        // argument. The old bytes are read back afterwards to show that the export did not begin
        // to write over them.
        QVERIFY_THROWS_EXCEPTION(DbError, exportStatement(transactionRows(doc.statement()), folder.file(QStringLiteral("old.csv")), {}));
        QCOMPARE(folder.read(QStringLiteral("old.csv")), QByteArray("old"));
        // Here the folder does not exist. The temporary StatementDoc lives until the call is over,
        // so the node taken from it is still good while the rows are read.
        QVERIFY_THROWS_EXCEPTION(DbError, exportStatement(transactionRows(StatementDoc().statement()), folder.file(QStringLiteral("no/such/x.csv")), {}));
    }
};

// A core application is enough, as reading, marking and exporting do not touch the GUI.
QTEST_GUILESS_MAIN(TestImportReaders)
#include "tst_import_readers.moc"

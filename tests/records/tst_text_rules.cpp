// Amount and date texts.
#include "db/Error.h"
#include "records/AmountText.h"
#include "records/DateText.h"

#include <QtTest>
#include <clocale>
#include <cmath>

using namespace tarvo;

// Checks how amounts and dates are read from text and written back, mostly through tables: a
// method ending in _data fills the rows, and the method of the same name runs once for each row.
// Everything runs after initTestCase has switched the C library, where the locale exists, and Qt
// to German, so a conversion that follows the locale shows up as a wrong value. Refused input is
// expected as a ConversionError with its exact text. Dates are mostly compared with what Qt itself
// reads or writes.
class TestTextRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A locale with "," as decimal point must change nothing.
        m_localeSet = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        // The C locale steers functions such as strtod and printf, the default QLocale steers Qt's
        // own conversions, so both are switched. Without the C locale, setlocale returns null and
        // changes nothing, and the other cases still run.
        QLocale::setDefault(QLocale(QLocale::German));
    }

    // The other cases only prove something when the C library really reads "," as decimal point.
    void commaLocaleIsInEffect()
    {
        if (!m_localeSet)
            QSKIP("the locale de_DE.UTF-8 is missing here (scripts/setup.sh generates it); the text rules ran "
                  "under the C library's default locale only");
        QCOMPARE(*std::localeconv()->decimal_point, ',');
    }

    // The rows fix the normalising: commas are dropped wherever they stand, and so are points
    // after the first. "1.2.3" becomes "1.23", and "1,2,3" becomes "123".
    void amountReads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("grouped") << "1,000.00" << 1000.0;
        QTest::newRow("grouped, no decimals") << "1,000" << 1000.0;
        QTest::newRow("final point") << "1000." << 1000.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("point alone") << "." << 0.0;
        QTest::newRow("later points dropped") << "1.2.3" << 1.23;
        QTest::newRow("commas anywhere") << "1,2,3" << 123.0;
        QTest::newRow("final comma") << "1,000," << 1000.0;
        QTest::newRow("blanks around") << " 12 " << 12.0;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("negative") << "-5" << -5.0;
        QTest::newRow("plus") << "+7.25" << 7.25;
        QTest::newRow("exponent sign") << "2.5E-1" << 0.25;
        // Too small and too large are treated differently: 1e-400 lies below the smallest double
        // and reads as zero, while 1e999 is refused in amountRefuses.
        QTest::newRow("underflow is zero") << "1e-400" << 0.0;
        QTest::newRow("largest") << "1.7976931348623157e308" << 1.7976931348623157e308;
        QTest::newRow("exponent with plus") << "1e+5" << 100000.0;
        QTest::newRow("capital exponent with plus") << "1E+3" << 1000.0;
        // Leading zeros make the exponent long but not large: it is still 5, so its number of
        // digits must not count as overflow.
        QTest::newRow("exponent of many digits") << "1e0000000000000000005" << 100000.0;
        QTest::newRow("negative exponent of many digits") << "25e-0000000000000000001" << 2.5;
        QTest::newRow("exponent beyond 64 bits, negative") << "1e-99999999999999999999999" << 0.0;
        // The 1 stands at decimal place 501, so the value is 1e-501 times 1e505, which is 1e4.
        // Neither part can be judged alone: 1e-501 by itself would read as zero and 1e505 would
        // overflow.
        QTest::newRow("long fraction, large exponent")
            << "0." + QString(500, u'0') + "1e+0000000000000000000505" << 10000.0;
        // The reverse case: 1 followed by 400 zeros is beyond a double, but e-400 brings it back
        // to 1.
        QTest::newRow("long integer, negative exponent") << "1" + QString(400, u'0') + "e-400" << 1.0;
    }
    void amountReads()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // QCOMPARE allows doubles a tiny relative difference. Where zero is expected, that leaves
        // no room, so the underflow rows must give zero itself.
        QCOMPARE(prosess_uang(text), value);
    }

    void amountRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalised");
        // These texts hold no comma and no second point, so normalising leaves them alone and the
        // message quotes them as typed. The literals include digits of other scripts, hence
        // fromUtf8.
        for (const char* t : {"", "-", "abc", "inf", "nan", "INF", "0x10", "1e999", "$5", "12 34", "1e", "e5", "--1",
                              "1e+", "٣", "１", "1e++5", "1e+-5", "1e5.0", "1e 5", "1e+99999999999999999999999"})
            QTest::newRow(t) << QString::fromUtf8(t) << QString::fromUtf8(t);
        // The message quotes the text after the commas are gone: "1,0 0" is reported as "10 0".
        QTest::newRow("inner blank after commas") << "1,0 0" << "10 0";
        QTest::newRow("overflow after normalising") << "1,000e400" << "1000e400";
    }
    void amountRefuses()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalised);
        try {
            prosess_uang(text);
            QFAIL("read as a number");
        } catch (const ConversionError& e) {
            QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid floating point value").arg(normalised));
        }
    }

    // Amounts get two decimals and a comma between groups of three digits. Rounding goes by the
    // binary value actually stored, and an exact half goes away from zero.
    void amountFormats_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0.00";
        // Rounding has to come before grouping: 999.999 has no separator until it has become
        // 1000.00.
        QTest::newRow("rounds up to thousand") << 999.999 << "1,000.00";
        QTest::newRow("negative") << -1234.5 << "-1,234.50";
        QTest::newRow("millions") << 1234567.891 << "1,234,567.89";
        // 0.125 is stored exactly, so it is a true half; rounding halves to even would give 0.12.
        QTest::newRow("exact half away from zero") << 0.125 << "0.13";
        // Rounds to zero, and the minus sign must go with it.
        QTest::newRow("tiny negative") << -0.004 << "0.00";
        QTest::newRow("negative half") << -0.005 << "-0.01";
        // The nearest double to 1.005 is slightly less than 1.005, so it rounds down; the next two
        // rows work in the same way, below and above the half.
        QTest::newRow("1.005 sits below the half") << 1.005 << "1.00";
        QTest::newRow("2.675 sits below the half") << 2.675 << "2.67";
        QTest::newRow("2.345 sits above the half") << 2.345 << "2.35";
        // Doubles of this size are 0.125 apart, so the added 0.005 is lost before the formatter
        // sees the value.
        QTest::newRow("1e15+0.005") << 1e15 + 0.005 << "1,000,000,000,000,000.00";
        // Too large for a 64-bit integer, so the digits cannot be made by way of one.
        QTest::newRow("beyond 18 digits") << 1e20 << "100,000,000,000,000,000,000.00";
        QTest::newRow("small") << 0.01 << "0.01";
        QTest::newRow("carry into a new digit") << 99999.9951 << "100,000.00";
        QTest::newRow("hundred") << 100.0 << "100.00";
        QTest::newRow("negative zero") << -0.0 << "0.00";
    }
    void amountFormats()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(format_uang(value), text);
    }

    void nonFiniteValuesHaveNoAmountText_data()
    {
        // A streamed value must have exactly the column's type, hence the casts in the rows.
        QTest::addColumn<long double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("infinity") << (long double)HUGE_VAL << "INF";
        QTest::newRow("negative infinity") << (long double)-HUGE_VAL << "-INF";
        QTest::newRow("not a number") << (long double)NAN << "NAN";
        // The cast stands outside the sum: 2e308 is past the largest double, about 1.8e308, so the
        // sum is infinite before it is widened.
        QTest::newRow("double sum beyond range") << (long double)(1e308 + prosess_uang("1e308")) << "INF";
    }
    void nonFiniteValuesHaveNoAmountText()
    {
        QFETCH(long double, value);
        QFETCH(QString, text);
        try {
            const QString shown = format_uang(value);
            QFAIL(qPrintable("formatted as " + shown));
        } catch (const ConversionError& e) {
            QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid floating point value").arg(text));
        }
    }

    void extendedPrecisionIsFormattedAsIs()
    {
        // 0.1L + 0.2L - 0.3L is not zero in extended precision but far below a cent.
        QCOMPARE(format_uang(0.1L + 0.2L - 0.3L), QStringLiteral("0.00"));
        // In decimal the difference is 2093.875, a half cent, which goes up to .88.
        QCOMPARE(format_uang(2093.88L - 0.005L), QStringLiteral("2,093.88"));
    }

    void dates()
    {
        QCOMPARE(dateText(QDate(2007, 5, 24)), QStringLiteral("05/24/2007"));
        // Every day of the four-digit years reads as Qt's own formatter writes it.
        for (const QDate& d : {QDate(1000, 1, 1), QDate(1999, 12, 31), QDate(2000, 2, 29), QDate(9999, 12, 31),
                               QDate(999, 12, 31), QDate(10000, 1, 1), QDate(-5, 3, 4)})
            QCOMPARE(dateText(d), d.toString(QStringLiteral("MM/dd/yyyy")));
        QCOMPARE(dateFromText(QStringLiteral("07/23/2007")), QDate(2007, 7, 23));
        // Reading accepts one-digit months and days, although dateText writes two digits.
        QCOMPARE(dateFromText(QStringLiteral("7/3/2007")), QDate(2007, 7, 3));
        QCOMPARE(yearText(QDate(2007, 6, 24)), QStringLiteral("2007"));
        // Refused are another field order, a month or day that does not exist, a two-digit year
        // and a leading blank.
        for (const char* bad : {"", "2007-05-24", "13/01/2007", "02/30/2007", "05/24/07", "abc", " 05/24/2007"}) {
            try {
                dateFromText(QString::fromLatin1(bad));
                QFAIL(bad);
            } catch (const ConversionError& e) {
                QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid date").arg(QString::fromLatin1(bad)));
            }
        }
    }

    // The quick reader of plain date texts must read exactly what Qt's date parser reads.
    void quickDateReadingAgrees_data()
    {
        // The rows name no expected date, because the test asks Qt for it. They gather around the
        // borders of a quick reader: leap days, zero fields, fields with a digit too many or none,
        // and stray characters.
        QTest::addColumn<QString>("text");
        for (const char* t : {"06/23/2007", "6/3/2007", "12/31/9999", "01/01/0001", "00/10/2007", "10/00/2007",
                              "02/29/2008", "02/29/2007", "13/01/2007", "05/24/07", "05/24/20071", "005/24/2007",
                              "05/024/2007", "/24/2007", "05//2007", "05/24/", "05-24-2007", " 05/24/2007",
                              "05/24/2007 ", "0a/24/2007", "05/24/200a", "1/1/0000", "", "abc", "05/24/-007"})
            QTest::newRow(t) << QString::fromLatin1(t);
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("٠٥/٢٤/٢٠٠٧");
    }
    void quickDateReadingAgrees()
    {
        QFETCH(QString, text);
        const QDate qt = QDate::fromString(text, QStringLiteral("M/d/yyyy"));
        // Text that Qt refuses gives an invalid date on both sides, so refusals are compared as
        // well.
        QCOMPARE(dateOrInvalid(text), qt);
        // The view does not own its bytes, so the array needs a name to outlive the call.
        const QByteArray utf8 = text.toUtf8();
        QCOMPARE(dateOrInvalid(QUtf8StringView(utf8)), qt);
    }

private:
    bool m_localeSet = false;
};

QTEST_GUILESS_MAIN(TestTextRules)
#include "tst_text_rules.moc"

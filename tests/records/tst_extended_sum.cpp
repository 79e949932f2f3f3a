// The closing balance rule, (opening + charges) - credits in extended precision, gives the same
// text whether long double has 64 significand bits (GCC, Clang on x86) or is plain double (MSVC):
// the rule computes on integers, and these cases, where plain double gives other texts, check it
// against literal texts everywhere and against the compiler's own long double where that is the
// x87 format.
#include "records/AmountText.h"
#include "records/ExtendedSum.h"

#include <QtTest>
#include <cfloat>
#include <random>

using namespace tarvo;

namespace {

constexpr bool extendedLongDouble = LDBL_MANT_DIG == 64;

QString longDoubleText(double opening, double charges, double credits)
{
    return format_uang(((long double)opening + charges) - credits);
}

QString doubleText(double opening, double charges, double credits)
{
    return format_uang((opening + charges) - credits);
}

} // namespace

class TestExtendedSum : public QObject {
    Q_OBJECT
private slots:
    void sameTextInBothPrecisions_data()
    {
        QTest::addColumn<double>("opening");
        QTest::addColumn<double>("charges");
        QTest::addColumn<double>("credits");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("doubleDiffers"); // plain double arithmetic shows another text

        QTest::newRow("sample statement 1") << 2660.0 << 2093.88 << 1000.0 << "3,753.88" << false;
        QTest::newRow("sample statement 2") << 3293.88 << 940.94 << 2093.88 << "2,140.94" << false;
        QTest::newRow("charges and a payment") << 1000.0 << 299.95 << 1000.0 << "299.95" << false;
        QTest::newRow("credits beyond the balance") << 100.0 << 0.0 << 150.0 << "-50.00" << false;
        QTest::newRow("rounds to zero") << -0.3 << 0.30000000000000004 << 0.0 << "0.00" << false;
        QTest::newRow("negative, rounds to zero") << 0.1 << 0.2 << 0.30000000000000005 << "0.00" << false;
        QTest::newRow("last cent below 10^14") << 99999999999999.99 << 0.01 << 0.0 << "99,999,999,999,999.99" << true;
        QTest::newRow("just below half a cent at 10^13") << 1e13 << 0.0049 << 0.0 << "10,000,000,000,000.00" << true;
        QTest::newRow("half a cent at 10^15") << 1e15 << 0.005 << 0.0 << "1,000,000,000,000,000.01" << true;
        QTest::newRow("cancellation keeps the fraction") << 1e16 << 1.5 << 1e16 << "1.50" << true;
        QTest::newRow("negative cancellation") << -1e16 << 0.25 << -1e16 << "0.25" << true;
        QTest::newRow("beyond a double, back within")
            << 1.7e308 << 1.7e308 << 1.6e308 << "179,999,999,999,999,990" + QString(",000").repeated(97) + ".00" << true;
        QTest::newRow("smallest double") << 5e-324 << 0.0 << 0.0 << "0.00" << false;
        QTest::newRow("half a cent, 18 digits") << 0.005 << 0.0 << 0.0 << "0.01" << false;
    }
    void sameTextInBothPrecisions()
    {
        QFETCH(double, opening);
        QFETCH(double, charges);
        QFETCH(double, credits);
        QFETCH(QString, text);
        QFETCH(bool, doubleDiffers);
        QCOMPARE(extendedSumText(opening, charges, credits), text);
        if (extendedLongDouble)
            QCOMPARE(longDoubleText(opening, charges, credits), text);
        QString inDouble;
        try {
            inDouble = doubleText(opening, charges, credits);
        } catch (const std::exception&) {
            inDouble = QStringLiteral("(beyond a double)");
        }
        QCOMPARE(inDouble != text, doubleDiffers);
    }

    // Amounts in cents of every size from 1 to 18 digits, and doubles of any bits, against the
    // x87 arithmetic of this compiler.
    void agreesWithExtendedLongDouble_data()
    {
        QTest::addColumn<bool>("cents");
        QTest::newRow("amounts in cents") << true;
        QTest::newRow("any doubles") << false;
    }
    void agreesWithExtendedLongDouble()
    {
        if (!extendedLongDouble)
            QSKIP("long double is not the x87 extended format here");
        QFETCH(bool, cents);
        std::mt19937_64 random(20071224);
        std::uniform_int_distribution<int> digits(1, 18), exponent(-40, 60), sign(0, 1);
        std::uniform_real_distribution<double> unit(0.5, 1.0);
        const auto amount = [&] {
            if (cents) {
                const long long whole = std::uniform_int_distribution<long long>(0, 999999999999999999LL)(random);
                long long scale = 1;
                for (int d = digits(random); d < 18; ++d)
                    scale *= 10;
                return (sign(random) ? -1 : 1) * double(whole / scale) / 100.0;
            }
            return (sign(random) ? -1 : 1) * std::ldexp(unit(random), exponent(random));
        };
        for (int i = 0; i < 20000; ++i) {
            const double opening = amount(), charges = amount(), credits = amount();
            QCOMPARE(extendedSumText(opening, charges, credits), longDoubleText(opening, charges, credits));
        }
    }
};

QTEST_APPLESS_MAIN(TestExtendedSum)
#include "tst_extended_sum.moc"

// tarvo-cli: reads a Tarvo database without a window, to check it, list it or export a
// statement. It never writes the database.
#include "Commands.h"
#include "db/Error.h"
#include "platform/StandardOutput.h"

#include <QCoreApplication>

namespace {

const char usage[] = "Usage:\n"
                     "  tarvo-cli check FILE\n"
                     "      Reads the database FILE as Tarvo would and names every record that does not read\n"
                     "      and every statement that does not follow on from the one before it.\n"
                     "      Exit status 0 when there is none, 1 when there are some.\n"
                     "  tarvo-cli list FILE [USER [CARD]]\n"
                     "      The users; a user's credit card accounts; or a card's statements with their totals.\n"
                     "  tarvo-cli export FILE USER CARD STATEMENT\n"
                     "      A statement's transactions as CSV on the standard output, as Tarvo exports them.\n"
                     "A user or card is named by its name or its number in the list (from 1); a statement by\n"
                     "its start date, its period (\"05/01/2007 to 05/31/2007\") or its number.\n"
                     "Exit status 2 when FILE is refused or a record named is not there.\n";

// Whether the arguments name a command with as many arguments as it takes, the file among them.
bool fitsACommand(const QStringList& args)
{
    const QString command = args.value(0);
    if (command == u"list")
        return args.size() >= 2 && args.size() <= 4;
    return (command == u"check" && args.size() == 2) || (command == u"export" && args.size() == 5);
}

int run(const QStringList& args)
{
    const QString command = args.value(0);
    if (!fitsACommand(args)) {
        platform::writeStderr(usage);
        return cli::Failed;
    }
    QString out;
    QString err;
    QTextStream outText(&out);
    QTextStream errText(&err);
    QByteArray csv;
    cli::Status status = cli::Failed;
    try {
        tarvo::Ledger ledger;
        ledger.openToRead(args[1], QStringLiteral("tarvo-cli only reads the database"));
        const QStringList rest = args.mid(2);
        if (command == u"check")
            status = cli::check(ledger, outText);
        else if (command == u"list")
            status = cli::list(ledger, rest, outText, errText);
        else
            status = cli::exportCsv(ledger, rest, csv);
    } catch (const tarvo::Error& e) {
        // A file refused, a record asked for that is not there: the command could not be done.
        errText << e.message() << '\n';
        status = cli::Failed;
    }
    outText.flush();
    errText.flush();
    const bool written = platform::writeStdout(out.toUtf8() + csv);
    platform::writeStderr(err.toUtf8());
    return written ? status : cli::Failed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return run(QCoreApplication::arguments().mid(1));
}

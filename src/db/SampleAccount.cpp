/*
 * Puts a fixed sample account into the user table, replacing the one found there by name. The
 * tables hold two statement periods, and each card gets both of them. Everything comes from these
 * constants, so a rebuild gives the same account each time. The old account goes before the new
 * one is built, so an error on the way leaves the account missing or partial in memory.
 */
#include "SampleAccount.h"

#include <array>

namespace tarvo {

namespace {

struct SampleTransaction {
    // Month, day and year, stored as text exactly as written here.
    const char* date;
    const char* description;
    // Each row below fills either charge or credit and leaves the other "".
    const char* charge;
    const char* credit;
};

struct SampleStatement {
    const char* start;
    const char* end;
    const char* year;
    const char* opening;
    const SampleTransaction* transactions;
    // Needed because the pointer above does not carry the array's length.
    int count;
};

constexpr SampleTransaction firstPeriod[] = {
    {"05/24/2007", "OUTBACK MEDICAL GROUP PARKWOOD", "36.00", ""},
    {"05/24/2007", "ANGUS AND ROBERTSON 823 LA", "16.95", ""},
    {"05/26/2007", "SHELL LA", "30.23", ""},
    {"05/26/2007", "PHARMACITY CHEMIST #4 TH", "11.50", ""},
    {"05/26/2007", "BEER SHOP W4102 AC", "25.99", ""},
    {"05/27/2007", "DIY WAREHOUSE MLV", "32.45", ""},
    {"05/27/2007", "SHELL ACVE", "46.50", ""},
    {"05/28/2007", "GROCERY ONLINE 352 BCT", "36.95", ""},
    {"06/01/2007", "FARMER FRESH VPAR", "53.35", ""},
    {"06/01/2007", "PAYMENT RECEIVED THANK YOU", "", "1,000.00"},
    {"06/01/2007", "BEACHFRONT RESTAURANT CE", "17.50", ""},
    {"06/03/2007", "WINERY/CELLAR MILLENDON", "47.00", ""},
    {"06/03/2007", "WISE VINEYARDS DUNSBOROUGH", "80.00", ""},
    {"06/04/2007", "METRO FRESH SUPERMAR APPS", "12.85", ""},
    {"06/04/2007", "GOOD CUTS AMOD", "35.00", ""},
    {"06/07/2007", "RAC INSURANCE P/L - IV TH", "342.46", ""},
    {"06/07/2007", "RAC INSURANCE P/L - IV TH", "57.63", ""},
    {"06/08/2007", "KMART W4365 VC", "9.23", ""},
    {"06/11/2007", "MARTIN DENTIST SOUTH LA", "112.00", ""},
    {"06/17/2007", "FRIEND''S RESTAURANT EAST LA", "112.50", ""},
    {"06/18/2007", "RAC INSURANCE P/L IV-TH", "544.56", ""},
    {"06/19/2007", "SPANISH FLAVOURS LA", "110.00", ""},
    {"06/21/2007", "DIY WAREHOUSE MELVILLE", "43.23", ""},
    {"06/22/2007", "AMPOL ALFRED COVE", "50.00", ""},
    {"06/23/2007", "WATER CORPORATION LA", "230.00", ""},
};

// The payment of 2,093.88 in this period equals the sum of the first period's charges, so a change
// to a charge there breaks that match.
constexpr SampleTransaction secondPeriod[] = {
    {"06/24/2007", "METRO FRESH SUPERMAR APPS", "33.40", ""},
    {"06/24/2007", "DIY WAREHOUSE MLV", "6.69", ""},
    {"06/26/2007", "SHELL LA", "30.00", ""},
    {"06/26/2007", "PHARMACITY CHEMIST #4 TH", "8.86", ""},
    {"06/26/2007", "SWB SHOP W232 AC", "48.54", ""},
    {"06/27/2007", "DIY WAREHOUSE MLV", "53.40", ""},
    {"06/27/2007", "VIDEO EZY 43MK", "5.00", ""},
    {"06/28/2007", "KMART W4365 VC", "57.47", ""},
    {"07/01/2007", "FARMER FRESH VPAR", "37.93", ""},
    {"07/01/2007", "ACE MOVIES BREE 445", "24.00", ""},
    {"07/01/2007", "PAYMENT RECEIVED THANK YOU", "", "2,093.88"},
    {"07/03/2007", "WINERY/CELLAR MILLENDON", "49.39", ""},
    {"07/03/2007", "SHELL ACVE", "15.00", ""},
    {"07/04/2007", "METRO FRESH SUPERMAR APPS", "20.62", ""},
    {"07/04/2007", "GUUD CUTS AMOD", "35.00", ""},
    {"07/07/2007", "ELECTRICITY INC LA", "106.93", ""},
    {"07/07/2007", "OUTBACK MEDICAL GROUP PARKWOOD", "36.00", ""},
    {"07/08/2007", "KMART W4365 VC", "16.49", ""},
    {"07/11/2007", "MARTIN DENTIST SHOUTH LA", "56.00", ""},
    {"07/17/2007", "EPPRO RESTAURANT EAST LA", "78.00", ""},
    {"07/18/2007", "FARMER FRESH VPAR", "25.01", ""},
    {"07/19/2007", "GROCERY ONLINE 352 BCT", "43.78", ""},
    {"07/21/2007", "DIY WAREHOUSE MELVILLE", "17.34", ""},
    {"07/22/2007", "LAGOON CAFE 38QS", "12.00", ""},
    {"07/22/2007", "MARTIN DENTIST SOUTH LA", "20.00", ""},
    {"07/23/2007", "DIY WAREHOUSE MALVILLE", "6.59", ""},
    {"07/23/2007", "POOL MAINT AND CO DDN33", "77.50", ""},
    {"07/23/2007", "OFFICE SUPPLIERS, INC", "20.00", ""},
};

// The periods adjoin, 06/23 then 06/24, and each one's transactions lie within its dates. The
// counts come from the arrays (25 and 28), so a row added there needs no change here.
constexpr std::array statements = {
    SampleStatement{"05/24/2007", "06/23/2007", "2007", "2,660.00", firstPeriod, int(std::size(firstPeriod))},
    SampleStatement{"06/24/2007", "07/23/2007", "2007", "3,293.88", secondPeriod, int(std::size(secondPeriod))},
};

constexpr std::array<std::array<const char*, 2>, 2> cards = {{
    {"Gold Credit Card", "ABC Credit Card Provider"},
    {"Brons Credit Card", "CDE Credit Card Provider"},
}};

// Reads the value as Latin-1, so the tables should keep to ASCII: an accented letter stored as two
// UTF-8 bytes would become two characters.
void set(Node node, const char* name, const char* value)
{
    node.setAttr(name, QString::fromLatin1(value));
}

} // namespace

void rebuildSampleAccount(Node userTable)
{
    const QString sampleName = QString::fromLatin1(sampleUserName);
    // Counts every child node, comments too, since that is how deleteChild counts. With a comment,
    // another user and then the sample account, it reaches 2.
    int position = 0;
    for (Node user : userTable.children()) {
        // A node without User_Name (a comment, say) is simply not the sample account.
        if (user.hasAttr("User_Name") && user.attr("User_Name") == sampleName) {
            // Deleting invalidates both user and the loop's iterator, so the loop must end here.
            // Only the first account of that name is removed.
            userTable.deleteChild(position);
            break;
        }
        ++position;
    }

    // The account goes to the front wherever the old one stood, which can shift other users: A,
    // sample, B becomes sample, A, B, so A moves from position 0 to 1 and B stays at 2.
    Node user = userTable.insertFirstChild("User");
    set(user, "User_Name", sampleUserName);
    for (const auto& [name, provider] : cards) {
        Node card = user.appendChild("ccd");
        set(card, "Ccd_Name", name);
        set(card, "Ccd_Provider", provider);
        // Both cards get the same statements, 53 transactions each and 106 in the whole account.
        for (const SampleStatement& s : statements) {
            Node statement = card.appendChild("Statements");
            set(statement, "Start_Date", s.start);
            set(statement, "End_Date", s.end);
            set(statement, "Year", s.year);
            set(statement, "Opening_Balance", s.opening);
            for (int i = 0; i < s.count; ++i) {
                const SampleTransaction& t = s.transactions[i];
                // All four attributes are written even when the text is "", because Node::attr
                // raises an error for a missing attribute but returns an empty one.
                Node transaction = statement.appendChild("Transactions");
                set(transaction, "Date", t.date);
                set(transaction, "Description", t.description);
                set(transaction, "Charge", t.charge);
                set(transaction, "Credit", t.credit);
            }
        }
    }
}

} // namespace tarvo

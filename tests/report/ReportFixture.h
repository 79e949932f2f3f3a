#pragma once

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

// A user whose cards hold the given numbers of statements, without transactions. Statement n in
// page order runs from the first to the 28th of month n, so each page shows which it is.
inline QByteArray userWithCards(const QList<int>& statementsPerCard)
{
    QByteArray xml = "<User User_Name=\"Mrs A Citizen\">";
    int page = 0;
    for (int count : statementsPerCard) {
        xml += "<ccd Ccd_Name=\"Card\" Ccd_Provider=\"Bank\">";
        for (int s = 0; s < count; ++s)
            xml += QStringLiteral("<Statements Start_Date=\"%1/01/2007\" End_Date=\"%1/28/2007\" Year=\"2007\" "
                                  "Opening_Balance=\"0.00\"/>")
                       .arg(++page, 2, 10, QChar('0'))
                       .toLatin1();
        xml += "</ccd>";
    }
    return xml + "</User>";
}

// The period shown on page n of such a user.
inline QString periodOfPage(int page)
{
    return QStringLiteral("%1/01/2007 - %1/28/2007").arg(page, 2, 10, QChar('0'));
}

inline QStringList pageFiles(const QString& folder)
{
    return QDir(folder).entryList({"Report*.html"}, QDir::Files, QDir::Name);
}

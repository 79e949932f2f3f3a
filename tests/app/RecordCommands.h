#pragma once

#include "MainFixture.h"

#include <QComboBox>
#include <QString>
#include <functional>
#include <map>

// Three users behind the sample account, the second of them (Bob) with a card, a statement and
// two transactions: the records every command below works on.
extern const QByteArray threeUsers;
inline constexpr int bob = 2;

void pickUser(TFrm_Utama& w, int index);
QStringList comboItems(const QComboBox* box);
// One "a|b|c" line per child of parent, from the attributes named.
QStringList rowsOf(tarvo::Node parent, std::initializer_list<const char*> names);
// Memory is the file, and each list shows the file for the selection it holds.
void verifyAllAgree(MainFixture& f);

// A command of the window on Bob's records: `select` puts the selection on the record (and the
// view it is shown in), `act` runs the command with its dialog or question answered.
struct RecordCommand {
    std::function<void(MainFixture&)> select;
    std::function<void(MainFixture&)> act;
    void operator()(MainFixture& f) const
    {
        select(f);
        act(f);
    }
};
// Add, edit and delete at each of the four levels, by name ("add user", "edit transaction").
const std::map<QString, RecordCommand>& recordCommands();

/*
 * Reads and changes the records of the open database, found by their Place, and writes the file
 * with each change. A change is made in memory first, then saved, and enters the history only once
 * the file holds it. When the save fails, memory is made equal to the file again; when another
 * program wrote the file, it is read anew and the history dropped. Undo and redo take the same
 * route as new changes. Listeners run after the document has settled, since handles they took
 * before may no longer be valid.
 */
#include "Ledger.h"

#include "ChangeName.h"

#include "records/AmountText.h"
#include "records/DateText.h"

namespace tarvo {

namespace {

// What each level below the user table is called in a message.
const char* const levelNames[4] = {"The user", "The credit card account", "The statement", "The transaction"};

// The record an undo or redo concerns: where nodes went in or out, or whose attributes changed.
Place concerned(const Step& step)
{
    // The first edit stands for the whole step, which must not be empty. For an insert or remove
    // at position 3 the record is the parent's fourth child.
    const Edit& edit = step.first();
    if (edit.kind == Edit::SetAttributes)
        return Place::fromPath(edit.target);
    return Place::fromPath(edit.parent).child(edit.position);
}

// Appends the record's element as the last child of parent; false, with nothing appended, when
// there is no memory for it.
bool appendRecord(pugi::xml_node parent, const Record& record)
{
    pugi::xml_node n = parent.append_child(record.element);
    if (!n)
        return false;
    for (const Edit::Attribute& a : record.attributes) {
        // A failed append_attribute() gives a null attribute, whose set_value() returns false, so
        // one test covers both failures. An absent value is written as an empty one.
        if (!n.append_attribute(a.name.constData()).set_value(a.value ? a.value->constData() : "")) {
            parent.remove_child(n);
            return false;
        }
    }
    return true;
}

} // namespace

QString Ledger::open(const QString& programFolder, ReadAhead* readAhead)
{
    m_history.clear();
    try {
        QString backupError = Create_xml(m_db, programFolder, readAhead);
        documentChanged();
        return backupError;
    } catch (const DbError&) {
        // The sample account may have been rebuilt in memory only.
        if (m_db.XMLDoc.isOpen())
            reread();
        documentChanged();
        throw;
    }
}

void Ledger::openToRead(const QString& file, const QString& reason)
{
    m_history.clear();
    m_db.db_file = file;
    m_db.refuseWrites(reason);
    m_db.XMLDoc.open(file);
    documentChanged();
}

void Ledger::close()
{
    m_db.XMLDoc.close();
    m_history.clear();
    documentChanged();
}

void Ledger::documentChanged() const
{
    for (const std::function<void()>& listener : m_listeners)
        listener();
}

Node Ledger::userTable() const
{
    return m_db.userTable();
}

Node Ledger::at(const Place& place) const
{
    Node n = userTable();
    // Depth 0 stays at the user table; positions {0, 2, 1} lead to the first user, the third card
    // and its second statement. The level's name is handed along for the error message.
    for (int depth = 1; depth <= std::min(place.depth(), 4); ++depth)
        n = n.element(place.positions[depth - 1], QString::fromLatin1(levelNames[depth - 1]));
    return n;
}

QString Ledger::recordText(const Place& place) const
{
    const Node n = at(place);
    switch (place.depth()) {
    case 1: return userRow(n).name;
    case 2: return n.attr("Ccd_Name"); // the provider is not asked for
    case 3: return statementCaption(n.attr("Start_Date"), n.attr("End_Date"), n.childCount());
    default: break;
    }
    const TransactionRow t = transactionRow(n);
    return QStringList{t.date, t.description, t.charge, t.credit}.join(u' ');
}

StatementValues Ledger::statementValues(const Place& statement) const
{
    const Node s = at(statement);
    const Period p = statementPeriod(s);
    return {p.start, p.end, s.attr("Year"), s.attr("Opening_Balance")};
}

TransactionValues Ledger::transactionValues(const Place& transaction) const
{
    const Node t = at(transaction);
    TransactionValues v;
    v.date = dateFromText(t.attr("Date"));
    const Period p = period(transaction.parent());
    // In a statement from 05/24/2007 to 06/23/2007, a transaction stored with 06/25/2007 gets
    // 05/24/2007 as its earliest day and 06/25/2007 as its latest.
    v.earliest = std::min(p.start, v.date);
    v.latest = std::max(p.end, v.date);
    v.description = t.attr("Description");
    v.credit = t.attr("Credit");
    v.charge = t.attr("Charge");
    return v;
}

bool Ledger::holds(const Place& place) const
{
    if (!isOpen())
        return false;
    try {
        at(place);
        return true;
    } catch (const DbError&) {
        return false; // a position that is not there, or no element where a record must be
    }
}

QString Ledger::missingStatement(const Place& statement) const
{
    // Tested from the top level down, because each later test walks through the level above it; a
    // user of -1 must be caught before it serves as a position.
    if (userTable().childCount() == 0 || statement.user() < 0)
        return QStringLiteral("add a user, a card and a statement first");
    if (recordCount(statement.parent().parent()) == 0)
        return QStringLiteral("add a card and a statement first");
    if (recordCount(statement.parent()) == 0)
        return QStringLiteral("add a statement to the card first");
    return {};
}

bool Ledger::userNameTaken(const QString& name) const
{
    for (Node user : userTable().children())
        if (user.hasAttr("User_Name") && user.attr("User_Name").compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int Ledger::reportPage(const Place& statement) const
{
    int before = 0;
    int position = 0;
    for (Node card : at(statement.parent().parent()).children()) {
        // With 3 and 2 statements on the first two cards, the second statement of the third card
        // is on page 3 + 2 + 1 + 1 = 7.
        if (position++ >= statement.card())
            break;
        before += card.childCount();
    }
    return before + statement.statement() + 1;
}

StatementProposal Ledger::proposeStatement(const Place& card, const QDate& today) const
{
    const Node c = at(card);
    const int n = c.childCount();
    StatementProposal p;
    if (n == 0) {
        // A first statement proposed on 05/24/2007 ends on 06/23/2007.
        p.start = today;
        p.end = today.addDays(30);
        p.year = yearText(today);
        return p;
    }
    const StatementRow last = tarvo::statementRow(c.child(n - 1));
    // The last statement is the last child, whatever its dates. If it ends on 06/23/2007, the next
    // starts on 06/24/2007 and ends on 07/24/2007 at the earliest; its opening amount is the
    // closing amount of the last.
    p.start = dateFromText(last.end).addDays(1);
    p.endMinimum = p.start.addDays(30);
    p.year = yearText(p.start);
    p.opening = format_uang(prosess_uang(last.closing));
    return p;
}

Place Ledger::add(const Place& parent, const Record& record)
{
    return addMany(parent, {record});
}

Place Ledger::addMany(const Place& parent, const QList<Record>& records, const QString& name)
{
    return addMany(parent, records.size(), [&](qsizetype i) { return records[i]; }, name);
}

Place Ledger::addMany(const Place& parent, qsizetype count, const std::function<Record(qsizetype)>& recordAt,
                      const QString& name)
{
    // The records are built where they go, and the history keeps the step that takes them out
    // again. An Insert would build them in a document of their own and then copy them over:
    // twice the work for the thousands of lines of a statement file.
    const Node target = at(parent);
    // The first new record goes behind the present children: with 5 of them, 12 records take
    // positions 5 to 16, and the reversing step removes 12 from position 5.
    const int position = target.childCount();
    qsizetype appended = 0;
    const auto takeBack = [&] {
        for (; appended > 0; --appended)
            target.raw().remove_child(target.raw().last_child());
    };
    try {
        for (; appended < count; ++appended)
            if (!appendRecord(target.raw(), recordAt(appended))) {
                // This counts `appended` down to 0, so the takeBack() in the catch below, which
                // this error also reaches, removes nothing more.
                takeBack();
                documentOutOfMemory();
            }
    } catch (...) {
        takeBack(); // a record that could not be made leaves the statement as it was
        throw;
    }
    const Step reverse{Edit::remove(parent.path(), position, int(count))};
    saveChange(reverse, [&] {
        // recordAt(0) is called again here for the name, so it must still be able to make the
        // first record. With a count of 0 it is not called and the name stays as given.
        m_history.recorded(reverse, !name.isEmpty() || count == 0 ? name
                                                                  : changeName(QStringLiteral("Add"), recordAt(0), count));
    });
    return parent.child(position);
}

void Ledger::edit(const Place& place, const Record& record)
{
    // Raises the error that names the missing level before the edit is tried.
    at(place);
    change({Edit::setAttributes(place.path(), record.attributes)}, changeName(QStringLiteral("Edit"), record));
}

void Ledger::remove(const Place& place)
{
    // The name is taken while the element still exists.
    const QString name = changeName(QStringLiteral("Delete"), at(place));
    change({Edit::remove(place.parent().path(), place.position())}, name);
}

void Ledger::writeFile()
{
    try {
        m_db.save();
    } catch (const ChangedElsewhere& e) {
        // The other program's file wins over memory, which holds the file as it was before.
        const QString unreadable = readChangedFile();
        // By now the history is dropped and the listeners have been told, so saveChange() passes
        // this error on without recovering.
        throw ChangedOutside(e.message(), unreadable);
    }
}

void Ledger::save()
{
    try {
        writeFile();
    } catch (const SaveProblem&) {
        // Passed on as it is: NotDurable, for one, means that the file was written, which NotSaved
        // would deny.
        throw;
    } catch (const DbError& e) {
        throw NotSaved(e.message());
    }
}

void Ledger::change(const Step& step, const QString& name)
{
    applyAndSave(step, [&](Step&& reverse) { m_history.recorded(std::move(reverse), name); });
}

void Ledger::applyAndSave(const Step& step, const std::function<void(Step&&)>& keep)
{
    // A step that can't be applied raises here, before any save, with the document unchanged.
    Step reverse = apply(root().raw(), step);
    // `keep` may move `reverse` away although saveChange() refers to it, because saveChange()
    // reads it only on the path where `keep` does not run.
    saveChange(reverse, [&] { keep(std::move(reverse)); });
}

void Ledger::saveChange(const Step& reverse, const std::function<void()>& keep)
{
    try {
        writeFile();
    } catch (const ChangedOutside&) {
        throw;
    } catch (const NotDurable&) {
        // The file holds the change: it stays, and so does its step.
        keep();
        documentChanged();
        throw;
    } catch (const DbError& e) {
        // `keep` is not run here, so after a failed undo or redo the step is still on its stack.
        recover(reverse);
        documentChanged();
        throw NotSaved(e.message());
    }
    keep();
    documentChanged();
}

bool Ledger::reread()
{
    Document fresh;
    // Stamped before reading: if the file changes in between, the stamp no longer matches and the
    // change is noticed later.
    const FileStamp stamp = FileStamp::of(m_db.db_file);
    try {
        fresh.open(m_db.db_file);
    } catch (const DbError&) {
        return false;
    }
    m_db.XMLDoc.swap(fresh);
    m_db.stamp = stamp;
    return true;
}

QString Ledger::readChangedFile()
{
    m_history.clear();
    m_db.stamp = FileStamp::of(m_db.db_file);
    Document fresh;
    QString unreadable;
    try {
        fresh.open(m_db.db_file);
    } catch (const DbError& e) {
        unreadable = e.message();
    }
    // Swapped in even when the reading failed, which leaves the document closed instead of keeping
    // the old one.
    m_db.XMLDoc.swap(fresh);
    documentChanged();
    return unreadable;
}

void Ledger::recover(const Step& reverse)
{
    // Reversing in memory is the fallback for a file that can't be read.
    if (!reread())
        apply(root().raw(), reverse);
}

std::optional<Place> Ledger::undo()
{
    return replay(true);
}

std::optional<Place> Ledger::redo()
{
    return replay(false);
}

std::optional<Place> Ledger::replay(bool back)
{
    if (back ? !m_history.canUndo() : !m_history.canRedo())
        return std::nullopt;
    // A copy, not a reference: undone() and redone() take the entry off its stack, and concerned()
    // still reads the step afterwards.
    const Step step = back ? m_history.nextUndo() : m_history.nextRedo();
    applyAndSave(step, [&](Step&& reverse) {
        if (back)
            m_history.undone(std::move(reverse));
        else
            m_history.redone(std::move(reverse));
    });
    return concerned(step);
}

void changeAndReread(const std::function<void()>& change, const std::function<void()>& reread)
{
    try {
        change();
    } catch (const SaveProblem&) {
        // Other errors go on without a re-read.
        reread();
        throw;
    }
    reread();
}

} // namespace tarvo

#pragma once

#include "History.h"
#include "Place.h"
#include "Record.h"
#include "RecordRows.h"
#include "RecordTexts.h"
#include "StatementRows.h"
#include "db/Database.h"
#include "db/Error.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace tarvo {

// A change that could not be saved. By the time it is raised the document equals the file
// again (re-read from it, or put back as it was before the change when the file can't be
// read), so the lists only need reading again.
class NotSaved : public SaveProblem {
public:
    explicit NotSaved(const QString& reason)
        : SaveProblem(QStringLiteral("The change was not saved. %1").arg(reason)) {}
};

// A change that was not made because another program had changed the file since this program
// last read or wrote it. By the time it is raised the file has been read again (or, when it can't
// be read, the document is closed with the reason, so that nothing writes over it), and the
// history is gone: its steps belong to the document as it was.
class ChangedOutside : public SaveProblem {
public:
    ChangedOutside(const QString& reason, const QString& unreadable)
        : SaveProblem(unreadable.isEmpty()
                          ? QStringLiteral("The change was not made. %1. It has been read again as it is now, so the "
                                           "change can be made again on that; the changes before it can no longer "
                                           "be undone")
                                .arg(reason)
                          : QStringLiteral("The change was not made. %1, and now it cannot be read: %2")
                                .arg(reason, unreadable)) {}
};

// What the statement dialog proposes for the next statement of a card.
struct StatementProposal {
    QDate start;
    std::optional<QDate> end;        // set the end date to this (a card without statements)
    std::optional<QDate> endMinimum; // or raise the end date's minimum to this
    QString year;
    QString opening; // amount text, empty for none
};

// What the statement dialog shows of a statement to edit it.
struct StatementValues {
    QDate start;
    QDate end;
    QString year; // as stored
    QString opening;
};

// What the transaction dialog shows of a transaction to edit it: its values, and the days its
// date may take, the statement's period widened to the stored date so that every stored
// transaction can be edited and none is refused.
struct TransactionValues {
    QDate date;
    QString description;
    QString charge;
    QString credit;
    QDate earliest;
    QDate latest;
};

// The records of the database and every rule that changes them, without any window: walking
// from a selection to an element, the statement figures, the proposal of the next statement,
// adding, editing and deleting at each level with the save that follows, the recovery from a
// failed save, and undo and redo.
//
// Every change is saved at once. When the save fails, NotSaved is raised after memory was made
// equal to the file again; a save that reached the file but not the disk for sure raises
// NotDurable, with the change kept and undoable. A change that saved can be undone, and an undo redone; each of those
// is saved like any other change. Errors are the program's own (DbError, ConversionError).
class Ledger {
public:
    // Fixes the file in the program folder, writes the skeleton when it is missing, opens it,
    // rebuilds the sample account and saves (Create_xml); the history starts empty. Returns the
    // error of a backup copy that could not be written (empty when there was none). When the
    // start-up fails, the document is read from the file again before the error goes on. A file
    // read ahead is taken from readAhead.
    QString open(const QString& programFolder, ReadAhead* readAhead = nullptr);
    // Opens a database file as it is, only to read it: nothing is rebuilt, backed up or written,
    // and every change is refused with `reason`. A file the program would refuse is DbError.
    void openToRead(const QString& file, const QString& reason);
    // Releases the document without writing it.
    void close();
    // Whether another program changed (or removed) the file since this program last read or
    // wrote it.
    bool fileChangedElsewhere() const { return m_db.stamp.isSet() && !m_db.stamp.matches(m_db.db_file); }
    // Reads the file again after another program changed it, and drops the history, whose steps
    // belong to the document before. A file that can't be read leaves the document closed with
    // the reason, which is returned, so that nothing writes over the file; empty otherwise.
    QString readChangedFile();
    const QString& file() const { return m_db.db_file; }
    // Whether a document is open: after a start-up or a reading again that failed there is none.
    bool isOpen() const { return m_db.XMLDoc.isOpen(); }
    // A run that must not write its file (another copy holds it, say) refuses every save with the
    // reason, which is empty while saves are allowed.
    void refuseWrites(const QString& reason) { m_db.refuseWrites(reason); }
    const QString& writeRefusal() const { return m_db.writeRefusal(); }

    // The user table, for the readers that walk the whole document at once (the find index)
    // with the texts of RecordTexts.
    Node userTable() const;

    // Reading, by place. A position that is not there is an index error; a node that is no
    // element (a comment, say) where a record must be is DbError naming what is missing.
    // How many records the place holds: every child node counts, as in the lists' row counts.
    int recordCount(const Place& place) const { return at(place).childCount(); }
    // Whether the place names a record (a selection of none names none).
    bool holds(const Place& place) const;
    Rows<UserRow> users() const { return userRows(userTable()); }
    Rows<CardRow> cards(const Place& place) const { return cardRows(at(place)); }
    CardRow card(const Place& place) const { return cardRow(at(place)); }
    // The card's name, empty when it has none: a title that never stops a window.
    QString cardTitle(const Place& place) const { return cardName(at(place)); }
    StatementValues statementValues(const Place& statement) const;
    // The period of a statement; a date that does not read is ConversionError.
    Period period(const Place& statement) const { return statementPeriod(at(statement)); }
    StatementTransactions transactions(const Place& statement) const { return statementTransactions(at(statement)); }
    QList<TransactionRow> transactionList(const Place& statement) const { return transactionRows(at(statement)); }
    QList<TransactionRow> completeTransactions(const Place& statement) const
    {
        return tarvo::completeTransactions(at(statement));
    }
    TransactionValues transactionValues(const Place& transaction) const;
    // The user's element, which the report window makes its pages from at each showing.
    Node userElement(const Place& place) const { return at(place); }
    // What has to be added before the selection names a statement to import into or export
    // from ("add a card and a statement first"); empty when it names one. A statement of no
    // user (-1) has none.
    QString missingStatement(const Place& statement) const;
    // The record's text in the question before it is deleted: the user's name, the card's
    // name, the statement's caption, or the transaction's four values joined by blanks.
    QString recordText(const Place& place) const;
    StatementRows statementRows(const Place& card) const { return tarvo::statementRows(at(card)); }
    StatementRow statementRow(const Place& statement) const { return tarvo::statementRow(at(statement)); }
    // A name is taken when a user has it, whatever the case of its letters.
    bool userNameTaken(const QString& name) const;
    // Number of the report page of a statement: the statements of the user's earlier cards,
    // plus the statement's own number (1-based).
    int reportPage(const Place& statement) const;
    StatementProposal proposeStatement(const Place& card, const QDate& today) const;

    // Changes. `add` appends the record as the last child of the element at `parent` and
    // returns its place; `edit` sets its attributes on the element at `place`; `remove` deletes
    // that element with everything below it; `addMany` appends several records as one change
    // (one save, one undo step). Each is one undo step.
    Place add(const Place& parent, const Record& record);
    void edit(const Place& place, const Record& record);
    void remove(const Place& place);
    // The change's name in the history is "Add ..." after the records, or the name given.
    Place addMany(const Place& parent, const QList<Record>& records, const QString& name = {});
    // The same with each record made as it is appended (recordAt(0) first, recordAt(count - 1)
    // last), so that the records of a file of millions of lines are never all held at once.
    Place addMany(const Place& parent, qsizetype count, const std::function<Record(qsizetype)>& recordAt,
                  const QString& name = {});
    // Saves the document as it is (a command that changed nothing still writes the file).
    void save();

    // Undo and redo of the changes of this run. Nothing happens when there is nothing to undo
    // (redo): the result is then empty. Otherwise the result is the place of the record
    // concerned, which no longer exists when the undo took an add back (the list it was in is
    // the one to show then).
    std::optional<Place> undo();
    std::optional<Place> redo();
    const History& history() const { return m_history; }
    // The names of the changes the next undo and redo concern (`Delete Card "Visa"`); empty
    // when there is nothing to undo (redo).
    QString undoName() const { return m_history.nextUndoName(); }
    QString redoName() const { return m_history.nextRedoName(); }

    // Runs `listener` after every change, undo and redo, saved or not (memory then equals the
    // file again), and after the document was opened or closed: a window that keeps handles
    // into the document takes them afresh there. A listener must not throw.
    void onDocumentChanged(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }

    friend struct LedgerInternals;

private:
    // Walking from a place: the user table is the root's first child, each record the child at
    // its position.
    Node at(const Place& place) const;
    void documentChanged() const;
    Node root() const { return m_db.XMLDoc.root(); }
    // Applies the step, saves and records its inverse under the change's name.
    void change(const Step& step, const QString& name);
    // Applies the step (a change, an undo or a redo), saves, and hands `keep` the step that
    // reverses it once the file holds the change.
    void applyAndSave(const Step& step, const std::function<void(Step&&)>& keep);
    // Saves the document; when another program changed the file since, reads it again instead and
    // raises ChangedOutside.
    void writeFile();
    // Saves a change that was just applied, then runs `keep`. When the save fails, memory is made
    // equal to the file again (recover) and NotSaved is raised. When the file was replaced but its
    // folder could not be synced, the change stays saved: `keep` runs and NotDurable goes on.
    void saveChange(const Step& reverse, const std::function<void()>& keep);
    // Replaces the document by the file read afresh; false (and nothing changed) when the file
    // can't be read.
    bool reread();
    // Makes memory equal the file after a failed save: re-read, or reverse the change.
    void recover(const Step& reverse);
    // Undoes (back) or redoes the next change of the history.
    std::optional<Place> replay(bool back);

    Database m_db;
    History m_history;
    std::vector<std::function<void()>> m_listeners;
};

// Runs a change of the ledger, then `reread` to show its level again; also when the change was
// not saved, or saved without its folder synced (NotSaved or NotDurable goes on after the
// re-read), since the records then equal the file again.
void changeAndReread(const std::function<void()>& change, const std::function<void()>& reread);

} // namespace tarvo

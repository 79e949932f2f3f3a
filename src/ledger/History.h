#pragma once

#include "Edit.h"

#include <QString>
#include <deque>

namespace tarvo {

// The changes of this run that can be undone and redone, each kept as the step that reverses
// it. Bounded twice: at most `steps` changes back, and what the kept steps hold (the records a
// delete removed) at most `bytes`; the oldest steps go first, the newest is always kept.
class History {
public:
    static constexpr int defaultSteps = 100;
    static constexpr qsizetype defaultBytes = qsizetype(64) << 20;

    explicit History(int steps = defaultSteps, qsizetype bytes = defaultBytes);

    // A new change was made: its inverse becomes the next undo, and nothing can be redone. The
    // name tells the change (`Delete Card "Visa"`); it goes with it between undo and redo.
    void recorded(Step inverse, QString name = {});
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // The step that undoes (redoes) the last change, left in place until done() confirms it.
    const Step& nextUndo() const { return m_undo.back().step; }
    const Step& nextRedo() const { return m_redo.back().step; }
    // The name of the change the next undo (redo) takes back (brings again); empty for none.
    QString nextUndoName() const { return canUndo() ? m_undo.back().name : QString(); }
    QString nextRedoName() const { return canRedo() ? m_redo.back().name : QString(); }
    // The undo (redo) was made and saved; `reverse` is the step that takes it back.
    void undone(Step reverse);
    void redone(Step reverse);
    void clear();

    int undoSteps() const { return int(m_undo.size()); }
    int redoSteps() const { return int(m_redo.size()); }
    // What the kept steps hold, as counted for the bound.
    qsizetype heldBytes() const { return m_held; }

private:
    struct Entry {
        Step step;
        qsizetype bytes;
        QString name;
    };
    void push(std::deque<Entry>& stack, Step step, QString name);
    // Removes the top entry and returns its name.
    QString pop(std::deque<Entry>& stack);
    void trim();

    int m_steps;
    qsizetype m_bytes;
    std::deque<Entry> m_undo;
    std::deque<Entry> m_redo;
    qsizetype m_held = 0;
};

} // namespace tarvo

/*
 * Keeps two stacks of reversing steps, newest on top, with a running total of the bytes they hold.
 * A new change empties the redo stack; an undo or redo takes the top entry off one stack and puts
 * its name, with the new reversing step, on the other. Each of these ends in trim().
 */
#include "History.h"

namespace tarvo {

History::History(int steps, qsizetype bytes) : m_steps(steps), m_bytes(bytes) {}

void History::push(std::deque<Entry>& stack, Step step, QString name)
{
    const qsizetype bytes = tarvo::heldBytes(step);
    m_held += bytes;
    stack.push_back({std::move(step), bytes, std::move(name)});
}

QString History::pop(std::deque<Entry>& stack)
{
    m_held -= stack.back().bytes;
    QString name = std::move(stack.back().name);
    stack.pop_back();
    return name;
}

void History::recorded(Step inverse, QString name)
{
    while (!m_redo.empty())
        pop(m_redo);
    push(m_undo, std::move(inverse), std::move(name));
    trim();
}

// The undo stack must not be empty, since pop() reads its top unchecked.
void History::undone(Step reverse)
{
    QString name = pop(m_undo);
    push(m_redo, std::move(reverse), std::move(name));
    trim();
}

void History::redone(Step reverse)
{
    QString name = pop(m_redo);
    push(m_undo, std::move(reverse), std::move(name));
    trim();
}

void History::clear()
{
    m_undo.clear();
    m_redo.clear();
    m_held = 0;
}

void History::trim()
{
    // The oldest change is the bottom of the undo stack; past it, the farthest redo.
    auto total = [this] { return m_undo.size() + m_redo.size(); };
    // With a limit of 100 steps, the 101st change drops the first. The byte limit spares the last
    // entry left, however large.
    while (int(m_undo.size()) > m_steps || (m_held > m_bytes && total() > 1)) {
        std::deque<Entry>& oldest = m_undo.empty() ? m_redo : m_undo;
        m_held -= oldest.front().bytes;
        oldest.pop_front();
    }
}

} // namespace tarvo

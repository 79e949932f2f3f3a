#include "History.h"

namespace tarvo {

History::History(int steps, qsizetype bytes) : m_steps(steps), m_bytes(bytes) {}

void History::push(std::deque<Entry>& stack, Step step)
{
    const qsizetype bytes = tarvo::heldBytes(step);
    m_held += bytes;
    stack.push_back({std::move(step), bytes});
}

void History::pop(std::deque<Entry>& stack)
{
    m_held -= stack.back().bytes;
    stack.pop_back();
}

void History::recorded(Step inverse)
{
    while (!m_redo.empty())
        pop(m_redo);
    push(m_undo, std::move(inverse));
    trim();
}

void History::undone(Step reverse)
{
    pop(m_undo);
    push(m_redo, std::move(reverse));
    trim();
}

void History::redone(Step reverse)
{
    pop(m_redo);
    push(m_undo, std::move(reverse));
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
    while (int(m_undo.size()) > m_steps || (m_held > m_bytes && total() > 1)) {
        std::deque<Entry>& oldest = m_undo.empty() ? m_redo : m_undo;
        m_held -= oldest.front().bytes;
        oldest.pop_front();
    }
}

} // namespace tarvo

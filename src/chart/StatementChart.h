#pragma once

#include "ledger/StatementRows.h"

#include <QAbstractScrollArea>
#include <QList>

class QPainter;

namespace tarvo {

// A card's statements drawn as one group each, in period order: the new charges and the
// payments/refunds as two bars, the closing balance as a line through the groups, the period's
// end under each group, and a mark over every statement whose checks found something. Only the
// groups in view are drawn, so 1,200 statements cost what a screenful does; the width of a
// group is the zoom, and the groups scroll sideways beneath a fixed amount axis. The figures
// are the statement rows' own texts, read as numbers only to scale the drawing.
//
// Painted here rather than with Qt Charts: a statement must take keyboard focus and name its
// figures as the list does, only the groups in view may cost time at 1,200 statements, and the
// same drawing has to go to the screen, a PNG, a PDF and a printer; Qt Charts gives none of that
// without working around its scene of items, and the program needs no further library.
class StatementChart : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit StatementChart(QWidget* parent = nullptr);

    // Complete rows only; the current group goes back to the first.
    void setRows(const QList<StatementRow>& rows);
    const QList<StatementRow>& rows() const { return m_rows; }

    int current() const { return m_current; }
    void setCurrent(int group);
    int hovered() const { return m_hovered; }
    int groupWidth() const { return m_groupWidth; }
    void zoom(int steps);
    // The groups in view, and the group under a point of the viewport (-1 for none).
    int firstVisible() const;
    int visibleCount() const;
    int groupAt(const QPoint& point) const;

    // Draws what the viewport shows into any paint device of that size: the screen, an image,
    // a PDF page or a printer (scaled by the caller).
    void paintView(QPainter& painter, const QSize& size) const;
    QImage picture() const;

    static constexpr int minimumGroupWidth = 2;
    static constexpr int maximumGroupWidth = 120;

signals:
    void currentChanged(int group);
    void hoveredChanged(int group);
    // Enter or a click on a group.
    void chosen(int group);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Figures {
        double charges = 0;
        double credits = 0;
        double closing = 0;
        bool marked = false;
    };
    void updateScrollRange();
    void ensureVisible(int group);
    void setHovered(int group);

    QList<StatementRow> m_rows;
    QList<Figures> m_figures;
    double m_low = 0; // the amount range the axis covers
    double m_high = 1;
    int m_groupWidth = 36;
    int m_current = -1;
    int m_hovered = -1;
};

// The figures of a statement as the statements list shows them, one title and value after
// another, and the sentence of every mark on a line of its own.
QString statementFigures(const StatementRow& row);

} // namespace tarvo

/*
 * Draws statement rows as a scrolling, zooming chart and turns keys, mouse and wheel into a
 * current, hovered or chosen group. setRows reads the rows' texts into numbers once and fixes the
 * amount range; paintView then works from those numbers, the group width and the scroll bar's
 * value, which counts pixels. The screen and picture() both go through paintView, so they show the
 * same. m_rows and m_figures run in step, index for index, and a change of the group width or the
 * row count needs updateScrollRange before a group is scrolled into view.
 */
#include "StatementChart.h"

#include "db/Error.h"
#include "platform/StringGrid.h"
#include "records/AmountText.h"
#include "records/DateText.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace tarvo {

namespace {

// Painting, scrolling and groupAt all subtract this same width, so a click lands on the group
// drawn there.
constexpr int axisWidth = 84;  // amounts left of the groups
constexpr int topMargin = 22;  // room for the marks
constexpr int bottomMargin = 50; // the periods, and the legend under them
constexpr int minimumLabelSpacing = 70;

const QColor chargesColour(192, 80, 77);
const QColor creditsColour(79, 154, 79);
const QColor closingColour(31, 95, 168);

// An empty text, or one that cannot be converted, counts as 0, so one bad figure does not stop the
// whole chart.
double amountOf(const QString& text)
{
    try {
        return text.isEmpty() ? 0 : prosess_uang(text);
    } catch (const ConversionError&) {
        return 0;
    }
}

// A step of 1, 2 or 5 times a power of ten giving about five lines over the range.
double tickStep(double range)
{
    // The range must be above zero for the logarithm; setRows sees to that. A range of 1050 gives
    // a rough step of 210 and a power of 100; 100 and 200 are too small, so the step is 500.
    const double rough = range / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (rough <= factor * power)
            return factor * power;
    // Reached when rough is above 5 times the power: a range of 3500 gives 700, so the step is
    // 1000.
    return 10 * power;
}

// The period's end as the axis names it: month and year.
QString groupLabel(const StatementRow& row)
{
    // An end that cannot be read as a date is shown as the row has it, so the group still gets a
    // label.
    const QDate end = dateOrInvalid(row.end);
    return end.isValid() ? end.toString(QStringLiteral("MM/yyyy")) : row.end;
}

} // namespace

QString statementFigures(const StatementRow& row)
{
    const std::pair<const char*, QString> cells[] = {
        {"Start Date", row.start},      {"End Date", row.end},         {"Year", row.year},
        {"Opening Balance", row.opening}, {"New Charges", row.charges}, {"Payments/Refunds", row.credits},
        {"Closing Balance", row.closing}, {"Transactions", QString::number(row.transactions)}};
    QStringList parts;
    // Title and value go into one arg call, so a "%1" inside a value is not taken for a place to
    // fill.
    for (const auto& [title, value] : cells)
        parts << QStringLiteral("%1: %2").arg(QLatin1StringView(title), value);
    QStringList lines{parts.join(QStringLiteral("   "))};
    for (const QString& mark : {row.marks.startDate, row.marks.endDate, row.marks.openingBalance, row.marks.transactions})
        if (!mark.isEmpty())
            lines << mark;
    return lines.join(u'\n');
}

StatementChart::StatementChart(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // A bar that came and went with the zoom would change the viewport's height, and the drawing
    // would jump.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, move events come only while a button is held, and hovering would not work.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
}

void StatementChart::setRows(const QList<StatementRow>& rows)
{
    m_rows = rows;
    m_figures.clear();
    // Both ends start at 0, so zero stays inside the range and the bars have a base line even when
    // the amounts all have one sign.
    m_low = 0;
    m_high = 0;
    for (const StatementRow& row : m_rows) {
        const StatementMarks& m = row.marks;
        const Figures f{amountOf(row.charges), amountOf(row.credits), amountOf(row.closing),
                        !(m.openingBalance.isEmpty() && m.startDate.isEmpty() && m.endDate.isEmpty()
                          && m.transactions.isEmpty())};
        m_low = std::min({m_low, f.charges, f.credits, f.closing});
        m_high = std::max({m_high, f.charges, f.credits, f.closing});
        m_figures << f;
    }
    // With only zeros the range would be empty, and yOf would divide by zero.
    if (m_high - m_low < 1)
        m_high = m_low + 1;
    // Room above the highest figure, so that neither it nor its mark touch the edge.
    m_high += (m_high - m_low) * 0.05;
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_hovered = -1;
    updateScrollRange();
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    // Sent even if the number is the same as before, because the figures behind it are new.
    emit currentChanged(m_current);
}

void StatementChart::setCurrent(int group)
{
    if (m_rows.isEmpty())
        return;
    // Clamping lets the keys step past either end and stop there. It needs at least one row, hence
    // the return above.
    group = std::clamp(group, 0, int(m_rows.size()) - 1);
    // Done before the comparison, so choosing the current group again brings it back into view
    // after scrolling.
    ensureVisible(group);
    if (group == m_current)
        return;
    m_current = group;
    viewport()->update();
    emit currentChanged(group);
}

void StatementChart::setHovered(int group)
{
    if (group == m_hovered)
        return;
    m_hovered = group;
    viewport()->update();
    emit hoveredChanged(group);
}

void StatementChart::zoom(int steps)
{
    // The current group stays in view through the zoom; without one, the leftmost group does.
    const int anchor = m_current >= 0 ? m_current : firstVisible();
    int width = m_groupWidth;
    // Each step adds a quarter or takes away a fifth, and at least one pixel, so narrow groups
    // still change: 36 grows to 45, and 45 shrinks back to 36.
    for (; steps > 0; --steps)
        width = std::min(maximumGroupWidth, width + std::max(1, width / 4));
    for (; steps < 0; ++steps)
        width = std::max(minimumGroupWidth, width - std::max(1, width / 5));
    m_groupWidth = width;
    // The scroll bar holds its value within its range, so the range must fit the new width before
    // ensureVisible moves it.
    updateScrollRange();
    if (anchor >= 0)
        ensureVisible(anchor);
    viewport()->update();
}

int StatementChart::firstVisible() const
{
    // A group partly scrolled out at the left still counts as the first.
    return horizontalScrollBar()->value() / m_groupWidth;
}

int StatementChart::visibleCount() const
{
    // Counts whole groups: a viewport 900 wide leaves 816 pixels, room for 22 groups of 36. It is
    // at least 1, so the page keys still move in a narrow window.
    return std::max(1, (viewport()->width() - axisWidth) / m_groupWidth);
}

int StatementChart::groupAt(const QPoint& point) const
{
    // With the bar at 50, a point at 200 lies 166 pixels into the groups, which is group 4 at a
    // width of 36. The height of the point does not matter.
    const int x = point.x() - axisWidth + horizontalScrollBar()->value();
    if (point.x() < axisWidth || x < 0)
        return -1;
    const int group = x / m_groupWidth;
    return group < m_rows.size() ? group : -1;
}

void StatementChart::updateScrollRange()
{
    const int plot = std::max(0, viewport()->width() - axisWidth);
    QScrollBar* bar = horizontalScrollBar();
    // 100 groups of 36 take 3600 pixels; with 816 in view the bar runs to 2784. When they all fit,
    // the range is empty.
    bar->setRange(0, std::max(0, int(m_rows.size()) * m_groupWidth - plot));
    bar->setPageStep(plot);
    bar->setSingleStep(m_groupWidth);
}

void StatementChart::ensureVisible(int group)
{
    QScrollBar* bar = horizontalScrollBar();
    // Taken as at least one group wide, so in a very narrow viewport the group's left edge is what
    // shows.
    const int plot = std::max(m_groupWidth, viewport()->width() - axisWidth);
    const int left = group * m_groupWidth;
    // Scrolls no further than needed: a group off to the left comes to the left edge, one off to
    // the right to the right edge.
    if (left < bar->value())
        bar->setValue(left);
    else if (left + m_groupWidth > bar->value() + plot)
        bar->setValue(left + m_groupWidth - plot);
}

void StatementChart::paintView(QPainter& p, const QSize& size) const
{
    const QPalette& palette = this->palette();
    // The background is painted here because the image from picture() starts with undefined
    // pixels.
    p.fillRect(QRect(QPoint(0, 0), size), palette.color(QPalette::Base));
    p.setFont(font());
    const QFontMetrics metrics(font());
    const int plotTop = topMargin;
    const int plotBottom = size.height() - bottomMargin;
    const int plotHeight = std::max(1, plotBottom - plotTop);
    const auto yOf = [&](double value) {
        // Pixels count downwards, so the height above m_low is taken from the bottom: halfway up
        // the range lands halfway up the plot.
        return plotBottom - int(std::lround((value - m_low) / (m_high - m_low) * plotHeight));
    };
    const int offset = horizontalScrollBar()->value();
    const int first = offset / m_groupWidth;
    // One past the last group to draw, counting one cut off at the right: 816 pixels at 36 give 22
    // whole groups and a part, so last is 23.
    const int last = std::min(int(m_rows.size()), (offset + size.width() - axisWidth) / m_groupWidth + 1);
    const auto xOf = [&](int group) { return axisWidth + group * m_groupWidth - offset; };

    // Grid lines and their amounts.
    const double step = tickStep(m_high - m_low);
    p.setPen(palette.color(QPalette::Text));
    // Starts at the first multiple of the step inside the range. The small allowance keeps a top
    // line that repeated adding has pushed slightly over m_high.
    for (double tick = std::ceil(m_low / step) * step; tick <= m_high + step / 1000; tick += step) {
        const int y = yOf(tick);
        p.setPen(QColor(0, 0, 0, tick == 0 ? 120 : 35));
        p.drawLine(axisWidth, y, size.width(), y);
        p.setPen(palette.color(QPalette::Text));
        const QString text = format_uang(tick);
        p.drawText(QRect(0, y - metrics.height() / 2, axisWidth - 6, metrics.height()), Qt::AlignRight | Qt::AlignVCenter,
                   text);
    }

    p.save();
    // Keeps a group that is half scrolled out from drawing over the amounts.
    p.setClipRect(QRect(axisWidth, 0, size.width() - axisWidth, size.height()));
    // The chosen statement's band.
    if (m_current >= first && m_current < last) {
        QColor band = palette.color(QPalette::Highlight);
        band.setAlpha(hasFocus() ? 60 : 30);
        p.fillRect(QRect(xOf(m_current), plotTop, m_groupWidth, plotHeight), band);
    }
    // At a width of 36 the gap is 4 and each bar 14, filling the group exactly. Below 8 pixels the
    // gap is dropped to leave the bars some width.
    const int gap = m_groupWidth >= 8 ? std::max(1, m_groupWidth / 8) : 0;
    const int barWidth = std::max(1, (m_groupWidth - 2 * gap) / 2);
    const int zero = yOf(0);
    QPolygon line;
    for (int g = first; g < last; ++g) {
        const Figures& f = m_figures[g];
        const int x = xOf(g) + gap;
        // The smaller y goes on top, so a negative amount hangs below the zero line. Both corners
        // belong to the rectangle, so an amount of 0 still shows as one row of pixels.
        p.fillRect(QRect(QPoint(x, std::min(zero, yOf(f.charges))), QPoint(x + barWidth - 1, std::max(zero, yOf(f.charges)))),
                   chargesColour);
        p.fillRect(QRect(QPoint(x + barWidth, std::min(zero, yOf(f.credits))),
                         QPoint(x + 2 * barWidth - 1, std::max(zero, yOf(f.credits)))),
                   creditsColour);
        line << QPoint(xOf(g) + m_groupWidth / 2, yOf(f.closing));
        if (f.marked) {
            const int cx = xOf(g) + m_groupWidth / 2;
            // At most 7, which makes the mark 14 high; with the 3 pixels under it, it stays within
            // the top margin of 22.
            const int half = std::clamp(m_groupWidth / 3, 3, 7);
            QPainterPath mark;
            mark.addPolygon(QPolygonF({QPointF(cx - half, plotTop - 3), QPointF(cx + half, plotTop - 3),
                                       QPointF(cx, plotTop - 3 - 2 * half)}));
            mark.closeSubpath();
            p.fillPath(mark, platform::StringGrid::markColour());
        }
    }
    // The line reaches the groups just out of view, so it leaves the edges as it would go on.
    if (first > 0)
        line.prepend(QPoint(xOf(first - 1) + m_groupWidth / 2, yOf(m_figures[first - 1].closing)));
    if (last < m_rows.size())
        line << QPoint(xOf(last) + m_groupWidth / 2, yOf(m_figures[last].closing));
    // Smoothing costs more than it shows once the groups are a few pixels wide.
    p.setRenderHint(QPainter::Antialiasing, m_groupWidth >= 8);
    p.setPen(QPen(closingColour, 2));
    p.drawPolyline(line);
    if (m_groupWidth >= 8) {
        p.setBrush(closingColour);
        for (const QPoint& point : line)
            p.drawEllipse(point, 2, 2);
    }
    p.setRenderHint(QPainter::Antialiasing, false);

    // The periods, as many as fit; the first may reach under the amounts' corner.
    p.setClipRect(QRect(axisWidth - minimumLabelSpacing / 2, plotBottom, size.width(), size.height() - plotBottom));
    p.setPen(palette.color(QPalette::Text));
    // Rounded up, so labels do not overlap: groups of 36 get a label on every second one.
    const int every = std::max(1, (minimumLabelSpacing + m_groupWidth - 1) / m_groupWidth);
    // Counts from a multiple of every, so the same groups keep their labels while scrolling. With
    // first at 5 and every at 2 it starts at 4, skips it and labels 6.
    for (int g = first - first % every; g < last; g += every) {
        if (g < first)
            continue;
        const int cx = xOf(g) + m_groupWidth / 2;
        p.drawLine(cx, plotBottom, cx, plotBottom + 4);
        p.drawText(QRect(cx - minimumLabelSpacing / 2, plotBottom + 6, minimumLabelSpacing, metrics.height()),
                   Qt::AlignCenter, groupLabel(m_rows[g]));
    }
    p.restore();
    p.drawLine(axisWidth, plotTop, axisWidth, plotBottom);

    // The legend.
    int x = axisWidth;
    const int y = size.height() - metrics.height() - 4;
    // Moves x on past its own text, so the order of the calls is the order of the legend.
    const auto key = [&](const QColor& colour, const QString& text, bool asLine) {
        if (asLine)
            p.fillRect(QRect(x, y + metrics.height() / 2 - 1, 16, 3), colour);
        else
            p.fillRect(QRect(x, y + 2, 12, metrics.height() - 4), colour);
        x += 20;
        p.setPen(palette.color(QPalette::Text));
        p.drawText(QPoint(x, y + metrics.ascent()), text);
        x += metrics.horizontalAdvance(text) + 18;
    };
    key(chargesColour, QStringLiteral("New Charges"), false);
    key(creditsColour, QStringLiteral("Payments/Refunds"), false);
    key(closingColour, QStringLiteral("Closing Balance"), true);
    key(platform::StringGrid::markColour(), QStringLiteral("A check found something"), false);
}

QImage StatementChart::picture() const
{
    QImage image(viewport()->size(), QImage::Format_RGB32);
    QPainter p(&image);
    paintView(p, image.size());
    return image;
}

void StatementChart::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    paintView(p, viewport()->size());
}

void StatementChart::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The range depends on the viewport's width, so it is worked out again after each resize.
    updateScrollRange();
}

void StatementChart::scrollContentsBy(int, int)
{
    // The amounts stay in place while the groups move, so everything is painted again.
    viewport()->update();
}

void StatementChart::keyPressEvent(QKeyEvent* event)
{
    // The page keys move by as many groups as fit whole; setCurrent stops them at the ends and
    // ignores them without rows.
    const int page = visibleCount();
    switch (event->key()) {
    case Qt::Key_Left: setCurrent(m_current - 1); break;
    case Qt::Key_Right: setCurrent(m_current + 1); break;
    case Qt::Key_Home: setCurrent(0); break;
    case Qt::Key_End: setCurrent(int(m_rows.size()) - 1); break;
    case Qt::Key_PageUp: setCurrent(m_current - page); break;
    case Qt::Key_PageDown: setCurrent(m_current + page); break;
    case Qt::Key_Plus: case Qt::Key_Equal: zoom(1); break;
    case Qt::Key_Minus: zoom(-1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_current >= 0)
            emit chosen(m_current);
        break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void StatementChart::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(groupAt(event->position().toPoint()));
}

void StatementChart::mousePressEvent(QMouseEvent* event)
{
    const int group = groupAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || group < 0)
        return;
    // The group becomes current before chosen is sent, so a receiver that asks current() gets the
    // same group.
    setCurrent(group);
    emit chosen(group);
}

void StatementChart::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    // Leaves no group hovered once the mouse is outside.
    setHovered(-1);
}

void StatementChart::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Only the direction of the wheel counts; each event is one zoom step.
        zoom(event->angleDelta().y() > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

} // namespace tarvo

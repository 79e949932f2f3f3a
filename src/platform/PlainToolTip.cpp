/*
 * Turns literal text into escaped markup that keeps its blanks and line breaks.
 */
#include "PlainToolTip.h"

namespace platform {

QString plainToolTip(const QString& text)
{
    if (text.isEmpty())
        return {};
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace platform

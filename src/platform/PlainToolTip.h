#pragma once

#include <QString>

namespace platform {

// A tooltip that shows a stored or typed text as it is. Qt reads a tooltip that looks like
// markup as markup, so the text goes escaped into markup of its own, its blanks kept.
QString plainToolTip(const QString& text);

} // namespace platform

#pragma once

#include "MainFixture.h"

#include <QString>

// Behind the sample account: Bob with one card of two statements, the second of which does not
// open at the first one's closing balance, and Carol with one card; descriptions with accents,
// doubled blanks and letters in either case, and a credit of the same amount as two charges.
extern const QByteArray bobAndCarol;

// Everything the main window shows of its selection: the user, the card row, the view, the
// statement chosen, the lower list with its current row, and the status bar.
QString shownSelection(const TFrm_Utama& w);

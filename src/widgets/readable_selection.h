// Selected rows whose text reads at a glance: black or white letters, whichever stands out
// more from the selection's colour.
#pragma once

#include <QColor>

class QAbstractItemView;

// Black or white, whichever has the higher contrast with the background.
QColor ReadableTextOn(const QColor& background);

// Gives the view a selection of a deep blue with white letters (6.6 : 1), active or not; the
// usual light blue holds neither black nor white letters well.
void MakeSelectionReadable(QAbstractItemView* view);

// What the user hears of the pictures a backup could not find.
#pragma once

#include <QStringList>

// Shows which pictures could not be found and are not in the backup; nothing when none.
void ShowMissingPictures(const QStringList& missing);

// The order spelling suggestions are offered in: the fewest and smallest slips from the word
// typed first. A slip of a finger costs least: doubling a letter or not (0.25), swapping two
// neighbours or hitting a key next to the right one on the keyboard (0.5 each); any other
// letter added, dropped or changed costs 1. Capitals do not count. Suggestions as far from
// the word keep the order they came in (the dictionary's own).
#pragma once

#include <QStringList>

// The cost of the slips that turn `typed` into `meant`.
double SlipDistance(const QString& typed, const QString& meant);

// The suggestions, nearest to the typed word first.
QStringList OrderedSuggestions(const QString& typed, const QStringList& suggestions);

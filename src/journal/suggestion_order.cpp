/*
 * Ranks spelling suggestions by a weighted edit distance between the typed word and each
 * suggestion. SlipDistance fills a dynamic-programming table over the lowercased letters. Adding
 * or dropping a letter beside the same letter costs kDoubling. Changing a letter costs
 * kNeighbourSlip when the keys touch on the QWERTY map that KeyPlaces builds once. Swapping two
 * adjacent letters also costs kNeighbourSlip. OrderedSuggestions scores every suggestion and
 * stable-sorts by that score.
 */
#include "journal/suggestion_order.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

constexpr double kDoubling = 0.25;
constexpr double kNeighbourSlip = 0.5;
constexpr double kOtherSlip = 1.0;

// Where each letter sits on a QWERTY keyboard: its row and its column, rows staggered by
// half a key.
struct KeyPlace {
    int row;
    double column;
};

const QHash<QChar, KeyPlace>& KeyPlaces() {
    static const QHash<QChar, KeyPlace> places = [] {
        QHash<QChar, KeyPlace> keys;
        const char* const rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
        // The stagger shifts each row so that diagonal neighbours come out within one column, e.g.
        // 'w' at 1 and 's' at 1.25.
        const double stagger[] = {0, 0.25, 0.75};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; rows[row][column] != '\0'; ++column) {
                keys.insert(QChar::fromLatin1(rows[row][column]), {row, column + stagger[row]});
            }
        }
        return keys;
    }();
    return places;
}

// Two letters whose keys touch.
bool Neighbours(QChar a, QChar b) {
    const auto first = KeyPlaces().constFind(a);
    const auto second = KeyPlaces().constFind(b);
    if (first == KeyPlaces().cend() || second == KeyPlaces().cend()) return false;
    const int rows = std::abs(first->row - second->row);
    const double columns = std::abs(first->column - second->column);
    // Keys touch when they are one row apart and within one column, or in the same row exactly one
    // column apart. For example, 's' (1, 1.25) and 'x' (2, 1.75) touch, while 'a' and 'd' are two
    // columns apart and do not.
    return rows <= 1 && columns <= 1.0 && (rows == 1 || columns == 1.0);
}

}  // namespace

double SlipDistance(const QString& typedWord, const QString& meantWord) {
    // Lowercasing both words makes capitals free, and it matches the keyboard map, which holds
    // only lowercase letters.
    const QString typed = typedWord.toLower();
    const QString meant = meantWord.toLower();
    const qsizetype rows = typed.size() + 1;
    const qsizetype columns = meant.size() + 1;
    // cost[i][j]: the first i letters typed against the first j meant.
    std::vector<double> cost(static_cast<size_t>(rows * columns), 0);
    const auto at = [&](qsizetype i, qsizetype j) -> double& {
        return cost[static_cast<size_t>(i * columns + j)];
    };
    // A letter added or dropped next to the same letter is a doubling.
    const auto extra = [](const QString& word, qsizetype index) {
        const bool doubled = (index > 0 && word[index - 1] == word[index]) ||
                             (index + 1 < word.size() && word[index + 1] == word[index]);
        return doubled ? kDoubling : kOtherSlip;
    };
    // The first column and the first row hold the cost of dropping or adding every letter so far,
    // each weighted by extra.
    for (qsizetype i = 1; i < rows; ++i) at(i, 0) = at(i - 1, 0) + extra(typed, i - 1);
    for (qsizetype j = 1; j < columns; ++j) at(0, j) = at(0, j - 1) + extra(meant, j - 1);
    for (qsizetype i = 1; i < rows; ++i) {
        for (qsizetype j = 1; j < columns; ++j) {
            const QChar t = typed[i - 1];
            const QChar m = meant[j - 1];
            const double change = t == m ? 0 : Neighbours(t, m) ? kNeighbourSlip : kOtherSlip;
            // Each cell takes the cheapest of three moves: dropping a typed letter, adding a meant
            // letter, or pairing the two letters at their change cost.
            double best = std::min({at(i - 1, j) + extra(typed, i - 1),
                                    at(i, j - 1) + extra(meant, j - 1), at(i - 1, j - 1) + change});
            // Two swapped adjacent letters cost kNeighbourSlip in one step. For example, "teh"
            // against "the" scores 0.5 instead of the 2 that two changes would cost.
            if (i > 1 && j > 1 && t == meant[j - 2] && typed[i - 2] == m && t != m) {
                best = std::min(best, at(i - 2, j - 2) + kNeighbourSlip);
            }
            at(i, j) = best;
        }
    }
    return at(rows - 1, columns - 1);
}

QStringList OrderedSuggestions(const QString& typed, const QStringList& suggestions) {
    std::vector<std::pair<double, QString>> ranked;
    ranked.reserve(static_cast<size_t>(suggestions.size()));
    for (const QString& suggestion : suggestions) {
        ranked.emplace_back(SlipDistance(typed, suggestion), suggestion);
    }
    // A stable sort keeps suggestions with equal distances in the order Hunspell returned them.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList ordered;
    for (const auto& [distance, suggestion] : ranked) ordered << suggestion;
    return ordered;
}

// The chooser of the season book: names the player and the season the book is of, with
// Print, Save as PDF and Cancel (Enter prints, Esc cancels).
#pragma once

#include <QDialog>

#include "print/season_book.h"

namespace data {
class RecordBook;
}
class WindowHost;

class SeasonBookDialog : public QDialog {
    Q_OBJECT
  public:
    // Games not played by `today` count for nothing in the book's record.
    SeasonBookDialog(data::RecordBook& book, WindowHost& host, BookSeason season,
                     engine::Date today);

    // The chooser for the open user's current season; nothing without a current season.
    static void Execute(data::RecordBook& book, WindowHost& host);

  private:
    data::RecordBook& book_;
    const BookSeason season_;
    const engine::Date today_;
};

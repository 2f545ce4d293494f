// The buttons under a chooser of a printed book (the season book, the player sheet): Print,
// Save as PDF and Cancel. Print sends the book to the default printer (else a PDF in
// "Printouts") and closes the chooser once it went; Save as PDF writes it to the file the
// player picks and leaves the chooser open. Enter is Print, Esc and Cancel close the chooser
// having made nothing.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "print/book_output.h"

class QDialog;
class QDialogButtonBox;
class WindowHost;

// What a chooser hands to either button: the book's title (the printout's name), the name
// the save dialog suggests, and how the book is drawn.
struct BookToMake {
    QString title;
    QString file_name;
    PaintBook paint;
};

// Makes the buttons (PrtBtn, PdfBtn, CancelBtn) on `dialog`. `make` is asked at each press;
// nullopt (after it said why) makes nothing.
QDialogButtonBox* AddBookButtons(QDialog& dialog, WindowHost& host,
                                 std::function<std::optional<BookToMake>()> make);

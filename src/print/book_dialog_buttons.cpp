/*
 * Builds the chooser's Print, Save as PDF and Cancel buttons and ties each press to `make`. The
 * lambdas capture the dialog and host by reference. Connecting with the dialog as context ends the
 * connections when the dialog is destroyed.
 */
#include "print/book_dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "kit/string_res.h"
#include "print/book_printing.h"

QDialogButtonBox* AddBookButtons(QDialog& dialog, WindowHost& host,
                                 std::function<std::optional<BookToMake>()> make) {
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* print = buttons->addButton(LoadStr(SSheetPrintBtn), QDialogButtonBox::AcceptRole);
    print->setObjectName("PrtBtn");
    // Only Print is default, and the other two have autoDefault off, so Enter stays Print even
    // when they have focus.
    print->setDefault(true);
    // The caption's leading blanks clear an image button's glyph; a push button has none.
    QPushButton* pdf =
        buttons->addButton(LoadStr(SSavePdfBtn).trimmed(), QDialogButtonBox::ActionRole);
    pdf->setObjectName("PdfBtn");
    pdf->setAutoDefault(false);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName("CancelBtn");
    cancel->setAutoDefault(false);
    // `make` is copied into each lambda and called at every press, so the chooser's current
    // choices are read then.
    QObject::connect(print, &QPushButton::clicked, &dialog, [&dialog, &host, make] {
        const std::optional<BookToMake> book = make();
        // The chooser closes only when printing succeeded. After a failure, PrintBookJob has shown
        // its message and the chooser stays open.
        if (book && PrintBookJob(host, book->title, book->paint)) dialog.accept();
    });
    QObject::connect(pdf, &QPushButton::clicked, &dialog, [&dialog, &host, make] {
        if (const std::optional<BookToMake> book = make()) {
            // Whatever SaveBookPdf returns, the chooser stays open.
            SaveBookPdf(&dialog, host, book->file_name, book->title, book->paint);
        }
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}

// The journal window: the notice without entries, the date prompt refusing a date that has
// an entry, new entries sorted into place and widening the marks, deleting the only and the
// last entry, closing while adding, the buttons while editing, typing into a shown entry, the
// size list, spell checking with and without a dictionary, and printing one entry or a
// range of them to PDF files, read back for the entry's text and formatting.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

#include "journal/journal_window.h"
#include "kit/date_format.h"
#include "kit/message_dialog.h"
#include "kit/print_target.h"
#include "kit/program_env.h"
#include "kit/string_res.h"
#include "support/paper_locale.h"
#include "support/pdf_words.h"
#include "support/book_fixture.h"
#include "widgets/date_field.h"
#include "widgets/engine_date.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

// Three days in a row; tests add entries on them and check the list order and the Prev and Next
// buttons against them.
const QDate kMay1(2026, 5, 1);
const QDate kMay2(2026, 5, 2);
const QDate kMay3(2026, 5, 3);

// Posts an entry straight into the journal table, bypassing the window, under the fixture's user;
// the memo is stored as given, so callers pass RTF built by Rtf.
void AddEntry(BookFixture& book, QDate date, const std::string& memo) {
    data::EngineTable& journal = book.records().JournalTable();
    journal.Insert();
    journal.FieldByName("UserNum").SetValue(book.user_num());
    journal.FieldByName("Date").SetValue(ToEngineDate(date));
    journal.FieldByName("Memo").SetValue(memo);
    journal.Post();
}

// Wraps a body in a small RTF document with one font and \fs24, which is 12 points since RTF sizes
// count half points; the closing \par ends the last paragraph, so bodies need no \par of their own
// at the end.
std::string Rtf(const std::string& body) {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 " + body + "\\par}";
}

// The window keeps the journal table on the entry it shows, so the current record's date is the
// shown date.
QDate ShownDate(data::RecordBook& records) {
    return ToQDate(records.JournalTable().FieldByName("Date").Value().AsDate());
}

bool Enabled(QWidget* form, const char* name) {
    return Find<QWidget>(form, name)->isEnabled();
}

// Includes the date drop-down with the buttons; names come back in this fixed order, which the
// expected lists follow.
QStringList EnabledButtons(QWidget* form) {
    QStringList enabled;
    for (const char* name : {"NewBtn", "EditBtn", "SpellBtn", "DelBtn", "OkBtn", "CancelBtn",
                             "PrintBtn", "ExitBtn", "PrevBtn", "NextBtn", "DateSelector"}) {
        if (Enabled(form, name)) enabled << name;
    }
    return enabled;
}

QStringList Listed(QWidget* form) {
    auto* dates = Find<QComboBox>(form, "DateSelector");
    QStringList items;
    for (int i = 0; i < dates->count(); ++i) items << dates->itemText(i);
    return items;
}

// Formats with whatever short date format is set at the time, so expected texts match the
// drop-down only while the same format is in use.
QString Shown(QDate date) {
    return date.toString(ShortDateFormat());
}

// Answers the date prompt: each date in turn is chosen and confirmed.
void AnswerDatePrompt(QList<QDate> dates) {
    // Each action captures its own date by value, so each prompt gets the date meant for it even
    // after the loop has ended.
    QList<std::function<void(QWidget*)>> actions;
    for (QDate date : dates) {
        actions << [date](QWidget* prompt) {
            Find<DateField>(prompt, "DateEdit")->setDate(date);
            Click(prompt, "OkBtn");
        };
    }
    WhenModalsShow(actions);
}

// Copies the test dictionary's .dic and .aff files into the program folder as English.DCT and
// English.AFF; tests without this call get the missing dictionary message.
void PutDictionary(TestHost& host) {
    const QString folder = host.Env().ProgramFolder();
    QFile::copy(PENNANTRY_DICTIONARY ".dic", folder + "English.DCT");
    QFile::copy(PENNANTRY_DICTIONARY ".aff", folder + "English.AFF");
}

}  // namespace

class JournalFormTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        InitShellForTests();
        // Printing in every test then ends in files under the user folder, which the print tests
        // read back.
        PrintJob::SetFilesOnly(true);
    }

    // While the journal is shown, the wallpaper is off and the host lists the window as the
    // Journal feature window; both are undone once Exit ends Execute.
    void opensWithTheWallpaperOffAsTheJournalFeature() {
        BookFixture book;
        bool wallpaperWhileShown = true;
        QWidget* registered = nullptr;
        QString title;
        WhenModalShows([&](QWidget* journal) {
            wallpaperWhileShown = book.host().WallpaperOn();
            registered = book.host().featureWindow(Opener::Journal);
            title = Find<QLabel>(journal, "JournalLabel")->text();
            QVERIFY(registered == journal);
            Click(journal, "ExitBtn");
        });
        JournalWindow::Execute(book.records(), book.host());
        QVERIFY(!wallpaperWhileShown);
        // The label holds the name with "'s " only, not the word Journal.
        QCOMPARE(title, QStringLiteral("Casey's "));
        QVERIFY(book.host().WallpaperOn());
        QCOMPARE(book.host().featureWindow(Opener::Journal), nullptr);
    }

    void withoutEntriesOnlyNewAndExitWork() {
        BookFixture book;
        JournalWindow form(book.records(), book.host());
        form.show();
        QVERIFY(Find<OutlinedLabel>(&form, "NoDataLabel")->isVisible());
        QVERIFY(!Find<QTextEdit>(&form, "RichEdit")->isVisible());
        QCOMPARE(EnabledButtons(&form), QStringList({"NewBtn", "ExitBtn", "DateSelector"}));
        QDate offered;
        // Records the date the prompt offers, then cancels, so New starts no entry.
        WhenModalShows([&](QWidget* prompt) {
            offered = Find<DateField>(prompt, "DateEdit")->date();
            Click(prompt, "CancelBtn");
        });
        Click(&form, "NewBtn");
        QCOMPARE(offered, QDate::currentDate());
        QCOMPARE(book.records().JournalTable().State(), data::DataSetState::kBrowse);
    }

    // The first answer, May 3, already has an entry and is refused with a message; the second, May
    // 2, starts the insert. After Ok the new entry sits between the other two, so both Prev and
    // Next are enabled and the drop-down and the text show it.
    void aTakenDateIsRefusedAndANewEntrySortsIntoPlace() {
        BookFixture book;
        AddEntry(book, kMay1, Rtf("first"));
        AddEntry(book, kMay3, Rtf("third"));
        JournalWindow form(book.records(), book.host());
        form.show();
        MsgRecorder messages;
        AnswerDatePrompt({kMay3, kMay2});
        Click(&form, "NewBtn");
        // Only one message, for the refused date; accepting May 2 raises none.
        QCOMPARE(messages.texts(), QStringList{LoadStr(SJournalDateExists)});
        QCOMPARE(book.records().JournalTable().State(), data::DataSetState::kInsert);
        QTest::keyClicks(Find<QTextEdit>(&form, "RichEdit"), "second");
        Click(&form, "OkBtn");
        QCOMPARE(Listed(&form), QStringList({Shown(kMay1), Shown(kMay2), Shown(kMay3)}));
        QCOMPARE(ShownDate(book.records()), kMay2);
        QCOMPARE(Find<QComboBox>(&form, "DateSelector")->currentText(), Shown(kMay2));
        QVERIFY(Enabled(&form, "PrevBtn") && Enabled(&form, "NextBtn"));
        QCOMPARE(Find<QTextEdit>(&form, "RichEdit")->toPlainText(), QStringLiteral("second"));
    }

    // The new May 1 entry goes ahead of the earliest one, so it becomes the first mark and Prev
    // stays off while it is shown.
    void aNewFirstEntryBecomesTheFirstMark() {
        BookFixture book;
        AddEntry(book, kMay2, Rtf("second"));
        AddEntry(book, kMay3, Rtf("third"));
        JournalWindow form(book.records(), book.host());
        form.show();
        QCOMPARE(ShownDate(book.records()), kMay2);  // opens on the earliest entry
        QVERIFY(!Enabled(&form, "PrevBtn"));
        AnswerDatePrompt({kMay1});
        Click(&form, "NewBtn");
        Click(&form, "OkBtn");
        QCOMPARE(form.FirstMark(), form.CurrentMark());
        QVERIFY(!Enabled(&form, "PrevBtn"));
        // Next from the new first entry reaches May 2, which now has an entry before it.
        Click(&form, "NextBtn");
        QCOMPARE(ShownDate(book.records()), kMay2);
        QVERIFY(Enabled(&form, "PrevBtn"));
        QCOMPARE(Find<QTextEdit>(&form, "RichEdit")->toPlainText(), QStringLiteral("second"));
    }

    void deletingTheOnlyAndTheLastEntry() {
        BookFixture book;
        AddEntry(book, kMay1, Rtf("only"));
        {
            JournalWindow form(book.records(), book.host());
            form.show();
            // Answers the delete question Yes.
            MsgRecorder yes({idYes});
            Click(&form, "DelBtn");
            QVERIFY(book.records().JournalTable().IsEmpty());
            QVERIFY(Find<OutlinedLabel>(&form, "NoDataLabel")->isVisible());
            QVERIFY(!Enabled(&form, "PrevBtn") && !Enabled(&form, "NextBtn"));
            // With the table empty the drop-down lists nothing and both moves are off.
            QVERIFY(Listed(&form).isEmpty());
        }
        AddEntry(book, kMay1, Rtf("one"));
        AddEntry(book, kMay2, Rtf("two"));
        AddEntry(book, kMay3, Rtf("three"));
        JournalWindow form(book.records(), book.host());
        form.show();
        // Two steps from the earliest entry, May 1, reach the last, May 3.
        Click(&form, "NextBtn");
        Click(&form, "NextBtn");
        QCOMPARE(ShownDate(book.records()), kMay3);
        MsgRecorder yes({idYes});
        Click(&form, "DelBtn");
        // Deleting the last entry moves back to the one before, May 2, which is now the last mark,
        // so Next turns off.
        QCOMPARE(ShownDate(book.records()), kMay2);
        QVERIFY(!Enabled(&form, "NextBtn"));
        QVERIFY(Enabled(&form, "PrevBtn"));
        QCOMPARE(form.LastMark(), form.CurrentMark());
    }

    void closingWhileAddingWithNoLeavesNoEntry() {
        BookFixture book;
        JournalWindow form(book.records(), book.host());
        form.show();
        AnswerDatePrompt({kMay1});
        Click(&form, "NewBtn");
        QTest::keyClicks(Find<QTextEdit>(&form, "RichEdit"), "never kept");
        // Answers No to the save question that closing asks while an entry is being added.
        MsgRecorder no({idNo});
        form.close();
        QCOMPARE(no.texts(), QStringList{LoadStr(SSaveChangesQuestion)});
        QCOMPARE(book.records().JournalTable().State(), data::DataSetState::kBrowse);
        // The unsaved entry leaves no record behind, and the table is browsing again.
        QVERIFY(book.records().JournalTable().IsEmpty());
    }

    // During New the date drop-down shows the new entry's date, which it does not list yet.
    void newShowsTheNewEntrysDate() {
        BookFixture book;
        AddEntry(book, kMay1, Rtf("one"));
        JournalWindow form(book.records(), book.host());
        form.show();
        auto* dates = Find<QComboBox>(&form, "DateSelector");
        QCOMPARE(dates->currentText(), Shown(kMay1));
        AnswerDatePrompt({kMay3});
        Click(&form, "NewBtn");
        // May 3 is not listed until Ok, so no item is current and the date shows as placeholder
        // text; Cancel goes back to the listed May 1.
        QCOMPARE(dates->currentIndex(), -1);
        QCOMPARE(dates->placeholderText(), Shown(kMay3));
        Click(&form, "CancelBtn");
        QCOMPARE(dates->currentText(), Shown(kMay1));
    }

    // Esc while an entry is being changed asks as closing does and ends the change; the
    // window closes only on an Esc while browsing.
    void escEndsTheChangeFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("stored");
        QTest::newRow("yes saves") << int(idYes) << "one!";
        QTest::newRow("no drops") << int(idNo) << "one";
    }
    void escEndsTheChangeFirst() {
        QFETCH(int, answer);
        QFETCH(QString, stored);
        BookFixture book;
        AddEntry(book, kMay1, Rtf("one"));
        JournalWindow form(book.records(), book.host());
        form.show();
        // Keys reach the text only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* text = Find<QTextEdit>(&form, "RichEdit");
        text->setFocus();
        text->moveCursor(QTextCursor::End);
        // Typing into the shown entry starts a change by itself, without Change being clicked.
        QTest::keyClicks(text, "!");
        MsgRecorder recorder({answer});
        QTest::keyClick(text, Qt::Key_Escape);
        QCOMPARE(recorder.texts(), QStringList{LoadStr(SSaveChangesQuestion)});
        QVERIFY(form.isVisible());
        QCOMPARE(book.records().JournalTable().State(), data::DataSetState::kBrowse);
        // Yes keeps the added "!", No goes back to "one".
        QCOMPARE(text->toPlainText(), stored);
        // The second Esc goes to whatever has focus after the change ended; it closes the window
        // with no second question, as the count below shows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QCOMPARE(recorder.texts().size(), 1);
    }

    void changeCaptionHasItsFiveBlanks() {
        BookFixture book;
        JournalWindow form(book.records(), book.host());
        // Five leading blanks, and the & makes C the button's mnemonic; the window is never shown,
        // so the caption is already set when it is built.
        QCOMPARE(Find<ImageButton>(&form, "EditBtn")->text(), QStringLiteral("     &Change"));
    }

    // Enter is Ok in the date prompt and in the print dialog.
    void enterIsOkInThePromptAndThePrintDialog() {
        // US order, so "05/03/2026" is May 3.
        SetDateFormat(QLocale(QStringLiteral("en_US")));
        BookFixture book;
        AddEntry(book, kMay1, Rtf("one"));
        JournalWindow form(book.records(), book.host());
        form.show();
        MsgRecorder messages;
        WhenModalShows([](QWidget* prompt) {
            QWidget* field = Find<QWidget>(prompt, "DateEdit");
            // Ctrl+A selects the field's text so the typed date replaces it.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, "05/03/2026");
            QTest::keyClick(field, Qt::Key_Return);
            // Rejects only if Enter left the prompt open, so a failing Enter cannot leave the test
            // stuck on a modal.
            if (prompt->isVisible()) static_cast<QDialog*>(prompt)->reject();
        });
        Click(&form, "NewBtn");
        QCOMPARE(book.records().JournalTable().State(), data::DataSetState::kInsert);
        QCOMPARE(ShownDate(book.records()), kMay3);
        Click(&form, "CancelBtn");

        WhenModalShows([](QWidget* dialog) {
            // The keypad's Enter is tried here, the main Return key in the prompt above.
            QTest::keyClick(Find<QWidget>(dialog, "JustThisEntry"), Qt::Key_Enter,
                            Qt::KeypadModifier);
            if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
        });
        Click(&form, "PrintBtn");
        // Back to the default date format, which the other tests' Shown texts rely on.
        SetDateFormat();
        QCOMPARE(messages.texts().size(), 1);  // the entry printed: its completion message
    }

    void typingIntoAShownEntryChangesItAndLocksExit() {
        BookFixture book;
        // After \b0 the first blank ends the control word and the second is text, so the plain
        // text reads "Bold start".
        AddEntry(book, kMay1, Rtf("\\b Bold\\b0  start"));
        JournalWindow form(book.records(), book.host());
        form.show();
        auto* text = Find<QTextEdit>(&form, "RichEdit");
        text->setFocus();
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, "!");
        QCOMPARE(book.records().JournalTable().State(), data::DataSetState::kEdit);
        // While the change is open only Spell, Ok and Cancel work: Exit, New, Change, Delete,
        // Print, the moves and the drop-down are all locked.
        QCOMPARE(EnabledButtons(&form), QStringList({"SpellBtn", "OkBtn", "CancelBtn"}));
        QVERIFY(Find<QWidget>(&form, "EditPanel")->isVisible());
        Click(&form, "OkBtn");
        const std::string memo = book.records().JournalTable().FieldByName("Memo").AsString();
        // The saved RTF still holds the bold run followed by the added "!" in the same form, so
        // the formatting came through the save.
        QVERIFY2(memo.find("\\b Bold\\b0  start!") != std::string::npos, memo.c_str());
        QVERIFY(!Find<QWidget>(&form, "EditPanel")->isVisible());
        QVERIFY(Enabled(&form, "ExitBtn"));
    }

    // Undo walks back only what was typed since the entry was shown: never into the stored
    // text, and not at all while the entry is only shown.
    void undoNeverErasesTheStoredText() {
        BookFixture book;
        AddEntry(book, kMay1, Rtf("first\\par second"));
        JournalWindow form(book.records(), book.host());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* text = Find<QTextEdit>(&form, "RichEdit");
        const QString stored = text->toPlainText();
        // The \par in the body becomes a line break in the plain text.
        QCOMPARE(stored, QStringLiteral("first\nsecond"));
        text->setFocus();
        // Alt+Backspace, an undo key, is tried while the entry is only shown and must change
        // nothing.
        QTest::keyClick(text, Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(text->toPlainText(), stored);

        Click(&form, "EditBtn");
        // Change starts with nothing to undo, so the stored text cannot be undone.
        QVERIFY(!Enabled(&form, "UndoButton"));
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Z, Qt::ControlModifier},
                                             std::pair{Qt::Key_Backspace, Qt::AltModifier}}) {
            QTest::keyClick(text, key, modifiers);
            QCOMPARE(text->toPlainText(), stored);
        }
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, "!");
        QVERIFY(Enabled(&form, "UndoButton"));
        // Three clicks, more than the one typed "!" needs, still stop at the stored text.
        for (int i = 0; i < 3; ++i) Find<QToolButton>(&form, "UndoButton")->click();
        QCOMPARE(text->toPlainText(), stored);
        Click(&form, "OkBtn");
        QVERIFY(book.records().JournalTable().FieldByName("Memo").AsString().find("second") !=
                std::string::npos);
    }

    void theSizeListShowsOnlySizesItHolds() {
        BookFixture book;
        // \fs22 is 11 points and \fs26 is 13 points. The plain text is "eleven thirteen": position
        // 3 lies in "eleven", position 12 in "thirteen".
        AddEntry(book, kMay1, Rtf("\\fs22 eleven\\fs26  thirteen"));
        JournalWindow form(book.records(), book.host());
        form.show();
        Click(&form, "EditBtn");
        auto* text = Find<QTextEdit>(&form, "RichEdit");
        auto* sizes = Find<QComboBox>(&form, "FontSizeCombo");
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(3);
        text->setTextCursor(cursor);
        QCOMPARE(sizes->currentText(), QStringLiteral("11"));
        QCOMPARE(sizes->currentIndex(), sizes->findText("11"));
        cursor.setPosition(12);
        text->setTextCursor(cursor);
        // 13 is not among the list's sizes, so no item is current rather than a wrong size being
        // shown.
        QCOMPARE(sizes->currentIndex(), -1);
    }

    void theStyleButtonsTurnTheStyleShownAround() {
        BookFixture book;
        AddEntry(book, kMay1, Rtf("\\b bold\\b0  plain"));
        JournalWindow form(book.records(), book.host());
        form.show();
        Click(&form, "EditBtn");
        auto* text = Find<QTextEdit>(&form, "RichEdit");
        QTextCursor cursor = text->textCursor();
        // Selects positions 0 to 4, the word "bold", which is stored bold, so the button starts
        // checked.
        cursor.setPosition(0);
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
        auto* bold = Find<QAbstractButton>(&form, "BoldButton");
        QVERIFY(bold->isChecked());
        QTest::mouseClick(bold, Qt::LeftButton);
        QVERIFY(!bold->isChecked());
        QTest::mouseClick(bold, Qt::LeftButton);
        QVERIFY(bold->isChecked());
        // Cancel drops the style changes.
        Click(&form, "CancelBtn");
    }

    void spellWithoutDictionarySaysSo() {
        BookFixture book;
        AddEntry(book, kMay1, Rtf("Speling"));
        JournalWindow form(book.records(), book.host());
        form.show();
        Click(&form, "EditBtn");
        MsgRecorder messages;
        Click(&form, "SpellBtn");
        // Without PutDictionary the program folder holds no dictionary, and Spell says so instead
        // of checking.
        QCOMPARE(messages.texts(), QStringList{LoadStr(SDictionaryNotFound)});
    }

    void spellChangesAWordKeepingItsFormatAndAddsOne() {
        BookFixture book;
        PutDictionary(book.host());
        AddEntry(book, kMay1, Rtf("I \\b hitt\\b0  a homer for Zorbleton today"));
        JournalWindow form(book.records(), book.host());
        form.show();
        Click(&form, "EditBtn");
        MsgRecorder yes({idYes});
        QString firstWord;
        // The first handler changes "hitt" to "hit", the second adds the next unknown word,
        // Zorbleton, to the user's word list.
        WhenModalsShow(
            {[&](QWidget* spell) {
                 firstWord = Find<QLabel>(spell, "SentenceLabel")->text();
                 Find<QLineEdit>(spell, "ChangeToEdit")->setText("hit");
                 QTest::mouseClick(Find<QAbstractButton>(spell, "ChangeBtn"), Qt::LeftButton);
             },
             [&](QWidget* spell) {
                 QTest::mouseClick(Find<QAbstractButton>(spell, "AddBtn"), Qt::LeftButton);
             }});
        Click(&form, "SpellBtn");
        QVERIFY2(firstWord.contains("hitt"), qPrintable(firstWord));
        auto* text = Find<QTextEdit>(&form, "RichEdit");
        QCOMPARE(text->toPlainText(), QStringLiteral("I hit a homer for Zorbleton today"));
        QTextCursor inWord(text->document());
        inWord.setPosition(3);
        QVERIFY(inWord.charFormat().fontWeight() >= QFont::Bold);
        // One question was answered, the one asked before the word was added.
        QCOMPARE(yes.messages.size(), 1);
        QFile userList(book.host().Env().UserFolder() + "USERDCT.TXT");
        QVERIFY(userList.open(QIODevice::ReadOnly));
        // The added word lands in the user folder's list, one word per line.
        QCOMPARE(userList.readAll(), QByteArray("Zorbleton\n"));
    }

    // The text's context menu on an unknown word: the nearest suggestion first, then "Add to
    // Dictionary" (after the question) and "Ignore", both ending the word's red underline.
    void contextMenuSuggestsAddsAndIgnores() {
        BookFixture book;
        PutDictionary(book.host());
        // In "beter Zorbleton Quaxville", beter spans 0 to 4, Zorbleton 6 to 14 and Quaxville 16
        // to 24; the checks use positions 1, 8 and 18.
        AddEntry(book, kMay1, Rtf("beter Zorbleton Quaxville"));
        JournalWindow form(book.records(), book.host());
        form.show();
        Click(&form, "EditBtn");
        auto* text = Find<QTextEdit>(&form, "RichEdit");
        // Opens the text's context menu at the given position by emitting the signal, takes the
        // menu named TextMenu, then hides it and schedules its deletion; the menu stays usable
        // until deferred deletes are processed.
        const auto menuOn = [&](int position) {
            QTextCursor at(text->document());
            at.setPosition(position);
            emit text->customContextMenuRequested(text->cursorRect(at).center());
            QMenu* menu = text->findChild<QMenu*>("TextMenu");
            menu->hide();
            menu->deleteLater();
            return menu;
        };
        // True when one of the first paragraph's layout formats carries the spell check underline
        // over the given position.
        const auto underlined = [&](int position) {
            for (const QTextLayout::FormatRange& range :
                 text->document()->firstBlock().layout()->formats()) {
                if (range.start <= position && position < range.start + range.length &&
                    range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
                    return true;
                }
            }
            return false;
        };
        // "better" comes first, being one doubled letter away from "beter".
        QCOMPARE(menuOn(1)->actions().first()->text(), QStringLiteral("better"));
        // Destroys the menu just used, so the next findChild cannot return it instead of the new
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(underlined(8));
        menuOn(8)->findChild<QAction*>("IgnoreAction")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!underlined(8));

        QVERIFY(underlined(18));
        // Answers the question asked before a word is added.
        MsgRecorder yes({idYes});
        menuOn(18)->findChild<QAction*>("AddToDictionaryAction")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(yes.messages.size(), 1);
        QVERIFY(!underlined(18));
        QFile userList(book.host().Env().UserFolder() + "USERDCT.TXT");
        QVERIFY(userList.open(QIODevice::ReadOnly));
        QCOMPARE(userList.readAll(), QByteArray("Quaxville\n"));
    }

    void printingARangePrintsEachEntryAndKeepsTheShownOne() {
        BookFixture book;
        AddEntry(book, kMay1, Rtf("one"));
        AddEntry(book, kMay2, Rtf("two"));
        AddEntry(book, kMay3, Rtf("three"));
        JournalWindow form(book.records(), book.host());
        form.show();
        // The range prints must leave this entry, May 2, shown.
        Click(&form, "NextBtn");
        QCOMPARE(ShownDate(book.records()), kMay2);
        QDir printouts(book.host().Env().UserFolder() + "Printouts");

        struct Case {
            const char* name;
            QDate from;
            QDate to;
            QList<QDate> printed;
        } cases[] = {
            {"same day", kMay3, kMay3, {kMay3}},
            {"no entry in range", QDate(2026, 6, 1), QDate(2026, 6, 1), {}},
            {"every entry", QDate(2026, 1, 1), QDate(2026, 12, 31), {kMay1, kMay2, kMay3}},
        };
        for (const Case& c : cases) {
            MsgRecorder messages;
            WhenModalShows([&](QWidget* dialog) {
                Find<QRadioButton>(dialog, "RangeOfEntries")->setChecked(true);
                Find<DateField>(dialog, "FromDateEdit")->setDate(c.from);
                Find<DateField>(dialog, "ToDateEdit")->setDate(c.to);
                Click(dialog, "OkBtn");
            });
            Click(&form, "PrintBtn");
            QStringList expected;
            for (QDate date : c.printed) {
                const QString file =
                    printouts.filePath("Journal - Casey - " + date.toString(Qt::ISODate) + ".pdf");
                // One completion message per file, with the path in native separators.
                expected << FmtLoadStr(SPrintedToFile, {QDir::toNativeSeparators(file)});
                QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
            }
            QCOMPARE(messages.texts(), expected);
            QCOMPARE(ShownDate(book.records()), kMay2);
            // The table is back on the shown entry's bookmark, not on the last entry printed.
            QCOMPARE(form.CurrentMark(), book.records().JournalTable().Bookmark());
            // Clears the printout folder so the next case sees only its own files.
            printouts.removeRecursively();
        }
    }

    // The printout shows the journal title and the date on every page above the entry's text
    // in order; the indent, the first-line indent and the tab stop keep their size (half an
    // inch, half an inch, two inches; within 5 %), and nothing reaches beyond the half-inch
    // margins, on Letter and on A4.
    void printedEntryKeepsItsFormatting_data() {
        QTest::addColumn<int>("territory");
        QTest::addColumn<QSizeF>("paper");

        // Page sizes are in PDF points, 72 to the inch: Letter is 8.5 by 11 inches, 612 by 792
        // points.
        QTest::newRow("Letter") << int(QLocale::UnitedStates) << QSizeF(612, 792);
        QTest::newRow("A4") << int(QLocale::UnitedKingdom) << QSizeF(595, 842);
    }
    void printedEntryKeepsItsFormatting() {
        QFETCH(int, territory);
        QFETCH(QSizeF, paper);
        const PaperOf paperOf(static_cast<QLocale::Territory>(territory));
        QStringList entry = {"Opening words", "Indented half an inch", "First line indented",
                             "Tab stop"};
        // \li720 indents by 720 twips, half an inch or 36 points; \pard resets the paragraph so
        // the next line carries only \fi720, a 36-point first-line indent; \tx2880 puts a tab stop
        // at two inches, 144 points.
        std::string body =
            "Opening words\\par \\li720 Indented half an inch\\par \\pard\\fi720 First line "
            "indented\\par \\pard\\tx2880 Tab\\tab stop\\par \\pard ";
        // Eighty more lines push the entry onto a second page; the last has no \par because Rtf
        // adds one.
        for (int line = 1; line <= 80; ++line) {
            entry << QStringLiteral("Line %1").arg(line);
            body += "Line " + std::to_string(line) + (line < 80 ? "\\par " : "");
        }
        BookFixture book;
        AddEntry(book, kMay1, Rtf(body));
        JournalWindow form(book.records(), book.host());
        form.show();
        MsgRecorder messages;
        WhenModalShows([](QWidget* dialog) { Click(dialog, "OkBtn"); });
        Click(&form, "PrintBtn");
        QCOMPARE(messages.texts().size(), 1);
        // The file path is the last line of the completion message, turned back to forward
        // slashes.
        const QString file = QDir::fromNativeSeparators(messages.texts()[0].section(u'\n', -1));

        QCOMPARE(PdfPageSizes(file), (std::vector<QSizeF>{paper, paper}));
        const std::vector<PdfPage> pages = PdfWords(file);
        QCOMPARE(pages.size(), size_t{2});
        constexpr double kMargin = 36;  // half an inch
        QStringList printed;
        for (const PdfPage& page : pages) {
            const QStringList lines = PdfLineTexts(page);
            // Each page starts with the title and the entry's date; the rest is entry text, joined
            // over both pages for the comparison below.
            QCOMPARE(lines.mid(0, 2), (QStringList{"Casey's Journal", Shown(kMay1)}));
            printed << lines.mid(2);
            for (const PdfWord& word : page) {
                // Half a point of slack on each side of the 36-point margins.
                QVERIFY2(word.x >= kMargin - 0.5 && word.y >= kMargin - 0.5 &&
                             word.right <= paper.width() - kMargin + 0.5 &&
                             word.bottom <= paper.height() - kMargin + 0.5,
                         qPrintable(QStringLiteral("%1 [%2,%3 - %4,%5]")
                                        .arg(word.text)
                                        .arg(word.x)
                                        .arg(word.y)
                                        .arg(word.right)
                                        .arg(word.bottom)));
            }
        }
        QCOMPARE(printed, entry);

        // Left edge of the first word on page one with this text, or -1 when there is none.
        const auto left = [&](const QString& text) {
            const auto word = std::find_if(pages[0].begin(), pages[0].end(),
                                           [&](const PdfWord& w) { return w.text == text; });
            return word == pages[0].end() ? -1.0 : word->x;
        };
        // Indents are measured from where "Opening" starts, so the page margin drops out.
        const double margin = left("Opening");
        for (const auto& [word, points] :
             {std::pair{"Indented", 36.0}, std::pair{"First", 36.0}, std::pair{"stop", 144.0}}) {
            const double measured = left(word) - margin;
            // 5 % gives 36 ± 1.8 points for the indents and 144 ± 7.2 for the tab stop.
            QVERIFY2(std::abs(measured - points) <= 0.05 * points,
                     qPrintable(QStringLiteral("%1 at %2 points").arg(word).arg(measured)));
        }
    }

    // The prompt reads a typed date in the program's order of the locale; a text that is no
    // whole date is refused with its message, and the prompt stays open.
    void thePromptTakesTheDateAsTyped_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("stored");
        // en_US reads the month first and C.UTF-8 the day first, so "04/11/2026" and "11/04/2026"
        // both give April 11; a two-digit year 26 gives 2026 but 50 gives 1950. An invalid QDate
        // marks each row that must be refused.
        const QDate april11(2026, 4, 11);
        QTest::newRow("en_US slashes") << "en_US" << "04/11/2026" << april11;
        QTest::newRow("en_US no separators") << "en_US" << "04112026" << april11;
        QTest::newRow("en_US two-digit year") << "en_US" << "4/11/26" << april11;
        QTest::newRow("en_US unfinished") << "en_US" << "04/11/2" << QDate();
        QTest::newRow("en_US impossible") << "en_US" << "02/30/2026" << QDate();
        QTest::newRow("C slashes") << "C.UTF-8" << "11/04/2026" << april11;
        QTest::newRow("C no separators") << "C.UTF-8" << "11042026" << april11;
        QTest::newRow("C month 13") << "C.UTF-8" << "04/13/2026" << QDate();
        QTest::newRow("de_DE points") << "de_DE.UTF-8" << "11.04.26" << april11;
        QTest::newRow("de_DE two-digit year 1950") << "de_DE.UTF-8" << "11.4.50" << QDate(1950, 4, 11);
    }

    void thePromptTakesTheDateAsTyped() {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, stored);
        SetDateFormat(QLocale(locale));
        BookFixture book;
        JournalWindow form(book.records(), book.host());
        form.show();
        MsgRecorder messages;
        bool stillOpen = false;
        WhenModalShows([&](QWidget* prompt) {
            QWidget* field = Find<QWidget>(prompt, "DateEdit");
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, typed);
            Click(prompt, "OkBtn");
            // Recorded right after Ok, before Cancel closes a prompt that refused the date.
            stillOpen = prompt->isVisible();
            if (stillOpen) Click(prompt, "CancelBtn");
        });
        Click(&form, "NewBtn");
        // Restores the default format before the checks.
        SetDateFormat();
        data::EngineTable& journal = book.records().JournalTable();
        if (stored.isValid()) {
            QCOMPARE(messages.texts(), QStringList());
            QCOMPARE(journal.State(), data::DataSetState::kInsert);
            QCOMPARE(ShownDate(book.records()), stored);
            Click(&form, "CancelBtn");
        } else {
            QCOMPARE(messages.texts(), QStringList{LoadStr(SPickValidDate)});
            QVERIFY(stillOpen);
            // The refused date started no entry.
            QCOMPARE(journal.State(), data::DataSetState::kBrowse);
        }
    }

    void anUnfinishedRangeDateIsRefused() {
        SetDateFormat(QLocale(QStringLiteral("en_US")));
        BookFixture book;
        AddEntry(book, kMay1, Rtf("one"));
        JournalWindow form(book.records(), book.host());
        form.show();
        MsgRecorder messages;
        bool stillOpen = false;
        WhenModalShows([&](QWidget* dialog) {
            Find<QRadioButton>(dialog, "RangeOfEntries")->setChecked(true);
            QWidget* to = Find<QWidget>(dialog, "ToDateEdit");
            QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
            // "05/0" is no whole date, so the range cannot be accepted.
            QTest::keyClicks(to, "05/0");
            Click(dialog, "OkBtn");
            stillOpen = dialog->isVisible();
            // The refusal puts focus back on the To field for correction.
            QCOMPARE(dialog->focusWidget(), to);
            if (stillOpen) Click(dialog, "CancelBtn");
        });
        Click(&form, "PrintBtn");
        SetDateFormat();
        QVERIFY(stillOpen);
        QCOMPARE(messages.texts(), QStringList{LoadStr(SPickValidDate)});
    }

    void aRangeEndingBeforeItStartsIsRefused() {
        BookFixture book;
        AddEntry(book, kMay1, Rtf("one"));
        JournalWindow form(book.records(), book.host());
        form.show();
        MsgRecorder messages;
        bool stillOpen = false;
        // The first handler sets a range whose From date, May 2, lies after its To date, May 1.
        WhenModalsShow({[&](QWidget* dialog) {
                            Find<QRadioButton>(dialog, "RangeOfEntries")->setChecked(true);
                            Find<DateField>(dialog, "FromDateEdit")->setDate(kMay2);
                            Find<DateField>(dialog, "ToDateEdit")->setDate(kMay1);
                            Click(dialog, "OkBtn");
                        },
                        [&](QWidget* dialog) {
                            // This handler runs only if a dialog shows again after the refusal.
                            stillOpen = true;
                            Find<QRadioButton>(dialog, "JustThisEntry")->setChecked(true);
                            // Choosing a single entry turns the range dates off.
                            QVERIFY(!Find<DateField>(dialog, "FromDateEdit")->isEnabled());
                            Click(dialog, "CancelBtn");
                        }});
        Click(&form, "PrintBtn");
        QVERIFY(stillOpen);
        QCOMPARE(messages.texts(), QStringList{LoadStr(SFromAfterTo)});
    }
};

QTEST_MAIN(JournalFormTest)
#include "journal_window_test.moc"

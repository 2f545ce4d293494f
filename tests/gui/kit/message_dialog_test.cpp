// The message dialog: which buttons show where, what each key and button answers, and how
// the message is laid out.
#include <QtTest>

#include "kit/message_dialog.h"
#include "support/gui_harness.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

class MsgFormTest : public QObject {
    Q_OBJECT
  private slots:
    // initTestCase runs once, before the first test slot of this class.
    void initTestCase() { InitShellForTests(); }

    // A row lists the button mask, the object names expected as the positive and negative buttons,
    // and their left edges. An empty name means no button in that role, and its 0 is never read.
    // With two buttons shown they sit at x 68 and 168; a single button is centred at 136.
    void buttonsShown_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("positive");
        QTest::addColumn<int>("positiveLeft");
        QTest::addColumn<QString>("negative");
        QTest::addColumn<int>("negativeLeft");
        QTest::newRow("yes no") << int(mbYes | mbNo) << "YesBtn" << 68 << "NoBtn" << 168;
        QTest::newRow("ok alone") << int(mbOk) << "OkBtn" << 136 << "" << 0;
        // Ok is set but stays hidden, because Yes takes the positive place and is centred alone.
        QTest::newRow("yes and ok") << int(mbYes | mbOk) << "YesBtn" << 136 << "" << 0;
        QTest::newRow("ok abort") << int(mbOk | mbAbort) << "OkBtn" << 68 << "AbortBtn" << 168;
        // Only Cancel shows, centred as the negative button, although Abort is also set.
        QTest::newRow("cancel abort") << int(mbCancel | mbAbort) << "" << 0 << "CancelBtn" << 136;
        QTest::newRow("ok cancel") << int(mbOk | mbCancel) << "OkBtn" << 68 << "CancelBtn" << 168;
        // With every bit set, only Yes and No are shown.
        QTest::newRow("all five") << int(mbYes | mbNo | mbOk | mbCancel | mbAbort) << "YesBtn" << 68
                                  << "NoBtn" << 168;
        QTest::newRow("none") << 0 << "" << 0 << "" << 0;
    }

    // All five buttons must exist as children whatever the mask. Only their visibility changes,
    // and the visible names are compared with the expected ones.
    void buttonsShown() {
        QFETCH(int, buttons);
        QFETCH(QString, positive);
        QFETCH(int, positiveLeft);
        QFETCH(QString, negative);
        QFETCH(int, negativeLeft);
        MessageDialog form(QStringLiteral("Message"), static_cast<quint16>(buttons), nullptr);
        // The form is shown first because isVisible reports false for children of a hidden widget.
        form.show();
        QStringList shown;
        for (const char* name : {"OkBtn", "CancelBtn", "YesBtn", "NoBtn", "AbortBtn"}) {
            auto* button = Find<ImageButton>(&form, name);
            QVERIFY(button != nullptr);
            if (button->isVisible()) shown << button->objectName();
        }
        QStringList expected;
        if (!positive.isEmpty()) expected << positive;
        if (!negative.isEmpty()) expected << negative;
        // Both lists are sorted, so only which buttons show matters, not the order they were found
        // in.
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);
        if (!positive.isEmpty()) {
            QCOMPARE(form.positiveButton()->objectName(), positive);
            // Every button's top edge is at y 132.
            QCOMPARE(form.positiveButton()->geometry().topLeft(), QPoint(positiveLeft, 132));
        }
        if (!negative.isEmpty()) {
            QCOMPARE(form.negativeButton()->objectName(), negative);
            QCOMPARE(form.negativeButton()->geometry().topLeft(), QPoint(negativeLeft, 132));
        }
    }

    // Each row presses one key on the shown dialog; a key that does nothing leaves the
    // dialog open, and the test then closes it, which answers Cancel.
    void keysAndButtons_data() {
        // In these rows, Return, Enter, Space and Y answer the positive button, and Escape answers
        // the negative one (No, Abort or Cancel). A letter acts only when its button is visible: Y
        // is ignored with Ok alone, and O is ignored when Yes hides Ok. Enter does nothing when no
        // positive button is shown.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("yes no, enter") << int(mbYes | mbNo) << int(Qt::Key_Return) << int(idYes);
        QTest::newRow("yes no, escape") << int(mbYes | mbNo) << int(Qt::Key_Escape) << int(idNo);
        QTest::newRow("yes no, N") << int(mbYes | mbNo) << int(Qt::Key_N) << int(idNo);
        QTest::newRow("yes no, Y") << int(mbYes | mbNo) << int(Qt::Key_Y) << int(idYes);
        QTest::newRow("yes no, space") << int(mbYes | mbNo) << int(Qt::Key_Space) << int(idYes);
        QTest::newRow("ok, enter") << int(mbOk) << int(Qt::Key_Enter) << int(idOk);
        QTest::newRow("ok, escape does nothing")
            << int(mbOk) << int(Qt::Key_Escape) << int(idCancel);
        QTest::newRow("ok, hidden yes ignores Y") << int(mbOk) << int(Qt::Key_Y) << int(idCancel);
        QTest::newRow("yes and ok, enter")
            << int(mbYes | mbOk) << int(Qt::Key_Return) << int(idYes);
        QTest::newRow("yes and ok, O") << int(mbYes | mbOk) << int(Qt::Key_O) << int(idCancel);
        QTest::newRow("ok abort, A") << int(mbOk | mbAbort) << int(Qt::Key_A) << int(idAbort);
        QTest::newRow("ok abort, escape")
            << int(mbOk | mbAbort) << int(Qt::Key_Escape) << int(idAbort);
        QTest::newRow("cancel abort, escape")
            << int(mbCancel | mbAbort) << int(Qt::Key_Escape) << int(idCancel);
        QTest::newRow("cancel abort, enter does nothing")
            << int(mbCancel | mbAbort) << int(Qt::Key_Return) << int(idCancel);
        QTest::newRow("none, escape") << 0 << int(Qt::Key_Escape) << int(idCancel);
    }

    // WhenModalShows hands the modal dialog that ShowMsg opens to the callback. The key goes to
    // the focused widget when there is one, so a focused button receives Space; otherwise it goes
    // to the dialog itself.
    void keysAndButtons() {
        QFETCH(int, buttons);
        QFETCH(int, key);
        QFETCH(int, result);
        WhenModalShows([key](QWidget* modal) {
            QTest::keyClick(modal->focusWidget() != nullptr ? modal->focusWidget() : modal,
                            static_cast<Qt::Key>(key));
            if (modal->isVisible()) modal->close();
        });
        QCOMPARE(ShowMsg(QStringLiteral("Message"), static_cast<quint16>(buttons)), result);
    }

    // A click answers by which button holds the place: the positive place gives Yes or Ok, and the
    // negative place gives No, Cancel or Abort, depending on the mask.
    void clickAnswersByTheButtonSet_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("positive");
        QTest::addColumn<int>("result");
        QTest::newRow("yes") << int(mbYes | mbNo) << true << int(idYes);
        QTest::newRow("ok") << int(mbOk | mbCancel) << true << int(idOk);
        QTest::newRow("no") << int(mbYes | mbNo) << false << int(idNo);
        QTest::newRow("cancel") << int(mbOk | mbCancel) << false << int(idCancel);
        QTest::newRow("abort") << int(mbOk | mbAbort) << false << int(idAbort);
    }

    void clickAnswersByTheButtonSet() {
        QFETCH(int, buttons);
        QFETCH(bool, positive);
        QFETCH(int, result);
        WhenModalShows([positive](QWidget* modal) {
            // The modal is cast to MessageDialog to reach its positive and negative button
            // accessors.
            auto* form = qobject_cast<MessageDialog*>(modal);
            ImageButton* button = positive ? form->positiveButton() : form->negativeButton();
            QTest::mouseClick(button, Qt::LeftButton);
        });
        QCOMPARE(ShowMsg(QStringLiteral("Message"), static_cast<quint16>(buttons)), result);
    }

    // The label spans y 13 to 131 (13 + 118), so it ends one pixel above the button row at y 132.
    // Text starts at 16 px, wrapped and centred vertically. A longer text shrinks until textFits
    // holds, and a text that is still too long at 10 px is aligned to the top, so its beginning
    // shows.
    void longMessageShrinksAndOnlyATooLongOneIsCut() {
        MessageDialog shortForm(QStringLiteral("Data Repair Complete"), mbOk, nullptr);
        auto* label = Find<OutlinedLabel>(&shortForm, "MsgLabel");
        QVERIFY(label != nullptr);
        // It ends above the buttons.
        QCOMPARE(label->geometry(), QRect(13, 13, 300, 118));
        QVERIFY(label->wordWrap());
        QVERIFY(label->layoutFlags() & Qt::AlignVCenter);
        QCOMPARE(label->font().pixelSize(), 16);

        // A long message takes a smaller font, so that its question at the end shows.
        const QString saved = QStringLiteral(
            "Saved Alexandra Fairweather-Hastings - 2026 Rivertown Cubs - Season Book.pdf\n"
            "in the folder /root/Documents/Pennantry\n\nOpen the folder?");
        MessageDialog savedForm(saved, mbYes | mbNo, nullptr);
        auto* savedLabel = Find<OutlinedLabel>(&savedForm, "MsgLabel");
        QVERIFY(savedLabel->font().pixelSize() < 16);
        QVERIFY(savedLabel->textFits());
        QVERIFY(savedLabel->layoutFlags() & Qt::AlignVCenter);

        // One too long even for the smallest font is cut at the bottom.
        MessageDialog longForm(QStringLiteral("a long message ").repeated(40), mbOk, nullptr);
        auto* longLabel = Find<OutlinedLabel>(&longForm, "MsgLabel");
        QCOMPARE(longLabel->font().pixelSize(), 10);
        QVERIFY(longLabel->layoutFlags() & Qt::AlignTop);
        QVERIFY(!(longLabel->layoutFlags() & Qt::AlignVCenter));
    }

    void windowIsShapedBySkin() {
        MessageDialog form(QStringLiteral("Message"), mbOk, nullptr);
        // The window is 326 by 181, and the point 163, 90 is about its middle.
        QCOMPARE(form.size(), QSize(326, 181));
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        const QRegion shape = form.mask();
        QVERIFY(!shape.isEmpty());
        QVERIFY(!shape.contains(QPoint(0, 0)));    // the rounded corner is cut away
        QVERIFY(shape.contains(QPoint(163, 90)));  // the face is inside
    }
};

QTEST_MAIN(MsgFormTest)
#include "message_dialog_test.moc"

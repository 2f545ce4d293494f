/*
 * Lets the user pick the window size from radio buttons, one per entry of kWindowSizes plus
 * Automatic, and stores a changed choice in the screen settings. Choices gives the order in which
 * the buttons are made, and Chosen relies on items_ keeping that same order to map the checked
 * button back to its size. Execute reads the stored size and runs the dialog. It writes and
 * flushes only an accepted choice that differs, then tells the user it applies at the next start.
 */
#include "shell/window_size_dialog.h"

#include <QGridLayout>
#include <QRadioButton>

#include "kit/choice_caption.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/message_dialog.h"
#include "kit/program_env.h"
#include "kit/string_res.h"
#include "kit/window_host.h"
#include "kit/window_size.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

// The choices in the order shown: the sizes, then Automatic.
std::array<int, kWindowSizes.size() + 1> Choices() {
    // Value-initialised, then filled with the sizes in their table order; the last slot holds
    // Automatic.
    std::array<int, kWindowSizes.size() + 1> choices{};
    std::copy(kWindowSizes.begin(), kWindowSizes.end(), choices.begin());
    choices.back() = kAutomaticWindowSize;
    return choices;
}

QString CaptionOf(int size) {
    return size == kAutomaticWindowSize ? LoadStr(SWindowSizeAutomatic)
                                        : FmtLoadStr(SWindowSizePercent, {QString::number(size)});
}

}  // namespace

WindowSizeDialog::WindowSizeDialog(int chosen, QWidget* parent)
    : SkinnedDialog(kMessageSkinSize, parent, QStringLiteral("MESSAGE")),
      SizeLabel(new OutlinedLabel(this)),
      SizeChoice(new QWidget(this)),
      OkBtn(MakeOkButton(this, {67, 131})),
      CancelBtn(MakeCancelButton(this, {171, 131})) {
    setObjectName("WindowSizeDialog");
    setWindowTitle(LoadStr(SProductName));

    SizeLabel->setObjectName("SizeLabel");
    SizeLabel->setGeometry(13, 12, 300, 40);
    SizeLabel->setFont(DesignFont(QStringLiteral("Arial"), 16, true));
    SizeLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SizeLabel->setWordWrap(true);
    SizeLabel->setText(LoadStr(SChooseWindowSize));

    // Two rows: the four sizes, then Automatic.
    SizeChoice->setObjectName("SizeChoice");
    SizeChoice->setGeometry(13, 56, 300, 70);
    auto* grid = new QGridLayout(SizeChoice);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto choices = Choices();
    for (int place = 0; place < static_cast<int>(choices.size()); ++place) {
        auto* item = new QRadioButton(CaptionOf(choices[place]), SizeChoice);
        item->setObjectName(QStringLiteral("Size%1Item").arg(choices[place]));
        item->setFont(DesignFont(QStringLiteral("Arial"), 13, true));
        SetChoiceCaptionColor(item, Qt::white, Qt::lightGray);
        // A stored value that matches no choice leaves every button unchecked.
        item->setChecked(choices[place] == chosen);
        const bool automatic = choices[place] == kAutomaticWindowSize;
        // Sizes go in row 0, one column per place, and Automatic goes in row 1, spanning four
        // columns. With the four sizes, place 2 lands at row 0, column 2, and Automatic, at place
        // 4, lands at row 1, column 0, four columns wide.
        grid->addWidget(item, automatic ? 1 : 0, automatic ? 0 : place, 1, automatic ? 4 : 1);
        items_ << item;
    }

    connect(OkBtn, &ImageButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &ImageButton::clicked, this, &QDialog::reject);
}

int WindowSizeDialog::Chosen() const {
    const auto choices = Choices();
    for (int place = 0; place < static_cast<int>(choices.size()); ++place) {
        if (items_[place]->isChecked()) return choices[place];
    }
    // When nothing is checked, because the stored value matched no choice and the user picked
    // none, the result reads as Automatic.
    return kAutomaticWindowSize;
}

void WindowSizeDialog::Execute(WindowHost& host) {
    SettingsFile& settings = host.Env().ScreenSettings();
    const int stored = ReadWindowSize(settings);
    int chosen = stored;
    {
        WindowSizeDialog chooser(stored, &host.HostWindow());
        if (chooser.exec() != QDialog::Accepted) return;
        chosen = chooser.Chosen();
    }
    // Accepting the same choice writes nothing and shows no message.
    if (chosen == stored) return;
    WriteWindowSize(settings, chosen);
    settings.UpdateFile();
    ShowMsg(LoadStr(SWindowSizeNextStart), mbOk);
}

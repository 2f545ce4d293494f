/*
 * Shows the tip-of-the-day dialog: a framed pale page with a glyph, a heading, the tip number and
 * the tip text, and below it the show-at-startup box with Next and Close buttons. Execute builds
 * it at a random tip, runs it modally and returns the box's state. Next steps through the tips in
 * a cycle, and every change of tip goes through ShowTip, which reads the number pattern and the
 * tip text from the string table.
 */
#include "shell/tips_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include "kit/fonts.h"
#include "kit/resources.h"

namespace {

constexpr int kTipGlyph = 57;  // the glyph of the Tips item

// Auto-default is off so that a focused button does not take Enter; only Close, made the default
// below, answers Enter.
QPushButton* MakeButton(QWidget* parent, const char* name, int caption) {
    auto* button = new QPushButton(LoadStr(caption), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// CustomizeWindowHint with only WindowTitleHint asks for a title bar without the default set of
// window buttons.
TipsDialog::TipsDialog(bool showAtStart, int firstTip, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      tip_(firstTip),
      TipNumberLabel(new QLabel(this)),
      TipText(new QLabel(this)),
      ShowTipsBox(new QCheckBox(LoadStr(SShowTipsBox), this)) {
    setObjectName("DailyTipDialog");
    setWindowTitle(LoadStr(STipsCaption));
    setFont(DesignFont(QStringLiteral("Arial"), 13, false));
    setFixedSize(440, 230);

    auto* page = new QWidget(this);
    page->setObjectName("TipPage");
    page->setStyleSheet(
        QStringLiteral("QWidget#TipPage { background: #FFFFDD; border: 1px solid #A08050; }"));
    auto* glyph = new QLabel(page);
    glyph->setPixmap(ButtonGlyphs().pixmap(kTipGlyph));
    glyph->setAlignment(Qt::AlignTop);
    auto* heading = new QLabel(LoadStr(STipsHeading), page);
    heading->setFont(DesignFont(QStringLiteral("Arial"), 16, true));
    TipNumberLabel->setObjectName("TipNumberLabel");
    // The labels are created with the dialog as parent and are then moved onto the framed page, so
    // they sit inside its styled border and its layout.
    TipNumberLabel->setParent(page);
    TipNumberLabel->setFont(DesignFont(QStringLiteral("Arial"), 13, true));
    TipText->setObjectName("TipText");
    TipText->setParent(page);
    TipText->setWordWrap(true);
    TipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->addWidget(heading);
    texts->addWidget(TipNumberLabel);
    texts->addWidget(TipText, 1);
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->addWidget(glyph);
    pageLayout->addLayout(texts, 1);

    ShowTipsBox->setObjectName("ShowTipsBox");
    ShowTipsBox->setChecked(showAtStart);
    QPushButton* next = MakeButton(this, "NextTipBtn", SNextTipBtn);
    QPushButton* close = MakeButton(this, "CloseBtn", STipsCloseBtn);
    close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ShowTipsBox);
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page, 1);
    layout->addLayout(buttons);

    connect(next, &QPushButton::clicked, this, &TipsDialog::NextTipBtnClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Fills the labels for firstTip before the dialog is first shown.
    ShowTip();
}

bool TipsDialog::Execute(bool showAtStart, QWidget* parent) {
    // bounded(kTipCount) yields 0 to kTipCount - 1, which is always a valid place.
    TipsDialog form(showAtStart, QRandomGenerator::global()->bounded(kTipCount), parent);
    form.exec();
    // The box is read after exec returns, whether the dialog was closed by Close or by Escape; the
    // form object still exists at that point.
    return form.ShowAtStart();
}

void TipsDialog::NextTipBtnClick() {
    // Wraps around: with kTipCount 5, place 4 goes to 0.
    tip_ = (tip_ + 1) % kTipCount;
    ShowTip();
}

bool TipsDialog::ShowAtStart() const {
    return ShowTipsBox->isChecked();
}

void TipsDialog::ShowTip() {
    // Places count from 0 but are shown from 1. The text id is STipFirst plus the place, so the
    // tip ids must be consecutive.
    TipNumberLabel->setText(FmtLoadStr(STipNumber, {QString::number(tip_ + 1)}));
    TipText->setText(LoadStr(STipFirst + tip_));
}

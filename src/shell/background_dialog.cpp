/*
 * Asks the user whether to use the default or a custom background, then applies the choice. The
 * dialog shows two radio buttons in a row, preset from whether a custom file is in use, and OK and
 * Cancel buttons that accept or reject. Execute reads the choice after exec and lets the dialog
 * close. It then either restores the default or asks for a picture from the user's BitMaps folder
 * and shows that picture.
 */
#include "shell/background_dialog.h"

#include <QHBoxLayout>
#include <QRadioButton>

#include "kit/choice_caption.h"
#include "kit/current_user.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/message_dialog.h"
#include "kit/picture_dialog.h"
#include "kit/program_env.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "kit/window_host.h"
#include "shell/user_background.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

QRadioButton* MakeItem(QWidget* group, const char* name, int caption) {
    auto* item = new QRadioButton(LoadStr(caption), group);
    item->setObjectName(name);
    item->setFont(DesignFont(QStringLiteral("Arial"), 13, true));
    // White on the chalkboard, the box white with a black dot.
    SetChoiceCaptionColor(item, Qt::white, Qt::lightGray);
    return item;
}

}  // namespace

BackgroundDialog::BackgroundDialog(bool custom, QWidget* parent)
    : SkinnedDialog(kMessageSkinSize, parent, QStringLiteral("MESSAGE")),
      ShowLabel(new OutlinedLabel(this)),
      BackType(new QWidget(this)),
      DefaultItem(MakeItem(BackType, "DefaultItem", SDefaultBackground)),
      CustomItem(MakeItem(BackType, "CustomItem", SCustomBackground)),
      OkBtn(MakeOkButton(this, {67, 131})),
      CancelBtn(MakeCancelButton(this, {171, 131})) {
    setObjectName("BackgroundDialog");
    setWindowTitle(LoadStr(SProductName));

    ShowLabel->setObjectName("ShowLabel");
    ShowLabel->setGeometry(73, 16, 181, 75);
    ShowLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    ShowLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ShowLabel->setWordWrap(true);
    ShowLabel->setText(LoadStr(SChooseBackground));

    BackType->setObjectName("BackType");
    BackType->setGeometry(83, 92, 161, 34);
    auto* columns = new QHBoxLayout(BackType);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(DefaultItem);
    columns->addWidget(CustomItem);
    (custom ? CustomItem : DefaultItem)->setChecked(true);

    connect(OkBtn, &ImageButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &ImageButton::clicked, this, &QDialog::reject);
}

bool BackgroundDialog::CustomChosen() const {
    return CustomItem->isChecked();
}

void BackgroundDialog::Execute(UserBackground& background, WindowHost& host) {
    bool custom = false;
    {
        BackgroundDialog chooser(!background.File().isEmpty(), &host.HostWindow());
        if (chooser.exec() != QDialog::Accepted) return;
        custom = chooser.CustomChosen();
    }
    const QString& user = host.User().Name();
    // The default needs no file: UseDefault runs and Execute ends.
    if (!custom) return background.UseDefault(user);
    const QString path = PictureOpenDialog::GetFileName(
        host.Env().UserFolder() + QStringLiteral("BitMaps"), &host.HostWindow());
    // An empty path leaves the background as it was.
    if (path.isEmpty()) return;
    // A false result from ShowCustom is reported as an unreadable picture.
    if (!background.ShowCustom(user, path)) ShowMsg(LoadStr(SPictureUnreadable), mbOk);
}

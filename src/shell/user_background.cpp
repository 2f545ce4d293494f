/*
 * Chooses and shows the open user's background on the wallpaper widget, keeping each user's
 * picture path in the settings file under the main window's section. file_ and default_shown_
 * record what is on screen. This lets Load skip rereading a file that is already shown, and lets
 * ShowDefault skip repainting the built-in picture.
 */
#include "shell/user_background.h"

#include <QFileInfo>

#include "kit/message_dialog.h"
#include "kit/picture_file.h"
#include "kit/resources.h"
#include "kit/settings_file.h"
#include "kit/string_res.h"
#include "widgets/wallpaper.h"

UserBackground::UserBackground(Wallpaper& wallpaper, SettingsFile& settings)
    : wallpaper_(wallpaper),
      settings_(settings),
      built_in_(LoadPicture(QStringLiteral("WALLPAPER"))) {}

void UserBackground::Load(const QString& user, bool useDefault) {
    if (!useDefault) {
        // A user with no stored path reads as empty and falls through to the built-in picture
        // without a message.
        const QString path = settings_.ReadString(MainWindowSection(), user, QString());
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            // When the file is already the one shown, nothing is reread; only the state is
            // confirmed.
            if (path != file_) {
                const QImage picture = ReadPictureFile(path);
                // A file that no longer decodes shows the default picture and keeps its setting.
                if (picture.isNull()) return ShowDefault();
                wallpaper_.setPicture(picture);
            }
            default_shown_ = false;
            file_ = path;
            return;
        }
        if (!path.isEmpty()) {
            if (settings_.SectionExists(MainWindowSection())) {
                settings_.DeleteKey(MainWindowSection(), user);
                settings_.UpdateFile();
            }
            ShowMsg(LoadStr(SBackgroundMissing), mbOk);
        }
    }
    ShowDefault();
}

void UserBackground::ShowDefault() {
    // default_shown_ starts false, so the first call always paints the built-in picture.
    if (!default_shown_) wallpaper_.setPicture(built_in_);
    default_shown_ = true;
    file_.clear();
}

bool UserBackground::ShowCustom(const QString& user, const QString& path) {
    const QImage picture = ReadPictureFile(path);
    // Decoding happens first so that a file that fails leaves both the screen and the settings as
    // they were.
    if (picture.isNull()) return false;
    default_shown_ = false;
    file_ = path;
    wallpaper_.setPicture(picture);
    settings_.WriteString(MainWindowSection(), user, path);
    settings_.UpdateFile();
    return true;
}

void UserBackground::UseDefault(const QString& user) {
    ShowDefault();
    if (settings_.SectionExists(MainWindowSection())) settings_.DeleteKey(MainWindowSection(), user);
    settings_.UpdateFile();
}

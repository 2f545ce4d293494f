// The open user's background on the main window's wallpaper: the picture file kept for the
// user in the settings file, or the built-in picture.
#pragma once

#include <QImage>
#include <QString>

class SettingsFile;
class Wallpaper;

// The settings section of the main window, named after its class; it holds each user's
// background picture under the user's name.
inline QString MainWindowSection() {
    return QStringLiteral("TMainForm");
}

class UserBackground {
  public:
    UserBackground(Wallpaper& wallpaper, SettingsFile& settings);

    // Shows the user's background, or the built-in picture when `useDefault` is set. A kept
    // file that is gone is reported and its setting dropped; one that no longer decodes
    // shows the built-in picture and keeps its setting. The same file is not read again.
    void Load(const QString& user, bool useDefault);
    // Shows the picture as the user's background and keeps it in the settings; false
    // (nothing changed) when the file does not decode.
    bool ShowCustom(const QString& user, const QString& path);
    // Shows the built-in picture and forgets the user's file.
    void UseDefault(const QString& user);

    // The picture file shown; empty while the built-in picture shows.
    const QString& File() const { return file_; }
    bool DefaultShown() const { return default_shown_; }

  private:
    void ShowDefault();

    Wallpaper& wallpaper_;
    SettingsFile& settings_;
    QImage built_in_;
    QString file_;
    bool default_shown_ = false;
};

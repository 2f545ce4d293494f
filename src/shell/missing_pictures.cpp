/*
 * Turns the list of pictures a backup could not find into standard strings and shows the backup
 * module's text for them in an OK message; an empty list shows nothing.
 */
#include "shell/missing_pictures.h"

#include <string>
#include <vector>

#include "data/data_backup.h"
#include "kit/message_dialog.h"

void ShowMissingPictures(const QStringList& missing) {
    if (missing.isEmpty()) return;
    std::vector<std::string> paths;
    for (const QString& path : missing) paths.push_back(path.toStdString());
    ShowMsg(QString::fromStdString(data::MissingPicturesText(paths)), mbOk);
}

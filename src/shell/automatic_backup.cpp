/*
 * Takes the automatic backup when the options turn it on and the backups folder shows one is due,
 * with a wait cursor while it runs.
 */
#include "shell/automatic_backup.h"

#include <exception>

#include "data/data_backup.h"
#include "kit/message_dialog.h"
#include "kit/program_env.h"
#include "kit/string_res.h"
#include "kit/wait_cursor.h"
#include "shell/data_link.h"

void BackUpIfDue(DataLink& data, ProgramEnv& env, std::time_t now) {
    const std::string folder = env.DataFolder().toStdString();
    if (!env.options.automatic_backups ||
        !data::AutomaticBackupDue(data::BackupsFolderOf(folder), now))
        return;
    // The settings file is written first, so the copy of it taken with the data is current.
    env.Settings().UpdateFile();
    try {
        WaitCursor hourglass;
        data::TakeAutomaticBackup(folder, now, [&](const std::string& target) {
            data.BackUp(QString::fromStdString(target), env.Settings().path());
        });
    } catch (const std::exception& failure) {
        // Any std::exception from the backup is shown with its text, and the backup is given up.
        ShowMsg(FmtLoadStr(SAutoBackupFailed, {QString::fromUtf8(failure.what())}), mbOk);
    }
}

// The options the program reads from its settings file at start-up and every window may
// follow; the setup wizard changes them.
#pragma once

class SettingsFile;

struct ProgramOptions {
    // [TieGame] Allowed: a game may end level.
    bool ties_allowed = false;
    // [Passwords] Allowed: a new user is offered a password.
    bool passwords_allowed = false;
    // [Tips] ShowTips: the tips dialog shows at start-up.
    bool show_tips_at_start = true;
    // [Wizard] wizard_ran: the setup wizard has been closed once.
    bool wizard_ran = false;
    // [BatSound] Use: the splash plays the bat sound.
    bool bat_sound_on = true;
    // [Backup] Automatic: at exit, a backup of the data when the last is a week old.
    bool automatic_backups = true;

    // The options as the file holds them; a missing or garbled entry keeps its default.
    static ProgramOptions Read(const SettingsFile& settings);
};

/*
 * Recognises the conflict copies a sync service leaves beside the record book's files and
 * describes them. ConflictCopyOf tries each known file, the journal and each table's .DAT, .IDX
 * and .BLB, and accepts a name that starts with that file's stem, ends with its extension in any
 * letter case and has a conflict mark between. FindConflictCopies applies it to the folder's
 * direct entries and sorts the result by name; ConflictCopiesText turns the list into one line per
 * copy.
 */
#include "data/sync_conflicts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "data/schema_defs.h"
#include "engine/storage.h"

namespace data {

namespace fs = std::filesystem;

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Whether what a sync service put between a file's stem and its extension marks a conflict
// copy (see the header for the forms).
bool IsConflictMark(std::string_view mark) {
    if (mark.starts_with(".sync-conflict-")) return true;
    if (mark.starts_with(" (") && mark.ends_with(")")) {
        // The inner text drops the leading space and parenthesis and the closing one.
        const std::string_view inner = mark.substr(2, mark.size() - 3);
        // Example: " (1)" holds digits, and " (LAPTOP's Conflicted Copy ...)" holds the phrase
        // once lowered.
        return AllDigits(inner) || Lower(inner).find("conflicted copy") != std::string::npos;
    }
    // Otherwise only a space followed by digits, as " 2"; an empty mark or a bare space is refused
    // because AllDigits needs at least one digit.
    return mark.starts_with(" ") && AllDigits(mark.substr(1));
}

// The files of the record book, each once: every table's files and the journal.
std::vector<std::string> RecordBookFiles() {
    std::vector<std::string> files = {engine::Storage::kJournalName};
    for (const TableSchema* schema : RecordBookSchemas())
        for (const char* extension : {".DAT", ".IDX", ".BLB"})
            files.push_back(schema->table_name + extension);
    return files;
}

}  // namespace

std::string ConflictCopyOf(const std::string& file_name) {
    for (const std::string& file : RecordBookFiles()) {
        const size_t dot = file.rfind('.');
        const std::string_view stem = std::string_view(file).substr(0, dot);
        const std::string extension = Lower(std::string_view(file).substr(dot));
        // The name must be longer than the file so that some mark lies between stem and extension;
        // the stem match is case-sensitive and the extension match is not. Example: "Games
        // (1).dat" against "Games.DAT" leaves the mark " (1)".
        if (file_name.size() <= file.size() || !file_name.starts_with(stem) ||
            Lower(file_name.substr(file_name.size() - extension.size())) != extension)
            continue;
        const std::string_view mark = std::string_view(file_name).substr(
            stem.size(), file_name.size() - stem.size() - extension.size());
        if (IsConflictMark(mark)) return file;
    }
    return {};
}

std::vector<ConflictCopy> FindConflictCopies(const std::string& data_folder) {
    std::vector<ConflictCopy> copies;
    std::error_code error;
    // Errors go into error instead of being thrown: a folder that cannot be listed yields an empty
    // list.
    for (const fs::directory_entry& entry : fs::directory_iterator(data_folder, error)) {
        if (entry.is_directory(error)) continue;
        const std::string name = entry.path().filename().string();
        const std::string copy_of = ConflictCopyOf(name);
        if (!copy_of.empty()) copies.push_back({name, copy_of});
    }
    std::ranges::sort(copies, {}, &ConflictCopy::file_name);
    return copies;
}

std::string ConflictCopiesText(const std::vector<ConflictCopy>& copies) {
    std::string text;
    for (const ConflictCopy& copy : copies) {
        // The journal is described by its role, a table file by its name.
        const bool journal = copy.copy_of == engine::Storage::kJournalName;
        text += copy.file_name + ": a copy of " +
                (journal ? "the journal of changes not yet in the tables"
                         : "the table file " + copy.copy_of) +
                " that the sync service kept when two computers changed it at once; what it "
                "holds is not in the record book\n";
    }
    return text;
}

}  // namespace data

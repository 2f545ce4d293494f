// info DIR TABLE: the table's header fields, versions and counts, its fields and indexes.

#include <cstdio>
#include <ostream>

#include "commands.h"
#include "engine/day_number.h"
#include "engine/table_info.h"
#include "folder.h"

namespace datatool {
namespace {

// Text types show their size and bcd shows its decimals, so a text field of size 20 prints
// "text(20)".
std::string TypeText(const engine::FieldDef& field) {
    switch (field.type) {
        case engine::FieldType::kText:
            return "text(" + std::to_string(field.size) + ")";
        case engine::FieldType::kDate:
            return "date";
        case engine::FieldType::kMemo:
            return "memo";
        case engine::FieldType::kBoolean:
            return "boolean";
        case engine::FieldType::kInteger:
            return "integer";
        case engine::FieldType::kBcd:
            return "bcd(32," + std::to_string(field.decimals) + ")";
        case engine::FieldType::kAutoInc:
            return "autoinc";
    }
    // Reached only for a type value outside the listed enumerators.
    return "unknown";
}

std::string FieldText(const engine::FieldDef& field) {
    std::string text = field.name + " " + TypeText(field);
    if (field.required) text += " required";
    if (field.case_conversion == engine::CaseConversion::kUpper) text += " upper-case";
    if (field.case_conversion == engine::CaseConversion::kLower) text += " lower-case";
    return text;
}

std::string IndexText(const engine::IndexDef& index) {
    // The primary index prints as "primary" in place of its name, for example "primary (Season,
    // Team) unique".
    std::string text = index.primary ? "primary" : index.name;
    text += " (";
    for (size_t i = 0; i < index.fields.size(); ++i) text += (i ? ", " : "") + index.fields[i];
    text += ")";
    if (index.unique) text += " unique";
    if (index.case_insensitive) text += " case-insensitive";
    return text;
}

std::string TimeText(const std::optional<engine::HeaderTime>& time) {
    // A header time that could not be read prints this phrase instead of a date.
    if (!time) return "not a valid time";
    char clock[32];
    // Splits the seconds into hours, minutes and seconds: 45296 gives 12:34:56. The leading blank
    // separates the time from the date it follows.
    std::snprintf(clock, sizeof clock, " %02d:%02d:%02d", time->seconds / 3600,
                  time->seconds / 60 % 60, time->seconds % 60);
    return engine::ToIsoText(time->day) + clock;
}

std::string IndexStateText(const engine::IndexFileInfo& index) {
    // Presence is checked first, so the state of an absent file is never consulted.
    if (!index.present) return "missing (built when the table is opened)";
    switch (index.state) {
        case engine::IndexFileState::kFresh:
            return "in step with the data file";
        case engine::IndexFileState::kStale:
            return "out of step (rebuilt when the table is opened)";
        case engine::IndexFileState::kUnusable:
            // kUnusable leaves the switch and shares the text below with any state not listed.
            break;
    }
    return "unusable (rebuilt when the table is opened, or by repair)";
}

void Line(std::ostream& out, const char* label, const std::string& value) {
    out << label << ": " << value << "\n";
}

}  // namespace

// err is left unnamed because info reports nothing on it; any failure comes out as an exception.
int RunInfo(const CommandLine& line, std::ostream& out, std::ostream&) {
    // Two positionals are always present here, since info's rules require exactly two.
    const std::string& table = line.positional[1];
    CheckTableName(table);
    // A read-only open takes no lock and no lease, so info can run on a read-only folder.
    auto database = OpenFolder(line.positional[0], engine::Access::kReadOnly);
    engine::TableInfo info = database->Describe(table);
    const engine::TableSettings& settings = info.settings;
    using std::to_string;
    Line(out, "Table", info.name);
    Line(out, "File format", to_string(info.format_mark));
    Line(out, "Description", settings.description);
    Line(out, "User version",
         to_string(settings.user_version.major) + "." + to_string(settings.user_version.minor));
    Line(out, "Language id", to_string(settings.language_id));
    Line(out, "Sort id", to_string(settings.sort_id));
    Line(out, "Record size", to_string(info.record_size) + " bytes");
    Line(out, "Fields",
         to_string(info.fields.size()) + " (" + to_string(info.blob_field_count) + " memo)");
    Line(out, "Rows", to_string(info.row_count));
    Line(out, "Record slots", to_string(info.slot_count));
    Line(out, "First free slot", to_string(info.free_slot));
    Line(out, "Last auto-increment value", to_string(info.last_autoinc));
    Line(out, "Last BLOB id", to_string(info.last_blob_id));
    Line(out, "Change counter", to_string(info.change_counter));
    Line(out, "Last written", TimeText(info.last_write));
    Line(out, "BLOB block size", to_string(settings.blob_block_size));
    if (info.blob_file) {
        Line(out, "BLOB blocks", to_string(info.blob_file->block_count));
        Line(out, "First free BLOB block", to_string(info.blob_file->free_block));
        Line(out, "BLOB change counter", to_string(info.blob_file->change_counter));
    }
    Line(out, "Index file", IndexStateText(info.index_file));
    for (size_t i = 0; i < info.index_file.indexes.size(); ++i) {
        // A count is shown only when entries has one for that index; a shorter list leaves the
        // later indexes without one.
        std::string entries = i < info.index_file.entries.size()
                                  ? ": " + to_string(info.index_file.entries[i]) + " entries"
                                  : "";
        Line(out, "Index", IndexText(info.index_file.indexes[i]) + entries);
    }
    // Fields come last, in the order the table defines them.
    for (const engine::FieldDef& field : info.fields) Line(out, "Field", FieldText(field));
    // Always 0: info has nothing it reports as wanting, and every failure arrives as an exception
    // instead.
    return 0;
}

}  // namespace datatool

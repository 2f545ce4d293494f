/*
 * Reads, checks and stores a player's profile row. ReadProfile opens its own engine cursor on the
 * Profiles table, looks the user number up by key, and turns wrongly typed values into empty text
 * or nullopt. ProfileProblem checks hands, then number ranges, then text lengths, and returns only
 * the first problem. SaveProfile writes through the record book's Profiles table component, which
 * is ranged to the current user. It inserts a row when none exists, edits it otherwise, and
 * cancels on any failure.
 */
#include "data/profile.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "data/record_book.h"
#include "data/stored_text.h"
#include "engine/cursor.h"
#include "engine/database.h"

namespace data {

using engine::Value;

namespace {

// The lengths StoredTextProblem holds each text field to in ProfileProblem.
constexpr int kPositionsSize = 40;
constexpr int kSchoolSize = 60;
constexpr int kNotesSize = 250;
constexpr int kContactSize = 80;

// Any value that is not an integer, an empty one included, reads as missing.
std::optional<int32_t> OptionalInteger(const Value& value) {
    if (!value.IsInteger()) return std::nullopt;
    return value.Integer();
}

// A missing number is stored as an empty Value, not as 0.
Value ValueOf(const std::optional<int32_t>& number) { return number ? Value(*number) : Value(); }

// Any value that is not text reads as empty text, which for the hands means "not told".
std::string TextOf(const Value& value) { return value.IsText() ? value.Text() : std::string(); }

// Lets ReadProfile skip Contact on a table that has no such field.
bool HasField(const engine::Cursor& cursor, std::string_view name) {
    return std::ranges::any_of(cursor.Fields(),
                               [&](const engine::FieldDef& field) { return field.name == name; });
}

// A range problem of an optional number; empty when it is missing or inside.
std::string RangeProblem(const char* label, const std::optional<int32_t>& value, int32_t least,
                         int32_t most) {
    // A missing value passes. For example, height 19 with the range 20 to 100 gives "The height in
    // inches is a number from 20 to 100."
    if (!value || (*value >= least && *value <= most)) return {};
    return std::string(label) + " is a number from " + std::to_string(least) + " to " +
           std::to_string(most) + ".";
}

}  // namespace

std::optional<PlayerProfile> ReadProfile(RecordBook& book, int32_t user_num) {
    return ReadProfile(book.Database().Engine(), user_num);
}

std::optional<PlayerProfile> ReadProfile(engine::Database& database, int32_t user_num) {
    const std::string& table = ProfilesSchema().table_name;
    // A folder without the Profiles table has no profile; this is not an error.
    if (!database.TableExists(table)) return std::nullopt;
    const std::unique_ptr<engine::Cursor> cursor =
        database.OpenCursor(table, &ProfilesSchema().definition.indexes);
    if (!cursor->FindKey({Value(user_num)})) return std::nullopt;
    PlayerProfile profile;
    const Value& birth = cursor->Get("BirthDate");
    // A birth date that is not stored as a date stays unset.
    if (birth.IsDate()) profile.birth_date = birth.AsDate();
    profile.bats = TextOf(cursor->Get("Bats"));
    profile.throws = TextOf(cursor->Get("Throws"));
    profile.positions = TextOf(cursor->Get("Positions"));
    profile.graduation_year = OptionalInteger(cursor->Get("GradYear"));
    profile.school = TextOf(cursor->Get("School"));
    profile.height_inches = OptionalInteger(cursor->Get("Height"));
    profile.weight_pounds = OptionalInteger(cursor->Get("Weight"));
    profile.notes = TextOf(cursor->Get("Notes"));
    if (HasField(*cursor, "Contact")) profile.contact = TextOf(cursor->Get("Contact"));
    return profile;
}

std::string ProfileProblem(const PlayerProfile& profile) {
    // The hands are checked before the numbers and texts, and each check returns at once, so only
    // the first problem is reported.
    if (profile.bats != "" && profile.bats != "R" && profile.bats != "L" && profile.bats != "S")
        return "Bats is R, L or S.";
    if (profile.throws != "" && profile.throws != "R" && profile.throws != "L")
        return "Throws is R or L.";
    // Every problem string is built up front, then the first non-empty one, in this order, is
    // returned.
    for (const std::string& problem :
         {RangeProblem("The graduation year", profile.graduation_year, 1900, 2200),
          RangeProblem("The height in inches", profile.height_inches, 20, 100),
          RangeProblem("The weight in pounds", profile.weight_pounds, 20, 500),
          StoredTextProblem("Positions", profile.positions, kPositionsSize),
          StoredTextProblem("School or club", profile.school, kSchoolSize),
          StoredTextProblem("Notes", profile.notes, kNotesSize),
          StoredTextProblem("Contact", profile.contact, kContactSize)}) {
        if (!problem.empty()) return problem;
    }
    return {};
}

void SaveProfile(RecordBook& book, const PlayerProfile& profile) {
    EngineTable& profiles = book.ProfilesTable();
    try {
        // Ranged to the current user: the user's row or none.
        profiles.First();
        if (profiles.IsEmpty()) {
            profiles.Insert();
            // A new row gets its key by hand: the UserNum of the current Users row.
            profiles.FieldByName("UserNum")
                .SetValue(Value(book.UserTable().FieldByName("UserNum").AsInteger()));
        } else {
            profiles.Edit();
        }
        profiles.FieldByName("BirthDate")
            .SetValue(profile.birth_date ? Value(*profile.birth_date) : Value());
        profiles.FieldByName("Bats").SetValue(Value(profile.bats));
        profiles.FieldByName("Throws").SetValue(Value(profile.throws));
        profiles.FieldByName("Positions").SetValue(Value(profile.positions));
        profiles.FieldByName("GradYear").SetValue(ValueOf(profile.graduation_year));
        profiles.FieldByName("School").SetValue(Value(profile.school));
        profiles.FieldByName("Height").SetValue(ValueOf(profile.height_inches));
        profiles.FieldByName("Weight").SetValue(ValueOf(profile.weight_pounds));
        profiles.FieldByName("Notes").SetValue(Value(profile.notes));
        profiles.FieldByName("Contact").SetValue(Value(profile.contact));
        profiles.Post();
    } catch (...) {
        // Dropping the pending insert or edit means nothing is stored and the table is not left
        // mid-write before the exception passes on.
        profiles.Cancel();
        throw;
    }
}

}  // namespace data

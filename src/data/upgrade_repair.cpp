// The structure upgrade, run each time the tables are opened, and the repair of all tables.

#include <algorithm>
#include <cctype>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/busy_cursor.h"
#include "data/record_book.h"

namespace data {

using engine::Value;

namespace {

constexpr uint16_t kCurrentMajor = 3;

engine::TableSettings SettingsOfVersion(engine::UserVersion version) {
    engine::TableSettings settings;
    settings.user_version = version;
    return settings;
}

// A row being rewritten by an alter, its values reached by field name (without regard to
// case, as the engine matches field names).
class RowByName {
public:
    RowByName(const std::vector<engine::FieldDef>& fields, std::vector<Value>& row)
        : fields_(fields), row_(row) {}
    Value& operator[](std::string_view name) {
        auto same = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                std::tolower(static_cast<unsigned char>(b)); };
        for (size_t i = 0; i < fields_.size(); ++i) {
            if (std::ranges::equal(fields_[i].name, name, same)) return row_[i];
        }
        throw std::logic_error("the upgraded table has no field " + std::string(name));
    }

private:
    const std::vector<engine::FieldDef>& fields_;
    std::vector<Value>& row_;
};

// What a structure step sets in every existing row.
using Fill = std::function<void(RowByName row)>;

Fill SetInteger(const char* field, int32_t value) {
    return [field, value](RowByName row) { row[field] = Value(value); };
}

struct NewField {
    int number;  // 1-based position in the upgraded table
    const char* name;
};

}  // namespace

// Each step rewrites its table, stamps the new version and fills in the existing rows as one
// change of the engine: a failure or a crash leaves the table as it was, with its old stamp,
// so the next start runs the whole step again, and never a second time once it is stamped.
void RecordBook::UpgradeTables() {
    engine::Database& database = database_.Engine();
    auto version_of = [&](const VersionedTable& table) -> std::optional<engine::UserVersion> {
        if (!database.TableExists(table.TableName())) return std::nullopt;
        return database.ReadUserVersion(table.TableName());
    };
    // Restructures (adding `added` from the held definition), fills the rows and stamps
    // `stamp`.
    auto alter = [&](const VersionedTable& table, engine::UserVersion stamp,
                     std::initializer_list<NewField> added, const Fill& fill) {
        const std::string& name = table.TableName();
        engine::TableDefinition definition = maintenance_.ReadDefinition(name);
        for (const NewField& field : added) {
            for (const engine::FieldDef& held : table.HeldDefinition().fields) {
                if (held.name != field.name) continue;
                definition.fields.insert(definition.fields.begin() + (field.number - 1), held);
            }
        }
        engine::RowFill row_fill;
        if (fill) {
            row_fill = [&definition, &fill](std::vector<Value>& row) {
                fill(RowByName(definition.fields, row));
            };
        }
        maintenance_.Alter(name, definition, SettingsOfVersion(stamp), std::nullopt, row_fill);
    };
    // Converts (an engine conversion of a converted table changes nothing, so a crash after
    // it only repeats it), then alters to 3.minor.
    auto restructure = [&](const VersionedTable& table, engine::UserVersion version,
                           uint16_t minor, std::initializer_list<NewField> added, const Fill& fill) {
        if (version.major < kCurrentMajor) maintenance_.Upgrade(table.TableName());
        alter(table, {kCurrentMajor, minor}, added, fill);
    };
    auto step_to_31 = [&](const VersionedTable& table, std::initializer_list<NewField> added,
                          const Fill& fill) {
        const std::optional<engine::UserVersion> version = version_of(table);
        if (!version || version->major > kCurrentMajor || version->minor != 0) return;
        restructure(table, *version, 1, added, fill);
    };

    for (const VersionedTable* table : {&user_table_, &journal_table_, &photo_table_, &teams_table_}) {
        const std::optional<engine::UserVersion> version = version_of(*table);
        if (version && version->major < kCurrentMajor) restructure(*table, *version, 0, {}, nullptr);
    }
    step_to_31(seasons_table_, {{6, "GameLength"}}, SetInteger("GameLength", 9));
    step_to_31(career_stats_table_,
               {{23, "PRuns6"}, {24, "PRuns7"}, {25, "PRuns8"}, {26, "PRuns9"}},
               [](RowByName row) { row["PRuns9"] = row["PRuns"]; });
    step_to_31(stats_table_, {{24, "GameLength"}}, SetInteger("GameLength", 9));
    step_to_31(games_table_, {{31, "GameLength"}}, SetInteger("GameLength", 9));
    // The field picture grew by 51 pixels at the top.
    const std::optional<engine::UserVersion> spray = version_of(spray_charts_table_);
    if (spray && spray->major == kCurrentMajor && spray->minor == 0) {
        restructure(spray_charts_table_, *spray, 1, {}, [](RowByName row) {
            Value& y = row["Y"];
            if (!y.IsNull()) y = Value(y.Integer() + 51);
        });
    }

    // The added tables count from 1.0 and were always of the engine's present generation.
    // Profiles 1.1 holds how a coach reaches the player; the rows of 1.0 have none.
    const std::optional<engine::UserVersion> profiles = version_of(profiles_table_);
    if (profiles && profiles->major == 1 && profiles->minor == 0) {
        alter(profiles_table_, {1, 1}, {{11, "Contact"}}, nullptr);
    }
}

// Reopening ranges nothing to a user, so the user who was current is found again, which
// ranges that user's tables; the last season is current again through MarkSeasonRange.
bool RecordBook::RepairTables() {
    const BusyCursor busy(hooks_.show_busy);
    std::optional<Value> user;
    if (user_table_.Active() && !user_table_.IsEmpty()) {
        user = user_table_.FieldByName("UserNum").Value();
    }
    std::exception_ptr failure;
    try {
        CloseTables();
        for (const VersionedTable* table : tables_) {
            maintenance_.Repair(table->TableName(), table->HeldDefinition().indexes);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    OpenTables();
    if (user && user_table_.Locate("UserNum", *user)) MarkSeasonRange();
    if (failure) std::rethrow_exception(failure);
    return true;
}

}  // namespace data

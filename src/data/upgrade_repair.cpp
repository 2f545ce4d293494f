// The structure upgrade, run each time the tables are opened, and the repair of all tables.

#include <exception>
#include <functional>
#include <optional>

#include "data/busy_cursor.h"
#include "data/data_module.h"

namespace data {

using engine::Value;

namespace {

constexpr uint16_t kCurrentMajor = 3;

engine::TableSettings SettingsOfVersion(uint16_t minor) {
    engine::TableSettings settings;
    settings.user_version = engine::UserVersion{kCurrentMajor, minor};
    return settings;
}

// Sets a value in every row of a closed table, through a cursor of its own.
void FillRows(engine::Database& database, const std::string& table,
              const std::function<void(engine::Cursor&)>& fill) {
    std::unique_ptr<engine::Cursor> cursor = database.OpenCursor(table);
    cursor->First();
    while (cursor->HasRow()) {
        cursor->Edit();
        fill(*cursor);
        cursor->Post();
        cursor->Next();
        if (cursor->Eof()) break;
    }
}

struct NewField {
    int number;  // 1-based position in the upgraded table
    const char* name;
};

}  // namespace

void TDataModule1::UpgradeTables() {
    engine::Database& database = database_.Engine();
    auto version_of = [&](const TmeVersionedTable& table) -> std::optional<engine::UserVersion> {
        if (!database.TableExists(table.TableName())) return std::nullopt;
        return database.ReadUserVersion(table.TableName());
    };
    // Converts, restructures (adding `added` from the held definition) and stamps 3.minor.
    auto restructure = [&](const TmeVersionedTable& table, engine::UserVersion version,
                           uint16_t minor, std::initializer_list<NewField> added) {
        const std::string& name = table.TableName();
        if (version.major < kCurrentMajor) maintenance_.Upgrade(name);
        engine::TableDefinition definition = maintenance_.ReadDefinition(name);
        for (const NewField& field : added) {
            for (const engine::FieldDef& held : table.HeldDefinition().fields) {
                if (held.name != field.name) continue;
                definition.fields.insert(definition.fields.begin() + (field.number - 1), held);
            }
        }
        maintenance_.Alter(name, definition, SettingsOfVersion(minor), std::nullopt);
    };
    auto step_to_31 = [&](const TmeVersionedTable& table, std::initializer_list<NewField> added,
                          const std::function<void(engine::Cursor&)>& fill) {
        const std::optional<engine::UserVersion> version = version_of(table);
        if (!version || version->major > kCurrentMajor || version->minor != 0) return;
        restructure(table, *version, 1, added);
        FillRows(database, table.TableName(), fill);
    };
    auto set_integer = [](const char* field, int32_t value) {
        return [field, value](engine::Cursor& row) { row.Set(field, Value(value)); };
    };

    for (const TmeVersionedTable* table : {&user_table_, &journal_table_, &photo_table_, &teams_table_}) {
        const std::optional<engine::UserVersion> version = version_of(*table);
        if (version && version->major < kCurrentMajor) restructure(*table, *version, 0, {});
    }
    step_to_31(seasons_table_, {{6, "GameLength"}}, set_integer("GameLength", 9));
    step_to_31(career_stats_table_,
               {{23, "PRuns6"}, {24, "PRuns7"}, {25, "PRuns8"}, {26, "PRuns9"}},
               [](engine::Cursor& row) { row.Set("PRuns9", row.Get("PRuns")); });
    step_to_31(stats_table_, {{24, "GameLength"}}, set_integer("GameLength", 9));
    step_to_31(games_table_, {{31, "GameLength"}}, set_integer("GameLength", 9));
    // The field picture grew by 51 pixels at the top. Stamped before the rows are shifted, so
    // that a failure part-way can never shift a row twice.
    const std::optional<engine::UserVersion> spray = version_of(spray_charts_table_);
    if (spray && spray->major == kCurrentMajor && spray->minor == 0) {
        restructure(spray_charts_table_, *spray, 1, {});
        FillRows(database, spray_charts_table_.TableName(), [](engine::Cursor& row) {
            const Value& y = row.Get("Y");
            if (!y.IsNull()) row.Set("Y", Value(y.Integer() + 51));
        });
    }
}

// Reopening ranges nothing to a user, so the user who was current is found again, which
// ranges that user's tables; the last season is current again through MarkSeasonRange.
bool TDataModule1::RepairTables() {
    const BusyCursor busy(hooks_.show_busy);
    std::optional<Value> user;
    if (user_table_.Active() && !user_table_.IsEmpty()) {
        user = user_table_.FieldByName("UserNum").Value();
    }
    std::exception_ptr failure;
    try {
        CloseTables();
        for (const TmeVersionedTable* table : tables_) {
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

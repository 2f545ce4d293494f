/*
 * Builds and runs the record book. The constructor wires the database, eleven table components,
 * their data sources and the field handlers, then connects. Connecting runs DatabaseBeforeConnect
 * to point the database at the Data folder, and DataModuleCreate then opens every table and walks
 * the users. The order of tables_ is the order every loop here uses to open, close, cancel and
 * check. Members are built in declaration order, so database_ and engine_maintenance_ exist before
 * the tables and maintenance_ that refer to them.
 */
#include "data/record_book.h"

#include <filesystem>

#include "data/display_text.h"

namespace data {

namespace {
// The name the database is made under; its files live in the folder DatabaseBeforeConnect sets.
constexpr char kDatabaseName[] = "PennantryData";
}

RecordBook::RecordBook(std::string program_folder, ShellHooks hooks,
                           TableMaintenance* maintenance, engine::FileSystem& fs)
    : program_folder_(std::move(program_folder)),
      hooks_(std::move(hooks)),
      database_(kDatabaseName, fs),
      engine_maintenance_(database_),
      maintenance_(maintenance ? *maintenance : engine_maintenance_),
      user_table_(database_, UsersSchema()),
      journal_table_(database_, JournalSchema()),
      photo_table_(database_, PhotosSchema()),
      teams_table_(database_, TeamsSchema()),
      career_stats_table_(database_, CareerStatsSchema()),
      stats_table_(database_, StatsSchema()),
      games_table_(database_, GamesSchema()),
      seasons_table_(database_, SeasonsSchema()),
      spray_charts_table_(database_, SprayChartsSchema()),
      profiles_table_(database_, ProfilesSchema()),
      workload_table_(database_, WorkloadSchema()),
      tables_{&user_table_,         &journal_table_, &photo_table_,
              &teams_table_,        &career_stats_table_, &stats_table_,
              &games_table_,        &seasons_table_, &spray_charts_table_,
              &profiles_table_,     &workload_table_},
      user_data_source_(user_table_),
      journal_data_source_(journal_table_),
      seasons_data_source_(seasons_table_),
      games_data_source_(games_table_) {
    // Each table gets its held definition's user version as the version for newly made files. It
    // is created on open when missing, and its structure is locked.
    for (VersionedTable* table : tables_) {
        const engine::UserVersion version = table->HeldDefinition().settings.user_version;
        table->SetAutoCreate(true);
        table->SetLockStructure(true);
        table->SetNewUserMajorVersion(version.major);
        table->SetNewUserMinorVersion(version.minor);
    }
    AttachDisplayHandlers();
    AttachAfterInsertHandlers();
    // The subscriptions are kept in members, so the handlers stay attached for as long as the book
    // lives.
    user_change_ = user_data_source_.OnDataChange(
        [this](const Field* field) { UserDataSourceDataChange(field); });
    seasons_change_ = seasons_data_source_.OnDataChange(
        [this](const Field* field) { SeasonsDataSourceDataChange(field); });
    // Set before Connect so the directory is chosen and made before connecting.
    database_.SetBeforeConnect([this] { DatabaseBeforeConnect(); });
    database_.Connect();
    DataModuleCreate();
}

RecordBook::~RecordBook() { CloseTables(); }

void RecordBook::DatabaseBeforeConnect() {
    // For example, the program folder /opt/app gives /opt/app/Data, which is created when missing
    // before it is set as the directory.
    const std::string directory = (std::filesystem::path(program_folder_) / "Data").string();
    database_.FileSystem().CreateDirectories(directory);
    database_.SetDirectory(directory);
}

// Walking the users with every table open leaves, back on the first user, every dependent
// table ranged to that user.
void RecordBook::DataModuleCreate() {
    OpenTables();
    user_table_.First();
    if (!user_table_.IsEmpty()) {
        // add_user_item runs once per user. Next after the last user sets Eof and ends the loop;
        // an empty Users table skips the loop.
        while (true) {
            if (hooks_.add_user_item) hooks_.add_user_item(*this);
            user_table_.Next();
            if (user_table_.Eof()) break;
        }
    }
    user_table_.First();
    spray_by_game_ = true;
}

void RecordBook::OpenTables() {
    // The upgrade runs before any open, while every table is still closed.
    UpgradeTables();
    for (VersionedTable* table : tables_) table->OpenUp();
    MarkSeasonRange();
}

void RecordBook::CloseTables() {
    for (VersionedTable* table : tables_) table->Close();
}

Field* RecordBook::FindField(std::string_view name) const {
    for (const VersionedTable* table : tables_) {
        for (const auto& field : table->Fields()) {
            // The first match in table order wins, so a name found in two tables resolves to the
            // earlier table.
            if (field->Name() == name) return field.get();
        }
    }
    return nullptr;
}

void RecordBook::AttachDisplayHandlers() {
    auto averages = [](const Field& field) { return AverageText(field.Value()); };
    auto innings = [](const Field& field) { return InningsText(field.Value()); };
    auto yes_no = [](const Field& field) { return YesNoText(field.Value()); };
    for (VersionedTable* table : {&stats_table_, &career_stats_table_}) {
        for (const char* name : {"BatAverage", "Slugging", "OnBase"}) {
            table->FieldByName(name).SetOnGetText(averages);
        }
    }
    for (VersionedTable* table : {&games_table_, &stats_table_, &career_stats_table_}) {
        table->FieldByName("Innings").SetOnGetText(innings);
    }
    games_table_.FieldByName("Won").SetOnGetText(yes_no);
    games_table_.FieldByName("Lost").SetOnGetText(yes_no);
}

void RecordBook::RollbackAndResync() {
    // Every table is cancelled before the rollback, so none still holds a pending row.
    for (VersionedTable* table : tables_) table->Cancel();
    if (database_.InTransaction()) database_.Rollback();
    for (VersionedTable* table : tables_) {
        // Users keeps its row, so the current user and the ranges below it stay the same. Only
        // open tables are moved.
        if (table != &user_table_ && table->Active()) table->First();
    }
}

bool RecordBook::TablesIdle() const {
    for (const VersionedTable* table : tables_) {
        // Any table in a state other than browse, such as edit or insert, makes the book not idle.
        if (table->State() != DataSetState::kBrowse) return false;
    }
    return true;
}

}  // namespace data

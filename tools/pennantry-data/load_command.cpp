// load DIR TABLE FILE.csv: appends the file's rows in one transaction, all or none.

#include <fstream>
#include <stdexcept>

#include "commands.h"
#include "csv_reader.h"
#include "engine/engine_error.h"
#include "engine/sql_names.h"
#include "errors.h"
#include "field_value.h"
#include "folder.h"

namespace datatool {
namespace {

// Rolls the transaction back unless it was committed.
class Transaction {
  public:
    // The transaction starts on construction and stays open until Commit or destruction; copying
    // is deleted so only one object can end it.
    explicit Transaction(engine::Database& database) : database_(database) {
        database_.StartTransaction();
    }
    ~Transaction() {
        try {
            // Still being in a transaction means Commit was never reached, as when an exception
            // unwinds RunLoad.
            if (database_.InTransaction()) database_.Rollback();
        } catch (...) {
            // Rolling back only forgets pending pages; the error that ended the load is
            // already on its way to the user.
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() { database_.Commit(); }

  private:
    engine::Database& database_;
};

void CheckColumns(const CsvRecord& header, const std::vector<engine::FieldDef>& fields) {
    // The header must name exactly the table's fields in order, compared as SQL names: for fields
    // Id,Name the header id,name passes, while Name,Id fails and the message lists the expected
    // order.
    bool same = header.values.size() == fields.size();
    for (size_t i = 0; same && i < fields.size(); ++i)
        same = engine::sql::SameName(header.values[i].text, fields[i].name);
    if (same) return;
    std::string names;
    for (const engine::FieldDef& field : fields) names += (names.empty() ? "" : ",") + field.name;
    throw DataError("line " + std::to_string(header.line) +
                    ": the columns must be the table's fields in order: " + names);
}

void SetField(engine::Cursor& cursor, int index, const CsvValue& value) {
    const engine::FieldDef& field = cursor.Fields()[static_cast<size_t>(index)];
    if (field.type == engine::FieldType::kAutoInc) return;  // the table numbers the row
    bool text = field.type == engine::FieldType::kText || field.type == engine::FieldType::kMemo;
    // An empty unquoted value is null; a quoted empty value stays an empty text only in text and
    // memo fields and is null for every other type.
    bool null = value.text.empty() && !(value.quoted && text);  // "" is an empty text
    try {
        cursor.Set(index, null ? engine::Value() : FieldValue(field, value.text));
    } catch (const DataError& e) {
        throw DataError("field '" + field.name + "': " + e.what());
    }
}

void AddRow(engine::Cursor& cursor, const CsvRecord& record) {
    try {
        // The count is checked before Insert, so a record with the wrong number of values fails
        // before any row is started.
        if (record.values.size() != cursor.Fields().size())
            throw DataError(std::to_string(record.values.size()) + " values for " +
                            std::to_string(cursor.Fields().size()) + " fields");
        cursor.Insert();
        for (size_t i = 0; i < record.values.size(); ++i)
            SetField(cursor, static_cast<int>(i), record.values[i]);
        cursor.Post();
    } catch (const std::exception& e) {
        throw DataError("line " + std::to_string(record.line) + ": " + e.what());
    }
}

// Adds every record the reader has left; returns how many.
int64_t AddRows(engine::Cursor& cursor, CsvReader& reader) {
    int64_t rows = 0;
    while (auto record = reader.Next()) {
        AddRow(cursor, *record);
        ++rows;
    }
    return rows;
}

}  // namespace

int RunLoad(const CommandLine& line, std::ostream& out, std::ostream&) {
    const std::string& table = line.positional[1];
    CheckTableName(table);
    std::ifstream file(line.positional[2], std::ios::binary);
    if (!file) throw DataError("cannot read '" + line.positional[2] + "'");
    auto database = OpenFolder(line.positional[0], engine::Access::kReadWrite);
    auto cursor = database->OpenCursor(table, HeldIndexes(table));
    CsvReader reader(file);
    // The header is read and checked before the transaction starts, so a wrong header fails
    // without touching the table.
    auto header = reader.Next();
    if (!header) throw DataError("the file is empty; its first line must name the fields");
    CheckColumns(*header, cursor->Fields());
    Transaction transaction(*database);
    int64_t rows = 0;
    try {
        rows = AddRows(*cursor, reader);
        // The stream is checked after the last record so that rows read before a read failure are
        // not committed.
        if (file.bad()) throw DataError("cannot read '" + line.positional[2] + "'");
        transaction.Commit();
    } catch (const std::exception& e) {
        // The transaction object outlives this catch, so it rolls back as the new error leaves
        // RunLoad.
        throw DataError(std::string(e.what()) + "; no row was added");
    }
    out << "Added " << rows << " rows to " << table << ".\n";
    return 0;
}

}  // namespace datatool

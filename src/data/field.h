#pragma once
// A field object: one field of a table component as views see it, named after the component
// and the field ("GamesTablePRuns"). Stored fields read the component's current row (or its
// edit buffer), lookup fields read another table by key, calculated fields live with the
// current row only.

#include <cstdint>
#include <functional>
#include <string>

#include "data/schema_defs.h"
#include "engine/value.h"

namespace data {

class EngineTable;

class Field {
public:
    using GetTextHandler = std::function<std::string(const Field&)>;

    Field(EngineTable& table, FieldObjectDef definition);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& FieldName() const { return definition_.field_name; }
    FieldKind Kind() const { return definition_.kind; }
    bool Visible() const { return definition_.visible; }
    const FieldObjectDef& Definition() const { return definition_; }
    EngineTable& DataSet() const { return table_; }

    engine::Value Value() const;
    bool IsNull() const { return Value().IsNull(); }
    // The value when the table's most recent edit or insert began (null for fields that are
    // not stored); readable after the row is posted.
    engine::Value OldValue() const;
    // Typed reads in which null reads as 0, false or "".
    int32_t AsInteger() const;
    bool AsBoolean() const;
    engine::Decimal AsDecimal() const;
    std::string AsString() const;  // the plain text

    // Stored fields need the table in edit or insert; lookup fields cannot be set.
    void SetValue(engine::Value value);

    // The text views show and edit: the handler's when one is set, else the plain text.
    std::string Text() const;
    void SetOnGetText(GetTextHandler handler) { on_get_text_ = std::move(handler); }

private:
    EngineTable& table_;
    FieldObjectDef definition_;
    std::string name_;
    GetTextHandler on_get_text_;
};

}  // namespace data

/*
 * Field objects hold no value of their own. Every read and write goes through the owning table,
 * which resolves the field against its current row, edit buffer, lookup table or calculated
 * values. The typed readers here only map null to a default.
 */
#include "data/field.h"

#include "data/display_text.h"
#include "data/engine_table.h"

namespace data {

Field::Field(EngineTable& table, FieldObjectDef definition)
    : table_(table),
      definition_(std::move(definition)),
      name_(table.Name() + definition_.field_name) {}

engine::Value Field::Value() const {
    return table_.FieldValue(*this);
}

engine::Value Field::OldValue() const {
    if (Kind() != FieldKind::kStored) return {};
    return table_.OldFieldValue(*this);
}

int32_t Field::AsInteger() const {
    const engine::Value value = Value();
    return value.IsNull() ? 0 : value.Integer();
}

bool Field::AsBoolean() const {
    const engine::Value value = Value();
    return !value.IsNull() && value.Boolean();
}

engine::Decimal Field::AsDecimal() const {
    const engine::Value value = Value();
    return value.IsNull() ? engine::Decimal() : value.AsDecimal();
}

std::string Field::AsString() const {
    return PlainText(Value());
}

void Field::SetValue(engine::Value value) {
    table_.SetFieldValue(*this, std::move(value));
}

std::string Field::Text() const {
    // A handler replaces the display text entirely, and the text it returns is not passed on to
    // DisplayText.
    return on_get_text_ ? on_get_text_(*this) : DisplayText(Value());
}

}  // namespace data

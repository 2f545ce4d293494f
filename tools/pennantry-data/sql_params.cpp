/*
 * Types the text of each bound parameter from how the WHERE clause uses it. FindComparedFields
 * walks the clause once to map each parameter to a field it is compared with, and ParamValue
 * converts the text by that field's definition, otherwise as a whole number or as text.
 */
#include "sql_params.h"

#include <charconv>

#include "errors.h"
#include "field_value.h"

namespace datatool {
namespace {

using engine::sql::Expr;

void Walk(const Expr& expr, ComparedFields& found) {
    if (expr.kind == Expr::Kind::kCompare && expr.operands.size() == 2) {
        const Expr& left = *expr.operands[0];
        const Expr& right = *expr.operands[1];
        if (left.kind == Expr::Kind::kParameter && right.kind == Expr::Kind::kField)
            found.try_emplace(left.name, right.name);
        if (right.kind == Expr::Kind::kParameter && left.kind == Expr::Kind::kField)
            found.try_emplace(right.name, left.name);
    }
    for (const auto& operand : expr.operands) Walk(*operand, found);
}

const engine::FieldDef* FindField(const std::vector<engine::FieldDef>& fields,
                                  std::string_view name) {
    for (const engine::FieldDef& field : fields)
        if (engine::sql::SameName(field.name, name)) return &field;
    return nullptr;
}

engine::Value IntegerOrText(std::string_view text) {
    int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Only text that is wholly a 32-bit integer becomes a number: "12" gives 12, while "12a", "",
    // "+5" and "99999999999" stay text.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return number;
    return std::string(text);
}

}  // namespace

ComparedFields FindComparedFields(const engine::sql::SelectStatement& statement) {
    ComparedFields found;
    if (statement.where) Walk(*statement.where, found);
    return found;
}

engine::Value ParamValue(const std::string& name, std::string_view text,
                         const ComparedFields& compared,
                         const std::vector<engine::FieldDef>& fields) {
    auto use = compared.find(name);
    const engine::FieldDef* field =
        use == compared.end() ? nullptr : FindField(fields, use->second);
    if (!field) return IntegerOrText(text);
    try {
        return FieldValue(*field, text);
    } catch (const DataError& e) {
        throw DataError("parameter :" + name + " (compared with " + field->name + "): " + e.what());
    }
}

}  // namespace datatool

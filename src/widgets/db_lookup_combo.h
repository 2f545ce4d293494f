// A drop-down list for a key field: it lists one field of every row of another table (the
// list table) and stores the chosen row's key in the bound field; nothing else can be
// typed. The list follows the list table's rows; the selection follows the bound field.
// It can be opened and chosen from only while the bound field's table holds an insert or
// edit. It may open itself when a letter is typed, on the first item it starts.
#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "engine/value.h"
#include "widgets/db_field_link.h"

class DbLookupCombo : public QComboBox {
    Q_OBJECT
  public:
    explicit DbLookupCombo(QWidget* parent);

    // `listKey` and `listField` are field names of `listTable`.
    void setField(const data::DataSource& source, data::Field& field,
                  data::EngineTable& listTable, std::string listKey, std::string listField);
    void setDropDownOnTyping(bool on) { drop_down_on_typing_ = on; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void readList();
    void showField();
    void storeKey(int index);

    DbFieldLink link_;
    data::EngineTable* list_table_ = nullptr;
    std::string list_key_;
    std::string list_field_;
    std::vector<engine::Value> keys_;  // of the items, in their order
    bool drop_down_on_typing_ = false;
    data::Subscription list_change_;
};

// A drop-down list of the rows of a table component's current range, each shown by the text
// of one field, in the range's order. It shows the table's current row and follows the
// table's record changes; choosing an entry moves the table to that row.
#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "data/data_source.h"

class DbRowSelector : public QComboBox {
    Q_OBJECT
  public:
    explicit DbRowSelector(QWidget* parent);

    // `field` is a field name of the source's table.
    void setDataSource(const data::DataSource& source, std::string field);
    // Reads the rows of the range again and shows the current one.
    void refresh();

  private:
    void moveTable(int index);

    const data::DataSource* source_ = nullptr;
    std::string field_;
    std::vector<std::string> bookmarks_;  // of the entries, in their order
    data::Subscription data_change_;
};

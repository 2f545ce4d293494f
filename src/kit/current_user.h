// The user whose record book is open. No user is open while the name is empty.
#pragma once

#include <QString>

class CurrentUser {
  public:
    const QString& Name() const { return name_; }
    bool IsOpen() const { return !name_.isEmpty(); }

    void Open(const QString& name) { name_ = name; }
    void Close() { name_.clear(); }

  private:
    QString name_;
};

// PDF printouts take their paper from the default locale (Letter or A4); a PaperOf chooses
// it for as long as it lives.
#pragma once

#include <QLocale>

class PaperOf {
  public:
    explicit PaperOf(QLocale::Territory territory) {
        QLocale::setDefault(QLocale(QLocale::English, territory));
    }
    ~PaperOf() { QLocale::setDefault(before_); }
    PaperOf(const PaperOf&) = delete;
    PaperOf& operator=(const PaperOf&) = delete;

  private:
    const QLocale before_;
};

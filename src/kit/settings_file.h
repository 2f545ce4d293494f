// The settings file: an INI file read whole into memory. Reads and writes go to the memory
// copy; `UpdateFile` writes the copy back. Sections and keys are found without regard to
// case and keep the spelling they were first written with.
#pragma once

#include <QList>
#include <QStringList>
#include <QString>

class SettingsFile {
  public:
    // Reads the file. A missing, unreadable or garbled file gives an empty copy (every read
    // then yields its default); lines that are neither a section nor a key are skipped.
    explicit SettingsFile(QString path);

    const QString& path() const { return path_; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // A value that is not a whole number yields the default.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Read as a number: 0 is false, any other number true.
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    // Written as 1 or 0.
    void WriteBool(const QString& section, const QString& key, bool value);
    bool SectionExists(const QString& section) const;
    // The keys of a section in their order; none when it is missing.
    QStringList Keys(const QString& section) const;
    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);

    // Replaces the file with the memory copy in one step: a failure part way leaves the old
    // file as it was. Returns false when the file could not be written.
    bool UpdateFile() const;
    // Writes the memory copy to another file in the same way.
    bool WriteTo(const QString& path) const;

  private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };

    const Section* FindSection(const QString& name) const;
    Section* FindSection(const QString& name);
    const Entry* FindEntry(const QString& section, const QString& key) const;

    QString path_;
    QList<Section> sections_;
};

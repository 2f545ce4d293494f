#include "kit/settings_file.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <utility>

namespace {

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    const QString text = QString::fromUtf8(file.readAll());
    Section* current = nullptr;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            current = FindSection(name);
            if (current == nullptr) {
                sections_.append({name, {}});
                current = &sections_.last();
            }
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (current == nullptr || equals <= 0) continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        WriteString(current->name, key, value);
    }
}

const SettingsFile::Section* SettingsFile::FindSection(const QString& name) const {
    for (const Section& section : sections_) {
        if (SameName(section.name, name)) return &section;
    }
    return nullptr;
}

SettingsFile::Section* SettingsFile::FindSection(const QString& name) {
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

const SettingsFile::Entry* SettingsFile::FindEntry(const QString& section,
                                                   const QString& key) const {
    const Section* found = FindSection(section);
    if (found == nullptr) return nullptr;
    for (const Entry& entry : found->entries) {
        if (SameName(entry.key, key)) return &entry;
    }
    return nullptr;
}

QString SettingsFile::ReadString(const QString& section, const QString& key,
                                 const QString& def) const {
    const Entry* entry = FindEntry(section, key);
    return entry != nullptr ? entry->value : def;
}

int SettingsFile::ReadInteger(const QString& section, const QString& key, int def) const {
    bool ok = false;
    const int value = ReadString(section, key, QString()).toInt(&ok);
    return ok ? value : def;
}

bool SettingsFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void SettingsFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Section* found = FindSection(section);
    if (found == nullptr) {
        sections_.append({section, {}});
        found = &sections_.last();
    }
    for (Entry& entry : found->entries) {
        if (SameName(entry.key, key)) {
            entry.value = value;
            return;
        }
    }
    found->entries.append({key, value});
}

void SettingsFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void SettingsFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteInteger(section, key, value ? 1 : 0);
}

bool SettingsFile::SectionExists(const QString& section) const {
    return FindSection(section) != nullptr;
}

void SettingsFile::DeleteKey(const QString& section, const QString& key) {
    Section* found = FindSection(section);
    if (found == nullptr) return;
    found->entries.removeIf([&](const Entry& entry) { return SameName(entry.key, key); });
}

void SettingsFile::EraseSection(const QString& section) {
    sections_.removeIf([&](const Section& each) { return SameName(each.name, section); });
}

bool SettingsFile::UpdateFile() const {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream out(&file);
    for (const Section& section : sections_) {
        out << '[' << section.name << "]\n";
        for (const Entry& entry : section.entries) out << entry.key << '=' << entry.value << '\n';
        out << '\n';
    }
    out.flush();
    return out.status() == QTextStream::Ok && file.commit();
}

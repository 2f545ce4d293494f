/*
 * Keeps an INI-style file as ordered sections of ordered key/value entries: the constructor reads
 * the file once, and UpdateFile or WriteTo writes it back whole. Section and key names match
 * case-insensitively everywhere, so "Tips" and "TIPS" are one section, and the spelling stored
 * first is the one kept. Names are escaped on writing and unescaped on reading. Values are written
 * as they stand and trimmed when read.
 */
#include "kit/settings_file.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cctype>
#include <utility>

namespace {

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Section and key names are stored so that every name reads back as it was written (a user
// name is a key): the characters the reader would trim, split at or skip are written as %hh.
// Only these codes are decoded, so names in files that never used the escape read as they
// stand; a "%" is escaped only where it would otherwise start one of them.
constexpr char16_t kEscape = u'%';
constexpr char16_t kEscapedCodes[] = {u'\t', u'\n', u'\v', u'\f', u'\r',
                                      u' ',  u'%',  u';',  u'=',  u'['};

// The character escaped by the "%hh" at `at`, or -1 when there is none.
int EscapedCodeAt(const QString& text, qsizetype at) {
    // Two characters must follow the "%": "%3D" at 0 gives the code of "=", "%41" gives -1 because
    // that code is not in the list, and a "%4" at the end gives -1.
    if (at + 2 >= text.size()) return -1;
    // A character outside Latin-1 becomes 0 and fails the hex test.
    const auto hex = [](QChar c) { return std::isxdigit(c.toLatin1()) != 0; };
    if (!hex(text[at + 1]) || !hex(text[at + 2])) return -1;
    const int code = text.mid(at + 1, 2).toInt(nullptr, 16);
    for (char16_t escaped : kEscapedCodes) {
        if (code == escaped) return code;
    }
    return -1;
}

QString Hex(QChar c) {
    // Two upper-case hex digits after "%": a space gives "%20".
    return QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
}

// Escapes blanks outside the name's first and last non-blank characters, which the reader would
// trim, and a ";" or "[" at the first non-blank position, which would read as a comment or a
// section. It also escapes any "=" or line break. A "%" is escaped only where it would decode, so
// "%20" is written "%2520".
QString EncodeName(const QString& name) {
    const qsizetype first =
        std::find_if_not(name.begin(), name.end(), [](QChar c) { return c.isSpace(); }) -
        name.begin();
    qsizetype last = name.size() - 1;
    while (last >= first && name[last].isSpace()) --last;
    QString encoded;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool edgeBlank = (i < first || i > last) && c.isSpace();
        const bool leading = i == first && (c == u';' || c == u'[');
        const bool escapeSign = c == kEscape && EscapedCodeAt(name, i) >= 0;
        const bool breaksLine = c == u'=' || c == u'\n' || c == u'\r';
        encoded += edgeBlank || leading || escapeSign || breaksLine ? Hex(c) : QString(c);
    }
    return encoded;
}

QString DecodeName(const QString& stored) {
    QString name;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const int code = stored[i] == kEscape ? EscapedCodeAt(stored, i) : -1;
        if (code < 0) {
            name += stored[i];
            continue;
        }
        name += QChar(code);
        // Skips the two hex digits of the decoded escape.
        i += 2;
    }
    return name;
}

}  // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {
    QFile file(path_);
    // A file that cannot be opened leaves the settings empty, as for a new file; UpdateFile can
    // still write to the path.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    const QString text = QString::fromUtf8(file.readAll());
    Section* current = nullptr;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        // Blank and comment lines are dropped, so they are not written back.
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // The brackets are cut off and the name trimmed before decoding, so escaped edge
            // blanks survive and plain ones do not.
            const QString name = DecodeName(line.mid(1, line.size() - 2).trimmed());
            current = FindSection(name);
            if (current == nullptr) {
                sections_.append({name, {}});
                current = &sections_.last();
            }
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines before any section, and lines with no "=" or nothing before it, are skipped.
        if (current == nullptr || equals <= 0) continue;
        const QString key = DecodeName(line.left(equals).trimmed());
        const QString value = line.mid(equals + 1).trimmed();
        // Going through WriteString merges a repeated section into the first one, and a repeated
        // key keeps its last value.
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
    // Reuses the const search and casts the result back, since *this is not const here.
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
    // An absent key and a non-integer value such as "7x" both give def.
    return ok ? value : def;
}

bool SettingsFile::ReadBool(const QString& section, const QString& key, bool def) const {
    // "0" reads false and any other integer reads true.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

// A missing section is added at the end, and a new key at the end of its section. An existing
// entry keeps its stored spelling and takes the new value.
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

QStringList SettingsFile::Keys(const QString& section) const {
    QStringList keys;
    if (const Section* found = FindSection(section)) {
        for (const Entry& entry : found->entries) keys.append(entry.key);
    }
    return keys;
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

// The write methods change only memory; this writes the whole file back to the path the object was
// read from.
bool SettingsFile::UpdateFile() const {
    return WriteTo(path_);
}

// The file at path is replaced only when every line was written and the commit succeeds; otherwise
// the result is false and the old file stays. A blank line follows each section.
bool SettingsFile::WriteTo(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream out(&file);
    for (const Section& section : sections_) {
        out << '[' << EncodeName(section.name) << "]\n";
        for (const Entry& entry : section.entries) {
            out << EncodeName(entry.key) << '=' << entry.value << '\n';
        }
        out << '\n';
    }
    out.flush();
    // QTextStream buffers its output, so its status is checked after flush and before commit.
    return out.status() == QTextStream::Ok && file.commit();
}

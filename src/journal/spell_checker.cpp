/*
 * Wraps one Hunspell instance built from the program folder's affix and word files and adds the
 * user's list on top of it. Open loads each non-blank, trimmed line of that list into Hunspell's
 * runtime additions. Known and Suggestions query that combined set. AddToUserList adds a word both
 * to Hunspell and to the end of the list file.
 */
#include "journal/spell_checker.h"

#include <hunspell/hunspell.hxx>

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "journal/suggestion_order.h"

namespace {

const QString kDictionary = QStringLiteral("English.DCT");
const QString kAffixes = QStringLiteral("English.AFF");
const QString kUserList = QStringLiteral("USERDCT.TXT");

// Hunspell's dictionaries of this program are UTF-8 ("SET UTF-8").
std::string Bytes(const QString& word) {
    return word.toStdString();
}

}  // namespace

bool DictionaryPresent(const QString& programFolder) {
    return QFileInfo(programFolder + kDictionary).isFile();
}

std::unique_ptr<SpellChecker> SpellChecker::Open(const QString& programFolder,
                                                 const QString& user_folder) {
    // Checking for the word list first means Hunspell is never built without it, and callers get
    // null instead.
    if (!DictionaryPresent(programFolder)) return nullptr;
    // encodeName converts the paths to the file system's 8-bit encoding, because Hunspell's
    // constructor takes plain C strings.
    const QByteArray affixes = QFile::encodeName(programFolder + kAffixes);
    const QByteArray words = QFile::encodeName(programFolder + kDictionary);
    auto hunspell = std::make_unique<Hunspell>(affixes.constData(), words.constData());
    std::unique_ptr<SpellChecker> checker(
        new SpellChecker(std::move(hunspell), user_folder + kUserList));
    // A missing or unreadable user list is not an error; the checker then starts with the main
    // dictionary alone.
    QFile userList(checker->user_list_path_);
    if (userList.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream lines(&userList);
        while (!lines.atEnd()) {
            const QString word = lines.readLine().trimmed();
            // Trimming and skipping blank lines keeps stray whitespace in the file from adding an
            // empty word.
            if (!word.isEmpty()) checker->hunspell_->add(Bytes(word));
        }
    }
    return checker;
}

SpellChecker::SpellChecker(std::unique_ptr<Hunspell> hunspell, QString userListPath)
    : hunspell_(std::move(hunspell)), user_list_path_(std::move(userListPath)) {}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::Known(const QString& word) const {
    return hunspell_->spell(Bytes(word));
}

QStringList SpellChecker::Suggestions(const QString& word, int limit) const {
    QStringList suggestions;
    for (const std::string& suggestion : hunspell_->suggest(Bytes(word))) {
        suggestions << QString::fromStdString(suggestion);
    }
    // The suggestions are reordered by slip distance before the cut, so the limit keeps the
    // nearest ones. When there are fewer than limit, mid returns them all.
    return OrderedSuggestions(word, suggestions).mid(0, limit);
}

bool SpellChecker::AddToUserList(const QString& word) {
    // The word is added in memory before the file is tried, so a failed write still leaves it
    // accepted for this run.
    hunspell_->add(Bytes(word));
    QFile userList(user_list_path_);
    if (!userList.open(QIODevice::Append | QIODevice::Text)) return false;
    QTextStream(&userList) << word << '\n';
    // The temporary stream is destroyed, and so flushed, at the end of the previous statement, so
    // the file's error state here covers the write.
    return userList.error() == QFile::NoError;
}

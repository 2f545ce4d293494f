// The spelling dictionary: Hunspell with the program folder's "English.DCT" (its word list)
// and "English.AFF" (its affix rules), and the user's own words in "USERDCT.TXT", one word per
// line, in the folder the program writes to (the program folder itself for a portable copy).
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

class SpellChecker {
  public:
    // The dictionary of the program folder with the user's list of the user folder (both
    // ending in a separator); null when "English.DCT" is not there.
    static std::unique_ptr<SpellChecker> Open(const QString& programFolder,
                                              const QString& user_folder);
    ~SpellChecker();

    bool Known(const QString& word) const;
    // At most `limit` suggestions, nearest to the word first (OrderedSuggestions).
    QStringList Suggestions(const QString& word, int limit = 10) const;
    // Adds the word to the user's list, in memory and in "USERDCT.TXT"; false when the file
    // could not be written (the word is still known for this run).
    bool AddToUserList(const QString& word);

  private:
    SpellChecker(std::unique_ptr<Hunspell> hunspell, QString userListPath);

    std::unique_ptr<Hunspell> hunspell_;
    QString user_list_path_;
};

// Whether the folder holds the main dictionary.
bool DictionaryPresent(const QString& programFolder);

// The spelling dictionary: Hunspell with the program folder's "English.DCT" (its word list)
// and "English.AFF" (its affix rules), and the user's own words in "USERDCT.TXT" in the same
// folder, one word per line.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

class SpellChecker {
  public:
    // The dictionary of the folder (ending in a separator); null when "English.DCT" is not
    // there or does not load.
    static std::unique_ptr<SpellChecker> Open(const QString& programFolder);
    ~SpellChecker();

    bool Known(const QString& word) const;
    // At most `limit` suggestions, best first.
    QStringList Suggestions(const QString& word, int limit = 10) const;
    // Adds the word to the user's list, in memory and in "USERDCT.TXT"; false when the file
    // could not be written (the word is still known for this run).
    bool AddToUserList(const QString& word);

  private:
    SpellChecker(std::unique_ptr<Hunspell> hunspell, QString userListPath);

    std::unique_ptr<Hunspell> hunspell_;
    QString userListPath_;
};

// Whether the folder holds the main dictionary.
bool DictionaryPresent(const QString& programFolder);

#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace platform {
class ProfileFile;
}

// The chat word filter: answers whether a text holds a filtered word.
class TZQWordShield {
public:
    // More words than this are not read; the list is ours, but a damaged count
    // must not make the client read forever.
    static constexpr int kMaxWords = 100000;

    // Reads "wordshield.ini" in the program folder (ending with a separator) and deletes it.
    explicit TZQWordShield(const QString& filepath);

    bool Is_InWordShield(const QString& chatstr) const;

    QStringList wdshd_list;

private:
    void load_WordList(const platform::ProfileFile& lang_res);
};

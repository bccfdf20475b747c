#pragma once
// A user's rights: keys with the levels granted on each (1 open the menu or
// feature, 2 add, 3 change, 4 delete).  Keys compare without regard to
// letter case or surrounding blanks, since callers spell the same right
// differently ("Glavna knjiga", "Glavna Knjiga").

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk::security {

class Rights
{
public:
    static constexpr int MinLevel = 1;
    static constexpr int MaxLevel = 4;

    static QString fold(const QString& key) { return key.trimmed().toCaseFolded(); }

    bool has(const QString& key, int level) const;
    // Levels outside 1-4 and empty keys are ignored.
    void grant(const QString& key, int level);
    void revoke(const QString& key, int level);
    // Keys in the spelling first granted, sorted without case.
    QStringList keys() const;
    QList<int> levels(const QString& key) const;
    bool isEmpty() const { return m_rights.isEmpty(); }
    bool operator==(const Rights& other) const;

private:
    struct Entry
    {
        QString key;
        QSet<int> levels;
    };
    QHash<QString, Entry> m_rights;
};

} // namespace vrk::security

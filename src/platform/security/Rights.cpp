/*
 * Keeps granted levels in a hash under the folded key, so lookups match whatever the letter case
 * or outer blanks, while the first spelling is kept for display. An entry exists only while it
 * holds at least one level, which keys and the comparison rely on.
 */
#include "platform/security/Rights.h"

#include <algorithm>

namespace vrk::security {

// Levels do not imply one another: with only 3 granted, has answers false for 1.
bool Rights::has(const QString& key, int level) const
{
    const auto it = m_rights.constFind(fold(key));
    return it != m_rights.cend() && it->levels.contains(level);
}

void Rights::grant(const QString& key, int level)
{
    if (level < MinLevel || level > MaxLevel || key.trimmed().isEmpty())
        return;
    Entry& e = m_rights[fold(key)];
    if (e.key.isEmpty())
        e.key = key.trimmed();
    e.levels.insert(level);
}

void Rights::revoke(const QString& key, int level)
{
    const auto it = m_rights.find(fold(key));
    if (it == m_rights.end())
        return;
    it->levels.remove(level);
    if (it->levels.isEmpty())
        m_rights.erase(it);
}

QStringList Rights::keys() const
{
    QStringList out;
    for (const Entry& e : m_rights)
        out << e.key;
    std::sort(out.begin(), out.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return out;
}

QList<int> Rights::levels(const QString& key) const
{
    const auto it = m_rights.constFind(fold(key));
    if (it == m_rights.cend())
        return {};
    QList<int> out(it->levels.cbegin(), it->levels.cend());
    std::sort(out.begin(), out.end());
    return out;
}

bool Rights::operator==(const Rights& other) const
{
    if (m_rights.size() != other.m_rights.size())
        return false;
    // With equal sizes, finding each key of one side in the other is enough; spellings are not
    // compared.
    for (auto it = m_rights.cbegin(); it != m_rights.cend(); ++it) {
        const auto o = other.m_rights.constFind(it.key());
        if (o == other.m_rights.cend() || o->levels != it->levels)
            return false;
    }
    return true;
}

} // namespace vrk::security

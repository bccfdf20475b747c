// The table Ini of the system database, in front of the shared settings
// file.  Its rows are read once per run and kept here; rows this program
// adds or changes are written through at once and kept current in memory,
// rows other workstations change are seen at the next start.

#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/session/SystemConnection.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::app {

namespace {

struct IniRow
{
    QString konfiguracija;
    QString sekcija;
    QString kljuc;
    QString vrednost;
};

struct IniTableCache
{
    bool loaded = false;
    QList<IniRow> rows;
};

IniTableCache& cache()
{
    static IniTableCache c;
    return c;
}

const QString kBase = QStringLiteral("vrk");

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int findRow(const QString& konfiguracija, const QString& section, const QString& key)
{
    const auto& rows = cache().rows;
    for (int i = 0; i < rows.size(); ++i)
        if (same(rows[i].konfiguracija, konfiguracija) && same(rows[i].sekcija, section)
            && same(rows[i].kljuc, key))
            return i;
    return -1;
}

bool load()
{
    SystemConnectionUse use;
    if (!use)
        return false;
    QSqlQuery q;
    if (!use.get()->select(q, QStringLiteral("SELECT Konfiguracija, Sekcija, Kljuc, Vrednost FROM Ini "
                                             "ORDER BY Konfiguracija, Sekcija, Kljuc")))
        return false;
    QList<IniRow> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    cache().rows = rows;
    cache().loaded = true;
    return true;
}

// Writes one base row; -1 means this run has not seen it.  Another
// workstation may have added the row since this run read the table, so the
// write is one statement that adds the row or, when it is there, changes
// its value: a setting is never lost to a duplicate key.
bool writeRow(int index, const QString& section, const QString& key, const QString& value)
{
    SystemConnectionUse use;
    if (!use)
        return false;
    const IniRow target = index < 0 ? IniRow{kBase, section, key, value} : cache().rows[index];
    if (!use.get()->execute(QStringLiteral("INSERT INTO Ini (Konfiguracija, Sekcija, Kljuc, Vrednost) "
                                           "VALUES (?, ?, ?, ?) "
                                           "ON CONFLICT (Konfiguracija, Sekcija, Kljuc) "
                                           "DO UPDATE SET Vrednost = excluded.Vrednost"),
                            {target.konfiguracija, target.sekcija, target.kljuc, value}))
        return false;
    if (index < 0)
        cache().rows.append({kBase, section, key, value});
    else
        cache().rows[index].vrednost = value;
    return true;
}

} // namespace

void resetIniTableCache()
{
    cache() = IniTableCache{};
}

} // namespace vrk::app

namespace MojModul {

using namespace vrk::app;

QString IniVrednostBaze(const QString& mode, const QString& section, const QString& key,
                        const QVariant& value, const QString& /*filePath*/)
{
    if (!vrk::db::runState().PodesavanjaUBazi)
        return QString::fromUtf16(kNijeUUpotrebi);
    if (!cache().loaded && !load())
        return QString::fromUtf16(kGreska);
    const bool get = mode == QLatin1String("GET");
    if (get && cache().rows.isEmpty())
        return QString::fromUtf16(kNema);

    const int base = findRow(kBase, section, key);
    if (base < 0 && get)
        return QString::fromUtf16(kNema);
    QString found = base < 0 ? QString() : cache().rows[base].vrednost;

    // A firm with a configuration of its own overrides base rows that exist;
    // through this accessor such rows are only read.  No firm open yet
    // counts as the base configuration.
    const QString own = appState().Konfiguracija;
    if (base >= 0 && !own.isEmpty() && !same(own, kBase)) {
        const int firm = findRow(own, section, key);
        if (firm >= 0)
            found = cache().rows[firm].vrednost;
        return found;
    }
    if (get)
        return found;
    if (!writeRow(base, section, key, settingText(value)))
        return QString::fromUtf16(kGreska);
    return found;
}

} // namespace MojModul

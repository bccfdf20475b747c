/*
 * Decides for an 18-character account whether it has status 0, 1 or 2, from a fixed rule, a manual
 * mark or the number of different names seen on it. The rows live in EBankaZbirniRacuni in the
 * system database and are mirrored in m_cache, which is loaded at the first need and updated after
 * each successful write. ProvjeriTabeluZbirnih has to run first: a cache loaded before it is empty
 * and stays so until UcitajZbirneRacune is called again. KljucNaziva shortens a name to the key
 * that ZapamtiNazivRacuna collects.
 */
#include "banking/engine/ZbirniRacuni.h"

#include "banking/engine/EBankaBaza.h"
#include "banking/engine/PravilaEBanke.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/ErrorReport.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::banking {

namespace {

db::TableDef tabelaZbirnih()
{
    return db::TableDef(QStringLiteral("EBankaZbirniRacuni"))
        .text(QStringLiteral("Racun"), 18).notNull().primaryKey()
        .text(QStringLiteral("Nazivi"), 80)
        .integer(QStringLiteral("Rucno")).notNull()
        .timestamp(QStringLiteral("Azurirano")).notNull();
}

// The added commas make whole keys match: ALFA is not found in "ALFABE,BETON", but BETON is.
bool sadrzi(const QString& lista, const QString& kljuc)
{
    return (u',' + lista + u',').contains(u',' + kljuc + u',');
}

} // namespace

const QStringList& ZbirniRacuni::Ugradjeni()
{
    static const QStringList r = QStringLiteral("510997000000000921,510997000000000630,530000000000000304,"
                                                "530000000000007094,535000000000000370,575000000000000316,"
                                                "907000000005650176")
                                     .split(u',');
    return r;
}

void ZbirniRacuni::ProvjeriTabeluZbirnih()
{
    // Stays false on every early return, which keeps the cache empty and stops names from being
    // collected.
    m_spreman = false;
    ado::Connection* sis = DajSisBazu();
    const auto greska = [&] {
        const QString opis = sis ? sis->lastErrorText() : QString();
        MojModul::PrijaviGresku(QStringLiteral("ProvjeriTabeluZbirnih"), 0,
                                opis.isEmpty() ? QStringLiteral("Sistemska baza nije dostupna.") : opis, true, false,
                                sis);
        if (sis)
            sis->clearErrors();
    };
    if (!sis)
        return greska();
    // The built-in accounts are inserted only together with a new table, so marks changed later
    // are not overwritten at the next start.
    if (!db::catalogHasRelation(*sis, QStringLiteral("EBankaZbirniRacuni"), db::RelationKind::Table)) {
        // The table and its built-in rows come together or not at all.
        ado::Transaction tx(*sis);
        if (!db::createTableIfMissing(*sis, tabelaZbirnih()))
            return greska();
        for (const QString& r : Ugradjeni()) {
            Komanda k = NovaKomanda(*sis, QStringLiteral("INSERT INTO EBankaZbirniRacuni (Racun, Nazivi, Rucno, "
                                                         "Azurirano) VALUES (?, NULL, 1, ?)"));
            DodajParametar(k, r, 18);
            DodajParametarVremena(k);
            if (!k.izvrsi())
                return greska();
        }
        if (!tx.commit())
            return greska();
    }
    m_spreman = true;
}

void ZbirniRacuni::UcitajZbirneRacune()
{
    // Set to an empty table before anything can fail. Lookups can then use it without a check, and
    // a failed load is not repeated at each call.
    m_cache = QHash<QString, Stavka>();
    if (!m_spreman)
        return;
    ado::Connection* sis = DajSisBazu();
    if (!sis)
        return;
    QSqlQuery q;
    if (!sis->select(q, QStringLiteral("SELECT Racun, Nazivi, Rucno FROM EBankaZbirniRacuni"))) {
        sis->clearErrors();
        return;
    }
    while (q.next())
        m_cache->insert(q.value(0).toString().trimmed(), {q.value(1).toString().trimmed(), q.value(2).toInt()});
}

void ZbirniRacuni::ucitajAkoNema()
{
    if (!m_cache)
        UcitajZbirneRacune();
}

// Joins the words of the normalized name without legal forms and cuts the result to six
// characters: the words ALFA, BETON and DOO give ALFABE. A name made only of legal forms gives an
// empty key, which ZapamtiNazivRacuna ignores.
QString ZbirniRacuni::KljucNaziva(const QString& naziv)
{
    // The single letters and OO catch a form that was split into pieces, such as D O O.
    static const QStringList pravneForme = {
        QStringLiteral("DOO"), QStringLiteral("AD"), QStringLiteral("DD"), QStringLiteral("OD"), QStringLiteral("SZR"),
        QStringLiteral("STR"), QStringLiteral("PR"), QStringLiteral("NVO"), QStringLiteral("JU"), QStringLiteral("JP"),
        QStringLiteral("D"), QStringLiteral("O"), QStringLiteral("OO")};
    const QString n = PravilaEBanke::NormalizujTekst(naziv, 10, 100, false);
    QString kljuc;
    for (const QString& rijec : n.split(u' ', Qt::SkipEmptyParts)) {
        if (!pravneForme.contains(rijec))
            kljuc += rijec;
        if (kljuc.size() >= 6)
            break;
    }
    return kljuc.left(6);
}

int ZbirniRacuni::BrojNaziva(const QString& lista)
{
    const QString l = lista.trimmed();
    return l.isEmpty() ? 0 : int(l.split(u',').size());
}

// A leading 8 decides before the table is asked, then the manual marks 1 and 2. With any other
// mark the names decide: "ALFABE,GAMA" holds two keys and gives 1, a single key gives 0.
int ZbirniRacuni::StatusZbirnogRacuna(const QString& racun)
{
    if (racun.size() != 18)
        return 0;
    if (racun.startsWith(u'8'))
        return 2;
    ucitajAkoNema();
    const auto it = m_cache->constFind(racun);
    if (it == m_cache->constEnd())
        return 0;
    if (it->rucno == 1)
        return 1;
    if (it->rucno == 2)
        return 2;
    return BrojNaziva(it->nazivi) >= 2 ? 1 : 0;
}

// Collects one more name key for the account. Failures are cleared silently, and the cache changes
// only after the database did.
void ZbirniRacuni::ZapamtiNazivRacuna(const QString& racun, const QString& kljuc)
{
    if (racun.size() != 18 || !m_spreman || kljuc.isEmpty() || racun.startsWith(u'8'))
        return;
    ucitajAkoNema();
    const auto it = m_cache->constFind(racun);
    if (it != m_cache->constEnd() && sadrzi(it->nazivi, kljuc))
        return;
    ado::Connection* sis = DajSisBazu();
    if (!sis)
        return;
    // The row is read again because another workstation may have added names since the cache was
    // loaded; writing the cached list back would lose them.
    Komanda k = NovaKomanda(*sis, QStringLiteral("SELECT Nazivi, Rucno FROM EBankaZbirniRacuni WHERE Racun = ?"));
    DodajParametar(k, racun, 18);
    QSqlQuery q;
    if (!k.otvori(q)) {
        sis->clearErrors();
        return;
    }
    if (!q.next()) {
        Komanda u = NovaKomanda(*sis, QStringLiteral("INSERT INTO EBankaZbirniRacuni (Racun, Nazivi, Rucno, "
                                                     "Azurirano) VALUES (?, ?, 0, ?)"));
        DodajParametar(u, racun, 18);
        DodajParametar(u, kljuc, 80);
        DodajParametarVremena(u);
        if (!u.izvrsi()) {
            sis->clearErrors();
            return;
        }
        m_cache->insert(racun, {kljuc, 0});
        return;
    }
    QString lista = q.value(0).toString().trimmed();
    const int rucno = q.value(1).toInt();
    q.finish();
    // At most ten keys are kept. With keys of six characters that is 60 plus 9 commas, 69 in all,
    // which fits the column's 80.
    if (!sadrzi(lista, kljuc) && BrojNaziva(lista) < 10) {
        lista = lista.isEmpty() ? kljuc : lista + u',' + kljuc;
        Komanda u = NovaKomanda(*sis, QStringLiteral("UPDATE EBankaZbirniRacuni SET Nazivi = ?, Azurirano = ? "
                                                     "WHERE Racun = ?"));
        DodajParametar(u, lista, 80);
        DodajParametarVremena(u);
        DodajParametar(u, racun, 18);
        if (!u.izvrsi()) {
            sis->clearErrors();
            return;
        }
    }
    // Also reached when nothing was written, so the cache picks up the list and mark just read.
    m_cache->insert(racun, {lista, rucno});
}

// Stores the manual mark and keeps the collected names; a mark of 0 hands the decision back to
// their count. Unlike in ZapamtiNazivRacuna, a failure is returned and the connection's error is
// left in place.
bool ZbirniRacuni::SnimiRucnoZbirni(const QString& racun, int rucno)
{
    // The cache must exist before the inserts below.
    ucitajAkoNema();
    ado::Connection* sis = DajSisBazu();
    if (!sis)
        return false;
    Komanda k = NovaKomanda(*sis, QStringLiteral("SELECT Nazivi FROM EBankaZbirniRacuni WHERE Racun = ?"));
    DodajParametar(k, racun, 18);
    QSqlQuery q;
    if (!k.otvori(q))
        return false;
    if (!q.next()) {
        Komanda u = NovaKomanda(*sis, QStringLiteral("INSERT INTO EBankaZbirniRacuni (Racun, Nazivi, Rucno, "
                                                     "Azurirano) VALUES (?, NULL, ?, ?)"));
        DodajParametar(u, racun, 18);
        DodajParametarCijeli(u, rucno);
        DodajParametarVremena(u);
        if (!u.izvrsi())
            return false;
        m_cache->insert(racun, {QString(), rucno});
        return true;
    }
    const QString nazivi = q.value(0).toString().trimmed();
    // Ends the read before the same row is updated on this connection.
    q.finish();
    Komanda u = NovaKomanda(*sis, QStringLiteral("UPDATE EBankaZbirniRacuni SET Rucno = ?, Azurirano = ? "
                                                 "WHERE Racun = ?"));
    DodajParametarCijeli(u, rucno);
    DodajParametarVremena(u);
    DodajParametar(u, racun, 18);
    if (!u.izvrsi())
        return false;
    m_cache->insert(racun, {nazivi, rucno});
    return true;
}

} // namespace vrk::banking

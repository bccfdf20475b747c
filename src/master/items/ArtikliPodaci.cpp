/*
 * Opens the lookup lists for the item forms and moves the counters that a new item's save
 * advances. Several openers share one path: prazna() counts the rows, an empty table gets a
 * default row, and otvori() answers a static recordset or nullptr. Only the two category openers
 * ask for an updatable one. Creating the tax groups, moving the counters and converting barcodes
 * each run in a transaction and copy the database's error text to the caller on failure.
 * noviBrojacKategorije is the plain rule that upisiBrojace applies to the category it has read.
 */
#include "master/items/ArtikliPodaci.h"

#include "db/Counters.h"
#include "db/ExistenceTests.h"
#include "db/template/AssetsTables.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::master::artikli {

using ado::Connection;
using ado::CursorType;
using ado::LockType;
using ado::Recordset;

namespace {

std::unique_ptr<Recordset> otvori(Connection& con, const QString& sql, LockType lock = LockType::ReadOnly,
                                  const QVariantList& vrednosti = {})
{
    auto rs = std::make_unique<Recordset>();
    if (!rs->open(sql, con, CursorType::Static, lock, vrednosti))
        return nullptr;
    return rs;
}

bool prazna(Connection& con, const QString& sql, const QVariantList& vrednosti = {})
{
    // A count that cannot be read is not taken as empty, so a failed read never leads to inserting
    // a default row.
    const QVariant n = con.scalar(sql, vrednosti);
    return n.isValid() && n.toLongLong() == 0;
}

// A numeric text as a whole number; false for anything else.
bool ceoBroj(const QString& tekst, qint64* broj)
{
    // Read as a decimal and rounded, so "0040" gives 40 and "12.6" gives 13; an empty or blank
    // text gives false and leaves *broj untouched.
    bool ok = false;
    const QString t = tekst.trimmed();
    const double d = t.toDouble(&ok);
    if (!ok || t.isEmpty())
        return false;
    *broj = qRound64(d);
    return true;
}

} // namespace

std::unique_ptr<Recordset> otvoriTarife(Connection& con)
{
    if (prazna(con, QStringLiteral("SELECT COUNT(*) FROM Tarife")))
        // A default row for an empty list; the list opens either way.
        (void)con.execute(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki) "
                                   "VALUES ('0', 'Bez poreza', 0, 0)"));
    return otvori(con, QStringLiteral("SELECT * FROM Tarife ORDER BY Tarifa"));
}

std::unique_ptr<Recordset> otvoriPodgrupe(Connection& con, bool opcijaOmra, const QString& godina)
{
    if (!db::catalogHasRelation(con, QStringLiteral("Podgrupe"), db::RelationKind::TableOrView))
        return nullptr;
    if (opcijaOmra) {
        // Older years kept longer subgroup codes than the 2013 structure.
        const QString uslov = godina >= QLatin1String("2013") ? QStringLiteral("LENGTH(Podgrupa) >= 4")
                                                               : QStringLiteral("LENGTH(Podgrupa) > 5");
        return otvori(con, QStringLiteral("SELECT * FROM Podgrupe WHERE %1 ORDER BY Podgrupa").arg(uslov));
    }
    if (prazna(con, QStringLiteral("SELECT COUNT(*) FROM Podgrupe")))
        // A default row for an empty list; the list opens either way.
        (void)con.execute(QStringLiteral("INSERT INTO Podgrupe (Podgrupa, Naziv, Grupa) VALUES ('01', 'Ostali artikli', '01')"));
    return otvori(con, QStringLiteral("SELECT * FROM Podgrupe ORDER BY Podgrupa"));
}

std::unique_ptr<Recordset> otvoriHladjenje(Connection& con)
{
    if (!db::catalogHasRelation(con, QStringLiteral("Hladjenje"), db::RelationKind::TableOrView))
        return nullptr;
    return otvori(con, QStringLiteral("SELECT * FROM Hladjenje ORDER BY Id"));
}

QStringList ugradjeniRezimiHladjenja()
{
    return {QStringLiteral("0 - Ambijentalno"), QStringLiteral("1 - Održavanje 14-18"),
            QStringLiteral("2 - Hladjenje 0-4"), QStringLiteral("3 - Zamrznuto -25")};
}

std::unique_ptr<Recordset> otvoriKategorije(Connection& con)
{
    return otvori(con, QStringLiteral("SELECT * FROM Kategorije ORDER BY Nivo, Kategorija"), LockType::Optimistic);
}

bool osigurajNivo(Connection& con, int nivo)
{
    // The count is for this level alone, so each level gets its own category 0; rows of other
    // levels do not matter.
    if (prazna(con, QStringLiteral("SELECT COUNT(*) FROM Kategorije WHERE Nivo = ?"), {nivo}))
        // Read again below: the answer is whether the level has a row.
        (void)con.execute(QStringLiteral("INSERT INTO Kategorije (Kategorija, Ime, Nivo, Duzina, Autoinc) "
                                   "VALUES (0, 'Ostalo', ?, 4, ?)"),
                    {nivo, true});
    return !prazna(con, QStringLiteral("SELECT COUNT(*) FROM Kategorije WHERE Nivo = ?"), {nivo});
}

QStringList tipoviArtikla(bool imaTipPr, bool barkodovi, int* izabran)
{
    // The imaTipPr list wins when both flags are set, and it starts on its second entry. The
    // number in an entry is part of its text and need not be its position: in the last list entry
    // 1 is "7 - Usluge", so a position cannot stand for the type.
    if (izabran)
        *izabran = imaTipPr ? 1 : 0;
    if (imaTipPr)
        return {QStringLiteral("0 - Roba"), QStringLiteral("1 - Sirovine"), QStringLiteral("2 - Ambalaža"),
                QStringLiteral("3 - Proizvodi")};
    if (barkodovi)
        return {QStringLiteral("0 - Roba sa barkodom"),         QStringLiteral("1 - Vaga 1 Voće i povrće"),
                QStringLiteral("2 - Vaga 2 Delikates"),         QStringLiteral("3 - Vaga 3 Meso"),
                QStringLiteral("4 - Ostala roba bez barkoda"), QStringLiteral("5 - Veleprodaja"),
                QStringLiteral("6 - Ambalaža"),                 QStringLiteral("7 - Usluge"),
                QStringLiteral("8 - Troškovi"),                 QStringLiteral("9 - Finansijski artikli")};
    return {QStringLiteral("0 - Roba"), QStringLiteral("7 - Usluge"), QStringLiteral("8 - Troškovi"),
            QStringLiteral("9 - Finansijski artikli")};
}

std::unique_ptr<Recordset> otvoriKategorijeLite(Connection& con)
{
    // The category tree's table wants a level: the default row is a
    // commercial category (level 4), the level that numbers item codes.
    if (prazna(con, QStringLiteral("SELECT COUNT(*) FROM Kategorije")))
        // A default row for an empty tree; the tree opens either way.
        (void)con.execute(QStringLiteral("INSERT INTO Kategorije (Kategorija, Ime, Nivo, Duzina, Autoinc) "
                                   "VALUES (1, 'Ostali artikli', 4, 4, ?)"),
                    {true});
    return otvori(con, QStringLiteral("SELECT * FROM Kategorije ORDER BY Kategorija"), LockType::Optimistic);
}

std::unique_ptr<Recordset> otvoriPoreskeGrupe(Connection& con, QString* why)
{
    // The table is looked up in the catalog rather than inferred from a
    // failed read, so another missing table is never taken for this one.
    if (!db::catalogHasRelation(con, QStringLiteral("OSPorGrupa"), db::RelationKind::TableOrView)) {
        // The table and its rows are created in one transaction, so a database never keeps the
        // table without its groups: the next call would find it in the catalog and not fill it.
        ado::Transaction tr(con);
        bool ok = tr.isActive();
        const db::TableDef tabela = db::templates::osPorGrupaTable();
        const QStringList naredbe = tabela.createStatements(con.dialect());
        // Once ok is false the && skips the remaining statements, so the error read below is that
        // of the first failure.
        for (const QString& sql : naredbe)
            ok = ok && con.execute(sql);
        for (const db::TemplateRow& red : db::templates::osSifarnikRows(tabela.name()))
            ok = ok && con.execute(red.sql, red.params);
        if (!ok || !tr.commit()) {
            if (why)
                *why = con.lastErrorText();
            return nullptr;
        }
    }
    auto rs = otvori(con, QStringLiteral("SELECT Grupa, Naziv, Stopa FROM OSPorGrupa ORDER BY Grupa"));
    if (!rs && why)
        *why = con.lastErrorText();
    return rs;
}

bool kopiraSeKolona(const QString& ime, int tipPodatka)
{
    constexpr int kBinarno = 128;
    // The name test ignores case, so "Plu" and "PLU_naziv" are both left out.
    return !ime.toUpper().startsWith(QLatin1String("PLU")) && tipPodatka != kBinarno;
}

QString bezPrelomaRedova(const QString& tekst)
{
    if (!tekst.contains(u'\n'))
        return tekst;
    QString t = tekst;
    // The breaks go without a blank in their place, so words on two lines are joined.
    t.remove(u'\n');
    t.remove(u'\r');
    return t;
}

qint32 sledeciSlobodanId(Connection& con)
{
    qint32 broj = 0;
    return MojModul::DajBrojacTabele(QStringLiteral("Artikli"), con, false, broj, QStringLiteral("Sifra"));
}

qint32 noviBrojacKategorije(qint32 brojac, int duzina, const QString& prefiks, const QString& artikal)
{
    // With duzina 4 and prefiks "AB" the tail is 2 characters. From counter 12, "AB40" gives 40,
    // while "AB07" and "ABX7" give 13, so the counter moves forward by at least one. A prefix as
    // long as the code leaves no tail and also gives 13.
    const int rep = duzina - int(prefiks.size());
    qint64 broj = 0;
    if (rep > 0 && ceoBroj(artikal.right(rep), &broj) && broj >= brojac + 1)
        return qint32(broj);
    return brojac + 1;
}

bool upisiBrojace(Connection& con, int kategorija, const QString& artikal, bool tabela, QString* kod, QString* why,
                  const QVariant& nivo)
{
    // Null needs its own test, since Nivo = NULL matches no row in SQL. The level goes into the
    // text as an integer, so nothing but digits and a sign can enter the statement.
    const QString uNivou = nivo.isNull() ? QStringLiteral("Nivo IS NULL") : QStringLiteral("Nivo = %1").arg(nivo.toInt());
    ado::Transaction tr(con);
    auto neuspeh = [&] {
        // The errors are copied before the rollback sends its own command. The code "1" is given
        // when the connection holds no error.
        const auto& greske = con.errors();
        if (kod)
            *kod = greske.isEmpty() ? QStringLiteral("1") : greske.first().sqlState;
        if (why)
            *why = con.lastErrorText();
        tr.rollback();
        return false;
    };
    if (!tr.isActive())
        return neuspeh();
    if (kategorija >= 0) {
        auto rs = otvori(con,
                         QStringLiteral("SELECT Brojac, Duzina, Prefiks, Autoinc FROM Kategorije "
                                        "WHERE %1 AND Kategorija = ?")
                             .arg(uNivou),
                         LockType::ReadOnly, {kategorija});
        if (!rs)
            return neuspeh();
        // A category that is not found gives length 0 and is passed over without an error, as is
        // one with Autoinc 0.
        const int duzina = rs->eof() ? 0 : rs->value(1).toInt();
        if (!rs->eof() && duzina > 0 && rs->value(3).toInt() != 0) {
            const qint32 novi = noviBrojacKategorije(rs->value(0).toInt(), duzina, rs->value(2).toString(), artikal);
            if (!con.execute(QStringLiteral("UPDATE Kategorije SET Brojac = ? WHERE %1 AND Kategorija = ?").arg(uNivou),
                             {novi, kategorija}))
                return neuspeh();
        }
    }
    if (tabela) {
        qint32 broj = 0;
        // Both signs count as failure: a 0 for the number, or a transaction that can now only be
        // rolled back even though a number came back. The category's new counter is then undone
        // too.
        if (MojModul::DajBrojacTabele(QStringLiteral("Artikli"), con, true, broj) == 0 || con.isRollbackOnly())
            return neuspeh();
    }
    if (!tr.commit())
        return neuspeh();
    return true;
}

// To UPC-A "0012345678905" becomes "012345678905"; to EAN-13 that code gets its zero back. The
// length test keeps a second run in the same direction from changing a code again.
bool konvertujBarkodove(ado::Connection& con, bool uUpcA, QString* greska)
{
    // Plain SQL both databases read alike: a leading zero cut or added.
    const QString sql = uUpcA ? QStringLiteral("UPDATE Artikli SET Barkod = SUBSTR(Barkod, 2) "
                                               "WHERE SUBSTR(Barkod, 1, 2) = '00' AND LENGTH(Barkod) = 13")
                              : QStringLiteral("UPDATE Artikli SET Barkod = '0' || Barkod "
                                               "WHERE SUBSTR(Barkod, 1, 1) = '0' AND LENGTH(Barkod) = 12");
    ado::Transaction tx(con);
    if (!tx.isActive() || !con.execute(sql) || !tx.commit()) {
        if (greska)
            *greska = con.lastErrorText();
        return false;
    }
    return true;
}

} // namespace vrk::master::artikli

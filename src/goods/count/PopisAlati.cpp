// The tidy-ups of a count's lines and the postings of counts and
// levellings: each writes in one transaction on the editor's connection.
#include "goods/count/PopisKnjige.h"

#include "core/registry/Kontir.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

// The bound of "up to the end of the day": the next day as the dialect keeps it.
QVariant sutra(const ado::Connection& c, const QDate& d)
{
    // SQLite gets the bound as ISO text, to match dates stored as text. For 31 December 2023 it is
    // "2024-01-01", so with the strict "Datum < ?" a document stamped late on the 31st still
    // counts and one of 1 January does not.
    if (c.dialect() == ado::Dialect::Sqlite)
        return d.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    return d.addDays(1);
}

// Only the line tables of this editor are ever named in a statement.
bool poznataTabela(const QString& t)
{
    // A table name cannot be a bound value and is pasted into the SQL, so this exact,
    // case-sensitive match has to come before any such statement.
    return t == QLatin1String("Popis") || t == QLatin1String("Nivel") || t == QLatin1String("NivelMP");
}

} // namespace

// Brings the lines' tariffs and rates up to date from the item and tariff tables, then fills the
// gaps in the ledger lines of the location. The refresh and zavrsi call it while their own
// transaction is open, so its failure has to make them roll back as well.
PopisKnjige::Rezultat PopisKnjige::AzurirajTarifePoreza(const QString& tabela, int broj, const QString& objekat)
{
    if (!poznataTabela(tabela))
        return {Ishod::Greska, QStringLiteral("Nepoznata tabela stavki: ") + tabela};
    ado::Transaction tr(m_con);
    const QString t = tabela;
    // The order matters: the rate is looked up by the tariff the statement before has just
    // written, and swapping the two would leave the rate of the old tariff. The EXISTS tests keep
    // the present value where the item or tariff is unknown, since the subquery alone would write
    // NULL. The two ledger updates reach every RobnoStavke row of the location, not only those of
    // this count. The chain stops at the first failure, so the commit is reached only when all
    // four have passed.
    const bool ok =
        tr.isActive()
        && izvrsi(QStringLiteral("UPDATE %1 SET Tarifa = (SELECT a.Tarifa FROM Artikli a WHERE a.Sifra = %1.Sifra) "
                                 "WHERE Broj = ? AND EXISTS (SELECT 1 FROM Artikli a WHERE a.Sifra = %1.Sifra)")
                      .arg(t),
                  {broj})
        && izvrsi(QStringLiteral("UPDATE %1 SET Stopa = (SELECT f.ZbirnaStopa FROM Tarife f WHERE f.Tarifa = %1.Tarifa) "
                                 "WHERE Broj = ? AND EXISTS (SELECT 1 FROM Tarife f WHERE f.Tarifa = %1.Tarifa)")
                      .arg(t),
                  {broj})
        // The location's ledger lines that never got a tariff or a rate.
        && izvrsi(QStringLiteral("UPDATE RobnoStavke SET Tarifa = (SELECT a.Tarifa FROM Artikli a WHERE a.Sifra = RobnoStavke.Sifra) "
                                 "WHERE Objekat = ? AND Tarifa IS NULL "
                                 "AND EXISTS (SELECT 1 FROM Artikli a WHERE a.Sifra = RobnoStavke.Sifra)"),
                  {objekat})
        && izvrsi(QStringLiteral("UPDATE RobnoStavke SET Stopa = (SELECT f.ZbirnaStopa FROM Tarife f WHERE f.Tarifa = RobnoStavke.Tarifa) "
                                 "WHERE Objekat = ? AND COALESCE(Stopa, 0) = 0 "
                                 "AND EXISTS (SELECT 1 FROM Tarife f WHERE f.Tarifa = RobnoStavke.Tarifa)"),
                  {objekat})
        && tr.commit();
    if (!ok)
        return odustani(tr, QString());
    return {};
}

PopisKnjige::Rezultat PopisKnjige::BrisiStavkeBezStanja(int broj)
{
    ado::Transaction tr(m_con);
    if (tr.isActive()
        && izvrsi(QStringLiteral("DELETE FROM Popis WHERE Broj = ? AND ABS(COALESCE(Kolicina, 0)) < 0.1 "
                                 "AND COALESCE(KKolicina, 0) = 0"),
                  {broj})
        && tr.commit())
        return {};
    return odustani(tr, QString());
}

PopisKnjige::Rezultat PopisKnjige::SrediKolicine(int broj)
{
    // With fewer than two lines there is nothing to merge, and the count is left untouched.
    if (MojModul::NzBroj(m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = ?"), {broj})) < 2)
        return {Ishod::Odustao, QString()};
    // The kept line is the group's smallest number: its own tariff, rate,
    // operator, supplier and typed names stay with it.
    QStringList vlastite{QStringLiteral("Tarifa"), QStringLiteral("Stopa"), QStringLiteral("Operater"),
                         QStringLiteral("Dobavljac")};
    // These columns are carried over only where the table has them, because naming a missing
    // column would fail the whole INSERT.
    const QStringList kolone = db::catalogColumns(m_con, QStringLiteral("Popis"));
    for (const char* ime : {"Naziv", "Jm", "Barkod", "Artikal"})
        if (MojModul::PostojiPolje(kolone, QLatin1String(ime)))
            vlastite << QLatin1String(ime);
    // Built from vlastite in the same order, so that the column list of the INSERT and that of its
    // SELECT stay in step.
    QStringList kopije;
    for (const QString& k : vlastite)
        kopije << QStringLiteral("k.") + k;
    const QString privremena = QStringLiteral("PopisSredi");
    ado::Transaction tr(m_con);
    // The count is copied aside, emptied and written back grouped, so the INSERT has to read from
    // the copy. The join picks the kept line by its number and relies on RedBroj being unique
    // within the count. Only the columns named here come back: a new column of Popis must be added
    // to the grouped list or to vlastite to survive. Iznos is left out of the INSERT and worked
    // out last, from the merged quantity and price.
    const bool ok =
        tr.isActive() && izvrsi(QStringLiteral("DROP TABLE IF EXISTS %1").arg(privremena))
        // A number, never text: a table made from a query takes no bound value.
        && izvrsi(QStringLiteral("CREATE TEMPORARY TABLE %1 AS SELECT * FROM Popis WHERE Broj = %2").arg(privremena).arg(broj))
        && izvrsi(QStringLiteral("DELETE FROM Popis WHERE Broj = ?"), {broj})
        && izvrsi(QStringLiteral("INSERT INTO Popis (Broj, Sifra, RedBroj, Kolicina, Cena, NabCena, KKolicina, KCena, KIznos, "
                                 "Protokol, %1) "
                                 "SELECT g.Broj, g.Sifra, g.RedBroj, g.Kolicina, g.Cena, g.NabCena, g.KKolicina, g.KCena, "
                                 "g.KIznos, g.Protokol, %2 FROM "
                                 "(SELECT Broj, Sifra, MIN(RedBroj) AS RedBroj, SUM(COALESCE(Kolicina, 0)) AS Kolicina, "
                                 "MAX(Cena) AS Cena, MAX(NabCena) AS NabCena, MAX(KKolicina) AS KKolicina, "
                                 "MAX(KCena) AS KCena, MAX(KIznos) AS KIznos, MAX(Protokol) AS Protokol "
                                 "FROM %3 GROUP BY Broj, Sifra) g "
                                 "INNER JOIN %3 k ON k.Broj = g.Broj AND k.RedBroj = g.RedBroj ORDER BY g.Broj, g.Sifra")
                      .arg(vlastite.join(QStringLiteral(", ")), kopije.join(QStringLiteral(", ")), privremena))
        && izvrsi(QStringLiteral("DROP TABLE %1").arg(privremena))
        && izvrsi(QStringLiteral("UPDATE Popis SET Iznos = round_he(COALESCE(Kolicina, 0) * COALESCE(Cena, 0), 2) "
                                 "WHERE Broj = ?"),
                  {broj})
        && tr.commit();
    if (ok)
        return {};
    // The error text is taken first, because clearErrors would remove it.
    Rezultat r = greska(QString());
    tr.rollback();
    m_con.clearErrors();
    // A temporary table left by the failure goes with the session's end;
    // the next run drops it first.
    return r;
}

// Takes the book quantity as the counted one for every line, so the count shows no quantity
// differences afterwards. Quantities typed in before are overwritten.
PopisKnjige::Rezultat PopisKnjige::UpisKolicinaSaStanja(int broj, int tipCeneObj)
{
    if (MojModul::NzBroj(m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = ?"), {broj})) < 2)
        return {Ishod::Odustao, QString()};
    // Locations of price type 1 are valued at the purchase price, the others at Cena.
    const QString cena = tipCeneObj == 1 ? QStringLiteral("NabCena") : QStringLiteral("Cena");
    ado::Transaction tr(m_con);
    // Iznos is computed from KKolicina and not from Kolicina, because the right-hand sides of an
    // UPDATE see the row as it was before. A book quantity of 3 at 12.50 gives 37.50.
    if (tr.isActive()
        && izvrsi(QStringLiteral("UPDATE Popis SET Kolicina = KKolicina, "
                                 "Iznos = round_he(COALESCE(KKolicina, 0) * COALESCE(%1, 0), 2) WHERE Broj = ?")
                      .arg(cena),
                  {broj})
        && tr.commit())
        return {};
    return odustani(tr, QString());
}

PopisKnjige::Neproknjizeni PopisKnjige::neproknjizeniDo(const QString& objekat, const QDate& datum) const
{
    Neproknjizeni n;
    const auto broj = [&](const char* tabela) {
        const QVariant v = m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Objekat = ? AND Datum < ? "
                                                       "AND COALESCE(Knjizeno, 0) = 0")
                                            .arg(QLatin1String(tabela)),
                                        {objekat, sutra(m_con, datum)});
        // A failed query leaves no error behind on the connection, so a later message does not
        // pick up its text.
        m_con.clearErrors();
        return int(MojModul::NzBroj(v));
    };
    n.kasa = broj("Izlaz0");
    n.fakture = broj("Racun0");
    return n;
}

PopisKnjige::Rezultat PopisKnjige::KnjiziPopis(int broj)
{
    const ZaglavljePopisa z = zaglavlje(broj);
    if (!z.nadjen)
        return {Ishod::Greska, QStringLiteral("Popis %1 nije nađen").arg(broj)};
    // A count stands at the end of its day: its book side is what the
    // ledger says then, without the count's own earlier posting.
    const bool knjige = z.promena == 0 || z.promena == 104 || z.promena == 124 || z.promena == 223;
    // The engine's price question is answered before the transaction
    // begins, and its refusal shown after it has been rolled back.
    clsRobno robno;
    robno.setKonekcija(&m_con);
    robno.pitajCenePopisa(broj);
    ado::Transaction tr(m_con);
    if (!tr.isActive())
        return greska(QStringLiteral("Greška kod knjiženja "));
    if (knjige) {
        // The true argument lets the refresh run on a count already posted and keeps it from
        // adding lines for items the count does not have. It runs inside this transaction, so that
        // a failed posting takes the refreshed book columns back too.
        Rezultat r = AzurirajKolicinePoKnjigama(broj, true);
        if (!r.ok()) {
            tr.rollback();
            m_con.clearErrors();
            return r;
        }
    }
    // A zero answer means the posting failed. The returned text is empty because the engine shows
    // its own messages here.
    if (robno.Knjizi(broj, z.promena, QStringLiteral("Popis")) == 0) {
        tr.rollback();
        m_con.clearErrors();
        robno.prikaziOdlozenePoruke();
        return {Ishod::Greska, QString()};
    }
    if (!tr.commit()) {
        Rezultat r = greska(QStringLiteral("Greška kod knjiženja "));
        m_con.clearErrors();
        return r;
    }
    return {};
}

// Posts a levelling to the goods ledger and, for types that need it, to the financial one, both
// under one commit. Unlike poznataTabela, the check here refuses "Popis", because the header and
// the posting below are those of a levelling.
PopisKnjige::Rezultat PopisKnjige::KnjiziNivelaciju(const QString& tabela, int broj, Money* vrednost)
{
    if (tabela != QLatin1String("Nivel") && tabela != QLatin1String("NivelMP"))
        return {Ishod::Greska, QStringLiteral("Nepoznata tabela nivelacije: ") + tabela};
    QSqlQuery q;
    if (!m_con.select(q, QStringLiteral("SELECT Promena, Datum, Objekat, Dokument FROM %1 WHERE Broj = ?").arg(tabela + u'0'), {broj})
        || !q.next()) {
        m_con.clearErrors();
        return {Ishod::Greska, QStringLiteral("Nivelacija %1 nije nađena").arg(broj)};
    }
    const int promena = q.value(0).toInt();
    const QDate datum = q.value(1).toDate();
    const QString objekat = MojModul::NzTekst(q.value(2)).trimmed();
    const QString dokument = MojModul::NzTekst(q.value(3));
    // The header values are copied out above, so the query can be closed before the posting works
    // on the same connection.
    q.finish();
    // A type the ledger takes, with no automatic posting installed, is
    // refused before anything is written.
    std::unique_ptr<app::Kontir> kontir;
    {
        master::Promene p;
        p.setPromena(promena);
        if (p.KFinansijsko()) {
            kontir = app::Kontir::napravi();
            if (!kontir)
                return {Ishod::Greska, app::Kontir::porukaNedostupno()};
        }
    }
    // A levelling posted before is asked about its prices before the
    // transaction the posting joins.
    clsRobno robno;
    robno.setKonekcija(&m_con);
    robno.pitajPonovnoKnjizenje(broj, promena, tabela);
    ado::Transaction tr(m_con);
    if (!tr.isActive())
        return greska(QStringLiteral("Greška kod knjiženja "));
    // The goods posting has to come first: its key and the value it leaves in mvProdVred are both
    // passed to the financial posting.
    const qint32 kljuc = robno.KnjiziNivel(broj, promena, tabela);
    if (kljuc == 0) {
        tr.rollback();
        m_con.clearErrors();
        robno.prikaziOdlozenePoruke();
        return {Ishod::Greska, QString()};
    }
    // An empty kontir means the type needs no financial posting, since the case of a needed but
    // unavailable one has already returned above.
    if (kontir) {
        kontir->setKonekcija(&m_con);
        const app::KontirIshod i = kontir->KnjiziNiv(kljuc, promena, robno.mvProdVred(), datum, objekat, dokument);
        if (i.neuspeh()) {
            tr.rollback();
            m_con.clearErrors();
            return {Ishod::Greska, QStringLiteral("Nivelacija nije proknjižena: knjiženje u finansijsko nije uspelo (%1)")
                                       .arg(i.tekst)};
        }
    }
    if (!tr.commit()) {
        Rezultat r = greska(QStringLiteral("Greška kod knjiženja "));
        m_con.clearErrors();
        return r;
    }
    // Written only after the commit, so on failure the caller's variable keeps its old value.
    if (vrednost)
        *vrednost = robno.mvProdVred();
    return {};
}

} // namespace vrk::goods

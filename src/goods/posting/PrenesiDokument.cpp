// Copying a posted document into another location as a document of another
// type ("<document>/pr"), so that what left one location arrives in the
// other.  The source names its copy in Protokol1; a second transfer replaces
// the first copy.  One transaction (or a savepoint in the caller's), with
// the stock of both copies' items kept equal to the ledger.
#include "goods/posting/PostingUnit.h"
#include "goods/posting/clsRobno.h"

#include "db/ErrorReport.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

qint32 clsRobno::PrenesiDokument(qint32 parProtokol, const QString& parNaObjekat, qint32 parNaPromenu)
{
    ado::Connection& c = con();
    if (!c.ensureOpen() && !m_connectString.isEmpty())
        c.open(m_connectString);
    PostingUnit unit(c);
    const auto greska = [&](const QString& opis = QString()) -> qint32 {
        const ado::AdoErrors& e = c.errors();
        const QString tekst = !opis.isEmpty() ? opis
                              : e.isEmpty()   ? QString()
                                              : e.first().sqlState + u' ' + e.first().description;
        if (!tekst.isEmpty())
            MojModul::PrijaviGresku(QStringLiteral("Robno.PrenesiDokument"), 0, tekst, true, false, nullptr);
        c.clearErrors();
        unit.rollback();
        return 0;
    };
    if (!unit.isActive() || !db::lockNumbering(c))
        return greska();

    // 2. The source's header.
    QDate datum;
    QString partner, dokument, izObjekta;
    qint32 ranija = 0;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Datum, Partner, Dokument, Objekat, Protokol1 FROM Robno WHERE Protokol = ?"),
                      {parProtokol}))
            return greska();
        if (!q.next())
            return greska(QStringLiteral("Dokument sa protokolom %1 ne postoji u robnom knjigovodstvu").arg(parProtokol));
        datum = MojModul::NzDatum(q.value(0));
        partner = MojModul::NzTekst(q.value(1));
        dokument = MojModul::NzTekst(q.value(2));
        izObjekta = MojModul::NzTekst(q.value(3));
        ranija = MojModul::NzCeo(q.value(4));
    }
    // 3.-4. The copy's header at the receiving location, under a key of its
    // own even when an earlier copy had the highest one.
    setObjekat(parNaObjekat);
    const qint32 kopija = NoviDokument(parNaPromenu, datum, parNaObjekat, 0, partner, dokument, QVariant(), QVariant(),
                                       izObjekta, dokument + QStringLiteral("/pr"));
    if (kopija == 0)
        return greska();
    // 1. The earlier copy goes, its effect on the stock with it.
    if (ranija != 0 && ranija != kopija) {
        const QVariant t = c.scalar(QStringLiteral("SELECT Promena FROM Robno WHERE Protokol = ?"), {ranija});
        if (!c.errors().isEmpty())
            return greska();
        if (t.isValid() && !PrimeniUticaj(ranija, -1, UticajPromene(MojModul::NzCeo(t))))
            return greska();
        // Its trade-book row passes to the new copy at the same location,
        // keeping its running number (the amounts are written again below);
        // at another location it goes.
        if (!c.execute(QStringLiteral("UPDATE TrgKnjiga SET Protokol = ?, Datum = ?, Dokument = ? "
                                      "WHERE Protokol = ? AND Objekat = ?"),
                       {kopija, datum, dokument + QStringLiteral("/pr"), ranija, parNaObjekat.trimmed()})
            || !c.execute(QStringLiteral("DELETE FROM TrgKnjiga WHERE Protokol = ?"), {ranija}))
            return greska();
        if (!c.execute(QStringLiteral("DELETE FROM RobnoStavke WHERE Protokol = ?"), {ranija})
            || !c.execute(QStringLiteral("DELETE FROM Robno WHERE Protokol = ?"), {ranija}))
            return greska();
    }
    // 5. The lines cross over, priced at the receiving location's stock price
    // (a stock row without a price yet has none to give).
    const QString kolicina = m_ulaz ? QStringLiteral("Ulaz") : QStringLiteral("Izlaz");
    const QString izvor = m_ulaz ? QStringLiteral("src.Izlaz") : QStringLiteral("src.Ulaz");
    if (!c.execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Sifra, Objekat, %1, Cena, ProdCena, NabCena, "
                                  "Stopa, Porez, Rabat) SELECT CAST(? AS INTEGER), src.RedBroj, src.Sifra, "
                                  "CAST(? AS VARCHAR(10)), COALESCE(%2, 0), COALESCE(NULLIF(s.Cena, 0), src.Cena), "
                                  "COALESCE(NULLIF(s.Cena, 0), src.Cena), src.Cena, 0, 0, src.Rabat FROM RobnoStavke src "
                                  "LEFT JOIN Stanje s ON s.Objekat = ? AND s.Sifra = src.Sifra "
                                  "WHERE src.Protokol = ?")
                       .arg(kolicina, izvor),
                   {kopija, parNaObjekat, parNaObjekat, parProtokol}))
        return greska();
    // 6.
    if (!AzurirajLager(kopija, false))
        return greska(QStringLiteral("Stanje objekta %1 nije obnovljeno").arg(parNaObjekat));
    // A receiving shop that keeps the trade book takes the copy into it as
    // it takes every other document that moves its stock: the same row, from
    // the copy's own header and totals.
    {
        qint32 k = kopija, t = parNaPromenu;
        Zbir(k, t);
        UpisTrgKnjige(parNaObjekat.trimmed(), 0, kopija, m_ulaz, c, QString());
    }
    // 7.
    if (!c.execute(QStringLiteral("UPDATE Robno SET Protokol1 = ?, U_Objekat = ? WHERE Protokol = ?"),
                   {kopija, parNaObjekat, parProtokol}))
        return greska();
    if (!unit.commit())
        return greska();
    m_protokol = kopija;
    return kopija;
}

} // namespace vrk::goods

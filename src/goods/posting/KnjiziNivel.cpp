// Posting a price levelling (Nivel0/Nivel of a warehouse, NivelMP0/NivelMP
// of a shop): value-only ledger lines, the value change and new prices in
// Stanje, the item master's price at the default location, the trade-book
// row and the levelling marked posted, in one transaction (or a savepoint
// in the caller's).  Every step is one statement over the levelling's lines.
#include "goods/posting/BezObjekta.h"
#include "goods/posting/NivelacijaObjekta.h"
#include "goods/posting/PostingUnit.h"
#include "goods/posting/clsRobno.h"

#include "core/session/AppState.h"
#include "core/session/SerijskaObrada.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/Counters.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/ZakljucanoKnjizenje.h"
#include "db/Savepoint.h"
#include "db/TradeBookCopy.h"
#include "db/Vrednosti.h"
#include "goods/ModStr.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Connection.h"
#include "platform/ado/OpenTransactions.h"
#include "platform/dialogs/MessageService.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

namespace vrk::goods {

bool clsRobno::pitajZaCeneNivelacije()
{
    if (app::SerijskaObrada())
        return false;
    return showMessage(QStringLiteral("Ponavljate knjiženje nivelacije. Da li su cene na ovoj nivelaciji poslednje "
                                      "aktuelne cene ? (Ne ako nisu)"),
                       MsgYesNo | MsgQuestion | MsgDefaultButton2, QStringLiteral("Knjiženje"))
           == MsgYes;
}

bool clsRobno::artikliPrateObjekat(const QString& objekat)
{
    const QString bezRazmaka = objekat.trimmed();
    return app::opcije().OpcijaOmra
               ? (bezRazmaka == QLatin1String("01") || bezRazmaka == QLatin1String("02"))
               : bezRazmaka.compare(app::konfiguracija().PodrazumevaniObjekat.trimmed(), Qt::CaseInsensitive) == 0;
}

qint32 clsRobno::KnjiziNivel(qint32 RacunBr, qint32 Promena, const QString& mTabela)
{
    ado::Connection& c = con();
    if (!c.ensureOpen() && !m_connectString.isEmpty())
        c.open(m_connectString);
    const QString hdr = db::checkedTable(c, mTabela + u'0');
    const QString lin = db::checkedTable(c, mTabela);
    if (hdr.isEmpty() || lin.isEmpty()) {
        c.clearErrors();
        return 0;
    }
    // 1.
    bool cene = true;
    // 3. The levelling's location; no header, nothing to post.
    QVariant obj, dokument;
    {
        QSqlQuery q;
        const bool procitano =
            c.select(q, QStringLiteral("SELECT Objekat, Dokument FROM %1 WHERE Broj = ?").arg(hdr), {RacunBr}) && q.next();
        if (procitano) {
            obj = q.value(0);
            dokument = q.value(1);
        }
        c.clearErrors();
        if (!procitano)
            return 0;
    }
    // Prices levelled at no location would change no warehouse's stock.
    if (bezObjekta(obj)) {
        poruka(porukaBezObjekta(MojModul::NzTekst(dokument)), MsgOkOnly | MsgExclamation);
        return 0;
    }
    // A code typed with blanks around it names the same location: its lines,
    // stock and trade-book row go under the code the location is kept by.
    const QString objekat = MojModul::NzTekst(obj).trimmed();
    if (objekatPoNabavnimCenama(c, objekat)) {
        poruka(porukaNivelacijePoNabavnim(objekat), MsgOkOnly | MsgExclamation);
        return 0;
    }
    setObjekat(objekat);
    // 2. An earlier posting of this levelling.
    qint32 kljuc = 0;
    bool nov = true;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Broj, Protokol FROM Robno WHERE Promena = ? AND Broj = ?"),
                      {Promena, RacunBr})) {
            c.clearErrors();
            return 0;
        }
        if (q.next()) {
            nov = false;
            kljuc = q.value(1).toInt();
        }
    }
    // 5.2 The question comes before the transaction, so that no other
    // workstation waits on the numbering lock while the user thinks; a
    // caller whose transaction this posting joins asked it before opening
    // that (pitajPonovnoKnjizenje).  Inside a transaction nothing is asked:
    // the prices stay, as with "Ne".
    const std::optional<bool> unapred = uzmiOdgovorUnapred(RacunBr, Promena, mTabela);
    if (!nov) {
        if (unapred)
            cene = *unapred;
        else if (ado::openTransactionCount() > 0)
            cene = false;
        else
            cene = pitajZaCeneNivelacije();
    }
    // 4.
    m_ulaz = true;
    PostingUnit unit(c);
    const auto neuspeh = [&]() -> qint32 {
        const ado::AdoErrors e = c.errors();
        unit.rollback();
        c.clearErrors();
        if (!e.isEmpty())
            MojModul::PrijaviGresku(QStringLiteral("Robno.KnjiziNivel"), 0, e.first().sqlState + u' ' + e.first().description,
                                    true, false, nullptr);
        QApplication::beep();
        poruka(QStringLiteral("Dokument nije pravilno proknjižen u robno knjigovodstvo"), MsgOkOnly | MsgInformation,
               QStringLiteral("Knjizenje dokumenta u robno"));
        return 0;
    };
    if (!unit.isActive() || !db::lockNumbering(c))
        return neuspeh();
    // The levelling may have been deleted meanwhile: its header is held
    // until the posting ends, and a gone one is refused by name.
    QString oznaka;
    {
        const QVariant d = c.scalar(QStringLiteral("SELECT Dokument FROM %1 WHERE Broj = ?").arg(hdr), {RacunBr});
        oznaka = d.isValid() && !d.isNull() ? d.toString().trimmed() : QString::number(RacunBr);
        c.clearErrors();
        db::ZaglavljeKnjizenja g;
        g.tabela = hdr;
        g.vrednost = RacunBr;
        g.oznaka = oznaka;
        const db::ZakljucanoKnjizenje z(c, g);
        if (!z.dozvoljeno()) {
            const QString razlog = z.razlog();
            neuspeh();
            poruka(razlog, MsgOkOnly | MsgExclamation, QStringLiteral("Knjizenje dokumenta u robno"));
            return 0;
        }
    }
    if (!nov) {
        // Another workstation may have un-posted it meanwhile.
        const QVariant jos = c.scalar(QStringLiteral("SELECT Protokol FROM Robno WHERE Protokol = ?"), {kljuc});
        if (!c.errors().isEmpty())
            return neuspeh();
        nov = !jos.isValid();
    } else {
        // Or posted it meanwhile: a second header would take its value
        // change twice.  Its posting is the one repeated.
        const QVariant vec = c.scalar(QStringLiteral("SELECT Protokol FROM Robno WHERE Promena = ? AND Broj = ?"),
                                      {Promena, RacunBr});
        if (!c.errors().isEmpty())
            return neuspeh();
        if (vec.isValid()) {
            if (unit.ownsTransaction() && !unapred && !app::SerijskaObrada()) {
                // The question is asked with nothing held, and the posting
                // starts again with its answer.
                unit.rollback();
                c.clearErrors();
                m_odgovorUnapred = OdgovorUnapred{mTabela, RacunBr, Promena, pitajZaCeneNivelacije()};
                return KnjiziNivel(RacunBr, Promena, mTabela);
            }
            nov = false;
            kljuc = vec.toInt();
            cene = unapred.value_or(false);
        }
    }

    if (!nov) {
        // 5.3 The earlier value change comes off the stock first.
        if (!c.execute(QStringLiteral("UPDATE Stanje SET Vrednost = round_he(COALESCE(Vrednost, 0) - d.iz, 4) "
                                      "FROM (SELECT Objekat, Sifra, SUM(COALESCE(IznosUlaz, 0)) AS iz FROM RobnoStavke "
                                      "WHERE Protokol = ? GROUP BY Objekat, Sifra) AS d "
                                      "WHERE Stanje.Objekat = d.Objekat AND Stanje.Sifra = d.Sifra"),
                       {kljuc})
            // 5.4
            || !c.execute(QStringLiteral("DELETE FROM RobnoStavke WHERE Protokol = ?"), {kljuc})
            // 5.5
            || !c.execute(QStringLiteral("UPDATE Robno SET Partner = '0000', Datum = t0.Datum, Objekat = TRIM(t0.Objekat), "
                                         "Dokument = t0.Dokument FROM %1 AS t0 WHERE Robno.Protokol = ? AND t0.Broj = ?")
                              .arg(hdr),
                          {kljuc, RacunBr}))
            return neuspeh();
    } else {
        // 6. A header that cannot be written fails the posting: no lines without it.
        kljuc = MojModul::MaxProtokol(&c);
        if (kljuc == -1000 || kljuc <= 0) {
            // The key's own reason is shown with the refusal.
            odlozi(QStringLiteral("MaxProtokol"), c.lastErrorText());
            return neuspeh();
        }
        if (!c.execute(QStringLiteral("INSERT INTO Robno (Broj, Objekat, Promena, Dokument, Datum, Protokol, Partner) "
                                      "SELECT Broj, TRIM(Objekat), CAST(? AS INTEGER), Dokument, Datum, CAST(? AS INTEGER), '0000' "
                                      "FROM %1 WHERE Broj = ?")
                           .arg(hdr),
                       {Promena, kljuc, RacunBr}))
            return neuspeh();
    }
    // 7. Value-only lines: the change in IznosUlaz, the old price in PlanCena.
    if (!c.execute(QStringLiteral("INSERT INTO RobnoStavke (Objekat, Sifra, IznosUlaz, Cena, ProdCena, PlanCena, Protokol, "
                                  "RedBroj, Stopa, Tarifa) SELECT CAST(? AS VARCHAR(10)), Sifra, COALESCE(Iznos, 0), Cena, "
                                  "Cena, KCena, CAST(? AS INTEGER), RedBroj, Stopa, Tarifa FROM %1 WHERE Broj = ?")
                       .arg(lin),
                   {objekat, kljuc, RacunBr}))
        return neuspeh();
    // 8.
    if (!c.execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra) SELECT DISTINCT CAST(? AS VARCHAR(10)), t.Sifra "
                                  "FROM %1 t WHERE t.Broj = ? AND t.Sifra IS NOT NULL AND NOT EXISTS "
                                  "(SELECT 1 FROM Stanje s WHERE s.Objekat = ? AND s.Sifra = t.Sifra)")
                       .arg(lin),
                   {objekat, RacunBr, objekat}))
        return neuspeh();
    // The new price of an item listed twice is that of its last line; the
    // value changes of its lines add up.
    const QString poArtiklu =
        QStringLiteral("(SELECT t.Sifra, SUM(COALESCE(t.Iznos, 0)) AS Iznos, "
                       "(SELECT t2.Cena FROM %1 t2 WHERE t2.Broj = t.Broj AND t2.Sifra = t.Sifra "
                       "ORDER BY t2.RedBroj DESC LIMIT 1) AS Cena FROM %1 t WHERE t.Broj = ? GROUP BY t.Broj, t.Sifra) AS n")
            .arg(lin);
    // 9. The value change goes on whatever the answer: the lines just
    // written and the levelling's journal carry it, and the stock is kept
    // equal to its lines.  Only the prices wait for a Yes.
    if (!c.execute(QStringLiteral("UPDATE Stanje SET %1Vrednost = round_he(COALESCE(Stanje.Vrednost, 0) + n.Iznos, 4) "
                                  "FROM %2 WHERE Stanje.Sifra = n.Sifra AND Stanje.Objekat = ?")
                       .arg(cene ? QStringLiteral("Cena = COALESCE(n.Cena, 0), ") : QString(), poArtiklu),
                   {RacunBr, objekat}))
        return neuspeh();
    if (cene) {
        // 10. The item master follows the default location.
        if (artikliPrateObjekat(objekat)
            && !c.execute(QStringLiteral("UPDATE Artikli SET Cena = n.Cena FROM %1 WHERE Artikli.Sifra = n.Sifra "
                                         "AND n.Cena IS NOT NULL")
                              .arg(poArtiklu),
                          {RacunBr}))
            return neuspeh();
    }
    // 11.
    if (nov && MojModul::DajBrojacAutoincrement(QStringLiteral("Protokol"), c, true, kljuc) == 0)
        return neuspeh();
    // 12.
    if (!c.execute(QStringLiteral("UPDATE %1 SET Protokol = ? WHERE Broj = ?").arg(lin), {kljuc, RacunBr})
        || !db::oznaciProknjizeno(c, QStringLiteral("UPDATE %1 SET Protokol = ?, Knjizeno = 1 WHERE Broj = ?").arg(hdr),
                                  {kljuc, RacunBr}, 1, oznaka))
        return neuspeh();
    // 13.
    m_prodVred = Money();
    m_nabVred = Money();
    {
        const QVariant s = c.scalar(QStringLiteral("SELECT SUM(Iznos) FROM %1 WHERE Broj = ?").arg(lin), {RacunBr});
        if (!c.errors().isEmpty())
            return neuspeh();
        m_prodVred = MojModul::ZaokruziIznos(s, 4);
    }
    // 14. The trade-book row of a type that keeps one.
    qint32 promena = Promena;
    UcitajPromenu(promena);
    m_ulaz = true;
    if (m_knjigaTk) {
        // A re-posted levelling keeps its running number.
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT RedBroj FROM TrgKnjiga WHERE Protokol = ? AND Objekat = ? ORDER BY RedBroj"),
                      {kljuc, objekat}))
            return neuspeh();
        const qint32 redBr = q.next() ? MojModul::NzCeo(q.value(0)) : ModStr::RedBrTrgKnjige(objekat, c, 0);
        q.finish();
        if (!c.execute(QStringLiteral("DELETE FROM TrgKnjiga WHERE Protokol = ?"), {kljuc}))
            return neuspeh();
        if (app::appState().Godina.toInt() >= 2013) {
            const bool mp = Promena <= 120;
            if (!db::catalogHasRelation(c, db::kepuViewName(mp), db::RelationKind::View) && !db::kreirajKepuView(c, mp))
                return neuspeh();
            QSqlQuery k;
            const QString sql =
                mp ? QStringLiteral("SELECT SUM(Zaduzenje - PorezUlaz), SUM(Zaduzenje) FROM kepuRobnoMP WHERE Protokol = ?")
                   : QStringLiteral("SELECT SUM(Zaduzenje), SUM(Zaduzenje + PorezUlaz - RabatSaPdvIz) FROM kepuRobno "
                                    "WHERE Protokol = ?");
            if (!c.select(k, sql, {kljuc}))
                return neuspeh();
            if (k.next() && !k.value(1).isNull()) {
                const Money bezPdv = MojModul::ZaokruziIznos(k.value(0), 2);
                const Money zad = MojModul::ZaokruziIznos(k.value(1), 2);
                k.finish();
                if (!c.execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Datum, Dokument, Protokol, Zaduzenje, "
                                              "ZaduzenjeBezPdv, Promena, RedBroj) SELECT TRIM(Objekat), Datum, Dokument, "
                                              "CAST(? AS INTEGER), ?, ?, CAST(? AS INTEGER), CAST(? AS INTEGER) FROM %1 "
                                              "WHERE Broj = ?")
                                   .arg(hdr),
                               {kljuc, QVariant::fromValue(zad), QVariant::fromValue(bezPdv), Promena, redBr, RacunBr}))
                    return neuspeh();
            }
        } else if (!c.execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Datum, Dokument, Protokol, Zaduzenje) "
                                             "SELECT TRIM(Objekat), Datum, Dokument, CAST(? AS INTEGER), ? FROM %1 WHERE Broj = ?")
                                  .arg(hdr),
                              {kljuc, QVariant::fromValue(MojModul::ZaokruziIznos(m_prodVred, 2)), RacunBr})) {
            return neuspeh();
        }
    }
    // 15. The header's amount; its failure does not undo the posting.
    {
        db::Savepoint sp(c);
        if (sp.isActive()
            && c.execute(QStringLiteral("UPDATE %1 SET Iznos = ?, Knjizeno = 1 WHERE Broj = ?").arg(hdr),
                         {QVariant::fromValue(m_prodVred), RacunBr}))
            sp.release();
        c.clearErrors();
    }
    // 16.
    if (!unit.commit())
        return neuspeh();
    m_protokol = kljuc;
    return kljuc;
}

} // namespace vrk::goods

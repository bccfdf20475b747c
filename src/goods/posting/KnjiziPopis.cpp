// Posting an inventory count (Popis0/Popis) into the goods ledger with
// set-based statements: an opening count brings every counted quantity in,
// a count during the year only its differences.  One transaction (or a
// savepoint in the caller's): a count is posted whole or not at all.
#include "goods/posting/BezObjekta.h"
#include "goods/posting/PostingUnit.h"
#include "goods/posting/clsRobno.h"
#include "goods/ModStr.h"
#include "core/session/AppState.h"

#include "core/launch/RunControls.h"
#include "core/session/SerijskaObrada.h"
#include "db/Counters.h"
#include "db/ErrorReport.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/ZakljucanoKnjizenje.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

namespace vrk::goods {

bool clsRobno::ceneAktuelnePopisa(qint32 tipCene)
{
    // A purchase- or plan-price location keeps its prices as they are.
    if (tipCene != 0)
        return false;
    return showMessage(QStringLiteral("Knjiženje popisa. Da li su cene na popisu poslednje aktuelne cene? (Ne ako nisu)"),
                       MsgYesNo | MsgQuestion | MsgDefaultButton2, QStringLiteral("Knjiženje"))
           == MsgYes;
}

void clsRobno::pitajCenePopisa(qint32 Broj)
{
    ado::Connection& c = con();
    if (!c.ensureOpen() && !m_connectString.isEmpty())
        c.open(m_connectString);
    const QVariant obj = c.scalar(QStringLiteral("SELECT Objekat FROM Popis0 WHERE Broj = ?"), {Broj});
    c.clearErrors();
    if (!obj.isValid())
        return;
    setObjekat(MojModul::NzTekst(obj).trimmed());
    m_cenePopisa = ceneAktuelnePopisa(m_obj ? m_obj->TipCeneObj : 0);
    m_cenePopisaBroj = Broj;
    m_cenePopisaPitano = true;
}

bool clsRobno::KnjiziPopis(qint32 Broj, qint32 Promena)
{
    m_ulaz = true;
    ado::Connection& c = con();
    if (!c.ensureOpen() && !m_connectString.isEmpty())
        c.open(m_connectString);

    // 2.-3. The count's location; no count, nothing to post.
    QVariant obj, dokument;
    {
        QSqlQuery q;
        const bool procitano =
            c.select(q, QStringLiteral("SELECT Objekat, Dokument FROM Popis0 WHERE Broj = ?"), {Broj}) && q.next();
        if (procitano) {
            obj = q.value(0);
            dokument = q.value(1);
        }
        c.clearErrors();
        if (!procitano)
            return false;
    }
    // A count of no location would set no warehouse's stock.
    if (bezObjekta(obj)) {
        poruka(porukaBezObjekta(MojModul::NzTekst(dokument)), MsgOkOnly | MsgExclamation);
        return false;
    }
    // A code typed with blanks around it names the same location.
    const QString objekat = MojModul::NzTekst(obj).trimmed();
    setObjekat(objekat);
    const qint32 tipCene = m_obj ? m_obj->TipCeneObj : 0;
    // 4.
    qint32 promena = Promena;
    const bool ulaz = UcitajPromenu(promena);
    m_ulaz = ulaz;
    const bool pocetni = Promena == 100 || Promena == 120;
    const bool nabavne = tipCene == 1;

    // 6. The question comes before the transaction, so that no other
    // workstation waits on the numbering lock while the user thinks.
    bool cene = false;
    if (m_cenePopisaPitano && m_cenePopisaBroj == Broj)
        cene = m_cenePopisa;
    else
        cene = ceneAktuelnePopisa(tipCene);

    PostingUnit unit(c);
    qint32 kljuc = 0;
    const auto neuspeh = [&]() {
        const ado::AdoErrors e = c.errors();
        unit.rollback();
        c.clearErrors();
        if (!e.isEmpty())
            MojModul::PrijaviGresku(QStringLiteral("Robno.KnjiziPopis"), 0, e.first().sqlState + u' ' + e.first().description,
                                    true, false, nullptr);
        // A caller whose transaction this posting joined reads why it failed.
        if (!unit.ownsTransaction() && !e.isEmpty())
            c.addError(e.first());
        QApplication::beep();
        poruka(QStringLiteral("Dokument nije pravilno proknjižen u robno knjigovodstvo"), MsgOkOnly | MsgInformation,
               QStringLiteral("Knjizenje dokumenta u robno"));
        return false;
    };
    // 5.
    if (!unit.isActive() || !db::lockNumbering(c))
        return neuspeh();
    // The count may have been deleted meanwhile: its header is held until
    // the posting ends, and a gone one is refused by name.
    const QString oznaka = QString::number(Broj);
    {
        db::ZaglavljeKnjizenja g;
        g.tabela = QStringLiteral("Popis0");
        g.vrednost = Broj;
        g.oznaka = oznaka;
        const db::ZakljucanoKnjizenje z(c, g);
        if (!z.dozvoljeno()) {
            const QString razlog = z.razlog();
            neuspeh();
            poruka(razlog, MsgOkOnly | MsgExclamation, QStringLiteral("Knjizenje dokumenta u robno"));
            return false;
        }
    }

    // 1./7. An earlier posting of this count keeps its key and header.
    bool nov = true;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Broj, Protokol FROM Robno WHERE Promena = ? AND Broj = ?"), {Promena, Broj}))
            return neuspeh();
        if (q.next()) {
            nov = false;
            kljuc = q.value(1).toInt();
        }
    }
    if (nov) {
        kljuc = MojModul::MaxProtokol(&c);
        if (kljuc == -1000 || kljuc <= 0) {
            // The key's own reason is shown with the refusal.
            odlozi(QStringLiteral("MaxProtokol"), c.lastErrorText());
            return neuspeh();
        }
        if (!c.execute(QStringLiteral("INSERT INTO Robno (Broj, Objekat, Promena, Dokument, Datum, Protokol, Partner) "
                                      "SELECT Broj, TRIM(Objekat), CAST(? AS INTEGER), Dokument, Datum, CAST(? AS INTEGER), '0000' "
                                      "FROM Popis0 WHERE Broj = ?"),
                       {Promena, kljuc, Broj}))
            return neuspeh();
    } else {
        // An earlier posting that took the count's prices as current moved
        // the stock's prices with its value lines; posted again with the
        // prices left alone, the value would go back while the prices stay.
        bool ceneRanije = false;
        if (!nabavne && !pocetni) {
            const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ? AND "
                                                       "COALESCE(Izlaz, 0) = 0 AND COALESCE(IznosUlaz, 0) <> 0 "
                                                       "AND COALESCE(Cena, 0) > 0"),
                                        {kljuc});
            if (!c.errors().isEmpty())
                return neuspeh();
            ceneRanije = MojModul::NzCeo(n) > 0;
        }
        if (ulaz && app::SerijskaObrada())
            cene = ceneRanije;
        else if (ceneRanije && !cene) {
            neuspeh();
            poruka(QStringLiteral("Popis %1 je ranije proknjižen sa cenama popisa kao aktuelnim cenama objekta %2. "
                                  "Ponovo ga knjižite sa odgovorom \"Da\": uz odgovor \"Ne\" vrednost zaliha bi se "
                                  "vratila, a cene bi ostale cene popisa.")
                       .arg(MojModul::NzTekst(dokument).trimmed(), objekat),
                   MsgOkOnly | MsgExclamation, QStringLiteral("Knjizenje dokumenta u robno"));
            return false;
        }
        // The old lines' effect goes with them, so that items no longer
        // counted are left as the ledger now says.
        if (!PrimeniUticaj(kljuc, -1, UticajPromene(Promena))
            || !c.execute(QStringLiteral("DELETE FROM RobnoStavke WHERE Protokol = ?"), {kljuc})
            || !c.execute(QStringLiteral("UPDATE Robno SET Datum = p.Datum, Objekat = TRIM(p.Objekat), Dokument = p.Dokument "
                                         "FROM Popis0 p WHERE Robno.Protokol = ? AND p.Broj = ?"),
                          {kljuc, Broj}))
            return neuspeh();
    }

    // 8. The lines, copied from the count by one or two statements.
    //
    // The count's item as the location's stock holds it before this count
    // (a posting again has taken its earlier lines out above): a difference
    // leaves or comes in at the stock's own average purchase price, so a
    // shortage of one takes out exactly one unit's purchase value, whatever
    // price the count line carries.
    const QString stanjeArtikla = QStringLiteral("(SELECT %1 FROM Stanje s WHERE s.Sifra = Popis.Sifra AND s.Objekat = "
                                                 "(SELECT TRIM(p0.Objekat) FROM Popis0 p0 WHERE p0.Broj = Popis.Broj))");
    const QString nabCenaZalihe =
        pocetni ? QStringLiteral("NabCena")
                : QStringLiteral("COALESCE(%1, NabCena)")
                      .arg(stanjeArtikla.arg(QStringLiteral("CASE WHEN COALESCE(s.Zalihe, 0) > 0 THEN "
                                                            "round_he(COALESCE(s.NabavnaVrednost, 0) / s.Zalihe, 4) END")));
    // A location kept at selling prices whose count's prices are not its
    // current ones (answered "Ne") keeps its prices: the differences come in
    // at the stock's price and no value is moved that the quantity does not
    // explain, or the stock's value would part from its quantity at its
    // price.  "Da" makes the count's prices the stock's: the value follows
    // the count and the rebuild takes the count's price with it.
    const bool poCenamaObjekta = !pocetni && !nabavne && !cene;
    const QString cenaObjekta =
        QStringLiteral("COALESCE(%1, Cena)").arg(stanjeArtikla.arg(QStringLiteral("NULLIF(COALESCE(s.Cena, 0), 0)")));
    const QString cena = nabavne ? nabCenaZalihe : poCenamaObjekta ? cenaObjekta : QStringLiteral("Cena");
    const QString kol = QStringLiteral("COALESCE(Kolicina, 0)");
    const QString kkol = QStringLiteral("COALESCE(KKolicina, 0)");
    const QString razlikaIznosa = QStringLiteral("(COALESCE(Iznos, 0) - COALESCE(KIznos, 0))");
    struct Upis
    {
        QString redBroj, kolona, kolicina, iznosUlaz, uslov;
    };
    QList<Upis> upisi;
    qint32 razlikeCena = 0;
    if (pocetni) {
        upisi << Upis{QStringLiteral("RedBroj"), QStringLiteral("Ulaz"), kol, QStringLiteral("0"), QStringLiteral("1 = 1")};
    } else if (nabavne && Promena == 223) {
        // Shortages of a purchase-price location leave as outputs.
        upisi << Upis{QStringLiteral("RedBroj"), QStringLiteral("Izlaz"), kkol + u'-' + kol, QStringLiteral("0"),
                      kol + QStringLiteral(" <> ") + kkol};
        cene = false;
    } else if (poCenamaObjekta) {
        upisi << Upis{QStringLiteral("RedBroj"), QStringLiteral("Ulaz"), kol + u'-' + kkol, QStringLiteral("0"),
                      kol + QStringLiteral(" <> ") + kkol};
        // The user is told how many counted values were left aside.
        const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Popis WHERE Broj = ? AND "
                                                   "round_he(%1 - (%2 - %3) * %4, 2) <> 0")
                                        .arg(razlikaIznosa, kol, kkol, cenaObjekta),
                                    {Broj});
        if (!c.errors().isEmpty())
            return neuspeh();
        razlikeCena = MojModul::NzCeo(n);
    } else {
        // The part of the value difference the quantity difference does not explain.
        upisi << Upis{QStringLiteral("RedBroj"), QStringLiteral("Ulaz"), kol + u'-' + kkol,
                      QStringLiteral("round_he(%1 - ((%2 - %3) * COALESCE(%4, 0)), %5)")
                          .arg(razlikaIznosa, kol, kkol, cena, nabavne ? QStringLiteral("4") : QStringLiteral("2")),
                      kol + QStringLiteral(" <> ") + kkol};
        upisi << Upis{QStringLiteral("RedBroj + 100000"), QStringLiteral("Ulaz"), QStringLiteral("0"), razlikaIznosa,
                      QStringLiteral("COALESCE(Iznos, 0) <> COALESCE(KIznos, 0) AND %1 = %2").arg(kol, kkol)};
    }
    for (const Upis& u : upisi) {
        if (!c.execute(QStringLiteral("INSERT INTO RobnoStavke (Objekat, RedBroj, Sifra, %1, IznosUlaz, Cena, ProdCena, "
                                      "NabCena, Protokol, Stopa, Tarifa) "
                                      "SELECT CAST(? AS VARCHAR(10)), %2, Sifra, %3, %4, %5, Cena, %7, "
                                      "CAST(? AS INTEGER), Stopa, Tarifa FROM Popis WHERE Broj = ? AND %6")
                           .arg(u.kolona, u.redBroj, u.kolicina, u.iznosUlaz, cena, u.uslov, nabCenaZalihe),
                       {objekat, kljuc, Broj}))
            return neuspeh();
    }

    // 9. Stock: the count's items with the count's prices, or the whole
    // location with its prices left alone.
    const bool stanje = cene ? AzurirajLager(kljuc, true) : AzurirajLager(0, false);
    if (!stanje) {
        if (c.errors().isEmpty())
            c.addError(ado::AdoError::make(ado::ErrorKind::Other,
                                           QStringLiteral("Stanje objekta %1 nije obnovljeno").arg(objekat)));
        return neuspeh();
    }

    // A shop that keeps the trade book is charged with a surplus and
    // discharged by a shortage at the value the count's lines move its
    // stock by: one row per count, written again on each posting.
    if (m_obj && m_obj->KnjigaTK) {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT RedBroj FROM TrgKnjiga WHERE Protokol = ? ORDER BY RedBroj"), {kljuc}))
            return neuspeh();
        const qint32 postojeci = q.next() ? MojModul::NzCeo(q.value(0)) : 0;
        q.finish();
        if (!c.execute(QStringLiteral("DELETE FROM TrgKnjiga WHERE Protokol = ?"), {kljuc}))
            return neuspeh();
        const QString v = QStringLiteral("(round_he(COALESCE(Ulaz, 0) * COALESCE(Cena, 0), 4) + COALESCE(IznosUlaz, 0) - "
                                         "round_he(COALESCE(Izlaz, 0) * COALESCE(Cena, 0), 4) - COALESCE(IznosIzlaz, 0))");
        if (!c.select(q, QStringLiteral("SELECT COUNT(*), SUM(%1), SUM(round_he(%1 * 100 / (100 + COALESCE(Stopa, 0)), 4)) "
                                        "FROM RobnoStavke WHERE Protokol = ?")
                             .arg(v),
                      {kljuc}))
            return neuspeh();
        if (q.next() && MojModul::NzCeo(q.value(0)) > 0) {
            const Money zad = MojModul::ZaokruziIznos(q.value(1), 2);
            const Money bezPdv = MojModul::ZaokruziIznos(q.value(2), 2);
            q.finish();
            if (app::appState().Godina.toInt() < 2013) {
                // The older book has no running number or net column.
                if (!c.execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Datum, Dokument, Protokol, Zaduzenje) "
                                              "SELECT CAST(? AS VARCHAR(10)), Datum, Dokument, CAST(? AS INTEGER), ? "
                                              "FROM Popis0 WHERE Broj = ?"),
                               {objekat, kljuc, QVariant::fromValue(zad), Broj}))
                    return neuspeh();
            } else if (!c.execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Datum, Dokument, Protokol, Zaduzenje, "
                                          "ZaduzenjeBezPdv, Promena, RedBroj) SELECT CAST(? AS VARCHAR(10)), Datum, "
                                          "Dokument, CAST(? AS INTEGER), ?, ?, CAST(? AS INTEGER), CAST(? AS INTEGER) "
                                          "FROM Popis0 WHERE Broj = ?"),
                           {objekat, kljuc, QVariant::fromValue(zad), QVariant::fromValue(bezPdv), Promena,
                            postojeci > 0 ? postojeci : ModStr::RedBrTrgKnjige(objekat, c, 0), Broj}))
                return neuspeh();
        }
    }

    // 10.
    if (!c.execute(QStringLiteral("UPDATE Popis SET Protokol = ? WHERE Broj = ?"), {kljuc, Broj})
        || !db::oznaciProknjizeno(c, QStringLiteral("UPDATE Popis0 SET Protokol = ?, Knjizeno = -1 WHERE Broj = ?"),
                                  {kljuc, Broj}, 1, oznaka))
        return neuspeh();
    // 11.
    if (nov && MojModul::DajBrojacAutoincrement(QStringLiteral("Protokol"), c, true, kljuc) == 0)
        return neuspeh();
    // 12. The totals are of the whole count, not only of its differences.
    m_prodVred = Money();
    m_nabVred = Money();
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT SUM(COALESCE(Kolicina, 0) * COALESCE(Cena, 0)), "
                                        "SUM(COALESCE(Kolicina, 0) * COALESCE(NabCena, 0)) FROM Popis WHERE Broj = ?"),
                      {Broj}))
            return neuspeh();
        if (q.next()) {
            m_prodVred = MojModul::ZaokruziIznos(q.value(0), 4);
            if (ulaz)
                m_nabVred = MojModul::ZaokruziIznos(q.value(1), 4);
        }
    }
    // 13.
    if (!unit.commit())
        return neuspeh();
    m_protokol = kljuc;
    if (razlikeCena > 0)
        poruka(QStringLiteral("Popis je proknjižen po cenama objekta %1: cene i vrednost zaliha su ostale kakve su bile, "
                              "a razlika u vrednosti koju ne čini razlika u količini (artikala: %2) nije knjižena. "
                              "Ako su cene na popisu aktuelne cene, knjižite popis ponovo i odgovorite \"Da\".")
                   .arg(objekat)
                   .arg(razlikeCena),
               MsgOkOnly | MsgInformation, QStringLiteral("Knjiženje"));
    return true;
}

} // namespace vrk::goods

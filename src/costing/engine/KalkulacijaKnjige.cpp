// The books a costing posting writes: the journal order through the ledger's
// posting engine (with the counterpart of a transfer and the paired document
// of other internal movements), the input-VAT book row and the trade-book
// rows of the costing's store and, for a transfer, of the sending store.
#include "costing/engine/Kalkulacija.h"
#include "db/SirinaObjekta.h"
#include "costing/engine/KalkulacijaKnjizenje.h"
#include "costing/engine/KalkulacijaRacun.h"

#include "core/registry/KnjigePDV.h"
#include "core/registry/Kontir.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "goods/ModStr.h"
#include "master/doctypes/Promene.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::costing {

namespace {

QVariant datumIliNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// A base from the VAT amount at its rate, to 2 decimals; 0 at rate 0.
Money osnovicaIzPdv(Money pdv, Money stopa)
{
    if (stopa.isZero())
        return Money();
    return racun::novacNa(racun::d(pdv) / (racun::d(stopa) / 100.0), 2);
}

} // namespace

void Kalkulacija::PitajUlazneFakture(qint32 iBroj, qint32 lProtokol)
{
    if (lProtokol == 0 || !conKalk || !conKalk->ensureOpen())
        return;
    // Only an import costing posts its dependent costs' invoices through
    // the ledger (the others write their own row of the book).
    QSqlQuery q;
    if (!conKalk->select(q, QStringLiteral("SELECT TipkPDV, Promena FROM ") + m_tabela + QStringLiteral("0 WHERE Broj = ?"), {iBroj})
        || !q.next()) {
        conKalk->clearErrors();
        return;
    }
    if (MojModul::NzCeo(q.value(0)) != 4)
        return;
    if (!cKontir) {
        cKontir = app::Kontir::napravi();
        if (!cKontir)
            return;
        cKontir->setKonekcija(conKalk);
    }
    cKontir->PitajUlazneFaktureTroskova(lProtokol, MojModul::NzCeo(q.value(1)));
}

bool Kalkulacija::knjiziFinansijsko(qint32 iBroj, Knjizenje& k)
{
    ado::Connection& con = *conKalk;
    if (!cKontir) {
        cKontir = app::Kontir::napravi();
        if (!cKontir)
            return greskaKnjizenja(app::Kontir::porukaNedostupno());
        cKontir->setKonekcija(conKalk);
    }
    // The engine's "nothing to post" is no failure; its error is.
    auto ishod = [this](const app::KontirIshod& i) {
        if (i.proknjizeno() && !i.neuravnotezen.isEmpty() && !m_neuravnotezen.contains(i.neuravnotezen))
            m_neuravnotezen += (m_neuravnotezen.isEmpty() ? QString() : QStringLiteral(" ")) + i.neuravnotezen;
        return !i.neuspeh() || greskaKnjizenja(i.tekst.isEmpty() ? QStringLiteral("Automatsko knjiženje nije uspelo") : i.tekst);
    };
    if (!ishod(cKontir->KnjiziKalk(k.lProtokol, k.promena, Iznos, IznosFaktura, IznosPorez, IznosRabat, IznosZavTr,
                                   IznosMarza, IznosMarzaF, k.iznosPdv, k.iznosPdv2, k.iznosPdv3, k.datum, m_objekat,
                                   k.partner, k.dokument, k.dospece, k.brFakture, k.uObjekat, qint16(k.tipkPdv), QDate())))
        return false;

    // The paired document the stock posting wrote for an internal movement.
    qint32 uparen = 0;
    QString objekatUparenog;
    const QVariant p1 = con.scalar(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {k.lProtokol});
    if (!p1.isValid() && !con.errors().isEmpty())
        return greskaBaze(QStringLiteral("Upareni dokument nije pročitan"));
    uparen = MojModul::NzCeo(p1);
    if (uparen > 0) {
        const QVariant o = con.scalar(QStringLiteral("SELECT Objekat FROM Robno WHERE Protokol = ?"), {uparen});
        if (!o.isValid() && !con.errors().isEmpty())
            return greskaBaze(QStringLiteral("Upareni dokument nije pročitan"));
        objekatUparenog = MojModul::NzTekst(o);
    }
    const bool odvojeno = app::opcije().KnjiziPrenoseOdvojeno;

    if (k.promena == 110) {
        mBrojPrenosa = 0;
        bool ok = true;
        k.protokolPrenosa = PoveziProtokolPrenosa(k.lProtokol, k.brFakture, &ok);
        if (!ok)
            return false;
        if (cObj1->Tip() == 3) {
            // From a shop both stores get their own order.
            if (!Zbir(mBrojPrenosa, false))
                return false;
            if (k.protokolPrenosa != 0
                && !ishod(cKontir->KnjiziKalk(k.protokolPrenosa, 110, Iznos, IznosFaktura, IznosPorez, IznosRabat,
                                              IznosZavTr, IznosMarza, IznosMarzaF, IznosPorezDob, IznosPorezDob2,
                                              IznosPorezDob3, k.datum, m_uObjekat, k.partner, k.brFakture, k.dospece,
                                              k.dokument, m_objekat, 0, QDate())))
                return false;
            // Each side's transit line is on the account formed from the
            // other side's stock account.
            if (!odvojeno) {
                const QList<QPair<qint32, QString>> strane{
                    {k.lProtokol, app::Kontir::prelazniKonto(cObj1->KontoObj)},
                    {k.protokolPrenosa, app::Kontir::prelazniKonto(cObj->KontoObj)}};
                // The orders that lose the transit lines keep their headers
                // with the lines left.
                QStringList nalozi;
                for (const auto& [p, konto] : strane) {
                    if (p == 0)
                        continue;
                    QSqlQuery q;
                    if (!con.select(q, QStringLiteral("SELECT DISTINCT Nalog FROM tPromet WHERE Protokol = ? AND Konto = ?"),
                                    {p, konto}))
                        return greskaBaze(QStringLiteral("Prelazna konta prenosa nisu obrisana"));
                    while (q.next())
                        if (!nalozi.contains(q.value(0).toString()))
                            nalozi << q.value(0).toString();
                    q = QSqlQuery();
                    if (!con.execute(QStringLiteral("DELETE FROM tPromet WHERE Protokol = ? AND Konto = ?"), {p, konto}))
                        return greskaBaze(QStringLiteral("Prelazna konta prenosa nisu obrisana"));
                }
                if (!cKontir->ZakljuciNaloge(con, QStringLiteral("tPromet"), nalozi))
                    return greskaBaze(QStringLiteral("Zaglavlja naloga prenosa nisu usklađena sa stavkama"));
            }
            if (!Zbir(iBroj, false))
                return false;
        } else if (cObj1->TipCeneObj == 0 && uparen > 0) {
            // Out of a warehouse kept at selling prices: its pair takes the
            // goods off its stock account at the selling value they leave
            // at, and its margin off its margin account, against the transit
            // line the receiving side's order put the purchase value on, as
            // a warehouse's transfer between warehouses does; the two
            // transit lines cancel, and each side balances alone.
            if (!ishod(cKontir->KnjiziUlazPrenos(uparen, k.promena, k.datum, objekatUparenog, k.partner, k.dokument,
                                                 k.dospece, -Iznos, -IznosFaktura, k.brFakture, m_objekat)))
                return false;
            // The pair's order puts its side on the warehouse's own transfer
            // account where the location names one (its write-off expense
            // account in many books); the receiving side's order put the
            // purchase value on the transit account formed from the
            // warehouse's stock account: the pair's line goes there too.
            const QString prelazni = app::Kontir::prelazniKonto(cObj1->KontoObj);
            const QString svoj = cObj1->Konto9.trimmed();
            if (!svoj.isEmpty() && svoj != prelazni
                && !con.execute(QStringLiteral("UPDATE tPromet SET Konto = ? WHERE Protokol = ? AND Konto = ?"),
                                {prelazni, uparen, svoj}))
                return greskaBaze(QStringLiteral("Prelazni konto prenosa nije upisan"));
        } else if (!con.execute(QStringLiteral("UPDATE tPromet SET Konto = ? WHERE Protokol = ? AND Konto = ?"),
                                {cObj1->KontoObj, k.lProtokol, app::Kontir::prelazniKonto(cObj1->KontoObj)})) {
            return greskaBaze(QStringLiteral("Prelazna konta prenosa nisu zamenjena kontom magacina"));
        }
    } else if ((k.promena == 127 || k.promena == 107) && uparen > 0 && odvojeno) {
        if (!ishod(cKontir->KnjiziIzlazPrenos(uparen, k.promena, k.datum, objekatUparenog, k.partner, k.dokument,
                                              k.dospece, Iznos, IznosFaktura, k.brFakture, m_objekat)))
            return false;
    } else if ((k.promena == 111 || k.promena == 137 || (k.promena == 130 && cObj1->Tip() != 3)) && uparen > 0
               && odvojeno) {
        // The pair is an input of the other location, negative where it
        // sends the goods (130, 111 typed at the warehouse), positive
        // where it receives them (137, 111 typed at the shop): its own
        // order moves its stock against the transfer account.
        if (!ishod(cKontir->KnjiziUlazPrenos(uparen, k.promena, k.datum, objekatUparenog, k.partner, k.dokument,
                                             k.dospece, -Iznos, -IznosFaktura, k.brFakture, m_objekat)))
            return false;
    }
    return true;
}

qint32 Kalkulacija::PoveziProtokolPrenosa(qint32 lProtokol, const QString& sDokument, bool* ok)
{
    ado::Connection& con = *conKalk;
    *ok = true;
    const QVariant v = con.scalar(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {lProtokol});
    if (!v.isValid() && !con.errors().isEmpty()) {
        *ok = greskaBaze(QStringLiteral("Upareni dokument prenosa nije pročitan"));
        return 0;
    }
    const qint32 protokol1 = MojModul::NzCeo(v);
    if (protokol1 == 0)
        return 0;
    // The counterpart is the sending store's "PRENOS" costing under the
    // transfer's supplier invoice number; a costing of another store that
    // happens to carry that number is left alone.
    const QString zaglavlje = m_tabela + u'0';
    const QString uslov = QStringLiteral(" WHERE Promena = 110 AND FakturaZtr = 'PRENOS' AND Dokument = ? AND Objekat = ?");
    const QVariantList par{sDokument, m_uObjekat};
    if (!con.execute(QStringLiteral("UPDATE %1 SET Protokol = ?, Knjizeno = 1").arg(zaglavlje) + uslov,
                     QVariantList{protokol1} + par)) {
        *ok = greskaBaze(QStringLiteral("Protivstavka prenosa nije povezana"));
        return 0;
    }
    const QVariant b = con.scalar(QStringLiteral("SELECT Broj FROM %1").arg(zaglavlje) + uslov
                                      + QStringLiteral(" ORDER BY Broj"),
                                  par);
    if (!b.isValid() && !con.errors().isEmpty()) {
        *ok = greskaBaze(QStringLiteral("Protivstavka prenosa nije pročitana"));
        return 0;
    }
    mBrojPrenosa = MojModul::NzCeo(b);
    if (mBrojPrenosa != 0
        && !con.execute(QStringLiteral("UPDATE %1 SET Protokol = ? WHERE Broj = ?").arg(m_tabela),
                        {protokol1, mBrojPrenosa})) {
        *ok = greskaBaze(QStringLiteral("Stavke protivstavke prenosa nisu povezane"));
        return 0;
    }
    return protokol1;
}

bool Kalkulacija::upisiUra(Knjizenje& k)
{
    ado::Connection& con = *conKalk;
    const bool a = bStruktura25;
    const bool b = bStruktura06 && !bStruktura25;
    const bool ab = a || b;

    // Texts the book cannot hold whole are refused by name; the name, the
    // user and the computer are cut to their columns.
    struct Duzina { const char* polje; QString vrednost; int najvise; };
    const QList<Duzina> duzine{{"Dokument", k.brFakture, 15}, {"Partner", k.partner, 6}, {"Napomena", k.dokument, 30},
                               {"Ikof", k.ikof, 32}, {"Objekat", m_objekat, db::kSirinaObjekta}};
    for (const Duzina& d : duzine)
        if (d.vrednost.size() > d.najvise)
            return greskaKnjizenja(QStringLiteral("Kalkulacija %1 nije proknjižena: vrednost \"%2\" je duža od %3 znakova "
                                                  "koliko prima kolona %4 knjige ulaznih računa.")
                                       .arg(k.dokument, d.vrednost)
                                       .arg(d.najvise)
                                       .arg(QLatin1String(d.polje)));

    qint32 redBroj = 0;
    const QVariant stari = con.scalar(QStringLiteral("SELECT RedBroj FROM ura WHERE Protokol = ? ORDER BY Record"),
                                      {k.lProtokol});
    if (!stari.isValid() && !con.errors().isEmpty())
        return greskaBaze(QStringLiteral("Knjiga ulaznih računa nije pročitana"));
    if (stari.isValid()) {
        redBroj = MojModul::NzCeo(stari);
        if (!con.execute(QStringLiteral("DELETE FROM ura WHERE Protokol = ?"), {k.lProtokol}))
            return greskaBaze(QStringLiteral("Stari red knjige ulaznih računa nije obrisan"));
    } else {
        std::unique_ptr<app::KnjigePDV> knjige = app::KnjigePDV::napravi();
        if (!knjige)
            return greskaKnjizenja(QStringLiteral("Knjiga ulaznih računa nije dostupna: kalkulacija nije proknjižena."));
        con.clearErrors();
        redBroj = knjige->DajRedBroj(con, QString(), QStringLiteral("ura"), k.tipkPdv);
        if (!con.errors().isEmpty())
            return greskaBaze(QStringLiteral("Redni broj knjige ulaznih računa nije pročitan"));
    }

    QString naziv, pib;
    // The supplier as the partner list holds it now, read alone: a member
    // may have changed its name or tax number since the shared list was
    // read, and the shared list stays where its browser stands.
    const std::unique_ptr<master::Partner> partner = master::Partner::procitaj(con, k.partner);
    if (!partner)
        return greskaKnjizenja(QStringLiteral("Dobavljač kalkulacije nije pročitan: kalkulacija nije proknjižena."));
    naziv = partner->NazivPartnera().remove(u'\'').left(100);
    pib = partner->PIB();
    if (pib.size() > 13)
        return greskaKnjizenja(QStringLiteral("Kalkulacija %1 nije proknjižena: PIB dobavljača \"%2\" je duži od 13 znakova.")
                                   .arg(k.dokument, pib));

    Money pdv = k.iznosPdv;
    if (ab)
        pdv += k.iznosPdv2;
    if (a)
        pdv += k.iznosPdv3;
    Money osnovica, osnOs, osnNs, osnSs;
    if (!ab) {
        osnovica = osnovicaIzPdv(k.iznosPdv, k.stopaPdv);
    } else if (app::opcije().OpcijaPelva) {
        osnOs = racun::novacNa(racun::d(k.osnovicaOs), 2);
        osnNs = racun::novacNa(racun::d(k.osnovicaNs), 2);
        osnSs = racun::novacNa(racun::d(k.osnovicaSs), 2);
        osnovica = k.osnovicaOs + k.osnovicaNs + k.osnovicaNula + (a ? k.osnovicaSs : Money());
    } else {
        osnOs = osnovicaIzPdv(k.iznosPdv, k.stopaPdv);
        osnNs = osnovicaIzPdv(k.iznosPdv2, k.stopaPdv2);
        osnSs = osnovicaIzPdv(k.iznosPdv3, k.stopaPdv3);
        osnovica = osnOs + (k.osnovicaNs.isZero() ? Money() : osnNs) + (a && !k.osnovicaSs.isZero() ? osnSs : Money());
    }

    QStringList kolone{QStringLiteral("Tip"), QStringLiteral("RedBroj"), QStringLiteral("Datum")};
    QVariantList v{k.tipkPdv, redBroj, ab ? k.datum : k.datumFakture};
    if (ab) {
        kolone << QStringLiteral("DatumPrijema") << QStringLiteral("DatumFakture");
        v << k.datum << datumIliNull(k.datumFakture);
    }
    kolone << QStringLiteral("Dokument") << QStringLiteral("Partner") << QStringLiteral("Naziv") << QStringLiteral("PIB")
           << QStringLiteral("Napomena") << QStringLiteral("IznosRn") << QStringLiteral("Osnovica")
           << QStringLiteral("PorUku") << QStringLiteral("PorOdbi") << QStringLiteral("PorNeOdbi")
           << QStringLiteral("Protokol") << QStringLiteral("Objekat") << QStringLiteral("Dospece");
    v << k.brFakture << k.partner << naziv << pib << k.dokument << QVariant::fromValue(k.iznos)
      << QVariant::fromValue(osnovica) << QVariant::fromValue(pdv)
      << QVariant::fromValue(k.tipuPdv == 1 ? pdv : Money()) << QVariant::fromValue(k.tipuPdv == 2 ? pdv : Money())
      << k.lProtokol << m_objekat << datumIliNull(k.dospece);
    if (ab) {
        kolone << QStringLiteral("PdvOS") << QStringLiteral("PdvNS") << QStringLiteral("OsnovicaOS")
               << QStringLiteral("OsnovicaNS");
        v << QVariant::fromValue(k.iznosPdv) << QVariant::fromValue(k.iznosPdv2) << QVariant::fromValue(osnOs)
          << QVariant::fromValue(osnNs);
        if (a) {
            kolone << QStringLiteral("PdvSS") << QStringLiteral("OsnovicaSS");
            v << QVariant::fromValue(k.iznosPdv3) << QVariant::fromValue(osnSs);
        }
        kolone << QStringLiteral("Ikof") << QStringLiteral("Kreirao") << QStringLiteral("Ws");
        v << k.ikof << db::runState().WinKorisnik.left(50) << db::runState().ImeRacunara.left(30);
    }
    QStringList mesta;
    for (qsizetype i = 0; i < kolone.size(); ++i)
        mesta << QStringLiteral("?");
    if (!con.execute(QStringLiteral("INSERT INTO ura (%1) VALUES (%2)")
                         .arg(kolone.join(QStringLiteral(", ")), mesta.join(QStringLiteral(", "))),
                     v))
        return greskaBaze(QStringLiteral("Red knjige ulaznih računa nije upisan"));
    return true;
}

bool Kalkulacija::upisiTrgKnjigu(Knjizenje& k)
{
    ado::Connection& con = *conKalk;
    const QVariant id = con.scalar(QStringLiteral("SELECT Id FROM TrgKnjiga WHERE Protokol = ? ORDER BY Id"),
                                   {k.lProtokol});
    if (!id.isValid() && !con.errors().isEmpty())
        return greskaBaze(QStringLiteral("Trgovačka knjiga nije pročitana"));
    k.trgKnjigaNova = !id.isValid();
    const bool nova = app::appState().Godina.toInt() >= 2013;
    const bool mp = k.promena < 122;
    const Money zaduzenje = !nova || mp ? Iznos : IznosSaPdv;
    const Money bezPdv = mp ? Iznos - IznosPorez : Iznos;
    const QDate datumFakture = k.datumFakture;
    QStringList kolone{QStringLiteral("Objekat"), QStringLiteral("Datum"), QStringLiteral("Dokument"),
                       QStringLiteral("Partner"), QStringLiteral("FakturaDobavljaca"), QStringLiteral("DatumFakture"),
                       QStringLiteral("Zaduzenje")};
    QVariantList v{m_objekat, k.datum,
                   k.trgKnjigaNova && !nova ? QStringLiteral("Kalk. ") + k.dokument : k.dokument,
                   k.partner, k.brFakture.left(10), datumIliNull(datumFakture), QVariant::fromValue(zaduzenje)};
    if (nova) {
        kolone << QStringLiteral("ZaduzenjeBezPdv");
        v << QVariant::fromValue(bezPdv);
    }
    kolone << QStringLiteral("Protokol");
    v << k.lProtokol;
    if (!k.trgKnjigaNova) {
        QStringList dodele;
        for (const QString& c : kolone)
            dodele << c + QStringLiteral(" = ?");
        if (!con.execute(QStringLiteral("UPDATE TrgKnjiga SET %1 WHERE Id = ?").arg(dodele.join(QStringLiteral(", "))),
                         v << id))
            return greskaBaze(QStringLiteral("Red trgovačke knjige nije upisan"));
        return true;
    }
    if (nova) {
        con.clearErrors();
        const qint32 redBroj = ModStr::RedBrTrgKnjige(m_objekat, con, 0);
        if (!con.errors().isEmpty())
            return greskaBaze(QStringLiteral("Redni broj trgovačke knjige nije pročitan"));
        kolone << QStringLiteral("RedBroj") << QStringLiteral("Promena");
        v << redBroj << k.promena;
    }
    QStringList mesta;
    for (qsizetype i = 0; i < kolone.size(); ++i)
        mesta << QStringLiteral("?");
    if (!con.execute(QStringLiteral("INSERT INTO TrgKnjiga (%1) VALUES (%2)")
                         .arg(kolone.join(QStringLiteral(", ")), mesta.join(QStringLiteral(", "))),
                     v))
        return greskaBaze(QStringLiteral("Red trgovačke knjige nije upisan"));
    return true;
}

bool Kalkulacija::upisiTrgKnjiguPrenosa(qint32 iBroj, Knjizenje& k)
{
    // Without the counterpart's key its row could not be told from other
    // rows without a key: nothing is written for the sending store then.
    if (!cObj1->KnjigaTK || k.protokolPrenosa == 0)
        return true;
    ado::Connection& con = *conKalk;
    if (!Zbir(mBrojPrenosa, false))
        return false;
    const bool nova = app::appState().Godina.toInt() >= 2013;
    const QVariant id = con.scalar(QStringLiteral("SELECT Id FROM TrgKnjiga WHERE Protokol = ? ORDER BY Id"),
                                   {k.protokolPrenosa});
    if (!id.isValid() && !con.errors().isEmpty())
        return greskaBaze(QStringLiteral("Trgovačka knjiga nije pročitana"));
    const bool umetni = !id.isValid();
    QStringList kolone{QStringLiteral("Objekat"), QStringLiteral("Datum"), QStringLiteral("Dokument"),
                       QStringLiteral("Partner"), QStringLiteral("FakturaDobavljaca"), QStringLiteral("DatumFakture"),
                       QStringLiteral("Zaduzenje")};
    QVariantList v{m_uObjekat, k.datum,
                   umetni && nova ? k.brFakture : QStringLiteral("Kalk.prenos ") + k.brFakture, k.partner,
                   k.dokument.left(10), datumIliNull(k.datumFakture), QVariant::fromValue(Iznos)};
    if (nova) {
        kolone << QStringLiteral("ZaduzenjeBezPdv");
        v << QVariant::fromValue(Iznos - IznosPorez);
    }
    bool ok;
    if (!umetni) {
        QStringList dodele;
        for (const QString& c : kolone)
            dodele << c + QStringLiteral(" = ?");
        ok = con.execute(QStringLiteral("UPDATE TrgKnjiga SET %1 WHERE Id = ?").arg(dodele.join(QStringLiteral(", "))),
                         v << id);
    } else {
        kolone << QStringLiteral("Protokol");
        v << k.protokolPrenosa;
        if (nova) {
            con.clearErrors();
            const qint32 redBroj = ModStr::RedBrTrgKnjige(m_uObjekat, con, 0);
            if (!con.errors().isEmpty())
                return greskaBaze(QStringLiteral("Redni broj trgovačke knjige nije pročitan"));
            kolone << QStringLiteral("RedBroj") << QStringLiteral("Promena");
            v << redBroj << 110;
        }
        QStringList mesta;
        for (qsizetype i = 0; i < kolone.size(); ++i)
            mesta << QStringLiteral("?");
        ok = con.execute(QStringLiteral("INSERT INTO TrgKnjiga (%1) VALUES (%2)")
                             .arg(kolone.join(QStringLiteral(", ")), mesta.join(QStringLiteral(", "))),
                         v);
    }
    if (!ok)
        return greskaBaze(QStringLiteral("Red trgovačke knjige prodavnice pošiljaoca nije upisan"));
    return Zbir(iBroj, false);
}

} // namespace vrk::costing

// Posting of till sales: the customer or cash debit, output VAT and revenue
// per VAT rate and, in the selling-price variants, the shop's stock, cost of
// sales and the discounts taken out of its margin; the services of a sale
// under a key of their own.  The sale's row of the output VAT book goes with
// them.
#include "ledger/posting/Kontir.h"
#include "ledger/posting/Redovi.h"

#include "core/schema/Konta.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "master/doctypes/Promene.h"
#include "master/partners/Partner.h"

namespace vrk::ledger {

namespace {

constexpr qint32 kPosRacun = 211;
constexpr qint32 kPazar = 206;

// The VAT-in-stock accounts of the reduced and the 15 % rate: settings of
// their own, starting from the general one so that no line ever goes to an
// account made of the location code alone.
QString kontoUkalk(const QString& kljuc)
{
    QString v = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konta"), kljuc).trimmed();
    if (v.isEmpty()) {
        v = app::konta().KontoPorezUkalk;
        if (!v.isEmpty())
            MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Konta"), kljuc, v);
    }
    return v;
}

// The VAT share of a discount: the rate's ratio rounded to 4 decimals.
Money udeoPoreza(Money stopa, Money rabat)
{
    const Money odnos = stopa.dividedBy(Money::fromInt(100) + stopa).rounded(4, Rounding::HalfEven);
    return rabat.multipliedBy(odnos);
}

} // namespace

Kontir::VrednostZaliheMP Kontir::vrednostZaliheMP(qint32 protokol)
{
    // The sale's goods lines as the stock took them off, by the receipt's
    // rate groups.
    VrednostZaliheMP z;
    QList<QSqlRecord> redovi;
    if (!redovi::procitaj(con(),
                          QStringLiteral("SELECT COALESCE(s.Stopa, 0) AS Stopa, %1 AS Vrednost FROM RobnoStavke s "
                                         "WHERE s.Protokol = ? GROUP BY COALESCE(s.Stopa, 0)")
                              .arg(sqlVrednostZaliheMP()),
                          {protokol}, redovi))
        neuspehBaze(QStringLiteral("Stavke robnog dokumenta nisu pročitane"));
    for (const QSqlRecord& r : redovi) {
        z.ima = true;
        z.vrednost.dodaj(redovi::iznos(r, QStringLiteral("Stopa")), redovi::iznos(r, QStringLiteral("Vrednost")));
    }
    return z;
}

Kontir::Razlika Kontir::razlikaZalihe(qint32 protokol, const IznosiMP& a, bool bezRabata)
{
    // Per rate group what the stock gave above the sale (its discount left
    // out where the discount's lines take it off the stock), and the VAT
    // that part of the stock's price held.  Nothing where the location
    // keeps no selling prices or the sale has no goods lines.
    if (m_racuni.TipCeneObj != 0)
        return {};
    const VrednostZaliheMP z = vrednostZaliheMP(protokol);
    if (!z.ima)
        return {};
    const Money nula;
    IznosiPoStopama prodaja;
    prodaja.opsta = (a.mIznos - a.mIznosNula - a.mIznos7 - a.mIznos15) + (bezRabata ? a.mRabat : nula);
    prodaja.snizena = a.mIznos7 + (bezRabata ? a.mRabat7 : nula);
    prodaja.posebna = a.mIznos15 + (bezRabata ? a.mRabat15 : nula);
    prodaja.nula = a.mIznosNula;
    return razlikaZaliheMP(z.vrednost, prodaja);
}

app::KontirIshod Kontir::KnjiziIzlMP(qint32 mProtokol, qint32 mPromena, const QDate& mDatum, const QString& mObjekat,
                                     const QString& mPartner, const QString& mDokument, const QDate& mDospece,
                                     const IznosiMP& iznosi)
{
    return izvrsiClan(QStringLiteral("Kontir.KnjiziIzlMP"), [&]() -> app::KontirIshod {
        return knjiziMP(false, mProtokol, mPromena, mDatum, mObjekat, mPartner, mDokument, mDospece, iznosi);
    });
}

app::KontirIshod Kontir::KnjiziIzlUslugeMP(qint32 mProtokol, qint32 mPromena, const QDate& mDatum,
                                           const QString& mObjekat, const QString& mPartner,
                                           const QString& mDokument, const QDate& mDospece, const IznosiMP& iznosi)
{
    return izvrsiClan(QStringLiteral("Kontir.KnjiziIzlUslugeMP"), [&]() -> app::KontirIshod {
        return knjiziMP(true, mProtokol, mPromena, mDatum, mObjekat, mPartner, mDokument, mDospece, iznosi);
    });
}

app::KontirIshod Kontir::knjiziMP(bool usluge, qint32 mProtokol, qint32 mPromena, const QDate& mDatum,
                                  const QString& mObjekat, const QString& mPartner, const QString& mDokument,
                                  const QDate& mDospece, const IznosiMP& a)
{
    const app::Konta& k = app::konta();
    const app::Opcije& op = app::opcije();
    const Money I = a.mIznos, P = a.mPorez, R = a.mRabat, I0 = a.mIznosNula, R0 = a.mRabatNula, I7 = a.mIznos7,
                R7 = a.mRabat7, P7 = a.mPorez7, I15 = a.mIznos15, R15 = a.mRabat15, P15 = a.mPorez15;

    Otvaranje o;
    o.protokol = mProtokol;
    o.promena = mPromena;
    o.datum = mDatum;
    o.dospece = mDospece;
    o.objekat = mObjekat;
    o.partner = mPartner;
    o.dokument = mDokument;
    m_sumaDuguje = m_sumaPotrazuje = Money();
    m_bezKontaDokumenta = Money();
    if (mProtokol == 0)
        return false;
    m_iznosi.mvProdVred = I;
    m_iznosi.mvPorez = P;
    m_iznosi.mvRabat = R;
    m_iznosi.mvIznosNula = I0;
    m_iznosi.mvIznos7 = I7;
    m_iznosi.mvPorez7 = P7;

    // The sale's row of the output book: the zero-rate amount only as the
    // base without VAT, which the book files once.
    const auto redKnjige = [&] {
        app::UpisIraPodaci p;
        p.tip = 1;
        p.status = 2;
        p.datum = m_datumNaloga;
        p.dospece = m_valuta;
        p.dokument = m_dokument;
        p.partner = m_partner;
        p.objekat = m_objekat;
        p.osnovica = I - I0 - P - P7 - P15;
        p.osnovica0 = I0;
        p.porez = P + P7 + P15;
        p.protokol = m_protokol;
        p.osnovicaNs = I7 - P7;
        p.porezNs = P7;
        p.nijeCitan2 = I - P;
        p.nijeCitan3 = P;
        p.osnovicaSs = I15 - P15;
        p.porezSs = P15;
        upisIra(p);
    };

    if (!otvori(o)) {
        // A type kept out of the ledger still has its book row; the
        // walk-in buyer's comes with the day's takings.
        if (m_vrsta && m_vrstaNaloga != 0 && !m_vrsta->KFinansijsko() && m_vrsta->KnjigaPDV()
            && mPartner.trimmed() != QLatin1String("0000"))
            redKnjige();
        return false;
    }
    if (m_partner == QLatin1String("0000")) {
        // The walk-in customer's sale reaches the ledger with the day's
        // takings, whatever its payment kind: their copy from the till
        // carries it among the takings' own amounts.  An order that holds
        // no line of any document is not left among the automatic orders.
        izvrsi(QStringLiteral("DELETE FROM %1Br WHERE Nalog = ? AND NOT EXISTS (SELECT 1 FROM %1 WHERE Nalog = ?)")
                   .arg(m_tabela0),
               {m_brojNaloga, m_brojNaloga});
        return true;
    }

    const QString s = m_kontaPoObjektima && m_racuni.AnalitikaP.isEmpty() ? BrojcanaSifra(m_objekat) : QString();
    const QString O = mObjekat;
    // The 15 % VAT of a chart without its own account goes under the
    // general one with "15", as the day's takings post it: never to an
    // account made of the location's suffix alone.
    const QString porezSs =
        k.KontoPorezSs.trimmed().isEmpty() ? k.KontoPorez.trimmed() + QStringLiteral("15") : k.KontoPorezSs.trimmed();
    const bool knjiga = m_vrsta->KnjigaPDV();

    if (usluge) {
        UpisStavke(k.KontoKupci, I, Money());
        UpisStavke(k.KontoPorez + s, Money(), P);
        UpisStavke(k.KontoPorezNS + s, Money(), P7);
        UpisStavke(porezSs + s, Money(), P15);
        if (knjiga)
            redKnjige();
        UpisStavke(m_racuni.KontoRealizac, R, I + R - P - I0 - I7 - I15);
        UpisStavke(m_racuni.KontoRealizacNs, R7, I7 + R7 - P7);
        UpisStavke(m_racuni.KontoRealizacSs, R15, I15 + R15 - P15);
        UpisStavke(m_racuni.KontoRealizac + QLatin1Char('0'), R0, I0 + R0);
        return true;
    }

    master::Partner& kupac = partnerObjekat(m_partner);
    QString K = kupac.KontoK().trimmed();
    if (K.isEmpty())
        K = k.KontoKupci;

    const bool varijantaE = op.OpcijaUstar;
    const bool varijantaD = !varijantaE && op.KnjiziIzlazMPPoProdajnim;
    if (varijantaD || varijantaE) {
        const QString ukalkNs = kontoUkalk(QStringLiteral("PorezUkalkNs"));
        const QString ukalkSs = kontoUkalk(QStringLiteral("PorezUkalkSs"));
        UpisStavke(mPromena == kPazar ? k.KontoBlagajnaPazari : K, I, Money());
        UpisStavke(k.KontoPorez + O, Money(), P);
        UpisStavke(k.KontoPorezNS + s, Money(), P7);
        UpisStavke(porezSs + s, Money(), P15);
        if (knjiga)
            redKnjige();
        UpisStavke(m_racuni.KontoRealizac, P, I - I0 - I7 - I15);
        UpisStavke(m_racuni.KontoRealizacNs, P7, I7);
        UpisStavke(m_racuni.KontoRealizacSs, P15, I15);
        UpisStavke(m_racuni.KontoRealizac0, Money(), I0);
        if (varijantaE || op.KnjiziIzlazMPObj) {
            // The stock gives its goods at its own price: what that differs
            // by from the sale (and from its discount, where the discount's
            // own lines take that off the stock) leaves the stock too.
            const bool rabatIzZaliha = varijantaE || op.KnjiziIzlazMPRabat;
            const Razlika d = razlikaZalihe(mProtokol, a, rabatIzZaliha);
            UpisStavke(m_racuni.KontoObj, Money(), I + d.ukupno());
            if (varijantaE || op.KnjiziIzlazMPNVbezPDV) {
                UpisStavke(m_racuni.KontoTrosak, I - P - P7 - P15 + d.ukupno() - d.porez(), Money());
                UpisStavke(k.KontoPorezUkalk + O, P + d.pdv, Money());
                UpisStavke(ukalkNs + O, P7 + d.pdv7, Money());
                UpisStavke(ukalkSs + O, P15 + d.pdv15, Money());
            } else {
                UpisStavke(m_racuni.KontoTrosak, I + d.ukupno(), Money());
            }
        }
        if (varijantaE || op.KnjiziIzlazMPRabat) {
            const Money V = udeoPoreza(op.Stopa, R), V7 = udeoPoreza(op.Stopa2, R7), V15 = udeoPoreza(op.Stopa3, R15);
            UpisStavke(m_racuni.KontoObj, -(R + R7 + R15), Money());
            UpisStavke(m_racuni.KontoRuc, Money(), -((R - V) + (R7 - V7) + (R15 - V15)));
            UpisStavke(k.KontoPorezUkalk + O, Money(), -V);
            UpisStavke(ukalkNs + O, Money(), -V7);
            UpisStavke(ukalkSs + O, Money(), -V15);
        }
        return true;
    }

    UpisStavke(K, I, Money());
    if (mPromena == kPosRacun && op.OpcijaKorvena) {
        const QString T = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konto"),
                                                QStringLiteral("KontoPrelazniCek"), QStringLiteral("241944"))
                              .trimmed();
        const auto prelazni = [&](const QString& konto, Money potrazuje) {
            m_opis = konto;
            UpisStavke(T, Money(), potrazuje, m_objekat);
        };
        prelazni(k.KontoPorez + s, P);
        prelazni(k.KontoPorezNS + s, P7);
        prelazni(porezSs + s, P15);
        if (knjiga)
            redKnjige();
        prelazni(m_racuni.KontoRealizac, I - P - I0 - I7 - I15);
        prelazni(m_racuni.KontoRealizacNs, I7 - P7);
        prelazni(m_racuni.KontoRealizacSs, I15 - P15);
        prelazni(m_racuni.KontoRealizac0, I0);
        m_opis.clear();
        return true;
    }
    const bool B = mPromena == kPosRacun;
    const QString rj = B ? m_objekat : QString();
    UpisStavke(k.KontoPorez + s, Money(), P, rj);
    UpisStavke(k.KontoPorezNS + s, Money(), P7, rj);
    UpisStavke(porezSs + s, Money(), P15, rj);
    if (knjiga)
        redKnjige();
    if (B) {
        UpisStavke(m_racuni.KontoRealizac, Money(), I - P - I0 - I7 - I15, rj);
        UpisStavke(m_racuni.KontoRealizacNs, Money(), I7 - P7, rj);
        UpisStavke(m_racuni.KontoRealizacSs, Money(), I15 - P15, rj);
        UpisStavke(m_racuni.KontoRealizac0, Money(), I0, rj);
        m_opis.clear();
        return true;
    }
    UpisStavke(m_racuni.KontoRealizac, R, I + R - P - I0 - I7 - I15);
    UpisStavke(m_racuni.KontoRealizacNs, R7, I7 + R7 - P7);
    UpisStavke(m_racuni.KontoRealizacSs, R15, I15 + R15 - P15);
    UpisStavke(m_racuni.KontoRealizac0, R0, I0 + R0);
    // The named buyer's sale leaves the stock account of a location kept at
    // selling prices here, as the day's takings discharge the shop of the
    // walk-in buyer's sales they carry, on the same accounts: otherwise
    // nothing would ever take it off.
    // The shop gives its goods at the price its stock holds them at, which
    // the receipt's need not be: its account falls by what its stock fell
    // by, the VAT that price held leaves its VAT-in-stock account and the
    // cost of sales is the goods' value without it; the margin stays on its
    // account until the closing takes the realised part off.
    if (m_racuni.TipCeneObj == 0 && !m_vrsta->Interni()) {
        const QString ukalk = k.KontoPorezUkalk.trimmed();
        const Razlika d = razlikaZalihe(mProtokol, a, false);
        UpisStavke(m_racuni.KontoObj, Money(), I + d.ukupno());
        UpisStavke(m_racuni.KontoTrosak, I - P - P7 - P15 + d.ukupno() - d.porez(), Money());
        UpisStavke(ukalk + O, P + d.pdv, Money());
        UpisStavke(ukalk + QLatin1Char('7') + O, P7 + d.pdv7, Money());
        UpisStavke(ukalk + QStringLiteral("15") + O, P15 + d.pdv15, Money());
    }
    return true;
}

} // namespace vrk::ledger

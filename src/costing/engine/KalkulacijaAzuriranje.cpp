// Writing the lines back: one line from what was typed on it (Update), every
// line or those without a purchase price (UpdateAll), and the costing's
// dependent-cost percentage spread over its lines (ZavTrosakPr0).  Each
// computes first and writes a row once; the rewrites of several rows run in
// one transaction, so a failure leaves the costing as it was.
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KalkulacijaRacun.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "goods/posting/VezaStorna.h"
#include "goods/posting/clsRobno.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/OpenTransactions.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QCoreApplication>
#include <cmath>
#include <optional>

namespace vrk::costing {

using racun::d;
using racun::novac;
using racun::novacNa;
using racun::zaokruzi;

namespace {

const QString kPitanjeSve = QStringLiteral("Ažuriranje stavki kalkulacije i preračunavanje marže i nabavnih cijena?");
const QString kPitanjeProknjizene =
    QStringLiteral("Ažuriranje stavki proknjižene kalkulacije i preračunavanje marže i nabavnih cijena?");
// No answer needed: no posted line is met (or the user may change them).
constexpr int kBezPitanja = -1;

} // namespace

bool Kalkulacija::Update(ado::Recordset* pRec)
{
    ado::Recordset* rs = pRec ? pRec : m_rs.get();
    if (!rs || !rs->isOpen())
        return false;
    if (rs->bof() || rs->eof()) {
        if (m_knjizeno)
            return false;
        if (rs->recordCount() == 1)
            rs->moveFirst();
        else
            rs->moveLast();
        if (rs->bof() || rs->eof())
            return false;
    }
    QString razlog;
    const IshodReda ishod = prepisiRed(*rs, razlog);
    if (ishod == IshodReda::Neuspeh)
        postaviGresku(GreskaStrukture, QStringLiteral("Kalkulacija.Update"), razlog);
    return ishod == IshodReda::Upisan;
}

Kalkulacija::IshodReda Kalkulacija::prepisiRed(ado::Recordset& rs, QString& razlog)
{
    const IshodReda ishod = azurirajRed(rs, razlog);
    if (ishod != IshodReda::Upisan) {
        // Nothing of the row is written: the values set stay unsent.
        if (rs.editMode() != ado::EditMode::None)
            rs.cancelUpdate();
        rs.clearError();
        return ishod;
    }
    // The window is kept alive between rows, but not inside a run's
    // transaction: what the event loop would run then (a box the window
    // queued after a line's write) would hold the run's locks open.
    if (ado::openTransactionCount() == 0)
        QCoreApplication::processEvents();
    return IshodReda::Upisan;
}

bool Kalkulacija::storno(qint32 broj)
{
    if (m_storno && m_storno->first == broj)
        return m_storno->second;
    bool jeste = false;
    if (conKalk && conKalk->ensureOpen()) {
        const QString zaglavlje = m_tabela + u'0';
        if (MojModul::PostojiPolje(db::catalogColumns(*conKalk, zaglavlje), goods::kolonaVezeStorna()))
            jeste = MojModul::NzCeo(conKalk->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Broj = ?")
                                                        .arg(goods::kolonaVezeStorna(), zaglavlje),
                                                    {broj}))
                    != 0;
        conKalk->clearErrors();
    }
    m_storno = std::pair{broj, jeste};
    return jeste;
}

bool Kalkulacija::interni()
{
    if (m_interni && m_interni->first == m_tip)
        return m_interni->second;
    bool jeste = false;
    // Asked of the catalog first: inside the caller's transaction a failed
    // read would end it on the server.
    if (conKalk && conKalk->ensureOpen()
        && MojModul::PostojiPolje(db::catalogColumns(*conKalk, QStringLiteral("VrstePromena")), QStringLiteral("Interni")))
        jeste = MojModul::NzDaNe(conKalk->scalar(QStringLiteral("SELECT Interni FROM VrstePromena WHERE Promena = ?"),
                                                 {qint32(m_tip)}));
    m_interni = std::pair{qint32(m_tip), jeste};
    return jeste;
}

Kalkulacija::IshodReda Kalkulacija::azurirajRed(ado::Recordset& rs, QString& razlog)
{
    const auto& o = app::opcije();
    bool ok = true;
    bool preskoci = false;
    auto neuspeh = [&](const QString& zasto) {
        if (ok && razlog.isEmpty())
            razlog = zasto;
        ok = false;
    };
    auto vrednost = [&](const char* ime) {
        const QVariant v = rs.value(QLatin1String(ime));
        if (!v.isValid())
            neuspeh(QStringLiteral("stavke kalkulacije nemaju kolonu %1").arg(QLatin1String(ime)));
        return v;
    };
    // An empty fee, discount, dependent-cost percentage, selling price or
    // number of pieces is none, as the editor writes it: the line is
    // rewritten with 0 there, never left at a purchase price of 0.  Without
    // a quantity or a supplier price the line was never typed through (a
    // line left over, one still being typed): it is passed over as it is.
    auto broj = [&](const char* ime) {
        const QVariant v = vrednost(ime);
        if (v.isValid() && v.isNull() && qstrcmp(ime, "Kolicina") == 0)
            preskoci = true;
        return MojModul::NzBroj(v);
    };
    auto iznos = [&](const char* ime) {
        const QVariant v = vrednost(ime);
        if (v.isValid() && v.isNull() && qstrcmp(ime, "FakCena") == 0)
            preskoci = true;
        return MojModul::ZaokruziIznos(v, 4);
    };
    // The line's item, which a transfer's line needs for its prices.
    auto sifraStavke = [&]() -> qint32 {
        const QVariant v = vrednost("Sifra");
        if (v.isValid() && v.isNull())
            neuspeh(QStringLiteral("stavka nema šifru artikla"));
        else if (ok && !m_kArtikal)
            neuspeh(QStringLiteral("artikal stavke nije učitan"));
        return qint32(MojModul::NzBroj(v));
    };
    auto postavi = [&](const char* ime, const QVariant& v) {
        if (!rs.setValue(QLatin1String(ime), v))
            neuspeh(QStringLiteral("vrednost kolone %1 nije upisana (%2)")
                        .arg(QLatin1String(ime), rs.lastError().description));
    };
    auto ishod = [&] {
        if (!ok)
            return IshodReda::Neuspeh;
        return preskoci ? IshodReda::Preskocen : IshodReda::Upisan;
    };
    auto bezMarze = [&] {
        postavi("MarzaPr", 0.0);
        postavi("Marza", QVariant::fromValue(Money()));
    };

    // 2. The tariff and the input-VAT rate of the row.
    const QString tarifa = MojModul::NzTekst(rs.value(QStringLiteral("Tarifa")));
    if (tarifa != m_tarifa)
        setTarifa(tarifa);
    const QVariant stopaPdv = rs.value(QStringLiteral("StopaPDV"));
    m_stopaPdv = stopaPdv.isNull() || !stopaPdv.isValid() ? float(d(o.Stopa)) : float(MojModul::NzBroj(stopaPdv));
    // Goods moved inside the firm (a write-off, a transfer) come with no
    // supplier's invoice: their purchase value holds no input VAT, whatever
    // rate a line brought along (copied, made from a delivery note), or the
    // VAT would reach the expense, the margin and the other location's
    // account with nothing in the stock to match it.  A storno keeps the
    // rate its original was posted with, so that it takes back exactly that.
    const qint32 brojReda = qint32(MojModul::NzCeo(rs.value(QStringLiteral("Broj")), m_broj));
    if (interni() && !storno(brojReda))
        m_stopaPdv = 0;

    // 3. Quantity, fee and selling value.
    const Money kol = novac(broj("Kolicina"));
    m_taksa = float(broj("Taksa"));
    Money cenaReda = iznos("Cena");
    if (!ok || preskoci)
        return ishod();
    // A transfer into a warehouse kept at selling prices that holds the
    // item already brings it in at the price the warehouse keeps it at: at
    // another price it would reprice what the warehouse held with no
    // levelling, and its stock would part from its books.  A storno keeps
    // its original's prices.
    // The price a storno's line had before it took the location's present one.
    std::optional<Money> cenaOriginala;
    if ((m_tip == 127 || m_tip == 130) && !storno(brojReda)) {
        const qint32 sifra = sifraStavke();
        if (!ok)
            return ishod();
        const Money svoja = cenaZalihePrijema(sifra);
        if (!svoja.isZero() && svoja != cenaReda) {
            cenaReda = svoja;
            postavi("Cena", QVariant::fromValue(svoja));
        }
    } else if (storno(brojReda)) {
        // A storno moves its goods at a location kept at selling prices at
        // the price the location keeps them at now: a levelling since the
        // original repriced them there, and at the original's price the
        // storno would leave the location a value without the goods, or
        // goods back at a price the rest of its stock no longer has.  Its
        // purchase prices stay its original's, so the difference goes to
        // the margin and the VAT in the price, the accounts the levelling
        // put it on.
        const qint32 sifra = sifraStavke();
        if (!ok)
            return ishod();
        const Money sada = cenaZaliheStorna(brojReda, sifra);
        if (!sada.isZero() && sada != cenaReda) {
            cenaOriginala = cenaReda;
            cenaReda = sada;
            postavi("Cena", QVariant::fromValue(sada));
        }
    }
    m_taksaIznos = float(zaokruzi(d(kol) * double(m_taksa), 3));
    Money prodVred = cenaReda.multipliedBy(kol);

    // 4. Pieces and piece price of a retail line.
    Money komada;
    Money cenaKom;
    if (maloprodaja()) {
        if (o.CenaKom) {
            const QVariant k = vrednost("Komada");
            const QVariant pk = vrednost("PrCenaKom");
            komada = MojModul::NzBroj(k) == 0 ? kol : novac(MojModul::NzBroj(k));
            cenaKom = MojModul::ZaokruziIznos(pk, 4).isZero() ? cenaReda : MojModul::ZaokruziIznos(pk, 4);
        } else {
            komada = novac(broj("Komada"));
            cenaKom = cenaReda;
        }
    }

    // 5. Net unit price.
    const Money fc = iznos("FakCena");
    const double rabat = broj("Rabat");
    const double zavPr = broj("ZavTrosakPr");
    if (!ok || preskoci)
        return ishod();
    Money neto = !kol.isZero()
                     ? novacNa(d(fc) * d(kol) * (1.0 - rabat / 100.0) / d(kol), racun::decimale(o.FormatNabCena))
                     : novac(d(fc) * (1.0 - rabat / 100.0));

    // 6. A line without a selling price gets one from the purchase price.
    Money radna = cenaReda;
    if (radna.isZero()) {
        radna = maloprodaja() ? novacNa(d(neto) * (1.0 + double(m_stopaTarife) / 100.0), racun::decimale(o.FormatMPCena))
                              : novacNa(d(neto), racun::decimale(o.FormatPrCena));
        postavi("Cena", QVariant::fromValue(radna));
        bezMarze();
        prodVred = radna.multipliedBy(kol);
    }

    // A storno reverses its original at the prices the original moved the
    // goods at: its lines take no price of the stock as it stands now.
    const bool cenePrepisane = storno(qint32(MojModul::NzCeo(rs.value(QStringLiteral("Broj")), m_broj)));
    // To the last decimal its line carries: the invoice price rounded to
    // the decimals shown would move its goods at another purchase price
    // than its original and its pair moved them at.
    if (cenePrepisane && !bNabCeneAlkohol) {
        const Money nabavna = MojModul::ZaokruziIznos(rs.value(QStringLiteral("NabCena")), 4);
        if (!nabavna.isZero())
            neto = nabavna;
    }

    // 7. and 8. A transfer's line takes its purchase price from the location
    // the goods come from (one routine, which the margin shown while the
    // line is typed asks too).
    NabavnaPrenosa prenos;
    if (izDrugogObjekta() && !cenePrepisane) {
        const qint32 sifra = sifraStavke();
        if (!ok)
            return ishod();
        prenos = nabavnaPrenosa(sifra, neto, radna);
    }

    // 7. A selling price not above the purchase price.
    if (radna <= neto) {
        if (prenos.izZalihe) {
            neto = *prenos.izZalihe;
            postavi("FakCena", QVariant::fromValue(neto));
            bezMarze();
        }
        if (cObj && cObj->TipCeneObj == 1 && !app::appState().NazivFirme.startsWith(QLatin1String("MIRTE")))
            radna = neto;
    }

    // 8. Purchase price from the location the goods come from; a price
    // typed over it is not taken, and the user is told so.  What was typed
    // is what the line carried into this write (`fc`): step 7 may have put
    // the sender's stock price into the row since, which nobody typed.
    if (prenos.posiljaoca) {
        neto = *prenos.posiljaoca;
        const Money uRedu = MojModul::ZaokruziIznos(rs.value(QStringLiteral("FakCena")), 4);
        if (neto > Money() && neto != uRedu)
            postavi("FakCena", QVariant::fromValue(neto));
        if (neto > Money() && neto != fc)
            javiNabavnu(QStringLiteral("Nabavna cena u prenosu je prosečna nabavna cena objekta %1"), prenos.objekat,
                        neto, fc);
    }
    // A write-off takes its goods off at the location's own average
    // purchase price, at which its stock and account carry them; another
    // price would leave the location's purchase value apart from its
    // quantity at its price.  A storno keeps its original's.
    if ((m_tip == 108 || m_tip == 128) && !cenePrepisane && conKalk) {
        const qint32 sifra = sifraStavke();
        if (!ok)
            return ishod();
        const Money svoja = goods::cenaPrenosa(*conKalk, m_objekat, sifra);
        const Money uRedu = MojModul::ZaokruziIznos(rs.value(QStringLiteral("FakCena")), 4);
        if (svoja > Money()) {
            neto = svoja;
            if (svoja != uRedu)
                postavi("FakCena", QVariant::fromValue(svoja));
            if (svoja != fc)
                javiNabavnu(QStringLiteral("Nabavna cena otpisa je prosečna nabavna cena objekta %1"), m_objekat,
                            svoja, fc);
        }
    }

    // 9. Wholesale lines sold at their retail price.
    if (!maloprodaja() && o.MPCena) {
        const QVariant mpc = vrednost("MPCena");
        if (!ok)
            return ishod();
        if (!mpc.isNull() && MojModul::ZaokruziIznos(mpc, 4) == radna) {
            postavi("Cena", QVariant::fromValue(neto));
            bezMarze();
        }
    }

    // 10. to 14. VAT, purchase value, dependent cost and the margin.
    MarzaReda r = marzaReda(kol, neto, prodVred, zavPr, double(m_taksaIznos));
    // The VAT in a repriced storno's value is the VAT of its original's
    // value and that of the price change, each rounded as the original and
    // the levelling rounded it: what they put on the VAT account comes off
    // it to the cent, and the margin takes the rest.
    if (cenaOriginala && !r.izlazniPdv.isZero()) {
        const Money deo = cenaOriginala->multipliedBy(kol);
        const Money pdv = novacNa((d(deo) - double(m_taksaIznos)) * double(m_prerRStopa), 2)
                          + novacNa(d(prodVred - deo) * double(m_prerRStopa), 2);
        r.marza += r.izlazniPdv - pdv;
        r.izlazniPdv = pdv;
    }
    if (r.osnovaNula) {
        neuspeh(QStringLiteral("osnovica marže (nabavna vrednost sa zavisnim troškovima) je 0"));
        return ishod();
    }
    if (r.cenaKomadaRadna)
        cenaKom = radna;
    const Money izlazniPdv = r.izlazniPdv;
    const Money zavisni = r.zavisni;
    const Money ulazniPdv = r.ulazniPdv;
    const double spdv = double(m_stopaPdv);
    Money marza = r.marza;
    double marzaPr = r.marzaPr;

    // 15. and 16. Dependent cost per unit and the purchase prices.
    const Money ztJedinica = !kol.isZero() ? novacNa(d(zavisni) / d(kol), 4) : Money();
    Money nabCena;
    Money nCena;
    if (bNabCeneAlkohol) {
        nabCena = novacNa(d(neto) / (1.0 + spdv / 100.0), 4) + ztJedinica;
        nCena = nabCena;
    } else {
        nabCena = neto;
        nCena = neto + ztJedinica;
    }

    // 17. Locations that sell at purchase price.
    if (cObj && (cObj->Tip() == 51 || (cObj->Tip() == 2 && cObj->Hotel && cObj->TipCeneObj == 1))) {
        marza = Money();
        marzaPr = 0;
        setCena(nCena);
        postavi("Cena", QVariant::fromValue(nCena));
        bezMarze();
    }

    // 18. One write of the row.
    postavi("Stopa", QVariant::fromValue(novac(double(m_stopaTarife))));
    postavi("StopaPDV", QVariant::fromValue(novac(spdv)));
    postavi("Republicki", QVariant::fromValue(novac(double(m_stopaR))));
    postavi("Marza", QVariant::fromValue(marza));
    postavi("MarzaPr", marzaPr);
    postavi("r_izn", QVariant::fromValue(izlazniPdv));
    postavi("pdr_izn", QVariant::fromValue(ulazniPdv));
    postavi("ZavTrosak", QVariant::fromValue(ztJedinica));
    postavi("NabCena", QVariant::fromValue(nabCena));
    if (maloprodaja()) {
        postavi("Komada", d(komada));
        postavi("PrCenaKom", QVariant::fromValue(cenaKom));
    }
    postavi("NCena", QVariant::fromValue(nCena));
    if (!ok)
        return ishod();
    if (!rs.update())
        neuspeh(rs.lastError().description);
    return ishod();
}

void Kalkulacija::javiNabavnu(const QString& pravilo, const QString& objekat, Money uzeta, Money otkucana)
{
    // Only a price typed over is worth a word; one the load proposed was
    // already this one, or none.
    if (otkucana.isZero())
        return;
    const auto iznos = [](Money m) { return QString::number(m.toDouble(), 'f', 2).replace(u'.', u','); };
    app::statusText(pravilo.arg(objekat.trimmed()) + QStringLiteral(": %1 (otkucana %2 nije uzeta)")
                                                          .arg(iznos(uzeta), iznos(otkucana)));
}

bool Kalkulacija::izDrugogObjekta() const
{
    // 137 is the sending warehouse's own negative input: its goods leave
    // the document's location, which prices them as a sender does.
    return m_tip == 127 || m_tip == 130 || m_tip == 106 || m_tip == 107 || m_tip == 110 || m_tip == 111
           || m_tip == 137;
}

Kalkulacija::NabavnaPrenosa Kalkulacija::nabavnaPrenosa(qint32 sifra, Money neto, Money radna)
{
    NabavnaPrenosa r;
    if (!m_kArtikal || !izDrugogObjekta())
        return r;
    m_kArtikal->setSifra(sifra);
    // A retail line out of a warehouse or a discount shop priced at or
    // below its purchase price is taken at the sender's stock price.
    if (radna <= neto && (m_tip == 106 || m_tip == 107)) {
        m_kArtikal->Stanje(m_uObjekat);
        r.izZalihe = !m_kArtikal->cena.isZero() ? m_kArtikal->cena : m_kArtikal->ZadnjaNabCena;
    }
    if (!cObj1)
        cObj1 = std::make_unique<master::Objekat>();
    if (cObj1->objekat() != m_uObjekat || !cObj1->ObjekatOk)
        cObj1->setObjekat(m_uObjekat);
    // A transfer out of a warehouse, whatever its type and its price type,
    // brings the goods in at the price its pair takes them off there at,
    // the warehouse's average as its stock stands: the purchase value the
    // one gives up is what the other takes, and a sender kept at selling
    // prices loses on its margin account what its stock's margin loses;
    // its selling price is no purchase price of the receiver.  The goods
    // of a 137 leave the document's own location, and so do those of a 111
    // typed at the shop that gives them; a 111 typed at the warehouse
    // takes them from the shop it names.  A shop's transfer to another
    // shop (110) is given at the prices of its own counterpart costing.
    const bool svoj = m_tip == 137 || (m_tip == 111 && cObj && cObj->Tip() == 3);
    const QString posiljalac = svoj ? m_objekat : m_uObjekat;
    const master::Objekat* objPosiljaoca = svoj ? cObj.get() : cObj1.get();
    const bool izMagacina = objPosiljaoca && (m_tip == 111 || objPosiljaoca->Tip() != 3);
    r.objekat = posiljalac;
    const Money cena = izMagacina && conKalk ? goods::cenaPrenosa(*conKalk, posiljalac, sifra) : Money();
    if (cena > Money())
        r.posiljaoca = cena;
    else if (objPosiljaoca && objPosiljaoca->TipCeneObj == 1)
        r.posiljaoca = m_kArtikal->NabCena(posiljalac, 0);
    return r;
}

Kalkulacija::MarzaReda Kalkulacija::marzaReda(Money kol, Money neto, Money prodVred, double zavPr,
                                              double taksaIznos) const
{
    const auto& o = app::opcije();
    MarzaReda r;

    // 10. Output VAT inside a retail selling value.  A shop's goods taken
    // in by a warehouse (111 typed at the warehouse) come to a stock kept
    // without VAT: their selling value holds none.
    const bool saPdvom = maloprodaja() && !(m_tip == 111 && cObj && cObj->Tip() != 3);
    r.izlazniPdv = saPdvom ? novacNa((d(prodVred) - taksaIznos) * double(m_prerRStopa), 2) : Money();

    // 11. Purchase value and dependent cost.
    r.nabVred = novacNa(d(kol) * d(neto), 2);
    r.zavisni = novac(zavPr * d(r.nabVred) / 100.0);

    // 12. Input VAT.
    const double spdv = double(m_stopaPdv);
    if (m_stopaR == 0) {
        r.ulazniPdv = Money();
    } else if (bNabCeneAlkohol) {
        r.ulazniPdv = novacNa(d(r.nabVred) * spdv / (spdv + 100.0), 2);
    } else if (m_objekat == QLatin1String("1") && app::prekidaci().Pumpa) {
        const Money poJedinici = novac(zaokruzi(double(m_stopa) / 100.0 * d(neto), 8));
        r.ulazniPdv = novacNa(d(poJedinici) * d(kol), 2);
        r.cenaKomadaRadna = true;
    } else {
        r.ulazniPdv = novacNa(d(r.nabVred) * spdv / 100.0, 2);
    }

    // 13. Margin.
    const Money kredit = bNabCeneAlkohol ? r.ulazniPdv.rounded(2, Rounding::HalfEven) : Money();
    const Money taksa = novac(taksaIznos);
    if (saPdvom)
        r.marza = (prodVred - r.izlazniPdv) - (r.nabVred - kredit) - r.zavisni - taksa;
    else if (o.CeneAlkoholMpKalk)
        r.marza = (prodVred - r.ulazniPdv) - (r.nabVred - kredit) - r.zavisni;
    else if (m_datum >= o.DatumPocetkaPdv)
        r.marza = prodVred - (r.nabVred - kredit) - r.zavisni + taksa;
    else
        r.marza = (prodVred - r.ulazniPdv) - (r.nabVred - kredit) - r.zavisni;

    // 14. Margin percentage; below 1 % it counts as none.
    if (!r.nabVred.isZero()) {
        const Money osnova = r.nabVred - kredit + r.zavisni;
        if (osnova.isZero()) {
            r.osnovaNula = true;
            return r;
        }
        r.marzaPr = zaokruzi(d(r.marza) * 100.0 / d(osnova), 2);
        if (std::fabs(r.marzaPr) < 1.0)
            r.marzaPr = 0;
    }
    return r;
}

float Kalkulacija::MarzaPrStavke(double kolicina, Money fakCena, double rabat, double zavPr, Money cena,
                                 double taksa, qint32 sifra)
{
    const auto& o = app::opcije();
    const Money kol = novac(kolicina);
    // As the write reads the line: no margin without a quantity or a
    // selling price, nor at a location selling at purchase prices; the net
    // unit price to the purchase price's decimals.
    if (kol.isZero() || cena.isZero()
        || (cObj && (cObj->Tip() == 51 || (cObj->Tip() == 2 && cObj->Hotel && cObj->TipCeneObj == 1))))
        return 0;
    Money neto = novacNa(d(fakCena) * d(kol) * (1.0 - rabat / 100.0) / d(kol), racun::decimale(o.FormatNabCena));
    // A transfer's line is written at the sender's price whatever was
    // typed: its margin is shown at that price.
    if (sifra > 0 && izDrugogObjekta() && !storno(m_broj))
        neto = nabavnaPrenosa(sifra, neto, cena).neto(neto);
    // The fee amount is held as the single the write holds it in.
    const double taksaIznos = double(float(zaokruzi(d(kol) * double(float(taksa)), 3)));
    const MarzaReda r = marzaReda(kol, neto, cena.multipliedBy(kol), zavPr, taksaIznos);
    return r.osnovaNula ? 0.0f : float(r.marzaPr);
}

float Kalkulacija::MarzaPrZaUpis()
{
    const float izCena = MarzaPr();
    if (m_kolicina == 0 || m_cena.isZero())
        return izCena;
    return MarzaPrStavke(double(m_kolicina), m_fakCena, double(m_rabat), double(m_zavTrosakPr), m_cena,
                         double(m_taksa), m_kArtikal ? m_kArtikal->Sifra() : 0);
}

bool Kalkulacija::osveziStavke()
{
    if (!m_rs || !m_rs->isOpen())
        return false;
    const QString resync = m_rs->resyncCommand();
    const bool ok = m_rs->requery();
    m_rs->setUniqueTable(m_tabela);
    m_rs->setResyncCommand(resync);
    return ok;
}

bool Kalkulacija::UpdateAll(bool bSve, int odgovor) { return UpdateAllSaOdgovorom(bSve, odgovor); }

int Kalkulacija::pitanjePreracuna(ado::Recordset& rs, bool bSve)
{
    const bool superuser = app::prava().PravoSuperuser;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const bool nula = MojModul::ZaokruziIznos(rs.value(QStringLiteral("NabCena")), 4).isZero();
        const bool zasticen = !superuser && MojModul::NzDaNe(rs.value(QStringLiteral("Knjizeno")));
        if ((bSve || nula) && zasticen && (!bSve || !nula))
            return MojModul::PrikaziPoruku(bSve ? kPitanjeSve : kPitanjeProknjizene,
                                           MsgYesNo | MsgQuestion | MsgDefaultButton2, QStringLiteral("Kalkulacija"));
    }
    return kBezPitanja;
}

int Kalkulacija::PitanjePreracuna(bool bSve)
{
    // The same lines UpdateAll reads; when they cannot be read nothing is
    // asked, and the rewrite, reading them again, fails the same way.
    if (!m_rs || !m_rs->isOpen() || m_rs->recordCount() <= 0 || !conKalk || !conKalk->ensureOpen())
        return kBezPitanja;
    qint32 brojKalk = m_broj;
    if (!m_rs->bof() && !m_rs->eof())
        brojKalk = MojModul::NzCeo(m_rs->value(QStringLiteral("Broj")), m_broj);
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("Select * from ") + m_tabela + QStringLiteral(" where broj = ") + QString::number(brojKalk),
                 *conKalk, ado::CursorType::Static, ado::LockType::ReadOnly)) {
        conKalk->clearErrors();
        return kBezPitanja;
    }
    return pitanjePreracuna(rs, bSve);
}

bool Kalkulacija::UpdateAllSaOdgovorom(bool bSve, int odgovor)
{
    m_greska = {};
    if (!m_rs || !m_rs->isOpen() || m_rs->recordCount() <= 0)
        return true;
    // The first line reloads its tariff.
    m_tarifa.clear();
    // No database here keeps the costing procedure: the lines are
    // recomputed here, one by one.
    if (!conKalk || !conKalk->ensureOpen()) {
        postaviGresku(3704, QStringLiteral("Kalkulacija.UpdateAll"), QStringLiteral("Veza sa bazom nije otvorena"));
        return false;
    }
    qint32 brojKalk = m_broj;
    if (!m_rs->bof() && !m_rs->eof())
        brojKalk = MojModul::NzCeo(m_rs->value(QStringLiteral("Broj")), m_broj);
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("Select * from ") + m_tabela + QStringLiteral(" where broj = ") + QString::number(brojKalk),
                 *conKalk, ado::CursorType::Static, ado::LockType::BatchOptimistic)) {
        postaviGresku(rs.lastError().number, QStringLiteral("Kalkulacija.UpdateAll"), rs.lastError().description);
        return false;
    }
    const bool superuser = app::prava().PravoSuperuser;
    auto zasticen = [&] { return !superuser && MojModul::NzDaNe(rs.value(QStringLiteral("Knjizeno"))); };
    auto bezNabavne = [&] { return MojModul::ZaokruziIznos(rs.value(QStringLiteral("NabCena")), 4).isZero(); };
    auto pita = [&](bool nula) { return zasticen() && (!bSve || !nula); };

    // The question about posted lines comes before anything is written.
    if (odgovor == 0)
        odgovor = pitanjePreracuna(rs, bSve);

    ado::Transaction t(*conKalk);
    if (!t.isActive()) {
        postaviGresku(3704, QStringLiteral("Kalkulacija.UpdateAll"), conKalk->lastErrorText());
        return false;
    }
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const bool nula = bezNabavne();
        if (!bSve && !nula)
            continue;
        if (pita(nula) && odgovor != MsgYes)
            continue;
        // A line meant to be rewritten that cannot be ends the run: the
        // lines written before it go back, and the caller is not left to
        // post the costing with that line at its old purchase price.
        QString razlog;
        if (prepisiRed(rs, razlog) == IshodReda::Neuspeh) {
            const QString sifra = MojModul::NzTekst(rs.value(QStringLiteral("Sifra"))).trimmed();
            const QString opis = QStringLiteral("Stavka %1%2 nije preračunata: %3")
                                     .arg(MojModul::NzTekst(rs.value(QStringLiteral("RedBroj"))),
                                          sifra.isEmpty() ? QString() : QStringLiteral(" (artikal %1)").arg(sifra),
                                          razlog);
            rs.cancelBatch();
            const bool svoja = t.ownsTransaction();
            t.rollback();
            if (svoja)
                osveziStavke();
            postaviGresku(GreskaStrukture, QStringLiteral("Kalkulacija.UpdateAll"), opis);
            return false;
        }
    }
    if (rs.pendingCount() > 0 && !rs.updateBatch()) {
        postaviGresku(rs.lastError().number, QStringLiteral("Kalkulacija.UpdateAll"), rs.lastError().description);
        rs.cancelBatch();
        // Inside the caller's transaction the caller rolls back and refreshes.
        const bool svoja = t.ownsTransaction();
        t.rollback();
        if (svoja)
            osveziStavke();
        return false;
    }
    if (!t.commit()) {
        postaviGresku(3704, QStringLiteral("Kalkulacija.UpdateAll"), conKalk->lastErrorText());
        osveziStavke();
        return false;
    }
    rs.close();
    osveziStavke();
    return true;
}

bool Kalkulacija::RasporediZavisneTroskove(Money iznos, Money ostali)
{
    if (!Zbir())
        return false;
    // The lines' net value: what each line's percentage is taken of.
    const Money neto = IznosFaktura0 - IznosRabat;
    IznosZavTr = iznos;
    OstaliTrIznos = ostali;
    if (neto.isZero())
        return setZavTrosakPr0(0);
    return setZavTrosakPr0(float(zaokruzi(d(iznos) / d(neto) * 100.0, 4)));
}

bool Kalkulacija::setZavTrosakPr0(float p)
{
    m_zavTrosakPr0 = p;
    m_greska = {};
    if (!m_rs || !m_rs->isOpen() || !conKalk)
        return true;
    // The percentage with four decimals and a point, whatever the locale.
    const QString zaglavlje = QStringLiteral("Update ") + m_tabela + QStringLiteral("0 set IznosZtr = ")
                              + QString::number(zaokruzi(double(p), 4), 'f', 4) + QStringLiteral(" where Broj = ")
                              + QString::number(m_broj);
    if (m_rs->recordCount() <= 0) {
        if (!conKalk->execute(zaglavlje)) {
            postaviGresku(3704, QStringLiteral("Kalkulacija.ZavTrosakPr0"), conKalk->lastErrorText());
            return false;
        }
        return true;
    }
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("Select * from ") + m_tabela + QStringLiteral(" where broj = ") + QString::number(m_broj),
                 *conKalk, ado::CursorType::Static, ado::LockType::BatchOptimistic)) {
        postaviGresku(rs.lastError().number, QStringLiteral("Kalkulacija.ZavTrosakPr0"), rs.lastError().description);
        return false;
    }
    // Every line loses its purchase price here, so the recompute would ask
    // about each posted one: asked once, before anything is written.
    int odgovor = kBezPitanja;
    if (!app::prava().PravoSuperuser) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (MojModul::NzDaNe(rs.value(QStringLiteral("Knjizeno")))) {
                odgovor = MojModul::PrikaziPoruku(kPitanjeProknjizene, MsgYesNo | MsgQuestion | MsgDefaultButton2,
                                                  QStringLiteral("Kalkulacija"));
                break;
            }
    }

    ado::Transaction t(*conKalk);
    auto neuspeh = [&](qint64 broj, const QString& opis) {
        postaviGresku(broj, QStringLiteral("Kalkulacija.ZavTrosakPr0"), opis);
        rs.cancelBatch();
        t.rollback();
        osveziStavke();
        return false;
    };
    if (!t.isActive())
        return neuspeh(3704, conKalk->lastErrorText());
    const double razlika = std::fabs(d(IznosZavTr - OstaliTrIznos));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        bool ok = rs.setValue(QStringLiteral("NabCena"), QVariant::fromValue(Money()));
        if (!bUvoznaKalk) {
            ok = ok && rs.setValue(QStringLiteral("ZavTrosakPr"), double(p));
        } else {
            const double kol = MojModul::NzBroj(rs.value(QStringLiteral("Kolicina")));
            const double fc = MojModul::NzBroj(rs.value(QStringLiteral("FakCena")));
            const double rabat = MojModul::NzBroj(rs.value(QStringLiteral("Rabat")));
            const Money osnova = novacNa(kol * fc * (1.0 - rabat / 100.0), 4);
            Money svoji;
            for (const char* c : {"Prevoz", "Akciza", "Carina", "Carina1", "Prelevman"})
                svoji += MojModul::ZaokruziIznos(rs.value(QLatin1String(c)), 2);
            if (svoji.isZero()) {
                ok = ok && rs.setValue(QStringLiteral("ZavTrosakPr"), double(p));
            } else if (razlika > 0.05) {
                if (IznosFaktura0.isZero() || osnova.isZero()) {
                    const QString opis = QStringLiteral("Raspodela zavisnih troškova nije moguća: ")
                                         + (IznosFaktura0.isZero() ? QStringLiteral("iznos fakture je 0.")
                                                                   : QStringLiteral("osnovica stavke je 0."));
                    // Reported once the transaction is rolled back.
                    neuspeh(GreskaDeljenjaNulom, opis);
                    MojModul::PrijaviGresku(QStringLiteral("Kalkulacija.ZavTrosakPr0"), int(GreskaDeljenjaNulom), opis,
                                            true, true);
                    return false;
                }
                const Money ostaliPr = novacNa(d(OstaliTrIznos) / d(IznosFaktura0) * 100.0, 4);
                const float svojiPr = float(zaokruzi(d(svoji) / d(osnova) * 100.0, 4));
                ok = ok && rs.setValue(QStringLiteral("ZavTrosakPr"), double(svojiPr) + d(ostaliPr))
                     && rs.setValue(QStringLiteral("OstaliTr_Pr"), d(ostaliPr))
                     && rs.setValue(QStringLiteral("OstaliTr"), QVariant::fromValue(novac(d(osnova) * d(ostaliPr) / 100.0)));
                m_zavTrosakPr = svojiPr;
                m_ostaliTrPr = ostaliPr;
            }
        }
        if (!ok || !rs.update())
            return neuspeh(rs.lastError().number, rs.lastError().description);
    }
    if (rs.pendingCount() > 0 && !rs.updateBatch())
        return neuspeh(rs.lastError().number, rs.lastError().description);
    rs.close();
    if (!conKalk->execute(zaglavlje))
        return neuspeh(3704, conKalk->lastErrorText());
    osveziStavke();
    if (!UpdateAllSaOdgovorom(false, odgovor)) {
        const GreskaKalkulacije g = m_greska;
        neuspeh(g.broj, g.opis);
        return false;
    }
    if (!t.commit())
        return neuspeh(3704, conKalk->lastErrorText());
    return true;
}

} // namespace vrk::costing

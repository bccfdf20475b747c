// Loading an article into the current line: the line is cleared (the
// discount and the input-VAT rate of the previous line stay), the article's
// tariff, fee, customs rate and grams are copied, and the first prices come
// from its stock at the costing's location or, for transfers, at the location
// the goods come from.
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KalkulacijaRacun.h"

#include "core/settings/Opcije.h"
#include "goods/posting/UlazKojiSkida.h"
#include "goods/posting/clsRobno.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"

namespace vrk::costing {

using racun::d;
using racun::novacNa;

void Kalkulacija::setArtikal(const QString& a)
{
    m_artikal = a;
    OcistiStavku();
    if (!m_kArtikal)
        m_kArtikal = master::napraviCArtikal();
    if (!m_kArtikal)
        return;
    if (m_kArtikal->Artikal() != a)
        m_kArtikal->setArtikal(a);
    if (!a.isEmpty()) {
        UcitajArtikal();
        return;
    }
    m_stopa = 0;
    m_grama = 0;
    m_komada = 0;
    m_tarifa = QStringLiteral("0");
    m_naziv.clear();
    m_jm = QStringLiteral("KOM");
}

void Kalkulacija::setSifra(qint32 n)
{
    m_sifra = n;
    OcistiStavku();
    if (!m_kArtikal)
        m_kArtikal = master::cArtikal();
    if (!m_kArtikal)
        return;
    m_kArtikal->setSifra(n);
    if (n != 0) {
        UcitajArtikal();
        return;
    }
    m_stopa = 0;
    m_grama = 0;
    m_tarifa = QStringLiteral("0");
    m_naziv.clear();
    m_jm = QStringLiteral("KOM");
}

void Kalkulacija::setTarifa(const QString& t)
{
    m_tarifa = t;
    if (!m_kArtikal)
        return;
    m_kArtikal->setTarifa(t);
    m_stopa = m_kArtikal->StopaZb();
    m_stopaTarife = m_stopa;
    m_prerStopa = m_kArtikal->PrerStopa();
    m_prerRStopa = m_kArtikal->PrerRStopa();
    m_stopaR = m_kArtikal->StopaR();
    m_fazni = m_kArtikal->Fazni();
}

void Kalkulacija::OcistiStavku()
{
    m_marzaPr = 0;
    m_nabCena = Money();
    m_cena = Money();
    m_grama = 0;
    m_komada = 0;
    m_prCenaKom = Money();
    m_zavTrosakPr = m_zavTrosakPr0;
    m_zavTrosak = Money();
    m_fakCena = Money();
    m_kolicina = 0;
    m_taksa = 0;
    m_carina = m_carinaPr = m_carina1 = m_carina1Pr = Money();
    m_prevoz = m_prevozPr = m_prelevman = m_prelevman1 = Money();
    m_ostaliTr = m_ostaliTrPr = m_akciza = m_akcizaPr = Money();
    U_ProdCena = Money();
    U_Zalihe = 0;
    Zalihe = 0;
}

Money Kalkulacija::cenaPrenosa() const
{
    return conKalk && m_kArtikal ? goods::cenaPrenosa(*conKalk, m_uObjekat, m_kArtikal->Sifra()) : Money();
}

Money Kalkulacija::cenaZalihePrijema(qint32 sifra) const
{
    if (!conKalk || !cObj || cObj->TipCeneObj != 0 || cObj->Tip() == 3 || cObj->Tip() == 5)
        return Money();
    const QVariant protokol =
        conKalk->scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = ?").arg(m_tabela + u'0'), {m_broj});
    conKalk->clearErrors();
    return goods::cenaZalihePrijema(*conKalk, m_objekat, sifra, MojModul::NzCeo(protokol));
}

Money Kalkulacija::prodajnaPrijemaPoNabavnim(qint32 sifra) const
{
    if (!conKalk || !cObj || cObj->TipCeneObj != 1 || cObj->Tip() == 3 || cObj->Tip() == 5)
        return Money();
    const QVariant cena = conKalk->scalar(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = ? AND Sifra = ?"),
                                          {m_objekat, sifra});
    conKalk->clearErrors();
    return MojModul::NzIznos(cena);
}

Money Kalkulacija::cenaZaliheStorna(qint32 broj, qint32 sifra) const
{
    if (!conKalk || !cObj || cObj->Tip() == 5 || (cObj->Tip() != 3 && cObj->TipCeneObj != 0))
        return Money();
    // A shop priced by the piece keeps the piece's price in its stock, not
    // the line's unit price.
    if (maloprodaja() && app::opcije().CenaKom)
        return Money();
    const QVariant protokol =
        conKalk->scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = ?").arg(m_tabela + u'0'), {broj});
    conKalk->clearErrors();
    return goods::cenaZalihePrijema(*conKalk, m_objekat, sifra, MojModul::NzCeo(protokol));
}

void Kalkulacija::UcitajArtikal()
{
    master::clsArtikal& a = *m_kArtikal;
    m_stopa = a.StopaZb();
    m_tarifa = a.Tarifa();
    // The line's tariff's rates, as a tariff set on the line gives them:
    // a write of the line (and the margin it stores) reads them.
    m_stopaTarife = m_stopa;
    m_prerStopa = a.PrerStopa();
    m_prerRStopa = a.PrerRStopa();
    m_stopaR = a.StopaR();
    m_naziv = a.NazivArtikla;
    m_jm = a.JM();
    m_fazni = a.Fazni();
    m_taksa = a.Taksa();
    m_fakCena = Money();
    m_cena = Money();
    m_carinaPr = racun::novac(double(a.Carina()));
    m_grama = a.Grama();

    if (!cObj || !cObj->Kartice)
        return;
    const bool mp = app::opcije().MPCena;
    const bool prenos = m_tip == 106 || m_tip == 107 || m_tip == 110;
    const bool izDrugog = m_tip == 127 || m_tip == 130;
    // The item's working location is shared with the whole program.
    if (a.Objekat() != m_objekat)
        a.setObjekat(m_objekat);
    // A write-off takes its goods off at the location's own purchase price,
    // the average its stock and account carry, not at the item's last
    // invoice price, which may belong to another location's receipt, nor
    // at a walk of its card, which counts a stornoed input and its storno
    // at two prices.  A return to the supplier proposes the same: the
    // goods go back at what the location paid for them; a credit note at
    // another price is typed over it, and taken.
    const bool svojaNabavna = goods::skidaSaZaliha(m_tip);
    if (a.Stanje()) {
        if (svojaNabavna) {
            const Money nabavna = conKalk ? goods::cenaPrenosa(*conKalk, m_objekat, a.Sifra()) : Money();
            m_fakCena = nabavna > Money() ? nabavna : a.FakCena;
        } else if (!prenos && !izDrugog) {
            // A 137 gives its own goods away, at the average purchase price
            // they stand at here (its selling price is no purchase price).
            const Money svoja = m_tip == 137 && conKalk ? goods::cenaPrenosa(*conKalk, m_objekat, a.Sifra()) : Money();
            m_fakCena = m_tip != 137         ? a.FakCena
                        : svoja > Money()    ? svoja
                        : cObj->TipCeneObj == 1 ? a.NabCena(m_objekat, 0)
                                                : a.cena;
        }
        if (!a.cena.isZero() && m_cena.isZero())
            setCena(a.cena);
        Zalihe = a.Zalihe;
    } else {
        m_fakCena = a.FakCena;
        setCena(m_tip == 110 ? a.cena : Money());
    }

    const qint32 tipDrugog = cObj1 ? cObj1->Tip() : 0;
    const bool drugiNabavne = cObj1 && cObj1->TipCeneObj == 1;
    auto bezPdva = [&](Money c) { return novacNa(d(c) / (1.0 + double(a.StopaZb()) / 100.0), 3); };
    if (prenos) {
        if (a.Stanje(m_uObjekat)) {
            if (tipDrugog == 3) {
                m_fakCena = a.ZadnjaNabCena;
                if (mp)
                    setCena(!a.MpCena.isZero() ? a.MpCena : a.cena);
            } else {
                // Out of a warehouse, whatever its price type, at the
                // price its pair takes them off there at.
                const Money prosek = cenaPrenosa();
                m_fakCena = prosek > Money() ? prosek
                            : drugiNabavne   ? a.NabCena(m_uObjekat, 0)
                                             : (a.CenovnikSaPdv() ? bezPdva(a.cena) : a.cena);
                if (mp)
                    setCena(a.MpCena);
            }
            if (m_cena.isZero() && !a.cena.isZero())
                setCena(a.cena);
            U_Zalihe = a.Zalihe;
            U_ProdCena = a.CenovnikSaPdv() ? bezPdva(a.cena) : a.PrCena;
        } else {
            m_fakCena = drugiNabavne ? a.NabCena(QString(), 0) : a.FakCena;
            if (cObj->Tip() == 3 && mp)
                setCena(a.MpCena);
            U_Zalihe = 0;
            U_ProdCena = a.cena;
        }
        return;
    }
    if (izDrugog) {
        if (a.Stanje(m_uObjekat)) {
            const Money prosek = m_tip == 127 || (m_tip == 130 && tipDrugog != 3) ? cenaPrenosa() : Money();
            m_fakCena = prosek > Money() ? prosek : drugiNabavne ? a.NabCena(m_uObjekat, 0) : a.cena;
            // Into a warehouse kept at selling prices that holds the item
            // already, at the price it keeps it at: the sender's price
            // would reprice what it held, outside its books.  One kept at
            // purchase prices keeps the selling price it sells the item at
            // (its stock stands at the purchase value the goods bring): a
            // transfer in moves goods, not its prices.
            Money svoja = cenaZalihePrijema(a.Sifra());
            if (svoja.isZero())
                svoja = prodajnaPrijemaPoNabavnim(a.Sifra());
            if (!svoja.isZero())
                setCena(svoja);
            else if (m_cena != a.cena)
                setCena(a.cena);
            U_Zalihe = a.Zalihe;
            U_ProdCena = a.cena;
        } else {
            m_fakCena = Money();
            U_Zalihe = 0;
            U_ProdCena = a.cena;
        }
    }
}

} // namespace vrk::costing

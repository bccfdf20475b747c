#include "commercial/receiving/PrijemKalkulacija.h"

#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "costing/engine/KalkWizardUpis.h"
#include "costing/engine/Kalkulacija.h"
#include "db/Formatiranje.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "master/items/ArtikalPomoc.h"
#include "master/items/clsArtikal.h"
#include "master/locations/ProveraObjekta.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

namespace vrk::commercial::prijem {

namespace prijem_kalkulacija {

constexpr qint32 kPromena = 105;

// A receipt line with what the costing needs of its item: the item's
// tariff and price in the master, and the location's stock row.
struct Stavka
{
    qint32 sifra = 0;
    QVariant kolicina, cena, rabat;
    bool uSifarniku = false;
    QString tarifa;
    QVariant cenaArtikla;
    bool imaStanje = false;
    QVariant cenaStanja;
};

IshodKalkPrijema odbij(const QString& razlog)
{
    IshodKalkPrijema i;
    i.greska = razlog;
    return i;
}

} // namespace prijem_kalkulacija

std::optional<QString> sledeciDokumentKalk(const QString& najveci, const QString& prefiks)
{
    if (najveci.trimmed().isEmpty())
        return prefiks + QStringLiteral("0001");
    const QString brojac = najveci.right(4);
    bool broj = false;
    const int n = brojac.toInt(&broj);
    if (brojac.size() != 4 || !broj || n < 0)
        return std::nullopt;
    return najveci.left(3) + (QStringLiteral("0000") + QString::number(n + 1)).right(4);
}

KalkulacijaPrijema::KalkulacijaPrijema(ado::Connection& con, qint32 prijemId) : m_con(con), m_prijemId(prijemId) {}

std::optional<QString> KalkulacijaPrijema::postojeca()
{
    QSqlQuery q;
    if (!m_con.select(q, QStringLiteral("SELECT k.Dokument FROM KalkMP0 k INNER JOIN Prijem p ON k.Objekat = p.Objekat "
                                        "WHERE p.PrijemID = ? AND k.Promena = ? AND k.Opis = ? ORDER BY k.Broj DESC"),
                      {m_prijemId, prijem_kalkulacija::kPromena, QString::number(m_prijemId)}))
        return std::nullopt;
    return q.next() ? MojModul::NzTekst(q.value(0)).trimmed() : QString();
}

IshodKalkPrijema KalkulacijaPrijema::napravi(qint16 operater, const std::function<bool()>& obrisiStavke)
{
    using namespace prijem_kalkulacija;
    QSqlQuery h;
    if (!m_con.select(h, QStringLiteral("SELECT Partner, Objekat, Datum, BrFakture, Iznos FROM Prijem WHERE PrijemID = ?"),
                      {m_prijemId}))
        return odbij(m_con.lastErrorText());
    if (!h.next())
        return odbij(QStringLiteral("Prijemnica %1 ne postoji.").arg(m_prijemId));
    const QString partner = MojModul::NzTekst(h.value(0)).trimmed();
    const QString objekatUnet = MojModul::NzTekst(h.value(1));
    const QDate datum = h.value(2).toDate();
    const QString brFakture = MojModul::NzTekst(h.value(3));
    const Money iznos = MojModul::NzIznos(h.value(4));
    h.finish();
    if (partner.isEmpty())
        return odbij(QStringLiteral("Nije uneta šifra dobavljača"));
    QString objekat, poruka;
    if (!master::proveriObjekat(m_con, objekatUnet, &poruka, &objekat))
        return odbij(poruka);

    QList<Stavka> stavke;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT s.Sifra, s.Kolicina, s.Cena, s.Rabat, a.Sifra, a.Tarifa, a.Cena, "
                                            "st.Sifra, st.Cena FROM PrijemSt s LEFT JOIN Artikli a ON a.Sifra = s.Sifra "
                                            "LEFT JOIN Stanje st ON st.Objekat = ? AND st.Sifra = s.Sifra "
                                            "WHERE s.PrijemID = ? ORDER BY s.PrijemStID"),
                          {objekat, m_prijemId}))
            return odbij(m_con.lastErrorText());
        while (q.next())
            stavke << Stavka{MojModul::NzCeo(q.value(0)), q.value(1),
                             q.value(2),                  q.value(3),
                             !q.value(4).isNull(),        MojModul::NzTekst(q.value(5)),
                             q.value(6),                  !q.value(7).isNull(),
                             q.value(8)};
    }
    if (stavke.isEmpty())
        return odbij(QStringLiteral("Prijemnica nema stavki."));
    for (const Stavka& s : std::as_const(stavke))
        if (!s.uSifarniku)
            return odbij(QStringLiteral("Artikal %1 ne postoji u šifarniku artikala.").arg(s.sifra));

    // The costing engine on the receipt's day: the program's rates and the
    // item object's day follow it.
    costing::GreskaKalkulacije greska;
    std::unique_ptr<costing::Kalkulacija> k = costing::Kalkulacija::napravi(&greska);
    if (!k)
        return odbij(greska.opis);
    k->setTip(kPromena);
    k->conKalk = &m_con;
    k->setObjekat(objekat);
    k->setDatum(datum);
    k->odrediStrukturu();

    // The lines as the writer takes them, read with the lines above: the
    // item's tariff and total rate, the rates of each tariff read once
    // through the item object on the receipt's day; the price at the
    // location, the stock row's to the location's price decimals or, with
    // none (or none above 0), the master's, as the item object gives it.
    // Under a price list the item object gives each line's price itself.
    costing::RedoviStavki redovi;
    {
        master::clsArtikal* item = master::napraviCArtikal();
        if (!item)
            return odbij(QStringLiteral("Nemoguce otvaranje tabele artikala"));
        master::clsArtikal& artikal = *item;
        artikal.setObjekat(objekat);
        artikal.mDod = datum;
        // The object loads a tariff's rates only when its code changes, so
        // it lets go of the one it holds first.
        artikal.setSifra(0);
        QHash<QString, std::pair<QString, QVariant>> tarife;
        for (const Stavka& s : std::as_const(stavke))
            if (!tarife.contains(s.tarifa)) {
                artikal.setTarifa(s.tarifa);
                tarife.insert(s.tarifa, {artikal.Tarifa(), QVariant::fromValue(Money::fromDouble(double(artikal.StopaZb())))});
            }
        const QString format = artikal.TipObjekta() == 3 ? app::opcije().FormatMPCena : app::opcije().FormatPrCena;
        const int decimale = MojModul::DajBrojDecimala(format.isEmpty() ? QStringLiteral("#,##0.00") : format);
        for (const Stavka& s : std::as_const(stavke)) {
            Money cena;
            if (artikal.Cenovnik())
                artikal.setSifra(s.sifra);
            // An item the object does not hold (one not active) has no list price.
            if (artikal.Cenovnik() && artikal.Sifra() == s.sifra) {
                artikal.Stanje();
                cena = artikal.cena;
            } else {
                if (s.imaStanje)
                    cena = MojModul::ZaokruziIznos(master::artikal::uNovac(s.cenaStanja), decimale);
                if (cena.isZero())
                    cena = master::artikal::uNovac(s.cenaArtikla);
            }
            const auto& [tarifa, stopa] = tarife.value(s.tarifa);
            QVariantList red(14);
            red[0] = QString::number(s.sifra);
            red[2] = s.kolicina;
            red[3] = QVariant::fromValue(MojModul::NzIznos(s.cena));
            red[4] = QVariant::fromValue(MojModul::NzIznos(s.rabat));
            red[5] = QVariant::fromValue(cena);
            red[6] = red[5];
            red[7] = s.sifra;
            red[8] = tarifa;
            red[9] = stopa;
            red[11] = s.kolicina;
            red[12] = 0;
            redovi << red;
        }
        // The object stands on no item, its rates those of no tariff.
        artikal.setSifra(0);
    }

    // Leftover lines under the next costing's number are asked about before
    // the transaction begins, so that nobody waits on the numbering lock
    // while the user answers; lines that appear only under the lock stay.
    bool obrisati = false;
    if (obrisiStavke) {
        const qint32 naredni = MojModul::NzCeo(m_con.scalar(QStringLiteral("SELECT MAX(Broj) FROM KalkMP0"))) + 1;
        const QVariant zaostale = m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = ?"), {naredni});
        m_con.clearErrors();
        obrisati = zaostale.isValid() && zaostale.toInt() > 0 && obrisiStavke();
    }
    ado::Transaction t(m_con);
    if (!t.isActive() || !db::lockNumbering(m_con))
        return odbij(m_con.lastErrorText());
    const QVariant najveci = m_con.scalar(
        QStringLiteral("SELECT MAX(Dokument) FROM KalkMP0 WHERE Objekat = ? AND Promena = ?"), {objekat, kPromena});
    const QVariant prefiks =
        m_con.scalar(QStringLiteral("SELECT COALESCE((SELECT MAX(Prefiks) FROM VrstePromena WHERE Promena = ?), '')"), {kPromena});
    if (!najveci.isValid() || !prefiks.isValid())
        return odbij(m_con.lastErrorText());
    std::optional<QString> dokument = sledeciDokumentKalk(MojModul::NzTekst(najveci).trimmed(),
                                                          MojModul::NzTekst(prefiks).trimmed().isEmpty()
                                                              ? QStringLiteral("KMP")
                                                              : MojModul::NzTekst(prefiks).trimmed().left(3));
    if (!dokument)
        return odbij(QStringLiteral("Broj kalkulacije %1 se ne može nastaviti.").arg(MojModul::NzTekst(najveci)));
    // A number another costing of the location took meanwhile moves on.
    for (int pokusaj = 0; pokusaj < 10000; ++pokusaj) {
        const QVariant zauzet = m_con.scalar(
            QStringLiteral("SELECT COUNT(*) FROM KalkMP0 WHERE Objekat = ? AND Dokument = ?"), {objekat, *dokument});
        if (!zauzet.isValid())
            return odbij(m_con.lastErrorText());
        if (zauzet.toInt() == 0)
            break;
        dokument = sledeciDokumentKalk(*dokument, QString());
        if (!dokument)
            return odbij(QStringLiteral("Broj kalkulacije se ne može odrediti."));
    }
    const qint32 sledeci = MojModul::NzCeo(m_con.scalar(QStringLiteral("SELECT MAX(Broj) FROM KalkMP0"))) + 1;
    const QVariant ostale = m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = ?"), {sledeci});
    if (!ostale.isValid())
        return odbij(m_con.lastErrorText());
    if (ostale.toInt() > 0 && obrisati
        && !m_con.execute(QStringLiteral("DELETE FROM KalkMP WHERE Broj = ?"), {sledeci}))
        return odbij(m_con.lastErrorText());

    costing::KreiranjeKalk pisac(m_con, true, kPromena);
    pisac.operater = operater;
    pisac.opis = QString::number(m_prijemId);
    pisac.operaterUZaglavlju = true;
    pisac.republicki = true;
    pisac.odbijenaStavkaObara = true;
    pisac.zavisniTrosakNula = true;
    // Paid by the supplier's invoice, the editor's first way of payment.
    pisac.placanje = 1;
    costing::ZaglavljeKalk z;
    z.dokument = *dokument;
    z.objekat = objekat;
    const QString dan = datum.toString(QStringLiteral("dd.MM.yyyy"));
    z.datum = dan;
    z.dospece = dan;
    z.datumFakture = dan;
    z.partner = partner;
    z.brFakture = brFakture;
    z.iznos = iznos.toString(4);
    z.iznosPdv = QStringLiteral("0");
    z.iznosPdv2 = QStringLiteral("0");
    z.tipUPdv = 1;
    z.tipKPdv = 1;
    // The rates of the day in the header, as the editor's new costing has them.
    if (app::opcije().PdvAktivan) {
        z.stopaPdv = app::opcije().Stopa;
        z.stopaPdv2 = app::opcije().Stopa2;
        z.stopaPdv3 = app::opcije().Stopa3;
    }
    pisac.godina = app::appState().Godina;
    const costing::IshodKalk upis = pisac.upisi(z, redovi, 9, 0);
    if (!upis.upisano)
        return odbij(upis.greska.isEmpty() ? m_con.lastErrorText() : upis.greska);

    if (!k->setBroj(upis.broj))
        return odbij(k->greska().opis);
    if (!k->UpdateAll(true))
        return odbij(k->greska().opis.isEmpty() ? m_con.lastErrorText() : k->greska().opis);
    // The header takes the recomputed lines' input VAT, as leaving the lines
    // fills a header without it (the terminal sends no VAT, and the input
    // VAT book reads it from the header), and their amount when the
    // receipt came without one.
    if (!k->Zbir(upis.broj))
        return odbij(k->greska().opis);
    if (!m_con.execute(QStringLiteral("UPDATE KalkMP0 SET Iznos = ?, IznosPDV = ?, IznosPDV2 = ?, IznosPDV3 = ? "
                                      "WHERE Broj = ?"),
                       {QVariant::fromValue(iznos.isZero() ? k->IznosFaktura.rounded(2, Rounding::HalfEven) : iznos),
                        QVariant::fromValue(k->IznosPorezDob), QVariant::fromValue(k->IznosPorezDob2),
                        QVariant::fromValue(k->IznosPorezDob3), upis.broj}))
        return odbij(m_con.lastErrorText());
    k.reset();
    if (!m_con.execute(QStringLiteral("UPDATE Prijem SET Status = 9, Kalkulacija = ? WHERE PrijemID = ?"),
                       {*dokument, m_prijemId})
        || !t.commit())
        return odbij(m_con.lastErrorText());
    IshodKalkPrijema ishod;
    ishod.upisano = true;
    ishod.dokument = *dokument;
    ishod.broj = upis.broj;
    return ishod;
}

} // namespace vrk::commercial::prijem

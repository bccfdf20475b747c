#include "commercial/receiving/KalkulacijaNajave.h"

#include "core/settings/Opcije.h"
#include "core/util/StopaPdv.h"
#include "costing/engine/IzlazIzStavki.h"
#include "costing/engine/KalkWizardUpis.h"
#include "costing/engine/Kalkulacija.h"
#include "db/NumberingLock.h"
#include "master/items/clsArtikal.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>

namespace vrk::commercial::najava {

namespace kalkulacija_najave {

constexpr auto odbij = &IshodNajave::neuspeh;

// A line's two discounts as the one the costing line carries: they add up,
// as everywhere the extra discount is counted.
Money ukupanRabat(const StavkaNajave& s)
{
    return s.rabat + s.rabatEx;
}

// The header's amounts from its recomputed lines: the invoice's amount when
// the announcement gave none, the input VAT by rate always.
bool iznosiZaglavlja(ado::Connection& baza, const costing::Kalkulacija& k, qint32 brojKalk, bool interni,
                     bool iznosNajave, QString* greska)
{
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT * FROM Kalk0 WHERE Broj = ?"), baza, ado::CursorType::Static,
                 ado::LockType::Optimistic, {brojKalk})
        || rs.eof()) {
        *greska = baza.lastErrorText();
        return false;
    }
    costing::ZaglavljeStavki z = costing::ProcitajZaglavljeStavki(rs);
    z.Iznos = QVariant::fromValue(Money());
    costing::IshodIzlaza ishod = costing::IzlazIzStavki(z, k, interni);
    if (iznosNajave)
        ishod.izmene.removeIf([](const QPair<QString, QVariant>& p) { return p.first == QLatin1String("Iznos"); });
    if (costing::UpisiZaglavljeStavki(rs, ishod))
        return true;
    *greska = baza.lastErrorText();
    return false;
}

} // namespace kalkulacija_najave

QString oznakaKalkulacije(qint32 broj)
{
    return QStringLiteral("Najava ") + QString::number(broj);
}

IshodNajave napraviKalkulaciju(ado::Connection& prs, ado::Connection& baza, qint32 broj, const QString& dokumentUnet,
                               qint32 promena, qint16 operater)
{
    using namespace kalkulacija_najave;
    if (promena != 125 && promena != 127)
        return odbij(QStringLiteral("Vrsta %1 nije kalkulacija po najavi.").arg(promena));
    Najava n;
    QString greska;
    if (!najavaZaDokument(prs, baza, broj, QStringLiteral("Nije uneta šifra partnera"), n, &greska))
        return odbij(greska);
    const QString& objekat = n.objekat;
    const QList<StavkaNajave>& primljene = n.stavke;

    // The costing made from this announcement before, by its mark.
    const QString oznaka = oznakaKalkulacije(broj);
    qint32 raniji = 0;
    QString dokument = dokumentUnet.trimmed().left(10);
    {
        QSqlQuery q;
        if (!baza.select(q, QStringLiteral("SELECT Broj, Dokument, Protokol, Knjizeno FROM Kalk0 WHERE Opis = ? "
                                           "ORDER BY Broj"),
                         {oznaka}))
            return odbij(baza.lastErrorText());
        if (q.next()) {
            raniji = q.value(0).toInt();
            dokument = MojModul::NzTekst(q.value(1)).trimmed();
            if (MojModul::NzCeo(q.value(2)) != 0 || MojModul::NzDaNe(q.value(3)))
                return odbij(QStringLiteral("Kalkulacija %1 po najavi %2 je proknjižena i ne pravi se ponovo.")
                                 .arg(dokument)
                                 .arg(broj));
        }
    }
    if (dokument.isEmpty())
        return odbij(QStringLiteral("Nije unet broj kalkulacije."));
    const QDate danas = QDate::currentDate();

    // The lines as the writer takes them: the announcement's price as the
    // supplier's, the item's tariff with its rate of the day and its price
    // at the warehouse, as the editor fills a line typed in.
    const costing::RasporedStavki r{false};
    costing::RedoviStavki redovi;
    {
        master::clsArtikal* artikal = master::napraviCArtikal();
        if (!artikal)
            return odbij(QStringLiteral("Nemoguce otvaranje tabele artikala"));
        artikal->setObjekat(objekat);
        for (const StavkaNajave& s : std::as_const(primljene)) {
            artikal->setSifra(s.sifra);
            artikal->Stanje();
            bool ok = true;
            const Money stopa = Module1::DajStopuPdv(artikal->Tarifa(), QDateTime(danas, QTime()), &ok);
            if (!ok)
                return odbij(QStringLiteral("Stopa tarife %1 nije pročitana.").arg(artikal->Tarifa()));
            QVariantList red(11);
            red[0] = QString::number(s.sifra);
            red[r.kolicina()] = s.kolicina.toDouble();
            red[r.fakCena()] = QVariant::fromValue(s.cena);
            red[r.rabat()] = ukupanRabat(s).toDouble();
            red[r.cena()] = QVariant::fromValue(artikal->cena);
            red[r.sifra()] = s.sifra;
            red[r.tarifa()] = artikal->Tarifa();
            red[r.stopa()] = QVariant::fromValue(stopa);
            redovi << red;
        }
    }
    const bool interni = costing::interniPartner(n.partner);

    IshodNajave ishod;
    {
        ado::Transaction t(baza);
        if (!t.isActive() || !db::lockNumbering(baza))
            return odbij(baza.lastErrorText());
        const QVariant zauzet = baza.scalar(
            QStringLiteral("SELECT COUNT(*) FROM Kalk0 WHERE Promena = ? AND Objekat = ? AND Dokument = ? AND Broj <> ?"),
            {promena, objekat, dokument, raniji});
        if (!zauzet.isValid())
            return odbij(baza.lastErrorText());
        if (zauzet.toInt() > 0)
            return odbij(QStringLiteral("Kalkulacija broj %1 već postoji.").arg(dokument));
        // Made again: the unposted costing gives way to the new one of its number.
        if (raniji
            && (!baza.execute(QStringLiteral("DELETE FROM Kalk WHERE Broj = ?"), {raniji})
                || !baza.execute(QStringLiteral("DELETE FROM Kalk0 WHERE Broj = ?"), {raniji})))
            return odbij(baza.lastErrorText());

        costing::KreiranjeKalk pisac(baza, false, promena);
        pisac.operater = operater;
        pisac.opis = oznaka;
        pisac.operaterUZaglavlju = true;
        // The lines carry their rate as the tax the input VAT is reckoned
        // at, and a dependent cost of none so that the recomputation below
        // reckons it: without both the costing posts no input VAT.
        pisac.republicki = true;
        pisac.zavisniTrosakNula = true;
        pisac.odbijenaStavkaObara = true;
        pisac.godina = QString::number(danas.year());
        costing::ZaglavljeKalk z;
        z.dokument = dokument;
        z.objekat = objekat;
        z.datum = z.dospece = danas.toString(QStringLiteral("dd.MM.yyyy"));
        z.datumFakture = n.datumFakture.isValid() ? n.datumFakture.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        z.partner = n.partner;
        z.brFakture = n.brFakture;
        z.iznos = n.iznos.toString(4);
        z.iznosPdv = z.iznosPdv2 = QStringLiteral("0");
        z.tipUPdv = z.tipKPdv = 1;
        // The rates of the VAT columns as the costing editor fills a new
        // header: the input VAT book reckons each rate's base from them.
        if (!interni && app::opcije().PdvAktivan) {
            z.stopaPdv = app::opcije().Stopa;
            z.stopaPdv2 = app::opcije().Stopa2;
            z.stopaPdv3 = app::opcije().Stopa3;
        }
        const costing::IshodKalk upis = pisac.upisi(z, redovi, r.stopa(), 0);
        if (!upis.upisano)
            return odbij(upis.greska.isEmpty() ? baza.lastErrorText() : upis.greska);

        // Paid by the invoice, as the editor's default; a transfer from an
        // own warehouse internally.  A costing without it cannot be posted.
        if (!baza.execute(QStringLiteral("UPDATE Kalk0 SET Placanje = ? WHERE Broj = ?"), {interni ? 0 : 1, upis.broj}))
            return odbij(baza.lastErrorText());

        costing::GreskaKalkulacije g;
        std::unique_ptr<costing::Kalkulacija> k = costing::Kalkulacija::napravi(&g);
        if (!k || !k->setTip(promena))
            return odbij(g.opis.isEmpty() ? QStringLiteral("Kalkulacija nije dostupna.") : g.opis);
        k->conKalk = &baza;
        k->setObjekat(objekat);
        if (!k->setBroj(upis.broj))
            return odbij(k->greska().opis.isEmpty() ? baza.lastErrorText() : k->greska().opis);
        k->setDatum(danas);
        if (!k->UpdateAll(true))
            return odbij(k->greska().opis.isEmpty() ? baza.lastErrorText() : k->greska().opis);
        if (!k->Zbir(upis.broj, false))
            return odbij(k->greska().opis.isEmpty() ? baza.lastErrorText() : k->greska().opis);
        if (!iznosiZaglavlja(baza, *k, upis.broj, interni, !n.iznos.isZero(), &greska))
            return odbij(greska);
        // The header carries the recomputed lines' input VAT of every rate:
        // the input VAT book and the posting read it from there.
        if (!interni
            && !baza.execute(QStringLiteral("UPDATE Kalk0 SET IznosPDV = ?, IznosPDV2 = ?, IznosPDV3 = ? WHERE Broj = ?"),
                             {QVariant::fromValue(k->IznosPorezDob), QVariant::fromValue(k->IznosPorezDob2),
                              QVariant::fromValue(k->IznosPorezDob3), upis.broj}))
            return odbij(baza.lastErrorText());
        k.reset();
        if (!t.commit())
            return odbij(baza.lastErrorText());
        ishod.uspeh = true;
        ishod.dokument = dokument;
        ishod.broj = upis.broj;
    }
    return zavrsiNajavu(prs, ishod, broj);
}

} // namespace vrk::commercial::najava

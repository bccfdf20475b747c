#include "app/administration/DemoNoviDokumenti.h"

#include "app/administration/DemoDani.h"

#include "assets/depreciation/OSAmortKnjizenje.h"
#include "commercial/offers/OblikPonude.h"
#include "commercial/orders/Rezervacije.h"
#include "core/schema/Konta.h"
#include "goods/count/PopisKnjige.h"
#include "goods/count/PopisPodaci.h"
#include "goods/count/VrstaPopisa.h"
#include "invoicing/engine/IznosReda.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"
#include "production/engine/RadniNalog.h"

namespace vrk::app {

namespace demo_novi_dokumenti {

QVariant iznos(const char* tekst)
{
    return QVariant::fromValue(Money::parse(QString::fromLatin1(tekst)).value_or(Money()));
}

Money iznosReda(const char* cena, const char* kolicina)
{
    return invoicing::iznosReda(*Money::parse(QString::fromLatin1(cena)), *Money::parse(QString::fromLatin1(kolicina)));
}

// The sample items' lines of a document: item, quantity, price without VAT.
struct Stavka
{
    int sifra;
    const char *kolicina, *cena;
};

// An offer to the second partner of coffee and oil at the wholesale
// prices, each line with its amount as the offer's grid computes it; the
// header names the partner as the offer form writes it.
bool ponuda(ado::Connection& c, const QDate& datum)
{
    using commercial::ponude::Dokument;
    if (!c.execute(QStringLiteral("INSERT INTO Ponuda0 (Broj, Dokument, Objekat, Datum, Partner, Firma, Adresa, Naslov, Opis) "
                                  "SELECT 1, ?, '01', ?, Partner, substr(NazivFirme, 1, 40), substr(COALESCE(Mesto, '') "
                                  "|| ' ' || COALESCE(Ulica, '') || COALESCE(Broj, ''), 1, 50), 'Ponuda', "
                                  "'Rok važenja ponude 15 dana' FROM Partneri WHERE Partner = '000002'"),
                   {commercial::ponude::oznakaDokumenta(Dokument::Ponuda, 1), datum}))
        return false;
    const Stavka stavke[] = {{1, "40", "3.5000"}, {3, "25", "2.0000"}};
    int rb = 0;
    for (const Stavka& s : stavke)
        if (!c.execute(QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Paketa, Kolicina, Cena, Iznos, Rabat, "
                                      "MPCena, Stopa, Tarifa) SELECT 1, ?, Sifra, 0, ?, ?, ?, 0, MPCena, t.ZbirnaStopa, "
                                      "a.Tarifa FROM Artikli a JOIN Tarife t ON t.Tarifa = a.Tarifa WHERE a.Sifra = ?"),
                       {++rb, iznos(s.kolicina), iznos(s.cena), QVariant::fromValue(iznosReda(s.cena, s.kolicina)),
                        s.sifra})
            || c.scalar(QStringLiteral("SELECT COUNT(*) FROM Ponuda WHERE Broj = 1 AND RedBroj = ?"), {rb}).toInt() != 1)
            return false;
    return true;
}

// The third partner orders bread and coffee from the warehouse; the order
// is open (status 1), so its quantities are reserved in stock.
bool porudzbaKupca(ado::Connection& c, const QDate& datum)
{
    if (!c.execute(QStringLiteral("INSERT INTO PorudzbeKupca (Dokument, Objekat, Datum, Partner, Naslov, Opis, Status) "
                                  "VALUES ('PK-1', '01', ?, '000003', 'Porudžbina', 'Isporuka do petka', 1)"),
                   {datum}))
        return false;
    const QVariant id = c.scalar(QStringLiteral("SELECT Id FROM PorudzbeKupca WHERE Dokument = 'PK-1'"));
    if (!id.isValid())
        return false;
    const Stavka stavke[] = {{2, "10", "0.8000"}, {1, "4", "3.5000"}};
    for (const Stavka& s : stavke)
        if (!c.execute(QStringLiteral("INSERT INTO PorudzbeKupcaStavke (PorudzbeKupcaId, Sifra, Kolicina, Poruceno, Paketa, "
                                      "Jm, Cena, Rabat, Stopa, Tarifa) SELECT ?, a.Sifra, 0, ?, 0, a.Jm, ?, 0, "
                                      "t.ZbirnaStopa, a.Tarifa FROM Artikli a JOIN Tarife t ON t.Tarifa = a.Tarifa "
                                      "WHERE a.Sifra = ?"),
                       {id, iznos(s.kolicina), iznos(s.cena), s.sifra}))
            return false;
    return commercial::AzurirajRezervacije(c, QStringLiteral("01"));
}

// A service invoice to the second partner: the delivery of the goods it
// bought, at the general rate, priced without VAT, on the revenue account
// of the chart.  It waits in its window to be fiscalised and posted.
bool fakturaUsluga(ado::Connection& c, const QDate& datum)
{
    if (!c.execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, "
                                  "Placanje, TipkPDV, TipuPDV, SaPorezom, Iznos, Knjizeno, Protokol, Operater, Opis) "
                                  "VALUES (1, 'U-1', 229, ?, ?, 15, '01', '000002', 1, 1, 1, 0, ?, 0, 0, 1, "
                                  "'Usluga dostave')"),
                   {datum, datum.addDays(15), iznos("25.0000")}))
        return false;
    return c.execute(QStringLiteral("INSERT INTO RacunU (Broj, RedBroj, Sifra, Konto, Kolicina, Cena, CenaSaPdv, Rabat, "
                                    "Tarifa, Stopa, Porez, Iznos, Operater, Objekat, Opis) VALUES (1, 1, 0, ?, 1, ?, ?, 0, "
                                    "'P1', 21, 1, ?, 1, '01', 'Usluga dostave')"),
                     {konta().KontoRealizacija, iznos("25.0000"), iznos("30.2500"), iznos("25.0000")});
}

// A work order for 50 loaves, its norm 0.02 of oil per loaf from the
// materials warehouse and a baking cost, the loaves handed over into the
// warehouse a new order proposes; the order's material and cost lines and
// its cost price come from the norm as the work-order window makes them.
// The material leaves the materials warehouse at its cost, and the loaves
// come in as the change in finished goods, never as a sale.
bool radniNalog(ado::Connection& c, const QDate& datum, QString* razlog)
{
    if (!c.execute(QStringLiteral("INSERT INTO RezTrosak (RezTrosakID, NazivRezTroska) VALUES (1, 'Pečenje')"))
        || !c.execute(QStringLiteral("INSERT INTO Normativ (SifraProizvoda, Kolicina) VALUES (2, 1)")))
        return false;
    const QVariant normativ = c.scalar(QStringLiteral("SELECT MAX(NormativID) FROM Normativ WHERE SifraProizvoda = 2"));
    if (!normativ.isValid()
        // The oil's line at its purchase price, as the norm editor prices it.
        || !c.execute(QStringLiteral("INSERT INTO NormativMatSpec (NormativID, SifraMaterijala, Kolicina, Magacin, Cena) "
                                     "SELECT ?, Sifra, 0.02, '03', NabCena FROM Artikli WHERE Sifra = 3"),
                      {normativ})
        || !c.execute(QStringLiteral("INSERT INTO NormativRezSpec (NormativID, RezTrosakID, Kolicina, Cena) "
                                     "VALUES (?, 1, 1, 0.05)"),
                      {normativ})
        || !c.execute(QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra, Naruceno, "
                                     "Kolicina) VALUES (1, '0000', ?, ?, '03', '01', 2, 50, 50)"),
                      {QStringLiteral("0001/%1").arg(datum.year() % 100, 2, 10, QLatin1Char('0')), datum}))
        return false;
    production::RadniNalog nalog(c);
    if (nalog.KreirajStavkeIzNormativa(1) && nalog.ObracunajNalog(1))
        return true;
    *razlog = nalog.poruka();
    return false;
}

// The shop counts its bread at the end of the week and finds one loaf
// fewer than the books say.  The count shows its book side beside what was
// counted and waits for the user to post it: the posting asks whether the
// count's prices are the latest, which only the user can answer.
bool popis(ado::Connection& c, const QDate& datum, QString* razlog)
{
    const goods::VrstaPopisa vrsta = goods::vrstaPopisa(104);
    if (!c.execute(QStringLiteral("INSERT INTO Popis0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol) "
                                  "VALUES (1, 104, 'P-1', ?, '02', 0, 0)"),
                   {datum}))
        return false;
    goods::PopisPodaci podaci(c, vrsta);
    goods::PopisPodaci::BrziUnos unos;
    unos.sifra = 2;
    unos.kolicina = 16;
    unos.prodajna = *Money::parse(QStringLiteral("0.8600"));
    unos.nabavna = unos.nabCena = *Money::parse(QStringLiteral("0.6000"));
    if (!podaci.brziUnos(1, unos, 0, razlog))
        return false;
    const goods::PopisKnjige::Rezultat r = goods::PopisKnjige(c).AzurirajKolicinePoKnjigama(1, true);
    if (r.ok())
        return true;
    *razlog = r.tekst;
    return false;
}

// A delivery van bought at the start of the year on the equipment
// account, five years of life, and its first month of depreciation once
// that month is over.
bool osnovnoSredstvo(ado::Connection& c, const QDate& datum, QString* razlog)
{
    if (!c.execute(QStringLiteral("INSERT INTO Osn (InvBroj, Naziv, Kolicina, NabCena, NabavnaVr, Datum, DatumAktiviranja, "
                                  "VijekGodina, Konto, KontoOtpis, Objekat, Dobavljac) VALUES ('000001', 'Dostavno vozilo', "
                                  "1, ?, ?, ?, ?, 5, '1440', '1449', '01', 'Veletrgovina Lovćen d.o.o.')"),
                   {iznos("12000.0000"), iznos("12000.0000"), datum, QDate(datum.year(), 1, 1)}))
        return false;
    if (!demoPrviMesecAmortizacije())
        return true;
    assets::KnjizenjeAmortizacije k;
    k.obracun.od = QDate(datum.year(), 1, 1);
    k.obracun.doDatuma = k.obracun.od.addMonths(1);
    k.godina = QString::number(datum.year());
    k.mesecUnet = true;
    k.uGlavnuKnjigu = !konta().KontoAmortizacija.trimmed().isEmpty();
    k.nalog = QStringLiteral("OS");
    return assets::KnjiziAmortizaciju(c, k, razlog);
}

} // namespace demo_novi_dokumenti

bool demoNoviDokumenti(ado::Connection& c, const QDate& datum, QString* why)
{
    namespace d = demo_novi_dokumenti;
    auto fail = [&](const QString& tekst, const QString& razlog = QString()) {
        if (why)
            *why = tekst + (!razlog.isEmpty()              ? QStringLiteral(": ") + razlog
                            : c.lastErrorText().isEmpty() ? QString()
                                                          : QStringLiteral(": ") + c.lastErrorText());
        return false;
    };
    QString razlog;
    if (!d::ponuda(c, datum))
        return fail(QStringLiteral("Ponuda nije upisana"));
    if (!d::porudzbaKupca(c, demoDan(1)))
        return fail(QStringLiteral("Porudžbina kupca nije upisana"));
    if (!d::fakturaUsluga(c, demoDan(5)))
        return fail(QStringLiteral("Faktura usluga nije upisana"));
    if (!d::radniNalog(c, demoDan(2), &razlog))
        return fail(QStringLiteral("Radni nalog nije napravljen"), razlog);
    if (!d::popis(c, demoDan(7), &razlog))
        return fail(QStringLiteral("Popis nije upisan"), razlog);
    if (!d::osnovnoSredstvo(c, datum, &razlog))
        return fail(QStringLiteral("Amortizacija nije proknjižena"), razlog);
    return true;
}

} // namespace vrk::app

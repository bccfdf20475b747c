#pragma once
// A seeded month of business of one firm-year, for the integration test of
// the books and for benchmarks: the same seed gives the same documents on
// every run and on every database.
//
// The masters are written as the master windows leave them (tariffs at the
// three VAT rates and exempt, items, partners, two wholesale locations and
// the shop); the documents are written as their editors store them and then
// posted only through the engines: each costing (the supplier's invoice,
// which is also the received invoice of the input VAT book; a wholesale
// costing into a wholesale location, a retail costing at selling prices
// with VAT into the shop) through the costing posting,
// each wholesale invoice with its line discounts through the invoice
// object's "Knjiži", the shop's till receipt of each day through the till's
// posting run, each week's cash journal (customers paying invoices,
// suppliers paid) through the cash desk's posting, and at the end every automatic order closed and posted
// into the general ledger.  The bank's statement of the month is written as
// the bank's XML file, read by the statement reader and posted through the
// cash desk's statement posting.  Nothing writes the goods ledger, the stock, the
// journal or the VAT books directly.

#include "../../invoicing/tests/FakturaFixture.h"
#include "../../ledger/tests/KontirFixture.h"

#include "banking/engine/IzvodEBanke.h"
#include "banking/engine/KnjizenjeIzvoda.h"
#include "banking/engine/VrsteNalogaIzvoda.h"
#include "banking/readers/UpisIzvoda.h"
#include "banking/readers/XmlIzvod.h"

#include "core/launch/RunControls.h"
#include "core/registry/Motori.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "costing/engine/Kalkulacija.h"
#include "db/Vrednosti.h"
#include "costing/engine/KnjizenjeKalkulacija.h"
#include "db/RunState.h"
#include "db/StrukturaBaze.h"
#include "invoicing/engine/Faktura.h"
#include "invoicing/engine/IznosReda.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/cashdesk/KnjizenjeBlagajne.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "retail/till/KnjizenjeKase.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

namespace vrk::test {

struct MesecPoslovanja
{
    // One tariff: code, rate in percent, output and input VAT accounts,
    // phased (VAT passes on from the supplier) or not, as a new firm-year
    // has them; the exempt one is the firm's own.
    struct Tarifa
    {
        const char* sifra;
        int stopa;
        const char* konto;
        const char* kontoPrenet;
        int fazni;
    };
    static constexpr Tarifa kTarife[] = {
        {"P1", 21, "4700", "2700", 1}, {"P2", 7, "4710", "2710", 1}, {"P5", 15, "4715", "2715", 1}, {"P0", 0, "", "", 0}};
    // The two wholesale locations invoice; the shop sells over its till.
    static inline const QStringList kObjekti{QStringLiteral("01"), QStringLiteral("A01")};
    static inline const QString kProdavnica = QStringLiteral("S12");
    // The shop keeps its goods at selling prices with VAT, at which its
    // retail costings bring them in and its till sells them: each item's
    // stock is its quantity at that one price.
    static constexpr int kKalkulacijaMP = 105;
    // The costing tables of a location: the retail ones for the shop.
    static QString tabelaKalkulacije(const QString& objekat)
    {
        return objekat == kProdavnica ? QStringLiteral("KalkMP") : QStringLiteral("Kalk");
    }
    // The shop's selling price of an item, VAT included, to the cent.
    Money cenaSaPdv(int sifra) const
    {
        return cenaArtikla.value(sifra)
            .multipliedBy(Money::fromInt(100 + kTarife[tarifaArtikla.value(sifra)].stopa))
            .dividedBy(Money::fromInt(100))
            .rounded(2, Rounding::HalfEven);
    }

    struct Dokument
    {
        int broj = 0;
        QDate datum;
        QString objekat;
        QString partner;
        int protokol = 0;  // after posting
    };

    MesecPoslovanja(KontirFixture& fixture, quint32 seed, int velicina = 1)
        : f(fixture), seme(seed), g(seed), brojKalkulacija(20 * velicina), brojRacuna(60 * velicina)
    {
    }

    KontirFixture& f;
    // The seed: another generator of it writes the same masters.
    const quint32 seme;
    QRandomGenerator g;
    // The wholesale locations the documents are written at.
    QStringList objekti = kObjekti;
    int partnera = 30;
    int artikala = 200;
    int brojKalkulacija;
    int brojRacuna;
    int stavkiKalkulacije = 10;
    int stavkiRacuna = 5;
    QDate prvi{2025, 3, 1};
    // What went wrong, for the caller's message.
    QString greska;
    // Answers the invoice object's questions before each posting.
    std::function<void()> pripremiOdgovor;
    // Called after each document of the month is posted, with what it was;
    // false stops the month there.
    std::function<bool(const QString&)> posleKnjizenja;

    QList<Dokument> kalkulacije, racuni, kase, blagajne;
    // The last numbers given, so that a month after a month numbers on.
    int zadnjaKalkulacija = 0, zadnjiRacun = 0, zadnjaKasa = 0, zadnjaBlagajna = 0;
    // Invoices and costings paid in cash, by their number.
    QList<int> placeniRacuni, placeneKalkulacije;
    // Item id -> tariff index; item id -> selling price; stock the generator
    // knows of, per location and item, so invoices never sell what is not
    // there.
    QMap<int, int> tarifaArtikla;
    QMap<int, Money> cenaArtikla;
    QMap<QPair<QString, int>, int> zaliha;

    // ---- masters ------------------------------------------------------------------

    bool maticni()
    {
        // The books opened as a tool outside the program opens them: the
        // year, the rates, the configuration and the posting accounts come
        // from the headless session.
        if (!f.sesija && !f.otvoriSesiju(QStringLiteral("2025"), app::statusPanel()))
            return pad(QStringLiteral("sesija"));
        for (const QString& sql : db::StrukturaBaze::tarifeStopeTable().createStatements(f.con().dialect()))
            if (!db::catalogHasRelation(f.con(), QStringLiteral("TarifeStope"), db::RelationKind::TableOrView)
                && !f.con().execute(sql))
                return pad(QStringLiteral("TarifeStope"));
        QStringList sql{QStringLiteral("DELETE FROM Tarife"), QStringLiteral("DELETE FROM TarifeStope"),
                        QStringLiteral("DELETE FROM Artikli")};
        for (const Tarifa& t : kTarife)
            sql << QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, Fazni, ZbirnaStopa, Republicki, KontoR_VP, "
                                  "KontoR_Prenet) VALUES ('%1', '%1', %4, %2, %2, '%3', '%5')")
                       .arg(QLatin1String(t.sifra))
                       .arg(t.stopa)
                       .arg(QLatin1String(t.konto))
                       .arg(t.fazni)
                       .arg(QLatin1String(t.kontoPrenet))
                << QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) "
                                  "VALUES ('%1', %2, '2000-01-01 00:00:00', NULL)")
                       .arg(QLatin1String(t.sifra))
                       .arg(t.stopa);
        // The retail costing that stocks the shop.
        sql << QStringLiteral("DELETE FROM VrstePromena WHERE Promena = %1").arg(kKalkulacijaMP)
            << KontirFixture::vrsta(kKalkulacijaMP, "Kalkulacija MP", 20, 'U', true, true);
        sql << QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI, VrstaNaloga, KnjigaTK, Zalihe, "
                              "Interni, KnjigaPDV, KFinansijsko, Duzina, Prefiks, Broj) VALUES (205, 'IRM', 'I', 21, 0, 1, "
                              "0, 1, 1, 5, 'R', 0)")
            << QStringLiteral("UPDATE VrstePromena SET Duzina = 6, Broj = 0");
        if (!f.izvrsi(sql))
            return pad(QStringLiteral("Tarife"));
        // Half the items at the general rate, a fifth at each lower rate,
        // a tenth exempt.
        for (int s = 1; s <= artikala; ++s) {
            const int k = int(g.bounded(10));
            const int t = k < 5 ? 0 : k < 7 ? 1 : k < 9 ? 2 : 3;
            tarifaArtikla[s] = t;
            if (!f.con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, "
                                                "NabCena, FakCena) VALUES (?, ?, ?, 0, ?, 0, 0, 0)"),
                                 {s, QString::number(s), QStringLiteral("Artikal %1").arg(s),
                                  QLatin1String(kTarife[t].sifra)}))
                return pad(QStringLiteral("Artikli"));
        }
        for (int p = 0; p < partnera; ++p)
            if (!f.partner({{QStringLiteral("Partner"), sifraPartnera(p)},
                            {QStringLiteral("NazivFirme"), QStringLiteral("Partner %1").arg(p + 1)},
                            {QStringLiteral("Mesto"), QStringLiteral("Podgorica")},
                            {QStringLiteral("PIB"), QStringLiteral("0210%1").arg(p + 1, 4, 10, QLatin1Char('0'))}}))
                return pad(QStringLiteral("Partneri"));
        return true;
    }
    static QString sifraPartnera(int p) { return QStringLiteral("%1").arg(100 + p, 6, 10, QLatin1Char('0')); }

    // ---- the month ------------------------------------------------------------------

    // The working days of the month in order; costings come in the first
    // three weeks, invoices every day, each day's costings before its invoices.
    QList<QDate> dani() const
    {
        QList<QDate> d;
        for (QDate x = prvi; x.month() == prvi.month(); x = x.addDays(1))
            if (x.dayOfWeek() <= 5)
                d << x;
        return d;
    }

    bool mesec()
    {
        const QList<QDate> d = dani();
        const int kalkDana = qMax(1, d.size() * 3 / 4);
        QList<QList<int>> poDanuK(d.size()), poDanuR(d.size());
        for (int i = 0; i + 1 < brojKalkulacija; ++i)
            poDanuK[i * kalkDana / brojKalkulacija] << i;
        // The last receipt comes on the last day, so that day has every kind of document.
        poDanuK.last() << brojKalkulacija - 1;
        for (int i = 0; i < brojRacuna; ++i)
            poDanuR[i * d.size() / brojRacuna] << i;
        int& brojK = zadnjaKalkulacija;
        int& brojR = zadnjiRacun;
        const int kasa0 = zadnjaKasa, blagajna0 = zadnjaBlagajna;
        const auto posle = [this](const QString& korak, int broj) {
            return !posleKnjizenja || posleKnjizenja(korak + QString::number(broj))
                   || pad(QStringLiteral("the books differ after ") + korak + QString::number(broj));
        };
        for (int dan = 0; dan < d.size(); ++dan) {
            for (int i = 0; i < poDanuK[dan].size(); ++i)
                if (!kalkulacija(++brojK, d[dan]) || !posle(QStringLiteral("costing K-"), brojK))
                    return false;
            for (int i = 0; i < poDanuR[dan].size(); ++i)
                if (!racun(++brojR, d[dan]) || !posle(QStringLiteral("invoice F-"), brojR))
                    return false;
            // The shop's till: the day's receipt posted at its end.
            if (!kasa(zadnjaKasa = kasa0 + dan + 1, d[dan]) || !posle(QStringLiteral("till sale "), zadnjaKasa))
                return false;
            // The cash journal of each week: customers paying invoices in
            // cash, suppliers paid; the last week's stays open.
            if (dan % 5 == 4
                && (!blagajna(zadnjaBlagajna = blagajna0 + dan / 5 + 1, d[dan - 4], d[dan])
                    || !posle(QStringLiteral("cash journal "), zadnjaBlagajna)))
                return false;
        }
        return true;
    }

    // Every automatic order closed as the journal form's "Zaključi" does and
    // posted into the general ledger.
    bool glavnaKnjiga()
    {
        QString why;
        auto fin = ledger::Finansijsko::napravi(&why);
        if (!fin)
            return pad(why);
        // The chart holds every account the default settings posted to.
        if (!f.izvrsi({QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) SELECT DISTINCT "
                                      "Konto, 'Konto', 0, 0, 0 FROM tPromet WHERE Konto NOT IN (SELECT Konto FROM "
                                      "KontniPlan)")}))
            return pad(QStringLiteral("KontniPlan"));
        ledger::KnjizenjeNaloga kn(f.con(), *fin, QStringLiteral("tPromet"));
        const QStringList nalozi = f.redovi(QStringLiteral("SELECT Nalog FROM tPrometBr ORDER BY Nalog"));
        for (const QString& n : nalozi)
            kn.ZakljuciNalog(n);
        for (const QString& n : nalozi)
            if (!kn.KnjiziNalog(n))
                return pad(QStringLiteral("Nalog %1 nije proknjižen").arg(n));
        return true;
    }

    // ---- one costing ----------------------------------------------------------------

    bool kalkulacija(int broj, const QDate& datum)
    {
        // Every fourth receipt stocks the shop, by a retail costing.
        Dokument d{broj, datum, broj % 4 == 0 ? kProdavnica : objekti[int(g.bounded(objekti.size()))],
                   sifraPartnera(int(g.bounded(partnera)))};
        const QString tabela = tabelaKalkulacije(d.objekat);
        const bool maloprodaja = d.objekat == kProdavnica;
        struct L
        {
            int sifra, kolicina;
            Money fak, cena;
        };
        QList<L> linije;
        QList<int> uzeti;
        Money osnovica[4], ukupno;
        while (linije.size() < stavkiKalkulacije) {
            const int s = 1 + int(g.bounded(artikala));
            if (uzeti.contains(s))
                continue;
            uzeti << s;
            L l{s, 50 + int(g.bounded(151)), Money::fromUnits(qint64(100 + g.bounded(4900)) * (Money::Scale / 100)), {}};
            // The selling price a third above the purchase price, to the cent;
            // an item keeps the price it first had.
            if (!cenaArtikla.contains(s))
                cenaArtikla[s] = (l.fak.multipliedBy(Money::fromUnits(Money::Scale * 4 / 3))).rounded(2, Rounding::HalfEven);
            // The shop's price holds the item's VAT.
            l.cena = maloprodaja ? cenaSaPdv(s) : cenaArtikla[s];
            osnovica[tarifaArtikla[s]] += l.fak.multipliedBy(Money::fromInt(l.kolicina));
            linije << l;
        }
        Money pdv[4];
        for (int t = 0; t < 4; ++t) {
            pdv[t] = osnovica[t].multipliedBy(Money::fromInt(kTarife[t].stopa))
                         .dividedBy(Money::fromInt(100))
                         .rounded(2, Rounding::HalfEven);
            ukupno += osnovica[t] + pdv[t];
        }
        if (!f.con().execute(QStringLiteral("INSERT INTO %1 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, "
                                            "IznosZtr, Partner, BrFakture, DatumFakture, Dospece, Iznos, IznosPDV, "
                                            "StopaPDV, IznosPDV2, StopaPDV2, IznosPDV3, StopaPDV3, TipkPDV, TipuPDV, "
                                            "CeneFazno, Knjizeno, Placanje) VALUES (?, ?, ?, ?, ?, '', 0, ?, ?, ?, ?, "
                                            "?, ?, 21, ?, 7, ?, 15, 1, 1, 0, 0, 1)")
                                 .arg(tabela + u'0'),
                             {broj, maloprodaja ? kKalkulacijaMP : 125, QStringLiteral("K-%1").arg(broj), datum, d.objekat,
                              d.partner,
                              QStringLiteral("UF-%1").arg(broj), datum, datum.addDays(15), QVariant::fromValue(ukupno),
                              QVariant::fromValue(pdv[0]), QVariant::fromValue(pdv[1]), QVariant::fromValue(pdv[2])}))
            return pad(tabela + u'0');
        int rb = 0;
        for (const L& l : linije) {
            const Tarifa& t = kTarife[tarifaArtikla[l.sifra]];
            if (!f.con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, "
                                                "FakCena, Rabat, ZavTrosakPr, Cena, Taksa, Komada, Gramaza, PrCenaKom, "
                                                "NabCena, Knjizeno, MarzaPr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, 0, "
                                                "0, 0, 0, 0, 0, 0)")
                                     .arg(tabela),
                                 {broj, ++rb, l.sifra, QLatin1String(t.sifra), t.stopa, t.stopa, l.kolicina,
                                  QVariant::fromValue(l.fak), QVariant::fromValue(l.cena)}))
                return pad(tabela);
        }
        if (!knjiziKalkulaciju(broj, d.objekat))
            return false;
        d.protokol =
            f.con().scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = ?").arg(tabela + u'0'), {broj}).toInt();
        for (const L& l : linije)
            zaliha[{d.objekat, l.sifra}] += l.kolicina;
        kalkulacije << d;
        return true;
    }

    // The costing posting as a caller without the editor has it: goods and
    // finance; the shop's costings are retail ones.
    bool knjiziKalkulaciju(int broj, const QString& objekat)
    {
        const QString tabela = tabelaKalkulacije(objekat);
        auto k = costing::Kalkulacija::napravi();
        if (!k || !k->setTip(objekat == kProdavnica ? kKalkulacijaMP : 125))
            return pad(QStringLiteral("Kalkulacija nije dostupna"));
        k->conKalk = &f.con();
        k->setObjekat(objekat);
        {
            costing::KnjizenjeKalkulacija run(f.con(), tabela, *k);
            if (!run.Knjizi({broj}, costing::KnjizenjeKalkulacija::RobnoIFinansijsko, true))
                return pad(QStringLiteral("Kalkulacija %1 nije proknjižena").arg(broj));
        }
        if (f.con().scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = ?").arg(tabela + u'0'), {broj}).toInt() <= 0)
            return pad(QStringLiteral("Kalkulacija %1 nema protokol").arg(broj));
        return true;
    }

    // ---- one invoice -----------------------------------------------------------------

    bool racun(int broj, const QDate& datum)
    {
        Dokument d{broj, datum, objekti[int(g.bounded(objekti.size()))], sifraPartnera(int(g.bounded(partnera)))};
        QList<int> naStanju;
        for (auto it = zaliha.cbegin(); it != zaliha.cend(); ++it)
            if (it.key().first == d.objekat && it.value() > 0)
                naStanju << it.key().second;
        if (naStanju.isEmpty())
            return true;
        if (!f.con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                            "Partner, Placanje, TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, Operater) "
                                            "VALUES (?, ?, 225, ?, ?, 30, ?, ?, 1, 1, 1, 0, 0, 0, 1)"),
                             {broj, QStringLiteral("F-%1").arg(broj), datum, datum.addDays(30), d.objekat, d.partner}))
            return pad(QStringLiteral("Racun0"));
        static const double rabati[] = {0, 0, 0, 2.5, 5, 10, 12.5};
        QList<int> uzeti;
        int rb = 0;
        for (int i = 0; i < stavkiRacuna && uzeti.size() < naStanju.size(); ++i) {
            int s = 0;
            do
                s = naStanju[int(g.bounded(naStanju.size()))];
            while (uzeti.contains(s));
            uzeti << s;
            int& na = zaliha[{d.objekat, s}];
            const int kolicina = 1 + int(g.bounded(qMin(na, 10)));
            na -= kolicina;
            const Tarifa& t = kTarife[tarifaArtikla[s]];
            const Money cena = cenaArtikla[s];
            const Money iznos = invoicing::iznosReda(cena, Money::fromInt(kolicina));
            if (!f.con().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, "
                                                "Tarifa, Stopa, Porez, Operater) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                                 {broj, ++rb, s, double(kolicina), QVariant::fromValue(cena), QVariant::fromValue(iznos),
                                  rabati[g.bounded(int(std::size(rabati)))], QLatin1String(t.sifra), double(t.stopa),
                                  t.stopa == 0 ? 0 : 1}))
                return pad(QStringLiteral("Racun"));
        }
        if (!knjiziRacun(broj))
            return pad(QStringLiteral("Račun %1 nije proknjižen").arg(broj));
        d.protokol = f.con().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = ?"), {broj}).toInt();
        racuni << d;
        return true;
    }

    // ---- one till document -------------------------------------------------------------

    // The shop's receipt of the day to the various customers, paid in cash,
    // at selling prices with VAT, some lines discounted; posted through the
    // till's run.
    bool kasa(int broj, const QDate& datum)
    {
        QList<int> naStanju;
        for (auto it = zaliha.cbegin(); it != zaliha.cend(); ++it)
            if (it.key().first == kProdavnica && it.value() > 0)
                naStanju << it.key().second;
        if (naStanju.isEmpty())
            return true;
        Dokument d{broj, datum, kProdavnica, QStringLiteral("0000")};
        const QString dokument = QStringLiteral("R%1").arg(broj, 5, 10, QLatin1Char('0'));
        if (!f.con().execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Dokument, Promena, Datum, Valuta, Objekat, Partner, "
                                            "Placanje, Knjizeno, OK) VALUES (?, ?, 205, ?, ?, ?, '0000', 2, 0, 0)"),
                             {broj, dokument, datum, datum, kProdavnica}))
            return pad(QStringLiteral("Izlaz0"));
        static const double rabati[] = {0, 0, 0, 5, 10};
        QList<int> uzeti;
        int rb = 0;
        for (int i = 0; i < stavkiRacuna && uzeti.size() < naStanju.size(); ++i) {
            int s = 0;
            do
                s = naStanju[int(g.bounded(naStanju.size()))];
            while (uzeti.contains(s));
            uzeti << s;
            int& na = zaliha[{kProdavnica, s}];
            const int kolicina = 1 + int(g.bounded(qMin(na, 5)));
            na -= kolicina;
            const Tarifa& t = kTarife[tarifaArtikla[s]];
            // At the shop's price, at which its stock holds the item.
            const Money cena = cenaSaPdv(s);
            const double rabat = rabati[g.bounded(int(std::size(rabati)))];
            if (!f.con().execute(QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, "
                                                "Stopa, Tarifa, OKup) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                                 {broj, ++rb, s, double(kolicina), QVariant::fromValue(cena), rabat,
                                  QVariant::fromValue(invoicing::iznosReda(cena, Money::fromInt(kolicina))),
                                  double(t.stopa), QLatin1String(t.sifra)}))
                return pad(QStringLiteral("Izlaz"));
        }
        if (!knjiziKasu(broj))
            return false;
        d.protokol = f.con().scalar(QStringLiteral("SELECT Protokol FROM Izlaz0 WHERE Broj = ?"), {broj}).toInt();
        kase << d;
        return true;
    }
    bool knjiziKasu(int broj)
    {
        const retail::kasa::IshodKnjizenja r = retail::kasa::knjiziDokumente(f.con(), {broj});
        if (r.prekinuto || !r.robnoUspelo || !r.proknjizeni.contains(broj)
            || !r.status.contains(QStringLiteral("U finansijsko ide sa dnevnim pazarom")))
            return pad(QStringLiteral("Kasa %1 nije proknjižena: %2 %3").arg(broj).arg(r.status, r.greska));
        return true;
    }

    // ---- one cash journal ------------------------------------------------------------

    // The week's journal of the cash desk: three unpaid invoices of the
    // week paid whole by their customers, one received invoice paid whole
    // to its supplier; posted into its automatic order.
    bool blagajna(int dnevnik, const QDate& od, const QDate& doDana)
    {
        struct Stavka
        {
            int promena;
            QDate datum;
            QString konto, partner, opis;
            Money iznos;
        };
        QList<Stavka> stavke;
        for (const Dokument& r : racuni)
            if (r.datum >= od && r.datum <= doDana && !placeniRacuni.contains(r.broj) && stavke.size() < 3) {
                placeniRacuni << r.broj;
                stavke << Stavka{1, r.datum, QStringLiteral("2020"), r.partner, QStringLiteral("F-%1").arg(r.broj),
                                 MojModul::ZaokruziIznos(f.con().scalar(QStringLiteral("SELECT Iznos FROM Racun0 WHERE "
                                                                                      "Broj = ?"),
                                                                        {r.broj}),
                                                         2)};
            }
        for (const Dokument& k : kalkulacije)
            if (k.datum <= doDana && !placeneKalkulacije.contains(k.broj)) {
                placeneKalkulacije << k.broj;
                stavke << Stavka{2, doDana, QStringLiteral("4330"), k.partner, QStringLiteral("UF-%1").arg(k.broj),
                                 MojModul::ZaokruziIznos(f.con().scalar(QStringLiteral("SELECT IznosRn FROM ura WHERE "
                                                                                      "Protokol = ?"),
                                                                        {k.protokol}),
                                                         2)};
                break;
            }
        Money uplate, isplate;
        for (const Stavka& x : stavke)
            (x.promena == 1 ? uplate : isplate) += x.iznos;
        if (!f.con().execute(QStringLiteral("INSERT INTO Blagajne0 (Broj, Blagajna, Dnevnik, OdDatuma, DoDatuma, "
                                            "PrometUplata, PrometIsplata) VALUES (?, '2430', ?, ?, ?, ?, ?)"),
                             {dnevnik, dnevnik, od, doDana, QVariant::fromValue(uplate), QVariant::fromValue(isplate)}))
            return pad(QStringLiteral("Blagajne0"));
        // Voucher numbers run per kind over every journal, as the voucher
        // dialog gives them.
        const auto poslednji = [&](int promena) {
            return f.con().scalar(QStringLiteral("SELECT COALESCE(MAX(BrojPromene), 0) FROM Blagajne WHERE Promena = ?"),
                                  {promena}).toInt();
        };
        int rb = 0, primljeno = poslednji(1), izdato = poslednji(2);
        for (const Stavka& x : stavke)
            if (!f.con().execute(QStringLiteral("INSERT INTO Blagajne (Broj, RedBroj, Promena, BrojPromene, Datum, Konto, "
                                                "Partner, Opis, Uplata, Isplata) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {dnevnik, ++rb, x.promena, x.promena == 1 ? ++primljeno : ++izdato, x.datum, x.konto,
                                  x.partner, x.opis, QVariant::fromValue(x.promena == 1 ? x.iznos : Money()),
                                  QVariant::fromValue(x.promena == 2 ? x.iznos : Money())}))
                return pad(QStringLiteral("Blagajne"));
        ledger::blagajna::ZaglavljeDnevnika z;
        z.broj = dnevnik;
        z.dnevnik = dnevnik;
        z.blagajna = QStringLiteral("2430");
        z.doDatuma = doDana;
        z.prometUplata = uplate;
        z.prometIsplata = isplate;
        const ledger::blagajna::NalogKnjizenja n{ledger::blagajna::brojNalogaPoDnevniku(20, dnevnik), doDana,
                                                 QStringLiteral("20")};
        if (ledger::blagajna::KnjiziDnevnik(f.con(), n, z) != ledger::blagajna::IshodKnjizenja::Proknjizeno)
            return pad(QStringLiteral("Dnevnik blagajne %1 nije proknjižen").arg(dnevnik));
        blagajne << Dokument{dnevnik, doDana, QString(), QString(), 0};
        return true;
    }

    // ---- the bank statement ---------------------------------------------------------

    // The month's statement of the firm's giro account, as the bank sends it
    // in its XML format: customers paying invoices of the first three weeks
    // that the cash desk did not take, one supplier paid and the bank's fee.
    struct Izvod
    {
        QString konto = QStringLiteral("2410");
        QString ziroRacun = QStringLiteral("510-12345-67");
        QString nalog;
        banking::ProcitaniIzvod procitan;
        // What each customer paid by the bank; the invoices paid.
        QMap<QString, Money> kupci;
        QList<int> racuni;
        QString dobavljac;
        Money dobavljacu;
    } izvod;
    static QString ziroPartnera(int p) { return QStringLiteral("520-%1-01").arg(1000 + p); }
    static QString dugiZiro(int p)
    {
        return QStringLiteral("520-%1-01").arg(QString::number(1000 + p).rightJustified(13, u'0'));
    }
    static QString iznosXml(Money v) { return v.rounded(2, Rounding::HalfEven).toString(2); }

    // Writes the statement to `fajl`; nothing is posted.
    bool napisiIzvod(const QString& fajl)
    {
        const QDate doDana = dani()[dani().size() - 6];
        // The partners' giro accounts, as the partner window holds them.
        for (int p = 0; p < partnera; ++p)
            if (!f.con().execute(QStringLiteral("UPDATE Partneri SET ZiroRacun = ? WHERE Partner = ?"),
                                 {ziroPartnera(p), sifraPartnera(p)}))
                return pad(QStringLiteral("Partneri"));
        // The bank's accounts with their giro accounts, as the chart window
        // leaves them (a standard chart has them already).
        const QStringList konta[] = {{QStringLiteral("2410"), QStringLiteral("Žiro račun"), QStringLiteral("510-12345-67")},
                                     {QStringLiteral("5530"), QStringLiteral("Troškovi platnog prometa"),
                                      QStringLiteral("530-777-11")}};
        for (const QStringList& k : konta)
            if (!(f.con().scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {k[0]}).toInt() > 0
                      ? f.con().execute(QStringLiteral("UPDATE KontniPlan SET ZiroRacun = ? WHERE Konto = ?"), {k[2], k[0]})
                      : f.con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti, "
                                                       "ZiroRacun) VALUES (?, ?, 0, 0, 0, ?)"),
                                        {k[0], k[1], k[2]})))
                return pad(QStringLiteral("KontniPlan"));
        QString trn;
        const auto stavka = [&](bool uplata, Money iznos, const QDate& dan, const QString& naziv, const QString& racun,
                                const QString& svrha, const QString& dokument) {
            trn += QStringLiteral("<trn><benefit>%1</benefit><trnamt>%2</trnamt><dtavail>%3T00:00:00</dtavail>"
                                  "<payeeinfo><name>%4</name></payeeinfo><payeeaccountinfo><acctid>%5</acctid>"
                                  "</payeeaccountinfo><purpose>%6</purpose><payeerefnumber>%7</payeerefnumber></trn>\n")
                       .arg(uplata ? QStringLiteral("credit") : QStringLiteral("debit"), iznosXml(iznos),
                            dan.toString(Qt::ISODate), naziv, racun, svrha, dokument);
        };
        Money uplate, isplate;
        for (const Dokument& r : racuni) {
            if (r.datum > doDana || placeniRacuni.contains(r.broj) || r.broj % 4 != 1)
                continue;
            const Money iznos =
                MojModul::ZaokruziIznos(f.con().scalar(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = ?"), {r.broj}), 2);
            const int p = r.partner.toInt() - 100;
            stavka(true, iznos, r.datum.addDays(3), QStringLiteral("Partner %1").arg(p + 1), dugiZiro(p),
                   QStringLiteral("Plaćanje F-%1").arg(r.broj), QStringLiteral("F-%1").arg(r.broj));
            placeniRacuni << r.broj;
            izvod.racuni << r.broj;
            izvod.kupci[r.partner] += iznos;
            uplate += iznos;
        }
        for (const Dokument& k : kalkulacije)
            if (k.datum <= doDana && !placeneKalkulacije.contains(k.broj)) {
                placeneKalkulacije << k.broj;
                izvod.dobavljac = k.partner;
                izvod.dobavljacu = MojModul::ZaokruziIznos(
                    f.con().scalar(QStringLiteral("SELECT IznosRn FROM ura WHERE Protokol = ?"), {k.protokol}), 2);
                const int p = k.partner.toInt() - 100;
                stavka(false, izvod.dobavljacu, doDana, QStringLiteral("Partner %1").arg(p + 1), dugiZiro(p),
                       QStringLiteral("Plaćanje UF-%1").arg(k.broj), QStringLiteral("UF-%1").arg(k.broj));
                isplate += izvod.dobavljacu;
                break;
            }
        const Money provizija = Money::fromUnits(Money::Scale * 1235 / 100);
        stavka(false, provizija, doDana, QStringLiteral("Banka"), QStringLiteral("530-0000000000777-11"),
               QStringLiteral("Provizija"), QString());
        isplate += provizija;
        const QString xml =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<doc>\n<stmtrs>\n<stmtnumber>1</stmtnumber>\n"
                           "<acctid>510-0000000012345-67</acctid>\n<availbal><dtasof>%1T00:00:00</dtasof><balamt>%2"
                           "</balamt></availbal>\n<ledgerbal><balamt>0.00</balamt></ledgerbal>\n</stmtrs>\n"
                           "<extension><PID>02000000</PID><companyname>Firma</companyname></extension>\n"
                           "<trnlist>\n%3</trnlist>\n</doc>\n")
                .arg(doDana.toString(Qt::ISODate), iznosXml(uplate - isplate), trn);
        QFile fl(fajl);
        if (!fl.open(QIODevice::WriteOnly) || fl.write(xml.toUtf8()) < 0)
            return pad(QStringLiteral("Fajl izvoda"));
        return true;
    }

    // Reads the statement file as the e-bank window does, puts it into the
    // statement record with the partner and account proposed per line, and
    // posts it as the window's "Knjiži izvod": the journal type the giro
    // account is bound to, the cash desk's posting dialog (which the caller
    // confirms through pritisniKnjizi), what the posting teaches; the order
    // it writes is then posted into the general ledger.
    std::function<void()> pritisniKnjizi;
    // The statement's posting confirmed as the user confirms it: the
    // message box answered, then "Knjiži" in the cash desk's posting dialog
    // once it shows.
    void knjiziIzDijaloga()
    {
        pritisniKnjizi = [this] {
            f.messages.answer(MsgOk);
            auto* t = new QTimer;
            t->setInterval(10);
            QObject::connect(t, &QTimer::timeout, [t] {
                QWidget* w = QApplication::activeModalWidget();
                if (!w || w->objectName() != QLatin1String("frmBlagajnaFin"))
                    return;
                if (auto* b = w->findChild<QPushButton*>(QStringLiteral("OKButton")))
                    QTest::mouseClick(b, Qt::LeftButton);
                t->stop();
                t->deleteLater();
            });
            t->start();
        };
    }
    // The journal type the giro account is bound to.
    int vrstaIzvoda = 19;
    bool ucitajIKnjiziIzvod(const QString& fajl)
    {
        QFile fl(fajl);
        if (!fl.open(QIODevice::ReadOnly))
            return pad(QStringLiteral("Fajl izvoda"));
        izvod.procitan = banking::CitajXmlIzvod(fl.readAll(), fajl, [] { return QStringLiteral("1"); });
        fl.close();
        if (!izvod.procitan.ok)
            return pad(izvod.procitan.greska);
        // The bank's journal type, bound to the giro account as the
        // journal-type dialog leaves it (a new type, or one the book has).
        const QString ziro = banking::VrsteNalogaIzvoda::NormalizujRacun(izvod.ziroRacun);
        const bool imaVrstu =
            f.con().scalar(QStringLiteral("SELECT COUNT(*) FROM VrstePromena WHERE Promena = ?"), {vrstaIzvoda}).toInt() > 0;
        if (!(imaVrstu ? f.con().execute(QStringLiteral("UPDATE VrstePromena SET ZiroRacun = ? WHERE Promena = ?"),
                                         {ziro, vrstaIzvoda})
                       : f.con().execute(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina, "
                                                        "ZiroRacun) VALUES (?, 'Izvod banke', 'IZ', 6, ?)"),
                                         {vrstaIzvoda, ziro})))
            return pad(QStringLiteral("VrstePromena"));
        banking::IzvodEBanke iz(f.con());
        banking::KnjizenjeIzvoda kn(f.con(), iz);
        kn.ProvjeriTabele();
        iz.pravila().ProvjeriTabeluPravila();
        iz.pravila().ProvjeriTabeluKontaPoRacunu();
        iz.zbirni().ProvjeriTabeluZbirnih();
        iz.PripremiIzvod();
        banking::UpisiXmlIzvod(iz, izvod.procitan, izvod.konto);
        if (pritisniKnjizi)
            pritisniKnjizi();
        const banking::KnjizenjeIzvoda::Rezultat r = kn.KnjiziIzvod(izvod.konto, fajl);
        if (!r.proknjizen)
            return pad(QStringLiteral("Izvod nije proknjižen"));
        izvod.nalog = r.nalog;
        return knjiziUnetiNalog(izvod.nalog);
    }

    // An order of the orders being entered closed and posted into the general ledger.
    bool knjiziUnetiNalog(const QString& nalog)
    {
        QString why;
        auto fin = ledger::Finansijsko::napravi(&why);
        if (!fin)
            return pad(why);
        ledger::KnjizenjeNaloga kn(f.con(), *fin, QStringLiteral("Nalog"));
        kn.ZakljuciNalog(nalog);
        if (!kn.KnjiziNalog(nalog))
            return pad(QStringLiteral("Nalog %1 nije proknjižen").arg(nalog));
        return true;
    }

    // The invoice window headless: its tables, the invoice object bound.
    // `tabela`: the wholesale invoices' tables, or the service invoices'
    // ("RacunU").
    struct Forma
    {
        TestForma forma;
        std::unique_ptr<ado::Recordset> rs0, rs1;
        std::unique_ptr<invoicing::Faktura> faktura;
        QString tabela;
        ~Forma()
        {
            // The window owns its tables and connection: the object lets go of them.
            if (faktura)
                faktura->Ini(nullptr, nullptr, nullptr, nullptr, tabela);
        }
    };
    std::unique_ptr<Forma> forma(int broj, const QString& tabela = QStringLiteral("Racun"))
    {
        auto fm = std::make_unique<Forma>();
        fm->tabela = tabela;
        fm->rs0 = std::make_unique<ado::Recordset>();
        fm->rs1 = std::make_unique<ado::Recordset>();
        if (!fm->rs0->open(QStringLiteral("SELECT * FROM %1 WHERE Broj = ?").arg(tabela + u'0'), f.con(),
                           ado::CursorType::Static, ado::LockType::Optimistic, {broj})
            || fm->rs0->eof()
            || !fm->rs1->open(QStringLiteral("SELECT * FROM %1 WHERE Broj = ? ORDER BY RedBroj").arg(tabela), f.con(),
                              ado::CursorType::Static, ado::LockType::Optimistic, {broj}))
            return nullptr;
        fm->faktura = std::make_unique<invoicing::Faktura>();
        fm->faktura->Ini(&fm->forma, &f.con(), fm->rs0.get(), fm->rs1.get(), tabela);
        fm->faktura->setRacunUsluge(tabela == QLatin1String("RacunU"));
        return fm;
    }
    // "Knjiži": goods and the ledger.
    bool knjiziRacun(int broj, const QString& tabela = QStringLiteral("Racun"))
    {
        auto fm = forma(broj, tabela);
        if (!fm)
            return false;
        if (pripremiOdgovor)
            pripremiOdgovor();
        fm->faktura->Knjizi();
        return f.con().scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = ?").arg(tabela + u'0'), {broj}).toInt() > 0
               && f.con().scalar(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = (SELECT Protokol FROM "
                                                "%1 WHERE Broj = ?)")
                                     .arg(tabela + u'0'),
                                 {broj})
                          .toInt()
                      > 0;
    }

    bool pad(const QString& sta)
    {
        greska = f.con().lastErrorText().isEmpty() ? sta : sta + QStringLiteral(": ") + f.con().lastErrorText();
        return false;
    }
};

// What a session test leaves in the program's globals, undone in the order
// the books were opened: the system connection, the session, the status
// panel, the posting engines, the shared item object, then the fixture.
inline void zatvoriKnjigeTesta(std::unique_ptr<KontirFixture>& f)
{
    db::runState().conSisBaza = nullptr;
    if (f)
        f->zatvoriSesiju();
    app::statusPanel() = nullptr;
    app::odjaviMotor(app::Kontir::ime());
    app::odjaviMotor(app::KnjigePDV::ime());
    master::oslobodiCArtikal();
    f.reset();
}

} // namespace vrk::test

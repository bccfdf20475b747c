#include "app/administration/DemoDokumenti.h"

#include "app/DomainServices.h"
#include "app/administration/DemoFiskalizacija.h"
#include "app/administration/DemoModuli.h"
#include "app/administration/DemoDani.h"
#include "app/administration/DemoNoviDokumenti.h"
#include "core/registry/Kontir.h"
#include "core/schema/Konta.h"
#include "core/schema/RadnaBaza.h"
#include "core/session/AppState.h"
#include "core/session/FirmYearConnections.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KnjizenjeKalkulacija.h"
#include "goods/posting/clsRobno.h"
#include "invoicing/engine/IznosReda.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "master/items/clsArtikal.h"
#include "master/partners/Partner.h"
#include "retail/takings/KnjizenjePazara.h"
#include "retail/takings/Pazari.h"
#include "retail/till/KasaPodaci.h"
#include "retail/till/KnjizenjeKase.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"
#include "platform/dialogs/MessageService.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"

#include <cstdio>

#include <QtSql/QSqlQuery>

namespace vrk::app {

namespace {

const QString kProdavnica = QStringLiteral("02");
const QString kMaterijal = QStringLiteral("03");

QVariant novac(const char* iznos)
{
    return QVariant::fromValue(Money::parse(QString::fromLatin1(iznos)).value_or(Money()));
}

// A wholesale costing of the three sample items from the first supplier.
bool kalkulacija(ado::Connection& c, const QDate& datum)
{
    // The supplier's invoice: 134.00 without VAT, its VAT by rate.
    if (!c.execute(QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, Partner, "
                                  "BrFakture, DatumFakture, Dospece, Placanje, TipkPDV, TipuPDV, FakturaZTR, CeneFazno, "
                                  "Iznos, StopaPDV, IznosPDV, StopaPDV2, IznosPDV2, StopaPDV3, IznosPDV3) "
                                  "VALUES (1, 125, 'KV-1', ?, '01', '', '000001', 'UF-1', ?, ?, 0, 1, 1, '', 0, "
                                  "?, 21, ?, 7, ?, 15, ?)"),
                   {datum, datum, datum.addDays(30), novac("155.0600"), novac("11.7600"), novac("2.1000"),
                    novac("7.2000")}))
        return false;
    const struct
    {
        int sifra;
        const char *tarifa, *stopa, *kolicina, *nabCena, *cena;
    } stavke[] = {{1, "P1", "21", "20", "2.8000", "3.5000"},
                  {2, "P2", "7", "50", "0.6000", "0.8000"},
                  {3, "P5", "15", "30", "1.6000", "2.0000"}};
    int rb = 0;
    for (const auto& s : stavke) {
        // The line's amounts as the costing line computes them on entry:
        // margin and input VAT of the line.
        const Money kolicina = *Money::parse(QString::fromLatin1(s.kolicina));
        const Money nab = *Money::parse(QString::fromLatin1(s.nabCena));
        const Money cena = *Money::parse(QString::fromLatin1(s.cena));
        const Money stopa = *Money::parse(QString::fromLatin1(s.stopa));
        const Money marza = kolicina.multipliedBy(cena - nab);
        const Money pdv = kolicina.multipliedBy(nab).multipliedBy(stopa).dividedBy(Money::fromInt(100));
        // The line keeps the item's code beside its id, and its empty
        // dependent cost as 0, as the editor writes them: the line grid shows
        // that code, and a line changed later is recomputed from them.
        if (!c.execute(QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Artikal, Tarifa, Stopa, StopaPDV, Kolicina, "
                                      "FakCena, Rabat, ZavTrosakPr, ZavTrosak, NabCena, Cena, ProdCenaMag, NCena, Marza, r_izn, "
                                      "pdr_izn) "
                                      "VALUES (1, ?, ?, (SELECT Artikal FROM Artikli WHERE Sifra = ?), ?, ?, ?, ?, ?, 0, 0, 0, "
                                      "?, ?, ?, ?, ?, 0, ?)"),
                       {++rb, s.sifra, s.sifra, QString::fromLatin1(s.tarifa), stopa.toDouble(), QVariant::fromValue(stopa),
                        kolicina.toDouble(), QVariant::fromValue(nab),
                        QVariant::fromValue(nab), QVariant::fromValue(cena), QVariant::fromValue(cena),
                        QVariant::fromValue(nab), QVariant::fromValue(marza), QVariant::fromValue(pdv)}))
            return false;
    }
    return true;
}

// The material warehouse's oil from the first supplier, at purchase prices
// (the warehouse keeps its stock at them), so that a material consumption
// and a work order of the demo have their material to take.
bool kalkulacijaMaterijala(ado::Connection& c, const QDate& datum, qint32 broj)
{
    // 25 litres at 1.60: 40.00 without VAT and 6.00 at the third rate.
    return c.execute(QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, Partner, "
                                    "BrFakture, DatumFakture, Dospece, Placanje, TipkPDV, TipuPDV, FakturaZTR, CeneFazno, "
                                    "Iznos, StopaPDV, IznosPDV, StopaPDV2, IznosPDV2, StopaPDV3, IznosPDV3) "
                                    "VALUES (?, 125, 'KV-2', ?, ?, '', '000001', 'UF-2', ?, ?, 0, 1, 1, '', 0, "
                                    "?, 21, ?, 7, ?, 15, ?)"),
                     {broj, datum, kMaterijal, datum, datum.addDays(30), novac("46.0000"), novac("0"), novac("0"),
                      novac("6.0000")})
           && c.execute(QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, FakCena, "
                                       "Rabat, ZavTrosakPr, ZavTrosak, NabCena, Cena, ProdCenaMag, NCena, Marza, r_izn, "
                                       "pdr_izn) "
                                       "VALUES (?, 1, 3, 'P5', 15, 15, 25, ?, 0, 0, 0, ?, ?, ?, ?, 0, 0, ?)"),
                        {broj, novac("1.6000"), novac("1.6000"), novac("1.6000"), novac("1.6000"), novac("1.6000"),
                         novac("6.0000")});
}

// Goods moved from the warehouse into the shop: a retail costing from the
// warehouse of part of what came in, at the items' retail prices with VAT.
// Its lines carry what the editor's entry gives them: the warehouse keeps
// its stock at selling prices, so the goods leave it at the item's price
// there, and no supplier's VAT (the goods stay in the firm); the posting
// computes margin and VAT as it does for a costing typed in the editor.
bool kalkulacijaProdavnice(ado::Connection& c, const QDate& datum, const QString& prodavnica, const QString& magacin)
{
    // An internal document, as the editor writes one: the warehouse as the
    // counter-account, no VAT book, no rates in the header.
    const QVariant nula = QVariant::fromValue(Money());
    if (!c.execute(QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, Partner, "
                                  "konto1, BrFakture, DatumFakture, Dospece, Placanje, TipkPDV, TipuPDV, FakturaZTR, "
                                  "CeneFazno, Iznos, StopaPDV, IznosPDV, StopaPDV2, IznosPDV2, StopaPDV3, IznosPDV3) "
                                  "VALUES (1, 107, 'KM-1', ?, ?, ?, '6600', ?, '', ?, ?, 0, 0, 0, '', 0, "
                                  "?, ?, ?, ?, ?, ?, ?)"),
                   {datum, prodavnica, magacin, konta().KontoMagacin, datum, datum, nula, nula, nula, nula, nula, nula,
                    nula}))
        return false;
    const struct
    {
        int sifra;
        const char *kolicina, *stopa;
    } stavke[] = {{1, "5", "21"}, {2, "20", "7"}, {3, "10", "15"}};
    int rb = 0;
    for (const auto& s : stavke) {
        const double stopa = QString::fromLatin1(s.stopa).toDouble();
        if (!c.execute(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Artikal, Tarifa, Stopa, StopaPDV, Kolicina, "
                                      "FakCena, Rabat, ZavTrosak, ZavTrosakPr, NabCena, Cena, ProdCenaMag, NCena, Taksa, "
                                      "Komada) SELECT 1, ?, Sifra, Artikal, Tarifa, ?, 0, ?, Cena, 0, 0, 0, Cena, MPCena, Cena, "
                                      "NabCena, 0, 0 FROM Artikli WHERE Sifra = ?"),
                       {++rb, stopa, QString::fromLatin1(s.kolicina).toDouble(), s.sifra})
            || c.scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = 1 AND RedBroj = ?"), {rb}).toInt() != 1)
            return false;
    }
    return true;
}

// An invoice to the second partner of part of what came in, its VAT flag
// set as the invoice window sets it on every new invoice.
bool racun(ado::Connection& c, const QDate& datum)
{
    if (!c.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, Placanje, "
                                  "Valuta, Dana, TipkPDV, TipuPDV, SaPorezom, Knjizeno, Protokol, Operater) "
                                  "VALUES (1, 'F-1', 225, ?, '01', '000002', 1, ?, 30, 1, 1, 1, 0, 0, 1)"),
                   {datum, datum.addDays(30)}))
        return false;
    const struct
    {
        int sifra;
        const char *tarifa, *stopa, *kolicina, *cena, *nabCena;
    } stavke[] = {{1, "P1", "21", "5", "3.5000", "2.8000"}, {2, "P2", "7", "10", "0.8000", "0.6000"}};
    int rb = 0;
    for (const auto& s : stavke)
        // Each line carries its amount, as a line written from the invoice's
        // grid does.
        if (!c.execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, NabCena, Rabat, Stopa, "
                                      "Tarifa, Porez, Operater, Iznos) VALUES (1, ?, ?, ?, ?, ?, 0, ?, ?, 1, 1, ?)"),
                       {++rb, s.sifra, QString::fromLatin1(s.kolicina).toDouble(), novac(s.cena), novac(s.nabCena),
                        QString::fromLatin1(s.stopa).toDouble(), QString::fromLatin1(s.tarifa),
                        QVariant::fromValue(invoicing::iznosReda(*Money::parse(QString::fromLatin1(s.cena)),
                                                                 *Money::parse(QString::fromLatin1(s.kolicina))))}))
            return false;
    return true;
}

// A till sale of three loaves in the shop, at its retail price with VAT,
// paid in cash, as the till's form writes it: the line marked, so that the
// till's totals count it.
bool prodaja(ado::Connection& c, const QDate& datum, const QString& objekat)
{
    return c.execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Promena, Dokument, Datum, Objekat, Partner, Placanje, "
                                    "Iznos, Knjizeno, Protokol, Operater) VALUES (1, ?, '1', ?, ?, '0000', 1, ?, 0, 0, 1)"),
                     {retail::kasa::kRacunMP, QDateTime(datum, QTime(10, 30)), objekat, novac("2.5800")})
           && c.execute(QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Artikal, Naziv, Jm, Kolicina, Cena, "
                                       "Rabat, Iznos, Stopa, Tarifa, Porez, Operater, OKup) SELECT 1, 1, Sifra, Artikal, "
                                       "NazivArtikla, Jm, 3, ?, 0, ?, 7, Tarifa, 0, 1, 1 FROM Artikli WHERE Sifra = 2"),
                        {novac("0.8600"), novac("2.5800")})
           && c.scalar(QStringLiteral("SELECT COUNT(*) FROM Izlaz WHERE Broj = 1")).toInt() == 1;
}

// The takings of the till's day in the shop, written as the takings entry
// ("Unos pazara") writes a day, with each rate's amount and VAT as the
// till's closing sums them, then posted as the takings window posts them
// with "5. Knjiži razduženje objekta i nabavnu vrednost": the sales leave
// the shop's stock account and the VAT in their prices its VAT accounts,
// so the shop's books follow its stock.  The entry itself derives a rate's
// amount from its VAT, which for a sale this small leaves cents at the
// general rate (0,17 of VAT gives 2,60 at 7 % and -0,02 at 21 %); the
// demo's day carries the till's own split.  The demo's posting stores no
// choice of the takings frame.
bool pazarDana(ado::Connection& c, const QDate& dan, const QString& prodavnica, QString* razlog)
{
    retail::IznosiPazara iznosi;
    {
        // The till's lines of the day by rate, as its closing sums them.
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT s.Stopa, SUM(s.Iznos) FROM Izlaz s JOIN Izlaz0 h ON h.Broj = s.Broj "
                                        "WHERE h.Objekat = ? AND h.Datum >= ? AND h.Datum < ? GROUP BY s.Stopa"),
                      {prodavnica, QDateTime(dan, QTime(0, 0)), QDateTime(dan.addDays(1), QTime(0, 0))})) {
            *razlog = c.lastErrorText();
            return false;
        }
        while (q.next()) {
            const Money stopa = MojModul::NzIznos(q.value(0)).rounded(2, Rounding::HalfEven);
            const Money iznos = MojModul::NzIznos(q.value(1));
            const Money pdv = retail::kasa::pdvRobe(iznos, stopa);
            iznosi.pazar += iznos;
            if (stopa.isZero()) {
                iznosi.iznos0 += iznos;
            } else if (stopa < Money::fromInt(10)) {
                iznosi.iznosNS += iznos;
                iznosi.pdvNS += pdv;
            } else if (stopa == Money::fromInt(15)) {
                iznosi.iznosSS += iznos;
                iznosi.pdvSS += pdv;
            } else {
                iznosi.iznos += iznos;
                iznosi.pdv += pdv;
            }
        }
    }
    iznosi.ukupno = iznosi.iznos + iznosi.iznosNS + iznosi.iznosSS + iznosi.iznos0;
    iznosi.ukPdv = iznosi.pdv + iznosi.pdvNS + iznosi.pdvSS;
    if (!retail::KreirajTabeluPazara(c) || !retail::UpisiPazar(c, prodavnica, QStringLiteral("1"), dan, iznosi)) {
        *razlog = c.lastErrorText();
        return false;
    }
    // The order of the takings' own kind, numbered by its day as the frame
    // numbers an order for each day ("29mmdd").
    retail::PodaciKnjizenjaPazara p = retail::podaciIzPodesavanja();
    p.vrsta = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konta"), QStringLiteral("VrstaNalogaPazar"))
                  .trimmed();
    if (p.vrsta.isEmpty())
        p.vrsta = QStringLiteral("29");
    p.nalog = p.vrsta + dan.toString(QStringLiteral("MMdd"));
    p.prelazniKonto = demoPrelazniKontoPazara();
    p.od = p.doDatuma = dan.toString(QStringLiteral("dd.MM.yyyy"));
    p.datumNaloga = p.od;
    p.opcije[4] = true;
    retail::KnjizenjePazara k(c);
    if (k.KnjiziPazare(p) && k.neispravniDani().isEmpty())
        return true;
    *razlog = k.greska().isEmpty() ? k.neispravniDani().join(QStringLiteral("; ")) : k.greska();
    return false;
}

// Costing number broj of the table posted to goods and finance, as the editor
// posts it; false with the engine's reason when it is not in the books.
bool knjiziKalkulaciju(ado::Connection& c, int tip, const QString& tabela, const QString& objekat,
                       const QString& uObjekat, QString* razlog, qint32 broj = 1)
{
    std::unique_ptr<costing::Kalkulacija> kalk = costing::Kalkulacija::napravi();
    if (!kalk)
        return false;
    kalk->setTip(tip);
    kalk->conKalk = &c;
    kalk->setObjekat(objekat);
    if (!uObjekat.isEmpty())
        kalk->setU_Objekat(uObjekat);
    costing::KnjizenjeKalkulacija k(c, tabela, *kalk);
    // The posting run passes over a costing it could not post: the demo
    // wants it in the books.
    if (k.Knjizi({broj}, costing::KnjizenjeKalkulacija::RobnoIFinansijsko, false) && k.poslednji() == broj
        && kalk->greska().opis.isEmpty() && kalk->greska().broj == 0)
        return true;
    *razlog = QStringLiteral(": %1 %2").arg(kalk->greska().broj).arg(kalk->greska().opis);
    return false;
}

// A posting puts the location's code after the accounts of the chart that
// run per location.  The demo opens the analytics its orders name for the
// shop and the material warehouse, as a bookkeeper does for a new
// location: each a copy of its account.
bool kontaProdavnice(ado::Connection& c, const QString& prodavnica)
{
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT DISTINCT Konto FROM tPromet WHERE Konto NOT IN (SELECT Konto FROM KontniPlan)")))
        return false;
    QStringList nova;
    while (q.next())
        nova << q.value(0).toString().trimmed();
    q.finish();
    QStringList kolone = db::catalogColumns(c, QStringLiteral("KontniPlan"));
    kolone.removeIf([](const QString& k) { return k.compare(QLatin1String("Konto"), Qt::CaseInsensitive) == 0; });
    if (kolone.isEmpty())
        return false;
    const QString sql = QStringLiteral("INSERT INTO KontniPlan (Konto, %1) SELECT ?, %1 FROM KontniPlan WHERE Konto = ?")
                            .arg(kolone.join(QStringLiteral(", ")));
    for (const QString& konto : std::as_const(nova)) {
        if (konto.size() <= prodavnica.size() || !konto.endsWith(prodavnica))
            continue;
        if (!c.execute(sql, {konto, konto.left(konto.size() - prodavnica.size())}))
            return false;
    }
    return true;
}

QStringList nalozi(ado::Connection& c)
{
    QStringList n;
    QSqlQuery q;
    if (c.select(q, QStringLiteral("SELECT Nalog FROM tPrometBr ORDER BY Nalog")))
        while (q.next())
            n << q.value(0).toString();
    return n;
}

} // namespace

bool demoDokumenti(ado::Connection& c, QString* why)
{
    auto fail = [&](const QString& tekst) {
        if (why)
            *why = c.lastErrorText().isEmpty() ? tekst : tekst + QStringLiteral(": ") + c.lastErrorText();
        return false;
    };
    // Books that have any document are left as they are.
    const QVariant ima = c.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Kalk0) + (SELECT COUNT(*) FROM Racun0) "
                                                 "+ (SELECT COUNT(*) FROM Robno) + (SELECT COUNT(*) FROM Izlaz0) + (SELECT COUNT(*) FROM KalkMP0)"));
    if (!ima.isValid())
        return fail(QStringLiteral("Dokumenti demo firme"));
    if (ima.toInt() > 0)
        return true;
    const QDate datum = demoDan(0);

    // The costing: goods and finance through the costing posting.
    if (!kalkulacija(c, datum))
        return fail(QStringLiteral("Kalkulacija nije upisana"));
    if (QString razlog; !knjiziKalkulaciju(c, 125, QStringLiteral("Kalk"), QStringLiteral("01"), QString(), &razlog))
        return fail(QStringLiteral("Kalkulacija nije proknjižena") + razlog);

    // Part of it into the shop, where the till sells.
    if (!demoProdavnica(c, why) || !demoKontaObjekata(c, why))
        return false;
    if (!kalkulacijaProdavnice(c, demoDan(1), kProdavnica, QStringLiteral("01")))
        return fail(QStringLiteral("Kalkulacija prodavnice nije upisana"));
    if (QString razlog;
        !knjiziKalkulaciju(c, 107, QStringLiteral("KalkMP"), kProdavnica, QStringLiteral("01"), &razlog))
        return fail(QStringLiteral("Kalkulacija prodavnice nije proknjižena") + razlog);

    // The material warehouse's first material, where the demo has one.
    if (const QVariant ima = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat = ?"), {kMaterijal});
        !ima.isValid())
        return fail(QStringLiteral("Magacin materijala"));
    else if (ima.toInt() > 0) {
        if (!kalkulacijaMaterijala(c, datum, 2))
            return fail(QStringLiteral("Kalkulacija materijala nije upisana"));
        if (QString razlog; !knjiziKalkulaciju(c, 125, QStringLiteral("Kalk"), kMaterijal, QString(), &razlog, 2))
            return fail(QStringLiteral("Kalkulacija materijala nije proknjižena") + razlog);
    }

    // The invoice: stock, then its journal lines.
    if (!racun(c, demoDan(5)))
        return fail(QStringLiteral("Faktura nije upisana"));
    goods::clsRobno robno;
    robno.setKonekcija(&c);
    const qint32 protokol = robno.Knjizi(1, 225, QStringLiteral("Racun"));
    if (protokol <= 0)
        return fail(QStringLiteral("Faktura nije proknjižena u robno"));
    if (!c.execute(QStringLiteral("UPDATE Racun0 SET Protokol = ?, Knjizeno = 1 WHERE Broj = 1"), {protokol}))
        return fail(QStringLiteral("Faktura"));
    std::unique_ptr<Kontir> kontir = Kontir::napravi();
    if (!kontir)
        return fail(Kontir::porukaNedostupno());
    kontir->setKonekcija(&c);
    const KontirIshod r = kontir->Knjizi(protokol, 225, demoDan(5), QStringLiteral("01"), QStringLiteral("000002"),
                                         QStringLiteral("F-1"), demoDan(5).addDays(30), QString(), QStringLiteral("F-1"),
                                         Money(), Money(), QString(), Money());
    if (!r.proknjizeno())
        return fail(QStringLiteral("Faktura nije proknjižena u finansijsko: ") + r.tekst);

    // The till's sale to various customers, posted as the till posts it: to
    // stock; the ledger takes it with the day's takings.
    if (!prodaja(c, demoDan(kDemoDanKase), kProdavnica))
        return fail(QStringLiteral("Prodaja kase nije upisana"));
    const retail::kasa::IshodKnjizenja prodato = retail::kasa::knjiziDokumente(c, {1});
    if (prodato.prekinuto || prodato.proknjizeni != QList<qint32>{1})
        return fail(QStringLiteral("Prodaja kase nije proknjižena: ") + prodato.greska
                    + prodato.neproknjizeni.join(QStringLiteral("; ")));

    // The day's takings, once the day is over, and the accounts their order names.
    if (QString razlog; demoDanKaseZatvoren() && !pazarDana(c, demoDan(kDemoDanKase), kProdavnica, &razlog))
        return fail(QStringLiteral("Pazar prodavnice nije proknjižen: ") + razlog);
    if (!demoKontaPazara(c, why))
        return false;

    // One document of each later kind.
    if (!demoNoviDokumenti(c, datum, why))
        return false;

    if (!kontaProdavnice(c, kProdavnica) || !kontaProdavnice(c, kMaterijal))
        return fail(QStringLiteral("Konta prodavnice i magacina materijala nisu otvorena"));

    // The automatic orders into the general ledger.
    std::unique_ptr<ledger::Finansijsko> fin = ledger::Finansijsko::napravi(why);
    if (!fin)
        return false;
    for (const QString& n : nalozi(c)) {
        ledger::KnjizenjeNaloga k(c, *fin, QStringLiteral("tPromet"));
        if (!k.KnjiziNalog(n))
            return fail(QStringLiteral("Nalog %1 nije proknjižen u glavnu knjigu").arg(n));
    }
    return true;
}

namespace {

// Nobody answers at the administration program: each box is printed and
// gets its first button, a question for text or a file is declined.
class IspisPoruka : public MessageService
{
public:
    int message(const MessageRequest& r) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(r.text));
        switch (r.style & 0x0F) {
        case MsgOkCancel: return MsgOk;
        case MsgAbortRetryIgnore: return MsgAbort;
        case MsgYesNoCancel:
        case MsgYesNo: return MsgYes;
        case MsgRetryCancel: return MsgRetry;
        default: return MsgOk;
        }
    }
    bool inputText(const QString&, const QString&, QString&) override { return false; }
    QString fileName(const QString&, const QString&, const QString&, bool, int) override { return QString(); }
};

} // namespace

bool demoKnjige(const QString& sistemskaKonekcija, const QString& godina, QString* why)
{
    IspisPoruka poruke;
    MessageService::install(&poruke);
    registerDomainServices();
    db::runState().SisKonekcija = sistemskaKonekcija;
    appState().SifraFirme = QStringLiteral("01");
    appState().Godina = godina;
    db::runState().KonekcijaBaze = MojModul::KonekcijaFirmeGodine(QStringLiteral("01"), godina);
    bool kraj = false;
    // The demo's own year, whichever year this workstation opened last: a
    // next year opened from the demo holds no sample documents of this one.
    bool ok = !db::runState().KonekcijaBaze.isEmpty() && MojModul::OpenDatabaseVRKZadate(kraj)
              && db::runState().conBaza;
    if (!ok && why)
        *why = QStringLiteral("Radna baza demo firme se ne otvara.");
    // The demo shows its books at work: the general ledger's menus are on
    // unless this installation has already chosen otherwise.
    if (ok && MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("VRK"), QStringLiteral("Fin")).isEmpty())
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("VRK"), QStringLiteral("Fin"), QStringLiteral("1"));
    if (ok)
        demoModuli();
    if (ok)
        ok = demoProdavnica(*db::runState().conBaza, why);
    if (ok)
        ok = demoAmbalaza(*db::runState().conBaza, why);
    if (ok)
        ok = demoPodaciModula(*db::runState().conBaza, why);
    QString konfiguracija;
    if (ok)
        Module1::UcitajKonfiguraciju(konfiguracija);
    // Before the goods move into the shop: their VAT goes where the
    // takings take it off, and each location posts to accounts of its own.
    if (ok)
        ok = demoTarifeMaloprodaje(*db::runState().conBaza, why);
    if (ok)
        ok = demoKontaKalkulacija(*db::runState().conBaza, why);
    if (ok)
        ok = demoKontaTroskova(*db::runState().conBaza, why);
    if (ok)
        ok = demoKontaObracunaPdv(*db::runState().conBaza, why);
    if (ok)
        ok = demoFiskalizacija(*db::runState().conBaza, why);
    if (ok)
        ok = demoDokumenti(*db::runState().conBaza, why);
    if (ok)
        ok = demoKontaPazara(*db::runState().conBaza, why);
    // The shared item and partner objects the postings made belong to this
    // session: a later start makes its own.
    master::oslobodiCArtikal();
    master::oslobodiCPartner();
    zatvoriRadnuBazu();
    MessageService::install(nullptr);
    return ok;
}

} // namespace vrk::app

#include "app/administration/DemoModuli.h"

#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/posting/Kontir.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"

#include <QtSql/QSqlQuery>

namespace vrk::app {

namespace {

const QString kKonta = QStringLiteral("Konta");

// A chart account that extends another by a location's code or a rate's
// digit, opened as a copy of the longest account of the chart it starts
// with: that one carries its flags and its name.
// An account whose start the chart lacks altogether is left out where it
// is not `obavezan`: nothing could name it.
bool otvoriProduzeni(ado::Connection& c, const QString& konto, QString* why, const QString& uzor = QString(),
                     bool obavezan = true)
{
    if (konto.trimmed().isEmpty())
        return true;
    const QVariant ima = c.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {konto});
    if (!ima.isValid()) {
        if (why)
            *why = QStringLiteral("Kontni plan demo firme nije pročitan: ") + c.lastErrorText();
        return false;
    }
    if (ima.toInt() > 0)
        return true;
    QStringList kolone = db::catalogColumns(c, QStringLiteral("KontniPlan"));
    kolone.removeIf([](const QString& k) { return k.compare(QLatin1String("Konto"), Qt::CaseInsensitive) == 0; });
    // An account of another rate than the one it extends is named after the
    // rate's own account where the chart has it.
    QStringList osnove;
    if (!uzor.trimmed().isEmpty())
        osnove << uzor.trimmed();
    for (qsizetype n = konto.size() - 1; n >= 3; --n)
        osnove << konto.left(n);
    bool imaOsnovu = false;
    for (const QString& osnovni : std::as_const(osnove)) {
        if (kolone.isEmpty())
            break;
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {osnovni}).toInt() == 0)
            continue;
        imaOsnovu = true;
        if (c.execute(QStringLiteral("INSERT INTO KontniPlan (Konto, %1) SELECT ?, %1 FROM KontniPlan WHERE Konto = ?")
                          .arg(kolone.join(QStringLiteral(", "))),
                      {konto, osnovni}))
            return true;
        break;
    }
    if (!imaOsnovu && !kolone.isEmpty() && !obavezan)
        return true;
    if (why)
        *why = QStringLiteral("Konto %1 demo firme nije otvoren: %2").arg(konto, c.lastErrorText());
    return false;
}

} // namespace

QString demoPrelazniKontoPazara()
{
    // The transit account the takings frame proposes, or the one the output
    // book's entry takes when none is chosen yet.
    const QString prelazni = MojModul::IniVrednost(QStringLiteral("GET"), kKonta, QStringLiteral("Pazari")).trimmed();
    if (!prelazni.isEmpty())
        return prelazni;
    return appState().NoviKontniPlan ? QStringLiteral("24309") : QStringLiteral("25109");
}

bool demoKontaPazara(ado::Connection& c, QString* why)
{
    QStringList prodavnice;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Objekat FROM Objekat WHERE Tip = 3 ORDER BY Objekat"))) {
            if (why)
                *why = QStringLiteral("Prodavnice demo firme nisu pročitane: ") + c.lastErrorText();
            return false;
        }
        while (q.next())
            prodavnice << q.value(0).toString().trimmed();
    }
    const Konta& k = konta();
    // (account, the account it is named after where not the one it extends)
    QList<std::pair<QString, QString>> konta{{demoPrelazniKontoPazara(), QString()}};
    for (const QString& sifra : std::as_const(prodavnice)) {
        master::Objekat o(&c);
        o.setObjekat(sifra);
        // Every account a posting of the takings forms, in any of its
        // options: VAT and VAT in prices by the shop's code, each rate's
        // revenue by the rate's digit.
        if (const QString porez = k.KontoPorez.trimmed(); !porez.isEmpty()) {
            konta << std::pair{porez + sifra, QString()} << std::pair{porez + u'7' + sifra, k.KontoPorezNS};
            // The 15 % VAT on its own account, or under the general one with "15".
            const QString ss = k.KontoPorezSs.trimmed();
            konta << std::pair{(ss.isEmpty() ? porez + QStringLiteral("15") : ss) + sifra, ss};
        }
        if (const QString ukalk = k.KontoPorezUkalk.trimmed(); !ukalk.isEmpty())
            konta << std::pair{ukalk + sifra, QString()} << std::pair{ukalk + u'7' + sifra, QString()}
                  << std::pair{ukalk + QStringLiteral("15") + sifra, QString()};
        const QString realizacija = o.KontoRealizac.trimmed();
        if (!realizacija.isEmpty()) {
            konta << std::pair{realizacija, QString()} << std::pair{realizacija + u'0', k.KontoRealizacija0}
                  << std::pair{realizacija + u'7', k.KontoRealizacijaNs};
            const QString ss = o.KontoRealizacSs.trimmed();
            konta << std::pair{ss.isEmpty() ? realizacija + QStringLiteral("15") : ss, k.KontoRealizacijaSs};
        }
        for (const QString& konto : {o.KontoObj.trimmed(), o.KontoRuc.trimmed(), o.KontoTrosak.trimmed()})
            konta << std::pair{konto, QString()};
    }
    for (const auto& [konto, uzor] : std::as_const(konta))
        if (!otvoriProduzeni(c, konto, why, uzor))
            return false;
    return true;
}

void demoModuli()
{
    const QString vrk = QStringLiteral("VRK");
    for (const char* modul : {"Fin", "Mat", "Rob", "MP", "EBank", "OS", "CashF", "Blagajna", "Proizvodnja", "Supermarket",
                              "Pumpa", "Ambalaza"}) {
        const QString kljuc = QString::fromLatin1(modul);
        if (MojModul::IniVrednost(QStringLiteral("GET"), vrk, kljuc).isEmpty())
            MojModul::IniVrednost(QStringLiteral("WRITE"), vrk, kljuc, QStringLiteral("1"));
    }
}

bool demoProdavnica(ado::Connection& c, QString* why)
{
    const QVariant ima = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat = '02'"));
    if (ima.isValid() && ima.toInt() > 0)
        return true;
    // Type 3 is a shop: retail prices with VAT, its own trade book, and its
    // goods on stock cards, so that its costings take their prices from the
    // stock they move.
    if (ima.isValid()
        && c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK, Kartice) "
                                    "VALUES ('02', 'Prodavnica', 3, 0, 1, 1)")))
        return true;
    if (why)
        *why = QStringLiteral("Prodavnica demo firme nije upisana: ") + c.lastErrorText();
    return false;
}

bool demoKontaObjekata(ado::Connection& c, QString* why)
{
    const auto fail = [&](const QString& what) {
        if (why)
            *why = what + QStringLiteral(": ") + c.lastErrorText();
        return false;
    };
    QStringList sifre;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Objekat FROM Objekat ORDER BY Objekat")))
            return fail(QStringLiteral("Objekti demo firme nisu pročitani"));
        while (q.next())
            sifre << q.value(0).toString().trimmed();
    }
    QStringList kolone = db::catalogColumns(c, QStringLiteral("KontniPlan"));
    kolone.removeIf([](const QString& k) { return k.compare(QLatin1String("Konto"), Qt::CaseInsensitive) == 0; });
    if (kolone.isEmpty())
        return fail(QStringLiteral("Kontni plan demo firme nije pročitan"));
    const QString kopija = QStringLiteral("INSERT INTO KontniPlan (Konto, %1) SELECT ?, %1 FROM KontniPlan WHERE Konto = ?")
                               .arg(kolone.join(QStringLiteral(", ")));
    const auto ima = [&](const QString& konto) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {konto}).toInt() > 0;
    };
    for (const QString& sifra : std::as_const(sifre)) {
        master::Objekat o(&c);
        o.setObjekat(sifra);
        const QString s = master::Objekat::sufiks(o.objekat(), konfiguracija().PodrazumevaniObjekat);
        for (const auto& [ime, konto] : o.kontaObjekta()) {
            if (konto.isEmpty() || s.isEmpty() || !konto.endsWith(s) || konto.size() <= s.size() || ima(konto))
                continue;
            // The account it extends carries the flags and the name.
            const QString osnovni = konto.left(konto.size() - s.size());
            if (ima(osnovni) && !c.execute(kopija, {konto, osnovni}))
                return fail(QStringLiteral("Konto %1 objekta %2 nije otvoren").arg(konto, sifra));
        }
    }
    return true;
}

bool demoAmbalaza(ado::Connection& c, QString* why)
{
    const QVariant ima = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Ambalaza"));
    if (ima.isValid() && ima.toInt() > 0)
        return true;
    if (ima.isValid()
        && c.execute(QStringLiteral("INSERT INTO Ambalaza (Sifra, Naziv, Pakovanje, SifraGajbe) "
                                    "VALUES (1, 'Gajba za hljeb', 1, 0)")))
        return true;
    if (why)
        *why = QStringLiteral("Ambalaža demo firme nije upisana: ") + c.lastErrorText();
    return false;
}

namespace {

bool nema(ado::Connection& c, const QString& sql, const QVariantList& p, bool* greska)
{
    const QVariant n = c.scalar(sql, p);
    *greska = !n.isValid();
    return n.isValid() && n.toInt() == 0;
}

} // namespace

bool demoPodaciModula(ado::Connection& c, QString* why)
{
    auto fail = [&](const QString& tekst) {
        if (why)
            *why = tekst + QStringLiteral(": ") + c.lastErrorText();
        return false;
    };
    bool greska = false;
    // Materials kept at purchase prices, marked for the production lists;
    // the consignment warehouse; a service location (type 5) for the
    // trade-services book.
    const struct
    {
        const char *objekat, *naziv;
        int tip, tipCene, komision;
        const char* np;
    } objekti[] = {{"03", "Magacin materijala", 2, 1, 0, "P"},
                   {"010", "Komisioni magacin", 2, 0, 1, ""},
                   {"05", "Usluge", 5, 0, 0, ""}};
    for (const auto& o : objekti) {
        const QString sifra = QString::fromLatin1(o.objekat);
        if (nema(c, QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat = ?"), {sifra}, &greska)
            && !c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK, Kartice, Komision, NP) "
                                         "VALUES (?, ?, ?, ?, 1, 1, ?, ?)"),
                          {sifra, QString::fromUtf8(o.naziv), o.tip, o.tipCene, o.komision,
                           *o.np ? QVariant(QString::fromLatin1(o.np)) : QVariant(QMetaType::fromType<QString>())}))
            return fail(QStringLiteral("Objekat %1 demo firme nije upisan").arg(sifra));
        if (greska)
            return fail(QStringLiteral("Objekti demo firme"));
    }
    const QString proizvodnja = QStringLiteral("Proizvodnja"), magacin = QStringLiteral("MagacinMaterijala");
    if (MojModul::IniVrednost(QStringLiteral("GET"), proizvodnja, magacin).trimmed().isEmpty())
        MojModul::IniVrednost(QStringLiteral("WRITE"), proizvodnja, magacin, QStringLiteral("03"));
    // The internal partners the documents name: the transfers' and the
    // consignment's 6600 and 6630, own consumption's 6601, internal
    // realisation's 6602.  The documents' windows list customers or
    // suppliers only, so each is both.  The code is the one the partner box
    // makes of it, at the firm's partner length when it fills with zeros.
    const struct
    {
        const char *sifra, *naziv;
    } partneri[] = {{"6600", "Interni prenos"},
                    {"6601", "Interni prenos - vlastita potrošnja"},
                    {"6602", "Interni prenos - interna realizacija"},
                    {"6630", "Interni prenos - povrat"}};
    for (const auto& p : partneri) {
        const QString sifra = master::normalizovanaSifraPartnera(QString::fromLatin1(p.sifra));
        if (nema(c, QStringLiteral("SELECT COUNT(*) FROM Partneri WHERE Partner = ?"), {sifra}, &greska)
            && !c.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, Kupac, Dobavljac) "
                                         "VALUES (?, ?, 'Podgorica', 1, 1)"),
                          {sifra, QString::fromUtf8(p.naziv)}))
            return fail(QStringLiteral("Partner %1 demo firme nije upisan").arg(sifra));
        if (greska)
            return fail(QStringLiteral("Partneri demo firme"));
        // An internal partner an earlier demo wrote without its roles gets them.
        if (!c.execute(QStringLiteral("UPDATE Partneri SET Kupac = 1, Dobavljac = 1 WHERE Partner = ? AND "
                                      "(COALESCE(Kupac, 0) = 0 OR COALESCE(Dobavljac, 0) = 0)"),
                       {sifra}))
            return fail(QStringLiteral("Partner %1 demo firme").arg(sifra));
    }
    // The partner that stands for various customers and suppliers, which a
    // new invoice and delivery note propose, as an empty partner list gets
    // it at its first lookup: the proposal can be saved as it stands.
    {
        const QString razni = QStringLiteral("0000");
        if (nema(c, QStringLiteral("SELECT COUNT(*) FROM Partneri WHERE Partner = ?"), {razni}, &greska)
            && !c.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Kupac, Dobavljac) VALUES (?, ?, 1, 1)"),
                          {razni, QStringLiteral("Razni kupci/dobavljaci")}))
            return fail(QStringLiteral("Partner %1 demo firme nije upisan").arg(razni));
        if (greska)
            return fail(QStringLiteral("Partneri demo firme"));
    }
    // A type the user has already given a journal kind keeps it.
    if (!c.execute(QStringLiteral("UPDATE VrstePromena SET VrstaNaloga = 26, KFinansijsko = 1 WHERE Promena BETWEEN 501 "
                                  "AND 507 AND (VrstaNaloga IS NULL OR VrstaNaloga = 0)")))
        return fail(QStringLiteral("Vrste otpisa demo firme"));
    // The work order's receipt of finished goods reaches the ledger as its
    // requisitions do, so that the warehouse's stock account carries the
    // product it receives.
    if (!c.execute(QStringLiteral("UPDATE VrstePromena SET VrstaNaloga = 32, KFinansijsko = 1 WHERE Promena = 122 "
                                  "AND (VrstaNaloga IS NULL OR VrstaNaloga = 0)")))
        return fail(QStringLiteral("Vrsta primopredajnice demo firme"));
    return true;
}

bool demoTarifeMaloprodaje(ado::Connection& c, QString* why)
{
    const QString ukalk = konta().KontoPorezUkalk.trimmed();
    if (ukalk.isEmpty())
        return true;
    struct Tarifa
    {
        QString tarifa, konto;
        Money stopa;
    };
    QList<Tarifa> tarife;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Tarifa, ZbirnaStopa, KontoR_MP FROM Tarife ORDER BY Tarifa"))) {
            if (why)
                *why = QStringLiteral("Tarife demo firme nisu pročitane: ") + c.lastErrorText();
            return false;
        }
        while (q.next())
            tarife << Tarifa{q.value(0).toString(), q.value(2).toString().trimmed(),
                             MojModul::NzIznos(q.value(1)).rounded(2, Rounding::HalfEven)};
    }
    // The standard tariffs' own accounts: a tariff the user gave another
    // keeps it.
    const QStringList standardna{QStringLiteral("13440"), QStringLiteral("13441"), QStringLiteral("13445")};
    for (const Tarifa& t : std::as_const(tarife)) {
        if (t.stopa.isZero() || (!t.konto.isEmpty() && !standardna.contains(t.konto)))
            continue;
        // The account the rate's takings relieve when they discharge the
        // shop, before the shop's code: so the VAT a costing puts into the
        // shop's prices leaves it with its sales.
        const QString konto = t.stopa < Money::fromInt(10)    ? ukalk + u'7'
                              : t.stopa == Money::fromInt(15) ? ukalk + QStringLiteral("15")
                                                              : ukalk;
        if (konto == t.konto)
            continue;
        // Named after the rate's standard account.
        if (!otvoriProduzeni(c, konto, why, t.konto))
            return false;
        if (!c.execute(QStringLiteral("UPDATE Tarife SET KontoR_MP = ? WHERE Tarifa = ?"), {konto, t.tarifa})) {
            if (why)
                *why = QStringLiteral("Tarifa %1 demo firme nije upisana: %2").arg(t.tarifa, c.lastErrorText());
            return false;
        }
    }
    return true;
}

bool demoKontaKalkulacija(ado::Connection& c, QString* why)
{
    QStringList objekti;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Objekat FROM Objekat ORDER BY Objekat"))) {
            if (why)
                *why = QStringLiteral("Objekti demo firme nisu pročitani: ") + c.lastErrorText();
            return false;
        }
        while (q.next())
            objekti << q.value(0).toString().trimmed();
    }
    // The accounts as the posting itself forms them, so that the chart and
    // the postings never part.
    ledger::Kontir kontir;
    kontir.setKonekcija(&c);
    for (const QString& sifra : std::as_const(objekti)) {
        const QStringList konta = kontir.KontaPorezaKalkulacije(sifra);
        if (konta.isEmpty()) {
            if (why)
                *why = QStringLiteral("Tarife demo firme nisu pročitane: ") + c.lastErrorText();
            return false;
        }
        for (const QString& konto : konta)
            if (!otvoriProduzeni(c, konto, why, QString(), false))
                return false;
    }
    return true;
}

namespace {

// An expense or revenue account of the demo's own, in the chart in use.
struct KontoDema
{
    const char *novi, *stari, *opis;
};
// Goods written off or found missing: an expense of their own, not the cost
// of goods sold.
const KontoDema kKontoOtpisa{"5770", "7790", "Rashodi po osnovu otpisa i manjkova robe"};
// The materials production consumes.
const KontoDema kKontoMaterijala{"5110", "7350", "Troškovi materijala za izradu"};
// The products a work order hands over: the change in finished goods, not
// a sale.
const KontoDema kKontoProizvoda{"6300", "6300", "Povećanje vrednosti zaliha gotovih proizvoda"};

QString kontoDema(const KontoDema& k)
{
    return QString::fromLatin1(appState().NoviKontniPlan ? k.novi : k.stari);
}

} // namespace

bool demoKontaTroskova(ado::Connection& c, QString* why)
{
    const auto fail = [&](const QString& what) {
        if (why)
            *why = what + QStringLiteral(": ") + c.lastErrorText();
        return false;
    };
    for (const KontoDema* k : {&kKontoOtpisa, &kKontoMaterijala, &kKontoProizvoda}) {
        const db::templates::StandardniKonto konto{appState().NoviKontniPlan ? k->novi : k->stari, k->opis,
                                                   db::templates::StandardniKonto::Plan::Oba, false, false, false};
        if (!db::upisiKonto(c, konto))
            return fail(QStringLiteral("Konto %1 demo firme nije otvoren").arg(QLatin1String(konto.konto)));
    }
    QStringList sifre;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Objekat FROM Objekat WHERE Tip IN (2, 3) ORDER BY Objekat")))
            return fail(QStringLiteral("Objekti demo firme nisu pročitani"));
        while (q.next())
            sifre << q.value(0).toString().trimmed();
    }
    // (location, field, account before the location's suffix): each
    // written where the field is still empty, so a user's choice stays.
    struct Polje
    {
        QString objekat;
        const char* polje;
        QString konto;
    };
    QList<Polje> polja;
    // The demo's own materials warehouse, whose stock its norm issues.
    const QString materijal = QStringLiteral("03");
    for (const QString& sifra : std::as_const(sifre)) {
        // A write-off, a shop's or a warehouse's, takes the purchase value
        // of what it writes off to the location's write-off account.
        polja << Polje{sifra, "Preuz9", kontoDema(kKontoOtpisa)};
        // Material issued for production is the materials' cost.
        if (sifra == materijal)
            polja << Polje{sifra, "Trosak", kontoDema(kKontoMaterijala)};
    }
    // The finished goods come into the warehouse a new work order proposes,
    // against the change in finished goods.
    polja << Polje{QStringLiteral("01"), "RealizacF", kontoDema(kKontoProizvoda)};
    for (const Polje& p : std::as_const(polja)) {
        if (!sifre.contains(p.objekat))
            continue;
        const QString konto = p.konto + master::Objekat::sufiks(p.objekat, konfiguracija().PodrazumevaniObjekat);
        if (!otvoriProduzeni(c, konto, why, p.konto))
            return false;
        const QString polje = QString::fromLatin1(p.polje);
        if (!c.execute(QStringLiteral("UPDATE Objekat SET %1 = ? WHERE Objekat = ? AND (%1 IS NULL OR %1 = '')").arg(polje),
                       {konto, p.objekat}))
            return fail(QStringLiteral("Objekat %1 demo firme nije upisan").arg(p.objekat));
    }
    return true;
}

bool demoKontaObracunaPdv(ado::Connection& c, QString* why)
{
    // The monthly VAT return closes the accounts the demo's invoices and
    // receipts post their VAT to (its tariffs' general-rate accounts), into
    // a liability or a credit account, and posts VAT paid on import to its
    // fixed account: the chart holds every one of them, so the return posts
    // on the demo as offered.
    const struct
    {
        const char *kljuc, *konto, *opis;
    } konta[] = {{"PDV48", "4700", "Obaveze za PDV opšta stopa"},
                 {"PDV28", "2700", "PDV u primljenim fakturama opšta stopa"},
                 {"PorezObav", "4790", "Obaveze za PDV po obračunu"},
                 {"PorezPdvKrdit", "2790", "Potraživanja za više plaćeni PDV (PDV kredit)"},
                 {nullptr, "2740", "PDV plaćen pri uvozu"}};
    const auto imaKonto = [&](const QString& konto) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {konto}).toInt() > 0;
    };
    for (const auto& k : konta) {
        const db::templates::StandardniKonto konto{k.konto, k.opis, db::templates::StandardniKonto::Plan::Oba, false,
                                                   false, false};
        if (!db::upisiKonto(c, konto)) {
            if (why)
                *why = QStringLiteral("Konto %1 demo firme nije otvoren: %2").arg(QLatin1String(k.konto), c.lastErrorText());
            return false;
        }
        if (!k.kljuc)
            continue;
        // A user's choice stays while the chart holds it.
        const QString kljuc = QLatin1String(k.kljuc);
        const QString sada = MojModul::IniVrednost(QStringLiteral("GET"), kKonta, kljuc).trimmed();
        if (sada.isEmpty() || !imaKonto(sada))
            MojModul::IniVrednost(QStringLiteral("WRITE"), kKonta, kljuc, QLatin1String(k.konto));
    }
    return true;
}

} // namespace vrk::app

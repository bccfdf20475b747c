/*
 * Builds the books that an automatic posting test runs on and turns what was posted back into text
 * for comparison. pripremiKontir comes first: it opens the database, sets the process-wide posting
 * accounts and inserts the master data that later documents refer to. ulaz and izlaz each turn a
 * few amounts into a single line and hand it to dokument, which writes the header and its lines. A
 * test then runs a posting object, and stavke, redovi or snimak read the result through con().
 * otvoriSesiju is an optional step after the preparation, since it hands the accounts set there on
 * to the session.
 */
#pragma once
// A working database of a new firm-year for the automatic posting: the
// chart's accounts, locations of every kind, document types, partners (one
// a branch), and helpers that write goods documents straight into the goods
// ledger the way the stock posting leaves them.

#include "core/registry/Motori.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "ledger/posting/Kontir.h"
#include "master/partners/PartnerNadogradnje.h"
#include "master/tests/PartnerFixture.h"
#include "vat/PDVPr.h"

#include "db/SchemaUpgrade.h"
#include "platform/ado/Recordset.h"

#include <functional>

namespace vrk::test {

// The session opened by otvoriSesiju holds a pointer to the messages of the base fixture and the
// spec of its database. The destructor here closes the session before the base is destroyed, so
// those two still exist while the session ends.
struct KontirFixture : PartnerFixture
{
    // Returns false at the first step that fails and leaves the rest undone, so a test must check
    // the result before it writes a document.
    bool pripremiKontir(int dialect)
    {
        if (!openWorking(dialect))
            return false;
        // The statements further down alter and fill Objekat, VrstePromena, KontniPlan and
        // Artikli, so those tables must exist once this has returned.
        if (!pripremi({}))
            return false;
        // app::konta() is shared by the whole process, and k is a reference into it, so these
        // assignments take effect at once for the code that reads the posting accounts. Accounts
        // that are not assigned here, such as KontoMagacin, keep the value they had.
        app::Konta& k = app::konta();
        k.KontoDobavljaci = QStringLiteral("4330");
        k.KontoKupci = QStringLiteral("2020");
        k.KontoKupcizaUsluge = QStringLiteral("2021");
        k.KontoPorez = QStringLiteral("4700");
        k.KontoPorezNS = QStringLiteral("4710");
        k.KontoPorezSs = QStringLiteral("4715");
        k.KontoPorezPrenet = QStringLiteral("2700");
        k.KontoZavTrosak = QStringLiteral("4942");
        k.KontoAkciza = QStringLiteral("4800");
        k.KontoRealizPrevoz = QStringLiteral("61223");
        k.KontoPromoMaterijal = QStringLiteral("2001");
        // A test that opens no session gets its services from this call. otvoriSesiju passes the
        // same function on as its default registrar.
        registrujMotore();

        QStringList sql;
        // objekat() names these columns in its INSERT, so the ones the table lacks are added
        // first. The comparison ignores case because a server may report column names in lower
        // case, and adding an existing column would be refused. RealizacijaSs and RabatSs stand in
        // the same INSERT but not in this list, so the table itself has to bring them.
        for (const char* kol : {"RealizacijaNs", "Realizacija0", "RabatNs", "Rabat0", "Rabat", "RabatEx", "RabatExNs",
                                "RabatEx0"})
            if (!kolone(QStringLiteral("Objekat")).contains(QLatin1String(kol), Qt::CaseInsensitive))
                sql << QStringLiteral("ALTER TABLE Objekat ADD COLUMN %1 VARCHAR(10)").arg(QLatin1String(kol));
        // Kept out of the loop because this column is six characters wide and the others ten.
        if (!kolone(QStringLiteral("Objekat")).contains(QStringLiteral("AnalitikaP"), Qt::CaseInsensitive))
            sql << QStringLiteral("ALTER TABLE Objekat ADD COLUMN AnalitikaP VARCHAR(6)");
        // The columns must be in place before the INSERT statements of the next call name them,
        // hence two separate calls.
        if (!izvrsi(sql))
            return false;
        // The rows depend on one another by code. dokument writes article 1 on its lines and
        // partner 000001 by default, so both are inserted here, and partner 000003 points to
        // 000001 through Partner2. Among the document types, 299 has order kind 0 and 230 has
        // KFinansijsko 0, while 110, 227 and 505 are marked internal. Account 9001 is the Preuz9
        // of location 02 and has both Analitika and Objekti set, which gives a posting to it a
        // different setting from the plain goods account 1310.
        return izvrsi({
            objekat("01", "Magacin", 2, 0, "1320", "1329", "6120", "6125", "5010", "9000", ""),
            objekat("02", "Nabavni", 2, 1, "1310", "1319", "6110", "6115", "5011", "9001", "P02"),
            objekat("05", "Usluge", 5, 0, "1330", "1339", "6130", "6135", "5013", "9003", ""),
            objekat("A01", "Alfa", 2, 0, "1320", "1329", "6120", "6125", "5010", "9000", ""),
            // The shop: its goods at selling prices with VAT.
            objekat("S12", "Prodavnica", 3, 0, "134012", "134912", "612012", "6125", "5010", "9000", ""),
            vrsta(125, "Ulaz", 20, 'U', true, true), vrsta(135, "Prijemnica", 20, 'U', true, false),
            vrsta(110, "Interni ulaz", 20, 'U', true, false, true), vrsta(215, "Izlaz", 21, 'I', true, true),
            vrsta(225, "Racun", 21, 'I', true, true), vrsta(226, "Diskont", 21, 'I', true, false),
            vrsta(227, "Interni izlaz", 21, 'I', true, false, true), vrsta(299, "Bez naloga", 0, 'I', true, false),
            vrsta(230, "Bez finansijskog", 21, 'I', false, false), vrsta(505, "Otpis", 22, 'I', true, true, true),
            QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) VALUES ('4330', 'Dobavljaci', "
                           "1, 0, 0)"),
            QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) VALUES ('2020', 'Kupci', 1, 1, 0)"),
            QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) VALUES ('2021', 'Kupci usluga', "
                           "1, 1, 0)"),
            QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) VALUES ('1310', 'Roba', 0, 0, 1)"),
            QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) VALUES ('9001', 'Prenos', 1, 0, 1)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                           "VALUES (1, '1', 'Artikal 1', 0, 'P1', 0, 0, 0)"),
        }) && partner({{QStringLiteral("Partner"), QStringLiteral("000001")},
                       {QStringLiteral("NazivFirme"), QStringLiteral("Kupac")},
                       {QStringLiteral("Mesto"), QStringLiteral("Bar")},
                       {QStringLiteral("PIB"), QStringLiteral("02000001")}})
               && partner({{QStringLiteral("Partner"), QStringLiteral("000003")},
                           {QStringLiteral("NazivFirme"), QStringLiteral("Filijala")},
                           {QStringLiteral("Mesto"), QStringLiteral("Kotor")},
                           {QStringLiteral("Poslovnica"), 1},
                           {QStringLiteral("Partner2"), QStringLiteral("000001")}});
    }
    // The VAT books' writers and the automatic posting, as the program registers them.
    static void registrujMotore()
    {
        // Static and without parameters, so the function can serve as the default registrar of
        // otvoriSesiju without being tied to a fixture object.
        vat::registrujKnjige();
        // What is registered is a factory, not an object: a call of it makes a new Kontir, so no
        // state passes from one posting to the next through the registry.
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<ledger::Kontir>(); });
    }

    // Opens the books as a tool outside the program opens them: the headless
    // session over this working database and a system database of its own,
    // the services registered by `registrar`, the rates, the configuration
    // and the posting accounts loaded by the session.  The firm's posting
    // accounts set so far are written first to its shared settings, where
    // the session reads them.  The helpers then work through the session's
    // connection.
    bool otvoriSesiju(const QString& godina, app::StatusPanel* status, std::function<void()> registrar = registrujMotore)
    {
        // Read before the session is opened, because the session loads its own values into the
        // same global.
        const app::Konta& k = app::konta();
        // The pairs hold copies of the texts, so a later change of the global does not alter what
        // is written. The keys are the member names without the leading Konto, except
        // KontoRealizPrevoz, which keeps it: KontoKupci is stored under Kupci. A key spelled
        // differently from what the session looks up would leave that account unset there.
        const std::pair<const char*, QString> konta[] = {
            {"Kupci", k.KontoKupci}, {"KupcizaUsluge", k.KontoKupcizaUsluge}, {"Dobavljaci", k.KontoDobavljaci},
            {"Magacin", k.KontoMagacin}, {"Prodavnica", k.KontoProdavnica}, {"PromoMaterijal", k.KontoPromoMaterijal},
            {"Realizacija", k.KontoRealizacija}, {"RealizacijaNs", k.KontoRealizacijaNs},
            {"Realizacija0", k.KontoRealizacija0}, {"Rabat", k.KontoRabat}, {"RabatNs", k.KontoRabatNs},
            {"Rabat0", k.KontoRabat0}, {"RabatEx", k.KontoRabatEx}, {"RabatExNs", k.KontoRabatExNs},
            {"RabatEx0", k.KontoRabatEx0}, {"PazariGotovina", k.KontoPazariGotovina},
            {"PazariKartica", k.KontoPazariKartica}, {"PazariKredit", k.KontoPazariKredit},
            {"PazariCek", k.KontoPazariCek}, {"ZavTrosak", k.KontoZavTrosak}, {"Porez", k.KontoPorez},
            {"Akciza", k.KontoAkciza}, {"PorezPrenet", k.KontoPorezPrenet}, {"MarzaVP", k.KontoMarzaVP},
            {"MarzaMP", k.KontoMarzaMP}, {"Trosak", k.KontoTrosak}, {"KontoRealizPrevoz", k.KontoRealizPrevoz}};
        // An account that is still empty is written as well, so a setting left from before is
        // replaced and not kept.
        for (const auto& [kljuc, konto] : konta)
            MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Konta"), QLatin1String(kljuc), konto);
        QString why;
        // The system database is made in dialect 1 whatever dialect pripremiKontir was given, so
        // on a PostgreSQL run the two databases are of different kinds. The test for null comes
        // first because the connection is taken from the object.
        sistem = TestDatabase::create(1);
        if (!sistem || !app::SystemSchema::create(sistem->connection(), &why)) {
            qWarning("%s", qPrintable(why));
            return false;
        }
        // Has to be in place before otvoriSesiju is called, as the session runs it while opening.
        // The function is moved in, so registrar is not to be used after this line.
        app::postaviRegistracijuUsluga(std::move(registrar));
        // Both specs name databases the fixture owns, so the session works on the rows already
        // written by pripremiKontir and by any document helper called before.
        app::PodaciSesije p;
        p.konekcija = database->spec();
        p.sistem = sistem->spec();
        p.firma = QStringLiteral("01");
        p.godina = godina;
        p.korisnik = QStringLiteral("ana");
        p.korisnikId = 1;
        p.poruke = &messages;
        p.status = status;
        // On failure sesija stays null, which is how zatvoriSesiju can tell that there is no
        // session to close.
        if (!app::otvoriSesiju(p, &why)) {
            qWarning("%s", qPrintable(why));
            return false;
        }
        // The connection is only borrowed: it belongs to the session. A non-null sesija also
        // serves as the mark that a session is open.
        sesija = db::runState().conBaza;
        return true;
    }
    // May be called twice: a test can close the session itself, and the destructor's later call
    // then finds sesija null and returns.
    void zatvoriSesiju()
    {
        if (!sesija)
            return;
        // The order matters. The pointer is dropped first because closing the session ends the
        // connection behind it. The registrar is cleared next so that it does not reach a later
        // session, and the system database goes last because the session was opened on it.
        sesija = nullptr;
        app::zatvoriSesiju();
        app::postaviRegistracijuUsluga({});
        sistem.reset();
    }
    // virtual: tests that need more of the books hold a derived fixture through this type.
    virtual ~KontirFixture() { zatvoriSesiju(); }

    // Gives the INSERT for one location. The seven account texts and codes of the call vary, while
    // the rebate accounts and RealizacijaNs, Realizacija0 and RealizacijaSs are the same for all
    // locations, so a test can tell a location's own Realizac from the shared ones. For "02" the
    // call gives Tip 2, TipCene 1, Konto 1310, Preuz9 9001 and AnalitikaP P02.
    static QString objekat(const char* sifra, const char* naziv, int tip, int tipCene, const char* konto,
                           const char* ruc, const char* realizac, const char* realizacF, const char* trosak,
                           const char* preuz9, const char* analitika)
    {
        // The values go into quoted SQL text as they are, so an argument must not contain an
        // apostrophe or a percent sign followed by a digit. arg() fills the lowest free numbers
        // first, which makes the order of the chained calls below part of the statement: two
        // texts, two numbers, then seven texts. It reads %10 and %11 as two-digit places, not as
        // %1 and a digit.
        return QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK, Konto, Ruc, Realizac, "
                              "RealizacF, Trosak, Preuz9, RealizacijaNs, Realizacija0, RealizacijaSs, RabatNs, Rabat0, "
                              "RabatSs, Rabat, RabatEx, RabatExNs, RabatEx0, AnalitikaP) VALUES ('%1', '%2', %3, %4, 0, "
                              "'%5', '%6', '%7', '%8', '%9', '%10', '61207', '61200', '612015', '61217', '61210', "
                              "'612115', '6121', '6129', '61297', '61290', '%11')")
            .arg(QLatin1String(sifra), QLatin1String(naziv))
            .arg(tip)
            .arg(tipCene)
            .arg(QLatin1String(konto), QLatin1String(ruc), QLatin1String(realizac), QLatin1String(realizacF),
                 QLatin1String(trosak), QLatin1String(preuz9), QLatin1String(analitika));
    }
    // Gives the INSERT for one document type, with KnjigaTK 0 and Zalihe 1 for all of them. The
    // flags are passed as posting, VAT, internal but written as internal, VAT, posting. For 110,
    // called with true, false, true, the row gets Interni 1, KnjigaPDV 0 and KFinansijsko 1.
    static QString vrsta(int promena, const char* opis, int vrstaNaloga, char ui, bool kFin, bool pdv,
                         bool interni = false)
    {
        return QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, "
                              "Interni, KnjigaPDV, KFinansijsko) VALUES (%1, '%2', %3, '%4', 0, 1, %5, %6, %7)")
            .arg(promena)
            .arg(QLatin1String(opis))
            .arg(vrstaNaloga)
            .arg(QLatin1Char(ui))
            .arg(interni ? 1 : 0)
            .arg(pdv ? 1 : 0)
            .arg(kFin ? 1 : 0);
    }

    // One line of a goods document as the stock posting writes it.
    struct Linija
    {
        // Zero defaults let a helper fill in just the side it needs: an input sets ulaz and leaves
        // izlaz at 0, an output the other way round.
        double ulaz = 0, izlaz = 0, cena = 0, nabCena = 0, rabat = 0, stopa = 0;
        // An amount left unset is stored as NULL, which the books can tell from an amount of zero.
        // That is why these are variants and not doubles.
        QVariant iznosUlaz, iznosIzlaz;
    };
    // The protocol number also serves as Broj and, as D-7 for 7, as the document's name, so one
    // number is enough to find everything the document left. All documents are dated 5 March 2024.
    // No transaction is opened here: when a line is refused, the result is false and the rows
    // before it have been written already.
    bool dokument(int protokol, int promena, const QString& objekat, const QList<Linija>& linije,
                  const QString& uObjekat = QString(), const QString& partner = QStringLiteral("000001"))
    {
        if (!con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, U_Objekat, Dokument, "
                                          "Datum, Partner) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           {protokol, protokol, promena, objekat, uObjekat, QStringLiteral("D-%1").arg(protokol),
                            QDate(2024, 3, 5), partner}))
            return false;
        // Lines are numbered from 1 in the order of the list.
        int rb = 0;
        // Cena is bound twice, for Cena and ProdCena, so the two are equal on these lines. An
        // amount that was not set is bound as a null that still has the type double, so the driver
        // knows the type of the parameter.
        for (const Linija& l : linije)
            if (!con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                              "Cena, ProdCena, NabCena, Rabat, Stopa, IznosUlaz, IznosIzlaz) "
                                              "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               {protokol, ++rb, objekat, l.ulaz, l.izlaz, l.cena, l.cena, l.nabCena, l.rabat, l.stopa,
                                l.iznosUlaz.isValid() ? l.iznosUlaz : QVariant(QMetaType::fromType<double>()),
                                l.iznosIzlaz.isValid() ? l.iznosIzlaz : QVariant(QMetaType::fromType<double>())}))
                return false;
        return true;
    }
    // Input valued PV at selling prices, NV purchase, R rebate.
    bool ulaz(int protokol, int promena, const QString& objekat, double pv, double nv, double r,
              const QString& uObjekat = QString())
    {
        // A quantity of one makes the price and the value of the line the same number, so pv can
        // be given as a value and stored as a price.
        Linija l;
        l.ulaz = 1;
        l.cena = pv;
        l.nabCena = nv;
        // The ledger keeps the rebate as a percentage of the purchase value: nv 80 and r 8 give
        // 10. Without a purchase value the rate is 0, which avoids dividing by zero.
        l.rabat = nv == 0 ? 0 : r / nv * 100;
        return dokument(protokol, promena, objekat, {l}, uObjekat);
    }
    // Output valued PV with VAT P, purchase value NV.
    bool izlaz(int protokol, int promena, const QString& objekat, double pv, double p, double nv,
               const QString& uObjekat = QString())
    {
        // pv includes the VAT, so the price without it is the difference. With pv 121 and p 21 the
        // line gets cena 100, stopa 21 and iznosIzlaz 121.
        Linija l;
        l.izlaz = 1;
        l.cena = pv - p;
        // When the whole value is VAT the base is zero, and the rate is set to 0 to avoid the
        // division.
        l.stopa = (pv - p) == 0 ? 0 : p / (pv - p) * 100;
        l.nabCena = nv;
        // The amount is given outright, so the posting finds the exact gross value and need not
        // work it out again from the price and a rate that may not divide evenly.
        l.iznosIzlaz = pv;
        return dokument(protokol, promena, objekat, {l}, uObjekat);
    }

    // Makes the object directly, so a posting test does not depend on what is registered. The
    // caller owns it.
    std::unique_ptr<ledger::Kontir> kontir() { return std::make_unique<ledger::Kontir>(); }

    // The document's lines: "konto debit credit partner rj" in line order.
    QStringList stavke(int protokol)
    {
        // A credit of 121 on account 4330 for partner 000001 at location 01 reads "4330 0.00
        // 121.00 000001 01". A missing partner shows as a dash, so the number of fields stays the
        // same.
        QStringList out;
        ado::Recordset rs;
        // A failed read gives a single marker line. An empty list would look like a document that
        // was not posted, and a test expecting no lines would pass.
        if (!rs.open(QStringLiteral("SELECT Konto, Duguje, Potrazuje, Partner, RJ FROM tPromet WHERE Protokol = ? "
                                    "ORDER BY Nalog, RedBroj"),
                     con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {protokol}))
            return {QStringLiteral("<greška>")};
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(rs.value(0).toString(), vr(rs.value(1)), vr(rs.value(2)),
                            rs.value(3).isNull() ? QStringLiteral("-") : rs.value(3).toString(),
                            rs.value(4).toString());
        return out;
    }
    // A value as the tests compare it: amounts to two decimals, dates ISO.
    static QString vr(const QVariant& v)
    {
        // Null is tested first, because a null variant may still carry an amount type and would
        // then be shown as 0.00.
        if (v.isNull())
            return QStringLiteral("<null>");
        if (v.metaType() == QMetaType::fromType<Money>())
            return v.value<Money>().toString(2);
        // Floating values go through Money so that binary noise does not reach the comparison. A
        // tie goes to the even digit: 100.125 becomes 100.12.
        if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
            return Money::fromDouble(v.toDouble()).rounded(2, Rounding::HalfEven).toString(2);
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().toString(Qt::ISODate);
        // A plain date also ends here, and QVariant writes it in ISO form, without a time.
        return v.toString();
    }
    // Runs any query and gives one text per row, with the fields joined by a bar in the order of
    // the SELECT. Rows come in the order the database gives them, so a query whose result has more
    // than one row needs an ORDER BY to be compared.
    QStringList redovi(const QString& sql, const QVariantList& vrednosti = {})
    {
        QStringList out;
        ado::Recordset rs;
        if (!rs.open(sql, con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, vrednosti)) {
            // The statement and the database's message go to the log because the returned marker
            // says only that the read failed.
            qWarning("%s: %s", qPrintable(sql), qPrintable(con().lastErrorText()));
            return {QStringLiteral("<greška>")};
        }
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i)
                r << vr(rs.value(i));
            out << r.join(u'|');
        }
        return out;
    }
    // An empty text means that there was no row, while a row whose field is NULL gives "<null>".
    QString jedan(const QString& sql, const QVariantList& vrednosti = {}) { return redovi(sql, vrednosti).value(0); }
    // Every row of the tables, for before/after comparisons.
    QStringList snimak(const QStringList& tabele)
    {
        // Table names are put into the statement as text, so they must be names written in the
        // tests.
        QStringList out;
        for (const QString& t : tabele) {
            QStringList r = redovi(QStringLiteral("SELECT * FROM %1").arg(t));
            // SELECT * promises no order, and an update may move a row. Sorting the texts makes
            // two snapshots equal when their contents are equal.
            r.sort();
            for (const QString& s : r)
                out << t + u':' + s;
        }
        return out;
    }

    std::unique_ptr<TestDatabase> sistem;  // the session's system database
};

} // namespace vrk::test

// Two workstations on one firm-year: one posts a document through the real
// engines (an invoice of 2,000 lines, a costing, a journal order) while the
// other deletes it as the document's window does, with no pause between the
// delete's check and its delete, at a random moment of the posting.  In
// every round either the delete is refused and the document is posted
// whole, or the document is gone and the posting is refused by name with
// nothing of it in goods, stock, ledger or the VAT books.  Ten rounds of
// each, on both databases.
//
// The test runs itself again as the deleting workstation:
//   --brisanje <working spec> <system spec>
// which reads "<kind> <number> <pause in ms>" lines and answers each with
// "obrisan" or "odbijen".
#include "SesijaGodine.h"
#include "../../invoicing/tests/FakturaFixture.h"

#include "costing/engine/BrisanjeKalkulacije.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KnjizenjeKalkulacija.h"
#include "db/ZakljucanoBrisanje.h"
#include "db/ZakljucanoKnjizenje.h"
#include "invoicing/engine/Faktura.h"
#include "invoicing/engine/NovaGlava.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdio>

using namespace vrk;

namespace {

// The round number is also the document number, so no number comes back within a data row.
// Changing this to more than 9999 would outgrow the four digits of the invoice mark.
constexpr int kKrugova = 10;
constexpr int kStavkiRacuna = 2000;
// Also the number of items init() creates: line rb of a costing names item rb, so items 1 to 300
// must exist before kalkulacija() runs.
constexpr int kStavkiKalkulacije = 300;
// Must stay even. nalog() writes debit and credit in pairs, and proveri() expects the booked order
// to balance to 0.00.
constexpr int kStavkiNaloga = 300;

// Opens the deleting workstation's session. The firm and year must match those of the posting
// side, which opens 2025 in init(). The session is handed pointers to poruke and panel, so both
// have to outlive it.
bool otvoriSesiju(const QString& radna, const QString& sistem, test::ScriptedMessageService& poruke,
                  test::StatusPanelZaTest& panel, QString* why)
{
    app::postaviRegistracijuUsluga(vrk::registerDomainServices);
    app::PodaciSesije p;
    p.konekcija = radna;
    p.sistem = sistem;
    p.firma = QStringLiteral("01");
    p.godina = QStringLiteral("2025");
    p.korisnik = QStringLiteral("ana");
    p.korisnikId = 1;
    p.prava.PravoSuperuser = true;
    p.poruke = &poruke;
    p.status = &panel;
    return app::otvoriSesiju(p, why);
}

// Dereferenced without a check: use it only between a successful otvoriSesiju() and
// zatvoriSesiju().
ado::Connection& radna()
{
    return *db::runState().conBaza;
}

// What the document's window does when the user deletes a document it shows
// unposted: the check, then at once the delete under its lock.
bool obrisi(const QString& vrsta, int broj, test::ScriptedMessageService& poruke)
{
    ado::Connection& c = radna();
    if (vrsta == QLatin1String("racun")) {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT * FROM Racun0 WHERE Broj = %1").arg(broj), c, ado::CursorType::Static,
                     ado::LockType::Optimistic)
            || rs.eof() || MojModul::NzCeo(rs.value(QStringLiteral("Knjizeno"))) != 0)
            return false;
        // Passes on the same recordset the check has just read, so the delete starts from the
        // header as it was seen, even if the posting has changed the row since.
        return invoicing::obrisiGlavuSaStavkama(c, rs, QStringLiteral("Racun"));
    }
    if (vrsta == QLatin1String("kalk")) {
        // The + 1 keeps "unposted" apart from "no such row": Knjizeno of NULL or 0 gives 1, a
        // posted costing gives 2, and only 1 goes on to the delete.
        if (MojModul::NzCeo(c.scalar(QStringLiteral("SELECT COALESCE(Knjizeno, 0) + 1 FROM Kalk0 WHERE Broj = ?"), {broj}))
            != 1)
            return false;
        // A costing seen posted after all is offered a storno: not taken.
        poruke.answer(MsgNo);
        costing::BrisanjeKalkulacije b(c, QStringLiteral("Kalk"), 125);
        // Any outcome other than Obrisana is reported as a refusal.
        return b.BrisiKalkulaciju(broj) == costing::BrisanjeKalkulacije::Ishod::Obrisana;
    }
    // The journal window's delete of a waiting order.
    const QString nalog = QString::number(broj);
    // A waiting order has no posted flag to test here. Posting takes it out of NalogBr, so a
    // missing row means it is booked or already deleted.
    if (!c.scalar(QStringLiteral("SELECT Nalog FROM NalogBr WHERE Nalog = ?"), {nalog}).isValid())
        return false;
    db::VidjenaGlava g;
    g.tabela = QStringLiteral("NalogBr");
    g.kljuc = QStringLiteral("Nalog");
    g.vrednost = nalog;
    g.kolonaProtokol.clear();
    // From here the header is under the delete's control, and t has to live until its commit. If
    // it does not allow the delete, nothing has been touched yet.
    db::ZakljucanoBrisanje t(c, g);
    if (!t.dozvoljeno())
        return false;
    // Lines first, then the header, then the commit. The && chain stops at the first failure, so
    // true, and with it the answer "obrisan", is given only after the commit has succeeded.
    return c.execute(QStringLiteral("DELETE FROM Nalog WHERE Nalog = ?"), {nalog})
           && c.execute(QStringLiteral("DELETE FROM NalogBr WHERE Nalog = ?"), {nalog}) && t.commit();
}

// The deleting workstation's whole run: open a session, report ready, then serve one request per
// line until input ends. main() has already checked that a holds four arguments.
int brisanje(const QStringList& a)
{
    test::ScriptedMessageService poruke;
    test::StatusPanelZaTest panel;
    QString why;
    if (!otvoriSesiju(a.at(2), a.at(3), poruke, panel, &why)) {
        std::fprintf(stderr, "session: %s\n", qPrintable(why));
        return 2;
    }
    // The handshake init() waits for. Standard output is a pipe here and so is buffered; without
    // the flush the line would stay in this process and the parent would run into its timeout.
    std::fputs("spreman\n", stdout);
    std::fflush(stdout);
    char red[256];
    // fgets returns null once cleanup() closes the parent's end of the pipe; that is the normal
    // way out of the loop. Requests are a few short fields, far below 256 bytes.
    while (std::fgets(red, sizeof red, stdin)) {
        const QStringList d = QString::fromLatin1(red).trimmed().split(u' ');
        // Four fields are expected: kind, number, pause, and 1 or 0 for waiting until a
        // transaction is open. "racun 3 12 1" deletes invoice 3, 12 ms after a transaction is
        // seen. A line of another shape ends the loop.
        if (d.size() != 4)
            break;
        if (d.at(3) == QLatin1String("1")) {
            // On the server: until the posting workstation is inside its
            // transaction, so that the delete lands in the middle of it.
            QElapsedTimer t;
            t.start();
            // xact_start is null for a session outside a transaction, and the own backend is left
            // out, so a count above 0 means another session on this database is in one. After 5
            // seconds the delete goes ahead regardless, so a posting that has already ended cannot
            // hang the round.
            while (t.elapsed() < 5000
                   && MojModul::NzCeo(radna().scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND pid <> "
                          "pg_backend_pid() AND xact_start IS NOT NULL")))
                          == 0)
                QThread::usleep(500);
        }
        // Milliseconds to microseconds. The pause runs from the moment the transaction was seen,
        // or from the reading of the request when the fourth field is 0. The parent never sends a
        // negative pause, which the unsigned cast would turn into a huge one.
        QThread::usleep(quint64(d.at(2).toInt()) * 1000);
        const bool ok = obrisi(d.at(0), d.at(1).toInt(), poruke);
        // Exactly one answer per request, flushed at once: the parent reads one line per round and
        // would otherwise pair answers with the wrong documents.
        std::fputs(ok ? "obrisan\n" : "odbijen\n", stdout);
        std::fflush(stdout);
    }
    // Closed while poruke and panel, which the session points to, still exist.
    app::zatvoriSesiju();
    return 0;
}

} // namespace

// The posting workstation and the judge. Each round creates a document, sends the worker a delete
// request, posts the document in this process, reads the worker's answer and checks the database
// against that answer. QObject has to stay the first base, as moc requires.
class TstKnjizenjeUzBrisanje : public QObject, public test::SesijaGodine
{
    Q_OBJECT
    QProcess* m_radnik = nullptr;

    int broj(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::NzCeo(c().scalar(sql, p));
    }
    // Amounts as text with two decimals, so they compare exactly. Counts take the same form, 5
    // becoming "5.00", which lets knjige() be one list of strings.
    QString tekst(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::NzIznos(c().scalar(sql, p)).toString(2);
    }

    // What every posting leaves, whichever document it was.
    QStringList knjige()
    {
        // Totals over whole tables, not filtered by document, so a leftover under any key or
        // number shows up. The source tables are left out, because a successful delete changes
        // those rightly.
        return {tekst(QStringLiteral("SELECT COUNT(*) FROM Robno")), tekst(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")),
                tekst(QStringLiteral("SELECT SUM(round_he(Zalihe, 4)) FROM Stanje")),
                tekst(QStringLiteral("SELECT SUM(round_he(Vrednost, 2)) FROM Stanje")),
                tekst(QStringLiteral("SELECT COUNT(*) FROM tPromet")), tekst(QStringLiteral("SELECT COUNT(*) FROM Promet")),
                tekst(QStringLiteral("SELECT COUNT(*) FROM PrometBr")),
                tekst(QStringLiteral("SELECT SUM(round_he(Duguje, 2)) FROM tPromet")),
                tekst(QStringLiteral("SELECT SUM(round_he(Duguje, 2)) FROM Promet")),
                tekst(QStringLiteral("SELECT COUNT(*) FROM ira")), tekst(QStringLiteral("SELECT COUNT(*) FROM ura"))};
    }

    // The ledger lines of a posting key, automatic and booked.
    int redovaFinansijskog(const QVariant& protokol)
    {
        // The key is passed twice because the placeholders are positional.
        return broj(QStringLiteral("SELECT (SELECT COUNT(*) FROM tPromet WHERE Protokol = ?) + "
                                   "(SELECT COUNT(*) FROM Promet WHERE Protokol = ?)"),
                    {protokol, protokol});
    }

    // Creates an unposted invoice. Header and lines are committed together before the worker gets
    // its request, since it reads them over a connection of its own. The mark, R-0003 for number
    // 3, is built again in proveri(); the two must agree.
    bool racun(int b)
    {
        ado::Transaction t(c());
        if (!c().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, "
                                        "Placanje, TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, Operater) VALUES (?, ?, 225, "
                                        "?, ?, 30, '01', '000002', 1, 1, 1, 0, 0, 0, 1)"),
                         {b, QStringLiteral("R-%1").arg(b, 4, 10, QLatin1Char('0')), QDate(2025, 3, 5), QDate(2025, 4, 4)}))
            return false;
        for (int rb = 1; rb <= kStavkiRacuna; ++rb) {
            // Prices repeat every 40 lines: rb 1 gives 102500 units, rb 39 gives 197500, rb 40 is
            // back at 100000. With quantity 1 and no rebate, the price also serves as the line's
            // amount.
            const Money cena = Money::fromUnits(100000 + 2500 * (rb % 40));
            if (!c().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, Tarifa, "
                                            "Stopa, Porez, Operater) VALUES (?, ?, ?, 1, ?, ?, 0, 'P1', 21, 1, 1)"),
                             {b, rb, 1 + rb % 2, QVariant::fromValue(cena), QVariant::fromValue(cena)}))
                return false;
        }
        return t.commit();
    }

    // Creates an unposted costing. Knjizeno is not among the columns given, which is why the
    // readers of Kalk0 wrap it in COALESCE.
    bool kalkulacija(int b)
    {
        ado::Transaction t(c());
        if (!c().execute(QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, Partner, "
                                        "BrFakture, DatumFakture, Dospece, Placanje, TipkPDV, TipuPDV, StopaPDV, StopaPDV2, "
                                        "StopaPDV3) VALUES (?, 125, ?, '2025-03-02', '01', '', '000001', ?, '2025-03-01', "
                                        "'2025-04-01', 0, 1, 1, 21, 7, 0)"),
                         {b, QStringLiteral("K-%1").arg(b), QStringLiteral("UF-%1").arg(b)}))
            return false;
        // rb serves as both the line number and the item code, so no item occurs twice in a
        // costing.
        for (int rb = 1; rb <= kStavkiKalkulacije; ++rb)
            if (!c().execute(QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Tarifa, Stopa, Kolicina, FakCena, Rabat, "
                                            "ZavTrosak, NabCena, Cena, ProdCenaMag, NCena, Taksa, Komada, Gramaza, PrCenaKom, "
                                            "ZavTrosakPr, MarzaPr, StopaPDV) VALUES (?, ?, ?, 'P1', 21, 2, 8, 0, 0, 8, 10, 10, "
                                            "8, 0, 0, 0, 0, 0, 0, 21)"),
                             {b, rb, rb}))
                return false;
        return t.commit();
    }

    // Creates a waiting journal order. Its totals and line count are stored as 0, so the count of
    // 300 that proveri() looks for in PrometBr cannot have been copied from here.
    bool nalog(int b)
    {
        ado::Transaction t(c());
        const QString n = QString::number(b);
        if (!c().execute(QStringLiteral("INSERT INTO NalogBr (Nalog, Vrsta, DatumNaloga, UkupnoDuguje, UkupnoPotrazuje, "
                                        "Saldo, Stavki, Knjizeno) VALUES (?, 10, ?, 0, 0, 0, 0, 0)"),
                         {n, QDate(2025, 3, 5)}))
            return false;
        for (int rb = 1; rb <= kStavkiNaloga; ++rb) {
            const bool dug = rb % 2 == 1;
            // Integer division gives both lines of a pair the same amount: rb 1 and 2 give 11, rb
            // 3 and 4 give 12. The odd line is the debit, the even one the credit, so the order
            // balances.
            const Money iznos = Money::fromInt(10 + (rb + 1) / 2);
            if (!c().execute(QStringLiteral("INSERT INTO Nalog (Nalog, RedBroj, Konto, Duguje, Potrazuje, Datum, Promena) "
                                            "VALUES (?, ?, ?, ?, ?, ?, 10)"),
                             {n, rb, dug ? QStringLiteral("2410") : QStringLiteral("2430"),
                              QVariant::fromValue(dug ? iznos : Money()), QVariant::fromValue(dug ? Money() : iznos),
                              QDate(2025, 3, 5)}))
                return false;
        }
        return t.commit();
    }

    // Posts through the engine that belongs to the kind. The engines' results are not checked
    // here, because a refusal is a valid ending; proveri() judges by the database. A failed
    // QVERIFY leaves only this method, and the round goes on to its check.
    void knjizi(const QString& vrsta, int b)
    {
        if (vrsta == QLatin1String("racun")) {
            test::TestForma uloge;
            ado::Recordset rs0, rs1;
            QVERIFY(rs0.open(QStringLiteral("SELECT * FROM Racun0 WHERE Broj = %1").arg(b), c(), ado::CursorType::Static,
                             ado::LockType::Optimistic));
            QVERIFY(rs1.open(QStringLiteral("SELECT * FROM Racun WHERE Broj = %1 ORDER BY RedBroj").arg(b), c(),
                             ado::CursorType::Static, ado::LockType::Optimistic));
            if (rs0.eof())
                return;  // deleted before the window would have shown it
            invoicing::Faktura faktura;
            faktura.Ini(&uloge, &c(), &rs0, &rs1, QStringLiteral("Racun"));
            // The scripted reply has to be in place before Knjizi() asks its question.
            poruke.answer(MsgYes);
            faktura.Knjizi();
            faktura.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("Racun"));
        } else if (vrsta == QLatin1String("kalk")) {
            auto kalk = costing::Kalkulacija::napravi();
            // The same type, 125, that kalkulacija() writes as Promena and proveri() looks for in
            // Robno.
            QVERIFY(kalk && kalk->setTip(125));
            kalk->conKalk = &c();
            kalk->setObjekat(QStringLiteral("01"));
            costing::KnjizenjeKalkulacija k(c(), QStringLiteral("Kalk"), *kalk);
            (void)k.Knjizi({b}, costing::KnjizenjeKalkulacija::RobnoIFinansijsko, true);
        } else {
            QString why;
            auto fin = ledger::Finansijsko::napravi(&why);
            QVERIFY2(fin, qPrintable(why));
            ledger::KnjizenjeNaloga kn(c(), *fin, QStringLiteral("Nalog"));
            (void)kn.KnjiziNalog(QString::number(b));
        }
    }

    // Whole, or not at all; and the delete agrees.
    void proveri(const QString& vrsta, int b, bool obrisan, const QStringList& pre, int krug)
    {
        // Names the document and the round in each failure text, followed by what the engines
        // reported, since the interleaving that failed may not come back on a second run.
        const QString sta = QStringLiteral("%1 %2, krug %3: ").arg(vrsta).arg(b).arg(krug);
        const QString poruka = sta + poruke.texts().join(u'|') + u' ' + panel.text();
        // The workstations wait for each other: neither is aborted as the
        // other's deadlock.
        QVERIFY2(!poruka.contains(QLatin1String("deadlock")), qPrintable(poruka));
        if (vrsta == QLatin1String("nalog")) {
            const QString n = QString::number(b);
            const int cekaju = broj(QStringLiteral("SELECT COUNT(*) FROM NalogBr WHERE Nalog = ?"), {n})
                               + broj(QStringLiteral("SELECT COUNT(*) FROM Nalog WHERE Nalog = ?"), {n});
            // Holds for both endings: the delete removes the waiting order, the posting moves it
            // to the booked tables. Only Promet and PrometBr can tell which of the two happened.
            QVERIFY2(cekaju == 0, qPrintable(poruka));
            const int stavki = broj(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = ?"), {n});
            if (obrisan) {
                QVERIFY2(stavki == 0 && broj(QStringLiteral("SELECT COUNT(*) FROM PrometBr WHERE Nalog = ?"), {n}) == 0,
                         qPrintable(poruka));
                QCOMPARE(knjige(), pre);
            } else {
                // All lines or a failure: a part of the order in Promet would mean that posting
                // and delete had mixed.
                QVERIFY2(stavki == kStavkiNaloga, qPrintable(poruka));
                QCOMPARE(broj(QStringLiteral("SELECT Stavki FROM PrometBr WHERE Nalog = ?"), {n}), kStavkiNaloga);
                QCOMPARE(tekst(QStringLiteral("SELECT UkupnoDuguje - UkupnoPotrazuje FROM PrometBr WHERE Nalog = ?"), {n}),
                         QStringLiteral("0.00"));
            }
            return;
        }
        const bool racun = vrsta == QLatin1String("racun");
        const QString glava = racun ? QStringLiteral("Racun0") : QStringLiteral("Kalk0");
        const QString stavke = racun ? QStringLiteral("Racun") : QStringLiteral("Kalk");
        // Must give the same text as Dokument in racun() and kalkulacija(): R-0003 or K-3 for
        // number 3.
        const QString oznaka = racun ? QStringLiteral("R-%1").arg(b, 4, 10, QLatin1Char('0')) : QStringLiteral("K-%1").arg(b);
        const int promena = racun ? 225 : 125;
        const int redova = racun ? kStavkiRacuna : kStavkiKalkulacije;
        const int ima = broj(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = ?").arg(glava), {b});
        const int stavkiIzvora = broj(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = ?").arg(stavke), {b});
        const int robno = broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = ? AND Broj = ?"), {promena, b});
        if (obrisan) {
            // The delete must have taken the header and all its lines, and the posting must have
            // left no goods document under this number.
            QVERIFY2(ima == 0 && stavkiIzvora == 0 && robno == 0, qPrintable(poruka));
            // Nothing of the refused posting anywhere.
            QCOMPARE(knjige(), pre);
            return;
        }
        // A refused delete must have removed nothing, not even some of the lines.
        QVERIFY2(ima == 1 && stavkiIzvora == redova, qPrintable(poruka));
        QVERIFY2(broj(QStringLiteral("SELECT COALESCE(Knjizeno, 0) FROM %1 WHERE Broj = ?").arg(glava), {b}) == 1,
                 qPrintable(poruka));
        // The key the posting wrote into the header; the checks below use it to find what belongs
        // to this document in the other tables.
        const QVariant protokol = c().scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = ?").arg(glava), {b});
        QVERIFY2(robno == 1, qPrintable(poruka));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {protokol}), redova);
        // The source lines must carry the posted flag and the header's key too, so a posting that
        // marked only the header fails here.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = ? AND Knjizeno = 1 AND Protokol = ?").arg(stavke),
                      {b, protokol}),
                 redova);
        QVERIFY2(redovaFinansijskog(protokol) > 0, qPrintable(poruka));
        // One entry in the VAT books: an invoice goes to ira, a costing to ura.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Protokol = ?").arg(racun ? QStringLiteral("ira")
                                                                                              : QStringLiteral("ura")),
                      {protokol}),
                 1);
        // A document that was posted must not also have been reported as deleted.
        QVERIFY2(!poruke.texts().contains(db::ZakljucanoKnjizenje::obrisan(QStringLiteral("Dokument"), oznaka)),
                 qPrintable(poruka));
    }

private slots:
    // Global rows: each data row of the test runs once for each database, and init() and cleanup()
    // run around each of these runs.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(db);
        QString why;
        QVERIFY2(pripremi(&why), qPrintable(why));
        // The same year the worker opens; with another year the two would not meet on one set of
        // books.
        QVERIFY2(otvori(QStringLiteral("2025"), &why), qPrintable(why));
        for (const QString& sql :
             {QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000002', 'Kupac', 'Budva', "
                             "'02000002')"),
              QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000001', 'Dobavljac', 'Bar', "
                             "'02000001')"),
})
            QVERIFY2(c().execute(sql), qPrintable(c().lastErrorText() + u' ' + sql));
        {
            // A costing names each item once.
            ado::Transaction t(c());
            for (int s = 1; s <= kStavkiKalkulacije; ++s)
                QVERIFY(c().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, "
                                                   "NabCena, FakCena) VALUES (?, ?, ?, 0, 'P1', 0, 0, 0)"),
                                    {s, QString::number(s), QStringLiteral("Artikal %1").arg(s)}));
            QVERIFY(t.commit());
        }
        // Inserted only where missing, so accounts that the prepared database already has cause no
        // duplicate. These are the two accounts nalog() posts to.
        for (const char* konto : {"2410", "2430"})
            if (broj(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {QLatin1String(konto)}) == 0)
                QVERIFY(c().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) "
                                                   "VALUES (?, 'Konto', 0, 0, 0)"),
                                    {QLatin1String(konto)}));
        // Started last, after the partners, items and accounts are stored, so the worker's session
        // opens on complete data.
        m_radnik = new QProcess(this);
        // Only standard error is forwarded to the test's own output. Standard output stays
        // readable here, as it carries the answers.
        m_radnik->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // With the program name these make the four arguments main() tests for.
        m_radnik->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--brisanje"), db->spec(), sis->spec()});
        QVERIFY(m_radnik->waitForStarted(10000));
        QVERIFY(m_radnik->waitForReadyRead(60000));
        QCOMPARE(m_radnik->readLine().trimmed(), QByteArray("spreman"));
    }
    void cleanup()
    {
        // Null if init() stopped before it created the worker.
        if (m_radnik) {
            // End of input lets the worker close its session and exit by itself; kill() is for one
            // that has not done so within 20 seconds. This comes before zatvori(), so the worker
            // is off the database when this side closes.
            m_radnik->closeWriteChannel();
            if (!m_radnik->waitForFinished(20000))
                m_radnik->kill();
            delete m_radnik;
            m_radnik = nullptr;
        }
        zatvori();
    }

    void postingRefusesDocumentDeletedUnderIt_data()
    {
        QTest::addColumn<QString>("vrsta");
        QTest::newRow("invoice of 2,000 lines") << QStringLiteral("racun");
        QTest::newRow("costing") << QStringLiteral("kalk");
        QTest::newRow("journal order") << QStringLiteral("nalog");
    }
    void postingRefusesDocumentDeletedUnderIt()
    {
        QFETCH(QString, vrsta);
        // A fixed seed for each kind (1965 for "racun", 1964 for "kalk"), so the offsets repeat
        // from run to run. The real interleaving still depends on the machine.
        QRandomGenerator g(1960 + vrsta.size());
        int obrisanih = 0;
        for (int krug = 1; krug <= kKrugova; ++krug) {
            const bool napravljen = vrsta == QLatin1String("racun") ? racun(krug)
                                    : vrsta == QLatin1String("kalk") ? kalkulacija(krug)
                                                                       : nalog(krug);
            QVERIFY2(napravljen, qPrintable(c().lastErrorText()));
            // Taken after the document is created and before either side acts. Documents posted in
            // earlier rounds are in these figures, so only a change made by this round can show.
            const QStringList pre = knjige();
            // Earlier rounds' messages would otherwise count against this one in proveri().
            poruke.clear();
            panel.setText(QString());
            // The delete lands anywhere from before the posting to after it;
            // on the server every other round inside the posting's
            // transaction, where it must wait and then be refused.
            const bool usred = db->dialect() == ado::Dialect::Postgres && krug % 2 == 1;
            // bounded(n) gives 0 to n - 1. Inside the transaction the pause is 0 to 29 ms, or 0 to
            // 3 for a journal order. Otherwise the offset is -100 to 399 ms for an invoice and
            // -100 to 149 for the rest.
            const int pomak = usred ? int(g.bounded(vrsta == QLatin1String("nalog") ? 4 : 30))
                                    : int(g.bounded(vrsta == QLatin1String("racun") ? 500 : 250)) - 100;
            // A negative offset cannot be sent as a pause, so the wait moves to this side: with
            // -40 the worker is told 0 and the posting starts 40 ms after the request. With 120
            // the posting starts at once and the worker pauses 120 ms.
            m_radnik->write(
                QStringLiteral("%1 %2 %3 %4\n").arg(vrsta).arg(krug).arg(qMax(pomak, 0)).arg(usred ? 1 : 0).toLatin1());
            QVERIFY(m_radnik->waitForBytesWritten(5000));
            if (pomak < 0)
                QTest::qSleep(-pomak);
            knjizi(vrsta, krug);
            // The answer may have arrived already, and waitForReadyRead() waits for new data only:
            // without this test it would sit out its 60 seconds and fail.
            if (!m_radnik->canReadLine())
                QVERIFY(m_radnik->waitForReadyRead(60000));
            const QByteArray odgovor = m_radnik->readLine().trimmed();
            // Also catches the empty line read when the worker has died.
            QVERIFY2(odgovor == "obrisan" || odgovor == "odbijen", odgovor.constData());
            const bool obrisan = odgovor == "obrisan";
            // Reported at the end but not tested: how many deletes win depends on timing, and
            // either ending is correct.
            obrisanih += obrisan ? 1 : 0;
            proveri(vrsta, krug, obrisan, pre, krug);
            // A failed check inside knjizi() or proveri() returns from that method alone, so the
            // loop has to be stopped here.
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("%s: %d of %d deleted", qPrintable(vrsta), obrisanih, kKrugova);
    }
};

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, because the platform plugin is chosen there; the
    // test then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The worker's branch comes before QtTest, which would reject --brisanje as an unknown option.
    if (args.size() == 4 && args.at(1) == QLatin1String("--brisanje"))
        return brisanje(args);
    TstKnjizenjeUzBrisanje test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_knjizenjeuzbrisanje.moc"

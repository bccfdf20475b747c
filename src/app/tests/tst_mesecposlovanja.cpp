// A month of business over the real engines, on SQLite and PostgreSQL: the
// books that different code computes agree to the cent.  Each invoice's
// footer, header amount, customer debit, output VAT book row, print view
// and VAT journal lines agree per rate; each costing's input VAT book row
// equals its input-VAT journal lines per rate; the stock equals the goods
// ledger and its rebuild changes nothing; the automatic orders move into
// the general ledger unchanged and it balances; the VAT return's fields are
// the books' sums and its posting clears the VAT accounts together; the
// year-end closing leaves revenue and expense at zero and the next year
// opens with the closing balances; the customers' open items sum to their
// ledger balances; the bank's statement file, read and posted, is what the
// giro account holds; the shop's takings copied from the till are its sales
// per day and rate group, the trade book holds them and their posting's VAT
// lines are the output book's row; and both databases hold the same rows.
#include "testsupport/TestMain.h"
#include "testsupport/books/KnjigeSeSlazu.h"
#include "KnjigeMeseca.h"

#include "banking/readers/ProcitaniIzvod.h"

#include "core/registry/Forme.h"
#include "core/registry/Motori.h"
#include "core/session/PravaKorisnika.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "ledger/Finansijsko.h"
#include "ledger/cashdesk/frmBlagajnaFin.h"
#include "ledger/closing/ZatvaranjeGodine.h"
#include "ledger/years/PrenosPocetnogStanja.h"
#include "db/template/WorkingTemplate.h"
#include "testsupport/TestDatabase.h"
#include "master/items/clsArtikal.h"
#include "openitems/engine/clsIOS.h"
#include "retail/takings/KnjizenjePazara.h"
#include "retail/till/KasaKraj.h"
#include "retail/takings/Pazari.h"
#include "retail/till/KnjizenjeKase.h"
#include "testsupport/StatusPanelZaTest.h"
#include "db/RunState.h"
#include "vat/forms/frmPrPdv2.h"
#include "vat/prijava/KnjizenjeObracunaPdv.h"
#include "vat/prijava/ObracunPdv.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;

class TstMesecPoslovanja : public QObject, public test::KnjigeMeseca
{
    Q_OBJECT
    test::StatusPanelZaTest panel;
    // The rows of the first database, for the second to be compared with.
    static inline QMap<QString, QStringList> prvaBaza;

    QString poruke() { return m->greska + u' ' + panel.tekst + u' ' + f->messages.texts().join(u'|'); }
    Money saldo(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::ZaokruziIznos(f->con().scalar(sql, p), 2);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KontirFixture>();
        if (!f->pripremiKontir(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        panel = test::StatusPanelZaTest{};
        // The session the month opens reports to this panel.
        app::statusPanel() = &panel;
        m = std::make_unique<test::MesecPoslovanja>(*f, 20250301);
        m->pripremiOdgovor = [this] { f->messages.answer(MsgYes); };
        m->posleKnjizenja = [this](const QString& korak) {
            return knjigeSeSlazu(korak);
        };
    }
    void cleanup()
    {
        m.reset();
        zatvoriKnjigeTesta(f);
    }

    // Wholesale locations under the codes of the presale and warehouse-system
    // rows and of shops: a shorter month through the same engines, every
    // book agreeing to the cent, every line under the whole code and the
    // tax and revenue accounts under its suffix.
    void tenCharacterLocationsAgree()
    {
        QVERIFY(f->izvrsi({test::KontirFixture::objekat("1001", "Magacin VP", 2, 0, "1320", "1329", "6120", "6125",
                                                        "5010", "9000", ""),
                           test::KontirFixture::objekat("40410", "Prodavnica 4", 2, 0, "1320", "1329", "6120", "6125",
                                                        "5010", "9000", "")}));
        m->objekti = {QStringLiteral("1001"), QStringLiteral("40410")};
        m->brojKalkulacija = 10;
        m->brojRacuna = 16;
        QVERIFY2(m->maticni(), qPrintable(poruke()));
        QVERIFY2(m->mesec(), qPrintable(poruke()));
        QCOMPARE(neslaganjaRacuna().join(u'\n'), QString());
        QCOMPARE(neslaganjaKalkulacija().join(u'\n'), QString());
        QCOMPARE(neslaganjaZaliha().join(u'\n'), QString());
        // The shop code has its costings and invoices; each location that has
        // documents has them in the ledger under its whole code, its tax and
        // revenue accounts under its suffix, every document balanced.
        for (const int promena : {125, 225})
            QVERIFY2(jedan(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Objekat = '40410' AND Promena = ?"), {promena})
                         != QStringLiteral("0.00"),
                     qPrintable(QString::number(promena)));
        for (const QString& o : std::as_const(m->objekti)) {
            if (jedan(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Objekat = ?"), {o}) == QStringLiteral("0.00"))
                continue;
            QVERIFY2(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE RJ = ?"), {o}) != QStringLiteral("0.00"),
                     qPrintable(o));
            QVERIFY2(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE RJ = ? AND Konto LIKE ?"),
                           {o, QStringLiteral("%") + o})
                         != QStringLiteral("0.00"),
                     qPrintable(o));
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet WHERE Protokol IN "
                                          "(SELECT Protokol FROM Robno WHERE Objekat = ?)"),
                           {o}),
                     QStringLiteral("0.00"));
        }
    }

    void monthOfBusinessAgrees()
    {
        QFETCH_GLOBAL(int, dialect);
        QVERIFY2(m->maticni(), qPrintable(poruke()));
        QVERIFY2(m->mesec(), qPrintable(poruke()));
        QCOMPARE(m->kalkulacije.size(), m->brojKalkulacija);
        QVERIFY(m->racuni.size() > m->brojRacuna * 9 / 10);
        QVERIFY(m->kase.size() > 10);

        // Invoices: footer = header = customer debit = output book = print, per rate.
        QCOMPARE(neslaganjaRacuna().join(u'\n'), QString());
        // Costings: input book = supplier credit and input-VAT lines, per rate.
        QCOMPARE(neslaganjaKalkulacija().join(u'\n'), QString());

        // The till: a sale to the various customers reaches the ledger
        // through the daily takings, not through its own posting; its lines
        // leave the stock at the shop's average purchase price.
        for (const auto& d : m->kase) {
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {d.protokol}),
                     QStringLiteral("0.00"));
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Izlaz) FROM RobnoStavke WHERE Protokol = ?"), {d.protokol}),
                     jedan(QStringLiteral("SELECT SUM(Kolicina) FROM Izlaz WHERE Broj = ?"), {d.broj}));
        }
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Objekat = ? AND Izlaz <> 0 AND NabCena IS "
                                      "NULL"),
                       {test::MesecPoslovanja::kProdavnica}),
                 QStringLiteral("0.00"));
        {
            goods::clsRobno robno;
            robno.setKonekcija(&f->con());
            robno.setObjekat(test::MesecPoslovanja::kProdavnica);
            robno.setDoDat(QDate(2025, 12, 31));
            QVERIFY(robno.NabCeneDaj());
        }
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Objekat = ? AND Izlaz <> 0 AND (NabCena IS "
                                      "NULL OR NabCena = 0)"),
                       {test::MesecPoslovanja::kProdavnica}),
                 QStringLiteral("0.00"));

        // Stock: the goods ledger's receipts less issues; the rebuild changes nothing.
        QCOMPARE(neslaganjaZaliha().join(u'\n'), QString());
        // The shop holds each item at the price with VAT its till sells it at.
        {
            QStringList drugaCena;
            QSqlQuery q;
            QVERIFY(f->con().select(q, QStringLiteral("SELECT Sifra, Cena FROM Stanje WHERE Objekat = ?"),
                                    {test::MesecPoslovanja::kProdavnica}));
            int artikala = 0;
            for (; q.next(); ++artikala)
                if (novac(q.value(1)) != novac(m->cenaSaPdv(q.value(0).toInt())))
                    drugaCena << q.value(0).toString() + u' ' + novac(q.value(1));
            QVERIFY(artikala > 10);
            QCOMPARE(drugaCena.join(u','), QString());
        }
        const QStringList stanje = redovi(QStringLiteral("Stanje"), QStringLiteral("Objekat, Sifra"));
        QVERIFY(stanje.size() > 100);
        for (const QString& o : test::MesecPoslovanja::kObjekti) {
            goods::clsRobno robno;
            robno.setKonekcija(&f->con());
            robno.setObjekat(o);
            // Prices from the latest receipts included.
            QVERIFY(robno.AzurirajLager(0, true));
        }
        QCOMPARE(redovi(QStringLiteral("Stanje"), QStringLiteral("Objekat, Sifra")), stanje);

        // The daily takings copied from the till for each of the shop's days
        // and the cash takings written into the trade book.  The takings
        // keep each rate the till sells (21 %, 15 %, 7 % and 0 %) in its
        // own pair, so the till's sales agree with them per day and rate,
        // line amounts after discount and the VAT each holds, to the cent.
        {
            QVERIFY(retail::KreirajTabeluPazara(f->con()));
            int naPolaCenta = 0;
            for (const auto& d : m->kase) {
                retail::DanIzKase dan;
                QVERIFY2(retail::ProcitajDanIzKase(f->con(), test::MesecPoslovanja::kProdavnica, d.datum, dan),
                         qPrintable(f->con().lastErrorText()));
                QVERIFY2(retail::UpisiDanIzKase(f->con(), test::MesecPoslovanja::kProdavnica, d.datum, dan, false),
                         qPrintable(f->con().lastErrorText()));
                Money iznos, iznosNS, iznosSS, iznos0, pdv, pdvNS, pdvSS, pazar;
                // The rate's pair as the till's posting takes it.
                const auto par = [](Money stopa, Money& opsta, Money& niza, Money& srednja, Money& nulta) -> Money& {
                    if (stopa.isZero())
                        return nulta;
                    if (stopa < Money::fromInt(10))
                        return niza;
                    return stopa == Money::fromInt(15) ? srednja : opsta;
                };
                QSqlQuery q;
                QVERIFY(f->con().select(q, QStringLiteral("SELECT s.Iznos, s.Rabat, s.Stopa, s.Broj FROM Izlaz s JOIN Izlaz0 h "
                                                          "ON h.Broj = s.Broj WHERE h.Objekat = ? AND h.Datum = ?"),
                                        {test::MesecPoslovanja::kProdavnica, d.datum}));
                // The VAT of a document and rate is taken from the rate's summed amount.
                QMap<QPair<int, qint64>, Money> poStopi;
                while (q.next()) {
                    const Money bruto = MojModul::ZaokruziIznos(q.value(0), 4);
                    const Money rabat = MojModul::ZaokruziIznos(q.value(1), 4);
                    const Money stopa = MojModul::ZaokruziIznos(q.value(2), 4);
                    const Money neto = (bruto - bruto.multipliedBy(rabat).dividedBy(Money::fromInt(100)))
                                           .rounded(2, Rounding::HalfEven);
                    const Money popust = bruto.multipliedBy(rabat).dividedBy(Money::fromInt(100)).rounded(
                        2, Rounding::HalfEven);
                    pazar += bruto;
                    // The takings' amount is the sales less their rounded
                    // discounts; the line's own amount rounds once after the
                    // discount, so the two part by a cent where the discount
                    // ends on a half cent.
                    if (neto != bruto - popust)
                        ++naPolaCenta;
                    par(stopa, iznos, iznosNS, iznosSS, iznos0) += bruto - popust;
                    poStopi[{q.value(3).toInt(), stopa.units()}] += bruto - popust;
                }
                for (auto it = poStopi.cbegin(); it != poStopi.cend(); ++it) {
                    const Money stopa = Money::fromUnits(it.key().second);
                    Money bezPoreza;
                    par(stopa, pdv, pdvNS, pdvSS, bezPoreza) += retail::kasa::pdvRobe(it.value(), stopa);
                }
                QCOMPARE(jedan(QStringLiteral("SELECT Pazar FROM Pazari WHERE Objekat = ? AND Datum = ? AND Kasa = '1'"),
                               {test::MesecPoslovanja::kProdavnica, d.datum}),
                         novac(pazar));
                const auto polje = [&](const char* k) {
                    return jedan(QStringLiteral("SELECT %1 FROM Pazari WHERE Objekat = ? AND Datum = ? AND Kasa = '1'")
                                     .arg(QLatin1String(k)),
                                 {test::MesecPoslovanja::kProdavnica, d.datum});
                };
                QCOMPARE(QStringList({polje("Iznos"), polje("IznosNS"), polje("IznosSS"), polje("Iznos0"), polje("PDV"),
                                      polje("PDVNs"), polje("PDVSs"), polje("Racuni"), polje("RacuniNS"), polje("Ukupno"),
                                      polje("UkPDV")}),
                         QStringList({novac(iznos), novac(iznosNS), novac(iznosSS), novac(iznos0), novac(pdv), novac(pdvNS),
                                      novac(pdvSS), QStringLiteral("0.00"), QStringLiteral("0.00"),
                                      novac(iznos + iznosNS + iznosSS + iznos0), novac(pdv + pdvNS + pdvSS)}));
            }
            qInfo("till lines whose discount ends on a half cent: %d", naPolaCenta);
            int linija = 0;
            QVERIFY2(retail::UpisTK(f->con(), &linija), qPrintable(f->con().lastErrorText()));
            QCOMPARE(linija, int(m->kase.size()));
            // The trade book holds each day's cash takings under the day's key.
            QCOMPARE(f->redovi(QStringLiteral("SELECT p.Datum, p.Ukupno, t.Pazar FROM Pazari p LEFT JOIN TrgKnjiga t ON "
                                              "t.Protokol = p.Protokol WHERE t.Protokol IS NULL OR ABS(t.Pazar - p.Ukupno) "
                                              "> 0.001 OR ABS(t.IznosUplate - p.Ukupno) > 0.001")),
                     QStringList());
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Pazari WHERE TKOk = 0")), QStringLiteral("0.00"));
        }

        // The takings of the month posted as the takings window does: one
        // automatic order with the cash on the transit account, the VAT of
        // each rate group on the shop's VAT accounts and the revenue, and
        // the shop's row in the output VAT book; the book row's VAT is the
        // order's VAT lines, group by group.
        {
            retail::PodaciKnjizenjaPazara p = retail::podaciIzPodesavanja();
            p.nalog = QStringLiteral("240001");
            p.prelazniKonto = QStringLiteral("2440");
            p.vrsta = QStringLiteral("24");
            p.od = QStringLiteral("01.03.2025");
            p.doDatuma = QStringLiteral("31.03.2025");
            p.datumNaloga = QStringLiteral("31.03.2025");
            p.kontoPorez = QStringLiteral("4700");
            p.kontoPorezUkalk = QStringLiteral("4790");
            p.kontoPorezSs = QStringLiteral("4715");
            retail::KnjizenjePazara k(f->con());
            QVERIFY2(k.KnjiziPazare(p), qPrintable(k.greska()));
            QVERIFY(knjigeSeSlazu(QStringLiteral("the takings posted")));
            QCOMPARE(k.neispravniDani(), QStringList());
            const QString s12 = test::MesecPoslovanja::kProdavnica;
            // The shop's account holds its stock and what the till sold at
            // the stock's price (the takings' sales before discount): the
            // takings are posted without the shop's discharge, which would
            // take those goods off it.
            QCOMPARE(saldo(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Konto = '134012'")),
                     saldo(QStringLiteral("SELECT SUM(Vrednost) FROM Stanje WHERE Objekat = ?"), {s12})
                         + saldo(QStringLiteral("SELECT SUM(Pazar) FROM Pazari WHERE Objekat = ?"), {s12}));
            const auto red = [&](const char* sql, const QVariantList& v = {}) { return jedan(QLatin1String(sql), v); };
            QCOMPARE(red("SELECT SUM(Duguje) FROM tPromet WHERE Nalog = '240001' AND Konto = '2440'"),
                     red("SELECT SUM(Ukupno) FROM Pazari"));
            QCOMPARE(red("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet WHERE Nalog = '240001'"), QStringLiteral("0.00"));
            const QString vs = red("SELECT SUM(Potrazuje - Duguje) FROM tPromet WHERE Nalog = '240001' AND Konto = ?",
                                   {QStringLiteral("4700") + s12});
            const QString ns = red("SELECT SUM(Potrazuje - Duguje) FROM tPromet WHERE Nalog = '240001' AND Konto = ?",
                                   {QStringLiteral("47007") + s12});
            const QString ss = red("SELECT SUM(Potrazuje - Duguje) FROM tPromet WHERE Nalog = '240001' AND Konto = ?",
                                   {QStringLiteral("4715") + s12});
            QCOMPARE(vs, red("SELECT SUM(PDV) FROM Pazari"));
            QCOMPARE(ns, red("SELECT SUM(PDVNs) FROM Pazari"));
            QCOMPARE(ss, red("SELECT SUM(PDVSs) FROM Pazari"));
            QSqlQuery q;
            QVERIFY(f->con().select(q, QStringLiteral("SELECT IznosRn, PorObvez + PorPotr, PorObvezNs + PorPotrNS, "
                                                      "PorObvezSs + PorPotrSs FROM ira WHERE Partner = 'PAZAR'")));
            QVERIFY(q.next());
            QCOMPARE(QStringList({novac(q.value(1)), novac(q.value(2)), novac(q.value(3))}),
                     QStringList({vs, ns, ss}));
            QVERIFY(!q.next());
        }

        // The automatic orders move into the general ledger unchanged, and it balances.
        const QString poKontima = QStringLiteral("SELECT Konto, Partner, SUM(Duguje), SUM(Potrazuje) FROM %1 "
                                                 "GROUP BY Konto, Partner ORDER BY Konto, Partner");
        const QStringList automatski = f->redovi(poKontima.arg(QStringLiteral("tPromet")));
        QVERIFY2(m->glavnaKnjiga(), qPrintable(poruke()));
        QVERIFY(knjigeSeSlazu(QStringLiteral("the automatic orders booked")));
        QCOMPARE(f->redovi(poKontima.arg(QStringLiteral("Promet"))), automatski);
        QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje) FROM Promet")),
                 jedan(QStringLiteral("SELECT SUM(Potrazuje) FROM Promet")));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog FROM PrometBr h WHERE ABS(UkupnoDuguje - UkupnoPotrazuje) > 0.001 "
                                          "OR ABS(UkupnoDuguje - (SELECT SUM(Duguje) FROM Promet l WHERE l.Nalog = "
                                          "h.Nalog)) > 0.001")),
                 QStringList());
        // The trial balance report: per account what the general ledger
        // holds, its debits equal to its credits and its balances too.
        {
            QString why;
            auto fin = ledger::Finansijsko::napravi(&why);
            QVERIFY2(fin, qPrintable(why));
            QString klasa;
            QVERIFY(fin->ZakljucniList(10, false, 0, klasa, QDate(2025, 1, 1), QDate(2025, 12, 31)));
            ado::Recordset* rs = fin->Recordset();
            QVERIFY(rs);
            QMap<QString, QPair<Money, Money>> konta;
            Money saldoD, saldoP;
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                auto& k = konta[rs->value(QStringLiteral("Konto")).toString().trimmed()];
                k.first += MojModul::ZaokruziIznos(rs->value(QStringLiteral("Duguje")), 2);
                k.second += MojModul::ZaokruziIznos(rs->value(QStringLiteral("Potrazuje")), 2);
                saldoD += MojModul::ZaokruziIznos(rs->value(QStringLiteral("SaldoDuguje")), 2);
                saldoP += MojModul::ZaokruziIznos(rs->value(QStringLiteral("SaldoPotrazuje")), 2);
            }
            QStringList izvestaj;
            Money d, p;
            for (auto it = konta.cbegin(); it != konta.cend(); ++it) {
                izvestaj << QStringLiteral("%1|%2|%3").arg(it.key(), novac(it->first), novac(it->second));
                d += it->first;
                p += it->second;
            }
            QStringList knjiga;
            for (const QString& r : f->redovi(QStringLiteral("SELECT Konto, SUM(Duguje), SUM(Potrazuje) FROM Promet "
                                                             "GROUP BY Konto ORDER BY Konto"))) {
                const QStringList x = r.split(u'|');
                knjiga << QStringLiteral("%1|%2|%3").arg(x[0], novac(QVariant(x[1])), novac(QVariant(x[2])));
            }
            QCOMPARE(izvestaj, knjiga);
            QCOMPARE(novac(d), novac(p));
            QCOMPARE(novac(saldoD), novac(saldoP));
            QVERIFY(!d.isZero());
        }
        // Each customer owes in the ledger what the invoices say; each supplier
        // is owed what its received invoices say.
        // is owed what its received invoices say, both less what the cash
        // journals paid.
        QVERIFY(m->placeniRacuni.size() >= 9 && m->placeneKalkulacije.size() >= 3);
        QCOMPARE(neslaganjaPartnera(), QStringList());
        // The cash account holds what its journals say, journal by journal.
        QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Konto = '2430'")),
                 jedan(QStringLiteral("SELECT SUM(PrometUplata - PrometIsplata) FROM Blagajne0")));
        QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Konto = '2430'")),
                 jedan(QStringLiteral("SELECT SUM(Uplata - Isplata) FROM Blagajne")));
        QVERIFY(m->blagajne.size() >= 3);
        for (const auto& d : m->blagajne)
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Konto = '2430' AND Nalog = ?"),
                           {ledger::blagajna::brojNalogaPoDnevniku(20, d.broj)}),
                     jedan(QStringLiteral("SELECT PrometUplata - PrometIsplata FROM Blagajne0 WHERE Broj = ?"), {d.broj}));

        // The bank statement: written as the bank's XML file, read and posted
        // as the e-bank window does; the giro account in the ledger holds
        // what the statement says, line by line, and each paying customer
        // owes the invoices less the cash desk and the bank.
        {
            QTemporaryDir dir;
            const QString fajl = dir.filePath(QStringLiteral("izvod001.xml"));
            // The window's databases: the books and the system database
            // that keeps what statement postings learn.
            QFETCH_GLOBAL(int, dialect);
            auto sistem = test::TestDatabase::create(dialect);
            QVERIFY(sistem);
            db::runState().conSisBaza = &sistem->connection();
            ledger::frmBlagajnaFin::registruj();
            m->knjiziIzDijaloga();
            QVERIFY2(m->napisiIzvod(fajl), qPrintable(poruke()));
            QVERIFY(m->izvod.racuni.size() >= 3);
            const qsizetype pre = f->messages.shown().size();
            const bool proknjizen = m->ucitajIKnjiziIzvod(fajl);
            QVERIFY(!proknjizen || knjigeSeSlazu(QStringLiteral("the bank statement posted")));
            db::runState().conSisBaza = nullptr;
            app::odjaviFormu(QStringLiteral("frmBlagajnaFin"));
            app::odjaviFormu(QStringLiteral("frmBlagajnaFin.PrikazIzvod"));
            QVERIFY2(proknjizen, qPrintable(poruke()));
            QCOMPARE(m->izvod.nalog, QStringLiteral("IZ0001"));
            // The giro account keeps its journal type for the next statement.
            QCOMPARE(sistem->connection().scalar(QStringLiteral("SELECT Promena FROM EBankaRacuni")).toInt(), 19);
            // Posted on into the general ledger, it left the orders being entered.
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM NalogBr WHERE Nalog = 'IZ0001'")), QStringLiteral("0.00"));
            for (qsizetype i = pre; i < f->messages.shown().size(); ++i)
                QVERIFY2(f->messages.shown()[i].title != QLatin1String("Izvestaj o gresci"),
                         qPrintable(f->messages.shown()[i].text));
            const banking::ZaglavljeCitaca& z = m->izvod.procitan.zaglavlje();
            QVERIFY(banking::StanjeSeSlaze(z, z.prometIsplata, z.prometUplata));
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Konto = '2410'")),
                     novac(z.stanje - z.prStanje));
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje) FROM Promet WHERE Konto = '2410'")), novac(z.prometIsplata));
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Potrazuje) FROM Promet WHERE Konto = '2410'")), novac(z.prometUplata));
            // Each line where the statement sends it: the customer, the supplier, the bank's fee.
            QCOMPARE(m->izvod.procitan.stavke.size(), m->izvod.racuni.size() + 2);
            for (auto it = m->izvod.kupci.cbegin(); it != m->izvod.kupci.cend(); ++it)
                QCOMPARE(jedan(QStringLiteral("SELECT SUM(Potrazuje) FROM Promet WHERE Nalog = ? AND Konto = '2020' AND "
                                              "Partner = ?"),
                               {m->izvod.nalog, it.key()}),
                         novac(it.value()));
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje) FROM Promet WHERE Nalog = ? AND Konto = '4330' AND Partner = ?"),
                           {m->izvod.nalog, m->izvod.dobavljac}),
                     novac(m->izvod.dobavljacu));
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje) FROM Promet WHERE Nalog = ? AND Konto = '5530'"),
                           {m->izvod.nalog}),
                     QStringLiteral("12.35"));
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM Promet WHERE Nalog = ?"),
                           {m->izvod.nalog}),
                     QStringLiteral("0.00"));
            for (auto it = m->izvod.kupci.cbegin(); it != m->izvod.kupci.cend(); ++it)
                QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Konto = '2020' AND "
                                              "Partner = ?"),
                               {it.key()}),
                         novac(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT SUM(Iznos) FROM Racun0 WHERE "
                                                                                     "Partner = ?"),
                                                                       {it.key()}),
                                                       2)
                               - MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT SUM(Uplata) FROM Blagajne "
                                                                                       "WHERE Konto = '2020' AND Partner = ?"),
                                                                         {it.key()}),
                                                         2)
                               - it.value()));
        }

        // The VAT return computed from the books: its VAT fields are the
        // books' sums and the ledger's VAT accounts.
        vat::PoljaObracuna polja;
        {
            vat::UlazObracuna u;
            u.godina = QStringLiteral("2025");
            u.mesec = QStringLiteral("3");
            vat::ObracunPdv obracun;
            const auto izracunato = obracun.ObracunajIzKnjiga(f->con(), u);
            QVERIFY2(izracunato, qPrintable(poruke()));
            polja = *izracunato;
            const auto p = [&](const char* ime) { return novac(vat::polje(polja, QLatin1String(ime)).value_or(Money())); };
            const auto k = [&](const char* sql) { return jedan(QLatin1String(sql)); };
            QCOMPARE(p("Polje13"), k("SELECT SUM(PorObvez + PorPotr) FROM ira"));
            QCOMPARE(p("Polje13_7"), k("SELECT SUM(PorObvezNs + PorPotrNS) FROM ira"));
            QCOMPARE(p("Polje13_15"), k("SELECT SUM(PorObvezSs + PorPotrSs) FROM ira"));
            // The shop's takings keep the VAT of the lower rate on the
            // general VAT account with a 7 before the shop's code and the
            // 15 % VAT on the 15 % account with the shop's code.
            QCOMPARE(p("Polje13"), k("SELECT SUM(Potrazuje - Duguje) FROM Promet WHERE Konto LIKE '4700%' AND Konto NOT "
                                     "LIKE '47007%'"));
            QCOMPARE(p("Polje13_7"), k("SELECT SUM(Potrazuje - Duguje) FROM Promet WHERE Konto LIKE '4710%' OR Konto LIKE "
                                       "'47007%'"));
            QCOMPARE(p("Polje13_15"), k("SELECT SUM(Potrazuje - Duguje) FROM Promet WHERE Konto LIKE '4715%'"));
            QCOMPARE(p("Polje14"), k("SELECT SUM(PorOdbi + PorNeodbi) FROM ura"));
            QCOMPARE(p("Polje14"), k("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Konto LIKE '27%'"));
            QCOMPARE(p("Polje18"), k("SELECT SUM(Potrazuje - Duguje) FROM Promet WHERE Konto LIKE '47%'"));
            QCOMPARE(p("Polje19"), p("Polje14"));
            // The balance of the month's VAT accounts is the refund or the payable.
            const Money saldo = MojModul::ZaokruziIznos(
                f->con().scalar(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Konto LIKE '27%' OR "
                                               "Konto LIKE '47%'")),
                2);
            QCOMPARE(saldo >= Money() ? p("Polje23") : p("Polje22"), novac(saldo >= Money() ? saldo : -saldo));
            // The turnover fields are the rates' bases of the output book,
            // without VAT; the exempt supplies have their own field.
            QCOMPARE(p("Polje10_7"), k("SELECT SUM(OsnObvezNS + OsnPotrNS) FROM ira"));
            QCOMPARE(p("Polje10_15"), k("SELECT SUM(OsnObvezSs + OsnPotrSs) FROM ira"));
            QCOMPARE(p("Polje12"), k("SELECT SUM(Oslob) FROM ira"));
            QVERIFY(p("Polje12") != QLatin1String("0.00"));
            QCOMPARE(p("Polje10"), k("SELECT SUM(OsnObvez + OsnPotr) FROM ira"));
            QCOMPARE(p("Polje11"), QStringLiteral("0.00"));
        }

        // Un-posting every document of the last day and posting it again
        // leaves the same books.
        {
            const QMap<QString, QStringList> pre = knjige();
            const QDate zadnji = m->dani().last();
            // That day's costing first, then its invoices and the till, as they were posted.
            QList<test::MesecPoslovanja::Dokument> dana;
            for (const auto& d : m->kalkulacije)
                if (d.datum == zadnji)
                    dana << d;
            const qsizetype kalkulacija = dana.size();
            QCOMPARE(kalkulacija, 1);
            for (const auto& d : m->racuni)
                if (d.datum == zadnji)
                    dana << d;
            QVERIFY(dana.size() > kalkulacija);
            const qsizetype racuna = dana.size();
            for (const auto& d : m->kase)
                if (d.datum == zadnji)
                    dana << d;
            QCOMPARE(dana.size(), racuna + 1);
            goods::clsRobno robno;
            robno.setKonekcija(&f->con());
            for (auto it = dana.crbegin(); it != dana.crend(); ++it)
                QVERIFY2(robno.BrisiStanje(it->protokol, false), qPrintable(poruke()));
            QVERIFY(razlike(pre, knjige()).size() > 0);
            for (qsizetype i = 0; i < dana.size(); ++i)
                QVERIFY2(i < kalkulacija ? m->knjiziKalkulaciju(dana[i].broj, dana[i].objekat)
                         : i < racuna    ? m->knjiziRacun(dana[i].broj)
                                         : m->knjiziKasu(dana[i].broj),
                         qPrintable(QStringLiteral("%1 ").arg(dana[i].broj) + poruke()));
            QVERIFY2(m->glavnaKnjiga(), qPrintable(poruke()));
            QVERIFY(knjigeSeSlazu(QStringLiteral("the second month booked")));
            // The till's lines get their purchase price from the job again.
            robno.setObjekat(test::MesecPoslovanja::kProdavnica);
            robno.setDoDat(QDate(2025, 12, 31));
            QVERIFY(robno.NabCeneDaj());
            // A row posted again takes the output book's next running
            // number, after the shop's takings row of the month: the book's
            // numbers say in which order rows came, the rest must be alike.
            const auto bezBroja = [](QMap<QString, QStringList> k) {
                for (QString& r : k[QStringLiteral("ira")])
                    r.remove(QRegularExpression(QStringLiteral("\\|redbroj=[^|]*")));
                return k;
            };
            const QStringList r = razlike(bezBroja(pre), bezBroja(knjige()));
            for (const QString& x : r)
                qInfo("%s", qPrintable(x));
            QCOMPARE(r.join(u'\n'), QString());
        }

        // The till's day closed as its closing window does, shop by day: the
        // day's summary is the takings row (sales before discount, the cash,
        // the discounts) and carries the VAT the till posting wrote, the day's documents
        // are closed, and the cash is already in the trade book through the
        // takings, so the closing writes it no second time.
        for (const auto& d : m->kase) {
            const QString s12 = test::MesecPoslovanja::kProdavnica;
            ado::Recordset zbir;
            QVERIFY2(retail::kasakraj::zbirPlacanja(f->con(), d.datum, s12, retail::kasakraj::Izbor::SviDana, 0, zbir),
                     qPrintable(f->con().lastErrorText()));
            Money svega, popust, porez;
            for (zbir.moveFirst(); !zbir.eof(); zbir.moveNext()) {
                svega += MojModul::NzIznos(zbir.value(QStringLiteral("Svega")));
                popust += MojModul::NzIznos(zbir.value(QStringLiteral("IznosPopusta")));
                porez += MojModul::NzIznos(zbir.value(QStringLiteral("IznosPoreza")));
            }
            const auto pazar = [&](const char* k) {
                return jedan(QStringLiteral("SELECT %1 FROM Pazari WHERE Objekat = ? AND Datum = ? AND Kasa = '1'")
                                 .arg(QLatin1String(k)),
                             {s12, d.datum});
            };
            QCOMPARE(QStringList({novac(svega), novac(retail::kasakraj::gotovina(zbir)), novac(popust)}),
                     QStringList({pazar("Pazar"), pazar("Pazar"), pazar("Popust")}));
            // The summary's VAT is the one the till posting hands to the
            // ledger: per document and rate, goods and services each.
            Money knjizeniPorez;
            QSqlQuery dok;
            QVERIFY(f->con().select(dok, QStringLiteral("SELECT Broj FROM Izlaz0 WHERE Objekat = ? AND Datum >= ? AND "
                                                        "Datum < ? AND Knjizeno <> 0"),
                                    {s12, d.datum, d.datum.addDays(1)}));
            while (dok.next())
                for (bool usluge : {false, true}) {
                    app::Kontir::IznosiMP i;
                    QVERIFY(retail::kasa::zbirZaKnjizenje(f->con(), dok.value(0).toInt(), usluge, i));
                    knjizeniPorez += i.mPorez + i.mPorez7 + i.mPorez15;
                }
            QCOMPARE(novac(porez), novac(knjizeniPorez));
            QCOMPARE(retail::kasakraj::zakljuci(f->con(), d.datum, s12), 1);
            QCOMPARE(retail::kasakraj::zakljuci(f->con(), d.datum, s12), 0);
            int pitano = 0;
            QCOMPARE(retail::kasakraj::upisiGotovinu(f->con(), s12, d.datum, retail::kasakraj::gotovina(zbir),
                                                     [&](Money) { return ++pitano > 0; }),
                     retail::kasakraj::UpisTK::VecUpisano);
            QCOMPARE(pitano, 0);
        }
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE OK = 0")), QStringLiteral("0.00"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), novac(Money::fromInt(int(m->kase.size()))));

        // The return saved as its window saves the computed fields, and
        // posted: the month's VAT accounts together come to zero and the
        // difference stands on the payable or the refundable account.
        {
            // The window: the month typed, "Obračunaj" chosen for a month
            // without a return; it computes from the books and saves the row.
            {
                vat::frmPrPdv2 w(vat::IzgledPrijave::Od2025);
                w.txtZagl(1)->setText(QStringLiteral("2025"));
                w.txtZagl_Validate(1);
                f->messages.answer(MsgYes);
                w.txtZagl(0)->setText(QStringLiteral("3"));
                w.txtZagl_Validate(0);
                QCOMPARE(f->messages.last().captions, QStringLiteral("Obračunaj;Blanko"));
            }
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM pdvobr WHERE Godina = '2025' AND Mesec = '03'")),
                     QStringLiteral("1.00"));
            // Every field the computation wrote is saved as computed.
            QStringList sacuvano, izracunato;
            const QStringList kolone = f->kolone(QStringLiteral("pdvobr"));
            for (const auto& [ime, iznos] : polja)
                if (iznos && kolone.contains(ime, Qt::CaseInsensitive)) {
                    izracunato << ime + u'=' + novac(*iznos);
                    sacuvano << ime + u'='
                                    + jedan(QStringLiteral("SELECT %1 FROM pdvobr WHERE Godina = '2025' AND Mesec = '03'")
                                                .arg(ime));
                }
            QVERIFY(izracunato.size() > 10);
            QCOMPARE(sacuvano, izracunato);
            vat::KnjizenjeObracunaPdv k(f->con(), vat::IzgledPrijave::Od2025, QStringLiteral("2025"), QStringLiteral("03"));
            QVERIFY(k.Pripremi());
            QCOMPARE(k.KnjiziObracun(k.ponuda()), vat::KrajKnjizenjaObracuna::Proknjizeno);
            QVERIFY2(m->glavnaKnjiga(), qPrintable(poruke()));
            QVERIFY(knjigeSeSlazu(QStringLiteral("the VAT return booked")));
            const auto k2 = [&](const char* sql) { return jedan(QLatin1String(sql)); };
            QCOMPARE(k2("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE (Konto LIKE '27%' OR Konto LIKE '47%') AND "
                        "Konto NOT IN ('2790', '4790')"),
                     QStringLiteral("0.00"));
            const Money p22 = vat::polje(polja, QStringLiteral("Polje22")).value_or(Money());
            const Money p23 = vat::polje(polja, QStringLiteral("Polje23")).value_or(Money());
            QCOMPARE(k2("SELECT SUM(Potrazuje - Duguje) FROM Promet WHERE Konto = '4790'"), novac(p22));
            QCOMPARE(k2("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Konto = '2790'"), novac(p23));
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje) FROM Promet")),
                     jedan(QStringLiteral("SELECT SUM(Potrazuje) FROM Promet")));
            // Not one by one: the posting moves the whole output VAT through
            // the one output account and the whole input VAT through the one
            // input account of its settings, so the reduced rates' accounts
            // (and the locations' analytics under each) keep their balances
            // and those two carry the opposite.
            QVERIFY(k2("SELECT SUM(Potrazuje - Duguje) FROM Promet WHERE Konto LIKE '4710%'") != QLatin1String("0.00"));
            QCOMPARE(k2("SELECT SUM(Potrazuje - Duguje) FROM Promet WHERE Konto LIKE '4700%'"),
                     novac(-MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral(
                                                       "SELECT SUM(Potrazuje - Duguje) FROM Promet WHERE Konto LIKE "
                                                       "'471%'")),
                                                   2)));
        }

        // The year-end closing (the test's database is a copy of the books):
        // revenue and expense accounts end at zero and the ledger balances.
        {
            QList<ledger::StavkaZatvaranja> st;
            QString why;
            QVERIFY2(ledger::ZatvoriPrihodeRashode(f->con(), ledger::ParametriZatvaranja::podrazumevani(true, 2025), st,
                                                   &why),
                     qPrintable(why));
            QVERIFY(st.size() > 5);
            QCOMPARE(ledger::KnjiziNalogZatvaranja(f->con(), QStringLiteral("950000"), QStringLiteral("31.12.2025"), st),
                     ledger::IshodKnjizenja::Proknjizeno);
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) SELECT "
                                              "DISTINCT Konto, 'Konto', 0, 0, 0 FROM Nalog WHERE Konto NOT IN (SELECT Konto "
                                              "FROM KontniPlan)")}));
            auto fin = ledger::Finansijsko::napravi(&why);
            QVERIFY2(fin, qPrintable(why));
            ledger::KnjizenjeNaloga kn(f->con(), *fin, QStringLiteral("Nalog"));
            kn.ZakljuciNalog(QStringLiteral("950000"));
            QVERIFY2(kn.KnjiziNalog(QStringLiteral("950000")), qPrintable(poruke()));
            QVERIFY(knjigeSeSlazu(QStringLiteral("the closing order booked")));
            QCOMPARE(f->redovi(QStringLiteral("SELECT Konto, SUM(Duguje - Potrazuje) FROM Promet WHERE Konto LIKE '5%' OR "
                                              "Konto LIKE '6%' GROUP BY Konto HAVING ABS(SUM(Duguje - Potrazuje)) > "
                                              "0.001")),
                     QStringList());
            QVERIFY(jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = '950000'")) != QLatin1String("0.00"));
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje) FROM Promet")),
                     jedan(QStringLiteral("SELECT SUM(Potrazuje) FROM Promet")));

            // The next year opens with the closing balances, account by account.
            auto sledeca = test::TestDatabase::create(dialect);
            QVERIFY(sledeca);
            const QStringList imena{QStringLiteral("Partneri"), QStringLiteral("KontniPlan"), QStringLiteral("Promet"),
                                    QStringLiteral("PrometBr"), QStringLiteral("UplateKup"), QStringLiteral("UplateDob")};
            for (const db::TableDef& t : db::workingTemplateTables())
                if (imena.contains(t.name()))
                    QVERIFY2(db::createTableIfMissing(sledeca->connection(), t),
                             qPrintable(sledeca->connection().lastErrorText()));
            ledger::PrenosPocetnogStanja pp;
            pp.saGodine = QStringLiteral("2025");
            pp.naGodinu = QStringLiteral("2026");
            ledger::PrenosRazgovor razgovor;
            razgovor.ponistiRaniji = [](const QString&) { return true; };
            razgovor.poruka = [](const QString&, bool) {};
            QCOMPARE(ledger::prenesiPocetnoStanje(f->con(), sledeca->connection(), sledeca->connection(), pp, razgovor,
                                                  &why),
                     ledger::IshodPrenosa::Preneto);
            const QStringList zavrsna = salda(f->con());
            QVERIFY(zavrsna.size() > 5);
            QCOMPARE(salda(sledeca->connection()), zavrsna);
        }

        // Open items: the customers' payments registered against the
        // invoices they name; every paid invoice closed, and each customer's
        // unpaid invoices sum to the ledger balance.
        QCOMPARE(neslaganjaOtvorenihStavki().join(u'\n'), QString());

        // Both databases hold the same rows.
        QMap<QString, QStringList> ova;
        for (const auto& t : kKnjige) {
            const QStringList r = redovi(QLatin1String(t.tabela), QLatin1String(t.poredak));
            // The orders are empty once posted into the general ledger.
            const bool prazna = QLatin1String(t.tabela).startsWith(u't') || QLatin1String(t.tabela).startsWith(u'N');
            QVERIFY2((prazna || !r.isEmpty()) && !r.value(0).startsWith(QLatin1String("<greška>")),
                     qPrintable(QLatin1String(t.tabela) + u' ' + r.value(0)));
            ova.insert(QLatin1String(t.tabela), r);
        }
        if (dialect != 3) {
            prvaBaza = ova;
        } else if (!prvaBaza.isEmpty()) {
            for (auto it = ova.cbegin(); it != ova.cend(); ++it) {
                const QStringList& a = prvaBaza.value(it.key());
                const QStringList& b = it.value();
                QCOMPARE(b.size(), a.size());
                for (int i = 0; i < a.size(); ++i)
                    QCOMPARE(it.key() + u' ' + b[i], it.key() + u' ' + a[i]);
            }
        }
    }
};

VRK_TEST_MAIN(TstMesecPoslovanja)
#include "tst_mesecposlovanja.moc"

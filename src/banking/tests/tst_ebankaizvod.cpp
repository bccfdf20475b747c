// The statement record on both databases: its header and line recordsets,
// the colour and status line of each line, and the banks' collective
// accounts (built in, learned from payer names, marked by hand).
#include "testsupport/TestMain.h"
#include "EBankaFixture.h"

#include "banking/engine/IzvodEBanke.h"
#include "banking/engine/VrsteNalogaIzvoda.h"
#include "banking/engine/ZbirniRacuni.h"
#include "platform/grid/ArrayModel.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::banking;
using K = IzvodEBanke;

namespace {

// One statement line in short form. There is no field for a payment out: an uplata of 0 makes
// napuni write a payment out of 5 instead, so each line has money on exactly one side.
struct Red
{
    QString konto, partner, naziv, racun;
    double uplata = 0;
    QString opis;
};

// A statement of the given lines, as a reader leaves it before the pass.
void napuni(IzvodEBanke& iz, const QList<Red>& redovi)
{
    // The order matters: the old statement is dropped first, then come the header, the room for
    // all lines, and last the lines by index. PostaviStavku fills a place that NapraviStavke has
    // already made.
    iz.PripremiIzvod();
    iz.DodajZaglavlje(QStringLiteral("520"), QStringLiteral("2410"), QStringLiteral("520-12345-56"),
                      QStringLiteral("Firma doo"), 7, QDate(2024, 3, 5), Money(), Money::fromDouble(10),
                      Money::fromDouble(20), Money::fromDouble(10), 1, 1);
    iz.NapraviStavke(int(redovi.size()));
    for (int i = 0; i < redovi.size(); ++i) {
        const Red& r = redovi[i];
        iz.PostaviStavku(i, r.konto, r.partner, r.naziv, r.racun, Money::fromDouble(r.uplata),
                         Money::fromDouble(r.uplata == 0 ? 5 : 0), QStringLiteral("D%1").arg(i), r.opis,
                         QDate(2024, 3, 5), QStringLiteral("289"), QStringLiteral("97 %1").arg(i), 7);
    }
}

// Turns an 18-digit account into the form shown to the user. The tests use it both to fill a line
// and to build the menu text they expect.
QString prikaz(const QString& r18)
{
    return VrsteNalogaIzvoda::PrikazRacuna(r18);
}

} // namespace

class TstEBankaIzvod : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::EBankaFixture> f;

private slots:
    // These rows are global data, so each test function below runs once per dialect, and functions
    // with their own rows run every row in each dialect.
    void initTestCase_data() { test::addDialectRows(); }
    // Runs before each test function and each of its data rows, so no test sees table rows through
    // a fixture that an earlier one used.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::EBankaFixture>();
        if (!f->open(dialect)) {
            // Only dialect 3 without a server setting is a skip. With a setting present, or in
            // another dialect, a failed open is a real failure. Both macros return from init, so
            // the fixture is released before them.
            const bool pg = dialect == 3 && test::postgresServerSpec().isEmpty();
            f.reset();
            if (pg)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the databases could not be made");
        }
    }
    // A test's local IzvodEBanke is gone by now, so the connection it took from the fixture
    // outlives it. Keep those objects local to the test functions.
    void cleanup() { f.reset(); }

    void zapis()
    {
        IzvodEBanke iz(f->con());
        QVERIFY(!iz.imaIzvod());
        // The second line has no account, no partner and no payment in, so it becomes a payment
        // out of 5, which is checked at the end of the posting part.
        napuni(iz, {{QStringLiteral("2020"), QStringLiteral("000012"), QStringLiteral("Kupac"),
                     QStringLiteral("510-1-11"), 100, QStringLiteral("Racun 1")},
                    {QString(), QString(), QStringLiteral("Neko"), QString(), 0, QString()}});
        QVERIFY(iz.imaIzvod());
        QStringList zag, st;
        for (int i = 0; i < iz.rsIzvod0()->fieldCount(); ++i)
            zag << iz.rsIzvod0()->field(i).name();
        for (int i = 0; i < iz.rsStavke()->fieldCount(); ++i)
            st << iz.rsStavke()->field(i).name();
        // Names and order are compared as one string, so a field that is added, renamed or moved
        // fails here.
        QCOMPARE(zag.join(u','), QStringLiteral("Broj,Banka,Konto,ZiroRacun,Naziv,Izvod,Datum,PrStanje,PrometUplata,"
                                                "PrometIsplata,Stanje,BrUplata,BrIsplata"));
        QCOMPARE(st.join(u','), QStringLiteral("Broj,RedBroj,Konto,Partner,Naziv,ZiroRacun,Uplata,Isplata,Dokument,"
                                               "Opis,Datum,Izvod,PozivZ,SifPl"));
        // The grid is narrower than the recordset: 12 columns against the 14 fields listed above.
        QCOMPARE(iz.StavkeIzvoda()->columnCount(), 12);
        QCOMPARE(iz.rsStavke()->recordCount(), 2);

        // The user's corrections reach the posting: an emptied account is
        // posted on 0000, a changed one on the new account.
        iz.postavi(0, K::kKonto, QString());
        iz.postavi(1, K::kKonto, QStringLiteral("5530"));
        // The edits were made on the grid lines, so the recordset is refreshed before it is read.
        // The count must still be 2 afterwards: the refresh replaces the lines and does not append
        // them.
        QVERIFY(iz.ObnoviStavke());
        QCOMPARE(iz.rsStavke()->recordCount(), 2);
        ado::Recordset& s = *iz.rsStavke();
        s.moveFirst();
        QCOMPARE(s.value(QStringLiteral("Konto")).toString().trimmed(), QStringLiteral("0000"));
        // RedBroj counts from 0, the same as the grid index.
        QCOMPARE(s.value(QStringLiteral("RedBroj")).toInt(), 0);
        QCOMPARE(s.value(QStringLiteral("PozivZ")).toString(), QStringLiteral("97 0"));
        QCOMPARE(s.value(QStringLiteral("SifPl")).toString(), QStringLiteral("289"));
        QCOMPARE(s.value(QStringLiteral("Izvod")).toInt(), 7);
        s.moveNext();
        QCOMPARE(s.value(QStringLiteral("Konto")).toString().trimmed(), QStringLiteral("5530"));
        QCOMPARE(s.value(QStringLiteral("Isplata")).value<Money>(), Money::fromDouble(5));

        // A new read leaves nothing of the old statement.
        iz.NaucenKonto[0] = QStringLiteral("5530");
        iz.BrojNaucenih = 3;
        napuni(iz, {});
        QCOMPARE(iz.brojStavki(), 0);
        QVERIFY(iz.NaucenKonto.isEmpty());
        QCOMPARE(iz.BrojNaucenih, 0);
        QCOMPARE(iz.rsStavke()->recordCount(), 0);
    }

    void ziroRacun_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("jeste");
        QTest::newRow("kratki") << "510-12-34" << true;
        // Blanks around the number are accepted, while a blank inside it, as in the next row, is
        // not.
        QTest::newRow("blanko oko") << " 520-1234-56 " << true;
        QTest::newRow("razmak") << "520-12 34-56" << false;
        QTest::newRow("bez crta") << "520123456" << false;
        // The last group needs two digits, whereas the middle one may be as short as the two
        // digits of 510-12-34.
        QTest::newRow("jedna cifra na kraju") << "520-1234-5" << false;
        QTest::newRow("naziv") << "Primjer doo" << false;
        QTest::newRow("prazno") << "" << false;
    }
    void ziroRacun()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, jeste);
        QCOMPARE(IzvodEBanke::JeZiroRacun(tekst), jeste);
    }

    // Colours and the status line follow the lines as the user changes them.
    void bojeIStatus()
    {
        IzvodEBanke iz(f->con());
        napuni(iz, {{QStringLiteral("0000"), QStringLiteral("000012"), QStringLiteral("A"), QString(), 1, QString()},
                    {QStringLiteral("2020"), QString(), QStringLiteral("B"), QString(), 1, QString()},
                    {QStringLiteral("5530"), QString(), QStringLiteral("C"), QString(), 0, QString()},
                    {QStringLiteral("2020"), QStringLiteral("000012"), QStringLiteral("D"), QString(), 1, QString()}});
        // The learned state is set directly, so this test needs neither rules nor a matching pass.
        iz.NaucenKonto[2] = QStringLiteral("5530");
        iz.BrojNaucenih = 1;
        iz.BrojDrugihFirmi = 1;
        QCOMPARE(iz.BojaReda(0), K::Crvena);
        QCOMPARE(iz.BojaReda(1), K::Crvena);
        QCOMPARE(iz.BojaReda(2), K::Plava);
        QCOMPARE(iz.BojaReda(3), K::Zelena);
        // A partner of six zeros counts as no partner, so the line stays red.
        iz.postavi(1, K::kPartner, QStringLiteral("000000"));
        QCOMPARE(iz.BojaReda(1), K::Crvena);
        iz.postavi(0, K::kKonto, QString());
        QCOMPARE(iz.BojaReda(0), K::Crvena);

        IzvodEBanke::Brojevi b = iz.Prebroji();
        QCOMPARE(b.bezKonta, 1);
        QCOMPARE(b.naucenih, 1);
        // The first number is the argument and the one in brackets comes from BrojDrugihFirmi.
        // When that is 0, as further down, the brackets are left out.
        QCOMPARE(iz.TekstPravila(b.naucenih),
                 QStringLiteral(" Konto po ranijem knjiženju: 1 (drugih firmi: 1) – provjerite plave redove "));
        QCOMPARE(IzvodEBanke::TekstBezKonta(b.bezKonta), QStringLiteral(" Bez konta: 1 "));

        // A line counts as learned only while its account equals the learned one. Changing 5530 to
        // 5531 turns it green and takes it out of the count, though the entry in NaucenKonto was
        // not touched.
        iz.postavi(2, K::kKonto, QStringLiteral("5531"));
        QCOMPARE(iz.BojaReda(2), K::Zelena);
        QCOMPARE(iz.Prebroji().naucenih, 0);
        iz.BrojDrugihFirmi = 0;
        QCOMPARE(iz.TekstPravila(2), QStringLiteral(" Konto po ranijem knjiženju: 2 – provjerite plave redove "));
        // An index outside the four lines is answered with false, both past the end and below
        // zero.
        QVERIFY(!iz.JeNaucenKonto(9, QStringLiteral("5530")));
        QVERIFY(!iz.JeZbirniRed(-1));
    }

    // --- collective accounts ---------------------------------------------------

    void kljucNaziva_data()
    {
        QTest::addColumn<QString>("naziv");
        QTest::addColumn<QString>("kljuc");
        // The key is upper case, leaves out the company form, joins the words and stops at six
        // letters: PRIMJER becomes PRIMJE, and M, M and Bar become MMBAR. A name that is only a
        // company form has an empty key.
        QTest::newRow("doo i mjesto") << "Primjer d.o.o., Nikšić" << "PRIMJE";
        QTest::newRow("ad ispred") << "AD Morska zvijezda" << "MORSKA";
        QTest::newRow("kratke rijeci") << "M & M DOO Bar" << "MMBAR";
        QTest::newRow("velika slova") << "PRIMJER D.O.O." << "PRIMJE";
        QTest::newRow("samo forma") << "d.o.o." << "";
    }
    void kljucNaziva()
    {
        QFETCH(QString, naziv);
        QFETCH(QString, kljuc);
        QCOMPARE(ZbirniRacuni::KljucNaziva(naziv), kljuc);
        // A blank list holds no names, although splitting it at commas would give one piece.
        QCOMPARE(ZbirniRacuni::BrojNaziva(QStringLiteral(" ")), 0);
        QCOMPARE(ZbirniRacuni::BrojNaziva(QStringLiteral("A,B")), 2);
    }

    void ugradjeniIDrzavni()
    {
        IzvodEBanke iz(f->con());
        iz.zbirni().ProvjeriTabeluZbirnih();
        QVERIFY(iz.zbirni().spreman());
        // Built-in accounts are stored as marked by hand and without names, which tells them apart
        // from accounts learned from payers.
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT COUNT(*) FROM EBankaZbirniRacuni "
                                                                     "WHERE Rucno = 1 AND Nazivi IS NULL")),
                 QStringList{QStringLiteral("7")});
        // A second check does not top the table up again.
        QVERIFY(f->izvrsi(f->sis(), QStringLiteral("DELETE FROM EBankaZbirniRacuni WHERE Racun = ?"),
                          {ZbirniRacuni::Ugradjeni().constLast()}));
        iz.zbirni().ProvjeriTabeluZbirnih();
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT COUNT(*) FROM EBankaZbirniRacuni")),
                 QStringList{QStringLiteral("6")});

        const QString drzavni = QStringLiteral("832000000000012345");
        QList<Red> redovi;
        // Only the first six are used, because the last built-in account was deleted above and
        // stays deleted.
        for (const QString& r : ZbirniRacuni::Ugradjeni().mid(0, 6))
            redovi << Red{QStringLiteral("2020"), QStringLiteral("000012"), QStringLiteral("Kupac"), prikaz(r), 1, {}};
        // Two different names share the state account, yet it must not become collective or get a
        // row in the table. The last line has no giro account at all and serves the menu check.
        redovi << Red{QStringLiteral("5530"), QString(), QStringLiteral("Poreska"), prikaz(drzavni), 0, {}}
               << Red{QStringLiteral("5530"), QString(), QStringLiteral("Carina"), prikaz(drzavni), 0, {}}
               << Red{QStringLiteral("5530"), QString(), QStringLiteral("Bez"), QString(), 0, {}};
        napuni(iz, redovi);
        iz.ObradiZbirneRacune();
        for (int i = 0; i < 6; ++i) {
            QVERIFY2(iz.JeZbirniRed(i), qPrintable(QString::number(i)));
            // No rule for the payer: the giro-derived partner is dropped.
            QCOMPARE(iz.tekst(i, K::kKonto), QStringLiteral("0000"));
            QCOMPARE(iz.tekst(i, K::kPartner), QString());
        }
        QVERIFY(!iz.JeZbirniRed(6));
        QVERIFY(!iz.JeZbirniRed(7));
        QCOMPARE(iz.tekst(6, K::kKonto), QStringLiteral("5530"));
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT COUNT(*) FROM EBankaZbirniRacuni "
                                                                     "WHERE Racun = ?"),
                                             {drzavni}),
                 QStringList{QStringLiteral("0")});

        // The menu has three cases: a state account and a line without an account are disabled and
        // say why, while a collective account is enabled and ticked.
        IzvodEBanke::StavkaMenija m = iz.MeniZbirnog(6);
        QCOMPARE(m.natpis, QStringLiteral("Zbirni račun banke: ") + prikaz(drzavni)
                               + QStringLiteral(" (račun države nikad nije zbirni)"));
        QVERIFY(!m.omogucen);
        m = iz.MeniZbirnog(8);
        QCOMPARE(m.natpis, QStringLiteral("Zbirni račun banke (stavka nema žiro račun)"));
        QVERIFY(!m.omogucen);
        m = iz.MeniZbirnog(0);
        QCOMPARE(m.natpis, QStringLiteral("Zbirni račun banke: ") + prikaz(ZbirniRacuni::Ugradjeni().at(0)));
        QVERIFY(m.omogucen);
        QVERIFY(m.oznacen);
    }

    void uceniZbirni()
    {
        IzvodEBanke iz(f->con());
        iz.zbirni().ProvjeriTabeluZbirnih();
        const QString r = QStringLiteral("520-0000000000777-88");
        // The table is keyed by the normalized form, so status calls and queries use r18 while the
        // lines carry the dashed form.
        const QString r18 = VrsteNalogaIzvoda::NormalizujRacun(r);
        // The same payer written two ways is one name: not collective.
        napuni(iz, {{QStringLiteral("2020"), QStringLiteral("000012"), QStringLiteral("Primjer doo"), r, 1, {}},
                    {QStringLiteral("2020"), QStringLiteral("000012"), QStringLiteral("PRIMJER D.O.O."), r, 1, {}}});
        iz.ObradiZbirneRacune();
        QVERIFY(!iz.JeZbirniRed(0));
        // Status 0 means no mark by hand in either direction; rucnaOznaka shows 1 for marked and 2
        // for unmarked.
        QCOMPARE(iz.zbirni().StatusZbirnogRacuna(r18), 0);
        QCOMPARE(iz.tekst(0, K::kPartner), QStringLiteral("000012"));
        // A second payer in a later statement makes it collective there.
        napuni(iz, {{QStringLiteral("2020"), QStringLiteral("000012"), QStringLiteral("Drugi doo"), r, 1, {}}});
        iz.ObradiZbirneRacune();
        QVERIFY(iz.JeZbirniRed(0));
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT Nazivi, Rucno FROM EBankaZbirniRacuni "
                                                                     "WHERE Racun = ?"),
                                             {r18}),
                 QStringList{QStringLiteral("PRIMJE,DRUGI|0")});

        // Two payers in one statement: collective in that statement already.
        const QString s = QStringLiteral("520-0000000000999-11");
        napuni(iz, {{QStringLiteral("2020"), QStringLiteral("000012"), QStringLiteral("Prvi doo"), s, 1, {}},
                    {QStringLiteral("2020"), QStringLiteral("000012"), QStringLiteral("Treci doo"), s, 1, {}}});
        iz.ObradiZbirneRacune();
        // The first line is collective as well, so the names of the whole statement must be
        // gathered before any line is judged.
        QVERIFY(iz.JeZbirniRed(0));
        QVERIFY(iz.JeZbirniRed(1));

        // At most ten names are kept; the account stays collective.
        QList<Red> deset;
        // The account already has two payers from the statement above, so these eleven go well
        // past the limit of ten and Lambda, the last, finds no room.
        for (const char* n : {"Alfa", "Beta", "Gama", "Delta", "Epsilon", "Zeta", "Eta", "Teta", "Jota", "Kapa",
                              "Lambda"})
            deset << Red{QStringLiteral("5530"), QString(), QString::fromLatin1(n), s, 1, {}};
        napuni(iz, deset);
        iz.ObradiZbirneRacune();
        const QStringList nazivi = test::EBankaFixture::redovi(
            f->sis(), QStringLiteral("SELECT Nazivi FROM EBankaZbirniRacuni WHERE Racun = ?"),
            {VrsteNalogaIzvoda::NormalizujRacun(s)});
        QCOMPARE(nazivi.value(0).split(u',').size(), 10);
        QVERIFY(!nazivi.value(0).contains(QStringLiteral("LAMBDA")));
        QVERIFY(iz.JeZbirniRed(10));
    }

    // Marking re-matches the account's lines by the learned rules; unmarking
    // gives them back what their giro account finds.
    void rucnaOznaka()
    {
        const QString r = QStringLiteral("520-0000000000321-99");
        const QString r18 = VrsteNalogaIzvoda::NormalizujRacun(r);
        QVERIFY(f->konto(QStringLiteral("6120")));
        // The partner owns this giro account, which is how the lines can find 2020 and 000012
        // again after unmarking.
        QVERIFY(f->partner(QStringLiteral("000012"), r));
        IzvodEBanke iz(f->con());
        // This is the same account that napuni puts in the header, so the rule is saved and looked
        // up for one statement account.
        iz.pravila().setRacunIzvoda(QStringLiteral("520-12345-56"));
        iz.pravila().ProvjeriTabeluPravila();
        iz.zbirni().ProvjeriTabeluZbirnih();
        StavkaIzvoda pravilo;
        pravilo.Konto = QStringLiteral("6120");
        pravilo.Naziv = QStringLiteral("Marko Markovic");
        pravilo.Opis = QStringLiteral("Uplata pazara");
        // The amount makes the rule one for a payment in, like the line it is meant to match; name
        // and description are the same there too.
        pravilo.Uplata = Money::fromDouble(1);
        iz.pravila().SnimiPravila({pravilo});

        napuni(iz, {{QStringLiteral("2020"), QStringLiteral("000012"), QStringLiteral("Kupac doo"), r, 1, {}},
                    {QStringLiteral("2020"), QStringLiteral("000012"), QStringLiteral("Marko Markovic"), r, 1,
                     QStringLiteral("Uplata pazara")}});
        // The second name makes it collective already; unmark it first.
        iz.ObradiZbirneRacune();
        QVERIFY(iz.JeZbirniRed(0));
        IzvodEBanke::StavkaMenija m = iz.MeniZbirnog(0);
        QVERIFY(m.oznacen);
        // The second argument is the tick as the menu shows it, and the call turns it round:
        // ticked leads to unmarked, unticked to marked.
        QVERIFY(iz.PromijeniZbirni(0, m.oznacen));
        // The mark by hand outranks the names: two payers are known for this account, and still it
        // is not collective.
        QCOMPARE(iz.zbirni().StatusZbirnogRacuna(r18), 2);
        QVERIFY(!iz.JeZbirniRed(0));
        QVERIFY(!iz.JeZbirniRed(1));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(iz.tekst(i, K::kKonto), QStringLiteral("2020"));
            QCOMPARE(iz.tekst(i, K::kPartner), QStringLiteral("000012"));
        }
        // Marked again: the line with a rule takes it, the other gets 0000.
        QVERIFY(iz.PromijeniZbirni(1, iz.MeniZbirnog(1).oznacen));
        QCOMPARE(iz.zbirni().StatusZbirnogRacuna(r18), 1);
        QCOMPARE(iz.tekst(0, K::kKonto), QStringLiteral("0000"));
        QCOMPARE(iz.tekst(0, K::kPartner), QString());
        QCOMPARE(iz.tekst(1, K::kKonto), QStringLiteral("6120"));
        // The account came from a rule, so the line is blue and the user is asked to check it.
        QVERIFY(iz.JeNaucenKonto(1, QStringLiteral("6120")));
        QCOMPARE(iz.BojaReda(1), K::Plava);
        // The learned names survive both changes of the mark; only Rucno differs from a learned
        // account, 1 instead of 0.
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT Nazivi, Rucno FROM EBankaZbirniRacuni "
                                                                     "WHERE Racun = ?"),
                                             {r18}),
                 QStringList{QStringLiteral("KUPAC,MARKOM|1")});
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included here; without it
// the meta-object that finds and runs the slots would not link.
VRK_TEST_GUILESS_MAIN(TstEBankaIzvod)
#include "tst_ebankaizvod.moc"

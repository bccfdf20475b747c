// The payroll platform's order read into the automatic orders, on both
// databases: a balanced month written whole, every refusal with its exact
// text and nothing written, the earlier import of the month replaced only
// after Yes and only with the right, and a failure midway that keeps the
// earlier import.
#include "testsupport/TestMain.h"
#include "RazmjenaFixture.h"
#include "NalogPlataFajl.h"

#include "core/settings/SettingsFiles.h"
#include "exchange/payroll/UvozNalogaPlata.h"
#include "exchange/payroll/modUvozPlata.h"
#include "platform/core/FormatMarks.h"
#include "platform/settings/Registry.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

using namespace vrk;



using namespace vrk::test::plate;

// Runs modFinansijsko::UveziNalogPlata against a fixture that supplies the database connection,
// queues dialog answers and records every message. Most tests take the lines of mart(), change a
// few, and pass them to uvezi, which writes them to a file and returns what the import returned:
// the order number on success, an empty string otherwise. receno then gives the messages and
// automatski the stored orders, so a test can check both the text and the absence of writes. init
// makes a fresh fixture for each test, while the format marks are shared by the whole run and put
// back at the end.
class TstUvozPlata : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::RazmjenaFixture> f;
    // The marks in force before the run. The defaults are global to the process, so
    // cleanupTestCase needs this copy to restore them.
    FormatMarks m_marks;

    ado::Connection& con() { return f->con(); }
    // bez names the columns to leave out of the file, and mozeBrisati is handed on as the right to
    // delete automatic orders. Any Yes or No answer must be queued before this call, because the
    // question comes up while the import is running.
    QString uvezi(const QList<Stavka>& s, bool mozeBrisati = true, const QStringList& bez = {})
    {
        const QString p = f->putanja(QStringLiteral("plate/mart.xml"));
        QDir().mkpath(QFileInfo(p).absolutePath());
        // QVERIFY cannot be used in a function that returns a value, so a failed write yields a
        // marker. It equals neither an order number nor an empty string, and the caller's
        // comparison fails on it.
        if (!pisi(p, s, bez))
            return QStringLiteral("<nije upisan>");
        // The answer has to be waiting before the import starts, since the import itself opens the
        // file dialog.
        f->poruke.answerFile(p);
        return modFinansijsko::UveziNalogPlata(con(), 0, mozeBrisati);
    }
    // What the import said, without the file dialog's caption.
    QStringList receno() const
    {
        QStringList t = f->poruke.texts();
        t.removeAll(QStringLiteral("Odaberite fajl naloga plata iz platforme"));
        return t;
    }
    // A snapshot of headers and lines with '#' between them. Two empty tables give just "#", which
    // is what the refusal tests compare with; other tests compare a snapshot from before the
    // import with one from after it.
    QString automatski()
    {
        return test::zaglavljaNaloga(con(), QStringLiteral("tPromet")) + u'#'
               + test::stavkeNaloga(con(), QStringLiteral("tPromet"));
    }

private slots:
    // Global data rows: each test function runs once for every dialect row, and init reads the
    // current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        // Saved before the change below. The expected messages spell amounts as 100.00, so the
        // decimal mark must be a point whatever the defaults were.
        m_marks = FormatMarks::defaults();
        FormatMarks m = m_marks;
        m.decimal = u'.';
        m.thousands = u',';
        FormatMarks::setDefaults(m);
    }
    void cleanupTestCase() { FormatMarks::setDefaults(m_marks); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::RazmjenaFixture>();
        if (!f->postavi(dialect)) {
            // Must be read before the reset, which destroys the fixture that holds db. Having no
            // database to connect to skips the test, while a database in which the books could not
            // be set up fails it.
            const bool nema = !f->db;
            f.reset();
            if (nema)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the books were not made");
        }
        // The codes that the lines of mart() refer to. Refusal cases rely on other codes being
        // absent, such as kinds 41 and 99, partner 0009 and accounts 6001 to 6020, so adding any
        // of those here would change their outcome.
        QVERIFY(test::izvrsi(con(), {
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (40, 'Plate')"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('0001', 'Radnik Jedan')"),
            QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci) VALUES ('5200', 'Zarade', 0, 0)"),
            QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci) VALUES ('4500', 'Neto', 0, 0)"),
            QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci) VALUES ('4510', 'Porez', 0, 0)"),
        }));
    }
    void cleanup() { f.reset(); }

    void balancedMonthIsWrittenWhole()
    {
        QCOMPARE(uvezi(mart()), QStringLiteral("77"));
        // Uses the unfiltered texts, because receno removes this caption.
        QCOMPARE(f->poruke.texts().value(0), QStringLiteral("Odaberite fajl naloga plata iz platforme"));
        // The list must match as a whole, so this also proves that no question about an earlier
        // import was asked.
        QCOMPARE(receno(),
                 QStringList{QStringLiteral("Nalog 77 (vrsta 40 Plate) primljen: 3 stavke, duguje 100.00, potražuje "
                                            "100.00.\r\nProknjižite ga dugmetom „Knjiži”.")});
        QCOMPARE(f->poruke.last().style, int(MsgInformation));
        QCOMPARE(f->poruke.last().title, QStringLiteral("Uvoz naloga plata"));
        // The header takes Nalog, Vrsta and DatumNaloga and says what its
        // lines hold; RJ is empty, an empty partner or description stays
        // without a value.
        QCOMPARE(test::zaglavljaNaloga(con(), QStringLiteral("tPromet")),
                 QStringLiteral("77 40 2025-03-31 100.00 100.00 3"));
        QCOMPARE(test::stavkeNaloga(con(), QStringLiteral("tPromet")),
                 QStringLiteral("77 1 5200 - 2025-03-31 Neto zarada 100.00 0.00 1110000003|"
                                "77 2 4500 0001 2025-03-31 Neto zarada 0.00 60.00 1110000003|"
                                "77 3 4510 - 2025-03-31 - 0.00 40.00 1110000003"));
        // The two leading spaces are the separators after an empty RJ and an empty Dokument; 40 is
        // Promena.
        QCOMPARE(test::redovi(con(), QStringLiteral("tPromet"), QStringLiteral("RJ, Dokument, Promena"),
                              QStringLiteral("RedBroj")),
                 QStringLiteral("  40|  40|  40"));
        // overrideCursor() is null only when no override is left, so an import that sets a busy
        // cursor has to restore it on every way out. The refusal and failure tests check the same.
        QVERIFY(!QGuiApplication::overrideCursor());
        // The folder of the file is remembered for the next dialog.
        QCOMPARE(app::userRegistry().value(QStringLiteral("VrkPro"), QStringLiteral("UvozPlata"),
                                           QStringLiteral("Folder")),
                 f->putanja(QStringLiteral("plate")));
    }

    // slucaj selects the edit made in the switch of refusalsWriteNothing, so a new row needs a
    // case with the same number there. poruka is the complete expected message.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<int>("slucaj");
        QTest::addColumn<QString>("poruka");
        const QString nista = QStringLiteral("Ništa nije upisano.");
        const QString nijeIspravan = QStringLiteral("Fajl nije ispravan. ") + nista;
        // The only row whose text does not end with the "nothing was written" sentence. Both Opis
        // and Protokol are left out of the file, yet the message names only Opis.
        QTest::newRow("no Opis, no Protokol") << 1 << "Fajl nije nalog plata iz platforme ili je oštećen (nema kolonu Opis).";
        QTest::newRow("no line") << 2 << QStringLiteral("Fajl nema nijednu stavku. ") + nista;
        // Shared by the two protocol rows. A payroll protocol is 1110000000 plus the month, as
        // 1110000003 is for March, so 1110000000 and 1110000013 fall just outside months 1 to 12.
        const QString r4 = QStringLiteral("Fajl nije nalog plata iz platforme ili je oštećen (nema broj naloga, datum "
                                          "naloga ili protokol plata). ") + nista;
        QTest::newRow("protocol 1110000000") << 3 << r4;
        QTest::newRow("protocol 1110000013") << 4 << r4;
        QTest::newRow("header differs") << 5 << QStringLiteral("Stavke u fajlu nemaju isti broj naloga, vrstu, datum "
                                                              "naloga, PIB firme i protokol. ") + nijeIspravan;
        QTest::newRow("line 5 twice") << 6 << QStringLiteral("Redni broj stavke 5 nije ispravan ili se ponavlja. ") + nijeIspravan;
        // An empty line number is read as 0, and that is the number the message shows.
        QTest::newRow("empty line number") << 7 << QStringLiteral("Redni broj stavke 0 nije ispravan ili se ponavlja. ") + nijeIspravan;
        QTest::newRow("no account") << 8 << QStringLiteral("Stavka 2 nema konto ili datum. ") + nijeIspravan;
        QTest::newRow("firm without tax number") << 9 << QStringLiteral(
            "Otvorena firma nema upisan PIB (Matični podaci firme), pa se ne može provjeriti da je nalog za nju. "
            "Upišite PIB, pa ponovite uvoz. ") + nista;
        // The file's number is shown as written, with its leading zero and hyphen, and the firm's
        // as digits only. As digits they are 2345679 and 2345678, so one differing digit is enough
        // to refuse.
        QTest::newRow("another firm") << 10 << QStringLiteral("Ovaj nalog je za drugu firmu (PIB 02-345679). Otvorena je "
                                                            "firma Test d.o.o. (PIB 2345678). ") + nista;
        QTest::newRow("2024 in 2025") << 11 << QStringLiteral(
            "Nalog je za 2024. godinu, a otvoreno je knjigovodstvo za 2025. godinu. Otvorite knjigovodstvo za 2024. "
            "godinu, pa ponovite uvoz. ") + nista;
        // 60.00 + 40.01 gives 100.01 against 100.00: there is no tolerance, not even for a single
        // cent.
        QTest::newRow("not balanced") << 12 << QStringLiteral("Nalog nije u ravnoteži (duguje 100.00, potražuje 100.01). ") + nista;
        QTest::newRow("kinds missing") << 13 << QStringLiteral(
            "Vrsta naloga 41, 99 ne postoji u šifarniku vrsta naloga ovog knjigovodstva. U platformi plata podesite "
            "vrstu naloga koju ova firma koristi za vorad (ili je otvorite u VrkPro-u), pa ponovite uvoz. ") + nista;
        // The message names the first 15 missing accounts, 6001 to 6015, and only counts the other
        // 20 - 15 = 5.
        QStringList konta;
        for (int i = 1; i <= 15; ++i)
            konta << QStringLiteral("60%1").arg(i, 2, 10, QChar(u'0'));
        QTest::newRow("20 accounts missing") << 14 << QStringLiteral(
            "Ova konta ne postoje u kontnom planu: %1 i još 5 (cio spisak je kopiran, nalijepite ga sa Ctrl+V). "
            "Otvorite ih, pa ponovite uvoz. ").arg(konta.join(QStringLiteral(", "))) + nista;
        QTest::newRow("worker missing") << 15 << QStringLiteral(
            "Ovi radnici nemaju šifru partnera u VrkPro-u: 0009. Otvorite partnere sa tim šiframa, pa ponovite "
            "uvoz. ") + nista;
        QTest::newRow("description too long") << 16 << QStringLiteral(
            "Stavka 2: tekst polja Opis je duži od 100 znakova. ") + nista;
    }

    void refusalsWriteNothing()
    {
        QFETCH(int, slucaj);
        QFETCH(QString, poruka);
        // Every case starts from the lines that balancedMonthIsWrittenWhole imports, so the
        // refusal comes from the edit made below.
        QList<Stavka> s = mart();
        QStringList bez;
        switch (slucaj) {
        case 1: bez = {QStringLiteral("Opis"), QStringLiteral("Protokol")}; break;
        case 2: s.clear(); break;
        case 3: for (Stavka& x : s) x.protokol = QStringLiteral("1110000000"); break;
        case 4: for (Stavka& x : s) x.protokol = QStringLiteral("1110000013"); break;
        case 5: s[2].datumNaloga = QStringLiteral("2025-03-30T00:00:00"); break;
        case 6: s[0].redBroj = s[1].redBroj = QStringLiteral("5"); break;
        case 7: s[1].redBroj.clear(); break;
        // An account made only of spaces counts as missing.
        case 8: s[1].konto = QStringLiteral("  "); break;
        // All digits are zero. As readingRules shows for "0-0", SamoCifre reduces such a number to
        // an empty string, so the firm counts as having no tax number.
        case 9: app::appState().PibFirme = QStringLiteral("000-00"); break;
        case 10: for (Stavka& x : s) x.pib = QStringLiteral("02-345679"); break;
        // Changed on all lines and in both dates, so that the lines still agree with each other
        // and only the year is wrong.
        case 11: for (Stavka& x : s) x.datumNaloga = x.datum = QStringLiteral("2024-12-31T00:00:00"); break;
        case 12: s[2].potrazuje = QStringLiteral("40.01"); break;
        case 13:
            // The kind must be the same on every line, or the check of case 5 would refuse the
            // file first. The 99 comes from Promena of a single line, which shows that both fields
            // are looked up and that 41, though on three lines, is listed once.
            for (Stavka& x : s) x.vrsta = QStringLiteral("41");
            s[1].promena = QStringLiteral("99");
            break;
        case 14:
            for (int i = 1; i <= 20; ++i) {
                // Line numbers 11 to 30 do not collide with those of mart(), and zero amounts keep
                // the order balanced, so only the unknown accounts 6001 to 6020 are left to
                // refuse.
                Stavka x{QString::number(10 + i), QStringLiteral("60%1").arg(i, 2, 10, QChar(u'0')),
                         QStringLiteral("0"), QStringLiteral("0")};
                s << x;
            }
            break;
        case 15: s[0].partner = QStringLiteral("0009"); break;
        // One character over the limit of 100.
        case 16: s[1].opis = QString(101, u'x'); break;
        }
        QCOMPARE(uvezi(s, true, bez), QString());
        QCOMPARE(receno(), QStringList{poruka});
        QCOMPARE(f->poruke.last().style, int(MsgExclamation));
        QCOMPARE(f->poruke.last().title, QStringLiteral("Uvoz naloga plata"));
        QCOMPARE(automatski(), QStringLiteral("#"));
        QVERIFY(!QGuiApplication::overrideCursor());
        if (slucaj == 14) {
            // The clipboard must hold all 20 accounts, including the five the message only counts.
            QStringList svi;
            for (int i = 1; i <= 20; ++i)
                svi << QStringLiteral("60%1").arg(i, 2, 10, QChar(u'0'));
            QCOMPARE(QGuiApplication::clipboard()->text(), svi.join(QStringLiteral(", ")));
        }
    }

    void fileThatIsNoRowset()
    {
        const QString p = f->putanja(QStringLiteral("lose.xml"));
        QFile x(p);
        QVERIFY(x.open(QIODevice::WriteOnly));
        x.write("nije xml");
        x.close();
        f->poruke.answerFile(p);
        QCOMPARE(modFinansijsko::UveziNalogPlata(con(), 0, true), QString());
        // Only the fixed beginning is compared; the technical detail that follows is left open.
        QVERIFY(receno().value(0).startsWith(
            QStringLiteral("Fajl nije nalog plata iz platforme ili je oštećen.\r\n\r\nTehnički detalj: ")));
        // Cancelling the dialog says nothing.
        f->poruke.clear();
        // An empty path stands for a cancelled dialog. The messages were cleared just before, so
        // the empty list below concerns this call alone.
        f->poruke.answerFile(QString());
        QCOMPARE(modFinansijsko::UveziNalogPlata(con(), 0, true), QString());
        QVERIFY(receno().isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The steps build on one another in the same database: the first import has to survive a No, a
    // missing right and a failed write before a Yes replaces it. They cannot be reordered or run
    // separately.
    void earlierImportOfTheMonth()
    {
        QCOMPARE(uvezi(mart()), QStringLiteral("77"));
        const QString prvi = automatski();
        // A new version under another number: No keeps the first.
        QList<Stavka> nova = mart();
        // Only the order number changes and the protocol stays, so the import has to recognise the
        // earlier version by its month, not by its number.
        for (Stavka& s : nova)
            s.nalog = QStringLiteral("78");
        // Debit becomes 110.00 and credit 70.00 + 40.00 = 110.00, so the new version balances and
        // gets as far as the question.
        nova[0].duguje = QStringLiteral("110.00");
        nova[1].potrazuje = QStringLiteral("70.00");
        f->poruke.clear();
        f->poruke.answer(MsgNo);
        QCOMPARE(uvezi(nova), QString());
        QCOMPARE(receno(), QStringList{QStringLiteral("Vorad za 3. mjesec već postoje u automatskim nalozima "
                                                               "(nalog 77).\r\n\r\nZamijeniti ih novom verzijom?")});
        QCOMPARE(automatski(), prvi);
        // Without the right to delete automatic orders.
        f->poruke.clear();
        // No answer is queued, because without the right the import must refuse outright instead
        // of asking.
        QCOMPARE(uvezi(nova, false), QString());
        QCOMPARE(receno(), QStringList{QStringLiteral(
            "Vorad za 3. mjesec već postoje u automatskim nalozima (nalog 77), a nemate pravo brisanja automatskih "
            "naloga, pa ih uvoz ne može zamijeniti. Ništa nije upisano.")});
        QCOMPARE(automatski(), prvi);
        // A failure on the second line keeps the first import whole.
        QVERIFY(test::kvar(con(), QStringLiteral("tPromet"), QStringLiteral("NEW.RedBroj = 2 AND NEW.Nalog = '78'")));
        f->poruke.clear();
        f->poruke.answer(MsgYes);
        QCOMPARE(uvezi(nova), QString());
        // The question answered with Yes, then the failure report.
        QCOMPARE(receno().size(), 2);
        QVERIFY2(receno().last().startsWith(
                     QStringLiteral("Uvoz nije uspio. Ništa nije upisano.\r\n\r\nTehnički detalj: ")),
                 qPrintable(receno().last()));
        QVERIFY(receno().last().contains(QStringLiteral("kvar")));
        QCOMPARE(f->poruke.last().style, int(MsgCritical));
        QCOMPARE(automatski(), prvi);
        QVERIFY(!QGuiApplication::overrideCursor());
        // Yes replaces it: the old lines, then their header, go.
        QVERIFY(con().execute(con().dialect() == ado::Dialect::Postgres
                                  ? QStringLiteral("DROP TRIGGER kvar_tPromet ON tPromet")
                                  : QStringLiteral("DROP TRIGGER kvar_tPromet")));
        // The month posted before: the message says posting will replace it.
        QVERIFY(test::izvrsi(con(), {QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Duguje, Protokol) "
                                                    "VALUES ('77', 1, '5200', 100, 1110000003)")}));
        f->poruke.clear();
        f->poruke.answer(MsgYes);
        QCOMPARE(uvezi(nova), QStringLiteral("78"));
        // The ledger holds the month under number 77 while the new order is 78, so this notice too
        // depends on the protocol. The posted order does not stop the import; it only adds the
        // second paragraph.
        QCOMPARE(receno().last(),
                 QStringLiteral("Nalog 78 (vrsta 40 Plate) primljen: 3 stavke, duguje 110.00, potražuje 110.00.\r\n"
                                "Proknjižite ga dugmetom „Knjiži”.\r\n\r\nVorad za 3. mjesec su već proknjižene "
                                "(nalog 77 u glavnoj knjizi). Kad kliknete „Knjiži”, stara verzija u glavnoj knjizi "
                                "biće zamijenjena."));
        // One header remains, so order 77 was replaced and not kept beside 78.
        QCOMPARE(test::redovi(con(), QStringLiteral("tPrometBr"), QStringLiteral("Nalog"), QStringLiteral("Nalog")),
                 QStringLiteral("78"));
        QCOMPARE(test::redovi(con(), QStringLiteral("tPromet"), QStringLiteral("Nalog, Duguje, Potrazuje"),
                              QStringLiteral("RedBroj")),
                 QStringLiteral("78 110.00 0.00|78 0.00 70.00|78 0.00 40.00"));
    }

    // protokoli is a comma-separated list, one existing line of order 77 for each entry. In the
    // last row a line of another payroll month and a line that is no payroll share the number, and
    // the message about the non-payroll order wins.
    void orderNumberOfAnotherProtocol_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("protokoli");
        QTest::addColumn<QString>("poruka");
        const QString kraj = QStringLiteral(" Uvoz je prekinut. Ništa nije upisano.");
        QTest::newRow("automatic, no payroll") << "tPromet" << "5" << QStringLiteral(
            "U automatskim nalozima već postoji nalog 77 koji nije nalog plata.") + kraj;
        QTest::newRow("ledger, month 2") << "Promet" << "1110000002" << QStringLiteral(
            "U glavnoj knjizi već postoji nalog 77 za vorad drugog mjeseca (2. mjesec).") + kraj;
        QTest::newRow("ledger, month 2 and no payroll") << "Promet" << "1110000002,7" << QStringLiteral(
            "U glavnoj knjizi već postoji nalog 77 koji nije nalog plata.") + kraj;
    }

    void orderNumberOfAnotherProtocol()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, protokoli);
        QFETCH(QString, poruka);
        int rb = 1;
        for (const QString& p : protokoli.split(u','))
            QVERIFY(con().execute(QStringLiteral("INSERT INTO %1 (Nalog, RedBroj, Konto, Protokol) VALUES ('77', ?, "
                                                 "'5200', ?)").arg(tabela),
                                  {rb++, p.toInt()}));
        // Taken after the inserts, because in the tPromet row the table already holds the
        // conflicting line and is not empty.
        const QString pre = automatski();
        QCOMPARE(uvezi(mart()), QString());
        QCOMPARE(receno(), QStringList{poruka});
        QCOMPARE(automatski(), pre);
    }

    void readingRules()
    {
        using namespace modUvozPlata;
        // Drops everything but digits and then the leading zeros: "02-345 678" becomes 02345678
        // and then 2345678. Different spellings of one tax number therefore compare equal.
        QCOMPARE(SamoCifre(QStringLiteral("02-345 678")), QStringLiteral("2345678"));
        QCOMPARE(SamoCifre(QStringLiteral("0-0")), QString());
        // Amounts are rounded to cents though printed with four decimals. A half goes to the even
        // cent, so 0.125 becomes 0.12 and not 0.13, and text that is no number counts as zero.
        QCOMPARE(IznosPolja(QStringLiteral("100.004")).toString(), QStringLiteral("100.0000"));
        QCOMPARE(IznosPolja(QStringLiteral("0.125")).toString(), QStringLiteral("0.1200"));
        QCOMPARE(IznosPolja(QStringLiteral("abc")).toString(), QStringLiteral("0.0000"));
        // Halves go to the even whole number here as well: 2.5 gives 2, 3.5 gives 4.
        QCOMPARE(CeoBroj32(QStringLiteral("2.5")), 2);
        QCOMPARE(CeoBroj32(QStringLiteral("3.5")), 4);
        // 40000 is above 32767, the largest signed 16-bit value, and must raise an error instead
        // of wrapping around.
        QVERIFY_THROWS_EXCEPTION(GreskaUvoza, CeoBroj16(QStringLiteral("40000")));
        // The last digit chooses the form: 1 takes "stavka", 2 to 4 "stavke", the rest "stavki".
        // Numbers ending in 11 to 14 are the exception and take "stavki", hence 21 and 101 against
        // 11 and 111.
        const QList<QPair<int, const char*>> rijeci{{0, "stavki"},  {1, "stavka"},  {2, "stavke"},   {5, "stavki"},
                                                    {11, "stavki"}, {12, "stavki"}, {14, "stavki"},  {21, "stavka"},
                                                    {22, "stavke"}, {23, "stavke"}, {25, "stavki"},  {101, "stavka"},
                                                    {104, "stavke"}, {111, "stavki"}};
        for (const auto& [n, r] : rijeci)
            QCOMPARE(RijecStavka(n), QString::fromLatin1(r));
        SkupKljuceva s = NoviSkup();
        for (const char* k : {"A1", "b2", "a1", "B2", "c3"})
            s.dodaj(QString::fromLatin1(k));
        // Keys compare without regard to case, the first spelling is kept, and the order is that
        // of insertion: a1 and B2 add nothing after A1 and b2.
        QCOMPARE(s.kljucevi(), (QStringList{"A1", "b2", "c3"}));
    }
};

VRK_TEST_MAIN(TstUvozPlata)
#include "tst_uvozplata.moc"

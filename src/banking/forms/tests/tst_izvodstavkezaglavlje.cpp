// A statement is taken into the statements window only when its lines
// give its header.  For each bank format one statement (opening balance
// 100,00, lines +50,00 / −30,00 / +10,00, closing balance 130,00) is
// opened through the window's open button: the sound file is shown whole
// and posted once; a file cut inside its last item, holding one line or
// nothing, a line given twice or left out, or a closing balance the lines
// do not give is refused with the figure named, and nothing of it is
// shown.  The XML statement's amounts and directions are read as written
// or refused.
#include "testsupport/TestMain.h"
#include "banking/tests/EBankaFixture.h"
#include "banking/tests/PisacIzvoda.h"

#include "banking/engine/IzvodEBanke.h"
#include "banking/engine/VrsteNalogaIzvoda.h"
#include "banking/forms/CitaciIzvoda.h"
#include "banking/forms/frmEBanka.h"
#include "banking/readers/CitaciTeksta.h"
#include "banking/readers/PdfHtmIzvod.h"
#include "core/settings/IniVrednost.h"
#include "db/Ddl.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/cashdesk/frmBlagajnaFin.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/core/LegacyText.h"
#include "platform/core/Money.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace vrk;
using namespace vrk::banking;

namespace tst_izvodstavkezaglavlje_detail {

// tipIzvoda() hands the first four numbers to the window's TipIzvoda as they stand, so they must
// keep the values the window expects; Xml's 5 stays inside this test.
enum Format { Halkom = 1, Ckb = 2, Emon = 3, Hipotekarna = 4, Xml = 5 };

// Accounts in the 18-digit form without dashes: three digits, thirteen, two. This one is
// 510-12345-67 in the short form init() gives to konto 2410; the customer's is 520-12345-01 and
// the bank's 530-777-11.
const QString kRacunIzvoda = QStringLiteral("510000000001234567");
const QString kRacunKupca = QStringLiteral("520000000001234501");
const QString kRacunBanke = QStringLiteral("530000000000077711");

// One line of the statement: amount in hundredths, money paid out or in.
struct Linija
{
    // Hundredths, so 5000 is 50,00. The sign is not kept here: direction comes from odliv alone.
    qint64 iznos;
    bool odliv;
    QString racun;
    QString naziv;
};

// The order matters: fajl() repeats the line at index 0, a credit, and removes the one at index 1,
// the only debit. Credits come to 60,00 and debits to 30,00, the figures zapisi() writes into each
// header that carries them.
const QList<Linija> kLinije = {{5000, false, kRacunKupca, QStringLiteral("Kupac Čačak")},
                               {3000, true, kRacunBanke, QStringLiteral("Banka")},
                               {1000, false, kRacunKupca, QStringLiteral("Kupac Čačak")}};

// What each case does to the sound statement.
enum class Kvar { Nema, PresjecenaZadnja, BezKrajaReda, JednaLinija, Prazan, DvaputPrva, BezIsplate, PogresnoStanje };

// The statement's files as records, each with its line end: the header
// figures always those of the three sound lines, the lines as given.
QList<QByteArray> zapisi(Format f, const QList<Linija>& linije, qint64 novo, QList<QByteArray>* naslovna)
{
    // The sums 6000 and 3000 and the counts 2 and 1 below are literals, not worked out from
    // linije. A doubled or removed line therefore makes the file disagree with itself, which is
    // what the refusal cases need.
    QList<QByteArray> r;
    switch (f) {
    // This format alone keeps its header in a separate cover file, returned through *naslovna; r
    // then holds nothing but items. For the other formats *naslovna is left untouched.
    case Halkom:
        *naslovna = {test::halkomNaslovna(kRacunIzvoda, QStringLiteral("15032024"), 10000, 1, 3000, 2, 6000, novo,
                                          QStringLiteral("012"))};
        for (const Linija& l : linije)
            r << test::halkomStavka(l.racun, l.odliv ? QStringLiteral("10") : QStringLiteral("20"), l.iznos, l.naziv,
                                    QStringLiteral("Svrha"), QStringLiteral("15032024"));
        break;
    // The totals and the closing balance stand in the closing record, after the items, so a file
    // cut early loses them altogether.
    case Hipotekarna:
        r << test::hipotekarnaOtvaranje(kRacunIzvoda, QStringLiteral("012"), QStringLiteral("150324"));
        for (const Linija& l : linije)
            r << test::hipotekarnaStavka(l.odliv ? QStringLiteral("10") : QStringLiteral("20"), l.racun, l.naziv,
                                         l.iznos, QStringLiteral("Svrha"));
        r << test::hipotekarnaZatvaranje(10000, 6000, 3000, novo, 2, 1);
        break;
    case Ckb:
        r << test::ckbZaglavlje(QStringLiteral("15032024"), QStringLiteral("012"), kRacunIzvoda, QStringLiteral("Firma"),
                                10000, 3000, test::broj(6000, 18), novo, 1, 2);
        for (const Linija& l : linije)
            r << test::ckbStavka(l.racun, l.naziv, l.iznos, l.odliv ? QStringLiteral("2") : QStringLiteral("1"),
                                 QStringLiteral("15032024"));
        r << test::zapis(339, {{0, 5, QStringLiteral("9KRAJ")}});
        break;
    // The header carries sums but no item counts, so a doubled or missing line can only show up
    // here as a wrong sum.
    case Emon:
        r << test::emonZaglavlje(QStringLiteral("15032024"), kRacunIzvoda, 10000, 3000, 6000, test::broj(novo, 18),
                                 QStringLiteral("012"), QStringLiteral("Firma"));
        for (const Linija& l : linije)
            r << test::emonStavka(l.racun, l.naziv, l.iznos, l.odliv ? QStringLiteral("P") : QStringLiteral("D"));
        r << test::zapis(220, {{0, 4, QStringLiteral("KRAJ")}, {219, 1, QStringLiteral("9")}});
        break;
    // Only the opening and closing balances are written, neither sums nor counts, so the closing
    // balance is the one figure the lines can be checked against.
    case Xml: {
        r << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")
          << QByteArray("<doc><stmtrs><stmtnumber>12</stmtnumber><acctid>510-0000000012345-67</acctid>\r\n")
          << QStringLiteral("<availbal><dtasof>2024-03-15</dtasof><balamt>%1</balamt></availbal>\r\n")
                 .arg(Money::fromUnits(novo * 100).toString(2))
                 .toUtf8()
          << QByteArray("<ledgerbal><balamt>100.00</balamt></ledgerbal></stmtrs>\r\n")
          << QByteArray("<extension><PID>02345678</PID><companyname>Firma</companyname></extension><trnlist>\r\n");
        // Money counts in ten-thousandths, so hundredths are multiplied by 100: 5000 becomes
        // 500000 units and is written as 50.00.
        for (const Linija& l : linije)
            r << QStringLiteral("<stmttrn><benefit>%1</benefit><trnamt>%2</trnamt><dtavail>2024-03-15</dtavail>"
                                "<payeeinfo><name>%3</name></payeeinfo><payeeaccountinfo><acctid>%4</acctid>"
                                "</payeeaccountinfo><purpose>Svrha</purpose></stmttrn>\r\n")
                     .arg(l.odliv ? QStringLiteral("debit") : QStringLiteral("credit"),
                          Money::fromUnits(l.iznos * 100).toString(2), l.naziv, l.racun)
                     .toUtf8();
        r << QByteArray("</trnlist></doc>\r\n");
        break;
    }
    }
    return r;
}

// The index of the last item among the records: after it come only the
// closing records.
int zadnjaStavka(Format f, const QList<QByteArray>& r)
{
    // Needs at least one item in r, or the index would fall on a header record. With three items
    // Halkom gives 2 of 3 records, XML 7 of 9, and the others 3 of 5.
    switch (f) {
    case Halkom: return int(r.size()) - 1;
    case Xml: return int(r.size()) - 2;
    default: return int(r.size()) - 2;
    }
}

QByteArray spoji(const QList<QByteArray>& r)
{
    // An empty list gives empty bytes, which is how the cover comes out for every format but
    // Halkom.
    QByteArray b;
    for (const QByteArray& z : r)
        b += z;
    return b;
}

// The main file of the format with the case's fault in it; the Halkom
// cover in *naslovna.
QByteArray fajl(Format f, Kvar k, QByteArray* naslovna)
{
    // Faults in the lines are put in before the records are made, and faults in the bytes after
    // it, so a doubled or missing line still yields records that are whole in themselves.
    QList<Linija> linije = kLinije;
    // The lines become +50, +50, −30, +10: three credits worth 110,00, and a balance of 100 + 110
    // − 30 = 180,00 against the 130,00 written.
    if (k == Kvar::DvaputPrva)
        linije.insert(1, kLinije[0]);
    // Without the only debit the lines give 100 + 60 = 160,00, with no debits at all.
    if (k == Kvar::BezIsplate)
        linije.removeAt(1);
    QList<QByteArray> cov;
    // 99900 is 999,00, a closing balance far from the 130,00 of the lines, while sums and counts
    // stay right so that no other check speaks first.
    QList<QByteArray> r = zapisi(f, linije, k == Kvar::PogresnoStanje ? 99900 : 13000, &cov);
    *naslovna = spoji(cov);
    switch (k) {
    case Kvar::PresjecenaZadnja: {
        // Cut 100 bytes into the last item: nothing after it arrives.
        const int z = zadnjaStavka(f, r);
        // The record must be longer than 100 bytes for this to cut anything. The closing record
        // and the item's own line end go with the rest.
        r = r.mid(0, z) << r[z].left(100);
        break;
    }
    // Takes off the two bytes of the last CR LF and nothing else. The last record is an item for
    // Halkom and the closing record for the other formats.
    case Kvar::BezKrajaReda: {
        QByteArray b = spoji(r);
        b.chop(2);
        return b;
    }
    // What the first record is depends on the format: an item for Halkom, the opening or header
    // record for the fixed-width files, and the bare declaration for XML. That is why the expected
    // messages differ so much.
    case Kvar::JednaLinija: return r.first().chopped(2);
    // Only the main file is empty. The cover was already filled above, so Halkom still has a
    // header to compare with no items.
    case Kvar::Prazan: return QByteArray();
    default: break;
    }
    return spoji(r);
}

QString ime(Format f)
{
    // Halkom's name shares its stem with IZV_cov.txt, which otvori() writes into the same folder;
    // change the two together.
    switch (f) {
    case Halkom: return QStringLiteral("IZV.txt");
    case Hipotekarna: return QStringLiteral("izvod.izv");
    case Xml: return QStringLiteral("izvod.xml");
    default: return QStringLiteral("izvod.txt");
    }
}

int tipIzvoda(Format f)
{
    // XML goes in under the same type as E-mon, so for the window the two differ only in the
    // file's name and content.
    return f == Xml ? Emon : int(f);
}

} // namespace tst_izvodstavkezaglavlje_detail

using namespace tst_izvodstavkezaglavlje_detail;

// Each row builds its own databases, opens one file through a real frmEBanka and looks at the
// window and the journal afterwards. The fixture's scripted message service answers the dialogs,
// so answers have to be queued before the click that needs them.
class TstIzvodStavkeZaglavlje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::EBankaFixture> f;
    // Lies under the fixture's home folder and is also written to the settings as the statements
    // folder, so the test and the program use the same place.
    QString m_dir;

    QString put(const QString& ime) const { return QDir(m_dir).filePath(ime); }
    test::ScriptedMessageService& poruke() { return f->poruke; }

    // The statement written and opened by a click on "&Otvori".
    void otvori(frmEBanka& w, Format format, const QByteArray& glavni, const QByteArray& naslovna)
    {
        // A failed QVERIFY returns from this helper only; the calling test goes on with whatever
        // the window then shows.
        QVERIFY(test::upisi(put(ime(format)), glavni));
        if (format == Halkom)
            QVERIFY(test::upisi(put(QStringLiteral("IZV_cov.txt")), naslovna));
        w.TipIzvoda = tipIzvoda(format);
        // The path has to be waiting before the click, because the file is asked for while the
        // click is being handled. Only the main file is named, never the cover.
        poruke().answerFile(put(ime(format)));
        QTest::mouseClick(w.cmdUvoz, Qt::LeftButton);
    }

    // The window holds nothing of a refused file.
    static void nistaPrikazano(frmEBanka& w)
    {
        // Looks at the statement object as well as the controls, so a refusal that cleared the
        // display but kept the data would also fail.
        QVERIFY(!w.izvod().imaIzvod());
        QCOMPARE(w.izvod().brojStavki(), 0);
        // isVisibleTo() asks whether the frame would show together with its window, so the answer
        // does not depend on the window itself being on screen.
        QVERIFY(!w.fraIzvod->isVisibleTo(&w));
        QVERIFY(!w.cmdSnimi[2]->isEnabled());
        QVERIFY(w.lblStatus->text().isEmpty());
    }

    // "konto|duguje|potražuje" of the posted journal lines.
    QStringList knjizeno()
    {
        ado::Recordset nalog;
        // Rows with zero on both sides are left out, and the full ordering makes the list
        // comparable as it stands on either database.
        if (!nalog.open(QStringLiteral("SELECT Konto, Duguje, Potrazuje FROM Nalog WHERE Duguje <> 0 OR Potrazuje <> 0 "
                                       "ORDER BY Konto, Duguje, Potrazuje"),
                        f->con()))
            return {QStringLiteral("<greška>")};
        // The column's type can depend on the database driver: a Money value is taken as it is,
        // any other number goes through double, and both come out with two decimals.
        const auto novac = [](const QVariant& v) {
            return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : Money::fromDouble(v.toDouble());
        };
        QStringList l;
        // The account is trimmed so that padding from the column does not spoil the comparison; a
        // line reads like "2410|60.00|0.00".
        for (; !nalog.eof(); nalog.moveNext())
            l << nalog.value(0).toString().trimmed() + u'|' + novac(nalog.value(1)).toString(2) + u'|'
                     + novac(nalog.value(2)).toString(2);
        return l;
    }

    // The click on the posting button does not return until the modal posting dialog is closed, so
    // the press on its OK must be arranged beforehand. The timer keeps looking every 10 ms from
    // inside the dialog's own event loop.
    void proknjizi(frmEBanka& w)
    {
        auto* t = new QTimer(&w);
        t->setInterval(10);
        connect(t, &QTimer::timeout, [t] {
            QWidget* d = QApplication::activeModalWidget();
            if (d && d->objectName() == QLatin1String("frmBlagajnaFin")) {
                // Stopped before the click, so that no later tick presses OK a second time.
                t->stop();
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
            }
        });
        t->start();
        // Both answers are queued ahead for the questions posting may ask, since nothing after the
        // click can run until they are answered.
        poruke().answer(MsgYes);
        poruke().answer(MsgYes);
        QTest::mouseClick(w.cmdSnimi[2], Qt::LeftButton);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::EBankaFixture>();
        // Only a PostgreSQL row without a configured server is skipped. Any other failure to open
        // is a real failure, and the fixture is dropped first in both cases.
        if (!f->open(dialect)) {
            const bool pg = dialect == 3 && test::postgresServerSpec().isEmpty();
            f.reset();
            if (pg)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the databases could not be made");
        }
        // These accounts are what turns the file's lines into journal lines: 2410 owns the
        // statement's account, 5530 holds the bank's, and partner 000012 has the customer's, whose
        // credits are expected on 2020.
        QVERIFY(f->konto(QStringLiteral("2410"), QStringLiteral("510-12345-67")));
        QVERIFY(f->konto(QStringLiteral("2020")));
        QVERIFY(f->konto(QStringLiteral("5530"), QStringLiteral("530-777-11")));
        QVERIFY(f->partner(QStringLiteral("000012"), QStringLiteral("520-12345-01")));
        // Of the template's tables only these two are made here, and only if the fixture has not
        // made them already.
        for (const db::TableDef& t : db::workingTemplateTables())
            if (QStringList{QStringLiteral("NalogBr"), QStringLiteral("tPromet")}.contains(t.name()))
                QVERIFY(db::createTableIfMissing(f->con(), t));
        ledger::frmBlagajnaFin::registruj();
        // Type 19 is tied to the statement's account in its normalized form, so posting finds its
        // journal type without having to ask for one.
        QVERIFY(f->vrsta(19, QStringLiteral("Izvod"), QStringLiteral("HB"), 6,
                         VrsteNalogaIzvoda::NormalizujRacun(QStringLiteral("510-12345-67"))));
        m_dir = f->home.filePath(QStringLiteral("izvodi"));
        QDir().mkpath(m_dir);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Izvodi"), QStringLiteral("Folder"), m_dir);
        folderPreuzimanja() = [this] { return f->home.filePath(QStringLiteral("Downloads")); };
        // An empty path means no converter program is found, so the test does not depend on what
        // the machine has installed. cleanup() puts the search for pdftotext back.
        nadjiKonverterFn() = [] { return QString(); };
    }
    void cleanup()
    {
        nadjiKonverterFn() = [] { return QStandardPaths::findExecutable(QStringLiteral("pdftotext")); };
        // The run's partner object is let go while the fixture still exists; it is dropped on the
        // next line.
        master::oslobodiCPartner();
        f.reset();
    }

    void headerAndLinesAgreeOrTheFileIsRefused_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("kvar");
        QTest::addColumn<QString>("poruka");   // empty: read whole and posted
        const QList<std::pair<Format, const char*>> formati = {
            {Halkom, "Halkom"}, {Ckb, "CKB"}, {Emon, "E-mon"}, {Hipotekarna, "Hipotekarna"}, {Xml, "XML"}};
        for (const auto& [fmt, naziv] : formati) {
            // The init-captures copy fmt and naziv because C++17 does not let a lambda capture
            // structured bindings directly. Row names come out like "CKB a line twice".
            const auto red = [&, fmt = fmt, naziv = naziv](const char* slucaj, Kvar k, const QString& poruka) {
                QTest::addRow("%s %s", naziv, slucaj) << int(fmt) << int(k) << poruka;
            };
            // True for the formats whose header or closing record states how many items there are;
            // for these the wrong count is the fault expected in the message.
            const bool brojevi = fmt != Emon && fmt != Xml;
            red("sound", Kvar::Nema, QString());
            // Only its end is missing: the last record is whole.
            red("no last line end", Kvar::BezKrajaReda, QString());
            red("cut inside the last item", Kvar::PresjecenaZadnja,
                fmt == Xml ? QStringLiteral("nije ispravan XML") : QStringLiteral("fajl je presječen"));
            // Halkom's single record is a valid credit, so its file reads well and fails only on
            // the count, 2 against 1. The others lack their end or, for Hipotekarna, the closing
            // record with the totals.
            const QString jedna = fmt == Halkom        ? QStringLiteral("broj odobrenja u zaglavlju 2, u stavkama 1")
                                  : fmt == Xml         ? QStringLiteral("nije ispravan XML")
                                  : fmt == Hipotekarna ? QStringLiteral("nema zaključnog zapisa")
                                                       : QStringLiteral("fajl je presječen");
            red("one line", Kvar::JednaLinija, jedna);
            const QString prazan = fmt == Halkom        ? QStringLiteral("broj odobrenja u zaglavlju 2, u stavkama 0")
                                   : fmt == Xml         ? QStringLiteral("nije ispravan XML")
                                   : fmt == Hipotekarna ? QStringLiteral("nema početnog zapisa")
                                   : fmt == Ckb         ? QStringLiteral("fajl je prazan")
                                                        : PorukaLosFormat();
            red("empty", Kvar::Prazan, prazan);
            // One fault, three ways of seeing it: by count 3 instead of 2, by sum 110,00 instead
            // of 60,00, and for XML by the balance 180,00 instead of 130,00.
            red("a line twice", Kvar::DvaputPrva,
                brojevi      ? QStringLiteral("broj odobrenja u zaglavlju 2, u stavkama 3")
                : fmt == Emon ? QStringLiteral("odobrenja u zaglavlju 60,00, u stavkama 110,00")
                              : QStringLiteral("novo stanje u zaglavlju 130,00, po stavkama 180,00"));
            red("a line missing", Kvar::BezIsplate,
                brojevi      ? QStringLiteral("broj zaduženja u zaglavlju 1, u stavkama 0")
                : fmt == Emon ? QStringLiteral("zaduženja u zaglavlju 30,00, u stavkama 0,00")
                              : QStringLiteral("novo stanje u zaglavlju 130,00, po stavkama 160,00"));
            // Counts and sums agree here, so every format gets as far as the balance: 100 + 60 −
            // 30 = 130,00 against 999,00. The message must show the whole calculation.
            red("wrong closing balance", Kvar::PogresnoStanje,
                QStringLiteral("novo stanje u zaglavlju 999,00, po stavkama 130,00 (prethodno stanje 100,00 + "
                               "odobrenja 60,00 − zaduženja 30,00)"));
        }
    }
    void headerAndLinesAgreeOrTheFileIsRefused()
    {
        QFETCH(int, format);
        QFETCH(int, kvar);
        QFETCH(QString, poruka);
        const Format fmt = Format(format);
        QByteArray naslovna;
        const QByteArray glavni = fajl(fmt, Kvar(kvar), &naslovna);
        frmEBanka w;
        // The window lives on the stack, so Qt must not delete it when it closes.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.Prikaz();
        otvori(w, fmt, glavni, naslovna);
        const QString tekstovi = poruke().texts().join(u'\n');
        if (!poruka.isEmpty()) {
            QVERIFY2(poruke().texts().last().contains(poruka), qPrintable(tekstovi));
            // The mask keeps bits 4 to 7 of the style, where MsgCritical lies, so the other bits
            // do not affect the comparison.
            QCOMPARE(poruke().last().style & 0xF0, int(MsgCritical));
            nistaPrikazano(w);
            QCOMPARE(knjizeno(), QStringList());
            return;
        }
        QCOMPARE(w.izvod().brojStavki(), 3);
        QVERIFY2(w.cmdSnimi[2]->isEnabled(), qPrintable(tekstovi));
        proknjizi(w);
        QVERIFY2(w.lblStatus->text().startsWith(QStringLiteral("Proknjižen u nalog")),
                 qPrintable(w.lblStatus->text() + u'\n' + poruke().texts().join(u'\n')));
        // Each line once on its counter-account; the statement's account
        // takes the credits in one sum and each debit by itself.
        QCOMPARE(knjizeno(), (QStringList{QStringLiteral("2020|0.00|10.00"), QStringLiteral("2020|0.00|50.00"),
                                          QStringLiteral("2410|0.00|30.00"), QStringLiteral("2410|60.00|0.00"),
                                          QStringLiteral("5530|30.00|0.00")}));
    }

    // The XML statement's amounts read as written, its directions in any
    // letter case; anything else refused with its XML line named.
    void xmlAmountsAndDirections_data()
    {
        QTest::addColumn<QString>("element");   // what the first transaction's element says
        QTest::addColumn<QString>("vrijednost");
        QTest::addColumn<QString>("poruka");    // empty: read whole
        // Fourteen characters against a limit of thirteen. The value itself is a proper number, so
        // only its length can be the reason for the refusal.
        QTest::newRow("amount too long") << "trnamt" << "12345678901.25"
                                         << "XML linija 6, polje „trnamt”: „12345678901.25” je duži od polja (13 znakova)";
        QTest::newRow("forty nines") << "trnamt" << QString(40, u'9') << "je duži od polja (13 znakova)";
        // An ordinary conversion to double would read this as 30, so the case shows that the
        // notation is refused and not the value.
        QTest::newRow("exponent") << "trnamt" << "3e1" << "XML linija 6, polje „trnamt”: „3e1” nije iznos";
        QTest::newRow("letters after") << "trnamt" << "50.00 EUR" << "„50.00 EUR” nije iznos";
        QTest::newRow("direction in capitals") << "benefit" << "Credit" << "";
        QTest::newRow("direction with blanks") << "benefit" << " credit " << "";
        QTest::newRow("unknown direction") << "benefit" << "xyz"
                                           << "XML linija 6, polje „benefit”: smjer „xyz” nije ni „debit” ni „credit”";
        // Its value is the right balance, 130.00, padded with zeros: length is checked even where
        // the number would agree.
        QTest::newRow("balance too long") << "balamt" << "0000000000000000130.00" << "je duži od polja (18 znakova)";
        QTest::newRow("balance with a tail") << "balamt" << "130.00x" << "„130.00x” nije iznos";
    }
    void xmlAmountsAndDirections()
    {
        QFETCH(QString, element);
        QFETCH(QString, vrijednost);
        QFETCH(QString, poruka);
        QByteArray naslovna;
        // Starts from the sound file, so the replaced element is the only difference. replace()
        // does nothing when its text is not found, so the amounts searched for below must stay
        // those zapisi() writes.
        QString x = QString::fromUtf8(fajl(Xml, Kvar::Nema, &naslovna));
        if (element == QLatin1String("trnamt"))
            x.replace(QStringLiteral("<trnamt>50.00</trnamt>"), QStringLiteral("<trnamt>%1</trnamt>").arg(vrijednost));
        else if (element == QLatin1String("benefit"))
            x.replace(QStringLiteral("<benefit>credit</benefit>"),
                      QStringLiteral("<benefit>%1</benefit>").arg(vrijednost));
        else
            x.replace(QStringLiteral("<balamt>130.00</balamt>"), QStringLiteral("<balamt>%1</balamt>").arg(vrijednost));
        frmEBanka w;
        w.Prikaz();
        otvori(w, Xml, x.toUtf8(), QByteArray());
        if (poruka.isEmpty()) {
            QCOMPARE(w.izvod().brojStavki(), 3);
            // 50 + 10 as credits and 30 as debits prove that a direction written otherwise still
            // lands on the right side.
            QCOMPARE(w.lblIzvod[3]->text(), QStringLiteral("Odobrenja: 60,00"));
            QCOMPARE(w.lblIzvod[2]->text(), QStringLiteral("Zaduženja: 30,00"));
            QVERIFY(w.cmdSnimi[2]->isEnabled());
            return;
        }
        QVERIFY2(poruke().texts().last().contains(poruka), qPrintable(poruke().texts().join(u'\n')));
        nistaPrikazano(w);
    }

    // A partner's name with a control character, or a bank file saved as
    // UTF-8 (its fields then stand beyond their places), is refused.
    void textFieldsAsTheBankWritesThem_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("Halkom control character") << int(Halkom) << "polje „naziv”: kontrolni znak (kod 7)";
        QTest::newRow("CKB control character") << int(Ckb) << "polje „naziv”: kontrolni znak (kod 7)";
        QTest::newRow("E-mon control character") << int(Emon) << "polje „naziv”: kontrolni znak (kod 7)";
        QTest::newRow("Hipotekarna control character") << int(Hipotekarna) << "polje „naziv”: kontrolni znak (kod 7)";
    }
    void textFieldsAsTheBankWritesThem()
    {
        QFETCH(int, format);
        QFETCH(QString, poruka);
        const Format fmt = Format(format);
        QByteArray naslovna;
        QByteArray glavni = fajl(fmt, Kvar::Nema, &naslovna);
        // The name as it stands in the file's bytes; the search below would miss it in any other
        // encoding.
        const QByteArray bezZvona = encodeCp1250(QStringLiteral("Kupac Čačak"));
        frmEBanka w;
        w.Prikaz();
        // The control character takes the place of the blank, so the name keeps its length and the
        // fields after it do not move. A copy is changed because replace() works in place and
        // glavni is needed whole for the second half.
        otvori(w, fmt, QByteArray(glavni).replace(bezZvona, encodeCp1250(QStringLiteral("Kupac\aČačak"))), naslovna);
        QVERIFY2(poruke().texts().last().contains(poruka), qPrintable(poruke().texts().join(u'\n')));
        nistaPrikazano(w);
        // The same file saved as UTF-8: two bytes for each letter, every
        // field after one moved.
        otvori(w, fmt, decodeCp1250(glavni).toUtf8(), naslovna);
        QVERIFY2(poruke().texts().last().contains(QStringLiteral("je zapisan u UTF-8")),
                 qPrintable(poruke().texts().join(u'\n')));
        nistaPrikazano(w);
    }
};

VRK_TEST_MAIN(TstIzvodStavkeZaglavlje)
#include "tst_izvodstavkezaglavlje.moc"

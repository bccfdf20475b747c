// The VAT return handed over for filing, end to end: the return window
// saves the shown row and starts the reports companion, which writes the
// file from the working database; read back, the file holds the saved row.
// And the refusals: a month without a return, another firm, a bad period.
#include "testsupport/TestMain.h"
#include "vat/prijava/tests/PrijavaFixture.h"

#include "companions/support/CompanionLog.h"
#include "companions/support/PdvObrazac.h"
#include "core/launch/PrateciProgrami.h"
#include "core/launch/PrateciProgramiVeza.h"
#include "vat/forms/frmPrPdv2.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QXmlStreamReader>
#include <QtTest/QTest>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtWidgets/QLineEdit>

using namespace vrk;
using vat::frmPrPdv2;
using vat::IzgledPrijave;
using vrk::companions::readLog;

namespace {

// The written return as read back: root attributes by name, header elements by name, and for each
// Polje its text and its row number, both keyed by the kolona attribute.
struct Fajl
{
    QMap<QString, QString> koren, zaglavlje, polja, redovi;
    // Counts the Polje elements as they come, while the maps keep one entry per key; a column
    // written twice makes this larger than polja.size(), so the test compares both.
    int brojPolja = 0;
};

// Gives an empty Fajl when the file does not open. atEnd() also turns true on a parse error, so a
// broken file yields what was read up to the break, and the counts checked later show the gap.
Fajl procitaj(const QString& ime)
{
    Fajl out;
    QFile f(ime);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader x(&f);
    bool uZaglavlju = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"PRPDV2") {
                for (const auto& a : x.attributes())
                    out.koren.insert(a.name().toString(), a.value().toString());
            } else if (x.name() == u"Zaglavlje") {
                uZaglavlju = true;
            } else if (x.name() == u"Polje") {
                // Attributes are taken before readElementText(), which moves the reader on to the
                // end tag, where they are no longer available.
                const QString kolona = x.attributes().value(QStringLiteral("kolona")).toString();
                out.redovi.insert(kolona, x.attributes().value(QStringLiteral("red")).toString());
                out.polja.insert(kolona, x.readElementText());
                ++out.brojPolja;
            } else if (uZaglavlju) {
                // Reached for children of Zaglavlje only: the flag is set after the header's own
                // start tag, and readElementText() consumes the child's end tag, so the next start
                // tag is its sibling.
                const QString ime = x.name().toString();
                out.zaglavlje.insert(ime, x.readElementText());
            }
        } else if (x.isEndElement() && x.name() == u"Zaglavlje") {
            uZaglavlju = false;
        }
    }
    return out;
}

QString tekst(const QJsonObject& o, const char* k) { return o.value(QLatin1String(k)).toString(); }

} // namespace

class TstPdvObrazac : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PrijavaFixture> f;

    QString companion() const { return QDir(QStringLiteral(VRK_COMPANION_DIR)).filePath(QStringLiteral("vrkizvestaji")); }
    QString fajl(const char* godina, const char* mesec) const
    {
        return QDir(db::runState().PutBaze).filePath(QStringLiteral("PDV/PRPDV2_01_%1_%2.xml").arg(QLatin1String(godina), QLatin1String(mesec)));
    }
    // Puts in one return whose values are picked for the checks: the firm and worker names hold
    // characters XML must escape, PoljeEl has three decimals, and Polje23 is left out so that it
    // stays NULL.
    void obracun(const QString& godina, const QString& mesec)
    {
        QVERIFY(f->sql(QStringLiteral("INSERT INTO pdvobr (Godina, Mesec, Firma, PIB, RegBroj, SifraDelatnosti, Telefon, "
                                      "Adresa, Mesto, OvlRadnik, PIBRadnika, TelRadnika, AdresaRadnika, Polje10, Polje10_7, "
                                      "Polje11, Polje12, Polje13, Polje13_7, Polje14, Polje15, Polje16, Polje16_I, Polje17, "
                                      "Polje18, Polje19, Polje20, Polje21, Polje22, Polje10_15, Polje13_15, PoljeEl, "
                                      "PoljeEl_Izlazni, PoljeEl_Ulazni) VALUES (?, ?, 'Firma & sin', '02000001', "
                                      "'30/31-1', '4711', '020 1', 'Njegoševa 1', 'Podgorica', 'Ana <Anić>', '123', "
                                      "'067 1', 'Bulevar 2', 1280, 214, 20, 50, 210, 14, 84, 42, 18.9, 21, 8, 260, "
                                      "152.9, 8.4, 144.5, 115.5, 115, 15, 1.125, 0.5, 0.25)"),
                       {godina, mesec}));
    }

private slots:
    // Global data: each test below runs once for every dialect row, and init() fetches the current
    // one.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The fixture stays local until it is prepared; QSKIP returns from init(), and f is then
        // still empty.
        auto fx = std::make_unique<test::PrijavaFixture>();
        if (!fx->pripremiPrijavu(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        f = std::move(fx);
        app::appState().SifraFirme = QStringLiteral("01");
        // The setting is written before each test, so the handover starts the companion from the
        // build's own folder.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("VrkPro.Net"), companion());
    }
    void cleanup() { f.reset(); }

    void handOverWritesFile_data()
    {
        QTest::addColumn<int>("izgled");
        QTest::addColumn<QString>("godina");
        QTest::addColumn<int>("polja");
        // 22 equals the 21 amounts obracun() fills plus the empty Polje23. The older layout has
        // five fewer; Polje10_15 is one of those it lacks.
        QTest::newRow("2025") << int(IzgledPrijave::Od2025) << "2025" << 22;
        QTest::newRow("2006-2024") << int(IzgledPrijave::Od2006) << "2024" << 17;
    }
    // "&XML", Yes, with an unsaved edit: the row is saved, the companion
    // gets the firm, year and month and writes what was saved.
    void handOverWritesFile()
    {
        QFETCH(int, izgled);
        QFETCH(QString, godina);
        QFETCH(int, polja);
        app::appState().Godina = godina;
        // The row has to be in the table before the window is given its period.
        obracun(godina, QStringLiteral("03"));
        frmPrPdv2 w{IzgledPrijave(izgled)};
        // Index 1 is the year and 0 the month. setText() alone does not run the validation
        // handlers, so they are called by hand after each field.
        w.txtZagl(1)->setText(godina);
        w.txtZagl_Validate(1);
        w.txtZagl(0)->setText(QStringLiteral("03"));
        w.txtZagl_Validate(0);
        // Index 12 is the field saved as Polje22. It was inserted as 115.5, so finding 120.25
        // later can only come from this edit; the decimal comma is part of the check.
        w.txtPolje(12)->setText(QStringLiteral("120,25"));
        w.txtPolje_LostFocus(12);
        // The answer is set before the click, because the question comes up while cmdPr_Click() is
        // still running.
        f->messages.answer(MsgYes);
        w.cmdPr_Click(5);
        QCOMPARE(f->iznos(f->vrednost(QStringLiteral("SELECT Polje22 FROM pdvobr"))), QStringLiteral("120.25"));
        // The companion is a process of its own, hence the polling for up to 15 seconds. It writes
        // its log after the return, so once the entry is there the file can be read.
        QTRY_COMPARE_WITH_TIMEOUT(readLog(QStringLiteral("vrkizvestaji")).size(), 1, 15000);
        const QJsonObject log = readLog(QStringLiteral("vrkizvestaji")).first();
        QStringList args;
        for (const QJsonValue& v : log.value(QStringLiteral("arguments")).toArray())
            args << v.toString();
        QCOMPARE(args, QStringList({"/PRPDV", "01", godina, "03"}));
        QCOMPARE(tekst(log, "rezultat"), QStringLiteral("upisan"));
        const QString ime = fajl(godina.toLatin1().constData(), "03");
        // Canonical paths are compared, so a different spelling of the same folder does not
        // matter.
        QCOMPARE(QFileInfo(tekst(log, "fajl")).canonicalFilePath(), QFileInfo(ime).canonicalFilePath());

        const Fajl x = procitaj(ime);
        // Joined so that a failure shows all four attributes together. The obrazac attribute names
        // the layout, not the filing year: the 2024 case expects 02000001|2024|03|2006.
        QCOMPARE(x.koren.value("pib") + u'|' + x.koren.value("godina") + u'|' + x.koren.value("mesec") + u'|'
                     + x.koren.value("obrazac"),
                 QStringLiteral("02000001|%1|03|%2").arg(godina, godina == u"2025" ? QStringLiteral("2025") : QStringLiteral("2006")));
        QCOMPARE(x.brojPolja, polja);
        QCOMPARE(x.polja.size(), polja);
        // Each line to the cent as saved; an empty line stays empty.
        for (auto it = x.polja.cbegin(); it != x.polja.cend(); ++it)
            QCOMPARE(it.value(), f->vrednost(QStringLiteral("SELECT %1 FROM pdvobr").arg(it.key())).isNull()
                                     ? QString()
                                     : f->iznos(f->vrednost(QStringLiteral("SELECT %1 FROM pdvobr").arg(it.key()))));
        // A missing key would also give an empty string here; the row number checks for Polje23
        // below prove that the empty line is really in the file.
        QCOMPARE(x.polja.value("Polje23"), QString());
        QCOMPARE(x.polja.value("Polje22"), QStringLiteral("120.25"));
        QCOMPARE(x.redovi.value("Polje16"), x.redovi.value("Polje16_I"));
        if (godina == u"2025") {
            // 1.125 lies exactly between two cents and is expected as 1.12; rounding halves up
            // would give 1.13.
            QCOMPARE(x.polja.value("PoljeEl"), QStringLiteral("1.12"));
            QCOMPARE(x.redovi.value("Polje23"), QStringLiteral("29"));
            QCOMPARE(x.redovi.value("Polje10_15"), QStringLiteral("11"));
        } else {
            QVERIFY(!x.polja.contains("Polje10_15"));
            QCOMPARE(x.redovi.value("Polje23"), QStringLiteral("25"));
        }
        // One element for each of the 11 text columns filled by obracun(), from Firma to
        // AdresaRadnika.
        QCOMPARE(x.zaglavlje.size(), 11);
        QCOMPARE(x.zaglavlje.value("Firma"), QStringLiteral("Firma & sin"));
        QCOMPARE(x.zaglavlje.value("OvlRadnik"), QStringLiteral("Ana <Anić>"));
        QCOMPARE(x.zaglavlje.value("AdresaRadnika"), QStringLiteral("Bulevar 2"));
        QCOMPARE(x.zaglavlje.value("RegBroj"), QStringLiteral("30/31-1"));
        // A finished handover leaves no .tmp file beside the return.
        QVERIFY(!QFile::exists(ime + QStringLiteral(".tmp")));
    }

    // No return for the month: no file, the log names year and month.
    void monthWithoutReturn()
    {
        // March is present and April is asked for, so the refusal shows that the month is matched,
        // not merely that the table is empty.
        obracun(QStringLiteral("2025"), QStringLiteral("03"));
        MojModul::PosaljiPdvObrazac(QStringLiteral("2025"), QStringLiteral("04"));
        QTRY_COMPARE_WITH_TIMEOUT(readLog(QStringLiteral("vrkizvestaji")).size(), 1, 15000);
        const QJsonObject log = readLog(QStringLiteral("vrkizvestaji")).first();
        QCOMPARE(tekst(log, "rezultat"), QStringLiteral("greska"));
        QCOMPARE(tekst(log, "greska"), QStringLiteral("nema obračuna za 2025/04"));
        QVERIFY(!QFile::exists(fajl("2025", "04")));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("godina");
        QTest::addColumn<QString>("mesec");
        QTest::addColumn<QString>("greska");
        // A well-formed code that differs from the working database's firm; the last row, by
        // contrast, fails on the form of the code itself, which is also part of the file name.
        QTest::newRow("another firm") << "02" << "2025" << "03" << "firma 02 nije firma radne baze (01) za 2025/03";
        QTest::newRow("month 13") << "01" << "2025" << "13" << "neispravan period 2025/13";
        QTest::newRow("year as text") << "01" << "20x5" << "03" << "neispravan period 20x5/03";
        QTest::newRow("a path for a firm") << "../01" << "2025" << "03" << "neispravna šifra firme \"../01\" za 2025/03";
    }
    void refusals()
    {
        QFETCH(QString, firma);
        QFETCH(QString, godina);
        QFETCH(QString, mesec);
        QFETCH(QString, greska);
        // A return for 2025/03 exists in every case, so the refusals come from the arguments and
        // not from a missing row.
        obracun(QStringLiteral("2025"), QStringLiteral("03"));
        // Called directly in the test process, without the window, the companion or its log. The
        // first "01" is the firm of the working database, the later argument the firm asked for.
        const auto i = companions::napisiPdvObrazac(f->con(), QStringLiteral("01"), db::runState().PutBaze, firma, godina, mesec);
        QVERIFY(!i.uspeh);
        QCOMPARE(i.greska, greska);
        // A refusal has to come before anything is created, even the PDV folder.
        QVERIFY(!QDir(db::runState().PutBaze).exists(QStringLiteral("PDV")));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included here as well.
VRK_TEST_MAIN(TstPdvObrazac)
#include "tst_pdvobrazac.moc"

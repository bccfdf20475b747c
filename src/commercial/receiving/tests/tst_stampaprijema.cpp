// The print of both receiving windows headless on both databases: the
// print-or-sheet question, the column options and the layout they pick,
// the report's title and values, the rows of the print (amounts to the
// cent, the VAT rate of each item's tariff, nothing written by a print),
// the printed totals by the one VAT rule in a PDF; and the document on a
// sheet read back cell by cell, drawn or over the user's template.
#include "testsupport/TestMain.h"
#include "commercial/receiving/tests/PrijemFixture.h"
#include "testsupport/TekstPdf.h"
#include "testsupport/XlsxIzgled.h"

#include "commercial/receiving/IzvozPrijema.h"
#include "commercial/receiving/StampaPrijema.h"
#include "core/session/AppState.h"
#include "core/settings/IzvozniFolder.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/util/StopaPdv.h"
#include "db/Ddl.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/shell/DesktopOpener.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmOpc.h"
#include "reports/window/frmPrint.h"
#include "ui/export/XlsxCitanje.h"
#include "ui/export/XlsxRadniList.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

using namespace vrk;
using test::PrijemFixture;

namespace tst_stampaprijema_detail {

// Answers the dialogs of a print as they come up: the column options
// (the barcode box ticked with "barkod", closed with "odustani") and the
// output dialog (its button by name), each by the user's keys.  The
// timer ends with its work, or with the test.
QTimer* odgovoriDijalozima(const QString& opcije, const QString& izlaz)
{
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, opcije, izlaz] {
        auto pritisni = [](QAbstractButton* b) {
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Space);
        };
        QWidget* m = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<reports::frmOpc*>(m)) {
            if (opcije == QLatin1String("barkod"))
                pritisni(d->chk(5));
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == (opcije == QLatin1String("odustani") ? QStringLiteral("&Odustani") : QStringLiteral("Š&tampa"))) {
                    pritisni(b);
                    break;
                }
            if (opcije == QLatin1String("odustani")) {
                t->stop();
                t->deleteLater();
            }
        } else if (auto* p = qobject_cast<reports::frmPrint*>(m)) {
            t->stop();
            t->deleteLater();
            if (izlaz == QLatin1String("cmdStampa_3"))
                pritisni(p->findChild<QPushButton*>(QStringLiteral("cmdOpt")));
            pritisni(p->findChild<QPushButton*>(izlaz));
        }
    });
    t->start();
    return t;
}

// The report window a print left open on the screen.
reports::frmIzvestaji* prozorStampe()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<reports::frmIzvestaji*>(w); r && r->isVisible())
            return r;
    return nullptr;
}

} // namespace tst_stampaprijema_detail

using namespace tst_stampaprijema_detail;

class TstStampaPrijema : public QObject
{
    Q_OBJECT
    std::unique_ptr<PrijemFixture> f;
    QList<QPointer<QWidget>> forme;
    QTemporaryDir m_program;
    QList<QUrl> m_otvoreno;
    QPointer<QTimer> m_dijalozi;

    commercial::UrednikPrijema* otvori(bool najava)
    {
        commercial::UrednikPrijema* forma = najava ? static_cast<commercial::UrednikPrijema*>(commercial::frmPrijemNajava::Prikaz())
                                                   : commercial::frmPrijemTerm::Prikaz(true);
        if (forma) {
            forme << forma;
            QApplication::setActiveWindow(forma);
        }
        return forma;
    }
    // The navigator's print button clicked, the question answered.
    static void stampaj(commercial::UrednikPrijema* forma, PrijemFixture& f, int odgovor)
    {
        f.messages.answer(odgovor);
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdStampa");
    }
    // An announcement of lines (Sifra, quantity, price, discount) with its note.
    int najava(const QList<QVariantList>& stavke)
    {
        const int broj = f->najava(3);
        if (!broj)
            return 0;
        if (!f->prs().execute(
                QStringLiteral("UPDATE Najava0 SET Napomena = 'Hitna isporuka', Dokument = 'N-7' WHERE Broj = ?"), {broj}))
            return 0;
        for (const QVariantList& s : stavke)
            if (!f->prs().execute(QStringLiteral("INSERT INTO NajavaSt (Broj, Sifra, Najavljeno, Kolicina, Cena, Rabat) "
                                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                                  {broj, s[0], s[1], s[1], s[2], s[3]}))
                return 0;
        return broj;
    }
    // A terminal receipt 1 of lines (Sifra, quantity, price, discount or null).
    bool prijem(const QList<QList<const char*>>& stavke)
    {
        if (!f->prijem(1, QStringLiteral("P"), 3))
            return false;
        int red = 0;
        for (const auto& s : stavke)
            if (!f->prijemSt(1, ++red, QByteArray(s[0]).toInt(), s[1], s[2], s[3]))
                return false;
        return true;
    }
    QString izvozniFajl() const { return m_otvoreno.isEmpty() ? QString() : m_otvoreno.last().toLocalFile(); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        shell::setDesktopOpener([this](const QUrl& u) {
            m_otvoreno << u;
            return true;
        });
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!PrijemFixture::zaKlasu(f, dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->isprazni());
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("Centar"),
                              QStringLiteral("1"));
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), MojModul::DajPrefiksSekcije() + QStringLiteral("Presale"),
                                     QStringLiteral("Centar"), QStringLiteral("1"));
        app::appState().Godina = QStringLiteral("2025");
        app::appState().NazivFirme = QStringLiteral("Moja firma");
        app::appState().MestoFirme = QStringLiteral("Bar");
        app::appState().AdresaFirme = QStringLiteral("Obala 1");
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yy");
        db::runState().ProgramFolder = m_program.path();
        QFile::remove(QDir(m_program.path()).filePath(QStringLiteral("Porudzba.xlsx")));
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        // Two tariffs at rates of their own on the documents' day: the
        // items 10 and 11 at 10 %, 12 at 20 %, 13 without a tariff.
        bool ok = false;
        Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime(QDate(2025, 3, 1), QTime()), &ok);
        QVERIFY(ok);
        app::opcije().Stopa = Money::fromInt(21);
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM TarifeStope WHERE Tarifa IN ('P9', 'P8')")}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO TarifeStope (Tarifa, DatumOd, Stopa) VALUES ('P9', ?, 10), "
                                                "('P8', ?, 20)"),
                                 {QDate(2020, 1, 1), QDate(2020, 1, 1)}));
        QVERIFY(f->izvrsi({
            QStringLiteral("UPDATE Artikli SET Tarifa = 'P9', Barkod = '0038600' WHERE Sifra IN (10, 11)"),
            QStringLiteral("UPDATE Artikli SET Tarifa = 'P8', Barkod = NULL WHERE Sifra = 12"),
            QStringLiteral("UPDATE Artikli SET Tarifa = NULL WHERE Sifra = 13"),
        }));
        QVERIFY(f->presaleIzvrsi({QStringLiteral("DELETE FROM Artikli"),
                                  QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, JM, Tarifa) VALUES "
                                                 "(10, 'A10', 'Sok', 'kom', 'P9'), (12, 'A12', 'Cokolada', 'kg', 'P8')")}));
        m_otvoreno.clear();
        QDir(app::IzvozniFolder()).removeRecursively();
    }
    void cleanup()
    {
        delete m_dijalozi.data();
        for (const QPointer<QWidget>& w : std::as_const(forme))
            delete w.data();
        forme.clear();
        QList<QPointer<reports::frmIzvestaji>> prozori;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<reports::frmIzvestaji*>(w))
                prozori << r;
        for (const QPointer<reports::frmIzvestaji>& r : std::as_const(prozori))
            delete r.data();
        db::runState().ProgramFolder.clear();
    }
    void cleanupTestCase()
    {
        shell::setDesktopOpener({});
        f.reset();
    }

    // The question and the column options of both windows: "Štampa" with
    // the boxes as they come up prints "Faktura 1 Pluva" with "100110",
    // the barcode box "OtpremnicaVP"; "Odustani" in either does nothing,
    // "Excel" writes the sheet.  A print leaves an empty discount empty.
    void printChoices_data()
    {
        QTest::addColumn<bool>("najava");
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<QString>("opcije");
        QTest::addColumn<QString>("izvestaj");
        QTest::addColumn<QString>("prikaz");
        QTest::addColumn<int>("izvoza");
        for (const bool n : {true, false}) {
            const QByteArray ime = n ? "announcement " : "terminal ";
            QTest::newRow(ime + "as opened") << n << int(MsgYes) << "" << "Faktura 1 Pluva" << "100110" << 0;
            QTest::newRow(ime + "barcode") << n << int(MsgYes) << "barkod" << "OtpremnicaVP" << "100111" << 0;
            QTest::newRow(ime + "cancelled") << n << int(MsgCancel) << "" << "" << "" << 0;
            QTest::newRow(ime + "options closed") << n << int(MsgYes) << "odustani" << "" << "" << 0;
            QTest::newRow(ime + "Excel") << n << int(MsgNo) << "" << "" << "" << 1;
        }
    }
    void printChoices()
    {
        QFETCH(bool, najava);
        QFETCH(int, odgovor);
        QFETCH(QString, opcije);
        QFETCH(QString, izvestaj);
        QFETCH(QString, prikaz);
        QFETCH(int, izvoza);
        if (najava)
            QVERIFY(this->najava({{10, 3, 2.5, 10}}));
        else
            QVERIFY(prijem({{"10", "3", "2.50", nullptr}}));
        commercial::UrednikPrijema* forma = otvori(najava);
        QVERIFY(forma);
        if (odgovor == MsgYes)
            m_dijalozi = odgovoriDijalozima(opcije, QStringLiteral("cmdStampa_1"));
        stampaj(forma, *f, odgovor);
        QCOMPARE(f->messages.titles().value(0), QStringLiteral("Porudžbe od kupca"));
        QCOMPARE(f->messages.texts().value(0), QStringLiteral("Štampa porudžbe ili export u Excel"));
        reports::frmIzvestaji* w = prozorStampe();
        QCOMPARE(w ? w->imeIzvestaja() : QString(), izvestaj);
        QCOMPARE(int(m_otvoreno.size()), izvoza);
        if (w) {
            QCOMPARE(w->NaslovDokumenta, najava ? QStringLiteral("Najava") : QStringLiteral("Prijemnica"));
            QCOMPARE(w->parametarIme(0), QStringLiteral("lblKD"));
            QCOMPARE(w->parametarVrednost(0), QStringLiteral("K"));
            QCOMPARE(w->parametarIme(1), QStringLiteral("LPrikaz"));
            QCOMPARE(w->parametarVrednost(1), prikaz);
            // Nothing but the question was shown: the layout found every
            // column it reads.
            QCOMPARE(f->messages.texts().size(), 1);
            QVERIFY(!w->document()->find(QStringLiteral("Sok")).empty());
            // The barcode print lays out the options' columns, the barcode
            // first, under the firm's name.
            if (izvestaj == QLatin1String("OtpremnicaVP") && test::imaPdfText()) {
                QTemporaryDir dir;
                const QString pdf = dir.filePath(QStringLiteral("p.pdf"));
                QString greska;
                QVERIFY2(reports::writePdf(*w->document(), pdf, &greska), qPrintable(greska));
                // The PDF's font joins "fi" into one glyph.
                const QString tekst = test::tekstPdf(pdf).replace(QChar(0xFB01), QStringLiteral("fi"));
                QVERIFY2(tekst.contains(QStringLiteral("Moja firma")), qPrintable(tekst));
                QString zaglavlje;
                for (const QString& r : tekst.split(u'\n'))
                    if (r.contains(QStringLiteral("Količina")))
                        zaglavlje = r;
                for (const char* t : {"Barkod", "Cijena", "Cij. sa PDV", "Iznos"})
                    QVERIFY2(zaglavlje.contains(QLatin1String(t)), qPrintable(zaglavlje));
                QVERIFY2(!zaglavlje.contains(QStringLiteral("Rabat")), qPrintable(zaglavlje));
            }
        }
        if (!najava)
            QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM PrijemSt WHERE Rabat IS NULL")), QStringLiteral("1"));
    }

    // An announcement without lines still reaches the report window, which
    // finds nothing to print.
    void emptyAnnouncementReachesTheReport()
    {
        QVERIFY(najava({}));
        commercial::UrednikPrijema* forma = otvori(true);
        QVERIFY(forma);
        m_dijalozi = odgovoriDijalozima(QString(), QStringLiteral("cmdStampa_1"));
        stampaj(forma, *f, MsgYes);
        QVERIFY2(f->messages.texts().contains(QStringLiteral("Nema podataka za izveštaj")),
                 qPrintable(f->messages.texts().join(u'|')));
    }

    // The rows of each print: the announcement's without barcode and VAT
    // whatever the items' tariffs, its note as Opis; the terminal
    // document's by its key with each item's tariff rate (none: the
    // general one), an empty discount as 0; amounts half to even.
    void printRows()
    {
        const int broj = najava({{10, 3, 2.355, 10}, {12, 1, 4, 0}});
        QVERIFY(broj);
        QString greska;
        std::unique_ptr<ado::Recordset> n = commercial::prijem::stampaNajave(f->prs(), broj, &greska);
        QVERIFY2(n, qPrintable(greska));
        QCOMPARE(n->recordCount(), 2);
        const QStringList kolone{"Broj",     "Artikal",     "Sifra",  "Barkod",    "NazivArtikla", "JM",
                                 "Kolicina", "Iznos",       "Rabat",  "RabatIz",   "Stopa",        "IznosPoreza",
                                 "Dokument", "Partner",     "BrojPoste", "Objekat", "Opis",         "NazivFirme"};
        auto red = [&](ado::Recordset& rs) {
            QStringList out;
            for (const QString& k : kolone) {
                const QVariant v = rs.value(k);
                out << (v.isNull() ? QStringLiteral("<null>")
                        : QStringList{"Kolicina", "Iznos", "Rabat", "RabatIz", "Stopa", "IznosPoreza"}.contains(k)
                            ? MojModul::NzIznos(v).toString(2)
                            : v.toString().trimmed());
            }
            return out.join(u'|');
        };
        n->moveFirst();
        const QString b = QString::number(broj);
        QCOMPARE(red(*n), b + QStringLiteral("|10|10|<null>|Sok|kom|3.00|7.06|10.00|0.71|0.00|0.00|N-7|0001|0|1001|"
                                             "Hitna isporuka|abc prodaja"));
        n->moveNext();
        QCOMPARE(red(*n), b + QStringLiteral("|12|12|<null>|Cokolada|kg|1.00|4.00|0.00|0.00|0.00|0.00|N-7|0001|0|1001|"
                                             "Hitna isporuka|abc prodaja"));

        QVERIFY(prijem({{"10", "3", "2.355", nullptr}, {"12", "1", "4", "5"}, {"13", "2", "1", "0"}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Prijem SET Dokument = 'P-1', Opis = 'Rampa 2' WHERE PrijemID = 1")}));
        std::unique_ptr<ado::Recordset> p = commercial::prijem::stampaPrijema(f->con(), 1, QDate(2025, 3, 1), &greska);
        QVERIFY2(p, qPrintable(greska));
        QCOMPARE(p->recordCount(), 3);
        // 13 has no tariff: the general rate.
        const QStringList ocekivano{
            QStringLiteral("1|A10|10|0038600|Sok|kom|3.00|7.06|0.00|0.00|10.00|0.71|P-1|0001|<null>|01|Rampa 2|abc prodaja"),
            QStringLiteral("1|A12|12|<null>|Cokolada|kom|1.00|4.00|5.00|0.20|20.00|0.76|P-1|0001|<null>|01|Rampa 2|abc prodaja"),
            QStringLiteral("1|A13|13|<null>|Kesa|kom|2.00|2.00|0.00|0.00|21.00|0.42|P-1|0001|<null>|01|Rampa 2|abc prodaja")};
        p->moveFirst();
        for (const QString& o : ocekivano) {
            QCOMPARE(red(*p), o);
            p->moveNext();
        }
        // Nothing of the document was written.
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM PrijemSt WHERE Rabat IS NULL")), QStringLiteral("1"));
        // A document without lines: no rows.
        std::unique_ptr<ado::Recordset> prazno = commercial::prijem::stampaPrijema(f->con(), 2, QVariant(), &greska);
        QVERIFY(prazno);
        QCOMPARE(prazno->recordCount(), 0);
    }

    // A presale book made before announcements had their note prints
    // them all the same, without it.
    void announcementOfAnOlderBook()
    {
        QFETCH_GLOBAL(int, dialect);
        std::unique_ptr<test::TestDatabase> stara = test::TestDatabase::create(dialect);
        QVERIFY(stara);
        db::TableDef najava0(QStringLiteral("Najava0"));
        const db::TableDef nova = db::templates::najava0Table();
        for (const db::ColumnDef& c : nova.columns())
            if (c.name != QLatin1String("Napomena"))
                najava0.column(c);
        QVERIFY2(db::createTableIfMissing(stara->connection(), najava0), qPrintable(stara->connection().lastErrorText()));
        for (const db::TableDef& t : db::templates::presaleTables())
            if (t.name() != QLatin1String("Najava0"))
                QVERIFY(db::createTableIfMissing(stara->connection(), t));
        ado::Connection& c = stara->connection();
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Najava0 (Dokument, Partner) VALUES ('N-1', '0001')")));
        const int broj = c.scalar(QStringLiteral("SELECT MAX(Broj) FROM Najava0")).toInt();
        QVERIFY(c.execute(QStringLiteral("INSERT INTO NajavaSt (Broj, Sifra, Kolicina, Cena) VALUES (?, 10, 2, 3)"), {broj}));
        QString greska;
        std::unique_ptr<ado::Recordset> n = commercial::prijem::stampaNajave(c, broj, &greska);
        QVERIFY2(n, qPrintable(greska));
        QCOMPARE(n->recordCount(), 1);
        QVERIFY(n->value(QStringLiteral("Opis")).isNull());
        QCOMPARE(MojModul::NzIznos(n->value(QStringLiteral("Iznos"))).toString(2), QStringLiteral("6.00"));
    }

    // The terminal document's title: its own, or its kind's.
    void terminalTitle_data()
    {
        QTest::addColumn<QVariant>("naslov");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("ocekivano");
        QTest::newRow("own") << QVariant(QStringLiteral("Prijem robe")) << "P" << "Prijem robe";
        QTest::newRow("null receipt") << QVariant() << "P" << "Prijemnica";
        QTest::newRow("empty requisition") << QVariant(QString()) << "T" << "Trebovanje";
    }
    void terminalTitle()
    {
        QFETCH(QVariant, naslov);
        QFETCH(QString, tip);
        QFETCH(QString, ocekivano);
        QCOMPARE(commercial::prijem::naslovPrijema(naslov, tip), ocekivano);
    }

    // The print to a PDF through the output dialog: the rows, the title
    // and the totals by the one VAT rule over the printed lines (two
    // lines of 0.05 at 10 % have 0.00 VAT each, 0.01 together).
    void pdfHoldsTheRows_data()
    {
        QTest::addColumn<bool>("najava");
        QTest::addColumn<QString>("porez");
        QTest::newRow("announcement") << true << "0,00";
        QTest::newRow("terminal") << false << "0,01";
    }
    void pdfHoldsTheRows()
    {
        QFETCH(bool, najava);
        QFETCH(QString, porez);
        if (!test::imaPdfText())
            QSKIP("pdftotext is not available here");
        if (najava)
            QVERIFY(this->najava({{10, 1, 0.05, 0}, {10, 1, 0.05, 0}}));
        else
            QVERIFY(prijem({{"10", "1", "0.05", "0"}, {"11", "1", "0.05", "0"}}));
        commercial::UrednikPrijema* forma = otvori(najava);
        QVERIFY(forma);
        const QString pdf = QDir(m_program.path()).filePath(QStringLiteral("stampa.pdf"));
        QFile::remove(pdf);
        f->messages.answer(MsgYes);
        f->messages.answerText(pdf);
        m_dijalozi = odgovoriDijalozima(QString(), QStringLiteral("cmdStampa_3"));
        PrijemFixture::klikniNavigator(forma->Navigator, "cmdStampa");
        QVERIFY2(QFile::exists(pdf), qPrintable(f->messages.texts().join(u'|')));
        const QString t = test::tekstPdf(pdf);
        QVERIFY2(t.contains(najava ? QStringLiteral("Najava") : QStringLiteral("Prijemnica")), qPrintable(t));
        QVERIFY2(t.count(QStringLiteral("Sok")) + t.count(QStringLiteral("Voda")) == 2, qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("0,10")), qPrintable(t));
        QVERIFY2(t.contains(porez), qPrintable(t));
    }

    // The sheet of each window read back: the grid from row 10 to the row
    // below the last line, the heavy rule on that row, the closing line
    // two rows lower; the announcement's columns A, C and G empty (G ruled
    // all the same), the terminal's barcode with its dash.
    void sheetOfTheWindow_data()
    {
        QTest::addColumn<bool>("najava");
        QTest::addColumn<int>("stavki");
        QTest::newRow("announcement without lines") << true << 0;
        QTest::newRow("announcement of three") << true << 3;
        QTest::newRow("terminal of three") << false << 3;
    }
    void sheetOfTheWindow()
    {
        QFETCH(bool, najava);
        QFETCH(int, stavki);
        if (najava)
            QVERIFY(this->najava(QList<QVariantList>{{10, 3, 2.5, 0}, {12, 1, 4, 0}, {10, 2, 1, 0}}.mid(0, stavki)));
        else
            QVERIFY(prijem({{"10", "3", "2.50", nullptr}, {"12", "1", "4", "5"}, {"13", "2", "1", "0"}}));
        if (!najava)
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE PrijemSt SET Barkod = '0038600' WHERE PrijemStID = 1"),
                               QStringLiteral("UPDATE Prijem SET Dokument = 'P-1', Naslov = 'Prijem robe', "
                                              "Opis = 'Rampa 2' WHERE PrijemID = 1")}));
        commercial::UrednikPrijema* forma = otvori(najava);
        QVERIFY(forma);
        stampaj(forma, *f, MsgNo);
        QCOMPARE(m_otvoreno.size(), 1);
        const QString put = izvozniFajl();
        QCOMPARE(QFileInfo(put).absolutePath(), QFileInfo(app::IzvozniFolder()).absoluteFilePath());
        QVERIFY(QFileInfo(put).fileName().startsWith(najava ? QStringLiteral("NajavaN-7_") : QStringLiteral("PrijemP-1_")));
        izvoz::XlsxSadrzaj s;
        QString greska;
        QVERIFY2(izvoz::procitajXlsx(put, &s, &greska), qPrintable(greska));
        const test::Izgled iz = test::izgled(put);
        auto t = [&](int r, int k) { return s.vrednost(r, k).toString(); };
        QCOMPARE(t(1, 1), QStringLiteral("Moja firma"));
        QCOMPARE(t(2, 1), QStringLiteral("Bar,Obala 1"));
        QCOMPARE(t(6, 1), najava ? QString() : QStringLiteral("Prijem robe"));
        QCOMPARE(t(7, 1), najava ? QStringLiteral("Broj: N-7 datum:01.03.25") : QStringLiteral("Broj: P-1 datum:01.03.25"));
        QCOMPARE(t(8, 1), najava ? QString() : QStringLiteral("Rampa 2"));
        // Rows 4, 5 and 8 are laid out though the headers have no texts
        // for them.
        for (const char* m : {"A4:G4", "A5:G5", "A8:G8"})
            QVERIFY2(s.spojeno.contains(QLatin1String(m)), m);
        QVERIFY(!s.vrednost(4, 1).isValid() && !s.vrednost(5, 1).isValid());
        QCOMPARE((QStringList{t(10, 1), t(10, 2), t(10, 3), t(10, 4), t(10, 5), t(10, 6), t(10, 7)}),
                 (QStringList{"Artikal", "Sifra", "Barkod", "Naziv Artikla", "Jm", "Kolicina",
                              najava ? "" : "#Pak"}));
        const int zatvara = 11 + stavki;
        for (int r = 10; r < zatvara; ++r)
            for (int k = 1; k <= 7; ++k)
                QCOMPARE(iz.ivice.value(izvoz::adresa(r, k)), QStringLiteral("thin thin thin thin"));
        for (int k = 1; k <= 7; ++k)
            QCOMPARE(iz.ivice.value(izvoz::adresa(zatvara, k)), QStringLiteral("thin thin medium thin"));
        QCOMPARE(iz.ivice.value(izvoz::adresa(zatvara + 1, 1)), QString());
        QCOMPARE(t(zatvara + 2, 1), QStringLiteral("Bar,01.03.25"));
        if (stavki == 0)
            return;
        const QList<QStringList> redovi =
            najava ? QList<QStringList>{{"", "10", "", "Sok", "kom", "3", ""},
                                        {"", "12", "", "Cokolada", "kg", "1", ""},
                                        {"", "10", "", "Sok", "kom", "2", ""}}
                   : QList<QStringList>{{"", "10", "0038600-", "Sok", "kom", "3", ""},
                                        {"", "12", "-", "Cokolada", "kom", "1", ""},
                                        {"", "13", "-", "Kesa", "kom", "2", ""}};
        // The rows follow the window's lines; the announcement's come in
        // the order the server gives them.
        QStringList procitano, ocekivano;
        for (int r = 0; r < 3; ++r) {
            QStringList red;
            for (int k = 1; k <= 7; ++k)
                red << t(11 + r, k);
            procitano << red.join(u'|');
            ocekivano << redovi[r].join(u'|');
        }
        if (najava) {
            procitano.sort();
            ocekivano.sort();
        }
        QCOMPARE(procitano, ocekivano);
        QCOMPARE(s.vrednost(11, 6).typeId(), QMetaType::Double);
    }

    // The sheet's line cells as any record gives them: a numeric item
    // code to eight digits as text, a null barcode as "-", packages in G
    // only for terminal documents.
    void sheetCells()
    {
        QVERIFY(f->prijem(1, QStringLiteral("P"), 3));
        ado::Recordset z;
        QVERIFY(z.open(QStringLiteral("SELECT 'D-1' AS Dokument, Datum FROM Prijem WHERE PrijemID = 1"), f->con(),
                       ado::CursorType::Static, ado::LockType::ReadOnly));
        for (const bool najava : {true, false}) {
            ado::Recordset l;
            QVERIFY2(l.open(QStringLiteral("SELECT 123 AS Artikal, Sifra, NULL AS Barkod, NazivArtikla AS Naziv, "
                                           "'kom' AS Jm, 4 AS Kolicina, 2 AS Paketa FROM Artikli WHERE Sifra = 10"),
                            f->con(), ado::CursorType::Static, ado::LockType::ReadOnly),
                     qPrintable(f->con().lastErrorText()));
            izvoz::XlsxRadniList list;
            commercial::prijem::prijemNaList(list, najava, z, &l, QString(), QStringLiteral("test"));
            QCOMPARE(list.vrednost(11, 1), QVariant(QStringLiteral("00000123")));
            QCOMPARE(list.vrednost(11, 3), QVariant(QStringLiteral("-")));
            QCOMPARE(MojModul::NzTekst(list.vrednost(11, 7)), najava ? QString() : QStringLiteral("2"));
        }
    }

    // With the user's template only its names get the header: the
    // announcement, which has no title, empties "naslov" and leaves the
    // others as the template holds them; the terminal document writes its
    // title and note.
    void sheetOverTheTemplate_data()
    {
        QTest::addColumn<bool>("najava");
        QTest::addColumn<QStringList>("imena");   // naslov, firma, adresa, opis
        QTest::newRow("announcement") << true << QStringList{"", "Kupac iz predloska", "Adresa iz predloska", "Opis iz predloska"};
        QTest::newRow("terminal") << false << QStringList{"Prijem robe", "Kupac iz predloska", "Adresa iz predloska", "Rampa 2"};
    }
    void sheetOverTheTemplate()
    {
        QFETCH(bool, najava);
        QFETCH(QStringList, imena);
        izvoz::XlsxRadniList p;
        p.upisi(1, 1, QStringLiteral("Zaglavlje iz predloska"));
        p.upisi(3, 6, QStringLiteral("Naslov iz predloska"));
        p.upisi(4, 2, QStringLiteral("Kupac iz predloska"));
        p.upisi(5, 2, QStringLiteral("Adresa iz predloska"));
        p.upisi(8, 1, QStringLiteral("Opis iz predloska"));
        p.imenuj(QStringLiteral("naslov"), izvoz::Opseg::celija(3, 6));
        p.imenuj(QStringLiteral("firma"), izvoz::Opseg::celija(4, 2));
        p.imenuj(QStringLiteral("adresa"), izvoz::Opseg::celija(5, 2));
        p.imenuj(QStringLiteral("opis"), izvoz::Opseg::celija(8, 1));
        QVERIFY(p.zapisi(QDir(m_program.path()).filePath(QStringLiteral("Porudzba.xlsx"))));
        if (najava)
            QVERIFY(this->najava({{10, 3, 2.5, 0}}));
        else
            QVERIFY(prijem({{"10", "3", "2.50", nullptr}}));
        if (!najava)
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE Prijem SET Naslov = 'Prijem robe', Opis = 'Rampa 2' WHERE PrijemID = 1")}));
        commercial::UrednikPrijema* forma = otvori(najava);
        QVERIFY(forma);
        stampaj(forma, *f, MsgNo);
        izvoz::XlsxSadrzaj s;
        QString greska;
        QVERIFY2(izvoz::procitajXlsx(izvozniFajl(), &s, &greska), qPrintable(greska));
        QCOMPARE(s.vrednost(1, 1).toString(), QStringLiteral("Zaglavlje iz predloska"));
        QCOMPARE(s.vrednost(3, 6).toString(), imena[0]);
        QCOMPARE(s.vrednost(4, 2).toString(), imena[1]);
        QCOMPARE(s.vrednost(5, 2).toString(), imena[2]);
        QCOMPARE(s.vrednost(8, 1).toString(), imena[3]);
        // Nothing drawn: no number line, no firm.
        QVERIFY(!s.vrednost(7, 1).isValid());
        QCOMPARE(s.vrednost(10, 1).toString(), QStringLiteral("Artikal"));
        QCOMPARE(s.vrednost(11, 2).toString(), QStringLiteral("10"));
        QCOMPARE(s.vrednost(14, 1).toString(), QStringLiteral("Bar,01.03.25"));
    }
};

VRK_TEST_MAIN(TstStampaPrijema)
#include "tst_stampaprijema.moc"

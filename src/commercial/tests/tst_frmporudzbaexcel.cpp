// The presale forms' print question answered "Excel", headless on both
// databases: the order on screen lands in a new workbook of the export
// folder, which is then opened; a folder that cannot take it is told.
#include "testsupport/TestMain.h"
#include "commercial/tests/PorudzbeKupcaFixture.h"

#include "core/session/AppState.h"
#include "core/settings/IzvozniFolder.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/shell/DesktopOpener.h"
#include "ui/export/XlsxCitanje.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

using namespace vrk;
using commercial::Vrsta;

// Clicks the print button of a presale order form and checks the workbook the export leaves on
// disk. init gives each test a new fixture with order 14000001 and one line, and clears the export
// folder; izvezi then opens the form, sets the answer and clicks. The opener installed for the
// whole run stores URLs in m_otvoreno instead of launching a program, and the export test finds
// the written file through that list.
class TstFrmPorudzbaExcel : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PorudzbeKupcaFixture> f;
    QTemporaryDir m_home;
    QString m_izvoz;
    QList<QUrl> m_otvoreno;
    QPointer<commercial::frmPorudzba> forma;

    QString izvozniFolder() const { return m_izvoz; }
    // The print button, and "Excel" to the question.
    void izvezi(Vrsta v)
    {
        forma = f->otvoriPresale(v);
        QVERIFY(forma);
        QApplication::setActiveWindow(forma);
        // Set before the click, because the question comes up and is answered while the click is
        // being processed.
        f->messages.answer(MsgNo);
        auto* stampa = forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStampa"));
        QVERIFY(stampa && stampa->isEnabled());
        QTest::mouseClick(stampa, Qt::LeftButton, {}, stampa->rect().center());
    }

private slots:
    // These rows are global: each test runs once per dialect row, and the export test for both P
    // and W under each.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        shell::setDesktopOpener([this](const QUrl& u) {
            m_otvoreno << u;
            return true;
        });
    }
    void cleanupTestCase()
    {
        // The installed lambda holds this, so it is taken out before the test object goes.
        shell::setDesktopOpener({});
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The old fixture is destroyed first; assignment alone would build the new one while the
        // old still lived.
        f.reset();
        f = test::PorudzbeKupcaFixture::napravi(dialect);
        VRK_REQUIRE_DB(f);
        QVERIFY(f->spremno);
        // Both values turn up in the W row: the street after the town in A5, the bar code with a
        // trailing dash in C11.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Partneri SET Ulica = 'Obala 5' WHERE Partner = '0001'"),
                           QStringLiteral("UPDATE Artikli SET Barkod = '0038600' WHERE Sifra = 10")}));
        QVERIFY(f->presale(14000001, 1));
        QVERIFY(f->presaleStavka(14000001, 10, "2.5", "5", QVariant(), "0", QVariant()));
        // The fixture points the user's folders at its own temporary ones.
        m_izvoz = app::IzvozniFolder();
        // Guards the recursive delete below: a path outside the temporary folder ends init before
        // anything is removed.
        QVERIFY(m_izvoz.startsWith(QDir::tempPath()));
        db::runState().ProgramFolder = m_home.path();
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yy");
        app::appState().MestoFirme = QStringLiteral("Bar");
        QDir(izvozniFolder()).removeRecursively();
        // removeRecursively deals with a directory only; folderThatCannotBeWritten leaves a plain
        // file under the same name.
        QFile::remove(izvozniFolder());
        m_otvoreno.clear();
    }
    void cleanup()
    {
        // The pointer is null when no form was opened or it is already gone, and deleting null
        // does nothing.
        delete forma.data();
        db::runState().ProgramFolder.clear();
        f.reset();
    }

    // P's records carry no customer texts, codes or bar codes: those
    // cells stay empty; W's carry them all.
    void excelAnswerWritesTheOrder_data()
    {
        QTest::addColumn<int>("vrsta");
        QTest::addColumn<QStringList>("zaglavlje");   // A4, A5, A6
        QTest::addColumn<QStringList>("stavka");      // A11 to G11, D from the article
        QTest::newRow("P") << int(Vrsta::P) << QStringList{"", "", ""} << QStringList{"", "10", "", "*", "kom", "2.5", ""};
        QTest::newRow("W") << int(Vrsta::W) << QStringList{"0001 abc prodaja", "Bar - Obala 5", "Porudžba br. 14000001"}
                           << QStringList{"000010", "10", "0038600-", "*", "kom", "2.5", ""};
    }
    void excelAnswerWritesTheOrder()
    {
        QFETCH(int, vrsta);
        QFETCH(QStringList, zaglavlje);
        QFETCH(QStringList, stavka);
        izvezi(Vrsta(vrsta));
        QCOMPARE(m_otvoreno.size(), 1);
        const QString put = m_otvoreno.first().toLocalFile();
        QCOMPARE(QFileInfo(put).absolutePath(), QFileInfo(izvozniFolder()).absoluteFilePath());
        QVERIFY(QFileInfo(put).fileName().startsWith(QStringLiteral("Porudzba14000001_")));
        izvoz::XlsxSadrzaj s;
        QString greska;
        QVERIFY2(izvoz::procitajXlsx(put, &s, &greska), qPrintable(greska));
        QCOMPARE(s.vrednost(7, 1).toString(), QStringLiteral("Broj: 14000001 datum:01.03.24"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(s.vrednost(4 + i, 1).toString(), zaglavlje[i]);
        // Replaces the "*" of column D with the name held by the database under test.
        stavka[3] = f->jedan(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = 10")).trimmed();
        for (int k = 1; k <= 7; ++k)
            QCOMPARE(s.vrednost(11, k).toString(), stavka[k - 1]);
        // The text comparison would also pass for a cell holding the string 2.5; this one demands
        // a number.
        QCOMPARE(s.vrednost(11, 6).typeId(), QMetaType::Double);
        QCOMPARE(s.vrednost(14, 1).toString(), QStringLiteral("Bar,01.03.24"));
        // The grid keeps its row; a second export is a file of its own.
        f->messages.answer(MsgCancel);
        QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStampa")), Qt::LeftButton);
        QCOMPARE(m_otvoreno.size(), 2);
        QVERIFY(m_otvoreno[0] != m_otvoreno[1]);
        // init emptied the folder, so two files mean that the second export did not overwrite the
        // first.
        QCOMPARE(QDir(izvozniFolder()).entryList(QDir::Files).size(), 2);
    }

    void folderThatCannotBeWritten()
    {
        // A plain file takes the folder's name, so no directory can be made there and no workbook
        // written below it.
        QFile zapreka(izvozniFolder());
        QVERIFY(zapreka.open(QIODevice::WriteOnly));
        zapreka.close();
        izvezi(Vrsta::P);
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Excel nije instaliran ili ga je sad nemoguce otvoriti"));
        QVERIFY(m_otvoreno.isEmpty());
        QFile log(db::errorLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("frmPorudzbaPrs.PunudaUExcel")));
    }
};

VRK_TEST_MAIN(TstFrmPorudzbaExcel)
#include "tst_frmporudzbaexcel.moc"

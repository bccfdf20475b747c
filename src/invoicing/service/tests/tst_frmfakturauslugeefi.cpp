// The service-invoice form of a fiscalising book, headless on both
// databases and driven as a user drives it: the engine's fiscalisation by
// the year, the fiscal state read from the book for every head shown, the
// hand-over to the fiscalisation program and its retry, the VAT lock, the
// proforma turned into an invoice, the menus, the dates and the discounts.
#include "testsupport/TestMain.h"
#include "invoicing/service/frmFakturaUslugeEfi.h"
#include "goods/tests/GridUnos.h"
#include "invoicing/service/tests/UslugeFixture.h"
#include "invoicing/service/tests/UslugeUnos.h"

#include "companions/support/CompanionLog.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/Faktura.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/shell/DetachedProcess.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using invoicing::frmFakturaUsluge;
using invoicing::frmFakturaUslugeEfi;
using test::usluge::izaberi;
using test::usluge::klik;

namespace tst_frmfakturauslugeefi_detail {

QString programFiskalizacije()
{
    return QDir(QStringLiteral(VRK_COMPANION_DIR)).filePath(QStringLiteral("vrkfisk"));
}

// A program standing where the fiscalisation program should: `telo` is
// its shell script.
QString skripta(const QTemporaryDir& dir, const char* ime, const char* telo)
{
    const QString put = dir.filePath(QLatin1String(ime));
    QFile f(put);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("#!/bin/sh\n");
    f.write(telo);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return put;
}

void postaviProgram(const QString& put)
{
    MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("VrkFisk"), put);
}

QToolButton* dugme(frmFakturaUsluge* forma, const char* ime)
{
    return forma->Navigator->findChild<QToolButton*>(QLatin1String(ime));
}

// The window left for another and come back to, as the user does after
// the fiscalisation program's window.
void aktiviraj(QWidget* forma)
{
    QWidget drugi;
    drugi.show();
    drugi.activateWindow();
    (void)QTest::qWaitForWindowActive(&drugi, 2000);
    drugi.hide();
    forma->activateWindow();
    (void)QTest::qWaitForWindowActive(forma, 2000);
    QCoreApplication::processEvents();
}

} // namespace tst_frmfakturauslugeefi_detail

using namespace tst_frmfakturauslugeefi_detail;

class TstFrmFakturaUslugeEfi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::UslugeFixture> f;
    QList<QPointer<frmFakturaUsluge>> forme;
    std::unique_ptr<QTemporaryDir> dom;

    frmFakturaUslugeEfi* otvori(int promena = 229)
    {
        return qobject_cast<frmFakturaUslugeEfi*>(
            test::usluge::otvori(forme, promena, QStringLiteral("frmFakturaUslugeEfi")));
    }
    static bool naDokument(frmFakturaUsluge* forma, const char* dokument)
    {
        const bool ok = forma->rs0->find(QStringLiteral("Dokument = '%1'").arg(QLatin1String(dokument)), 0,
                                         ado::SearchDirection::Forward, ado::FindStart::First);
        QCoreApplication::processEvents();
        return ok;
    }
    QString jedan(const QString& sql, const QVariantList& p = {}) { return f->con().scalar(sql, p).toString(); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        frmFakturaUslugeEfi::registruj();
        // The transfer window of another subsystem: a stand-in that notes its call.
        app::registrujFormu(QStringLiteral("frmPrenosF"), [this](const QVariantList& a, bool) {
            prenos = a;
            return app::Ishod::ok();
        });
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        dom = std::make_unique<QTemporaryDir>();
        qputenv("XDG_STATE_HOME", dom->filePath(QStringLiteral("state")).toLocal8Bit());
        f.reset();
        f = std::make_unique<test::UslugeFixture>();
        if (!f->open(dialect))
            QSKIP("database not available");
        app::prava().PravoSuperuser = true;
        app::appState().Godina = QStringLiteral("2024");
        QVERIFY(f->pripremiUsluge());
        QVERIFY(f->con().execute(QStringLiteral("CREATE TABLE Fiskalizacija (Id INTEGER)")));
    }
    void cleanup()
    {
        test::usluge::zatvori(forme);
        shell::setDetachedRequestStarter({});
        app::opcije().OpcijaOmra = false;
        app::opcije().Zakljucaj = false;
        app::opcije().BrojacObjekatPrefix = false;
        f.reset();
        dom.reset();
    }

    // The engine prints and posts as a fiscalising book from 2021; in the
    // years before only once it had to be made for the year's views.
    void fiskalizacijaPoGodini_data()
    {
        QTest::addColumn<QString>("godina");
        QTest::addColumn<bool>("bezPogleda");
        QTest::addColumn<bool>("fiskalna");
        QTest::newRow("2012") << "2012" << false << false;
        QTest::newRow("2015") << "2015" << false << false;
        QTest::newRow("2015 bez pogleda") << "2015" << true << true;
        QTest::newRow("2021") << "2021" << false << true;
    }
    void fiskalizacijaPoGodini()
    {
        QFETCH(QString, godina);
        QFETCH(bool, bezPogleda);
        QFETCH(bool, fiskalna);
        app::appState().Godina = godina;
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM VrstePromena WHERE Promena = 237")));
        // The first opening makes whatever the year lacks.
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        test::usluge::zatvori(forme);
        app::prava().PravoSuperuser = true;
        if (bezPogleda)
            QVERIFY(f->con().execute(QStringLiteral("DROP VIEW RacuniSviUsluge2_13")));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Tarife SET ZbirnaStopa = 21 WHERE Tarifa = 'P1'")));
        forma = otvori();
        QVERIFY(forma);
        QVERIFY(forma->bImaJikr);
        QCOMPARE(forma->cboPromena->count(), 4);
        QCOMPARE(forma->cFaktura && forma->cFaktura->Fiskalizacija(), fiskalna);
        if (bezPogleda)
            QVERIFY(MojModul::PostojiTabela(QStringLiteral("RacuniSviUsluge2_13"), &f->con()));
        QCOMPARE(forma->cmdPdf->text(), QStringLiteral("Fiskal"));
        QCOMPARE(forma->cmdPdf->toolTip(), QStringLiteral("Fiskalizuj Račun"));
        QCOMPARE(forma->grid->columnCount(), 15);
        QCOMPARE(forma->grid->column(14)->dataField(), QStringLiteral("Jikr"));
        // The item list carries the total rate of each item's tariff.
        QVERIFY(forma->rsArtikli->find(QStringLiteral("Sifra = 10"), 0, ado::SearchDirection::Forward,
                                       ado::FindStart::First));
        QCOMPARE(MojModul::NzIznos(forma->rsArtikli->value(QStringLiteral("Stopa"))), Money::fromInt(21));
    }

    // A list of heads that cannot be read ends the opening with a message.
    void listaSeNeOtvara()
    {
        QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE Partneri RENAME TO PartneriStari")));
        f->messages.clear();
        QVERIFY(!otvori());
        QVERIFY2(!f->messages.texts().filter(QStringLiteral("Nije moguće otvoriti potrebne tabele")).isEmpty(),
                 qPrintable(f->messages.texts().join(u'|')));
    }

    // The client's option: opened for 229 the form works for credit notes,
    // and the caller reads the type back.
    void klijentskaOpcija()
    {
        app::opcije().OpcijaOmra = true;
        auto* forma = new frmFakturaUslugeEfi;
        forme << forma;
        qint32 tip = 229;
        QVERIFY(forma->Prikaz(tip));
        QCOMPARE(tip, 239);
        QVERIFY(forma->bTip229);
        QCOMPARE(forma->lPromenaPrikaza, 239);
    }

    // The VAT lock date comes from the year's row of Period and stays
    // without one; a head before it is not posted.
    void pdvZakljucavanje()
    {
        if (!MojModul::PostojiTabela(QStringLiteral("Period"), &f->con()))
            QVERIFY(f->con().execute(QStringLiteral("CREATE TABLE Period (Godina INTEGER, PdvDatumDo TIMESTAMP)")));
        app::opcije().Zakljucaj = true;
        app::opcije().PdvDatumDo = QDate(2024, 3, 10);
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 3, 9)));
        QVERIFY(f->stavkaUsluge(1, 1, 1, "10", 21));
        QVERIFY(f->glavaUsluge(2, "U2", 229, QDate(2024, 3, 10)));
        QVERIFY(f->stavkaUsluge(2, 1, 1, "10", 21));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2024, 3, 10));
        QVERIFY(naDokument(forma, "U1"));
        QVERIFY(forma->bZakljucan);
        QVERIFY(!forma->cmdUpis->isEnabled());
        klik(dugme(forma, "cmdSledeci"));
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("U2"));
        QVERIFY(!forma->bZakljucan);
        QVERIFY(forma->cmdUpis->isEnabled());
        test::usluge::zatvori(forme);

        app::prava().PravoSuperuser = true;
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Period (Godina, PdvDatumDo) VALUES (2024, ?)"),
                                 {QDateTime(QDate(2024, 3, 11), QTime(0, 0))}));
        forma = otvori();
        QVERIFY(forma);
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2024, 3, 11));
        QVERIFY(naDokument(forma, "U2"));
        QVERIFY(forma->bZakljucan);
        QVERIFY(!forma->cmdUpis->isEnabled());
    }

    // Level 2 without 3: the list opens with the change switch on; a head
    // shown turns it off.
    void pravoIzmene()
    {
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([](const QString& k, int n) { return k == QLatin1String("FinFakture") && n <= 2; });
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        QVERIFY(forma->Navigator->allowUpdate());
        test::usluge::zatvori(forme);
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([](const QString& k, int n) { return k == QLatin1String("FinFakture") && n <= 2; });
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 3, 9)));
        forma = otvori();
        QVERIFY(forma);
        QVERIFY(naDokument(forma, "U1"));
        QVERIFY(!forma->Navigator->allowUpdate());
        QVERIFY(forma->Navigator->allowAdd());
    }

    // The mark follows the book: a fiscalised head shows it, a plain one,
    // a blank code and no head at all do not; codes the book got after the
    // list was read show once the window is active again.
    void fiskalnoStanje()
    {
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 3, 1), "40", "0001", 0, QStringLiteral("JIKR-1")));
        QVERIFY(f->glavaUsluge(2, "U2", 229, QDate(2024, 3, 2)));
        QVERIFY(f->glavaUsluge(3, "U3", 229, QDate(2024, 3, 3), "40", "0001", 0, QStringLiteral("   ")));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        forma->show();
        QVERIFY(naDokument(forma, "U1"));
        QVERIFY(forma->bFiskalizovan);
        QVERIFY(forma->lblFiskal->isVisibleTo(forma));
        klik(dugme(forma, "cmdSledeci"));
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("U2"));
        QVERIFY(!forma->bFiskalizovan);
        QVERIFY(!forma->lblFiskal->isVisibleTo(forma));
        klik(dugme(forma, "cmdSledeci"));
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("U3"));
        QVERIFY(!forma->bFiskalizovan);
        QVERIFY(naDokument(forma, "U1"));
        QVERIFY(forma->bFiskalizovan);
        // The lines of the next head cannot be read: its mark is its own all the same.
        QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE RacunU RENAME TO RacunUStaro")));
        klik(dugme(forma, "cmdSledeci"));
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("U2"));
        QVERIFY(!forma->bFiskalizovan);
        QVERIFY(!forma->lblFiskal->isVisibleTo(forma));
        QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE RacunUStaro RENAME TO RacunU")));
        // Past the last head, on a new one not yet written: no mark.
        QVERIFY(naDokument(forma, "U1"));
        klik(dugme(forma, "cmdNovi"));
        QCoreApplication::processEvents();
        QVERIFY(!forma->bFiskalizovan);
        QVERIFY(!forma->lblFiskal->isVisibleTo(forma));
        klik(dugme(forma, "cmdOdustani"));
        QCoreApplication::processEvents();

        // The fiscalisation program wrote U2's codes meanwhile.
        QVERIFY(naDokument(forma, "U2"));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RacunU0 SET Ikof = 'IKOF-2', Jikr = 'JIKR-2' WHERE Broj = 2")));
        QVERIFY(!forma->bFiskalizovan);
        aktiviraj(forma);
        QVERIFY(forma->bFiskalizovan);
        QVERIFY(forma->lblFiskal->isVisibleTo(forma));
        QCOMPARE(forma->rs0->value(QStringLiteral("Jikr")).toString(), QStringLiteral("JIKR-2"));
        QCOMPARE(forma->rs0->value(QStringLiteral("Ikof")).toString(), QStringLiteral("IKOF-2"));
    }

    // "Fiskal" hands the head to the fiscalisation program: it fiscalises
    // and the window shows it once active again.  A program that fails or
    // has not ended leaves the head open; pressed again on the real one,
    // the same button fiscalises.
    void predajaFiskalizaciji()
    {
        QVERIFY(f->glavaUsluge(7, "U-00007", 229, QDate(2024, 3, 1)));
        QVERIFY(f->stavkaUsluge(7, 1, 1, "10", 21));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        forma->show();
        QVERIFY(naDokument(forma, "U-00007"));

        // No program set: the user is told, nothing runs.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("VrkPro.Net"), QString());
        postaviProgram(QString());
        f->messages.clear();
        klik(forma->cmdPdf);
        QVERIFY(f->messages.texts().contains(QStringLiteral("Ne postoji instalirana komponenta za Fiskalizaciju")));

        const QStringList pre = {jedan(QStringLiteral("SELECT Dokument FROM RacunU0 WHERE Broj = 7")),
                                 jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Broj = 7"))};
        for (const char* telo : {"exit 1\n", "sleep 2\n"}) {
            postaviProgram(skripta(*dom, "fisk", telo));
            klik(forma->cmdPdf);
            QTest::qWait(50);
            aktiviraj(forma);
            QVERIFY(!forma->bFiskalizovan);
            QVERIFY(!forma->lblFiskal->isVisibleTo(forma));
            QVERIFY(forma->cmdPdf->isEnabled());
            QVERIFY(jedan(QStringLiteral("SELECT Jikr FROM RacunU0 WHERE Broj = 7")).isEmpty());
        }
        QCOMPARE((QStringList{jedan(QStringLiteral("SELECT Dokument FROM RacunU0 WHERE Broj = 7")),
                              jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Broj = 7"))}),
                 pre);
        // Still open for a change.
        klik(dugme(forma, "cmdIzmena"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        klik(dugme(forma, "cmdOdustani"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));

        postaviProgram(programFiskalizacije());
        klik(forma->cmdPdf);
        QTRY_COMPARE_WITH_TIMEOUT(companions::readLog(QStringLiteral("vrkfisk")).size(), 1, 15000);
        const QJsonObject zapis = companions::readLog(QStringLiteral("vrkfisk")).first();
        QCOMPARE(zapis.value(QStringLiteral("komanda")).toString(), QStringLiteral("EMAILUSL"));
        QCOMPARE(zapis.value(QStringLiteral("dokument")).toString(), QStringLiteral("U-00007"));
        QCOMPARE(zapis.value(QStringLiteral("rezultat")).toString(), QStringLiteral("fiskalizovan"));
        aktiviraj(forma);
        QVERIFY(forma->bFiskalizovan);
        QVERIFY(forma->lblFiskal->isVisibleTo(forma));
        QVERIFY(!forma->rs0->value(QStringLiteral("Ikof")).toString().isEmpty());
        QCOMPARE(forma->rs0->value(QStringLiteral("Jikr")).toString(), zapis.value(QStringLiteral("Jikr")).toString());
    }

    // The kind handed over follows the head's type.
    void vrstaPredaje()
    {
        QVERIFY(f->glavaUsluge(1, "A1", 238, QDate(2024, 3, 1)));
        QVERIFY(f->glavaUsluge(2, "K1", 239, QDate(2024, 3, 2)));
        postaviProgram(skripta(*dom, "fisk", "exit 0\n"));
        QList<QStringList> predato;
        shell::setDetachedRequestStarter([&predato](const shell::DetachedRequest& r) {
            predato << r.arguments;
            return true;
        });
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        QVERIFY(naDokument(forma, "A1"));
        klik(forma->cmdPdf);
        QVERIFY(naDokument(forma, "K1"));
        klik(forma->cmdPdf);
        QCOMPARE(predato, (QList<QStringList>{{"/EMAILUSL", "/A1"}, {"/EMAILKNJ", "/K1"}}));
    }

    // A proforma chosen to be an invoice: its number and date kept as the
    // proforma's, today's dates, no days, a new number and the title.
    void profakturaURacun_data()
    {
        QTest::addColumn<QString>("opis");
        QTest::addColumn<QString>("ocekivan");
        QTest::newRow("prazan opis") << QString() << "Po profakturi br.P-0007";
        QTest::newRow("opis ostaje") << "Dogovor" << "Dogovor";
    }
    void profakturaURacun()
    {
        QFETCH(QString, opis);
        QFETCH(QString, ocekivan);
        QVERIFY(f->glavaUsluge(1, "P-0007", 224, QDate(2024, 2, 1)));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RacunU0 SET Opis = ?, Dana = 15 WHERE Broj = 1"),
                                 {opis.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(opis)}));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        QVERIFY(naDokument(forma, "P-0007"));
        klik(dugme(forma, "cmdIzmena"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        izaberi(forma->cboPromena, forma->cboPromena->findData(229));
        ado::Recordset* rs = forma->rs0.get();
        QCOMPARE(rs->value(QStringLiteral("Promena")).toInt(), 229);
        QCOMPARE(rs->value(QStringLiteral("Profaktura")).toString(), QStringLiteral("P-0007"));
        QCOMPARE(MojModul::NzDatum(rs->value(QStringLiteral("DatumProfakture"))), QDate(2024, 2, 1));
        QCOMPARE(rs->value(QStringLiteral("Opis")).toString(), ocekivan);
        QCOMPARE(MojModul::NzDatum(rs->value(QStringLiteral("Datum"))), QDate::currentDate());
        QCOMPARE(MojModul::NzDatum(rs->value(QStringLiteral("Valuta"))), QDate::currentDate());
        QCOMPARE(rs->value(QStringLiteral("Dana")).toInt(), 0);
        QVERIFY(rs->value(QStringLiteral("Dokument")).toString() != QStringLiteral("P-0007"));
        QVERIFY(!rs->value(QStringLiteral("Dokument")).toString().isEmpty());
        QCOMPARE(rs->value(QStringLiteral("Naslov")).toString(), QStringLiteral("Račun"));
        QCOMPARE(rs->value(QStringLiteral("TipkPDV")).toInt(), 1);
        // An advance is a received advance in the book.
        izaberi(forma->cboPromena, forma->cboPromena->findData(238));
        QCOMPARE(rs->value(QStringLiteral("TipkPDV")).toInt(), 2);
        QCOMPARE(rs->value(QStringLiteral("Naslov")).toString(), QStringLiteral("Račun"));
    }

    // The client's option numbers by location and sets neither the title
    // nor the book type.
    void tipPodOpcijom()
    {
        app::opcije().OpcijaOmra = true;
        QVERIFY(f->glavaUsluge(1, "P-0007", 224, QDate(2024, 2, 1)));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RacunU0 SET TipkPDV = 3 WHERE Broj = 1")));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        QVERIFY(naDokument(forma, "P-0007"));
        const QString naslov = forma->rs0->value(QStringLiteral("Naslov")).toString();
        klik(dugme(forma, "cmdIzmena"));
        izaberi(forma->cboPromena, forma->cboPromena->findData(229));
        QCOMPARE(forma->rs0->value(QStringLiteral("Promena")).toInt(), 229);
        QCOMPARE(forma->rs0->value(QStringLiteral("TipkPDV")).toInt(), 3);
        QCOMPARE(forma->rs0->value(QStringLiteral("Naslov")).toString(), naslov);
        QVERIFY(naslov != QStringLiteral("Račun"));
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString().right(6), QStringLiteral("B00001"));
    }

    // A new head numbered again by the location chosen for it, by the
    // location's own counter; a head already saved keeps its number.
    void brojPoIzboruObjekta()
    {
        QVERIFY(f->napravi({QStringLiteral("Autoinc"), QStringLiteral("Brojac")}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Objekat SET BrojacObjekat = 1 WHERE Objekat = '01'")));
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1)));
        app::opcije().BrojacObjekatPrefix = true;
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        forma->show();
        const int i01 = forma->cboObjekat->findText(QStringLiteral("01"), Qt::MatchStartsWith);
        const int i40 = forma->cboObjekat->findText(QStringLiteral("40"), Qt::MatchStartsWith);
        QVERIFY(i01 >= 0 && i40 >= 0);
        QVERIFY(naDokument(forma, "U1"));
        klik(dugme(forma, "cmdIzmena"));
        izaberi(forma->cboObjekat, i01);
        QCoreApplication::processEvents();
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("U1"));
        klik(dugme(forma, "cmdOdustani"));

        // Begun from the description box: the location list begins no head.
        klik(forma->txtZagl[6]);
        klik(dugme(forma, "cmdNovi"));
        QCOMPARE(forma->rs0->editMode(), ado::EditMode::Add);
        izaberi(forma->cboObjekat, i40);
        QCoreApplication::processEvents();
        const QString predlog = forma->rs0->value(QStringLiteral("Dokument")).toString();
        izaberi(forma->cboObjekat, i01);
        QCoreApplication::processEvents();
        // The location's own counter, by its code.
        const QString broj = forma->rs0->value(QStringLiteral("Dokument")).toString();
        QVERIFY2(broj != predlog && broj.startsWith(QStringLiteral("01")), qPrintable(predlog + u' ' + broj));

        // A location without a counter of its own: the client databases named
        // "melodarta" (in these letters) number by it all the same, others by
        // the type's counter.
        const QString konekcija = db::runState().KonekcijaBaze;
        for (const auto& [ime, poObjektu] : {std::pair{" melodarta", true}, std::pair{" Melodarta", false}}) {
            db::runState().KonekcijaBaze = konekcija + QLatin1String(ime);
            izaberi(forma->cboObjekat, i01);
            QCoreApplication::processEvents();
            izaberi(forma->cboObjekat, i40);
            QCoreApplication::processEvents();
            const QString b40 = forma->rs0->value(QStringLiteral("Dokument")).toString();
            QVERIFY2(b40.startsWith(QStringLiteral("40")) == poObjektu, qPrintable(b40));
        }
        db::runState().KonekcijaBaze = konekcija;
    }

    // A new head's date typed after the partner and left by a click on
    // "Upis": another year, a day that does not exist or an emptied box is
    // refused with its reason, the focus stays in the date box and nothing
    // is written.
    void datumPaUpisMisem_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("razlog");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("druge godine") << QStringLiteral("01022023") << QString()
                                      << QStringLiteral("Neispravan datum! Datum mora biti u godini 2024");
        QTest::newRow("nepostojeći dan") << QStringLiteral("31022024") << QStringLiteral("Neispravan datum")
                                         << QStringLiteral("Neispravan datum");
        QTest::newRow("prazan") << QString() << QStringLiteral("Neispravan datum") << QStringLiteral("Neispravan datum");
    }
    void datumPaUpisMisem()
    {
        QFETCH(QString, datum);
        QFETCH(QString, razlog);
        QFETCH(QString, poruka);
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        forma->show();
        klik(dugme(forma, "cmdNovi"));
        QLineEdit* partner = forma->txtZagl[1];
        klik(partner);
        QTest::keyClick(partner, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(partner, QStringLiteral("0001"));
        QTest::keyClick(partner, Qt::Key_Tab);
        QLineEdit* box = forma->mskDatum[0];
        klik(box);
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (datum.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, datum);
        f->messages.clear();
        app::statusPanel()->setText(QString());
        klik(dugme(forma, "cmdUpis"));
        if (!razlog.isEmpty())
            QCOMPARE(app::statusPanel()->text(), razlog);
        QCOMPARE(f->messages.texts(), QStringList{poruka});
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU0")), QStringLiteral("0"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    }

    // The fiscalised invoice's date stays as registered; the next head's
    // date is typed as usual.
    void datumFiskalizovanog()
    {
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 3, 1), "40", "0001", 0, QStringLiteral("JIKR-1")));
        QVERIFY(f->glavaUsluge(2, "U2", 229, QDate(2024, 3, 2)));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        forma->show();
        QVERIFY(naDokument(forma, "U1"));
        klik(dugme(forma, "cmdIzmena"));
        QLineEdit* datum = forma->mskDatum[0];
        klik(datum);
        QTRY_VERIFY(datum->hasFocus());
        QVERIFY(datum->isReadOnly());
        klik(dugme(forma, "cmdOdustani"));
        klik(dugme(forma, "cmdSledeci"));
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("U2"));
        klik(dugme(forma, "cmdIzmena"));
        klik(datum);
        QTRY_VERIFY(datum->hasFocus());
        QVERIFY(!datum->isReadOnly());
        // Another year: the status bar and a box say so, the box keeps the focus.
        f->messages.clear();
        datum->selectAll();
        QTest::keyClicks(datum, QStringLiteral("10022023"));
        QTest::keyClick(datum, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), datum);
        QCOMPARE(app::statusPanel()->text(), QStringLiteral("Niste u tekućoj godini"));
        QVERIFY(!f->messages.shown().isEmpty());
        QCOMPARE(f->messages.last().text, QStringLiteral("Niste u tekućoj godini"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Greška kod unosa"));
        QCOMPARE(f->messages.last().style & 16, 16);
        // Before VAT began the book fields of an existing head go to 0.
        app::appState().Godina = QStringLiteral("2003");
        datum->selectAll();
        QTest::keyClicks(datum, QStringLiteral("10022003"));
        QTest::keyClick(datum, Qt::Key_Tab);
        QCOMPARE(forma->rs0->value(QStringLiteral("TipkPDV")).toInt(), 0);
        QCOMPARE(forma->rs0->value(QStringLiteral("TipuPDV")).toInt(), 0);
        QCOMPARE(forma->rs0->value(QStringLiteral("SaPorezom")).toInt(), 0);
    }

    // "+" starts a head while browsing and is typed while a head is entered.
    void plus()
    {
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 3, 1)));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        forma->show();
        forma->Navigator->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : forma->Navigator, Qt::Key_Plus);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(forma->rs0->editMode(), ado::EditMode::Add);
        QLineEdit* opis = forma->txtZagl[6];
        klik(opis);
        QTRY_VERIFY(opis->hasFocus());
        QTest::keyClicks(opis, QStringLiteral("a+b"));
        QCOMPARE(opis->text(), QStringLiteral("a+b"));
    }

    // The lines grid is the plain form's: Esc on the empty new line after a
    // typed one, then Enter and a space, open no print and write nothing
    // more than the typed line.
    void escNaPraznomReduPaEnterNeStampa()
    {
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 3, 1)));
        QStringList stampa;
        app::registrujFormu(QStringLiteral("frmFakturaDet"), [&stampa](const QVariantList& a, bool) {
            stampa << a.value(2).toString();
            return app::Ishod::greska(0, QString());
        });
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        forma->resize(1366, 768);
        forma->show();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        QVERIFY(naDokument(forma, "U1"));
        klik(dugme(forma, "cmdStavke"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        const QString glava = f->redovi(QStringLiteral("SELECT * FROM RacunU0 WHERE Broj = 1")).join(u';');
        const QStringList poruke = f->messages.texts();

        const test::usluge::PutUnosa put = test::usluge::linijaPaEscEnterRazmak(forma, QStringLiteral("A10"));
        app::odjaviFormu(QStringLiteral("frmFakturaDet"));
        QCOMPARE(put.redovaPreEsc, 1);
        QVERIFY(put.oznakaNaKursoru);
        QCOMPARE(put.posleEsc.fokus, forma->Navigator);
        QVERIFY(!put.posleEsc.oznaceno);
        QCOMPARE(put.posleEntera.fokus, forma->grdStavke->view());
        QVERIFY(put.posleEntera.oznaceno);

        QCOMPARE(stampa, QStringList{});
        QCOMPARE(f->messages.texts(), poruke);
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Sifra, Kolicina FROM RacunU WHERE Broj = 1")),
                 QStringList{QStringLiteral("1|10|1")});
        QCOMPARE(f->iznos(QStringLiteral("SELECT Iznos FROM RacunU WHERE Broj = 1")), Money::fromInt(100));
        QCOMPARE(f->redovi(QStringLiteral("SELECT * FROM RacunU0 WHERE Broj = 1")).join(u';'), glava);
        QCOMPARE(forma->grdStavke->column(9)->footerText(),
                 VbFormat::money(Money::fromInt(121), QStringLiteral("0.00")));
    }

    // A line being typed when the lines are closed, by a click on "Stavke"
    // or by the keyboard on the navigator: written through the grid's save
    // with the form's checks, the footers the document's; a new line priced
    // at 0 is refused with its reason, the lines stay open and the grid
    // shows only what the book holds.  After another document and back the
    // written line is there.
    void linijaPriZatvaranjuStavki_data()
    {
        QTest::addColumn<QString>("sifra");
        QTest::addColumn<bool>("misem");
        QTest::addColumn<QStringList>("uBazi");
        QTest::addColumn<QStringList>("podnozje");
        const QStringList dve{QStringLiteral("1|10|1"), QStringLiteral("2|10|2")};
        const QStringList zbirDve{QStringLiteral("210.00"), QStringLiteral("44.10"), QStringLiteral("254.10")};
        QTest::newRow("nova, klik") << QStringLiteral("A10") << true << dve << zbirDve;
        QTest::newRow("nova, navigator") << QStringLiteral("A10") << false << dve << zbirDve;
        QTest::newRow("postojeca, klik") << QString() << true << QStringList{QStringLiteral("1|10|3")}
                                         << QStringList{QStringLiteral("30.00"), QStringLiteral("6.30"), QStringLiteral("36.30")};
        QTest::newRow("cena 0, klik") << QStringLiteral("A11") << true << QStringList{QStringLiteral("1|10|1")}
                                      << QStringList{QStringLiteral("10.00"), QStringLiteral("2.10"), QStringLiteral("12.10")};
    }
    void linijaPriZatvaranjuStavki()
    {
        QFETCH(QString, sifra);
        QFETCH(bool, misem);
        QFETCH(QStringList, uBazi);
        QFETCH(QStringList, podnozje);
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 3, 1)));
        QVERIFY(f->stavkaUsluge(1, 1, 1, "10", 21));
        QVERIFY(f->glavaUsluge(2, "U2", 229, QDate(2024, 3, 2)));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        forma->resize(1366, 768);
        forma->show();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        QVERIFY(naDokument(forma, "U1"));
        const test::usluge::PosleZatvaranja p = test::usluge::zatvoriStavkeUKucanju(forma, sifra, misem, f->con());
        const bool odbijena = sifra == QLatin1String("A11");
        QCOMPARE(p.stanje, int(odbijena ? RecordNavigator::LinesMode : RecordNavigator::BrowseMode));
        QCOMPARE(p.uBazi, uBazi);
        QCOMPARE(p.redovaUGridu, int(uBazi.size()));
        auto novac = [](const QString& v, const char* slika) { return VbFormat::money(*Money::parse(v), QLatin1String(slika)); };
        QCOMPARE((QStringList{p.osnovica, p.pdv, p.ukupno}),
                 (QStringList{novac(podnozje[0], "#,##0.00"), novac(podnozje[1], "#,##0.00"), novac(podnozje[2], "0.00")}));
        if (odbijena) {
            QCOMPARE(p.status, QStringLiteral("Stavka sa cenom 0 se ne upisuje."));
            QVERIFY(p.fokusUGridu);
            return;
        }
        QVERIFY(naDokument(forma, "U2"));
        QVERIFY(naDokument(forma, "U1"));
        QCOMPARE(forma->grdStavke->rowCount(), int(uBazi.size()));
        QCOMPARE(test::celija(forma->grdStavke, uBazi.size() - 1, 3), uBazi.last().section(u'|', 2) + QStringLiteral(",00"));
    }

    // A line priced at 0, refused as the lines close, then typed again with
    // a price and written (by "Stavke" or by the cursor going to the line
    // above), or the lines closed with nothing typed: the refusal leaves the
    // status bar, and nothing of it shows on this document or the next.
    void odbijanjeNuleCeneSeSkida_data()
    {
        QTest::addColumn<QString>("kako");
        QTest::addColumn<QStringList>("uBazi");
        const QStringList dve{QStringLiteral("1|10|1"), QStringLiteral("2|11|2")};
        QTest::newRow("cena, Stavke") << QStringLiteral("stavke") << dve;
        QTest::newRow("cena, red iznad") << QStringLiteral("gore") << dve;
        QTest::newRow("zatvorene") << QStringLiteral("zatvori") << QStringList{QStringLiteral("1|10|1")};
    }
    void odbijanjeNuleCeneSeSkida()
    {
        QFETCH(QString, kako);
        QFETCH(QStringList, uBazi);
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 3, 1)));
        QVERIFY(f->stavkaUsluge(1, 1, 1, "10", 21));
        QVERIFY(f->glavaUsluge(2, "U2", 229, QDate(2024, 3, 2)));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        forma->resize(1366, 768);
        forma->show();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        QVERIFY(naDokument(forma, "U1"));
        const test::usluge::PosleZatvaranja p = test::usluge::zatvoriStavkeUKucanju(forma, QStringLiteral("A11"), true, f->con());
        QCOMPARE(p.stanje, int(RecordNavigator::LinesMode));
        QCOMPARE(p.status, QStringLiteral("Stavka sa cenom 0 se ne upisuje."));
        const test::usluge::PosleZatvaranja q = test::usluge::popraviOdbijenu(forma, kako, f->con());
        QCOMPARE(q.uBazi, uBazi);
        QCOMPARE(q.status, QString());
        if (kako == QLatin1String("gore")) {
            QCOMPARE(q.stanje, int(RecordNavigator::LinesMode));
            test::usluge::klik(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke")));
            QCoreApplication::processEvents();
        }
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QVERIFY(naDokument(forma, "U2"));
        QCOMPARE(app::statusPanel()->text(), QString());
    }

    // A line typed by Enter and by Tab: the cursor never stands on the
    // tariff or the rate, which the form bars from the focus, and the marked
    // cell is always the cursor's; the values land in their columns.  Tab on
    // the empty new line keeps the cursor, shown, on the code, where the
    // typing goes.
    void tarifaIStopaBezKursora_data()
    {
        QTest::addColumn<int>("taster");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void tarifaIStopaBezKursora()
    {
        QFETCH(int, taster);
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 3, 1)));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        forma->resize(1366, 768);
        forma->show();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        QVERIFY(naDokument(forma, "U1"));
        klik(dugme(forma, "cmdStavke"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        DataGrid* g = forma->grdStavke;
        QTableView* v = g->view();
        auto oznaceno = [v] {
            const QModelIndexList s = v->selectionModel()->selectedIndexes();
            return s.size() == 1 ? s.first().column() : -1;
        };
        test::klikniCeliju(g, 0, 0);
        QCoreApplication::processEvents();
        QVERIFY(g->isNewRowCurrent());
        test::usluge::pritisni(Qt::Key_Tab);
        QCOMPARE(g->currentColumn(), 0);
        QCOMPARE(oznaceno(), 0);
        test::usluge::kucaj(QStringLiteral("A10"));
        QList<int> put;
        const QMap<int, QString> vrednosti{{3, QStringLiteral("2")}, {4, QStringLiteral("5")}};
        for (int i = 0; i < 24 && g->currentRow() == 0; ++i) {
            const int k = g->currentColumn();
            put << k;
            QCOMPARE(oznaceno(), k);
            if (vrednosti.contains(k))
                test::usluge::kucaj(vrednosti.value(k));
            test::usluge::pritisni(Qt::Key(taster));
        }
        QStringList kolone;
        for (int k : put)
            kolone << QString::number(k);
        QCOMPARE(kolone.join(u' '), QStringLiteral("0 1 2 3 4 5 10 11 12 13"));
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina, Tarifa FROM RacunU WHERE Broj = 1")),
                 QStringList{QStringLiteral("10|2|P1")});
        QCOMPARE(f->iznos(QStringLiteral("SELECT Rabat FROM RacunU WHERE Broj = 1")), Money::fromInt(5));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Stopa FROM RacunU WHERE Broj = 1")), Money::fromInt(21));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM RacunU WHERE Broj = 1")), Money::fromInt(100));
        // A click on either goes to the line, in the column the cursor stood in.
        for (int k : {6, 8}) {
            test::klikniCeliju(g, 0, k);
            QCoreApplication::processEvents();
            QCOMPARE(g->currentRow(), 0);
            QCOMPARE(g->currentColumn(), 0);
            QCOMPARE(oznaceno(), 0);
        }
    }

    // The advance copied into the new year with the number on screen; the
    // menu binds the engine first.
    void kopijaAvansa()
    {
        QVERIFY(f->glavaUsluge(1, "AR-5", 238, QDate(2024, 3, 1)));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        QVERIFY(naDokument(forma, "AR-5"));
        prenos.clear();
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QTest::mouseClick(forma->meni, Qt::LeftButton, {}, forma->meni->actionGeometry(forma->mnuRacun->menuAction()).center());
        QTRY_VERIFY(forma->mnuRacun->isVisible());
        QCOMPARE(forma->mnuKopijaAvansa->text(), QStringLiteral("&6. Kopiranje avansa u novu godinu"));
        QTest::mouseClick(forma->mnuRacun, Qt::LeftButton, {},
                          forma->mnuRacun->actionGeometry(forma->mnuKopijaAvansa).center());
        QTRY_COMPARE(prenos, (QVariantList{true, true, QStringLiteral("AR-5")}));
        QVERIFY(forma->cFaktura && forma->cFaktura->Fiskalizacija());
    }

    // Posting a head without lines posts nothing, even with heads marked in
    // the list; a screen of exactly 800 pixels is narrow.
    void knjizenjeIRaspored()
    {
        for (int i = 1; i <= 4; ++i)
            QVERIFY(f->glavaUsluge(i, QStringLiteral("U%1").arg(i), 229, QDate(2024, 2, i)));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        forma->show();
        QStringList pozvano;
        forma->pozivClana = [&](invoicing::Faktura&, const QString& clan) { pozvano << clan; };
        QTest::mouseClick(forma->tbsOpcije, Qt::LeftButton, {}, forma->tbsOpcije->tabRect(0).center());
        test::klikniCeliju(forma->grid, 1, 0);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(forma->grid->view(), Qt::Key_Asterisk, Qt::KeypadModifier);
        QCOMPARE(forma->grid->selBookmarks().size(), 3);
        QVERIFY(naDokument(forma, "U1"));
        klik(forma->cmdUpis);
        QVERIFY(pozvano.isEmpty());
        QVERIFY(!forma->cmdUpis->isEnabled());

        for (const auto& [sirina, siroko] : {std::pair{800, false}, std::pair{801, true}}) {
            forma->sirinaEkranaZaTest = sirina;
            forma->resize(forma->width() + 10, forma->height());
            QCoreApplication::processEvents();
            QCOMPARE(forma->fraKupac->minimumWidth() > 0, siroko);
            QCOMPARE(forma->tbsOpcije->currentIndex(), 1);
        }
    }

    // One discount for every line of an open head, written together; 0,
    // a cancelled box or a text that is no number change nothing.
    void rabatiZaSveStavke()
    {
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 3, 1)));
        for (int r = 1; r <= 3; ++r)
            QVERIFY(f->stavkaUsluge(1, r, 1, "10", 21));
        QVERIFY(f->glavaUsluge(2, "U2", 229, QDate(2024, 3, 2), "40", "0001", 0, QStringLiteral("JIKR-2")));
        QVERIFY(f->stavkaUsluge(2, 1, 1, "10", 21));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        auto rabati = [&] {
            QTest::mouseClick(forma->meni, Qt::LeftButton, {},
                              forma->meni->actionGeometry(forma->mnuRacun->menuAction()).center());
            if (!QTest::qWaitFor([&] { return forma->mnuRacun->isVisible(); }, 2000))
                return;
            QTest::mouseClick(forma->mnuRacun, Qt::LeftButton, {},
                              forma->mnuRacun->actionGeometry(forma->mnuRabati).center());
            (void)QTest::qWaitFor([&] { return !forma->mnuRacun->isVisible(); }, 2000);
            QCoreApplication::processEvents();
        };
        const QString zbir = QStringLiteral("SELECT SUM(Rabat) FROM RacunU WHERE Broj = 1");
        QVERIFY(naDokument(forma, "U1"));
        for (const auto& [odgovor, ok] : {std::pair{"0", true}, std::pair{"5", false}, std::pair{"x", true}}) {
            f->messages.answerText(QLatin1String(odgovor), ok);
            rabati();
        }
        QCOMPARE(f->con().scalar(zbir).toDouble(), 0.0);
        f->messages.answerText(QStringLiteral("5"));
        rabati();
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Broj = 1 AND Rabat = 5")).toInt(), 3);
        QVERIFY(forma->grdStavke->column(4)->footerText() != QStringLiteral("???"));
        // A fiscalised invoice keeps its discounts.
        QVERIFY(naDokument(forma, "U2"));
        QVERIFY(!forma->mnuRabati->isEnabled());
    }

    // Lines whose amounts are all Null total to zero, not to "???".
    void nulaIznosi()
    {
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 3, 1)));
        QVERIFY(f->stavkaUsluge(1, 1, 1, "10", 21));
        QVERIFY(f->con().execute(
            QStringLiteral("UPDATE RacunU SET Cena = NULL, Iznos = NULL, Kolicina = NULL, CenaSaPdv = NULL WHERE Broj = 1")));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        // The lines are shown once the list is read; the user then works in them.
        QTRY_VERIFY(forma->rs1 && forma->rs1->isOpen());
        QApplication::setActiveWindow(forma->window());
        QTest::mouseClick(forma->grdStavke->view()->viewport(), Qt::LeftButton);
        forma->grdStavke->view()->setFocus();
        QVERIFY(naDokument(forma, "U1"));
        for (int k : {4, 5, 8})
            QCOMPARE(forma->grdStavke->column(k)->footerText(), VbFormat::money(Money(), QStringLiteral("#,##0.00")));
        QCOMPARE(forma->grdStavke->column(9)->footerText(), VbFormat::money(Money(), QStringLiteral("0.00")));
        QVERIFY(forma->grdStavke->column(10)->footerText() != QStringLiteral("???"));
    }

private:
    QVariantList prenos;
};

VRK_TEST_MAIN(TstFrmFakturaUslugeEfi)
#include "tst_frmfakturauslugeefi.moc"

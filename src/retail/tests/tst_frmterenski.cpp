// The two field-visit windows headless on both databases, driven by keys
// and clicks: the tables made at opening, the field area and date rules,
// the salesman list kept in step (12 against 123), the category only shown,
// a visit with its zeros, the duplicate keeping the boxes, the list closed
// by the date box, two report runs through the period dialog, the export
// and back to entry; the technicians' equipment offered and overwritten;
// one window of each kept by leaving; the several-line boxes; the two
// reports printed through the report window, the technicians' export and
// the two reports rendered to PDF.
#include "testsupport/TestMain.h"
#include "TerenFixture.h"

#include "core/registry/Forme.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportField.h"
#include "reports/window/frmIzvestaji.h"
#include "core/settings/IniVrednost.h"
#include "platform/shell/DesktopOpener.h"
#include "ui/export/XlsxCitanje.h"
#include "retail/field/TerenskeTabele.h"
#include "retail/field/frmTerenskiIzvestaj.h"
#include "retail/field/frmTerenskiIzvestajSERVIS.h"
#include "retail/sales/RegistarProdaje.h"
#include "ui/dialogs/frmPeriod.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/clsGrid.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

#include <functional>

using namespace vrk;
using retail::frmTerenskiIzvestaj;
using retail::frmTerenskiIzvestajSERVIS;

class TstFrmTerenski : public QObject
{
    Q_OBJECT
    test::TerenFixture::Baze m_baze;
    test::TerenFixture* f = nullptr;

    template <typename Forma>
    Forma* otvori(const char* ime)
    {
        app::otvoriFormu(QLatin1String(ime));
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<Forma*>(t))
                return p;
        for (QWidget* t : QApplication::allWidgets())
            if (auto* p = qobject_cast<Forma*>(t))
                return p;
        return nullptr;
    }
    // The box's window made the active one, as a click into it makes it
    // on the desktop: headless, a window shown is not always the
    // application's active one, and none is once a dialog over it closed;
    // a click into such a window gives no box the focus.
    static bool uFokusu(QWidget* e)
    {
        if (QApplication::activeWindow() == e->window())
            return true;
        e->window()->activateWindow();
        return QTest::qWaitFor([e] { return QApplication::activeWindow() == e->window(); });
    }
    // A click into a box, as a user moves there with the mouse.
    static void kliknuto(QWidget* e)
    {
        QVERIFY(uFokusu(e));
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
        QApplication::processEvents();
    }
    // Types into a box as a user does: a click into it (the box it leaves
    // is checked as the click leaves it), everything typed over, and left
    // with Enter; every key goes to the widget that has the focus.
    static void upisi(QWidget* e, const QString& t, bool napusti = true)
    {
        kliknuto(e);
        QVERIFY2(QApplication::focusWidget() == e,
                 qPrintable(e->objectName() + QStringLiteral(" / ")
                            + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString())));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClicks(QApplication::focusWidget(), t);
        if (napusti)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QString jedan(const QString& sql)
    {
        QSqlQuery q;
        if (!f->con().select(q, sql))
            return QStringLiteral("<greška>");
        QStringList r;
        while (q.next()) {
            QStringList red;
            for (int i = 0; i < q.record().count(); ++i)
                red << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
            r << red.join(u'|');
        }
        return r.join(u';');
    }
    // Answers the period dialog the next press opens.
    static void uDijalogu(const std::function<void(frmPeriod*)>& odgovor)
    {
        QTimer::singleShot(0, [odgovor] {
            auto* d = qobject_cast<frmPeriod*>(QApplication::activeModalWidget());
            QVERIFY(d);
            odgovor(d);
        });
    }
    // The report window the print opened, and its page texts joined.
    static QString tekstPregleda()
    {
        reports::frmIzvestaji* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<reports::frmIzvestaji*>(t); p && p->isVisible())
                w = p;
        if (!w || !w->document())
            return QStringLiteral("<nema pregleda>");
        QStringList t;
        for (const reports::Page& p : w->document()->pages)
            for (const reports::PageItem& i : p.items)
                if (i.kind == reports::PageItem::Text)
                    t << i.text;
        w->close();
        return t.join(u'/');
    }
    static void dugme(QWidget* d, const char* ime)
    {
        auto* b = d->findChild<QPushButton*>(QLatin1String(ime));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The window's print button for January 2020 in the period dialog,
    // "Štampa" there and the screen in the output dialog (each chosen while
    // it is open): the preview's text, or what went wrong.
    QString pregledJanuara(QPushButton* stampa)
    {
        uDijalogu([](frmPeriod* d) {
            upisi(d->txtDatum[0], QStringLiteral("01.01.2020"), false);
            upisi(d->txtDatum[1], QStringLiteral("31.01.2020"), false);
            dugme(d, "OKButton");
        });
        QTimer vozac;
        vozac.setInterval(20);
        QObject::connect(&vozac, &QTimer::timeout, [&vozac] {
            QWidget* d = QApplication::activeModalWidget();
            if (d && d->inherits("vrk::reports::frmPrint")) {
                vozac.stop();
                dugme(d, "cmdStampa_1");
            }
        });
        vozac.start();
        f->messages.clear();
        QTest::mouseClick(stampa, Qt::LeftButton);
        if (vozac.isActive() || !f->messages.texts().isEmpty())
            return QStringLiteral("<bez pregleda> ") + f->messages.texts().join(u'/');
        return tekstPregleda();
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = test::TerenFixture::zaDijalekt(m_baze, dialect);
        VRK_REQUIRE_DB(f);
        retail::registrujProdaju();
        clsGrid::registruj();
    }
    void cleanupTestCase()
    {
        for (auto& b : m_baze)
            b.reset();
    }

    void salesmanVisits()
    {
        QVERIFY(!f->ima("TerenskiIzvKom"));
        QPointer<frmTerenskiIzvestaj> w = otvori<frmTerenskiIzvestaj>("frmTerenskiIzvestaj");
        QVERIFY(w);
        QVERIFY(f->ima("TerenskiIzvKom"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Dnevni izveštaj o radu na terenu"));
        QVERIFY(QTest::qWaitForWindowExposed(w));

        upisi(w->Text1[0], QString());
        QCOMPARE(w->tekst(0), QStringLiteral("01"));
        upisi(w->Text1[1], QStringLiteral("3.1.2020"));
        QCOMPARE(w->tekst(1), QStringLiteral("03.01.2020"));
        // 12 selects salesman 12, not 123.
        upisi(w->Text1[2], QStringLiteral("12"), false);
        QCOMPARE(w->cboPutnik->currentText(), QStringLiteral("12 Ana"));
        QCOMPARE(w->Text1[2]->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(QApplication::focusWidget(), w->Text1[2]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(w->cmdDodaj->isEnabled());
        QVERIFY(w->lista());
        QCOMPARE(w->lista()->recordCount(), 0);

        // An unknown customer keeps the focus; a known one fills its boxes.
        upisi(w->Text1[3], QStringLiteral("X9"));
        QCOMPARE(QApplication::focusWidget(), w->Text1[3]);
        upisi(w->Text1[3], QStringLiteral("K1"));
        QCOMPARE(w->txtKupac[0]->text(), QStringLiteral("Kafana Jedan"));
        QCOMPARE(w->tekst(13), QStringLiteral("HR"));
        // The category list only shows: picking another changes box 13 only.
        // A click would open the list: the user tabs to it from the
        // category's box.
        kliknuto(w->Text1[13]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->cboKateg);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(w->tekst(13), QStringLiteral("MP"));
        QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
        QCOMPARE(jedan(QStringLiteral("SELECT Teren, Putnik, Partner, Vrsta, Naruceno, Materijal1, Materijal4, Ocena, "
                                      "SledeciOb FROM TerenskiIzvKom")),
                 QStringLiteral("01|12|K1|HR|0|0|0|0|null"));
        QVERIFY(w->tekst(3).isEmpty());
        QCOMPARE(w->tekst(2), QStringLiteral("12"));
        QVERIFY(w->grdStavke->isVisible());
        QCOMPARE(w->lista()->recordCount(), 1);

        // The same customer again: the duplicate message, the boxes kept.
        upisi(w->Text1[3], QStringLiteral("K1"));
        upisi(w->Text1[9], QStringLiteral("Drugi put"));
        f->messages.clear();
        QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
        QCOMPARE(f->messages.texts(), QStringList{retail::kDupliranjePosjete});
        QCOMPARE(w->tekst(9), QStringLiteral("Drugi put"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM TerenskiIzvKom")), QStringLiteral("1"));

        // A second visit with a next visit typed short.
        upisi(w->Text1[3], QStringLiteral("K2"));
        upisi(w->Text1[11], QStringLiteral("9.1.2020"));
        QCOMPARE(w->tekst(11), QStringLiteral("09.01.2020"));
        QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
        QCOMPARE(w->lista()->recordCount(), 2);

        // Leaving the date box closes the list until the salesman box is
        // accepted again.
        upisi(w->Text1[1], QStringLiteral("4.1.2020"));
        QVERIFY(!w->lista());
        upisi(w->Text1[2], QStringLiteral("12"));
        QCOMPARE(w->lista()->recordCount(), 0);

        // Two report runs: the second dialog offers the first run's choices.
        uDijalogu([](frmPeriod* d) {
            QCOMPARE(d->txtDatum[0]->text(), QStringLiteral("04.01.2020"));
            QCOMPARE(d->txtServis->text(), QStringLiteral("12"));
            upisi(d->txtDatum[0], QStringLiteral("01.01.2020"), false);
            upisi(d->txtPartner, QStringLiteral("K2"), false);
            dugme(d, "cmdExcel");
        });
        QTest::mouseClick(w->cmdStampa, Qt::LeftButton);
        QVERIFY(w->cmdDodaj->isHidden());
        QVERIFY(w->cmdUnos->isVisible());
        QCOMPARE(w->grdStavke->model()->rowCount(), 1);
        QVERIFY(MojModulGrid::cGrid());
        QCOMPARE(MojModulGrid::cGrid()->grdTabela(), w->grdStavke);
        uDijalogu([](frmPeriod* d) {
            QCOMPARE(d->txtDatum[0]->text(), QStringLiteral("01.01.2020"));
            QCOMPARE(d->txtServis->text(), QStringLiteral("12"));
            upisi(d->txtPartner, QStringLiteral("K1"), false);
            dugme(d, "cmdExcel");
        });
        QTest::mouseClick(w->cmdStampa, Qt::LeftButton);
        QCOMPARE(w->grdStavke->model()->rowCount(), 1);
        QCOMPARE(w->grdStavke->model()->index(0, 4).data().toString(), QStringLiteral("K1"));

        // Back to entry.
        QTest::mouseClick(w->cmdUnos, Qt::LeftButton);
        QVERIFY(w->cmdDodaj->isVisible() && !w->cmdDodaj->isEnabled());
        QVERIFY(w->tekst(0).isEmpty() && w->tekst(2).isEmpty());
        QVERIFY(w->cmdUnos->isHidden());

        // The Delete key in the list removes the current visit from its table.
        upisi(w->Text1[0], QStringLiteral("01"));
        upisi(w->Text1[1], QStringLiteral("03.01.2020"));
        upisi(w->Text1[2], QStringLiteral("12"));
        QCOMPARE(w->lista()->recordCount(), 2);
        // The user clicks the second visit, then presses Delete.
        QAbstractItemView* pogled = w->grdStavke->view();
        QTest::mouseClick(pogled->viewport(), Qt::LeftButton, {},
                          pogled->visualRect(pogled->model()->index(1, 0)).center());
        QCOMPARE(pogled->currentIndex().row(), 1);
        QCOMPARE(QApplication::focusWidget(), pogled);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCOMPARE(jedan(QStringLiteral("SELECT Partner FROM TerenskiIzvKom")), QStringLiteral("K1"));

        // Leaving hides the one window; the menu shows it again.
        QTest::mouseClick(w->cmdIzlaz, Qt::LeftButton);
        QVERIFY(w->isHidden());
        QCOMPARE(otvori<frmTerenskiIzvestaj>("frmTerenskiIzvestaj"), w.data());
        QVERIFY(w->isVisible());
        delete w.data();
    }

    void technicianVisits()
    {
        QPointer<frmTerenskiIzvestajSERVIS> w = otvori<frmTerenskiIzvestajSERVIS>("frmTerenskiIzvestajSERVIS");
        QVERIFY(w);
        QVERIFY(f->ima("TerenskiIzv") && f->ima("TerenskiAparati"));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        upisi(w->Text1[0], QStringLiteral("02"));
        upisi(w->Text1[1], QStringLiteral("3.1.2020"));
        upisi(w->Text1[2], QStringLiteral("S1"));
        upisi(w->Text1[3], QStringLiteral("K1"));
        // A customer without equipment: empty boxes and an empty row at once.
        QVERIFY(w->tekst(4).isEmpty());
        QCOMPARE(jedan(QStringLiteral("SELECT Partner FROM TerenskiAparati")), QStringLiteral("K1"));
        upisi(w->Text1[4], QStringLiteral("Gaggia"));
        upisi(w->Text1[5], QStringLiteral("77"));
        upisi(w->Text1[10], QStringLiteral("Radi"));
        QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
        QCOMPARE(jedan(QStringLiteral("SELECT Teren, Putnik, Partner, Zateceno, Aparat, BrojAparat, Mlin FROM TerenskiIzv")),
                 QStringLiteral("02|S1|K1|Radi|Gaggia|77|null"));
        QVERIFY(w->tekst(3).isEmpty() && w->tekst(4).isEmpty());
        QCOMPARE(w->tekst(2), QStringLiteral("S1"));
        QVERIFY(w->grdStavke->isVisible());

        // The next visit offers the stored equipment; a change overwrites it.
        upisi(w->Text1[1], QStringLiteral("10.1.2020"));
        upisi(w->Text1[2], QStringLiteral("S1"));
        upisi(w->Text1[3], QStringLiteral("K1"));
        QCOMPARE(w->tekst(4), QStringLiteral("Gaggia"));
        upisi(w->Text1[4], QStringLiteral("Nova"));
        QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
        QCOMPARE(jedan(QStringLiteral("SELECT Aparat, BrojAparat, Mlin FROM TerenskiAparati")), QStringLiteral("Nova|77|"));

        // An addition while the list is closed stores nothing: the date
        // left by a click into the customer's box (Enter would go on to the
        // salesman's box, whose leaving opens the list again).
        upisi(w->Text1[1], QStringLiteral("11.1.2020"), false);
        upisi(w->Text1[3], QStringLiteral("K2"));
        QVERIFY(!w->lista());
        f->messages.clear();
        QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
        QCOMPARE(f->messages.texts().size(), 1);
        QVERIFY(f->messages.texts().first().startsWith(QStringLiteral("Greška ")));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM TerenskiIzv")), QStringLiteral("2"));

        QTest::mouseClick(w->cmdIzlaz, Qt::LeftButton);
        QVERIFY(w->isHidden());
        QVERIFY(w->tekst(2).isEmpty());
        delete w.data();
    }

    // The long texts are several-line boxes with a vertical scroll bar:
    // they keep their limit of 200 characters, and Enter moves on to the
    // next box instead of starting a new line.
    void severalLineBoxes_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<int>("indeks");
        QTest::addColumn<int>("sledeci");
        QTest::newRow("salesman note") << "frmTerenskiIzvestaj" << 9 << 10;
        QTest::newRow("state found") << "frmTerenskiIzvestajSERVIS" << 10 << 14;
        QTest::newRow("interventions") << "frmTerenskiIzvestajSERVIS" << 14 << 15;
        QTest::newRow("consumables") << "frmTerenskiIzvestajSERVIS" << 15 << 9;
        QTest::newRow("technician note") << "frmTerenskiIzvestajSERVIS" << 9 << 11;
    }
    void severalLineBoxes()
    {
        QFETCH(QString, forma);
        QFETCH(int, indeks);
        QFETCH(int, sledeci);
        retail::TerenskiProzor* w = forma == QLatin1String("frmTerenskiIzvestaj")
                                        ? static_cast<retail::TerenskiProzor*>(otvori<frmTerenskiIzvestaj>("frmTerenskiIzvestaj"))
                                        : otvori<frmTerenskiIzvestajSERVIS>("frmTerenskiIzvestajSERVIS");
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* box = qobject_cast<QPlainTextEdit*>(w->Text1[size_t(indeks)]);
        QVERIFY(box);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(box->height() > 2 * box->fontMetrics().lineSpacing());
        kliknuto(box);
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 192));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Aparat curi; ") + QString(200, u'x'));
        QCOMPARE(w->tekst(indeks).size(), 200);
        QVERIFY(w->tekst(indeks).startsWith(QStringLiteral("Aparat curi; x")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!w->tekst(indeks).contains(u'\n'));
        QCOMPARE(w->tekst(indeks).size(), 200);
        QCOMPARE(QApplication::focusWidget(), w->Text1[size_t(sledeci)]);
        QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
        QTest::mouseClick(w->cmdIzlaz, Qt::LeftButton);
        delete static_cast<QWidget*>(w);
    }

    // Both windows print their period report through the report window:
    // the salesmen's titled with the period and the field area, the
    // technicians' with its visit's columns.
    void reportsPrintThroughTheWindow()
    {
        QVERIFY(retail::pripremiTerenskeTabele(f->con(), {QStringLiteral("TerenskiIzvKom"), QStringLiteral("TerenskiIzv"),
                                                          QStringLiteral("TerenskiAparati")}));
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM TerenskiIzvKom"), QStringLiteral("DELETE FROM TerenskiIzv"),
                           QStringLiteral("DELETE FROM TerenskiAparati")}));
        QPointer<frmTerenskiIzvestaj> k = otvori<frmTerenskiIzvestaj>("frmTerenskiIzvestaj");
        QVERIFY(k);
        QVERIFY(QTest::qWaitForWindowExposed(k));
        upisi(k->Text1[0], QStringLiteral("01"));
        upisi(k->Text1[1], QStringLiteral("3.1.2020"));
        upisi(k->Text1[2], QStringLiteral("12"));
        upisi(k->Text1[3], QStringLiteral("K1"));
        upisi(k->Text1[9], QStringLiteral("Nova vitrina"));
        QTest::mouseClick(k->cmdDodaj, Qt::LeftButton);
        const QString developeri = pregledJanuara(k->cmdStampa);
        for (const char* t : {"Pregled rada na terenu za period: 01.01.20 - 31.01.20; Teren: 01", "Kafana Jedan",
                              "Nova vitrina"})
            QVERIFY2(developeri.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + u'\n' + developeri));
        // The report leaves the visit list as it was.
        QVERIFY(k->cmdDodaj->isVisible());
        QTest::mouseClick(k->cmdIzlaz, Qt::LeftButton);
        delete k.data();

        QPointer<frmTerenskiIzvestajSERVIS> s = otvori<frmTerenskiIzvestajSERVIS>("frmTerenskiIzvestajSERVIS");
        QVERIFY(s);
        QVERIFY(QTest::qWaitForWindowExposed(s));
        upisi(s->Text1[0], QStringLiteral("02"));
        upisi(s->Text1[1], QStringLiteral("3.1.2020"));
        upisi(s->Text1[2], QStringLiteral("S1"));
        upisi(s->Text1[3], QStringLiteral("K1"));
        upisi(s->Text1[4], QStringLiteral("Gaggia"));
        upisi(s->Text1[14], QStringLiteral("Zamijenjen filter"));
        QTest::mouseClick(s->cmdDodaj, Qt::LeftButton);
        QCOMPARE(jedan(QStringLiteral("SELECT Intervencije, Aparat FROM TerenskiIzv")),
                 QStringLiteral("Zamijenjen filter|Gaggia"));
        const QString serviseri = pregledJanuara(s->cmdStampa);
        for (const char* t : {"Kafana Jedan", "Zamijenjen filter", "Gaggia"})
            QVERIFY2(serviseri.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + u'\n' + serviseri));

        // The technicians' export: the list's workbook titled with the date.
        QTemporaryDir folder;
        const QString opsti = QStringLiteral("Opsti");
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), opsti, QStringLiteral("ExcelPrikazDialoga"), QStringLiteral("0"));
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), opsti, QStringLiteral("ExcelPutanjaDokumenta"), folder.path());
        QList<QUrl> otvoreni;
        shell::setDesktopOpener([&otvoreni](const QUrl& u) {
            otvoreni << u;
            return true;
        });
        upisi(s->Text1[2], QStringLiteral("S1"));
        QTest::mouseClick(s->cmdExcel, Qt::LeftButton);
        shell::setDesktopOpener({});
        QCOMPARE(otvoreni.size(), 1);
        izvoz::XlsxSadrzaj xlsx;
        QString greska;
        QVERIFY2(izvoz::procitajXlsx(otvoreni.first().toLocalFile(), &xlsx, &greska), qPrintable(greska));
        QStringList celije;
        for (const QVariant& v : std::as_const(xlsx.celije))
            celije << v.toString();
        QVERIFY2(celije.contains(QStringLiteral("Pregled rada na terenu za: 03.01.2020")), qPrintable(celije.join(u'/')));
        QVERIFY2(celije.contains(QStringLiteral("Zamijenjen filter")), qPrintable(celije.join(u'/')));
        QTest::mouseClick(s->cmdIzlaz, Qt::LeftButton);
        delete s.data();
    }

    void reportsRenderToPdf()
    {
        QVERIFY(retail::pripremiTerenskeTabele(f->con(), {QStringLiteral("TerenskiIzvKom"), QStringLiteral("TerenskiIzv"),
                                                          QStringLiteral("TerenskiAparati")}));
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM TerenskiIzvKom"), QStringLiteral("DELETE FROM TerenskiIzv")}));
        retail::PosjetaKomercijaliste p;
        p.teren = QStringLiteral("01");
        p.datum = QDate(2020, 1, 3);
        p.putnik = QStringLiteral("12");
        p.partner = QStringLiteral("K1");
        QCOMPARE(int(retail::upisiPosjetuKomercijaliste(f->con(), p).ishod), int(retail::IshodUpisa::Upisano));
        retail::PosjetaServisera s;
        s.datum = QDate(2020, 1, 3);
        s.putnik = QStringLiteral("S1");
        s.partner = QStringLiteral("K1");
        QCOMPARE(int(retail::upisiPosjetuServisera(f->con(), s).ishod), int(retail::IshodUpisa::Upisano));
        const retail::FilterTerena fl{QStringLiteral("01"), {}, {}, QDate(2020, 1, 1), QDate(2020, 1, 31)};
        QTemporaryDir izlaz;
        const QString put = QStringLiteral(VRK_REPORT_DEFINITIONS "/Terenski.xml");
        for (const auto& [ime, upit] : {std::pair{"PregledDeveloperi", retail::upitPregledaDevelopera(fl, f->con().dialect())},
                                        std::pair{"PregledServisera", retail::upitPregledaServisera(
                                                                          {{}, {}, {}, fl.od, fl.doDana}, f->con().dialect())}}) {
            ado::Recordset rs;
            QVERIFY(rs.open(upit.sql, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, upit.parametri));
            QCOMPARE(rs.recordCount(), 1);
            reports::ReportError greska;
            const std::unique_ptr<reports::Report> r = reports::DefinitionLoader::load(put, QLatin1String(ime), &greska);
            QVERIFY2(r, qPrintable(greska.message()));
            r->setRecordset(&rs);
            reports::ReportField* naslov = r->field(QStringLiteral("NaslovDokumenta"));
            QVERIFY(naslov);
            naslov->setText(retail::naslovPregledaDevelopera(fl));
            reports::Document doc;
            QVERIFY2(r->render(doc) == reports::RenderStatus::Done, qPrintable(r->lastError().message()));
            QString zasto;
            const QString pdf = izlaz.filePath(QLatin1String(ime) + QStringLiteral(".pdf"));
            QVERIFY2(reports::writePdf(doc, pdf, &zasto), qPrintable(zasto));
            QVERIFY(QFileInfo(pdf).size() > 0);
        }
        QCOMPARE(retail::naslovPregledaDevelopera(fl),
                 QStringLiteral("Pregled rada na terenu za period: 01.01.20 - 31.01.20; Teren: 01"));
    }
};

VRK_TEST_MAIN(TstFrmTerenski)
#include "tst_frmterenski.moc"

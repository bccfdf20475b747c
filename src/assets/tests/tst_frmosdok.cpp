// The asset documents window headless on both databases, driven with the
// mouse and the keys: opening and rights, a new header with its kind and
// number, lines typed into the grid with their defaults, the register
// recalculated when the lines are left, the posted lock, the register
// look-up with "*", Esc on a pending line, deleting a document, and the
// two transfers.
#include "testsupport/TestMain.h"
#include "AssetsFixture.h"
#include "assets/documents/frmOSDok.h"
#include "core/registry/Forme.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/frmDialog.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using namespace vrk::assets;

namespace tst_frmosdok_detail {

using test::iznos;

using test::kadSePojavi;

} // namespace tst_frmosdok_detail

using namespace tst_frmosdok_detail;

class TstFrmOSDok : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::AssetsFixture> f;
    QPointer<frmOSDok> w;
    QVariantList sifarnik;

    template <typename T = QWidget>
    T* c(const char* ime) const
    {
        T* x = w->findChild<T*>(QLatin1String(ime));
        if (!x)
            qWarning("no %s", ime);
        return x;
    }
    bool otvori()
    {
        w = frmOSDok::Prikaz();
        if (!w)
            return false;
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }
    void dugme(const char* ime)
    {
        QTest::mouseClick(c<QToolButton>(ime), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void upisi(const char* polje, const QString& tekst)
    {
        QLineEdit* x = c<QLineEdit>(polje);
        QTest::mouseClick(x, Qt::LeftButton);
        QTest::keyClick(x, Qt::Key_A, Qt::ControlModifier);
        if (tekst.isEmpty())
            QTest::keyClick(x, Qt::Key_Delete);
        else
            QTest::keyClicks(x, tekst);
        QTest::keyClick(x, Qt::Key_Tab);
    }
    DataGrid* stavke() const { return c<DataGrid>("grdStavke"); }
    // A click on the cell, the text typed into it and Enter (or the key
    // given; Qt::Key_unknown leaves the editor open).
    void uCeliju(int red, int kolona, const QString& tekst, Qt::Key kraj = Qt::Key_Return)
    {
        QTableView* v = stavke()->view();
        const QModelIndex i = v->model()->index(red, kolona);
        QVERIFY(i.isValid());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
        QTest::keyClick(v, tekst.at(0).toLatin1());
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor);
        QTest::keyClicks(editor, tekst.mid(1));
        if (kraj != Qt::Key_unknown)
            QTest::keyClick(QApplication::focusWidget(), kraj);
        QCoreApplication::processEvents();
    }
    // The new-line row of the grid.
    int noviRed() const { return stavke()->view()->model()->rowCount() - 1; }
    bool zaglavlje(int broj, int promena, const QString& dokument, const QVariant& knjizeno = 0)
    {
        return f->con().execute(QStringLiteral("INSERT INTO OsDok (Broj, Promena, Dokument, Datum, Knjizeno) "
                                               "VALUES (?, ?, ?, ?, ?)"),
                                {broj, promena, dokument, QDate(2024, 6, 30), knjizeno});
    }
    QString registar(const QString& inv, const char* kolona)
    {
        return iznos(f->con().scalar(QStringLiteral("SELECT %1 FROM Osn WHERE InvBroj = ?").arg(QLatin1String(kolona)), {inv}));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::AssetsFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        sifarnik.clear();
        app::registrujFormu(QStringLiteral("frmOSSifarnik"), [this](const QVariantList& a, bool) {
            sifarnik << QVariant(a);
            return app::Ishod::ok();
        });
        QVERIFY(f->sredstvo(QStringLiteral("000001"), QStringLiteral("Kombi"), QStringLiteral("2024-01-10"), 1,
                            QStringLiteral("1000")));
    }
    void cleanup()
    {
        if (w)
            delete w;
        app::odjaviFormu(QStringLiteral("frmOSSifarnik"));
        f.reset();
    }

    // A book without the header table gets it at the first opening, which
    // says so and closes; the second opening shows the window.
    void firstOpeningMakesTheTable()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE OsDok")}));
        QVERIFY(!frmOSDok::Prikaz());
        QCOMPARE(f->panel.text(), QStringLiteral("Kreirana struktura tabele OSDok"));
        QCOMPARE(f->messages.last().text, QStringLiteral("Nije moguće otvoriti tabelu dokumenata OS"));
        QVERIFY(otvori());
        QCOMPARE(w->windowTitle(), QStringLiteral("Dokumenti Osnovnih Sredstava"));
        // The list of headers on the first tab; a resize brings the document back.
        QTabBar* tabovi = c<QTabWidget>("tbsOpcije")->tabBar();
        QTest::mouseClick(tabovi, Qt::LeftButton, {}, tabovi->tabRect(0).center());
        QCOMPARE(c<QTabWidget>("tbsOpcije")->currentIndex(), 0);
        QVERIFY(c<DataGrid>("grid")->view()->model());
        w->resize(w->width() - 40, w->height() - 40);
        QTRY_COMPARE(c<QTabWidget>("tbsOpcije")->currentIndex(), 1);
    }

    void rightsShowTheTransfers()
    {
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([](const QString& k, int n) { return k == QLatin1String("FinOS") && n <= 1; });
        QVERIFY(otvori());
        for (const char* b : {"cmdKnjizi", "cmdPrepis", "cmdRobDok"})
            QVERIFY(!c<QPushButton>(b)->isVisibleTo(w));
        delete w;
        app::postaviProveruPrava([](const QString& k, int n) { return k == QLatin1String("FinOS") && n <= 2; });
        QVERIFY(otvori());
        for (const char* b : {"cmdKnjizi", "cmdPrepis", "cmdRobDok"})
            QVERIFY(c<QPushButton>(b)->isVisibleTo(w));
        QTest::mouseClick(c<QPushButton>("cmdKnjizi"), Qt::LeftButton);
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Nije još uvek postavljena shema knjiženja u finansijsko knjogovodstvo"));
    }

    // A new header: the kind picked proposes its number, the save takes the
    // next internal number; the lines typed get their defaults; leaving
    // them recalculates the register.
    void newDocumentWithLines()
    {
        QVERIFY(zaglavlje(4, 2, QStringLiteral("Os2-0001")));
        QVERIFY(otvori());
        dugme("cmdNovi");
        QCOMPARE(c<QComboBox>("cboDok")->currentText(), QStringLiteral("Dogradnja"));
        QCOMPARE(c<QLineEdit>("txtZagl_1")->text(), QStringLiteral("Os2-0002"));
        // One step up the list is "Aktiviranje", with its own number.
        QComboBox* vrsta = c<QComboBox>("cboDok");
        vrsta->setFocus();
        QTest::keyClick(vrsta, Qt::Key_Up);
        QCOMPARE(vrsta->currentText(), QStringLiteral("Aktiviranje"));
        QCOMPARE(c<QLineEdit>("txtZagl_1")->text(), QStringLiteral("Os1-0001"));
        QTest::keyClick(vrsta, Qt::Key_Down);
        QCOMPARE(c<QLineEdit>("txtZagl_1")->text(), QStringLiteral("Os2-0002"));
        upisi("txtZagl_6", QStringLiteral("15.7.2024"));
        upisi("txtZagl_9", QStringLiteral("Nadogradnja"));
        dugme("cmdUpis");
        QCOMPARE(f->jedan(QStringLiteral("SELECT Broj || '|' || Promena || '|' || Dokument FROM OsDok WHERE Opis = 'Nadogradnja'")),
                 QStringLiteral("5|2|Os2-0002"));
        QCOMPARE(w->brojDokumenta(), 5);

        QVERIFY(!stavke()->allowAddNew());
        dugme("cmdStavke");
        QVERIFY(stavke()->allowAddNew());
        QTRY_VERIFY(stavke()->view()->model()->rowCount() == 1);
        uCeliju(noviRed(), 0, QStringLiteral("000001"));
        // The amount still in its editor as the lines close: the line is
        // written and the register recalculated with it.
        uCeliju(0, 7, QStringLiteral("300"), Qt::Key_unknown);
        QVERIFY(stavke()->isEditing());
        QCOMPARE(registar(QStringLiteral("000001"), "Ulaganje"), QStringLiteral("0.00"));
        dugme("cmdStavke");
        QVERIFY(!stavke()->allowAddNew());
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Broj, RedBroj, Promena, Datum, Iznos, OtpisanaVr, OtpisanaVr1 FROM OSPromet"),
                        f->con()));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value(0).toInt(), 5);
        QCOMPARE(rs.value(1).toInt(), 1);
        QCOMPARE(rs.value(2).toInt(), 2);
        QCOMPARE(MojModul::NzDatum(rs.value(3)), QDate(2024, 7, 15));
        QCOMPARE(iznos(rs.value(4)), QStringLiteral("300.00"));
        QCOMPARE(iznos(rs.value(5)) + iznos(rs.value(6)), QStringLiteral("0.000.00"));
        QCOMPARE(registar(QStringLiteral("000001"), "Ulaganje"), QStringLiteral("300.00"));
        QCOMPARE(registar(QStringLiteral("000001"), "NabavnaVr"), QStringLiteral("1300.00"));
        QCOMPARE(stavke()->column(7)->footerText(), QStringLiteral("300,00"));
        QCOMPARE(stavke()->column(8)->footerText(), QStringLiteral("0,00"));
    }

    // A place picked from its list writes its code and narrows the source
    // locations; the target fields refill and clear only the target lists.
    void placeAndLocationLists()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Objekat WHERE Objekat IN ('000', '001')"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('000', 'Uprava')"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('001', 'Magacin')"),
                           QStringLiteral("INSERT INTO OsLokacije (Objekat, Lokacija, Naziv) VALUES ('001', '0001', 'Hala')"),
                           QStringLiteral("INSERT INTO OsLokacije (Objekat, Lokacija, Naziv) VALUES ('001', '0002', 'Rampa')")}));
        QVERIFY(zaglavlje(1, 2, QStringLiteral("Os2-0001")));
        QVERIFY(otvori());
        QComboBox* lok = c<QComboBox>("cboLokacija");
        QComboBox* uLok = c<QComboBox>("cboULokacija");
        QCOMPARE(lok->count(), 3);
        QCOMPARE(lok->currentIndex(), -1);
        dugme("cmdIzmena");
        QComboBox* obj = c<QComboBox>("cboObjekat");
        obj->setFocus();
        QTest::keyClick(obj, Qt::Key_Down);
        QTest::keyClick(obj, Qt::Key_Down);
        QCOMPARE(obj->currentText().left(3), QStringLiteral("001"));
        QCOMPARE(c<QLineEdit>("txtZagl_2")->text(), QStringLiteral("001"));
        QCOMPARE(lok->count(), 2);
        upisi("txtZagl_3", QStringLiteral("0002"));
        QCOMPARE(lok->currentText(), QStringLiteral("0002 Rampa"));
        upisi("txtZagl_7", QStringLiteral("000"));
        QCOMPARE(uLok->count(), 1);
        QCOMPARE(lok->count(), 2);
        upisi("txtZagl_8", QStringLiteral("000"));
        QCOMPARE(uLok->currentIndex(), 0);
        upisi("txtZagl_8", QString());
        QCOMPARE(uLok->currentIndex(), -1);
        QCOMPARE(lok->currentText(), QStringLiteral("0002 Rampa"));
        dugme("cmdUpis");
        QCOMPARE(f->jedan(QStringLiteral("SELECT Objekat || '/' || Lokacija || '/' || U_Objekat FROM OsDok")),
                 QStringLiteral("001/0002/000"));
    }

    // A posted document takes no lines and leaves the register alone; a
    // flag that is not set locks nothing but recalculates nothing either.
    void postedLocksTheLines()
    {
        QVERIFY(zaglavlje(1, 2, QStringLiteral("Os2-0001"), 1));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Iznos, OtpisanaVr, "
                                          "OtpisanaVr1) VALUES (1, 1, '000001', 2, 250, 0, 0)")}));
        QVERIFY(otvori());
        QVERIFY(c<QCheckBox>("chkKnjizeno")->isChecked());
        dugme("cmdStavke");
        QVERIFY(!stavke()->allowAddNew() && !stavke()->allowUpdate() && !stavke()->allowDelete());
        dugme("cmdStavke");
        QCOMPARE(registar(QStringLiteral("000001"), "Ulaganje"), QStringLiteral("0.00"));
        QCOMPARE(stavke()->column(7)->footerText(), QStringLiteral("250,00"));
        delete w;
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE OsDok SET Knjizeno = NULL")}));
        QVERIFY(otvori());
        dugme("cmdStavke");
        QVERIFY(stavke()->allowAddNew());
        dugme("cmdStavke");
        QCOMPARE(registar(QStringLiteral("000001"), "Ulaganje"), QStringLiteral("0.00"));
    }

    // A number the register does not hold is refused by name as it is
    // typed, and no line is written with it; a number it holds is taken.
    void unknownInventoryNumberIsRefused()
    {
        QVERIFY(zaglavlje(1, 2, QStringLiteral("Os2-0001")));
        QVERIFY(otvori());
        dugme("cmdStavke");
        QTRY_VERIFY(stavke()->view()->model()->rowCount() == 1);
        uCeliju(noviRed(), 0, QStringLiteral("999999"));
        QVERIFY(f->messages.texts().contains(QStringLiteral("Inventarski broj 999999 ne postoji u knjizi inventara.")));
        for (const QString& t : f->messages.texts())
            QVERIFY2(!t.contains(QLatin1String("FOREIGN KEY")), qPrintable(t));
        // The refused number stays in its cell, the cursor with it: Enter
        // does not carry the line on without its asset.
        QTRY_COMPARE(stavke()->currentColumn(), 0);
        auto* u = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(u && stavke()->isAncestorOf(u));
        QCOMPARE(u->text(), QStringLiteral("999999"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        dugme("cmdStavke");
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OSPromet")), QStringLiteral("0"));
        f->messages.clear();
        dugme("cmdStavke");
        const int red = noviRed();
        uCeliju(red, 0, QStringLiteral("000001"));
        // Enter after the number goes on along its line.
        QCOMPARE(stavke()->currentRow(), red);
        QCOMPARE(stavke()->currentColumn(), 1);
        dugme("cmdStavke");
        QCOMPARE(f->jedan(QStringLiteral("SELECT InvBroj FROM OSPromet")), QStringLiteral("000001"));
        QVERIFY(f->messages.texts().isEmpty());
    }

    // "*" in the number opens the register and leaves the cell; Esc drops
    // the line being typed.
    void lookUpAndEscape()
    {
        QVERIFY(zaglavlje(1, 2, QStringLiteral("Os2-0001")));
        QVERIFY(otvori());
        dugme("cmdStavke");
        QTRY_VERIFY(stavke()->view()->model()->rowCount() == 1);
        QTableView* v = stavke()->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(noviRed(), 0)).center());
        QCOMPARE(f->panel.text(), QStringLiteral("Unesite inventarski broj ili pritisnite * (zvezdicu) za prikaz šifarnika"));
        uCeliju(noviRed(), 0, QStringLiteral("*"));
        QTRY_COMPARE(sifarnik.size(), 1);
        QCOMPARE(w->rs1()->recordCount(), 0);
        uCeliju(noviRed(), 0, QStringLiteral("000001"), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(w->rs1()->recordCount(), 0);
        dugme("cmdStavke");
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OSPromet")), QStringLiteral("0"));
    }

    // "Brisanje" asks first: "Ne" keeps the document and its lines, "Da"
    // deletes both and the register follows.
    void deletingTakesTheLines()
    {
        QVERIFY(zaglavlje(1, 2, QStringLiteral("Os2-0001")));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Iznos, OtpisanaVr, "
                                          "OtpisanaVr1) VALUES (1, 1, '000001', 2, 250, 0, 0)"),
                           QStringLiteral("UPDATE Osn SET Ulaganje = 250, NabavnaVr = 1250")}));
        QVERIFY(otvori());
        f->messages.answer(MsgNo);
        dugme("cmdBrisanje");
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Brisanje zapisa iz tabele")});
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OsDok")), QStringLiteral("1"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OSPromet")), QStringLiteral("1"));
        QCOMPARE(registar(QStringLiteral("000001"), "NabavnaVr"), QStringLiteral("1250.00"));
        f->messages.answer(MsgYes);
        dugme("cmdBrisanje");
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OsDok")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM OSPromet")), QStringLiteral("0"));
        QCOMPARE(registar(QStringLiteral("000001"), "NabavnaVr"), QStringLiteral("1000.00"));
    }

    void transfers()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET Datum = '2024-03-01', Partner = 'P1' WHERE InvBroj = '000001'"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('03', 'Magacin')"),
                           QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, Dokument, Datum) VALUES "
                                          "(1, 221, '03', 'R-7', '2024-08-01')")}));
        QVERIFY(otvori());
        f->messages.answer(MsgYes);
        QTest::mouseClick(c<QPushButton>("cmdPrepis"), Qt::LeftButton);
        QCOMPARE(w->rs0()->value(QStringLiteral("Dokument")).toString(), QStringLiteral("Os1-0001"));
        QCOMPARE(w->rs1()->recordCount(), 1);
        QCOMPARE(c<QComboBox>("cboDok")->currentText(), QStringLiteral("Aktiviranje"));
        // The reverse dialog proposes the current document's date.
        QString predlog;
        kadSePojavi<frmDialog>([&predlog](frmDialog* d) {
            const auto polja = d->findChildren<QLineEdit*>();
            predlog = polja.value(0)->text();
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
        });
        QTest::mouseClick(c<QPushButton>("cmdRobDok"), Qt::LeftButton);
        QCOMPARE(predlog, QStringLiteral("01.03.2024"));
        QCOMPARE(f->messages.last().text, QStringLiteral("Prepis završen"));
        QCOMPARE(w->rs0()->value(QStringLiteral("Dokument")).toString(), QStringLiteral("REV-0001"));
        QCOMPARE(w->rs0()->value(QStringLiteral("BrojFakture")).toString(), QStringLiteral("R-7"));
    }
};

VRK_TEST_MAIN(TstFrmOSDok)
#include "tst_frmosdok.moc"

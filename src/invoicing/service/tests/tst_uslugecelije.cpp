// The lines of a service invoice typed as a user types them, in the plain
// and in the fiscalised form, on both databases: one Enter or one Tab
// takes a cell's value and moves on to the next cell, also from a cell
// being typed; each value lands in its own column; a click puts the
// typing where it was clicked; and a new invoice shows its own totals.
#include "testsupport/TestMain.h"
#include "invoicing/service/frmFakturaUslugeEfi.h"
#include "goods/tests/GridUnos.h"
#include "invoicing/service/tests/UslugeFixture.h"
#include "invoicing/service/tests/UslugeUnos.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using invoicing::frmFakturaUsluge;
using invoicing::frmFakturaUslugeEfi;


class TstUslugeCelije : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::UslugeFixture> f;
    QList<QPointer<frmFakturaUsluge>> forme;

    static void pusti()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    static QWidget* fokus() { return QApplication::focusWidget(); }
    // Each character to the widget that holds the focus when it is typed:
    // the first one opens the cell's editor, which takes the rest.
    static void kucaj(const QString& tekst)
    {
        for (const QChar c : tekst) {
            QTest::keyClicks(fokus(), QString(c));
            pusti();
        }
    }
    static void taster(int k)
    {
        QTest::keyClick(fokus(), Qt::Key(k));
        pusti();
    }
    static QString iznos(const char* v, const char* slika = "#,##0.00")
    {
        return VbFormat::money(*Money::parse(QLatin1String(v)), QLatin1String(slika));
    }
    static QToolButton* dugme(frmFakturaUsluge* forma, const char* ime)
    {
        return forma->Navigator->findChild<QToolButton*>(QLatin1String(ime));
    }

    // The form as the menu opens it, shown at the screen's size and in front.
    frmFakturaUsluge* otvori(const QString& ime)
    {
        frmFakturaUsluge* forma = test::usluge::otvori(forme, 229, ime);
        if (!forma)
            return nullptr;
        forma->resize(1366, 768);
        forma->show();
        forma->activateWindow();
        if (!QTest::qWaitForWindowActive(forma))
            return nullptr;
        return forma;
    }
    static bool naDokument(frmFakturaUsluge* forma, const char* dokument)
    {
        const bool ok = forma->rs0->find(QStringLiteral("Dokument = '%1'").arg(QLatin1String(dokument)), 0,
                                         ado::SearchDirection::Forward, ado::FindStart::First);
        pusti();
        return ok;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        frmFakturaUsluge::registruj();
        frmFakturaUslugeEfi::registruj();
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f.reset();
        f = std::make_unique<test::UslugeFixture>();
        if (!f->open(dialect))
            QSKIP("database not available");
        app::prava().PravoSuperuser = true;
        QVERIFY(f->pripremiUsluge());
        // The grid's own complaints about editors it lost track of.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("editing failed|does not belong to this view")));
    }
    void cleanup()
    {
        test::usluge::zatvori(forme);
        f.reset();
    }

    // A line typed from its code to its tariff, each value followed by one
    // key: every key moves the cursor one cell on, the editor opened by the
    // next character is that cell's, and the line is stored with each value
    // in its column and the footers are its own.
    void jedanTasterPoCeliji_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<int>("kljuc");
        for (const char* ime : {"frmFakturaUsluge", "frmFakturaUslugeEfi"})
            for (auto [naziv, k] : {std::pair{"Enter", int(Qt::Key_Return)}, std::pair{"Tab", int(Qt::Key_Tab)}})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(ime), QLatin1String(naziv))))
                    << QString::fromLatin1(ime) << k;
    }
    void jedanTasterPoCeliji()
    {
        QFETCH(QString, ime);
        QFETCH(int, kljuc);
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1)));
        frmFakturaUsluge* forma = otvori(ime);
        QVERIFY(forma);
        QVERIFY(naDokument(forma, "U1"));
        QTest::mouseClick(dugme(forma, "cmdStavke"), Qt::LeftButton);
        pusti();
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        DataGrid* g = forma->grdStavke;
        test::klikniCeliju(g, g->rowCount(), 0);
        pusti();
        QCOMPARE(g->currentColumn(), 0);
        // What is typed into each cell; an empty text is a key alone.  The
        // fiscalised form keeps the cursor off the tariff and the rate: its
        // line takes the general tariff.
        const bool fiskalni = ime == QLatin1String("frmFakturaUslugeEfi");
        QList<std::pair<int, QString>> celije = {{0, QStringLiteral("X1")}, {1, QStringLiteral("Pakovanje")},
                                                 {2, QString()},            {3, QStringLiteral("2")},
                                                 {4, QString()},            {5, QStringLiteral("4")}};
        if (!fiskalni)
            celije.append({6, QStringLiteral("P2")});
        for (const auto& [kolona, tekst] : celije) {
            QCOMPARE(g->currentColumn(), kolona);
            QCOMPARE(g->currentRow(), 0);
            kucaj(tekst);
            if (!tekst.isEmpty()) {
                auto* editor = qobject_cast<QLineEdit*>(fokus());
                QVERIFY2(editor && g->isEditing(), qPrintable(QStringLiteral("kolona %1").arg(kolona)));
                QCOMPARE(g->view()->currentIndex().column(), kolona);
            }
            taster(kljuc);
            int sledeca = kolona + 1;
            while (g->view()->isColumnHidden(sledeca) || !g->column(sledeca)->allowFocus())
                ++sledeca;
            QVERIFY2(g->currentColumn() == sledeca,
                     qPrintable(QStringLiteral("iz kolone %1 u %2").arg(kolona).arg(g->currentColumn())));
        }
        QCOMPARE(g->column(0)->value().toString(), QStringLiteral("X1"));
        QCOMPARE(g->column(1)->value().toString(), QStringLiteral("Pakovanje"));
        QCOMPARE(g->column(3)->value().toDouble(), 2.0);
        const QString tarifa = fiskalni ? QStringLiteral("P1") : QStringLiteral("P2");
        QCOMPARE(g->column(6)->value().toString(), tarifa);
        QCOMPARE(g->column(8)->value().toDouble(), fiskalni ? 21.0 : 10.0);
        // On by the same key to the end of the line, which writes it.
        for (int i = 0; i < 24 && g->currentRow() == 0; ++i)
            taster(kljuc);
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Artikal, Opis, Tarifa FROM RacunU WHERE Broj = 1")),
                 QStringList{QStringLiteral("X1|Pakovanje|") + tarifa});
        for (const auto& [kolona, vrednost] : {std::pair{"Kolicina", 2}, std::pair{"Cena", 4}, std::pair{"Iznos", 8}})
            QCOMPARE(f->iznos(QStringLiteral("SELECT %1 FROM RacunU WHERE Broj = 1").arg(QLatin1String(kolona))),
                     Money::fromInt(vrednost));
        QCOMPARE(g->column(5)->footerText(), iznos("8.00"));
        QCOMPARE(g->column(8)->footerText(), iznos(fiskalni ? "1.68" : "0.80"));
        QCOMPARE(g->column(9)->footerText(), iznos(fiskalni ? "9.68" : "8.80", "0.00"));
    }

    // Home and End on a line of the grid, with and without Ctrl: the cursor
    // never rests on a column that takes none (the fiscalised form's tariff
    // and rate, a price with VAT not ticked).
    void homeAndEndStopOnColumnsThatTakeTheCursor_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::newRow("obican") << QStringLiteral("frmFakturaUsluge");
        QTest::newRow("fiskalni") << QStringLiteral("frmFakturaUslugeEfi");
    }
    void homeAndEndStopOnColumnsThatTakeTheCursor()
    {
        QFETCH(QString, ime);
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1)));
        frmFakturaUsluge* forma = otvori(ime);
        QVERIFY(forma);
        QVERIFY(naDokument(forma, "U1"));
        QTest::mouseClick(dugme(forma, "cmdStavke"), Qt::LeftButton);
        pusti();
        DataGrid* g = forma->grdStavke;
        test::klikniCeliju(g, g->rowCount(), 0);
        pusti();
        kucaj(QStringLiteral("X1"));
        taster(Qt::Key_Return);
        kucaj(QStringLiteral("Pakovanje"));
        taster(Qt::Key_Return);
        QVERIFY(!g->isEditing());
        bool bezKursora = false;
        for (int k = 0; k < g->columnCount(); ++k)
            bezKursora = bezKursora || (!g->view()->isColumnHidden(k) && !g->column(k)->allowFocus());
        QCOMPARE(bezKursora, ime == QLatin1String("frmFakturaUslugeEfi"));
        for (const auto& [kljuc, mod] : {std::pair{Qt::Key_End, Qt::NoModifier}, std::pair{Qt::Key_Home, Qt::NoModifier},
                                         std::pair{Qt::Key_End, Qt::ControlModifier},
                                         std::pair{Qt::Key_Home, Qt::ControlModifier}}) {
            QTest::keyClick(g->view(), kljuc, mod);
            pusti();
            const int c = g->currentColumn();
            QVERIFY2(!g->view()->isColumnHidden(c) && g->column(c)->allowFocus(),
                     qPrintable(QStringLiteral("%1 -> %2").arg(int(kljuc)).arg(g->column(c)->caption())));
        }
    }

    // A click puts the typing in the cell clicked, on the new line as on a
    // written one: a service's name first, its price by one Enter each.
    void klikUKliknutuCeliju_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::newRow("obican") << QStringLiteral("frmFakturaUsluge");
        QTest::newRow("fiskalni") << QStringLiteral("frmFakturaUslugeEfi");
    }
    void klikUKliknutuCeliju()
    {
        QFETCH(QString, ime);
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1)));
        QVERIFY(f->stavkaUsluge(1, 1, 1, "20", 21, 12));
        frmFakturaUsluge* forma = otvori(ime);
        QVERIFY(forma);
        QVERIFY(naDokument(forma, "U1"));
        QTest::mouseClick(dugme(forma, "cmdStavke"), Qt::LeftButton);
        pusti();
        DataGrid* g = forma->grdStavke;
        test::klikniCeliju(g, g->rowCount(), 1);
        pusti();
        QCOMPARE(g->currentColumn(), 1);
        kucaj(QStringLiteral("Dostava"));
        QCOMPARE(g->view()->currentIndex().column(), 1);
        taster(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), 2);
        taster(Qt::Key_Return);
        taster(Qt::Key_Return);
        taster(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), 5);
        kucaj(QStringLiteral("30"));
        taster(Qt::Key_Return);
        // A line with no code takes the general tariff, as a code no item has.
        QCOMPARE(g->column(6)->value().toString(), QStringLiteral("P1"));
        // A click on the written line's price: the typing lands there.
        test::klikniCeliju(g, 0, 5);
        pusti();
        QCOMPARE(g->currentRow(), 0);
        QCOMPARE(g->currentColumn(), 5);
        kucaj(QStringLiteral("25"));
        QCOMPARE(g->view()->currentIndex(), g->view()->model()->index(0, 5));
        taster(Qt::Key_Return);
        taster(Qt::Key_Up);
        test::klikniCeliju(g, 1, 0);
        pusti();
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Opis, Tarifa FROM RacunU WHERE Broj = 1 ORDER BY RedBroj")),
                 (QStringList{QStringLiteral("1|usluga|P1"), QStringLiteral("2|Dostava|P1")}));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM RacunU WHERE Broj = 1 AND RedBroj = 1")), Money::fromInt(25));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM RacunU WHERE Broj = 1 AND RedBroj = 2")), Money::fromInt(30));
    }

    // A new invoice shows its own totals, nothing, not those of the
    // document on screen before it.
    void noviRacunSaSvojimZbirovima_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::newRow("obican") << QStringLiteral("frmFakturaUsluge");
        QTest::newRow("fiskalni") << QStringLiteral("frmFakturaUslugeEfi");
    }
    void noviRacunSaSvojimZbirovima()
    {
        QFETCH(QString, ime);
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1)));
        QVERIFY(f->stavkaUsluge(1, 1, 1, "25", 21));
        frmFakturaUsluge* forma = otvori(ime);
        QVERIFY(forma);
        forma->grdStavke->view()->setFocus();
        QVERIFY(naDokument(forma, "U1"));
        DataGrid* g = forma->grdStavke;
        QCOMPARE(g->column(5)->footerText(), iznos("25.00"));
        QCOMPARE(g->column(8)->footerText(), iznos("5.25"));
        QCOMPARE(g->column(9)->footerText(), iznos("30.25", "0.00"));
        QTest::mouseClick(dugme(forma, "cmdNovi"), Qt::LeftButton);
        pusti();
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(g->column(5)->footerText(), iznos("0"));
        QCOMPARE(g->column(8)->footerText(), iznos("0"));
        QCOMPARE(g->column(9)->footerText(), iznos("0", "0.00"));
        QTest::mouseClick(dugme(forma, "cmdOdustani"), Qt::LeftButton);
        pusti();
    }

    // The plain form's save checks the invoice date whatever holds the
    // focus: a new invoice proposes today's date, which lies outside the
    // working year; a click on "Upis" with the focus in the description
    // stores nothing, names the reason and puts the focus on the date.
    void datumDrugeGodineNaUpisu()
    {
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 10)));
        frmFakturaUsluge* forma = otvori(QStringLiteral("frmFakturaUsluge"));
        QVERIFY(forma);
        QVERIFY(naDokument(forma, "U1"));
        QTest::mouseClick(dugme(forma, "cmdNovi"), Qt::LeftButton);
        pusti();
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QVERIFY(QDate::currentDate().year() != 2024);
        QLineEdit* opis = forma->txtZagl[6];
        QTest::mouseClick(opis, Qt::LeftButton);
        pusti();
        QCOMPARE(fokus(), static_cast<QWidget*>(opis));
        kucaj(QStringLiteral("Servis"));
        const QString brojGlava = f->jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU0"));
        app::statusPanel()->setText(QString());
        QTest::mouseClick(dugme(forma, "cmdUpis"), Qt::LeftButton);
        pusti();
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU0")), brojGlava);
        QCOMPARE(app::statusPanel()->text(), QStringLiteral("Niste u tekućoj godini"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QTRY_COMPARE(fokus(), static_cast<QWidget*>(forma->mskDatum[0]));
        QTest::mouseClick(dugme(forma, "cmdOdustani"), Qt::LeftButton);
        pusti();
    }
};

VRK_TEST_MAIN(TstUslugeCelije)
#include "tst_uslugecelije.moc"

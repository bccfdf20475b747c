// A line typed into a production window's grid without what its table
// cannot store it without (the product of a collective order, a material,
// a cost kind, a norm's product, a composition's article or component),
// driven by keys on both databases (a quantity typed first with the decimal
// comma among them): leaving the line is refused in words
// with the cursor on the cell to fill in, nothing is stored and the line
// keeps what was typed; the code typed there, the line is stored whole.
#include "testsupport/TestMain.h"
#include "ProizvodnjaFixture.h"

#include "core/registry/Forme.h"
#include "core/settings/Konfiguracija.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridSource.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "production/forms/SifraArtikla.h"
#include "production/forms/frmRNalogDan.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;

// The cells typed on a line before it is left: column and text.
using Celije = QList<std::pair<int, QString>>;

class TstStavkaBezSifre : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProizvodnjaFixture> f;
    QPointer<QWidget> w;

    QString broj(const QString& tabela)
    {
        return MojModul::NzTekst(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela));
    }
    static void obradi()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Each key to the widget holding the focus, as a user types.
    static void kucaj(const QString& tekst)
    {
        for (const QChar c : tekst) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    static void taster(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        obradi();
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        bool nema = false;
        if (!(f = test::napraviProizvodnju(dialect, &nema))) {
            if (nema)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the books were not made");
        }
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 1.50, QDate(2025, 3, 1)));
        QVERIFY(f->ulaz(QStringLiteral("03"), 11, 10, 0.50, QDate(2025, 3, 1)));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('0000', 'Razni', 'Bar')"),
                           QStringLiteral("INSERT INTO RezTrosak (RezTrosakID, NazivRezTroska) VALUES (1, 'Rad'), (2, 'Struja')"),
                           // The norm editor lists the products whose tariff is known.
                           QStringLiteral("DELETE FROM Tarife WHERE Tarifa = 'P1'"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa) VALUES ('P1', 21)"),
                           test::ProizvodnjaFixture::artikal(21, "Q", "Kifla"),
                           test::ProizvodnjaFixture::artikal(30, "S", "Paket"),
                           test::ProizvodnjaFixture::artikal(31, "T", "Mali paket"),
                           QStringLiteral("INSERT INTO Sastav (Sifra, Opis) VALUES (30, 'Paket')"),
                           QStringLiteral("INSERT INTO SastavSt (Sifra, SifraSastav, Koeficijent, Kolicina) "
                                          "VALUES (30, 10, 1, 2)")}));
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}}, {{1, 1, 2}}));
        QVERIFY(f->normativ(21, {{10, 0.5, QStringLiteral("03")}}));
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("03");
        production::registrujForme();
    }
    void cleanup()
    {
        delete w.data();
        f.reset();
    }

    // The window, its grid, the cells typed on the new line before it is
    // left (column, text), the message and the table; then the missing
    // code's column and the code.
    void lineWithoutItsCode_data()
    {
        QTest::addColumn<QString>("prozor");
        QTest::addColumn<QString>("mreza");
        QTest::addColumn<Celije>("celije");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("kljuc");
        QTest::addColumn<QString>("sifra");
        using C = Celije;
        QTest::newRow("collective order, product")
            << "frmRNalogZbirni" << "grdProizvodi" << C{{3, "3"}} << "Unesite šifru proizvoda." << "RNalogProizvod" << 0
            << "21";
        QTest::newRow("collective order, material")
            << "frmRNalogZbirni" << "grdStavke" << C{{4, "2"}} << "Unesite šifru materijala." << "RNalog1" << 1 << "11";
        QTest::newRow("work order, cost")
            << "frmRNalog" << "grdRad" << C{{0, "2"}, {3, "2"}} << "Unesite šifru troška." << "RNalogR" << 1 << "2";
        QTest::newRow("norm, product")
            << "frmSastav" << "grdPro" << C{{7, "2"}} << "Unesite šifru proizvoda." << "Normativ" << 1 << "30";
        QTest::newRow("norm, material")
            << "frmSastav" << "grid" << C{{4, "0,5"}} << "Unesite šifru materijala." << "NormativMatSpec" << 0 << "11";
        QTest::newRow("norm, cost")
            << "frmSastav" << "grdRad" << C{{3, "2"}} << "Unesite šifru troška." << "NormativRezSpec" << 0 << "2";
        QTest::newRow("composition, article")
            << "frmSastavRekl" << "grdPro" << C{{4, "Novi"}} << "Unesite šifru artikla." << "Sastav" << 0 << "31";
        QTest::newRow("composition, component")
            << "frmSastavRekl" << "grid" << C{{4, "1"}} << "Unesite šifru artikla sastavnice." << "SastavSt" << 0
            << "11";
    }
    void lineWithoutItsCode()
    {
        QFETCH(QString, prozor);
        QFETCH(QString, mreza);
        QFETCH(Celije, celije);
        QFETCH(QString, poruka);
        QFETCH(QString, tabela);
        QFETCH(int, kljuc);
        QFETCH(QString, sifra);
        // An order of each kind, the collective one with a product and a
        // material line, the single one exploded from its norm.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra, "
                                          "Naruceno, Kolicina) VALUES (1, '0000', '0001/25', '2025-03-10', '03', 'P1', %1, "
                                          "4, 4)")
                               .arg(prozor == u"frmRNalog" ? 20 : 0),
                           QStringLiteral("INSERT INTO RNalogProizvod (RNalogId, Sifra, Naruceno, Kolicina, Cena, ProdCena) "
                                          "VALUES (1, 20, 4, 4, 0, 5)"),
                           QStringLiteral("INSERT INTO RNalog1 (Broj, Sifra, Magacin, ProizvodId, Norma, Kolicina, Cena) "
                                          "VALUES (1, 10, '03', 20, 4, 4, 1.5)"),
                           QStringLiteral("INSERT INTO RNalogR (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos) "
                                          "VALUES (1, 1, 1, 4, 2, 8)")}));
        w = qobject_cast<QWidget*>(app::otvoriFormu(prozor).forma);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
        if (auto* nav = w->findChild<RecordNavigator*>()) {
            auto* b = nav->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
            QVERIFY(b && b->isEnabled());
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(nav->formMode(), int(RecordNavigator::LinesMode));
        }
        auto* g = w->findChild<DataGrid*>(mreza);
        QVERIFY(g && g->model() && g->allowAddNew());
        const QString pre = broj(tabela);
        const int novi = g->model()->rowCount();
        QVERIFY(novi > 0);
        QTableView* v = g->view();
        for (const auto& [kolona, tekst] : celije) {
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(novi, kolona)).center());
            obradi();
            kucaj(tekst);
            taster(Qt::Key_Tab);
        }
        // Up to the line above leaves the new line.
        f->messages.clear();
        taster(Qt::Key_Up);
        QCOMPARE(f->messages.texts(), QStringList{poruka});
        QCOMPARE(broj(tabela), pre);
        QCOMPARE(g->currentRow(), novi);
        QCOMPARE(g->currentColumn(), kljuc);
        ado::Recordset* rs = gridsource::recordsetOf(g->model());
        QVERIFY(rs && rs->editMode() == ado::EditMode::Add);
        const auto [kolona, tekst] = celije.last();
        const QString polje = g->column(kolona)->dataField();
        // A number as typed, a text as typed.
        const auto kao = [](const QVariant& v) {
            bool broj = false;
            const double d = v.toString().toDouble(&broj);
            return broj ? QString::number(d) : v.toString().trimmed();
        };
        // A number as typed with either decimal mark.
        const QString kucano = kao(QString(tekst).replace(u',', u'.'));
        QCOMPARE(kao(rs->value(polje)), kucano);

        // The code typed where the cursor stands; the line is stored whole.
        f->messages.clear();
        kucaj(sifra);
        taster(Qt::Key_Tab);
        taster(Qt::Key_Up);
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(broj(tabela).toInt(), pre.toInt() + 1);
        const QString kod = g->column(kljuc)->dataField();
        QCOMPARE(kao(f->con().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(polje, tabela, kod),
                                     {sifra.toInt()})),
                 kucano);
    }

    // A code that is no item's (letters, a number no item has) typed where
    // a production window takes a product, a material or an article: told
    // in words that name what was typed, the status bar keeping the
    // window's own words, nothing stored, the cell or box keeping the text;
    // Esc gives it up, and its words with it.  Every window that takes such
    // a code, one row each.
    void wrongCodeRefusedWhereTyped_data()
    {
        QTest::addColumn<QString>("prozor");
        QTest::addColumn<QString>("mreza");  // empty: the product box of the order's header
        QTest::addColumn<int>("kolona");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("neispravna");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<bool>("preko");  // over the code of the first stored line, not on a new one
        QTest::newRow("day's orders, product") << "frmRNalogDan" << "grdNalozi" << 3 << "abc"
                                               << "Neispravna šifra proizvoda" << "RNalog WHERE Sifra = 20" << false;
        QTest::newRow("work order, product") << "frmRNalog" << "" << 7 << "abc" << "Ne postoji artikal"
                                             << "RNalog WHERE Sifra = 20" << false;
        QTest::newRow("work order, unknown product") << "frmRNalog" << "" << 7 << "999" << "Ne postoji artikal"
                                                     << "RNalog WHERE Sifra = 20" << false;
        QTest::newRow("collective order, product") << "frmRNalogZbirni" << "grdProizvodi" << 0 << "abc"
                                                   << "Neispravna šifra proizvoda" << "RNalogProizvod" << false;
        QTest::newRow("collective order, unknown product") << "frmRNalogZbirni" << "grdProizvodi" << 0 << "999"
                                                           << "Neispravna šifra proizvoda" << "RNalogProizvod" << false;
        QTest::newRow("collective order, material") << "frmRNalogZbirni" << "grdStavke" << 1 << "9x"
                                                    << "Neispravna šifra materijala" << "RNalog1" << false;
        QTest::newRow("collective order, letters over a product")
            << "frmRNalogZbirni" << "grdProizvodi" << 0 << "x20" << "Neispravna šifra proizvoda"
            << "RNalogProizvod WHERE Sifra = 20" << true;
        QTest::newRow("collective order, letters over a material")
            << "frmRNalogZbirni" << "grdStavke" << 1 << "1o" << "Neispravna šifra materijala"
            << "RNalog1 WHERE Sifra = 10" << true;
        QTest::newRow("norm, product") << "frmSastav" << "grdPro" << 1 << "abc" << "Neispravna šifra proizvoda"
                                       << "Normativ" << false;
        QTest::newRow("norm, material") << "frmSastav" << "grid" << 0 << "99x" << "Neispravna šifra materijala"
                                        << "NormativMatSpec" << false;
        QTest::newRow("norm, unknown material") << "frmSastav" << "grid" << 0 << "999" << "Neispravna šifra materijala"
                                                << "NormativMatSpec" << false;
        QTest::newRow("composition, article") << "frmSastavRekl" << "grdPro" << 0 << "abc" << "Neispravna šifra artikla"
                                              << "Sastav" << false;
        QTest::newRow("composition, component") << "frmSastavRekl" << "grid" << 0 << "999" << "Neispravna šifra artikla"
                                                << "SastavSt" << false;
    }
    void wrongCodeRefusedWhereTyped()
    {
        QFETCH(QString, prozor);
        QFETCH(QString, mreza);
        QFETCH(int, kolona);
        QFETCH(QString, tekst);
        QFETCH(QString, neispravna);
        QFETCH(QString, tabela);
        QFETCH(bool, preko);
        const bool zbirni = prozor == u"frmRNalogZbirni";
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra, "
                                          "Naruceno, Kolicina) VALUES (1, '0000', '0001/25', NULL, '03', 'P1', %1, "
                                          "4, 4)")
                               .arg(zbirni ? 0 : 20),
                           QStringLiteral("INSERT INTO RNalogProizvod (RNalogId, Sifra, Naruceno, Kolicina, Cena, ProdCena) "
                                          "VALUES (1, 20, 4, 4, 0, 5)"),
                           QStringLiteral("INSERT INTO RNalog1 (Broj, Sifra, Magacin, ProizvodId, Norma, Kolicina, Cena) "
                                          "VALUES (1, 10, '03', 20, 4, 4, 1.5)")}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RNalog SET Datum = ?"), {QDate(2025, 3, 10)}));
        w = qobject_cast<QWidget*>(app::otvoriFormu(prozor).forma);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
        const QString pre = broj(tabela);
        f->messages.clear();
        if (mreza.isEmpty()) {
            // The header's product box, the order being changed.
            auto* nav = w->findChild<RecordNavigator*>();
            QVERIFY(nav);
            QTest::mouseClick(nav->findChild<QToolButton*>(QStringLiteral("cmdIzmena")), Qt::LeftButton);
            auto* t = w->findChild<QLineEdit*>(QStringLiteral("txtObvez_%1").arg(kolona));
            QVERIFY(t);
            t->setFocus();
            t->selectAll();
            kucaj(tekst);
            taster(Qt::Key_Tab);
            QCOMPARE(f->messages.texts(), QStringList{production::porukaNeispravneSifre(neispravna, tekst)});
            QCOMPARE(f->status.tekst, neispravna);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t));
            QCOMPARE(t->text(), tekst);
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblArt_0"))->text(), QStringLiteral("Neispravna šifra artikla"));
            // The save with the box not left again: refused the same way.
            f->messages.clear();
            QTest::mouseClick(nav->findChild<QToolButton*>(QStringLiteral("cmdUpis")), Qt::LeftButton);
            QCOMPARE(f->messages.texts().value(0), production::porukaNeispravneSifre(neispravna, tekst));
            QCOMPARE(nav->formMode(), int(RecordNavigator::EntryMode));
            QCOMPARE(broj(tabela), pre);
            // "Odustani" by the mouse, the box still holding the code: the
            // box is left without a message box, which would swallow the
            // click, and the change is given up.
            f->messages.clear();
            QTest::mouseClick(nav->findChild<QToolButton*>(QStringLiteral("cmdOdustani")), Qt::LeftButton);
            QCOMPARE(f->messages.texts(), QStringList{});
            QCOMPARE(nav->formMode(), int(RecordNavigator::BrowseMode));
            QCOMPARE(broj(tabela), pre);
            QCOMPARE(t->text(), QStringLiteral("20"));
            return;
        }
        if (auto* d = qobject_cast<production::frmRNalogDan*>(w.data())) {
            d->txtDatum->setFocus();
            d->txtDatum->selectAll();
            kucaj(QStringLiteral("10.03.2025"));
            taster(Qt::Key_Tab);
            QTest::mouseClick(d->cmdPrikaz, Qt::LeftButton);
        } else if (auto* nav = w->findChild<RecordNavigator*>()) {
            QTest::mouseClick(nav->findChild<QToolButton*>(QStringLiteral("cmdStavke")), Qt::LeftButton);
            QCOMPARE(nav->formMode(), int(RecordNavigator::LinesMode));
        }
        auto* g = w->findChild<DataGrid*>(mreza);
        QVERIFY(g && g->model());
        // A new line where the grid takes one; the order's own row in the
        // day's list.
        const int red = g->allowAddNew() && !preko ? g->model()->rowCount() : 0;
        QTableView* v = g->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
        obradi();
        kucaj(tekst);
        taster(Qt::Key_Tab);
        QCOMPARE(f->messages.texts(), QStringList{production::porukaNeispravneSifre(neispravna, tekst)});
        QCOMPARE(f->status.tekst, neispravna);
        QCOMPARE(broj(tabela), pre);
        // The cell keeps what was typed, to be mended.
        QCOMPARE(g->currentColumn(), kolona);
        MaskedLineEdit* editor = nullptr;
        for (auto* e : v->findChildren<MaskedLineEdit*>())
            if (e->isVisible())
                editor = e;
        QVERIFY2(editor && editor->text() == tekst, editor ? qPrintable(editor->text()) : "no editor");
        if (mreza == u"grid") {
            // Mended to an item's code: its name takes the refusal's place.
            editor->selectAll();
            kucaj(QStringLiteral("11"));
            taster(Qt::Key_Tab);
            QCOMPARE(f->status.tekst, QStringLiteral("Kutija"));
        }
        // Esc gives it up; leaving then stores nothing and says nothing.
        // (A code mended to an item's puts its name on the status bar.)
        f->messages.clear();
        taster(Qt::Key_Escape);
        // Undone, the cell no longer holds what was refused.
        QVERIFY2(!f->status.tekst.startsWith(neispravna), qPrintable(f->status.tekst));
        taster(Qt::Key_Escape);
        QCOMPARE(broj(tabela), pre);
        QVERIFY(test::knjigeSeSlazu(f->con(), QStringLiteral("a wrong code refused")));
    }
};

VRK_TEST_MAIN(TstStavkaBezSifre)
#include "tst_stavkabezsifre.moc"

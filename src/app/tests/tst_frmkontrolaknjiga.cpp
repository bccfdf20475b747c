// "Kontrola knjiga" on a firm-year opened as the program opens it: books
// that agree show "Nema razlika" and no rows; a difference planted by a
// direct write shows as a row of its book, key, both figures and sentence
// once the user checks again; a double click opens the row's order or
// document through the registry; the main window's table tools act on the
// grid, for printing and export.
#include "SesijaGodine.h"
#include "testsupport/KontrolaPosleTesta.h"
#include "testsupport/TestMain.h"
#include "db/Vrednosti.h"

#include "app/kontrola/frmKontrolaKnjiga.h"
#include "core/registry/Forme.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "ui/grid/GridAlat.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using vrk::test::SesijaGodine;

// The name given here must stay equal to the slot's name, so renaming the slot means changing
// both.
VRK_KNJIGE_SE_NE_SLAZU("razlikeURedovima", "plants an order header and a costing that differ, for the window to show");

// Each slot runs once per database dialect, on a session that init opens and cleanup closes. The
// test plants rows by direct SQL, drives the window through its own controls and reads the outcome
// from its recordset, its grid and m_otvoreno.
class TstFrmKontrolaKnjiga : public QObject
{
    Q_OBJECT
    std::unique_ptr<SesijaGodine> m_s;
    // What the registered frmFin and frmRobno were asked to open, in the order of the clicks.
    QStringList m_otvoreno;

    // Prints the statement with the database's error, since a failed QVERIFY around the call would
    // show only the expression.
    bool izvrsi(const QString& sql, const QVariantList& p = {})
    {
        if (m_s->c().execute(sql, p))
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(m_s->c().lastErrorText()));
        return false;
    }

    vrk::app::frmKontrolaKnjiga* otvori()
    {
        // Opened by name through the registry, so init must have called registruj first. The
        // result is null when opening fails or the form is of another type.
        const vrk::app::Ishod i = vrk::app::otvoriFormu(QStringLiteral("frmKontrolaKnjiga"));
        return i.uspeh ? qobject_cast<vrk::app::frmKontrolaKnjiga*>(i.forma) : nullptr;
    }

    void dvoklik(vrk::DataGrid* grid, int red)
    {
        QTableView* v = grid->view();
        // The row counts from 0 and must be scrolled into view, because the clicks go to the
        // centre of its first cell on the viewport, where an item view takes its mouse events. The
        // single click comes first, as it does with a real mouse.
        const QRect r = v->visualRect(v->model()->index(red, 0));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The session stays local until every step has succeeded. A failed check returns early and
        // leaves m_s null, which cleanup allows for.
        auto s = std::make_unique<SesijaGodine>();
        s->db = vrk::test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(s->db);
        QString why;
        QVERIFY2(s->pripremi(&why), qPrintable(why));
        // The current year is opened because the planted rows are dated 10 March of that year.
        QVERIFY2(s->otvori(QString::number(QDate::currentDate().year()), &why), qPrintable(why));
        m_s = std::move(s);
        vrk::app::frmKontrolaKnjiga::registruj();
        // The windows a row opens, as their libraries register them.
        m_otvoreno.clear();
        // The order's number is the third argument for frmFin, and the document's number the
        // fourth for frmRobno.
        vrk::app::registrujFormu(QStringLiteral("frmFin"), [this](const QVariantList& a, bool) {
            m_otvoreno << QStringLiteral("nalog %1").arg(a.value(2).toString());
            return vrk::app::Ishod::ok();
        });
        vrk::app::registrujFormu(QStringLiteral("frmRobno"), [this](const QVariantList& a, bool) {
            m_otvoreno << QStringLiteral("dokument %1").arg(a.value(3).toInt());
            return vrk::app::Ishod::ok();
        });
    }
    void cleanup()
    {
        // The registered lambdas hold this object and are registered afresh for each dialect, so
        // they are taken out again.
        vrk::app::odjaviFormu(QStringLiteral("frmFin"));
        vrk::app::odjaviFormu(QStringLiteral("frmRobno"));
        if (m_s)
            m_s->zatvori();
        m_s.reset();
    }

    void razlikeURedovima()
    {
        // A QPointer turns null if the window is destroyed, which is checked again after the click
        // on cmdProveri.
        QPointer<vrk::app::frmKontrolaKnjiga> f = otvori();
        QVERIFY(f);
        auto* lbl = f->findChild<QLabel*>(QStringLiteral("lblRezultat"));
        auto* grid = f->findChild<vrk::DataGrid*>(QStringLiteral("grid"));
        QVERIFY(lbl && grid);
        // Opening the window already runs the check, with no click needed.
        QCOMPARE(lbl->text(), QStringLiteral("Nema razlika"));
        QCOMPARE(grid->view()->model()->rowCount(), 0);
        // The table menu's print and export act on this grid.
        auto& alat = MojModulGrid::cGrid();
        QVERIFY(alat && alat->grdTabela() == grid);

        // A booked order whose header says 120,00 over lines of 100,00, and
        // a costing posted again to the goods ledger only.
        const QDate dan(QDate::currentDate().year(), 3, 10);
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO PrometBr (Nalog, Vrsta, DatumNaloga, UkupnoDuguje, UkupnoPotrazuje, "
                                      "Saldo, Stavki, Knjizeno) VALUES ('100001', 10, ?, 120, 100, 20, 2, 1)"),
                       {dan}));
        // The two lines balance at 100 debit and 100 credit, so the header's debit of 120 is the
        // only figure of this order that disagrees.
        for (const auto& [rb, konto, d, p] : {std::tuple{1, "5500", "100", "0"}, std::tuple{2, "4890", "0", "100"}})
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje) VALUES "
                                          "('100001', ?, ?, ?, ?, ?)"),
                           {rb, QLatin1String(konto), dan, QLatin1String(d), QLatin1String(p)}));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, Protokol, "
                                      "Knjizeno) VALUES (1, 125, 'K-1', ?, '01', '', 7, 1)"),
                       {dan}));
        // The costing is worth 20 × 3,50 = 70,00 at selling price. The goods ledger row planted
        // below under the same protocol 7 takes in 22 pieces, 22 × 3,50 = 77,00, and the window
        // must report these two values.
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Kolicina, NabCena, Cena) VALUES (1, 1, 1, "
                                      "20, 2.8, 3.5)")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla) VALUES (1, '000001', 'Kafa')")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Knjizeno) "
                                      "VALUES (7, 7, 125, '01', 'K-1', ?, 1)"),
                       {dan}));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                      "NabCena) VALUES (7, 1, '01', 1, 22, 0, 3.5, 2.8)")));

        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("cmdProveri")), Qt::LeftButton);
        QVERIFY(f);
        // Looked up again, so that nothing below rests on the pointer taken before the check ran.
        grid = f->findChild<vrk::DataGrid*>(QStringLiteral("grid"));
        vrk::ado::Recordset* rs = f->razlike();
        QVERIFY(rs);
        // The number of differences is left open, since one planted document may disagree in more
        // than one book. Label, grid and recordset have to show the same count.
        QCOMPARE(lbl->text(), QStringLiteral("Razlika: %1").arg(rs->recordCount()));
        QCOMPARE(grid->view()->model()->rowCount(), int(rs->recordCount()));
        QCOMPARE(grid->column(0)->caption(), QStringLiteral("Knjiga"));
        QCOMPARE(grid->column(2)->caption(), QStringLiteral("Prvi iznos"));
        // The order's row: book, key, both figures and the sentence.
        int nalog = -1, kalkulacija = -1;
        QStringList opisi;
        for (int r = 0; r < rs->recordCount(); ++r) {
            // Recordset positions start at 1 and grid rows at 0. The row kept for the double click
            // is r, which relies on the grid showing the records in recordset order.
            rs->setAbsolutePosition(r + 1);
            const QString opis = rs->value(QStringLiteral("Opis")).toString();
            opisi << opis;
            if (opis == QLatin1String("Nalog 100001: zaglavlje 120,00/100,00 u 2 stavki, stavke 100,00/100,00 u 2")) {
                nalog = r;
                QCOMPARE(rs->value(QStringLiteral("Knjiga")).toString(), QStringLiteral("Nalozi"));
                QCOMPARE(rs->value(QStringLiteral("Kljuc")).toString(), QStringLiteral("nalog 100001"));
                QCOMPARE(MojModul::NzIznos(rs->value(QStringLiteral("Prvi"))), vrk::Money::fromInt(120));
                QCOMPARE(MojModul::NzIznos(rs->value(QStringLiteral("Drugi"))), vrk::Money::fromInt(100));
            }
            if (opis == QStringLiteral("Kalkulacija K-1 (vrsta 125, protokol 7): sada 70,00, proknjiženo 77,00"))
                kalkulacija = r;
        }
        // On failure all sentences found are printed, so a changed wording can be told from a
        // missing difference.
        QVERIFY2(nalog >= 0 && kalkulacija >= 0, qPrintable(opisi.join(u'\n')));

        // A double click opens the row's order, or its document.
        dvoklik(grid, nalog);
        dvoklik(grid, kalkulacija);
        // Both rows must open exactly once and in click order: the order by its number, the
        // costing as document 7 and not by its own Broj, which is 1.
        QCOMPARE(m_otvoreno, (QStringList{QStringLiteral("nalog 100001"), QStringLiteral("dokument 7")}));
        QVERIFY(m_s->poruke.texts().isEmpty());
        // The window is destroyed here, while the session it works on is still open; cleanup
        // closes that session afterwards.
        delete f;
    }
};

VRK_TEST_MAIN(TstFrmKontrolaKnjiga)
#include "tst_frmkontrolaknjiga.moc"

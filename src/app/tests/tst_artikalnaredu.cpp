// The article box over a typed line, in the demo's invoice: a line typed
// (the code, then its quantity and discount),
// its article cell entered again by the mouse and left without changing
// the code (by the mouse, Tab or Enter) keeps the quantity, discount and
// prices typed; the line is stored with them.  Another article's code
// typed over a line's own code glues nothing to it, and once typed in its
// place it is looked up as before.  Walked in the real main window on a
// new demo, with keys and clicks only.
#include "testsupport/TestMain.h"
#include "PrviDanProgram.h"

#include "platform/grid/DataGridColumn.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Recordset.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"

#include <QtCore/QPointer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QToolButton>

class TstArtikalNaRedu : public QObject
{
    Q_OBJECT
    prvidan::Program m_p;
    static void pusti()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // The column under one of these captions; -1 when none.
    static int kolona(vrk::DataGrid* g, const QStringList& natpisi)
    {
        for (int i = 0; i < g->columnCount(); ++i)
            if (g->column(i)->isVisible() && natpisi.contains(g->column(i)->caption().trimmed(), Qt::CaseInsensitive))
                return i;
        return -1;
    }

    static QString celija(vrk::DataGrid* g, int red, int k)
    {
        return g->viewModel()->index(red, k).data().toString().trimmed();
    }

    // A click where the user sees the cell: on whatever lies over it there (the
    // article box stands over its line's code cell while it is shown).
    static bool klikNaMestoCelije(vrk::DataGrid* g, int red, int k)
    {
        QTableView* v = g->view();
        const QModelIndex i = v->model()->index(red, k);
        v->scrollTo(i);
        const QRect r = v->visualRect(i);
        if (!r.isValid())
            return false;
        const QPoint globalno = v->viewport()->mapToGlobal(r.center());
        QWidget* prozor = v->window();
        QWidget* tu = prozor->childAt(prozor->mapFromGlobal(globalno));
        if (!tu)
            return false;
        QTest::mouseClick(tu, Qt::LeftButton, Qt::NoModifier, tu->mapFromGlobal(globalno));
        pusti();
        return true;
    }


    QString poruke() const { return m_p.tekstovi(); }

    // The stored lines of the table, one text per row.
    static QStringList redovi(const QString& sql)
    {
        QStringList out;
        vrk::ado::Recordset rs;
        if (!rs.open(sql, *vrk::db::runState().conBaza))
            return out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fields().count(); ++i)
                r << QString::number(rs.value(i).toDouble(), 'f', 2);
            out << r.join(u'|');
        }
        return out;
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    void articleCellLeftUnchangedKeepsTheLine_data()
    {
        QTest::addColumn<QString>("stavka");
        // The cells typed after the code (caption = value), and the
        // stored line read back: its article id and those cells' columns.
        QTest::addColumn<QStringList>("celije");
        QTest::addColumn<QString>("upit");
        QTest::addColumn<bool>("novi");
        // The lookup gives the invoice's line the customer's discount.
        QTest::newRow("invoice") << "mnuRobno_6" << QStringList{"Kolicina=7", "Rabat=5"}
                                 << "SELECT Sifra, Kolicina, Rabat FROM Racun" << true;
    }
    void articleCellLeftUnchangedKeepsTheLine()
    {
        QFETCH(QString, stavka);
        QFETCH(QStringList, celije);
        QFETCH(QString, upit);
        QFETCH(bool, novi);
        // Two articles more, copies of the first: codes no document of the
        // demo has on its lines yet.
        vrk::ado::Connection& con = *vrk::db::runState().conBaza;
        QStringList polja = vrk::db::catalogColumns(con, QStringLiteral("Artikli"));
        for (const char* kod : {"000091", "000092"}) {
            QStringList izraz;
            for (const QString& p : polja)
                izraz << (p.compare(QLatin1String("Sifra"), Qt::CaseInsensitive) == 0    ? QStringLiteral("(SELECT MAX(Sifra) + 1 FROM Artikli)")
                          : p.compare(QLatin1String("Artikal"), Qt::CaseInsensitive) == 0 ? u'\'' + QLatin1String(kod) + u'\''
                          : p.compare(QLatin1String("Barkod"), Qt::CaseInsensitive) == 0  ? QStringLiteral("NULL")
                                                                                          : p);
            QVERIFY2(con.execute(QStringLiteral("INSERT INTO Artikli (%1) SELECT %2 FROM Artikli WHERE Sifra = 1")
                                     .arg(polja.join(u','), izraz.join(u','))),
                     qPrintable(con.lastErrorText()));
        }
        frmMain* g = Module1::GlavnaForma();
        QAction* a = g->akcija(stavka);
        QVERIFY2(a && a->isEnabled(), qPrintable(stavka));
        a->trigger();
        pusti();
        vrk::RecordNavigator* nav = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                for (vrk::RecordNavigator* n : w->findChildren<vrk::RecordNavigator*>())
                    if (auto* b = n->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
                        !nav && b && b->isVisible() && n->isVisible() && !n->linesGrids().isEmpty())
                        nav = n;
        QVERIFY2(nav, qPrintable(stavka + u' ' + poruke()));
        QWidget* forma = nav;
        while (forma->parentWidget() && !forma->isWindow() && !qobject_cast<QMdiSubWindow*>(forma->parentWidget()))
            forma = forma->parentWidget();
        if (!forma->window()->isActiveWindow()) {
            forma->window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(forma->window()));
        }
        auto dugme = [nav](const char* ime) {
            auto* b = nav->findChild<QToolButton*>(QLatin1String(ime));
            return b && b->isVisible() && b->isEnabled() ? b : nullptr;
        };
        // A document of its own, saved with "Upis"; else the list's last.
        if (QToolButton* nov = novi ? dugme("cmdNovi") : nullptr) {
            QVERIFY(prvidan::klik(nov));
            // An invoice names its customer.
            if (stavka == QLatin1String("mnuRobno_6"))
                QVERIFY(prvidan::zaglavljeFakture(forma, QStringLiteral("000002"),
                                                  QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
            if (QToolButton* upis = dugme("cmdUpis"))
                QVERIFY(prvidan::klik(upis));
            if (nav->formMode() == vrk::RecordNavigator::EntryMode && dugme("cmdOdustani"))
                QVERIFY(prvidan::klik(dugme("cmdOdustani")));
        }
        if (!dugme("cmdStavke") && dugme("cmdPoslednji"))
            QVERIFY(prvidan::klik(dugme("cmdPoslednji")));
        QVERIFY2(dugme("cmdStavke"), qPrintable(stavka + u' ' + poruke()));
        const QStringList pre = redovi(upit);
        m_p.poruke->clear();
        QVERIFY(prvidan::klik(dugme("cmdStavke")));
        QCOMPARE(nav->formMode(), vrk::RecordNavigator::LinesMode);
        auto* grid = prvidan::dete<vrk::DataGrid>(forma, "grdStavke");
        auto* box = prvidan::dete<QLineEdit>(forma, "txtArtikal");
        QVERIFY(grid && box);
        QList<QPair<int, QString>> kucano;
        for (const QString& c : celije) {
            const int k = kolona(grid, {c.section(u'=', 0, 0)});
            QVERIFY2(k > 0, qPrintable(stavka + u' ' + c));
            kucano << qMakePair(k, c.section(u'=', 1));
        }
        const int red = grid->rowCount();
        // An article none of the document's lines has yet: a second line of
        // the same article would be added to the first one.
        QStringList naDokumentu;
        for (int i = 0; i < red; ++i)
            naDokumentu << celija(grid, i, 0);
        QString kod, sifra, drugi, drugaSifra;
        for (const QString& r : redovi(QStringLiteral("SELECT Sifra FROM Artikli ORDER BY Sifra"))) {
            const QString s = QString::number(int(r.toDouble()));
            const QString k = prvidan::jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = ?"), {s}).toString();
            if (naDokumentu.contains(k))
                continue;
            if (kod.isEmpty()) {
                kod = k;
                sifra = s;
            } else if (drugi.isEmpty()) {
                drugi = k;
                drugaSifra = s;
            }
        }
        QVERIFY2(!drugi.isEmpty(), qPrintable(naDokumentu.join(u',')));

        // The line: the code, Enter, then each cell clicked and typed.
        QVERIFY(prvidan::klikCelije(grid, red, 0));
        prvidan::kucaj(kod);
        prvidan::taster(Qt::Key_Return);
        for (const auto& [k, vrednost] : std::as_const(kucano)) {
            QVERIFY2(klikNaMestoCelije(grid, red, k), qPrintable(stavka));
            prvidan::kucaj(vrednost);
        }
        // What the line shows from the first typed cell on.
        const int prva = kucano.first().first;
        auto linija = [&] {
            QStringList c;
            for (int i = prva; i < grid->columnCount(); ++i)
                if (grid->column(i)->isVisible())
                    c << celija(grid, red, i);
            return c.join(u'|');
        };

        // Back into its article cell by the mouse and out again, the code
        // unchanged: by the mouse on a typed cell, by Tab, by Enter.
        QString ocekivana;
        for (const char* izlaz : {"mis", "Tab", "Enter"}) {
            QVERIFY2(klikNaMestoCelije(grid, red, 0), qPrintable(stavka));
            if (ocekivana.isEmpty()) {
                ocekivana = linija();
                for (const auto& [k, vrednost] : std::as_const(kucano))
                    QVERIFY2(celija(grid, red, k).startsWith(vrednost), qPrintable(stavka + u' ' + ocekivana));
            }
            QTRY_VERIFY2(box->isVisible() && box->hasFocus(), qPrintable(stavka + u' ' + izlaz));
            QVERIFY2(box->text().contains(kod), qPrintable(stavka + u' ' + box->text()));
            if (QByteArray(izlaz) == "mis")
                QVERIFY(klikNaMestoCelije(grid, red, prva));
            else
                prvidan::taster(QByteArray(izlaz) == "Tab" ? Qt::Key_Tab : Qt::Key_Return);
            pusti();
            QCOMPARE(linija(), ocekivana);
            QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(stavka + u' ' + izlaz + u' ' + poruke()));
        }
        QVERIFY(prvidan::klik(dugme("cmdStavke")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(stavka + u' ' + poruke()));
        QStringList dodati = redovi(upit);
        for (const QString& r : pre)
            dodati.removeOne(r);
        QStringList zapis{sifra + QStringLiteral(".00")};
        for (const auto& [k, vrednost] : std::as_const(kucano))
            zapis << vrednost + QStringLiteral(".00");
        QCOMPARE(dodati, QStringList{zapis.join(u'|')});

        // Another article's code typed over the stored line's: the first key
        // opens the box with the line's own code, and the code mask takes
        // nothing more, so no code is glued to it.  The code typed in its
        // place after the old one is taken away is looked up: the line
        // takes the other article.
        QVERIFY(prvidan::klik(dugme("cmdStavke")));
        QVERIFY(prvidan::klikCelije(grid, red, 0));
        prvidan::kucaj(drugi);
        QTRY_VERIFY2(box->isVisible() && box->hasFocus(), qPrintable(stavka));
        auto* maska = qobject_cast<vrk::MaskedLineEdit*>(box);
        QVERIFY2(maska, qPrintable(stavka));
        QCOMPARE(maska->clipText(), kod);
        prvidan::taster(Qt::Key_End);
        for (int i = 0; i < kod.size(); ++i)
            prvidan::taster(Qt::Key_Backspace);
        prvidan::kucaj(drugi);
        prvidan::taster(Qt::Key_Return);
        QVERIFY(prvidan::klik(dugme("cmdStavke")));
        dodati = redovi(upit);
        for (const QString& r : pre)
            dodati.removeOne(r);
        QCOMPARE(dodati.size(), 1);
        QCOMPARE(dodati.first().section(u'|', 0, 0), drugaSifra + QStringLiteral(".00"));
    }
};

VRK_TEST_MAIN(TstArtikalNaRedu)
#include "tst_artikalnaredu.moc"

// The article box over a typed line, in every window of the demo with the
// box that runs headless (the invoice, the write-off, the till, both
// costings, the goods documents and the count): a line typed (the code,
// then its quantity and, in the invoice, discount), its article cell
// entered again by the mouse and left without changing the code (by the
// mouse, Tab or Enter) keeps the quantity, discount and prices typed; the
// line is stored with them.  Another article's code typed over a line's
// own code glues nothing to it under the code mask, and once typed in its
// place it is looked up as before.  Walked in the real main window on a
// new demo, with keys and clicks only.
#include "testsupport/TestMain.h"
#include "Ekran1366.h"
#include "ProzoriSaStavkama.h"

#include "platform/grid/DataGridColumn.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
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

    // The stored lines of the table, one text per row; amounts (a
    // write-off's quantity is one) read as the numbers they are.
    static QStringList redovi(const QString& sql)
    {
        QStringList out;
        vrk::ado::Recordset rs;
        if (!rs.open(sql, *vrk::db::runState().conBaza))
            return out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fields().count(); ++i)
                r << QString::number(MojModul::NzBroj(rs.value(i)), 'f', 2);
            out << r.join(u'|');
        }
        return out;
    }

public:
    // The users' screen: the till's window is wider than the headless default.
    static void initMain() { vrk::test::ekran1366x768(); }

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
        QTest::addColumn<bool>("novi");
        // The lookup gives the invoice's line the customer's discount.
        QTest::newRow("invoice") << "mnuRobno_6" << QStringList{"Kolicina=7", "Rabat=5"} << true;
        QTest::newRow("write-off") << "mnuRobDok_4" << QStringList{"Kolicina=7"} << true;
        // The till refuses more than its stock.
        QTest::newRow("till") << "mnuMP_3" << QStringList{"Kolicina=1"} << true;
        QTest::newRow("retail costing") << "mnuMP_0" << QStringList{"Kolicina=7"} << true;
        QTest::newRow("wholesale costing") << "mnuRobno_0" << QStringList{"Kolicina=7"} << true;
        QTest::newRow("goods input") << "mnuRobD_0" << QStringList{"Kolicina=7"} << true;
        QTest::newRow("count") << "mnuRobPopis_1" << QStringList{"Kolicina=7"} << true;
    }
    void articleCellLeftUnchangedKeepsTheLine()
    {
        QFETCH(QString, stavka);
        QFETCH(QStringList, celije);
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
        // The navigator of the window's documents and their lines: one with
        // "Stavke", or one whose lines grid takes lines as the documents
        // are browsed (the count).
        vrk::RecordNavigator* nav = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                for (vrk::RecordNavigator* n : w->findChildren<vrk::RecordNavigator*>())
                    if (auto* b = n->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
                        !nav && b && b->isVisible() && n->isVisible() && !n->linesGrids().isEmpty())
                        nav = n;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !nav)
                for (vrk::RecordNavigator* n : w->findChildren<vrk::RecordNavigator*>())
                    if (!nav && n->isVisible() && !prozorisastavkama::stavke(n).isEmpty())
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
            // Elsewhere what a new header needs, typed where the window left
            // it empty: the demo's customer, also a supplier, and the
            // supplier's invoice number.
            const QList<QPair<QString, QString>> zaglavlje{{QStringLiteral("Partner"), QStringLiteral("000002")},
                                                           {QStringLiteral("BrFakture"), QStringLiteral("1")}};
            if (stavka != QLatin1String("mnuRobno_6"))
                for (const auto& [polje, vrednost] : zaglavlje)
                    for (QLineEdit* e : forma->findChildren<QLineEdit*>())
                        if (e->property("DataField").toString() == polje && e->isVisible() && e->isEnabled()
                            && !e->isReadOnly() && QString(e->text()).remove(u'0').trimmed().isEmpty())
                            prozorisastavkama::upisiPolje(e, vrednost);
            for (int i = 0; i < 2 && nav->formMode() == vrk::RecordNavigator::EntryMode; ++i)
                if (QToolButton* upis = dugme("cmdUpis"))
                    QVERIFY(prvidan::klik(upis));
            if (nav->formMode() == vrk::RecordNavigator::EntryMode && dugme("cmdOdustani"))
                QVERIFY(prvidan::klik(dugme("cmdOdustani")));
        }
        const auto* stavkeDugme = nav->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        const bool saStavkama = stavkeDugme && stavkeDugme->isVisible();
        if (saStavkama && !dugme("cmdStavke") && dugme("cmdPoslednji"))
            QVERIFY(prvidan::klik(dugme("cmdPoslednji")));
        QVERIFY2(!saStavkama || dugme("cmdStavke"), qPrintable(stavka + u' ' + poruke()));
        m_p.poruke->clear();
        // Into the lines by "Stavke"; out of them by "Stavke" again, or,
        // where the lines are typed as the document is browsed, by Down
        // onto the row below, which writes the line.
        auto otvoriStavke = [&] {
            if (!saStavkama)
                return true;
            return prvidan::klik(dugme("cmdStavke")) && nav->formMode() == vrk::RecordNavigator::LinesMode;
        };
        QVERIFY(otvoriStavke());
        auto* grid = prvidan::dete<vrk::DataGrid>(forma, "grdStavke");
        auto* box = prvidan::dete<QLineEdit>(forma, "txtArtikal");
        QVERIFY(grid && box);
        auto zatvoriStavke = [&] {
            if (saStavkama)
                return prvidan::klik(dugme("cmdStavke"));
            if (box->isVisible() && box->hasFocus())
                prvidan::taster(Qt::Key_Return);
            grid->view()->setFocus();
            prvidan::taster(Qt::Key_Down);
            pusti();
            return true;
        };
        QList<QPair<int, QString>> kucano;
        // The stored line read back from the lines' own table: its article
        // id and the typed cells' columns.
        QStringList kolone{QStringLiteral("Sifra")};
        for (const QString& c : celije) {
            const int k = kolona(grid, {c.section(u'=', 0, 0)});
            QVERIFY2(k > 0, qPrintable(stavka + u' ' + c));
            kucano << qMakePair(k, c.section(u'=', 1));
            kolone << grid->column(k)->dataField();
        }
        const QString tabela = prozorisastavkama::tabelaStavki(grid);
        QVERIFY2(!tabela.isEmpty(), qPrintable(stavka));
        const QString upit = QStringLiteral("SELECT %1 FROM %2").arg(kolone.join(u','), tabela);
        const QStringList pre = redovi(upit);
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
        QVERIFY(zatvoriStavke());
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
        // takes the other article.  The till's box takes no code mask: the
        // glue this part guards against is the mask's.
        if (!qobject_cast<vrk::MaskedLineEdit*>(box))
            return;
        QVERIFY(otvoriStavke());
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
        QVERIFY(zatvoriStavke());
        dodati = redovi(upit);
        for (const QString& r : pre)
            dodati.removeOne(r);
        QCOMPARE(dodati.size(), 1);
        QCOMPARE(dodati.first().section(u'|', 0, 0), drugaSifra + QStringLiteral(".00"));
    }
};

VRK_TEST_MAIN(TstArtikalNaRedu)
#include "tst_artikalnaredu.moc"

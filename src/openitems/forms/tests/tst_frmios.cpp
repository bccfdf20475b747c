// "Otvorene stavke" driven as a user drives it: Enter on the open invoices
// until the payment is reached, then "&Upis", "Odustani", "&Ponisti", a line
// deleted from the chosen list or the close box.
#include "testsupport/TestMain.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "openitems/forms/OpenItemsForme.h"
#include "openitems/forms/frmIOS.h"
#include "testsupport/OdseceniNatpisi.h"
#include "openitems/engine/IosForme.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/StatusPanelZaTest.h"

#include "platform/core/FormatMarks.h"

#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <functional>

using namespace vrk;
using namespace vrk::openitems;

namespace {

Money m(const char* s) { return *Money::parse(QString::fromLatin1(s)); }

// "60.00" in the program's decimal mark.
QString iznos(const char* s) { return QString::fromLatin1(s).replace(u'.', FormatMarks::defaults().decimal); }

struct Racun
{
    const char* dokument;
    const char* iznos;
    QDate datum;
    QDate valuta;
};

std::unique_ptr<ado::Recordset> otvorene(const QList<Racun>& racuni)
{
    auto rs = std::make_unique<ado::Recordset>();
    rs->appendField(QStringLiteral("Dokument"), 202, 30);
    rs->appendField(QStringLiteral("Iznos"), 6);
    rs->appendField(QStringLiteral("Datum"), 7);
    rs->appendField(QStringLiteral("Valuta"), 7);
    rs->open();
    for (const Racun& r : racuni) {
        rs->addNew();
        rs->setValue(QStringLiteral("Dokument"), QString::fromLatin1(r.dokument));
        rs->setValue(QStringLiteral("Iznos"), QVariant::fromValue(m(r.iznos)));
        rs->setValue(QStringLiteral("Datum"), r.datum);
        rs->setValue(QStringLiteral("Valuta"), r.valuta);
        // a row held in memory only
        (void)rs->update();
    }
    rs->moveFirst();
    return rs;
}

const QList<Racun> kAbc{{"A", "60", QDate(2024, 1, 5), QDate(2024, 2, 5)},
                        {"B", "30", QDate(2024, 1, 10), QDate(2024, 2, 10)},
                        {"C", "50", QDate(2024, 1, 20), QDate(2024, 2, 20)}};

// The chosen lines as "Dokument Iznos/Status Valuta".
QStringList linije(ado::Recordset* rs)
{
    QStringList l;
    if (!rs)
        return l;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        l << QStringLiteral("%1 %2/%3 %4")
                 .arg(rs->value(QStringLiteral("Dokument")).toString(),
                      rs->value(QStringLiteral("Iznos")).value<Money>().toString(2),
                      rs->value(QStringLiteral("Status")).toString(),
                      rs->value(QStringLiteral("Valuta")).toDate().toString(QStringLiteral("dd.MM")));
    return l;
}

void enter(frmIOS& f) { QTest::keyClick(f.grdIOS->view(), Qt::Key_Return); }

QStringList natpisi(frmIOS& f)
{
    return {f.lblIznos[0]->text(), f.lblIznos[1]->text(), f.lblIznos[2]->text()};
}

} // namespace

class TstFrmIos : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ScriptedMessageService> m_poruke;
    test::StatusPanelZaTest m_panel;

    // Runs the dialog on the list, the steps once it shows.
    std::unique_ptr<ado::Recordset> pokreni(frmIOS& f, Money uplata, ado::Recordset* rs,
                                            std::function<void()> koraci, bool* prikazan = nullptr)
    {
        QTimer::singleShot(0, &f, [&f, koraci, prikazan] {
            if (!QTest::qWaitFor([&f] { return f.isVisible(); }, 2000))
                return;
            if (prikazan)
                *prikazan = true;
            koraci();
            // A failed step leaves no dialog waiting.
            if (f.isVisible())
                f.done(QDialog::Rejected);
        });
        return f.IOS(uplata, rs);
    }

private slots:
    void init()
    {
        m_poruke = std::make_unique<test::ScriptedMessageService>();
        MessageService::install(m_poruke.get());
        app::statusPanel() = &m_panel;
    }
    void cleanup()
    {
        app::statusPanel() = nullptr;
        MessageService::install(nullptr);
        m_poruke.reset();
    }

    // The example: the third invoice reaches the payment and receives only
    // what is left of it; the labels keep the whole sum and show the excess.
    void primerSaVisakom()
    {
        auto rs = otvorene(kAbc);
        frmIOS f;
        QStringList natpis;
        bool upis = false, crveno = false, ponisti = false;
        auto izbor = pokreni(f, m("100"), rs.get(), [&] {
            QCOMPARE(natpisi(f), (QStringList{iznos("100.00"), iznos("0.00"), iznos("100.00")}));
            QVERIFY(!f.cmdOk->isEnabled());
            QVERIFY(!f.cmdPonisti->isEnabled());
            QVERIFY(f.grdUplate->isHidden());
            enter(f);
            QVERIFY(f.cmdPonisti->isEnabled());
            QVERIFY(!f.grdUplate->isHidden());
            QCOMPARE(natpisi(f), (QStringList{iznos("100.00"), iznos("60.00"), iznos("40.00")}));
            enter(f);
            enter(f);
            natpis = natpisi(f);
            upis = f.cmdOk->isEnabled();
            crveno = f.lblIznos[2]->styleSheet().contains(QStringLiteral("red"));
            ponisti = f.cmdPonisti->isEnabled();
            QCOMPARE(f.grdIOS->selectedRows(), (QList<int>{0, 1, 2}));
            QVERIFY(!f.cmdSelekt->isEnabled());
            f.cmdOk->click();
        });
        QCOMPARE(natpis, (QStringList{iznos("100.00"), iznos("140.00"), iznos("-40.00")}));
        QVERIFY(upis);
        QVERIFY(crveno);
        QVERIFY(ponisti);
        QCOMPARE(linije(izbor.get()),
                 (QStringList{QStringLiteral("A 60.00/1 05.02"), QStringLiteral("B 30.00/1 10.02"),
                              QStringLiteral("C 10.00/3 20.02")}));
        QVERIFY(m_panel.tekst.startsWith(QStringLiteral("Pritisnite ENTER za zatvaranje otvorenih racuna")));
        QVERIFY(m_poruke->shown().isEmpty());
        // The caller's list keeps its rows and values.
        QCOMPARE(rs->recordCount(), 3);
    }

    // The open invoices and, once one is taken, the payments beside them:
    // every column's caption shows whole.
    void captionsShowWhole()
    {
        auto rs = otvorene(kAbc);
        frmIOS f;
        QStringList odseceni;
        bool prikazan = false;
        pokreni(f, m("100"), rs.get(), [&] {
            odseceni << test::odseceniNatpisiProzora(&f);
            enter(f);
            QVERIFY(f.grdUplate->isVisible());
            odseceni << test::odseceniNatpisiProzora(&f);
        }, &prikazan);
        QVERIFY(prikazan);
        QVERIFY2(odseceni.isEmpty(), qPrintable(odseceni.join(u'\n')));
    }

    // Reached exactly: the last one keeps its amount with status 3, and a
    // further Enter changes nothing; Enter twice on one invoice is one line.
    void tacnoDostignuto()
    {
        auto rs = otvorene(kAbc);
        frmIOS f;
        auto izbor = pokreni(f, m("90"), rs.get(), [&] {
            enter(f);
            f.grdIOS->setCurrentRow(0);
            enter(f);
            QCOMPARE(natpisi(f).value(1), iznos("60.00"));
            enter(f);
            QCOMPARE(natpisi(f), (QStringList{iznos("90.00"), iznos("90.00"), iznos("0.00")}));
            QVERIFY(f.cmdOk->isEnabled());
            enter(f);
            QCOMPARE(natpisi(f).value(1), iznos("90.00"));
            f.cmdOk->click();
        });
        QCOMPARE(linije(izbor.get()),
                 (QStringList{QStringLiteral("A 60.00/1 05.02"), QStringLiteral("B 30.00/3 10.02")}));
    }

    // "Odustani" with two lines asks; yes keeps them with the remainder
    // line dated by the current invoice, no returns nothing.  One line goes
    // without a question; the close box keeps it, without a remainder.
    void odustaniIZatvaranje_data()
    {
        QTest::addColumn<int>("izabrati");
        QTest::addColumn<QString>("kako");
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<bool>("pitanje");
        QTest::addColumn<QStringList>("ocekivano");
        QTest::newRow("two, yes") << 2 << "Odustani" << int(MsgYes) << true
                                  << QStringList{"A 60.00/1 05.02", "B 30.00/1 10.02", "xxxxx 10.00/0 20.01"};
        QTest::newRow("two, no") << 2 << "Odustani" << int(MsgNo) << true << QStringList{};
        QTest::newRow("two, Esc") << 2 << "Esc" << int(MsgYes) << true
                                  << QStringList{"A 60.00/1 05.02", "B 30.00/1 10.02", "xxxxx 10.00/0 20.01"};
        QTest::newRow("one, Odustani") << 1 << "Odustani" << int(MsgYes) << false << QStringList{};
        QTest::newRow("one, close box") << 1 << "close" << int(MsgYes) << false << QStringList{"A 60.00/1 05.02"};
        QTest::newRow("two, close box") << 2 << "close" << int(MsgYes) << false
                                        << QStringList{"A 60.00/1 05.02", "B 30.00/1 10.02", "xxxxx 10.00/0 20.01"};
        QTest::newRow("none, close box") << 0 << "close" << int(MsgYes) << false << QStringList{};
    }
    void odustaniIZatvaranje()
    {
        QFETCH(int, izabrati);
        QFETCH(QString, kako);
        QFETCH(int, odgovor);
        QFETCH(bool, pitanje);
        QFETCH(QStringList, ocekivano);
        auto rs = otvorene(kAbc);
        frmIOS f;
        m_poruke->answer(odgovor);
        auto izbor = pokreni(f, m("100"), rs.get(), [&] {
            for (int i = 0; i < izabrati; ++i)
                enter(f);
            if (kako == QLatin1String("Odustani"))
                f.cmdCancel->click();
            else if (kako == QLatin1String("Esc"))
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
        });
        QCOMPARE(linije(izbor.get()), ocekivano);
        QCOMPARE(m_poruke->shown().size(), pitanje ? 1 : 0);
        if (pitanje) {
            QCOMPARE(m_poruke->texts().value(0), QStringLiteral("Zatvaranje selektovanih računa"));
            QCOMPARE(m_poruke->titles().value(0), QStringLiteral("IOS"));
        }
    }

    // Taking a line back, by "&Ponisti" or by deleting it in the chosen
    // list: the total, the rest and the labels follow, the reaching line
    // gets its whole amount back, "&Upis" goes off and the invoice is no
    // longer marked; choosing it again reaches the payment again.
    void ponistiIBrisanje_data()
    {
        QTest::addColumn<bool>("ponisti");
        QTest::newRow("Ponisti") << true;
        QTest::newRow("deleted in the list") << false;
    }
    void ponistiIBrisanje()
    {
        QFETCH(bool, ponisti);
        auto rs = otvorene(kAbc);
        frmIOS f;
        auto izbor = pokreni(f, m("100"), rs.get(), [&] {
            enter(f);
            enter(f);
            enter(f);
            QVERIFY(f.cmdOk->isEnabled());
            if (ponisti) {
                f.cmdPonisti->click();
            } else {
                f.grdUplate->setCurrentRow(2);
                QVERIFY(f.grdUplate->deleteCurrentRow());
            }
            QCOMPARE(natpisi(f), (QStringList{iznos("100.00"), iznos("90.00"), iznos("10.00")}));
            QVERIFY(!f.cmdOk->isEnabled());
            QVERIFY(!f.lblIznos[2]->styleSheet().contains(QStringLiteral("red")));
            QCOMPARE(f.grdIOS->selectedRows(), (QList<int>{0, 1}));
            // The first line away too: B alone.
            f.grdUplate->setCurrentRow(0);
            QVERIFY(f.grdUplate->deleteCurrentRow());
            QCOMPARE(natpisi(f), (QStringList{iznos("100.00"), iznos("30.00"), iznos("70.00")}));
            QCOMPARE(f.grdIOS->selectedRows(), (QList<int>{1}));
            f.grdIOS->setCurrentRow(2);
            enter(f);
            f.grdIOS->setCurrentRow(0);
            enter(f);
            QCOMPARE(natpisi(f), (QStringList{iznos("100.00"), iznos("140.00"), iznos("-40.00")}));
            QVERIFY(f.cmdOk->isEnabled());
            f.cmdOk->click();
        });
        QCOMPARE(linije(izbor.get()),
                 (QStringList{QStringLiteral("B 30.00/1 10.02"), QStringLiteral("C 50.00/1 20.02"),
                              QStringLiteral("A 20.00/3 05.02")}));
    }

    // A payment of 0 shows nothing; a negative one lets nothing be chosen.
    void nulaINegativno()
    {
        auto rs = otvorene(kAbc);
        {
            frmIOS f;
            bool prikazan = false;
            QVERIFY(!pokreni(f, Money(), rs.get(), [&] { f.close(); }, &prikazan));
            QVERIFY(!prikazan);
        }
        frmIOS f;
        auto izbor = pokreni(f, m("-20"), rs.get(), [&] {
            enter(f);
            QVERIFY(f.grdUplate->isHidden());
            f.close();
        });
        QVERIFY(!izbor);
    }

    // Numbers that agree in their first 15 characters stay two invoices;
    // the invoice of the payment's own amount is current at the start.
    void dugiBrojeviIPocetak()
    {
        auto rs = otvorene({{"FAKTURA-2024-000001", "40", QDate(2024, 3, 1), QDate(2024, 4, 1)},
                            {"FAKTURA-2024-000002", "70", QDate(2024, 3, 2), QDate(2024, 4, 2)}});
        frmIOS f;
        auto izbor = pokreni(f, m("70"), rs.get(), [&] {
            QCOMPARE(f.grdIOS->currentRow(), 1);
            f.grdIOS->setCurrentRow(0);
            enter(f);
            enter(f);
            f.cmdOk->click();
        });
        QCOMPARE(linije(izbor.get()), (QStringList{QStringLiteral("FAKTURA-2024-000001 40.00/1 01.04"),
                                                   QStringLiteral("FAKTURA-2024-000002 30.00/3 02.04")}));
    }

    // The engine's forms open the dialog by its registry name with the
    // payment and both lists by address.
    void krozRegistar()
    {
        registrujForme();
        auto rs = otvorene(kAbc);
        QTimer::singleShot(0, [] {
            frmIOS* f = nullptr;
            QTRY_VERIFY((f = qobject_cast<frmIOS*>(QApplication::activeModalWidget())));
            enter(*f);
            f->grdIOS->setCurrentRow(2);
            enter(*f);
            f->cmdOk->click();
        });
        std::unique_ptr<ado::Recordset> izbor = iosForme()->IOS(m("55"), rs.get());
        QCOMPARE(linije(izbor.get()),
                 (QStringList{QStringLiteral("A 55.00/3 05.02")}));
        postaviIosForme(nullptr);
        app::odjaviFormu(QStringLiteral("frmIOS.IOS"));
    }
};

VRK_TEST_MAIN(TstFrmIos)
#include "tst_frmios.moc"

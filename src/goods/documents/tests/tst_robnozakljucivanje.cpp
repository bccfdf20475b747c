// Closing a goods document's line entry on both databases: the amount
// checks against the header, the stock rebuild, the operator, the tariff
// refresh and the posted flag, all or nothing.
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "core/session/PravaKorisnika.h"
#include "core/session/clsUser.h"
#include "core/settings/Opcije.h"
#include "db/SchemaUpgrade.h"
#include "goods/GoodsServices.h"
#include "goods/documents/frmRobno.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Recordset.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>
#include <QtCore/QPointer>

using namespace vrk;
using goods::frmRobno;

namespace {

const QString kNeuspeh = QStringLiteral("Ažuriranje stanja lagera nije uspelo");

QVariant iznos(const char* tekst)
{
    return tekst ? QVariant(QString::fromLatin1(tekst)) : QVariant();
}

} // namespace

class TstRobnoZakljucivanje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

    bool dokument(int protokol, int promena, const QString& objekat, const QVariant& fakturni, const QVariant& pdv,
                  const QVariant& pdv2)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, "
                                               "Partner, Iznos, IznosPDV, IznosPDV2, Knjizeno) "
                                               "VALUES (?, ?, ?, ?, ?, ?, '000001', ?, ?, ?, 0)"),
                                {protokol, protokol, promena, objekat, QStringLiteral("D-%1").arg(protokol),
                                 QDate(2024, 3, 5), fakturni, pdv, pdv2});
    }
    // A line at one price, or at its selling price `prodajna` over the
    // purchase price `cena` where given.
    bool stavka(int protokol, int rb, const QString& objekat, int sifra, double ulaz, double izlaz, const QString& cena,
                double stopa, const QString& tarifa = QStringLiteral("P1"), const QString& prodajna = QString())
    {
        const QString prodaja = prodajna.isEmpty() ? cena : prodajna;
        return f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                               "Cena, NabCena, ProdCena, Rabat, Stopa, Tarifa, Porez) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 1)"),
                                {protokol, rb, objekat, sifra, ulaz, izlaz, prodaja, cena, prodaja, stopa, tarifa});
    }
    bool obnovi(const QString& objekat)
    {
        goods::clsRobno r;
        r.setKonekcija(&f->con());
        r.setObjekat(objekat);
        return r.AzurirajLager(0, true);
    }
    frmRobno* otvori(qint32 protokol)
    {
        auto* w = new frmRobno;
        qint16 prom = 0;
        qint32 tip = 0;
        QString broj;
        if (!w->Prikaz(prom, tip, broj, protokol)) {
            return nullptr;
        }
        return w;
    }
    int knjizeno(int protokol)
    {
        return f->broj(QStringLiteral("SELECT Knjizeno FROM Robno WHERE Protokol = ?"), {protokol});
    }
    QStringList stanjeIStavke()
    {
        return f->snimak({QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje")});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(215, 'I', 1),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa) VALUES ('P1', 21)"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa) VALUES ('P2', 7)")}));
        app::opcije().PdvAktivan = true;
    }
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmRobno*>(w))
                delete w;
        f.reset();
    }

    // One input line of one unit at the price given and the rate given:
    // the line's VAT and amount against the header's VAT and invoice
    // amount.  A difference of exactly half a unit passes; every warning
    // still lets the document close.
    void provere_data()
    {
        QTest::addColumn<bool>("pdvAktivan");
        QTest::addColumn<QVariant>("pdv");
        QTest::addColumn<QVariant>("pdv2");
        QTest::addColumn<QVariant>("fakturni");
        QTest::addColumn<QString>("cena");
        QTest::addColumn<double>("stopa");
        QTest::addColumn<QStringList>("poruke");
        QTest::addColumn<bool>("zakljucen");
        const QString pdvRazlika = QStringLiteral("Iznos unetog PDV-a : 100,00\ni PDV po stavkama: 100,51\n se ne slaže. "
                                                  "Proverite stavke pa kad se ovi iznosi slože knjižite dokument");
        QTest::newRow("PDV 100,50 prolazi")
            << true << iznos("100") << iznos("0") << iznos("603") << "502.5" << 20.0 << QStringList() << true;
        QTest::newRow("PDV 100,51 upozorava")
            << true << iznos("100") << iznos("0") << iznos("603.06") << "502.55" << 20.0 << QStringList{pdvRazlika}
            << true;
        QTest::newRow("iznos 999,50 prolazi")
            << true << iznos("199.9") << iznos("0") << iznos("1000") << "799.6" << 25.0 << QStringList() << true;
        QTest::newRow("iznos 999,49 upozorava")
            << true << iznos("199.9") << iznos("0") << iznos("1000") << "799.592" << 25.0
            << QStringList{QStringLiteral("Fakturni iznos :1.000,00\n\nse ne poklapa sa unetim stavkama :999,49\n"
                                          "Razlika je :0,51. Proverite stavke pa tek onda pustite knjiženje.")}
            << true;
        QTest::newRow("bez nizeg PDV nema provere PDV")
            << true << iznos("100") << iznos(nullptr) << iznos("603.06") << "502.55" << 20.0 << QStringList() << true;
        QTest::newRow("PDV 0 bez provera")
            << true << iznos("0") << iznos("0") << iznos("1") << "502.55" << 20.0 << QStringList() << true;
        QTest::newRow("van sistema PDV bez provera")
            << false << iznos("100") << iznos("0") << iznos("1") << "502.55" << 20.0 << QStringList() << true;
        QTest::newRow("bez fakturnog iznosa ne zakljucuje")
            << true << iznos("100") << iznos("0") << iznos(nullptr) << "502.5" << 20.0 << QStringList{kNeuspeh}
            << false;
    }
    void provere()
    {
        QFETCH(bool, pdvAktivan);
        QFETCH(QVariant, pdv);
        QFETCH(QVariant, pdv2);
        QFETCH(QVariant, fakturni);
        QFETCH(QString, cena);
        QFETCH(double, stopa);
        QFETCH(QStringList, poruke);
        QFETCH(bool, zakljucen);
        app::opcije().PdvAktivan = pdvAktivan;
        QVERIFY(dokument(10, 107, QStringLiteral("01"), fakturni, pdv, pdv2));
        QVERIFY(stavka(10, 1, QStringLiteral("01"), 1, 1, 0, cena, stopa, QStringLiteral("P2")));
        frmRobno* w = otvori(10);
        QVERIFY(w);
        QCOMPARE(w->mProtokol, 10);
        f->messages.clear();
        w->ZakljuciDokument();
        QCOMPARE(f->messages.texts(), poruke);
        QCOMPARE(knjizeno(10) != 0, zakljucen);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1).section(u'/', 0, 0),
                 zakljucen ? QStringLiteral("1.0000") : QStringLiteral("null"));
        // The refresh keeps the rate a line has, on both databases.
        QCOMPARE(f->broj(QStringLiteral("SELECT Stopa FROM RobnoStavke WHERE Protokol = 10")), int(stopa));
        QVERIFY(w->rs1 && w->rs1->isOpen());
        QCOMPARE(w->rs1->recordCount(), 1);
    }

    // The window closed with its lines open, "Da" at the question: the
    // lines it stored stay, their stock follows them, and the document is
    // left unclosed; "Ne" keeps the window and changes nothing.
    void izlazIzStavkiObnavljaZalihe()
    {
        QVERIFY(dokument(10, 107, QStringLiteral("01"), iznos("12.1"), iznos("2.1"), iznos("0")));
        frmRobno* w = otvori(10);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QVERIFY(stavke);
        QTest::mouseClick(stavke, Qt::LeftButton, {}, stavke->rect().center());
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        // The line as the grid writes it on its way down.
        QVERIFY(stavka(10, 1, QStringLiteral("01"), 1, 1, 0, QStringLiteral("10"), 21));
        const QStringList pre = stanjeIStavke();
        f->messages.clear();
        f->messages.answer(MsgNo);
        w->close();
        QVERIFY(w->isVisible());
        QCOMPARE(stanjeIStavke(), pre);
        QPointer<frmRobno> p = w;
        f->messages.answer(MsgYes);
        w->close();
        QTRY_VERIFY(!p || !p->isVisible());
        QCOMPARE(f->messages.texts().size(), 2);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1).section(u'/', 0, 0), QStringLiteral("1.0000"));
        QCOMPARE(knjizeno(10), 0);
    }

    // A line entered under another location moves to the document's: both
    // locations' stock is rebuilt, and the lines get the operator.
    void premestanjeLokacije()
    {
        app::napraviCUser(7);
        QVERIFY(dokument(1, 107, QStringLiteral("02"), iznos("10"), iznos("0"), iznos("0")));
        QVERIFY(stavka(1, 1, QStringLiteral("02"), 1, 4, 0, QStringLiteral("2"), 21));
        QVERIFY(obnovi(QStringLiteral("02")) && f->knjigaTrgovine(1));
        QVERIFY(dokument(2, 107, QStringLiteral("01"), iznos("10"), iznos("0"), iznos("0")));
        QVERIFY(stavka(2, 1, QStringLiteral("02"), 1, 3, 0, QStringLiteral("5"), 21));
        QVERIFY(stavka(2, 2, QStringLiteral("01"), 2, 1, 0, QStringLiteral("6"), 21));
        QVERIFY(obnovi(QStringLiteral("02")));
        QCOMPARE(f->stanje(QStringLiteral("02"), 1), QStringLiteral("7.0000/23.0000/23.0000"));

        frmRobno* w = otvori(2);
        QVERIFY(w);
        w->ZakljuciDokument();
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = 2 AND Objekat = '01'")), 2);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("3.0000/15.0000/15.0000"));
        QCOMPARE(f->stanje(QStringLiteral("01"), 2), QStringLiteral("1.0000/6.0000/6.0000"));
        QCOMPARE(f->stanje(QStringLiteral("02"), 1), QStringLiteral("4.0000/8.0000/8.0000"));
        // An input sets the stock prices from its lines.
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("5.0000"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = 2 AND Operater = 7")), 2);
        QVERIFY(knjizeno(2) != 0);
    }

    // A failure in the last step takes back the location fix-up, the
    // rebuild, the operator and the tariffs: nothing is posted.
    void neuspehVracaSve()
    {
        app::napraviCUser(7);
        QVERIFY(dokument(1, 107, QStringLiteral("01"), iznos("10"), iznos("0"), iznos("0")));
        QVERIFY(stavka(1, 1, QStringLiteral("01"), 1, 5, 0, QStringLiteral("2"), 21));
        QVERIFY(obnovi(QStringLiteral("01")));
        QVERIFY(dokument(2, 107, QStringLiteral("01"), iznos("10"), iznos("0"), iznos("0")));
        // Its line typed at a warehouse that keeps no trade book, for the
        // closing to move.
        QVERIFY(stavka(2, 1, QStringLiteral("905"), 1, 3, 0, QStringLiteral("5"), 0, QStringLiteral("XX")));
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Tarife RENAME COLUMN ZbirnaStopa TO Stopa1")}));
        const QStringList pre = stanjeIStavke();

        frmRobno* w = otvori(2);
        QVERIFY(w);
        w->ZakljuciDokument();
        QCOMPARE(f->messages.texts(), QStringList{kNeuspeh});
        QCOMPARE(stanjeIStavke(), pre);
        QCOMPARE(knjizeno(2), 0);
        // The form still works on its connection afterwards.
        QVERIFY(w->rs1 && w->rs1->isOpen());
        QCOMPARE(w->rs1->recordCount(), 1);
    }

    // A posted document whose lines are opened, changed and closed again is
    // posted anew: the stock is what a rebuild gives, an item taken out of
    // the document loses the stock it had from it, and the header shows
    // the posted flag at once.
    void izmenaZakljucenog_data()
    {
        QTest::addColumn<bool>("knjizen");
        QTest::addColumn<bool>("drugiArtikal");
        QTest::newRow("zakljucen, kolicina") << true << false;
        QTest::newRow("otvoren, kolicina") << false << false;
        QTest::newRow("zakljucen, drugi artikal") << true << true;
    }
    void izmenaZakljucenog()
    {
        QFETCH(bool, knjizen);
        QFETCH(bool, drugiArtikal);
        app::opcije().Zabrana = false;
        app::opcije().PdvAktivan = false;
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([](const QString&, int) { return true; });
        QVERIFY(dokument(20, 107, QStringLiteral("01"), iznos("50"), iznos("0"), iznos("0")));
        QVERIFY(stavka(20, 1, QStringLiteral("01"), 1, 5, 0, QStringLiteral("10"), 21));
        QVERIFY(obnovi(QStringLiteral("01")));
        if (knjizen)
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET Knjizeno = -1 WHERE Protokol = 20")}));
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("5.0000/50.0000/50.0000"));

        frmRobno* w = otvori(20);
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QVERIFY(w->rs1->isOpen() && w->rs1->recordCount() == 1);
        w->rs1->moveFirst();
        w->rs1->setValue(QStringLiteral("Ulaz"), 8);
        if (drugiArtikal)
            w->rs1->setValue(QStringLiteral("Sifra"), 2);
        QVERIFY(w->rs1->update());
        w->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));

        const int sifra = drugiArtikal ? 2 : 1;
        QCOMPARE(f->stanje(QStringLiteral("01"), sifra), QStringLiteral("8.0000/80.0000/80.0000"));
        if (drugiArtikal)
            QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("0.0000/0.0000/0.0000"));
        const QStringList poPromeni = f->snimak({QStringLiteral("Stanje")});
        QVERIFY(obnovi(QStringLiteral("01")));
        QCOMPARE(f->snimak({QStringLiteral("Stanje")}), poPromeni);
        QVERIFY(knjizeno(20) != 0);
        QVERIFY(w->rs0->value(QStringLiteral("Knjizeno")).toInt() != 0);
    }

    // The stock's prices come from the latest dated input: an undated one
    // is older than any, on both databases.  Both bring the item into the
    // warehouse at its one selling price, 10, bought in at 4 and at 9.
    void nedatiranUlaz()
    {
        QVERIFY(dokument(30, 107, QStringLiteral("01"), iznos("0"), iznos("0"), iznos("0")));
        QVERIFY(stavka(30, 1, QStringLiteral("01"), 1, 2, 0, QStringLiteral("4"), 21, QStringLiteral("P1"), QStringLiteral("10")));
        QVERIFY(dokument(31, 107, QStringLiteral("01"), iznos("0"), iznos("0"), iznos("0")));
        QVERIFY(stavka(31, 1, QStringLiteral("01"), 1, 1, 0, QStringLiteral("9"), 21, QStringLiteral("P1"), QStringLiteral("10")));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET Datum = NULL WHERE Protokol = 31")}));
        QVERIFY(obnovi(QStringLiteral("01")));
        QCOMPARE(f->stanje(QStringLiteral("01"), 1).section(u'/', 0, 0), QStringLiteral("3.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("4.0000"));
    }

    // No lines: no warning, no stock, not posted.
    void bezStavki()
    {
        QVERIFY(dokument(3, 107, QStringLiteral("01"), iznos("1000"), iznos("100"), iznos("0")));
        frmRobno* w = otvori(3);
        QVERIFY(w);
        w->ZakljuciDokument();
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(knjizeno(3), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Stanje")), 0);
    }

    // The line tariffs come from the items; the rate from the tariff only
    // where a line has none, on both databases.  An item whose
    // tariff is unknown keeps the line's rate.
    void osvezavanjeTarifa()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Tarifa = 'P9' WHERE Sifra = 2")}));
        QVERIFY(dokument(4, 215, QStringLiteral("01"), iznos("0"), iznos("0"), iznos("0")));
        QVERIFY(stavka(4, 1, QStringLiteral("01"), 1, 0, 1, QStringLiteral("1"), 0, QStringLiteral("XX")));
        QVERIFY(stavka(4, 2, QStringLiteral("01"), 1, 0, 1, QStringLiteral("1"), 7, QStringLiteral("XX")));
        QVERIFY(stavka(4, 3, QStringLiteral("01"), 2, 0, 1, QStringLiteral("1"), 5, QStringLiteral("XX")));
        frmRobno* w = otvori(4);
        QVERIFY(w);
        QVERIFY(w->OsveziTarife());
        QVERIFY(!w->rs1->isOpen());
        const auto red = [this](int rb) {
            return f->con()
                       .scalar(QStringLiteral("SELECT Tarifa FROM RobnoStavke WHERE Protokol = 4 AND RedBroj = ?"), {rb})
                       .toString()
                   + u'/'
                   + QString::number(f->broj(
                       QStringLiteral("SELECT Stopa FROM RobnoStavke WHERE Protokol = 4 AND RedBroj = ?"), {rb}));
        };
        QCOMPARE(red(1), QStringLiteral("P1/21"));
        QCOMPARE(red(2), QStringLiteral("P1/7"));
        QCOMPARE(red(3), QStringLiteral("P9/5"));
    }

    // A database made before the posted flag and the work order gets both
    // at its upgrade, its documents not posted; until then the closing
    // rebuilds the stock without marking anything.
    void starijaBaza()
    {
        QVERIFY(dokument(5, 107, QStringLiteral("01"), iznos("0"), iznos("0"), iznos("0")));
        QVERIFY(stavka(5, 1, QStringLiteral("01"), 1, 2, 0, QStringLiteral("3"), 21));
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Robno DROP COLUMN Knjizeno"),
                           QStringLiteral("ALTER TABLE Robno DROP COLUMN RNalog")}));
        frmRobno* w = otvori(5);
        QVERIFY(w);
        QVERIFY(!w->bImaKnjizeno);
        w->ZakljuciDokument();
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(f->stanje(QStringLiteral("01"), 1).section(u'/', 0, 0), QStringLiteral("2.0000"));
        delete w;

        db::SchemaUpgrade up(f->con());
        for (const db::UpgradeStep& s : goods::goodsUpgradeSteps())
            up.add(s);
        QVERIFY(up.run());
        const QStringList k = f->kolone(QStringLiteral("Robno"));
        QVERIFY(k.contains(QStringLiteral("RNalog"), Qt::CaseInsensitive));
        QVERIFY(k.contains(QStringLiteral("Knjizeno"), Qt::CaseInsensitive));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Knjizeno FROM Robno WHERE Protokol = 5")), QStringLiteral("0.0000"));
    }
};

VRK_TEST_MAIN(TstRobnoZakljucivanje)
#include "tst_robnozakljucivanje.moc"

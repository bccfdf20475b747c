// Line entry on the goods document form, headless on both databases: the
// article code box, the prices proposed and required, the stock check of an
// output, line numbers, a second line of one article, and the grid's keys.
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "goods/posting/clsRobno.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "goods/documents/frmRobno.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

using namespace vrk;
using goods::frmRobno;

namespace {

using Status = test::StatusPanelZaTest;

// Codes the item form was opened with.
QStringList g_artikli;

} // namespace

class TstFrmRobnoStavke : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    Status m_status;

    bool dokument(int protokol, int promena, const QVariant& stopaPdv = QVariant())
    {
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, "
                                               "Partner, Iznos, IznosPDV, TipuPDV, StopaPDV) "
                                               "VALUES (?, ?, ?, '01', ?, ?, '000001', 0, 0, 2, ?)"),
                                {protokol, protokol, promena, QStringLiteral("D-%1").arg(protokol),
                                 QDate(2024, 3, 5), stopaPdv});
    }
    bool stavka(int protokol, int rb, int sifra, double ulaz, double izlaz, double nabCena = 0)
    {
        return f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, "
                                               "Izlaz, Cena, ProdCena, NabCena, Porez, Stopa) "
                                               "VALUES (?, ?, '01', ?, ?, ?, ?, ?, ?, 1, 21)"),
                                {protokol, rb, sifra, ulaz, izlaz, nabCena, nabCena, nabCena});
    }
    // Stock of location 01 bought in at 7 by an earlier input, the stock
    // row as that input's posting left it.  The line's price is the one the
    // location keeps its stock at: the selling price, or at a location kept
    // at purchase prices the purchase price.
    bool zalihe(int sifra, double kolicina, double cena = 9)
    {
        const int p = 900 + sifra;
        const bool nabavne = f->broj(QStringLiteral("SELECT COALESCE(TipCene, 0) FROM Objekat WHERE Objekat = '01'")) == 1;
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, "
                                               "Partner) VALUES (?, ?, 125, '01', ?, ?, '000001')"),
                                {p, p, QStringLiteral("Z-%1").arg(p), QDate(2024, 3, 1)})
               && f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, "
                                                  "Izlaz, Cena, ProdCena, NabCena, Porez, Stopa) "
                                                  "VALUES (?, 1, '01', ?, ?, 0, ?, ?, 7, 1, 21)"),
                                   {p, sifra, kolicina, nabavne ? 7.0 : cena, cena})
               && f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena, Vrednost, "
                                                  "NabavnaVrednost) VALUES ('01', ?, ?, ?, 7, ?, ?)"),
                                   {sifra, kolicina, cena, kolicina * cena, kolicina * 7});
    }
    // The lines closed: the location's stock rebuilt from them, as the
    // closing of the document's lines rebuilds it.
    bool zakljuciStavke()
    {
        goods::clsRobno r;
        r.setKonekcija(&f->con());
        r.setObjekat(QStringLiteral("01"));
        return r.AzurirajLager(0, false);
    }
    // The form on the document, its lines open for entry.
    frmRobno* otvori(qint16 promena, qint32 protokol)
    {
        auto* w = new frmRobno;
        QString broj;
        qint32 tip = 0;
        if (!w->Prikaz(promena, tip, broj, protokol))
            return nullptr;
        return zaUnos(w) ? w : nullptr;
    }
    // The lines open for entry as the navigator opens them: the line table
    // joined with the items, written back line by line, the item object at
    // the document's location and date.  (Read again here where the form
    // has read its lines only for showing them.)
    static bool zaUnos(frmRobno* w)
    {
        const qint32 protokol = w->rs0->value(QStringLiteral("Protokol")).toInt();
        if (w->rs1->lockType() != ado::LockType::Optimistic) {
            const QString upit = QStringLiteral(
                "SELECT RobnoStavke.*, Artikli.Artikal AS Artikal, Artikli.Barkod, Artikli.NazivArtikla AS Naziv, "
                "Artikli.Jm FROM RobnoStavke LEFT JOIN Artikli ON RobnoStavke.Sifra = Artikli.Sifra "
                "WHERE RobnoStavke.Protokol = %1").arg(protokol);
            w->rs1->close();
            w->rs1->setUpdateResync(ado::ResyncAll);
            if (!w->rs1->open(upit + QStringLiteral(" ORDER BY RobnoStavke.RedBroj"), *w->conRobno,
                              ado::CursorType::Static, ado::LockType::Optimistic)) {
                qWarning("%s", qPrintable(w->rs1->lastError().description));
                return false;
            }
            w->rs1->setUniqueTable(QStringLiteral("RobnoStavke"));
            w->rs1->setResyncCommand(upit + QStringLiteral(" AND RobnoStavke.Protokol = ? AND RobnoStavke.RedBroj = ?"));
        }
        master::clsArtikal* a = master::napraviCArtikal();
        if (!a) {
            qWarning("no item object");
            return false;
        }
        a->setObjekat(w->rs0->value(QStringLiteral("Objekat")).toString());
        a->mDod = w->rs0->value(QStringLiteral("Datum")).toDate();
        w->grdStavke->setAllowAddNew(true);
        w->grdStavke->setAllowUpdate(true);
        return true;
    }
    static QLineEdit* kodBox(frmRobno* w) { return w->findChild<QLineEdit*>(QStringLiteral("txtArtikal")); }
    // A new line whose article is typed into the code box and accepted.
    static bool novaStavka(frmRobno* w, const QString& kod)
    {
        DataGrid* g = w->grdStavke;
        g->setCurrentRow(g->rowCount());
        if (!g->isNewRowCurrent())
            return false;
        bool odustani = false;
        w->grdStavke_BeforeColEdit(0, kod.at(0).unicode(), &odustani);
        QLineEdit* txt = kodBox(w);
        if (!odustani || !txt || !txt->isVisible())
            return false;
        // Typed as the user types it: through the code mask.
        if (auto* m = qobject_cast<MaskedLineEdit*>(txt))
            m->setValue(kod);
        else
            txt->setText(kod);
        return w->txtArtikal_Validate();
    }
    static QVariant celija(frmRobno* w, int kolona) { return w->grdStavke->column(kolona)->value(); }
    static QVariant celija(frmRobno* w, const char* polje)
    {
        return w->grdStavke->column(QLatin1String(polje))->value();
    }
    static Money novac(const QVariant& v) { return MojModul::ZaokruziIznos(v, 4); }
    // Types a value into a cell of the current line, as the grid stores it.
    static bool upisi(frmRobno* w, int kolona, const QVariant& v)
    {
        DataGridColumn* c = w->grdStavke->column(kolona);
        const bool zakljucana = c->isLocked();
        c->setLocked(false);
        w->grdStavke->setCurrentColumn(kolona);
        const bool ok = c->setValue(v);
        c->setLocked(zakljucana);
        return ok;
    }
    static void lokacijaNabavnihCena(test::PostingFixture& f)
    {
        QVERIFY(f.con().execute(QStringLiteral("UPDATE Objekat SET TipCene = 1 WHERE Objekat = '01'")));
    }
    QVariant baza(const QString& sql, const QVariantList& p = {}) { return f->con().scalar(sql, p); }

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
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(101, 'U', 1), test::PostingFixture::vrsta(201, 'I', 1),
                           QStringLiteral("DELETE FROM Tarife WHERE Tarifa IN ('T21', 'T0')"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa) VALUES ('T21', 21)"),
                           QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa) VALUES ('T0', 0)"),
                           QStringLiteral("UPDATE Artikli SET Tarifa = 'T21', Barkod = '12345678' WHERE Sifra = 1"),
                           QStringLiteral("UPDATE Artikli SET Tarifa = 'T0' WHERE Sifra = 2")}));
        master::oslobodiCArtikal();
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::prava().PravoNabavneCene = true;
        app::opcije().PdvAktivan = true;
        app::konfiguracija().ArtikalBarkodSifra = 0;
        app::konfiguracija().Barkod = false;
        app::statusPanel() = &m_status;
        m_status.tekst.clear();
        g_artikli.clear();
        for (const QString& ime : {QStringLiteral("frmArtikli"), QStringLiteral("frmArtikliLite")})
            app::registrujFormu(ime, [](const QVariantList& a, bool) {
                g_artikli << a.value(0).toString();
                return app::Ishod();
            });
    }
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmRobno*>(w))
                delete w;
        master::oslobodiCArtikal();
        app::odjaviFormu(QStringLiteral("frmArtikli"));
        app::odjaviFormu(QStringLiteral("frmArtikliLite"));
        app::prava() = app::PravaKorisnika{};
        app::statusPanel() = nullptr;
        app::konfiguracija().ArtikalBarkodSifra = 0;
        app::konfiguracija().Barkod = false;
        f.reset();
    }

    // The code typed over the new line's article cell and left with Tab:
    // the line gets the item, its keys, the proposed prices, tariff and
    // VAT, the stock shows in the quantity footer, and the grid goes on to
    // the quantity.
    void kodArtiklaPopunjavaStavku()
    {
        QVERIFY(dokument(1, 101));
        QVERIFY(zalihe(1, 4, 9));
        frmRobno* w = otvori(101, 1);
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        DataGrid* g = w->grdStavke;
        g->setFocus();
        g->setCurrentRow(g->rowCount());
        QTest::keyClick(g->view(), Qt::Key_1);
        QLineEdit* txt = kodBox(w);
        QVERIFY(txt && txt->isVisible() && txt->hasFocus());
        QTest::keyClick(txt, Qt::Key_Tab);
        QCOMPARE(celija(w, "Sifra").toInt(), 1);
        QCOMPARE(celija(w, "Protokol").toInt(), 1);
        QCOMPARE(celija(w, "RedBroj").toInt(), 1);
        QCOMPARE(celija(w, "Objekat").toString(), QStringLiteral("01"));
        QCOMPARE(celija(w, "Tarifa").toString(), QStringLiteral("T21"));
        QCOMPARE(celija(w, "Porez").toInt(), 2);
        QCOMPARE(celija(w, w->iKolStopa).toDouble(), 21.0);
        QCOMPARE(novac(celija(w, w->iKolProdCena)), Money::fromInt(9));
        QCOMPARE(g->column(w->iKolKolicina)->footerText(), QStringLiteral("4"));
        QCOMPARE(m_status.text(), QStringLiteral("Zalihe 4"));
        QTRY_COMPARE(g->currentColumn(), w->iKolKolicina);
        QVERIFY(g->view()->hasFocus());
    }

    // A written line takes another article through the code box and keeps
    // its number.
    void drugiArtikalNaStavci()
    {
        QVERIFY(dokument(1, 101));
        QVERIFY(stavka(1, 5, 2, 1, 0, 5));
        frmRobno* w = otvori(101, 1);
        QVERIFY(w);
        DataGrid* g = w->grdStavke;
        g->setCurrentRow(0);
        g->setCurrentColumn(0);
        QTest::keyClick(g->view(), Qt::Key_1);
        auto* txt = qobject_cast<MaskedLineEdit*>(kodBox(w));
        QVERIFY(txt && txt->isVisible());
        QCOMPARE(txt->value(), QStringLiteral("2")); // the line's code to correct
        txt->setValue(QStringLiteral("1"));
        QVERIFY(w->txtArtikal_Validate());
        QCOMPARE(celija(w, "Sifra").toInt(), 1);
        QCOMPARE(celija(w, "RedBroj").toInt(), 5);
        QVERIFY(upisi(w, w->iKolProdCena, 5));
        QVERIFY(g->commitRow());
        QCOMPARE(baza(QStringLiteral("SELECT Sifra FROM RobnoStavke WHERE Protokol = 1 AND RedBroj = 5")).toInt(), 1);
        QCOMPARE(baza(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")).toInt(), 1);
    }

    // A rate fixed on the header replaces an article's own rate unless the
    // article is free of VAT; without one each article keeps its own.
    void stopaDokumenta_data()
    {
        QTest::addColumn<QVariant>("zaglavlje");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<double>("stopa");
        QTest::newRow("21 % uz stopu 10") << QVariant(10) << QStringLiteral("1") << 10.0;
        QTest::newRow("0 % uz stopu 10") << QVariant(10) << QStringLiteral("2") << 0.0;
        QTest::newRow("bez stope dokumenta") << QVariant() << QStringLiteral("1") << 21.0;
    }
    void stopaDokumenta()
    {
        QFETCH(QVariant, zaglavlje);
        QFETCH(QString, kod);
        QFETCH(double, stopa);
        QVERIFY(dokument(1, 101, zaglavlje));
        frmRobno* w = otvori(101, 1);
        QVERIFY(w);
        QVERIFY(novaStavka(w, kod));
        QCOMPARE(celija(w, w->iKolStopa).toDouble(), stopa);
    }

    // An output article without a stock row at the location.
    void izlazBezStanja()
    {
        QVERIFY(dokument(1, 201));
        frmRobno* w = otvori(201, 1);
        QVERIFY(w);
        QVERIFY(novaStavka(w, QStringLiteral("2")));
        QCOMPARE(m_status.text(), QStringLiteral("Ne postoji ulaz za ovaj artikal"));
        QVERIFY(novac(celija(w, w->iKolCena)).isZero());
        QVERIFY(novac(celija(w, w->iKolProdCena)).isZero());
        QCOMPARE(celija(w, w->iKolRabat).toDouble(), 0.0);
        QCOMPARE(w->grdStavke->column(w->iKolKolicina)->footerText(), QStringLiteral("0"));
    }

    // A code the lookup refuses keeps the focus in the box; a long barcode
    // opens the new article's entry at once, anything else asks first.
    void pogresnaSifra_data()
    {
        QTest::addColumn<int>("nacin");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<QStringList>("artikli");
        QTest::addColumn<bool>("pitanje");
        QTest::newRow("barkod od 8") << 1 << QStringLiteral("99999999") << 0 << QStringList{"+99999999"} << false;
        QTest::newRow("barkod od 7, ne") << 1 << QStringLiteral("9999999") << int(MsgNo) << QStringList{} << true;
        QTest::newRow("sifra, da") << 0 << QStringLiteral("77") << int(MsgYes) << QStringList{"+++"} << true;
    }
    void pogresnaSifra()
    {
        QFETCH(int, nacin);
        QFETCH(QString, kod);
        QFETCH(int, odgovor);
        QFETCH(QStringList, artikli);
        QFETCH(bool, pitanje);
        test::ScriptedMessageService poruke;
        if (odgovor)
            poruke.answer(odgovor);
        app::konfiguracija().ArtikalBarkodSifra = qint16(nacin);
        QVERIFY(dokument(1, 101));
        frmRobno* w = otvori(101, 1);
        QVERIFY(w);
        QVERIFY(!novaStavka(w, kod));
        QCOMPARE(g_artikli, artikli);
        QCOMPARE(poruke.texts().contains(QStringLiteral(
                     "Pogrešna šifra, da li želite unos novog artikla (za prikaz šifarnika pritisnite (F3))")),
                 pitanje);
        QCOMPARE(m_status.text(),
                 QStringLiteral("Artikal koji ste uneli ne postoji u šifarniku unesite potrebne podatke za ovaj artikal"));
        QVERIFY(kodBox(w)->isVisible());
        QCOMPARE(w->rs1->recordCount(), 0);
    }

    // An output at a purchase-price location takes no more than the stock
    // on a new line; a line already written may change.
    void zaliheIzlaza()
    {
        lokacijaNabavnihCena(*f);
        QVERIFY(dokument(1, 201));
        QVERIFY(zalihe(1, 4));
        frmRobno* w = otvori(201, 1);
        QVERIFY(w);
        QVERIFY(novaStavka(w, QStringLiteral("1")));
        QVERIFY(!upisi(w, w->iKolKolicina, 5));
        QCOMPARE(m_status.text(), QStringLiteral("Nemate dovoljno na zalihama, zalihe su 4"));
        QVERIFY(upisi(w, w->iKolKolicina, 4));
        QVERIFY(upisi(w, w->iKolProdCena, 9));
        QVERIFY2(w->grdStavke->commitRow(), qPrintable(w->rs1->lastError().description + m_status.text()));
        QCOMPARE(baza(QStringLiteral("SELECT Izlaz FROM RobnoStavke WHERE Protokol = 1")).toDouble(), 4.0);
        w->grdStavke->setCurrentRow(0);
        QVERIFY(upisi(w, w->iKolKolicina, 6));
        QVERIFY2(w->grdStavke->commitRow(), qPrintable(w->rs1->lastError().description + m_status.text()));
        QCOMPARE(baza(QStringLiteral("SELECT Izlaz FROM RobnoStavke WHERE Protokol = 1")).toDouble(), 6.0);
        QVERIFY(zakljuciStavke());
    }

    // A write-off or a return to the supplier typed by keys: the line takes
    // its goods off the location whichever sign the quantity is typed with,
    // and a write-off is proposed at the location's own purchase price (7),
    // not the item's last invoice price (5) nor an average over every
    // location (another bought it in at 20); the posting then takes the
    // stock down at that price.
    void otpisIPovratSkidajuSaZaliha_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("otkucano");
        QTest::addColumn<QString>("nabavna");
        // A purchase price typed over the proposal (0: none).
        QTest::addColumn<double>("preko");
        QTest::newRow("otpis 2") << 128 << QStringLiteral("2") << QStringLiteral("7.0000") << 0.0;
        QTest::newRow("otpis -2") << 128 << QStringLiteral("-2") << QStringLiteral("7.0000") << 0.0;
        // A write-off takes the location's own average whatever is typed.
        QTest::newRow("otpis, nabavna otkucana") << 128 << QStringLiteral("2") << QStringLiteral("7.0000") << 1.0;
        QTest::newRow("povrat 2") << 129 << QStringLiteral("2") << QStringLiteral("5.0000") << 0.0;
        QTest::newRow("povrat -2") << 129 << QStringLiteral("-2") << QStringLiteral("5.0000") << 0.0;
    }
    void otpisIPovratSkidajuSaZaliha()
    {
        QFETCH(int, promena);
        QFETCH(QString, otkucano);
        QFETCH(QString, nabavna);
        QFETCH(double, preko);
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(promena, 'U', 1),
                           QStringLiteral("UPDATE Artikli SET NabCena = 5 WHERE Sifra = 1"),
                           // The same item bought in dearer at another location.
                           QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, "
                                          "Partner) VALUES (950, 950, 125, '905', 'Z-950', '2024-03-02', '000001')"),
                           QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                          "Cena, ProdCena, NabCena, Porez, Stopa) "
                                          "VALUES (950, 1, '905', 1, 10, 0, 30, 30, 20, 1, 21)")}));
        QVERIFY(dokument(1, promena));
        QVERIFY(zalihe(1, 10, 9));
        frmRobno* w = otvori(qint16(promena), 1);
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        DataGrid* g = w->grdStavke;
        g->setFocus();
        g->setCurrentRow(g->rowCount());
        QTest::keyClick(g->view(), Qt::Key_1);
        QLineEdit* txt = kodBox(w);
        QVERIFY(txt && txt->isVisible() && txt->hasFocus());
        QTest::keyClick(txt, Qt::Key_Tab);
        QTRY_COMPARE(g->currentColumn(), w->iKolKolicina);
        QCOMPARE(novac(celija(w, w->iKolNabCena)).toString(), nabavna);
        QVERIFY(upisi(w, w->iKolKolicina, otkucano.toDouble()));
        if (preko != 0)
            QVERIFY(upisi(w, w->iKolNabCena, preko));
        // A selling price typed over the location's: the goods still leave
        // the stock at the price the location holds them at (9).
        QVERIFY(upisi(w, w->iKolProdCena, 12));
        QVERIFY2(g->commitRow(), qPrintable(w->rs1->lastError().description + m_status.text()));
        QCOMPARE(m_status.text(), QStringLiteral("%1 skida robu sa zaliha po ceni objekta 01: 9,00")
                                      .arg(promena == 128 ? QStringLiteral("Otpis") : QStringLiteral("Povrat")));
        QCOMPARE(novac(baza(QStringLiteral("SELECT Cena FROM RobnoStavke WHERE Protokol = 1"))), Money::fromInt(9));
        QCOMPARE(baza(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = 1")).toInt(), 1);
        QCOMPARE(baza(QStringLiteral("SELECT Ulaz FROM RobnoStavke WHERE Protokol = 1")).toDouble(), -2.0);
        QCOMPARE(novac(baza(QStringLiteral("SELECT NabCena FROM RobnoStavke WHERE Protokol = 1"))).toString(), nabavna);
        QVERIFY(zakljuciStavke());
        QCOMPARE(baza(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = 1")).toDouble(), 8.0);
        QCOMPARE(novac(baza(QStringLiteral("SELECT Vrednost FROM Stanje WHERE Objekat = '01' AND Sifra = 1"))),
                 Money::fromInt(72));

        // A storno's line gives the goods back: a price changed on it keeps
        // its positive quantity.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RobnoStavke SET Ulaz = 2 WHERE Protokol = 1")));
        w->rs1->requery();
        w->grdStavke->setCurrentRow(0);
        QVERIFY(upisi(w, w->iKolProdCena, 11));
        QVERIFY2(g->commitRow(), qPrintable(w->rs1->lastError().description + m_status.text()));
        QCOMPARE(baza(QStringLiteral("SELECT Ulaz FROM RobnoStavke WHERE Protokol = 1")).toDouble(), 2.0);
        // And back at the location's own price, the one its stock holds.
        QVERIFY(upisi(w, w->iKolProdCena, 9));
        QVERIFY2(g->commitRow(), qPrintable(w->rs1->lastError().description + m_status.text()));
        QCOMPARE(baza(QStringLiteral("SELECT Ulaz FROM RobnoStavke WHERE Protokol = 1")).toDouble(), 2.0);
        QVERIFY(zakljuciStavke());
    }

    // Input at a purchase-price location: the price carries the line's
    // dependent costs per unit; a quantity needs a purchase price.
    void cenaUlaza_data()
    {
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<double>("nabavna");
        QTest::addColumn<double>("zavisni");
        QTest::addColumn<QString>("cena"); // empty: refused
        QTest::newRow("5 po 10 uz 2,50") << 5.0 << 10.0 << 2.5 << QStringLiteral("10.5000");
        QTest::newRow("bez kolicine") << 0.0 << 10.0 << 2.5 << QStringLiteral("10.0000");
        QTest::newRow("bez nabavne cene") << 5.0 << 0.0 << 0.0 << QString();
        QTest::newRow("ni kolicine ni cene") << 0.0 << 0.0 << 0.0 << QStringLiteral("0.0000");
    }
    void cenaUlaza()
    {
        QFETCH(double, kolicina);
        QFETCH(double, nabavna);
        QFETCH(double, zavisni);
        QFETCH(QString, cena);
        test::ScriptedMessageService poruke;
        lokacijaNabavnihCena(*f);
        QVERIFY(dokument(1, 101));
        frmRobno* w = otvori(101, 1);
        QVERIFY(w);
        QVERIFY(novaStavka(w, QStringLiteral("1")));
        QVERIFY(upisi(w, w->iKolKolicina, kolicina));
        QVERIFY(upisi(w, w->iKolNabCena, nabavna));
        QVERIFY(upisi(w, w->iKolIznosUlaz, zavisni));
        QCOMPARE(w->grdStavke->commitRow(), !cena.isEmpty());
        if (cena.isEmpty()) {
            QCOMPARE(w->grdStavke->currentColumn(), w->iKolNabCena);
            QTRY_COMPARE(poruke.texts(), QStringList{QStringLiteral("Nepravilan unos\nMorate uneti nabavnu cenu")});
            QCOMPARE(baza(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")).toInt(), 0);
            QVERIFY(w->grdStavke->isRowChanged()); // the line stays as typed
            return;
        }
        QCOMPARE(novac(baza(QStringLiteral("SELECT Cena FROM RobnoStavke WHERE Protokol = 1"))).toString(), cena);
    }

    // At a selling-price location a quantity needs a selling price, which
    // becomes the line's price.
    void prodajnaCena()
    {
        test::ScriptedMessageService poruke;
        QVERIFY(dokument(1, 101));
        frmRobno* w = otvori(101, 1);
        QVERIFY(w);
        QVERIFY(novaStavka(w, QStringLiteral("2")));
        QVERIFY(upisi(w, w->iKolKolicina, 2));
        QVERIFY(upisi(w, w->iKolProdCena, 0));
        QVERIFY(!w->grdStavke->commitRow());
        QCOMPARE(m_status.text(), QStringLiteral("Morate uneti prodajnu cenu"));
        QCOMPARE(w->grdStavke->currentColumn(), w->iKolProdCena);
        QVERIFY(upisi(w, w->iKolProdCena, 12));
        QVERIFY(w->grdStavke->commitRow());
        QCOMPARE(novac(baza(QStringLiteral("SELECT Cena FROM RobnoStavke WHERE Protokol = 1"))), Money::fromInt(12));
    }

    // An output typed at a location kept at selling prices, sold at 10 what
    // the location holds at 8: the line takes the goods off at 8 and keeps
    // 10 as its selling price, and the stock left is its quantity at 8.
    void izlazPoCeniObjekta()
    {
        QVERIFY(dokument(1, 201));
        QVERIFY(zalihe(1, 10, 8));
        frmRobno* w = otvori(201, 1);
        QVERIFY(w);
        QVERIFY(novaStavka(w, QStringLiteral("1")));
        QVERIFY(upisi(w, w->iKolKolicina, 4));
        QVERIFY(upisi(w, w->iKolProdCena, 10));
        QVERIFY2(w->grdStavke->commitRow(), qPrintable(w->rs1->lastError().description + m_status.text()));
        QCOMPARE(m_status.text(), QStringLiteral("Izlaz skida robu sa zaliha po ceni objekta 01: 8,00"));
        QCOMPARE(novac(baza(QStringLiteral("SELECT Cena FROM RobnoStavke WHERE Protokol = 1"))), Money::fromInt(8));
        QCOMPARE(novac(baza(QStringLiteral("SELECT ProdCena FROM RobnoStavke WHERE Protokol = 1"))), Money::fromInt(10));
        QVERIFY(zakljuciStavke());
        QCOMPARE(f->stanje(QStringLiteral("01"), 1).section(u'/', 0, 1), QStringLiteral("6.0000/48.0000"));
    }

    // Prices typed with VAT: the purchase price follows the invoice price
    // and the discount while there is a quantity.
    void marevanka()
    {
        QVERIFY(dokument(1, 101));
        frmRobno* w = otvori(101, 1);
        QVERIFY(w);
        w->bMarevankaIni = true;
        w->mPromenaPrikaz = 0;
        w->rs0->moveFirst();
        QVERIFY(zaUnos(w));
        QVERIFY(w->iKolPlanCena > 0);
        QVERIFY(novaStavka(w, QStringLiteral("1")));
        QVERIFY(upisi(w, w->iKolNabCena, 50));
        QVERIFY(upisi(w, w->iKolPlanCena, 100)); // no quantity yet: untouched
        QCOMPARE(novac(celija(w, w->iKolNabCena)), Money::fromInt(50));
        QVERIFY(upisi(w, w->iKolKolicina, 3));
        QVERIFY(upisi(w, w->iKolRabat, 10));
        QCOMPARE(novac(celija(w, w->iKolNabCena)), Money::fromInt(90));
    }

    // An output at a purchase-price location: a purchase price above the
    // selling price gives way to the item's average; a lower one stays.
    void izlazNabavnaCena_data()
    {
        QTest::addColumn<double>("nabavna");
        QTest::addColumn<bool>("prosek");
        QTest::newRow("iznad prodajne") << 12.5 << true;
        QTest::newRow("ispod prodajne") << 8.0 << false;
    }
    void izlazNabavnaCena()
    {
        QFETCH(double, nabavna);
        QFETCH(bool, prosek);
        lokacijaNabavnihCena(*f);
        QVERIFY(dokument(1, 201));
        QVERIFY(zalihe(1, 10));
        frmRobno* w = otvori(201, 1);
        QVERIFY(w);
        QVERIFY(novaStavka(w, QStringLiteral("1")));
        QVERIFY(upisi(w, w->iKolKolicina, 1));
        QVERIFY(upisi(w, w->iKolProdCena, 9));
        QVERIFY(upisi(w, w->iKolNabCena, nabavna));
        QVERIFY(w->grdStavke->commitRow());
        const Money ocekivana = prosek ? master::cArtikal()->NabCena(QString(), 0) : Money::fromDouble(nabavna);
        QVERIFY(ocekivana != Money::fromDouble(12.5));
        for (const char* kolona : {"NabCena", "Cena", "ProdCena"})
            QCOMPARE(novac(baza(QStringLiteral("SELECT %1 FROM RobnoStavke WHERE Protokol = 1").arg(QLatin1String(kolona)))),
                     ocekivana);
        QVERIFY(zakljuciStavke());
    }

    // Line numbers: the next after the document's highest; a number taken
    // meanwhile by another workstation gives way to the next free one.
    void redniBrojevi()
    {
        QVERIFY(dokument(1, 101));
        QVERIFY(stavka(1, 1, 2, 1, 0, 5));
        frmRobno* w = otvori(101, 1);
        QVERIFY(w);
        QVERIFY(novaStavka(w, QStringLiteral("1")));
        QCOMPARE(celija(w, "RedBroj").toInt(), 2);
        QVERIFY(stavka(1, 2, 3, 1, 0, 5)); // another workstation
        QVERIFY(upisi(w, w->iKolKolicina, 1));
        QVERIFY(upisi(w, w->iKolProdCena, 5));
        test::ScriptedMessageService poruke;
        QVERIFY(!w->grdStavke->commitRow());
        QVERIFY(poruke.shown().isEmpty());
        QCOMPARE(celija(w, "RedBroj").toInt(), 3);
        QVERIFY(w->grdStavke->commitRow());
        QCOMPARE(baza(QStringLiteral("SELECT Sifra FROM RobnoStavke WHERE Protokol = 1 AND RedBroj = 3")).toInt(), 1);
    }

    // A second line of an article is refused before it is written, and
    // the grid goes to the line that has it.
    void istiArtikalDvaput()
    {
        QVERIFY(dokument(1, 101));
        QVERIFY(stavka(1, 1, 2, 1, 0, 5));
        QVERIFY(stavka(1, 2, 1, 1, 0, 5));
        frmRobno* w = otvori(101, 1);
        QVERIFY(w);
        test::ScriptedMessageService poruke;
        QVERIFY(novaStavka(w, QStringLiteral("1")));
        QVERIFY(upisi(w, w->iKolKolicina, 1));
        QVERIFY(upisi(w, w->iKolProdCena, 5));
        QVERIFY(!w->grdStavke->commitRow());
        QTRY_COMPARE(poruke.texts(), QStringList{QStringLiteral("Dupliranje artikala u DOKUMENTU nije dozvoljeno")});
        QCOMPARE(baza(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")).toInt(), 2);
        QCOMPARE(w->rs1->recordCount(), 2);
        QCOMPARE(w->grdStavke->currentRow(), 1);
    }

    // Ctrl+B switches the article column only where barcodes are in use.
    void ctrlB()
    {
        QVERIFY(dokument(1, 101));
        frmRobno* w = otvori(101, 1);
        QVERIFY(w);
        DataGridColumn* artikal = w->grdStavke->column(0);
        const QString pre = artikal->caption();
        QTest::keyClick(w->grdStavke->view(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(artikal->caption(), pre);
        app::konfiguracija().Barkod = true;
        QTest::keyClick(w->grdStavke->view(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(artikal->caption(), QStringLiteral("Barkod"));
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, qint16(1));
        QTest::keyClick(w->grdStavke->view(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(artikal->caption(), QStringLiteral("Sifra"));
        QCOMPARE(artikal->dataField(), QStringLiteral("Sifra"));
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, qint16(2));
    }

    // Esc drops the line being typed and keeps the grid's focus; on an
    // untouched grid it hands the focus to the navigator.
    void esc()
    {
        QVERIFY(dokument(1, 101));
        QVERIFY(stavka(1, 1, 2, 1, 0, 5));
        frmRobno* w = otvori(101, 1);
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        DataGrid* g = w->grdStavke;
        g->setFocus();
        g->setCurrentRow(0);
        QVERIFY(upisi(w, w->iKolKolicina, 7));
        g->setFocus();
        QTest::keyClick(g->view(), Qt::Key_Escape);
        QVERIFY(g->view()->hasFocus());
        QCOMPARE(celija(w, w->iKolKolicina).toDouble(), 1.0);
        QTest::keyClick(g->view(), Qt::Key_Escape);
        QVERIFY(w->Navigator->hasFocus() || w->Navigator->isAncestorOf(QApplication::focusWidget()));
    }

    // F3 in the lines opens the article entry; Esc there closes it and the
    // lines keep the focus.
    void escZatvaraUnosArtikla()
    {
        QVERIFY(dokument(1, 101));
        QVERIFY(stavka(1, 1, 2, 1, 0, 5));
        frmRobno* w = otvori(101, 1);
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        DataGrid* g = w->grdStavke;
        g->view()->setFocus();
        QTest::keyClick(g->view(), Qt::Key_F3);
        auto* artikal = w->findChild<QLineEdit*>(QStringLiteral("txtArtikal"));
        QVERIFY(artikal && artikal->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(artikal));
        QTest::keyClick(artikal, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!artikal->isVisible());
        QCOMPARE(DataGrid::fromWidget(QApplication::focusWidget()), g);
    }

    // F3 or "*" in the article box opens the article finder as a picker;
    // the box is marked for its hand-off.
    void f3UKoduOtvaraTrazenje()
    {
        QVERIFY(dokument(1, 101));
        QVERIFY(stavka(1, 1, 2, 1, 0, 5));
        frmRobno* w = otvori(101, 1);
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QList<bool> pozivi;
        QList<QWidget*> ciljevi;
        app::registrujFormu(QStringLiteral("frmStanje"), [&](const QVariantList&, bool modalno) {
            pozivi << modalno;
            ciljevi << QApplication::focusWidget();
            return app::Ishod::ok();
        });
        DataGrid* g = w->grdStavke;
        g->view()->setFocus();
        QTest::keyClick(g->view(), Qt::Key_F3);
        QLineEdit* artikal = kodBox(w);
        QVERIFY(artikal && artikal->isVisible());
        QCOMPARE(artikal->property("Tag").toString(), QStringLiteral("Artikal"));
        QTest::keyClick(artikal, Qt::Key_F3);
        QTest::keyClick(artikal, Qt::Key_Asterisk);
        QCOMPARE(pozivi, (QList<bool>{true, true}));
        QCOMPARE(ciljevi, (QList<QWidget*>{artikal, artikal}));
        app::odjaviFormu(QStringLiteral("frmStanje"));
    }

    // Ctrl+F finds a line by the start of its article code and selects it.
    void traziArtikal()
    {
        QVERIFY(dokument(1, 101));
        QVERIFY(stavka(1, 1, 1, 1, 0, 5));
        QVERIFY(stavka(1, 2, 2, 1, 0, 5));
        frmRobno* w = otvori(101, 1);
        QVERIFY(w);
        test::ScriptedMessageService poruke;
        poruke.answerText(QStringLiteral("X"));
        w->grdStavke->setCurrentRow(0);
        QTest::keyClick(w->grdStavke->view(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(w->grdStavke->currentRow(), 0);
        poruke.answerText(QStringLiteral("2"));
        QTest::keyClick(w->grdStavke->view(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(w->grdStavke->currentRow(), 1);
        QCOMPARE(w->grdStavke->selectedRows(), QList<int>{1});
    }
};

VRK_TEST_MAIN(TstFrmRobnoStavke)
#include "tst_frmrobnostavke.moc"

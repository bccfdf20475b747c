// The invoice's lines edited in the item grid, headless on both databases:
// the starting values of cleared cells, refused values, the stock check on
// invoices by option and right, the amounts, prices with VAT and discount
// amounts that follow an edit, the tariff, the line written with its
// number and amount, an article entered twice (merged at once when
// scanning, after a question otherwise) or a line number taken, the quantity
// colours and an abandoned line.
#include "testsupport/TestMain.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/tests/InvoicingFixture.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtWidgets/QScrollBar>
#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using invoicing::frmFaktura;

class TstFrmFakturaStavke : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;
    QList<QPointer<frmFaktura>> forme;

    frmFaktura* otvori(int promena = 225)
    {
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {promena});
        auto* forma = qobject_cast<frmFaktura*>(i.forma);
        if (!forma) {
            qWarning("%s", qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
            return nullptr;
        }
        forme << forma;
        if (!QTest::qWaitFor([forma] { return forma->bUcitano; }, 5000))
            qWarning("lista nije stigla");
        forma->rs0->moveFirst();
        if (master::cArtikal())
            master::cArtikal()->setObjekat(QStringLiteral("01"));
        forma->Navigator->doAction(RecordNavigator::Lines);
        forma->grdStavke->setCurrentRow(0);
        return forma;
    }
    bool glava(int broj, int promena = 225, int knjizeno = 0)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                               "Partner, Knjizeno, Diskont) VALUES (?, ?, ?, ?, ?, 7, '01', '0001', ?, 0)"),
                                {broj, QStringLiteral("F%1").arg(broj), promena, QDate(2024, 3, 1), QDate(2024, 3, 8),
                                 knjizeno});
    }
    bool linija(int broj, int red, int sifra, const char* kolicina, const char* cena)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Porez, "
                                               "Iznos, Tarifa, Stopa) VALUES (?, ?, ?, %1, %2, 0, 1, 0, 'P1', 21)")
                                    .arg(QLatin1String(kolicina), QLatin1String(cena)),
                                {broj, red, sifra});
    }
    // Types a value into a cell of the current line as the grid would hand it over.
    static bool kucaj(frmFaktura* forma, int kolona, const QVariant& v) { return forma->grdStavke->column(kolona)->setValue(v); }
    static QVariant celija(frmFaktura* forma, int kolona) { return forma->grdStavke->column(kolona)->value(); }
    static QVariant celijaReda(DataGrid* g, int red, int kolona) { return g->view()->model()->index(red, kolona).data(Qt::EditRole); }
    static QString iznos(frmFaktura* forma, int kolona) { return MojModul::NzIznos(celija(forma, kolona)).toString(4); }
    QString status() const { return f->panel.tekst; }
    QString novac(const QString& sql) { return MojModul::NzIznos(f->con().scalar(sql)).toString(4); }

    // The form opened on its first document and its lines opened from the
    // navigator, as the user does.
    frmFaktura* otvoriTipkama(int promena)
    {
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {promena});
        auto* forma = qobject_cast<frmFaktura*>(i.forma);
        if (!forma)
            return nullptr;
        forme << forma;
        if (!QTest::qWaitFor([forma] { return forma->bUcitano; }, 5000))
            return nullptr;
        forma->show();
        forma->activateWindow();
        if (!QTest::qWaitForWindowActive(forma))
            return nullptr;
        if (master::cArtikal())
            master::cArtikal()->setObjekat(QStringLiteral("01"));
        return klikniNavigator(forma, "cmdStavke") ? forma : nullptr;
    }
    static bool klikniNavigator(frmFaktura* forma, const char* dugme)
    {
        auto* b = forma->Navigator->findChild<QToolButton*>(QLatin1String(dugme));
        if (!b || !b->isVisible() || !b->isEnabled())
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return true;
    }
    static QWidget* fokus() { return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(); }
    static void kucajTipke(const QString& tekst)
    {
        for (QChar c : tekst) {
            QTest::keyClicks(fokus(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    static void tipka(Qt::Key k)
    {
        QTest::keyClick(fokus(), k);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    static bool klikCelije(DataGrid* g, int red, int kolona)
    {
        QTableView* v = g->view();
        const QModelIndex i = v->model()->index(red, kolona);
        v->scrollTo(i);
        const QRect r = v->visualRect(i);
        if (!r.isValid())
            return false;
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QCoreApplication::processEvents();
        return true;
    }
    static void ponistiOpcije()
    {
        app::Opcije& o = app::opcije();
        o.OpcijaDelmir = o.OpcijaPelva = o.Zabrana = o.RabatIznos = false;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { frmFaktura::registruj(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        if (!f->openWorking(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiSve());
        QStringList sql;
        for (int p : {222, 225})
            sql << QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, "
                                  "Interni, KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (%1, 'Vrsta', 20, 'I', 0, 1, 0, "
                                  "0, 0, 6, 0)")
                       .arg(p);
        sql << QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)")
            << QStringLiteral("DELETE FROM Tarife")
            << QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) VALUES ('P1', "
                              "'Opsta', 21, 21, 0)")
            << QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) VALUES ('P2', "
                              "'Niza', 7, 7, 0)")
            << QStringLiteral("UPDATE Artikli SET Tarifa = 'P1', Pakovanje = 0")
            << QStringLiteral("UPDATE Artikli SET Pakovanje = 12 WHERE Sifra = 10")
            << QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, Rezervacija) VALUES ('01', 10, 5, 3, 0)")
            << QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, Rezervacija) VALUES ('01', 11, 5, -5, 0)");
        QVERIFY(f->izvrsi(sql));
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        app::prekidaci().KreditKontrola = 0;
        ponistiOpcije();
        invoicing::filterFaktura() = invoicing::FilterFakture{};
    }
    void cleanup()
    {
        for (auto& p : forme)
            if (p) {
                p->setAttribute(Qt::WA_DeleteOnClose, false);
                p->grdStavke->cancelEdit();
                p->Navigator->setFormMode(RecordNavigator::BrowseMode);
                p->close();
                delete p;
            }
        forme.clear();
        app::prava() = app::PravaKorisnika{};
        app::konfiguracija().PodrazumevaniObjekat.clear();
        ponistiOpcije();
        f.reset();
    }

    void clearedAndRefusedCells()
    {
        QVERIFY(glava(1));
        QVERIFY(linija(1, 1, 10, "2", "5"));
        app::opcije().OpcijaPelva = true;  // no stock check here
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        // The quantity cleared takes the article's pack, with its amount.
        bool odbij = false;
        forma->grdStavke_BeforeColEdit(3, 0, &odbij);
        QVERIFY(kucaj(forma, 3, QVariant()));
        QCOMPARE(MojModul::NzBroj(celija(forma, 3)), 12.0);
        QCOMPARE(iznos(forma, 12), QStringLiteral("60.0000"));
        // The price cleared is 0; the discount cleared alone is refused.
        QVERIFY(kucaj(forma, 6, QVariant()));
        QCOMPARE(iznos(forma, 6), QStringLiteral("0.0000"));
        QVERIFY(!kucaj(forma, 4, QVariant()));
        QCOMPARE(MojModul::NzBroj(celija(forma, 4)), 0.0);
        // The price with VAT gives the price back; the price gives it.
        QVERIFY(kucaj(forma, 6, QVariant::fromValue(Money::fromInt(10))));
        QCOMPARE(iznos(forma, 11), QStringLiteral("12.1000"));
        QCOMPARE(iznos(forma, 12), QStringLiteral("120.0000"));
        QVERIFY(kucaj(forma, 11, QVariant::fromValue(*Money::parse(QStringLiteral("24.2")))));
        QCOMPARE(iznos(forma, 6), QStringLiteral("20.0000"));
        // The article cell: typed into the entry box laid over it.
        bool uBox = false;
        forma->grdStavke_BeforeColEdit(0, 'A', &uBox);
        QVERIFY(uBox);
        QVERIFY(!forma->txtArtikal->isHidden());
        // A tariff not in the table is refused; a known one brings its rate.
        QVERIFY(!kucaj(forma, 8, QStringLiteral("XX")));
        QVERIFY(kucaj(forma, 8, QStringLiteral("P2")));
        QCOMPARE(MojModul::NzBroj(celija(forma, 10)), 7.0);
    }

    void stockCheckOnInvoices_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("opcija");
        QTest::addColumn<int>("sifra");
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<bool>("prima");
        const QString kratko = QStringLiteral("Nemate dovoljno na zalihama");
        const QString dugo = QStringLiteral("Nemate dovoljno na zalihama, zabranjeno je izdavanje robe bez zaliha");
        QTest::newRow("preko zaliha") << 225 << "" << 10 << 5.0 << kratko << true;
        QTest::newRow("koliko ima") << 225 << "" << 10 << 3.0 << "" << true;
        QTest::newRow("Zabrana") << 225 << "Zabrana" << 10 << 5.0 << dugo << false;
        QTest::newRow("pravo ZabranaMinus") << 225 << "ZabranaMinus" << 10 << 5.0 << dugo << false;
        QTest::newRow("Delmir povracaj") << 225 << "Delmir" << 11 << -2.0 << "" << true;
        QTest::newRow("povracaj ispod minusa") << 225 << "" << 11 << -2.0 << kratko << true;
        QTest::newRow("Pelva") << 225 << "Pelva" << 10 << 5.0 << "" << true;
        QTest::newRow("otpremnica") << 222 << "" << 10 << 5.0 << "" << true;
    }
    void stockCheckOnInvoices()
    {
        QFETCH(int, promena);
        QFETCH(QString, opcija);
        QFETCH(int, sifra);
        QFETCH(double, kolicina);
        QFETCH(QString, poruka);
        QFETCH(bool, prima);
        QVERIFY(glava(1, promena));
        QVERIFY(linija(1, 1, sifra, "2", "5"));
        app::opcije().Zabrana = opcija == QLatin1String("Zabrana");
        app::opcije().OpcijaDelmir = opcija == QLatin1String("Delmir");
        app::opcije().OpcijaPelva = opcija == QLatin1String("Pelva");
        frmFaktura* forma = otvori(promena);
        QVERIFY(forma);
        forma->bZabranaMinus = opcija == QLatin1String("ZabranaMinus");
        bool odbij = false;
        forma->grdStavke_BeforeColEdit(3, 0, &odbij);
        QVERIFY(!odbij);
        // The quantity's footer shows the stock the check works against.
        QCOMPARE(forma->grdStavke->column(3)->footerText(), sifra == 10 ? QStringLiteral("3") : QStringLiteral("-5"));
        f->messages.clear();
        QCOMPARE(kucaj(forma, 3, kolicina), prima);
        QCOMPARE(MojModul::NzBroj(celija(forma, 3)), prima ? kolicina : 2.0);
        QCOMPARE(f->messages.texts().value(0), poruka);
        if (!poruka.isEmpty()) {
            QCOMPARE(f->messages.last().style, poruka.endsWith(QLatin1String("zaliha")) ? 16 : 0);
            QCOMPARE(status(), QStringLiteral("Na zalihama imate ") + (sifra == 10 ? QStringLiteral("3") : QStringLiteral("-5")));
        }
        // A refused quantity leaves the amount as it was.
        QCOMPARE(iznos(forma, 12), prima ? Money::fromDouble(kolicina * 5).toString(4) : QStringLiteral("0.0000"));
    }

    void discountAsAmount()
    {
        QFETCH_GLOBAL(int, dialect);
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Racun ADD IznosRabata %1")
                               .arg(dialect == 3 ? QStringLiteral("NUMERIC(19,4)") : QStringLiteral("NUMERIC(19,4)"))}));
        QVERIFY(glava(1));
        QVERIFY(linija(1, 1, 10, "1", "12.345"));
        app::opcije().RabatIznos = true;
        app::opcije().OpcijaPelva = true;
        frmFaktura* forma = otvori();
        QVERIFY(forma && forma->bRabatIznos);
        QVERIFY(kucaj(forma, 3, 1.0));
        QCOMPARE(iznos(forma, 12), QStringLiteral("12.3450"));
        QVERIFY(kucaj(forma, 4, 10.0));
        QCOMPARE(iznos(forma, 7), QStringLiteral("1.2300"));
        QVERIFY(kucaj(forma, 6, QVariant::fromValue(Money::fromInt(10))));
        QVERIFY(kucaj(forma, 3, 4.0));
        QCOMPARE(iznos(forma, 12), QStringLiteral("40.0000"));
        QVERIFY(kucaj(forma, 7, QVariant::fromValue(Money::fromInt(5))));
        QCOMPARE(MojModul::NzBroj(celija(forma, 4)), 12.5);
    }

    void lineWrittenWithItsNumberAndAmount()
    {
        QVERIFY(glava(1));
        QVERIFY(linija(1, 7, 10, "2", "5"));
        app::opcije().OpcijaPelva = true;
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->lRedBr, 7);
        // A change of the line: its amount to four places.
        QVERIFY(kucaj(forma, 3, 0.3));
        QVERIFY(kucaj(forma, 6, QVariant::fromValue(*Money::parse(QStringLiteral("2.1117")))));
        QVERIFY(forma->grdStavke->commitRow());
        QCOMPARE(novac(QStringLiteral("SELECT Iznos FROM Racun WHERE Broj = 1 AND RedBroj = 7")), QStringLiteral("0.6335"));
        // A new line numbers on after the highest.
        forma->grdStavke->setCurrentRow(forma->grdStavke->rowCount());
        QVERIFY(forma->grdStavke->isNewRowCurrent());
        QVERIFY(kucaj(forma, 3, 2.0));
        QVERIFY(kucaj(forma, 6, QVariant::fromValue(Money::fromInt(4))));
        QVERIFY(forma->grdStavke->commitRow());
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1 AND RedBroj = 8")), QStringLiteral("1"));
        QCOMPARE(novac(QStringLiteral("SELECT Iznos FROM Racun WHERE Broj = 1 AND RedBroj = 8")), QStringLiteral("8.0000"));
        QCOMPARE(forma->lRedBr, 8);

        // The database's duplicate goes to the duplicate rules without the grid's message.
        bool prikazi = true;
        QSignalSpy poruke(forma->grdStavke, &DataGrid::postEvent);
        forma->grdStavke_Error(2601, &prikazi, QString());
        QVERIFY(!prikazi);
        QVERIFY(poruke.wait(1000));
        QCOMPARE(poruke.first().value(0).toInt(), 211);
        prikazi = true;
        forma->grdStavke_Error(0, &prikazi, QString());
        QVERIFY(!prikazi);
        prikazi = true;
        forma->grdStavke_Error(13, &prikazi, QString());
        QVERIFY(prikazi);
    }

    void articleEnteredTwice_data()
    {
        QTest::addColumn<int>("rezim");
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<QString>("kolicina");
        QTest::addColumn<QString>("iznos");
        QTest::addColumn<QString>("statusNaKraju");
        QTest::newRow("barkod") << 1 << 0 << "7" << "16.4192" << " dodata količina:4";
        QTest::newRow("sifra, Da") << 0 << int(MsgYes) << "7" << "16.4190" << "";
        QTest::newRow("sifra, Ne") << 0 << int(MsgNo) << "3" << "7.0368"
                                  << " UNELI STE KOLIČINU: 4 ako želite da dodate na postojeću količinu (3) onda kucajte: 7";
    }
    void articleEnteredTwice()
    {
        QFETCH(int, rezim);
        QFETCH(int, odgovor);
        QFETCH(QString, kolicina);
        QFETCH(QString, iznos);
        QFETCH(QString, statusNaKraju);
        QVERIFY(glava(1));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Porez, Iznos, "
                                          "Tarifa, Stopa) VALUES (1, 1, 10, 3, 2.3456, 0, 1, 7.0368, 'P1', 21)")}));
        app::opcije().OpcijaPelva = true;
        app::konfiguracija().ArtikalBarkodSifra = qint16(rezim);
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        // A new line of the same article, as the article entry leaves it.
        forma->grdStavke->setCurrentRow(forma->grdStavke->rowCount());
        QVERIFY(kucaj(forma, 3, 4.0));
        QVERIFY(kucaj(forma, 17, 10));
        QVERIFY(kucaj(forma, 6, QVariant::fromValue(*Money::parse(QStringLiteral("2.3456")))));
        if (odgovor)
            f->messages.answer(odgovor);
        QVERIFY(!forma->grdStavke->commitRow());
        QTRY_COMPARE(forma->Rs1->recordCount(), 1);
        QTest::qWait(50);
        if (odgovor) {
            QCOMPARE(f->messages.last().text, QStringLiteral("Dupliranje artikala u kalkulaciji nije dozvoljeno, da li "
                                                             "želite dodavanje unete količine (4) na već unetu stavku"));
            QCOMPARE(f->messages.last().title, QStringLiteral("Kalkulacije"));
        }
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1")), QStringLiteral("1"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Kolicina FROM Racun WHERE Broj = 1")).toDouble(), kolicina.toDouble());
        QCOMPARE(novac(QStringLiteral("SELECT Iznos FROM Racun WHERE Broj = 1")), iznos);
        if (!statusNaKraju.isEmpty())
            QVERIFY2(status().endsWith(statusNaKraju), qPrintable(status()));
        app::konfiguracija().ArtikalBarkodSifra = 0;
    }

    void scanOntoTheArticlesLine_data()
    {
        QTest::addColumn<QString>("zalihe");
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<QString>("slovo");
        QTest::addColumn<QString>("dodato");
        QTest::newRow("ima") << "5" << 3.0 << "Z" << "1";
        QTest::newRow("tacno") << "3" << 3.0 << "Z" << "1";
        QTest::newRow("malo") << "2" << 3.0 << "R" << "1";
        QTest::newRow("nema") << "0" << 2.0 << "R" << "0";
    }
    void scanOntoTheArticlesLine()
    {
        QFETCH(QString, zalihe);
        QFETCH(double, kolicina);
        QFETCH(QString, slovo);
        QFETCH(QString, dodato);
        QVERIFY(glava(1));
        QVERIFY(linija(1, 1, 10, "2", "5"));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Stanje SET Zalihe = %1 WHERE Sifra = 10").arg(zalihe),
                           QStringLiteral("UPDATE Artikli SET Barkod = '3870010' WHERE Sifra = 10")}));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        // Not on the invoice, or no such article: looked up as usual.
        forma->txtArtikal->setText(QStringLiteral("A11"));
        QVERIFY(!forma->SpojiSkeniraniArtikal());
        forma->txtArtikal->setText(QStringLiteral("9999999"));
        QVERIFY(!forma->SpojiSkeniraniArtikal());
        // A barcode (7 characters or more) of the article on the invoice.
        forma->txtArtikal->setText(QStringLiteral("3870010"));
        QVERIFY(forma->SpojiSkeniraniArtikal());
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1")), QStringLiteral("1"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Kolicina FROM Racun WHERE Broj = 1")).toDouble(), kolicina);
        QCOMPARE(novac(QStringLiteral("SELECT Iznos FROM Racun WHERE Broj = 1")), Money::fromDouble(kolicina * 5).toString(4));
        const ArrayModel& x = *forma->xStanjeStavki;
        QCOMPARE(x.value(x.upperBound(1), 2).toString(), slovo);
        QCOMPARE(status(), QStringLiteral("Artikal: Sok zalihe: ") + zalihe + QStringLiteral(" na unetih 2 dodata količina: ")
                               + dodato);
        QVERIFY(forma->grdStavke->isNewRowCurrent());
        // A code of 6 characters or less is the article's code.
        forma->txtArtikal->setText(QStringLiteral("A10"));
        QVERIFY(forma->SpojiSkeniraniArtikal());
    }

    // The article typed into a new line: the code box opens over the
    // line's code cell and, once the article is taken, the code and the
    // name stand over the line's code and name cells, on top of the grid,
    // until the line is written; the written line shows them itself.
    void articleBoxesStandOverTheLine()
    {
        QVERIFY(glava(1));
        QVERIFY(linija(1, 1, 11, "1", "5"));
        frmFaktura* forma = otvoriTipkama(225);
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        const int novi = g->rowCount();
        QVERIFY(klikCelije(g, novi, 0));
        kucajTipke(QStringLiteral("A10"));
        QVERIFY(forma->txtArtikal->isVisible());
        // Where the user looks: the cell's middle shows the box, not the grid.
        auto naCeliji = [g](int kolona, QWidget* kutija) {
            const QRect c = g->cellRect(g->currentRow(), kolona);
            const QPoint sredina = g->mapToGlobal(c.center());
            QWidget* roditelj = kutija->parentWidget();
            QWidget* vidi = roditelj->childAt(roditelj->mapFromGlobal(sredina));
            return vidi == kutija || kutija->isAncestorOf(vidi);
        };
        QVERIFY(naCeliji(0, forma->txtArtikal));
        tipka(Qt::Key_Return);
        QCOMPARE(g->currentRow(), novi);
        QCOMPARE(g->currentColumn(), 3);
        QVERIFY(forma->txtArtikal->isVisible() && forma->mskNaziv->isVisible());
        // The code box holds the code through the code mask.
        auto* kod = qobject_cast<MaskedLineEdit*>(forma->txtArtikal);
        QVERIFY(kod);
        QCOMPARE(kod->clipText(), QStringLiteral("A10"));
        QVERIFY2(forma->mskNaziv->text().contains(QStringLiteral("Sok")), qPrintable(forma->mskNaziv->text()));
        QVERIFY(naCeliji(0, forma->txtArtikal));
        QVERIFY(naCeliji(1, forma->mskNaziv));
        // The quantity, then up to the line above: the line is written.
        kucajTipke(QStringLiteral("2"));
        tipka(Qt::Key_Up);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1 AND Sifra = 10")), QStringLiteral("1"));
        QVERIFY(!forma->txtArtikal->isVisible());
        QCOMPARE(g->view()->model()->index(novi, 0).data().toString(), QStringLiteral("A10"));
        QCOMPARE(g->view()->model()->index(novi, 1).data().toString(), QStringLiteral("Sok"));
    }

    // Moving on through the line's later cells scrolls the grid sideways:
    // the boxes go with their cells and never stand over other columns.
    void articleBoxesFollowTheirCellsSideways()
    {
        QVERIFY(glava(1));
        frmFaktura* forma = otvoriTipkama(225);
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        const int novi = g->rowCount();
        QVERIFY(klikCelije(g, novi, 0));
        kucajTipke(QStringLiteral("A10"));
        tipka(Qt::Key_Return);
        QVERIFY(forma->txtArtikal->isVisible() && forma->mskNaziv->isVisible());
        QScrollBar* klizac = g->view()->horizontalScrollBar();
        for (int i = 0; i < 30 && klizac->value() == 0; ++i)
            tipka(Qt::Key_Tab);
        QVERIFY2(klizac->value() > 0, "the grid did not scroll sideways");
        const QRect pogled(g->view()->viewport()->mapToGlobal(QPoint(0, 0)), g->view()->viewport()->size());
        for (QWidget* kutija : {static_cast<QWidget*>(forma->txtArtikal), static_cast<QWidget*>(forma->mskNaziv)}) {
            const QRect r(kutija->mapToGlobal(QPoint(0, 0)), kutija->size());
            QVERIFY2(r.width() == 0 || pogled.contains(r),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside the view")
                                    .arg(kutija->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
            // Where its cells still show, the box stands over them.
            const int kolona = kutija == forma->txtArtikal ? 0 : 1;
            const QRect c = g->cellRect(g->currentRow(), kolona);
            const QRect celija(g->mapToGlobal(c.topLeft()), c.size());
            if (r.width() > 0)
                QCOMPARE(r.left(), std::max(celija.left(), pogled.left()));
        }
        // Back to the line's start: the boxes stand whole over their cells.
        for (int i = 0; i < 40 && klizac->value() > 0; ++i)
            tipka(Qt::Key_Backtab);
        QCOMPARE(klizac->value(), 0);
        const QRect c0 = g->cellRect(g->currentRow(), 0);
        QCOMPARE(forma->txtArtikal->mapToGlobal(QPoint(0, 0)).x(), g->mapToGlobal(c0.topLeft()).x());
        QCOMPARE(forma->txtArtikal->width(), g->view()->columnWidth(0));
    }

    void lineNumberTakenGetsTheNext()
    {
        QVERIFY(glava(1));
        QVERIFY(linija(1, 7, 10, "2", "5"));
        app::opcije().OpcijaPelva = true;
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        forma->grdStavke->setCurrentRow(forma->grdStavke->rowCount());
        QVERIFY(kucaj(forma, 3, 1.0));
        QVERIFY(kucaj(forma, 17, 11));
        // Another workstation took the number: the article is not yet on
        // the invoice, so the line only gets the next number.
        bool prikazi = true;
        forma->grdStavke_Error(int(ado::ErrDatabase), &prikazi, QStringLiteral("23000"));
        QVERIFY(!prikazi);
        QTRY_COMPARE(MojModul::NzCeo(celija(forma, 16)), 8);
        QCOMPARE(forma->lRedBr, 8);
    }

    // The first line of an invoice written by "Stavke" while no control of
    // the window holds the keyboard (under a window manager the written
    // cell's editor is gone before the grid takes the focus back): the
    // totals under the lines are the line's at once, not zero.
    void totalsOfALineWrittenWithNoControlInFocus()
    {
        QVERIFY(glava(1));
        app::opcije().OpcijaPelva = true;  // no stock check here
        frmFaktura* forma = otvoriTipkama(225);
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        QVERIFY(klikCelije(g, g->rowCount(), 0));
        kucajTipke(QStringLiteral("A10"));
        tipka(Qt::Key_Return);
        kucajTipke(QStringLiteral("2"));
        tipka(Qt::Key_Tab);
        QVERIFY(g->isRowChanged());
        if (QWidget* w = QApplication::focusWidget())
            w->clearFocus();
        QCoreApplication::processEvents();
        QVERIFY(!forma->focusWidget());
        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina FROM Racun WHERE Broj = 1")), QStringList{QStringLiteral("10|2")});
        const QString iznos = VbFormat::money(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT SUM(Iznos) FROM Racun "
                                                                                              "WHERE Broj = 1"))),
                                              QStringLiteral("#,##0.00"));
        QCOMPARE(g->column(6)->footerText(), iznos);
        QCOMPARE(forma->lblStanje1[3]->text(), iznos);
    }

    // Another workstation stores a line under the number the line being
    // typed here is to take: the first "Stavke" gives the line the next
    // number and keeps the lines open, saying why; the second stores it.
    void lineNumberTakenMeanwhileIsSaid()
    {
        QVERIFY(glava(1));
        app::opcije().OpcijaPelva = true;  // no stock check here
        frmFaktura* forma = otvoriTipkama(225);
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        QVERIFY(klikCelije(g, g->rowCount(), 0));
        kucajTipke(QStringLiteral("A10"));
        tipka(Qt::Key_Return);
        kucajTipke(QStringLiteral("2"));
        QVERIFY(linija(1, 1, 11, "1", "4"));
        f->messages.clear();
        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QTRY_COMPARE(status(), QStringLiteral("Broj stavke 1 je u međuvremenu zauzet; stavka je dobila broj 2"));
        QVERIFY2(f->messages.shown().empty(), qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Sifra, Kolicina FROM Racun WHERE Broj = 1 ORDER BY RedBroj")),
                 (QStringList{QStringLiteral("1|11|1"), QStringLiteral("2|10|2")}));
    }

    void keysOfTheGridsAndThePriceWithVat()
    {
        QVERIFY(glava(1));
        QVERIFY(glava(2));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Porez, Iznos, "
                                          "Tarifa, Stopa) VALUES (1, 1, 10, 1, 3.3333, 0, 1, 3.3333, 'P1', 21)"),
                           QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Porez, Iznos, "
                                          "Tarifa, Stopa) VALUES (1, 2, 11, 1, 2, 0, 1, 2, 'P1', NULL)")}));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        // The price with VAT of the unbound column: to 3 places, or 2 in the
        // client variant; a line without its rate says so.
        QCOMPARE(MojModul::NzIznos(forma->cenaSaPdvStavke(0)).toString(4), QStringLiteral("4.0330"));
        app::opcije().OpcijaPluva = true;
        QCOMPARE(MojModul::NzIznos(forma->cenaSaPdvStavke(0)).toString(4), QStringLiteral("4.0300"));
        app::opcije().OpcijaPluva = false;
        QCOMPARE(forma->cenaSaPdvStavke(1).toString(), QStringLiteral("greska"));

        auto taster = [forma](DataGrid* g, int kljuc, Qt::KeyboardModifiers m) {
            QKeyEvent e(QEvent::KeyPress, kljuc, m);
            bool progutan = false;
            emit g->keyPressed(&e, &progutan);
            return progutan;
        };
        // The grid's messages: 2 finishes an entered article (a quantity of 0
        // becomes 1 with stock, on to the quantity), 27 drops the pending
        // change, 333 goes on to the new row.
        app::opcije().OpcijaPelva = true;
        forma->grdStavke->setCurrentRow(0);
        forma->grdStavke->setCurrentColumn(0);
        bool odbij = false;
        forma->grdStavke_BeforeColEdit(3, 0, &odbij);
        QVERIFY(kucaj(forma, 3, 0.0));
        forma->grdStavke_PostEvent(2);
        QCOMPARE(MojModul::NzBroj(celija(forma, 3)), 1.0);
        QCOMPARE(forma->grdStavke->currentColumn(), 3);
        QVERIFY(kucaj(forma, 3, 5.0));
        forma->grdStavke_PostEvent(27);
        QCOMPARE(f->jedan(QStringLiteral("SELECT Kolicina FROM Racun WHERE Broj = 1 AND RedBroj = 1")).toDouble(), 1.0);
        QCOMPARE(MojModul::NzBroj(forma->Rs1->value(QStringLiteral("Kolicina"))), 1.0);
        forma->grdStavke_PostEvent(333);
        QVERIFY(forma->grdStavke->isNewRowCurrent());
        // On the new row the article cell is current and the stock labels empty.
        QCOMPARE(forma->grdStavke->currentColumn(), 0);
        QVERIFY(forma->lblStanje1[0]->text().isEmpty());
        // Esc drops a pending change of a line and the grid keeps the focus.
        forma->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        forma->grdStavke->setCurrentRow(0);
        forma->grdStavke->view()->setFocus();
        QVERIFY(kucaj(forma, 3, 6.0));
        QTest::keyClick(forma->grdStavke->view(), Qt::Key_Escape);
        QCOMPARE(MojModul::NzBroj(forma->Rs1->value(QStringLiteral("Kolicina"))), 1.0);
        QVERIFY(!forma->grdStavke->isRowChanged());
        QTest::qWait(20);
        QVERIFY(DataGrid::fromWidget(QApplication::focusWidget()) == forma->grdStavke);
        app::opcije().OpcijaPelva = false;

        // Ctrl+D: the supplier's code and back to the id; Ctrl+B only where
        // barcodes are kept.
        DataGridColumn* artikal = forma->grdStavke->column(0);
        QVERIFY(taster(forma->grdStavke, Qt::Key_D, Qt::ControlModifier));
        QCOMPARE(artikal->caption(), QStringLiteral("SKU"));
        QCOMPARE(artikal->dataField(), QStringLiteral("SifraKodDobavljaca"));
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, qint16(3));
        QVERIFY(taster(forma->grdStavke, Qt::Key_D, Qt::ControlModifier));
        QCOMPARE(artikal->caption(), QStringLiteral("Sifra"));
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, qint16(2));
        app::konfiguracija().Barkod = false;
        QVERIFY(!taster(forma->grdStavke, Qt::Key_B, Qt::ControlModifier));
        QCOMPARE(artikal->caption(), QStringLiteral("Sifra"));
        app::konfiguracija().Barkod = true;
        QVERIFY(taster(forma->grdStavke, Qt::Key_B, Qt::ControlModifier));
        QCOMPARE(artikal->caption(), QStringLiteral("Barkod"));
        QCOMPARE(artikal->dataField(), QStringLiteral("Barkod"));
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, qint16(1));
        app::konfiguracija().Barkod = false;
        app::konfiguracija().ArtikalBarkodSifra = 0;

        // The keypad's plus opens the quick entry; a typed "+" is swallowed.
        int otvoren = 0;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("frmFakturaUnos") && w->isVisible()) {
                    ++otvoren;
                    static_cast<QDialog*>(w)->reject();
                }
        });
        QVERIFY(taster(forma->grdStavke, Qt::Key_Plus, Qt::KeypadModifier));
        QCOMPARE(otvoren, 1);
        QVERIFY(taster(forma->grdStavke, Qt::Key_Plus, Qt::NoModifier));
        QCOMPARE(otvoren, 1);

        // The list: the keypad's "*" marks the invoice and moves on.
        forma->Navigator->doAction(RecordNavigator::Lines);
        forma->setGridVezan(true);
        forma->rs0->moveFirst();
        forma->grid->setCurrentRow(0);
        QVERIFY(taster(forma->grid, Qt::Key_Asterisk, Qt::KeypadModifier));
        QCOMPARE(forma->grid->selectedRows(), QList<int>{0});
        QCOMPARE(forma->grid->currentRow(), 1);
    }

    void articleEntryBox()
    {
        QVERIFY(glava(1));
        QVERIFY(linija(1, 1, 10, "2", "5"));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Barkod = '2812345' WHERE Sifra = 12"),
                           QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, Rezervacija) VALUES ('01', 12, 4, 10, 0)"),
                           QStringLiteral("UPDATE Racun0 SET TipuPDV = 3 WHERE Broj = 1")}));
        app::konfiguracija().ArtikalBarkodSifra = 1;
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        auto unesi = [forma](const QString& tekst) {
            forma->grdStavke->setCurrentRow(forma->grdStavke->rowCount());
            bool uBox = false;
            forma->grdStavke_BeforeColEdit(0, 0, &uBox);
            forma->txtArtikal->setText(tekst);
            return uBox && forma->txtArtikal_Validate();
        };
        // Twelve characters are never a scale's: looked up whole, not found,
        // and on an invoice that is no stock to sell.
        f->messages.clear();
        QVERIFY(!unesi(QStringLiteral("281234501234")));
        QCOMPARE(f->messages.last().text, QStringLiteral("Nema Ništa na zalihama, zabranjeno je izdavanje robe bez zaliha"));
        QCOMPARE(f->messages.last().style, 16);
        QCOMPARE(status(), QStringLiteral("Nema Ništa na zalihama"));
        // A refused entry keeps its boxes over the current row, each at its own left edge.
        {
            QLineEdit* kod = forma->txtArtikal;
            QVERIFY(!kod->isHidden());
            kod->setGeometry(kod->x(), 0, 10, 10);
            QVERIFY(!forma->txtArtikal_Validate());
            const int red = std::max(0, forma->grdStavke->currentRow());
            const QPoint celija = kod->parentWidget()->mapFromGlobal(
                forma->grdStavke->mapToGlobal(forma->grdStavke->cellRect(red, 0).topLeft()));
            QCOMPARE(kod->y(), celija.y());
            QCOMPARE(kod->height(), forma->grdStavke->rowHeight());
            QCOMPARE(kod->width(), forma->grdStavke->view()->columnWidth(0));
        }
        forma->PonistiStavku();

        // A scale's barcode: the first seven characters are the article, the
        // weight its quantity; outside VAT the line has no tariff or rate.
        QVERIFY(unesi(QStringLiteral("2812345012345")));
        QCOMPARE(MojModul::NzCeo(celija(forma, 17)), 12);
        QCOMPARE(MojModul::NzBroj(celija(forma, 3)), 1.234);
        QCOMPARE(celija(forma, 8).toString(), QStringLiteral("0"));
        QCOMPARE(MojModul::NzBroj(celija(forma, 10)), 0.0);
        // ... and its price with VAT is its price.
        QCOMPARE(MojModul::NzIznos(celija(forma, 11)), MojModul::NzIznos(celija(forma, 6)));
        QCOMPARE(forma->lblStanje1[0]->text(), QStringLiteral("10,00"));
        app::konfiguracija().ArtikalBarkodSifra = 0;
    }

    void quantityColours()
    {
        QVERIFY(glava(1));
        QVERIFY(linija(1, 1, 10, "2", "5"));
        QVERIFY(linija(1, 2, 10, "4", "5"));
        QVERIFY(glava(2, 225, 1));
        QVERIFY(linija(2, 1, 10, "4", "5"));
        QVERIFY(linija(2, 2, 11, "1", "5"));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        auto boja = [forma](int red) {
            return forma->grdStavke->viewModel()->index(red, 3).data(Qt::BackgroundRole).value<QBrush>().color();
        };
        // Stock 3: the short line red, the other with the grid's own colour.
        QCOMPARE(boja(1), QColor(0xFF, 0x00, 0x00));
        QVERIFY(boja(0) != QColor(0xFF, 0x00, 0x00));
        // A line marked as merged is green unless it is short.
        bool odbij = false;
        forma->grdStavke_BeforeColEdit(3, 0, &odbij);
        forma->ZapisiStanjeStavke(QStringLiteral("Z"));
        QCOMPARE(boja(0), QColor(0x00, 0xFF, 0x00));
        forma->ZapisiStanjeStavke(QStringLiteral("R"));
        QCOMPARE(boja(0), QColor(0x00, 0xFF, 0xFF));
        QCOMPARE(forma->xStanjeStavki->value(forma->xStanjeStavki->upperBound(1), 3).toDouble(), 3.0);

        // Posted: red only where the stock went below 0 by posting.
        QVERIFY(forma->rs0->find(QStringLiteral("Broj = 2"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        QVERIFY(boja(0) != QColor(0xFF, 0x00, 0x00));
        QCOMPARE(boja(1), QColor(0xFF, 0x00, 0x00));
    }

    void abandonedLineAndDescription()
    {
        QVERIFY(glava(1));
        QVERIFY(linija(1, 1, 10, "2", "5"));
        app::opcije().OpcijaPelva = true;
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QVERIFY(kucaj(forma, 3, 9.0));
        forma->PonistiStavku();
        QVERIFY(!forma->bPonistavanje);
        QCOMPARE(MojModul::NzBroj(forma->Rs1->value(QStringLiteral("Kolicina"))), 2.0);
        QCOMPARE(f->jedan(QStringLiteral("SELECT Kolicina FROM Racun WHERE Broj = 1")).toDouble(), 2.0);

        // The description: the answer without trailing blanks; none, no change.
        f->messages.answerText(QStringLiteral("Dostava   "));
        forma->UnosOpisaStavke();
        QCOMPARE(f->messages.last().text, QStringLiteral("Unesite opis stavke fakture"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Fakturisanje"));
        QCOMPARE(celija(forma, 13).toString(), QStringLiteral("Dostava"));
        f->messages.answerText(QString());
        forma->UnosOpisaStavke();
        QCOMPARE(celija(forma, 13).toString(), QStringLiteral("Dostava"));
        // The name cell's button asks for it; closed lines ask nothing.
        QVERIFY(forma->grdStavke->column(1)->hasButton());
        f->messages.answerText(QStringLiteral("Montaza"));
        emit forma->grdStavke->buttonClick(1);
        QCOMPARE(celija(forma, 13).toString(), QStringLiteral("Montaza"));
        QVERIFY(forma->grdStavke->commitRow());
        QCOMPARE(f->jedan(QStringLiteral("SELECT Opis FROM Racun WHERE Broj = 1")), QStringLiteral("Montaza"));
        forma->Navigator->doAction(RecordNavigator::Lines);
        // Closed lines: the grid edits its article cell itself (and refuses it).
        bool uBox = false;
        forma->grdStavke_BeforeColEdit(0, 'A', &uBox);
        QVERIFY(!uBox);
        const int pitanja = int(f->messages.shown().size());
        emit forma->grdStavke->buttonClick(1);
        QCOMPARE(int(f->messages.shown().size()), pitanja);
    }

    // A line being typed when the lines are closed, its quantity still in
    // the cell's editor: a click on "Stavke" or the navigator's "Stavke"
    // pressed from the keyboard writes it with the form's checks, and the
    // footers show it.  A quantity the stock check refuses keeps the lines
    // open with its message, nothing written and nothing shown as written.
    void lineBeingTypedIsWrittenWhenTheLinesClose_data()
    {
        QTest::addColumn<bool>("misem");
        QTest::addColumn<QString>("kolicina");
        QTest::addColumn<bool>("zabrana");
        QTest::newRow("klik") << true << QStringLiteral("2") << false;
        QTest::newRow("navigator") << false << QStringLiteral("2") << false;
        QTest::newRow("preko zaliha") << true << QStringLiteral("5") << true;
    }
    void lineBeingTypedIsWrittenWhenTheLinesClose()
    {
        QFETCH(bool, misem);
        QFETCH(QString, kolicina);
        QFETCH(bool, zabrana);
        QVERIFY(glava(1));
        app::opcije().Zabrana = zabrana;
        frmFaktura* forma = otvoriTipkama(225);
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        QVERIFY(klikCelije(g, g->rowCount(), 0));
        kucajTipke(QStringLiteral("A10"));
        tipka(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), 3);
        kucajTipke(kolicina);
        QVERIFY(g->isEditing());
        f->messages.clear();
        if (misem) {
            QVERIFY(klikniNavigator(forma, "cmdStavke"));
        } else {
            auto* b = forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
            b->setFocus(Qt::TabFocusReason);
            tipka(Qt::Key_Space);
        }
        const auto suma = [](const char* v) { return VbFormat::money(*Money::parse(QLatin1String(v)), QStringLiteral("#,##0.00")); };
        const QStringList podnozje{g->column(6)->footerText(), g->column(4)->footerText(), g->column(10)->footerText(),
                                   g->column(11)->footerText()};
        if (zabrana) {
            QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
            QCOMPARE(f->messages.texts(),
                     QStringList{QStringLiteral("Nemate dovoljno na zalihama, zabranjeno je izdavanje robe bez zaliha")});
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1")), QStringLiteral("0"));
            QCOMPARE(podnozje, (QStringList{suma("0"), suma("0"), suma("0"), suma("0")}));
            // The line waits, the cursor on the refused quantity, for mending.
            QCOMPARE(g->currentColumn(), 3);
            QVERIFY(g->isAncestorOf(QApplication::focusWidget()));
            return;
        }
        QVERIFY2(f->messages.shown().empty(), qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina FROM Racun WHERE Broj = 1")), QStringList{QStringLiteral("10|2")});
        QCOMPARE(novac(QStringLiteral("SELECT Iznos FROM Racun WHERE Broj = 1")), QStringLiteral("10.0000"));
        // The line takes the partner's discount; the book's lines carry no VAT (Porez 0).
        QCOMPARE(f->redovi(QStringLiteral("SELECT Rabat, Porez FROM Racun WHERE Broj = 1")), QStringList{QStringLiteral("3|0")});
        QCOMPARE(podnozje, (QStringList{suma("10.00"), suma("0.30"), suma("0"), suma("9.70")}));
    }

    // Another workstation stores a line into the same invoice, or changes
    // the quantity of one, while its lines are open here, and the user
    // types a line of his own: as the lines close, the grid shows the
    // invoice as stored, so that the lines it shows add up to the totals
    // under them.
    void linesOfAnotherWorkstationShowAsTheLinesClose_data()
    {
        QTest::addColumn<bool>("nova");
        QTest::newRow("a line stored") << true;
        QTest::newRow("a line changed") << false;
    }
    void linesOfAnotherWorkstationShowAsTheLinesClose()
    {
        QFETCH(bool, nova);
        QVERIFY(glava(1));
        if (!nova)
            QVERIFY(linija(1, 5, 11, "1", "4"));
        frmFaktura* forma = otvoriTipkama(225);
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        QCOMPARE(g->rowCount(), nova ? 0 : 1);
        if (nova)
            QVERIFY(linija(1, 5, 11, "1", "4"));
        else
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun SET Kolicina = 3, Iznos = 12 WHERE Broj = 1 AND RedBroj = 5")}));
        QVERIFY(klikCelije(g, g->rowCount(), 0));
        kucajTipke(QStringLiteral("A10"));
        tipka(Qt::Key_Return);
        kucajTipke(QStringLiteral("2"));
        f->messages.clear();
        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        QVERIFY2(f->messages.shown().empty(), qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        const QStringList stavke{QStringLiteral("A10|2"), nova ? QStringLiteral("A11|1") : QStringLiteral("A11|3")};
        QCOMPARE(f->redovi(QStringLiteral("SELECT 'A' || CAST(Sifra AS VARCHAR(5)), Kolicina FROM Racun WHERE Broj = 1 "
                                          "ORDER BY Sifra")),
                 stavke);
        QStringList prikazano;
        for (int r = 0; r < g->rowCount(); ++r)
            prikazano << g->view()->model()->index(r, 0).data().toString() + u'|'
                             + MojModul::NzIznos(celijaReda(g, r, 3)).toString(0);
        prikazano.sort();
        QCOMPARE(prikazano, stavke);
        const QString ukupno = VbFormat::money(MojModul::NzIznos(f->con().scalar(
                                                   QStringLiteral("SELECT SUM(Kolicina * Cena) FROM Racun WHERE Broj = 1"))),
                                               QStringLiteral("#,##0.00"));
        QCOMPARE(g->column(6)->footerText(), ukupno);
    }

    // The article typed again onto its line, while another workstation has
    // changed that line since it was read here: the addition is refused, the
    // user is told why, and the grid and its totals show the line as stored,
    // with nothing of the typed line left pending.
    void duplicateOntoALineAnotherWorkstationChanged_data()
    {
        QTest::addColumn<int>("rezim");
        QTest::newRow("sifra, Da") << 0;
        QTest::newRow("barkod") << 1;
    }
    void duplicateOntoALineAnotherWorkstationChanged()
    {
        QFETCH(int, rezim);
        app::opcije().OpcijaPelva = true;  // no stock check here
        app::konfiguracija().ArtikalBarkodSifra = qint16(rezim);
        QVERIFY(glava(1));
        QVERIFY(linija(1, 1, 11, "5", "4"));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Stanje SET Zalihe = 20 WHERE Sifra = 11")}));
        frmFaktura* forma = otvoriTipkama(225);
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        QCOMPARE(g->rowCount(), 1);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun SET Kolicina = 6, Iznos = 24 WHERE Broj = 1 AND RedBroj = 1")}));
        QVERIFY(klikCelije(g, g->rowCount(), 0));
        kucajTipke(QStringLiteral("A11"));
        f->messages.clear();
        tipka(Qt::Key_Return);
        // By code the quantity is typed and the line left; a scan adds one
        // onto the article's line at once.
        if (rezim == 0) {
            kucajTipke(QStringLiteral("1"));
            f->messages.answer(MsgYes);
            tipka(Qt::Key_Down);
        }
        const QString odbijeno =
            QStringLiteral("Količina nije dodata: Zapis u tabeli Racun je u međuvremenu izmenio drugi korisnik.");
        // The table's name as the server spells it.
        QTRY_VERIFY2(f->messages.texts().contains(odbijeno, Qt::CaseInsensitive), qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        app::konfiguracija().ArtikalBarkodSifra = 0;
        QCOMPARE(f->redovi(QStringLiteral("SELECT 'A' || CAST(Sifra AS VARCHAR(5)), Kolicina FROM Racun WHERE Broj = 1")),
                 QStringList{QStringLiteral("A11|6")});
        QCOMPARE(forma->Rs1->editMode(), ado::EditMode::None);
        QCOMPARE(forma->Rs1->recordCount(), 1);
        QCOMPARE(MojModul::NzIznos(celijaReda(g, 0, 3)).toString(0), QStringLiteral("6"));
        QCOMPARE(g->column(6)->footerText(), VbFormat::money(Money::fromInt(24), QStringLiteral("#,##0.00")));
        // The lines close cleanly on what is stored.
        f->messages.clear();
        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        QVERIFY2(f->messages.shown().empty(), qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1")), QStringLiteral("1"));
    }

    // Every way out of the second of two invoices with a line being typed
    // (the quantity still in its editor): Ctrl+S, which in the lines is the
    // grid's key, not the list's; the window's closing, "Da" at its
    // question; letters in the quantity first, then the ways out.  The line
    // is the second invoice's, the header stays its own, nothing lands in
    // the first, and the totals are those of the stored lines.
    void waysOutKeepTheLineInItsInvoice_data()
    {
        QTest::addColumn<QString>("put");
        QTest::addColumn<bool>("slova");
        for (const char* p : {"Ctrl+S", "zatvaranje"}) {
            QTest::newRow(p) << QString::fromLatin1(p) << false;
            QTest::newRow((QByteArray(p) + ", slova u kolicini").constData()) << QString::fromLatin1(p) << true;
        }
    }
    void waysOutKeepTheLineInItsInvoice()
    {
        QFETCH(QString, put);
        QFETCH(bool, slova);
        app::opcije().OpcijaPelva = true;  // no stock check here
        QVERIFY(glava(1));
        QVERIFY(linija(1, 1, 11, "2", "4"));
        QVERIFY(glava(2));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Partner = '0002' WHERE Broj = 2")));
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {225});
        auto* forma = qobject_cast<frmFaktura*>(i.forma);
        QVERIFY(forma);
        forme << forma;
        QVERIFY(QTest::qWaitFor([forma] { return forma->bUcitano; }, 5000));
        forma->show();
        forma->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        if (master::cArtikal())
            master::cArtikal()->setObjekat(QStringLiteral("01"));
        for (int k = 0; k < 3 && forma->rs0->value(QStringLiteral("Dokument")).toString() != QLatin1String("F2"); ++k)
            klikniNavigator(forma, k == 0 ? "cmdPrvi" : "cmdSledeci");
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("F2"));
        auto* broj = forma->findChild<QLineEdit*>(QStringLiteral("txtZagl_0"));
        const QString brojNaEkranu = broj ? broj->text() : QString();
        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        DataGrid* g = forma->grdStavke;
        QVERIFY(klikCelije(g, g->rowCount(), 0));
        kucajTipke(QStringLiteral("A10"));
        tipka(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), 3);
        f->messages.clear();
        if (slova) {
            kucajTipke(QStringLiteral("abc"));
            tipka(Qt::Key_Down);
            QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravna vrednost za ovu kolonu")});
            // The letters stay in their cell; the line waits with its article.
            QVERIFY(g->isEditing());
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 2")), QStringLiteral("0"));
            QTest::keyClick(fokus(), Qt::Key_A, Qt::ControlModifier);
            f->messages.clear();
        }
        kucajTipke(QStringLiteral("8"));
        QVERIFY(g->isEditing());
        const int f2 = forma->rs0->value(QStringLiteral("Broj")).toInt();
        if (put == QLatin1String("Ctrl+S")) {
            QTest::keyClick(fokus(), Qt::Key_S, Qt::ControlModifier);
            for (int k = 0; k < 3; ++k)
                QCoreApplication::processEvents();
            // The list is not read again under the open lines.
            QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
            QCOMPARE(forma->rs0->value(QStringLiteral("Broj")).toInt(), f2);
            if (broj)
                QCOMPARE(broj->text(), brojNaEkranu);
            QVERIFY(klikniNavigator(forma, "cmdStavke"));
            QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            QCOMPARE(forma->rs0->value(QStringLiteral("Broj")).toInt(), f2);
        } else {
            f->messages.answer(MsgYes);
            forma->setAttribute(Qt::WA_DeleteOnClose, false);
            forma->close();
            QCoreApplication::processEvents();
        }
        for (const QString& t : f->messages.texts())
            QVERIFY2(!t.contains(QLatin1String("više ne postoji")), qPrintable(t));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Sifra, Kolicina FROM Racun ORDER BY Broj, RedBroj")),
                 (QStringList{QStringLiteral("1|11|2"), QStringLiteral("2|10|8")}));
        if (put == QLatin1String("Ctrl+S")) {
            // The totals are the stored line's: 8 × 5.
            QCOMPARE(g->column(6)->footerText(),
                     VbFormat::money(*Money::parse(QStringLiteral("40")), QStringLiteral("#,##0.00")));
        }
    }

    void lineOfAPostedInvoiceAsOfAnyInvoice_data()
    {
        QTest::addColumn<int>("knjizeno");
        QTest::addColumn<bool>("stavke");
        for (const bool stavke : {false, true}) {
            const QByteArray put = stavke ? ", Stavke" : ", Down";
            QTest::newRow("nije proknjižena" + put) << 0 << stavke;
            QTest::newRow("proknjižena" + put) << 1 << stavke;
        }
    }
    // A line typed by keys into an invoice, posted or not (the superuser
    // may change a posted one): written with the header's VAT flag, its
    // tariff and rate as any invoice line, and the footer follows at once,
    // equal to the stored lines.
    void lineOfAPostedInvoiceAsOfAnyInvoice()
    {
        QFETCH(int, knjizeno);
        QFETCH(bool, stavke);
        app::opcije().OpcijaPelva = true;  // no stock check here
        app::prava().PravoSuperuser = true;
        QVERIFY(glava(1, 225, knjizeno));
        QVERIFY(linija(1, 1, 11, "2", "4"));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun SET Iznos = 8 WHERE Broj = 1")));
        // As every invoice the window makes: its VAT flag set.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET SaPorezom = 1 WHERE Broj = 1")));
        frmFaktura* forma = otvoriTipkama(225);
        app::prava().PravoSuperuser = false;
        QVERIFY(forma);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        DataGrid* g = forma->grdStavke;
        QVERIFY(g->allowAddNew());
        QVERIFY(klikCelije(g, g->rowCount(), 0));
        kucajTipke(QStringLiteral("A10"));
        tipka(Qt::Key_Return);
        kucajTipke(QStringLiteral("3"));
        if (stavke)
            QVERIFY(klikniNavigator(forma, "cmdStavke"));
        else
            tipka(Qt::Key_Down);
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina, Porez, Tarifa, Stopa FROM Racun WHERE Broj = 1 "
                                          "ORDER BY RedBroj")),
                 (QStringList{QStringLiteral("11|2|1|P1|21"), QStringLiteral("10|3|1|P1|21")}));
        const Money zbir = MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT SUM(Iznos) FROM Racun WHERE Broj = 1")));
        QCOMPARE(g->column(6)->footerText(), VbFormat::money(zbir, QStringLiteral("#,##0.00")));
        QVERIFY(!zbir.isZero());
        if (!stavke)
            QVERIFY(klikniNavigator(forma, "cmdStavke"));
    }

    // The article box belongs to the line it was opened on: Esc in the
    // quantity typed after it hides it, and once the lines are closed and
    // the navigator goes to the posted invoice before, nothing typed for the
    // new invoice's line lands in any invoice's lines; the box shows only
    // over the lines it serves.
    void articleBoxStaysWithItsLine()
    {
        QVERIFY(glava(1, 225, 1));
        QVERIFY(linija(1, 1, 10, "2", "4"));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun SET Rabat = 7 WHERE Broj = 1")));
        QVERIFY(glava(2));
        const QString upit = QStringLiteral("SELECT Broj, RedBroj, Sifra, Kolicina, Cena, Rabat FROM Racun ORDER BY Broj, RedBroj");
        const QStringList pre = f->redovi(upit);
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {225});
        auto* forma = qobject_cast<frmFaktura*>(i.forma);
        QVERIFY(forma);
        forme << forma;
        QVERIFY(QTest::qWaitFor([forma] { return forma->bUcitano; }, 5000));
        forma->show();
        forma->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        if (master::cArtikal())
            master::cArtikal()->setObjekat(QStringLiteral("01"));
        auto naDokumentu = [&](const char* dokument) {
            for (const char* d : {"cmdPrvi", "cmdSledeci", "cmdSledeci"}) {
                if (forma->rs0->value(QStringLiteral("Dokument")).toString() == QLatin1String(dokument))
                    return true;
                klikniNavigator(forma, d);
            }
            return forma->rs0->value(QStringLiteral("Dokument")).toString() == QLatin1String(dokument);
        };
        QVERIFY(naDokumentu("F2"));
        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        DataGrid* g = forma->grdStavke;
        QVERIFY(klikCelije(g, g->rowCount(), 0));
        kucajTipke(QStringLiteral("A11"));
        tipka(Qt::Key_Return);
        QVERIFY(forma->txtArtikal->isVisible());
        kucajTipke(QStringLiteral("3"));
        tipka(Qt::Key_Escape);
        QVERIFY(!forma->txtArtikal->isVisible());
        QVERIFY(!forma->mskNaziv->isVisible());
        klikniNavigator(forma, "cmdStavke");
        if (forma->Navigator->formMode() == RecordNavigator::LinesMode) {
            tipka(Qt::Key_Escape);
            QVERIFY(klikniNavigator(forma, "cmdStavke"));
        }
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QVERIFY(klikniNavigator(forma, "cmdPrethodni"));
        klikniNavigator(forma, "cmdPrethodni");
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("F1"));
        QVERIFY(!forma->txtArtikal->isVisible());
        QStringList posle = f->redovi(upit);
        QCOMPARE(posle.value(0), pre.value(0));
        // The new invoice holds at most the line typed for it, never more than it.
        posle.removeAll(pre.value(0));
        for (const QString& r : std::as_const(posle))
            QVERIFY2(r.startsWith(QLatin1String("2|1|11|")) && !r.contains(QLatin1String("|3|")), qPrintable(r));

        // A code left in the box as the lines are closed at once: it is the
        // new invoice's line, and the invoice before keeps its own.
        QVERIFY(naDokumentu("F2"));
        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        QVERIFY(klikCelije(g, g->rowCount(), 0));
        kucajTipke(QStringLiteral("A10"));
        QVERIFY(forma->txtArtikal->isVisible());
        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QVERIFY(klikniNavigator(forma, "cmdPrethodni"));
        klikniNavigator(forma, "cmdPrethodni");
        QVERIFY(!forma->txtArtikal->isVisible());
        posle = f->redovi(upit);
        QCOMPARE(posle.value(0), pre.value(0));
        for (const QString& r : posle.mid(1))
            QVERIFY2(r.startsWith(QLatin1String("2|")), qPrintable(r));
        QVERIFY2(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 2 AND Sifra = 10")) == QLatin1String("1"),
                 qPrintable(posle.join(u' ')));
    }

    // A new line of a delivery note left by Esc in its discount cell and
    // the lines closed from the navigator: the line is dropped with no
    // message and nothing stays pending; the lines open again and take two
    // more lines typed by keys, written with their amounts.
    void escInANewLinesDiscountThenLinesClosed()
    {
        QVERIFY(glava(1, 222));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, Rezervacija) "
                                          "VALUES ('01', 12, 2.35, 10, 0)")}));
        frmFaktura* forma = otvoriTipkama(222);
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        QVERIFY(g->allowAddNew());
        auto stavka = [&](const char* artikal, const char* kolicina) {
            const int red = g->rowCount();
            // The cursor already there takes the typing, else a click brings it.
            if (g->currentRow() != red || g->currentColumn() != 0 || !g->view()->hasFocus())
                QVERIFY(klikCelije(g, red, 0));
            kucajTipke(QString::fromLatin1(artikal));
            tipka(Qt::Key_Return);
            kucajTipke(QString::fromLatin1(kolicina));
            tipka(Qt::Key_Return);
            // On to the discount cell, as typed.
            QCOMPARE(g->currentColumn(), 4);
        };
        stavka("A10", "2");
        tipka(Qt::Key_Escape);
        QCOMPARE(forma->Rs1->editMode(), ado::EditMode::None);
        QVERIFY(!g->isRowChanged());
        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        QVERIFY2(f->messages.shown().empty(), qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1")), QStringLiteral("0"));

        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        stavka("A11", "3");
        tipka(Qt::Key_Down);
        stavka("A12", "4");
        tipka(Qt::Key_Down);
        QVERIFY(klikniNavigator(forma, "cmdStavke"));
        QVERIFY2(f->messages.shown().empty(), qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1")), QStringLiteral("2"));
        auto linija = [&](int sifra, const char* kolona) {
            return MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT %1 FROM Racun WHERE Broj = 1 AND Sifra = ?")
                                                         .arg(QLatin1String(kolona)),
                                                     {sifra}))
                .toString(2);
        };
        QCOMPARE(linija(11, "Kolicina"), QStringLiteral("3.00"));
        QCOMPARE(linija(11, "Iznos"), QStringLiteral("15.00"));
        QCOMPARE(linija(12, "Kolicina"), QStringLiteral("4.00"));
        QCOMPARE(linija(12, "Iznos"), QStringLiteral("9.40"));
        QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT SUM(Iznos) FROM Racun WHERE Broj = 1"))).toString(2),
                 QStringLiteral("24.40"));
    }
};

VRK_TEST_MAIN(TstFrmFakturaStavke)
#include "tst_frmfakturastavke.moc"

// A goods receipt, a goods issue and a write-off typed in the goods
// documents window on a new demo, as a bookkeeper types them, keys and
// mouse only: the lines closed by "Stavke" move the stock and wait for
// "Knjiži"; "Knjiži" (by the mouse) writes the automatic order, which
// carries the stock's movement to the cent; a second "Knjiži" leaves one
// order; a line changed and posted again moves the order with it.  The
// books agree after every posting; the order deleted afterwards leaves a
// disagreement, never a waiting document.
#include "testsupport/TestMain.h"
#include "PrviDanProgram.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include "checks/KontrolaKnjiga.h"
#include "goods/documents/frmRobno.h"
#include "core/launch/RunControls.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/core/Money.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace prvidan;

namespace tst_robnoknjizi_detail {

vrk::Money iznos(const QString& sql, const QVariantList& p = {})
{
    return MojModul::NzIznos(jedan(sql, p)).rounded(2, vrk::Rounding::HalfEven);
}

// A header box clicked, emptied and typed into, then left with Tab.
void upisi(QLineEdit* e, const QString& tekst)
{
    if (!klik(e))
        return;
    taster(Qt::Key_A, Qt::ControlModifier);
    taster(Qt::Key_Backspace);
    kucaj(tekst);
    taster(Qt::Key_Tab);
}

// The main window's menu by keys, as prvidan::meni, for a path of any length.
void meniPutem(Qt::Key vrh, const QList<int>& stavke)
{
    taster(vrh, Qt::AltModifier);
    (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000);
    for (int k : stavke) {
        QWidget* pre = QApplication::activePopupWidget();
        taster(Qt::Key(k));
        if (k == Qt::Key_Down || k == Qt::Key_Up)
            QCoreApplication::processEvents();
        else
            (void)QTest::qWaitFor([pre] { return QApplication::activePopupWidget() != pre; }, 1000);
    }
}

bool dugme(vrk::RecordNavigator* n, const char* ime)
{
    return klik(n->findChild<QToolButton*>(QLatin1String(ime)));
}

// The sentences the books check tells of the document, waiting or not.
QStringList oDokumentu(qint32 protokol, bool cekaju)
{
    QStringList out;
    const vrk::checks::PodesavanjaKnjiga p = vrk::checks::podesavanjaSesije();
    QVector<vrk::checks::RazlikaKnjiga> r;
    QString why;
    if (!vrk::checks::proveriKnjige(*vrk::db::runState().conBaza, QStringLiteral("01"),
                                    vrk::app::appState().Godina, p, &r, &why))
        return {QStringLiteral("<ne čita se: %1>").arg(why)};
    for (const vrk::checks::RazlikaKnjiga& x : r)
        if (x.protokol == protokol && x.cekaKnjizenje == cekaju)
            out << x.opis;
    return out;
}

} // namespace tst_robnoknjizi_detail

using namespace tst_robnoknjizi_detail;

class TstRobnoKnjizi : public QObject
{
    Q_OBJECT
    Program m_p;

    QString poruke() const { return m_p.tekstovi(); }

    // The stock value of the warehouse and the automatic order's lines of
    // the document on its stock account, both to the cent: what the
    // document moved and what its order carries.
    static vrk::Money vrednostMagacina()
    {
        return iznos(QStringLiteral("SELECT SUM(Vrednost) FROM Stanje WHERE Objekat = '01'"));
    }
    // The margin the warehouse's stock holds (it keeps selling prices).
    static vrk::Money marzaMagacina()
    {
        return iznos(QStringLiteral("SELECT SUM(Vrednost - NabavnaVrednost) FROM Stanje WHERE Objekat = '01'"));
    }
    static vrk::Money naloga(const QString& konto, qint32 protokol)
    {
        return iznos(QStringLiteral("SELECT SUM(x.d) FROM (SELECT Duguje - Potrazuje AS d FROM tPromet WHERE Konto = ? "
                                    "AND Protokol = ? UNION ALL SELECT Duguje - Potrazuje FROM Promet WHERE Konto = ? "
                                    "AND Protokol = ?) x"),
                     {konto, protokol, konto, protokol});
    }
    static int redovaNaloga(qint32 protokol)
    {
        return jedan(QStringLiteral("SELECT (SELECT COUNT(*) FROM tPromet WHERE Protokol = ?) + (SELECT COUNT(*) FROM "
                                    "Promet WHERE Protokol = ?)"),
                     {protokol, protokol})
            .toInt();
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    void typedClosedAndPostedTwice_data()
    {
        QTest::addColumn<QList<int>>("meni");
        QTest::addColumn<int>("promena");
        QTest::addColumn<int>("znak");
        // Robno > 4. Dokumenti robnog > 1. Ulaz robe / 3. Izlaz robe /
        // 2. Kalkulacije > 5. Otpis robe (an internal type: no invoice-book
        // row, only the window's posted mark tells it once posted).
        QTest::newRow("prijem 121") << QList<int>{Qt::Key_4, Qt::Key_1} << 121 << 1;
        QTest::newRow("izlaz 221") << QList<int>{Qt::Key_4, Qt::Key_3} << 221 << 1;
        QTest::newRow("otpis 128") << QList<int>{Qt::Key_4, Qt::Key_2, Qt::Key_5} << 128 << -1;
    }
    void typedClosedAndPostedTwice()
    {
        QFETCH(QList<int>, meni);
        QFETCH(int, promena);
        QFETCH(int, znak);
        meniPutem(Qt::Key_R, meni);
        auto* w = qobject_cast<vrk::goods::frmRobno*>(cekajFormu("vrk::goods::frmRobno"));
        QVERIFY2(w, qPrintable(poruke()));
        QTest::qWait(100);
        vrk::ado::Connection& c = *vrk::db::runState().conBaza;
        vrk::master::Objekat o(&c);
        o.setObjekat(QStringLiteral("01"));
        const vrk::Money pre = vrednostMagacina();
        const vrk::Money marzaPre = marzaMagacina();

        m_p.poruke->clear();
        QVERIFY(dugme(w->Navigator, "cmdNovi"));
        if (promena != 128)
            upisi(w->txtZagl[3], QStringLiteral("000001"));
        if (promena == 121)
            upisi(w->txtZagl[4], QStringLiteral("UF-7/27"));
        QVERIFY(dugme(w->Navigator, "cmdUpis"));
        const qint32 p =
            jedan(QStringLiteral("SELECT COALESCE(MAX(Protokol), 0) FROM Robno WHERE Promena = ?"), {promena}).toInt();
        QVERIFY2(p > 0, qPrintable(poruke()));

        // Two lines, closed by "Stavke".
        QVERIFY(dugme(w->Navigator, "cmdStavke"));
        if (znak > 0)
            QVERIFY(kucajStavke(w->grdStavke, {{"000001", "4"}, {"000002", "3"}}, w->iKolKolicina));
        else
            QVERIFY(kucajStavke(w->grdStavke, {{"000001", "-4"}, {"000002", "-3"}}, w->iKolKolicina));
        QVERIFY(dugme(w->Navigator, "cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::BrowseMode));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {p}).toInt(), 2);
        const vrk::Money pomak = vrednostMagacina() - pre;
        const vrk::Money pomakMarze = marzaMagacina() - marzaPre;
        QVERIFY2(!pomak.isZero() && (promena != 121 || !pomakMarze.isZero()), qPrintable(poruke()));
        QCOMPARE(redovaNaloga(p), 0);
        // Closed, not posted: it waits, and the books agree with it.
        QCOMPARE(oDokumentu(p, true).size(), 1);
        QVERIFY(vrk::test::knjigeSeSlazu(c, QStringLiteral("lines closed")));

        // "Knjiži" by the mouse, twice: one order, the stock's movement.
        for (int i = 0; i < 2; ++i) {
            m_p.poruke->clear();
            QVERIFY(w->cmdKnjizi->isVisible() && w->cmdKnjizi->isEnabled());
            QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
            QCoreApplication::processEvents();
            // Posted again, nothing is asked and nothing doubles.
            QCOMPARE(m_p.poruke->texts(), QStringList{QStringLiteral("Knjiženje završeno")});
            QCOMPARE(naloga(o.KontoObj, p), pomak);
            // An output's order credits the stock at its selling value and
            // leaves the margin account alone (the output posting's rule):
            // only the receipt's order carries the margin.
            if (promena == 121)
                QCOMPARE(-naloga(o.KontoRuc, p), pomakMarze);
            QVERIFY(vrk::test::knjigeSeSlazu(c, QStringLiteral("posted %1").arg(i + 1)));
            QCOMPARE(oDokumentu(p, true), QStringList{});
        }
        const int redova = redovaNaloga(p);

        // The first line's quantity changed, the lines closed, posted again.
        QVERIFY(dugme(w->Navigator, "cmdStavke"));
        QVERIFY(klikCelije(w->grdStavke, 0, w->iKolKolicina));
        taster(Qt::Key_A, Qt::ControlModifier);
        kucaj(znak > 0 ? QStringLiteral("6") : QStringLiteral("-6"));
        taster(Qt::Key_Down);
        QVERIFY(dugme(w->Navigator, "cmdStavke"));
        QCOMPARE(MojModul::NzBroj(jedan(QStringLiteral("SELECT SUM(Ulaz + Izlaz) FROM RobnoStavke WHERE Protokol = ?"),
                                        {p})),
                 9.0 * znak);
        const vrk::Money izmenjen = vrednostMagacina() - pre;
        QVERIFY(izmenjen != pomak);
        m_p.poruke->clear();
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY2(m_p.poruke->texts().contains(QStringLiteral("Knjiženje završeno")), qPrintable(poruke()));
        QCOMPARE(naloga(o.KontoObj, p), izmenjen);
        if (promena == 121)
            QCOMPARE(-naloga(o.KontoRuc, p), marzaMagacina() - marzaPre);
        QCOMPARE(redovaNaloga(p), redova);
        QVERIFY(vrk::test::knjigeSeSlazu(c, QStringLiteral("changed and posted again")));

        // Its order deleted as the journal deletes an order: a disagreement,
        // not a document that waits.
        const QString nalog = jedan(QStringLiteral("SELECT Nalog FROM tPromet WHERE Protokol = ? UNION SELECT Nalog "
                                                   "FROM Promet WHERE Protokol = ?"),
                                    {p, p})
                                  .toString();
        QVERIFY(!nalog.isEmpty());
        for (const char* t : {"tPromet", "Promet"})
            QVERIFY(c.execute(QStringLiteral("DELETE FROM %1 WHERE Nalog = ? AND Protokol = ?").arg(QLatin1String(t)),
                              {nalog, p}));
        QCOMPARE(oDokumentu(p, true), QStringList{});
        QVERIFY2(oDokumentu(p, false).join(u'|').contains(QStringLiteral("bez automatskog naloga")),
                 qPrintable(oDokumentu(p, false).join(u'|')));
        // The rest of the books as they were: the order given back.
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(vrk::test::knjigeSeSlazu(c, QStringLiteral("posted once more")));
    }

    // Robno > 4. Dokumenti robnog > 2. Kalkulacije > 4. Povrat robe
    // dobavljaču: two units of the demo's oil (15 %) go back to the
    // supplier, the header typed as the supplier's credit note reads.  The
    // closing finds the header and the lines in agreement; "Knjiži" lowers
    // the supplier's debt and the input VAT by the note, the order balances
    // and the input book's row is negative on the 15 % rate.  A header far
    // from its lines is refused with the difference, and nothing is posted.
    void supplierReturnPostsBalanced_data()
    {
        QTest::addColumn<bool>("proknjizen");
        QTest::addColumn<int>("centiOdStavki");
        QTest::newRow("as the note reads") << true << 0;
        // The supplier credits the goods at its own price, 0,40 above their
        // average here: the order's rounding line takes it up, as a
        // costing's does, and the margin account's check leaves it out.
        QTest::newRow("a few cents from the lines") << true << 40;
        QTest::newRow("far from the lines") << false << 500;
    }
    void supplierReturnPostsBalanced()
    {
        QFETCH(bool, proknjizen);
        QFETCH(int, centiOdStavki);
        meniPutem(Qt::Key_R, {Qt::Key_4, Qt::Key_2, Qt::Key_4});
        auto* w = qobject_cast<vrk::goods::frmRobno*>(cekajFormu("vrk::goods::frmRobno"));
        QVERIFY2(w, qPrintable(poruke()));
        QTest::qWait(100);
        vrk::ado::Connection& c = *vrk::db::runState().conBaza;
        const vrk::Money pre = vrednostMagacina();
        // The note: the two units at the warehouse's purchase price, and
        // their VAT; "far" is the note with a wrong total.
        const vrk::Money osnovica =
            iznos(QStringLiteral("SELECT 2 * s.NabCena FROM Stanje s INNER JOIN Artikli a ON a.Sifra = s.Sifra "
                                 "WHERE s.Objekat = '01' AND a.Artikal = '000003'"));
        const vrk::Money pdv = osnovica.multipliedBy(0.15, 2);
        const vrk::Money nota = osnovica + pdv + vrk::Money::fromUnits(qint64(centiOdStavki) * vrk::Money::Scale / 100);
        const auto tekst = [](vrk::Money m) { return QString::number(m.toDouble(), 'f', 2).replace(u'.', u','); };
        QVERIFY(osnovica > vrk::Money());
        m_p.poruke->clear();
        QVERIFY(dugme(w->Navigator, "cmdNovi"));
        upisi(w->txtZagl[3], QStringLiteral("000001"));
        upisi(w->txtZagl[4], QStringLiteral("R-99"));
        // The note's date (the box after the number), the document's.
        kucaj(w->txtZagl[1]->text());
        taster(Qt::Key_Tab);
        upisi(w->txtZagl[6], tekst(nota));
        upisi(w->txtZagl[7], tekst(pdv));
        upisi(w->txtZagl[10], QStringLiteral("15"));
        QVERIFY(dugme(w->Navigator, "cmdUpis"));
        const qint32 p = jedan(QStringLiteral("SELECT COALESCE(MAX(Protokol), 0) FROM Robno WHERE Promena = 129")).toInt();
        QVERIFY2(p > 0, qPrintable(poruke()));
        QVERIFY(dugme(w->Navigator, "cmdStavke"));
        QVERIFY(kucajStavke(w->grdStavke, {{"000003", "2"}}, w->iKolKolicina));
        m_p.poruke->clear();
        QVERIFY(dugme(w->Navigator, "cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::BrowseMode));
        QCOMPARE(MojModul::NzBroj(jedan(QStringLiteral("SELECT SUM(Ulaz) FROM RobnoStavke WHERE Protokol = ?"), {p})),
                 -2.0);
        const vrk::Money linije = iznos(QStringLiteral("SELECT SUM(Ulaz * NabCena) FROM RobnoStavke WHERE Protokol = ?"),
                                        {p});
        QCOMPARE(linije, -osnovica);
        // The note and its lines agree: the closing says nothing of them.
        if (centiOdStavki == 0)
            QCOMPARE(m_p.poruke->texts(), QStringList{});
        const vrk::Money pomak = vrednostMagacina() - pre;
        QVERIFY(pomak < vrk::Money());

        m_p.poruke->clear();
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        QCoreApplication::processEvents();
        const QString dobavljaci = vrk::app::konta().KontoDobavljaci;
        if (!proknjizen) {
            const QStringList t = m_p.poruke->texts();
            QCOMPARE(t.size(), 1);
            QVERIFY2(t.first().startsWith(QStringLiteral("Knjiženje u finansijsko nije uspelo\n")), qPrintable(t.first()));
            QVERIFY2(t.first().contains(QStringLiteral("Nalog ne bi bio u ravnoteži")), qPrintable(t.first()));
            QCOMPARE(redovaNaloga(p), 0);
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM ura WHERE Protokol = ?"), {p}).toInt(), 0);
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racuni WHERE Protokol = ?"), {p}).toInt(), 0);
            QVERIFY(vrk::test::knjigeSeSlazu(c, QStringLiteral("return refused")));
            return;
        }
        QCOMPARE(m_p.poruke->texts(), QStringList{QStringLiteral("Knjiženje završeno")});
        const vrk::Money nula;
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Protokol = ?"), {p}), nula);
        QCOMPARE(naloga(dobavljaci, p), nota);
        vrk::master::Objekat o(&c);
        o.setObjekat(QStringLiteral("01"));
        QCOMPARE(naloga(o.KontoObj, p), pomak);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM ura WHERE Protokol = ?"), {p}).toInt(), 1);
        const auto ura = [p](const char* kolona) {
            return iznos(QStringLiteral("SELECT COALESCE(%1, 0) FROM ura WHERE Protokol = ?").arg(QLatin1String(kolona)),
                         {p});
        };
        QCOMPARE(ura("IznosRn"), -nota);
        QCOMPARE(ura("PorOdbi"), -pdv);
        QCOMPARE(ura("PdvSS"), -pdv);
        QCOMPARE(ura("OsnovicaSS"), -osnovica);
        // The base is the goods' as the order took them in; the supplier's
        // rounding stays in the note's amount.
        QCOMPARE(ura("Osnovica"), -osnovica);
        QCOMPARE(ura("PdvOS"), nula);
        QVERIFY(vrk::test::knjigeSeSlazu(c, QStringLiteral("return posted")));
        if (centiOdStavki != 0)
            return;

        // The header then changed far from its lines and posted again: the
        // refusal comes alone, no question about the book's existing row
        // first, and the posted order and row stay as they were.
        const int redovaPre = redovaNaloga(p);
        QVERIFY(dugme(w->Navigator, "cmdIzmena"));
        upisi(w->txtZagl[6], tekst(nota + vrk::Money::fromInt(5)));
        QVERIFY(dugme(w->Navigator, "cmdUpis"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::BrowseMode));
        m_p.poruke->clear();
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        QCoreApplication::processEvents();
        const QStringList t = m_p.poruke->texts();
        QCOMPARE(t.size(), 1);
        QVERIFY2(t.first().startsWith(QStringLiteral("Knjiženje u finansijsko nije uspelo\n")), qPrintable(t.first()));
        QVERIFY2(t.first().contains(QStringLiteral("Nalog ne bi bio u ravnoteži")), qPrintable(t.first()));
        QCOMPARE(redovaNaloga(p), redovaPre);
        QCOMPARE(naloga(dobavljaci, p), nota);
        QCOMPARE(ura("IznosRn"), -nota);
        QVERIFY(vrk::test::knjigeSeSlazu(c, QStringLiteral("changed return refused")));
    }

    // Robno > 4. Dokumenti robnog > 2. Kalkulacije > 4. Povrat robe
    // dobavljaču, a new header: each date box in turn holding what is no
    // date, and "Upis" clicked while the box still has the focus.  The
    // header is refused with the window's word for a bad date, the box
    // keeps the focus and nothing is stored (the database is never handed
    // the text); the date mended, the header is stored with it.
    void wrongDateStaysInItsBox_data()
    {
        QTest::addColumn<int>("polje");
        QTest::addColumn<QString>("kolona");
        QTest::newRow("document date") << 1 << "Datum";
        QTest::newRow("invoice date") << 2 << "DatumFakture";
        QTest::newRow("due date") << 5 << "Dospece";
    }
    void wrongDateStaysInItsBox()
    {
        QFETCH(int, polje);
        QFETCH(QString, kolona);
        meniPutem(Qt::Key_R, {Qt::Key_4, Qt::Key_2, Qt::Key_4});
        auto* w = qobject_cast<vrk::goods::frmRobno*>(cekajFormu("vrk::goods::frmRobno"));
        QVERIFY2(w, qPrintable(poruke()));
        QTest::qWait(100);
        vrk::app::StatusPanel* status = vrk::app::statusPanel();
        QVERIFY(status);
        const QString broj = QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 129");
        const int pre = jedan(broj).toInt();
        m_p.poruke->clear();
        QVERIFY(dugme(w->Navigator, "cmdNovi"));
        const QString datum = w->txtZagl[1]->text();
        const std::optional<QDate> dan = MojModul::ProcitajUnetiDatum(datum);
        QVERIFY2(dan, qPrintable(datum));
        upisi(w->txtZagl[3], QStringLiteral("000001"));
        upisi(w->txtZagl[4], QStringLiteral("R-98"));
        upisi(w->txtZagl[2], datum);
        upisi(w->txtZagl[5], datum);
        QLineEdit* e = w->txtZagl[polje];
        QVERIFY(klik(e));
        // A day alone, and a day the month does not have.
        for (const QString& tekst : {QStringLiteral("15"), QStringLiteral("31.02.")}) {
            taster(Qt::Key_A, Qt::ControlModifier);
            taster(Qt::Key_Backspace);
            kucaj(tekst);
            status->setText(QString());
            QVERIFY(dugme(w->Navigator, "cmdUpis"));
            QCOMPARE(jedan(broj).toInt(), pre);
            QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::EntryMode));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e));
            QVERIFY2(status->text().startsWith(QStringLiteral("Nepravilan format datuma (kucajte dd/mm")),
                     qPrintable(status->text()));
            QCOMPARE(e->text(), tekst);
            QCOMPARE(m_p.poruke->texts(), QStringList{});
        }

        taster(Qt::Key_A, Qt::ControlModifier);
        kucaj(datum);
        QVERIFY(dugme(w->Navigator, "cmdUpis"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::BrowseMode));
        QCOMPARE(jedan(broj).toInt(), pre + 1);
        QCOMPARE(MojModul::NzDatum(jedan(QStringLiteral("SELECT %1 FROM Robno WHERE Promena = 129 AND BrFakture = "
                                                        "'R-98'")
                                             .arg(kolona))),
                 *dan);
        QCOMPARE(m_p.poruke->texts(), QStringList{});
    }

    // A supplier's invoice typed in the goods window (Robno > 4. Dokumenti
    // robnog > 1. Ulaz robe, and > 2. Kalkulacije > 4. Povrat robe
    // dobavljaču; Maloprodaja > 2. Ulazni dokumenti > 8. Ulaz bez
    // kalkulacije, into the demo's shop) with an item of each of the demo's VAT rates (no rate on
    // the header: each line takes its item's), the reduced and the 15 %
    // tariff given input-VAT accounts of their own in the tariffs' list,
    // posted; then its storno (the delete button's "Storno", opened) posted.  The storno takes every amount back off the very
    // account its original put it on, the VAT on its tariff's account
    // included, and its input-book row is the original's with the sign
    // turned: together they leave nothing behind.
    void stornoTakesTheVatBackWhereItWent_data()
    {
        QTest::addColumn<int>("vrh");
        QTest::addColumn<QList<int>>("meni");
        QTest::addColumn<int>("promena");
        QTest::newRow("receipt 121") << int(Qt::Key_R) << QList<int>{Qt::Key_4, Qt::Key_1} << 121;
        QTest::newRow("return 129") << int(Qt::Key_R) << QList<int>{Qt::Key_4, Qt::Key_2, Qt::Key_4} << 129;
        QTest::newRow("shop's receipt 101") << int(Qt::Key_M) << QList<int>{Qt::Key_2, Qt::Key_8} << 101;
    }
    void stornoTakesTheVatBackWhereItWent()
    {
        QFETCH(int, vrh);
        QFETCH(QList<int>, meni);
        QFETCH(int, promena);
        vrk::ado::Connection& c = *vrk::db::runState().conBaza;
        QVERIFY(c.execute(QStringLiteral("UPDATE Tarife SET KontoR_Prenet = CASE Tarifa WHEN 'P2' THEN '2710' "
                                         "WHEN 'P5' THEN '2715' ELSE KontoR_Prenet END")));
        meniPutem(Qt::Key(vrh), meni);
        auto* w = qobject_cast<vrk::goods::frmRobno*>(cekajFormu("vrk::goods::frmRobno"));
        QVERIFY2(w, qPrintable(poruke()));
        QTest::qWait(100);
        const auto tekst = [](vrk::Money m) { return QString::number(m.toDouble(), 'f', 2).replace(u'.', u','); };
        // Each account's balance of a document's order, and its input-book row.
        const auto nalog = [](qint32 protokol) {
            QStringList out;
            QSqlQuery q;
            if (!vrk::db::runState().conBaza->select(
                    q,
                    QStringLiteral("SELECT x.Konto, SUM(x.d) FROM (SELECT Konto, Duguje - Potrazuje AS d FROM tPromet "
                                   "WHERE Protokol = ? UNION ALL SELECT Konto, Duguje - Potrazuje FROM Promet WHERE "
                                   "Protokol = ?) x GROUP BY x.Konto ORDER BY x.Konto"),
                    {protokol, protokol}))
                return QStringList{QStringLiteral("<greška>")};
            while (q.next())
                out << q.value(0).toString().trimmed() + u' '
                           + QString::number(MojModul::NzIznos(q.value(1)).rounded(2, vrk::Rounding::HalfEven).toDouble(),
                                             'f', 2);
            return out;
        };
        const auto knjiga = [](qint32 protokol) {
            QSqlQuery q;
            QStringList out;
            if (!vrk::db::runState().conBaza->select(
                    q,
                    QStringLiteral("SELECT IznosRn, Osnovica, PorOdbi, PdvOS, PdvNS, PdvSS, OsnovicaOS, OsnovicaNS, "
                                   "OsnovicaSS FROM ura WHERE Protokol = ?"),
                    {protokol}))
                return QStringList{QStringLiteral("<greška>")};
            while (q.next()) {
                QStringList r;
                for (int i = 0; i < 9; ++i)
                    r << QString::number(MojModul::NzIznos(q.value(i)).rounded(2, vrk::Rounding::HalfEven).toDouble(),
                                         'f', 2);
                out << r.join(u'|');
            }
            return out;
        };
        // The book lists an input by the day it came in and the invoice's
        // own day: its row carries both, as the document does.
        const auto datumi = [](qint32 protokol) {
            const QVariant d = jedan(QStringLiteral("SELECT Datum FROM ura WHERE Protokol = ?"), {protokol});
            const QVariant pr = jedan(QStringLiteral("SELECT DatumPrijema FROM ura WHERE Protokol = ?"), {protokol});
            const QVariant f = jedan(QStringLiteral("SELECT DatumFakture FROM ura WHERE Protokol = ?"), {protokol});
            return QList<QDate>{MojModul::NzDatum(d), MojModul::NzDatum(pr), MojModul::NzDatum(f)};
        };
        const auto datumiDokumenta = [](qint32 protokol) {
            const QDate d = MojModul::NzDatum(jedan(QStringLiteral("SELECT MAX(Datum) FROM Robno WHERE Protokol = ?"),
                                                    {protokol}));
            const QDate f = MojModul::NzDatum(
                jedan(QStringLiteral("SELECT MAX(DatumFakture) FROM Robno WHERE Protokol = ?"), {protokol}));
            return QList<QDate>{d, d, f};
        };
        const auto obrnuto = [](QStringList l, QChar izmedju) {
            for (QString& r : l) {
                QStringList delovi = r.split(izmedju);
                for (int i = izmedju == u' ' ? 1 : 0; i < delovi.size(); ++i)
                    if (delovi[i] != QLatin1String("0.00"))
                        delovi[i] = delovi[i].startsWith(u'-') ? delovi[i].mid(1) : u'-' + delovi[i];
                r = delovi.join(izmedju);
            }
            return l;
        };

        m_p.poruke->clear();
        QVERIFY(dugme(w->Navigator, "cmdNovi"));
        upisi(w->txtZagl[3], QStringLiteral("000001"));
        const QString faktura = QStringLiteral("F-%1").arg(promena);
        upisi(w->txtZagl[4], faktura);
        // The invoice bears a date of its own, days before the goods came in.
        const std::optional<QDate> prijem = MojModul::ProcitajUnetiDatum(w->txtZagl[1]->text());
        QVERIFY2(prijem, qPrintable(w->txtZagl[1]->text()));
        const QDate datumFakture = prijem->addDays(-3);
        upisi(w->txtZagl[2], datumFakture.toString(QStringLiteral("dd.MM.yyyy")));
        upisi(w->txtZagl[10], QStringLiteral("0"));
        QVERIFY(dugme(w->Navigator, "cmdUpis"));
        const qint32 p = jedan(QStringLiteral("SELECT Protokol FROM Robno WHERE BrFakture = ?"), {faktura}).toInt();
        QVERIFY2(p > 0, qPrintable(poruke()));
        const QString dokument = jedan(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ?"), {p}).toString();
        QVERIFY(dugme(w->Navigator, "cmdStavke"));
        QVERIFY(kucajStavke(w->grdStavke, {{"000001", "2"}, {"000002", "2"}, {"000003", "2"}}, w->iKolKolicina));
        QVERIFY(dugme(w->Navigator, "cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::BrowseMode));
        // The invoice as it reads (a credit note: its amounts positive), and
        // each rate's VAT on the account its tariff names (the general
        // rate's on the chart's).
        vrk::Money osnovica, pdv;
        QStringList pdvNaloga;
        const QString objekat = w->txtObjekat->text().trimmed();
        QVERIFY(!objekat.isEmpty());
        for (const auto& [artikal, stopa, konto] :
             {std::tuple{"000001", 21, "28211"}, std::tuple{"000002", 7, "2710"}, std::tuple{"000003", 15, "2715"}}) {
            QCOMPARE(MojModul::NzBroj(jedan(QStringLiteral("SELECT s.Stopa FROM RobnoStavke s INNER JOIN Artikli a ON "
                                                           "a.Sifra = s.Sifra WHERE s.Protokol = ? AND a.Artikal = ?"),
                                            {p, QLatin1String(artikal)})),
                     double(stopa));
            vrk::Money o = iznos(QStringLiteral("SELECT SUM(s.Ulaz * s.NabCena) FROM RobnoStavke s INNER JOIN Artikli a "
                                                "ON a.Sifra = s.Sifra WHERE s.Protokol = ? AND a.Artikal = ?"),
                                 {p, QLatin1String(artikal)});
            if (o < vrk::Money())
                o = -o;
            QVERIFY(o > vrk::Money());
            const vrk::Money porez = o.multipliedBy(stopa / 100.0, 2);
            osnovica += o;
            pdv += porez;
            pdvNaloga << QStringLiteral("%1%2 %3").arg(QLatin1String(konto), objekat,
                                                     (promena == 129 ? -porez : porez).toString(2));
        }
        QVERIFY(dugme(w->Navigator, "cmdIzmena"));
        upisi(w->txtZagl[6], tekst(osnovica + pdv));
        upisi(w->txtZagl[7], tekst(pdv));
        QVERIFY(dugme(w->Navigator, "cmdUpis"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::BrowseMode));
        m_p.poruke->clear();
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(m_p.poruke->texts(), QStringList{QStringLiteral("Knjiženje završeno")});
        const QStringList original = nalog(p);
        for (const QString& r : std::as_const(pdvNaloga))
            QVERIFY2(original.contains(r), qPrintable(r + QStringLiteral(": ") + original.join(QStringLiteral(", "))));
        const QStringList uKnjizi = knjiga(p);
        QCOMPARE(uKnjizi.size(), 1);
        QCOMPARE(datumi(p), (QList<QDate>{*prijem, *prijem, datumFakture}));
        QVERIFY(vrk::test::knjigeSeSlazu(c, QStringLiteral("original posted")));

        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgNo);    // "Storno"
        m_p.poruke->answer(vrk::MsgYes);   // open it
        QVERIFY(dugme(w->Navigator, "cmdBrisanje"));
        QTRY_VERIFY2(m_p.poruke->texts().contains(QStringLiteral("Kreiran Storno dokument %1st, Da otvorim novi "
                                                                 "dokument")
                                                      .arg(dokument)),
                     qPrintable(poruke()));
        const qint32 st = jedan(QStringLiteral("SELECT Protokol FROM Robno WHERE Dokument = ?"),
                                {dokument + QStringLiteral("st")})
                              .toInt();
        QVERIFY(st > p);
        QTRY_COMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), st);
        m_p.poruke->clear();
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(m_p.poruke->texts(), QStringList{QStringLiteral("Knjiženje završeno")});
        QCOMPARE(nalog(st), obrnuto(original, u' '));
        QCOMPARE(knjiga(st), obrnuto(uKnjizi, u'|'));
        QVERIFY(datumiDokumenta(st).constLast().isValid());
        QCOMPARE(datumi(st), datumiDokumenta(st));
        QVERIFY(vrk::test::knjigeSeSlazu(c, QStringLiteral("storno posted")));
    }

    // Maloprodaja > 2. Ulazni dokumenti > 8. Ulaz bez kalkulacije: a receipt
    // into the demo's shop, which keeps the trade book, typed and its lines
    // closed, not posted: it waits, and neither the shop's stock account nor
    // its trade book is asked for it yet.  "Knjiži" writes its row of the
    // shop's trade book with its order.
    void shopReceiptWaitsOutsideTheTradeBook()
    {
        auto* w = qobject_cast<vrk::goods::frmRobno*>(
            formaIzMenija(Qt::Key_M, {Qt::Key_2, Qt::Key_8}, "vrk::goods::frmRobno"));
        QVERIFY2(w, qPrintable(poruke()));
        vrk::ado::Connection& c = *vrk::db::runState().conBaza;
        m_p.poruke->clear();
        QVERIFY(dugme(w->Navigator, "cmdNovi"));
        const QString objekat = w->txtObjekat->text().trimmed();
        QCOMPARE(jedan(QStringLiteral("SELECT Tip FROM Objekat WHERE Objekat = ?"), {objekat}).toInt(), 3);
        QVERIFY(jedan(QStringLiteral("SELECT KnjigaTK FROM Objekat WHERE Objekat = ?"), {objekat}).toInt() != 0);
        upisi(w->txtZagl[3], QStringLiteral("000001"));
        upisi(w->txtZagl[4], QStringLiteral("UF-9/27"));
        QVERIFY(dugme(w->Navigator, "cmdUpis"));
        const qint32 p = jedan(QStringLiteral("SELECT COALESCE(MAX(Protokol), 0) FROM Robno WHERE Promena = 101")).toInt();
        QVERIFY2(p > 0, qPrintable(poruke()));
        QVERIFY(dugme(w->Navigator, "cmdStavke"));
        QVERIFY(kucajStavke(w->grdStavke, {{"000001", "2"}}, w->iKolKolicina));
        QVERIFY(dugme(w->Navigator, "cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::BrowseMode));
        QVERIFY(!iznos(QStringLiteral("SELECT SUM(Ulaz * Cena) FROM RobnoStavke WHERE Protokol = ?"), {p}).isZero());
        QCOMPARE(oDokumentu(p, true).size(), 1);
        QVERIFY(vrk::test::knjigeSeSlazu(c, QStringLiteral("shop receipt closed")));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga WHERE Protokol = ?"), {p}).toInt(), 0);

        // Posted, twice: the shop's book holds it once, at the value the
        // shop's stock took it in at.
        const vrk::Money vrednost =
            iznos(QStringLiteral("SELECT SUM(Ulaz * Cena) FROM RobnoStavke WHERE Protokol = ?"), {p});
        for (int i = 0; i < 2; ++i) {
            m_p.poruke->clear();
            QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
            QCoreApplication::processEvents();
            QCOMPARE(m_p.poruke->texts(), QStringList{QStringLiteral("Knjiženje završeno")});
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga WHERE Protokol = ?"), {p}).toInt(), 1);
            QCOMPARE(iznos(QStringLiteral("SELECT Zaduzenje FROM TrgKnjiga WHERE Protokol = ?"), {p}), vrednost);
            QVERIFY(vrk::test::knjigeSeSlazu(c, QStringLiteral("shop receipt posted %1").arg(i + 1)));
        }
    }
};

VRK_TEST_MAIN(TstRobnoKnjizi)
#include "tst_robnoknjizi.moc"

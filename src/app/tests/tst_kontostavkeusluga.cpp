// A service document with a line that names no revenue account (a code no
// item has leaves the account empty) and a line of an item with its own
// account, typed in the window and posted from it, then stornoed and the
// storno posted: the line without an account goes to the revenue account of
// the document's location, the other to its own, on both databases and in
// both generations of the service views, the revenue read from the views or
// from the lines grouped by the posting itself; the customer's debit, the head's
// amount and the output VAT book agree to the cent, an advance invoice is a
// received advance in the book, and the storno nets every account to zero.
#include "testsupport/TestMain.h"
#include "SesijaGodine.h"

#include "db/Vrednosti.h"
#include "goods/documents/modRobnoMeni.h"
#include "goods/tests/GridUnos.h"
#include "invoicing/service/frmFakturaUsluge.h"
#include "core/settings/Opcije.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/Tarife.h"

#include <QtCore/QPointer>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

// Each data row runs the whole path: init prepares a new database, the test seeds it and opens the
// year, the helpers drive the window with mouse and keys, and the results are read back by SQL.
// The window and the SQL checks share the database held by g, so the checks see what was stored,
// not what the window shows.
class TstKontoStavkeUsluga : public QObject
{
    Q_OBJECT
    vrk::test::SesijaGodine g;
    // Becomes null by itself when the window is destroyed, so cleanup can test it and delete it
    // even if closing has already destroyed the window.
    QPointer<vrk::invoicing::frmFakturaUsluge> forma;

    // For use after g.otvori; before that the test writes through g.db->connection().
    vrk::ado::Connection& c() { return g.c(); }
    // Money comes back as text with two decimals, so expected values are plain literals such as
    // "181.50" and are compared exactly, with no tolerance.
    QString zbir(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::NzIznos(c().scalar(sql, p)).toString(2);
    }
    void uCeliju(int red, int kolona, const QString& tekst)
    {
        // The first character goes to the grid's view and the rest to whichever widget has the
        // focus by then, since the first key can open an editor. For "100" the view gets "1" and
        // the focused widget "00". Tab then leaves the cell.
        vrk::DataGrid* grd = forma->grdStavke;
        vrk::test::klikniCeliju(grd, red, kolona);
        QTest::keyClicks(grd->view(), tekst.left(1));
        QTest::keyClicks(QApplication::focusWidget(), tekst.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    QToolButton* dugme(const char* ime) { return forma->Navigator->findChild<QToolButton*>(QLatin1String(ime)); }
    bool otvoriIzMenija()
    {
        // The call hands back no window, so it is looked up by type among the top-level widgets.
        // If several existed the last one found would win, which is why cleanup must remove the
        // window of the previous row.
        modRobno::OtvoriFakturuUsluga(0);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<vrk::invoicing::frmFakturaUsluge*>(w))
                forma = f;
        if (!forma)
            return false;
        forma->show();
        return QTest::qWaitFor([this] { return forma->bUcitano; }, 5000);
    }
    bool naDokument(const QString& dokument)
    {
        // The search needs an open recordset, so both the form's load and rs0 are awaited, for at
        // most five seconds.
        if (!QTest::qWaitFor([this] { return forma->bUcitano && forma->rs0->isOpen(); }, 5000))
            return false;
        // Searches forward from the first record, so the result does not depend on where the form
        // stood. The number is placed between quotes in the criterion and must not contain an
        // apostrophe itself.
        const bool ok = forma->rs0->find(QStringLiteral("Dokument = '%1'").arg(dokument), 0,
                                         vrk::ado::SearchDirection::Forward, vrk::ado::FindStart::First);
        QCoreApplication::processEvents();
        return ok;
    }
    // "Knjiži" by the mouse, its question answered "Knjiži".
    bool knjizi(qint32 broj)
    {
        // The answer has to be set before the click, because the question is asked while the click
        // is being handled. Success is read from the Knjizeno flag in the table, not from the
        // window.
        g.poruke.answer(vrk::MsgYes);
        QTest::mouseClick(forma->cmdUpis, Qt::LeftButton);
        return c().scalar(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = ?"), {broj}).toInt() == 1;
    }
    // The menu "Račun" opened by the mouse, and its entry clicked.
    void izMenija(int stavka)
    {
        // The clicks land on the centre of each action's rectangle, and the entry has one only
        // once the menu is shown, hence the wait. The helper returns void because QTRY_VERIFY
        // leaves with a bare return when it fails.
        QTest::mouseClick(forma->meni, Qt::LeftButton, {},
                          forma->meni->actionGeometry(forma->mnuRacun->menuAction()).center());
        QTRY_VERIFY(forma->mnuRacun->isVisible());
        QTest::mouseClick(forma->mnuRacun, Qt::LeftButton, {},
                          forma->mnuRacun->actionGeometry(forma->mnuRac[size_t(stavka)]).center());
        QCoreApplication::processEvents();
    }
    // Each account's net movement of one posting, "konto=iznos" by account.
    QStringList konta(const QVariant& protokol)
    {
        // Credit less debit: revenue is positive and the customer's debt negative, so an invoice
        // gives 100.00 and 50.00 on revenue and -181.50 on the customer. Ordering by account lets
        // two postings be compared item by item. A failed query gives one entry that matches no
        // expected account.
        QSqlQuery q;
        QStringList out;
        if (!c().select(q, QStringLiteral("SELECT Konto, SUM(Potrazuje - Duguje) FROM tPromet WHERE Protokol = ? "
                                          "GROUP BY Konto ORDER BY Konto"),
                        {protokol}))
            return {QStringLiteral("greška")};
        while (q.next())
            out << q.value(0).toString() + u'=' + MojModul::NzIznos(q.value(1)).toString(2);
        return out;
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    // Runs before every data row, so each one starts without documents. The search for the storno
    // by the highest Broj and the unfiltered sums over ira at the end depend on that.
    void init()
    {
        VRK_NEW_WORKING_DB(g.db);
        QString why;
        QVERIFY2(g.pripremi(&why), qPrintable(why));
    }
    void cleanup()
    {
        // A test that failed midway can leave the window in lines mode, so it is put back to
        // browsing before it is closed. The window goes before the session, because its recordset
        // works on the session's database.
        if (forma) {
            forma->Navigator->setFormMode(vrk::RecordNavigator::BrowseMode);
            forma->close();
            delete forma;
        }
        g.zatvori();
        // The options are global and outlive the row, so the flag is put back for whatever runs
        // next.
        vrk::app::opcije().OpcijaPelva = false;
    }

    void lineWithoutAnAccountGoesToTheLocationsRevenue_data()
    {
        QTest::addColumn<bool>("fiskalni");
        QTest::addColumn<bool>("pelva");  // revenue read from the lines, grouped in the query
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("prihod");  // the customer's debit, with VAT
        // Twelve rows for each database: two view generations, two ways of reading revenue, three
        // document kinds. The debit is 100.00 + 50.00 with 21 % VAT, 121.00 + 60.50 = 181.50,
        // negative for the credit note.
        for (bool fiskalni : {false, true})
            for (bool pelva : {false, true})
                for (const auto& [promena, opis, prihod] :
                     {std::tuple{229, "invoice", "181.50"}, std::tuple{238, "advance invoice", "181.50"},
                      std::tuple{239, "credit note", "-181.50"}})
                    QTest::newRow(qPrintable(QStringLiteral("%1%2, %3")
                                                 .arg(fiskalni ? "fiscalised" : "2013", pelva ? " by lines" : "", opis)))
                        << fiskalni << pelva << promena << QString::fromLatin1(prihod);
    }
    void lineWithoutAnAccountGoesToTheLocationsRevenue()
    {
        QFETCH(bool, fiskalni);
        QFETCH(bool, pelva);
        QFETCH(int, promena);
        QFETCH(QString, prihod);
        vrk::ado::Connection& d = g.db->connection();
        // Created before g.otvori, so the table is already there when the year is opened.
        if (fiskalni)
            QVERIFY(d.execute(QStringLiteral("CREATE TABLE Fiskalizacija (Id INTEGER)")));
        QVERIFY(d.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000002', "
                                         "'Kupac', 'Budva', '02000002')")));
        // The item's own account must be in the chart; it is added only if missing, so that it is
        // never entered twice.
        if (!d.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = '6140'")).toInt())
            QVERIFY(d.execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis) VALUES ('6140', 'Prihodi od usluga')")));
        const QString godina = fiskalni ? QStringLiteral("2021") : QStringLiteral("2024");
        QString why;
        QVERIFY2(g.otvori(godina, &why), qPrintable(why));
        vrk::app::opcije().OpcijaPelva = pelva;
        QVERIFY2(vrk::test::postaviTarifu(c(), QStringLiteral("P1"), 21), qPrintable(c().lastErrorText()));
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, Konto) "
                                           "VALUES (21, 'S21', 'Usluga', 'kom', 'P1', 0, '6140')")));
        QVERIFY(c().execute(QStringLiteral("UPDATE Partneri SET Kupac = 1")));
        const QString datum = godina + QStringLiteral("-05-10");
        // Iznos, Protokol and Knjizeno start at zero, so the values checked later can only come
        // from the window and the posting. The date lies in the opened year, and only the advance
        // invoice gets TipkPDV 2.
        QVERIFY(c().execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                           "Partner, Placanje, TipkPDV, TipuPDV, SaPorezom, CeneSaPdv, Iznos, Knjizeno, "
                                           "Protokol, Operater, Opis) VALUES (1, 'D-00001', ?, ?, ?, 0, '01', '000002', "
                                           "1, ?, 1, 1, 0, 0, 0, 0, 1, 'Usluge')"),
                            {promena, datum, datum, promena == 238 ? 2 : 1}));
        vrk::master::Objekat objekat;
        objekat.setObjekat(QStringLiteral("01"));
        const QString kontoObjekta = objekat.KontoRealizac;
        // The two accounts must differ. If they were the same, grouping by account would merge
        // both lines into one 150.00 and the test could not tell where each went.
        QVERIFY(!kontoObjekta.isEmpty() && kontoObjekta != QLatin1String("6140"));
        // Drops errors and messages left by the preparation, so a failure below reports only what
        // the window caused.
        c().clearErrors();
        g.poruke.clear();

        QVERIFY(otvoriIzMenija());
        forma->grdStavke->view()->setFocus();
        QVERIFY(naDokument(QStringLiteral("D-00001")));
        QTest::mouseClick(dugme("cmdStavke"), Qt::LeftButton);
        QCOMPARE(forma->Navigator->formMode(), int(vrk::RecordNavigator::LinesMode));
        vrk::DataGrid* grd = forma->grdStavke;
        // A code no item has, 100.00 at the general rate; the item's line, 50.00.
        for (const auto& [sifra, cena] : {std::pair{"AV", "100"}, std::pair{"S21", "50"}}) {
            // rowCount() is the index just past the last row, that is, the row for new entry. Once
            // typing has begun the row is taken from currentRow(), as the count may have changed.
            // No quantity is typed; the expected amounts hold for a quantity of one.
            uCeliju(grd->rowCount(), 0, QLatin1String(sifra));
            uCeliju(grd->currentRow(), 5, QLatin1String(cena));
            QVERIFY2(grd->commitRow(), qPrintable(g.panel.text() + u' ' + g.poruke.texts().join(u'|')));
        }
        // The same button that entered lines mode also leaves it; the change is awaited rather
        // than assumed.
        QTest::mouseClick(dugme("cmdStavke"), Qt::LeftButton);
        QTRY_COMPARE(forma->Navigator->formMode(), int(vrk::RecordNavigator::BrowseMode));
        // Makes sure the case under test exists: exactly one stored line has no account, whether
        // saved as NULL or as an empty string.
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Broj = 1 AND (Konto IS NULL OR Konto = '')"))
                     .toInt(),
                 1);

        QVERIFY2(knjizi(1), qPrintable(g.poruke.texts().join(u'|') + u' ' + g.panel.text()));
        const QVariant protokol = c().scalar(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = 1"));
        // The credit note is typed with the same positive prices; only its posted amounts change
        // sign.
        const QString minus = promena == 239 ? QStringLiteral("-") : QString();
        // The revenue of each line on its account; the VAT on the tariff's.
        QStringList prihodi;
        for (const QString& k : konta(protokol))
            if (k.startsWith(u'6'))
                prihodi << k;
        QStringList ocekivano{kontoObjekta + u'=' + minus + QStringLiteral("100.00"),
                              QStringLiteral("6140=") + minus + QStringLiteral("50.00")};
        // The location's account may sort before or after 6140, so the expected list is put in the
        // same order as the one read by account.
        ocekivano.sort();
        QCOMPARE(prihodi, ocekivano);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Protokol = ? AND Partner = "
                                     "'000002'"),
                      {protokol}),
                 prihod);
        QCOMPARE(zbir(QStringLiteral("SELECT Iznos FROM RacunU0 WHERE Broj = 1")), prihod);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(IznosRn) FROM ira WHERE Protokol = ?"), {protokol}), prihod);
        // The base is 100.00 + 50.00 = 150.00 and the VAT 21 % of it, 31.50; together they make
        // the 181.50 checked above.
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(OsnObvez) FROM ira WHERE Protokol = ?"), {protokol}),
                 minus + QStringLiteral("150.00"));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(PorObvez) FROM ira WHERE Protokol = ?"), {protokol}),
                 minus + QStringLiteral("31.50"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT Tip FROM ira WHERE Protokol = ?"), {protokol}).toInt(),
                 promena == 238 ? 2 : 1);

        // Its storno, from the menu, posted: every account back to zero.
        QVERIFY(naDokument(QStringLiteral("D-00001")));
        g.poruke.clear();
        g.poruke.answer(vrk::MsgYes);  // "Storno"
        izMenija(1);
        // The storno is a new document with a higher number; if none was made, the maximum stays 1
        // and the next check fails.
        const qint32 storno = c().scalar(QStringLiteral("SELECT MAX(Broj) FROM RacunU0")).toInt();
        QVERIFY2(storno > 1, qPrintable(g.poruke.texts().join(u'|')));
        // The storno's copy of the line must also lack an account, so that its posting takes the
        // same fallback as the original.
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Broj = ? AND (Konto IS NULL OR Konto = '')"),
                            {storno})
                     .toInt(),
                 1);
        QVERIFY(naDokument(c().scalar(QStringLiteral("SELECT Dokument FROM RacunU0 WHERE Broj = ?"), {storno}).toString()));
        g.poruke.clear();
        QVERIFY2(knjizi(storno), qPrintable(g.poruke.texts().join(u'|') + u' ' + g.panel.text()));
        const QVariant protokolStorna = c().scalar(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = ?"), {storno});
        QStringList obrnuto;
        // Flips the sign in the text after "=": "6140=50.00" becomes "6140=-50.00" and a leading
        // minus is dropped. The accounts keep their order, so the lists compare directly. This
        // counts on no account netting to zero, which would become "-0.00".
        for (const QString& k : konta(protokol)) {
            const qsizetype i = k.indexOf(u'=');
            const QString iznos = k.mid(i + 1);
            obrnuto << k.left(i + 1) + (iznos.startsWith(u'-') ? iznos.mid(1) : u'-' + iznos);
        }
        QCOMPARE(konta(protokolStorna), obrnuto);
        // No filter by Protokol: the document and its storno are the only postings in this
        // database, so each column of the book must cancel out, such as 150.00 - 150.00.
        for (const char* k : {"IznosRn", "OsnObvez", "PorObvez"})
            QCOMPARE(zbir(QStringLiteral("SELECT SUM(%1) FROM ira").arg(QLatin1String(k))), QStringLiteral("0.00"));
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a source file and not
// in a header.
VRK_TEST_MAIN(TstKontoStavkeUsluga)
#include "tst_kontostavkeusluga.moc"

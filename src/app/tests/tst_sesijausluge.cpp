// The service-invoice form in a new firm-year opened through the headless
// session with every library's services: the footers, the head's amount,
// the customer's debit and the output VAT book agree to the cent; posting
// from the form marks the document and brings the list back on it; a
// posting the database refuses leaves every book as it was; an advance
// invoice enters the book as a received advance.
#include "testsupport/TestMain.h"
#include "../../core/tests/SettingsFixture.h"

#include "app/DomainServices.h"
#include "core/registry/Forme.h"
#include "core/schema/RadnaBaza.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "invoicing/service/frmFakturaUsluge.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/OstaciRacuna.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/StatusPanelZaTest.h"
#include "testsupport/Tarife.h"
#include "testsupport/TestDatabase.h"
#include "goods/tests/GridUnos.h"

#include <QtCore/QPointer>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

using namespace vrk;

// Drives the service-invoice form with real clicks and keys, then reads the books back with SQL
// over the session's own connection and compares amounts as two-decimal text. init builds a new
// working database, system database and session for every slot, which is why the tests can name
// documents by the fixed numbers 1, 2 and 3. A test puts its rows in first, opens the form, moves
// to a document and clicks; answers to the questions the form asks go into poruke before the click
// that raises them. cleanup takes the form down before the session, and the session before the
// database.
class TstSesijaUsluge : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::SettingsFixture> s;
    // The session is handed the specs of db and sis and not the objects, so both have to live as
    // long as it does.
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<test::TestDatabase> sis;
    // Answers are queued here in the order the form will ask; texts() keeps what was shown and
    // goes into the failure messages. The session holds a plain pointer to this and to panel.
    test::ScriptedMessageService poruke;
    test::StatusPanelZaTest panel;
    // The form is created by the application's code. The QPointer turns null when the form is
    // destroyed elsewhere, so cleanup cannot delete it twice.
    QPointer<invoicing::frmFakturaUsluge> forma;

    // Comes from the run state and so is usable once otvoriSesiju has succeeded; init works
    // through db->connection() until then.
    ado::Connection& c() { return *db::runState().conBaza; }
    // Runs a query for one value and gives it as text with two decimals, so amounts compare
    // exactly as "181.50" and not as floating-point numbers.
    QString zbir(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::NzIznos(c().scalar(sql, p)).toString(2);
    }
    // Formats an expected amount the way a footer shows it. The parse result is dereferenced
    // unchecked, so v has to be a valid amount literal. Column 9's footer has no thousands
    // grouping, hence the "0.00" picture its callers pass.
    static QString iznos(const char* v, const char* slika = "#,##0.00")
    {
        return VbFormat::money(*Money::parse(QLatin1String(v)), QLatin1String(slika));
    }
    // A cell's amount as it holds it: a currency column's amount, another
    // column's number.
    static QString novac(const QVariant& v)
    {
        return (v.typeId() == qMetaTypeId<Money>() ? v.value<Money>() : Money::fromDouble(v.toDouble())).toString(2);
    }
    // One head of location 01 for customer 000002 with the two lines of
    // 100.00 and 50.00 at 21 %, priced with VAT (121.00 and 60.50).
    bool dokument(int broj, const char* dokument, int promena, int tipk)
    {
        ado::Connection& d = c();
        // Iznos, Knjizeno and Protokol start at 0, so whatever a test later finds there was
        // written by the posting. promena and tipk tell the kinds apart: the tests pass 229 and 1
        // for an invoice, 238 and 2 for an advance.
        if (!d.execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, "
                                      "Placanje, TipkPDV, TipuPDV, SaPorezom, Iznos, Knjizeno, Protokol, Operater, Opis) "
                                      "VALUES (?, ?, ?, '2024-05-10', '2024-06-09', 30, '01', '000002', 1, ?, 1, 1, 0, 0, "
                                      "0, 1, 'Usluge')"),
                       {broj, QLatin1String(dokument), promena, tipk}))
            return false;
        int rb = 0;
        for (const char* cena : {"100.00", "50.00"}) {
            // With quantity 1 and rabat 0 the line's Iznos equals its net price, so m is bound
            // twice. The price with VAT is the net one times 1.21 at four decimals: 100.00 gives
            // 121.0000 and 50.00 gives 60.5000. The factor has to agree with the literal rate 21
            // in the insert.
            const Money m = *Money::parse(QLatin1String(cena));
            if (!d.execute(QStringLiteral("INSERT INTO RacunU (Broj, RedBroj, Sifra, Konto, Kolicina, Cena, CenaSaPdv, Rabat, "
                                          "Tarifa, Stopa, Porez, Iznos, Operater) VALUES (?, ?, 1, '6140', 1, ?, ?, 0, 'P1', "
                                          "21, 1, ?, 1)"),
                           {broj, ++rb, QVariant::fromValue(m),
                            QVariant::fromValue(m.multipliedBy(*Money::parse(QStringLiteral("1.21")), 4)),
                            QVariant::fromValue(m)}))
                return false;
        }
        return true;
    }
    // Opens the form by its name, as the application does, and leaves it in forma. Documents have
    // to be in RacunU0 before this call to be in the list it loads. It returns false when another
    // form or none comes back, or when loading takes over five seconds.
    bool otvoriFormu()
    {
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFakturaUsluge"), {229, QStringLiteral("RacunU")});
        forma = qobject_cast<invoicing::frmFakturaUsluge*>(i.forma);
        if (!forma)
            return false;
        forma->show();
        // qWaitFor keeps the event loop running while it polls, which the form needs to finish
        // loading.
        if (!QTest::qWaitFor([this] { return forma->bUcitano; }, 5000))
            return false;
        forma->grdStavke->view()->setFocus();
        return true;
    }
    // Moves the form's list to a document by its Dokument text. The search starts at the first
    // row, so the result does not depend on where the list stood before.
    bool naDokument(const char* dokument)
    {
        const bool ok = forma->rs0->find(QStringLiteral("Dokument = '%1'").arg(QLatin1String(dokument)), 0,
                                         ado::SearchDirection::Forward, ado::FindStart::First);
        // Lets the form react to its new current record before the caller reads footers or clicks
        // a button.
        QCoreApplication::processEvents();
        return ok;
    }
    // A service document of the firm's customer 000002 with no lines, opened
    // in the window and its lines mode on by a click on "Stavke".
    bool stavkeNovogDokumenta(const char* dokument, int promena, const char* opis)
    {
        // The item has price 0, tariff P1 and account 6140, so a price on the line comes from what
        // the test types. The head takes the fixed number 1, so a test can call this once and
        // cannot combine it with dokument(1, ...). The conditions run in order and the first
        // failure ends the method with false.
        if (!c().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, Konto) "
                                        "VALUES (21, 'S21', 'Usluga', 'kom', 'P1', 0, '6140')"))
            || !c().execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                           "Partner, Placanje, TipkPDV, TipuPDV, SaPorezom, Iznos, Knjizeno, Protokol, "
                                           "Operater, Opis) VALUES (1, ?, ?, '2024-05-10', '2024-06-09', 30, "
                                           "'01', '000002', 1, 1, 1, 1, 0, 0, 0, 1, ?)"),
                            {QLatin1String(dokument), promena, QLatin1String(opis)})
            || !otvoriFormu() || !naDokument(dokument))
            return false;
        // The button is a toggle: this click turns the lines mode on and a second one returns the
        // form to browsing, as knjiznoOdobrenjeSmanjujeDug does before it posts.
        QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke")), Qt::LeftButton);
        return forma->Navigator->formMode() == int(RecordNavigator::LinesMode);
    }
    // Types into a cell of the lines as a user does: a click, the keys to
    // the widget that then holds the focus, and Tab.
    static void uCeliju(DataGrid* grd, int red, int kolona, const QString& tekst)
    {
        test::klikniCeliju(grd, red, kolona);
        // The first key goes to the view, which opens the cell's editor and gives it the focus;
        // the rest go to that editor. "50" is sent as 5 and then 0. For a single character such as
        // "2" the second call sends nothing, and Tab ends the entry.
        QTest::keyClicks(grd->view(), tekst.left(1));
        QTest::keyClicks(QApplication::focusWidget(), tekst.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Takes a text picture of the document heads, lines, journal and VAT book. Two pictures are
    // equal when the tables hold the same rows, so comparing one from before a refused operation
    // with one from after shows whether anything was left behind. A select that fails gives a
    // single error entry naming the table.
    QStringList knjige()
    {
        QStringList out;
        for (const char* t : {"RacunU0", "RacunU", "tPromet", "ira"}) {
            QSqlQuery q;
            if (!c().select(q, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t))))
                return {QStringLiteral("greška ") + QLatin1String(t)};
            QStringList redovi;
            while (q.next()) {
                QStringList r;
                for (int i = 0; i < q.record().count(); ++i)
                    r << q.value(i).toString();
                redovi << r.join(u'|');
            }
            // The select has no ORDER BY, and a database may return unchanged rows in another
            // order after a rollback, so the rows are sorted as text.
            redovi.sort();
            out << QLatin1String(t) + u':' + redovi.join(u';');
        }
        return out;
    }

private slots:
    // Rows added here are global test data: Qt Test runs every slot, with its own init and
    // cleanup, once for each of them.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // The order matters below: base data first through the database's own connection, then the
        // service registration and the system schema, then the session, and last the upgrade over
        // the session's connection.
        VRK_NEW_WORKING_DB(db);
        QString why;
        ado::Connection& d = db->connection();
        QVERIFY2(db::upisiStandardnoKnjigovodstvo(d, false, &why), qPrintable(why));
        QVERIFY(d.execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000002', "
                                         "'Kupac', 'Budva', '02000002')")));
        // The account is added just when the standard chart lacks it, since the lines of the tests
        // book their revenue there.
        if (!d.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = '6140'")).toInt())
            QVERIFY(d.execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis) VALUES ('6140', 'Prihodi od usluga')")));
        s = std::make_unique<test::SettingsFixture>();
        // Has to stand before otvoriSesiju, so that the services are known when the session opens.
        // cleanup clears it again with an empty function.
        app::postaviRegistracijuUsluga(vrk::registerDomainServices);
        sis = test::TestDatabase::create(1);
        QVERIFY(sis);
        QVERIFY2(app::SystemSchema::create(sis->connection(), &why), qPrintable(why));
        app::PodaciSesije p;
        p.konekcija = db->spec();
        p.sistem = sis->spec();
        p.firma = QStringLiteral("01");
        // The year has to cover the documents' dates, which are all in May and June 2024.
        p.godina = QStringLiteral("2024");
        p.korisnik = QStringLiteral("ana");
        p.korisnikId = 7;
        // brisanjeProknjizenog needs this right: deleting a posted invoice outright is a
        // superuser's choice.
        p.prava.PravoSuperuser = true;
        p.poruke = &poruke;
        p.status = &panel;
        QVERIFY2(app::otvoriSesiju(p, &why), qPrintable(why));
        // Cannot move below the update that follows, which writes a column the upgrade brings. For
        // the same reason the insert of the partner above does not name Kupac.
        QVERIFY(app::nadogradiRadnuBazu(c(), p.godina, 1));
        // The customer role came with the partner upgrade.
        QVERIFY(c().execute(QStringLiteral("UPDATE Partneri SET Kupac = 1")));
        // Drops what opening and upgrading may have reported, so a test that checks for a message
        // sees its own.
        c().clearErrors();
        poruke.clear();
    }
    // Runs after a failed test too, so the form may be missing. It goes first because its
    // recordsets use the session's connection; the database is released after the session has let
    // go of it.
    void cleanup()
    {
        if (forma) {
            forma->close();
            delete forma;
        }
        app::zatvoriSesiju();
        app::postaviRegistracijuUsluga({});
        s.reset();
        db.reset();
        poruke.clear();
    }

    void knjizenjeIzForme()
    {
        // The three heads get numbers 1 to 3. One is posted, one is refused and the advance is
        // posted last, all from the same open form.
        QVERIFY(dokument(1, "U-00001", 229, 1));
        QVERIFY(dokument(2, "U-00002", 229, 1));
        QVERIFY(dokument(3, "AR-00001", 238, 2));
        QVERIFY(otvoriFormu());
        QVERIFY(naDokument("U-00001"));
        // Column 5 sums the net amounts, 100.00 + 50.00 = 150.00; column 8 the VAT, 21.00 + 10.50
        // = 31.50; column 9 the amounts with VAT, 121.00 + 60.50 = 181.50.
        QCOMPARE(forma->grdStavke->column(5)->footerText(), iznos("150.00"));
        QCOMPARE(forma->grdStavke->column(8)->footerText(), iznos("31.50"));
        QCOMPARE(forma->grdStavke->column(9)->footerText(), iznos("181.50", "0.00"));

        // The form asks its question inside the click, which does not return until it is answered,
        // so the answer has to be waiting already.
        poruke.answer(MsgYes);
        QTest::mouseClick(forma->cmdUpis, Qt::LeftButton);
        QVERIFY2(c().scalar(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = 1")).toInt() == 1,
                 qPrintable(poruke.texts().join(u'|') + u' ' + panel.text()));
        const QVariant protokol = c().scalar(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = 1"));
        // The protocol is the document's number plus a fixed offset: 1 becomes 78900001. Journal
        // and VAT rows are tied to the head through it, so the sums below select by it.
        QCOMPARE(protokol.toInt(), 1 + 78900000);
        QCOMPARE(zbir(QStringLiteral("SELECT Iznos FROM RacunU0 WHERE Broj = 1")), QStringLiteral("181.50"));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = ? AND Partner = '000002'"),
                      {protokol}),
                 QStringLiteral("181.50"));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(IznosRn) FROM ira WHERE Protokol = ?"), {protokol}),
                 QStringLiteral("181.50"));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(PorObvez) FROM ira WHERE Protokol = ?"), {protokol}),
                 QStringLiteral("31.50"));
        // The list was read again and stands on the posted document.
        QTRY_VERIFY(forma->bUcitano && forma->rs0->isOpen() && !forma->rs0->eof());
        QCOMPARE(forma->rs0->value(QStringLiteral("Broj")).toInt(), 1);
        QVERIFY(forma->lblKnjizeno->isVisibleTo(forma));

        // A VAT book that refuses the row: nothing of the posting stays.
        const bool pg = db->connection().dialect() == ado::Dialect::Postgres;
        // Makes the insert into ira fail in the database itself. Anything the same posting had
        // written to the head or the journal would show if it were not rolled back. Postgres needs
        // a function and a trigger, while SQLite raises the error in the trigger's own body.
        QVERIFY(pg ? c().execute(QStringLiteral("CREATE OR REPLACE FUNCTION pad() RETURNS trigger AS $$ BEGIN RAISE "
                                                "EXCEPTION 'odbijeno'; END $$ LANGUAGE plpgsql"))
                         && c().execute(QStringLiteral("CREATE TRIGGER pad BEFORE INSERT ON ira FOR EACH ROW EXECUTE "
                                                       "FUNCTION pad()"))
                   : c().execute(QStringLiteral("CREATE TRIGGER pad BEFORE INSERT ON ira BEGIN SELECT RAISE(ABORT, "
                                                "'odbijeno'); END")));
        QTRY_VERIFY(forma->bUcitano);
        QVERIFY(naDokument("U-00002"));
        // Taken right before the click, with the list already on document 2, so the refused
        // posting is the one thing between the two pictures.
        const QStringList pre = knjige();
        poruke.clear();
        poruke.answer(MsgYes);
        QTest::mouseClick(forma->cmdUpis, Qt::LeftButton);
        QCOMPARE(knjige(), pre);
        // The refusal must also reach the user as a message.
        QVERIFY2(!poruke.texts().isEmpty(), qPrintable(panel.text()));
        // The trigger has to go before the advance is posted, whose row in ira it would refuse as
        // well. Postgres wants the table named in the statement and SQLite does not accept it.
        QVERIFY(c().execute(pg ? QStringLiteral("DROP TRIGGER pad ON ira") : QStringLiteral("DROP TRIGGER pad")));

        // An advance invoice is a received advance in the book.
        QTRY_VERIFY(forma->bUcitano);
        QVERIFY(naDokument("AR-00001"));
        poruke.answer(MsgYes);
        QTest::mouseClick(forma->cmdUpis, Qt::LeftButton);
        // The head has number 3 and so protocol 78900003. It was inserted with TipkPDV 2, and its
        // row in the book must carry type 2.
        QCOMPARE(c().scalar(QStringLiteral("SELECT Tip FROM ira WHERE Protokol = ?"), {3 + 78900000}).toInt(), 2);
    }

    // A line priced first and given another tariff after: the price with
    // VAT and the amount follow the net price at the tariff's own rate on
    // the document's date; the line is stored so.
    void tarifaPosleCene()
    {
        // The rates are set before the form opens. P1 is the tariff of the item S21 and P5 is the
        // one typed over it.
        for (const auto& [tarifa, stopa] : {std::pair{"P1", 21}, std::pair{"P5", 15}})
            QVERIFY2(test::postaviTarifu(c(), QLatin1String(tarifa), stopa), qPrintable(c().lastErrorText()));
        QVERIFY(stavkeNovogDokumenta("U-00001", 229, "Usluge"));
        DataGrid* grd = forma->grdStavke;
        // A new line is begun in the row numbered rowCount(), one past the last counted one; the
        // further cells of that line go to currentRow(). Column 0 takes the item, 3 the quantity,
        // 5 the net price, 6 the tariff, and 9 shows the price with VAT.
        uCeliju(grd, grd->rowCount(), 0, QStringLiteral("S21"));
        uCeliju(grd, grd->currentRow(), 3, QStringLiteral("2"));
        uCeliju(grd, grd->currentRow(), 5, QStringLiteral("50"));
        // The price is for one unit whatever the quantity: 50 x 1.21 = 60.50, not 121.00.
        QCOMPARE(novac(grd->column(9)->value()), QStringLiteral("60.50"));
        uCeliju(grd, grd->currentRow(), 6, QStringLiteral("P5"));
        // The net 50 stays and the price with VAT is worked out again from it: 50 x 1.15 = 57.50.
        // Had the price with VAT been kept instead, this would still read 60.50.
        QCOMPARE(novac(grd->column(9)->value()), QStringLiteral("57.50"));
        QVERIFY(grd->commitRow());
        QCOMPARE(zbir(QStringLiteral("SELECT CenaSaPdv FROM RacunU WHERE Broj = 1")), QStringLiteral("57.50"));
        // The line's amount is net: 2 x 50 = 100.00. At 15 % that gives the 15.00 and 115.00 of
        // the footers below.
        QCOMPARE(zbir(QStringLiteral("SELECT Iznos FROM RacunU WHERE Broj = 1")), QStringLiteral("100.00"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT Stopa FROM RacunU WHERE Broj = 1")).toDouble(), 15.0);
        QCOMPARE(forma->grdStavke->column(8)->footerText(), iznos("15.00"));
        QCOMPARE(forma->grdStavke->column(9)->footerText(), iznos("115.00", "0.00"));
    }

    // A credit note's line typed with a positive quantity takes the credit
    // note's sign; posted, and its order posted into the ledger, it
    // lowers the customer's debt, the revenue and the output VAT by the
    // line's amount, to the cent, in the automatic order, the ledger, the
    // VAT book and the customer's open items.
    void knjiznoOdobrenjeSmanjujeDug()
    {
        QVERIFY2(test::postaviTarifu(c(), QStringLiteral("P1"), 21), qPrintable(c().lastErrorText()));
        QVERIFY(stavkeNovogDokumenta("KO-00001", 239, "Odobrenje"));
        DataGrid* grd = forma->grdStavke;
        uCeliju(grd, grd->rowCount(), 0, QStringLiteral("S21"));
        uCeliju(grd, grd->currentRow(), 3, QStringLiteral("2"));
        uCeliju(grd, grd->currentRow(), 5, QStringLiteral("100"));
        QVERIFY(grd->commitRow());
        // The typed 2 is stored as -2, so the amount is -2 x 100 = -200.00. The price itself stays
        // positive.
        QCOMPARE(c().scalar(QStringLiteral("SELECT Kolicina FROM RacunU WHERE Broj = 1")).toDouble(), -2.0);
        QCOMPARE(zbir(QStringLiteral("SELECT Iznos FROM RacunU WHERE Broj = 1")), QStringLiteral("-200.00"));
        // Leaves the lines mode, since the document is posted while the form is browsing.
        QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke")), Qt::LeftButton);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));

        poruke.clear();
        poruke.answer(MsgYes);
        QTest::mouseClick(forma->cmdUpis, Qt::LeftButton);
        QVERIFY2(c().scalar(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = 1")).toInt() == 1,
                 qPrintable(poruke.texts().join(u'|') + u' ' + panel.text()));
        const QVariant protokol = c().scalar(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = 1"));
        // The head's amount includes VAT: -200.00 x 1.21 = -242.00.
        QCOMPARE(zbir(QStringLiteral("SELECT Iznos FROM RacunU0 WHERE Broj = 1")), QStringLiteral("-242.00"));
        // Gives a protocol's entries as "account|partner|debit|credit", ordered by account so the
        // result can be compared as a list. One reader serves both tPromet and Promet, which lets
        // the order be compared with the ledger directly. Accounts and partners are trimmed
        // because a column may pad them. A failed select returns the database's error text, which
        // then shows in the comparison.
        const auto linije = [this, &protokol](const char* tabela) {
            QStringList out;
            QSqlQuery q;
            if (!c().select(q, QStringLiteral("SELECT Konto, COALESCE(Partner, ''), Duguje, Potrazuje FROM %1 WHERE "
                                              "Protokol = ? ORDER BY Konto")
                                   .arg(QLatin1String(tabela)),
                            {protokol}))
                return QStringList{c().lastErrorText()};
            while (q.next())
                out << q.value(0).toString().trimmed() + u'|' + q.value(1).toString().trimmed() + u'|'
                           + MojModul::NzIznos(q.value(2)).toString(2) + u'|' + MojModul::NzIznos(q.value(3)).toString(2);
            return out;
        };
        // The customer's debit, the revenue's and the VAT's credit, each
        // turned (a red storno of what an invoice posts).
        const QStringList nalog = linije("tPromet");
        // Each amount stays on the side an invoice would use and becomes negative, without moving
        // to the other side. The order still balances: debit -242.00 against credit -42.00 and
        // -200.00.
        QCOMPARE(nalog, (QStringList{QStringLiteral("221012|000002|-242.00|0.00"), QStringLiteral("4700||0.00|-42.00"),
                                     QStringLiteral("6140||0.00|-200.00")}));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(IznosRn) FROM ira WHERE Protokol = ?"), {protokol}),
                 QStringLiteral("-242.00"));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(PorObvez) FROM ira WHERE Protokol = ?"), {protokol}),
                 QStringLiteral("-42.00"));

        // Its automatic order posted into the ledger: the same lines.
        QString why;
        // Built on the session's connection, so the posting into the ledger sees the automatic
        // order just written there.
        std::unique_ptr<ledger::Finansijsko> fin = ledger::Finansijsko::napravi(&why, &c());
        QVERIFY2(fin, qPrintable(why));
        const QString brojNaloga =
            c().scalar(QStringLiteral("SELECT MIN(Nalog) FROM tPromet WHERE Protokol = ?"), {protokol}).toString();
        ledger::KnjizenjeNaloga k(c(), *fin, QStringLiteral("tPromet"));
        QVERIFY2(k.KnjiziNalog(brojNaloga), qPrintable(poruke.texts().join(u'|') + u' ' + c().lastErrorText()));
        QCOMPARE(linije("Promet"), nalog);
        // The customer's account is read from the posted entry, so the two checks below follow the
        // account the posting really used.
        const QString kupci = c().scalar(QStringLiteral("SELECT MIN(Konto) FROM Promet WHERE Protokol = ? AND Partner = "
                                                        "'000002'"),
                                         {protokol})
                                  .toString()
                                  .trimmed();
        // Not limited to the protocol: the database is new for this test, so the customer's whole
        // balance on the account is this one credit note.
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM Promet WHERE Partner = '000002' AND "
                                     "Konto = ?"),
                      {kupci}),
                 QStringLiteral("-242.00"));
        const auto otvorene = ledger::otvoreniRacuni(c(), true, kupci, QStringLiteral("000002"));
        QVERIFY(otvorene);
        QStringList stavke;
        // An item that would not be offered gets a mark in its text. The expected text has no
        // mark, so the comparison also proves that the credit note is offered, and that it is the
        // customer's single open item.
        for (const ledger::OtvoreniRacun& r : *otvorene)
            stavke << r.dokument + u' ' + r.otvoreno.toString(2) + (ledger::ponudjen(r) ? QString() : QStringLiteral(" (ne nudi se)"));
        // The credit note stands open on its own side, for the next invoice
        // or payment to take.
        QCOMPARE(stavke, QStringList{QStringLiteral("KO-00001 -242.00")});
    }

    // A posted invoice deleted by a superuser's "Cancel": its VAT-book,
    // ledger and waiting rows go with the head and the lines; a deletion
    // the database refuses on the head leaves every book as it was.
    void brisanjeProknjizenog()
    {
        QVERIFY(dokument(1, "U-00001", 229, 1));
        QVERIFY(dokument(2, "U-00002", 229, 1));
        QVERIFY(otvoriFormu());
        // Looks the button up at every use, because the lambda runs after the form has been
        // through several reloads.
        auto brisanje = [this] { return forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdBrisanje")); };
        for (const char* d : {"U-00001", "U-00002"}) {
            // Posting the first invoice reloads the list, so the second round has to wait before
            // it searches.
            QTRY_VERIFY(forma->bUcitano);
            QVERIFY(naDokument(d));
            poruke.answer(MsgYes);
            QTest::mouseClick(forma->cmdUpis, Qt::LeftButton);
        }
        // Has to be read now: after the deletion the head is gone, and the protocol is the key to
        // the rows in the other books.
        const QVariant protokol = c().scalar(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = 1"));
        QVERIFY(protokol.toInt() > 0);
        // Proves there was something to delete; without this the zero counts below could pass on
        // empty tables.
        for (const char* t : {"ira", "tPromet"})
            QVERIFY(c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Protokol = ?").arg(QLatin1String(t)), {protokol})
                        .toInt()
                    > 0);
        QTRY_VERIFY(forma->bUcitano);
        QVERIFY(naDokument("U-00001"));
        poruke.clear();
        // Two questions are answered in turn, Yes to the first and Cancel to the second. Cancel
        // here does not abandon the deletion but chooses the real one.
        poruke.answer(MsgYes);
        poruke.answer(MsgCancel);
        QTest::mouseClick(brisanje(), Qt::LeftButton);
        for (const char* t : {"RacunU0", "RacunU"})
            QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = 1").arg(QLatin1String(t))).toInt(), 0);
        for (const char* t : {"ira", "Promet", "tPromet"})
            QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Protokol = ?").arg(QLatin1String(t)), {protokol})
                         .toInt(),
                     0);
        // The other invoice's posting stays, in balance.
        QVERIFY(c().scalar(QStringLiteral("SELECT COUNT(*) FROM tPromet")).toInt() > 0);
        // What remains belongs to the second invoice, so debits and credits of 181.50 each must
        // cancel out.
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet")), QStringLiteral("0.00"));

        const bool pg = db->connection().dialect() == ado::Dialect::Postgres;
        // The refusal sits on the head's delete. Lines, journal or VAT rows removed earlier in the
        // same deletion have to come back, and the comparison with pre shows whether they did. The
        // trigger needs no dropping, as the next init starts from a new database.
        QVERIFY(pg ? c().execute(QStringLiteral("CREATE OR REPLACE FUNCTION ne_brisi() RETURNS trigger AS $$ BEGIN RAISE "
                                                "EXCEPTION 'odbijeno'; END $$ LANGUAGE plpgsql"))
                         && c().execute(QStringLiteral("CREATE TRIGGER ne_brisi BEFORE DELETE ON RacunU0 FOR EACH ROW "
                                                       "EXECUTE FUNCTION ne_brisi()"))
                   : c().execute(QStringLiteral("CREATE TRIGGER ne_brisi BEFORE DELETE ON RacunU0 BEGIN SELECT "
                                                "RAISE(ABORT, 'odbijeno'); END")));
        QTRY_VERIFY(forma->bUcitano);
        QVERIFY(naDokument("U-00002"));
        const QStringList pre = knjige();
        poruke.clear();
        poruke.answer(MsgYes);
        poruke.answer(MsgCancel);
        QTest::mouseClick(brisanje(), Qt::LeftButton);
        QCOMPARE(knjige(), pre);
        QVERIFY(!poruke.texts().isEmpty());
    }
};

// The moc file is included below because a class with Q_OBJECT is declared in this .cpp and not in
// a header.
VRK_TEST_MAIN(TstSesijaUsluge)
#include "tst_sesijausluge.moc"

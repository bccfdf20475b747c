// Two workstations on one firm-year: while the invoice form of one is
// deleting an unposted invoice, having checked it and not yet deleted it,
// the other posts that invoice through the real engines.  The delete reads
// the head again under its lock, finds it posted and refuses with a
// message; the goods posting, the stock, the ledger lines and the VAT row
// of the posting all stay.  Twenty rounds, on both databases.
#include "testsupport/TestMain.h"
#include "SesijaGodine.h"
#include "../../invoicing/tests/FakturaFixture.h"

#include "core/registry/Forme.h"
#include "core/settings/Konfiguracija.h"
#include "db/ZakljucanoBrisanje.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/engine/Faktura.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

using namespace vrk;

// Each data row runs one test over a fresh firm-year, with the race staged in a single thread.
// Every round inserts an unposted invoice, opens the invoice form on it and installs a hook
// through setPauza. The click on delete runs that hook midway, and the hook posts the invoice and
// takes a text snapshot of the books. After the click returns, a second snapshot must equal the
// first. Rounds share the database, so earlier invoices stay posted and each new one must take the
// next number.
class TstBrisanjeUzKnjizenje : public QObject, public test::SesijaGodine
{
    Q_OBJECT
    static constexpr int kStavki = 20;

    // Writes the head before its lines and gives up at the first insert that fails. Partner 000002
    // and article 1, named in these rows, are the ones init puts in, so init must have run.
    bool racun(int broj)
    {
        // Knjizeno and Protokol start at 0, which makes this an unposted invoice. Promena 225 has
        // to match the argument the form is opened with. Number 7 gives the document R-0007, and
        // the check after the delete builds the same text.
        if (!c().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, "
                                        "Placanje, TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, Operater) VALUES (?, ?, 225, "
                                        "?, ?, 30, '01', '000002', 1, 1, 1, 0, 0, 0, 1)"),
                         {broj, QStringLiteral("R-%1").arg(broj, 4, 10, QLatin1Char('0')), QDate(2025, 3, 5),
                          QDate(2025, 4, 4)}))
            return false;
        for (int rb = 1; rb <= kStavki; ++rb) {
            const Money cena = Money::fromUnits(100000 + 2500 * rb);  // 10.25, 10.50 ...
            // The quantity is 1 and the discount 0, so the one amount serves as both price and
            // line total. Over the 20 lines the totals run from 10.25 to 15.00 and add up to
            // 252.50.
            if (!c().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, Tarifa, "
                                            "Stopa, Porez, Operater) VALUES (?, ?, 1, 1, ?, ?, 0, 'P1', 21, 1, 1)"),
                             {broj, rb, QVariant::fromValue(cena), QVariant::fromValue(cena)}))
                return false;
        }
        return true;
    }

    // Posted as "Knjiži" posts it, on the other workstation's connection.
    bool proknjizi(int broj)
    {
        test::TestForma uloge;
        ado::Recordset rs0, rs1;
        if (!rs0.open(QStringLiteral("SELECT * FROM Racun0 WHERE Broj = %1").arg(broj), c(), ado::CursorType::Static,
                      ado::LockType::Optimistic)
            || !rs1.open(QStringLiteral("SELECT * FROM Racun WHERE Broj = %1 ORDER BY RedBroj").arg(broj), c(),
                         ado::CursorType::Static, ado::LockType::Optimistic))
            return false;
        invoicing::Faktura faktura;
        faktura.Ini(&uloge, &c(), &rs0, &rs1, QStringLiteral("Racun"));
        // The yes has to be set before Knjizi is called, because the call runs to its end without
        // returning here.
        poruke.answer(MsgYes);
        faktura.Knjizi();
        faktura.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("Racun"));
        // Success is judged by the flag stored in the table, not by anything the engine reports.
        return c().scalar(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = ?"), {broj}).toInt() == 1;
    }

    // Everything the posting of the invoice wrote, and the invoice itself.
    QStringList knjige(int broj)
    {
        // Read from the head on every call, since the goods, ledger and VAT rows are found by this
        // number and not by the invoice's. If the head were gone, the first entry would change to
        // protokol 0 and the comparison would fail.
        const QVariant protokol = c().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = ?"), {broj});
        QStringList out{QStringLiteral("protokol %1").arg(protokol.toInt())};
        const struct
        {
            const char* naziv;
            const char* sql;
        } upiti[] = {
            {"glava", "SELECT Knjizeno, Dokument FROM Racun0 WHERE Broj = ?"},
            {"stavke", "SELECT COUNT(*), SUM(round_he(Iznos, 2)) FROM Racun WHERE Broj = ?"},
            {"robno", "SELECT COUNT(*) FROM Robno WHERE Protokol = ?"},
            {"robne stavke", "SELECT COUNT(*), SUM(Izlaz) FROM RobnoStavke WHERE Protokol = ?"},
            {"zalihe", "SELECT SUM(round_he(Vrednost, 2)) FROM Stanje"},
            {"finansijsko", "SELECT COUNT(*), SUM(round_he(Duguje, 2)), SUM(round_he(Potrazuje, 2)) FROM (SELECT Protokol, "
                            "Duguje, Potrazuje FROM tPromet UNION ALL SELECT Protokol, Duguje, Potrazuje FROM Promet) k "
                            "WHERE Protokol = ?"},
            {"pdv", "SELECT COUNT(*), SUM(round_he(IznosRn, 2)), SUM(round_he(PorObvez, 2)) FROM ira WHERE Protokol = ?"},
        };
        // The order of the queries is part of the result: with the protocol entry at 0, the test
        // reads glava at 1, robno at 3, robne stavke at 4 and pdv at 7. A query added in between
        // shifts those positions.
        for (const auto& u : upiti) {
            const QString sql = QLatin1String(u.sql);
            QSqlQuery q;
            // The parameter is picked from the query's text: one that mentions Broj gets the
            // invoice number, any other with a question mark gets the protocol, and one without,
            // such as zalihe, gets none. A protocol query must therefore not contain Broj in any
            // column name.
            if (!c().select(q, sql, sql.contains(u'?') ? QVariantList{sql.contains(QLatin1String("Broj")) ? QVariant(broj)
                                                                                                           : protokol}
                                                       : QVariantList{})
                || !q.next())
                return {QStringLiteral("greška: ") + QLatin1String(u.naziv) + u' ' + c().lastErrorText()};
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                bool broj = false;
                v.toString().toDouble(&broj);
                // Numbers are brought to two decimals so that equal values give equal text: a
                // count of 20 reads 20.00, R-0001 stays as it is, and a sum over no rows, being
                // null, reads as a dash.
                r << (v.isNull() ? QStringLiteral("-") : broj ? MojModul::NzIznos(v).toString(2) : v.toString());
            }
            out << QLatin1String(u.naziv) + u' ' + r.join(u'|');
        }
        return out;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(db);
        QString why;
        QVERIFY2(pripremi(&why), qPrintable(why));
        QVERIFY2(otvori(QStringLiteral("2025"), &why), qPrintable(why));
        for (const QString& sql :
             {QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000002', 'Kupac', 'Budva', "
                             "'02000002')"),
              QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                             "VALUES (1, '1', 'Artikal 1', 0, 'P1', 0, 0, 0)")})
            QVERIFY2(c().execute(sql), qPrintable(c().lastErrorText() + u' ' + sql));
    }
    void cleanup()
    {
        // The hook holds references to locals of the test, so it must not outlive the round that
        // set it.
        db::ZakljucanoBrisanje::setPauza({});
        zatvori();
    }

    void postedMeanwhileIsNotDeleted()
    {
        for (int krug = 1; krug <= 20; ++krug) {
            QVERIFY(racun(krug));
            const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {225});
            QPointer<invoicing::frmFaktura> forma = qobject_cast<invoicing::frmFaktura*>(i.forma);
            QVERIFY2(forma, qPrintable(poruke.texts().join(u'|')));
            // A failed check returns from the test at once; the guard still closes and deletes the
            // form then, as it does at the end of each round. The QPointer covers a form that is
            // already gone.
            const auto zatvoriFormu = qScopeGuard([&forma] {
                if (forma) {
                    forma->close();
                    delete forma.data();
                }
            });
            forma->show();
            QVERIFY(QTest::qWaitFor([&forma] { return forma->bUcitano; }, 5000));
            QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdPoslednji")), Qt::LeftButton);
            // Confirms that the last record is this round's invoice, so the delete and the posting
            // work on the same one.
            QCOMPARE(forma->rs0->value(QStringLiteral("Broj")).toInt(), krug);
            QCOMPARE(forma->rs0->value(QStringLiteral("Knjizeno")).toInt(), 0);

            // The form has seen the invoice unposted; the other workstation
            // posts it before the delete takes its lock.
            QStringList posleKnjizenja;
            // Stays false if the delete never reaches the hook, so the check after the click also
            // proves that the posting happened inside the delete.
            bool proknjizeno = false;
            db::ZakljucanoBrisanje::setPauza([&] {
                proknjizeno = proknjizi(krug);
                posleKnjizenja = knjige(krug);
            });
            poruke.clear();
            QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdBrisanje")), Qt::LeftButton);
            db::ZakljucanoBrisanje::setPauza({});
            QVERIFY2(proknjizeno, qPrintable(QStringLiteral("krug %1: %2 %3").arg(krug).arg(poruke.texts().join(u'|'), panel.text())));
            QVERIFY2(poruke.texts().contains(QStringLiteral("RAČUN NIJE IZBRISAN ZBOG OGRANIČENJA ILI GREŠKE\r\n"
                                                            "Dokument nije moguće brisati jer je u međuvremenu proknjižen.")),
                     qPrintable(QStringLiteral("krug %1: %2").arg(krug).arg(poruke.texts().join(u'|'))));
            QCOMPARE(knjige(krug), posleKnjizenja);
            // Equal snapshots alone would also pass if the posting had written nothing, so the
            // contents are checked too: in round 1 the head must read glava 1.00|R-0001.
            QVERIFY2(posleKnjizenja.at(1) == QStringLiteral("glava 1.00|R-%1").arg(krug, 4, 10, QLatin1Char('0')),
                     qPrintable(posleKnjizenja.join(u'/')));
            QVERIFY2(posleKnjizenja.at(3) == QStringLiteral("robno 1.00")
                         && posleKnjizenja.at(4).startsWith(QStringLiteral("robne stavke %1.00|").arg(kStavki))
                         && posleKnjizenja.at(7).startsWith(QStringLiteral("pdv 1.00|")),
                     qPrintable(posleKnjizenja.join(u'/')));
            // The form shows the invoice as it now is.
            QCOMPARE(forma->rs0->value(QStringLiteral("Knjizeno")).toInt(), 1);
        }
    }
};

VRK_TEST_MAIN(TstBrisanjeUzKnjizenje)
#include "tst_brisanjeuzknjizenje.moc"

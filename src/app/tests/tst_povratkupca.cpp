// A customer's return through the return wizard, driven by keys and the
// mouse, on a firm-year as the year command makes it and through the real
// engines: the sale of 6 of 10 coffees from warehouse 01 is posted, the
// return of them is made from that invoice, and once posted the goods and
// their purchase value are back in 01 and the automatic order balances.
// A return with no location is refused in the wizard, and a goods posting
// of a document with no location is refused naming it.
#include "testsupport/TestMain.h"
#include "SesijaGodine.h"
#include "../../invoicing/tests/FakturaFixture.h"

#include "core/settings/Opcije.h"
#include "invoicing/engine/Faktura.h"
#include "invoicing/wizard/frmFaktWizard.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;

class TstPovratKupca : public QObject, public test::SesijaGodine
{
    Q_OBJECT
    const QDate dan{2025, 3, 5};

    QString zbir(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::NzIznos(c().scalar(sql, p)).toString(2);
    }
    QString stanje()
    {
        QSqlQuery q;
        if (!c().select(q, QStringLiteral("SELECT Zalihe, NabavnaVrednost FROM Stanje WHERE Objekat = '01' AND Sifra = 1")) || !q.next())
            return QStringLiteral("-");
        return QStringLiteral("%1 %2").arg(q.value(0).toDouble()).arg(MojModul::NzIznos(q.value(1)).toString(2));
    }
    // "Knjiži" of the invoice, as the invoice form posts it.
    void knjizi(qint32 broj)
    {
        test::TestForma uloge;
        ado::Recordset rs0, rs1;
        QVERIFY(rs0.open(QStringLiteral("SELECT * FROM Racun0 WHERE Broj = ?"), c(), ado::CursorType::Static,
                         ado::LockType::Optimistic, {broj}));
        QVERIFY(rs1.open(QStringLiteral("SELECT * FROM Racun WHERE Broj = ? ORDER BY RedBroj"), c(),
                         ado::CursorType::Static, ado::LockType::Optimistic, {broj}));
        invoicing::Faktura faktura;
        faktura.Ini(&uloge, &c(), &rs0, &rs1, QStringLiteral("Racun"));
        poruke.answer(MsgYes);
        faktura.Knjizi();
        faktura.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("Racun"));
    }
    // The automatic order of a posting: debit and credit, to the cent.
    QString nalog(const QVariant& protokol)
    {
        const QString k = QStringLiteral("(SELECT Protokol, Duguje, Potrazuje FROM tPromet UNION ALL "
                                         "SELECT Protokol, Duguje, Potrazuje FROM Promet) k");
        return zbir(QStringLiteral("SELECT SUM(round_he(Duguje, 2)) FROM %1 WHERE Protokol = ?").arg(k), {protokol})
               + u'/'
               + zbir(QStringLiteral("SELECT SUM(round_he(Potrazuje, 2)) FROM %1 WHERE Protokol = ?").arg(k), {protokol});
    }
    static void klik(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QCoreApplication::processEvents();
    }
    template<typename T>
    static T* dete(QObject* o, const char* ime)
    {
        return o->findChild<T*>(QString::fromLatin1(ime));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(db);
        QString why;
        QVERIFY2(pripremi(&why), qPrintable(why));
        QVERIFY2(otvori(QStringLiteral("2025"), &why), qPrintable(why));
        app::opcije().OpcijaOmra = false;
        for (const QString& sql :
             {QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000002', 'Kupac', 'Budva', "
                             "'02000002')"),
              QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                             "VALUES (1, '1', 'Kafa', 0, 'P1', 3.70, 2.80, 2.80)"),
              // Ten on stock in 01 at 2.80, from the opening stock's document.
              QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena, FakturnaCena, Vrednost, "
                             "NabavnaVrednost) VALUES ('01', 1, 10, 3.70, 2.80, 2.80, 37.00, 28.00)"),
              QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Knjizeno) VALUES "
                             "(900, 900, 100, '01', 'PS-1', '2025-01-01', 1)"),
              QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, NabCena) "
                             "VALUES (900, 1, '01', 1, 10, 0, 3.70, 2.80)")})
            QVERIFY2(c().execute(sql), qPrintable(c().lastErrorText() + u' ' + sql));
        // Its opening order: the stock at its selling value, the margin in it.
        master::Objekat obj(&c());
        obj.setObjekat(QStringLiteral("01"));
        QVERIFY(!obj.KontoObj.isEmpty() && !obj.KontoRuc.isEmpty());
        QVERIFY2(c().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Dokument, Duguje, Potrazuje, "
                                            "Protokol) VALUES ('000000', 1, ?, '2025-01-01', 'PS-1', 37, 0, 900), "
                                            "('000000', 2, ?, '2025-01-01', 'PS-1', 0, 9, 900), ('000000', 3, '0000', "
                                            "'2025-01-01', 'PS-1', 0, 28, 900)"),
                             {obj.KontoObj, obj.KontoRuc}),
                 qPrintable(c().lastErrorText()));
    }
    void cleanup() { zatvori(); }

    void returnGoesBackToItsWarehouseAtItsPurchasePrice()
    {
        // The sale: 6 coffees at 3.70 from 01, taken off at 2.80.
        QVERIFY2(c().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                            "Partner, Placanje, TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, Operater) "
                                            "VALUES (1, 'R-1', 225, ?, ?, 30, '01', '000002', 1, 1, 1, 0, 0, 0, 1)"),
                             {dan, dan.addDays(30)}),
                 qPrintable(c().lastErrorText()));
        QVERIFY2(c().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, "
                                            "Tarifa, Stopa, Porez, Operater, NabCena) VALUES (1, 1, 1, 6, 3.70, 22.20, "
                                            "0, 'P1', 21, 1, 1, 2.80)")),
                 qPrintable(c().lastErrorText()));
        knjizi(1);
        QVERIFY2(c().scalar(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = 1")).toInt() == 1,
                 qPrintable(poruke.texts().join(u'|') + u' ' + panel.text()));
        QCOMPARE(stanje(), QStringLiteral("4 11.20"));

        // The wizard over the invoice, as "8. Povrat robe od kupca" opens it.
        test::TestForma uloge;
        ado::Recordset rs0, rs1;
        QVERIFY(rs0.open(QStringLiteral("SELECT * FROM Racun0 ORDER BY Broj"), c(), ado::CursorType::Static,
                         ado::LockType::Optimistic));
        QVERIFY(rs1.open(QStringLiteral("SELECT * FROM Racun WHERE Broj = 1 ORDER BY RedBroj"), c(),
                         ado::CursorType::Static, ado::LockType::Optimistic));
        invoicing::Faktura faktura;
        faktura.Ini(&uloge, &c(), &rs0, &rs1, QStringLiteral("Racun"));
        qint32 povrat = 0;
        {
            invoicing::frmFaktWizard w;
            QVERIFY(w.pripremi(0, &faktura));
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // The customer's field left with Tab: the invoices and their lines.
            auto* kupac = dete<QLineEdit>(&w, "txtKupac");
            kupac->setFocus();
            QTest::keyClick(kupac, Qt::Key_Tab);
            QCoreApplication::processEvents();
            QTRY_COMPARE(dete<DataGrid>(&w, "grid")->rowCount(), 1);
            klik(dete<QPushButton>(&w, "cmdStavka_1"));  // "&Sve"
            klik(dete<QPushButton>(&w, "cmdNext"));      // "&Dalje >>"
            QCOMPARE(w.mKorak, 2);
            // The location of the invoice it returns, without the client option.
            auto* objekat = dete<QLineEdit>(&w, "txtZagl_2");
            QCOMPARE(objekat->text(), QStringLiteral("01"));

            // An emptied location is refused before anything is written.
            objekat->setFocus();
            objekat->selectAll();
            QTest::keyClick(objekat, Qt::Key_Delete);
            poruke.clear();
            klik(dete<QPushButton>(&w, "cmdNext"));  // "&Kreiraj"
            QVERIFY2(poruke.texts().join(u'|').contains(QStringLiteral("\"Objekat:\"")),
                     qPrintable(poruke.texts().join(u'|')));
            QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Racun0")).toInt(), 1);
            QCOMPARE(w.mNoviBroj, 0);

            // 01 typed back, then created.
            QTest::keyClicks(objekat, QStringLiteral("01"));
            poruke.clear();
            poruke.answer(MsgYes);  // "Kreiranje NOVOG dokumenta ..."
            klik(dete<QPushButton>(&w, "cmdNext"));
            QVERIFY2(w.mNoviBroj > 1, qPrintable(poruke.texts().join(u'|')));
            povrat = w.mNoviBroj;
        }
        faktura.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("Racun"));
        QSqlQuery q;
        QVERIFY(c().select(q, QStringLiteral("SELECT Promena, Objekat FROM Racun0 WHERE Broj = ?"), {povrat}) && q.next());
        QCOMPARE(q.value(0).toInt(), 231);
        QCOMPARE(q.value(1).toString(), QStringLiteral("01"));
        q.finish();
        QVERIFY(c().select(q, QStringLiteral("SELECT Kolicina, NabCena FROM Racun WHERE Broj = ?"), {povrat}) && q.next());
        QCOMPARE(q.value(0).toDouble(), -6.0);
        QCOMPARE(MojModul::NzIznos(q.value(1)).toString(2), QStringLiteral("2.80"));
        q.finish();

        // Posted: the six are back in 01 at 2.80, nothing went to a
        // location of no name, and the order balances.
        poruke.clear();
        knjizi(povrat);
        QVERIFY2(c().scalar(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = ?"), {povrat}).toInt() == 1,
                 qPrintable(poruke.texts().join(u'|') + u' ' + panel.text()));
        QCOMPARE(stanje(), QStringLiteral("10 28.00"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Stanje WHERE COALESCE(Objekat, '') = ''")).toInt(), 0);
        const QVariant protokol = c().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = ?"), {povrat});
        const QString n = nalog(protokol);
        QVERIFY2(n.section(u'/', 0, 0) == n.section(u'/', 1, 1) && n != QStringLiteral("0.00/0.00"),
                 qPrintable(n + u' ' + poruke.texts().join(u'|') + u' ' + panel.text()));
    }

    // A document that reaches the goods posting with no location is refused
    // by name, and no stock row is written.
    void postingWithoutLocationIsRefused()
    {
        QVERIFY2(c().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                            "Partner, Placanje, TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, Operater) "
                                            "VALUES (1, 'R-1-P', 231, ?, ?, 0, '', '000002', 1, 1, 1, 0, 0, 0, 1)"),
                             {dan, dan}),
                 qPrintable(c().lastErrorText()));
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, Tarifa, "
                                           "Stopa, Porez, Operater, NabCena) VALUES (1, 1, 1, -6, 3.70, -22.20, 0, 'P1', "
                                           "21, 1, 1, 2.80)")));
        poruke.clear();
        knjizi(1);
        QCOMPARE(c().scalar(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = 1")).toInt(), 0);
        QVERIFY2(poruke.texts().join(u'|').contains(QStringLiteral("Dokument R-1-P nema upisan objekat")),
                 qPrintable(poruke.texts().join(u'|')));
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol <> 900")).toInt(), 0);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Stanje")).toInt(), 1);
        QCOMPARE(stanje(), QStringLiteral("10 28.00"));
    }
};

VRK_TEST_MAIN(TstPovratKupca)
#include "tst_povratkupca.moc"

// The invoice made from a presale order, on both databases: the document
// number by prefix or exactly, the head and lines it writes (tariff by the
// line's rate, amounts to the cent half to even, due days), the reuse of an
// open invoice and the refusal of one that is posted, fiscalised or
// another customer's, the location check, the claim that keeps a second
// workstation from invoicing the order again, and a failure half way.
#include "testsupport/TestMain.h"
#include "commercial/tests/PresaleOveraFixture.h"

#include "commercial/presale/PresaleFaktura.h"
#include "db/ExistenceTests.h"
#include "master/doctypes/Promene.h"

#include <QtTest/QTest>

using namespace vrk;
using commercial::PresaleFaktura;
using commercial::PresaleFakturaIshod;

class TstPresaleFaktura : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PresaleOveraFixture> f;

    PresaleFakturaIshod fakturisi(qint32 id, const QVariant& status, const QString& broj,
                                  std::function<bool()> brisati = {})
    {
        PresaleFaktura pf(f->p(), f->con());
        pf.operater = 4;
        pf.brisatiPostojece = std::move(brisati);
        return pf.napravi(id, status, broj);
    }
    QString porudzba(qint32 id)
    {
        return f->red(QStringLiteral("SELECT Status, Faktura FROM Porudzbe0 WHERE OrderID = ?"), {id}, &f->p());
    }
    QStringList stavke(int broj)
    {
        QStringList out;
        ado::Recordset rs;
        rs.open(QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Tarifa, Porez, Stopa FROM Racun WHERE "
                               "Broj = ? ORDER BY RedBroj"),
                f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {broj});
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                r << (v.typeId() == qMetaTypeId<Money>() ? v.value<Money>().toString(i == 3 ? 4 : 2)
                      : i == 2 || i == 4 || i == 8   ? QString::number(v.toDouble())
                                                     : v.toString());
            }
            out << r.join(u'|');
        }
        return out;
    }
    int broj(const QString& sql, const QVariantList& v = {}) { return f->jedan(sql, v).toInt(); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(test::PresaleOveraFixture::zaSlucaj(f, dialect));
    }
    void cleanupTestCase() { f.reset(); }

    // Document numbers: a prefix counts on from its highest number in all
    // of Racun0, 6 characters in all; three characters or more are the
    // number itself.  Broj is always the highest plus one.
    void numbering_data()
    {
        QTest::addColumn<QStringList>("postojece");  // "Broj:Dokument"
        QTest::addColumn<QString>("unos");
        QTest::addColumn<QString>("dokument");
        QTest::addColumn<int>("broj");
        QTest::newRow("F after F00041") << QStringList{"7:F00041", "9:X00001", "8:F00039"} << "F" << "F00042" << 10;
        QTest::newRow("VP after VP0099") << QStringList{"3:VP0099"} << "VP" << "VP0100" << 4;
        QTest::newRow("Z first") << QStringList{"5:F00041"} << "Z" << "Z00001" << 6;
        QTest::newRow("empty book") << QStringList{} << "F" << "F00001" << 1;
        QTest::newRow("3 characters are exact") << QStringList{"5:F00041"} << "ABC" << "ABC" << 6;
        QTest::newRow("exact, typed with blanks") << QStringList{} << "  F-17/25 " << "F-17/25" << 1;
        QTest::newRow("none: the type's own prefix") << QStringList{"4:VP0007"} << "" << "VP0008" << 5;
    }
    void numbering()
    {
        QFETCH(QStringList, postojece);
        QFETCH(QString, unos);
        QFETCH(QString, dokument);
        QFETCH(int, broj);
        for (const QString& p : std::as_const(postojece))
            QVERIFY(f->faktura(p.section(u':', 0, 0).toInt(), p.section(u':', 1), QStringLiteral("0002")));
        QVERIFY(f->glava(3001, 3));
        QVERIFY(f->linija(3001, 10, 1, 5));
        // The invoice type's own prefix, for an invoice asked without one.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM VrstePromena WHERE Promena = 225"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks) VALUES (225, "
                                          "'Faktura', 'VP')")}));
        const PresaleFakturaIshod r = fakturisi(3001, 3, unos);
        QVERIFY2(r.uspela(), qPrintable(r.poruka));
        QCOMPARE(r.dokument, dokument);
        QCOMPARE(r.broj, broj);
        QCOMPARE(f->red(QStringLiteral("SELECT Dokument FROM Racun0 WHERE Broj = ?"), {broj}), dokument);
        QCOMPARE(porudzba(3001), QStringLiteral("9|") + dokument);
    }

    // The head carries the order's values, the lines its quantities and
    // prices with the tariff of the line's rate; amounts to the cent with
    // ties to the even digit; empty discounts become 0.
    void headAndLines()
    {
        QVERIFY(f->glava(3001, 3));
        QVERIFY(f->linija(3001, 10, 1, "0.125", QVariant(), QVariant(), 7));   // P1 item at 7 % -> P2
        QVERIFY(f->linija(3001, 11, 1, "0.375", 2, QVariant(), 21));           // P2 item at 21 % -> P1
        QVERIFY(f->linija(3001, 50, 2, 10, 5, 3, 15));                         // its own 15 % tariff
        QVERIFY(f->linija(3001, 12, "1.5", 3, 0, 0, 10));                      // no tariff of 10 %
        QVERIFY(f->linija(3001, 13, 1, 4, 0, 0, 25));                          // nor of 25 %
        const PresaleFakturaIshod r = fakturisi(3001, 3, QStringLiteral("F"));
        QVERIFY2(r.uspela(), qPrintable(r.poruka));
        QCOMPARE(f->red(QStringLiteral("SELECT Dokument, Datum, Partner, Valuta, Dana, Putnik, Objekat, TipkPDV, TipuPDV, "
                                       "Operater, SaPorezom, TekstPre, Promena, OrderID, Knjizeno FROM Racun0 WHERE "
                                       "Broj = ?"),
                        {r.broj}),
                 QStringLiteral("F00001|2025-03-10|0001|2025-03-25|15|007|1001|1|1|4|1|3001|225|3001|0"));
        QCOMPARE(stavke(r.broj), (QStringList{
                                     "1|10|1|0.1250|0|0.12|P2|1|7",
                                     "2|11|1|0.3750|2|0.38|P1|1|21",
                                     "3|50|2|10.0000|5|20.00|P3|1|15",
                                     "4|12|1.5|3.0000|0|4.50|P2|1|10",
                                     "5|13|1|4.0000|0|4.00|P1|1|25",
                                 }));
        if (db::catalogColumns(f->con(), QStringLiteral("Racun")).contains(QStringLiteral("RabatEx"), Qt::CaseInsensitive))
            QCOMPARE(f->jedan(QStringLiteral("SELECT SUM(RabatEx) FROM Racun WHERE Broj = ?"), {r.broj}).toDouble(), 3.0);

        // Without a due date the head has neither it nor its days.
        QVERIFY(f->glava(3002, 3, QStringLiteral("1001"), QStringLiteral("0001"), -1));
        QVERIFY(f->linija(3002, 10, 1, 5));
        const PresaleFakturaIshod r2 = fakturisi(3002, 3, QStringLiteral("F"));
        QVERIFY2(r2.uspela(), qPrintable(r2.poruka));
        QCOMPARE(r2.dokument, QStringLiteral("F00002"));
        QCOMPARE(f->red(QStringLiteral("SELECT Valuta, Dana FROM Racun0 WHERE Broj = ?"), {r2.broj}),
                 QStringLiteral("<null>|<null>"));
    }

    // An exact number of an open invoice of the customer takes the lines
    // (after its own, or instead of them); any other invoice of that number
    // is refused and nothing changes.
    void exactNumber_data()
    {
        QTest::addColumn<QString>("partner");
        QTest::addColumn<int>("promena");
        QTest::addColumn<bool>("knjizeno");
        QTest::addColumn<int>("protokol");
        QTest::addColumn<QString>("jikr");
        QTest::addColumn<QString>("ikof");
        QTest::addColumn<int>("odgovor");  // 0: refused, no question
        QTest::addColumn<QString>("redovi");
        QTest::newRow("open, keep its lines") << "0001" << 225 << false << 0 << "" << "" << int(MsgNo) << "1,2,3,4,5,6";
        QTest::newRow("open, delete its lines") << "0001" << 225 << false << 0 << "" << "" << int(MsgYes) << "1,2";
        QTest::newRow("blank fiscal code is none") << "0001" << 225 << false << 0 << "   " << "" << int(MsgNo)
                                                   << "1,2,3,4,5,6";
        QTest::newRow("posted") << "0001" << 225 << true << 0 << "" << "" << 0 << "1,2,3,4";
        QTest::newRow("in the goods ledger") << "0001" << 225 << false << 12 << "" << "" << 0 << "1,2,3,4";
        QTest::newRow("fiscalised") << "0001" << 225 << false << 0 << "A1B2" << "" << 0 << "1,2,3,4";
        QTest::newRow("handed to fiscalisation") << "0001" << 225 << false << 0 << "" << "IK1" << 0 << "1,2,3,4";
        QTest::newRow("another customer") << "0002" << 225 << false << 0 << "" << "" << 0 << "1,2,3,4";
        QTest::newRow("another type") << "0001" << 231 << false << 0 << "" << "" << 0 << "1,2,3,4";
    }
    void exactNumber()
    {
        QFETCH(QString, partner);
        QFETCH(int, promena);
        QFETCH(bool, knjizeno);
        QFETCH(int, protokol);
        QFETCH(QString, jikr);
        QFETCH(QString, ikof);
        QFETCH(int, odgovor);
        QFETCH(QString, redovi);
        QVERIFY(f->faktura(20, QStringLiteral("ABC"), partner, promena, knjizeno, protokol, jikr, ikof, 4));
        QVERIFY(f->glava(3001, 3));
        QVERIFY(f->linija(3001, 10, 1, 5));
        QVERIFY(f->linija(3001, 11, 2, 5));
        int pitano = 0;
        const PresaleFakturaIshod r = fakturisi(3001, 3, QStringLiteral("ABC"), [&] {
            ++pitano;
            return odgovor == MsgYes;
        });
        QStringList brojevi;
        for (const QString& s : stavke(20))
            brojevi << s.section(u'|', 0, 0);
        QCOMPARE(brojevi.join(u','), redovi);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Racun0")), 1);
        // The head stays as it was.
        QCOMPARE(f->red(QStringLiteral("SELECT Datum, Partner, Promena FROM Racun0 WHERE Broj = 20")),
                 QStringLiteral("2025-03-01|%1|%2").arg(partner).arg(promena));
        if (odgovor == 0) {
            QCOMPARE(r.vrsta, PresaleFakturaIshod::Odbijena);
            QCOMPARE(r.poruka, QStringLiteral("Faktura br. ABC je proknjižena, fiskalizovana ili glasi na drugog kupca; "
                                              "stavke porudžbe nisu prenete."));
            QCOMPARE(pitano, 0);
            QCOMPARE(porudzba(3001), QStringLiteral("3|<null>"));
        } else {
            QVERIFY2(r.uspela(), qPrintable(r.poruka));
            QCOMPARE(r.broj, 20);
            QCOMPARE(pitano, 1);
            QCOMPARE(porudzba(3001), QStringLiteral("9|ABC"));
        }
    }

    // Refusals before anything is written: no customer, a location the
    // working database lacks; a long exact number.
    void refusals_data()
    {
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("unos");
        QTest::addColumn<int>("vrsta");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("no customer") << "  " << "1001" << "F" << int(PresaleFakturaIshod::NemaKupca)
                                     << "Nije uneta šifra kupca";
        QTest::newRow("unknown location") << "0001" << "9999" << "F" << int(PresaleFakturaIshod::Odbijena)
                                          << "Objekat 9999 ne postoji u šifarniku objekata.";
        QTest::newRow("no location") << "0001" << "" << "F" << int(PresaleFakturaIshod::Odbijena)
                                     << "Objekat  ne postoji u šifarniku objekata.";
        QTest::newRow("number too long") << "0001" << "1001" << "F123456789012345678901"
                                         << int(PresaleFakturaIshod::Odbijena)
                                         << "Broj fakture može imati najviše 20 znakova.";
    }
    void refusals()
    {
        QFETCH(QString, partner);
        QFETCH(QString, objekat);
        QFETCH(QString, unos);
        QFETCH(int, vrsta);
        QFETCH(QString, poruka);
        QVERIFY(f->glava(3001, 3, objekat, partner));
        QVERIFY(f->linija(3001, 10, 1, 5));
        const PresaleFakturaIshod r = fakturisi(3001, 3, unos);
        QCOMPARE(int(r.vrsta), vrsta);
        QCOMPARE(r.poruka, poruka);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Racun0")), 0);
        QCOMPARE(porudzba(3001), QStringLiteral("3|<null>"));
    }

    // A line that cannot be written leaves no head and gives the order its
    // status back.
    void failureOnALine()
    {
        QVERIFY(f->glava(3001, 3));
        for (int s : {10, 11, 12, 13})
            QVERIFY(f->linija(3001, s, 1, 5));
        QVERIFY(f->kvar(f->con(), QStringLiteral("Racun"), QStringLiteral("INSERT"), QStringLiteral("NEW.RedBroj = 3")));
        const PresaleFakturaIshod r = fakturisi(3001, 3, QStringLiteral("F"));
        QVERIFY(f->bezKvara(f->con(), QStringLiteral("Racun")));
        QCOMPARE(r.vrsta, PresaleFakturaIshod::Greska);
        QVERIFY(r.poruka.contains(QStringLiteral("kvar")));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Racun0")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Racun")), 0);
        QCOMPARE(porudzba(3001), QStringLiteral("3|<null>"));
        // Invoiced again once the fault is gone.
        QVERIFY(fakturisi(3001, 3, QStringLiteral("F")).uspela());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Racun")), 4);
    }

    // Two workstations show the order approved and both press the button:
    // one invoice; the second is told, as is one whose order changed.
    void secondWorkstation()
    {
        QVERIFY(f->glava(3001, 3));
        QVERIFY(f->linija(3001, 10, 1, 5));
        ado::Connection prs2;
        QVERIFY(app::openWithCredentials(prs2, f->prs->spec()));
        ado::Connection baza2;
        QVERIFY(app::openWithCredentials(baza2, f->database->spec()));
        QVERIFY(fakturisi(3001, 3, QStringLiteral("F")).uspela());
        PresaleFaktura drugi(prs2, baza2);
        PresaleFakturaIshod r = drugi.napravi(3001, 3, QStringLiteral("F"));
        QCOMPARE(r.vrsta, PresaleFakturaIshod::Zauzeta);
        QCOMPARE(r.poruka, QStringLiteral("Porudžba je već fakturisana ili poništena."));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Racun0")), 1);
        QCOMPARE(porudzba(3001), QStringLiteral("9|F00001"));

        QVERIFY(f->glava(3002, 2));
        QVERIFY(f->linija(3002, 10, 1, 5));
        r = drugi.napravi(3002, 3, QStringLiteral("F"));
        QCOMPARE(r.poruka, QStringLiteral("Porudžba je u međuvremenu promenjena, prikaz je osvežen."));
        QCOMPARE(porudzba(3002), QStringLiteral("2|<null>"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Racun0")), 1);
    }
};

VRK_TEST_MAIN(TstPresaleFaktura)
#include "tst_presalefaktura.moc"

// Size variants: the EAN-13 completion and check digits, the derived code,
// barcode and name of a variant, and the creation of the chosen variants
// as copies of the base item on both databases.
#include "testsupport/TestMain.h"
#include "master/barcodes/modBarKod.h"
#include "master/items/VelicinePodaci.h"
#include "master/items/clsArtikal.h"
#include "master/items/frmVelicine.h"
#include "ArtikalFixture.h"

#include "platform/ado/Recordset.h"

#include <QtTest/QTest>
#include <QtWidgets/QTableWidget>

using namespace vrk;
namespace vel = vrk::master::velicine;

namespace {

Money novac(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : Money::fromDouble(v.toDouble());
}

} // namespace

class TstVelicine : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ArtikalFixture> f;

    QVariant skalar(const QString& sql, const QVariantList& p = {})
    {
        ado::Recordset rs;
        if (!rs.open(sql, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, p) || rs.eof())
            return {};
        return rs.value(0);
    }

    bool otvori(int dialect)
    {
        f = std::make_unique<test::ArtikalFixture>();
        if (!f->open(dialect)) {
            f.reset();
            return false;
        }
        app::konfiguracija().DuzinaSifre = 6;
        app::konfiguracija().DajNule = true;
        return true;
    }
    // A base item 123456, its existing variant for size M, sizes of two types.
    bool pripremi()
    {
        return f->pripremiArtikle() && f->napravi({QStringLiteral("Velicine")})
               && f->izvrsi({
                   QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, NabCena, Plu, PluFP) "
                                  "VALUES (123456, '123456', 'Majica pamucna kratkih rukava sa okruglim izrezom', 'kom', "
                                  "'P1', 15, 9, 77, 5)"),
                   QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena) "
                                  "VALUES (12345602, '12345602', 'Postoji', 'kom', 'P1', 1)"),
                   QStringLiteral("INSERT INTO Velicine (TipVelicine, Velicina, Sifra) VALUES ('Majice', 'S', 1)"),
                   QStringLiteral("INSERT INTO Velicine (TipVelicine, Velicina, Sifra) VALUES ('Majice', 'M', 2)"),
                   QStringLiteral("INSERT INTO Velicine (TipVelicine, Velicina, Sifra) VALUES ('Majice', 'XL', 12)"),
                   QStringLiteral("INSERT INTO Velicine (TipVelicine, Velicina, Sifra) VALUES ('Cipele', '42', 42)"),
               });
    }

private slots:
    void cleanup()
    {
        master::oslobodiCArtikal();
        f.reset();
    }

    void checkDigits()
    {
        const QList<QPair<QString, QString>> slucajevi = {
            {QStringLiteral("400638133393"), QStringLiteral("4006381333931")},
            {QStringLiteral("590123412345"), QStringLiteral("5901234123457")},
            {QStringLiteral("978030640615"), QStringLiteral("9780306406157")},
            // A full code loses its old check digit first.
            {QStringLiteral("9780306406150"), QStringLiteral("9780306406157")},
            // UPC-A with its check digit becomes the EAN-13 with a leading zero.
            {QStringLiteral("036000291452"), QStringLiteral("0036000291452")},
            {QStringLiteral(" 0123 "), QStringLiteral("0000000001236")},
            {QStringLiteral("60-12345601-00"), QStringLiteral("6012345601006")},
            {QStringLiteral("123"), QStringLiteral("1236")},
            {QString(), QStringLiteral("0")},
        };
        for (const auto& [kod, ean] : slucajevi)
            QCOMPARE(modBarKod::DodajKontrolnuCifruEAN13(kod), ean);
        QCOMPARE(modBarKod::KontrolnaCifra(QStringLiteral("860000000001")), QStringLiteral("1"));
    }

    void derivedValues()
    {
        QCOMPARE(vel::Prefiks(QStringLiteral("123456")), QStringLiteral("123456"));
        QCOMPARE(vel::Prefiks(QStringLiteral("12345612")), QStringLiteral("123456"));  // a variant's siblings
        QCOMPARE(vel::Prefiks(QStringLiteral("1234")), QStringLiteral("1234"));
        const QList<std::tuple<QString, int, QString, QString>> slucajevi = {
            {QStringLiteral("123456"), 1, QStringLiteral("12345601"), QStringLiteral("6012345601006")},
            {QStringLiteral("123456"), 2, QStringLiteral("12345602"), QStringLiteral("6012345602003")},
            {QStringLiteral("123456"), 12, QStringLiteral("12345612"), QStringLiteral("6012345612002")},
            {QStringLiteral("123456"), 112, QStringLiteral("12345612"), QStringLiteral("6012345612002")},
            {QStringLiteral("1234"), 1, QStringLiteral("123401"), QStringLiteral("6012340100009")},
        };
        for (const auto& [prefiks, velicina, sifra, barkod] : slucajevi) {
            QCOMPARE(vel::SifraVarijante(prefiks, velicina), sifra);
            QCOMPARE(vel::BarkodVarijante(sifra), barkod);
        }
        QCOMPARE(vel::NazivVarijante(QStringLiteral("Majica"), QStringLiteral("XL")), QStringLiteral("Majica vel: XL"));
        QCOMPARE(vel::NazivVarijante(QString(48, u'N'), QStringLiteral("XL")).size(), 50);
    }

    void createsTheChosenVariants_data() { test::addDialectRows(); }
    void createsTheChosenVariants()
    {
        QFETCH(int, dialect);
        if (!otvori(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(pripremi());
        master::clsArtikal* a = master::napraviCArtikal();
        QVERIFY(a);

        QStringList tipovi;
        QList<vel::Velicina> sve;
        QString why;
        QVERIFY2(vel::UcitajKatalog(f->con(), tipovi, sve, why), qPrintable(why));
        QCOMPARE(tipovi, (QStringList{QStringLiteral("Cipele"), QStringLiteral("Majice")}));
        QList<vel::Red> redovi = vel::Redovi(sve, QStringLiteral("Majice"), QStringLiteral("123456"), *a);
        QCOMPARE(redovi.size(), 3);
        // Ordered by label: M, S, XL; M exists already.
        QCOMPARE(redovi[0].velicina, QStringLiteral("M"));
        QCOMPARE(redovi[0].selektuj, 2);
        QCOMPARE(redovi[1].selektuj, 0);
        QCOMPARE(redovi[2].artikal, QStringLiteral("12345612"));

        // Nothing ticked: nothing changes, not even the base item's type.
        QList<vel::Red> nista = redovi;
        nista.removeAt(0);
        int napravljeno = -1;
        QVERIFY(vel::Kreiraj(f->con(), *a, QStringLiteral("123456"), QStringLiteral("Majice"), nista, &napravljeno,
                             nullptr, why));
        QCOMPARE(napravljeno, 0);
        QVERIFY(skalar(QStringLiteral("SELECT TipVelicine FROM Artikli WHERE Sifra = 123456")).isNull());

        redovi[1].selektuj = 1;
        redovi[2].selektuj = 1;
        QStringList greske;
        QVERIFY2(vel::Kreiraj(f->con(), *a, QStringLiteral("123456"), QStringLiteral("Majice"), redovi, &napravljeno,
                              &greske, why),
                 qPrintable(why));
        QCOMPARE(napravljeno, 2);
        QVERIFY2(greske.isEmpty(), qPrintable(greske.join(u'\n')));
        QCOMPARE(skalar(QStringLiteral("SELECT TipVelicine FROM Artikli WHERE Sifra = 123456")).toString(),
                 QStringLiteral("Majice"));
        QCOMPARE(skalar(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Sifra BETWEEN 12345600 AND 12345699"))
                     .toInt(), 3);
        ado::Recordset rs;
        QVERIFY(rs.open(QStringLiteral("SELECT Artikal, Barkod, NazivArtikla, Velicina, TipVelicine, Cena, NabCena, "
                                       "Jm, Plu, PluFP FROM Artikli WHERE Sifra = 12345612"),
                        f->con()));
        QVERIFY(!rs.eof());
        QCOMPARE(rs.value(0).toString(), QStringLiteral("12345612"));
        QCOMPARE(rs.value(1).toString(), QStringLiteral("6012345612002"));
        QCOMPARE(rs.value(2).toString(),
                 QStringLiteral("Majica pamucna kratkih rukava sa okruglim izrezom vel: XL").left(50));
        QCOMPARE(rs.value(3).toString(), QStringLiteral("XL"));
        QCOMPARE(rs.value(4).toString(), QStringLiteral("Majice"));
        QCOMPARE(novac(rs.value(5)), Money::fromInt(15));
        QCOMPARE(novac(rs.value(6)), Money::fromInt(9));
        QCOMPARE(rs.value(7).toString(), QStringLiteral("kom"));
        QVERIFY(rs.value(8).isNull());      // scale codes keep their defaults
        QCOMPARE(rs.value(9).toInt(), 0);
        // The existing variant is untouched; the new ones are in the shared list at once.
        QCOMPARE(skalar(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = 12345602")).toString(),
                 QStringLiteral("Postoji"));
        a->setSifra(12345601);
        QCOMPARE(a->Sifra(), 12345601);

        // Made again: both are found now and nothing new is written.
        redovi = vel::Redovi(sve, QStringLiteral("Majice"), QStringLiteral("123456"), *a);
        for (const vel::Red& r : redovi)
            QCOMPARE(r.selektuj, 2);
    }

    void formCreatesTheTickedSizes_data() { test::addDialectRows(); }
    void formCreatesTheTickedSizes()
    {
        QFETCH(int, dialect);
        if (!otvori(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(pripremi());
        master::frmVelicine frm;
        QVERIFY(frm.Pripremi(QStringLiteral("123456"), QStringLiteral("Majice")));
        QTableWidget* g = frm.grid();
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(g->item(0, 1)->text(), QStringLiteral("2"));
        QCOMPARE(g->item(2, 3)->text(), QStringLiteral("12345612"));
        g->item(1, 1)->setCheckState(Qt::Checked);
        frm.cmdKreiraj_Click();
        QCOMPARE(f->messages.shown().size(), 0);
        QCOMPARE(skalar(QStringLiteral("SELECT Barkod FROM Artikli WHERE Sifra = 12345601")).toString(),
                 QStringLiteral("6012345601006"));
        QVERIFY(skalar(QStringLiteral("SELECT Sifra FROM Artikli WHERE Sifra = 12345612")).isNull());
        // Closing puts the base item back into the shared object.
        QCOMPARE(master::cArtikal()->Sifra(), 123456);
    }
};

VRK_TEST_MAIN(TstVelicine)
#include "tst_velicine.moc"

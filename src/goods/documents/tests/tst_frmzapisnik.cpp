// The receipt-record dialog headless on both databases: received quantity
// proposed, the stored record laid over by item, surplus and shortage from
// the difference, "&Kreiraj" and Esc, the record table made where missing.
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "core/registry/Forme.h"
#include "goods/documents/frmZapisnik.h"
#include "master/items/clsArtikal.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace vrk;
using goods::frmZapisnik;

class TstFrmZapisnik : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

    // Runs the step on the dialog as soon as it shows; what the grid held
    // then is kept, row by row.
    QStringList m_prikazano;
    void kadSePokaze(std::function<void(frmZapisnik*)> korak)
    {
        QTimer::singleShot(0, [this, korak] {
            frmZapisnik* d = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* x = qobject_cast<frmZapisnik*>(w); x && x->isVisible())
                    d = x;
            if (!d)
                return;
            m_prikazano.clear();
            for (int r = 0; r < d->grid->rowCount(); ++r) {
                QStringList v;
                for (int k = 0; k < d->grid->columnCount(); ++k)
                    v << d->grid->item(r, k)->data(Qt::DisplayRole).toString();
                m_prikazano << v.join(u'|');
            }
            korak(d);
        });
    }
    static QString opis(const QVariantList& redovi)
    {
        QStringList out;
        for (const QVariant& v : redovi) {
            const QVariantMap m = v.toMap();
            out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(m.value(QStringLiteral("Sifra")).toInt())
                       .arg(m.value(QStringLiteral("Kolicina")).toDouble())
                       .arg(m.value(QStringLiteral("Primljeno")).toDouble())
                       .arg(m.value(QStringLiteral("Visak")).toDouble())
                       .arg(m.value(QStringLiteral("Manjak")).toDouble())
                       .arg(m.value(QStringLiteral("Razlog")).toString());
        }
        return out.join(u';');
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            f.reset();
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno) "
                           "VALUES (4, 105, 'K-4', '2024-04-02', '02', 0)"),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (4, 1, 1, 10, 8)"),
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (4, 2, 2, 4, 2)"),
            QStringLiteral("INSERT INTO KalkMPZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak, Cena, Razlog) "
                           "VALUES (4, 1, 2, 4, 1, 0, 3, 2, 'Lom')"),
        }));
    }
    void cleanup()
    {
        master::oslobodiCArtikal();
        f.reset();
    }

    void proposedLaidOverAndCreated()
    {
        frmZapisnik d;
        kadSePokaze([](frmZapisnik* z) {
            z->grid->item(0, 4)->setText(QStringLiteral("12"));
            z->findChild<QPushButton*>(QStringLiteral("cmdKreiraj"))->click();
        });
        QVERIFY(d.Prikaz(QStringLiteral("4"), QStringLiteral("KalkMP"), &f->con()));
        QCOMPARE(m_prikazano,
                 (QStringList{QStringLiteral("1||Artikal 1|10|10|0|0|8|"), QStringLiteral("2||Artikal 2|4|1|0|3|2|Lom")}));
        QCOMPARE(opis(d.redovi()), QStringLiteral("1|10|12|2|0|;2|4|1|0|3|Lom"));
        QVERIFY(d.kreirano());
        // The dialog writes nothing.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMPZ")).toInt(), 1);
    }

    void shortageFromTheDifference()
    {
        frmZapisnik d;
        kadSePokaze([](frmZapisnik* z) {
            z->grid->item(1, 4)->setText(QStringLiteral("3,5"));
            z->findChild<QPushButton*>(QStringLiteral("cmdKreiraj"))->click();
        });
        QVERIFY(d.Prikaz(QStringLiteral("4"), QStringLiteral("KalkMP"), &f->con()));
        QCOMPARE(opis(d.redovi()), QStringLiteral("1|10|10|0|0|;2|4|3.5|0|0.5|Lom"));
    }

    void escapeAndCancelGiveNothing()
    {
        for (bool esc : {true, false}) {
            frmZapisnik d;
            kadSePokaze([esc](frmZapisnik* z) {
                if (esc)
                    QTest::keyClick(z, Qt::Key_Escape);
                else
                    z->findChild<QPushButton*>(QStringLiteral("cmdOdustani"))->click();
            });
            QVERIFY(!d.Prikaz(QStringLiteral("4"), QStringLiteral("KalkMP"), &f->con()));
            QVERIFY(d.redovi().isEmpty());
        }
    }

    void recordTableMadeWhereMissingAndOnlyKnownTables()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE KalkZ"),
                           QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno) "
                                          "VALUES (9, 125, 'V-9', '2024-04-02', '01', 0)"),
                           QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Kolicina, Cena) "
                                          "VALUES (9, 1, 1, 2, 8)")}));
        frmZapisnik d;
        kadSePokaze([](frmZapisnik* z) { z->findChild<QPushButton*>(QStringLiteral("cmdKreiraj"))->click(); });
        QVERIFY(d.Prikaz(QStringLiteral("9"), QStringLiteral("Kalk"), &f->con()));
        QCOMPARE(opis(d.redovi()), QStringLiteral("1|2|2|0|0|"));
        QVERIFY(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM KalkZ")).isValid());

        frmZapisnik e;
        QVERIFY(!e.Prikaz(QStringLiteral("4"), QStringLiteral("Robno"), &f->con()));
        QVERIFY(!e.Prikaz(QStringLiteral("4 OR 1=1"), QStringLiteral("KalkMP"), &f->con()));
    }

    void registeredByName()
    {
        frmZapisnik::registruj();
        kadSePokaze([](frmZapisnik* z) { z->findChild<QPushButton*>(QStringLiteral("cmdKreiraj"))->click(); });
        const app::Ishod i = app::pokusajFormu(QStringLiteral("frmZapisnik.Prikaz"),
                                               {QStringLiteral("4"), QStringLiteral("KalkMP")}, true);
        QVERIFY(i.forma);
        QVERIFY(i.forma->property("Kreirano").toBool());
        QCOMPARE(i.forma->property("Redovi").toList().size(), 2);
        delete i.forma;
        app::odjaviFormu(QStringLiteral("frmZapisnik.Prikaz"));
    }
};

VRK_TEST_MAIN(TstFrmZapisnik)
#include "tst_frmzapisnik.moc"

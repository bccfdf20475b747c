// The goods document form headless on both databases: opening on a type, a
// document key or a number, the rights of "Ulaz robe", and the posting
// command with a recording ledger engine in place of the real one.
#include "../../tests/PostingFixture.h"

#include "core/registry/Kontir.h"
#include "core/registry/Motori.h"
#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "goods/documents/frmRobno.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

using namespace vrk;
using goods::frmRobno;

namespace {

struct Poziv
{
    qint32 protokol = 0, promena = 0;
    QDate datum, dospece;
    QString objekat, partner, dokument;
    qint64 iznos = 0;
};
QList<Poziv> g_pozivi;
app::KontirIshod g_odgovor = true;

class SnimacKontir : public app::Kontir
{
public:
    app::KontirIshod Knjizi(qint32 p, qint32 pr, const QDate& d, const QString& o, const QString& pa,
                            const QString& dok, const QDate& dosp, const QString&, const QString&, Money iznos, Money,
                            const QString&, Money) override
    {
        g_pozivi << Poziv{p, pr, d, dosp, o, pa, dok, iznos.units()};
        return g_odgovor;
    }
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return false;
    }
};

class Status : public app::StatusPanel
{
public:
    void setText(const QString& t) override { m_t = t; }
    QString text() const override { return m_t; }
    QString m_t;
};

} // namespace

class TstFrmRobno : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    Status m_status;

    bool dokument(int protokol, int promena, const QString& objekat, const QString& broj, const QVariant& partner,
                  const QVariant& dospece)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, "
                                               "Partner, Dospece, Iznos, IznosPDV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                                {protokol, protokol, promena, objekat, broj, QDate(2024, 3, 5), partner, dospece,
                                 QStringLiteral("100.50")});
    }
    frmRobno* otvori(qint16 prom, qint32 tip, const QString& broj, qint32 protokol, qint16* vraceno = nullptr)
    {
        auto* w = new frmRobno;
        QString b = broj;
        if (!w->Prikaz(prom, tip, b, protokol))
            return nullptr;
        if (vraceno)
            *vraceno = prom;
        return w;
    }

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
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(145, 'U', 1), test::PostingFixture::vrsta(215, 'I', 1),
                           QStringLiteral("UPDATE VrstePromena SET KFinansijsko = 1 WHERE Promena IN (145, 215, 110)"),
                           QStringLiteral("UPDATE VrstePromena SET Interni = 1 WHERE Promena = 110")}));
        QVERIFY(dokument(1, 107, QStringLiteral("01"), QStringLiteral("U-1"), QStringLiteral("000001"), QDate(2024, 4, 1)));
        QVERIFY(dokument(2, 145, QStringLiteral("01"), QStringLiteral("Z-1"), QVariant(), QVariant()));
        QVERIFY(dokument(3, 215, QStringLiteral("02"), QStringLiteral("I-1"), QVariant(), QVariant()));
        QVERIFY(dokument(4, 110, QStringLiteral("01"), QStringLiteral("N-1"), QVariant(), QVariant()));
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::opcije().Zabrana = false;
        app::statusPanel() = &m_status;
        m_status.m_t.clear();
        g_pozivi.clear();
        g_odgovor = true;
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<SnimacKontir>(); });
    }
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmRobno*>(w))
                delete w;
        app::odjaviMotor(app::Kontir::ime());
        app::postaviProveruPrava({});
        app::prava() = app::PravaKorisnika{};
        app::statusPanel() = nullptr;
        f.reset();
    }

    // A key finds its document whatever the type and location asked for; an
    // unknown key or number leaves every location listed, on the last row.
    void otvaranje()
    {
        test::ScriptedMessageService poruke;
        qint16 prom = 0;
        frmRobno* w = otvori(0, 0, QString(), 2, &prom);
        QVERIFY(w);
        QCOMPARE(prom, qint16(145));
        QVERIFY(!w->cmdZtr->isHidden());
        QCOMPARE(w->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("Z-1"));
        QCOMPARE(w->rs0->recordCount(), 1);
        QVERIFY(m_status.text().isEmpty());
        delete w;

        w = otvori(0, 0, QString(), 999, &prom);
        QVERIFY(w);
        QCOMPARE(prom, qint16(0));
        QVERIFY(w->cmdZtr->isHidden());
        QCOMPARE(w->FilterObjekat, QString());
        QCOMPARE(w->rs0->recordCount(), 4);
        QCOMPARE(m_status.text(), QStringLiteral("Traženi dokument nije pronađen"));
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 3);   // last by location, type, number
        delete w;

        // By number, within the first location of the kind and the type.
        m_status.m_t.clear();
        w = otvori(107, 2, QStringLiteral("U-1"), 0);
        QVERIFY(w);
        QCOMPARE(w->FilterObjekat, QStringLiteral("01"));
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 1);
        QVERIFY(m_status.text().isEmpty());
        // A quote in the number is a plain character of the search.
        delete w;
        w = otvori(0, 0, QStringLiteral("X'1"), 0);
        QVERIFY(w);
        QCOMPARE(m_status.text(), QStringLiteral("Traženi dokument nije pronađen"));
        QVERIFY(poruke.shown().isEmpty());
    }

    void decimaleNabCene_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("decimale");
        QTest::newRow("tri") << QStringLiteral("#,##0.000") << 3;
        QTest::newRow("bez tacke") << QStringLiteral("#,##0") << 2;
        QTest::newRow("cetiri") << QStringLiteral("0.0000") << 4;
    }
    void decimaleNabCene()
    {
        QFETCH(QString, format);
        QFETCH(int, decimale);
        app::opcije().FormatNabCena = format;
        frmRobno* w = otvori(0, 0, QString(), 0);
        QVERIFY(w);
        QCOMPARE(w->DecimalaNabCena, decimale);
    }

    // Without the adding right the command is hidden and the navigator
    // neither adds nor changes; the delete right follows level 4.
    void prava()
    {
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([](const QString& k, int n) { return k == QLatin1String("Ulaz robe") && n == 4; });
        frmRobno* w = otvori(0, 0, QString(), 0);
        QVERIFY(w);
        QVERIFY(w->cmdKnjizi->isHidden());
        QVERIFY(!w->PravoUnosa);
        QVERIFY(w->PravoBrisanja);
        delete w;
        app::postaviProveruPrava([](const QString& k, int n) { return k == QLatin1String("Ulaz robe") && n == 2; });
        w = otvori(0, 0, QString(), 0);
        QVERIFY(w);
        QVERIFY(!w->cmdKnjizi->isHidden());
        QVERIFY(!w->PravoBrisanja);
    }

    // The ledger engine gets the header's values, "0000" for no partner and
    // the date for no due date; an internal type writes no invoice-book row.
    void knjizenje()
    {
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                "IznosUlaz, IznosIzlaz, Cena, ProdCena, NabCena) "
                                                "VALUES (3, 1, '02', 1, 0, 2, 0, 100.5, 50.25, 50.25, 40)")));
        test::ScriptedMessageService poruke;
        frmRobno* w = otvori(215, 3, QString(), 0);
        QVERIFY(w);
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 3);
        w->cmdKnjizi_Click();
        QCOMPARE(g_pozivi.size(), 1);
        QCOMPARE(g_pozivi[0].protokol, 3);
        QCOMPARE(g_pozivi[0].promena, 215);
        QCOMPARE(g_pozivi[0].partner, QStringLiteral("0000"));
        QCOMPARE(g_pozivi[0].dospece, QDate(2024, 3, 5));
        QCOMPARE(g_pozivi[0].objekat, QStringLiteral("02"));
        QCOMPARE(g_pozivi[0].iznos, qint64(1005000));
        QCOMPARE(poruke.last().text, QStringLiteral("Knjiženje završeno"));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racuni WHERE Protokol = 3")).toInt(), 1);

        delete w;
        w = otvori(0, 0, QString(), 4);
        QVERIFY(w);
        w->cmdKnjizi_Click();
        QCOMPARE(g_pozivi.size(), 2);
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racuni WHERE Protokol = 4")).toInt(), 0);

        // An engine that did not post is never reported as done.
        g_odgovor = app::KontirIshod::greska(1, QStringLiteral("x"));
        w->cmdKnjizi_Click();
        QCOMPARE(poruke.last().text, QStringLiteral("Knjiženje u finansijsko nije uspelo"));

        // No engine: refused before the invoice book is written.
        app::odjaviMotor(app::Kontir::ime());
        delete w;
        w = otvori(0, 0, QString(), 2);
        QVERIFY(w);
        w->cmdKnjizi_Click();
        QCOMPARE(poruke.last().text, app::Kontir::porukaNedostupno());
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racuni WHERE Protokol = 2")).toInt(), 0);
    }

    // Under the lock a document already in the general ledger is not posted again.
    void zakljucan()
    {
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Protokol) VALUES ('N1', 1, 3)")));
        app::opcije().Zabrana = true;
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([](const QString&, int) { return true; });
        test::ScriptedMessageService poruke;
        frmRobno* w = otvori(0, 0, QString(), 3);
        QVERIFY(w);
        w->cmdKnjizi_Click();
        QCOMPARE(m_status.text(), QStringLiteral("DOKUMENT JE ZAKLJUČAN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE"));
        QVERIFY(g_pozivi.isEmpty());
        QVERIFY(poruke.shown().isEmpty());
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racuni WHERE Protokol = 3")).toInt(), 0);
    }
};

QTEST_MAIN(TstFrmRobno)
#include "tst_frmrobno.moc"

// A retail levelling through the headless session over a new firm-year:
// its stock side posted by the goods engine and its journal by the ledger
// engine, both real.  The VAT each rate's lines carry in the journal is
// what the levelling view gives for that rate, to the cent, and the value
// the stock gains is the journal's debit of the location.
#include "testsupport/TestMain.h"
#include "SesijaGodine.h"
#include "../../core/tests/SettingsFixture.h"

#include "app/DomainServices.h"
#include "core/registry/Kontir.h"
#include "core/schema/RadnaBaza.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "core/settings/Konfiguracija.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "goods/count/frmPopis.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Connection.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/StatusPanelZaTest.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

class TstSesijaNivelacija : public QObject, public test::SesijaGodine
{
    Q_OBJECT
    Money iznos(const QString& sql, const QVariantList& p = {}) { return MojModul::NzIznos(c().scalar(sql, p)); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(db);
        QString why;
        QVERIFY2(pripremi(&why), qPrintable(why));
    }
    void cleanup() { zatvori(); }

    void retailLevellingCarriesTheViewsVat()
    {
        QString why;
        QVERIFY2(otvori(QStringLiteral("2025"), &why), qPrintable(why));
        const QString objekat = app::konfiguracija().PodrazumevaniObjekat;
        const QDate dan(2025, 3, 5);

        // Three items in stock; the levelling raises two and lowers one:
        // 121.00 and -60.50 at 21 %, 107.00 at 7 %.
        for (const QString& sql :
             {QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                             "VALUES (1, '1', 'Artikal 1', 0, 'P1', 12.1, 0, 0)"),
              QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                             "VALUES (2, '2', 'Artikal 2', 0, 'P2', 10, 0, 0)"),
              QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                             "VALUES (3, '3', 'Artikal 3', 0, 'P1', 24.2, 0, 0)")})
            QVERIFY2(c().execute(sql), qPrintable(c().lastErrorText()));
        QVERIFY(c().execute(QStringLiteral("INSERT INTO NivelMP0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol, Popis) "
                                           "VALUES (1, 103, 'N-1', ?, ?, 0, 0, 0)"),
                            {dan, objekat}));
        const struct
        {
            int sifra;
            double kolicina;
            const char *stara, *nova, *tarifa;
            double stopa;
        } linije[] = {{1, 10, "12.10", "24.20", "P1", 21}, {2, 5, "10.00", "31.40", "P2", 7}, {3, 5, "24.20", "12.10", "P1", 21}};
        int rb = 0;
        for (const auto& l : linije) {
            const Money stara = *Money::parse(QLatin1String(l.stara)), nova = *Money::parse(QLatin1String(l.nova));
            QVERIFY2(c().execute(QStringLiteral("INSERT INTO NivelMP (Broj, RedBroj, Sifra, Kolicina, KKolicina, KCena, Cena, Iznos, "
                                                "Tarifa, Stopa) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {++rb, l.sifra, l.kolicina, l.kolicina, QVariant::fromValue(stara), QVariant::fromValue(nova),
                                  QVariant::fromValue((nova - stara).multipliedBy(l.kolicina, 2)), QLatin1String(l.tarifa),
                                  l.stopa}),
                     qPrintable(c().lastErrorText()));
            QVERIFY(c().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena) VALUES (?, ?, ?, ?, 0)"),
                                {objekat, l.sifra, l.kolicina, QVariant::fromValue(stara)}));
        }

        // Posted as the editor's posting does it: the stock, then the ledger.
        goods::clsRobno robno;
        robno.setKonekcija(&c());
        const qint32 protokol = robno.KnjiziNivel(1, 103, QStringLiteral("NivelMP"));
        QVERIFY2(protokol > 0, qPrintable(poruke.texts().join(u'|')));
        const Money vrednost = iznos(QStringLiteral("SELECT SUM(Iznos) FROM NivelMP WHERE Broj = 1"));
        QCOMPARE(vrednost, *Money::parse(QStringLiteral("167.50")));
        auto kontir = app::Kontir::napravi();
        QVERIFY(kontir);
        const app::KontirIshod r = kontir->KnjiziNiv(protokol, 103, vrednost, dan, objekat, QStringLiteral("N-1"));
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));

        // The view the prints read: the VAT of each rate's summed value.
        QVERIFY(goods::frmPopis::KreirajPorezNivMP(&c()));
        QSqlQuery q;
        QVERIFY(c().select(q, QStringLiteral("SELECT Tarifa, KontoR_MP, R_izn FROM PorezNivMP WHERE Broj = 1 ORDER BY Tarifa")));
        QStringList pogled;
        QList<QPair<QString, Money>> konta;
        while (q.next()) {
            pogled << q.value(0).toString().trimmed() + u' ' + MojModul::NzIznos(q.value(2)).toString(2);
            konta << qMakePair(q.value(1).toString().trimmed(), MojModul::NzIznos(q.value(2)));
        }
        q.finish();
        QCOMPARE(pogled, (QStringList{QStringLiteral("P1 10.50"), QStringLiteral("P2 7.00")}));

        // Each rate's VAT stands on its tariff's account in the journal, to the cent.
        const QString knjizenja = QStringLiteral("(SELECT Protokol, Konto, Duguje, Potrazuje FROM tPromet UNION ALL "
                                                 "SELECT Protokol, Konto, Duguje, Potrazuje FROM Promet) k");
        for (const auto& [konto, pdv] : konta) {
            const Money u = iznos(QStringLiteral("SELECT SUM(round_he(Potrazuje, 2) - round_he(Duguje, 2)) FROM %1 "
                                                 "WHERE Protokol = ? AND Konto LIKE ?")
                                      .arg(knjizenja),
                                  {protokol, konto + u'%'});
            QCOMPARE(u.toString(2), pdv.toString(2));
        }
        // The stock's gain in the goods ledger is the journal's whole debit.
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(IznosUlaz) FROM RobnoStavke WHERE Protokol = ?"), {protokol}).toString(2),
                 QStringLiteral("167.50"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(round_he(Duguje, 2)) FROM %1 WHERE Protokol = ?").arg(knjizenja), {protokol})
                     .toString(2),
                 QStringLiteral("167.50"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(round_he(Duguje, 2)) - SUM(round_he(Potrazuje, 2)) FROM %1 WHERE Protokol = ?")
                           .arg(knjizenja),
                       {protokol})
                     .toString(2),
                 QStringLiteral("0.00"));
    }
};

VRK_TEST_MAIN(TstSesijaNivelacija)
#include "tst_sesijanivelacija.moc"

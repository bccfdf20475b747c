// A location's books after its goods documents, posted through the
// program's own engines as the goods window posts them, on both databases.
// The year-end margin closing ("Obračun RUC VP ili MP") over books whose
// automatic orders went into the general ledger: a warehouse kept at
// selling prices has its margin taken off its margin account by each
// output, so its closing proposes nothing more, and after the outputs and
// the closing its margin account still holds the margin of its stock and
// its stock account its stock; a shop and a warehouse kept at purchase
// prices are proposed their pairs as before.  A document that only names
// another location (the finished-goods receipt naming the material's
// warehouse, a write-off) leaves that location's account as its stock.
#include "SesijaGodine.h"
#include "testsupport/TestMain.h"

#include "core/registry/Kontir.h"
#include "core/session/PravaKorisnika.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/closing/ObracunRuc.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/core/Money.h"
#include "testsupport/Tarife.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include <QtCore/QDate>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using vrk::test::SesijaGodine;
using namespace vrk;


class TstKnjigeObjekata : public QObject
{
    Q_OBJECT
    std::unique_ptr<SesijaGodine> m_s;
    int m_protokol = 0;

    static QDate dan() { return QDate(QDate::currentDate().year(), 3, 10); }
    static QString novac(const QVariant& v) { return MojModul::NzIznos(v).rounded(2, Rounding::HalfEven).toString(2); }

    // One line of a goods document: item, quantity (negative: taken off the
    // stock; an input's negative quantity stays in its input column, as a
    // write-off's does), the price the location keeps it at, its purchase
    // price.
    struct Linija
    {
        int sifra;
        double kolicina, cena, nabCena;
    };

    ado::Connection& c() { return m_s->c(); }

    bool izvrsi(const QString& sql, const QVariantList& p = {})
    {
        if (c().execute(sql, p))
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(c().lastErrorText()));
        return false;
    }
    QVariant jedan(const QString& sql, const QVariantList& p = {}) { return c().scalar(sql, p); }

    // A goods document as the goods window keeps it, posted to stock and
    // then to the ledger as its "Knjiži" posts it.
    bool dokument(int promena, const QString& objekat, const QList<Linija>& linije, const QString& uObjekat = QString())
    {
        const int protokol = ++m_protokol;
        const QString broj = QStringLiteral("D-%1").arg(protokol);
        const bool ulaz = jedan(QStringLiteral("SELECT UI FROM VrstePromena WHERE Promena = ?"), {promena}).toString()
                          == QLatin1String("U");
        if (!izvrsi(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, U_Objekat, Dokument, Datum, "
                                   "Partner, BrFakture, Dospece, Iznos, IznosPDV, Knjizeno) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                   "'000001', ?, ?, 0, 0, 0)"),
                    {protokol, protokol, promena, objekat, uObjekat.isEmpty() ? QVariant() : QVariant(uObjekat), broj,
                     dan(), broj, dan()}))
            return false;
        int rb = 0;
        for (const Linija& l : linije)
            if (!izvrsi(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                       "ProdCena, NabCena, Stopa, Tarifa, Porez, Rabat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                       "21, 'P1', 1, 0)"),
                        {protokol, ++rb, objekat, l.sifra, ulaz ? l.kolicina : 0.0, ulaz ? 0.0 : -l.kolicina, l.cena,
                         l.cena, l.nabCena}))
                return false;
        goods::clsRobno robno;
        robno.setKonekcija(&c());
        robno.setObjekat(objekat);
        if (!robno.AzurirajLager(protokol, ulaz && linije.first().kolicina > 0))
            return false;
        // The trade book's row of a document that is not internal, as the
        // goods window writes it before the ledger's.
        if (jedan(QStringLiteral("SELECT COALESCE(Interni, 0) FROM VrstePromena WHERE Promena = ?"), {promena}).toInt() == 0)
        {
            qint32 kljuc = protokol, vrsta = promena;
            robno.UpisKnjige(kljuc, vrsta);
        }
        std::unique_ptr<app::Kontir> kontir = app::Kontir::napravi();
        if (!kontir)
            return false;
        kontir->setKonekcija(&c());
        const app::KontirIshod i = kontir->Knjizi(protokol, promena, dan(), objekat, QStringLiteral("000001"), broj,
                                                  dan(), uObjekat, broj, Money(), Money(), QString(), Money());
        if (!i.proknjizeno())
            qWarning("%d at %s: %s", promena, qPrintable(objekat), qPrintable(i.tekst));
        return i.proknjizeno();
    }

    // Every automatic order into the general ledger, as the journal-order
    // form posts them; the new locations' own accounts are opened in the
    // chart first, as the bookkeeper opens them.
    bool uGlavnuKnjigu()
    {
        if (!izvrsi(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) SELECT DISTINCT "
                                   "Konto, 'Konto objekta', 0, 0, 0 FROM tPromet WHERE Konto NOT IN (SELECT Konto FROM "
                                   "KontniPlan)")))
            return false;
        QStringList nalozi;
        QSqlQuery q;
        if (!c().select(q, QStringLiteral("SELECT DISTINCT Nalog FROM tPromet ORDER BY Nalog")))
            return false;
        while (q.next())
            nalozi << q.value(0).toString();
        q.finish();
        QString why;
        auto fin = ledger::Finansijsko::napravi(&why);
        if (!fin)
            return false;
        for (const QString& n : std::as_const(nalozi)) {
            ledger::KnjizenjeNaloga kn(c(), *fin, QStringLiteral("tPromet"));
            if (!kn.KnjiziNalog(n)) {
                qWarning("order %s: %s", qPrintable(n), qPrintable(m_s->poruke.texts().join(u'\n')));
                return false;
            }
        }
        return true;
    }

    // The margin tab as the dialog runs it: the boxes filled by leaving the
    // location box, "Izračunaj %" with the discharge switch ticked (as the
    // dialog opens), then, where it proposes anything, "Kreiraj nalog" and
    // "Knjiži" under the number the tab presets.
    bool zatvori(const QString& objekat, ledger::ObracunRucRezultat& r, bool knjizi)
    {
        ledger::KontaRuc konta;
        bool maloprodaja = true;
        konta[2] = objekat;
        if (!ledger::popuniKontaRuc(c(), objekat, maloprodaja, konta))
            return false;
        ledger::IznosiRuc iznosi{};
        const int g = dan().year();
        QString greska;
        if (!ledger::ObracunRuc(c(), konta, QDate(g, 1, 1), QDate(g, 12, 31), maloprodaja, true, iznosi, r, &greska)) {
            qWarning("%s", qPrintable(greska));
            return false;
        }
        if (!knjizi || r.predlog.isEmpty())
            return true;
        const QDate kraj(g, 12, 31);
        return ledger::KnjiziNalogZatvaranja(c(), QStringLiteral("920001"), kraj.toString(QStringLiteral("dd.MM.yyyy")),
                                             ledger::ZatvaranjeRuc(r.predlog, kraj))
               == ledger::IshodKnjizenja::Proknjizeno;
    }

    QString stanje(const QString& objekat, const char* izraz)
    {
        return novac(jedan(QStringLiteral("SELECT SUM(%1) FROM Stanje WHERE Objekat = ?").arg(QLatin1String(izraz)),
                           {objekat}));
    }
    // An account's balance over the whole ledger: the posted orders, the
    // automatic ones still waiting and the orders being entered (where the
    // closing writes its order).
    QString saldo(const QString& konto, bool potrazno)
    {
        const QString izraz = potrazno ? QStringLiteral("Potrazuje - Duguje") : QStringLiteral("Duguje - Potrazuje");
        return novac(jedan(QStringLiteral("SELECT COALESCE((SELECT SUM(%1) FROM Promet WHERE Konto = ?), 0) + "
                                          "COALESCE((SELECT SUM(%1) FROM tPromet WHERE Konto = ?), 0) + "
                                          "COALESCE((SELECT SUM(%1) FROM Nalog WHERE Konto = ?), 0)")
                               .arg(izraz),
                           {konto, konto, konto}));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_s = std::make_unique<SesijaGodine>();
        m_s->db = test::TestDatabase::createWorking(dialect);
        if (!m_s->db) {
            m_s.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QString why;
        QVERIFY2(m_s->pripremi(&why), qPrintable(why));
        QVERIFY2(m_s->otvori(QString::number(dan().year()), &why), qPrintable(why));
        app::prava().PravoSuperuser = true;
        m_protokol = 0;
        QVERIFY(test::postaviTarifu(c(), QStringLiteral("P1"), 21));
        QVERIFY(izvrsi(QStringLiteral("UPDATE Tarife SET ZbirnaStopa = 21, Republicki = 21 WHERE Tarifa = 'P1'")));
        for (const auto& [sifra, naziv, tip, tipCene] :
             {std::tuple{"03", "Magacin po nabavnim", 2, 1}, std::tuple{"02", "Prodavnica", 3, 0}})
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice, Komision, "
                                          "KnjigaTK, KnjigaPrihoda, KnjigaRashoda, KnjigaPK) VALUES (?, ?, ?, ?, 1, 0, 1, "
                                          "0, 0, 0)"),
                           {QLatin1String(sifra), QLatin1String(naziv), tip, tipCene}));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, PIB) VALUES ('000001', 'Kupac', "
                                      "'02000001')")));
        for (const auto& [sifra, naziv] : {std::pair{1, "Kafa"}, std::pair{2, "Ulje"}})
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                                          "FakCena, JM) VALUES (?, ?, ?, 0, 'P1', 0, 0, 0, 'KOM')"),
                           {sifra, QStringLiteral("00000%1").arg(sifra), QLatin1String(naziv)}));
        master::oslobodiCArtikal();
    }
    void cleanup()
    {
        master::oslobodiCArtikal();
        if (m_s)
            m_s->zatvori();
        m_s.reset();
    }

    void warehouseAtSellingPricesClosesNothingTwice()
    {
        master::Objekat o(&c());
        o.setObjekat(QStringLiteral("01"));
        QVERIFY(o.ObjekatOk);
        QCOMPARE(o.TipCeneObj, 0);
        // Goods in at 2.00 and 1.50, kept at 3.00 and 2.50; part of them
        // sold on an output and on a goods invoice.
        QVERIFY(dokument(121, QStringLiteral("01"), {{1, 10, 3.00, 2.00}, {2, 8, 2.50, 1.50}}));
        QVERIFY(dokument(221, QStringLiteral("01"), {{1, -4, 3.00, 2.00}, {2, -2, 2.50, 1.50}}));
        QVERIFY(dokument(225, QStringLiteral("01"), {{1, -1, 3.00, 2.00}}));
        QVERIFY(uGlavnuKnjigu());
        const QString marza = stanje(QStringLiteral("01"), "Vrednost - NabavnaVrednost");
        QCOMPARE(marza, QStringLiteral("11.00"));
        QCOMPARE(saldo(o.KontoRuc, true), marza);

        ledger::ObracunRucRezultat r;
        QVERIFY(zatvori(QStringLiteral("01"), r, true));
        // After the outputs and the closing the margin account holds the
        // stock's margin and the stock account the stock.
        QCOMPARE(saldo(o.KontoRuc, true), marza);
        QCOMPARE(saldo(o.KontoObj, false), stanje(QStringLiteral("01"), "Vrednost"));
        // The realised margin is still shown; nothing is proposed, and why.
        QVERIFY(!r.ostvarena.isZero());
        QVERIFY(r.predlog.isEmpty());
        QVERIFY2(r.napomena.contains(o.KontoRuc) && r.napomena.contains(QStringLiteral("objekta 01")),
                 qPrintable(r.napomena));
        const QStringList razlike = test::razlikeUKnjigama(c());
        QVERIFY2(razlike.isEmpty(), qPrintable(razlike.join(QStringLiteral("; "))));
    }

    // A shop and a warehouse kept at purchase prices: the closing proposes
    // its discharge and its realised margin as it always did.
    void otherLocationsAreProposedTheirPairs_data()
    {
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<int>("ulaz");
        QTest::addColumn<int>("izlaz");
        QTest::addColumn<double>("cena");
        QTest::newRow("shop") << QStringLiteral("02") << 101 << 221 << 3.63;
        QTest::newRow("warehouse at purchase prices") << QStringLiteral("03") << 121 << 221 << 2.00;
    }
    void otherLocationsAreProposedTheirPairs()
    {
        QFETCH(QString, objekat);
        QFETCH(int, ulaz);
        QFETCH(int, izlaz);
        QFETCH(double, cena);
        QVERIFY(dokument(ulaz, objekat, {{1, 10, cena, 2.00}}));
        QVERIFY(dokument(izlaz, objekat, {{1, -4, cena, 2.00}}));
        QVERIFY(uGlavnuKnjigu());
        ledger::ObracunRucRezultat r;
        QVERIFY(zatvori(objekat, r, false));
        master::Objekat o(&c());
        o.setObjekat(objekat);
        QVERIFY(r.napomena.isEmpty());
        QStringList konta;
        for (const ledger::RedPredlogaRuc& p : r.predlog)
            konta << p.konto;
        // The discharge of the stock comes first, at the revenue.
        QVERIFY2(!r.predlog.isEmpty() && r.predlog.first().konto == o.KontoObj && !r.predlog.first().potrazuje.isZero(),
                 qPrintable(konta.join(u' ')));
        if (!r.ostvarena.isZero()) {
            const ledger::RedPredlogaRuc& m = r.predlog.at(r.predlog.size() - 2);
            QCOMPARE(m.konto, o.KontoRuc);
            QCOMPARE(m.duguje, r.ostvarena);
        }
        QCOMPARE(objekat == QLatin1String("02"), !r.ostvarena.isZero());
    }

    // Documents that name another location without moving goods from or to
    // it, typed in the goods window with "Iz Objekta" / "U Objekat" filled:
    // the finished goods received from production into 01 naming 03, where
    // their material was (its requisition took it off there), a write-off
    // and a "Rashod" at 01 naming 03.  03's account stays at its stock.
    void documentNamingAnotherLocationLeavesItsAccount_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<double>("kolicina");
        QTest::newRow("122 finished goods") << 122 << 2.0;
        QTest::newRow("128 write-off") << 128 << -1.0;
        QTest::newRow("232 Rashod") << 232 << -1.0;
    }
    void documentNamingAnotherLocationLeavesItsAccount()
    {
        QFETCH(int, promena);
        QFETCH(double, kolicina);
        // 01's write-offs go to an expense account of the chart.
        QVERIFY(izvrsi(QStringLiteral("UPDATE Objekat SET Preuz9 = (SELECT MIN(Konto) FROM KontniPlan WHERE Konto LIKE "
                                      "'5%' AND LENGTH(Konto) >= 4) WHERE Objekat = '01'")));
        QVERIFY(dokument(121, QStringLiteral("01"), {{1, 10, 3.00, 2.00}}));
        QVERIFY(dokument(121, QStringLiteral("03"), {{2, 10, 0.60, 0.60}}));
        master::Objekat o3(&c());
        o3.setObjekat(QStringLiteral("03"));
        const QString pre = saldo(o3.KontoObj, false);
        QCOMPARE(pre, stanje(QStringLiteral("03"), "Vrednost"));
        QVERIFY(dokument(promena, QStringLiteral("01"), {{1, kolicina, 3.00, 2.00}}, QStringLiteral("03")));
        QCOMPARE(saldo(o3.KontoObj, false), pre);
        master::Objekat o1(&c());
        o1.setObjekat(QStringLiteral("01"));
        QCOMPARE(saldo(o1.KontoObj, false), stanje(QStringLiteral("01"), "Vrednost"));
        QCOMPARE(saldo(o1.KontoRuc, true), stanje(QStringLiteral("01"), "Vrednost - NabavnaVrednost"));
        if (promena == 122)
            QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Potrazuje - Duguje) FROM tPromet WHERE Protokol = ? AND "
                                                "Konto = ?"),
                                 {m_protokol, o1.KontoRealizacF})),
                     QStringLiteral("4.00"));
        const QStringList razlike = test::razlikeUKnjigama(c());
        QVERIFY2(razlike.isEmpty(), qPrintable(razlike.join(QStringLiteral("; "))));
    }
};

VRK_TEST_MAIN(TstKnjigeObjekata)
#include "tst_knjigeobjekata.moc"

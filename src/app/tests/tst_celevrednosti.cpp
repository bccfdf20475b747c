// Books whose prices, quantities, discounts and rates are all whole numbers:
// on the embedded database every money column holds them as doubles, so an
// amount divided in SQL is the server's to the last digit.  Each table of an
// opened and upgraded firm-year, and of the salesmen's databases, gets the
// same rows on both databases; every view the program makes over them reads
// the same rows on both; the receiving day of three discounted lines totals
// 11.50 in both receipt views.
#include "testsupport/TestMain.h"
#include "SesijaGodine.h"

#include "assets/count/OSPogledi.h"
#include "db/DecimalColumns.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/PoglediKategorija.h"
#include "db/PoglediNivelacije.h"
#include "db/PoglediRacuna.h"
#include "db/PoglediUsluga.h"
#include "db/SqlFunctions.h"
#include "db/SqlNames.h"
#include "db/TableColumns.h"
#include "db/TradeBookCopy.h"
#include "db/Views.h"
#include "db/template/ReceivingTables.h"
#include "db/template/WebTables.h"
#include "goods/reports/RobnoSve.h"
#include "platform/core/Money.h"
#include "production/engine/ProizvodnjaTabele.h"
#include "retail/takings/Pazari.h"
#include "retail/till/KasaStampa.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>

using namespace vrk;

VRK_KNJIGE_SE_NE_SLAZU("decimalColumnsHoldDoubles",
                       "every book: the test fills every table of the firm-year with the same made-up rows on both "
                       "databases to compare their columns and views; the rows are no books");
VRK_KNJIGE_SE_NE_SLAZU("viewsAgreeOnBothDatabases",
                       "every book: the test fills every table of the firm-year with the same made-up rows on both "
                       "databases to compare their columns and views; the rows are no books");

namespace tst_celevrednosti_detail {

// One value of a view's row: text, a number, or null.
struct Vrednost
{
    bool broj = false;
    double x = 0;
    QString tekst;

    bool operator==(const Vrednost& o) const
    {
        if (broj != o.broj)
            return false;
        if (!broj)
            return tekst == o.tekst;
        return std::abs(x - o.x) <= 1e-7 * std::max(1.0, std::abs(x));
    }
    QString prikaz() const { return broj ? QString::number(x, 'f', 6) : tekst; }
};

using Red = QList<Vrednost>;

QString prikaz(const Red& r)
{
    QStringList l;
    for (const Vrednost& v : r)
        l << v.prikaz();
    return l.join(QStringLiteral(" | "));
}

// The same value as either database gives it: a date or a time as ISO
// text, every number (a server numeric comes as text) as a double.
Vrednost vrednost(const QVariant& v)
{
    Vrednost out;
    if (!v.isValid() || v.isNull()) {
        out.tekst = QStringLiteral("NULL");
        return out;
    }
    switch (v.typeId()) {
    case QMetaType::QDate:
        out.tekst = v.toDate().toString(Qt::ISODate);
        return out;
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        out.tekst = t.time() == QTime(0, 0) ? t.date().toString(Qt::ISODate) : t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return out;
    }
    case QMetaType::Bool:
        out.broj = true;
        out.x = v.toBool() ? 1 : 0;
        return out;
    default: break;
    }
    const QString s = v.toString();
    bool ok = false;
    const double x = s.toDouble(&ok);
    if (ok) {
        out.broj = true;
        out.x = x;
        return out;
    }
    static const QRegularExpression datum(QStringLiteral(R"(^(\d{4}-\d\d-\d\d)[ T](\d\d:\d\d:\d\d)(\.0+)?$)"));
    const auto m = datum.match(s);
    out.tekst = !m.hasMatch() ? s : m.captured(2) == u"00:00:00" ? m.captured(1) : m.captured(1) + u' ' + m.captured(2);
    return out;
}

// What one database gave: per view its rows in a fixed order, or why the
// view could not be read.
struct Snimak
{
    QMap<QString, QList<Red>> pogledi;
    QMap<QString, QString> greske;
    QStringList neupisano;  // tables whose rows the database refused
    QStringList zasto;      // the database's first reason for each
};

// Three rows a table: text "1" to "3" (so that codes join across tables),
// integers 1 to 3, yes/no 0 and 1, money 5, 8 and 11, quantities and rates
// 5, 6 and 7, dates the 1st to the 3rd of March.  A row the database
// refuses (a key the template's rows hold, a reference) is left out; both
// databases refuse the same ones.
void napuni(ado::Connection& c, Snimak& s)
{
    // In the order of their names on both, so that a row refers to rows
    // written before it alike.
    QStringList tabele = db::catalogRelationNames(c, db::RelationKind::Table);
    std::sort(tabele.begin(), tabele.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& tabela : std::as_const(tabele)) {
        if (tabela.startsWith(QLatin1String("sqlite_")) || tabela.compare(QLatin1String("Verzija"), Qt::CaseInsensitive) == 0)
            continue;
        const QList<db::TableColumn> kolone = db::tableColumns(c, tabela);
        QStringList imena;
        QList<int> tipovi;
        for (const db::TableColumn& k : kolone) {
            if (k.autoIncrement)
                continue;
            const QString ime = db::quoteName(k.name, c.dialect());
            if (ime.isEmpty())
                continue;
            imena << ime;
            tipovi << k.type;
        }
        if (imena.isEmpty())
            continue;
        QStringList mesta;
        for (int i = 0; i < imena.size(); ++i)
            mesta << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(db::quoteName(tabela, c.dialect()), imena.join(QStringLiteral(", ")),
                                     mesta.join(QStringLiteral(", ")));
        bool svi = true;
        for (int r = 1; r <= 3; ++r) {
            QVariantList p;
            for (int tip : std::as_const(tipovi)) {
                switch (tip) {
                case 2:
                case 11:
                case 16:
                case 17: p << (r % 2); break;
                case 3:
                case 20: p << r; break;
                case 4:
                case 5: p << double(r + 4); break;
                case 6:
                case 131: p << QVariant::fromValue(Money::fromInt(3 * r + 2)); break;
                case 7:
                case 133:
                case 135: p << QDate(2025, 3, r); break;
                case 205: p << QByteArray("b"); break;
                default: p << QString::number(r); break;
                }
            }
            if (!c.execute(sql, p)) {
                if (svi)
                    s.zasto << tabela.toLower() + QStringLiteral(": ") + c.lastErrorText();
                svi = false;
                c.clearErrors();
            }
        }
        if (!svi)
            s.neupisano << tabela.toLower();
    }
    s.neupisano.sort();
}

void procitaj(ado::Connection& c, Snimak& s)
{
    for (const QString& pogled : db::catalogRelationNames(c, db::RelationKind::View)) {
        QSqlQuery q;
        const QString ime = pogled.toLower();
        if (!c.select(q, QStringLiteral("SELECT * FROM %1").arg(db::quoteName(pogled, c.dialect())))) {
            s.greske[ime] = c.lastErrorText();
            c.clearErrors();
            continue;
        }
        QList<Red> redovi;
        while (q.next()) {
            Red red;
            for (int i = 0; i < q.record().count(); ++i)
                red << vrednost(q.value(i));
            redovi << red;
        }
        // Rows in an order both databases give alike: numbers to the cent.
        std::sort(redovi.begin(), redovi.end(), [](const Red& a, const Red& b) {
            auto kljuc = [](const Red& r) {
                QStringList l;
                for (const Vrednost& v : r)
                    l << (v.broj ? QString::number(v.x, 'f', 2) : v.tekst);
                return l.join(u'\x1f');
            };
            return kljuc(a) < kljuc(b);
        });
        s.pogledi[ime] = redovi;
    }
}

} // namespace tst_celevrednosti_detail

using namespace tst_celevrednosti_detail;

class TstCeleVrednosti : public QObject
{
    Q_OBJECT

    // Every view the firm-year's reports and windows make for themselves,
    // made over the rows, as the program makes them before it reads them.
    static void napraviPoglede(ado::Connection& c)
    {
        db::napraviPogledeKategorija(c, true);
        db::napraviPogledeRacuna(c);
        for (const char* ime : {"PorezNivMP", "PorezNivVP", "PorezPopisMP", "PorezPopisMPRek", "PorezPopisVP"})
            db::napraviPoreskiPogled(c, QLatin1String(ime), true);
        for (db::OblikUsluga o : {db::OblikUsluga::Stari, db::OblikUsluga::Od2013, db::OblikUsluga::Fiskalni})
            db::napraviPogledeUsluga(c, o, true);
        db::napraviOznakuUsluga2013(c);
        db::kreirajKepuView(c, true);
        db::kreirajKepuView(c, false);
        ModSQLBuild::KreirajView(QStringLiteral("RacuniRekPDV21"), db::tekstRacuniRekPdv(c), &c);
        db::templates::kreirajPrijemZaDan(c, false);
        db::templates::kreirajPresaleLagerWms(c);
        goods::RobnoSve::napravi(c);
        production::napraviPogledeNaloga(c);
        retail::KreirajPazarZaDan(c);
        ModSQLBuild::KreirajView(QStringLiteral("KasaRacuni"), retail::kasa::tekstPogledaRacuna(false), &c);
        assets::PripremiOSViewLokacije(c);
        assets::PripremiOSViewPopis(c);
        c.clearErrors();
    }

    // The firm-year opened and upgraded as the program opens it, filled.
    static Snimak godina(int dialect, QString* why)
    {
        Snimak s;
        test::SesijaGodine g;
        g.db = test::TestDatabase::createWorking(dialect);
        if (!g.db || !g.pripremi(why) || !g.otvori(QStringLiteral("2025"), why))
            return s;
        // The work orders' tables are made by their first use.
        production::KreirajRNaloge(g.c());
        napuni(g.c(), s);
        napraviPoglede(g.c());
        procitaj(g.c(), s);
        g.zatvori();
        return s;
    }

    // A salesmen's database (the presale one, or the web one) with its views.
    static Snimak prodavci(int dialect, bool web, QString* why)
    {
        Snimak s;
        auto baza = test::TestDatabase::create(dialect);
        if (!baza)
            return s;
        ado::Connection& c = baza->connection();
        for (const db::TableDef& t : web ? db::templates::webTables() : db::templates::presaleTables())
            if (!db::createTableIfMissing(c, t)) {
                *why = t.name() + QStringLiteral(": ") + c.lastErrorText();
                return s;
            }
        if (!web)
            for (const db::TableDef& t : db::templates::receivingTables())
                db::createTableIfMissing(c, t);
        napuni(c, s);
        db::templates::kreirajKupciZaDan(c, web);
        if (web) {
            db::templates::kreirajPrijemZaDan(c, true);
        } else {
            db::templates::kreirajNajaveZaDan(c);
        }
        procitaj(c, s);
        return s;
    }

    static void uporedi(const Snimak& lite, const Snimak& pg)
    {
        QVERIFY2(lite.neupisano == pg.neupisano,
                 qPrintable(lite.zasto.join(u'\n') + QStringLiteral("\n/\n") + pg.zasto.join(u'\n')));
        QCOMPARE(QStringList(lite.pogledi.keys()), QStringList(pg.pogledi.keys()));
        QVERIFY2(lite.greske.isEmpty(), qPrintable(QStringList(lite.greske.keys()).join(u',')));
        QVERIFY2(pg.greske.isEmpty(), qPrintable(QStringList(pg.greske.keys()).join(u',')));
        QStringList razlike;
        for (auto it = lite.pogledi.cbegin(); it != lite.pogledi.cend(); ++it) {
            const QList<Red>& a = it.value();
            const QList<Red>& b = pg.pogledi.value(it.key());
            if (a.size() != b.size()) {
                razlike << QStringLiteral("%1: %2 redova prema %3").arg(it.key()).arg(a.size()).arg(b.size());
                continue;
            }
            for (int i = 0; i < a.size(); ++i)
                if (a[i] != b[i]) {
                    razlike << QStringLiteral("%1:\n  %2\n  %3").arg(it.key(), prikaz(a[i]), prikaz(b[i]));
                    break;
                }
        }
        QVERIFY2(razlike.isEmpty(), qPrintable(razlike.join(u'\n')));
    }

    static QList<QPair<QString, QString>> novacKolone(ado::Connection& c)
    {
        QList<QPair<QString, QString>> out;
        for (const QString& t : db::catalogRelationNames(c, db::RelationKind::Table))
            for (const db::TableColumn& k : db::tableColumns(c, t))
                if (k.type == 6 || k.type == 131)
                    out << qMakePair(t, k.name);
        return out;
    }

private slots:
    // Every decimal column of an opened book holds its whole values as
    // doubles on the embedded database: a division over it is exact.
    void decimalColumnsHoldDoubles()
    {
        Snimak s;
        test::SesijaGodine g;
        g.db = test::TestDatabase::createWorking(1);
        QString why;
        QVERIFY2(g.pripremi(&why) && g.otvori(QStringLiteral("2025"), &why), qPrintable(why));
        napuni(g.c(), s);
        const auto kolone = novacKolone(g.c());
        QVERIFY(!kolone.isEmpty());
        QStringList celi;
        for (const auto& [t, k] : kolone) {
            const QVariant v = g.c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE typeof(%2) = 'integer'")
                                                .arg(db::quoteName(t, ado::Dialect::Sqlite), db::quoteName(k, ado::Dialect::Sqlite)));
            if (!v.isValid() || v.toInt() != 0)
                celi << t + u'.' + k;
        }
        QVERIFY2(celi.isEmpty(), qPrintable(celi.join(u' ')));
        g.zatvori();
    }

    // A table an older book declared with plain NUMERIC comes out of the
    // session's opening with its values as doubles: its division is exact.
    void olderBookRetypedAtOpening()
    {
        test::SesijaGodine g;
        g.db = test::TestDatabase::createWorking(1);
        ado::Connection& c = g.db->connection();
        QVERIFY(c.execute(QStringLiteral("CREATE TABLE StaraStavka (Rb INTEGER PRIMARY KEY, Kolicina NUMERIC(19,4), "
                                         "Cena NUMERIC(19,4), Rabat NUMERIC(19,4))")));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO StaraStavka VALUES (1, 1, 3, 5), (2, 3, 1, 10), (3, 1, 7, 15)")));
        const QString zbir = QStringLiteral("SELECT SUM(Kolicina * Cena * (100 - Rabat) / 100) FROM StaraStavka");
        QCOMPARE(c.scalar(zbir).toDouble(), 9.0);
        QString why;
        QVERIFY2(g.pripremi(&why) && g.otvori(QStringLiteral("2025"), &why), qPrintable(why));
        QCOMPARE(g.c().scalar(zbir).toDouble(), 11.5);
        QCOMPARE(g.c().scalar(QStringLiteral("SELECT type FROM pragma_table_info('StaraStavka') WHERE name = 'Cena'")).toString(),
                 QStringLiteral("NUMERIC REAL(19,4)"));
        g.zatvori();
    }

    void viewsAgreeOnBothDatabases()
    {
        if (test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set: nothing to compare the embedded database with");
        QString why;
        const Snimak lite = godina(1, &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const Snimak pg = godina(3, &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // The views that divide amounts by whole numbers are among them.
        for (const char* v : {"kupcizadanporuceno", "poreznivmp", "porezpopismp", "robnosve", "pazarzadan11"})
            QVERIFY2(lite.pogledi.contains(QLatin1String(v)), v);
        uporedi(lite, pg);
    }

    void salesmenViewsAgreeOnBothDatabases_data()
    {
        QTest::addColumn<bool>("web");
        QTest::newRow("presale") << false;
        QTest::newRow("web") << true;
    }
    void salesmenViewsAgreeOnBothDatabases()
    {
        QFETCH(bool, web);
        if (test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set: nothing to compare the embedded database with");
        QString why;
        const Snimak lite = prodavci(1, web, &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const Snimak pg = prodavci(3, web, &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(lite.pogledi.contains(web ? QStringLiteral("kupcizadan") : QStringLiteral("kupcizadanporuceno")));
        uporedi(lite, pg);
    }

    // 1 x 3.00 at 5 %, 3 x 1.00 at 10 % and 1 x 7 at 15 %: 2.85 + 2.70 +
    // 5.95 = 11.50 in the receipts of the day, on either database, in the
    // working books and in the web database alike.
    void receivingDayTotals_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<bool>("web");
        QTest::newRow("sqlite") << 1 << false;
        QTest::newRow("sqlite web") << 1 << true;
        QTest::newRow("postgres") << 3 << false;
        QTest::newRow("postgres web") << 3 << true;
    }
    void receivingDayTotals()
    {
        QFETCH(int, dialect);
        QFETCH(bool, web);
        auto baza = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(baza);
        ado::Connection& c = baza->connection();
        for (const db::TableDef& t : web ? db::templates::webReceivingTables() : db::templates::receivingTables())
            QVERIFY2(db::createTableIfMissing(c, t), qPrintable(c.lastErrorText()));
        QVERIFY(db::createTableIfMissing(c, db::templates::partneriTable()));
        const QString firma = web ? QStringLiteral("F1") : QString();
        const QString kolFirma = web ? QStringLiteral(", Firma") : QString();
        const QString mestoFirma = web ? QStringLiteral(", ?") : QString();
        auto saFirmom = [&](QVariantList p) {
            if (web)
                p << firma;
            return p;
        };
        QVERIFY2(c.execute(QStringLiteral("INSERT INTO Prijem (PrijemID, Tip, Objekat, Partner, Datum%1) "
                                          "VALUES (1, 'K', '01', '0001', ?%2)")
                               .arg(kolFirma, mestoFirma),
                           saFirmom({QDate(2025, 3, 5)})),
                 qPrintable(c.lastErrorText()));
        const struct
        {
            int kolicina, cena, rabat;
        } linije[] = {{1, 3, 5}, {3, 1, 10}, {1, 7, 15}};
        int rb = 0;
        for (const auto& l : linije)
            QVERIFY2(c.execute(QStringLiteral("INSERT INTO PrijemSt (PrijemID, PrijemStID, Sifra, Kolicina, Cena, Rabat%1) "
                                              "VALUES (1, ?, ?, ?, ?, ?%2)")
                                   .arg(kolFirma, mestoFirma),
                               saFirmom({++rb, rb, QVariant::fromValue(Money::fromInt(l.kolicina)),
                                         QVariant::fromValue(Money::fromInt(l.cena)),
                                         QVariant::fromValue(Money::fromInt(l.rabat))})),
                     qPrintable(c.lastErrorText()));
        QVERIFY(db::templates::kreirajPrijemZaDan(c, web));
        const QString pogled = web ? QStringLiteral("PrijemZaDan") : QStringLiteral("KupciZaDanPoruceno");
        QSqlQuery q;
        QVERIFY2(c.select(q, QStringLiteral("SELECT Stavki, Iznos, IznosBez FROM %1 WHERE PrijemID = 1").arg(pogled)),
                 qPrintable(c.lastErrorText()));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 3);
        QCOMPARE(Money::fromDouble(q.value(1).toDouble()).toString(2), QStringLiteral("11.50"));
        QCOMPARE(Money::fromDouble(q.value(2).toDouble()).toString(2), QStringLiteral("11.50"));
    }
};

VRK_TEST_MAIN(TstCeleVrednosti)
#include "tst_celevrednosti.moc"

// The opening-balance transfer from a previous year's database into the new
// year's, on both databases: balances of the trial balance with their side
// rules, the customer and supplier accounts alone, open items; the earlier
// order replaced or kept; the chart completed; a failure leaving the target
// as it was.
#include "testsupport/TestMain.h"
#include "LedgerFixture.h"
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/closing/ZatvaranjeGodine.h"
#include "ledger/years/PrenosPocetnogStanja.h"
#include "openitems/OpenItemsServices.h"
#include "openitems/engine/clsIOS.h"

#include "core/registry/IosMotor.h"

#include "db/Ddl.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QTest>

using namespace vrk;
using ledger::IshodPrenosa;
using ledger::PrenosPocetnogStanja;
using ledger::VrstaPrenosa;

namespace {

// A year database of the dialect with the ledger tables, the chart and the
// partners, as the previous year or another year has it.
std::unique_ptr<test::TestDatabase> godina(int dialect)
{
    auto t = test::TestDatabase::create(dialect);
    if (!t)
        return t;
    const QStringList imena{QStringLiteral("Partneri"), QStringLiteral("KontniPlan"), QStringLiteral("Promet"),
                            QStringLiteral("PrometBr"), QStringLiteral("UplateKup"), QStringLiteral("UplateDob")};
    for (const db::TableDef& d : db::workingTemplateTables())
        if (imena.contains(d.name()) && !db::createTableIfMissing(t->connection(), d))
            qFatal("%s: %s", qPrintable(d.name()), qPrintable(t->connection().lastErrorText()));
    return t;
}

bool izvrsi(ado::Connection& c, const QString& sql, const QVariantList& v = {})
{
    if (!c.execute(sql, v)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(c.lastErrorText()));
        return false;
    }
    return true;
}

bool konto(ado::Connection& c, const char* k, const char* opis, int analitika, int kupci, int dobavljaci, int ios)
{
    return izvrsi(c,
                  QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Dobavljaci, IosAktivan, "
                                 "ZiroRacun, Aktivan) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
                  {QString::fromLatin1(k), QString::fromUtf8(opis), analitika, kupci, dobavljaci, ios,
                   QStringLiteral("510-1")});
}

// The first row's values, amounts to two decimals: the header of an order.
QString red(ado::Connection& c, const QString& sql)
{
    ado::Recordset rs;
    if (!rs.open(sql, c, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly) || rs.eof())
        return QStringLiteral("<greška>");
    QStringList out;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QVariant v = rs.value(i);
        const int tip = v.typeId();
        const bool ceo = tip == QMetaType::Int || tip == QMetaType::LongLong || tip == QMetaType::Short
                         || tip == QMetaType::Bool;
        const auto m = MojModul::ProcitajIznos(v);
        out << (v.isNull() ? QStringLiteral("<null>") : ceo ? QString::number(v.toLongLong()) : m ? m->toString(2) : v.toString());
    }
    return out.join(u'|');
}

// Each account and partner's balance (debit less credit) that is not zero,
// "konto|partner|saldo", of the lines the condition takes; classes 5, 6, 7
// and 9 left out, as the new chart carries none of them.
QStringList salda(ado::Connection& c, const QString& uslov)
{
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT Konto, Partner, Duguje, Potrazuje FROM Promet WHERE %1").arg(uslov), c,
                 ado::CursorType::ForwardOnly, ado::LockType::ReadOnly))
        return {QStringLiteral("<greška>")};
    QMap<QString, Money> m;
    for (; !rs.eof(); rs.moveNext()) {
        const QString k = MojModul::NzTekst(rs.value(0)).trimmed();
        if (k.isEmpty() || QStringLiteral("5679").contains(k.at(0)))
            continue;
        m[k + u'|' + MojModul::NzTekst(rs.value(1)).trimmed()] +=
            MojModul::NzIznos(rs.value(2)) - MojModul::NzIznos(rs.value(3));
    }
    QStringList out;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (!it.value().isZero())
            out << it.key() + u'|' + it.value().toString(2);
    return out;
}

} // namespace

class TstPrenosPocetnogStanja : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;   // the working database: the new year 2025
    std::unique_ptr<test::TestDatabase> izvor; // 2024
    int m_rb = 0;
    QStringList m_pitanja, m_poruke;
    bool m_odgovor = true;

    bool linija(const char* kto, const char* partner, const char* dug, const char* pot, QVariantMap o = {})
    {
        o.insert(QStringLiteral("Nalog"), QStringLiteral("1"));
        o.insert(QStringLiteral("RedBroj"), ++m_rb);
        o.insert(QStringLiteral("Konto"), QString::fromLatin1(kto));
        if (*partner)
            o.insert(QStringLiteral("Partner"), QString::fromLatin1(partner));
        o.insert(QStringLiteral("Duguje"), QVariant::fromValue(Money::fromDouble(QByteArray(dug).toDouble())));
        o.insert(QStringLiteral("Potrazuje"), QVariant::fromValue(Money::fromDouble(QByteArray(pot).toDouble())));
        if (!o.contains(QStringLiteral("Datum")))
            o.insert(QStringLiteral("Datum"), QDate(2024, 6, 1));
        if (!o.contains(QStringLiteral("Promena")))
            o.insert(QStringLiteral("Promena"), 10);
        QStringList z(o.size(), QStringLiteral("?"));
        return izvrsi(izvor->connection(),
                      QStringLiteral("INSERT INTO Promet (%1) VALUES (%2)")
                          .arg(o.keys().join(QStringLiteral(", ")), z.join(QStringLiteral(", "))),
                      o.values());
    }

    IshodPrenosa prenesi(VrstaPrenosa v, ado::Connection* cilj = nullptr, QString* greska = nullptr)
    {
        PrenosPocetnogStanja p;
        p.saGodine = QStringLiteral("2024");
        p.naGodinu = QStringLiteral("2025");
        p.vrsta = v;
        ledger::PrenosRazgovor r;
        r.ponistiRaniji = [this](const QString& t) {
            m_pitanja << t;
            return m_odgovor;
        };
        r.poruka = [this](const QString& t, bool kriticna) { m_poruke << (kriticna ? QStringLiteral("! ") : QString()) + t; };
        QString g;
        const IshodPrenosa i =
            ledger::prenesiPocetnoStanje(izvor->connection(), cilj ? *cilj : f->con(), f->con(), p, r, &g);
        if (i == IshodPrenosa::Greska)
            qWarning("%s", qPrintable(g));
        if (greska)
            *greska = g;
        return i;
    }

    // The opening order's lines: account|partner|document|debit|credit|due date.
    QStringList nalog(ado::Connection* c = nullptr)
    {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT RedBroj, Konto, Partner, Dokument, Duguje, Potrazuje, Valuta, Datum, Opis, "
                                    "Promena FROM Promet WHERE Nalog = '000000' ORDER BY RedBroj"),
                     c ? *c : f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly))
            return {QStringLiteral("<greška>")};
        QStringList out;
        int rb = 0;
        for (; !rs.eof(); rs.moveNext()) {
            // Numbered from 1 without gaps, dated 1 January, the fixed text, kind 0.
            if (rs.value(0).toInt() != ++rb || MojModul::ProcitajDatum(rs.value(7))->date() != QDate(2025, 1, 1)
                || rs.value(8).toString() != QStringLiteral("Početno stanje") || rs.value(9).toInt() != 0)
                return {QStringLiteral("<zaglavlje reda %1>").arg(rb)};
            const auto val = MojModul::ProcitajDatum(rs.value(6));
            out << QStringList{MojModul::NzTekst(rs.value(1)), MojModul::NzTekst(rs.value(2), QStringLiteral("-")),
                               MojModul::NzTekst(rs.value(3)), MojModul::ProcitajIznos(rs.value(4))->toString(2),
                                MojModul::ProcitajIznos(rs.value(5))->toString(2),
                               val ? val->date().toString(Qt::ISODate) : QStringLiteral("-")}
                       .join(u'|');
        }
        return out;
    }

    // Both charts with the customers, suppliers and other accounts.
    bool kontniPlanovi()
    {
        for (ado::Connection* c : {&izvor->connection(), &f->con()}) {
            if (!konto(*c, "2040", "Kupci", 1, 1, 0, 1) || !konto(*c, "4350", "Dobavljači", 1, 0, 1, 1)
                || !konto(*c, "2410", "Tekući račun", 0, 0, 0, 0))
                return false;
        }
        return true;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { openitems::registerServices(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiKnjige());
        izvor = godina(dialect);
        QVERIFY(izvor);
        app::appState().Godina = QStringLiteral("2025");
        app::appState().NoviKontniPlan = true;
        app::konta().KontoKupci = QStringLiteral("2040");
        app::konta().KontoDobavljaci = QStringLiteral("4350");
        m_rb = 0;
        m_pitanja.clear();
        m_poruke.clear();
        m_odgovor = true;
        QVERIFY(kontniPlanovi());
    }
    void cleanup()
    {
        izvor.reset();
        f.reset();
    }

    // Customers keep the debit side and suppliers the credit side whatever
    // the sign; other accounts carry their balance; classes 5, 6, 7 and 9 of
    // the new chart stay behind; halves round to the even cent.
    void glavnaKnjiga()
    {
        QVERIFY(linija("2040", "P1", "100", "250"));
        QVERIFY(linija("2040", "P2", "300", "0"));
        QVERIFY(linija("4350", "P3", "80", "0"));
        QVERIFY(linija("2410", "", "0", "30"));
        QVERIFY(linija("2420", "", "0.125", "0"));
        QVERIFY(linija("2430", "", "0.135", "0"));
        QVERIFY(linija("2440", "", "0.004", "0"));
        QVERIFY(linija("5012", "", "40", "0"));
        QVERIFY(linija("6020", "", "0", "500"));
        QVERIFY(linija("2999", "", "10", "10"));
        // Opening and closing entries of the source year count too.
        QVERIFY(linija("2410", "", "5", "0", {{QStringLiteral("Promena"), 0}}));
        QVERIFY(linija("2410", "", "5", "0", {{QStringLiteral("Promena"), 95}}));
        for (const char* k : {"2420", "2430", "2440", "5012", "6020"})
            QVERIFY(konto(izvor->connection(), k, "Ostalo", 0, 0, 0, 0));
        QVERIFY(konto(izvor->connection(), "2999", "Konto koga radna godina nema, sa vrlo dugim opisom koji se skraćuje", 1, 0, 0, 0));

        QCOMPARE(prenesi(VrstaPrenosa::GlavnaKnjiga), IshodPrenosa::Preneto);
        QCOMPARE(nalog(), QStringList({"2040|P1|0000|-150.00|0.00|2025-01-01", "2040|P2|0000|300.00|0.00|2025-01-01",
                                       "2410|-|PO BILANSU|0.00|20.00|2025-01-01",
                                       "2420|-|PO BILANSU|0.12|0.00|2025-01-01",
                                       "2430|-|PO BILANSU|0.14|0.00|2025-01-01",
                                       "2440|-|PO BILANSU|0.00|0.00|2025-01-01",
                                       "4350|P3|0000|0.00|-80.00|2025-01-01"}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog, Vrsta FROM PrometBr")), QStringList({"000000|0"}));
        QCOMPARE(MojModul::ProcitajDatum(f->con().scalar(QStringLiteral("SELECT DatumNaloga FROM PrometBr")))->date(),
                 QDate(2025, 1, 1));
        // The header's totals from its lines, as every posted order has them.
        QCOMPARE(red(f->con(), QStringLiteral("SELECT UkupnoDuguje, UkupnoPotrazuje, Saldo, Stavki, Knjizeno FROM PrometBr")),
                 QStringLiteral("150.26|-60.00|210.26|7|0"));
        // Every account of the balance joined the working chart, the zero one
        // and the skipped classes too, its name cut to the column.
        const QStringList dodata = f->redovi(QStringLiteral(
            "SELECT Konto, Analitika, ZiroRacun FROM KontniPlan WHERE Konto IN ('2420', '2999', '5012', '6020') "
            "ORDER BY Konto"));
        QCOMPARE(dodata, QStringList({"2420|0|510-1", "2999|1|510-1", "5012|0|510-1", "6020|0|510-1"}));
        QVERIFY(f->jedan(QStringLiteral("SELECT Opis FROM KontniPlan WHERE Konto = '2999'")).startsWith("Konto koga"));
        QVERIFY(m_pitanja.isEmpty());

        // The old chart carries class 5.
        app::appState().NoviKontniPlan = false;
        QCOMPARE(prenesi(VrstaPrenosa::GlavnaKnjiga), IshodPrenosa::Preneto);
        QVERIFY(nalog().contains("5012|-|PO BILANSU|40.00|0.00|2025-01-01"));
        QCOMPARE(m_pitanja.size(), 1);
    }

    // An earlier order of the number: kept on No, replaced on Yes; a line
    // failing half way leaves the earlier order whole.
    void raniji()
    {
        QVERIFY(linija("2410", "", "70", "0"));
        QVERIFY(linija("2040", "P1", "20", "0"));
        QVERIFY(f->zaglavlje(QStringLiteral("Promet"), QStringLiteral("000000"), 0));
        QVERIFY(f->stavka(QStringLiteral("Promet"), QStringLiteral("000000"), 1, QStringLiteral("2410"),
                          QStringLiteral("1"), QStringLiteral("0"), {{QStringLiteral("Opis"), QStringLiteral("staro")}}));
        const QStringList staro = f->redovi(QStringLiteral("SELECT RedBroj, Konto, Opis FROM Promet ORDER BY RedBroj"));

        m_odgovor = false;
        QCOMPARE(prenesi(VrstaPrenosa::GlavnaKnjiga), IshodPrenosa::Odustao);
        QCOMPARE(m_pitanja, QStringList({"Postoji nalog pocetnog stanja 000000 Da li da ga ponistim pa preko njega "
                                         "prenesem ponovo stanje iz godine 2024"}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Konto, Opis FROM Promet ORDER BY RedBroj")), staro);

        if (f->postgres()) {
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION kvar() RETURNS trigger AS $$ BEGIN "
                                              "IF NEW.Konto = '2410' THEN RAISE EXCEPTION 'kvar'; "
                                              "END IF; RETURN NEW; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER kvar BEFORE INSERT ON Promet FOR EACH ROW "
                                              "EXECUTE FUNCTION kvar()")}));
        } else {
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER kvar BEFORE INSERT ON Promet WHEN NEW.Konto = '2410' "
                                              "BEGIN SELECT RAISE(ABORT, 'kvar'); END")}));
        }
        m_odgovor = true;
        QString greska;
        QCOMPARE(prenesi(VrstaPrenosa::GlavnaKnjiga, nullptr, &greska), IshodPrenosa::Greska);
        QVERIFY(greska.contains(QStringLiteral("kvar")));
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Konto, Opis FROM Promet ORDER BY RedBroj")), staro);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog FROM PrometBr")), QStringList({"000000"}));

        QVERIFY(f->izvrsi({QStringLiteral("DROP TRIGGER kvar%1").arg(f->postgres() ? " ON Promet" : "")}));
        QCOMPARE(prenesi(VrstaPrenosa::GlavnaKnjiga), IshodPrenosa::Preneto);
        QCOMPARE(nalog(), QStringList({"2040|P1|0000|20.00|0.00|2025-01-01", "2410|-|PO BILANSU|70.00|0.00|2025-01-01"}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM PrometBr")), QStringList({"1"}));
    }

    // Customers and suppliers only: analytic accounts flagged as either.
    void kupciDobavljaci()
    {
        QVERIFY(konto(f->con(), "2041", "Kupci bez analitike", 0, 1, 0, 0));
        QVERIFY(konto(izvor->connection(), "2041", "Kupci bez analitike", 0, 1, 0, 0));
        QVERIFY(linija("2040", "P1", "100", "0"));
        QVERIFY(linija("2041", "P1", "100", "0"));
        QVERIFY(linija("4350", "P3", "0", "80"));
        QVERIFY(linija("2410", "", "0", "30"));
        QCOMPARE(prenesi(VrstaPrenosa::KupciDobavljaci), IshodPrenosa::Preneto);
        QCOMPARE(nalog(), QStringList({"2040|P1|0000|100.00|0.00|2025-01-01", "4350|P3|0000|0.00|80.00|2025-01-01"}));
    }

    // Open items: one line per open document of the accounts that keep
    // them, its own number and due date (partners in the numeric range the
    // statement takes); a settled document, a partner
    // whose whole balance is under 0.5, a document due after 2030 and one
    // dated in the new year carry nothing.
    void otvoreneStavke()
    {
        QVERIFY(konto(izvor->connection(), "2042", "Kupci ino", 1, 1, 0, 1));
        QVERIFY(konto(f->con(), "2042", "Kupci ino", 1, 1, 0, 1));
        QVERIFY(linija("2040", "0011", "500", "0", {{QStringLiteral("Dokument"), "F-1"}, {QStringLiteral("Valuta"), QDate(2024, 7, 1)}}));
        QVERIFY(linija("2040", "0011", "0", "120", {{QStringLiteral("Dokument"), "U-1"}}));
        QVERIFY(linija("2040", "0011", "100", "0", {{QStringLiteral("Dokument"), "F-2"}, {QStringLiteral("Valuta"), QDate(2024, 7, 2)}}));
        QVERIFY(linija("2040", "0011", "0", "100", {{QStringLiteral("Dokument"), "U-2"}}));
        QVERIFY(linija("2040", "0011", "60", "0", {{QStringLiteral("Dokument"), "F-3"}, {QStringLiteral("Valuta"), QDate(2031, 1, 5)}}));
        QVERIFY(linija("2040", "0011", "70", "0", {{QStringLiteral("Dokument"), "F-4"}, {QStringLiteral("Datum"), QDate(2025, 1, 3)}}));
        QVERIFY(linija("2040", "0012", "10.40", "0", {{QStringLiteral("Dokument"), "F-5"}}));
        QVERIFY(linija("2040", "0012", "0", "10", {{QStringLiteral("Dokument"), "U-5"}}));
        QVERIFY(linija("4350", "0013", "0", "90", {{QStringLiteral("Dokument"), "D-1"}, {QStringLiteral("Valuta"), QDate(2024, 9, 9)}}));
        // The payments linked to their invoices.
        for (const auto& [dok, iznos] : {std::pair{"F-1", "120"}, std::pair{"F-2", "100"}, std::pair{"F-5", "10"}})
            QVERIFY(izvrsi(izvor->connection(),
                           QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Datum, Valuta, Status) "
                                          "VALUES ('2040', ?, ?, ?, ?, ?, 1)"),
                           {QString::fromLatin1(dok) == QLatin1String("F-5") ? "0012" : "0011", QString::fromLatin1(dok),
                            QVariant::fromValue(*Money::parse(QLatin1String(iznos))), QDate(2024, 8, 1),
                            QDate(2024, 8, 1)}));

        QCOMPARE(prenesi(VrstaPrenosa::OtvoreneStavke), IshodPrenosa::Preneto);
        QCOMPARE(nalog(), QStringList({"2040|0011|F-1|380.00|0.00|2024-07-01", "4350|0013|D-1|0.00|90.00|2024-09-09"}));
        QCOMPARE(m_poruke, QStringList({"Nama otvorenih stavki za prenos na kontu 2042"}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog, Vrsta FROM PrometBr")), QStringList({"000000|0"}));

        // No account keeps open items: the header stays alone.
        QVERIFY(izvrsi(izvor->connection(), QStringLiteral("UPDATE KontniPlan SET IosAktivan = 0")));
        m_poruke.clear();
        QCOMPARE(prenesi(VrstaPrenosa::OtvoreneStavke), IshodPrenosa::NemaKontaIos);
        QCOMPARE(m_poruke, QStringList({"! IMATE PROBLEM, NEMA NI JEDNOG KONTA KOJE MOZE DA IMA OTVORENE STAVKE"}));
        QCOMPARE(nalog(), QStringList());
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog FROM PrometBr")), QStringList({"000000"}));
    }

    // Open items of two marked accounts with many unpaid lines, partners
    // coded as a partner list codes them (letters, digits, any length the
    // column takes): every open item is carried with its open amount and
    // due date, the header's totals are what was carried, and a second run
    // replaces the order instead of adding to it.
    void otvoreneStavkeDvaKonta()
    {
        const QStringList partneri{"000001", "0011", "ABC", "K-17", "Zeta", "p01", "9999", "99991"};
        QMap<QString, Money> ocekivano;  // konto|partner|dokument -> open amount on its side
        int n = 0;
        QVERIFY(izvor->connection().execute(QStringLiteral("BEGIN")));
        for (const char* konto : {"2040", "4350"}) {
            const bool kupci = QLatin1String(konto) == QLatin1String("2040");
            for (int i = 0; i < 400; ++i) {
                const QString partner = partneri[i % partneri.size()];
                const QString dok = QStringLiteral("R-%1").arg(++n);
                const Money iznos = Money::fromUnits(qint64(1000 + 37 * i) * 100);
                QVERIFY(linija(konto, qPrintable(partner), kupci ? qPrintable(iznos.toString(2)) : "0",
                               kupci ? "0" : qPrintable(iznos.toString(2)),
                               {{QStringLiteral("Dokument"), dok}, {QStringLiteral("Valuta"), QDate(2024, 9, 1).addDays(i % 90)},
                                {QStringLiteral("Zatv"), 0}}));
                // Every fourth paid in part, through its payment record.
                Money otvoreno = iznos;
                if (i % 4 == 0) {
                    const Money deo = Money::fromUnits(iznos.units() / 4);
                    QVERIFY(linija(konto, qPrintable(partner), kupci ? "0" : qPrintable(deo.toString(2)),
                                   kupci ? qPrintable(deo.toString(2)) : "0", {{QStringLiteral("Dokument"), dok}}));
                    QVERIFY(izvrsi(izvor->connection(),
                                   QStringLiteral("INSERT INTO %1 (Konto, Partner, Dokument, Iznos, Datum, Valuta, Status) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, 3)")
                                       .arg(kupci ? "UplateKup" : "UplateDob"),
                                   {QString::fromLatin1(konto), partner, dok, QVariant::fromValue(deo), QDate(2024, 10, 1),
                                    QDate(2024, 10, 1)}));
                    otvoreno = iznos - deo;
                }
                ocekivano.insert(QStringLiteral("%1|%2|%3").arg(QLatin1String(konto), partner, dok), otvoreno);
            }
        }
        QVERIFY(izvor->connection().execute(QStringLiteral("COMMIT")));

        for (int krug = 0; krug < 2; ++krug) {
            QCOMPARE(prenesi(VrstaPrenosa::OtvoreneStavke), IshodPrenosa::Preneto);
            QCOMPARE(m_poruke, QStringList());
            QMap<QString, Money> preneto;
            Money dug, pot;
            ado::Recordset rs;
            QVERIFY(rs.open(QStringLiteral("SELECT Konto, Partner, Dokument, Duguje, Potrazuje FROM Promet "
                                           "WHERE Nalog = '000000'"),
                            f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly));
            for (; !rs.eof(); rs.moveNext()) {
                const Money d = MojModul::NzIznos(rs.value(3)), p = MojModul::NzIznos(rs.value(4));
                dug += d;
                pot += p;
                const QString kljuc = QStringLiteral("%1|%2|%3").arg(MojModul::NzTekst(rs.value(0)),
                                                                     MojModul::NzTekst(rs.value(1)),
                                                                     MojModul::NzTekst(rs.value(2)));
                QVERIFY2(!preneto.contains(kljuc), qPrintable(kljuc));
                preneto.insert(kljuc, d + p);
            }
            QCOMPARE(preneto.size(), ocekivano.size());
            QVERIFY(preneto == ocekivano);
            // The header holds what its lines carry.
            QCOMPARE(red(f->con(), QStringLiteral("SELECT UkupnoDuguje, UkupnoPotrazuje, Stavki FROM PrometBr "
                                                  "WHERE Nalog = '000000'")),
                     QStringLiteral("%1|%2|%3").arg(dug.toString(2), pot.toString(2)).arg(ocekivano.size()));
        }
        QCOMPARE(m_pitanja.size(), 1);
    }

    // A marked account that holds unpaid lines of a partner in debt, of
    // which the statement would carry nothing, ends the transfer with an
    // error: nothing is written and nothing is said to be done.
    void otvoreneStavkeKojeSeNePrenose()
    {
        QVERIFY(linija("2040", "0011", "500", "0", {{QStringLiteral("Dokument"), "F-1"}, {QStringLiteral("Zatv"), 0}}));
        // The statement takes documents due up to 2030 only.
        QVERIFY(linija("4350", "0013", "0", "90", {{QStringLiteral("Dokument"), "D-1"}, {QStringLiteral("Zatv"), 0},
                                                   {QStringLiteral("Valuta"), QDate(2031, 1, 1)}}));
        QString greska;
        QCOMPARE(prenesi(VrstaPrenosa::OtvoreneStavke, nullptr, &greska), IshodPrenosa::Preneto);
        QCOMPARE(nalog(), QStringList({"2040|0011|F-1|500.00|0.00|-"}));
        QCOMPARE(m_poruke, QStringList({"Nama otvorenih stavki za prenos na kontu 4350"}));

        // The working year's chart takes 2040 for a suppliers' account: the
        // old year's chart, which the statement reads, says the side.
        QVERIFY(izvrsi(f->con(), QStringLiteral("UPDATE KontniPlan SET Kupci = 0, Dobavljaci = 1 WHERE Konto = '2040'")));
        m_poruke.clear();
        QCOMPARE(prenesi(VrstaPrenosa::OtvoreneStavke, nullptr, &greska), IshodPrenosa::Preneto);
        QCOMPARE(nalog(), QStringList({"2040|0011|F-1|500.00|0.00|-"}));

        // A statement that misses the account's unpaid documents: an error,
        // the order as it was, no line added.
        struct Slepi : openitems::clsIOS
        {
            bool Ios2(const QString& k, const QString& p) override
            {
                setPartner(QStringLiteral("~"));
                setPartner2(QStringLiteral("~"));
                return clsIOS::Ios2(k, p);
            }
        };
        app::registrujMotor(app::IosMotor::ime(), [] { return std::make_unique<Slepi>(); });
        const QStringList pre = nalog();
        m_poruke.clear();
        const IshodPrenosa ishod = prenesi(VrstaPrenosa::OtvoreneStavke, nullptr, &greska);
        openitems::registerServices();
        QCOMPARE(ishod, IshodPrenosa::Greska);
        QCOMPARE(greska, QStringLiteral("Na kontu 2040 ima 1 neplaćenih stavki partnera sa otvorenim saldom, a nijedna "
                                        "nije preneta; prenos nije urađen."));
        QCOMPARE(nalog(), pre);
        QCOMPARE(m_poruke, QStringList());
    }

    // The program's own date format writes the year in two digits: the
    // statement's dates keep their century, so the suppliers' documents
    // partly paid and a customer's payment rest (an open record that pays
    // no invoice yet) are carried, one line per document, with what stays
    // open of each.
    void otvoreneStavkeDvocifrenaGodina()
    {
        const QString stariFormat = db::runState().FormatDatuma;
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yy");
        const auto vrati = qScopeGuard([&] { db::runState().FormatDatuma = stariFormat; });
        const auto valuta = [](int m, int d) { return QVariant(QDate(2024, m, d)); };
        QVERIFY(linija("4350", "000001", "0", "155.06", {{QStringLiteral("Dokument"), "UF-1"}, {QStringLiteral("Valuta"), valuta(7, 1)}}));
        QVERIFY(linija("4350", "000001", "100", "0", {{QStringLiteral("Dokument"), "UF-1"}}));
        QVERIFY(linija("4350", "000001", "0", "46", {{QStringLiteral("Dokument"), "UF-2"}, {QStringLiteral("Valuta"), valuta(8, 1)}}));
        QVERIFY(linija("4350", "000001", "0", "121", {{QStringLiteral("Dokument"), "UF-LATE1"},
                                                      {QStringLiteral("Valuta"), valuta(12, 30)},
                                                      {QStringLiteral("Datum"), QDate(2024, 12, 30)}}));
        QVERIFY(izvrsi(izvor->connection(),
                       QStringLiteral("INSERT INTO UplateDob (Konto, Partner, Dokument, Iznos, Datum, Valuta, Status) "
                                      "VALUES ('4350', '000001', 'UF-1', 100, ?, ?, 3)"),
                       {QDate(2024, 7, 5), QDate(2024, 7, 1)}));
        // A payment of 1 500,00 of which 295,18 paid F-1; the rest waits.
        QVERIFY(linija("2040", "000002", "295.18", "0", {{QStringLiteral("Dokument"), "F-1"}, {QStringLiteral("Valuta"), valuta(6, 1)}}));
        QVERIFY(linija("2040", "000002", "0", "295.18", {{QStringLiteral("Dokument"), "F-1"}}));
        QVERIFY(linija("2040", "000002", "0", "1204.82", {{QStringLiteral("Dokument"), "xxxxx F-1"}, {QStringLiteral("Zatv"), 1}}));
        QVERIFY(izvrsi(izvor->connection(),
                       QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Datum, Valuta, Status) VALUES "
                                      "('2040', '000002', 'F-1', 295.18, ?, ?, 1), "
                                      "('2040', '000002', 'xxxxx F-1', 1204.82, ?, ?, 0)"),
                       {QDate(2024, 6, 5), QDate(2024, 6, 1), QDate(2024, 6, 5), QDate(2024, 6, 5)}));

        QCOMPARE(prenesi(VrstaPrenosa::OtvoreneStavke), IshodPrenosa::Preneto);
        QCOMPARE(m_poruke, QStringList());
        QCOMPARE(nalog(), QStringList({"2040|000002|xxxxx F-1|-1204.82|0.00|2024-06-05",
                                       "4350|000001|UF-1|0.00|55.06|2024-07-01", "4350|000001|UF-2|0.00|46.00|2024-08-01",
                                       "4350|000001|UF-LATE1|0.00|121.00|2024-12-30"}));
        // What the order carries equals the old year's balances of the two accounts.
        QCOMPARE(salda(izvor->connection(), QStringLiteral("Konto IN ('2040', '4350')")),
                 salda(f->con(), QStringLiteral("Nalog = '000000'")));
    }

    // A target that is not the working year: the order, its totals and the
    // accounts its chart lacks go there; the working chart stays as it was.
    void drugaCiljnaGodina()
    {
        QFETCH_GLOBAL(int, dialect);
        auto cilj = godina(dialect);
        QVERIFY(cilj);
        QVERIFY(linija("2410", "", "70", "0"));
        QVERIFY(linija("2460", "", "5", "0"));
        QVERIFY(konto(izvor->connection(), "2460", "Novi", 0, 0, 0, 0));
        QCOMPARE(prenesi(VrstaPrenosa::GlavnaKnjiga, &cilj->connection()), IshodPrenosa::Preneto);
        QCOMPARE(nalog(&cilj->connection()),
                 QStringList({"2410|-|PO BILANSU|70.00|0.00|2025-01-01", "2460|-|PO BILANSU|5.00|0.00|2025-01-01"}));
        QCOMPARE(nalog(), QStringList());
        QCOMPARE(red(cilj->connection(), QStringLiteral("SELECT Opis FROM KontniPlan WHERE Konto = '2460'")),
                 QStringLiteral("Novi"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Opis FROM KontniPlan WHERE Konto = '2460'")), QStringList());
        QCOMPARE(red(cilj->connection(), QStringLiteral("SELECT UkupnoDuguje, UkupnoPotrazuje, Stavki, Knjizeno FROM "
                                                        "PrometBr WHERE Nalog = '000000'")),
                 QStringLiteral("75.00|0.00|2|0"));
    }

    // A source year whose partner codes are longer than the target's column
    // (an older database): cut to the column, on both databases alike.
    void dugiPartner()
    {
        // The source's column is made wider (the embedded database's width
        // check let go) to hold the older codes.
        QVERIFY(izvrsi(izvor->connection(),
                       f->postgres() ? QStringLiteral("ALTER TABLE Promet ALTER COLUMN Partner TYPE VARCHAR(10)")
                                     : QStringLiteral("PRAGMA ignore_check_constraints = 1")));
        QVERIFY(linija("2040", "P1234567", "100", "0"));
        QVERIFY(linija("4350", "P7654321", "0", "40"));
        QCOMPARE(prenesi(VrstaPrenosa::GlavnaKnjiga), IshodPrenosa::Preneto);
        QCOMPARE(nalog(), QStringList({"2040|P12345|0000|100.00|0.00|2025-01-01", "4350|P76543|0000|0.00|40.00|2025-01-01"}));
    }

    // The year closed by its closing order and posted: every carried account
    // and partner opens the new year at its closing balance to the cent, and
    // the order balances (revenue and expense are closed into profit and tax).
    void zatvorenaGodina()
    {
        QFETCH_GLOBAL(int, dialect);
        auto cilj = godina(dialect);
        QVERIFY(cilj);
        for (const char* k : {"6010", "5010", "6990", "5990", "710", "712", "7200", "7240", "721", "4810", "3410"})
            QVERIFY(f->konto(QLatin1String(k), QStringLiteral("konto")));
        QVERIFY(f->zaglavlje(QStringLiteral("Promet"), QStringLiteral("100")));
        int rb = 0;
        const auto promet = [&](const char* k, const char* partner, const char* dug, const char* pot) {
            QVariantMap o;
            if (*partner)
                o.insert(QStringLiteral("Partner"), QString::fromLatin1(partner));
            return f->stavka(QStringLiteral("Promet"), QStringLiteral("100"), ++rb, QLatin1String(k),
                             QLatin1String(dug), QLatin1String(pot), o);
        };
        QVERIFY(promet("2040", "P1", "1000", "0") && promet("6010", "", "0", "1000"));
        QVERIFY(promet("5010", "", "600", "0") && promet("4350", "P3", "0", "600"));
        QVERIFY(promet("2410", "", "500", "0") && promet("2040", "P1", "0", "500"));
        QVERIFY(promet("2410", "", "150.35", "0") && promet("2040", "P2", "0", "150.35"));
        QVERIFY(promet("4350", "P4", "80.01", "0") && promet("2410", "", "0", "80.01"));
        QList<ledger::StavkaZatvaranja> st;
        QString why;
        QVERIFY2(ledger::ZatvoriPrihodeRashode(f->con(), ledger::ParametriZatvaranja::podrazumevani(true, 2024), st, &why),
                 qPrintable(why));
        QCOMPARE(ledger::KnjiziNalogZatvaranja(f->con(), "950000", "31.12.2024", st), ledger::IshodKnjizenja::Proknjizeno);
        auto fin = f->fin();
        QVERIFY(fin);
        ledger::KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("Nalog"));
        QVERIFY(k.KnjiziNalog(QStringLiteral("950000")));
        const QStringList zatvoreno = salda(f->con(), QStringLiteral("Nalog <> '000000'"));
        QCOMPARE(zatvoreno, QStringList({"2040|P1|500.00", "2040|P2|-150.35", "2410||570.34", "3410||-364.00",
                                         "4350|P3|-600.00", "4350|P4|80.01", "4810||-36.00"}));

        PrenosPocetnogStanja p;
        p.saGodine = QStringLiteral("2024");
        p.naGodinu = QStringLiteral("2025");
        QString greska;
        QCOMPARE(ledger::prenesiPocetnoStanje(f->con(), cilj->connection(), f->con(), p, {}, &greska),
                 IshodPrenosa::Preneto);
        QCOMPARE(salda(cilj->connection(), QStringLiteral("Nalog = '000000'")), zatvoreno);
        // A customer in credit is a negative debit, a supplier in debit a
        // negative credit: the order still balances.
        QCOMPARE(red(cilj->connection(), QStringLiteral("SELECT UkupnoDuguje, UkupnoPotrazuje, Saldo, Stavki, Knjizeno "
                                                        "FROM PrometBr WHERE Nalog = '000000'")),
                 QStringLiteral("919.99|919.99|0.00|7|1"));
    }
};

VRK_TEST_MAIN(TstPrenosPocetnogStanja)
#include "tst_prenospocetnogstanja.moc"

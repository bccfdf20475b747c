// Goods moved between the firm's locations of every kind (a warehouse, a
// warehouse kept at purchase prices, two shops), each transfer costed as
// the costing window costs it (the lines priced by the costing engine from
// the stock they move), posted, changed and posted again, then deleted
// after posting, through the program's own engines on both databases.
// After every step each order balances and each location's stock table,
// its lines (the lager list) and its account agree to the cent.  Besides:
// a shop's write-off at the shop's own purchase price, and a transfer into
// its own location refused by the posting of every transfer type, as is a
// shop's transfer into a warehouse between two warehouses.
#include "SesijaGodine.h"
#include "testsupport/TestMain.h"

#include "core/registry/Kontir.h"
#include "core/schema/Konta.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "costing/engine/BrisanjeKalkulacije.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KnjizenjeKalkulacija.h"
#include "costing/engine/Razduzenje.h"
#include "costing/engine/StrukturaKalkulacija.h"
#include "platform/core/Money.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "goods/views/LagerLista.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "testsupport/Tarife.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include <QtCore/QDate>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using vrk::test::SesijaGodine;
using namespace vrk;

namespace {

// A day of the working year.
QDate dan()
{
    return QDate(QDate::currentDate().year(), 3, 10);
}

// One line of a transfer: the item and its quantity, then the quantity the
// user changes it to before posting again.
struct Red
{
    int sifra;
    double kolicina, izmena;
};

QString novac(const QVariant& v)
{
    return MojModul::NzIznos(v).rounded(2, Rounding::HalfEven).toString(2);
}

} // namespace

Q_DECLARE_METATYPE(QList<Red>)

VRK_KNJIGE_SE_NE_SLAZU("writeOffWithoutAnExpenseAccountWaits",
                       "Automatski nalozi: a write-off whose location gives no expense account leaves its order out of "
                       "balance by that line, and the test checks that it waits so");

VRK_KNJIGA_SE_NE_SLAZE("goodsWindowsWriteOffLeavesTheLocationsPrices", "Lager lista 01/1 ",
                       "the write-off's line is written at 2,50 where 01 keeps the item at 3,00, on purpose: a "
                       "rebuild that took the write-off's prices could not be told from one that keeps the "
                       "location's at the location's own price, and the window proposes that one");

class TstPrenosiRobe : public QObject
{
    Q_OBJECT
    std::unique_ptr<SesijaGodine> m_s;

    ado::Connection& c() { return m_s->c(); }

    bool izvrsi(const QString& sql, const QVariantList& p = {})
    {
        if (c().execute(sql, p))
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(c().lastErrorText()));
        return false;
    }
    QVariant jedan(const QString& sql, const QVariantList& p = {}) { return c().scalar(sql, p); }

    static QString tabela(int promena) { return promena < 122 ? QStringLiteral("KalkMP") : QStringLiteral("Kalk"); }

    // The location's expense account for its write-offs, an account of the chart.
    bool postaviTrosakOtpisa(const QString& objekat)
    {
        const QString konto = jedan(QStringLiteral("SELECT MIN(Konto) FROM KontniPlan WHERE Konto LIKE '5%' AND "
                                                   "LENGTH(Konto) >= 4"))
                                  .toString();
        return !konto.isEmpty()
               && izvrsi(QStringLiteral("UPDATE Objekat SET Preuz9 = ? WHERE Objekat = ?"), {konto, objekat});
    }

    // A costing header as the editor saves it.
    bool zaglavlje(int promena, int broj, const QString& objekat, const QString& uObjekat, const QString& dokument)
    {
        return izvrsi(QStringLiteral("INSERT INTO %1 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, Partner, "
                                     "BrFakture, DatumFakture, Dospece, Iznos, IznosPDV, StopaPDV, IznosPDV2, StopaPDV2, "
                                     "IznosPDV3, StopaPDV3, TipkPDV, TipuPDV, CeneFazno, Knjizeno, Protokol, Placanje, "
                                     "IznosZtr) VALUES (?, ?, ?, ?, ?, ?, '000001', ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                                     "0, 0, 0, 1, 0)")
                          .arg(tabela(promena) + u'0'),
                      {broj, promena, dokument, dan(), objekat, uObjekat, QStringLiteral("F-") + dokument, dan(),
                       dan().addDays(15)});
    }

    // The costing engine bound to the costing, as the editor binds it.
    std::unique_ptr<costing::Kalkulacija> motor(int promena, int broj, const QString& objekat, const QString& uObjekat)
    {
        auto k = costing::Kalkulacija::napravi();
        if (!k || !k->setTip(promena))
            return nullptr;
        k->conKalk = &c();
        k->setObjekat(objekat);
        k->setU_Objekat(uObjekat);
        k->setDatum(dan());
        k->setBroj(broj);
        return k;
    }

    // The lines, each priced by the engine as the article is typed in (its
    // invoice and selling price from the stock it moves), then recomputed
    // and written back by the engine; a price given overrides the load's.
    bool stavke(costing::Kalkulacija& k, int promena, int broj, const QList<Red>& redovi, double cena = 0)
    {
        int rb = 0;
        for (const Red& r : redovi) {
            k.setSifra(r.sifra);
            Money fak = k.FakCena();
            Money prod = k.cena();
            if (cena != 0) {
                fak = Money::fromDouble(cena);
                if (prod.isZero())
                    prod = Money::fromDouble(cena * 1.5);
            }
            if (!izvrsi(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, FakCena, "
                                       "Rabat, ZavTrosakPr, ZavTrosak, NabCena, Cena, Marza, MarzaPr, r_izn, pdr_izn, Taksa, "
                                       "Komada, PrCenaKom, Gramaza, Knjizeno) VALUES (?, ?, ?, 'P1', 21, ?, ?, ?, 0, 0, 0, "
                                       "0, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0)")
                            .arg(tabela(promena)),
                        {broj, ++rb, r.sifra, cena != 0 ? 21 : 0, r.kolicina, QVariant::fromValue(fak),
                         QVariant::fromValue(prod)}))
                return false;
        }
        if (!k.setBroj(broj) || !k.UpdateAll(true)) {
            qWarning("%s", qPrintable(k.greska().opis));
            return false;
        }
        return true;
    }

    // "Knjiži" of the costing window: a transfer out of a shop gets its
    // discharge first, then the run posts goods and finance.
    bool knjizi(costing::Kalkulacija& k, int promena, int broj, bool izProdavnice)
    {
        const bool knjizena = jedan(QStringLiteral("SELECT Knjizeno FROM %1 WHERE Broj = ?").arg(tabela(promena) + u'0'),
                                    {broj})
                                  .toInt()
                              != 0;
        if (!knjizena && izProdavnice && costing::KreirajRazduzenje(c(), tabela(promena), broj) == 0)
            return false;
        m_s->poruke.clear();
        costing::KnjizenjeKalkulacija run(c(), tabela(promena), k);
        const bool ok = run.Knjizi({broj}, costing::KnjizenjeKalkulacija::RobnoIFinansijsko, true);
        if (!ok)
            qWarning("%s", qPrintable(m_s->poruke.texts().join(QStringLiteral(" / ")) + u' ' + m_s->panel.tekst));
        return ok;
    }

    // A receipt from the supplier into the location, posted: the stock the
    // transfers move.
    bool prijem(int broj, int promena, const QString& objekat, const QList<Red>& redovi, double cena)
    {
        auto k = motor(promena, broj, objekat, QString());
        return k && zaglavlje(promena, broj, objekat, QString(), QStringLiteral("P-%1").arg(broj))
               // The supplier's invoice with its VAT, deducted.
               && izvrsi(QStringLiteral("UPDATE %1 SET TipkPDV = 1, TipuPDV = 1, StopaPDV = 21, StopaPDV2 = 7, StopaPDV3 = 15, IznosPDV = ? WHERE Broj = ?")
                             .arg(tabela(promena) + u'0'),
                         {QVariant::fromValue(Money::fromDouble(40 * cena * 0.21).rounded(2, Rounding::HalfEven)), broj})
               && stavke(*k, promena, broj, redovi, cena) && knjizi(*k, promena, broj, false);
    }

    // What the books check finds, and each location's stock table against
    // its lines: quantity and value of every item to the cent.
    QStringList razlike()
    {
        QStringList r = test::razlikeUKnjigama(c());
        QSqlQuery q;
        if (!c().select(q, QStringLiteral(
                               "SELECT s.Objekat, s.Sifra, COALESCE(s.Zalihe, 0), COALESCE(s.Vrednost, 0), "
                               "(SELECT COALESCE(SUM(COALESCE(l.Ulaz, 0) - COALESCE(l.Izlaz, 0)), 0) FROM RobnoStavke l "
                               "WHERE l.Objekat = s.Objekat AND l.Sifra = s.Sifra), "
                               "(SELECT COALESCE(SUM(round_he(COALESCE(l.Ulaz, 0) * COALESCE(l.Cena, 0), 4) + "
                               "COALESCE(l.IznosUlaz, 0) - round_he(COALESCE(l.Izlaz, 0) * COALESCE(l.Cena, 0), 4) - "
                               "COALESCE(l.IznosIzlaz, 0)), 0) FROM RobnoStavke l WHERE l.Objekat = s.Objekat AND "
                               "l.Sifra = s.Sifra) FROM Stanje s ORDER BY s.Objekat, s.Sifra")))
            return r << c().lastErrorText();
        while (q.next()) {
            const QString kol = novac(q.value(2)), kolL = novac(q.value(4)), vr = novac(q.value(3)),
                          vrL = novac(q.value(5));
            if (kol != kolL || vr != vrL)
                r << QStringLiteral("stock table %1/%2: %3 worth %4, its lines %5 worth %6")
                         .arg(q.value(0).toString().trimmed(), q.value(1).toString(), kol, vr, kolL, vrL);
        }
        return r;
    }

    // Each location's stock against its stock account, and for a warehouse
    // kept at selling prices its stock's margin against its margin
    // account; the first (the sender's) and every warehouse kept at selling
    // prices also against its lager list (quantity times the price it keeps
    // its stock at).  A location where they part is named in *neslozni.
    QStringList knjigeObjekata(const QStringList& objekti, QStringList* neslozni)
    {
        QStringList out;
        neslozni->clear();
        for (const QString& objekat : objekti) {
            master::Objekat o(&c());
            o.setObjekat(objekat);
            const QString vrednost = novac(jedan(QStringLiteral("SELECT SUM(Vrednost) FROM Stanje WHERE Objekat = ?"),
                                                 {objekat}));
            // "1. Lager lista" of the location: its value with "3. Prodajna
            // cena" ticked, its purchase total with "2. Nabavna cena".
            const auto lager = [&](bool nabavna) {
                goods::LagerLista lista(c());
                goods::LagerOpcije opcije;
                opcije.objekat = objekat;
                opcije.kolone[goods::KolNabCena] = nabavna;
                opcije.kolone[goods::KolCena] = !nabavna;
                goods::LagerRezultat r;
                if (!lista.Selektuj(opcije, r))
                    return QStringLiteral("lager lista nije izabrana");
                return novac(QVariant::fromValue(nabavna ? r.iznosNab : r.iznos));
            };
            const QString poCeni = lager(false);
            const QString konto = novac(jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Konto = ?"),
                                              {o.KontoObj}));
            // A warehouse kept at selling prices keeps its whole stock at one
            // price: what it receives must not reprice what it held.
            const bool posiljalac = objekat == objekti.first() || (o.TipCeneObj == 0 && o.Tip() != 3);
            QString red = posiljalac ? QStringLiteral("%1: stock %2, at its price %3, account %4").arg(objekat, vrednost, poCeni, konto)
                                     : QStringLiteral("%1: stock %2, account %3").arg(objekat, vrednost, konto);
            bool slozno = (vrednost == poCeni || !posiljalac) && vrednost == konto;
            // A location kept at purchase prices: both of its lists read
            // its stock and its account, whichever side of the transfer it is.
            if (o.TipCeneObj == 1) {
                const QString nabavna = lager(true);
                red += QStringLiteral(", lager list %1, at purchase prices %2").arg(poCeni, nabavna);
                slozno = slozno && poCeni == konto && nabavna == konto;
            }
            if (o.TipCeneObj == 0 && o.Tip() != 3) {
                const QString marza = novac(jedan(QStringLiteral("SELECT SUM(Vrednost - NabavnaVrednost) FROM Stanje "
                                                                 "WHERE Objekat = ?"),
                                                  {objekat}));
                const QString naKontu = novac(jedan(QStringLiteral("SELECT SUM(Potrazuje - Duguje) FROM tPromet WHERE "
                                                                   "Konto = ?"),
                                                    {o.KontoRuc}));
                red += QStringLiteral(", margin %1, account %2").arg(marza, naKontu);
                slozno = slozno && marza == naKontu;
            }
            // The location's own accounts carry its own code as their cost
            // centre, whichever location's document wrote the line.
            const int tudjih = jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Konto IN (?, ?) AND "
                                                    "COALESCE(TRIM(RJ), '') <> ?"),
                                     {o.KontoObj, o.KontoRuc.isEmpty() ? o.KontoObj : o.KontoRuc, objekat})
                                   .toInt();
            if (tudjih != 0) {
                red += QStringLiteral(", %1 lines of another cost centre").arg(tudjih);
                slozno = false;
            }
            if (!slozno)
                *neslozni << red;
            out << red;
        }
        return out;
    }

    // The margin check weighs the transfer's margin lines: with them the
    // books agree; with the lines the transfer's order wrote on the margin
    // account of a warehouse kept at selling prices taken out (in a
    // transaction undone afterwards), the check names that warehouse's
    // margin, the lines of its earlier documents still on the account.  The transfer's keys: its own, its pair's and the document
    // that names it as its pair.
    void marzaBezLinijeSeVidi(qint32 protokol, const QStringList& marzni, const QString& korak)
    {
        const QString kljucevi = QStringLiteral("SELECT Protokol FROM Robno WHERE Protokol = %1 OR Protokol1 = %1 OR "
                                                "Protokol = (SELECT Protokol1 FROM Robno WHERE Protokol = %1)")
                                     .arg(protokol);
        QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(korak + QStringLiteral(": ") + r.join(QStringLiteral("; "))));
        for (const QString& objekat : marzni) {
            master::Objekat o(&c());
            o.setObjekat(objekat);
            const QString bezLinija = QStringLiteral("tPromet WHERE Konto = ? AND Protokol IN (%1)").arg(kljucevi);
            ado::Transaction t(c());
            QVERIFY(t.isActive());
            QVERIFY2(jedan(QStringLiteral("SELECT COUNT(*) FROM ") + bezLinija, {o.KontoRuc}).toInt() > 0,
                     qPrintable(korak + QStringLiteral(": no margin line of ") + objekat));
            QVERIFY(izvrsi(QStringLiteral("DELETE FROM ") + bezLinija, {o.KontoRuc}));
            const QString red = QStringLiteral("Razlika u ceni objekta %1 (konto %2): ").arg(objekat, o.KontoRuc);
            r = razlike();
            bool nadjen = false;
            for (const QString& x : std::as_const(r))
                nadjen = nadjen || x.startsWith(red);
            t.rollback();
            QVERIFY2(nadjen, qPrintable(korak + QStringLiteral(", the margin line of ") + objekat
                                        + QStringLiteral(" left out: ") + r.join(QStringLiteral("; "))));
        }
        r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(korak + QStringLiteral(", lines back: ") + r.join(QStringLiteral("; "))));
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
        QVERIFY(test::postaviTarifu(c(), QStringLiteral("P1"), 21));
        QVERIFY(izvrsi(QStringLiteral("UPDATE Tarife SET ZbirnaStopa = 21, Republicki = 21 WHERE Tarifa = 'P1'")));
        // Location kinds: the standard warehouse 01, a warehouse kept at
        // purchase prices, two shops.
        for (const auto& [sifra, naziv, tip, tipCene] :
             {std::tuple{"03", "Magacin po nabavnim", 2, 1}, std::tuple{"02", "Prodavnica", 3, 0},
              std::tuple{"04", "Prodavnica 2", 3, 0}, std::tuple{"05", "Magacin 2", 2, 0}})
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice, Komision, "
                                          "KnjigaTK, KnjigaPrihoda, KnjigaRashoda, KnjigaPK) VALUES (?, ?, ?, ?, 1, 0, 1, "
                                          "0, 0, 0)"),
                           {QLatin1String(sifra), QLatin1String(naziv), tip, tipCene}));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, PIB) VALUES ('000001', 'Dobavljac', "
                                      "'02000001')")));
        for (const auto& [sifra, naziv] : {std::pair{1, "Kafa"}, std::pair{2, "Ulje"}})
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                                          "FakCena, JM) VALUES (?, ?, ?, 0, 'P1', 0, 0, 0, 'KOM')"),
                           {sifra, QStringLiteral("00000%1").arg(sifra), QLatin1String(naziv)}));
        master::oslobodiCArtikal();
        // Each location receives both items from the supplier, each at its
        // own price, so that a transfer valued at the wrong location's price
        // shows.
        QVERIFY(prijem(1, 125, QStringLiteral("01"), {{1, 20, 0}, {2, 20, 0}}, 2.00));
        QVERIFY(prijem(2, 125, QStringLiteral("03"), {{1, 20, 0}, {2, 20, 0}}, 2.20));
        QVERIFY(prijem(3, 105, QStringLiteral("02"), {{1, 20, 0}, {2, 20, 0}}, 2.40));
        QVERIFY(prijem(5, 125, QStringLiteral("05"), {{1, 20, 0}, {2, 20, 0}}, 2.10));
        QVERIFY(prijem(4, 105, QStringLiteral("04"), {{1, 20, 0}, {2, 20, 0}}, 2.60));
        const QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(r.join(QStringLiteral("; "))));
    }
    void cleanup()
    {
        master::oslobodiCArtikal();
        app::opcije().KnjiziPrenoseOdvojeno = false;
        if (m_s)
            m_s->zatvori();
        m_s.reset();
    }

    // Every pair of location kinds a transfer costing moves goods between,
    // with the transit lines kept apart and not.
    void transferPostedChangedAndDeleted_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("izObjekta");
        QTest::addColumn<bool>("odvojeno");
        QTest::addColumn<int>("znak");
        // A shop's own transfer to a warehouse, as its window types it: the
        // shop's document with the quantities going out.
        for (const char* magacin : {"01", "03"})
            for (bool odvojeno : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("111 shop's own -> %1%2")
                                             .arg(QLatin1String(magacin), odvojeno ? QStringLiteral(", orders apart") : QString())))
                    << 111 << QStringLiteral("02") << QString::fromLatin1(magacin) << odvojeno << -1;
        const QList<std::tuple<const char*, int, const char*, const char*>> slucajevi{
            {"107 warehouse -> shop", 107, "02", "01"},
            {"107 purchase-price warehouse -> shop", 107, "02", "03"},
            {"110 shop -> shop", 110, "04", "02"},
            {"111 warehouse takes from a shop", 111, "01", "02"},
            {"111 purchase-price warehouse takes from a shop", 111, "03", "02"},
            {"127 warehouse -> purchase-price warehouse", 127, "03", "01"},
            {"127 purchase-price warehouse -> warehouse", 127, "01", "03"},
            {"130 warehouse -> purchase-price warehouse", 130, "03", "01"},
            {"130 purchase-price warehouse -> warehouse", 130, "01", "03"},
        };
        for (const auto& [ime, promena, objekat, izObjekta] : slucajevi)
            for (bool odvojeno : {false, true})
                QTest::newRow(qPrintable(QLatin1String(ime) + (odvojeno ? QStringLiteral(", orders apart") : QString())))
                    << promena << QString::fromLatin1(objekat) << QString::fromLatin1(izObjekta) << odvojeno << 1;
    }
    void transferPostedChangedAndDeleted()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, izObjekta);
        QFETCH(bool, odvojeno);
        QFETCH(int, znak);
        app::opcije().KnjiziPrenoseOdvojeno = odvojeno;
        const QList<Red> redovi{{1, 3.0 * znak, 2.0 * znak}, {2, 4.0 * znak, 4.0 * znak}};
        const int broj = 20;
        master::Objekat drugi(&c());
        drugi.setObjekat(izObjekta);
        const bool izProdavnice = drugi.Tip() == 3 && (promena == 110 || promena == 130);
        auto k = motor(promena, broj, objekat, izObjekta);
        QVERIFY(k);
        QVERIFY(zaglavlje(promena, broj, objekat, izObjekta, QStringLiteral("PR-1")));
        QVERIFY(stavke(*k, promena, broj, redovi));
        QVERIFY(knjizi(*k, promena, broj, izProdavnice));
        QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("posted: ") + r.join(QStringLiteral("; "))));
        // Both locations' stock, lager list (at either price) and accounts.
        QStringList neslozni;
        const auto objekti = [&] {
            knjigeObjekata({izObjekta, objekat}, &neslozni);
            return neslozni.join(QStringLiteral("; "));
        };
        QString n = objekti();
        QVERIFY2(n.isEmpty(), qPrintable(QStringLiteral("posted: ") + n));
        const QString stanje = QStringLiteral("SELECT COALESCE(SUM(Zalihe), 0) FROM Stanje WHERE Objekat = ? AND Sifra = 1");
        QCOMPARE(jedan(stanje, {objekat}).toDouble(), 20.0 + 3 * znak);
        QCOMPARE(jedan(stanje, {izObjekta}).toDouble(), 20.0 - 3 * znak);

        // The first line changed from 3 to 2 and posted again, its prices
        // kept ("Ne" to the question of the prices being the latest).
        QVERIFY(izvrsi(QStringLiteral("UPDATE %1 SET Kolicina = ? WHERE Broj = ? AND RedBroj = 1").arg(tabela(promena)),
                       {redovi[0].izmena, broj}));
        k->setKnjizeno(false);
        QVERIFY(k->setBroj(broj) && k->UpdateAll(true));
        k->setKnjizeno(true);
        m_s->poruke.clear();
        m_s->poruke.answer(MsgNo);
        costing::KnjizenjeKalkulacija run(c(), tabela(promena), *k);
        QVERIFY2(run.Knjizi({broj}, costing::KnjizenjeKalkulacija::RobnoIFinansijsko, true),
                 qPrintable(m_s->poruke.texts().join(u'/')));
        r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("posted again: ") + r.join(QStringLiteral("; "))));
        n = objekti();
        QVERIFY2(n.isEmpty(), qPrintable(QStringLiteral("posted again: ") + n));
        QCOMPARE(jedan(stanje, {objekat}).toDouble(), 20.0 + 2 * znak);
        QCOMPARE(jedan(stanje, {izObjekta}).toDouble(), 20.0 - 2 * znak);

        // Deleted after posting: un-posted first, nothing of it stays.
        m_s->poruke.clear();
        m_s->poruke.answer(MsgCancel);
        costing::BrisanjeKalkulacije brisanje(c(), tabela(promena), promena);
        QCOMPARE(brisanje.BrisiKalkulaciju(broj), costing::BrisanjeKalkulacije::Ishod::Obrisana);
        r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("deleted: ") + r.join(QStringLiteral("; "))));
        n = objekti();
        QVERIFY2(n.isEmpty(), qPrintable(QStringLiteral("deleted: ") + n));
        // A shop's discharge goes with its transfer.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FakturaZtr = 'PRENOS'").arg(tabela(promena) + u'0'))
                     .toInt(),
                 0);
        QCOMPARE(jedan(stanje, {objekat}).toDouble(), 20.0);
        QCOMPARE(jedan(stanje, {izObjekta}).toDouble(), 20.0);
    }

    // A posted transfer and its storno, posted: both locations' stock is
    // back where it stood, quantity, purchase value and selling value of
    // every item to the cent, so the storno's paired half moved the goods
    // at the prices its original's pair moved them.  With a receipt into
    // the sending location between the two (item 1, 40 at 3,00, moving its
    // average purchase price), the storno still takes back exactly what its
    // original moved: that location ends with what it had and the receipt.
    void stornoPutsBothLocationsBack_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("izObjekta");
        QTest::addColumn<int>("znak");
        QTest::addColumn<bool>("prijemIzmedju");
        const QList<std::tuple<const char*, int, const char*, const char*, int>> slucajevi{
            {"107 warehouse -> shop", 107, "02", "01", 1},
            {"107 purchase-price warehouse -> shop", 107, "02", "03", 1},
            {"127 warehouse -> purchase-price warehouse", 127, "03", "01", 1},
            {"127 purchase-price warehouse -> warehouse", 127, "01", "03", 1},
            {"111 shop's own -> warehouse", 111, "02", "01", -1},
            {"111 shop's own -> purchase-price warehouse", 111, "02", "03", -1},
            {"111 warehouse takes from a shop", 111, "01", "02", 1},
            {"111 purchase-price warehouse takes from a shop", 111, "03", "02", 1},
            {"110 shop -> shop", 110, "04", "02", 1},
        };
        for (const auto& [ime, promena, objekat, izObjekta, znak] : slucajevi)
            for (bool izmedju : {false, true})
                QTest::newRow(qPrintable(QLatin1String(ime) + (izmedju ? QStringLiteral(", a receipt between") : QString())))
                    << promena << QString::fromLatin1(objekat) << QString::fromLatin1(izObjekta) << znak << izmedju;
    }
    void stornoPutsBothLocationsBack()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, izObjekta);
        QFETCH(int, znak);
        QFETCH(bool, prijemIzmedju);
        // Each item's quantity, purchase value and value at the location,
        // to the cent; a receipt's effect (its lines) added where given.
        const auto stanje = [this](const QString& o, int prijemBroj = 0, int prijemPromena = 0) {
            QStringList out;
            QSqlQuery q;
            if (!c().select(q,
                            QStringLiteral("SELECT s.Sifra, COALESCE(s.Zalihe, 0) - COALESCE(p.Kol, 0), "
                                           "COALESCE(s.NabavnaVrednost, 0) - COALESCE(p.Nab, 0), COALESCE(s.Vrednost, 0) "
                                           "- COALESCE(p.Vr, 0) FROM Stanje s LEFT JOIN (SELECT l.Sifra, SUM(l.Ulaz) AS Kol, "
                                           "SUM(l.Ulaz * l.NabCena) AS Nab, SUM(l.Ulaz * l.Cena) AS Vr FROM RobnoStavke l "
                                           "JOIN Robno r ON r.Protokol = l.Protokol WHERE r.Broj = ? AND r.Promena = ? "
                                           "GROUP BY l.Sifra) p ON p.Sifra = s.Sifra WHERE s.Objekat = ? ORDER BY s.Sifra"),
                            {prijemBroj, prijemPromena, o}))
                return QStringList{c().lastErrorText()};
            while (q.next())
                out << QStringLiteral("%1: %2 kom, nabavna %3, vrednost %4")
                           .arg(q.value(0).toString(), novac(q.value(1)), novac(q.value(2)), novac(q.value(3)));
            return out;
        };
        const QStringList prije = stanje(objekat), prijeIz = stanje(izObjekta);
        // The purchase price each location keeps its items at.
        const auto nabavne = [this](const QString& o) {
            QStringList out;
            QSqlQuery q;
            if (!c().select(q, QStringLiteral("SELECT Sifra, NabCena FROM Stanje WHERE Objekat = ? ORDER BY Sifra"), {o}))
                return QStringList{c().lastErrorText()};
            while (q.next())
                out << q.value(0).toString() + u' ' + novac(q.value(1));
            return out;
        };
        const QStringList nabavnePrije = nabavne(objekat), nabavnePrijeIz = nabavne(izObjekta);
        master::Objekat drugi(&c());
        drugi.setObjekat(izObjekta);
        const bool izProdavnice = drugi.Tip() == 3 && (promena == 110 || promena == 130);
        const int broj = 20;
        auto k = motor(promena, broj, objekat, izObjekta);
        QVERIFY(k);
        QVERIFY(zaglavlje(promena, broj, objekat, izObjekta, QStringLiteral("PR-1")));
        QVERIFY(stavke(*k, promena, broj, {{1, 3.0 * znak, 0}, {2, 4.0 * znak, 0}}));
        QVERIFY(knjizi(*k, promena, broj, izProdavnice));
        QVERIFY(stanje(izObjekta) != prijeIz);
        const int prijemBroj = prijemIzmedju ? 30 : 0, prijemPromena = drugi.Tip() == 3 ? 105 : 125;
        if (prijemIzmedju) {
            QVERIFY(prijem(prijemBroj, prijemPromena, izObjekta, {{1, 40, 0}}, 3.00));
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Broj = ? AND Promena = ?"),
                           {prijemBroj, prijemPromena})
                         .toInt(),
                     1);
        }

        m_s->poruke.clear();
        costing::BrisanjeKalkulacije brisanje(c(), tabela(promena), promena);
        const qint32 storno = brisanje.StornirajKalkulaciju(broj);
        QVERIFY2(storno > 0, qPrintable(m_s->poruke.texts().join(u'/')));
        auto ks = motor(promena, storno, objekat, izObjekta);
        QVERIFY(ks);
        QVERIFY(knjizi(*ks, promena, storno, izProdavnice));
        const QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(r.join(QStringLiteral("; "))));
        QCOMPARE(stanje(objekat), prije);
        QCOMPARE(stanje(izObjekta, prijemBroj, prijemPromena), prijeIz);
        // The purchase price the original set where it brought goods in
        // is back; the receipt between sets its own.
        QCOMPARE(nabavne(objekat), nabavnePrije);
        if (!prijemIzmedju)
            QCOMPARE(nabavne(izObjekta), nabavnePrijeIz);
    }

    // A transfer between locations, then a levelling raising the price of
    // what it moved at the end kept at selling prices (the receiver holding
    // the goods that came in, or the sender the rest of its stock), then
    // the transfer's storno posted: each location moves the goods at the
    // price they stand at now, the levelling's part on the goods that went
    // back off the accounts the levelling put it on; both locations hold
    // what they held before the transfer (the levelled one at the levelled
    // price), no location keeps a value without a quantity, and each
    // location's stock, lager list and account agree.
    void stornoAfterALevelling_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("izObjekta");
        QTest::addColumn<int>("znak");
        QTest::addColumn<QString>("primalac");
        QTest::addColumn<QString>("nivelisan");
        QTest::addColumn<bool>("prazan");
        const QList<std::tuple<const char*, int, const char*, const char*, int, const char*, bool>> slucajevi{
            {"107 warehouse -> shop", 107, "02", "01", 1, "02", true},
            {"107 purchase-price warehouse -> shop", 107, "02", "03", 1, "02", false},
            {"110 shop -> shop", 110, "04", "02", 1, "04", true},
            {"127 purchase-price warehouse -> selling-price warehouse", 127, "05", "03", 1, "05", false},
            {"127 selling-price warehouse -> purchase-price warehouse", 127, "03", "01", 1, "03", true},
            {"130 purchase-price warehouse -> selling-price warehouse", 130, "05", "03", 1, "05", false},
            {"130 selling-price warehouse -> purchase-price warehouse", 130, "03", "01", 1, "03", true},
            {"111 warehouse takes from a shop", 111, "01", "02", 1, "01", true},
            {"111 shop's own -> warehouse", 111, "02", "01", -1, "01", true},
            {"137 purchase-price warehouse -> selling-price warehouse", 137, "03", "05", -1, "05", false},
            {"137 selling-price warehouse -> purchase-price warehouse", 137, "01", "03", -1, "03", true},
        };
        // Levelled at the receiver, holding the item besides or (where the
        // costing's own lines bring the goods in) only what came in; and
        // at a sender kept at selling prices.
        for (const auto& [ime, promena, objekat, izObjekta, znak, primalac, posiljalacProdajni] : slucajevi) {
            const QString o = QString::fromLatin1(objekat), iz = QString::fromLatin1(izObjekta),
                          pr = QString::fromLatin1(primalac), po = pr == o ? iz : o;
            if (pr != QLatin1String("03"))
                for (bool prazan : {false, true})
                    if (!prazan || pr == o)
                        QTest::newRow(qPrintable(QLatin1String(ime)
                                                 + (prazan ? QStringLiteral(", levelled at the receiver holding nothing else")
                                                           : QStringLiteral(", levelled at the receiver"))))
                            << promena << o << iz << znak << pr << pr << prazan;
            if (posiljalacProdajni)
                QTest::newRow(qPrintable(QLatin1String(ime) + QStringLiteral(", levelled at the sender")))
                    << promena << o << iz << znak << pr << po << false;
        }
    }
    void stornoAfterALevelling()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, izObjekta);
        QFETCH(int, znak);
        QFETCH(QString, primalac);
        QFETCH(QString, nivelisan);
        QFETCH(bool, prazan);
        const QString posiljalac = primalac == objekat ? izObjekta : objekat;
        // The item levelled: one every location holds, or one only the
        // sender holds, bought in for the case.
        const int sifra = prazan ? 3 : 1;
        if (prazan) {
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                                          "FakCena, JM) VALUES (3, '000003', 'Hleb', 0, 'P1', 0, 0, 0, 'KOM')")));
            master::oslobodiCArtikal();
            master::Objekat s(&c());
            s.setObjekat(posiljalac);
            QVERIFY(prijem(40, s.Tip() == 3 ? 105 : 125, posiljalac, {{3, 40, 0}}, 0.80));
        }
        const auto stanje = [this](const QString& o) {
            QStringList out;
            QSqlQuery q;
            if (!c().select(q, QStringLiteral("SELECT Sifra, Zalihe, NabavnaVrednost, Vrednost FROM Stanje WHERE "
                                              "Objekat = ? ORDER BY Sifra"),
                            {o}))
                return QStringList{c().lastErrorText()};
            while (q.next())
                out << QStringLiteral("%1: %2 kom, nabavna %3, vrednost %4")
                           .arg(q.value(0).toString(), novac(q.value(1)), novac(q.value(2)), novac(q.value(3)));
            return out;
        };
        const auto salda = [this] {
            QStringList out;
            QSqlQuery q;
            if (!c().select(q, QStringLiteral("SELECT Konto, SUM(Duguje - Potrazuje) FROM tPromet GROUP BY Konto ORDER BY "
                                              "Konto")))
                return QStringList{c().lastErrorText()};
            while (q.next())
                if (const QString v = novac(q.value(1)); v != QLatin1String("0.00"))
                    out << q.value(0).toString().trimmed() + u' ' + v;
            return out;
        };
        const QStringList saldaPrije = salda();
        const QString drugaStrana = nivelisan == primalac ? posiljalac : primalac;
        const QStringList prijeDruge = stanje(drugaStrana);
        const QString kolicinaPrije = novac(
            jedan(QStringLiteral("SELECT SUM(Zalihe) FROM Stanje WHERE Objekat = ? AND Sifra = ?"), {nivelisan, sifra}));
        QStringList neslozni;
        knjigeObjekata({posiljalac, primalac}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(neslozni.join(QStringLiteral("; "))));

        master::Objekat drugi(&c());
        drugi.setObjekat(izObjekta);
        const bool izProdavnice = drugi.Tip() == 3 && (promena == 110 || promena == 130);
        const int broj = 20;
        auto k = motor(promena, broj, objekat, izObjekta);
        QVERIFY(k);
        QVERIFY(zaglavlje(promena, broj, objekat, izObjekta, QStringLiteral("PR-1")));
        QVERIFY(stavke(*k, promena, broj, {{sifra, 3.0 * znak, 0}, {2, 4.0 * znak, 0}}));
        QVERIFY(knjizi(*k, promena, broj, izProdavnice));
        QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("posted: ") + r.join(QStringLiteral("; "))));

        // The levelling: the item up by 0,50 on all the location holds.
        master::Objekat o(&c());
        o.setObjekat(nivelisan);
        const bool mp = o.Tip() == 3;
        const QString nivel = mp ? QStringLiteral("NivelMP") : QStringLiteral("Nivel");
        const int vrsta = mp ? 103 : 123;
        const Money stara = MojModul::NzIznos(
            jedan(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = ? AND Sifra = ?"), {nivelisan, sifra}));
        const Money nova = stara + Money::fromDouble(0.50);
        const double kolicina =
            jedan(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = ? AND Sifra = ?"), {nivelisan, sifra}).toDouble();
        QVERIFY2(!stara.isZero() && kolicina > 0, qPrintable(stanje(nivelisan).join(u'|')));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO %1 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol) VALUES "
                                      "(1, ?, 'N-1', ?, ?, 0, 0)")
                           .arg(nivel + u'0'),
                       {vrsta, dan(), nivelisan}));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, KCena, Cena, Iznos, Tarifa, Stopa) "
                                      "VALUES (1, 1, ?, ?, ?, ?, ?, 'P1', 21)")
                           .arg(nivel),
                       {sifra, kolicina, QVariant::fromValue(stara), QVariant::fromValue(nova),
                        QVariant::fromValue((nova - stara).multipliedBy(kolicina, 2))}));
        {
            goods::clsRobno robno;
            robno.setKonekcija(&c());
            const qint32 protokol = robno.KnjiziNivel(1, vrsta, nivel);
            QVERIFY2(protokol > 0, qPrintable(m_s->poruke.texts().join(u'|')));
            auto kontir = app::Kontir::napravi();
            QVERIFY(kontir);
            kontir->setKonekcija(&c());
            const app::KontirIshod i =
                kontir->KnjiziNiv(protokol, vrsta, MojModul::NzIznos(jedan(QStringLiteral("SELECT SUM(Iznos) FROM %1 "
                                                                                          "WHERE Broj = 1")
                                                                               .arg(nivel))),
                                  dan(), nivelisan, QStringLiteral("N-1"));
            QVERIFY2(i.proknjizeno(), qPrintable(i.tekst));
        }
        r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("levelled: ") + r.join(QStringLiteral("; "))));
        knjigeObjekata({posiljalac, primalac}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(QStringLiteral("levelled: ") + neslozni.join(QStringLiteral("; "))));

        m_s->poruke.clear();
        costing::BrisanjeKalkulacije brisanje(c(), tabela(promena), promena);
        const qint32 storno = brisanje.StornirajKalkulaciju(broj);
        QVERIFY2(storno > 0, qPrintable(m_s->poruke.texts().join(u'/')));
        auto ks = motor(promena, storno, objekat, izObjekta);
        QVERIFY(ks);
        QVERIFY(knjizi(*ks, promena, storno, izProdavnice));
        r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("storno: ") + r.join(QStringLiteral("; "))));
        knjigeObjekata({posiljalac, primalac}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(QStringLiteral("storno: ") + neslozni.join(QStringLiteral("; "))));
        QCOMPARE(stanje(drugaStrana), prijeDruge);
        // The levelled location holds what it held, at the levelled price.
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Zalihe) FROM Stanje WHERE Objekat = ? AND Sifra = ?"),
                             {nivelisan, sifra})),
                 kolicinaPrije);
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Vrednost) FROM Stanje WHERE Objekat = ? AND Sifra = ?"),
                             {nivelisan, sifra})),
                 novac(QVariant::fromValue(nova.multipliedBy(kolicinaPrije.toDouble(), 2))));
        // Nothing of the item held besides, every account is back where it
        // stood before the transfer, to the cent: the levelling's part went
        // off with the goods it lay on, stock, margin and the VAT in the
        // price alike.
        if (prazan)
            QVERIFY2(salda() == saldaPrije,
                     qPrintable(salda().join(u'|') + QStringLiteral(" <> ") + saldaPrije.join(u'|')));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Stanje WHERE round_he(COALESCE(Zalihe, 0), 4) = 0 AND "
                                      "round_he(COALESCE(Vrednost, 0), 2) <> 0"))
                     .toInt(),
                 0);
    }

    // A transfer out of a warehouse whose average purchase price has more
    // decimals than a price shows (a receipt at another price between),
    // and its storno: the storno's own lines move the goods at the purchase
    // price its original and its pair moved them at, so both warehouses'
    // purchase values come back to the cent and agree with their accounts.
    void stornoAtItsOriginalsPurchasePrice_data()
    {
        QTest::addColumn<int>("promena");
        QTest::newRow("127") << 127;
        QTest::newRow("130") << 130;
    }
    void stornoAtItsOriginalsPurchasePrice()
    {
        QFETCH(int, promena);
        // 03 then holds Ulje at (20 × 2,20 + 40 × 2,15) / 60 = 2,1667.
        QVERIFY(prijem(41, 125, QStringLiteral("03"), {{2, 40, 0}}, 2.15));
        const auto nabavna = [this](const QString& o) {
            return QStringList{novac(jedan(QStringLiteral("SELECT SUM(NabavnaVrednost) FROM Stanje WHERE Objekat = ?"), {o})),
                               novac(jedan(QStringLiteral("SELECT SUM(Vrednost) FROM Stanje WHERE Objekat = ?"), {o}))};
        };
        const QStringList prije03 = nabavna(QStringLiteral("03")), prije05 = nabavna(QStringLiteral("05"));
        const int broj = 20;
        auto k = motor(promena, broj, QStringLiteral("05"), QStringLiteral("03"));
        QVERIFY(k);
        QVERIFY(zaglavlje(promena, broj, QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("PR-1")));
        QVERIFY(stavke(*k, promena, broj, {{2, 5, 0}}));
        QVERIFY(knjizi(*k, promena, broj, false));
        m_s->poruke.clear();
        costing::BrisanjeKalkulacije brisanje(c(), tabela(promena), promena);
        const qint32 storno = brisanje.StornirajKalkulaciju(broj);
        QVERIFY2(storno > 0, qPrintable(m_s->poruke.texts().join(u'/')));
        auto ks = motor(promena, storno, QStringLiteral("05"), QStringLiteral("03"));
        QVERIFY(ks);
        QVERIFY(knjizi(*ks, promena, storno, false));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT NabCena FROM Kalk WHERE Broj = ?"), {storno})),
                 novac(jedan(QStringLiteral("SELECT NabCena FROM Kalk WHERE Broj = ?"), {broj})));
        QCOMPARE(jedan(QStringLiteral("SELECT round_he(NabCena, 4) FROM Kalk WHERE Broj = ?"), {storno}).toString(),
                 jedan(QStringLiteral("SELECT round_he(NabCena, 4) FROM Kalk WHERE Broj = ?"), {broj}).toString());
        const QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(r.join(QStringLiteral("; "))));
        QStringList neslozni;
        knjigeObjekata({QStringLiteral("03"), QStringLiteral("05")}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(neslozni.join(QStringLiteral("; "))));
        QCOMPARE(nabavna(QStringLiteral("03")), prije03);
        QCOMPARE(nabavna(QStringLiteral("05")), prije05);
    }

    // A transfer and its storno posted, then the original posted again (its
    // pair rebuilt) and the storno posted again: after each repost both
    // locations stand where they stood before the original, every item's
    // quantity, purchase value and value to the cent, with a receipt into
    // the sending location between them or not, and the books agree.
    void originalPostedAgainAfterItsStorno_data() { stornoPutsBothLocationsBack_data(); }
    void originalPostedAgainAfterItsStorno()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, izObjekta);
        QFETCH(int, znak);
        QFETCH(bool, prijemIzmedju);
        const auto stanje = [this](const QString& o, int prijemBroj = 0, int prijemPromena = 0) {
            QStringList out;
            QSqlQuery q;
            if (!c().select(q,
                            QStringLiteral("SELECT s.Sifra, COALESCE(s.Zalihe, 0) - COALESCE(p.Kol, 0), "
                                           "COALESCE(s.NabavnaVrednost, 0) - COALESCE(p.Nab, 0), COALESCE(s.Vrednost, 0) "
                                           "- COALESCE(p.Vr, 0) FROM Stanje s LEFT JOIN (SELECT l.Sifra, SUM(l.Ulaz) AS Kol, "
                                           "SUM(l.Ulaz * l.NabCena) AS Nab, SUM(l.Ulaz * l.Cena) AS Vr FROM RobnoStavke l "
                                           "JOIN Robno r ON r.Protokol = l.Protokol WHERE r.Broj = ? AND r.Promena = ? "
                                           "GROUP BY l.Sifra) p ON p.Sifra = s.Sifra WHERE s.Objekat = ? ORDER BY s.Sifra"),
                            {prijemBroj, prijemPromena, o}))
                return QStringList{c().lastErrorText()};
            while (q.next())
                out << QStringLiteral("%1: %2 kom, nabavna %3, vrednost %4")
                           .arg(q.value(0).toString(), novac(q.value(1)), novac(q.value(2)), novac(q.value(3)));
            return out;
        };
        const QStringList prije = stanje(objekat), prijeIz = stanje(izObjekta);
        master::Objekat drugi(&c());
        drugi.setObjekat(izObjekta);
        const bool izProdavnice = drugi.Tip() == 3 && (promena == 110 || promena == 130);
        const int broj = 20;
        auto k = motor(promena, broj, objekat, izObjekta);
        QVERIFY(k);
        QVERIFY(zaglavlje(promena, broj, objekat, izObjekta, QStringLiteral("PR-1")));
        QVERIFY(stavke(*k, promena, broj, {{1, 3.0 * znak, 0}, {2, 4.0 * znak, 0}}));
        QVERIFY(knjizi(*k, promena, broj, izProdavnice));
        const int prijemBroj = prijemIzmedju ? 30 : 0, prijemPromena = drugi.Tip() == 3 ? 105 : 125;
        if (prijemIzmedju)
            QVERIFY(prijem(prijemBroj, prijemPromena, izObjekta, {{1, 40, 0}}, 3.00));
        m_s->poruke.clear();
        costing::BrisanjeKalkulacije brisanje(c(), tabela(promena), promena);
        const qint32 storno = brisanje.StornirajKalkulaciju(broj);
        QVERIFY2(storno > 0, qPrintable(m_s->poruke.texts().join(u'/')));
        auto ks = motor(promena, storno, objekat, izObjekta);
        QVERIFY(ks);
        QVERIFY(knjizi(*ks, promena, storno, izProdavnice));
        QCOMPARE(stanje(objekat), prije);
        QCOMPARE(stanje(izObjekta, prijemBroj, prijemPromena), prijeIz);

        // "Knjiži" again on each, "Ne" to the prices being the latest.
        for (const auto& [motorDok, dok, ime] : {std::tuple{k.get(), qint32(broj), "original"},
                                                 std::tuple{ks.get(), storno, "storno"}}) {
            m_s->poruke.answer(MsgNo);
            QVERIFY2(knjizi(*motorDok, promena, dok, izProdavnice), ime);
            const QStringList r = razlike();
            QVERIFY2(r.isEmpty(), qPrintable(QLatin1String(ime) + QStringLiteral(" posted again: ")
                                             + r.join(QStringLiteral("; "))));
            QCOMPARE(stanje(objekat), prije);
            QCOMPARE(stanje(izObjekta, prijemBroj, prijemPromena), prijeIz);
        }
    }

    // A delivery note out of a warehouse into a shop (207), typed in the
    // goods document form: its lines written straight into the goods
    // ledger at the warehouse's prices, the stock rebuilt as the lines are
    // closed, "Knjiži" posting it to the ledger; then changed and posted
    // again, and deleted after posting as the form deletes it.
    void deliveryNotePostedChangedAndDeleted_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("magacin");
        QTest::addColumn<QString>("prodavnica");
        QTest::newRow("207 warehouse -> shop") << 207 << QStringLiteral("01") << QStringLiteral("02");
        QTest::newRow("207 purchase-price warehouse -> shop") << 207 << QStringLiteral("03") << QStringLiteral("04");
        QTest::newRow("227 warehouse -> purchase-price warehouse") << 227 << QStringLiteral("01") << QStringLiteral("03");
    }
    void deliveryNotePostedChangedAndDeleted()
    {
        QFETCH(int, promena);
        QFETCH(QString, magacin);
        QFETCH(QString, prodavnica);
        const int protokol = jedan(QStringLiteral("SELECT COALESCE(MAX(Protokol), 0) + 100 FROM Robno")).toInt();
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, U_Objekat, Dokument, Datum, "
                                      "Partner, BrFakture, Dospece, Iznos, IznosPDV, Knjizeno) VALUES (?, ?, ?, ?, ?, "
                                      "'OT-1', ?, '000001', 'OT-1', ?, 0, 0, 0)"),
                       {protokol, protokol, promena, magacin, prodavnica, dan(), dan()}));
        // The lines at the warehouse's own stock price (its purchase price
        // where it keeps its stock at purchase prices) and average purchase price.
        int rb = 0;
        for (const auto& [sifra, kolicina] : {std::pair{1, 3.0}, std::pair{2, 4.0}})
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                          "ProdCena, NabCena, Stopa, Tarifa, Porez) SELECT ?, ?, s.Objekat, s.Sifra, 0, ?, "
                                          "CASE WHEN o.TipCene = 1 THEN round_he(s.NabavnaVrednost / s.Zalihe, 4) ELSE "
                                          "s.Cena END, s.Cena, round_he(s.NabavnaVrednost / s.Zalihe, 4), 21, 'P1', 0 "
                                          "FROM Stanje s JOIN Objekat o ON o.Objekat = s.Objekat WHERE s.Objekat = ? AND "
                                          "s.Sifra = ?"),
                           {protokol, ++rb, kolicina, magacin, sifra}));
        goods::clsRobno robno;
        robno.setKonekcija(&c());
        robno.setObjekat(magacin);
        std::unique_ptr<app::Kontir> kontir = app::Kontir::napravi();
        QVERIFY(kontir);
        kontir->setKonekcija(&c());
        auto knjizi = [&]() {
            if (!robno.AzurirajLager(protokol, false))
                return false;
            const app::KontirIshod i = kontir->Knjizi(protokol, promena, dan(), magacin, QStringLiteral("000001"),
                                                      QStringLiteral("OT-1"), dan(), prodavnica, QStringLiteral("OT-1"),
                                                      Money(), Money(), QString(), Money());
            if (!i.proknjizeno())
                qWarning("%s", qPrintable(i.tekst));
            return i.proknjizeno();
        };
        const QString stanje = QStringLiteral("SELECT COALESCE(SUM(Zalihe), 0) FROM Stanje WHERE Objekat = ? AND Sifra = 1");
        QVERIFY(knjizi());
        QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("posted: ") + r.join(QStringLiteral("; "))));
        QCOMPARE(jedan(stanje, {magacin}).toDouble(), 17.0);

        QVERIFY(izvrsi(QStringLiteral("UPDATE RobnoStavke SET Izlaz = 2 WHERE Protokol = ? AND RedBroj = 1"), {protokol}));
        QVERIFY(knjizi());
        r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("posted again: ") + r.join(QStringLiteral("; "))));
        QCOMPARE(jedan(stanje, {magacin}).toDouble(), 18.0);

        QVERIFY(robno.BrisiStanje(protokol, false));
        r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("deleted: ") + r.join(QStringLiteral("; "))));
        QCOMPARE(jedan(stanje, {magacin}).toDouble(), 20.0);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {protokol}).toInt(), 0);
    }

    // A book whose costings predate the storno's link: a transfer's storno
    // is written and posted as before (the goods put back at the sending
    // location's average), the books check reads it, and the upgrade of
    // the book gives both header tables the link, 0 for the costings there.
    void stornoInABookWithoutTheLink()
    {
        for (const char* t : {"KalkMP0", "Kalk0"})
            QVERIFY(izvrsi(QStringLiteral("ALTER TABLE %1 DROP COLUMN StorniraProtokol").arg(QLatin1String(t))));
        const QString stanje = QStringLiteral("SELECT COALESCE(NabavnaVrednost, 0) FROM Stanje WHERE Objekat = '01' AND Sifra = 1");
        const QString prije = novac(jedan(stanje));
        auto k = motor(107, 20, QStringLiteral("02"), QStringLiteral("01"));
        QVERIFY(k);
        QVERIFY(zaglavlje(107, 20, QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("PR-1")));
        QVERIFY(stavke(*k, 107, 20, {{1, 3, 0}}));
        QVERIFY(knjizi(*k, 107, 20, false));
        m_s->poruke.clear();
        costing::BrisanjeKalkulacije brisanje(c(), tabela(107), 107);
        const qint32 storno = brisanje.StornirajKalkulaciju(20);
        QVERIFY2(storno > 0, qPrintable(m_s->poruke.texts().join(u'/')));
        auto ks = motor(107, storno, QStringLiteral("02"), QStringLiteral("01"));
        QVERIFY(ks);
        QVERIFY(knjizi(*ks, 107, storno, false));
        const QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(r.join(QStringLiteral("; "))));
        QCOMPARE(novac(jedan(stanje)), prije);

        QString zasto;
        QVERIFY2(costing::DodajVezuStorna(c(), &zasto), qPrintable(zasto));
        QVERIFY2(costing::DodajVezuStorna(c(), &zasto), qPrintable(zasto));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM KalkMP0 WHERE StorniraProtokol = 0")).toInt(),
                 jedan(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")).toInt());
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Kalk0 WHERE StorniraProtokol = 0")).toInt(),
                 jedan(QStringLiteral("SELECT COUNT(*) FROM Kalk0")).toInt());
    }

    // A shop's transfer into a warehouse kept at selling prices and its
    // storno: the paired halves bring the goods in and take them out at
    // the same price (the transfer's), so they leave the warehouse's margin
    // as it was; a write-off typed in the goods documents at the warehouse
    // afterwards (a goods document on the same margin account) finds that
    // account and its goods agreeing, with the transfer's halves posted in
    // its own order or apart.
    void pairedHalfsMarginStaysWithItsTransfer_data()
    {
        QTest::addColumn<bool>("odvojeno");
        QTest::newRow("one order") << false;
        QTest::newRow("orders apart") << true;
    }
    void pairedHalfsMarginStaysWithItsTransfer()
    {
        QFETCH(bool, odvojeno);
        app::opcije().KnjiziPrenoseOdvojeno = odvojeno;
        auto k = motor(111, 20, QStringLiteral("02"), QStringLiteral("01"));
        QVERIFY(k);
        QVERIFY(zaglavlje(111, 20, QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("PR-1")));
        QVERIFY(stavke(*k, 111, 20, {{1, -3, 0}, {2, -5, 0}}));
        QVERIFY(knjizi(*k, 111, 20, false));
        m_s->poruke.clear();
        costing::BrisanjeKalkulacije brisanje(c(), tabela(111), 111);
        const qint32 storno = brisanje.StornirajKalkulaciju(20);
        QVERIFY2(storno > 0, qPrintable(m_s->poruke.texts().join(u'/')));
        auto ks = motor(111, storno, QStringLiteral("02"), QStringLiteral("01"));
        QVERIFY(ks);
        QVERIFY(knjizi(*ks, 111, storno, false));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(round_he(s.Ulaz * (s.Cena - s.NabCena), 4)) FROM RobnoStavke s "
                                            "JOIN Robno r ON r.Protokol = s.Protokol WHERE r.Promena = 131 AND "
                                            "s.Objekat = '01'"))),
                 QStringLiteral("0.00"));
        QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("transfer and storno: ") + r.join(QStringLiteral("; "))));

        QVERIFY(postaviTrosakOtpisa(QStringLiteral("01")));
        const int protokol = jedan(QStringLiteral("SELECT COALESCE(MAX(Protokol), 0) + 100 FROM Robno")).toInt();
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                                      "Dospece, Iznos, IznosPDV, Knjizeno) VALUES (?, ?, 128, '01', 'OV-1', ?, '000001', ?, "
                                      "0, 0, 0)"),
                       {protokol, protokol, dan(), dan()}));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                      "ProdCena, NabCena, Stopa, Tarifa, Porez) SELECT ?, 1, s.Objekat, s.Sifra, -1, 0, "
                                      "s.Cena, s.Cena, round_he(s.NabavnaVrednost / s.Zalihe, 4), 21, 'P1', 0 FROM Stanje s "
                                      "WHERE s.Objekat = '01' AND s.Sifra = 2"),
                       {protokol}));
        goods::clsRobno robno;
        robno.setKonekcija(&c());
        robno.setObjekat(QStringLiteral("01"));
        QVERIFY(robno.AzurirajLager(protokol, false));
        std::unique_ptr<app::Kontir> kontir = app::Kontir::napravi();
        QVERIFY(kontir);
        kontir->setKonekcija(&c());
        const app::KontirIshod i = kontir->Knjizi(protokol, 128, dan(), QStringLiteral("01"), QStringLiteral("000001"),
                                                  QStringLiteral("OV-1"), dan(), QString(), QStringLiteral("OV-1"), Money(),
                                                  Money(), QString(), Money());
        QVERIFY2(i.proknjizeno(), qPrintable(i.tekst));
        QVERIFY(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {protokol}).toInt() > 0);
        r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("write-off: ") + r.join(QStringLiteral("; "))));
    }

    // A transfer out of a warehouse moves its goods at the sending
    // location's purchase price, whatever price was typed or proposed: one
    // kept at selling prices gives them at its own selling price, so its
    // stock stays its quantity times its price, its stock account its
    // stock's value and its margin account its stock's margin, and the
    // receiving location takes them at the purchase value the sender gave
    // up; one kept at purchase prices gives them at its purchase price.
    // Each location's stock, its lager list and its accounts agree after
    // the transfer (its halves in one order or apart) and after its storno,
    // which puts all back.
    void transferOutAtTheSendersOwnPrice_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("izObjekta");
        QTest::addColumn<double>("cena");
        QTest::addColumn<bool>("odvojeno");
        const QList<std::tuple<const char*, int, const char*, const char*, double>> slucajevi{
            {"127 selling-price warehouse -> purchase-price warehouse, at its average", 127, "03", "01", 2.00},
            {"127 selling-price warehouse -> purchase-price warehouse, typed lower", 127, "03", "01", 1.80},
            {"127 selling-price warehouse -> purchase-price warehouse, as proposed", 127, "03", "01", 0},
            {"107 selling-price warehouse -> shop, at its average", 107, "02", "01", 2.00},
            {"107 selling-price warehouse -> shop, typed lower", 107, "02", "01", 1.80},
            {"127 purchase-price warehouse -> warehouse, typed lower", 127, "01", "03", 2.00},
        };
        for (const auto& [ime, promena, objekat, izObjekta, cena] : slucajevi)
            for (bool odvojeno : {false, true})
                QTest::newRow(qPrintable(QLatin1String(ime) + (odvojeno ? QStringLiteral(", orders apart") : QString())))
                    << promena << QString::fromLatin1(objekat) << QString::fromLatin1(izObjekta) << cena << odvojeno;
    }
    void transferOutAtTheSendersOwnPrice()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, izObjekta);
        QFETCH(double, cena);
        QFETCH(bool, odvojeno);
        app::opcije().KnjiziPrenoseOdvojeno = odvojeno;
        QStringList neslozni;
        const QStringList prije = knjigeObjekata({izObjekta, objekat}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(neslozni.join(QStringLiteral("; "))));
        const QString nabavnaPosiljaoca = novac(jedan(QStringLiteral("SELECT SUM(NabavnaVrednost) FROM Stanje WHERE "
                                                                     "Objekat = ?"),
                                                      {izObjekta}));

        const int broj = 20;
        auto k = motor(promena, broj, objekat, izObjekta);
        QVERIFY(k);
        QVERIFY(zaglavlje(promena, broj, objekat, izObjekta, QStringLiteral("PR-1")));
        QVERIFY(stavke(*k, promena, broj, {{1, 3, 0}, {2, 5, 0}}));
        if (cena != 0) {
            QVERIFY(izvrsi(QStringLiteral("UPDATE %1 SET FakCena = ? WHERE Broj = ?").arg(tabela(promena)), {cena, broj}));
            QVERIFY(k->setBroj(broj) && k->UpdateAll(true));
        }
        QVERIFY(knjizi(*k, promena, broj, false));
        QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("posted: ") + r.join(QStringLiteral("; "))));
        const QStringList posle = knjigeObjekata({izObjekta, objekat}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(neslozni.join(QStringLiteral("; "))));
        QVERIFY(posle != prije);
        // The purchase value the sender gave up is what the receiver took.
        const Money dato = MojModul::NzIznos(jedan(QStringLiteral("SELECT SUM(NabavnaVrednost) FROM Stanje WHERE Objekat = ?"),
                                                   {izObjekta}))
                           - MojModul::NzIznos(QVariant(nabavnaPosiljaoca));
        const Money primljeno = MojModul::NzIznos(jedan(QStringLiteral("SELECT SUM(round_he(s.Ulaz * s.NabCena, 4)) FROM "
                                                                       "RobnoStavke s JOIN Robno r ON r.Protokol = s.Protokol "
                                                                       "JOIN %1 h ON h.Protokol = r.Protokol WHERE h.Broj = ? "
                                                                       "AND r.Objekat = ?")
                                                            .arg(tabela(promena) + u'0'),
                                                        {broj, objekat}));
        QCOMPARE(novac(QVariant::fromValue(-dato)), novac(QVariant::fromValue(primljeno)));

        m_s->poruke.clear();
        costing::BrisanjeKalkulacije brisanje(c(), tabela(promena), promena);
        const qint32 storno = brisanje.StornirajKalkulaciju(broj);
        QVERIFY2(storno > 0, qPrintable(m_s->poruke.texts().join(u'/')));
        auto ks = motor(promena, storno, objekat, izObjekta);
        QVERIFY(ks);
        QVERIFY(knjizi(*ks, promena, storno, false));
        r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("storno: ") + r.join(QStringLiteral("; "))));
        QCOMPARE(knjigeObjekata({izObjekta, objekat}, &neslozni), prije);
    }

    // A transfer into a warehouse kept at selling prices (01: 3.00 for
    // both items) that holds the item already brings it in at the price
    // the warehouse keeps it at, whatever the sender's (05: 3.15, 03:
    // 3.30) or a price typed over it: otherwise what the warehouse held
    // would be repriced with no levelling, its lager list parting from its
    // stock and its ledger.  One kept at purchase prices (03: its stock at
    // its purchase value, 3.30 the price it sells at) keeps its own selling
    // price, not the sender's (01: 3.00); a price typed there is its new
    // selling price, which moves none of its books.  An item the receiver
    // holds none of comes in at the sender's price.  Each location's stock,
    // its lager list, its stock account and its margin account agree after
    // the transfer (its halves in one order or apart) and after its storno,
    // which puts all back.
    void transferIntoAWarehouseKeepsItsPrice_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("izObjekta");
        QTest::addColumn<double>("otkucana");
        QTest::addColumn<QString>("cenaPrijema");  // the line's, and the receiver's after it, of items 1 and 2
        QTest::addColumn<bool>("odvojeno");
        const QList<std::tuple<const char*, int, const char*, const char*, double, const char*>> slucajevi{
            {"127 from a selling-price warehouse, as proposed", 127, "01", "05", 0, "3.00"},
            {"127 from a selling-price warehouse, a price typed", 127, "01", "05", 3.50, "3.00"},
            {"127 from a purchase-price warehouse, as proposed", 127, "01", "03", 0, "3.00"},
            {"130 from a selling-price warehouse, as proposed", 130, "01", "05", 0, "3.00"},
            {"127 into a purchase-price warehouse, as proposed", 127, "03", "01", 0, "3.30"},
            {"127 into a purchase-price warehouse, a price typed", 127, "03", "01", 3.50, "3.50"},
            {"130 into a purchase-price warehouse, as proposed", 130, "03", "05", 0, "3.30"},
        };
        for (const auto& [ime, promena, objekat, izObjekta, otkucana, cenaPrijema] : slucajevi)
            for (bool odvojeno : {false, true})
                QTest::newRow(qPrintable(QLatin1String(ime) + (odvojeno ? QStringLiteral(", orders apart") : QString())))
                    << promena << QString::fromLatin1(objekat) << QString::fromLatin1(izObjekta) << otkucana
                    << QString::fromLatin1(cenaPrijema) << odvojeno;
    }
    void transferIntoAWarehouseKeepsItsPrice()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, izObjekta);
        QFETCH(double, otkucana);
        QFETCH(QString, cenaPrijema);
        QFETCH(bool, odvojeno);
        app::opcije().KnjiziPrenoseOdvojeno = odvojeno;
        // Item 3 only the sender holds.
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                                      "FakCena, JM) VALUES (3, '000003', 'Secer', 0, 'P1', 0, 0, 0, 'KOM')")));
        master::oslobodiCArtikal();
        QVERIFY(prijem(6, 125, izObjekta, {{3, 40, 0}}, 1.00));
        const QString cenaSvoja = QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = ? AND Sifra = ?");
        const QString cenaPosiljaoca = novac(jedan(cenaSvoja, {izObjekta, 3}));
        const QString svoja = novac(jedan(cenaSvoja, {objekat, 1}));
        QVERIFY(svoja != novac(jedan(cenaSvoja, {izObjekta, 1})));
        QStringList neslozni;
        const QStringList prije = knjigeObjekata({izObjekta, objekat}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(neslozni.join(QStringLiteral("; "))));

        const int broj = 20;
        auto k = motor(promena, broj, objekat, izObjekta);
        QVERIFY(k);
        QVERIFY(zaglavlje(promena, broj, objekat, izObjekta, QStringLiteral("PR-1")));
        QVERIFY(stavke(*k, promena, broj, {{1, 3, 0}, {2, 5, 0}, {3, 4, 0}}));
        if (otkucana != 0) {
            QVERIFY(izvrsi(QStringLiteral("UPDATE Kalk SET Cena = ? WHERE Broj = ?"), {otkucana, broj}));
            QVERIFY(k->setBroj(broj) && k->UpdateAll(true));
        }
        const QString cenaReda = QStringLiteral("SELECT Cena FROM Kalk WHERE Broj = ? AND Sifra = ?");
        QCOMPARE(novac(jedan(cenaReda, {broj, 1})), cenaPrijema);
        QCOMPARE(novac(jedan(cenaReda, {broj, 2})), cenaPrijema);
        QCOMPARE(novac(jedan(cenaReda, {broj, 3})),
                 otkucana != 0 ? novac(QVariant(otkucana)) : cenaPosiljaoca);
        QVERIFY(knjizi(*k, promena, broj, false));
        QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("posted: ") + r.join(QStringLiteral("; "))));
        QCOMPARE(novac(jedan(cenaSvoja, {objekat, 1})), cenaPrijema);
        QCOMPARE(novac(jedan(cenaSvoja, {objekat, 3})), otkucana != 0 ? novac(QVariant(otkucana)) : cenaPosiljaoca);
        const QStringList posle = knjigeObjekata({izObjekta, objekat}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(neslozni.join(QStringLiteral("; "))));
        QVERIFY(posle != prije);

        m_s->poruke.clear();
        costing::BrisanjeKalkulacije brisanje(c(), tabela(promena), promena);
        const qint32 storno = brisanje.StornirajKalkulaciju(broj);
        QVERIFY2(storno > 0, qPrintable(m_s->poruke.texts().join(u'/')));
        auto ks = motor(promena, storno, objekat, izObjekta);
        QVERIFY(ks);
        QVERIFY(knjizi(*ks, promena, storno, false));
        r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("storno: ") + r.join(QStringLiteral("; "))));
        QStringList poStornu = knjigeObjekata({izObjekta, objekat}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(neslozni.join(QStringLiteral("; "))));
        QCOMPARE(poStornu, prije);
    }

    // Every transfer type whose goods leave a warehouse, as the book keeps
    // the types, takes the goods in at the purchase price they leave the
    // warehouse at (its average as its stock stands), never at its selling
    // price: a warehouse kept at selling prices would otherwise hand its
    // margin over as the receiver's purchase value.  After the transfer,
    // after it is posted again and after its storno each location's stock,
    // its lager list and its stock account agree, and a warehouse kept at
    // selling prices keeps its stock margin on its margin account.  The
    // discount shop's costing (106) moves no stock of its own in the book's
    // type table: its line takes the same price and its posting is refused.
    void transferOutOfAWarehouseAtItsPurchasePrice_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("izObjekta");
        QTest::addColumn<int>("znak");
        QTest::addColumn<bool>("odvojeno");
        const QList<std::tuple<const char*, int, const char*, const char*, int>> slucajevi{
            {"106 selling-price warehouse -> shop", 106, "02", "01", 1},
            {"107 selling-price warehouse -> shop", 107, "02", "01", 1},
            {"107 purchase-price warehouse -> shop", 107, "02", "03", 1},
            {"110 selling-price warehouse -> shop", 110, "02", "01", 1},
            {"110 second selling-price warehouse -> shop", 110, "04", "05", 1},
            {"110 purchase-price warehouse -> shop", 110, "02", "03", 1},
            {"127 selling-price warehouse -> purchase-price warehouse", 127, "03", "01", 1},
            {"127 purchase-price warehouse -> selling-price warehouse", 127, "05", "03", 1},
            {"130 selling-price warehouse -> purchase-price warehouse", 130, "03", "01", 1},
            {"130 purchase-price warehouse -> selling-price warehouse", 130, "05", "03", 1},
            // The negative input at the sending warehouse itself, its
            // receiver in "U Objekat".
            {"137 selling-price warehouse -> purchase-price warehouse", 137, "01", "03", -1},
            {"137 purchase-price warehouse -> selling-price warehouse", 137, "03", "05", -1},
        };
        for (const auto& [ime, promena, objekat, izObjekta, znak] : slucajevi)
            for (bool odvojeno : {false, true})
                QTest::newRow(qPrintable(QLatin1String(ime) + (odvojeno ? QStringLiteral(", orders apart") : QString())))
                    << promena << QString::fromLatin1(objekat) << QString::fromLatin1(izObjekta) << znak << odvojeno;
    }
    void transferOutOfAWarehouseAtItsPurchasePrice()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, izObjekta);
        QFETCH(int, znak);
        QFETCH(bool, odvojeno);
        app::opcije().KnjiziPrenoseOdvojeno = odvojeno;
        // The sending warehouse: the other location, or for 137 its own.
        const QString posiljalac = znak < 0 ? objekat : izObjekta, primalac = znak < 0 ? izObjekta : objekat;
        // The sender names its own transfer (write-off expense) account, as
        // the demo's warehouse does: whatever account a transfer passes
        // through nets to nothing once both sides are posted.
        QVERIFY(postaviTrosakOtpisa(posiljalac));
        master::Objekat oPosiljaoca(&c());
        oPosiljaoca.setObjekat(posiljalac);
        const auto prolazna = [&]() {
            return QStringList{novac(jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Konto = ?"),
                                           {oPosiljaoca.Konto9})),
                               novac(jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Konto = ?"),
                                           {app::Kontir::prelazniKonto(oPosiljaoca.KontoObj)}))};
        };
        const QStringList prolaznePrije = prolazna();
        QStringList neslozni;
        const QStringList prije = knjigeObjekata({posiljalac, primalac}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(neslozni.join(QStringLiteral("; "))));
        const auto prosek = [&](int sifra) {
            return novac(jedan(QStringLiteral("SELECT round_he(NabavnaVrednost / Zalihe, 4) FROM Stanje WHERE Objekat = ? "
                                              "AND Sifra = ?"),
                               {posiljalac, sifra}));
        };
        const QString prosek1 = prosek(1), prosek2 = prosek(2);

        const int broj = 20;
        auto k = motor(promena, broj, objekat, izObjekta);
        QVERIFY(k);
        QVERIFY(zaglavlje(promena, broj, objekat, izObjekta, QStringLiteral("PR-1")));
        QVERIFY(stavke(*k, promena, broj, {{1, 3.0 * znak, 0}, {2, 5.0 * znak, 0}}));
        const QString nabavna = QStringLiteral("SELECT NabCena FROM %1 WHERE Broj = ? AND Sifra = ?").arg(tabela(promena));
        QCOMPARE(novac(jedan(nabavna, {broj, 1})), prosek1);
        QCOMPARE(novac(jedan(nabavna, {broj, 2})), prosek2);
        if (promena == 106) {
            QVERIFY(!knjizi(*k, promena, broj, false));
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 106")).toInt(), 0);
            QCOMPARE(knjigeObjekata({posiljalac, primalac}, &neslozni), prije);
            return;
        }
        QVERIFY(knjizi(*k, promena, broj, false));
        QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("posted: ") + r.join(QStringLiteral("; "))));
        QCOMPARE(prolazna(), prolaznePrije);
        QVERIFY(knjigeObjekata({posiljalac, primalac}, &neslozni) != prije);
        QVERIFY2(neslozni.isEmpty(), qPrintable(QStringLiteral("posted: ") + neslozni.join(QStringLiteral("; "))));
        // The receiver's purchase value is what the sender gave up.
        const QString nabavnaObjekta = QStringLiteral("SELECT SUM(NabavnaVrednost) FROM Stanje WHERE Objekat = ?");
        const Money dato = MojModul::NzIznos(jedan(nabavnaObjekta, {posiljalac}));
        const Money primljeno = MojModul::NzIznos(jedan(nabavnaObjekta, {primalac}));

        // "Knjiži" again, "Ne" to the prices being the latest.
        m_s->poruke.answer(MsgNo);
        QVERIFY(knjizi(*k, promena, broj, false));
        r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("posted again: ") + r.join(QStringLiteral("; "))));
        knjigeObjekata({posiljalac, primalac}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(QStringLiteral("posted again: ") + neslozni.join(QStringLiteral("; "))));
        QCOMPARE(novac(jedan(nabavnaObjekta, {posiljalac})), novac(QVariant::fromValue(dato)));
        QCOMPARE(novac(jedan(nabavnaObjekta, {primalac})), novac(QVariant::fromValue(primljeno)));

        m_s->poruke.clear();
        costing::BrisanjeKalkulacije brisanje(c(), tabela(promena), promena);
        const qint32 storno = brisanje.StornirajKalkulaciju(broj);
        QVERIFY2(storno > 0, qPrintable(m_s->poruke.texts().join(u'/')));
        auto ks = motor(promena, storno, objekat, izObjekta);
        QVERIFY(ks);
        QVERIFY(knjizi(*ks, promena, storno, false));
        r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("storno: ") + r.join(QStringLiteral("; "))));
        QCOMPARE(knjigeObjekata({posiljalac, primalac}, &neslozni), prije);
    }

    // Every transfer costing that moves goods out of or into a warehouse
    // kept at selling prices, posted, changed and posted again, stornoed:
    // the margin check finds nothing, and names the warehouse's margin
    // when the transfer's margin line is left out.
    void marginCheckWeighsEveryTransfersMarginLine_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("izObjekta");
        QTest::addColumn<int>("znak");
        QTest::addColumn<bool>("odvojeno");
        const QList<std::tuple<const char*, int, const char*, const char*, int>> slucajevi{
            {"107 selling-price warehouse -> shop", 107, "02", "01", 1},
            {"110 selling-price warehouse -> shop", 110, "02", "01", 1},
            {"111 shop's own -> selling-price warehouse", 111, "02", "01", -1},
            {"111 selling-price warehouse takes from a shop", 111, "01", "02", 1},
            {"127 selling-price warehouse -> purchase-price warehouse", 127, "03", "01", 1},
            {"127 purchase-price warehouse -> selling-price warehouse", 127, "01", "03", 1},
            {"127 between selling-price warehouses", 127, "05", "01", 1},
            {"130 selling-price warehouse -> purchase-price warehouse", 130, "03", "01", 1},
            {"130 purchase-price warehouse -> selling-price warehouse", 130, "05", "03", 1},
            {"137 selling-price warehouse -> purchase-price warehouse", 137, "01", "03", -1},
            {"137 purchase-price warehouse -> selling-price warehouse", 137, "03", "05", -1},
        };
        for (const auto& [ime, promena, objekat, izObjekta, znak] : slucajevi)
            for (bool odvojeno : {false, true})
                QTest::newRow(qPrintable(QLatin1String(ime) + (odvojeno ? QStringLiteral(", orders apart") : QString())))
                    << promena << QString::fromLatin1(objekat) << QString::fromLatin1(izObjekta) << znak << odvojeno;
    }
    void marginCheckWeighsEveryTransfersMarginLine()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, izObjekta);
        QFETCH(int, znak);
        QFETCH(bool, odvojeno);
        app::opcije().KnjiziPrenoseOdvojeno = odvojeno;
        if (promena == 137)
            QVERIFY(izvrsi(QStringLiteral("UPDATE VrstePromena SET VrstaNaloga = (SELECT VrstaNaloga FROM VrstePromena "
                                          "WHERE Promena = 127), KFinansijsko = 1, Interni = 1 WHERE Promena = 137")));
        QStringList marzni;
        for (const QString& o : {objekat, izObjekta}) {
            master::Objekat lok(&c());
            lok.setObjekat(o);
            QVERIFY(postaviTrosakOtpisa(o));
            if (lok.TipCeneObj == 0 && lok.Tip() != 3)
                marzni << o;
        }
        QVERIFY(!marzni.isEmpty());
        // Each of them has given goods before (1 of item 2 into the second
        // shop): its margin account holds lines of the goods documents, as
        // in any book past its first transfer.
        int ranijiBroj = 60;
        for (const QString& o : std::as_const(marzni)) {
            auto raniji = motor(107, ranijiBroj, QStringLiteral("04"), o);
            QVERIFY(raniji);
            QVERIFY(zaglavlje(107, ranijiBroj, QStringLiteral("04"), o, QStringLiteral("PR-%1").arg(ranijiBroj)));
            QVERIFY(stavke(*raniji, 107, ranijiBroj, {{2, 1, 0}}));
            QVERIFY(knjizi(*raniji, 107, ranijiBroj, false));
            ++ranijiBroj;
        }
        master::Objekat drugi(&c());
        drugi.setObjekat(izObjekta);
        const bool izProdavnice = drugi.Tip() == 3 && (promena == 110 || promena == 130);
        const QString zaglavlja = tabela(promena) + u'0';
        const auto protokol = [&](int broj) {
            return jedan(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = ?").arg(zaglavlja), {broj}).toInt();
        };

        const int broj = 20;
        auto k = motor(promena, broj, objekat, izObjekta);
        QVERIFY(k);
        QVERIFY(zaglavlje(promena, broj, objekat, izObjekta, QStringLiteral("PR-1")));
        QVERIFY(stavke(*k, promena, broj, {{1, 3.0 * znak, 0}, {2, 5.0 * znak, 0}}));
        QVERIFY(knjizi(*k, promena, broj, izProdavnice));
        marzaBezLinijeSeVidi(protokol(broj), marzni, QStringLiteral("posted"));
        if (QTest::currentTestFailed())
            return;

        // The first line changed from 3 to 2 and posted again, "Ne" to the
        // prices being the latest.
        QVERIFY(izvrsi(QStringLiteral("UPDATE %1 SET Kolicina = ? WHERE Broj = ? AND RedBroj = 1").arg(tabela(promena)),
                       {2.0 * znak, broj}));
        k->setKnjizeno(false);
        QVERIFY(k->setBroj(broj) && k->UpdateAll(true));
        k->setKnjizeno(true);
        m_s->poruke.clear();
        m_s->poruke.answer(MsgNo);
        {
            costing::KnjizenjeKalkulacija run(c(), tabela(promena), *k);
            QVERIFY2(run.Knjizi({broj}, costing::KnjizenjeKalkulacija::RobnoIFinansijsko, true),
                     qPrintable(m_s->poruke.texts().join(u'/')));
        }
        QCOMPARE(jedan(QStringLiteral("SELECT COALESCE(SUM(Zalihe), 0) FROM Stanje WHERE Objekat = ? AND Sifra = 1"),
                       {izObjekta})
                     .toDouble(),
                 20.0 - 2 * znak);
        marzaBezLinijeSeVidi(protokol(broj), marzni, QStringLiteral("changed and posted again"));
        if (QTest::currentTestFailed())
            return;

        m_s->poruke.clear();
        costing::BrisanjeKalkulacije brisanje(c(), tabela(promena), promena);
        const qint32 storno = brisanje.StornirajKalkulaciju(broj);
        QVERIFY2(storno > 0, qPrintable(m_s->poruke.texts().join(u'/')));
        auto ks = motor(promena, storno, objekat, izObjekta);
        QVERIFY(ks);
        QVERIFY(knjizi(*ks, promena, storno, izProdavnice));
        marzaBezLinijeSeVidi(protokol(storno), marzni, QStringLiteral("stornoed"));
    }

    // A shop's goods taken into a warehouse kept at selling prices (111,
    // typed at the shop or at the warehouse) come in at the price the
    // warehouse keeps the item at, not at their purchase price: its whole
    // stock stays at one price, its lager list at its stock's value, and
    // what lies between that and the purchase value is on its margin
    // account; after the transfer, after it is posted again and after its
    // storno each location's stock, lager list and accounts agree.
    void shopsGoodsIntoASellingPriceWarehouseAtItsPrice_data()
    {
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("izObjekta");
        QTest::addColumn<int>("znak");
        QTest::addColumn<bool>("odvojeno");
        for (bool odvojeno : {false, true}) {
            const QString apart = odvojeno ? QStringLiteral(", orders apart") : QString();
            QTest::newRow(qPrintable(QStringLiteral("typed at the shop") + apart))
                << QStringLiteral("02") << QStringLiteral("01") << -1 << odvojeno;
            QTest::newRow(qPrintable(QStringLiteral("typed at the warehouse") + apart))
                << QStringLiteral("01") << QStringLiteral("02") << 1 << odvojeno;
        }
    }
    void shopsGoodsIntoASellingPriceWarehouseAtItsPrice()
    {
        QFETCH(QString, objekat);
        QFETCH(QString, izObjekta);
        QFETCH(int, znak);
        QFETCH(bool, odvojeno);
        app::opcije().KnjiziPrenoseOdvojeno = odvojeno;
        const QString prodavnica = QStringLiteral("02"), magacin = QStringLiteral("01");
        QStringList neslozni;
        const QStringList prije = knjigeObjekata({prodavnica, magacin}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(neslozni.join(QStringLiteral("; "))));
        const QString cena = QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = ?");
        const QString cena1 = novac(jedan(cena, {1})), cena2 = novac(jedan(cena, {2}));
        const int broj = 20;
        auto k = motor(111, broj, objekat, izObjekta);
        QVERIFY(k);
        QVERIFY(zaglavlje(111, broj, objekat, izObjekta, QStringLiteral("PR-1")));
        QVERIFY(stavke(*k, 111, broj, {{1, 3.0 * znak, 0}, {2, 5.0 * znak, 0}}));
        for (const char* korak : {"posted", "posted again"}) {
            m_s->poruke.answer(MsgNo);
            QVERIFY(knjizi(*k, 111, broj, false));
            const QStringList r = razlike();
            QVERIFY2(r.isEmpty(), qPrintable(QLatin1String(korak) + QStringLiteral(": ") + r.join(QStringLiteral("; "))));
            knjigeObjekata({prodavnica, magacin}, &neslozni);
            QVERIFY2(neslozni.isEmpty(),
                     qPrintable(QLatin1String(korak) + QStringLiteral(": ") + neslozni.join(QStringLiteral("; "))));
            QCOMPARE(novac(jedan(cena, {1})), cena1);
            QCOMPARE(novac(jedan(cena, {2})), cena2);
        }
        m_s->poruke.clear();
        costing::BrisanjeKalkulacije brisanje(c(), tabela(111), 111);
        const qint32 storno = brisanje.StornirajKalkulaciju(broj);
        QVERIFY2(storno > 0, qPrintable(m_s->poruke.texts().join(u'/')));
        auto ks = motor(111, storno, objekat, izObjekta);
        QVERIFY(ks);
        QVERIFY(knjizi(*ks, 111, storno, false));
        const QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("storno: ") + r.join(QStringLiteral("; "))));
        QCOMPARE(knjigeObjekata({prodavnica, magacin}, &neslozni), prije);
    }

    // Goods a transfer brings into a warehouse kept at selling prices that
    // has never held the item stand there at the prices they came in at:
    // its lager list (quantity at its price) reads what its stock and its
    // account carry.
    void itemNewToASellingPriceWarehouseTakesThePairsPrices_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("izObjekta");
        QTest::addColumn<int>("znak");
        QTest::newRow("111 typed at the shop") << 111 << QStringLiteral("02") << QStringLiteral("01") << -1;
        QTest::newRow("111 typed at the warehouse") << 111 << QStringLiteral("01") << QStringLiteral("02") << 1;
        QTest::newRow("137 into the warehouse") << 137 << QStringLiteral("03") << QStringLiteral("01") << -1;
    }
    void itemNewToASellingPriceWarehouseTakesThePairsPrices()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, izObjekta);
        QFETCH(int, znak);
        const QString magacin = QStringLiteral("01");
        const QString posiljalac = objekat == magacin ? izObjekta : objekat;
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                                      "FakCena, JM) VALUES (3, '000003', 'Hleb', 0, 'P1', 0, 0, 0, 'KOM')")));
        master::oslobodiCArtikal();
        master::Objekat s(&c());
        s.setObjekat(posiljalac);
        QVERIFY(prijem(40, s.Tip() == 3 ? 105 : 125, posiljalac, {{3, 40, 0}}, 0.80));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Stanje WHERE Objekat = ? AND Sifra = 3 AND Zalihe <> 0"),
                       {magacin})
                     .toInt(),
                 0);
        const int broj = 41;
        auto k = motor(promena, broj, objekat, izObjekta);
        QVERIFY(k);
        QVERIFY(zaglavlje(promena, broj, objekat, izObjekta, QStringLiteral("PR-3")));
        QVERIFY(stavke(*k, promena, broj, {{3, 3.0 * znak, 0}}));
        m_s->poruke.answer(MsgNo);
        QVERIFY(knjizi(*k, promena, broj, false));
        const QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(r.join(QStringLiteral("; "))));
        QVERIFY(jedan(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = ? AND Sifra = 3"), {magacin}).toDouble() > 0);
        QVERIFY(jedan(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = ? AND Sifra = 3"), {magacin}).toDouble() > 0);
        QStringList neslozni;
        knjigeObjekata({magacin, posiljalac}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(neslozni.join(QStringLiteral("; "))));
    }

    // Every goods output that reaches the ledger, posted out of a warehouse
    // kept at selling prices (01), takes its goods off the stock account at
    // their selling value, charges what they cost at their purchase value
    // and takes their margin off the margin account, so that the account
    // keeps the margin of the goods still in stock; out of a warehouse kept
    // at purchase prices (03) nothing touches its margin account.  The
    // types are walked as the document-type table holds them (a write-off
    // given a journal kind among them); the till's own types sell from
    // shops, through the till's posting.
    void everyOutputTakesItsMarginOff_data()
    {
        QTest::addColumn<QString>("objekat");
        QTest::newRow("warehouse kept at selling prices") << QStringLiteral("01");
        QTest::newRow("warehouse kept at purchase prices") << QStringLiteral("03");
    }
    void everyOutputTakesItsMarginOff()
    {
        QFETCH(QString, objekat);
        QVERIFY(izvrsi(QStringLiteral("UPDATE VrstePromena SET VrstaNaloga = 26, KFinansijsko = 1, KnjigaPDV = 1 WHERE Promena = 501")));
        QVERIFY(postaviTrosakOtpisa(objekat));
        QList<int> vrste;
        {
            QSqlQuery q;
            QVERIFY(c().select(q, QStringLiteral("SELECT Promena FROM VrstePromena WHERE UI = 'I' AND COALESCE(KFinansijsko, "
                                                 "0) <> 0 AND COALESCE(VrstaNaloga, 0) <> 0 AND COALESCE(Zalihe, 1) = 1 AND "
                                                 "Promena NOT IN (205, 206) ORDER BY Promena")));
            while (q.next())
                vrste << q.value(0).toInt();
        }
        QVERIFY(vrste.contains(225) && vrste.contains(232) && vrste.contains(227) && vrste.contains(501));
        master::Objekat o(&c());
        o.setObjekat(objekat);
        QStringList neslozni;
        int rb = 0;
        for (int vrsta : vrste) {
            const QString ime = QString::number(vrsta);
            const int protokol = jedan(QStringLiteral("SELECT COALESCE(MAX(Protokol), 0) + 100 FROM Robno")).toInt();
            // 207 and 227 go to another location, on their way there.
            const QString drugi = vrsta == 207 || vrsta == 227 ? QStringLiteral("02") : QString();
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, U_Objekat, Dokument, "
                                          "Datum, Partner, BrFakture, Dospece, Iznos, IznosPDV, Knjizeno) VALUES (?, ?, "
                                          "?, ?, ?, ?, ?, '000001', ?, ?, 0, 0, 0)"),
                           {protokol, protokol, vrsta, objekat, drugi.isEmpty() ? QVariant() : QVariant(drugi),
                            QStringLiteral("I-") + ime, dan(), QStringLiteral("I-") + ime, dan()}));
            // One of each item at the location's own price, at its average
            // purchase price.
            for (int sifra : {1, 2})
                QVERIFY(izvrsi(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                              "Cena, ProdCena, NabCena, Stopa, Tarifa, Porez) SELECT ?, ?, s.Objekat, "
                                              "s.Sifra, 0, 1, CASE WHEN o.TipCene = 1 THEN round_he(s.NabavnaVrednost / "
                                              "s.Zalihe, 4) ELSE s.Cena END, s.Cena, round_he(s.NabavnaVrednost / "
                                              "s.Zalihe, 4), 21, 'P1', 1 FROM Stanje s JOIN Objekat o ON o.Objekat = "
                                              "s.Objekat WHERE s.Objekat = ? AND s.Sifra = ?"),
                               {protokol, ++rb, objekat, sifra}));
            goods::clsRobno robno;
            robno.setKonekcija(&c());
            robno.setObjekat(objekat);
            QVERIFY2(robno.AzurirajLager(protokol, false), qPrintable(ime));
            std::unique_ptr<app::Kontir> kontir = app::Kontir::napravi();
            QVERIFY(kontir);
            kontir->setKonekcija(&c());
            const app::KontirIshod i = kontir->Knjizi(protokol, vrsta, dan(), objekat, QStringLiteral("000001"),
                                                      QStringLiteral("I-") + ime, dan(), drugi, QStringLiteral("I-") + ime,
                                                      Money(), Money(), QString(), Money());
            QVERIFY2(i.proknjizeno(), qPrintable(ime + u' ' + i.tekst));
            QVERIFY2(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {protokol}).toInt() > 0,
                     qPrintable(ime));
            // The margin line: the goods' selling value less their purchase
            // value, at a warehouse kept at selling prices only.
            const QString marza = novac(jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE "
                                                             "Protokol = ? AND Konto = ?"),
                                              {protokol, o.KontoRuc}));
            const QString ocekivana = novac(jedan(QStringLiteral("SELECT round_he(SUM(Izlaz * Cena), 2) - "
                                                                 "round_he(SUM(Izlaz * NabCena), 2) FROM RobnoStavke "
                                                                 "WHERE Protokol = ?"),
                                                  {protokol}));
            if (o.TipCeneObj == 0)
                QCOMPARE_NE(ocekivana, QStringLiteral("0.00"));
            QVERIFY2(marza == (o.TipCeneObj == 0 ? ocekivana : QStringLiteral("0.00")),
                     qPrintable(QStringLiteral("%1: margin line %2, expected %3").arg(ime, marza, ocekivana)));
            knjigeObjekata({objekat}, &neslozni);
            QVERIFY2(neslozni.isEmpty(), qPrintable(ime + QStringLiteral(": ") + neslozni.join(QStringLiteral("; "))));
            const QStringList r = razlike();
            QVERIFY2(r.isEmpty(), qPrintable(ime + QStringLiteral(": ") + r.join(QStringLiteral("; "))));
        }
    }

    // A shop's write-off is valued at the shop's own purchase price (2.40),
    // not at the item's last invoice price (2.60, the other shop's receipt),
    // and leaves that price, and the selling price, as they were.
    void shopsWriteOffAtItsOwnPurchasePrice()
    {
        const int broj = 30;
        QVERIFY(postaviTrosakOtpisa(QStringLiteral("02")));
        const QString nabavna = QStringLiteral("SELECT NabCena FROM Stanje WHERE Objekat = '02' AND Sifra = 2");
        const QString prodajna = QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '02' AND Sifra = 2");
        const QString cenaPre = novac(jedan(prodajna));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT FakCena FROM Artikli WHERE Sifra = 2"))), QStringLiteral("2.60"));
        auto k = motor(108, broj, QStringLiteral("02"), QString());
        QVERIFY(k);
        QVERIFY(zaglavlje(108, broj, QStringLiteral("02"), QString(), QStringLiteral("OT-1")));
        QVERIFY(stavke(*k, 108, broj, {{2, -1, 0}}));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT FakCena FROM KalkMP WHERE Broj = ?"), {broj})), QStringLiteral("2.40"));
        QVERIFY(knjizi(*k, 108, broj, false));
        const QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(r.join(QStringLiteral("; "))));
        const int protokol = jedan(QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Broj = ?"), {broj}).toInt();
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Ulaz * NabCena) FROM RobnoStavke WHERE Protokol = ?"),
                             {protokol})),
                 QStringLiteral("-2.40"));
        QCOMPARE(novac(jedan(nabavna)), QStringLiteral("2.40"));
        QCOMPARE(novac(jedan(prodajna)), cenaPre);
        QCOMPARE(jedan(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '02' AND Sifra = 2")).toDouble(), 19.0);
    }

    // A shop's return to its supplier: the line proposes the shop's own
    // purchase price (2.40, at which its stock and account carry the item),
    // not the item's last invoice price (2.60, the other shop's receipt).
    // The supplier's credit note in the header as the lines give it, or
    // apart from them within its own rounding (the difference goes to the
    // shop's margin, as a goods document's rounding line does), is posted,
    // posted again, changed and posted again, and deleted after posting:
    // after each step the shop's stock, lager list and account agree and
    // its purchase price stays.  Further apart, it is refused and nothing
    // is posted.
    void shopsReturnAtItsOwnPurchasePrice_data()
    {
        QTest::addColumn<QString>("iznos");
        QTest::addColumn<bool>("prolazi");
        // Lines: 2 × 2.40 = 4.80 net, 1.01 VAT.
        QTest::newRow("as the lines give it") << QStringLiteral("-5.81") << true;
        QTest::newRow("0.30 apart, the invoice's rounding") << QStringLiteral("-6.11") << true;
        QTest::newRow("1.00 apart") << QStringLiteral("-6.81") << false;
    }
    void shopsReturnAtItsOwnPurchasePrice()
    {
        QFETCH(QString, iznos);
        QFETCH(bool, prolazi);
        const int broj = 30;
        const QString nabavna = QStringLiteral("SELECT NabCena FROM Stanje WHERE Objekat = '02' AND Sifra = 2");
        const QString zalihe = QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '02' AND Sifra = 2");
        QCOMPARE(novac(jedan(QStringLiteral("SELECT FakCena FROM Artikli WHERE Sifra = 2"))), QStringLiteral("2.60"));
        auto k = motor(109, broj, QStringLiteral("02"), QString());
        QVERIFY(k);
        QVERIFY(zaglavlje(109, broj, QStringLiteral("02"), QString(), QStringLiteral("PD-1")));
        QVERIFY(izvrsi(QStringLiteral("UPDATE KalkMP0 SET TipkPDV = 1, TipuPDV = 1, StopaPDV = 21, Iznos = ?, "
                                      "IznosPDV = -1.01 WHERE Broj = ?"),
                       {iznos.toDouble(), broj}));
        k->setSifra(2);
        QCOMPARE(novac(QVariant::fromValue(k->FakCena())), QStringLiteral("2.40"));
        QVERIFY(stavke(*k, 109, broj, {{2, -2, -1}}));
        // The supplier's VAT on the line, as the user types its rate.
        QVERIFY(izvrsi(QStringLiteral("UPDATE KalkMP SET StopaPDV = 21 WHERE Broj = ?"), {broj}));
        QVERIFY(k->setBroj(broj) && k->UpdateAll(true));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT FakCena FROM KalkMP WHERE Broj = ?"), {broj})), QStringLiteral("2.40"));
        const auto slozno = [&](const QString& korak) {
            const QStringList r = razlike();
            QVERIFY2(r.isEmpty(), qPrintable(korak + QStringLiteral(": ") + r.join(QStringLiteral("; "))));
            QStringList neslozni;
            knjigeObjekata({QStringLiteral("02")}, &neslozni);
            QVERIFY2(neslozni.isEmpty(), qPrintable(korak + QStringLiteral(": ") + neslozni.join(QStringLiteral("; "))));
            QCOMPARE(novac(jedan(nabavna)), QStringLiteral("2.40"));
        };
        if (!prolazi) {
            const int robnoPre = jedan(QStringLiteral("SELECT COUNT(*) FROM Robno")).toInt();
            QVERIFY(!knjizi(*k, 109, broj, false));
            QVERIFY2(m_s->poruke.texts().join(u'/').contains(QStringLiteral("Iznos unetih stavki: -4,8")),
                     qPrintable(m_s->poruke.texts().join(u'/')));
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Robno")).toInt(), robnoPre);
            QCOMPARE(jedan(zalihe).toDouble(), 20.0);
            slozno(QStringLiteral("refused"));
            return;
        }
        const auto dobavljac = [&] {
            const int protokol = jedan(QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Broj = ?"), {broj}).toInt();
            return novac(jedan(QStringLiteral("SELECT SUM(Potrazuje) - SUM(Duguje) FROM tPromet WHERE Protokol = ? AND "
                                              "Konto LIKE ?"),
                               {protokol, app::konta().KontoDobavljaci + u'%'}));
        };
        QVERIFY(knjizi(*k, 109, broj, false));
        const int protokol = jedan(QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Broj = ?"), {broj}).toInt();
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Ulaz * NabCena) FROM RobnoStavke WHERE Protokol = ?"),
                             {protokol})),
                 QStringLiteral("-4.80"));
        QCOMPARE(dobavljac(), novac(iznos));
        QCOMPARE(jedan(zalihe).toDouble(), 18.0);
        slozno(QStringLiteral("posted"));
        QVERIFY(knjizi(*k, 109, broj, false));
        QCOMPARE(dobavljac(), novac(iznos));
        slozno(QStringLiteral("posted again"));

        // One of the two given back after all: the header follows its lines
        // (-2.40 net, 0.50 VAT) as far apart as it was.
        QVERIFY(izvrsi(QStringLiteral("UPDATE KalkMP SET Kolicina = -1 WHERE Broj = ?"), {broj}));
        const Money novi = *Money::parse(iznos) + Money::fromDouble(2.91);
        QVERIFY(izvrsi(QStringLiteral("UPDATE KalkMP0 SET Iznos = ?, IznosPDV = -0.50 WHERE Broj = ?"),
                       {QVariant::fromValue(novi), broj}));
        k->setKnjizeno(false);
        QVERIFY(k->setBroj(broj) && k->UpdateAll(true));
        k->setKnjizeno(true);
        QVERIFY(knjizi(*k, 109, broj, false));
        QCOMPARE(dobavljac(), novi.toString(2));
        QCOMPARE(jedan(zalihe).toDouble(), 19.0);
        slozno(QStringLiteral("changed and posted again"));

        m_s->poruke.clear();
        m_s->poruke.answer(MsgCancel);
        costing::BrisanjeKalkulacije brisanje(c(), tabela(109), 109);
        QCOMPARE(brisanje.BrisiKalkulaciju(broj), costing::BrisanjeKalkulacije::Ishod::Obrisana);
        QCOMPARE(jedan(zalihe).toDouble(), 20.0);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {protokol}).toInt(), 0);
        slozno(QStringLiteral("deleted"));
    }

    // A write-off after a transfer into its location and that transfer's
    // storno takes the goods off at the location's own average purchase
    // price, the one its stock and account carry (a walk of the card would
    // count the stornoed input and its storno at two prices), and leaves
    // the location's purchase price as it stood: in a shop (108) and in a
    // warehouse (128).
    void writeOffAfterAStornoedTransferAtTheStocksAverage_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<int>("prenos");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("izObjekta");
        QTest::newRow("shop's write-off after a 107") << 108 << 107 << QStringLiteral("02") << QStringLiteral("01");
        QTest::newRow("warehouse's write-off after a 127") << 128 << 127 << QStringLiteral("05") << QStringLiteral("03");
    }
    void writeOffAfterAStornoedTransferAtTheStocksAverage()
    {
        QFETCH(int, promena);
        QFETCH(int, prenos);
        QFETCH(QString, objekat);
        QFETCH(QString, izObjekta);
        QVERIFY(postaviTrosakOtpisa(objekat));
        const QString nabavna = QStringLiteral("SELECT NabCena FROM Stanje WHERE Objekat = ? AND Sifra = 1");
        const QString prosek = QStringLiteral("SELECT round_he(NabavnaVrednost / Zalihe, 4) FROM Stanje WHERE Objekat = ? "
                                              "AND Sifra = 1");
        const QString nabavnaPre = novac(jedan(nabavna, {objekat}));
        auto k = motor(prenos, 20, objekat, izObjekta);
        QVERIFY(k);
        QVERIFY(zaglavlje(prenos, 20, objekat, izObjekta, QStringLiteral("PR-1")));
        QVERIFY(stavke(*k, prenos, 20, {{1, 7, 0}}));
        QVERIFY(knjizi(*k, prenos, 20, false));
        QVERIFY(novac(jedan(nabavna, {objekat})) != nabavnaPre);
        m_s->poruke.clear();
        costing::BrisanjeKalkulacije brisanje(c(), tabela(prenos), prenos);
        const qint32 storno = brisanje.StornirajKalkulaciju(20);
        QVERIFY2(storno > 0, qPrintable(m_s->poruke.texts().join(u'/')));
        auto ks = motor(prenos, storno, objekat, izObjekta);
        QVERIFY(ks);
        QVERIFY(knjizi(*ks, prenos, storno, false));
        QCOMPARE(novac(jedan(nabavna, {objekat})), nabavnaPre);
        // The stock rebuilt with its prices from the latest lines (as the
        // goods documents rebuild it): the stornoed input sets none.
        goods::clsRobno robno;
        robno.setKonekcija(&c());
        robno.setObjekat(objekat);
        QVERIFY(robno.AzurirajLager(0, true));
        QCOMPARE(novac(jedan(nabavna, {objekat})), nabavnaPre);
        const QString prosekPre = novac(jedan(prosek, {objekat}));

        const int broj = 30;
        auto o = motor(promena, broj, objekat, QString());
        QVERIFY(o);
        QVERIFY(zaglavlje(promena, broj, objekat, QString(), QStringLiteral("OT-1")));
        QVERIFY(stavke(*o, promena, broj, {{1, -2, 0}}));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT FakCena FROM %1 WHERE Broj = ?").arg(tabela(promena)), {broj})),
                 prosekPre);
        QVERIFY(knjizi(*o, promena, broj, false));
        QCOMPARE(novac(jedan(nabavna, {objekat})), nabavnaPre);
        QCOMPARE(novac(jedan(prosek, {objekat})), prosekPre);
        const QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(r.join(QStringLiteral("; "))));
        QStringList neslozni;
        knjigeObjekata({objekat}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(neslozni.join(QStringLiteral("; "))));
    }

    // A write-off typed in the goods documents (its line a negative input
    // at the price the window proposed) and the stock rebuilt with the
    // prices taken from the latest lines: the location's purchase and
    // selling prices stay those of the goods brought in.
    void goodsWindowsWriteOffLeavesTheLocationsPrices()
    {
        const QString cene = QStringLiteral("SELECT NabCena, Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 1");
        const auto stanje = [&] {
            QSqlQuery q;
            return c().select(q, cene) && q.next() ? novac(q.value(0)) + u'|' + novac(q.value(1)) : QString();
        };
        const QString pre = stanje();
        QVERIFY(!pre.isEmpty());
        const int protokol = jedan(QStringLiteral("SELECT COALESCE(MAX(Protokol), 0) + 100 FROM Robno")).toInt();
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                                      "Dospece, Iznos, IznosPDV, Knjizeno) VALUES (?, ?, 128, '01', 'OV-1', ?, '000001', ?, "
                                      "0, 0, 0)"),
                       {protokol, protokol, dan().addDays(1), dan().addDays(1)}));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                      "ProdCena, NabCena, Stopa, Tarifa, Porez) VALUES (?, 1, '01', 1, -1, 0, 2.50, 2.50, "
                                      "1.8317, 21, 'P1', 0)"),
                       {protokol}));
        goods::clsRobno robno;
        robno.setKonekcija(&c());
        robno.setObjekat(QStringLiteral("01"));
        QVERIFY(robno.AzurirajLager(protokol, true));
        QCOMPARE(stanje(), pre);
        QVERIFY(robno.AzurirajLager(0, true));
        QCOMPARE(stanje(), pre);
    }

    // A purchase price typed over the one the rule gives (a write-off's,
    // the location's own average; a transfer's, the sender's) is not taken:
    // the line is written at the rule's price and the status line says so.
    void typedPurchasePriceGivesWayWithAWord_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("izObjekta");
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("shop's write-off") << 108 << QStringLiteral("02") << QString() << -2.0
                                          << QStringLiteral("Nabavna cena otpisa je prosečna nabavna cena objekta 02: "
                                                            "2,40 (otkucana 2,00 nije uzeta)");
        QTest::newRow("warehouse's write-off") << 128 << QStringLiteral("01") << QString() << -2.0
                                               << QStringLiteral("Nabavna cena otpisa je prosečna nabavna cena objekta 01: "
                                                                 "2,00 (otkucana 2,20 nije uzeta)");
        QTest::newRow("107 warehouse -> shop") << 107 << QStringLiteral("02") << QStringLiteral("01") << 2.0
                                               << QStringLiteral("Nabavna cena u prenosu je prosečna nabavna cena objekta "
                                                                 "01: 2,00 (otkucana 2,20 nije uzeta)");
    }
    void typedPurchasePriceGivesWayWithAWord()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, izObjekta);
        QFETCH(double, kolicina);
        QFETCH(QString, poruka);
        QVERIFY(postaviTrosakOtpisa(objekat));
        const int broj = 30;
        auto k = motor(promena, broj, objekat, izObjekta);
        QVERIFY(k);
        QVERIFY(zaglavlje(promena, broj, objekat, izObjekta, QStringLiteral("OT-1")));
        QVERIFY(stavke(*k, promena, broj, {{2, kolicina, 0}}));
        const QString otkucana = poruka.section(QStringLiteral("otkucana "), 1).section(u' ', 0, 0);
        QVERIFY(izvrsi(QStringLiteral("UPDATE %1 SET FakCena = ? WHERE Broj = ?").arg(tabela(promena)),
                       {QString(otkucana).replace(u',', u'.').toDouble(), broj}));
        m_s->panel.tekst.clear();
        QVERIFY(k->setBroj(broj) && k->UpdateAll(true));
        QCOMPARE(m_s->panel.tekst, poruka);
        const QString uzeta = poruka.section(QStringLiteral(": "), 1).section(u' ', 0, 0).replace(u',', u'.');
        QCOMPARE(novac(jedan(QStringLiteral("SELECT FakCena FROM %1 WHERE Broj = ?").arg(tabela(promena)), {broj})),
                 uzeta);
        QVERIFY(knjizi(*k, promena, broj, false));
        const QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(r.join(QStringLiteral("; "))));
        QStringList neslozni;
        knjigeObjekata({objekat}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(neslozni.join(QStringLiteral("; "))));
    }

    // A write-off at a shop whose location gives no expense account: its
    // order is written without that line and waits, out of balance by it,
    // instead of balancing through a rounding line on the margin.
    void writeOffWithoutAnExpenseAccountWaits()
    {
        const int broj = 31;
        QVERIFY(izvrsi(QStringLiteral("UPDATE Objekat SET Preuz9 = NULL WHERE Objekat = '02'")));
        auto k = motor(108, broj, QStringLiteral("02"), QString());
        QVERIFY(k);
        QVERIFY(zaglavlje(108, broj, QStringLiteral("02"), QString(), QStringLiteral("OT-2")));
        QVERIFY(stavke(*k, 108, broj, {{2, -1, 0}}));
        QVERIFY(knjizi(*k, 108, broj, false));
        const int protokol = jedan(QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Broj = ?"), {broj}).toInt();
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet WHERE Protokol = ?"),
                             {protokol})),
                 QStringLiteral("-2.40"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ? AND Opis LIKE 'zaokr.%'"),
                       {protokol})
                     .toInt(),
                 0);
        QVERIFY2(m_s->panel.tekst.contains(QStringLiteral("Automatski nalog nije u ravnoteži (razlika -2,40) i čeka na "
                                                          "knjiženje: nema konta za polje Preuz9 objekta 02")),
                 qPrintable(m_s->panel.tekst));
        // And said in a box to the user who posted it.
        QCOMPARE(m_s->poruke.texts(),
                 QStringList{QStringLiteral("Kalkulacija OT-2 je proknjižena u robno knjigovodstvo. Automatski nalog nije "
                                            "u ravnoteži (razlika -2,40) i čeka na knjiženje: nema konta za polje Preuz9 "
                                            "objekta 02.")});
        // The books check names the waiting order.
        QVERIFY(!test::razlikeUKnjigama(c()).isEmpty());
    }

    // A return to the supplier and its storno (the same type, the goods
    // coming back at another price) move the stock back and forth at the
    // location's own prices, which neither sets: the purchase and selling
    // price of the location stay as they were.
    void returnAndItsStornoKeepTheLocationsPrices_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::newRow("shop") << 109 << "02";
        QTest::newRow("warehouse") << 129 << "01";
        QTest::newRow("shop's write-off") << 108 << "02";
        QTest::newRow("warehouse's write-off") << 128 << "01";
    }
    void returnAndItsStornoKeepTheLocationsPrices()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QVERIFY(postaviTrosakOtpisa(objekat));
        const QString cene = QStringLiteral("SELECT NabCena, Cena, Zalihe FROM Stanje WHERE Objekat = ? AND Sifra = 2");
        const auto stanje = [&] {
            QSqlQuery q;
            if (!c().select(q, cene, {objekat}) || !q.next())
                return QString();
            return novac(q.value(0)) + u'|' + novac(q.value(1)) + u'|' + novac(q.value(2));
        };
        const QString pre = stanje();
        QVERIFY(!pre.isEmpty());
        for (const auto& [broj, kolicina] : {std::pair{40, -3.0}, std::pair{41, 3.0}}) {
            auto k = motor(promena, broj, objekat, QString());
            QVERIFY(k);
            QVERIFY(zaglavlje(promena, broj, objekat, QString(), QStringLiteral("PD-%1").arg(broj)));
            // The storno's goods come back at a price unlike the location's.
            QVERIFY(stavke(*k, promena, broj, {{2, kolicina, 0}}, kolicina > 0 ? 1.60 : 0));
            QVERIFY(knjizi(*k, promena, broj, false));
            const QStringList r = razlike();
            QVERIFY2(r.isEmpty(), qPrintable(r.join(QStringLiteral("; "))));
            // Posted again: no question about prices it never sets.
            QVERIFY(knjizi(*k, promena, broj, false));
            for (const QString& t : m_s->poruke.texts())
                QVERIFY2(!t.startsWith(QStringLiteral("Ponavljate knjiženje")), qPrintable(t));
            const QStringList r2 = razlike();
            QVERIFY2(r2.isEmpty(), qPrintable(r2.join(QStringLiteral("; "))));
            // A write-off's stock, margin and their accounts moved together:
            // the second one's line carries a supplier's VAT rate, which
            // goods moved inside the firm do not take.
            if (promena == 108 || promena == 128) {
                QStringList neslozni;
                knjigeObjekata({objekat}, &neslozni);
                QVERIFY2(neslozni.isEmpty(), qPrintable(neslozni.join(QStringLiteral("; "))));
            }
        }
        const QString posle = stanje();
        QCOMPARE(posle.section(u'|', 0, 1), pre.section(u'|', 0, 1));
        QCOMPARE(posle.section(u'|', 2), pre.section(u'|', 2));
    }

    // Every costing kind that moves stock, at a location kept at selling
    // prices and at one kept at purchase prices (and between them), posted
    // and then its storno posted: the storno moves exactly what its
    // original moved, back.  Every location's stock (quantity, purchase
    // value and value of each item) and every account stand where they
    // stood before the original, to the cent.  A write-off line that
    // carries an input-VAT rate (a line brought in from elsewhere, or typed
    // at its own price) is taken off at its purchase value all the same: an
    // internal costing has no supplier's VAT.
    void stornoMirrorsItsOriginal_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("izObjekta");
        QTest::addColumn<int>("znak");
        QTest::addColumn<double>("cena");
        const QList<std::tuple<const char*, int, const char*, const char*, int, double>> slucajevi{
            {"105 shop's receipt", 105, "02", "", 1, 1.90},
            {"125 warehouse's receipt", 125, "01", "", 1, 1.90},
            {"125 purchase-price warehouse's receipt", 125, "03", "", 1, 1.90},
            {"108 shop's write-off", 108, "02", "", -1, 0},
            {"108 shop's write-off, a line with an input-VAT rate", 108, "02", "", -1, 1.60},
            {"128 warehouse's write-off", 128, "01", "", -1, 0},
            {"128 warehouse's write-off, a line with an input-VAT rate", 128, "01", "", -1, 1.60},
            {"128 purchase-price warehouse's write-off", 128, "03", "", -1, 0},
            {"128 purchase-price warehouse's write-off, a line with an input-VAT rate", 128, "03", "", -1, 1.60},
            {"109 shop's return to the supplier", 109, "02", "", -1, 0},
            {"129 warehouse's return to the supplier", 129, "01", "", -1, 0},
            {"129 purchase-price warehouse's return to the supplier", 129, "03", "", -1, 0},
            {"107 warehouse -> shop", 107, "02", "01", 1, 0},
            {"107 purchase-price warehouse -> shop", 107, "02", "03", 1, 0},
            {"110 shop -> shop", 110, "04", "02", 1, 0},
            {"111 shop's own -> warehouse", 111, "02", "01", -1, 0},
            {"111 purchase-price warehouse takes from a shop", 111, "03", "02", 1, 0},
            {"127 warehouse -> purchase-price warehouse", 127, "03", "01", 1, 0},
            {"127 purchase-price warehouse -> warehouse", 127, "05", "03", 1, 0},
            {"130 warehouse -> purchase-price warehouse", 130, "03", "01", 1, 0},
            {"130 purchase-price warehouse -> warehouse", 130, "05", "03", 1, 0},
            {"137 warehouse -> purchase-price warehouse", 137, "01", "03", -1, 0},
            {"137 purchase-price warehouse -> warehouse", 137, "03", "05", -1, 0},
            {"107 warehouse -> shop, a line with an input-VAT rate", 107, "02", "01", 1, 1.60},
            {"110 shop -> shop, a line with an input-VAT rate", 110, "04", "02", 1, 1.60},
            {"111 shop's own -> warehouse, a line with an input-VAT rate", 111, "02", "01", -1, 1.60},
            {"127 warehouse -> purchase-price warehouse, a line with an input-VAT rate", 127, "03", "01", 1, 1.60},
            {"130 purchase-price warehouse -> warehouse, a line with an input-VAT rate", 130, "05", "03", 1, 1.60},
            {"137 warehouse -> purchase-price warehouse, a line with an input-VAT rate", 137, "01", "03", -1, 1.60},
        };
        for (const auto& [ime, promena, objekat, izObjekta, znak, cena] : slucajevi)
            QTest::newRow(ime) << promena << QString::fromLatin1(objekat) << QString::fromLatin1(izObjekta) << znak
                               << cena;
    }
    void stornoMirrorsItsOriginal()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, izObjekta);
        QFETCH(int, znak);
        QFETCH(double, cena);
        QVERIFY(postaviTrosakOtpisa(objekat));
        // Every item of every location, and every account, to the cent.
        const auto snimak = [this] {
            QStringList out;
            QSqlQuery q;
            if (!c().select(q, QStringLiteral("SELECT Objekat, Sifra, Zalihe, NabavnaVrednost, Vrednost FROM Stanje "
                                              "ORDER BY Objekat, Sifra")))
                return QStringList{c().lastErrorText()};
            while (q.next())
                out << QStringLiteral("%1/%2: %3 kom, nabavna %4, vrednost %5")
                           .arg(q.value(0).toString().trimmed(), q.value(1).toString(), novac(q.value(2)),
                                novac(q.value(3)), novac(q.value(4)));
            q = QSqlQuery();
            if (!c().select(q, QStringLiteral("SELECT Konto, SUM(COALESCE(Duguje, 0) - COALESCE(Potrazuje, 0)) FROM tPromet "
                                              "GROUP BY Konto ORDER BY Konto")))
                return QStringList{c().lastErrorText()};
            while (q.next())
                if (const QString saldo = novac(q.value(1)); saldo != QLatin1String("0.00"))
                    out << QStringLiteral("konto %1: %2").arg(q.value(0).toString().trimmed(), saldo);
            return out;
        };
        const QStringList pre = snimak();
        master::Objekat drugi(&c());
        drugi.setObjekat(izObjekta);
        const bool izProdavnice = !izObjekta.isEmpty() && drugi.Tip() == 3 && (promena == 110 || promena == 130);
        const int broj = 20;
        auto k = motor(promena, broj, objekat, izObjekta);
        QVERIFY(k);
        QVERIFY(zaglavlje(promena, broj, objekat, izObjekta, QStringLiteral("OR-1")));
        // A supplier's invoice carries the VAT of its lines.
        if (promena == 105 || promena == 125)
            QVERIFY(izvrsi(QStringLiteral("UPDATE %1 SET TipkPDV = 1, TipuPDV = 1, StopaPDV = 21, IznosPDV = ? WHERE "
                                          "Broj = ?")
                               .arg(tabela(promena) + u'0'),
                           {QVariant::fromValue(Money::fromDouble(7 * cena * 0.21).rounded(2, Rounding::HalfEven)), broj}));
        QVERIFY(stavke(*k, promena, broj, {{1, 3.0 * znak, 0}, {2, 4.0 * znak, 0}}, cena));
        // A write-off's expense is the purchase value it takes off.
        const QString trosak = jedan(QStringLiteral("SELECT Preuz9 FROM Objekat WHERE Objekat = ?"), {objekat}).toString();
        const auto naTrosku = [&] {
            return novac(jedan(QStringLiteral("SELECT COALESCE(SUM(Duguje - Potrazuje), 0) FROM tPromet WHERE Konto = ?"),
                               {trosak}));
        };
        const auto nabavnaObjekta = [&] {
            return novac(jedan(QStringLiteral("SELECT COALESCE(SUM(NabavnaVrednost), 0) FROM Stanje WHERE Objekat = ?"),
                               {objekat}));
        };
        const Money trosakPre = MojModul::NzIznos(naTrosku()), nabavnaPre = MojModul::NzIznos(nabavnaObjekta());
        QVERIFY(knjizi(*k, promena, broj, izProdavnice));
        QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("posted: ") + r.join(QStringLiteral("; "))));
        QVERIFY(snimak() != pre);
        QStringList objekti{objekat};
        if (!izObjekta.isEmpty())
            objekti << izObjekta;
        QStringList neslozni;
        knjigeObjekata(objekti, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(QStringLiteral("posted: ") + neslozni.join(QStringLiteral("; "))));
        if (promena == 108 || promena == 128)
            QCOMPARE((MojModul::NzIznos(naTrosku()) - trosakPre).toString(2),
                     (nabavnaPre - MojModul::NzIznos(nabavnaObjekta())).toString(2));

        m_s->poruke.clear();
        costing::BrisanjeKalkulacije brisanje(c(), tabela(promena), promena);
        const qint32 storno = brisanje.StornirajKalkulaciju(broj);
        QVERIFY2(storno > 0, qPrintable(m_s->poruke.texts().join(u'/')));
        auto ks = motor(promena, storno, objekat, izObjekta);
        QVERIFY(ks);
        QVERIFY(knjizi(*ks, promena, storno, izProdavnice));
        r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("its storno posted: ") + r.join(QStringLiteral("; "))));
        knjigeObjekata(objekti, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(QStringLiteral("its storno posted: ") + neslozni.join(QStringLiteral("; "))));
        QCOMPARE(snimak(), pre);
    }

    // A transfer into the location it comes from is refused by the posting
    // of every type that moves goods between locations, the delivery note
    // included, and so is a shop's transfer into a warehouse (111) with no
    // shop at either end, which the warehouse costing (127) moves: nothing
    // reaches the goods ledger or the stock of either location.
    void refusedTransferPostsNothing_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("uObjekat");
        QTest::addColumn<QString>("poruka");
        const QString isti = QStringLiteral("Prenos u isti objekat nije dozvoljen");
        // (106 moves no stock of its own: it is not posted to the goods ledger at all.)
        for (int p : {107, 110, 111, 127, 130, 137})
            QTest::newRow(qPrintable(QString::number(p) + QStringLiteral(" into its own location")))
                << p << tabela(p) << QStringLiteral("01") << QStringLiteral("01") << isti;
        QTest::newRow("207 delivery note into its own location")
            << 207 << QStringLiteral("Izlaz") << QStringLiteral("01") << QStringLiteral("01") << isti;
        const QString magacini = QStringLiteral("Prenos iz prodavnice u magacin nije dozvoljen između objekata %1 i %2: "
                                                "nijedan od njih nije prodavnica. Robu iz magacina u magacin prenosi "
                                                "\"Kalkulacija iz magacina\" (vrsta 127).");
        QTest::newRow("111 between two warehouses")
            << 111 << tabela(111) << QStringLiteral("03") << QStringLiteral("01") << magacini.arg(u"03", u"01");
        QTest::newRow("111 between two warehouses, the other way")
            << 111 << tabela(111) << QStringLiteral("01") << QStringLiteral("03") << magacini.arg(u"01", u"03");
    }
    void refusedTransferPostsNothing()
    {
        QFETCH(int, promena);
        QFETCH(QString, tabela);
        QFETCH(QString, objekat);
        QFETCH(QString, uObjekat);
        QFETCH(QString, poruka);
        const int broj = 40;
        if (tabela == QLatin1String("Izlaz")) {
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO Izlaz0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, "
                                          "Partner, Placanje, Knjizeno) VALUES (?, ?, 'OT-9', ?, ?, ?, '000001', 1, "
                                          "0)"),
                           {broj, promena, dan(), objekat, uObjekat}));
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Stopa, Tarifa) "
                                          "VALUES (?, 1, 1, 2, 3, 21, 'P1')"),
                           {broj}));
        } else {
            QVERIFY(zaglavlje(promena, broj, objekat, uObjekat, QStringLiteral("PR-9")));
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, "
                                          "FakCena, Rabat, NabCena, Cena) VALUES (?, 1, 1, 'P1', 21, 0, 2, 2, 0, 2, 3)")
                               .arg(tabela),
                           {broj}));
        }
        const int robnoPre = jedan(QStringLiteral("SELECT COUNT(*) FROM Robno")).toInt();
        const QString stanje = QStringLiteral("SELECT SUM(Zalihe) FROM Stanje WHERE Objekat IN (?, ?)");
        const QString zalihe = novac(jedan(stanje, {objekat, uObjekat}));
        m_s->poruke.clear();
        goods::clsRobno robno;
        robno.setKonekcija(&c());
        QCOMPARE(robno.Knjizi(broj, promena, tabela), 0);
        QVERIFY2(m_s->poruke.texts().join(u'/').contains(poruka), qPrintable(m_s->poruke.texts().join(u'/')));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Robno")).toInt(), robnoPre);
        QCOMPARE(novac(jedan(stanje, {objekat, uObjekat})), zalihe);
    }

    // Dependent costs typed as one amount reach the lines whole, measured
    // against the lines' net value (45.00) and not against the invoice with
    // its VAT (54.45), and the account takes the same 4.50.
    void dependentCostsReachTheLinesWhole()
    {
        const int broj = 50;
        auto k = motor(125, broj, QStringLiteral("01"), QString());
        QVERIFY(k);
        QVERIFY(zaglavlje(125, broj, QStringLiteral("01"), QString(), QStringLiteral("ZT-1")));
        QVERIFY(izvrsi(QStringLiteral("UPDATE Kalk0 SET TipkPDV = 1, TipuPDV = 1, StopaPDV = 21, StopaPDV2 = 7, "
                                      "StopaPDV3 = 15, IznosPDV = 9.45, Iznos = 54.45 WHERE Broj = ?"),
                       {broj}));
        QVERIFY(stavke(*k, 125, broj, {{1, 10, 0}}, 3.00));
        QVERIFY(izvrsi(QStringLiteral("UPDATE Kalk SET FakCena = 1.50 WHERE Broj = ? AND RedBroj = 1"), {broj}));
        // Ulje at the selling price 01 keeps it at: a new one would need a levelling.
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, FakCena, "
                                      "Rabat, ZavTrosakPr, ZavTrosak, NabCena, Cena, Marza, MarzaPr, r_izn, pdr_izn, Taksa, "
                                      "Komada, PrCenaKom, Gramaza, Knjizeno) VALUES (?, 2, 2, 'P1', 21, 21, 10, 3.00, 0, "
                                      "0, 0, 0, 3.00, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                       {broj}));
        QVERIFY(k->setBroj(broj) && k->UpdateAll(true));
        // What the costs dialog hands back for Prevoz 3,00 and Carina 1,50
        // typed against the invoice of 54,45.
        QVERIFY2(k->RasporediZavisneTroskove(Money::fromDouble(4.50), Money()), qPrintable(k->greska().opis));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(round_he(ZavTrosak * Kolicina, 2)) FROM Kalk WHERE Broj = ?"),
                             {broj})),
                 QStringLiteral("4.50"));
        QVERIFY(knjizi(*k, 125, broj, false));
        const int protokol = jedan(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Broj = ?"), {broj}).toInt();
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Potrazuje) - SUM(Duguje) FROM tPromet WHERE Protokol = ? AND "
                                            "Konto = ?"),
                             {protokol, app::konta().KontoZavTrosak})),
                 QStringLiteral("4.50"));
        const QStringList r = razlike();
        QVERIFY2(r.isEmpty(), qPrintable(r.join(QStringLiteral("; "))));
    }

    // A warehouse's write-off costing (128) takes the margin of the goods it
    // writes off off the margin account of a warehouse kept at selling
    // prices, and the margin check weighs it: posted, posted again, changed
    // and posted again, stornoed, the books agree, and with the write-off's
    // margin lines taken out the warehouse's margin is named.  At a
    // warehouse kept at purchase prices there is no margin to weigh.
    void marginCheckWeighsWriteOffs_data()
    {
        QTest::addColumn<QString>("objekat");
        QTest::newRow("selling-price warehouse 01") << QStringLiteral("01");
        QTest::newRow("selling-price warehouse 05") << QStringLiteral("05");
        QTest::newRow("purchase-price warehouse 03") << QStringLiteral("03");
    }
    void marginCheckWeighsWriteOffs()
    {
        QFETCH(QString, objekat);
        QVERIFY(postaviTrosakOtpisa(objekat));
        master::Objekat lok(&c());
        lok.setObjekat(objekat);
        const QStringList marzni = lok.TipCeneObj == 0 ? QStringList{objekat} : QStringList{};
        const auto protokol = [&](int broj) {
            return jedan(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Broj = ?"), {broj}).toInt();
        };
        // The warehouse has given goods before (1 of item 2 into the second
        // shop): its margin account holds lines of the goods documents.
        auto raniji = motor(107, 60, QStringLiteral("04"), objekat);
        QVERIFY(raniji);
        QVERIFY(zaglavlje(107, 60, QStringLiteral("04"), objekat, QStringLiteral("PR-60")));
        QVERIFY(stavke(*raniji, 107, 60, {{2, 1, 0}}));
        QVERIFY(knjizi(*raniji, 107, 60, false));
        const int broj = 45;
        auto k = motor(128, broj, objekat, QString());
        QVERIFY(k);
        QVERIFY(zaglavlje(128, broj, objekat, QString(), QStringLiteral("OV-1")));
        QVERIFY(stavke(*k, 128, broj, {{1, -3, 0}, {2, -2, 0}}));
        QVERIFY(knjizi(*k, 128, broj, false));
        marzaBezLinijeSeVidi(protokol(broj), marzni, QStringLiteral("posted"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(knjizi(*k, 128, broj, false));
        marzaBezLinijeSeVidi(protokol(broj), marzni, QStringLiteral("posted twice"));
        if (QTest::currentTestFailed())
            return;

        QVERIFY(izvrsi(QStringLiteral("UPDATE Kalk SET Kolicina = -1 WHERE Broj = ? AND RedBroj = 1"), {broj}));
        k->setKnjizeno(false);
        QVERIFY(k->setBroj(broj) && k->UpdateAll(true));
        k->setKnjizeno(true);
        m_s->poruke.clear();
        m_s->poruke.answer(MsgNo);
        {
            costing::KnjizenjeKalkulacija run(c(), tabela(128), *k);
            QVERIFY2(run.Knjizi({broj}, costing::KnjizenjeKalkulacija::RobnoIFinansijsko, true),
                     qPrintable(m_s->poruke.texts().join(u'/')));
        }
        QCOMPARE(jedan(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = ? AND Sifra = 1"), {objekat}).toDouble(),
                 19.0);
        marzaBezLinijeSeVidi(protokol(broj), marzni, QStringLiteral("changed and posted again"));
        if (QTest::currentTestFailed())
            return;

        m_s->poruke.clear();
        costing::BrisanjeKalkulacije brisanje(c(), tabela(128), 128);
        const qint32 storno = brisanje.StornirajKalkulaciju(broj);
        QVERIFY2(storno > 0, qPrintable(m_s->poruke.texts().join(u'/')));
        auto ks = motor(128, storno, objekat, QString());
        QVERIFY(ks);
        QVERIFY(knjizi(*ks, 128, storno, false));
        QCOMPARE(jedan(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = ? AND Sifra = 1"), {objekat}).toDouble(),
                 20.0);
        QCOMPARE(jedan(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = ? AND Sifra = 2"), {objekat}).toDouble(),
                 19.0);
        marzaBezLinijeSeVidi(protokol(storno), marzni, QStringLiteral("stornoed"));
        QStringList neslozni;
        knjigeObjekata({objekat}, &neslozni);
        QVERIFY2(neslozni.isEmpty(), qPrintable(neslozni.join(QStringLiteral("; "))));
    }
};

VRK_TEST_MAIN(TstPrenosiRobe)
#include "tst_prenosirobe.moc"

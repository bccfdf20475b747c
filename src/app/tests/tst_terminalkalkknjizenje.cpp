// The retail costing made from a shop's terminal receipt, in a firm-year
// opened through the headless session with every library's engines: its
// lines are those the costing editor's engine gives the same costing typed
// by hand; posted by the costing posting, the stock, the journal and the
// input VAT book agree with the costing's own totals to the cent, and a
// posting the database refuses leaves every book as it was.
#include "testsupport/TestMain.h"
#include "PresaleKnjige.h"
#include "../../costing/tests/CelijeTest.h"

#include "commercial/receiving/PrijemKalkulacija.h"
#include "costing/engine/ArtikalStavke.h"
#include "costing/engine/IzmenaKoloneStavke.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KnjizenjeKalkulacija.h"
#include "costing/engine/ProveraStavke.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;
namespace kol = costing::kolona;

namespace tst_terminalkalkknjizenje_detail {

constexpr qint32 kPrijem = 7001;
const QString kObjekat = QStringLiteral("003");
const QDate kDan(2025, 3, 28);

struct TerminalLinija
{
    int sifra;
    const char* kolicina;
    const char* cena;
    const char* rabat;  // nullptr: none given
};

} // namespace tst_terminalkalkknjizenje_detail

using namespace tst_terminalkalkknjizenje_detail;

class TstTerminalKalkKnjizenje : public QObject
{
    Q_OBJECT
    test::PresaleKnjige knjigePrs;
    std::unique_ptr<test::KontirFixture>& f = knjigePrs.f;
    std::unique_ptr<test::MesecPoslovanja>& m = knjigePrs.m;
    QList<TerminalLinija> linije;

    QString zbir(const QString& sql, const QVariantList& p = {}) { return knjigePrs.zbir(sql, p); }
    QStringList knjige()
    {
        return knjigePrs.knjige({QStringLiteral("KalkMP0"), QStringLiteral("KalkMP"), QStringLiteral("Prijem"),
                                 QStringLiteral("tPromet"), QStringLiteral("Promet"), QStringLiteral("ura"),
                                 QStringLiteral("TrgKnjiga"), QStringLiteral("Robno"), QStringLiteral("RobnoStavke"),
                                 QStringLiteral("Stanje")});
    }
    // A costing's lines in order, what the engine computed of each.
    QString stavke(qint32 broj)
    {
        QStringList out;
        QSqlQuery q;
        if (!f->con().select(q, QStringLiteral("SELECT Sifra, Tarifa, Stopa, StopaPDV, Republicki, Kolicina, FakCena, "
                                               "Rabat, ZavTrosak, NabCena, NCena, Cena, Marza, MarzaPr, r_izn, pdr_izn, "
                                               "Komada, PrCenaKom FROM KalkMP WHERE Broj = ? ORDER BY RedBroj"),
                             {broj}))
            return QStringLiteral("<greška>");
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                r << (i == 1 ? MojModul::NzTekst(v) : MojModul::ZaokruziIznos(v, 4).toString(4));
            }
            out << r.join(u'|');
        }
        return out.join(u'\n');
    }
    // A costing engine bound to a retail costing of the shop.
    std::unique_ptr<costing::Kalkulacija> motor(qint32 broj = 0)
    {
        auto k = costing::Kalkulacija::napravi();
        if (!k || !k->setTip(105))
            return nullptr;
        k->conKalk = &f->con();
        k->setObjekat(kObjekat);
        if (broj && !k->setBroj(broj))
            return nullptr;
        k->setDatum(kDan);
        k->odrediStrukturu();
        return k;
    }

    // The receipt's costing typed into a new costing through the editor's
    // line rules: the item's code, then quantity, supplier price, discount
    // and selling price, the line written as the grid writes it; leaving
    // the lines recomputes them.
    bool otkucaj(qint32 broj)
    {
        if (!f->con().execute(QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner, "
                                             "BrFakture, Iznos, IznosPDV, IznosPDV2, TipkPDV, TipuPDV, CeneFazno, Knjizeno) "
                                             "VALUES (?, 105, 'RUCNO', ?, ?, ?, 'T-1', 0, 0, 0, 1, 1, 0, 0)"),
                              {broj, kDan, kObjekat, test::MesecPoslovanja::sifraPartnera(0)}))
            return false;
        auto k = motor(broj);
        if (!k)
            return false;
        costing::ZaglavljeArtikla z;
        z.Objekat = kObjekat;
        z.stope = {1, QVariant::fromValue(app::opcije().Stopa), QVariant::fromValue(app::opcije().Stopa2),
                   QVariant::fromValue(app::opcije().Stopa3)};
        z.Knjizeno = 0;
        const costing::UsloviStavke u{105, broj, true};
        qint32 maxRedBroj = 0;
        for (const TerminalLinija& l : std::as_const(linije)) {
            test::CelijeTest c;
            costing::NoviRedStavke(*k, c);
            const QString artikal = QString::number(l.sifra);
            master::cArtikal()->setArtikal(artikal);
            costing::PopuniStavkuArtikla(*k, c, u, z, artikal);
            QList<QPair<int, QString>> unos{{kol::Kolicina, QLatin1String(l.kolicina)},
                                            {kol::FakCena, QLatin1String(l.cena)}};
            unos << qMakePair(int(kol::Rabat), l.rabat ? QLatin1String(l.rabat) : QStringLiteral("0"));
            // The shop's selling price: the stock has none yet, the master's.
            unos << qMakePair(int(kol::Cena), MojModul::NzIznos(f->con().scalar(
                                                  QStringLiteral("SELECT Cena FROM Artikli WHERE Sifra = ?"), {l.sifra}))
                                                  .toString(2));
            for (const auto& [kolona, tekst] : unos) {
                QVariant v = tekst;
                if (!costing::PrihvatiIzmenuKolone(*k, kolona, v, u, false))
                    return false;
                c.postavi(kolona, v);
                costing::IzmenaKoloneStavke(*k, c, kolona, u);
            }
            if (!costing::ProveriStavkuPreUpisa(*k, c, u, maxRedBroj).ispravan)
                return false;
            QVariantList v;
            for (int kolona : {kol::Broj, kol::RedBroj, kol::Sifra, kol::Tarifa, kol::Stopa, kol::StopaPDV, kol::Kolicina,
                               kol::FakCena, kol::Rabat, kol::ZavTrosakPr, kol::MarzaPr, kol::Cena, kol::NabCena,
                               kol::Taksa, kol::Komada, kol::Grama, kol::PrCenaKom})
                v << c.vrednost(kolona);
            if (!f->con().execute(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, "
                                                 "Kolicina, FakCena, Rabat, ZavTrosakPr, MarzaPr, Cena, NabCena, Taksa, "
                                                 "Komada, Gramaza, PrCenaKom, Knjizeno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                 "?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                                  v))
                return false;
        }
        return k->Recordset()->requery() && k->UpdateAll(true);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!knjigePrs.pripremi(dialect, {test::KontirFixture::objekat("003", "Market 3", 3, 0, "1340", "1349", "6040",
                                                                        "6045", "5010", "9000", "")}))
            return;
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM VrstePromena WHERE Promena = 105"),
                           test::KontirFixture::vrsta(105, "Kalkulacija MP", 20, 'U', true, true)}));
        // Two items of each rate, the exempt one too, with the shop's
        // selling prices in the master; the supplier's prices with up to
        // four decimals, a discount given, none or empty.
        linije.clear();
        QMap<int, int> poStopi;
        for (auto it = m->tarifaArtikla.cbegin(); it != m->tarifaArtikla.cend(); ++it)
            if (poStopi[it.value()]++ < 2)
                linije << TerminalLinija{it.key(), nullptr, nullptr, nullptr};
        QCOMPARE(linije.size(), 8);
        static const char* const kolicine[] = {"3", "12", "1.5", "40", "7", "2", "25", "9"};
        static const char* const cene[] = {"12.3456", "4.5", "99.99", "0.875", "15", "7.3333", "2.1", "48.25"};
        static const char* const rabati[] = {"10", nullptr, "2.5", nullptr, "0", "12", nullptr, "5"};
        static const char* const prodajne[] = {"18.90", "6.99", "149.00", "1.49", "24.50", "11.20", "3.50", "69.90"};
        ado::Connection& c = f->con();
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Prijem (PrijemID, Datum, Partner, BrFakture, Status, Objekat, Iznos, "
                                         "Tip) VALUES (?, ?, ?, 'T-1', 3, ?, 0, 'P')"),
                          {kPrijem, kDan, test::MesecPoslovanja::sifraPartnera(0), kObjekat}));
        for (int i = 0; i < linije.size(); ++i) {
            linije[i].kolicina = kolicine[i];
            linije[i].cena = cene[i];
            linije[i].rabat = rabati[i];
            QVERIFY(c.execute(QStringLiteral("UPDATE Artikli SET Cena = ? WHERE Sifra = ?"),
                              {QString::fromLatin1(prodajne[i]).toDouble(), linije[i].sifra}));
            QVERIFY(c.execute(QStringLiteral("INSERT INTO PrijemSt (PrijemID, PrijemStID, Sifra, Kolicina, Cena, Rabat) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"),
                              {kPrijem, i + 1, linije[i].sifra, QString::fromLatin1(kolicine[i]).toDouble(),
                               QString::fromLatin1(cene[i]).toDouble(),
                               rabati[i] ? QVariant(QString::fromLatin1(rabati[i]).toDouble()) : QVariant()}));
        }
        // The lower rate changed on the receipt's day.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P2', 8, ?, "
                                         "NULL)"),
                          {QDateTime(kDan, QTime(0, 0))}));
        // The item object reads the new prices; it holds the lower rate of
        // an earlier day.
        master::clsArtikal* a = master::cArtikal();
        a->Refresh();
        a->mDod = kDan.addDays(-1);
        a->setTarifa(QStringLiteral("P1"));
        a->setTarifa(QStringLiteral("P2"));
        QCOMPARE(a->StopaZb(), 7.0f);
    }
    void cleanup() { knjigePrs.zatvori(); }

    void costingPostsAndAgrees()
    {
        if (!f)
            return;
        commercial::prijem::KalkulacijaPrijema kp(f->con(), kPrijem);
        const commercial::prijem::IshodKalkPrijema r = kp.napravi(1);
        QVERIFY2(r.upisano, qPrintable(r.greska));
        QCOMPARE(r.dokument, QStringLiteral("KMP0001"));
        // The rates of the receipt's day.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = ? AND Tarifa = 'P2' AND Stopa = 8 "
                                                "AND StopaPDV = 8 AND Republicki = 8"),
                                 {r.broj})
                     .toInt(),
                 2);

        // The same costing typed by hand gives the same lines.
        const qint32 rucno = f->con().scalar(QStringLiteral("SELECT MAX(Broj) FROM KalkMP0")).toInt() + 1;
        QVERIFY(otkucaj(rucno));
        QCOMPARE(stavke(r.broj), stavke(rucno));
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM KalkMP WHERE Broj = %1").arg(rucno),
                           QStringLiteral("DELETE FROM KalkMP0 WHERE Broj = %1").arg(rucno)}));

        // The costing's own totals, as the editor sums them; the receipt
        // came without an amount, so the header has the lines' amount and
        // input VAT.
        auto k = motor();
        QVERIFY(k && k->Zbir(r.broj));
        const Money pdv = k->IznosPorezDob + k->IznosPorezDob2 + k->IznosPorezDob3;
        QVERIFY(!k->IznosPorezDob.isZero() && !k->IznosPorezDob2.isZero() && !k->IznosPorezDob3.isZero());
        QCOMPARE(zbir(QStringLiteral("SELECT Iznos FROM KalkMP0 WHERE Broj = ?"), {r.broj}),
                 k->IznosFaktura.rounded(2, Rounding::HalfEven).toString(2));
        QCOMPARE(zbir(QStringLiteral("SELECT IznosPDV + IznosPDV2 + IznosPDV3 FROM KalkMP0 WHERE Broj = ?"), {r.broj}),
                 pdv.toString(2));

        // A posting the database refuses in the input VAT book, the last
        // book it writes: every book as it was.
        QVERIFY(knjigePrs.odbijaj(QStringLiteral("ura")));
        const QStringList pre = knjige();
        m->pripremiOdgovor();
        {
            costing::KnjizenjeKalkulacija run(f->con(), QStringLiteral("KalkMP"), *k);
            QVERIFY(!run.Knjizi({r.broj}, costing::KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        }
        QCOMPARE(knjige(), pre);
        QVERIFY(knjigePrs.skini(QStringLiteral("ura")));
        f->messages.clear();

        m->pripremiOdgovor();
        {
            costing::KnjizenjeKalkulacija run(f->con(), QStringLiteral("KalkMP"), *k);
            QVERIFY2(run.Knjizi({r.broj}, costing::KnjizenjeKalkulacija::RobnoIFinansijsko, true),
                     qPrintable(run.razlog() + f->messages.texts().join(u'|')));
        }
        const QVariant protokol = f->con().scalar(QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Broj = ?"), {r.broj});
        QVERIFY(protokol.toInt() > 0);

        // The stock: each item's quantity and selling value, the shop's
        // value the costing's.
        for (const TerminalLinija& l : std::as_const(linije))
            QCOMPARE(f->con().scalar(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = ? AND Sifra = ?"),
                                     {kObjekat, l.sifra})
                         .toDouble(),
                     QString::fromLatin1(l.kolicina).toDouble());
        const QString prodajna = k->Iznos.rounded(2, Rounding::HalfEven).toString(2);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Vrednost) FROM Stanje WHERE Objekat = ?"), {kObjekat}), prodajna);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(round_he(Ulaz * Cena, 2)) FROM RobnoStavke WHERE Protokol = ?"), {protokol}),
                 prodajna);

        // The journal: the shop's stock at its selling value, the supplier
        // owed the invoice, the input VAT by rate; balanced.
        const QString dug = QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = ? AND Konto LIKE ?");
        QCOMPARE(zbir(dug, {protokol, QStringLiteral("1340%")}), prodajna);
        const QString faktura = k->IznosFaktura.rounded(2, Rounding::HalfEven).toString(2);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Protokol = ? AND Partner = ?"),
                      {protokol, test::MesecPoslovanja::sifraPartnera(0)}),
                 faktura);
        QCOMPARE(zbir(dug, {protokol, QStringLiteral("2700%")}), k->IznosPorezDob.toString(2));
        QCOMPARE(zbir(dug, {protokol, QStringLiteral("2710%")}), k->IznosPorezDob2.toString(2));
        QCOMPARE(zbir(dug, {protokol, QStringLiteral("2715%")}), k->IznosPorezDob3.toString(2));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Protokol = ?"), {protokol}),
                 QStringLiteral("0.00"));

        // The input VAT book: the invoice and its VAT, by rate.
        QCOMPARE(zbir(QStringLiteral("SELECT IznosRn FROM ura WHERE Protokol = ?"), {protokol}), faktura);
        QCOMPARE(zbir(QStringLiteral("SELECT PorOdbi FROM ura WHERE Protokol = ?"), {protokol}), pdv.toString(2));
        QCOMPARE(zbir(QStringLiteral("SELECT PdvOS FROM ura WHERE Protokol = ?"), {protokol}), k->IznosPorezDob.toString(2));
        QCOMPARE(zbir(QStringLiteral("SELECT PdvNS FROM ura WHERE Protokol = ?"), {protokol}), k->IznosPorezDob2.toString(2));
        QCOMPARE(zbir(QStringLiteral("SELECT PdvSS FROM ura WHERE Protokol = ?"), {protokol}), k->IznosPorezDob3.toString(2));
    }
};

VRK_TEST_MAIN(TstTerminalKalkKnjizenje)
#include "tst_terminalkalkknjizenje.moc"

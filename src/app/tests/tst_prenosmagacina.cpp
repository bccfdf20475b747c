// A transfer between the demo's warehouses typed in the goods documents
// (Robno > 4. Dokumenti robnog > 2. Kalkulacije > 2. Kalkulacija iz
// magacina: 03 takes goods from 01, its pair takes them out of 01), on a
// fresh demo in the real main window, driven only by keys and clicks:
// posted, a receipt into 01 at another price moving 01's average, the
// transfer reversed by its storno and the storno posted, then the original
// posted again, and changed and posted again.  After each step both
// warehouses' stock, 01's lager list and the two warehouses' accounts have
// moved together to the cent, and the books agree.
#include "PrviDanProgram.h"
#include "testsupport/TestMain.h"

#include "app/administration/DemoModuli.h"
#include "core/registry/Kontir.h"
#include "db/Vrednosti.h"
#include "goods/documents/frmRobno.h"
#include "goods/posting/clsRobno.h"
#include "goods/views/LagerLista.h"
#include "master/locations/Objekat.h"
#include "platform/grid/DataGridColumn.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

// Only the names the scenario uses: the folder's tests are built together.
using prvidan::cekajFormu;
using prvidan::dete;
using prvidan::formaIzMenija;
using prvidan::jedan;
using prvidan::klik;
using prvidan::klikCelije;
using prvidan::kucaj;
using prvidan::Program;
using prvidan::taster;

namespace tst_prenosmagacina_detail {

QString cent(vrk::Money m)
{
    return m.rounded(2, vrk::Rounding::HalfEven).toString(2);
}

QString cent(const QVariant& v)
{
    return cent(MojModul::NzIznos(v));
}

// A header box clicked, emptied and typed into, then left with Tab.
void upisi(QWidget* forma, const char* ime, const QString& tekst)
{
    auto* e = dete<QLineEdit>(forma, ime);
    if (!klik(e))
        return;
    taster(Qt::Key_A, Qt::ControlModifier);
    taster(Qt::Key_Backspace);
    kucaj(tekst);
    taster(Qt::Key_Tab);
}

// Each item a warehouse holds: quantity, purchase value and value.
QStringList stanje(const QString& objekat)
{
    QStringList out;
    QSqlQuery q;
    if (!vrk::db::runState().conBaza->select(q,
                                             QStringLiteral("SELECT Sifra, Zalihe, NabavnaVrednost, Vrednost FROM Stanje "
                                                            "WHERE Objekat = ? ORDER BY Sifra"),
                                             {objekat}))
        return {QStringLiteral("stanje nije pročitano")};
    // A row the transfer left empty stands for nothing held, as no row does.
    while (q.next())
        if (const QString red = QStringLiteral("%1 kom, nabavna %2, vrednost %3")
                                    .arg(cent(q.value(1)), cent(q.value(2)), cent(q.value(3)));
            red != QLatin1String("0.00 kom, nabavna 0.00, vrednost 0.00"))
            out << q.value(0).toString() + QStringLiteral(": ") + red;
    return out;
}

// What a warehouse's books show: its stock's value, its lager list ("1.
// Lager lista" of the location, its value with "3. Prodajna cena" ticked
// and its purchase total with "2. Nabavna cena" ticked), its stock
// account, and for one kept at selling prices its stock's margin and its
// margin account.
struct Knjige
{
    vrk::Money zaliha, lager, lagerNab, konto, marza, kontoMarze;
};

Knjige knjige(const QString& objekat)
{
    vrk::master::Objekat o(vrk::db::runState().conBaza);
    o.setObjekat(objekat);
    const auto iznos = [](const QString& sql, const QVariantList& p) { return MojModul::NzIznos(jedan(sql, p)); };
    Knjige k;
    k.zaliha = iznos(QStringLiteral("SELECT SUM(Vrednost) FROM Stanje WHERE Objekat = ?"), {objekat});
    vrk::goods::LagerLista lista(*vrk::db::runState().conBaza);
    vrk::goods::LagerOpcije opcije;
    opcije.objekat = objekat;
    for (const bool nabavna : {false, true}) {
        opcije.kolone[vrk::goods::KolNabCena] = nabavna;
        opcije.kolone[vrk::goods::KolCena] = !nabavna;
        vrk::goods::LagerRezultat r;
        if (lista.Selektuj(opcije, r))
            (nabavna ? k.lagerNab : k.lager) = nabavna ? r.iznosNab : r.iznos;
    }
    k.konto = iznos(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Konto = ?"), {o.KontoObj});
    // A shop's prices hold VAT, which its own VAT account carries beside
    // its margin account: only a warehouse's margin is its stock's.
    if (o.TipCeneObj == 0 && o.Tip() != 3) {
        k.marza = iznos(QStringLiteral("SELECT SUM(Vrednost - NabavnaVrednost) FROM Stanje WHERE Objekat = ?"), {objekat});
        k.kontoMarze = iznos(QStringLiteral("SELECT SUM(Potrazuje - Duguje) FROM tPromet WHERE Konto = ?"), {o.KontoRuc});
    }
    return k;
}

// How each book of the location moved since `pre`: the stock, its lager
// list and its account by the same amount, its margin and margin account
// too, and at a warehouse the lager list's purchase total by its account
// less its margin account; empty when they agree.
QString razlika(const QString& objekat, const Knjige& pre)
{
    vrk::master::Objekat o(vrk::db::runState().conBaza);
    o.setObjekat(objekat);
    const Knjige sada = knjige(objekat);
    const auto c = [](vrk::Money m) { return m.rounded(2, vrk::Rounding::HalfEven).toString(2); };
    const vrk::Money z = sada.zaliha - pre.zaliha, l = sada.lager - pre.lager, ln = sada.lagerNab - pre.lagerNab,
                     k = sada.konto - pre.konto, m = sada.marza - pre.marza, km = sada.kontoMarze - pre.kontoMarze;
    const bool magacin = o.Tip() != 3;
    // The location's own accounts carry its own code as their cost centre,
    // whichever location's document wrote the line.
    const QString tudjih =
        jedan(QStringLiteral("SELECT COUNT(*) || ' (' || MIN(Konto) || ' RJ ' || MIN(COALESCE(RJ, '')) || ')' FROM tPromet "
                             "WHERE Konto IN (?, ?) AND COALESCE(TRIM(RJ), '') <> ? HAVING COUNT(*) > 0"),
              {o.KontoObj, o.KontoRuc.isEmpty() ? o.KontoObj : o.KontoRuc, objekat})
            .toString();
    if (c(z) == c(k) && c(z) == c(l) && c(m) == c(km) && (!magacin || c(ln) == c(k - km)) && tudjih.isEmpty())
        return {};
    return QStringLiteral("%1: zaliha %2, lager lista %3, nabavna lager liste %4, konto %5, marža %6, konto marže %7%8")
        .arg(objekat, c(z), c(l), c(ln), c(k), c(m), c(km),
             tudjih.isEmpty() ? QString() : QStringLiteral(", lines of another cost centre ") + tudjih);
}

} // namespace tst_prenosmagacina_detail

using namespace tst_prenosmagacina_detail;

class TstPrenosMagacina : public QObject
{
    Q_OBJECT
    Program m_p;

    QString poruke() const { return m_p.tekstovi(); }

    // Both warehouses' books moved together since the demo was made, and
    // the books check finds nothing.
    void proveri(const QString& korak, const Knjige& pre01, const Knjige& pre03)
    {
        QVERIFY(vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, korak));
        const QString r01 = razlika(QStringLiteral("01"), pre01);
        QVERIFY2(r01.isEmpty(), qPrintable(korak + QStringLiteral(": ") + r01));
        const QString r03 = razlika(QStringLiteral("03"), pre03);
        QVERIFY2(r03.isEmpty(), qPrintable(korak + QStringLiteral(": ") + r03));
    }

    // "Knjiži" of the goods window, its "Knjiženje završeno" answered.
    void knjizi(QWidget* f)
    {
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdKnjizi")));
        QTest::qWait(100);
        QVERIFY2(m_p.poruke->texts().contains(QStringLiteral("Knjiženje završeno")), qPrintable(poruke()));
    }

    // The lines opened and closed again: the stock and the pair written again.
    void stavkeZatvorene(QWidget* f)
    {
        QWidget* nav = dete<QWidget>(f, "Navigator");
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
    }

    // Robno > 1. Kalkulacija robe VP: 10 coffees into 01 from the demo's
    // supplier at 4,00, posted to stock and ledger.
    void prijemU01()
    {
        QVERIFY(Program::aktivirajGlavnu());
        QWidget* f = formaIzMenija(Qt::Key_R, {Qt::Key_1}, "vrk::costing::frmKalkMp");
        QVERIFY2(f, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        upisi(f, "txtZagl_3", QStringLiteral("000001"));
        upisi(f, "txtZagl_4", QStringLiteral("UF-7/27"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        if (auto* upis = dete<QAbstractButton>(nav, "cmdUpis"); upis && upis->isEnabled())
            QVERIFY(klik(upis));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int broj = jedan(QStringLiteral("SELECT Broj FROM Kalk0 WHERE BrFakture = 'UF-7/27'")).toInt();
        QVERIFY2(broj > 0, qPrintable(poruke()));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(klikCelije(grid, 0, 0));
        kucaj(QStringLiteral("000001"));
        taster(Qt::Key_Return);
        QTRY_VERIFY2(grid->currentColumn() == 8, qPrintable(QString::number(grid->currentColumn()) + poruke()));
        kucaj(QStringLiteral("10"));
        taster(Qt::Key_Return);
        QTRY_VERIFY2(grid->currentColumn() == 9, qPrintable(QString::number(grid->currentColumn()) + poruke()));
        kucaj(QStringLiteral("4,00"));
        taster(Qt::Key_Return);
        QVERIFY(klikCelije(grid, 1, 0));
        taster(Qt::Key_Escape);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QCOMPARE(cent(jedan(QStringLiteral("SELECT SUM(Kolicina * FakCena) FROM Kalk WHERE Broj = ?"), {broj})),
                 QStringLiteral("40.00"));
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);  // "Knjiži": goods and finance
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        QVERIFY2(jedan(QStringLiteral("SELECT Knjizeno FROM Kalk0 WHERE Broj = ?"), {broj}).toInt() != 0, qPrintable(poruke()));
        Program::zatvoriFormu(f);
    }


    // A second warehouse kept at selling prices, "04 Magacin 2", as the
    // location code list makes it: its own stock and margin accounts.
    void drugiProdajniMagacin()
    {
        vrk::ado::Connection& c = *vrk::db::runState().conBaza;
        QVERIFY2(c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK, Kartice) "
                                          "VALUES ('04', 'Magacin 2', 2, 0, 1, 1)")),
                 qPrintable(c.lastErrorText()));
        QString zasto;
        QVERIFY2(vrk::app::demoKontaObjekata(c, &zasto), qPrintable(zasto));
    }

    // Every named location's books moved together since `pre`.
    void proveriObjekte(const QString& korak, const QMap<QString, Knjige>& pre)
    {
        for (auto it = pre.cbegin(); it != pre.cend(); ++it) {
            const QString r = razlika(it.key(), it.value());
            QVERIFY2(r.isEmpty(), qPrintable(korak + QStringLiteral(": ") + r));
        }
        QVERIFY(vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, korak));
    }

    // A new document of the window's type at `objekat` naming the other
    // location, one line of `artikal`, its lines closed: its key.
    int noviPrenos(QWidget* f, const QString& objekat, const QString& drugi, const QString& artikal,
                   const QString& kolicina)
    {
        QWidget* nav = dete<QWidget>(f, "Navigator");
        auto* w = qobject_cast<vrk::goods::frmRobno*>(f);
        m_p.poruke->clear();
        upisi(f, "txtObjekat", objekat);
        if (!klik(dete<QAbstractButton>(nav, "cmdNovi")))
            return 0;
        if (!drugi.isEmpty())
            upisi(f, "txtObjekat1", drugi);
        if (!klik(dete<QAbstractButton>(nav, "cmdUpis")))
            return 0;
        // A delivery note typed alone is told where its other side is made.
        for (const QString& t : m_p.poruke->texts())
            if (!t.contains(QLatin1String("je ne unosi")))
                return 0;
        const int protokol = jedan(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Promena = ? AND Objekat = ?"),
                                   {w->mPromenaPocetna, objekat})
                                 .toInt();
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        if (protokol <= 0 || !klik(dete<QAbstractButton>(nav, "cmdStavke")) || !klikCelije(grid, 0, 0))
            return 0;
        kucaj(artikal);
        taster(Qt::Key_Return);
        kucaj(kolicina);
        taster(Qt::Key_Return);
        taster(Qt::Key_Down);
        if (!klik(dete<QAbstractButton>(nav, "cmdStavke")))
            return 0;
        return protokol;
    }

    // The quantity of the document's first line typed over, its lines closed.
    void promeniKolicinu(QWidget* f, const QString& kolicina)
    {
        QWidget* nav = dete<QWidget>(f, "Navigator");
        auto* w = qobject_cast<vrk::goods::frmRobno*>(f);
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QVERIFY(klikCelije(grid, 0, w->iKolKolicina));
        taster(Qt::Key_A, Qt::ControlModifier);
        kucaj(kolicina);
        taster(Qt::Key_Return);
        taster(Qt::Key_Down);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
    }

    // "Brisanje" › Storno of the current document, the storno opened: its key.
    int storniraj(QWidget* f)
    {
        QWidget* nav = dete<QWidget>(f, "Navigator");
        auto* w = qobject_cast<vrk::goods::frmRobno*>(f);
        m_p.poruke->clear();
        m_p.poruke->answer(7);             // Storno
        m_p.poruke->answer(vrk::MsgYes);   // open it
        if (!klik(dete<QAbstractButton>(nav, "cmdBrisanje"))
            || m_p.poruke->texts().filter(QStringLiteral("Kreiran Storno dokument")).size() != 1)
            return 0;
        return w->rs0->value(QStringLiteral("Protokol")).toInt();
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    void prenosStornoIOriginalPonovo()
    {
        QVERIFY(vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, QStringLiteral("the demo made")));
        const Knjige pocetak01 = knjige(QStringLiteral("01")), pocetak03 = knjige(QStringLiteral("03"));
        const QStringList stanje03 = stanje(QStringLiteral("03"));

        // ---- 03 takes 3 coffees and 5 of the oil from 01, posted ----
        QWidget* f = formaIzMenija(Qt::Key_R, {Qt::Key_4, Qt::Key_2, Qt::Key_2}, "vrk::goods::frmRobno");
        QVERIFY2(f, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        upisi(f, "txtObjekat", QStringLiteral("03"));
        upisi(f, "txtObjekat1", QStringLiteral("01"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int protokol = jedan(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Promena = 127")).toInt();
        QVERIFY2(protokol > 0, qPrintable(poruke()));
        const QString ulje = jedan(QStringLiteral("SELECT MIN(Artikal) FROM Artikli WHERE NazivArtikla LIKE 'Ulje%'"))
                                 .toString()
                                 .trimmed();
        QVERIFY(!ulje.isEmpty());
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid);
        const QList<std::pair<QString, QString>> linije{{QStringLiteral("000001"), QStringLiteral("3")}, {ulje, QStringLiteral("5")}};
        for (int i = 0; i < linije.size(); ++i) {
            QVERIFY(klikCelije(grid, i, 0));
            kucaj(linije[i].first);
            taster(Qt::Key_Return);
            kucaj(linije[i].second);
            taster(Qt::Key_Return);
            taster(Qt::Key_Down);
        }
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {protokol}).toInt(), 2);
        const int par = jedan(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {protokol}).toInt();
        QVERIFY(par > 0 && par != protokol);
        knjizi(f);
        proveri(QStringLiteral("the transfer posted"), pocetak01, pocetak03);
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Izlaz FROM RobnoStavke WHERE Protokol = ? AND Sifra = 1"), {par})),
                 QStringLiteral("3.00"));
        const QVariant nabavnaPara = jedan(QStringLiteral("SELECT NabCena FROM RobnoStavke WHERE Protokol = ? AND Sifra = 1"), {par});
        const QString nabavna = cent(nabavnaPara);

        // ---- coffee bought into 01 at another price: its average moves ----
        prijemU01();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, QStringLiteral("the receipt posted")));
        const Knjige prijem01 = knjige(QStringLiteral("01")), prijem03 = knjige(QStringLiteral("03"));

        // ---- the transfer's storno, opened and posted: both warehouses back ----
        QVERIFY(Program::aktivirajGlavnu());
        f->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f->window()));
        m_p.poruke->clear();
        m_p.poruke->answer(7);             // Storno
        m_p.poruke->answer(vrk::MsgYes);   // open it
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdBrisanje")));
        QVERIFY2(m_p.poruke->texts().filter(QStringLiteral("Kreiran Storno dokument")).size() == 1, qPrintable(poruke()));
        const int storno = jedan(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Promena = 127")).toInt();
        QVERIFY(storno > protokol);
        QCOMPARE(jedan(QStringLiteral("SELECT StorniraProtokol FROM Robno WHERE Protokol = ?"), {storno}).toInt(), protokol);
        // The window stands on the storno, the list and the header show it.
        QCOMPARE(dete<QLineEdit>(f, "txtZagl_0")->text().trimmed(),
                 jedan(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ?"), {storno}).toString().trimmed());
        knjizi(f);
        proveri(QStringLiteral("the storno posted"), prijem01, prijem03);
        QCOMPARE(stanje(QStringLiteral("03")), stanje03);

        // ---- the original posted again: its pair takes the coffee out at the
        // price the storno put it back at, not at 01's new average ----
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdPrethodni")));
        QCOMPARE(jedan(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ?"), {protokol}).toString().trimmed(),
                 dete<QLineEdit>(f, "txtZagl_0")->text().trimmed());
        const QStringList stornoStanje01 = stanje(QStringLiteral("01"));
        stavkeZatvorene(f);
        knjizi(f);
        proveri(QStringLiteral("the original posted again"), prijem01, prijem03);
        QCOMPARE(stanje(QStringLiteral("01")), stornoStanje01);
        QCOMPARE(stanje(QStringLiteral("03")), stanje03);
        QCOMPARE(cent(jedan(QStringLiteral("SELECT NabCena FROM RobnoStavke WHERE Protokol = ? AND Sifra = 1"), {par})),
                 nabavna);

        // ---- changed (3 coffees to 2) and posted again: the line and its
        // pair keep that price ----
        auto* w = qobject_cast<vrk::goods::frmRobno*>(f);
        QVERIFY(w);
        const auto kafa = [](const char* kolona) {
            return jedan(QStringLiteral("SELECT %1 FROM Stanje WHERE Objekat = '01' AND Sifra = 1").arg(QLatin1String(kolona)));
        };
        const auto kafa01 = [&kafa] {
            return QStringList{cent(kafa("Zalihe")), cent(kafa("NabavnaVrednost")), cent(kafa("Vrednost"))};
        };
        const QVariantList preIzmene{kafa("Zalihe"), kafa("NabavnaVrednost"), kafa("Vrednost")};
        const QVariant cenaKafe = kafa("Cena");
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QVERIFY(klikCelije(grid, 0, w->iKolKolicina));
        taster(Qt::Key_A, Qt::ControlModifier);
        kucaj(QStringLiteral("2"));
        taster(Qt::Key_Return);
        taster(Qt::Key_Down);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Ulaz FROM RobnoStavke WHERE Protokol = ? AND Sifra = 1"), {protokol})),
                 QStringLiteral("2.00"));
        knjizi(f);
        proveri(QStringLiteral("the original changed and posted again"), prijem01, prijem03);
        for (const int dok : {protokol, par})
            QCOMPARE(cent(jedan(QStringLiteral("SELECT NabCena FROM RobnoStavke WHERE Protokol = ? AND Sifra = 1"), {dok})),
                     nabavna);
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Izlaz FROM RobnoStavke WHERE Protokol = ? AND Sifra = 1"), {par})),
                 QStringLiteral("2.00"));
        // 01 holds one coffee more than before the change, at that price
        // and its own selling price.
        QCOMPARE(kafa01(), (QStringList{cent(MojModul::NzIznos(preIzmene[0]) + vrk::Money::fromInt(1)),
                                        cent(MojModul::NzIznos(preIzmene[1]) + MojModul::NzIznos(nabavnaPara)),
                                        cent(MojModul::NzIznos(preIzmene[2]) + MojModul::NzIznos(cenaKafe))}));
    }

    // The same transfer changed in the window that lists every type
    // (Robno > 4. Dokumenti robnog > 9. Robno): its pair follows it there
    // too, so both warehouses and their accounts move together.
    void prenosIzmenjenUProzoruSvihVrsta()
    {
        const Knjige pocetak01 = knjige(QStringLiteral("01")), pocetak03 = knjige(QStringLiteral("03"));
        QWidget* f = formaIzMenija(Qt::Key_R, {Qt::Key_4, Qt::Key_2, Qt::Key_2}, "vrk::goods::frmRobno");
        QVERIFY2(f, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        upisi(f, "txtObjekat", QStringLiteral("03"));
        upisi(f, "txtObjekat1", QStringLiteral("01"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int protokol = jedan(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Promena = 127")).toInt();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(klikCelije(grid, 0, 0));
        kucaj(QStringLiteral("000001"));
        taster(Qt::Key_Return);
        kucaj(QStringLiteral("5"));
        taster(Qt::Key_Return);
        taster(Qt::Key_Down);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        knjizi(f);
        proveri(QStringLiteral("the transfer posted"), pocetak01, pocetak03);
        const int par = jedan(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {protokol}).toInt();
        QVERIFY(par > 0 && par != protokol);
        Program::zatvoriFormu(f);

        // ---- "9. Robno": 03's documents, the transfer chosen in the list ----
        QVERIFY(Program::aktivirajGlavnu());
        auto* w = qobject_cast<vrk::goods::frmRobno*>(
            formaIzMenija(Qt::Key_R, {Qt::Key_4, Qt::Key_9}, "vrk::goods::frmRobno"));
        QVERIFY2(w, qPrintable(poruke()));
        QCOMPARE(w->mPromenaPocetna, 0);
        upisi(w, "txtObjekat", QStringLiteral("03"));
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(0).center());
        QCoreApplication::processEvents();
        int red = -1;
        for (int i = 0; i < w->grid->rowCount() && red < 0; ++i)
            if (w->grid->viewModel()->index(i, w->grid->column(QStringLiteral("Protokol"))->index()).data().toInt()
                == protokol)
                red = i;
        QVERIFY2(red >= 0, "the transfer is not in 03's list");
        QVERIFY(klikCelije(w->grid, red, w->grid->column(QStringLiteral("Dokument"))->index()));
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), protokol);
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(1).center());
        QCoreApplication::processEvents();
        QWidget* nav9 = dete<QWidget>(w, "Navigator");
        QVERIFY(klik(dete<QAbstractButton>(nav9, "cmdStavke")));
        QVERIFY(klikCelije(w->grdStavke, 0, w->iKolKolicina));
        taster(Qt::Key_A, Qt::ControlModifier);
        kucaj(QStringLiteral("3"));
        taster(Qt::Key_Return);
        taster(Qt::Key_Down);
        QVERIFY(klik(dete<QAbstractButton>(nav9, "cmdStavke")));
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Ulaz FROM RobnoStavke WHERE Protokol = ?"), {protokol})),
                 QStringLiteral("3.00"));
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Izlaz FROM RobnoStavke WHERE Protokol = ?"), {par})),
                 QStringLiteral("3.00"));
        knjizi(w);
        proveri(QStringLiteral("the transfer changed in 9. Robno and posted again"), pocetak01, pocetak03);
    }

    // Materijalno > "Izlaz u drugi objekat" (233) at 01 into 03, typed as
    // a new user types it (the window shows no invoice box): its lines
    // closed make 03's input (133), linked to it and numbered in its
    // header; posted, changed and posted again, and deleted, both
    // warehouses' stock and accounts move together and the books agree.
    void izlazUDrugiObjekat()
    {
        const Knjige pocetak01 = knjige(QStringLiteral("01")), pocetak03 = knjige(QStringLiteral("03"));
        const QStringList stanje03 = stanje(QStringLiteral("03"));
        QWidget* f = formaIzMenija(Qt::Key_A,
                                   {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                                    Qt::Key_Down, Qt::Key_Return},
                                   "vrk::goods::frmRobno");
        QVERIFY2(f, qPrintable(poruke()));
        auto* w = qobject_cast<vrk::goods::frmRobno*>(f);
        QVERIFY(w);
        QCOMPARE(w->mPromenaPocetna, 233);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        upisi(f, "txtObjekat1", QStringLiteral("03"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int protokol = jedan(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Promena = 233")).toInt();
        QVERIFY2(protokol > 0, qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT Objekat FROM Robno WHERE Protokol = ?"), {protokol}).toString().trimmed(),
                 QStringLiteral("01"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(klikCelije(grid, 0, 0));
        kucaj(QStringLiteral("000002"));
        taster(Qt::Key_Return);
        kucaj(QStringLiteral("1"));
        taster(Qt::Key_Return);
        taster(Qt::Key_Down);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        const int ulaz = jedan(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {protokol}).toInt();
        QVERIFY2(ulaz > 0 && ulaz != protokol, qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT Promena FROM Robno WHERE Protokol = ?"), {ulaz}).toInt(), 133);
        QCOMPARE(jedan(QStringLiteral("SELECT Objekat FROM Robno WHERE Protokol = ?"), {ulaz}).toString().trimmed(),
                 QStringLiteral("03"));
        // The two name each other.
        QCOMPARE(jedan(QStringLiteral("SELECT BrFakture FROM Robno WHERE Protokol = ?"), {protokol}).toString().trimmed(),
                 jedan(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ?"), {ulaz}).toString().trimmed());
        QCOMPARE(jedan(QStringLiteral("SELECT BrFakture FROM Robno WHERE Protokol = ?"), {ulaz}).toString().trimmed(),
                 jedan(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ?"), {protokol}).toString().trimmed());
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Ulaz FROM RobnoStavke WHERE Protokol = ? AND Sifra = 2"), {ulaz})),
                 QStringLiteral("1.00"));
        knjizi(f);
        proveri(QStringLiteral("the output posted"), pocetak01, pocetak03);
        QVERIFY(stanje(QStringLiteral("03")) != stanje03);

        // ---- changed (1 to 2) and posted again: the same input follows ----
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QVERIFY(klikCelije(grid, 0, w->iKolKolicina));
        taster(Qt::Key_A, Qt::ControlModifier);
        kucaj(QStringLiteral("2"));
        taster(Qt::Key_Return);
        taster(Qt::Key_Down);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QCOMPARE(jedan(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {protokol}).toInt(), ulaz);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 133")).toInt(), 1);
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Ulaz FROM RobnoStavke WHERE Protokol = ? AND Sifra = 2"), {ulaz})),
                 QStringLiteral("2.00"));
        knjizi(f);
        proveri(QStringLiteral("the output changed and posted again"), pocetak01, pocetak03);
        knjizi(f);
        proveri(QStringLiteral("the output posted a third time"), pocetak01, pocetak03);

        // ---- sent to the shop instead: refused, the retail costing named,
        // nothing changed ----
        const QVariant cena02 = jedan(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '02' AND Sifra = 2"));
        const QVariant zaliha02 = jedan(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '02' AND Sifra = 2"));
        const QVariant cena01 = jedan(QStringLiteral("SELECT Cena FROM RobnoStavke WHERE Protokol = ? AND Sifra = 2"), {protokol});
        QVERIFY2(MojModul::NzBroj(zaliha02) != 0 && cent(cena02) != cent(cena01),
                 qPrintable(QStringLiteral("02: %1 at %2, 01's price %3").arg(cent(zaliha02), cent(cena02), cent(cena01))));
        {
            m_p.poruke->clear();
            QVERIFY(klik(dete<QAbstractButton>(nav, "cmdIzmena")));
            upisi(f, "txtObjekat1", QStringLiteral("02"));
            QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
            QVERIFY2(m_p.poruke->texts().size() == 1
                         && m_p.poruke->texts()[0].startsWith(QLatin1String("Objekat 02 je prodavnica"))
                         && m_p.poruke->texts()[0].contains(QLatin1String("(vrsta 107)")),
                     qPrintable(poruke()));
            QVERIFY(klik(dete<QAbstractButton>(nav, "cmdOdustani")));
            QCOMPARE(jedan(QStringLiteral("SELECT U_Objekat FROM Robno WHERE Protokol = ?"), {protokol}).toString().trimmed(),
                     QStringLiteral("03"));
            proveri(QStringLiteral("the move to the shop refused"), pocetak01, pocetak03);
        }

        // ---- stornoed and the storno posted: both warehouses back; the
        // storno deleted again, the output stands as posted ----
        m_p.poruke->clear();
        m_p.poruke->answer(7);             // Storno
        m_p.poruke->answer(vrk::MsgYes);   // open it
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdBrisanje")));
        QVERIFY2(m_p.poruke->texts().filter(QStringLiteral("Kreiran Storno dokument")).size() == 1, qPrintable(poruke()));
        const int storno = jedan(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Promena = 233")).toInt();
        QVERIFY(storno > protokol);
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), storno);
        const int stornoUlaza = jedan(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {storno}).toInt();
        QVERIFY(stornoUlaza > 0 && stornoUlaza != ulaz);
        QCOMPARE(jedan(QStringLiteral("SELECT Objekat FROM Robno WHERE Protokol = ?"), {stornoUlaza}).toString().trimmed(),
                 QStringLiteral("03"));
        QCOMPARE(stanje(QStringLiteral("03")), stanje03);
        knjizi(f);
        proveri(QStringLiteral("the storno posted"), pocetak01, pocetak03);
        QCOMPARE(stanje(QStringLiteral("03")), stanje03);
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);   // "Brisanje"
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdBrisanje")));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol IN (?, ?)"), {storno, stornoUlaza}).toInt(), 0);
        proveri(QStringLiteral("the storno deleted"), pocetak01, pocetak03);
        for (int i = 0; i < 3 && w->rs0->value(QStringLiteral("Protokol")).toInt() != protokol; ++i)
            QVERIFY(klik(dete<QAbstractButton>(nav, "cmdPrethodni")));
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), protokol);

        // ---- deleted: its input goes with it, both warehouses back ----
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);   // "Brisanje"
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdBrisanje")));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol IN (?, ?)"), {protokol, ulaz}).toInt(), 0);
        proveri(QStringLiteral("the output deleted"), pocetak01, pocetak03);
        QCOMPARE(stanje(QStringLiteral("03")), stanje03);
    }

    // Robno > 4 > 2 > "2. Kalkulacija iz magacina" at 01 (kept at selling
    // prices) from 03: 5 of the oil at 01's own price, posted; then the
    // selling price typed over as 2,20 is refused at the line with the
    // levelling that changes it, since 01 holds oil of other documents at
    // 2,00; deleted, 01 keeps its price.  After each step 01's stock, lager
    // list and account agree.
    void cenaPrenosaUProdajniMagacin()
    {
        const Knjige pocetak01 = knjige(QStringLiteral("01")), pocetak03 = knjige(QStringLiteral("03"));
        const QString ulje = jedan(QStringLiteral("SELECT MIN(Artikal) FROM Artikli WHERE NazivArtikla LIKE 'Ulje%'"))
                                 .toString()
                                 .trimmed();
        const int sifra = jedan(QStringLiteral("SELECT Sifra FROM Artikli WHERE Artikal = ?"), {ulje}).toInt();
        const auto cena01 = [sifra] {
            return cent(jedan(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = ?"), {sifra}));
        };
        const QString pre = cena01();
        QWidget* f = formaIzMenija(Qt::Key_R, {Qt::Key_4, Qt::Key_2, Qt::Key_2}, "vrk::goods::frmRobno");
        QVERIFY2(f, qPrintable(poruke()));
        auto* w = qobject_cast<vrk::goods::frmRobno*>(f);
        QVERIFY(w);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        upisi(f, "txtObjekat", QStringLiteral("01"));
        upisi(f, "txtObjekat1", QStringLiteral("03"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int protokol = jedan(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Promena = 127")).toInt();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(klikCelije(grid, 0, 0));
        kucaj(ulje);
        taster(Qt::Key_Return);
        kucaj(QStringLiteral("5"));
        taster(Qt::Key_Return);
        taster(Qt::Key_Down);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Cena FROM RobnoStavke WHERE Protokol = ?"), {protokol})), pre);
        knjizi(f);
        proveri(QStringLiteral("the transfer posted"), pocetak01, pocetak03);
        QCOMPARE(cena01(), pre);

        // ---- the selling price typed over: refused in its cell, where it
        // is typed; the window does not close over it, Esc drops it ----
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QVERIFY(klikCelije(grid, 0, w->iKolProdCena));
        taster(Qt::Key_A, Qt::ControlModifier);
        kucaj(QStringLiteral("2,20"));
        taster(Qt::Key_Return);
        QTest::qWait(200);
        const QString nivelacija = QStringLiteral("cena zalihe menja se nivelacijom");
        QVERIFY2(m_p.poruke->texts().join(u'|').contains(nivelacija), qPrintable(poruke()));
        QVERIFY(grid->isEditing());
        QCOMPARE(grid->currentColumn(), w->iKolProdCena);
        m_p.poruke->clear();
        taster(Qt::Key_Down);
        QTest::qWait(200);
        QVERIFY2(m_p.poruke->texts().join(u'|').contains(nivelacija), qPrintable(poruke()));
        m_p.poruke->clear();
        f->close();
        QTest::qWait(200);
        QVERIFY(f->isVisible());
        QVERIFY2(m_p.poruke->texts().join(u'|').contains(nivelacija), qPrintable(poruke()));
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Cena FROM RobnoStavke WHERE Protokol = ?"), {protokol})), pre);
        // Esc undoes the value in its cell: it is not handed over again.
        m_p.poruke->clear();
        taster(Qt::Key_Escape);
        QTest::qWait(100);
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QVERIFY(!grid->isEditing());
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Cena FROM RobnoStavke WHERE Protokol = ?"), {protokol})), pre);
        QCOMPARE(cena01(), pre);
        knjizi(f);
        proveri(QStringLiteral("the price refused and the transfer posted again"), pocetak01, pocetak03);

        // ---- deleted: 01 keeps its price, its books as before ----
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);   // "Brisanje"
        m_p.poruke->answer(vrk::MsgYes);   // an input deleted: sure
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdBrisanje")));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = ?"), {protokol}).toInt(), 0);
        QCOMPARE(cena01(), pre);
        proveri(QStringLiteral("the transfer deleted"), pocetak01, pocetak03);
    }

    // Robno > 3. Dokumenti ulaz/izlaz > "0. Dostavnica u prodavnicu" (207)
    // at 01: saved with "U Objekat" empty it is refused; with the shop
    // named it is saved and the user is told that the shop takes the goods
    // in by its own costing; posted, the books agree.
    void dostavnicaBezProdavnice()
    {
        const Knjige pocetak01 = knjige(QStringLiteral("01")), pocetak03 = knjige(QStringLiteral("03"));
        QWidget* f = formaIzMenija(Qt::Key_R, {Qt::Key_3, Qt::Key_0}, "vrk::goods::frmRobno");
        QVERIFY2(f, qPrintable(poruke()));
        auto* w = qobject_cast<vrk::goods::frmRobno*>(f);
        QVERIFY(w);
        QCOMPARE(w->mPromenaPocetna, 207);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().size() == 1
                     && m_p.poruke->texts()[0].endsWith(QStringLiteral(
                         "nema upisan objekat u koji se roba prenosi. Upišite ga u polje \"U Objekat\".")),
                 qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 207 AND COALESCE(U_Objekat, '') = ''"))
                     .toInt(),
                 0);
        m_p.poruke->clear();
        upisi(f, "txtObjekat1", QStringLiteral("02"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().size() == 1
                     && m_p.poruke->texts()[0].contains(QLatin1String("u objekat 02 je ne unosi"))
                     && m_p.poruke->texts()[0].contains(QLatin1String("vrsta 107")),
                 qPrintable(poruke()));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(klikCelije(grid, 0, 0));
        kucaj(QStringLiteral("000001"));
        taster(Qt::Key_Return);
        kucaj(QStringLiteral("1"));
        taster(Qt::Key_Return);
        taster(Qt::Key_Down);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        knjizi(f);
        proveri(QStringLiteral("the delivery note posted"), pocetak01, pocetak03);
    }

    // Materijalno > "2. Prijemnica iz Magacina (interni)" (133) between
    // the warehouses, either way: its lines closed make its sending side,
    // the output into another location (233), linked to it; posted, changed and posted again,
    // deleted, both warehouses' stock and accounts move together.
    void prijemnicaIzMagacina_data()
    {
        QTest::addColumn<QString>("prijemni");
        QTest::addColumn<QString>("posiljalac");
        QTest::newRow("into 01 (selling prices) from 03") << QStringLiteral("01") << QStringLiteral("03");
        QTest::newRow("into 03 from 01 (selling prices)") << QStringLiteral("03") << QStringLiteral("01");
    }
    void prijemnicaIzMagacina()
    {
        QFETCH(QString, prijemni);
        QFETCH(QString, posiljalac);
        const Knjige pocetak01 = knjige(QStringLiteral("01")), pocetak03 = knjige(QStringLiteral("03"));
        const QStringList stanje03 = stanje(QStringLiteral("03"));
        const QString ulje = jedan(QStringLiteral("SELECT MIN(Artikal) FROM Artikli WHERE NazivArtikla LIKE 'Ulje%'"))
                                 .toString()
                                 .trimmed();
        QWidget* f = formaIzMenija(Qt::Key_A, {Qt::Key_2}, "vrk::goods::frmRobno");
        QVERIFY2(f, qPrintable(poruke()));
        auto* w = qobject_cast<vrk::goods::frmRobno*>(f);
        QVERIFY(w);
        QCOMPARE(w->mPromenaPocetna, 133);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        upisi(f, "txtObjekat", prijemni);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        upisi(f, "txtObjekat1", posiljalac);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int protokol = jedan(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Promena = 133")).toInt();
        QVERIFY(protokol > 0);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(klikCelije(grid, 0, 0));
        kucaj(ulje);
        taster(Qt::Key_Return);
        kucaj(QStringLiteral("2"));
        taster(Qt::Key_Return);
        taster(Qt::Key_Down);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int par = jedan(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {protokol}).toInt();
        QVERIFY2(par > 0 && par != protokol, qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT Promena FROM Robno WHERE Protokol = ?"), {par}).toInt(), 233);
        QCOMPARE(jedan(QStringLiteral("SELECT Objekat FROM Robno WHERE Protokol = ?"), {par}).toString().trimmed(),
                 posiljalac);
        knjizi(f);
        proveri(QStringLiteral("the receipt posted"), pocetak01, pocetak03);

        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QVERIFY(klikCelije(grid, 0, w->iKolKolicina));
        taster(Qt::Key_A, Qt::ControlModifier);
        kucaj(QStringLiteral("3"));
        taster(Qt::Key_Return);
        taster(Qt::Key_Down);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QCOMPARE(jedan(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {protokol}).toInt(), par);
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Izlaz FROM RobnoStavke WHERE Protokol = ?"), {par})),
                 QStringLiteral("3.00"));
        knjizi(f);
        proveri(QStringLiteral("the receipt changed and posted again"), pocetak01, pocetak03);

        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);   // "Brisanje"
        m_p.poruke->answer(vrk::MsgYes);   // an input deleted: sure
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdBrisanje")));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol IN (?, ?)"), {protokol, par}).toInt(), 0);
        proveri(QStringLiteral("the receipt deleted"), pocetak01, pocetak03);
        QCOMPARE(stanje(QStringLiteral("03")), stanje03);
    }

    // An internal output (Materijalno > "Izlaz u drugi objekat", 233) and
    // the internal receipt (Materijalno > "2. Prijemnica iz Magacina
    // (interni)", 133) between the warehouse kept at selling prices 01, the
    // one kept at purchase prices 03 and a second one at selling prices 04,
    // typed at either end: posted, posted again, changed and posted, its
    // storno posted.  The sender gives its goods at its own value and takes
    // their margin off its margin account, the receiver takes them in at
    // the value its side carries with its margin on its own account: after
    // every step each location's stock, lager list and stock account, its
    // stock's margin and its margin account have moved together.
    void internoIzmedjuMagacina_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("drugi");
        QTest::addColumn<bool>("pripremi04");
        QTest::newRow("233 at 01 into 03") << 233 << QStringLiteral("01") << QStringLiteral("03") << false;
        QTest::newRow("233 at 01 into 04") << 233 << QStringLiteral("01") << QStringLiteral("04") << false;
        QTest::newRow("233 at 04 into 01") << 233 << QStringLiteral("04") << QStringLiteral("01") << true;
        QTest::newRow("233 at 03 into 04") << 233 << QStringLiteral("03") << QStringLiteral("04") << false;
        QTest::newRow("233 at 04 into 03") << 233 << QStringLiteral("04") << QStringLiteral("03") << true;
        QTest::newRow("133 at 03 from 01") << 133 << QStringLiteral("03") << QStringLiteral("01") << false;
        QTest::newRow("133 at 01 from 03") << 133 << QStringLiteral("01") << QStringLiteral("03") << false;
        QTest::newRow("133 at 04 from 01") << 133 << QStringLiteral("04") << QStringLiteral("01") << false;
        QTest::newRow("133 at 01 from 04") << 133 << QStringLiteral("01") << QStringLiteral("04") << true;
    }
    void internoIzmedjuMagacina()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, drugi);
        QFETCH(bool, pripremi04);
        drugiProdajniMagacin();
        if (QTest::currentTestFailed())
            return;
        const QString ulje = jedan(QStringLiteral("SELECT MIN(Artikal) FROM Artikli WHERE NazivArtikla LIKE 'Ulje%'"))
                                 .toString()
                                 .trimmed();
        const QStringList objekti{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("04")};
        const auto stanja = [&objekti] {
            QMap<QString, Knjige> m;
            for (const QString& o : objekti)
                m.insert(o, knjige(o));
            return m;
        };
        const QMap<QString, Knjige> demo = stanja();
        const auto izlaz = [this] {
            return formaIzMenija(Qt::Key_A,
                                 {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                                  Qt::Key_Down, Qt::Key_Return},
                                 "vrk::goods::frmRobno");
        };
        if (pripremi04) {
            // 04 gets its oil from 01 first, by an output posted there.
            QWidget* f = izlaz();
            QVERIFY2(f, qPrintable(poruke()));
            QVERIFY2(noviPrenos(f, QStringLiteral("01"), QStringLiteral("04"), ulje, QStringLiteral("6")) > 0,
                     qPrintable(poruke()));
            knjizi(f);
            proveriObjekte(QStringLiteral("04 stocked from 01"), demo);
            Program::zatvoriFormu(f);
            QVERIFY(Program::aktivirajGlavnu());
        }
        const QMap<QString, Knjige> pocetak = stanja();
        QWidget* f = promena == 233 ? izlaz() : formaIzMenija(Qt::Key_A, {Qt::Key_2}, "vrk::goods::frmRobno");
        QVERIFY2(f, qPrintable(poruke()));
        auto* w = qobject_cast<vrk::goods::frmRobno*>(f);
        QVERIFY(w);
        QCOMPARE(w->mPromenaPocetna, promena);
        const int protokol = noviPrenos(f, objekat, drugi, ulje, QStringLiteral("2"));
        QVERIFY2(protokol > 0, qPrintable(poruke()));
        const int par = jedan(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {protokol}).toInt();
        QVERIFY2(par > 0 && par != protokol, qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT Promena FROM Robno WHERE Protokol = ?"), {par}).toInt(), 366 - promena);
        QCOMPARE(jedan(QStringLiteral("SELECT Objekat FROM Robno WHERE Protokol = ?"), {par}).toString().trimmed(), drugi);
        knjizi(f);
        proveriObjekte(QStringLiteral("posted"), pocetak);
        if (promena == 233)
            // The receiver keeps the purchase price its input brought.
            QCOMPARE(cent(jedan(QStringLiteral("SELECT NabCena FROM Stanje WHERE Objekat = ? AND Sifra = (SELECT Sifra "
                                               "FROM Artikli WHERE Artikal = ?)"),
                                {drugi, ulje})),
                     cent(jedan(QStringLiteral("SELECT NabCena FROM RobnoStavke WHERE Protokol = ?"), {par})));
        const Knjige posle = knjige(promena == 233 ? objekat : drugi);
        QVERIFY2(cent(posle.zaliha) != cent(pocetak.value(promena == 233 ? objekat : drugi).zaliha),
                 "the goods left the sender");
        knjizi(f);
        proveriObjekte(QStringLiteral("posted again"), pocetak);
        promeniKolicinu(f, QStringLiteral("3"));
        QCOMPARE(jedan(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {protokol}).toInt(), par);
        QCOMPARE(cent(jedan(QStringLiteral("SELECT COALESCE(Ulaz, 0) + COALESCE(Izlaz, 0) FROM RobnoStavke WHERE "
                                           "Protokol = ?"),
                            {par})),
                 QStringLiteral("3.00"));
        knjizi(f);
        proveriObjekte(QStringLiteral("changed and posted again"), pocetak);
        const int storno = storniraj(f);
        QVERIFY2(storno > protokol, qPrintable(poruke()));
        knjizi(f);
        proveriObjekte(QStringLiteral("its storno posted"), pocetak);
        // The transfer and its storno leave every location as it was.
        const QMap<QString, Knjige> kraj = stanja();
        for (const QString& o : objekti)
            QVERIFY2(razlika(o, pocetak.value(o)).isEmpty() && cent(kraj.value(o).zaliha) == cent(pocetak.value(o).zaliha)
                         && cent(kraj.value(o).kontoMarze) == cent(pocetak.value(o).kontoMarze),
                     qPrintable(o + QStringLiteral(": ") + cent(kraj.value(o).zaliha) + u'/' + cent(pocetak.value(o).zaliha)));
    }

    // The goods window's partner-name labels stand only beside a partner
    // box: Robno > 4. Dokumenti robnog > 9. Robno walked over the demo's
    // documents at 01 shows a supplier's or a customer's name, and none for
    // an internal document (whose partner is the firm's "Interni prenos");
    // an internal output begun, saved and its lines opened and closed
    // keeps no label under its header, and the header's boxes keep their
    // height.
    void nazivPartneraSamoUzPartnera()
    {
        QWidget* f = formaIzMenija(Qt::Key_R, {Qt::Key_4, Qt::Key_9}, "vrk::goods::frmRobno");
        QVERIFY2(f, qPrintable(poruke()));
        auto* w = qobject_cast<vrk::goods::frmRobno*>(f);
        QVERIFY(w);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        auto* opis = dete<QLineEdit>(f, "txtOpis");
        const auto naziv = [&w] {
            QStringList vidljivi;
            for (QLabel* l : w->lblDobavljac)
                if (l->isVisible())
                    vidljivi << l->text();
            return vidljivi;
        };
        if (auto* prvi = dete<QAbstractButton>(nav, "cmdPrvi"); prvi->isEnabled())
            QVERIFY(klik(prvi));
        int interni = 0, drugi = 0;
        for (int i = 0; i < 20; ++i) {
            const int protokol = w->rs0->value(QStringLiteral("Protokol")).toInt();
            const bool jeInterni =
                jedan(QStringLiteral("SELECT COALESCE(v.Interni, 0) FROM Robno r JOIN VrstePromena v ON v.Promena = "
                                     "r.Promena WHERE r.Protokol = ?"),
                      {protokol})
                    .toInt()
                != 0;
            const QString partner =
                jedan(QStringLiteral("SELECT p.NazivFirme FROM Robno r JOIN Partneri p ON p.Partner = r.Partner WHERE "
                                     "r.Protokol = ?"),
                      {protokol})
                    .toString()
                    .trimmed();
            const QString dok = w->rs0->value(QStringLiteral("Dokument")).toString().trimmed();
            if (jeInterni) {
                ++interni;
                QVERIFY2(naziv().isEmpty(), qPrintable(dok + QStringLiteral(": ") + naziv().join(u'|')));
            } else {
                ++drugi;
                QCOMPARE(naziv(), QStringList{partner});
            }
            QVERIFY2(opis->height() >= opis->sizeHint().height(), qPrintable(dok));
            auto* sledeci = dete<QAbstractButton>(nav, "cmdSledeci");
            if (!sledeci->isEnabled())
                break;
            QVERIFY(klik(sledeci));
        }
        QVERIFY(interni > 0 && drugi > 0);
        Program::zatvoriFormu(f);
        QVERIFY(Program::aktivirajGlavnu());

        // Materijalno > "Izlaz u drugi objekat": begun, saved, lines opened
        // and closed.
        f = formaIzMenija(Qt::Key_A,
                          {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                           Qt::Key_Down, Qt::Key_Return},
                          "vrk::goods::frmRobno");
        QVERIFY2(f, qPrintable(poruke()));
        w = qobject_cast<vrk::goods::frmRobno*>(f);
        nav = dete<QWidget>(f, "Navigator");
        opis = dete<QLineEdit>(f, "txtOpis");
        const auto bezNaziva = [&](const char* korak) {
            QVERIFY2(naziv().isEmpty(), qPrintable(QLatin1String(korak) + QStringLiteral(": ") + naziv().join(u'|')));
            QVERIFY2(opis->height() >= opis->sizeHint().height(),
                     qPrintable(QStringLiteral("%1: Opis %2 of %3").arg(QLatin1String(korak)).arg(opis->height()).arg(opis->sizeHint().height())));
        };
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        bezNaziva("begun");
        upisi(f, "txtObjekat1", QStringLiteral("03"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        bezNaziva("saved");
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        bezNaziva("lines open");
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        bezNaziva("lines closed");
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdIzmena")));
        bezNaziva("changed");
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdOdustani")));
        bezNaziva("change cancelled");
    }

    // Every transfer type of the goods window, typed in the entry that
    // opens it, one line of the oil between the demo's warehouses 01
    // (selling prices) and 03 (purchase prices), a second warehouse at
    // selling prices 04 and the shop 02: delivery notes typed alone (207,
    // 227: the box names the costing that takes the goods in), receipts
    // that make their sending side (127, 133), the return from a point of
    // consumption (131: back at the receiver's average, the consumption
    // taken off the other location's expense account, its stock left),
    // write-offs (128): posted, posted again, its quantity changed and
    // posted, its storno posted.  After every step each location's stock,
    // lager list and stock account, and a warehouse's stock margin and
    // margin account, moved together, and the books agree.  An output
    // from 03 into 01 at 03's purchase price is refused while 01 holds the
    // oil at its selling price.
    void prenosiRobnogProzora_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("drugi");
        QTest::addColumn<QString>("kolicina");
        QTest::addColumn<QString>("izmena");
        QTest::newRow("207 at 01 into 02") << 207 << "01" << "02" << "2" << "3";
        QTest::newRow("227 at 01 into 03") << 227 << "01" << "03" << "2" << "3";
        QTest::newRow("227 at 01 into 04") << 227 << "01" << "04" << "2" << "3";
        QTest::newRow("127 at 03 from 01") << 127 << "03" << "01" << "2" << "3";
        QTest::newRow("127 at 04 from 01") << 127 << "04" << "01" << "2" << "3";
        QTest::newRow("127 at 01 from 03") << 127 << "01" << "03" << "2" << "3";
        QTest::newRow("131 at 01 from 03") << 131 << "01" << "03" << "2" << "3";
        QTest::newRow("131 at 03 from 01") << 131 << "03" << "01" << "2" << "3";
        QTest::newRow("133 at 01 from 03") << 133 << "01" << "03" << "2" << "3";
        QTest::newRow("128 at 01") << 128 << "01" << "" << "-2" << "-3";
        QTest::newRow("128 at 03") << 128 << "03" << "" << "-2" << "-3";
        QTest::newRow("233 at 03 into 01 is refused") << 233 << "03" << "01" << "2" << "3";
    }
    void prenosiRobnogProzora()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, drugi);
        QFETCH(QString, kolicina);
        QFETCH(QString, izmena);
        drugiProdajniMagacin();
        if (QTest::currentTestFailed())
            return;
        const QString ulje = jedan(QStringLiteral("SELECT MIN(Artikal) FROM Artikli WHERE NazivArtikla LIKE 'Ulje%'"))
                                 .toString()
                                 .trimmed();
        QMap<QString, Knjige> pocetak;
        for (const QString& o : {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")})
            pocetak.insert(o, knjige(o));
        // The entry of the menus that opens the type.
        QWidget* f = nullptr;
        switch (promena) {
        case 207: f = formaIzMenija(Qt::Key_R, {Qt::Key_3, Qt::Key_0}, "vrk::goods::frmRobno"); break;
        case 227: f = formaIzMenija(Qt::Key_R, {Qt::Key_4, Qt::Key_6}, "vrk::goods::frmRobno"); break;
        case 127: f = formaIzMenija(Qt::Key_R, {Qt::Key_4, Qt::Key_2, Qt::Key_2}, "vrk::goods::frmRobno"); break;
        case 128: f = formaIzMenija(Qt::Key_R, {Qt::Key_4, Qt::Key_2, Qt::Key_5}, "vrk::goods::frmRobno"); break;
        case 131: f = formaIzMenija(Qt::Key_A, {Qt::Key_5}, "vrk::goods::frmRobno"); break;
        case 133: f = formaIzMenija(Qt::Key_A, {Qt::Key_2}, "vrk::goods::frmRobno"); break;
        case 233:
            f = formaIzMenija(Qt::Key_A,
                              {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                               Qt::Key_Down, Qt::Key_Return},
                              "vrk::goods::frmRobno");
            break;
        default: QFAIL("no entry opens the type");
        }
        QVERIFY2(f, qPrintable(poruke()));
        auto* w = qobject_cast<vrk::goods::frmRobno*>(f);
        QVERIFY(w);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        QCOMPARE(w->mPromenaPocetna, promena);
        const int protokol = noviPrenos(f, objekat, drugi, ulje, kolicina);
        if (promena == 233 && objekat == QLatin1String("03")) {
            // 01 holds the oil at its selling price: the input would bring
            // it at 03's purchase price, so the output is refused.
            QVERIFY(protokol > 0);
            QVERIFY2(m_p.poruke->texts().join(u'|').contains(QLatin1String("cena zalihe menja se nivelacijom")),
                     qPrintable(poruke()));
            QCOMPARE(jedan(QStringLiteral("SELECT COALESCE(Protokol1, 0) FROM Robno WHERE Protokol = ?"), {protokol}).toInt(),
                     0);
            // Its lines stay open: nothing is posted.
            QVERIFY(!dete<QAbstractButton>(f, "cmdKnjizi")->isEnabled());
            proveriObjekte(QStringLiteral("the output refused"), pocetak);
            // The window does not close over the refused line, with the
            // same words; Esc drops the line, and the window's close then
            // asks, as with any line not written, and closes on "Da".
            QPointer<QWidget> prozor(f);
            m_p.poruke->clear();
            f->close();
            QTest::qWait(200);
            QVERIFY(prozor && f->isVisible());
            QVERIFY2(m_p.poruke->texts().join(u'|').contains(QLatin1String("cena zalihe menja se nivelacijom")),
                     qPrintable(poruke()));
            taster(Qt::Key_Escape);
            QVERIFY(!dete<vrk::DataGrid>(f, "grdStavke")->hasPendingLine());
            m_p.poruke->clear();
            m_p.poruke->answer(vrk::MsgYes);
            f->close();
            QTest::qWait(200);
            const QString izlazak = m_p.poruke->texts().join(u'|');
            QVERIFY2(izlazak.contains(QStringLiteral("Morate zaključiti dokument pre zatvaranja"))
                         && !izlazak.contains(QLatin1String("nivelacijom")),
                     qPrintable(izlazak));
            QVERIFY(!prozor || !prozor->isVisible());
            delete prozor.data();
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {protokol}).toInt(), 0);
            proveriObjekte(QStringLiteral("the refused output's window closed"), pocetak);
            return;
        }
        QVERIFY2(protokol > 0, qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT Promena FROM Robno WHERE Protokol = ?"), {protokol}).toInt(), promena);
        if (promena == 207 || promena == 227) {
            // The box names the costing the receiving location takes the
            // goods in by: a shop's retail one, a warehouse's wholesale one.
            const QString prijem = drugi == QLatin1String("02") ? QStringLiteral("vrsta 107") : QStringLiteral("vrsta 127");
            QVERIFY2(m_p.poruke->texts().size() == 1 && m_p.poruke->texts()[0].contains(prijem), qPrintable(poruke()));
        }
        knjizi(f);
        proveriObjekte(QStringLiteral("posted"), pocetak);
        knjizi(f);
        proveriObjekte(QStringLiteral("posted again"), pocetak);
        promeniKolicinu(f, izmena);
        QCOMPARE(cent(jedan(QStringLiteral("SELECT COALESCE(Ulaz, 0) + COALESCE(Izlaz, 0) FROM RobnoStavke WHERE "
                                           "Protokol = ?"),
                            {protokol})),
                 cent(vrk::Money::fromDouble(izmena.toDouble())));
        knjizi(f);
        proveriObjekte(QStringLiteral("changed and posted again"), pocetak);
        const int storno = storniraj(f);
        QVERIFY2(storno > protokol, qPrintable(poruke()));
        knjizi(f);
        proveriObjekte(QStringLiteral("its storno posted"), pocetak);
    }

    // Materijalno > "Ulaz robe" (121) at 01, kept at selling prices, which
    // holds item 000002: the line at 01's price posts; its selling price
    // typed over is refused in its cell with the levelling to make, Esc
    // drops it, and 01's price, stock, lager list and account stay together.
    void ulazPoNovojCeniUProdajniMagacin()
    {
        const Knjige pocetak01 = knjige(QStringLiteral("01")), pocetak03 = knjige(QStringLiteral("03"));
        const int sifra = jedan(QStringLiteral("SELECT Sifra FROM Artikli WHERE Artikal = '000002'")).toInt();
        const auto cena01 = [sifra] {
            return cent(jedan(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = ?"), {sifra}));
        };
        const QString pre = cena01();
        QWidget* f = formaIzMenija(Qt::Key_A, {Qt::Key_Down, Qt::Key_Return}, "vrk::goods::frmRobno");
        QVERIFY2(f, qPrintable(poruke()));
        auto* w = qobject_cast<vrk::goods::frmRobno*>(f);
        QVERIFY(w);
        QCOMPARE(w->mPromenaPocetna, 121);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        upisi(f, "txtObjekat", QStringLiteral("01"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int protokol = jedan(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Promena = 121")).toInt();
        QVERIFY(protokol > 0);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(klikCelije(grid, 0, 0));
        kucaj(QStringLiteral("000002"));
        taster(Qt::Key_Return);
        kucaj(QStringLiteral("2"));
        taster(Qt::Key_Return);
        taster(Qt::Key_Down);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Cena FROM RobnoStavke WHERE Protokol = ?"), {protokol})), pre);
        knjizi(f);
        proveri(QStringLiteral("the input posted at 01's price"), pocetak01, pocetak03);

        // ---- the selling price typed over: refused in its cell ----
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QVERIFY(klikCelije(grid, 0, w->iKolProdCena));
        taster(Qt::Key_A, Qt::ControlModifier);
        kucaj(QStringLiteral("99,99"));
        taster(Qt::Key_Return);
        QTest::qWait(200);
        QVERIFY2(m_p.poruke->texts().join(u'|').contains(QLatin1String("cena zalihe menja se nivelacijom"))
                     && m_p.poruke->texts().join(u'|').contains(QStringLiteral("po ceni 99,99, a objekat 01 drži")),
                 qPrintable(poruke()));
        QVERIFY(grid->isEditing());
        m_p.poruke->clear();
        taster(Qt::Key_Escape);
        QTest::qWait(100);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Cena FROM RobnoStavke WHERE Protokol = ?"), {protokol})), pre);
        QCOMPARE(cena01(), pre);
        knjizi(f);
        proveri(QStringLiteral("the new price refused and the input posted again"), pocetak01, pocetak03);
    }

    // Materijalno > "Izlaz u drugi objekat" (233): 1 of item 000002 from 01
    // (kept at selling prices) into 03, posted; then 01's price of the item
    // raised by 1,00 by a wholesale levelling; then the output stornoed and
    // the storno posted.  The piece comes back into 01 at the price 01 now
    // keeps (the levelling repriced all it held), the levelling's part on it
    // going back onto 01's margin account: 01's stock, lager list and
    // account move together at every step, and the books agree.
    void stornoIzlazaPosleNivelacije()
    {
        const Knjige pocetak01 = knjige(QStringLiteral("01")), pocetak03 = knjige(QStringLiteral("03"));
        QWidget* f = formaIzMenija(Qt::Key_A,
                                   {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                                    Qt::Key_Down, Qt::Key_Return},
                                   "vrk::goods::frmRobno");
        QVERIFY2(f, qPrintable(poruke()));
        auto* w = qobject_cast<vrk::goods::frmRobno*>(f);
        QVERIFY(w);
        QCOMPARE(w->mPromenaPocetna, 233);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        upisi(f, "txtObjekat1", QStringLiteral("03"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int protokol = jedan(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Promena = 233")).toInt();
        QVERIFY(protokol > 0);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(klikCelije(grid, 0, 0));
        kucaj(QStringLiteral("000002"));
        taster(Qt::Key_Return);
        kucaj(QStringLiteral("1"));
        taster(Qt::Key_Return);
        taster(Qt::Key_Down);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        knjizi(f);
        proveri(QStringLiteral("the output posted"), pocetak01, pocetak03);

        // ---- 01's price of the item raised by 1,00: a wholesale levelling
        // of all 01 holds, posted as the levelling window posts it ----
        const int sifra = jedan(QStringLiteral("SELECT Sifra FROM Artikli WHERE Artikal = '000002'")).toInt();
        const vrk::Money stara = MojModul::NzIznos(
            jedan(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = ?"), {sifra}));
        const double drzi =
            MojModul::NzBroj(jedan(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = ?"), {sifra}));
        QVERIFY2(drzi > 0 && !stara.isZero(), qPrintable(QStringLiteral("01 holds %1 at %2").arg(drzi).arg(cent(stara))));
        const vrk::Money nova = stara + vrk::Money::fromInt(1);
        const vrk::Money razlika = (nova - stara).multipliedBy(drzi, 2);
        const QDate dan = jedan(QStringLiteral("SELECT Datum FROM Robno WHERE Protokol = ?"), {protokol}).toDate();
        vrk::ado::Connection& c = *vrk::db::runState().conBaza;
        const int broj = jedan(QStringLiteral("SELECT COALESCE(MAX(Broj), 0) + 1 FROM Nivel0")).toInt();
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Nivel0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol) "
                                         "VALUES (?, 123, 'NV-1', ?, '01', 0, 0)"),
                          {broj, dan}));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Nivel (Broj, RedBroj, Sifra, Kolicina, KKolicina, KCena, Cena, Iznos, "
                                         "Tarifa, Stopa) SELECT ?, 1, Sifra, ?, ?, ?, ?, ?, Tarifa, 0 FROM Artikli "
                                         "WHERE Sifra = ?"),
                          {broj, drzi, drzi, QVariant::fromValue(stara), QVariant::fromValue(nova),
                           QVariant::fromValue(razlika), sifra}));
        {
            vrk::goods::clsRobno robno;
            robno.setKonekcija(&c);
            const qint32 nivelacija = robno.KnjiziNivel(broj, 123, QStringLiteral("Nivel"));
            QVERIFY2(nivelacija > 0, qPrintable(poruke()));
            auto kontir = vrk::app::Kontir::napravi();
            QVERIFY(kontir);
            const vrk::app::KontirIshod r =
                kontir->KnjiziNiv(nivelacija, 123, razlika, dan, QStringLiteral("01"), QStringLiteral("NV-1"));
            QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        }
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = ?"), {sifra})),
                 cent(nova));
        proveri(QStringLiteral("01 levelled"), pocetak01, pocetak03);

        // ---- its quantity typed over in its lines: the piece it took off
        // at the old price would come back into a stock at the new one, so
        // the line is refused, naming the levelling and what to do ----
        const QString dokument = jedan(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ?"), {protokol})
                                     .toString()
                                     .trimmed();
        const QString naziv =
            jedan(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = ?"), {sifra}).toString().trimmed();
        const auto iznos = [](vrk::Money m) { return QString(m.toString(2)).replace(u'.', u','); };
        const QString odbijeno =
            QStringLiteral("Dokument %1 je proknjižen pre nivelacije NV-1, kojom je artikal 000002 %2 u objektu 01 dobio "
                           "cenu %3 umesto %4. Knjižen ponovo sa 2,00 kom umesto 1,00 kom, vratio bi svoje stavke tog "
                           "artikla po ceni %4 u zalihu koja stoji po ceni %3, i vrednost zalihe razišla bi se od "
                           "količine po ceni za 1,00. Vratite u dokumentu 1,00 kom i proknjižite ga ponovo, a razliku "
                           "unesite novim dokumentom po ceni %3, ili dokument stornirajte i unesite nov.")
                .arg(dokument, naziv, iznos(nova), iznos(stara));
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QVERIFY(klikCelije(grid, 0, w->iKolKolicina));
        taster(Qt::Key_A, Qt::ControlModifier);
        kucaj(QStringLiteral("2"));
        taster(Qt::Key_Return);
        taster(Qt::Key_Down);
        QTest::qWait(200);
        QVERIFY2(m_p.poruke->texts().join(u'|').contains(odbijeno), qPrintable(poruke() + QStringLiteral(" / ") + odbijeno));
        taster(Qt::Key_Escape);
        QTest::qWait(100);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QCOMPARE(jedan(QStringLiteral("SELECT Izlaz FROM RobnoStavke WHERE Protokol = ? AND Sifra = ?"), {protokol, sifra})
                     .toDouble(),
                 1.0);
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Cena FROM RobnoStavke WHERE Protokol = ? AND Sifra = ?"), {protokol, sifra})),
                 cent(stara));
        proveri(QStringLiteral("the changed quantity refused"), pocetak01, pocetak03);

        // ---- "Brisanje" › "Brisanje": deleted, the piece would come back
        // at the old price into a stock at the new one; refused by the
        // levelling's name, the storno offered, nothing deleted ----
        const qint32 par = jedan(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {protokol}).toInt();
        QVERIFY(par > 0);
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);   // "Brisanje"
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdBrisanje")));
        QTest::qWait(100);
        const QString neBrise =
            QStringLiteral("Dokument %1 je proknjižen pre nivelacije NV-1, kojom je artikal 000002 %2 u objektu 01 dobio "
                           "cenu %3 umesto %4. Obrisan, poništio bi svoje stavke tog artikla po ceni %4 u zalihi koja "
                           "stoji po ceni %3, i vrednost zalihe razišla bi se od količine po ceni za 1,00. Dokument nije "
                           "obrisan: umesto brisanja napravite njegov storno, koji robu vraća po sadašnjoj ceni.")
                .arg(dokument, naziv, iznos(nova), iznos(stara));
        QCOMPARE(m_p.poruke->texts().filter(QStringLiteral("je proknjižen pre nivelacije")), QStringList{neBrise});
        QVERIFY2(m_p.poruke->texts().filter(QStringLiteral("Brisanje nije uspelo")).isEmpty(), qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol IN (?, ?)"), {protokol, par}).toInt(), 2);
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), protokol);
        proveri(QStringLiteral("the delete refused"), pocetak01, pocetak03);

        // ---- the output stornoed and the storno posted ----
        const int storno = storniraj(f);
        QVERIFY2(storno > protokol, qPrintable(poruke()));
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Cena FROM RobnoStavke WHERE Protokol = ? AND Sifra = ?"), {storno, sifra})),
                 cent(nova));
        knjizi(f);
        proveri(QStringLiteral("the storno posted"), pocetak01, pocetak03);
        QCOMPARE(cent(jedan(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = ?"), {sifra})),
                 cent(nova));
    }

    // Materijalno > "2. Prijemnica iz Magacina (interni)" (133) into 03
    // from 01 (kept at selling prices): 2 of the oil, its lines closed (the
    // pair, the output 233 at 01, made), posted; then 01's price of the oil
    // raised by 1,00 by a wholesale levelling.  The lines opened and closed
    // again make the pair again at the price its old lines gave the oil at;
    // 3 typed over the 2 is refused in its cell by the levelling's name,
    // since the pair would give back its 2 at the old price into 01's stock
    // at the new one; "Brisanje" › "Brisanje" is refused the same way,
    // naming the pair, nothing deleted.  01's stock, lager list and account
    // move together at every step.
    void prijemnicaPosleNivelacijePosiljaoca()
    {
        const Knjige pocetak01 = knjige(QStringLiteral("01")), pocetak03 = knjige(QStringLiteral("03"));
        const QString ulje = jedan(QStringLiteral("SELECT MIN(Artikal) FROM Artikli WHERE NazivArtikla LIKE 'Ulje%'"))
                                 .toString()
                                 .trimmed();
        const int sifra = jedan(QStringLiteral("SELECT Sifra FROM Artikli WHERE Artikal = ?"), {ulje}).toInt();
        QWidget* f = formaIzMenija(Qt::Key_A, {Qt::Key_2}, "vrk::goods::frmRobno");
        QVERIFY2(f, qPrintable(poruke()));
        auto* w = qobject_cast<vrk::goods::frmRobno*>(f);
        QVERIFY(w);
        QCOMPARE(w->mPromenaPocetna, 133);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        const int protokol = noviPrenos(f, QStringLiteral("03"), QStringLiteral("01"), ulje, QStringLiteral("2"));
        QVERIFY2(protokol > 0, qPrintable(poruke()));
        const int par = jedan(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {protokol}).toInt();
        QVERIFY2(par > 0 && par != protokol, qPrintable(poruke()));
        knjizi(f);
        proveri(QStringLiteral("the receipt posted"), pocetak01, pocetak03);

        // ---- 01's oil levelled by 1,00 ----
        vrk::ado::Connection& c = *vrk::db::runState().conBaza;
        const vrk::Money stara = MojModul::NzIznos(
            jedan(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = ?"), {sifra}));
        QCOMPARE(cent(jedan(QStringLiteral("SELECT MAX(Cena) FROM RobnoStavke WHERE Protokol = ?"), {par})), cent(stara));
        const double drzi =
            MojModul::NzBroj(jedan(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = ?"), {sifra}));
        QVERIFY(drzi > 0 && !stara.isZero());
        const vrk::Money nova = stara + vrk::Money::fromInt(1);
        const vrk::Money razlika = (nova - stara).multipliedBy(drzi, 2);
        const QDate dan = jedan(QStringLiteral("SELECT Datum FROM Robno WHERE Protokol = ?"), {protokol}).toDate();
        const int broj = jedan(QStringLiteral("SELECT COALESCE(MAX(Broj), 0) + 1 FROM Nivel0")).toInt();
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Nivel0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol) "
                                         "VALUES (?, 123, 'NV-2', ?, '01', 0, 0)"),
                          {broj, dan}));
        QVERIFY(c.execute(QStringLiteral("INSERT INTO Nivel (Broj, RedBroj, Sifra, Kolicina, KKolicina, KCena, Cena, Iznos, "
                                         "Tarifa, Stopa) SELECT ?, 1, Sifra, ?, ?, ?, ?, ?, Tarifa, 0 FROM Artikli "
                                         "WHERE Sifra = ?"),
                          {broj, drzi, drzi, QVariant::fromValue(stara), QVariant::fromValue(nova),
                           QVariant::fromValue(razlika), sifra}));
        {
            vrk::goods::clsRobno robno;
            robno.setKonekcija(&c);
            const qint32 nivelacija = robno.KnjiziNivel(broj, 123, QStringLiteral("Nivel"));
            QVERIFY2(nivelacija > par, qPrintable(poruke()));
            auto kontir = vrk::app::Kontir::napravi();
            QVERIFY(kontir);
            const vrk::app::KontirIshod r =
                kontir->KnjiziNiv(nivelacija, 123, razlika, dan, QStringLiteral("01"), QStringLiteral("NV-2"));
            QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        }
        const Knjige nivelisano01 = knjige(QStringLiteral("01"));
        proveri(QStringLiteral("01 levelled"), nivelisano01, pocetak03);

        // ---- the lines opened and closed as they are: the pair made again
        // gives the oil at the price it gave it at ----
        m_p.poruke->clear();
        stavkeZatvorene(f);
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int par2 = jedan(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {protokol}).toInt();
        QVERIFY(par2 > 0);
        QCOMPARE(cent(jedan(QStringLiteral("SELECT MAX(Cena) FROM RobnoStavke WHERE Protokol = ?"), {par2})), cent(stara));
        proveri(QStringLiteral("the pair made again"), nivelisano01, pocetak03);

        // ---- 3 typed over the 2: refused in its cell ----
        const QString dokument =
            jedan(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ?"), {protokol}).toString().trimmed();
        const QString naziv =
            jedan(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = ?"), {sifra}).toString().trimmed();
        const auto iznos = [](vrk::Money m) { return QString(m.toString(2)).replace(u'.', u','); };
        const QString uvod = QStringLiteral("Dokument %1 je proknjižen pre nivelacije NV-2, kojom je artikal %2 %3 u "
                                            "objektu 01 dobio cenu %4 umesto %5.")
                                 .arg(dokument, ulje, naziv, iznos(nova), iznos(stara));
        const QString odbijeno =
            uvod
            + QStringLiteral(" Knjižen ponovo sa 3,00 kom umesto 2,00 kom, vratio bi svoje stavke tog artikla po ceni %1 "
                             "u zalihu koja stoji po ceni %2, i vrednost zalihe razišla bi se od količine po ceni za "
                             "2,00. Vratite u dokumentu 2,00 kom i proknjižite ga ponovo, a razliku unesite novim "
                             "dokumentom po ceni %2, ili dokument stornirajte i unesite nov.")
                  .arg(iznos(stara), iznos(nova));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QVERIFY(klikCelije(grid, 0, w->iKolKolicina));
        taster(Qt::Key_A, Qt::ControlModifier);
        kucaj(QStringLiteral("3"));
        taster(Qt::Key_Return);
        taster(Qt::Key_Down);
        QTest::qWait(200);
        QVERIFY2(m_p.poruke->texts().join(u'|').contains(odbijeno), qPrintable(poruke() + QStringLiteral(" / ") + odbijeno));
        taster(Qt::Key_Escape);
        QTest::qWait(100);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        const int par3 = jedan(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {protokol}).toInt();
        QCOMPARE(cent(jedan(QStringLiteral("SELECT SUM(Ulaz) FROM RobnoStavke WHERE Protokol = ?"), {protokol})),
                 QStringLiteral("2.00"));
        QCOMPARE(cent(jedan(QStringLiteral("SELECT SUM(Izlaz) FROM RobnoStavke WHERE Protokol = ?"), {par3})),
                 QStringLiteral("2.00"));
        proveri(QStringLiteral("the changed quantity refused"), nivelisano01, pocetak03);

        // ---- "Brisanje" › "Brisanje": refused, naming the pair ----
        const QString parDokument =
            jedan(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ?"), {par3}).toString().trimmed();
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);   // "Brisanje"
        m_p.poruke->answer(vrk::MsgYes);   // an input deleted: sure
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdBrisanje")));
        QTest::qWait(100);
        const QString neBrise =
            uvod
            + QStringLiteral(" Taj artikal u objektu 01 pomerio je njegov parni dokument %1. Obrisan, poništio bi svoje "
                             "stavke tog artikla po ceni %2 u zalihi koja stoji po ceni %3, i vrednost zalihe razišla bi "
                             "se od količine po ceni za 2,00. Dokument nije obrisan: umesto brisanja napravite njegov "
                             "storno, koji robu vraća po sadašnjoj ceni.")
                  .arg(parDokument, iznos(stara), iznos(nova));
        QCOMPARE(m_p.poruke->texts().filter(QStringLiteral("je proknjižen pre nivelacije")), QStringList{neBrise});
        QVERIFY2(m_p.poruke->texts().filter(QStringLiteral("Brisanje nije uspelo")).isEmpty(), qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol IN (?, ?)"), {protokol, par3}).toInt(), 2);
        proveri(QStringLiteral("the delete refused"), nivelisano01, pocetak03);
    }
};

VRK_TEST_MAIN(TstPrenosMagacina)
#include "tst_prenosmagacina.moc"

// A transfer between two shops (Maloprodaja > 2. Ulazni dokumenti > 4.
// Prenos u drugi objekat MP) on a fresh demo with a second shop, typed and
// posted in the real main window by keys and clicks.  Its counterpart (the
// sending shop's side, which the transfer's posting writes) is refused by
// every way the costing window deletes or reverses a costing, whatever the
// answer to the storno question, and its "Knjiži" says why it posts
// nothing; the transfer itself is kept by "Ne", reversed with its
// counterpart by "Da" and its storno posted, and deleted with its
// counterpart by "Odustani".  The books agree after every step.
#include "PrviDanProgram.h"
#include "testsupport/TestMain.h"

#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

using prvidan::dete;
using prvidan::formaIzMenija;
using prvidan::jedan;
using prvidan::klik;
using prvidan::klikCelije;
using prvidan::kucaj;
using prvidan::Program;
using prvidan::taster;

namespace tst_protivstavkaprenosa_detail {

QString cent(const QVariant& v)
{
    return MojModul::NzIznos(v).rounded(2, vrk::Rounding::HalfEven).toString(2);
}

// A header box clicked, emptied and typed into, then left with Tab.
void upisi(QWidget* forma, const char* ime, const QString& tekst)
{
    auto* e = dete<QLineEdit>(forma, ime);
    if (!klik(e))
        return;
    taster(Qt::Key_Home);
    taster(Qt::Key_End, Qt::ShiftModifier);
    taster(Qt::Key_Backspace);
    kucaj(tekst);
    taster(Qt::Key_Tab);
}

// What a delete or storno may touch: the costings of the type, the goods
// documents and their lines, every location's stock, the automatic orders.
QStringList snimak()
{
    QStringList out;
    const auto red = [&out](const QString& sql) {
        QSqlQuery q;
        if (!vrk::db::runState().conBaza->select(q, sql)) {
            out << QStringLiteral("nije pročitano: ") + sql;
            return;
        }
        const int n = q.record().count();
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < n; ++i)
                r << (q.value(i).typeId() == QMetaType::Double ? cent(q.value(i)) : q.value(i).toString().trimmed());
            out << r.join(u'|');
        }
    };
    red(QStringLiteral("SELECT Broj, Dokument, Objekat, Knjizeno, Protokol FROM KalkMP0 ORDER BY Broj"));
    red(QStringLiteral("SELECT Protokol, Promena, Dokument, Objekat FROM Robno ORDER BY Protokol"));
    red(QStringLiteral("SELECT Protokol, Objekat, Sifra, SUM(COALESCE(Ulaz, 0) - COALESCE(Izlaz, 0)) FROM RobnoStavke "
                       "GROUP BY Protokol, Objekat, Sifra ORDER BY Protokol, Objekat, Sifra"));
    red(QStringLiteral("SELECT Objekat, Sifra, Zalihe, Vrednost, NabavnaVrednost FROM Stanje ORDER BY Objekat, Sifra"));
    red(QStringLiteral("SELECT Nalog, Konto, SUM(Duguje), SUM(Potrazuje) FROM tPromet GROUP BY Nalog, Konto ORDER BY "
                       "Nalog, Konto"));
    return out;
}

// Each item a location holds: quantity, value and purchase value.
QStringList stanje(const QString& objekat)
{
    QStringList out;
    QSqlQuery q;
    if (!vrk::db::runState().conBaza->select(q,
                                             QStringLiteral("SELECT Sifra, Zalihe, Vrednost, NabavnaVrednost FROM Stanje "
                                                            "WHERE Objekat = ? ORDER BY Sifra"),
                                             {objekat}))
        return {QStringLiteral("stanje nije pročitano")};
    while (q.next())
        out << QStringLiteral("%1: %2 kom, vrednost %3, nabavna %4")
                   .arg(q.value(0).toString(), cent(q.value(1)), cent(q.value(2)), cent(q.value(3)));
    return out;
}

} // namespace tst_protivstavkaprenosa_detail

using namespace tst_protivstavkaprenosa_detail;

class TstProtivstavkaPrenosa : public QObject
{
    Q_OBJECT
    Program m_p;

    QString poruke() const { return m_p.tekstovi(); }
    static QString status() { return Module1::GlavnaForma()->statusText(); }

    // The window's list tab ("1. Tabela") or its header tab ("Detalji").
    static void naKarticu(QWidget* f, const QString& kljuc)
    {
        auto* t = dete<QTabBar>(f, "tbsOpcije");
        QVERIFY(t);
        for (int i = 0; i < t->count(); ++i)
            if (t->tabData(i).toString() == kljuc) {
                QTest::mouseClick(t, Qt::LeftButton, Qt::NoModifier, t->tabRect(i).center());
                QCoreApplication::processEvents();
                QTRY_COMPARE(t->currentIndex(), i);
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no tab ") + kljuc));
    }

    // The costing numbered `broj` chosen in the list tab by a click on its row.
    static void izaberi(QWidget* f, int broj)
    {
        naKarticu(f, QStringLiteral("Tabela"));
        auto* g = dete<vrk::DataGrid>(f, "grid");
        QVERIFY(g);
        auto* view = g->findChild<QTableView*>();
        QVERIFY(view && view->model());
        const QString dokument = jedan(QStringLiteral("SELECT Dokument FROM KalkMP0 WHERE Broj = ?"), {broj}).toString().trimmed();
        // The document's own number, not the counterpart's invoice number
        // that repeats it.
        QAbstractItemModel* m = view->model();
        QStringList naslovi;
        int kolona = -1;
        for (int k = 0; k < m->columnCount(); ++k) {
            naslovi << m->headerData(k, Qt::Horizontal).toString();
            if (kolona < 0 && naslovi.last().contains(QStringLiteral("Dokument"), Qt::CaseInsensitive))
                kolona = k;
        }
        QVERIFY2(kolona >= 0, qPrintable(naslovi.join(u'|')));
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, kolona).data().toString().trimmed() == dokument) {
                QVERIFY(klikCelije(g, r, kolona));
                return;
            }
        QFAIL(qPrintable(QStringLiteral("the list has no row ") + dokument));
    }

    // The costing's delete by one of the window's ways: the Delete key on its
    // row of the list (the list opened for deletes by a double click, as the
    // window gives them), or "Brisanje" of the header's navigator.
    void brisi(QWidget* f, int broj, const QString& put)
    {
        izaberi(f, broj);
        if (QTest::currentTestFailed())
            return;
        if (put == QLatin1String("list")) {
            auto* g = dete<vrk::DataGrid>(f, "grid");
            auto* view = g->findChild<QTableView*>();
            if (!g->allowDelete()) {
                const QRect r = view->visualRect(view->currentIndex());
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
                QCoreApplication::processEvents();
            }
            QVERIFY(g->allowDelete());
            view->setFocus();
            taster(Qt::Key_Delete);
        } else {
            naKarticu(f, QStringLiteral("Detalji"));
            QVERIFY(klik(dete<QAbstractButton>(dete<QWidget>(f, "Navigator"), "cmdBrisanje")));
        }
        QTest::qWait(100);
    }

    // "Knjiži" of the costing window, "Knjiži" in its box.
    void knjizi(QWidget* f)
    {
        m_p.poruke->answer(vrk::MsgYes);
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    void counterpartGoesOnlyWithItsTransfer()
    {
        vrk::ado::Connection& c = *vrk::db::runState().conBaza;
        // The second shop, as the location code list writes it.
        QVERIFY2(c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice, Komision, KnjigaTK, "
                                          "KnjigaPrihoda, KnjigaRashoda, KnjigaPK) VALUES ('04', 'Prodavnica 2', 3, 0, 1, "
                                          "0, 1, 0, 0, 0)")),
                 qPrintable(c.lastErrorText()));
        QVERIFY(vrk::test::knjigeSeSlazu(c, QStringLiteral("the demo with shop 04")));
        const QString ulje =
            jedan(QStringLiteral("SELECT MIN(Artikal) FROM Artikli WHERE NazivArtikla LIKE 'Ulje%'")).toString().trimmed();
        QVERIFY(!ulje.isEmpty());
        const QStringList pocetak = snimak();
        const QStringList stanje02 = stanje(QStringLiteral("02"));

        // ---- 04 takes 2 of the oil from 02, posted ----
        QWidget* f = formaIzMenija(Qt::Key_M, {Qt::Key_2, Qt::Key_4}, "vrk::costing::frmKalkMp");
        QVERIFY2(f, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        upisi(f, "txtObjekat", QStringLiteral("04"));
        upisi(f, "txtObjekat1", QStringLiteral("02"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        if (auto* upis = dete<QAbstractButton>(nav, "cmdUpis"); upis && upis->isEnabled())
            QVERIFY(klik(upis));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int prenos = jedan(QStringLiteral("SELECT MAX(Broj) FROM KalkMP0 WHERE Promena = 110")).toInt();
        QVERIFY2(prenos > 0, qPrintable(poruke()));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid && grid->isVisible());
        QVERIFY(klikCelije(grid, 0, 0));
        kucaj(ulje);
        taster(Qt::Key_Return);
        QTRY_VERIFY(grid->currentColumn() == 8);
        kucaj(QStringLiteral("2"));
        taster(Qt::Key_Return);
        QVERIFY(klikCelije(grid, 1, 0));
        taster(Qt::Key_Escape);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = ?"), {prenos}).toInt(), 1);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        m_p.poruke->clear();
        // The counterpart is made first ("Kreirana kopija …" when the list
        // moved), then "Knjiži" posts both.
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        if (!MojModul::NzDaNe(jedan(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = ?"), {prenos}))) {
            izaberi(f, prenos);
            knjizi(f);
        }
        QVERIFY2(MojModul::NzDaNe(jedan(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = ?"), {prenos})),
                 qPrintable(poruke()));
        const int protivstavka = jedan(QStringLiteral("SELECT Broj FROM KalkMP0 WHERE Promena = 110 AND FakturaZtr = "
                                                      "'PRENOS' AND Objekat = '02'"))
                                     .toInt();
        QVERIFY2(protivstavka > 0 && protivstavka != prenos, qPrintable(poruke()));
        const QString dokumentPrenosa =
            jedan(QStringLiteral("SELECT Dokument FROM KalkMP0 WHERE Broj = ?"), {prenos}).toString().trimmed();
        const QString dokumentProtivstavke =
            jedan(QStringLiteral("SELECT Dokument FROM KalkMP0 WHERE Broj = ?"), {protivstavka}).toString().trimmed();
        QVERIFY(vrk::test::knjigeSeSlazu(c, QStringLiteral("the transfer posted")));
        const QStringList proknjizeno = snimak();
        QVERIFY(proknjizeno != pocetak);

        // ---- the counterpart: every way, every answer, nothing changes ----
        const QString odbijeno = QStringLiteral("Kalkulacija %1 je protivstavka prenosa %2 (objekat 04)")
                                     .arg(dokumentProtivstavke, dokumentPrenosa);
        for (const QString put : {QStringLiteral("list"), QStringLiteral("header")})
            for (const auto& [odgovor, ime] : {std::pair{int(vrk::MsgCancel), "Odustani"}, std::pair{int(vrk::MsgNo), "Ne"},
                                              std::pair{int(vrk::MsgYes), "Da"}}) {
                const QString korak = put + QStringLiteral(", ") + QLatin1String(ime);
                m_p.poruke->clear();
                m_p.poruke->answer(odgovor);
                brisi(f, protivstavka, put);
                if (QTest::currentTestFailed())
                    return;
                QVERIFY2(m_p.poruke->texts().filter(odbijeno).size() == 1, qPrintable(korak + u' ' + poruke()));
                // The refusal comes before the storno question.
                QVERIFY2(m_p.poruke->texts().filter(QStringLiteral("stornirate kompletan dokument")).isEmpty(),
                         qPrintable(korak + u' ' + poruke()));
                QCOMPARE(snimak(), proknjizeno);
                QVERIFY(vrk::test::knjigeSeSlazu(c, korak));
            }

        // ---- nor are its header or its lines changed alone ----
        for (const char* dugme : {"cmdIzmena", "cmdStavke"}) {
            izaberi(f, protivstavka);
            naKarticu(f, QStringLiteral("Detalji"));
            m_p.poruke->clear();
            QVERIFY(klik(dete<QAbstractButton>(dete<QWidget>(f, "Navigator"), dugme)));
            QTest::qWait(100);
            QVERIFY2(m_p.poruke->texts().filter(QStringLiteral("Kalkulacija %1 je protivstavka prenosa %2 (objekat 04) i "
                                                               "ne menja se sama")
                                                    .arg(dokumentProtivstavke, dokumentPrenosa))
                             .size()
                         == 1,
                     qPrintable(QLatin1String(dugme) + u' ' + poruke()));
            auto* navigator = dete<vrk::RecordNavigator>(f, "Navigator");
            QVERIFY(navigator);
            QCOMPARE(navigator->formMode(), vrk::RecordNavigator::BrowseMode);
            QCOMPARE(snimak(), proknjizeno);
        }

        // ---- "Knjiži" on the counterpart posts nothing and says why ----
        izaberi(f, protivstavka);
        m_p.poruke->clear();
        knjizi(f);
        QVERIFY2(status().contains(QStringLiteral("knjiži zajedno sa originalnim dokumentom ") + dokumentPrenosa),
                 qPrintable(status() + QStringLiteral(" / ") + poruke()));
        QCOMPARE(snimak(), proknjizeno);

        // ---- a storno of the counterpart alone, as one was written before
        // its refusal: its "Knjiži" posts nothing and says why, and the
        // unposted storno is deleted ----
        const int stariStorno = jedan(QStringLiteral("SELECT MAX(Broj) FROM KalkMP0")).toInt() + 1;
        for (const QString& tabela : {QStringLiteral("KalkMP0"), QStringLiteral("KalkMP")}) {
            QStringList kolone = vrk::db::catalogColumns(c, tabela), izbor;
            for (const QString& k : kolone) {
                const QString g = k.toUpper();
                if (g == QLatin1String("BROJ"))
                    izbor << QString::number(stariStorno);
                else if (g == QLatin1String("DOKUMENT"))
                    izbor << QStringLiteral("'%1'").arg((dokumentProtivstavke + QStringLiteral("Storno")).left(10));
                else if (g == QLatin1String("PROTOKOL") || g == QLatin1String("KNJIZENO"))
                    izbor << QStringLiteral("0");
                else if (g == QLatin1String("STORNIRAPROTOKOL"))
                    izbor << QStringLiteral("Protokol");
                else if (g == QLatin1String("KOLICINA") || g == QLatin1String("IZNOS"))
                    izbor << QStringLiteral("-") + k;
                else
                    izbor << k;
            }
            QVERIFY2(c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE Broj = ?")
                                   .arg(tabela, kolone.join(QStringLiteral(", ")), izbor.join(QStringLiteral(", "))),
                               {protivstavka}),
                     qPrintable(c.lastErrorText()));
        }
        // The window opened again reads its list with it.
        Program::zatvoriFormu(f);
        QVERIFY(Program::aktivirajGlavnu());
        f = formaIzMenija(Qt::Key_M, {Qt::Key_2, Qt::Key_4}, "vrk::costing::frmKalkMp");
        QVERIFY2(f, qPrintable(poruke()));
        {
            m_p.poruke->clear();
            izaberi(f, stariStorno);
            if (QTest::currentTestFailed())
                return;
            const QStringList preKnjizenja = snimak();
            knjizi(f);
            QVERIFY2(status().contains(QStringLiteral("je storno protivstavke prenosa %1 i ne knjiži se").arg(dokumentPrenosa)),
                     qPrintable(status() + QStringLiteral(" / ") + poruke()));
            QCOMPARE(snimak(), preKnjizenja);
            // Another costing chosen: the line no longer speaks of the storno.
            izaberi(f, prenos);
            QVERIFY2(!status().contains(QStringLiteral("storno protivstavke")), qPrintable(status()));
            // Not posted, it is deleted once the user says so: "Ne" keeps it.
            m_p.poruke->clear();
            m_p.poruke->answer(vrk::MsgNo);
            brisi(f, stariStorno, QStringLiteral("header"));
            QCOMPARE(m_p.poruke->texts(), QStringList{QStringLiteral("Brisanje zapisa iz tabele")});
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = ?"), {stariStorno}).toInt(), 1);
            m_p.poruke->clear();
            m_p.poruke->answer(vrk::MsgYes);
            brisi(f, stariStorno, QStringLiteral("list"));
            QCOMPARE(m_p.poruke->texts(), QStringList{QStringLiteral("Brisanje zapisa iz tabele")});
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM KalkMP0 WHERE Broj = ?"), {stariStorno}).toInt(), 0);
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = ?"), {stariStorno}).toInt(), 0);
            QCOMPARE(snimak(), proknjizeno);
        }

        // ---- the transfer: "Ne" keeps it ----
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgNo);
        brisi(f, prenos, QStringLiteral("header"));
        QVERIFY2(m_p.poruke->texts().filter(QStringLiteral("stornirate kompletan dokument")).size() == 1,
                 qPrintable(poruke()));
        QCOMPARE(snimak(), proknjizeno);

        // ---- "Da": the storno, posted with its own counterpart: both shops
        // back where they were ----
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);
        brisi(f, prenos, QStringLiteral("list"));
        const int storno = jedan(QStringLiteral("SELECT MAX(Broj) FROM KalkMP0 WHERE Promena = 110 AND Objekat = '04'")).toInt();
        QVERIFY2(storno > prenos, qPrintable(poruke()));
        QVERIFY2(MojModul::NzCeo(jedan(QStringLiteral("SELECT StorniraProtokol FROM KalkMP0 WHERE Broj = ?"), {storno})) > 0,
                 qPrintable(poruke()));
        QCOMPARE(MojModul::NzCeo(jedan(QStringLiteral("SELECT Broj FROM KalkMP0 WHERE Broj = ? AND Knjizeno = 0"), {storno})),
                 storno);
        // The window stands on the storno: posted from there.
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        if (!MojModul::NzDaNe(jedan(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = ?"), {storno}))) {
            izaberi(f, storno);
            knjizi(f);
        }
        QVERIFY2(MojModul::NzDaNe(jedan(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = ?"), {storno})),
                 qPrintable(poruke()));
        QVERIFY2(status().contains(jedan(QStringLiteral("SELECT Dokument FROM KalkMP0 WHERE Broj = ?"), {storno})
                                       .toString()
                                       .trimmed()),
                 qPrintable(status()));
        QVERIFY(vrk::test::knjigeSeSlazu(c, QStringLiteral("the storno posted")));
        QCOMPARE(stanje(QStringLiteral("02")), stanje02);
        QCOMPARE(cent(jedan(QStringLiteral("SELECT SUM(COALESCE(Zalihe, 0)) FROM Stanje WHERE Objekat = '04'"))),
                 QStringLiteral("0.00"));
        QCOMPARE(cent(jedan(QStringLiteral("SELECT SUM(COALESCE(Vrednost, 0)) FROM Stanje WHERE Objekat = '04'"))),
                 QStringLiteral("0.00"));

        // ---- "Odustani" on the storno's counterpart is refused too; on the
        // transfer it deletes the transfer with its counterpart ----
        const int protivstavkaStorna =
            jedan(QStringLiteral("SELECT MAX(Broj) FROM KalkMP0 WHERE Promena = 110 AND FakturaZtr = 'PRENOS' AND "
                                 "Objekat = '02'"))
                .toInt();
        QVERIFY(protivstavkaStorna > protivstavka);
        const QStringList stornirano = snimak();
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgCancel);
        brisi(f, protivstavkaStorna, QStringLiteral("header"));
        QVERIFY2(m_p.poruke->texts().filter(QStringLiteral("je protivstavka prenosa")).size() == 1, qPrintable(poruke()));
        QCOMPARE(snimak(), stornirano);
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgCancel);
        brisi(f, prenos, QStringLiteral("header"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM KalkMP0 WHERE Broj IN (?, ?)"), {prenos, protivstavka}).toInt(), 0);
        QVERIFY(vrk::test::knjigeSeSlazu(c, QStringLiteral("the transfer deleted")));
        Program::zatvoriFormu(f);
    }
};

VRK_TEST_MAIN(TstProtivstavkaPrenosa)
#include "tst_protivstavkaprenosa.moc"

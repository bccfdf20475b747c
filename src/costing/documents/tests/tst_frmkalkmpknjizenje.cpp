// The costing editor's delete request, storno, posting button and the
// posting after printing, headless on both databases, over a retail
// costing "K-1" of two lines at shop "02".
#include "../../tests/KalkulacijaFixture.h"

#include "core/launch/RunControls.h"
#include "core/registry/Kontir.h"
#include "core/schema/Konta.h"
#include "core/session/PravaKorisnika.h"
#include "costing/dialogs/frmKalkMPUvoz.h"
#include "costing/dialogs/frmKalkStampa.h"
#include "costing/documents/frmKalkMp.h"
#include "costing/engine/PrikazRekapitulacije.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace vrk;
using costing::frmKalkMp;

namespace {

class Status : public app::StatusPanel
{
public:
    void setText(const QString& t) override
    {
        m_t = t;
        istorija << t;
    }
    QString text() const override { return m_t; }
    QString m_t;
    QStringList istorija;
};

// Posts nothing to the ledger and says it did.
class KontirPrazan final : public app::Kontir
{
public:
    app::KontirIshod Knjizi(qint32, qint32, const QDate&, const QString&, const QString&, const QString&, const QDate&,
                            const QString&, const QString&, Money, Money, const QString&, Money) override
    {
        return true;
    }
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return true;
    }
    app::KontirIshod KnjiziKalk(qint32, qint32, Money, Money, Money, Money, Money, Money, Money, Money, Money, Money,
                                const QDate&, const QString&, const QString&, const QString&, const QDate&,
                                const QString&, const QString&, qint16, const QDate&) override
    {
        return true;
    }
};

} // namespace

class TstFrmKalkMpKnjizenje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KalkulacijaFixture> f;
    Status m_status;
    QList<QPointer<frmKalkMp>> m_forme;

    frmKalkMp* otvori(const QString& broj = QString())
    {
        auto* w = new frmKalkMp;
        m_forme << w;
        qint32 t = 105, p = 0;
        QString b = broj;
        if (!w->Prikaz(t, b, p))
            return nullptr;
        return w;
    }
    QVariant kolona(const QString& sql, const QVariantList& p = {}) { return f->con().scalar(sql, p); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KalkulacijaFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremi());
        QVERIFY(f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("Partneri"), QStringLiteral("Autoinc"),
                            QStringLiteral("Brojac"), QStringLiteral("Placanje"), QStringLiteral("Period"),
                            QStringLiteral("KalkZtr"), QStringLiteral("Promet"), QStringLiteral("tPromet"),
                            QStringLiteral("Nalog"), QStringLiteral("TrgKnjiga"), QStringLiteral("ura"),
                            QStringLiteral("Autoincrement")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, Zalihe, "
                                          "Interni, KnjigaTK, KnjigaPDV, KFinansijsko, Duzina) VALUES (105, "
                                          "'Kalkulacija MP', 20, 'U', 1, 0, 0, 0, 0, 6)"),
                           QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, PIB, RegBroj, Rok) "
                                          "VALUES ('0001', 'Dobavljac', '02000001', '30/31-00001-1', 15)"),
                           QStringLiteral("INSERT INTO Placanje (Placanje, VrstaPlacanja) VALUES (1, 'Račun')")}));
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 1, 105, QDate(2025, 3, 10), QStringLiteral("02"),
                               {{5, 100, 10, 0, 130.68}, {3, 10, 0, 0, 13.91, 2}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET Partner = '0001', Placanje = 1, StopaPDV = 21, "
                                          "StopaPDV2 = 7, BrFakture = 'F-1', Knjizeno = 0, "
                                          "DatumFakture = '2025-03-09', Dospece = '2025-04-09', TipkPDV = 1, TipuPDV = 1, StopaPDV3 = 0, IznosPDV3 = 0"),
                           QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('KalkMP', 1)")}));
        app::appState().Godina = QStringLiteral("2025");
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("02");
        app::konfiguracija().DuzinaPartner = 4;
        app::konta().KontoDobavljaci = QStringLiteral("4330");
        app::prava().PravoSuperuser = true;
        app::postaviProveruPrava({});
        app::statusPanel() = &m_status;
        m_status = Status{};
        master::oslobodiCPartner();
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirPrazan>(); });
    }
    void cleanup()
    {
        for (const QPointer<frmKalkMp>& w : m_forme)
            delete w.data();
        m_forme.clear();
        app::odjaviMotor(app::Kontir::ime());
        master::oslobodiCPartner();
        app::statusPanel() = nullptr;
        app::prava() = app::PravaKorisnika{};
        app::postaviProveruPrava({});
        f.reset();
    }

    void deleteRequestRemovesAnUnpostedCosting()
    {
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")).toInt(), 0);
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM KalkMP")).toInt(), 0);
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(w->rs0->recordCount(), 0);
    }

    void stornoFromTheDeleteQuestionIsShown()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET Knjizeno = 1, Protokol = 7")}));
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        f->messages.answer(MsgYes);
        w->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(f->messages.shown().first().title, QStringLiteral("Storno kalkulacije"));
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")).toInt(), 2);
        QCOMPARE(w->lBroj, 2);
        QCOMPARE(w->txtZagl[0]->text(), QStringLiteral("K-1Storno"));
    }

    void postingButtonPostsAndStandsOnTheCosting()
    {
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        f->messages.answer(MsgYes);
        w->cmdUpis->click();
        QCOMPARE(f->messages.shown().first().captions, QStringLiteral("Knjiži;Finansijsko"));
        QVERIFY2(m_status.istorija.contains(QStringLiteral("K-1 ")), qPrintable(m_status.istorija.join(u'|')));
        QVERIFY2(m_status.istorija.contains(QStringLiteral("K-1  Kalkulacija proknjižena u robno ")),
                 qPrintable(m_status.istorija.join(u'|')));
        QVERIFY2(m_status.istorija.contains(
                     QStringLiteral("K-1  Kalkulacija proknjižena u robno  Proknjižena u finansijsko")),
                 qPrintable(m_status.istorija.join(u'|') + f->messages.texts().join(u'|')));
        QCOMPARE(kolona(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = 1")).toInt(), 1);
        QVERIFY(kolona(QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Broj = 1")).toInt() > 0);
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")).toInt(), 2);
        QCOMPARE(w->lBroj, 1);
        QVERIFY(w->conn1->isOpen());
        frmKalkMp* ponovo = otvori(QStringLiteral("K-1"));
        QVERIFY(ponovo && ponovo->lblKnjizeno->isVisibleTo(ponovo));
    }

    void cancelledPostingChangesNothing()
    {
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        f->messages.answer(MsgCancel);
        w->cmdUpis->click();
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Robno")).toInt(), 0);
        QCOMPARE(kolona(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = 1")).toInt(), 0);
    }

    void printWithPostingTickedPostsWithoutAQuestion()
    {
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        bool vidjen = false;
        QTimer::singleShot(0, [&vidjen] {
            auto* d = qobject_cast<costing::frmKalkStampa*>(QApplication::activeModalWidget());
            if (!d)
                return;
            vidjen = true;
            // An unposted costing with the right opens with posting ticked.
            QVERIFY(d->chkKnjizi[0]->isChecked());
            d->chkKnjizi[3]->setChecked(false);
            d->cmdStampa->click();
        });
        w->Navigator->doAction(RecordNavigator::Print);
        QVERIFY(vidjen);
        QVERIFY2(!f->messages.texts().contains(QStringLiteral("Knjiženje kalkulacije")),
                 qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(kolona(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = 1")).toInt(), 1);
    }

    void f9RecapitulationOnlyWhileBrowsing()
    {
        QStringList naslovi;
        costing::postaviPrikazRekapitulacije(
            [&naslovi](const QString& naslov, const QList<costing::RedRekapitulacije>&) { naslovi << naslov; });
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        w->show();
        auto* f9 = w->findChild<QShortcut*>(QStringLiteral("scF9"));
        QVERIFY(f9);
        emit f9->activated();
        QCOMPARE(naslovi, QStringList{QStringLiteral("Rekapitulacija kalkulacije broj K-1")});
        w->Navigator->doAction(RecordNavigator::Edit);
        emit f9->activated();
        QCOMPARE(naslovi.size(), 1);
        costing::postaviPrikazRekapitulacije({});
    }

    void closingWhileEditingAsks()
    {
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        w->show();
        w->Navigator->doAction(RecordNavigator::Edit);
        QVERIFY(w->Navigator->formMode() != int(RecordNavigator::BrowseMode));
        f->messages.answer(MsgNo);
        QVERIFY(!w->close());
        QCOMPARE(f->messages.last().text, QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak "
                                                         "da izadjete iz ove maske"));
        QCOMPARE(f->messages.last().style, 292);
        w->Navigator->doAction(RecordNavigator::Cancel);
        f->messages.clear();
        QVERIFY(w->close());
        QVERIFY(f->messages.shown().isEmpty());
    }

    void dependentCostsSpreadByTheirPercentage_data()
    {
        QTest::addColumn<bool>("upis");
        QTest::newRow("written") << true;
        QTest::newRow("cancelled") << false;
    }
    void dependentCostsSpreadByTheirPercentage()
    {
        QFETCH(bool, upis);
        frmKalkMp* w = otvori(QStringLiteral("K-1"));
        QVERIFY(w);
        // The lines as the editor leaves them once typed.
        QVERIFY(w->cKalk->UpdateAll(true));
        const QString pre = f->iznos(QStringLiteral("KalkMP"), 1, 1, QStringLiteral("NabCena")).toString();
        QTimer::singleShot(0, [upis] {
            auto* d = qobject_cast<costing::frmKalkMPUvoz*>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->findChild<QPushButton*>(QStringLiteral("cmdDodaj"))->click();
            d->findChild<QTableWidget*>(QStringLiteral("grid"))->item(0, 1)->setText(QStringLiteral("24"));
            d->findChild<QPushButton*>(upis ? "cmdUpis" : "cmdPonisti")->click();
        });
        w->ZavisniTroskovi();
        if (upis) {
            // One percentage of the invoice value on every line's purchase price.
            const double z1 = f->iznos(QStringLiteral("KalkMP"), 1, 1, QStringLiteral("ZavTrosak")).toDouble();
            const double z2 = f->iznos(QStringLiteral("KalkMP"), 1, 2, QStringLiteral("ZavTrosak")).toDouble();
            QVERIFY(z1 > 0);
            QVERIFY2(qAbs(z1 - 9 * z2) < 0.001, qPrintable(QStringLiteral("%1 %2").arg(z1).arg(z2)));
            QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM KalkZtr WHERE Broj = 1 AND Promena = 105")).toInt(), 1);
        } else {
            QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 1, 1, QStringLiteral("NabCena")).toString(), pre);
        }
        QVERIFY(w->grdStavke->model());
    }
};

QTEST_MAIN(TstFrmKalkMpKnjizenje)
#include "tst_frmkalkmpknjizenje.moc"

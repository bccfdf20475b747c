// The picker of the invoices a credit note refers to, reading last year's
// invoices from that year's own book (found through the system database,
// as the program finds a firm's years) while the references it stores stay
// in the working book; on both databases, driven by clicks and keys.
#include "testsupport/TestMain.h"
#include "../../../core/tests/SystemFixture.h"
#include "goods/tests/GridUnos.h"
#include "invoicing/service/frmIkofReference.h"
#include "invoicing/service/tests/UslugeUnos.h"

#include "core/session/SystemDatabase.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/grid/DataGrid.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

using namespace vrk;
using invoicing::frmIkofReference;
using test::usluge::klik;

namespace tst_ikofproslagodina_detail {

// The number the picker is opened under and the one reference() filters by; no invoice of this
// number is inserted in either book, so a row found under it comes from the picker.
constexpr int kKnjiznoLani = 900;

// Makes just the three template tables the test fills by itself and stops at the first failure.
// RacunIkofRef is not among them, so a book may well lack it when reference() looks.
bool napraviTabele(ado::Connection& c)
{
    for (const db::TableDef& t : db::workingTemplateTables())
        if (QStringList{"Partneri", "Racun0", "RacunU0"}.contains(t.name()) && !db::createTableIfMissing(c, t))
            return false;
    return true;
}

// Adds one invoice head with the type 229 and partner '0002' fixed, because the picker is opened
// for that partner. The amount comes as text so that 40.125 reaches the database exactly; it must
// be text that Money::parse accepts, since the result is dereferenced at once.
bool glava(ado::Connection& c, int broj, const char* dokument, const QDate& datum, const char* iznos, const char* ikof)
{
    const bool ok = c.execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Partner, Iznos, Jikr, "
                                             "Ikof) VALUES (?, ?, 229, ?, '0002', ?, 'J', ?)"),
                              {broj, QLatin1String(dokument), QDateTime(datum, QTime(9, 0)),
                               QVariant::fromValue(*Money::parse(QLatin1String(iznos))), QLatin1String(ikof)});
    // The caller's QVERIFY would show only a false, so the database's own message is printed here.
    if (!ok)
        qWarning("%s", qPrintable(c.lastErrorText()));
    return ok;
}

} // namespace tst_ikofproslagodina_detail

using namespace tst_ikofproslagodina_detail;

// Each run has two books: work01 is the current year and work02 the year before, tied together by
// a row in Godine of the system database. init() points the program's run state at work01, the
// test drives one picker over both books, and lista() and reference() read back what it shows and
// what it stored. The picker has to go before the connections it works on, which cleanup() sees
// to.
class TstIkofProslaGodina : public QObject
{
    Q_OBJECT
    test::SystemFixture m_f;
    std::unique_ptr<test::ScriptedMessageService> m_poruke;
    std::unique_ptr<frmIkofReference> picker;

    // Reads the first column of the picker's own recordset, not the grid's cells; the test
    // compares it with document numbers. Without a recordset the list is empty.
    QStringList lista() const
    {
        QStringList d;
        if (picker->rsIzbor)
            for (qint64 r = 0; r < picker->rsIzbor->recordCount(); ++r)
                d << picker->rsIzbor->valueAt(r, 0).toString();
        return d;
    }
    // Gives each stored reference as "Ikof/number/amount" in the order of Id, for instance
    // "IK-PROSLA/7/40.12". The connection is a parameter so that the same reading can be made in
    // either book.
    static QStringList reference(ado::Connection& c)
    {
        QStringList s;
        // A book without the table counts as one without references, which is what last year's
        // book is expected to give.
        if (!MojModul::PostojiTabela(QStringLiteral("RacunIkofRef"), &c))
            return s;
        ado::Recordset rs;
        if (rs.open(QStringLiteral("SELECT Ikof, BrojRacunU0, Iznos FROM RacunIkofRef WHERE Broj = ? ORDER BY Id"), c,
                    ado::CursorType::Static, ado::LockType::ReadOnly, {kKnjiznoLani}))
            for (; !rs.eof(); rs.moveNext())
                s << QStringLiteral("%1/%2/%3")
                         .arg(MojModul::NzTekst(rs.value(0)), rs.value(1).toString(),
                              MojModul::NzIznos(rs.value(2)).toString(2));
        return s;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // The order matters: the books are up before the Godine row names one of them, and the run
    // state is set before a picker is made.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        const bool ok = m_f.setUp(dialect);
        VRK_REQUIRE_DB(ok ? m_f.sys.get() : nullptr);
        app::sistemskaKonekcija();
        // Firm 01 works in 2025; its 2024 is a book of its own.
        QVERIFY(m_f.sys->connection().execute(QStringLiteral("INSERT INTO Godine (FirmaId, Sifra, Godina, Baza, Aktivno) "
                                                             "VALUES (1, '01', '2024', ?, 1)"),
                                              {test::SystemFixture::baza(*m_f.work02)}));
        // The Godine row above names work02 as the base of 2024, so work02 has to be the earlier
        // book here too.
        ado::Connection& ova = m_f.work01->connection();
        ado::Connection& prosla = m_f.work02->connection();
        QVERIFY(napraviTabele(ova) && napraviTabele(prosla));
        // Both invoices have the number 7 on purpose: only the document and the Ikof tell which
        // book a row came from.
        QVERIFY(glava(prosla, 7, "US-7", QDate(2024, 12, 10), "40.125", "IK-PROSLA"));
        QVERIFY(glava(ova, 7, "US-7N", QDate(2025, 1, 5), "25", "IK-OVA"));
        auto& run = db::runState();
        // The run state only borrows this connection, which belongs to work01, so cleanup() clears
        // the pointer again.
        run.conBaza = &ova;
        run.KonekcijaBaze = m_f.work01->spec();
        run.TipBaze = dialect;
        app::appState().SifraFirme = QStringLiteral("01");
        app::appState().Godina = QStringLiteral("2025");
        m_poruke = std::make_unique<test::ScriptedMessageService>();
    }
    // Takes things down in reverse: the picker first, then the messages and the borrowed pointer,
    // and last the databases they stood on.
    void cleanup()
    {
        picker.reset();
        m_poruke.reset();
        db::runState().conBaza = nullptr;
        m_f.sys.reset();
        m_f.work01.reset();
        m_f.work02.reset();
    }

    // "Prošla godina" lists the partner's invoices of last year's book, the
    // box cleared this year's again; the reference chosen from last year is
    // stored in this year's book, with its amount to the cent.
    void proslaGodina()
    {
        picker = std::make_unique<frmIkofReference>();
        picker->otvori(QStringLiteral("0002"), kKnjiznoLani);
        picker->activateWindow();
        (void)QTest::qWaitForWindowActive(picker.get(), 2000);
        // Before any click the list is this year's, so the later change can only come from the box
        // and the button.
        QCOMPARE(lista(), QStringList{"US-7N"});
        // The click goes near the left edge, on the box itself; the middle of a wide check box can
        // lie beyond its text, where Qt ignores the click.
        QTest::mouseClick(picker->chkProslaGod, Qt::LeftButton, {}, QPoint(6, picker->chkProslaGod->height() / 2));
        QVERIFY(picker->chkProslaGod->isChecked());
        klik(picker->cmdOtvori);
        QCOMPARE(lista(), QStringList{"US-7"});
        // The click makes the cell in row 0, column 4 current and gives the grid the keyboard,
        // which the Space that follows depends on.
        test::klikniCeliju(picker->grdStavke, 0, 4);
        QTest::keyClick(picker->grdStavke->view(), Qt::Key_Space);
        QCoreApplication::processEvents();
        klik(picker->cmdIzbor);
        // 40.125 reads as 40.12, the half cent going to the even digit and not up to 40.13. The
        // number 7 exists in both books; IK-PROSLA shows it is last year's invoice.
        QCOMPARE(reference(m_f.work01->connection()), QStringList{"IK-PROSLA/7/40.12"});
        QCOMPARE(reference(m_f.work02->connection()), QStringList{});
        QCOMPARE(m_poruke->shown().size(), 0);

        // A new picker starts again on this year's book, so the ticked box does not carry over.
        // US-7N is still offered, although it shares the number 7 with the invoice just
        // referenced.
        picker = std::make_unique<frmIkofReference>();
        picker->otvori(QStringLiteral("0002"), kKnjiznoLani);
        QCOMPARE(lista(), QStringList{"US-7N"});
    }
};

VRK_TEST_MAIN(TstIkofProslaGodina)
#include "tst_ikofproslagodina.moc"

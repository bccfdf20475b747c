#pragma once
// A firm-year opened through the headless session with warehouse 1001
// stocked by two posted costings of a seeded month, and a presale database
// beside it: the books that invoices and costings made from presale orders
// post into.  The tests of those routines share it.

#include "MesecPoslovanja.h"

#include "core/registry/Motori.h"
#include "db/Ddl.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "master/items/clsArtikal.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtTest/QTest>

namespace vrk::test {

class PresaleKnjige
{
public:
    std::unique_ptr<KontirFixture> f;
    std::unique_ptr<MesecPoslovanja> m;
    std::unique_ptr<TestDatabase> prs;
    StatusPanelZaTest panel;

    // False with the test skipped or failed; `objekti` are added to the
    // location list beside 1001.
    bool pripremi(int dialect, const QStringList& objekti = {})
    {
        f = std::make_unique<KontirFixture>();
        if (!f->pripremiKontir(dialect)) {
            f.reset();
            if (dialect == 3 && postgresServerSpec().isEmpty())
                QTest::qSkip("VRK_TEST_PG is not set, PostgreSQL case skipped", __FILE__, __LINE__);
            else
                QTest::qFail("fixture", __FILE__, __LINE__);
            return false;
        }
        app::statusPanel() = &panel;
        QStringList lokacije{KontirFixture::objekat("1001", "Magacin VP", 2, 0, "1320", "1329", "6120", "6125", "5010",
                                                    "9000", "")};
        lokacije << objekti;
        if (!f->izvrsi(lokacije))
            return QTest::qVerify(false, "locations", "", __FILE__, __LINE__);
        m = std::make_unique<MesecPoslovanja>(*f, 20250331);
        m->pripremiOdgovor = [this] { f->messages.answer(MsgYes); };
        m->objekti = {QStringLiteral("1001")};
        m->artikala = 24;
        m->partnera = 2;
        m->stavkiKalkulacije = 12;
        if (!m->maticni())
            return QTest::qVerify(false, "masters", qPrintable(m->greska), __FILE__, __LINE__);
        // Every costing here is 1001's: the shop's receipts stock another location.
        for (int k = 1; k <= 2; ++k)
            if (!m->kalkulacija(k, QDate(2025, 3, 3 + k)))
                return QTest::qVerify(false, "costing", qPrintable(m->greska), __FILE__, __LINE__);
        prs = TestDatabase::create(dialect);
        if (!prs)
            return QTest::qVerify(false, "presale database", "", __FILE__, __LINE__);
        for (const db::TableDef& t : db::templates::presaleTables())
            if (!db::createTableIfMissing(prs->connection(), t))
                return QTest::qVerify(false, "presale tables", "", __FILE__, __LINE__);
        return true;
    }

    void zatvori()
    {
        m.reset();
        prs.reset();
        db::runState().conSisBaza = nullptr;
        if (f)
            f->zatvoriSesiju();
        app::statusPanel() = nullptr;
        app::odjaviMotor(app::Kontir::ime());
        app::odjaviMotor(app::KnjigePDV::ime());
        master::oslobodiCArtikal();
        f.reset();
    }

    // A money figure of the working book, two decimals.
    QString zbir(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::NzIznos(f->con().scalar(sql, p)).toString(2);
    }
};

} // namespace vrk::test

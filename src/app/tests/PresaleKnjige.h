#pragma once
// A firm-year opened through the headless session with warehouse 1001
// stocked by two posted costings of a seeded month, and a presale database
// beside it: the books that invoices and costings made from presale orders
// or from the shops' terminal receipts post into.  The tests of those
// routines share it, with the rows of every book to compare before and
// after a posting the database is made to refuse.

#include "MesecPoslovanja.h"

#include "core/registry/Motori.h"
#include "db/Ddl.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "master/items/clsArtikal.h"
#include "testsupport/SadrzajTabela.h"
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
        zatvoriKnjigeTesta(f);
    }

    // A money figure of the working book, two decimals.
    QString zbir(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::NzIznos(f->con().scalar(sql, p)).toString(2);
    }

    // Every row of the tables, sorted, a table a string.
    QStringList knjige(const QStringList& tabele) { return sadrzajTabela(f->con(), tabele); }
    // Inserts into the table refused by the database until skini().
    bool odbijaj(const QString& tabela)
    {
        if (!f->postgres())
            return f->con().execute(
                QStringLiteral("CREATE TRIGGER pad BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'odbijeno'); END").arg(tabela));
        return f->con().execute(QStringLiteral("CREATE OR REPLACE FUNCTION pad() RETURNS trigger AS $$ BEGIN RAISE "
                                               "EXCEPTION 'odbijeno'; END $$ LANGUAGE plpgsql"))
               && f->con().execute(
                   QStringLiteral("CREATE TRIGGER pad BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION pad()").arg(tabela));
    }
    bool skini(const QString& tabela)
    {
        return f->con().execute(f->postgres() ? QStringLiteral("DROP TRIGGER pad ON %1").arg(tabela)
                                              : QStringLiteral("DROP TRIGGER pad"));
    }
};

} // namespace vrk::test

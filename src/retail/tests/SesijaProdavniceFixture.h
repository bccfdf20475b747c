/*
 * Builds a shop's books on top of the ledger fixture and opens a session over them. The base
 * prepares the books and the session for 2025. Then the shop's own rows are gathered as one list
 * of SQL statements and run in order on the session's connection. The order matters: rows with the
 * same keys are removed before the new ones go in. The trigger helper stands apart. It returns
 * statements without running them, so a test can let the preparation succeed and make inserts fail
 * afterwards.
 */
#pragma once
// The books of shop "S12" opened through the headless session over the
// real engines: the till types 212 and 213 going to the ledger, the
// tariffs P1 (21 %), P2 (7 %) and P0 (0 %) with their rates, items 1 to 3,
// the cash and card payment kinds and the walk-in customer "0000".

#include "../../ledger/tests/KontirFixture.h"

#include "db/ExistenceTests.h"
#include "db/StrukturaBaze.h"
#include "retail/tillclosings/RegistarZakljucenja.h"

namespace vrk::test {

struct SesijaProdavniceFixture : KontirFixture
{
    // A trigger `ime` that refuses the rows of the table meeting the
    // condition (over NEW), on either database.
    static QStringList odbijUnos(ado::Dialect d, const QString& tabela, const QString& uslov, const QString& ime)
    {
        // In PostgreSQL a trigger calls a function, so two statements are needed and must run in
        // this order. `ime` names the function and the trigger and is also the error text, so it
        // must be a plain identifier. A condition that gives NULL lets the row through on both
        // databases.
        if (d == ado::Dialect::Postgres)
            return {QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger AS $$ BEGIN IF %2 THEN RAISE EXCEPTION "
                                   "'%1'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                        .arg(ime, uslov),
                    QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW EXECUTE FUNCTION %1()").arg(ime, tabela)};
        // SQLite keeps the condition in WHEN and the action in the trigger body. ABORT undoes the
        // failing statement but keeps the earlier work of the transaction.
        return {QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, '%1'); END")
                    .arg(ime, tabela, uslov)};
    }

    bool pripremiProdavnicu(int dialect, app::StatusPanel* panel)
    {
        // The callback registers the base's engines itself and then adds the till closings.
        if (!pripremiKontir(dialect) || !otvoriSesiju(QStringLiteral("2025"), panel, [] {
                KontirFixture::registrujMotore();
                retail::registrujZakljucenjaKase();
            }))
            return false;
        ado::Connection& c = con();
        QStringList sql;
        // Nothing is executed inside this loop, so either all of the table's statements are taken
        // or none. A view of that name also counts as present.
        for (const QString& s : db::StrukturaBaze::tarifeStopeTable().createStatements(c.dialect()))
            if (!db::catalogHasRelation(c, QStringLiteral("TarifeStope"), db::RelationKind::TableOrView))
                sql << s;
        sql << QStringLiteral("DELETE FROM Tarife") << QStringLiteral("DELETE FROM VrstePromena WHERE Promena IN (212, 213)")
            << QStringLiteral("UPDATE Objekat SET Tip = 3, KnjigaTK = 1 WHERE Objekat = 'S12'")
            << QStringLiteral("DELETE FROM Placanje WHERE Placanje IN (2, 3)")
            << QStringLiteral("INSERT INTO Placanje (Placanje, VrstaPlacanja) VALUES (2, 'Gotovina')")
            << QStringLiteral("INSERT INTO Placanje (Placanje, VrstaPlacanja) VALUES (3, 'Kartica')")
            << QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('0000', 'Razni kupci')");
        // The code doubles as the tariff's name. P0 carries no account, so its KontoR_VP is an
        // empty string.
        const struct { const char* sifra; int stopa; const char* konto; } tarife[] = {
            {"P1", 21, "4700"}, {"P2", 7, "4710"}, {"P0", 0, ""}};
        for (const auto& t : tarife)
            sql << QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, Fazni, ZbirnaStopa, Republicki, KontoR_VP, "
                                  "KontoR_Prenet) VALUES ('%1', '%1', 1, %2, %2, '%3', '')")
                       .arg(QLatin1String(t.sifra))
                       .arg(t.stopa)
                       .arg(QLatin1String(t.konto))
                << QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('%1', %2, "
                                  "'2000-01-01 00:00:00', NULL)")
                       .arg(QLatin1String(t.sifra))
                       .arg(t.stopa);
        // Both types post to finance (KFinansijsko = 1), unlike the same types in
        // ZakljucenjaFixture, which have 0 there.
        for (int p : {212, 213})
            sql << QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI, VrstaNaloga, KnjigaTK, Zalihe, Interni, "
                                  "KnjigaPDV, KFinansijsko, Duzina, Prefiks, Broj) VALUES (%1, 'POS', 'I', 21, 0, 1, 0, 0, 1, "
                                  "5, 'K', 0)")
                       .arg(p);
        // Item 1 is not written here, so it has to come from the base's books.
        sql << QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                              "VALUES (2, '2', 'Artikal 2', 0, 'P2', 0, 0, 0)")
            << QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                              "VALUES (3, '3', 'Artikal 3', 0, 'P0', 0, 0, 0)");
        // Stops at the first statement that fails; those already run are not undone here.
        for (const QString& s : sql)
            if (!c.execute(s)) {
                qWarning("%s %s", qPrintable(s), qPrintable(c.lastErrorText()));
                return false;
            }
        return true;
    }
};

} // namespace vrk::test

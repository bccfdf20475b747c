#pragma once
// A working book for the field-visit windows: salesmen 12 and 123 and a
// technician S1, two customer categories, two customers (K1 of category
// HR, K2 without one).  The visit tables are dropped, so that the first
// opening has to make them.

#include "master/tests/MasterFixture.h"

#include "platform/dialogs/MessageService.h"

namespace vrk::test {

class TerenFixture : public MasterFixture
{
public:
    void aktiviraj(int dialect)
    {
        db::runState().conBaza = &database->connection();
        db::runState().KonekcijaBaze = database->spec();
        db::runState().TipBaze = dialect;
        MessageService::install(&messages);
        messages.clear();
    }

    using Baze = std::unique_ptr<TerenFixture>[2];
    static TerenFixture* zaDijalekt(Baze& baze, int dialect)
    {
        auto& baza = baze[dialect == 1 ? 0 : 1];
        if (!baza) {
            auto nova = std::make_unique<TerenFixture>();
            if (!nova->pripremi(dialect)) {
                if (nova->database)
                    qFatal("the field fixture could not be written: %s", qPrintable(nova->con().lastErrorText()));
                return nullptr;
            }
            baza = std::move(nova);
        }
        baza->aktiviraj(dialect);
        return baza.get();
    }

    bool pripremi(int dialect)
    {
        if (!openWorking(dialect))
            return false;
        for (const db::ColumnDef& k : db::templates::partneriUpgradeColumns())
            if (!db::addColumnIfMissing(con(), QStringLiteral("Partneri"), k))
                return false;
        // The partner upgrades make the categories table; a new book lacks it.
        if (!db::createTableIfMissing(con(), db::templates::partnerCodeTable(QStringLiteral("PartKateg"))))
            return false;
        QStringList sql = {QStringLiteral("DROP TABLE TerenskiIzvKom"), QStringLiteral("DROP TABLE TerenskiIzv"),
                           QStringLiteral("DROP TABLE TerenskiAparati")};
        for (const char* p : {"('12', 'Ana')", "('123', 'Bojan')", "('S1', 'Servis')"})
            sql << QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ") + QLatin1String(p);
        for (const char* k : {"('HR', 'Horeca')", "('MP', 'Maloprodaja')"})
            sql << QStringLiteral("INSERT INTO PartKateg (Kategorija, Naziv) VALUES ") + QLatin1String(k);
        sql << QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, Ulica, KontaktOsoba, Mobilni, Kategorija) "
                              "VALUES ('K1', 'Kafana Jedan', 'Bar', 'Obala 1', 'Marko', '067111', 'HR')")
            << QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('K2', 'Kiosk Dva', 'Budva')");
        return izvrsi(sql);
    }

    // Whether the book now has the table.
    bool ima(const char* tabela) { return db::catalogHasRelation(con(), QLatin1String(tabela), db::RelationKind::Table); }
};

} // namespace vrk::test

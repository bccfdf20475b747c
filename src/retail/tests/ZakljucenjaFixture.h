/*
 * Extends the takings fixture with what a day at the till leaves behind: documents with their
 * lines, and the register closing that sums them up. The preparation must run first, because the
 * documents use the payment kinds and till types it writes. The document and closing writers are
 * independent of each other, and nothing here checks that their amounts agree. A test can
 * therefore make a day that balances, as the ready example does, or one that does not. The trigger
 * helper only returns SQL for a test to run when inserts should start to fail.
 */
#pragma once
// A working database for the takings from the central till: the takings
// fixture's shop "02" (and a second shop "03"), the till types 212 and 213,
// the payment kinds, till documents of a day with their lines and register
// closings, and the day the examples use.

#include "PazariFixture.h"

namespace vrk::test {

class ZakljucenjaFixture : public PazariFixture
{
public:
    // The default date of both the documents and the closings, so that they meet on one day unless
    // a test says otherwise.
    static QDate dan() { return QDate(2025, 3, 5); }

    bool pripremiZakljucenja(int dialect)
    {
        if (!pripremiKasu(dialect))
            return false;
        // Rows with the same keys are deleted before the inserts, so it does not matter whether
        // the base already wrote them.
        QStringList sql{
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('03', 'Prodavnica 3', 3, 0, 1)"),
            QStringLiteral("DELETE FROM Placanje WHERE Placanje IN (2, 3)"),
            QStringLiteral("INSERT INTO Placanje (Placanje, VrstaPlacanja) VALUES (2, 'Gotovina')"),
            QStringLiteral("INSERT INTO Placanje (Placanje, VrstaPlacanja) VALUES (3, 'Kartica')"),
            QStringLiteral("DELETE FROM VrstePromena WHERE Promena IN (212, 213)"),
        };
        for (int p : {212, 213})
            sql << QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI, VrstaNaloga, KnjigaTK, Zalihe, Interni, "
                                  "KnjigaPDV, KFinansijsko, Duzina, Prefiks, Broj) VALUES (%1, 'POS', 'I', 21, 0, 1, 0, 0, 0, "
                                  "5, 'K', 0)")
                       .arg(p);
        return izvrsi(sql);
    }

    // Filled by position, with defaults for the usual case: {2, 60.50} is two pieces of item 1 at
    // 60.50, no discount, at 21 %.
    struct Stavka
    {
        double kolicina;
        double cena;
        double rabat = 0;
        double stopa = 21;
        int sifra = 1;
    };
    // A till document of the day with its lines (Iznos = quantity × price).
    bool racun(int broj, int promena, int placanje, const QList<Stavka>& stavke, const QString& kartica = {},
               const QString& objekat = QStringLiteral("02"), const QDate& datum = dan(), const QString& partner = QStringLiteral("0000"))
    {
        // The header goes in first, at 10:30 on the given day and unposted. An empty card name is
        // stored as NULL, not as an empty string. A later failure leaves the rows already written
        // in place.
        if (!con().execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Promena, Dokument, Datum, Valuta, Objekat, Partner, Placanje, "
                                          "Kartica, Knjizeno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                           {broj, promena, QStringLiteral("B%1").arg(broj), QDateTime(datum, QTime(10, 30)), datum, objekat,
                            partner, placanje, kartica.isEmpty() ? QVariant() : QVariant(kartica)}))
            return false;
        // Lines are numbered from 1 in the order of the list.
        int rb = 0;
        for (const Stavka& s : stavke) {
            // The amount is taken before the discount and rounded to two decimals, ties to the
            // even digit: 2 × 60.50 gives 121.00, and 1 × 50.00 less 10 % still gives 50.00.
            const Money iznos = Money::fromDouble(s.kolicina * s.cena).rounded(2, Rounding::HalfEven);
            if (!con().execute(QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Stopa, Tarifa, "
                                              "OKup) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'P1', 1)"),
                               {broj, ++rb, s.sifra, s.kolicina, QVariant::fromValue(Money::fromDouble(s.cena)), s.rabat,
                                QVariant::fromValue(iznos), s.stopa}))
                return false;
        }
        return true;
    }

    // A register closing: total, discounts, cash, cards and the groups'
    // bases and VAT (turnover their sum).
    struct Zak
    {
        QString objekat = QStringLiteral("02");
        QString kasa = QStringLiteral("1");
        QDate zakDan = dan();
        int broj = 1;
        // These totals are written as given and not worked out from the groups, so a caller has to
        // keep them consistent.
        double total = 0, popusti = 0, gotovina = 0, kartice = 0;
        // Base and VAT of the three groups, held apart; the turnover is base plus VAT.
        double iznosA = 0, porezA = 0, iznosB = 0, porezB = 0, iznosC = 0, porezC = 0;
        int brRacuna = 0;
    };
    // Derives the VAT total and each group's turnover. For the example day Porez is 21 + 7 + 0 =
    // 28 and the turnovers are 121, 107 and 45. Datum carries the closing time 21:15, while ZakDan
    // is the day being closed.
    bool zakljucenje(const Zak& z)
    {
        // Binds each amount as Money and not as a bare double.
        const auto m = [](double x) { return QVariant::fromValue(Money::fromDouble(x)); };
        return con().execute(
            QStringLiteral("INSERT INTO ZakKasa (Objekat, Kasa, Datum, ZakDan, Zakljucenje, Total, Porez, PrometA, IznosA, PorezA, "
                           "PrometB, IznosB, PorezB, PrometC, IznosC, PorezC, BrRacuna, Popusti, Gotovina, Kartice, "
                           "PosSerijskiBroj, PosFM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'SN1', "
                           "'FM1')"),
            {z.objekat, z.kasa, QDateTime(z.zakDan, QTime(21, 15)), z.zakDan, z.broj, m(z.total),
             m(z.porezA + z.porezB + z.porezC), m(z.iznosA + z.porezA), m(z.iznosA), m(z.porezA), m(z.iznosB + z.porezB),
             m(z.iznosB), m(z.porezB), m(z.iznosC + z.porezC), m(z.iznosC), m(z.porezC), z.brRacuna, m(z.popusti),
             m(z.gotovina), m(z.kartice)});
    }

    // Statements that make every insert into the table fail (a trigger).
    static QStringList odbijUpis(ado::Dialect d, const QString& tabela)
    {
        // The function is shared and may be replaced, but the trigger is named after the table, so
        // asking twice for one table fails on the second CREATE TRIGGER.
        if (d == ado::Dialect::Postgres)
            return {QStringLiteral("CREATE OR REPLACE FUNCTION odbij_upis() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                   "'upis odbijen'; END $$ LANGUAGE plpgsql"),
                    QStringLiteral("CREATE TRIGGER odbij_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION odbij_upis()")
                        .arg(tabela)};
        return {QStringLiteral("CREATE TRIGGER odbij_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'upis odbijen'); END")
                    .arg(tabela)};
    }

    // The example day of shop "02": cash 2 × 60.50 at 21 %, a VISA card
    // 107.00 at 7 %, cash 50.00 at 0 % less 10 %, and till 1's closing.
    bool danPrimera()
    {
        // The closing is set by hand to match the three documents below, so both must change
        // together. Total 121 + 107 + 50 = 278, and the discount is 10 % of 50 = 5. Cash is 121 +
        // 45 = 166 and cards 107, together 273 = 278 - 5. Group C has the base 45 and no VAT.
        Zak z;
        z.total = 278;
        z.popusti = 5;
        z.gotovina = 166;
        z.kartice = 107;
        z.iznosA = 100;
        z.porezA = 21;
        z.iznosB = 100;
        z.porezB = 7;
        z.iznosC = 45;
        z.brRacuna = 3;
        // The third document's line reads: one piece at 50.00, 10 % discount, rate 0, item 2.
        return racun(1, 212, 2, {{2, 60.50}}) && racun(2, 213, 3, {{1, 107.00, 0, 7}}, QStringLiteral("VISA"))
               && racun(3, 212, 2, {{1, 50.00, 10, 0, 2}}) && zakljucenje(z);
    }
};

} // namespace vrk::test

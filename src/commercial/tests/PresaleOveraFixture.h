/*
 * Keeps one pair of databases alive across the cases of a test class and resets it between them.
 * Control enters at zaSlucaj, which builds the pair through pripremiObe when needed, then points
 * the settings at it and empties the working tables. A case then writes its rows with glava and
 * linija on the presale side, and with zaliha and faktura in the working book. A fault set by kvar
 * outlives isprazni, which deletes rows but no triggers, so a case must end it with bezKvara.
 */
#pragma once
// The presale orders' two databases as they stand in an office: the working
// book (PorudzbeFixture: partners, items 10 to 13 and 50, tariffs P1 21 %
// and P2 7 %, locations "01" and "1001") and a presale database of its own
// with the orders, its partners and its copy of the articles (50 missing).
// The presale database also serves as the web side's blocking list.

#include "commercial/tests/PorudzbeFixture.h"

#include "core/session/modPrs.h"

namespace vrk::test {

struct PresaleOveraFixture : PorudzbeFixture
{
    std::unique_ptr<TestDatabase> prs;
    // Stays 0 until both databases are complete; zaSlucaj compares it with the dialect asked for
    // to decide on reuse.
    int dijalekt = 0;

    // Returns false with f empty when the pair cannot be built, but false with f still set when
    // only the emptying failed.
    static bool zaSlucaj(std::unique_ptr<PresaleOveraFixture>& f, int dialect)
    {
        if (!f || f->dijalekt != dialect) {
            // Destroys the old pair before the new one is constructed; plain assignment would have
            // both alive at once.
            f.reset();
            f = std::make_unique<PresaleOveraFixture>();
            if (!f->pripremiObe(dialect)) {
                // A half-built pair must not stay in f, or the caller would hold a fixture whose
                // prs may be null.
                f.reset();
                return false;
            }
            f->dijalekt = dialect;
        }
        // Repeated for every case, because the settings and the web connection live outside the
        // fixture and may have been changed since.
        f->podesi();
        return f->isprazni();
    }

    // Valid only after pripremiObe has created prs.
    ado::Connection& p() { return prs->connection(); }

    bool pripremiObe(int dialect)
    {
        if (!open(dialect) || !pripremiKnjige())
            return false;
        prs = TestDatabase::create(dialect);
        if (!prs)
            return false;
        for (const db::TableDef& t : db::templates::presaleTables())
            if (!db::createTableIfMissing(p(), t))
                return false;
        // The chain stops at the first failure. Item 50 is changed in the working book only:
        // tariff P3 at 15 %, open-ended from 2018, with packages of 6.
        return p().execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('0001', 'abc prodaja'), "
                                          "('0002', 'Beta')"))
               && p().execute(QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('007', 'Marko')"))
               && p().execute(QStringLiteral("INSERT INTO Artikli (Sifra, NazivArtikla, JM) VALUES (10, 'Sok', 'kom'), "
                                             "(11, 'Voda', 'kom'), (12, 'Cokolada', 'kom'), (13, 'Kesa', 'kom')"))
               && izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('1001', 'Magacin')"),
                          QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P3', 15, "
                                         "'2018-01-01', NULL)"),
                          QStringLiteral("UPDATE Artikli SET Tarifa = 'P3', Barkod = '8600500000017', Pakovanje = 6, "
                                         "Kategorija = 5 WHERE Sifra = 50")});
    }
    void podesi()
    {
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), MojModul::DajPrefiksSekcije() + QStringLiteral("Presale"),
                                     QStringLiteral("Centar"), QStringLiteral("1"));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("BazaPrs"), prs->spec());
        // Same database as BazaPrs above, so rows written through p() are also what the web
        // connection reads.
        app::WebKonekcija() = prs->spec();
    }
    bool isprazni()
    {
        messages.clear();
        panel.tekst.clear();
        // Lines are deleted before their heads, so a failure midway leaves no line without its
        // order.
        for (const char* t : {"Porudzbe", "Porudzbe0", "KupciSpec"})
            if (!p().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))))
                return false;
        // Only item 50 is removed, as a case may have added it. Other changes to articles,
        // partners or tariffs carry over to the next case.
        return p().execute(QStringLiteral("DELETE FROM Artikli WHERE Sifra = 50"))
               && izvrsi({QStringLiteral("DELETE FROM Racun"), QStringLiteral("DELETE FROM Racun0"),
                          QStringLiteral("DELETE FROM Stanje"), QStringLiteral("DELETE FROM Promet"),
                          QStringLiteral("DELETE FROM KupciBlokada")});
    }

    // An order head on the presale side; dana < 0: no due date.
    bool glava(qint32 id, const QVariant& status, const QString& objekat = QStringLiteral("1001"),
               const QString& partner = QStringLiteral("0001"), int dana = 15)
    {
        // A fixed date keeps due dates predictable: the default dana of 15 gives 25 March 2025,
        // and 0 gives the order date itself.
        const QDate datum(2025, 3, 10);
        const bool ok = p().execute(
            QStringLiteral("INSERT INTO Porudzbe0 (OrderID, Dokument, Datum, Valuta, Partner, Putnik, Objekat, Status) "
                           "VALUES (?, ?, ?, ?, ?, '007', ?, ?)"),
            {id, QString::number(id), datum, dana < 0 ? QVariant(QMetaType::fromType<QDate>()) : QVariant(datum.addDays(dana)),
             partner, objekat, status.isValid() ? status : QVariant(QMetaType::fromType<int>())});
        if (!ok)
            qWarning("%s", qPrintable(p().lastErrorText()));
        return ok;
    }
    // A line ordered and to deliver alike; an invalid value is null.
    bool linija(qint32 id, int sifra, const QVariant& kolicina, const QVariant& cijena, const QVariant& rabat = 0,
                const QVariant& rabatEx = 0, const QVariant& stopa = 21)
    {
        // Text goes through Money, so amounts are not bound as binary fractions. A valid value
        // must be a number that Money::parse accepts; an invalid one becomes a typed null.
        auto m = [](const QVariant& v) {
            return v.isValid() ? QVariant::fromValue(*Money::parse(v.toString())) : QVariant(QMetaType::fromType<double>());
        };
        const bool ok = p().execute(QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Poruceno, Kolicina, Cijena, "
                                                   "Rabat, RabatEx, Stopa) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                    {id, sifra, m(kolicina), m(kolicina), m(cijena), m(rabat), m(rabatEx), m(stopa)});
        if (!ok)
            qWarning("%s", qPrintable(p().lastErrorText()));
        return ok;
    }
    bool zaliha(const QString& objekat, int sifra, double zalihe, const char* cena)
    {
        // Unlike the other row helpers it logs nothing; a failure shows only in the result.
        return con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena) VALUES (?, ?, ?, ?)"),
                             {objekat, sifra, zalihe, QVariant::fromValue(*Money::parse(QLatin1String(cena)))});
    }
    // An invoice head already in the book, with its lines.
    bool faktura(int broj, const QString& dokument, const QString& partner = QStringLiteral("0001"), int promena = 225,
                 bool knjizeno = false, int protokol = 0, const QString& jikr = QString(), const QString& ikof = QString(),
                 int stavki = 0)
    {
        // Only a null Jikr or Ikof is stored as NULL; an empty but non-null string is bound as it
        // is.
        bool ok = con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Partner, Knjizeno, "
                                               "Protokol, Jikr, Ikof) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                {broj, dokument, promena, QDate(2025, 3, 1), partner, knjizeno, protokol,
                                 jikr.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(jikr),
                                 ikof.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(ikof)});
        // Numbers the lines from 1, so stavki = 3 writes RedBroj 1, 2 and 3, all for item 12. The
        // loop ends at the first failure, which keeps lastErrorText on the statement that failed.
        for (int r = 1; ok && r <= stavki; ++r)
            ok = con().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos) VALUES "
                                              "(?, ?, 12, 1, 1, 1)"),
                               {broj, r});
        if (!ok)
            qWarning("%s", qPrintable(con().lastErrorText()));
        return ok;
    }
    // The write of `dogadjaj` on `tabela` of a connection fails where the
    // new row meets `uslov`; undone by bezKvara.
    bool kvar(ado::Connection& c, const QString& tabela, const QString& dogadjaj, const QString& uslov)
    {
        // The book's dialect decides for either connection, since both databases are made with the
        // same one. The condition is pasted in as SQL, for example NEW.Sifra = 12.
        if (!postgres())
            return c.execute(QStringLiteral("CREATE TRIGGER kvar BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, "
                                            "'kvar'); END")
                                 .arg(dogadjaj, tabela, uslov));
        // PostgreSQL needs a function to hold the condition. Its name is shared within the
        // database, so a second kvar on another table there would also replace the first one's
        // condition.
        return c.execute(QStringLiteral("CREATE OR REPLACE FUNCTION kvar() RETURNS trigger AS $$ BEGIN IF %1 THEN RAISE "
                                        "EXCEPTION 'kvar'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                             .arg(uslov))
               && c.execute(QStringLiteral("CREATE TRIGGER kvar BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION kvar()")
                                .arg(dogadjaj, tabela));
    }
    bool bezKvara(ado::Connection& c, const QString& tabela)
    {
        // PostgreSQL names a trigger together with its table, SQLite by name alone. The function
        // stays behind on PostgreSQL, and the next kvar overwrites it.
        return c.execute(postgres() ? QStringLiteral("DROP TRIGGER kvar ON %1").arg(tabela)
                                    : QStringLiteral("DROP TRIGGER kvar"));
    }
};

} // namespace vrk::test

#pragma once
// The order books of PorudzbeFixture with a second location "1001";
// orders at any location, lines by what is ordered and delivered, stock
// rows, and a fault that a trigger raises on one chosen write.

#include "commercial/tests/PorudzbeFixture.h"

namespace vrk::test {

struct PorudzbeKupcaFixture : PorudzbeFixture
{
    bool spremno = false;   // the books were made

    // nullptr when PostgreSQL has no server here (VRK_REQUIRE_DB skips).
    static std::unique_ptr<PorudzbeKupcaFixture> napravi(int dialect)
    {
        auto f = std::make_unique<PorudzbeKupcaFixture>();
        if (!f->open(dialect))
            return nullptr;
        f->spremno = f->pripremiKnjige()
                     && f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('1001', 'Maloprodaja Bar')")});
        return f;
    }
    int porudzbaNa(const QString& objekat, const QVariant& status, const QString& dokument = QStringLiteral("P-1"))
    {
        if (!con().execute(QStringLiteral("INSERT INTO PorudzbeKupca (Dokument, Partner, Datum, Naslov, Objekat, Putnik, "
                                          "Status) VALUES (?, '0001', ?, 'Porudzba', ?, '007', ?)"),
                           {dokument, QDate(2024, 3, 1),
                            objekat.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(objekat),
                            status.isValid() ? status : QVariant(QMetaType::fromType<int>())})) {
            qWarning("%s", qPrintable(con().lastErrorText()));
            return 0;
        }
        return con().scalar(QStringLiteral("SELECT MAX(Id) FROM PorudzbeKupca")).toInt();
    }
    bool otvorena(int porudzba, int sifra, const char* poruceno, const char* kolicina)
    {
        auto m = [](const char* t) { return QVariant::fromValue(*Money::parse(QLatin1String(t))); };
        const bool ok = con().execute(
            QStringLiteral("INSERT INTO PorudzbeKupcaStavke (PorudzbeKupcaId, Sifra, Poruceno, Kolicina, Jm, Cena, Rabat, "
                           "Stopa, Tarifa) VALUES (?, ?, ?, ?, 'kom', 5, 0, 21, 'P1')"),
            {porudzba, sifra, m(poruceno), m(kolicina)});
        if (!ok)
            qWarning("%s", qPrintable(con().lastErrorText()));
        return ok;
    }
    bool stanje(const QString& objekat, int sifra, double rezervacija)
    {
        return con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija) VALUES (?, ?, 50, ?)"),
                             {objekat, sifra, rezervacija});
    }
    // "Objekat|Sifra|Rezervacija" of every stock row, in key order.
    QStringList rezervacije()
    {
        QStringList out;
        for (const QString& r : redovi(QStringLiteral("SELECT Objekat, Sifra, Rezervacija FROM Stanje ORDER BY Objekat, Sifra"))) {
            QStringList d = r.split(u'|');
            d[2] = QString::number(d[2].toDouble());
            out << d.join(u'|');
        }
        return out;
    }
    // The write of `dogadjaj` ("INSERT", "UPDATE") on `tabela` fails where
    // the new row meets `uslov` (in terms of NEW).
    bool kvar(const QString& tabela, const QString& dogadjaj, const QString& uslov)
    {
        if (!postgres())
            return izvrsi({QStringLiteral("CREATE TRIGGER kvar BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'kvar'); END")
                               .arg(dogadjaj, tabela, uslov)});
        return izvrsi({QStringLiteral("CREATE OR REPLACE FUNCTION kvar() RETURNS trigger AS $$ BEGIN IF %1 THEN RAISE "
                                      "EXCEPTION 'kvar'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                           .arg(uslov),
                       QStringLiteral("CREATE TRIGGER kvar BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION kvar()")
                           .arg(dogadjaj, tabela)});
    }
};

} // namespace vrk::test

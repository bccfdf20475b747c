#pragma once
// The books of write-off tests: the automatic posting's working database
// (chart, locations with their accounts, types) with the seven write-off
// types as a new book has them, items A (21 %) and B (7 %) with their
// tariffs, stock of A 10 and B 5 at the warehouse "01" posted through the
// stock engine and the automatic posting, a warehouse "02" kept at purchase prices, and the headless
// session with the ledger and the VAT books registered.

#include "ledger/tests/KontirFixture.h"

#include "core/registry/Kontir.h"
#include "core/settings/Konfiguracija.h"
#include "goods/posting/clsRobno.h"
#include "goods/writeoff/OtpisPodaci.h"
#include "testsupport/StatusPanelZaTest.h"

namespace vrk::test {

struct OtpisFixture : KontirFixture
{
    static constexpr int kA = 10;
    static constexpr int kB = 11;

    bool pripremiOtpis(int dialect, bool sesija = true)
    {
        if (!pripremiKontir(dialect))
            return false;
        if (!izvrsi({QStringLiteral("DELETE FROM VrstePromena WHERE Promena >= 500"),
                     QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa, Republicki, KontoR_MP) VALUES ('T21', 21, 21, '4700')"),
                     QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa, Republicki, KontoR_MP) VALUES ('T7', 7, 7, '4701')"),
                     artikal(kA, "A", "Jabuka", "T21", 10), artikal(kB, "B", "Kruska", "T7", 5),
                     QStringLiteral("UPDATE Objekat SET Racunopolagac = 'Marko' WHERE Objekat = '01'")}))
            return false;
        goods::OtpisPodaci p(con());
        if (!p.DodajVrstePromena()) {
            qWarning("types: %s", qPrintable(con().lastErrorText()));
            return false;
        }
        if (sesija && !otvoriSesiju(QStringLiteral("2025"), &status))
            return false;
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        if (ulaz(QStringLiteral("01"), kA, 10, 4) && ulaz(QStringLiteral("01"), kB, 5, 2)
            && izvrsi({QStringLiteral("UPDATE Stanje SET Cena = 10 WHERE Sifra = 10"),
                       QStringLiteral("UPDATE Stanje SET Cena = 5 WHERE Sifra = 11")}))
            return true;
        qWarning("stock: %s", qPrintable(con().lastErrorText()));
        return false;
    }

    StatusPanelZaTest status;
    int m_ulaza = 0;

    static QString artikal(int sifra, const char* kod, const char* naziv, const char* tarifa, double cena)
    {
        return QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, NabCena, FakCena) "
                              "VALUES (%1, '%2', '%3', 'kom', 0, '%4', %5, 0, 0)")
            .arg(sifra)
            .arg(QLatin1String(kod), QLatin1String(naziv), QLatin1String(tarifa))
            .arg(cena);
    }

    // An input of the item at the location at a purchase price, posted to
    // stock at the item's selling price (A 10, B 5) and through the
    // automatic posting to the ledger, so that the location's stock account
    // holds what its stock holds.
    bool ulaz(const QString& objekat, qint32 sifra, double kolicina, double cena)
    {
        goods::clsRobno r;
        r.setKonekcija(&con());
        const qint32 kljuc = r.NoviDokument(125, QDate(2025, 1, 10), objekat, 0, QStringLiteral("000001"), QString(),
                                            QVariant(), QVariant(), QString(),
                                            QStringLiteral("UL-%1-%2").arg(sifra).arg(++m_ulaza));
        qint32 s = sifra;
        bool ok = kljuc != 0
                        && r.NovaStavka(s, Money::fromDouble(kolicina), Money::fromDouble(cena), 125, Money(), 0, 0,
                                        false, Money::fromDouble(cena), Money::fromDouble(sifra == kA ? 10 : 5))
                        && r.AzurirajLager(kljuc, false);
        if (ok) {
            std::unique_ptr<app::Kontir> k = app::Kontir::napravi();
            const QDate datum(2025, 1, 10);
            ok = k && k->Knjizi(kljuc, 125, datum, objekat, QStringLiteral("000001"),
                                QStringLiteral("UL-%1-%2").arg(sifra).arg(m_ulaza), datum, QString(), QString(),
                                Money(), Money(), QString(), Money())
                          .proknjizeno();
        }
        if (!ok)
            qWarning("input %d: %s %s", kljuc, qPrintable(con().lastErrorText()), qPrintable(messages.texts().join(u'|')));
        return ok;
    }

    // A write-off header and its lines (item, quantity, price, rate; the
    // purchase price 1.00), as the window leaves them.
    struct Red
    {
        int sifra;
        double kolicina;
        const char* cena;
        double stopa;
    };
    bool zapisnik(int broj, int promena, const QString& dokument, bool saPorezom, const QList<Red>& redovi,
                  const QString& objekat = QStringLiteral("01"))
    {
        if (!con().execute(QStringLiteral("INSERT INTO Otpis0 (Broj, Objekat, Dokument, Datum, Opis, Knjizeno, SaPorezom, "
                                          "Protokol, Promena, Operater) VALUES (?, ?, ?, ?, '', 0, ?, 0, ?, 1)"),
                           {broj, objekat, dokument, QDate(2025, 3, 5), saPorezom ? 1 : 0, promena}))
            return false;
        int rb = 0;
        for (const Red& r : redovi) {
            const Money cena = *Money::parse(QLatin1String(r.cena));
            if (!con().execute(QStringLiteral("INSERT INTO Otpis (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Tarifa, "
                                              "Porez, Stopa, IznosPoreza, NabCena, Protokol) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, 0, 1, 0)"),
                               {broj, ++rb, r.sifra, r.kolicina, QVariant::fromValue(cena),
                                QVariant::fromValue(cena.multipliedBy(r.kolicina, 2)),
                                r.stopa == 7 ? QStringLiteral("T7") : QStringLiteral("T21"), r.stopa}))
                return false;
        }
        return true;
    }
    // Gives a write-off type a journal kind and the ledger flag.
    bool uKnjige(int promena)
    {
        return con().execute(QStringLiteral("UPDATE VrstePromena SET VrstaNaloga = 22, KFinansijsko = 1 WHERE Promena = ?"),
                             {promena});
    }
    double zalihe(int sifra, const QString& objekat = QStringLiteral("01"))
    {
        return con().scalar(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = ? AND Sifra = ?"), {objekat, sifra})
            .toDouble();
    }
    // Every table a posting or a deletion touches, row by row.
    QStringList knjige()
    {
        return snimak({QStringLiteral("Otpis0"), QStringLiteral("Otpis"), QStringLiteral("Robno"),
                       QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"), QStringLiteral("tPromet"),
                       QStringLiteral("tPrometBr"), QStringLiteral("ira")});
    }
};

} // namespace vrk::test

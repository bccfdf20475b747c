#pragma once
// Seeded costings for benchmarks and tests: a shop and a warehouse, two
// tariffs, a set of articles and partners, then as many retail costing
// headers as asked (the list) and one costing with as many lines as asked
// (the lines).  The same seed gives the same books on both databases.

#include "db/Ddl.h"
#include "db/StrukturaBaze.h"
#include "platform/ado/Connection.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <random>

namespace vrk::test {

class KalkulacijeGenerator
{
public:
    explicit KalkulacijeGenerator(ado::Connection& con, quint32 seed = 4807) : m_con(con), m_gen(seed) {}

    QString greska() const { return m_greska; }

    // Locations 01 (warehouse) and 02 (shop), tariffs P1 21 % and P2 7 %,
    // `artikala` articles and 50 partners.
    bool osnova(int artikala = 500)
    {
        for (const QString& sql : db::StrukturaBaze::tarifeStopeTable().createStatements(m_con.dialect()))
            if (!izvrsi(sql))
                return false;
        ado::Transaction t(m_con);
        if (!izvrsi(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice) VALUES ('01', 'Magacin', 2, 0, 1)"))
            || !izvrsi(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice) VALUES ('02', 'Prodavnica', 3, 0, 1)"))
            || !izvrsi(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) VALUES ('P1', 'Opsta', 21, 21, 0)"))
            || !izvrsi(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) VALUES ('P2', 'Niza', 7, 7, 0)"))
            || !izvrsi(QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd) VALUES ('P1', 21, '2000-01-01 00:00:00')"))
            || !izvrsi(QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd) VALUES ('P2', 7, '2000-01-01 00:00:00')")))
            return false;
        for (int i = 1; i <= artikala; ++i)
            if (!izvrsi(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena) "
                                       "VALUES (?, ?, ?, 'KOM', ?, 1)"),
                        {i, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Artikal %1").arg(i),
                         tarifa(i)}))
                return false;
        for (int i = 1; i <= 50; ++i)
            if (!izvrsi(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, PIB) VALUES (?, ?, ?)"),
                        {QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Dobavljač %1").arg(i),
                         QStringLiteral("02%1").arg(i, 6, 10, QLatin1Char('0'))}))
                return false;
        m_artikala = artikala;
        return t.commit();
    }

    // Headers of type `promena` numbered from `prvi`, in shop 02, dated over
    // the year, from the 50 partners, paid by invoice, with invoice amounts
    // and VAT.
    bool zaglavlja(int koliko, int promena = 105, int prvi = 1)
    {
        std::uniform_int_distribution<int> dan(0, 364), partner(1, 50), centi(1000, 10000000);
        ado::Transaction t(m_con);
        for (int b = prvi; b < prvi + koliko; ++b) {
            const double iznos = centi(m_gen) / 100.0;
            const QDate datum = QDate(2025, 1, 1).addDays(dan(m_gen));
            if (!izvrsi(QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner, "
                                       "BrFakture, DatumFakture, Iznos, IznosPDV, IznosPDV2, StopaPDV, StopaPDV2, "
                                       "TipkPDV, TipuPDV, CeneFazno, IznosZtr, Protokol, Knjizeno, Placanje) "
                                       "VALUES (?, ?, ?, ?, '02', ?, ?, ?, ?, ?, 0, 21, 7, 1, 1, 0, 0, 0, 0, 1)"),
                        {b, promena, QStringLiteral("%1/%2").arg(b).arg(promena), datum,
                         QStringLiteral("%1").arg(partner(m_gen), 4, 10, QLatin1Char('0')),
                         QStringLiteral("F-%1").arg(b), datum, iznos, iznos * 21.0 / 121.0}))
                return false;
        }
        return t.commit();
    }

    // One costing `broj` (its header must exist) with `linija` lines of
    // articles `prvi`, `prvi` + 1, ... (wrapping round the articles: all
    // different while `linija` is at most their number), prices still to be
    // computed.
    bool stavke(int broj, int linija, int prvi = 1)
    {
        std::uniform_int_distribution<int> centi(100, 100000), kolicina(1, 500), procenat(0, 20);
        ado::Transaction t(m_con);
        for (int r = 1; r <= linija; ++r) {
            const int sifra = (prvi + r - 2) % m_artikala + 1;
            const double fc = centi(m_gen) / 100.0;
            if (!izvrsi(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, "
                                       "FakCena, Rabat, ZavTrosakPr, Cena, Taksa, Komada, Gramaza, PrCenaKom, NabCena, "
                                       "MarzaPr, Knjizeno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, 0, 0, 0, 0, 0, 0)"),
                        {broj, r, sifra, tarifa(sifra), stopa(sifra), stopa(sifra), kolicina(m_gen), fc,
                         procenat(m_gen), fc * 1.4}))
                return false;
        }
        return t.commit();
    }

    // The costing type posted to goods, to the ledger and to the input-VAT
    // book, as a retail receipt is.
    bool vrstaPromene(int promena = 105)
    {
        return izvrsi(QStringLiteral("DELETE FROM VrstePromena WHERE Promena = ?"), {promena})
               && izvrsi(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, Zalihe, "
                                        "Interni, KnjigaTK, KnjigaPDV, KFinansijsko, Duzina) "
                                        "VALUES (?, 'Kalkulacija MP', 20, 'U', 1, 0, 0, 1, 1, 6)"),
                         {promena});
    }

private:
    static QString tarifa(int sifra) { return sifra % 3 == 0 ? QStringLiteral("P2") : QStringLiteral("P1"); }
    static int stopa(int sifra) { return sifra % 3 == 0 ? 7 : 21; }
    bool izvrsi(const QString& sql, const QVariantList& v = {})
    {
        if (m_con.execute(sql, v))
            return true;
        m_greska = sql + QStringLiteral(": ") + m_con.lastErrorText();
        return false;
    }

    ado::Connection& m_con;
    std::mt19937 m_gen;
    int m_artikala = 1;
    QString m_greska;
};

} // namespace vrk::test

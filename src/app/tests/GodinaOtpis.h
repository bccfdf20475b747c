#pragma once
// The write-offs of a year of business: at the end of October a record of
// three damaged items of the first wholesale location, with VAT, written as
// the write-off form saves it and posted by the write-off engine (the goods
// ledger, the stock and the journal lines in one step).

#include "MesecPoslovanja.h"

#include "goods/writeoff/OtpisPodaci.h"

namespace vrk::test {

struct GodinaOtpis
{
    GodinaOtpis(KontirFixture& fixture, MesecPoslovanja& mesec) : f(fixture), m(mesec) {}

    KontirFixture& f;
    MesecPoslovanja& m;
    static constexpr int kPromena = 505;
    struct Otpis
    {
        int broj = 0;
        int protokol = 0;
        QString objekat;
        QMap<int, int> kolicine;
    };
    QList<Otpis> otpisi;

    bool pad(const QString& sta) { return m.pad(sta); }

    // The write-offs' cost account of the wholesale location, as the
    // location window leaves it for the new chart: an expense, so that the
    // closing takes it into the year's result.
    static inline const QString kTrosak = QStringLiteral("5850");

    bool maticni()
    {
        goods::OtpisPodaci o(f.con());
        return (o.KreirajTabele()
                && f.con().execute(QStringLiteral("UPDATE Objekat SET Preuz9 = ? WHERE Objekat = ?"),
                                   {kTrosak, MesecPoslovanja::kObjekti[0]}))
               || pad(QStringLiteral("Otpis"));
    }

    bool mesec(int mesec) { return mesec != 10 || otpis(m.dani().last()); }

    bool otpis(const QDate& datum)
    {
        goods::OtpisPodaci o(f.con());
        Otpis z{o.predloziBroj(), 0, MesecPoslovanja::kObjekti[0]};
        if (!f.con().execute(QStringLiteral("INSERT INTO Otpis0 (Broj, Objekat, Dokument, Datum, Knjizeno, SaPorezom, "
                                            "Protokol, Promena) VALUES (?, ?, ?, ?, 0, 1, 0, ?)"),
                             {z.broj, z.objekat, o.predloziDokument(kPromena), datum, kPromena}))
            return pad(QStringLiteral("Otpis0"));
        int rb = 0;
        for (auto it = m.zaliha.cbegin(); it != m.zaliha.cend() && z.kolicine.size() < 3; ++it) {
            if (it.key().first != z.objekat || it.value() < 3)
                continue;
            const int s = it.key().second;
            z.kolicine[s] = 1 + rb;
            const auto stanje = [&](const char* kolona) {
                return f.con().scalar(QStringLiteral("SELECT %1 FROM Stanje WHERE Objekat = ? AND Sifra = ?")
                                          .arg(QLatin1String(kolona)),
                                      {z.objekat, s});
            };
            if (!f.con().execute(QStringLiteral("INSERT INTO Otpis (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Stopa, "
                                                "NabCena) VALUES (?, ?, ?, ?, ?, 0, ?, ?)"),
                                 {z.broj, ++rb, s, z.kolicine[s], stanje("Cena"),
                                  double(MesecPoslovanja::kTarife[m.tarifaArtikla.value(s)].stopa), stanje("NabCena")}))
                return pad(QStringLiteral("Otpis"));
        }
        if (!o.osveziIznos(z.broj))
            return pad(QStringLiteral("Otpis %1").arg(z.broj));
        const goods::IshodOtpisa r = o.Knjizi(z.broj);
        if (!r.uspeh())
            return pad(QStringLiteral("Otpis %1 nije proknjižen: %2").arg(z.broj).arg(r.razlog));
        z.protokol = r.protokol;
        for (auto it = z.kolicine.cbegin(); it != z.kolicine.cend(); ++it)
            m.zaliha[{z.objekat, it.key()}] -= it.value();
        otpisi << z;
        return true;
    }
};

} // namespace vrk::test

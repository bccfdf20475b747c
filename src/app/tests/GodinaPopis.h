/*
 * Each piece of work follows one path: items are picked from the month object's stock map, a
 * header is inserted unposted, its lines are inserted, and PopisKnjige posts the document by
 * number. Counts write the counted quantities back into that shared map after posting, so later
 * months work from them, while levellings only read it, since they change prices and not
 * quantities. Current prices are read from the Stanje table. Work stops at the first failure,
 * which is reported through the month object, and documents that were posted are kept in the
 * public lists.
 */
#pragma once
// The counts and levellings of a year of business: a wholesale count in
// June and a retail count in November, each with a shortage, a surplus and
// an item as booked, written as the count editor saves its lines and
// posted by the count's posting; then at the year's last day a retail and
// a wholesale levelling, written as their editors save them and posted with
// their journals, and the special rate raised from 15 % to 17 % from the
// new year (the tariff window's rows) with the shop's goods of that rate
// levelled to it: each retail price keeps its value without VAT.

#include "MesecPoslovanja.h"

#include "goods/count/PopisKnjige.h"

#include <QtSql/QSqlQuery>

namespace vrk::test {

struct GodinaPopis
{
    GodinaPopis(KontirFixture& fixture, MesecPoslovanja& mesec) : f(fixture), m(mesec) {}

    // Both are held by reference and must outlive this object; m also supplies the stock map and
    // the item tariffs that other parts of the year use.
    KontirFixture& f;
    MesecPoslovanja& m;

    struct Popis
    {
        int broj;
        int promena;
        QString objekat;
        QDate datum;
        // Item -> counted quantity.
        QMap<int, int> kolicine;
    };
    QList<Popis> popisi;
    // The number identifies a levelling only together with its table: December posts number 1 in
    // both NivelMP and Nivel.
    struct Nivelacija
    {
        int broj;
        QString tabela;
        QString objekat;
        int protokol = 0;
        // Filled in by the posting through a pointer, not computed here.
        Money vrednost;
    };
    QList<Nivelacija> nivelacije;

    bool pad(const QString& sta) { return m.pad(sta); }

    // After the month's documents.
    bool mesec(int mesec)
    {
        // The documents carry the last of the month's days, so the stock map must already include
        // all of the month's movements when this runs.
        const QDate kraj = m.dani().last();
        if (mesec == 6)
            return popis(1, 124, MesecPoslovanja::kObjekti[0], kraj);
        if (mesec == 11)
            return popis(2, 104, MesecPoslovanja::kProdavnica, kraj);
        // The rate change comes last because nivelacija writes each line's rate from kTarife,
        // which the change leaves at the old rate. It takes number 2 because the first retail
        // levelling already holds number 1 in NivelMP0.
        if (mesec == 12)
            return nivelacija(1, QStringLiteral("NivelMP"), 103, MesecPoslovanja::kProdavnica, kraj)
                   && nivelacija(1, QStringLiteral("Nivel"), 123, MesecPoslovanja::kObjekti[0], kraj)
                   && promenaStope(2, kraj);
        return true;
    }

    // The rate change and its levelling.
    static constexpr int kStaraStopa = 15, kNovaStopa = 17;
    struct StavkaPromene
    {
        int kolicina;
        Money stara, nova;
    };
    QList<StavkaPromene> promena;
    bool promenaStope(int broj, const QDate& datum)
    {
        const QDate od = datum.addDays(1);
        // The open row is closed before the new one is inserted; in the reverse order the
        // condition on an empty DatumDo would match the new row as well. The old rate ends on the
        // levelling's day and the new one starts the next day, leaving no gap.
        if (!f.con().execute(QStringLiteral("UPDATE TarifeStope SET DatumDo = ? WHERE Tarifa = 'P5' AND DatumDo IS NULL"),
                             {QDateTime(datum, QTime(0, 0))})
            || !f.con().execute(QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P5', ?, ?, "
                                               "NULL)"),
                                {kNovaStopa, QDateTime(od, QTime(0, 0))})
            || !f.con().execute(QStringLiteral("INSERT INTO NivelMP0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, "
                                               "Protokol, Popis) VALUES (?, 103, 'N-PDV', ?, ?, 0, 0, 0)"),
                                {broj, datum, MesecPoslovanja::kProdavnica}))
            return pad(QStringLiteral("Promena stope"));
        int rb = 0;
        // At most three items are levelled, and those without stock or at another rate are passed
        // over without using up a line number.
        for (auto it = m.zaliha.cbegin(); it != m.zaliha.cend() && rb < 3; ++it) {
            const int s = it.key().second;
            if (it.key().first != MesecPoslovanja::kProdavnica || it.value() <= 0
                || MesecPoslovanja::kTarife[m.tarifaArtikla.value(s)].stopa != kStaraStopa)
                continue;
            StavkaPromene l{it.value(), MojModul::ZaokruziIznos(cena(MesecPoslovanja::kProdavnica, s), 2), {}};
            // The old price is multiplied by 117 and divided by 115, so 115.00 becomes 117.00 and
            // 100.00 becomes 101.74. The line's amount is the difference times the stock: four
            // pieces at 100.00 give 6.96.
            l.nova = l.stara.multipliedBy(Money::fromInt(100 + kNovaStopa))
                         .dividedBy(Money::fromInt(100 + kStaraStopa))
                         .rounded(2, Rounding::HalfEven);
            if (!f.con().execute(QStringLiteral("INSERT INTO NivelMP (Broj, RedBroj, Sifra, Kolicina, KKolicina, KCena, Cena, "
                                                "Iznos, Tarifa, Stopa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'P5', ?)"),
                                 {broj, ++rb, s, l.kolicina, l.kolicina, QVariant::fromValue(l.stara),
                                  QVariant::fromValue(l.nova),
                                  QVariant::fromValue((l.nova - l.stara).multipliedBy(Money::fromInt(l.kolicina))),
                                  double(kNovaStopa)}))
                return pad(QStringLiteral("NivelMP"));
            promena << l;
        }
        // A levelling without lines would prove nothing about the rate change, so it counts as a
        // failure instead of being posted.
        if (promena.isEmpty())
            return pad(QStringLiteral("Promena stope: nema robe po stopi %1 %").arg(kStaraStopa));
        goods::PopisKnjige k(f.con());
        Nivelacija n{broj, QStringLiteral("NivelMP"), MesecPoslovanja::kProdavnica};
        const goods::PopisKnjige::Rezultat r = k.KnjiziNivelaciju(n.tabela, broj, &n.vrednost);
        if (!r.ok())
            return pad(QStringLiteral("Nivelacija promene stope nije proknjižena: ") + r.tekst);
        // The header was inserted with protocol 0, so the number is read back only after the
        // posting has succeeded.
        n.protokol = f.con().scalar(QStringLiteral("SELECT Protokol FROM NivelMP0 WHERE Broj = ?"), {broj}).toInt();
        nivelacije << n;
        return true;
    }

    // Items in stock at the location with at least `najmanje` pieces, the
    // first `koliko` of them by code.
    QList<int> naStanju(const QString& objekat, int najmanje, int koliko) const
    {
        // The result may be shorter than asked for, even empty: popis insists on three items,
        // while nivelacija makes do with one.
        QList<int> out;
        for (auto it = m.zaliha.cbegin(); it != m.zaliha.cend() && out.size() < koliko; ++it)
            if (it.key().first == objekat && it.value() >= najmanje)
                out << it.key().second;
        return out;
    }
    QVariant cena(const QString& objekat, int sifra)
    {
        return f.con().scalar(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = ? AND Sifra = ?"), {objekat, sifra});
    }

    bool popis(int broj, int promena, const QString& objekat, const QDate& datum)
    {
        // At least five pieces are required so that the shortage of two still leaves a positive
        // count.
        const QList<int> sifre = naStanju(objekat, 5, 3);
        if (sifre.size() < 3)
            return pad(QStringLiteral("Popis %1: nema robe").arg(broj));
        Popis p{broj, promena, objekat, datum, {}};
        if (!f.con().execute(QStringLiteral("INSERT INTO Popis0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, "
                                            "Protokol) VALUES (?, ?, ?, ?, ?, 0, 0)"),
                             {broj, promena, QStringLiteral("P-%1").arg(broj), datum, objekat}))
            return pad(QStringLiteral("Popis0"));
        // Two short, three over, one as booked.
        const int razlike[] = {-2, 3, 0};
        for (int i = 0; i < sifre.size(); ++i) {
            const int s = sifre[i];
            p.kolicine[s] = m.zaliha[{objekat, s}] + razlike[i];
            if (!f.con().execute(QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (?, ?, ?, "
                                                "?, ?)"),
                                 {broj, i + 1, s, p.kolicine[s], cena(objekat, s)}))
                return pad(QStringLiteral("Popis"));
        }
        goods::PopisKnjige k(f.con());
        // The prices of the count stay as counted.
        f.messages.answer(MsgNo);
        const goods::PopisKnjige::Rezultat r = k.KnjiziPopis(broj);
        if (!r.ok())
            return pad(QStringLiteral("Popis %1 nije proknjižen: %2").arg(broj).arg(r.tekst));
        // The map takes the counted quantities only once the posting has succeeded, so a failed
        // count leaves it unchanged.
        for (auto it = p.kolicine.cbegin(); it != p.kolicine.cend(); ++it)
            m.zaliha[{objekat, it.key()}] = it.value();
        popisi << p;
        return true;
    }

    // Three items of the location at new prices: two dearer by a fifth,
    // one cheaper by a tenth, at whatever rates they are.
    bool nivelacija(int broj, const QString& tabela, int promena, const QString& objekat, const QDate& datum)
    {
        const QList<int> sifre = naStanju(objekat, 1, 3);
        if (sifre.isEmpty())
            return pad(QStringLiteral("Nivelacija %1: nema robe").arg(tabela));
        // Table names cannot be bound as parameters, so the name is put into the text: the header
        // table is the line table's name with a 0 added.
        if (!f.con().execute(QStringLiteral("INSERT INTO %1 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, "
                                            "Protokol, Popis) VALUES (?, ?, ?, ?, ?, 0, 0, 0)")
                                 .arg(tabela + u'0'),
                             {broj, promena, QStringLiteral("N-%1").arg(promena), datum, objekat}))
            return pad(tabela + u'0');
        const int procenti[] = {120, 120, 90};
        for (int i = 0; i < sifre.size(); ++i) {
            const int s = sifre[i];
            const Money stara = MojModul::ZaokruziIznos(cena(objekat, s), 2);
            // Prices of 50.00 become 60.00, 60.00 and 45.00. An exact half goes to the even digit:
            // 10.05 lowered by a tenth is 9.045 and is stored as 9.04.
            const Money nova = stara.multipliedBy(Money::fromInt(procenti[i]))
                                   .dividedBy(Money::fromInt(100))
                                   .rounded(2, Rounding::HalfEven);
            const int kolicina = m.zaliha[{objekat, s}];
            const MesecPoslovanja::Tarifa& t = MesecPoslovanja::kTarife[m.tarifaArtikla[s]];
            // KCena holds the old price and Cena the new one, and both quantity columns get the
            // whole stock. The amount is negative for the cheaper item: four pieces going from
            // 50.00 to 45.00 give -20.00.
            if (!f.con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, KKolicina, KCena, Cena, "
                                                "Iznos, Tarifa, Stopa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                     .arg(tabela),
                                 {broj, i + 1, s, kolicina, kolicina, QVariant::fromValue(stara), QVariant::fromValue(nova),
                                  QVariant::fromValue((nova - stara).multipliedBy(Money::fromInt(kolicina))),
                                  QLatin1String(t.sifra), double(t.stopa)}))
                return pad(tabela);
        }
        goods::PopisKnjige k(f.con());
        Nivelacija n{broj, tabela, objekat};
        const goods::PopisKnjige::Rezultat r = k.KnjiziNivelaciju(tabela, broj, &n.vrednost);
        if (!r.ok())
            return pad(QStringLiteral("Nivelacija %1 nije proknjižena: %2").arg(tabela, r.tekst));
        n.protokol = f.con().scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = ?").arg(tabela + u'0'), {broj}).toInt();
        nivelacije << n;
        return true;
    }
};

} // namespace vrk::test

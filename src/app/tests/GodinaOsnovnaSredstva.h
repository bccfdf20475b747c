#pragma once
// The fixed assets of a year of business: assets activated during the year
// (the register's rows and the activation documents as the register and
// document windows save them, the register's sums brought in line by the
// documents' routine), the accounting depreciation of each month posted
// with its ledger lines, the first asset written off at the end of
// November (the write-off document as its window saves it, the register's
// values following from it by the documents' routine), and the tax
// depreciation by groups computed at the year's end.

#include "MesecPoslovanja.h"

#include "assets/depreciation/OSAmortKnjizenje.h"
#include "assets/depreciation/OSAmortPorez.h"
#include "assets/documents/OSDokumenti.h"
#include "assets/documents/OSPreracun.h"
#include "core/schema/Konta.h"

namespace vrk::test {

struct GodinaOsnovnaSredstva
{
    GodinaOsnovnaSredstva(KontirFixture& fixture, MesecPoslovanja& mesec, int velicina)
        : f(fixture), m(mesec), brojSredstava(3 * velicina)
    {
    }

    KontirFixture& f;
    MesecPoslovanja& m;
    int brojSredstava;
    // Two groups of assets, each on its own asset and value-adjustment
    // account of the new chart.
    struct Grupa
    {
        const char* konto;
        const char* otpis;
        int vijek;
        int poreskaGrupa;
    };
    static constexpr Grupa kGrupe[] = {{"1440", "1449", 3, 2}, {"1450", "1459", 5, 3}};
    static inline const QString kTrosak = QStringLiteral("5400");
    struct Sredstvo
    {
        QString invBroj;
        QDate aktivirano;
        int grupa;
        Money vrednost;
    };
    QList<Sredstvo> lista;
    int zadnjiDokument = 0;

    static QString nalog(int mesec) { return QStringLiteral("OS%1").arg(mesec, 2, 10, QLatin1Char('0')); }

    bool pad(const QString& sta) { return m.pad(sta); }

    bool maticni()
    {
        app::konta().KontoAmortizacija = kTrosak;
        QString why;
        if (!assets::KreirajOSDok(f.con(), &why))
            return pad(why);
        // The tax groups' code list as its window leaves it.
        return f.izvrsi({QStringLiteral("DELETE FROM OSPorGrupa"),
                         QStringLiteral("INSERT INTO OSPorGrupa (Grupa, Naziv, Stopa) VALUES (2, 'II grupa', 15)"),
                         QStringLiteral("INSERT INTO OSPorGrupa (Grupa, Naziv, Stopa) VALUES (3, 'III grupa', 20)")})
               || pad(QStringLiteral("OSPorGrupa"));
    }

    // The month's work: assets activated in the months the year spreads
    // them over, then the month's depreciation posted.
    bool mesec(int mesec)
    {
        for (int i = 0; i < brojSredstava; ++i)
            if (1 + i * 11 / qMax(1, brojSredstava) == mesec && !aktiviraj(i, QDate(m.prvi.year(), mesec, 5)))
                return false;
        return amortizacija(mesec) && (mesec != 11 || lista.isEmpty() || otpisi(lista.first(), m.dani().last()));
    }

    // The asset written off: a document of kind 5 with the asset's line.
    QString otpisano;
    bool otpisi(const Sredstvo& s, const QDate& datum)
    {
        bool ok = false;
        const QString dokument = assets::SledeciBrojDokumenta(f.con(), 5, &ok);
        const int broj = assets::SledeciBrojZaglavlja(f.con(), &ok);
        QString why;
        if (!ok || dokument.isEmpty()
            || !f.con().execute(QStringLiteral("INSERT INTO OsDok (Broj, Dokument, Datum, Promena) VALUES (?, ?, ?, 5)"),
                                {broj, dokument, datum})
            || !f.con().execute(QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, Iznos, "
                                               "OtpisanaVr, Kolicina) VALUES (?, 1, ?, 5, ?, 0, 0, 1)"),
                                {broj, s.invBroj, datum})
            || !assets::PreracunajOsnovnaSredstva(f.con(), broj, &why))
            return pad(QStringLiteral("Otpis %1: %2").arg(s.invBroj, why));
        otpisano = s.invBroj;
        return true;
    }

    bool aktiviraj(int i, const QDate& datum)
    {
        const Grupa& g = kGrupe[i % 2];
        const Sredstvo s{QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')), datum, i % 2,
                         Money::fromUnits(qint64(50000 + m.g.bounded(950000)) * (Money::Scale / 100))};
        if (!f.con().execute(QStringLiteral("INSERT INTO Osn (InvBroj, Naziv, Kolicina, NabCena, VijekGodina, "
                                            "VijekMjeseci, DatumAktiviranja, Datum, Konto, KontoOtpis, Objekat, Grupa) "
                                            "VALUES (?, ?, 1, ?, ?, 0, ?, ?, ?, ?, '01', ?)"),
                             {s.invBroj, QStringLiteral("Sredstvo %1").arg(i + 1), QVariant::fromValue(s.vrednost), g.vijek,
                              datum, datum, QLatin1String(g.konto), QLatin1String(g.otpis), g.poreskaGrupa}))
            return pad(QStringLiteral("Osn"));
        // The activation document: its number from the kind's counter, one line.
        bool ok = false;
        const QString dokument = assets::SledeciBrojDokumenta(f.con(), 1, &ok);
        const int broj = assets::SledeciBrojZaglavlja(f.con(), &ok);
        if (!ok || dokument.isEmpty()
            || !f.con().execute(QStringLiteral("INSERT INTO OsDok (Broj, Dokument, Datum, Promena) VALUES (?, ?, ?, 1)"),
                                {broj, dokument, datum})
            || !f.con().execute(QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, Iznos, "
                                               "OtpisanaVr, Kolicina) VALUES (?, 1, ?, 1, ?, ?, 0, 1)"),
                                {broj, s.invBroj, datum, QVariant::fromValue(s.vrednost)})
            || !assets::PreracunajSumeSredstva(f.con(), s.invBroj))
            return pad(QStringLiteral("Aktiviranje %1").arg(s.invBroj));
        lista << s;
        return true;
    }

    // The month's depreciation into the history and its automatic order.
    bool amortizacija(int mesec)
    {
        if (lista.isEmpty())
            return true;
        assets::KnjizenjeAmortizacije k;
        const QDate od(m.prvi.year(), mesec, 1);
        k.obracun = {od, od.addMonths(1), {}, {}};
        k.godina = QString::number(od.year());
        k.mesecUnet = true;
        k.uGlavnuKnjigu = true;
        k.nalog = nalog(mesec);
        QString why;
        if (!assets::KnjiziAmortizaciju(f.con(), k, &why))
            return pad(QStringLiteral("Amortizacija %1: %2").arg(mesec).arg(why));
        return true;
    }

    // The year's tax depreciation by groups.
    bool poreska()
    {
        QString why;
        return assets::ObracunajPoreskuAmortizaciju(f.con(), m.prvi.year(), m.prvi.year(), &why) || pad(why);
    }
};

} // namespace vrk::test

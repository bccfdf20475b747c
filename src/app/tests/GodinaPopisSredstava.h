#pragma once
// The count of fixed assets of a year of business: in July the first asset
// is handed over to the second wholesale location on a hand-over receipt
// (kind 7, its line as the document window saves it, run through the
// documents' routine, which leaves the register's values alone); at the
// month's end the outside count program's result file comes back with every asset of the
// register found, the first one moved to the second wholesale location's
// room, the others where they stand; the file is read in by the count's
// import and posted into the register, so each asset takes the place and
// room where it was counted.

#include "GodinaOsnovnaSredstva.h"

#include "assets/count/OSPopisUvoz.h"
#include "assets/documents/OSDokumenti.h"
#include "assets/documents/OSPreracun.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace vrk::test {

struct GodinaPopisSredstava
{
    GodinaPopisSredstava(KontirFixture& fixture, MesecPoslovanja& mesec, GodinaOsnovnaSredstva& os)
        : f(fixture), m(mesec), sredstva(os)
    {
    }

    KontirFixture& f;
    MesecPoslovanja& m;
    GodinaOsnovnaSredstva& sredstva;
    static constexpr int kMesec = 7;
    // Inventory number -> place and room where the count found it.
    QMap<QString, QPair<QString, QString>> nadjeno;
    // The hand-over receipt's header number.
    int revers = 0;

    bool pad(const QString& sta) { return m.pad(sta); }

    bool mesec(int mesec)
    {
        if (mesec != kMesec || sredstva.lista.isEmpty())
            return true;
        bool ok = false;
        const QString dokument = assets::SledeciBrojDokumenta(f.con(), 7, &ok);
        revers = assets::SledeciBrojZaglavlja(f.con(), &ok);
        QString why;
        if (!ok || dokument.isEmpty()
            || !f.con().execute(QStringLiteral("INSERT INTO OsDok (Broj, Dokument, Datum, Promena) VALUES (?, ?, ?, 7)"),
                                {revers, dokument, m.dani()[3]})
            || !f.con().execute(QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, Iznos, "
                                               "OtpisanaVr, Kolicina) VALUES (?, 1, ?, 7, ?, 0, 0, 1)"),
                                {revers, sredstva.lista.first().invBroj, m.dani()[3]})
            || !assets::PreracunajOsnovnaSredstva(f.con(), revers, &why))
            return pad(QStringLiteral("Revers: ") + why);
        // The rooms of the two places, as the register's code list holds them.
        for (const auto& [objekat, lokacija] : {QPair<QString, QString>{MesecPoslovanja::kObjekti[0], QStringLiteral("0001")},
                                                QPair<QString, QString>{MesecPoslovanja::kObjekti[1], QStringLiteral("0002")}})
            if (f.con().scalar(QStringLiteral("SELECT COUNT(*) FROM OsLokacije WHERE Objekat = ? AND Lokacija = ?"),
                               {objekat, lokacija})
                        .toInt()
                    == 0
                && !f.con().execute(QStringLiteral("INSERT INTO OsLokacije (Objekat, Lokacija, Naziv) VALUES (?, ?, ?)"),
                                    {objekat, lokacija, QStringLiteral("Prostorija ") + lokacija}))
                return pad(QStringLiteral("Lokacije popisa"));
        QByteArray sadrzaj;
        for (const auto& s : sredstva.lista) {
            const bool premesteno = &s == &sredstva.lista.first();
            const QPair<QString, QString> mesto{premesteno ? MesecPoslovanja::kObjekti[1] : MesecPoslovanja::kObjekti[0],
                                                premesteno ? QStringLiteral("0002") : QStringLiteral("0001")};
            nadjeno.insert(s.invBroj, mesto);
            // The code: the place, "000", two blanks and the room.
            sadrzaj += (u'"' + s.invBroj + QStringLiteral("\",\"") + mesto.first + QStringLiteral("000  ") + mesto.second
                        + QStringLiteral("\"\r\n"))
                           .toLatin1();
        }
        QTemporaryDir folder;
        QFile fajl(folder.filePath(QStringLiteral("popis.txt")));
        if (!folder.isValid() || !fajl.open(QIODevice::WriteOnly) || fajl.write(sadrzaj) != sadrzaj.size())
            return pad(QStringLiteral("Fajl popisa"));
        fajl.close();
        assets::IshodUvoza ishod;
        if (!assets::UveziPopisIzFajla(f.con(), fajl.fileName(), &ishod, &why) || ishod.redova != int(nadjeno.size()))
            return pad(QStringLiteral("Popis sredstava: ") + why);
        if (!assets::KnjiziPopis(f.con(), QString::number(m.prvi.year()), &why))
            return pad(QStringLiteral("Popis sredstava nije proknjižen: ") + why);
        return true;
    }
};

} // namespace vrk::test

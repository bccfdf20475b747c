#pragma once
// The count of fixed assets of a year of business: at the end of July the
// outside count program's result file comes back with every asset of the
// register found, the first one moved to the second wholesale location's
// room, the others where they stand; the file is read in by the count's
// import and posted into the register, so each asset takes the place and
// room where it was counted.

#include "GodinaOsnovnaSredstva.h"

#include "assets/count/OSPopisUvoz.h"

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

    bool pad(const QString& sta) { return m.pad(sta); }

    bool mesec(int mesec)
    {
        if (mesec != kMesec || sredstva.lista.isEmpty())
            return true;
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
        QString why;
        assets::IshodUvoza ishod;
        if (!assets::UveziPopisIzFajla(f.con(), fajl.fileName(), &ishod, &why) || ishod.redova != int(nadjeno.size()))
            return pad(QStringLiteral("Popis sredstava: ") + why);
        if (!assets::KnjiziPopis(f.con(), QString::number(m.prvi.year()), &why))
            return pad(QStringLiteral("Popis sredstava nije proknjižen: ") + why);
        return true;
    }
};

} // namespace vrk::test

// A cash voucher's number is counted per kind over every journal of the
// firm-year: two vouchers of different content under one number of one
// kind mean that two workstations took the same number.  The same voucher
// stored twice is the same content and is not named here.
#include "checks/KontrolaKnjiga.h"

namespace vrk::checks {

namespace brojevaisprava {

QString vrsta(int promena)
{
    switch (promena) {
    case 1: return QStringLiteral("Uplatnica");
    case 2: return QStringLiteral("Isplatnica");
    default: return QStringLiteral("Isprava vrste %1").arg(promena);
    }
}

} // namespace brojevaisprava

void proveraBrojevaIsprava(const KontekstProvere& k, QVector<RazlikaKnjiga>& out)
{
    // Each voucher of a number held more than once, in a stable order: the
    // first two of different content are named.
    const QString sql = QStringLiteral(
        "SELECT b.Promena, b.BrojPromene, h.Blagajna, h.Dnevnik, b.RedBroj, b.Datum, COALESCE(b.Konto, ''), "
        "COALESCE(b.Partner, ''), COALESCE(b.Opis, ''), COALESCE(b.Uplata, 0), COALESCE(b.Isplata, 0) "
        "FROM Blagajne b JOIN Blagajne0 h ON h.Broj = b.Broj WHERE b.BrojPromene <> 0 AND EXISTS (SELECT 1 FROM "
        "Blagajne d WHERE d.Promena = b.Promena AND d.BrojPromene = b.BrojPromene AND NOT (d.Broj = b.Broj AND "
        "d.RedBroj = b.RedBroj)) ORDER BY b.Promena, b.BrojPromene, b.Broj, b.RedBroj");
    struct Isprava
    {
        int promena = 0;
        qint64 broj = 0;
        QString blagajna, mesto, sadrzaj;
        Money iznos;
    };
    QVector<Isprava> isprave;
    k.upit(sql, {}, [&](const auto& q) {
        Isprava i;
        i.promena = q.value(0).toInt();
        i.broj = q.value(1).toLongLong();
        i.blagajna = q.value(2).toString().trimmed();
        i.mesto = QStringLiteral("%1/%2, red %3").arg(i.blagajna, q.value(3).toString(), q.value(4).toString());
        const Money uplata = KontekstProvere::iznos(q.value(9)), isplata = KontekstProvere::iznos(q.value(10));
        i.iznos = uplata.isZero() ? isplata : uplata;
        i.sadrzaj = QStringList{KontekstProvere::dan(q.value(5)).toString(Qt::ISODate), q.value(6).toString().trimmed(),
                                q.value(7).toString().trimmed(), q.value(8).toString().trimmed(),
                                KontekstProvere::novac(uplata), KontekstProvere::novac(isplata)}
                        .join(u'\x1f');
        isprave.append(i);
    });
    for (qsizetype od = 0; od < isprave.size();) {
        qsizetype doo = od;
        while (doo < isprave.size() && isprave[doo].promena == isprave[od].promena && isprave[doo].broj == isprave[od].broj)
            ++doo;
        for (qsizetype j = od + 1; j < doo; ++j) {
            if (isprave[j].sadrzaj == isprave[od].sadrzaj)
                continue;
            const Isprava& a = isprave[od];
            const Isprava& b = isprave[j];
            RazlikaKnjiga r;
            r.knjiga = QStringLiteral("Blagajna");
            r.objekat.clear();
            r.konto = a.blagajna;
            r.vrstaIsprave = brojevaisprava::vrsta(a.promena);
            r.brojIsprave = QString::number(a.broj);
            r.prvi = a.iznos;
            r.drugi = b.iznos;
            r.opis = QStringLiteral("%1 broj %2 data je dvema ispravama različitog sadržaja: dnevnik %3, iznos %4 i "
                                    "dnevnik %5, iznos %6")
                         .arg(r.vrstaIsprave, r.brojIsprave, a.mesto, KontekstProvere::novac(a.iznos), b.mesto,
                              KontekstProvere::novac(b.iznos));
            out.append(r);
            break;
        }
        od = doo;
    }
}

} // namespace vrk::checks

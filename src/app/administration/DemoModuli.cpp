#include "app/administration/DemoModuli.h"

#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "db/ExistenceTests.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::app {

void demoModuli()
{
    const QString vrk = QStringLiteral("VRK");
    for (const char* modul : {"Fin", "Mat", "Rob", "MP", "EBank", "OS", "CashF", "Blagajna", "Proizvodnja", "Supermarket",
                              "Pumpa", "Ambalaza"}) {
        const QString kljuc = QString::fromLatin1(modul);
        if (MojModul::IniVrednost(QStringLiteral("GET"), vrk, kljuc).isEmpty())
            MojModul::IniVrednost(QStringLiteral("WRITE"), vrk, kljuc, QStringLiteral("1"));
    }
}

bool demoProdavnica(ado::Connection& c, QString* why)
{
    const QVariant ima = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat = '02'"));
    if (ima.isValid() && ima.toInt() > 0)
        return true;
    // Type 3 is a shop: retail prices with VAT, its own trade book, and its
    // goods on stock cards, so that its costings take their prices from the
    // stock they move.
    if (ima.isValid()
        && c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK, Kartice) "
                                    "VALUES ('02', 'Prodavnica', 3, 0, 1, 1)")))
        return true;
    if (why)
        *why = QStringLiteral("Prodavnica demo firme nije upisana: ") + c.lastErrorText();
    return false;
}

bool demoKontaObjekata(ado::Connection& c, QString* why)
{
    const auto fail = [&](const QString& what) {
        if (why)
            *why = what + QStringLiteral(": ") + c.lastErrorText();
        return false;
    };
    QStringList sifre;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Objekat FROM Objekat ORDER BY Objekat")))
            return fail(QStringLiteral("Objekti demo firme nisu pročitani"));
        while (q.next())
            sifre << q.value(0).toString().trimmed();
    }
    QStringList kolone = db::catalogColumns(c, QStringLiteral("KontniPlan"));
    kolone.removeIf([](const QString& k) { return k.compare(QLatin1String("Konto"), Qt::CaseInsensitive) == 0; });
    if (kolone.isEmpty())
        return fail(QStringLiteral("Kontni plan demo firme nije pročitan"));
    const QString kopija = QStringLiteral("INSERT INTO KontniPlan (Konto, %1) SELECT ?, %1 FROM KontniPlan WHERE Konto = ?")
                               .arg(kolone.join(QStringLiteral(", ")));
    const auto ima = [&](const QString& konto) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {konto}).toInt() > 0;
    };
    for (const QString& sifra : std::as_const(sifre)) {
        master::Objekat o(&c);
        o.setObjekat(sifra);
        const QString s = master::Objekat::sufiks(o.objekat(), konfiguracija().PodrazumevaniObjekat);
        for (const auto& [ime, konto] : o.kontaObjekta()) {
            if (konto.isEmpty() || s.isEmpty() || !konto.endsWith(s) || konto.size() <= s.size() || ima(konto))
                continue;
            // The account it extends carries the flags and the name.
            const QString osnovni = konto.left(konto.size() - s.size());
            if (ima(osnovni) && !c.execute(kopija, {konto, osnovni}))
                return fail(QStringLiteral("Konto %1 objekta %2 nije otvoren").arg(konto, sifra));
        }
    }
    return true;
}

bool demoAmbalaza(ado::Connection& c, QString* why)
{
    const QVariant ima = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Ambalaza"));
    if (ima.isValid() && ima.toInt() > 0)
        return true;
    if (ima.isValid()
        && c.execute(QStringLiteral("INSERT INTO Ambalaza (Sifra, Naziv, Pakovanje, SifraGajbe) "
                                    "VALUES (1, 'Gajba za hljeb', 1, 0)")))
        return true;
    if (why)
        *why = QStringLiteral("Ambalaža demo firme nije upisana: ") + c.lastErrorText();
    return false;
}

} // namespace vrk::app

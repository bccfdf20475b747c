#include "app/administration/DemoModuli.h"

#include "core/settings/IniVrednost.h"
#include "platform/ado/Connection.h"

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
    // Type 3 is a shop: retail prices with VAT, its own trade book.
    if (ima.isValid()
        && c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) "
                                    "VALUES ('02', 'Prodavnica', 3, 0, 1)")))
        return true;
    if (why)
        *why = QStringLiteral("Prodavnica demo firme nije upisana: ") + c.lastErrorText();
    return false;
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

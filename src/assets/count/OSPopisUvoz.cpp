#include "assets/count/OSPopisUvoz.h"

#include "assets/count/OSPogledi.h"
#include "master/locations/ProveraObjekta.h"
#include "platform/ado/Connection.h"
#include "platform/core/LegacyText.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>

namespace vrk::assets {

namespace {

constexpr int kNajviseBroja = 13;

QString s(const char* t) { return QString::fromUtf8(t); }

bool odbij(QString* why, int linija, const QString& razlog)
{
    if (why)
        *why = QStringLiteral("Popis nije učitan. Red %1: %2").arg(linija).arg(razlog);
    return false;
}

} // namespace

bool UveziPopisIzFajla(ado::Connection& con, const QString& putanja, IshodUvoza* ishod, QString* why,
                       const NapredakUvoza& napredak)
{
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly)) {
        if (why)
            *why = QStringLiteral("Fajl %1 nije otvoren: %2").arg(putanja, f.errorString());
        return false;
    }
    const QString tekst = decodeCp1250(f.readAll());
    f.close();
    QStringList linije = tekst.split(u'\n');
    if (!linije.isEmpty() && linije.last().trimmed().isEmpty())
        linije.removeLast();
    // The import replaces the whole count: a file without a line would
    // leave none, and the posting would then mark every asset missing.
    if (std::all_of(linije.cbegin(), linije.cend(), [](const QString& l) { return l.trimmed().isEmpty(); })) {
        if (why)
            *why = QStringLiteral("Popis nije učitan: fajl %1 nema nijedan red. Prethodni popis je ostao kakav je bio.")
                       .arg(QDir::toNativeSeparators(putanja));
        return false;
    }

    con.clearErrors();
    ado::Transaction t(con);
    if (!t.isActive() || !con.execute(s("DELETE FROM OSPopis"))) {
        if (why)
            *why = con.lastErrorText();
        return false;
    }
    IshodUvoza rez;
    rez.maksimum = 10000;
    QSet<QString> brojevi;
    QHash<QString, QString> objekti;  // as read -> as the list keeps it
    const QDateTime sada = QDateTime::currentDateTime();
    for (int i = 0; i < linije.size(); ++i) {
        const int linija = i + 1;
        QString red = linije[i];
        if (red.endsWith(u'\r'))
            red.chop(1);
        const QStringList polja = red.split(u',');
        if (polja.size() < 2)
            return odbij(why, linija, s("red nema inventarski broj i šifru mesta."));
        QString inv = polja[0];
        QString nalaz = polja[1];
        inv.remove(u'"');
        nalaz.remove(u'"');
        if (inv.isEmpty() || inv.size() > kNajviseBroja)
            return odbij(why, linija, QStringLiteral("neispravan inventarski broj \"%1\".").arg(inv));
        if (nalaz.size() > kSirinaNalaza)
            return odbij(why, linija, QStringLiteral("šifra mesta \"%1\" je duža od %2 znakova.").arg(nalaz).arg(kSirinaNalaza));
        if (brojevi.contains(inv))
            return odbij(why, linija, QStringLiteral("inventarski broj %1 je već u popisu.").arg(inv));
        brojevi.insert(inv);
        const QString mesto = nalaz.size() > 9 ? nalaz.left(nalaz.size() - 9) : QString();
        auto it = objekti.find(mesto);
        if (it == objekti.end()) {
            QString poruka, uBazi;
            if (!master::proveriObjekat(con, mesto, &poruka, &uBazi))
                return odbij(why, linija, poruka);
            it = objekti.insert(mesto, uBazi);
        }
        if (!con.execute(s("INSERT INTO OSPopis (Broj, InvBroj, Nalaz, Objekat, Lokacija, Datum) VALUES (1, ?, ?, ?, ?, ?)"),
                         {inv, nalaz, *it, nalaz.right(4), sada}))
            return odbij(why, linija, con.lastErrorText());
        rez.redova = linija;
        if (linija > rez.maksimum)
            rez.maksimum += 1000;
        if (napredak)
            napredak(linija, rez.maksimum);
    }
    if (!t.commit()) {
        if (why)
            *why = con.lastErrorText();
        return false;
    }
    if (ishod)
        *ishod = rez;
    return true;
}

bool KnjiziPopis(ado::Connection& con, const QString& godina, QString* why)
{
    con.clearErrors();
    ado::Transaction t(con);
    const QDate pocetak(godina.toInt(), 1, 1);
    const bool ok = t.isActive()
                    && con.execute(s("UPDATE Osn SET Barkod = '000', Postoji = 'N', PopisKolicina = 0 WHERE NOT EXISTS "
                                     "(SELECT 1 FROM OSPopis p WHERE p.InvBroj = Osn.InvBroj) AND InvBroj < '100000' "
                                     "AND DatumAktiviranja < ?"),
                                   {pocetak})
                    && con.execute(s("UPDATE Osn SET Objekat = p.Objekat, Lokacija = p.Lokacija, Postoji = 'D', "
                                     "PopisKolicina = 1 FROM OSPopis p WHERE Osn.InvBroj = p.InvBroj"))
                    && t.commit();
    if (!ok && why)
        *why = con.lastErrorText();
    return ok;
}

} // namespace vrk::assets

/*
 * Turns the rows of a picked list into stored lines of an offer or a supplier order. stavkeListe
 * selects the rows worth keeping, and upisiStavke writes them in one transaction, numbering them
 * while it holds the numbering lock. Articles that no longer exist are left out and reported,
 * while a database error undoes the whole write.
 */
#include "commercial/offers/PrenosStavki.h"

#include "commercial/editor/ArtikliStavki.h"
#include "commercial/editor/TarifaStavke.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/RoundHalfEven.h"


namespace vrk::commercial::ponude {

QList<NovaStavka> stavkeListe(Dokument d, ado::Recordset& lista)
{
    QList<NovaStavka> out;
    if (!lista.isOpen())
        return out;
    const auto k = [&lista](const char* ime) { return lista.fields().indexOf(QString::fromLatin1(ime)); };
    const int kSifra = k("Sifra"), kPaketa = k("Paketa"), kKolicina = k("Kolicina"), kCena = k("Cena");
    for (qint64 i = 0; i < lista.recordCount(); ++i) {
        NovaStavka s;
        s.sifra = MojModul::NzCeo(lista.valueAt(i, kSifra));
        s.paketa = MojModul::NzBroj(lista.valueAt(i, kPaketa));
        s.kolicina = MojModul::NzBroj(lista.valueAt(i, kKolicina));
        s.cena = MojModul::NzIznos(lista.valueAt(i, kCena));
        // A row with 2 packages and quantity 0 becomes a line of a supplier order but not of an
        // offer.
        const bool uzima = d == Dokument::Ponuda ? s.kolicina > 0 : (s.paketa > 0 || s.kolicina > 0);
        if (uzima)
            out << s;
    }
    return out;
}

qint32 celihPaketa(double paketa)
{
    // So 2.5 packages are stored as 2 and 3.5 as 4.
    return qint32(roundHalfEven(paketa, 0));
}

bool upisiStavke(ado::Connection& con, Dokument d, qint32 broj, bool obrisi, const QList<NovaStavka>& stavke,
                 const QDate& datum, QList<qint32>* odbijene)
{
    if (odbijene)
        odbijene->clear();
    QList<qint32> bez;
    const QString tabela = oblik(d).stavke;
    ado::Transaction t(con);
    // The lock must be held before MAX(RedBroj) is read; otherwise two workstations could go on
    // from the same number.
    if (!t.isActive() || !db::lockNumbering(con))
        return false;
    if (obrisi && !con.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(tabela), {broj}))
        return false;
    // An empty document gives NULL, read as 0, so its first line is 1. A failed query could look
    // the same, which is why old errors are cleared first and the list is checked after.
    con.clearErrors();
    qint32 red = MojModul::NzCeo(
        con.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Broj = ?").arg(tabela), {broj}));
    if (!con.errors().isEmpty())
        return false;
    const QString upis =
        d == Dokument::Ponuda
            ? QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Paketa, Kolicina, Cena, Stopa, Tarifa, Rabat, "
                             "Iznos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            : QStringLiteral("INSERT INTO Porudzba (Broj, RedBroj, Sifra, Paketa, Kolicina, Cena) VALUES (?, ?, ?, ?, ?, ?)");
    for (const NovaStavka& s : stavke) {
        bool ok = true;
        if (!artikalPostoji(con, s.sifra, &ok)) {
            // A failed look-up is not a missing article: it ends the write instead of skipping the
            // line.
            if (!ok)
                return false;
            bez << s.sifra;
            continue;
        }
        const Money kolicina = Money::fromDouble(s.kolicina);
        // The number rises only for a line that is written, so skipped articles leave no gap:
        // after a highest stored 4, three articles with the second one missing get 5 and 6.
        QVariantList v{broj, ++red, s.sifra, celihPaketa(s.paketa), QVariant::fromValue(kolicina),
                       QVariant::fromValue(s.cena)};
        if (d == Dokument::Ponuda) {
            const TarifaStavke tarifa = tarifaArtikla(&con, s.sifra, datum);
            // The amount uses the same converted quantity that is stored, and the discount is not
            // taken off it.
            v << QVariant::fromValue(tarifa.stopa) << tarifa.tarifa << s.rabat
              << QVariant::fromValue(s.cena.multipliedBy(kolicina));
        }
        if (!con.execute(upis, v))
            return false;
    }
    if (!t.commit())
        return false;
    // Handed over only after the commit; after a failure the caller's list stays empty.
    if (odbijene)
        *odbijene = bez;
    return true;
}

} // namespace vrk::commercial::ponude

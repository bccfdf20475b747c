/*
 * Writes a customer return into the working book from an announcement read over a second
 * connection. Everything that can be read or refused early comes first: the announcement, an
 * earlier return, the optional columns and the tariff rates. Then one transaction under the
 * numbering lock settles the number and writes the header and its lines. The announcement is
 * closed last, over its own connection, once that transaction has ended. The lines and their
 * tariffs travel in two lists matched by index.
 */
#include "commercial/receiving/PovratNajave.h"

#include "core/settings/Opcije.h"
#include "core/util/StopaPdv.h"
#include "db/Counters.h"
#include "db/DocumentNumbers.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/IznosReda.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::commercial::najava {

namespace povrat_najave {

// The same value finds an earlier return, picks the number series and marks the header, so the
// three must agree.
constexpr qint32 kPromenaPovrata = 231;

constexpr auto odbij = &IshodNajave::neuspeh;

// An empty text goes in as a NULL of text type, not as an empty string.
QVariant tekstIliNull(const QString& t)
{
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

} // namespace povrat_najave

IshodNajave napraviPovrat(ado::Connection& prs, ado::Connection& baza, qint32 broj, qint32 operater)
{
    using namespace povrat_najave;
    Najava n;
    QString greska;
    // From here on n.stavke holds only lines with a received quantity, so the loops below need no
    // test for 0.
    if (!najavaZaDokument(prs, baza, broj, QStringLiteral("Nije uneta šifra kupca"), n, &greska))
        return odbij(greska);
    const QString& objekat = n.objekat;
    const QList<StavkaNajave>& primljene = n.stavke;

    // The return made from this announcement before, by its number.
    qint32 raniji = 0;
    QString dokument;
    // A number that matches no return at this warehouse leaves raniji at 0, and a new return is
    // made under a new number.
    if (!n.kalkulacija.isEmpty()) {
        QSqlQuery q;
        if (!baza.select(q, QStringLiteral("SELECT Broj, Dokument, Protokol, Knjizeno, Jikr FROM Racun0 WHERE Promena = ? "
                                           "AND Dokument = ? AND Objekat = ?"),
                         {kPromenaPovrata, n.kalkulacija, objekat}))
            return odbij(baza.lastErrorText());
        if (q.next()) {
            raniji = q.value(0).toInt();
            dokument = MojModul::NzTekst(q.value(1));
            // One of the three marks is enough to refuse: a protocol number, the posted flag or a
            // filled Jikr.
            if (MojModul::NzCeo(q.value(2)) != 0 || MojModul::NzDaNe(q.value(3))
                || !MojModul::NzTekst(q.value(4)).isEmpty())
                return odbij(QStringLiteral("Povrat %1 po najavi %2 je proknjižen i ne pravi se ponovo.")
                                 .arg(dokument)
                                 .arg(broj));
        }
    }

    // Read once, so the tariff rates, the VAT test and the header's dates agree even when the run
    // crosses midnight.
    const QDate danas = QDate::currentDate();
    const app::Opcije& o = app::opcije();
    // Goes into each line's Porez as 1 or 0; the start date itself already counts as taxed.
    const bool porez = o.PdvAktivan && danas >= o.DatumPocetkaPdv;
    // RabatEx and BrFakture are written only where the tables have them, since an INSERT naming a
    // missing column would fail.
    const QStringList kolone = db::catalogColumns(baza, QStringLiteral("Racun"));
    const bool rabatEx = MojModul::PostojiPolje(kolone, QStringLiteral("RabatEx"));
    const bool brFakture = MojModul::PostojiPolje(db::catalogColumns(baza, QStringLiteral("Racun0")),
                                                  QStringLiteral("BrFakture"));

    // Each item's tariff and its rate of the day, read before the
    // transaction: the rates' table may first have to be made.
    QList<QPair<QString, Money>> tarife;
    // One entry per received line, in the same order, because the insert loop takes tarife.at(i)
    // for primljene.at(i). Skipping a line here would shift the rates of those after it.
    for (const StavkaNajave& s : std::as_const(primljene)) {
        const QString tarifa =
            MojModul::NzTekst(baza.scalar(QStringLiteral("SELECT Tarifa FROM Artikli WHERE Sifra = ?"), {s.sifra})).trimmed();
        bool ok = true;
        const Money stopa = Module1::DajStopuPdv(tarifa, QDateTime(danas, QTime()), &ok);
        if (!ok)
            return odbij(QStringLiteral("Stopa tarife %1 nije pročitana.").arg(tarifa));
        tarife << qMakePair(tarifa, stopa);
    }

    IshodNajave ishod;
    {
        ado::Transaction t(baza);
        // The lock comes before any number is looked up, so that two runs cannot settle on the
        // same one. Every refusal inside this block leaves the transaction uncommitted.
        if (!t.isActive() || !db::lockNumbering(baza))
            return odbij(baza.lastErrorText());
        qint32 brojDok = raniji;
        if (raniji) {
            // Made again: the lines go, the header takes the announcement anew.
            if (!baza.execute(QStringLiteral("DELETE FROM Racun WHERE Broj = ?"), {raniji})
                || !baza.execute(QStringLiteral("DELETE FROM Racun0 WHERE Broj = ?"), {raniji}))
                return odbij(baza.lastErrorText());
        } else {
            qint32 najveci = 0;
            // The counter's proposal is used only when it is above 0 and no header has it;
            // otherwise the next number is taken from the table itself.
            brojDok = MojModul::DajBrojacTabele(QStringLiteral("Racun0"), baza, false, najveci);
            if (brojDok <= 0 || MojModul::PostojiBroj(baza, QStringLiteral("Racun0"), brojDok))
                brojDok = MojModul::DajSledeciBroj(baza, QStringLiteral("Racun0"));
            bool upis = true;
            qint32 b = 0;
            dokument = MojModul::DajBrojDokumenta(kPromenaPovrata, objekat, baza, upis, b, QStringLiteral("Racun0"),
                                                  false);
            if (brojDok <= 0 || dokument.isEmpty())
                return odbij(baza.lastErrorText().isEmpty() ? QStringLiteral("Broj povrata nije moguće odrediti.")
                                                            : baza.lastErrorText());
        }
        // Column names and values are two parallel lists: a column added to one needs its value at
        // the same place in the other. The question marks are counted from the values, 15 of them,
        // or 16 with BrFakture.
        QString glava = QStringLiteral("Broj, Promena, TipPovrataId, Dokument, Objekat, Datum, Valuta, Partner, PartnerGk, "
                                       "Putnik, SaPorezom, TipkPDV, TipuPDV, Iznos, Operater");
        QVariantList v{brojDok,
                       kPromenaPovrata,
                       n.tipPovrataId.isNull() ? QVariant(QMetaType::fromType<int>()) : n.tipPovrataId,
                       dokument,
                       objekat,
                       danas,
                       danas,
                       n.partner,
                       tekstIliNull(n.partnerGk),
                       tekstIliNull(n.putnik),
                       1,
                       1,
                       1,
                       QVariant::fromValue(Money()),
                       operater};
        if (brFakture) {
            glava += QStringLiteral(", BrFakture");
            v << tekstIliNull(n.brFakture);
        }
        if (!baza.execute(QStringLiteral("INSERT INTO Racun0 (%1) VALUES (%2)")
                              .arg(glava, QStringList(v.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                          v))
            return odbij(baza.lastErrorText());

        qint32 redBroj = 0;
        for (int i = 0; i < primljene.size(); ++i) {
            const StavkaNajave& s = primljene.at(i);
            const QString& tarifa = tarife.at(i).first;
            const Money stopa = tarife.at(i).second;
            // Only the quantity changes sign, the price stays as announced: 3 received at 20 are
            // written as -3 at 20, and the amount is computed from that negative quantity.
            const Money kolicina = -s.kolicina;
            // Without a RabatEx column the two percents are added into Rabat, so 10 and 5 are
            // written as 15; with it they stay apart. The amount is computed from price and
            // quantity alone.
            QString linija = QStringLiteral("Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, Tarifa, Stopa, Porez, "
                                            "Operater");
            QVariantList l{brojDok,
                           ++redBroj,
                           s.sifra,
                           kolicina.toDouble(),
                           QVariant::fromValue(s.cena),
                           QVariant::fromValue(invoicing::iznosReda(s.cena, kolicina)),
                           (rabatEx ? s.rabat : s.rabat + s.rabatEx).toDouble(),
                           tarifa,
                           stopa.toDouble(),
                           porez ? 1 : 0,
                           operater};
            if (rabatEx) {
                linija += QStringLiteral(", RabatEx");
                l << s.rabatEx.toDouble();
            }
            // One rejected line undoes the whole return. When an earlier return is being remade,
            // its deletion is undone too, so the old document remains.
            if (!baza.execute(QStringLiteral("INSERT INTO Racun (%1) VALUES (%2)")
                                  .arg(linija, QStringList(l.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                              l))
                return odbij(QStringLiteral("Artikal %1: %2").arg(s.sifra).arg(baza.lastErrorText()));
        }
        if (!t.commit())
            return odbij(baza.lastErrorText());
        // Success is set only after the commit, so the answer never names a return that was not
        // stored.
        ishod.uspeh = true;
        ishod.dokument = dokument;
        ishod.broj = brojDok;
    }
    // Called after the block, when the transaction object is gone and the return is already
    // stored.
    return zavrsiNajavu(prs, ishod, broj);
}

} // namespace vrk::commercial::najava

/*
 * Applies typed changes to a stored requisition or receipt of a work order. The document is read
 * and checked first; then one transaction writes the header and the quantities, rebuilds the
 * stock, reprices a requisition, posts the journal lines again where the type has them, and
 * recalculates the order's cost price. Each step reads what the one before it wrote, so their
 * order matters.
 */
#include "production/engine/IzmenaDokumentaNaloga.h"

#include "core/registry/Kontir.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Connection.h"
#include "production/engine/KnjizenjeNaloga.h"
#include "production/engine/RadniNalog.h"

#include <QtSql/QSqlQuery>

namespace vrk::production {

namespace {

// Returns false always, so a caller can record the reason and leave in one statement.
bool greska(ado::Connection& con, const QString& opis)
{
    con.addError(ado::AdoError::make(ado::ErrorKind::Other, opis));
    return false;
}

} // namespace

bool obracunajNalogDokumenta(ado::Connection& con, qint32 protokol)
{
    // Should several orders carry the same RNalog text, the lowest Broj is the one calculated.
    const QVariant broj = con.scalar(QStringLiteral("SELECT n.Broj FROM RNalog n INNER JOIN Robno r ON r.RNalog = n.RNalog "
                                                    "WHERE r.Protokol = ? ORDER BY n.Broj"),
                                     {protokol});
    // A scalar gives back only a value, so the error list is what tells a failed query from a
    // document without an order.
    if (!con.errors().isEmpty())
        return false;
    if (!broj.isValid() || broj.isNull())
        return true;
    RadniNalog n(con);
    return n.ObracunajNalog(MojModul::NzCeo(broj)) || greska(con, n.poruka());
}

bool IzmeniDokumentNaloga(ado::Connection& con, qint32 protokol, const QString& dokument, const QDate& datum,
                          const QList<IzmenaStavke>& stavke)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT Promena, Objekat, U_Objekat, Partner FROM Robno WHERE Protokol = ?"),
                    {protokol}))
        return false;
    if (!q.next())
        return greska(con, QStringLiteral("Dokument %1 ne postoji").arg(protokol));
    const qint32 promena = MojModul::NzCeo(q.value(0));
    const QString objekat = MojModul::NzTekst(q.value(1)).trimmed();
    const QString uObjekat = MojModul::NzTekst(q.value(2)).trimmed();
    const QString partner = MojModul::NzTekst(q.value(3)).trimmed();
    q.finish();
    if (promena != kTrebovanje && promena != kPrijemnica)
        return greska(con, QStringLiteral("Dokument %1 nije dokument radnog naloga").arg(protokol));
    // The flag splits the refusal in two: a ledger that could not be read stops the change just as
    // a posted document does.
    bool nijeProcitano = false;
    if (modRobno::PostojiUFinansijskom(protokol, &nijeProcitano))
        return greska(con, nijeProcitano ? QStringLiteral("Glavna knjiga nije pročitana.")
                                         : QStringLiteral("Dokument %1 je proknjižen u finansijsko knjigovodstvo, ne može "
                                                          "se menjati.")
                                               .arg(dokument.trimmed()));
    bool prijemUKnjige = false;
    if (!prijemIdeUKnjige(con, prijemUKnjige))
        return false;
    std::unique_ptr<app::Kontir> kontir;
    // Created under the same condition that guards the posting below, so the pointer is set
    // whenever it is used there.
    if ((promena == kTrebovanje || prijemUKnjige) && !(kontir = app::Kontir::napravi()))
        return greska(con, app::Kontir::porukaNedostupno());

    // Every failure from here on returns before the commit, including one in the cost price at the
    // very end.
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    if (!con.execute(QStringLiteral("UPDATE Robno SET Dokument = ?, Datum = ? WHERE Protokol = ?"),
                     {dokument.trimmed(), datum, protokol}))
        return false;
    // Only one of these two fixed names enters the SQL text; the values are bound. A requisition
    // line typed as 8 sets Izlaz to 8, a receipt line sets Ulaz.
    const QString kolona = promena == kTrebovanje ? QStringLiteral("Izlaz") : QStringLiteral("Ulaz");
    for (const IzmenaStavke& s : stavke)
        if (!con.execute(QStringLiteral("UPDATE RobnoStavke SET %1 = ? WHERE Protokol = ? AND RedBroj = ?").arg(kolona),
                         {QVariant::fromValue(s.kolicina), protokol, s.redBroj}))
            return false;
    goods::clsRobno robno;
    robno.setKonekcija(&con);
    robno.setObjekat(objekat);
    if (!robno.AzurirajLager(protokol, false))
        return con.errors().isEmpty() ? greska(con, QStringLiteral("Stanje robe nije ažurirano")) : false;
    // The purchase prices follow the card.
    if (promena == kTrebovanje && !robno.NabCeneDajDokumenta(protokol))
        return con.errors().isEmpty() ? greska(con, QStringLiteral("Nabavne cene trebovanja nisu izračunate")) : false;
    // Its journal lines again, as the order's posting writes them.
    if (promena == kTrebovanje || prijemUKnjige) {
        kontir->setKonekcija(&con);
        // The receiving warehouse is passed only while receipts stay out of the ledger, when the
        // requisition is a transfer into it; otherwise it is empty, as in the order's own posting.
        const app::KontirIshod ishod =
            kontir->Knjizi(protokol, promena, datum, objekat, partner, dokument.trimmed(), datum,
                           prijemUKnjige ? QString() : uObjekat, QString(), Money(), Money(), QString(), Money());
        if (ishod.neuspeh())
            return con.errors().isEmpty() ? greska(con, ishod.tekst) : false;
    }
    // What a requisition issues is what the order's cost price counts: it
    // follows the change at once, not at the next "Obračunaj".
    if (promena == kTrebovanje && !obracunajNalogDokumenta(con, protokol))
        return false;
    return t.commit();
}

} // namespace vrk::production

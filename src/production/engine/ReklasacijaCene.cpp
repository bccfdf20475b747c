/*
 * Prices the component lines and the header of one composite, or of all of them, for one location.
 * A first pass reads the compositions, looks the prices up through a single clsArtikal object and
 * queues UPDATE statements; a second pass executes the queue inside one transaction and commits
 * only when each statement has succeeded. Both registered routines end in the same function and
 * differ only in the article code they hand it.
 */
#include "production/engine/ReklasacijaCene.h"

#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "master/locations/ProveraObjekta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/core/Money.h"

#include <QtSql/QSqlQuery>

namespace vrk::production {

namespace {

bool greska(ado::Connection& con, const QString& opis)
{
    con.addError(ado::AdoError::make(ado::ErrorKind::Other, opis));
    return false;
}

} // namespace

// Returns false at the first step that fails. A code with no row in Sastav queues nothing, so the
// empty transaction alone decides the result.
bool ReklasacijaUpisCena(ado::Connection& con, const QString& objekat, qint32 sifra)
{
    QString poruka, obj;
    // The lookups below use obj, which the check hands back, and not the objekat passed in.
    if (!master::proveriObjekat(con, objekat, &poruka, &obj))
        return greska(con, poruka);
    master::clsArtikal* art = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (!art)
        return greska(con, master::clsArtikal::tekstGreskeOtvaranja());
    art->setObjekat(obj);
    // Moves the one article object to another code, so the two prices are taken out as values
    // before the next call changes it. A code that leaves Sifra at 0 gives two empty prices. A
    // purchase price of 12.34565 becomes 12.3456, half to even.
    const auto cene = [&](qint32 s) {
        art->setSifra(s);
        return std::pair<Money, Money>{art->Sifra() == 0 ? Money() : art->NabCena(obj, 0).rounded(4, Rounding::HalfEven),
                                       art->Sifra() == 0 ? Money() : art->PrCena};
    };

    QList<qint32> slozeni;
    {
        QSqlQuery q;
        const QString sql = sifra != 0 ? QStringLiteral("SELECT Sifra FROM Sastav WHERE Sifra = ?")
                                       : QStringLiteral("SELECT Sifra FROM Sastav ORDER BY Sifra");
        if (!con.select(q, sql, sifra != 0 ? QVariantList{sifra} : QVariantList{}))
            return false;
        while (q.next())
            slozeni << MojModul::NzCeo(q.value(0));
    }
    // The prices are read first and written after: a lookup the database
    // refuses must not spoil the transaction of the writes.
    struct Upis
    {
        QString sql;
        QVariantList vrednosti;
    };
    QList<Upis> upisi;
    for (const qint32 s : std::as_const(slozeni)) {
        // The lines are read to the end and the query is closed before the price lookups start.
        QList<std::pair<qint32, double>> delovi;
        {
            QSqlQuery q;
            if (!con.select(q, QStringLiteral("SELECT SifraSastav, Kolicina FROM SastavSt WHERE Sifra = ? ORDER BY SifraSastav"),
                            {s}))
                return false;
            while (q.next())
                delovi << std::pair{MojModul::NzCeo(q.value(0)), MojModul::NzBroj(q.value(1))};
        }
        // Each product is rounded to 2 decimals before it is added: three lines of 0.3333 at 10.00
        // give 3.33 each and 9.99 together, where rounding the sum would give 10.00.
        Money stavke;
        for (const auto& [deo, kol] : delovi) {
            const auto [nab, prod] = cene(deo);
            stavke += prod.multipliedBy(MojModul::ZaokruziIznos(QVariant(kol), 4), 2);
            upisi << Upis{QStringLiteral("UPDATE SastavSt SET NabCena = ?, Cena = ? WHERE Sifra = ? AND SifraSastav = ?"),
                          {QVariant::fromValue(nab), QVariant::fromValue(prod), s, deo}};
        }
        // The composite's own prices come from its own article code; the sum over its components
        // goes only to CenaStavke.
        const auto [nab, prod] = cene(s);
        upisi << Upis{QStringLiteral("UPDATE Sastav SET NabCena = ?, Cena = ?, CenaStavke = ? WHERE Sifra = ?"),
                      {QVariant::fromValue(nab), QVariant::fromValue(prod), QVariant::fromValue(stavke), s}};
    }
    // Drops what the lookups may have left among the errors, so those found after the call come
    // from the write pass.
    con.clearErrors();
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    for (const Upis& u : std::as_const(upisi))
        if (!con.execute(u.sql, u.vrednosti))
            return false;
    return t.commit();
}

void registrujProcedureReklasacije()
{
    ado::ProcedureRegistry::add(QStringLiteral("ReklasacijaUpisCena1"), [](ado::ProcedureCall& call) {
        const QVariant s = call.value(QStringLiteral("@Sifra"));
        bool ok = false;
        const qint32 sifra = s.toString().trimmed().toInt(&ok);
        // Zero must be refused here, because ReklasacijaUpisCena takes it to mean every composite.
        // A missing value or a text such as "12x" fails the conversion and ends in the same
        // message.
        if (!ok || sifra == 0) {
            call.connection.addError(
                ado::AdoError::make(ado::ErrorKind::Other, QStringLiteral("Nije izabran složeni artikal")));
            return false;
        }
        return ReklasacijaUpisCena(call.connection, MojModul::NzTekst(call.value(QStringLiteral("@Obj"))), sifra);
    });
    ado::ProcedureRegistry::add(QStringLiteral("ReklasacijaUpisCena"), [](ado::ProcedureCall& call) {
        return ReklasacijaUpisCena(call.connection, MojModul::NzTekst(call.value(QStringLiteral("@Obj"))), 0);
    });
}

} // namespace vrk::production

/*
 * Wraps work on the presale database so that it answers like a stored procedure called on the
 * working connection. pokreniPresaleRutinu reads the row's number, opens the presale database
 * through otvoriPresaleBazu, runs the given routine and turns its IshodPresale into a result row.
 * A refusal before that row goes through odbijPresaleRutinu, so the caller gets false and finds
 * the reason among the working connection's errors.
 */
#include "commercial/presale/PresaleRutina.h"

#include "core/session/OpenConnection.h"
#include "core/session/modPrs.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

namespace vrk::commercial {

IshodPresale IshodPresale::neuspeh(const QString& razlog)
{
    IshodPresale i;
    i.greska = razlog;
    return i;
}

bool otvoriPresaleBazu(ado::Connection& prs, const QString& nedostupna, QString* greska)
{
    if (app::PrsKonekcija().isEmpty())
        modPrs::UcitajBazuPrs();
    // A routine runs inside its caller's work: a book whose amounts would
    // not divide exactly refuses it with the reason instead of a message.
    QString nespremna;
    // A true answer is not enough: the book may be open and still carry a reason in nespremna, and
    // is then closed again before the refusal.
    if (app::openSideBook(prs, app::PrsKonekcija(), &nespremna)) {
        if (nespremna.isEmpty())
            return true;
        prs.close();
        *greska = nespremna;
        return false;
    }
    *greska = prs.lastErrorText();
    if (greska->isEmpty())
        *greska = nedostupna;
    return false;
}

bool odbijPresaleRutinu(ado::ProcedureCall& poziv, const QString& razlog)
{
    poziv.connection.addError(ado::AdoError::make(ado::ErrorKind::Other, razlog));
    return false;
}

bool pokreniPresaleRutinu(ado::ProcedureCall& poziv, const QString& parametar, const QString& bezBroja,
                          const QString& nedostupna,
                          const std::function<IshodPresale(ado::Connection& prs, qint32 broj)>& rutina)
{
    bool brojOk = false;
    const qint32 broj = poziv.value(parametar).toInt(&brojOk);
    if (!brojOk)
        return odbijPresaleRutinu(poziv, bezBroja);
    // This connection lives only for this call, so the routine must not keep the reference it is
    // given.
    ado::Connection prs;
    QString tekst;
    if (!otvoriPresaleBazu(prs, nedostupna, &tekst))
        return odbijPresaleRutinu(poziv, tekst);
    const IshodPresale ishod = rutina(prs, broj);
    if (!ishod.uspeh)
        return odbijPresaleRutinu(poziv, ishod.greska);
    // By now the document is made; a caller that wants no rows just gets the success.
    if (!poziv.rows)
        return true;
    return poziv.select(QStringLiteral("SELECT CAST(? AS VARCHAR(20)) AS Dokument, CAST(? AS INTEGER) AS Broj"),
                        {ishod.dokument, ishod.broj});
}

} // namespace vrk::commercial

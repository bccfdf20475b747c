/*
 * Posts the VAT book invoices of one journal order as lines of that order. Two registered form
 * names lead to one routine, told apart by a flag for incoming or outgoing invoices. It opens the
 * book form on the order's invoices, posts those still belonging to the order, then re-reads the
 * line recordset. A failure is both reported and returned to the caller with the same text.
 */
#include "vat/forms/UnosRacunaNaloga.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "ledger/vatposting/KontaPdvNaloga.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "vat/journal/KnjizenjeRacunaNaloga.h"

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

namespace vrk::vat {

namespace {

KontaRacunaNaloga kontaForme(const QObject* frm)
{
    // A missing property, or one of another type, yields a default-constructed value here rather
    // than an error.
    const auto k = frm->property("KontaPdv").value<ledger::KontaPdvNaloga>();
    KontaRacunaNaloga r;
    r.KontoPDV28 = k.KontoPDV28;
    r.KontoPDV287 = k.KontoPDV287;
    r.KontoPDV2815 = k.KontoPDV2815;
    r.KontoKupciPdv = k.KontoKupciPdv;
    r.KontoPDV48 = k.KontoPDV48;
    r.KontoPorez7 = k.KontoPorez7;
    r.KontoPorez15 = k.KontoPorez15;
    r.KontoR_MP_OS = k.KontoR_MP_OS;
    r.KontoR_MP_NS = k.KontoR_MP_NS;
    r.KontoR_MP_SS = k.KontoR_MP_SS;
    return r;
}

app::Ishod unos(const QVariantList& a, bool bUra)
{
    const QString oznaka = bUra ? QStringLiteral("UnosURac_GK") : QStringLiteral("UnosIRac_GK");
    const QString tekst = bUra ? QStringLiteral("Greška kod knjiženja ulaznih računa: ")
                               : QStringLiteral("Greška kod knjiženja izlaznih računa: ");
    const auto prijavi = [&](const QString& razlog) {
        MojModul::PrijaviGresku(oznaka, -1, tekst + razlog, true, true);
        return app::Ishod::greska(-1, tekst + razlog);
    };
    // Arguments by position: form, order recordset, line recordset, grid. A short list or a wrong
    // type gives null pointers, which the check below refuses; only the grid may be absent, as it
    // merely receives the focus.
    QObject* frm = a.value(0).value<QObject*>();
    auto* rs0 = qobject_cast<ado::Recordset*>(a.value(1).value<QObject*>());
    auto* rs1 = qobject_cast<ado::Recordset*>(a.value(2).value<QObject*>());
    auto* grid = qobject_cast<QWidget*>(a.value(3).value<QObject*>());
    // The order needs a current row because its number, kind and date are read from it, while the
    // line recordset may be empty.
    if (!frm || !rs0 || !rs1 || !rs0->isOpen() || rs0->bof() || rs0->eof() || !rs1->isOpen())
        return prijavi(QStringLiteral("nalog nije otvoren."));
    // A line being entered or changed is the user's: nothing is opened.
    if (!rs1->bof() && !rs1->eof() && rs1->editMode() != ado::EditMode::None)
        return app::Ishod::ok();

    const QString nalog = MojModul::NzTekst(rs0->value(QStringLiteral("Nalog")));
    const int vrsta = MojModul::NzCeo(rs0->value(QStringLiteral("Vrsta")));
    const QDate datum = MojModul::NzDatum(rs0->value(QStringLiteral("DatumNaloga")));
    // The books are read through con and the lines are posted through conNaloga. Without a
    // connection in the run state, both are the line recordset's own.
    ado::Connection* con = db::runState().conBaza ? db::runState().conBaza : rs1->activeConnection();
    ado::Connection* conNaloga = rs1->activeConnection();
    if (!con || !conNaloga)
        return prijavi(QStringLiteral("veza sa bazom nije otvorena."));

    const QString knjiga = bUra ? QStringLiteral("ura") : QStringLiteral("ira");
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT * FROM %1 WHERE Nalog = ? ORDER BY Protokol").arg(knjiga), *con,
                 ado::CursorType::Static, ado::LockType::Optimistic, {nalog}))
        return prijavi(con->lastErrorText());
    const int godina = app::appState().Godina.trimmed().toInt();
    // The form receives the address of a local recordset as an untyped pointer, so the pointer is
    // valid only until this function returns. The fifth argument is true from 2025 on; a year that
    // is not a number converts to 0 and gives false.
    const app::Ishod i = app::otvoriFormu(
        bUra ? QStringLiteral("frmK_URAC1") : QStringLiteral("frmK_IRAC1"),
        {QVariant::fromValue<void*>(&rs), 1, true, true, godina > 2024, nalog, datum}, true);
    if (!i.uspeh)
        return prijavi(i.tekst);
    // Applied after the form, so the count covers only rows that carry this order's number now;
    // with none left, the routine succeeds without posting. Quotes are doubled for the filter
    // text, so A'1 becomes 'A''1', on a copy because replace changes its string in place.
    rs.setFilter(QStringLiteral("Nalog = '%1'").arg(QString(nalog).replace(u'\'', QStringLiteral("''"))));
    if (rs.recordCount() <= 0)
        return app::Ishod::ok();

    const NalogKnjizenja n{nalog, vrsta, rs1->baseTable(), godina};
    IshodKnjizenjaRacuna r;
    if (bUra) {
        r = knjiziUlazneRacune(*conNaloga, n, kontaForme(frm));
    } else {
        const app::Opcije& o = app::opcije();
        OpcijeIzlaznihRacuna op;
        op.KnjiziIzlazMPIzlazniPDV = o.KnjiziIzlazMPIzlazniPDV;
        op.KnjiziIzlazMPUkalkulisaniPDV = o.KnjiziIzlazMPUkalkulisaniPDV;
        op.KnjiziIzlazMPObj = o.KnjiziIzlazMPObj;
        op.OpcijaPelva = o.OpcijaPelva;
        // Location accounts are looked up through con, not through the connection the posting
        // writes to.
        r = knjiziIzlazneRacune(*conNaloga, n, kontaForme(frm), op,
                                [con](const QString& ob, QString& konto, QString& trosak) {
                                    return ledger::dajKontaObjekta(*con, ob, konto, trosak);
                                });
    }
    if (!r.uspeh)
        return prijavi(r.greska);
    // The posting was given a connection and a table name, not this recordset, so its lines appear
    // here only after a requery.
    rs1->requery();
    if (rs1->recordCount() > 0)
        rs1->moveLast();
    if (grid)
        grid->setFocus();
    return app::Ishod::ok();
}

} // namespace

void registrujUnosRacunaNaloga()
{
    app::registrujFormu(QStringLiteral("frmFin.UnosURac_GK"), [](const QVariantList& a, bool) { return unos(a, true); });
    app::registrujFormu(QStringLiteral("frmFin.UnosIRac_GK"), [](const QVariantList& a, bool) { return unos(a, false); });
}

} // namespace vrk::vat

// The purchase-price costing of a goods input (type 145): the dependent
// costs of the supplier's invoice, entered in the costing subsystem's
// dependent-cost dialog, are spread evenly over the quantity of all lines
// as an addition to each unit's invoice price.
#include "goods/documents/frmRobno.h"

#include "core/registry/Forme.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>

namespace vrk::goods {

void frmRobno::KalkulacijaNabavnihCena()
{
    if (!rs0 || rs0->bof() || rs0->eof() || !conRobno)
        return;
    if (!rs1 || rs1->recordCount() <= 0) {
        MojModul::PrikaziPoruku(
            QStringLiteral("Prvo morate uneti artikle pa tek onda uraditi kalkulaciju nabavnih cijena"), 0);
        return;
    }
    const qint32 protokol = rs0->value(QStringLiteral("Protokol")).toInt();
    // The dialog belongs to the costing subsystem: it is reached through the
    // registry and hands its answers back as properties of the dialog.
    const app::Ishod dijalog = app::otvoriFormu(
        QStringLiteral("frmKalkMPUvoz"),
        {protokol, qint16(rs0->value(QStringLiteral("Promena")).toInt()),
         MojModul::NzTekst(rs0->value(QStringLiteral("Partner"))),
         MojModul::NzTekst(rs0->value(QStringLiteral("BrFakture"))),
         QVariant::fromValue(MojModul::NzIznos(rs0->value(QStringLiteral("Iznos"))))},
        true);
    grdStavke->setModel(nullptr);
    update();
    QCoreApplication::processEvents();

    bool potvrdjeno = false;
    Money troskovi;
    if (dijalog.uspeh && dijalog.forma) {
        potvrdjeno = MojModul::NzDaNe(dijalog.forma->property("ztrOK"));
        // No percentage means no costs, or an invoice of 0: the lines are
        // then reset to their invoice prices.
        if (MojModul::NzBroj(dijalog.forma->property("ztrProcenat")) != 0)
            troskovi = MojModul::NzIznos(dijalog.forma->property("ztrIznos"));
        dijalog.forma->deleteLater();
    }
    if (potvrdjeno)
        rasporediTroskove(protokol, troskovi);
    // The lines are read again, whatever came of it.
    rs0_MoveComplete();
}

bool frmRobno::rasporediTroskove(qint32 protokol, Money troskovi)
{
    const double kolicina = MojModul::NzBroj(
        conRobno->scalar(QStringLiteral("Select Sum(Ulaz) as UkKol from RobnoStavke where Protokol = ?"), {protokol}));
    if (kolicina == 0)
        return true;
    // The unit cost is rounded once; what the rounding leaves over stays
    // with the supplier's invoice and is not spread over the lines.
    const Money jedinica = Money::fromDouble(troskovi.toDouble() / kolicina);

    ado::Transaction t(*conRobno);
    bool ok = t.isActive();
    QSqlQuery q;
    ok = ok
         && conRobno->select(q, QStringLiteral("SELECT RedBroj, Ulaz, PlanCena FROM RobnoStavke WHERE Protokol = ? "
                                                "ORDER BY RedBroj"),
                              {protokol});
    QList<QVariantList> redovi;
    while (ok && q.next()) {
        const QVariant plan = q.value(2);
        const QVariant nabavna =
            plan.isNull() ? QVariant() : QVariant::fromValue(MojModul::NzIznos(plan) + jedinica);
        redovi.append({QVariant::fromValue(jedinica.multipliedBy(MojModul::NzBroj(q.value(1)))), nabavna, nabavna,
                       nabavna, protokol, q.value(0)});
    }
    q.finish();
    for (const QVariantList& r : redovi) {
        if (!ok)
            break;
        ok = conRobno->execute(QStringLiteral("UPDATE RobnoStavke SET IznosUlaz = ?, NabCena = ?, ProdCena = ?, "
                                               "Cena = ? WHERE Protokol = ? AND RedBroj = ?"),
                                r);
    }
    if (ok)
        ok = t.commit();
    if (!ok) {
        t.rollback();
        MojModul::PrijaviGresku(QStringLiteral("frmRobno.KalkulacijaNabavnihCena"), 0,
                                conRobno->lastErrorText(), true, true, conRobno.get());
        conRobno->clearErrors();
    }
    return ok;
}

} // namespace vrk::goods

// The WMS form's header checks as a box is left, and the invoice or
// costing of the order shown through the working database's routines.
#include "commercial/wms/frmPorudzbaPrsWMS.h"

#include "commercial/presale/PrijemPorudzbi.h"
#include "core/launch/RunControls.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/partners/Partner.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vrk::commercial::wms {

namespace frmporudzbaprswmszaglavlje_detail {

QString datumTekst(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// The row of a list whose column holds the text exactly; false when none.
bool nadji(ado::Recordset* rs, const QString& kolona, const QString& tekst)
{
    if (!rs || !rs->isOpen() || rs->recordCount() == 0)
        return false;
    // On success the recordset stays on the row found, and txtZagl_Validate reads the name and
    // other columns from it. The comparison is exact, so letter case and trailing blanks count.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (MojModul::NzTekst(rs->value(kolona)) == tekst)
            return true;
    return false;
}

// Runs a routine of the working database for the order; its first row's
// first field, "no recordset" told apart from "no rows".
struct IshodPoziva
{
    // True when the call itself succeeded, whether or not it returned anything.
    bool ok = false;
    // True when the routine returned a recordset, even one without rows.
    bool skup = false;
    // Stays empty when there was no recordset or no row. Fakturisi uses skup to show a different
    // text when there was no recordset; Kalkulacija shows this field as it is.
    QString broj;
};

// The order number is the sole parameter, and the parameter list is cleared before it is added.
// The caller must look at ok first, since the other two fields keep their defaults after a
// failure.
IshodPoziva pozovi(ado::Connection& baza, const QString& rutina, qint32 orderId)
{
    IshodPoziva i;
    ado::Command cmd(&baza, rutina, ado::CommandType::StoredProcedure);
    MojModul::BrisiParametre(cmd);
    MojModul::ParamAdd(cmd, 3, orderId, QStringLiteral("@OrderID"));
    QSqlQuery rows;
    i.ok = cmd.select(rows);
    i.skup = i.ok && rows.isActive() && rows.isSelect();
    // A query starts before its first row, so next must succeed before a value can be read.
    // Further rows are ignored.
    if (i.skup && rows.next())
        i.broj = MojModul::NzTekst(rows.value(0));
    return i;
}

// Takes the connection the routine ran on, because the working database keeps its errors apart
// from the form's presale connection.
void prijaviRutinu(const QString& izvor, ado::Connection& baza)
{
    const ado::AdoErrors greske = baza.errors();
    MojModul::PrijaviGresku(izvor, brojGreske(baza),
                            greske.isEmpty() ? baza.lastErrorText() : greske.first().description, true, true, &baza);
}

} // namespace frmporudzbaprswmszaglavlje_detail

using namespace frmporudzbaprswmszaglavlje_detail;

// Called as a box loses focus, with checks and follow-up values chosen by index. An index without
// a box, or one with no case here, passes. Boxes 1, 4 and the days box can be checked with no
// current order; they then skip the parts that read or write rs0.
bool frmPorudzbaPrsWMS::txtZagl_Validate(int index)
{
    if (!txtZagl.value(index))
        return true;
    const QString tekst = txtZagl[index]->text();
    const bool naRedu = rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof();
    switch (index) {
    case 1: {
        if (tekst.trimmed().isEmpty())
            return true;
        // The shared partner object is reused and made only if missing; setPartner changes which
        // partner it holds for its other users as well. An empty name afterwards is taken as an
        // unknown code.
        master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
        if (p)
            p->setPartner(tekst);
        if (!p || p->NazivPartnera().isEmpty()) {
            app::statusText(QStringLiteral("Neispravna šifra kupca, za treženje pritisnite F4"));
            return false;
        }
        app::statusText(p->NazivPartnera());
        if (!naRedu)
            return true;
        const QString gk = p->Partner2().trimmed();
        // Partner2 takes precedence as the ledger code; when it is blank, the partner's own code
        // is used.
        const QString kod = gk.isEmpty() ? p->partner() : gk;
        postavi(11, QStringLiteral("PartnerGk"), kod, kod);
        const QVariant dana = rs0->value(QStringLiteral("Dana"));
        // Terms already entered are kept: days and due date are filled only when the days are zero
        // or the due date is empty. With a date of 10.03. and a term of 30 days, the due date
        // becomes 09.04.
        if (MojModul::NzCeo(dana) == 0 || rs0->value(QStringLiteral("Valuta")).isNull()) {
            const int rok = p->Rok();
            postavi(kDanaBox, QStringLiteral("Dana"), rok, QString::number(rok));
            const QDate datum = MojModul::NzDatum(rs0->value(QStringLiteral("Datum")));
            if (datum.isValid())
                postavi(5, QStringLiteral("Valuta"), datum.addDays(rok), datumTekst(datum.addDays(rok)));
        }
        return true;
    }
    case 3:
        if (!nadji(rsMagacini.get(), QStringLiteral("Objekat"), tekst)) {
            lblObjekat->setText(QStringLiteral("!!Objekat ne postoji!!!"));
            return false;
        }
        lblObjekat->setText(MojModul::NzTekst(rsMagacini->value(QStringLiteral("Naziv"))));
        // Centre and firm follow the warehouse only while the header is being entered; on an
        // existing order just the name label changes.
        if (uUnosu()) {
            rs0->setValue(QStringLiteral("Centar"), rsMagacini->value(QStringLiteral("CentarId")));
            rs0->setValue(QStringLiteral("FirmaId"), rsMagacini->value(QStringLiteral("FirmaId")));
        }
        return true;
    case 4: {
        if (!naRedu)
            return true;
        const QString stored = MojModul::NzTekst(rs0->value(QStringLiteral("Faktura")));
        // Leaving the number as it stands changes nothing and is no refusal.
        if (MojModul::NzCeo(rs0->value(QStringLiteral("Status"))) > 3 && !stored.trimmed().isEmpty()
            && tekst != stored) {
            QApplication::beep();
            app::statusText(QStringLiteral("NIJE DOZVOLJENA IZMENA BROJA FAKTURE AKO FAKTURA POSTOJI!!!"));
            return false;
        }
        return true;
    }
    case 6:
        if (!nadji(rsPutnici.get(), QStringLiteral("Putnik"), tekst)) {
            lblPutnik->setText(QStringLiteral("!!Putnik ne postoji!!!"));
            return false;
        }
        lblPutnik->setText(MojModul::NzTekst(rsPutnici->value(QStringLiteral("Ime"))));
        return true;
    case 8:
        if (tekst != QLatin1String("I") && tekst != QLatin1String("D")) {
            QApplication::beep();
            app::statusText(QStringLiteral("Tip mora biti D - distribucija ili I - prenos u drugi magacin"));
            return false;
        }
        if (tekst == QLatin1String("I") && !txtZagl[1]->text().startsWith(QLatin1String("660"))) {
            MojModul::PrikaziPoruku(
                QStringLiteral("Kupac mora biti magacin 660xxx, prvo ispravite kupca pa promenite tip dokumenta"),
                MsgCritical, QStringLiteral("Pogrešna veza tipa dokumenta i kupca"));
            return false;
        }
        return true;
    case kDanaBox: {
        bool broj = false;
        const double d = tekst.trimmed().toDouble(&broj);
        if (!broj)
            txtZagl[kDanaBox]->setText(QStringLiteral("0"));
        const int dana = broj ? int(d) : 0;
        if (naRedu) {
            if (!broj)
                rs0->setValue(QStringLiteral("Dana"), 0);
            const QDate datum = MojModul::NzDatum(rs0->value(QStringLiteral("Datum")));
            if (datum.isValid())
                postavi(5, QStringLiteral("Valuta"), datum.addDays(dana), datumTekst(datum.addDays(dana)));
        }
        // The advance discount applies only at zero days. Since fractions are cut, 0.5 counts as
        // zero too.
        AvansniRabat = dana == 0 ? RabatAvans : Money();
        return true;
    }
    default:
        return true;
    }
}

// The customer code decides the document: one starting with 660 is a warehouse and gets a costing,
// any other gets an invoice. An order whose total quantity is zero ends here without a message.
void frmPorudzbaPrsWMS::Fakturisi()
{
    if (!rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof())
        return;
    if (UkupnaKolicina.isZero())
        return;
    const QString partner = MojModul::NzTekst(rs0->value(QStringLiteral("Partner")));
    if (partner.trimmed().isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Nije uneta šifra kupca"), MsgInformation);
        return;
    }
    if (partner.startsWith(QLatin1String("660"))) {
        Kalkulacija();
        return;
    }
    // The routines run on the working database, not on the form's own connection; without it
    // nothing is done.
    ado::Connection* baza = db::runState().conBaza;
    if (!baza)
        return;
    const IshodPoziva i = pozovi(*baza, QStringLiteral("PresaleRacun"), TekuciBroj);
    if (!i.ok) {
        prijaviRutinu(QStringLiteral("Porudzba:Racun"), *baza);
        return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Napravljen Račun br. ") + (i.skup ? i.broj : QStringLiteral("GERŠKA")),
                            MsgInformation);
}

// Does not check the row, the quantity or the customer itself. Fakturisi does so before calling
// it, and a direct caller must make sure that TekuciBroj is the order meant.
void frmPorudzbaPrsWMS::Kalkulacija()
{
    ado::Connection* baza = db::runState().conBaza;
    if (!baza)
        return;
    const IshodPoziva i = pozovi(*baza, QStringLiteral("PresaleKalk"), TekuciBroj);
    if (!i.ok) {
        prijaviRutinu(QStringLiteral("Porudzba:Kalkulacija"), *baza);
        return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Napravljena Kalkulacija br. ") + i.broj, MsgOkOnly);
}

} // namespace vrk::commercial::wms

// An outgoing document from the costing shown: the questions and dialogs
// that choose its lines, customer and number; the engine gathers the lines
// and writes the document.
#include "costing/documents/frmKalkMp.h"
#include "db/SirinaObjekta.h"

#include "core/settings/Opcije.h"
#include "costing/engine/RacunIzKalkulacije.h"
#include "db/DocumentNumbers.h"
#include "db/ErrorReport.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmDialog.h"

namespace vrk::costing {

namespace {

// Both the invoice and the delivery note report their read errors under this one name, since each
// goes through prijaviCitanje.
const char* const kIzvor = "KalkMp.ExportUFakturu";

QString opisFakture()
{
    return QStringLiteral("Faktura se pravi na osnovu kalkulacije u slučaju kada radite prenos svih stavki sa "
                          "kalkulacije na nekog kupca ili klada radite sa više kalkulacija u opsegu od broja do broja");
}

// The next number of the type, only proposed: the counter does not move.
QString ponudjeniBroj(ado::Connection& con, qint32 tip)
{
    bool upis = false;
    qint32 n = 0;
    return MojModul::DajBrojDokumenta(tip, QString(), con, upis, n, QString(), false);
}

// A database error while gathering the lines: nothing has been written.
void prijaviCitanje(ado::Connection& con)
{
    // The text has to be taken before clearErrors, which empties the list it comes from.
    const QString opis = con.lastErrorText();
    con.clearErrors();
    MojModul::PrijaviGresku(QString::fromLatin1(kIzvor), -1,
                            QStringLiteral("Stavke kalkulacije nisu pročitane.\n") + opis, true, true);
}

// Each row of the dialog's table is label, value, width, hint and sometimes a type, so index 1 is
// the value. After Prikaz the same table holds what the user typed, which is why the callers read
// it back from t by row number.
QString polje(const frmDialog::Tekst& t, int red) { return t.value(red).value(1).toString(); }

} // namespace

// The questions come first, then the lines are gathered into stavke, completed with article data
// and handed to KreirajRacun. The early returns all come before that last call, the step that
// writes the document.
void frmKalkMp::ExportUFakturu()
{
    if (app::opcije().OpcijaKorvena) {
        const int izbor = MojModul::PrikaziPoruku(QStringLiteral("Da li radite fakturu ili dostavnicu?"),
                                                  MsgYesNoCancel | MsgQuestion,
                                                  QStringLiteral("Pravljenje fakture ili dostavnice na osnovu ulaza"),
                                                  QStringLiteral("Faktura;Dostavnica"));
        // The captions replace the usual Yes and No: MsgYes is "Faktura", MsgNo is "Dostavnica",
        // and any other answer ends the job.
        if (izbor == MsgNo) {
            DostavnicaPoUlazu();
            return;
        }
        if (izbor != MsgYes)
            return;
    }
    // The current costing must have lines even when a range is chosen later, and rs0 must stand on
    // a row, because Dokument, Objekat and Datum are read from it below.
    if (!rs1 || rs1->recordCount() < 1 || !rs0 || rs0->bof() || rs0->eof()) {
        MojModul::PrikaziPoruku(QStringLiteral("Nema stavki dokumenta za fakturisanje"), MsgInformation);
        return;
    }
    const QString dokument = MojModul::NzTekst(rs0->value(QStringLiteral("Dokument")));
    const int nacin = MojModul::PrikaziPoruku(QStringLiteral("Da li radite fakturu na osnovu kalkulacije br.") + dokument
                                                  + QStringLiteral(" ili na osnovu vise kalkulacija zbirno"),
                                              MsgYesNoCancel | MsgQuestion,
                                              QStringLiteral("Pravljenje fakture na osnovu kalkulacija"),
                                              QStringLiteral("Jedna;Zbirno"));
    if (nacin != MsgYes && nacin != MsgNo)
        return;
    // Two connections are in play: costing lines are read through conn1, while the proposed
    // number, the article data and the new document go through radna. They are the same connection
    // when conBaza is not set. conn1 is tested separately because radna may exist without it.
    ado::Connection* radna = db::runState().conBaza ? db::runState().conBaza : conn1.get();
    if (!radna || !conn1)
        return;
    // 225 is the invoice type here and must agree with the "225" given to KreirajRacun, or the
    // number would be proposed from another type's counter.
    const QString ponuda = ponudjeniBroj(*radna, 225);
    const QString objekat = MojModul::NzTekst(rs0->value(QStringLiteral("Objekat")));
    StavkeRacuna stavke;
    QString kupac, broj;
    if (nacin == MsgYes) {
        frmDialog::Tekst t = {
            {QStringLiteral("Kupac:"), QString(), 6, QStringLiteral("Unesite šifru kupca kome fakturišete robu")},
            {QStringLiteral("Broj Fakture:"), ponuda, 10, QStringLiteral("Broj Fakture kupca")}};
        frmDialog dlg(this);
        dlg.Prikaz(t, QStringLiteral("Fakturisanje po ulazu"), opisFakture());
        if (!dlg.bOk)
            return;
        kupac = polje(t, 0);
        broj = polje(t, 1);
        // A single costing is taken by its number in lBroj, so no condition has to be built. False
        // means a read error; an empty result is dealt with further down.
        if (!StavkeKalkulacije(*conn1, Tabela0, lBroj, stavke)) {
            prijaviCitanje(*conn1);
            return;
        }
    } else {
        const QDate datum = MojModul::NzDatum(rs0->value(QStringLiteral("Datum")));
        // The row order is a contract with the polje calls below: rows 0 to 3 form the condition,
        // 4 is the customer and 5 the number. A row put in between shifts them. The location is
        // proposed as its first character, so "12" is offered as "1", which stands for every
        // location beginning with 1.
        frmDialog::Tekst t = {
            {QStringLiteral("Datum kalkulacija:"), MojModul::FormatDatum(QVariant(datum), db::runState().FormatDatuma), 10, QString(),
             QStringLiteral("DATETIME")},
            {QStringLiteral("Objekat:"), objekat.left(1), db::kSirinaObjekta,
             QStringLiteral("Unesite šifru objekta ili početne cifre za sve objekte koji počinju sa njima")},
            {QStringLiteral("Od kalkilacije br."), QString(), 10, QString()},
            {QStringLiteral("Do kalkilacije br."), QString(), 10, QString()},
            {QStringLiteral("Kupac:"), QString(), 6, QStringLiteral("Unesite šifru kupca kome fakturišete robu")},
            {QStringLiteral("Broj Fakture:"), ponuda, 10, QStringLiteral("Broj Fakture kupca")}};
        frmDialog dlg(this);
        dlg.Prikaz(t, QStringLiteral("Izaberite Opseg"), opisFakture());
        if (!dlg.bOk)
            return;
        kupac = polje(t, 4);
        broj = polje(t, 5);
        const UslovKalkulacija uslov = UslovZbirnihKalkulacija(polje(t, 0), polje(t, 1), polje(t, 2), polje(t, 3));
        // An unusable range is refused here, before any query runs with it.
        if (uslov.prazan()) {
            MojModul::PrikaziPoruku(QStringLiteral("Uslov za selektovanje kalkulacija nije pravilan"), MsgExclamation);
            return;
        }
        if (!ZbirneStavke(*conn1, Tabela0, uslov, stavke)) {
            prijaviCitanje(*conn1);
            return;
        }
    }
    // Reading went well but matched nothing, which gets its own message instead of an error
    // report.
    if (stavke.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Ništa nije selektovano, uslov za izbor je pogrešan"), MsgOkOnly);
        return;
    }
    // The article data comes through radna, so a failure must be reported from radna's error list
    // and not from conn1's.
    if (!DopuniArtikle(*radna, stavke)) {
        prijaviCitanje(*radna);
        return;
    }
    KreirajRacun(stavke, broj, QStringLiteral("225"), kupac, objekat);
}

// The same path as the invoice, but for type 226 and for the current costing alone. It checks rs0,
// rs1 and the connections itself and so does not depend on the checks of ExportUFakturu, which
// calls it before making its own.
void frmKalkMp::DostavnicaPoUlazu()
{
    if (!rs1 || rs1->recordCount() < 1 || !rs0 || rs0->bof() || rs0->eof()) {
        MojModul::PrikaziPoruku(QStringLiteral("Nema stavki dokumenta za fakturisanje"), MsgInformation);
        return;
    }
    const QString dokument = MojModul::NzTekst(rs0->value(QStringLiteral("Dokument")));
    if (MojModul::PrikaziPoruku(QStringLiteral("Da li radite dostavnicu u poslovnu jedinicu na osnovu kalkulacije br.")
                                    + dokument + QStringLiteral(" ?"),
                                MsgYesNo | MsgQuestion, QStringLiteral("Pravljenje dostavnice na osnovu kalkulacija"),
                                QStringLiteral("Da;Ne"))
        != MsgYes)
        return;
    ado::Connection* radna = db::runState().conBaza ? db::runState().conBaza : conn1.get();
    if (!radna || !conn1)
        return;
    // Customer "0000" is only a proposal and can be overwritten, as can the next number of type
    // 226.
    frmDialog::Tekst t = {
        {QStringLiteral("Kupac:"), QStringLiteral("0000"), 6, QStringLiteral("Unesite šifru kupca kome pravi dostavnica")},
        {QStringLiteral("Broj Dostavnice:"), ponudjeniBroj(*radna, 226), 10, QStringLiteral("Broj Dostavnice")}};
    frmDialog dlg(this);
    dlg.Prikaz(t, QStringLiteral("Dostavnica za poslovnu jedinicu po ulazu"),
               QStringLiteral("Dostavnica se pravi na osnovu kalkulacije"));
    if (!dlg.bOk)
        return;
    StavkeRacuna stavke;
    if (!StavkeKalkulacije(*conn1, Tabela0, lBroj, stavke)) {
        prijaviCitanje(*conn1);
        return;
    }
    if (stavke.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Ništa nije selektovano, uslov za izbor je pogrešan"), MsgOkOnly);
        return;
    }
    if (!DopuniArtikle(*radna, stavke)) {
        prijaviCitanje(*radna);
        return;
    }
    // Number and customer are passed in the opposite order to the dialog's rows: row 1 is the
    // number, row 0 the customer.
    KreirajRacun(stavke, polje(t, 1), QStringLiteral("226"), polje(t, 0),
                 MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))));
}

// Adds the connection and the date to what the dialogs collected and passes it all to the engine.
// Without a connection or a current row in rs0 it returns without doing anything. The type arrives
// as text, so "225" becomes 225.
void frmKalkMp::KreirajRacun(QList<StavkaRacuna>& stavke, const QString& broj, const QString& tip,
                             const QString& kupac, const QString& objekat)
{
    ado::Connection* radna = db::runState().conBaza ? db::runState().conBaza : conn1.get();
    if (!radna || !rs0 || rs0->bof() || rs0->eof())
        return;
    // The document takes the date of the costing the list stands on, also when its lines were
    // gathered from a range of costings.
    const QDate datum = MojModul::NzDatum(rs0->value(QStringLiteral("Datum")));
    // The namespace must be written out: inside the class the plain name finds this method and not
    // the engine's function.
    costing::KreirajRacun(*radna, stavke, broj, tip.toInt(), kupac, objekat, datum);
}

} // namespace vrk::costing

// Operations of the editor handed to routines of the working database: the
// transfer from the customs warehouse, the pre-advice for the warehouse
// system, the consumption of an input costing and the sales
// reclassification.  The editor gathers the inputs, calls the routine with
// its parameters in order, reports its errors and shows what it made.
#include "costing/documents/frmKalkMp.h"

#include "core/registry/Forme.h"
#include "core/settings/Konfiguracija.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmDialog.h"

#include <QtCore/QDate>
#include <QtSql/QSqlQuery>

namespace vrk::costing {

namespace {

// Runs stored procedures for the costing in the window and brings their results back into its
// list. An operation asks the user first, takes the program's shared connection from runState
// rather than the window's conn1, executes, and on failure reports through prijavi and stops.
// Answers are read back from the dialog table by row index, so the order of its rows and the
// numbers given to polje belong together. After success, the list is reopened and searched, the
// current row is reread, or the new document's own form is opened.
constexpr int kInteger = int(ado::DataType::Integer);
constexpr int kDatum = int(ado::DataType::Date);
constexpr int kVarChar = int(ado::DataType::VarChar);
constexpr int kVarWChar = int(ado::DataType::VarWChar);

// A dialog row holds the caption at 0 and the value at 1, so polje(t, 2) is the answer to the
// third question. A row or column that is not there reads as empty text.
QString polje(const frmDialog::Tekst& t, int red)
{
    return t.value(red).value(1).toString();
}

// Asked before a value is read from the list, which may be missing, closed, empty or standing past
// either end.
bool naRedu(const ado::Recordset* rs)
{
    return rs && rs->isOpen() && !rs->bof() && !rs->eof();
}

// A routine's failure, under its tag, with the connection's own errors.
void prijavi(const QString& procedura, ado::Connection& con)
{
    MojModul::PrijaviGresku(QStringLiteral("Procedura: ") + procedura, -1, con.lastErrorText(), true, true, &con);
    // Cleared after the report has used the text, so that a later failure on this shared
    // connection does not show the old errors.
    con.clearErrors();
}

// Takes the name without "dbo." and tells the user itself when it is not registered, so callers
// just return.
bool postoji(const QString& procedura)
{
    if (ado::ProcedureRegistry::contains(procedura))
        return true;
    MojModul::PrikaziPoruku(QStringLiteral("Ne postoji procedura: ") + procedura, MsgCritical);
    return false;
}

} // namespace

// Walks the list from its first row and compares as text, which is why callers pass a number
// through QString::number. On true, rs0 stands on the match. On false it stands on the first row,
// or is untouched when the list is missing, closed or empty.
bool frmKalkMp::NadjiZaglavlje(const QString& kolona, const QVariant& vrednost)
{
    if (!rs0 || !rs0->isOpen() || rs0->recordCount() == 0)
        return false;
    rs0->moveFirst();
    for (; !rs0->eof(); rs0->moveNext())
        if (MojModul::NzTekst(rs0->value(kolona)) == vrednost.toString())
            return true;
    // Not in the list: the editor stands on its first costing, not past the end.
    rs0->moveFirst();
    return false;
}

// For a routine that changed the costing in the database without moving the list: the current row
// alone is reread, then shown again.
void frmKalkMp::OsveziZaglavlje()
{
    if (!naRedu(rs0.get()))
        return;
    rs0->resync(ado::Affect::Current);
    PonovoPrikaziTekucu();
}

// Calls the move handler directly, because the position has not changed and the header would
// otherwise keep its old values.
void frmKalkMp::PonovoPrikaziTekucu()
{
    if (naRedu(rs0.get()))
        rs0_MoveComplete(0);
}

// Runs two routines one after the other, the transfer and then, if wanted, the pre-advice. They
// are separate calls: when the second fails, the error is reported and nothing here takes the
// transfer back.
void frmKalkMp::PrenosSaCarinskog()
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Prenos Dokumenta na magacin sa carinskog magacina"),
                                MsgYesNo | MsgQuestion, QStringLiteral("Prenos"))
        != MsgYes)
        return;
    const QString dokument = naRedu(rs0.get()) ? MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))) : QString();
    // For document 125 the dialog offers 125- as the storno and 125+ as the new input, so the two
    // suggested numbers differ from the source and from each other.
    frmDialog::Tekst t = {
        {QStringLiteral("Broj kalkulacije:"), dokument, 10,
         QStringLiteral("Unesite Broj kalkulacije koju prenosite iz Carinskog Magacina")},
        {QStringLiteral("Broj storno kalkulacije:"), dokument + u'-', 10,
         QStringLiteral("Unesite Broj kalkulacije koja stornira Carinski Magacin")},
        {QStringLiteral("Šifra magacina:"), QStringLiteral("1001"), 6,
         QStringLiteral("Unesite šifru Magacina koji se zadužuje")},
        {QStringLiteral("Broj kalkulacije magacin:"), dokument + u'+', 10,
         QStringLiteral("Unesite Broj kalkulacije koja zadužuje Centralni magacin")},
        {QStringLiteral("Napravi Najavu za WMS:"), QStringLiteral("D"), 1,
         QStringLiteral("Ako se pravi najava za WMS onda unesi D ako se ne pravi najava onda N")}};
    {
        // The block ends the dialog's life before the routine starts; the answers stay in t.
        // Leaving without OK ends the operation with nothing run.
        frmDialog dlg(this);
        dlg.Prikaz(t, QStringLiteral("Prenos Dokumenta na magacin sa carinskog magacina"),
                   QStringLiteral("Kopiraju se sve stake ulaznog dokument u magacin i prenose kao strno ulaz na "
                                  "carinskom i ulaz u magacin"));
        if (!dlg.bOk)
            return;
    }
    if (!postoji(QStringLiteral("KalkIzCarinskog")))
        return;
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    const QString ulaz = polje(t, 3);
    {
        ado::Command cmd(con, QStringLiteral("dbo.KalkIzCarinskog"), ado::CommandType::StoredProcedure);
        MojModul::BrisiParametre(cmd);
        MojModul::ParamAdd(cmd, kInteger, lBroj, QStringLiteral("@Broj"));
        MojModul::ParamAdd(cmd, kVarChar, polje(t, 1), QStringLiteral("@DokumentSt"), 10);
        MojModul::ParamAdd(cmd, kVarChar, ulaz, QStringLiteral("@Dokument"), 10);
        MojModul::ParamAdd(cmd, kVarChar, polje(t, 2), QStringLiteral("@Obj"), 6);
        if (!cmd.execute()) {
            prijavi(QStringLiteral("KalkIzCarinskog"), *con);
            return;
        }
    }
    // The list reopened stands on the new input, or, when this editor's list
    // does not hold it, back on the costing transferred.
    const qint32 preneta = lBroj;
    // The number was saved beforehand because lBroj need not name the same costing once the list
    // is reopened.
    if (!OtvoriKalkulacije())
        return;
    // @Dokument is declared 10 characters long, so the search uses the same cut: 1234567890+ is
    // looked for as 1234567890.
    if (!NadjiZaglavlje(QStringLiteral("Dokument"), ulaz.left(10))) {
        NadjiZaglavlje(QStringLiteral("Broj"), QString::number(preneta));
        return;
    }
    // Exactly a capital D asks for the pre-advice; another answer ends here with the transfer
    // done.
    if (polje(t, 4) != QLatin1String("D"))
        return;
    ado::Command najava(con, QStringLiteral("dbo.PresaleNajavaKalk"), ado::CommandType::StoredProcedure);
    // Depends on NadjiZaglavlje having just moved the list to the new input: lBroj must be that
    // costing's number here, not the one kept in preneta.
    MojModul::ParamAdd(najava, kInteger, lBroj, QStringLiteral("@Broj"));
    if (!najava.execute()) {
        prijavi(QStringLiteral("PresaleNajavaKalk"), *con);
        return;
    }
    OsveziZaglavlje();
}

// Calls the same routine that can end the customs transfer, but for the costing now shown. The row
// is reread before the success message, so the header behind the message is already current.
void frmKalkMp::NapraviNajavu()
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Napravi Najavu po kalkulaciji"), MsgYesNo | MsgQuestion,
                                QStringLiteral("Najava"))
        != MsgYes)
        return;
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    // The routine is not looked for first: its absence is the error reported.
    ado::Command cmd(con, QStringLiteral("dbo.PresaleNajavaKalk"), ado::CommandType::StoredProcedure);
    MojModul::ParamAdd(cmd, kInteger, lBroj, QStringLiteral("@Broj"));
    if (!cmd.execute()) {
        prijavi(QStringLiteral("PresaleNajavaKalk"), *con);
        return;
    }
    OsveziZaglavlje();
    MojModul::PrikaziPoruku(QStringLiteral("Uspešno napravljena najava po ovoj kalkulaciji"), MsgInformation);
}

// Passes the input costing to the routine and then looks up the document it made, since the
// routine's own result is not read. If that document is found, it opens in frmRobno.
void frmKalkMp::UtrosakPoKalkulaciji()
{
    const QString dokument = naRedu(rs0.get()) ? MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))) : QString();
    frmDialog::Tekst t = {
        {QStringLiteral("Broj kalkulacije:"), dokument, 10,
         QStringLiteral("Unesite Broj kalkulacije po kojoj pravite utrošak")},
        {QStringLiteral("Broj utroška:"), QStringLiteral("UT") + dokument, 20,
         QStringLiteral("Unesite Broj dokumenta utroška")},
        {QStringLiteral("Mesto troška:"), QStringLiteral("101"), 6,
         QStringLiteral("Unesite šifru mesta troška / gradilišta")},
        {QStringLiteral("Knjiži utrošak u finansijsko:"), QStringLiteral("D"), 1,
         QStringLiteral("Unesite D (da) ako knjižite dokument u finansijsko")},
        {QStringLiteral("Kreiraj ulaz u pomoćni magacin:"), QStringLiteral("N"), 1,
         QStringLiteral("Ako pravite ulaz na drugi magacin (pomoćni) unesite D")}};
    {
        frmDialog dlg(this);
        dlg.Prikaz(t, QStringLiteral("Utrošak po ulaznom dokumentu"),
                   QStringLiteral("Pravi se izlaz sa magacina za sve stake ulaznog dokument i knjiže kao utrošak"));
        if (!dlg.bOk)
            return;
    }
    if (!postoji(QStringLiteral("UtrosakPoKalk")))
        return;
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    // Cut once to the parameter's 20 characters and used both for the call and for the lookup
    // below; a longer text would be searched in a form that was not sent.
    const QString utrosak = polje(t, 1).left(20);
    ado::Command cmd(con, QStringLiteral("dbo.UtrosakPoKalk"), ado::CommandType::StoredProcedure);
    MojModul::BrisiParametre(cmd);
    MojModul::ParamAdd(cmd, kInteger, lBroj, QStringLiteral("@Broj"));
    MojModul::ParamAdd(cmd, kVarChar, utrosak, QStringLiteral("@DokumentUtr"), 20);
    MojModul::ParamAdd(cmd, kVarChar, polje(t, 2), QStringLiteral("@Obj"), 6);
    MojModul::ParamAdd(cmd, kVarChar, polje(t, 3), QStringLiteral("@KnjiziFin"), 1);
    MojModul::ParamAdd(cmd, kVarChar, polje(t, 4), QStringLiteral("@UlazUMag"), 1);
    if (!cmd.execute()) {
        prijavi(QStringLiteral("UtrosakPoKalk"), *con);
        return;
    }
    // The location comes from the costing's row, not from the cost place typed in the dialog. Off
    // a row it is empty text.
    const QString objekat = naRedu(rs0.get()) ? MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))) : QString();
    // Placeholders carry the location and number, so an apostrophe in either does no harm to the
    // statement. Should several documents match, the ordering makes the lowest Protokol the one
    // opened.
    const QVariant protokol = con->scalar(QStringLiteral("SELECT Protokol FROM Robno WHERE Objekat = ? AND Dokument = ? "
                                                         "AND Promena = 227 ORDER BY Protokol"),
                                          {objekat, utrosak});
    // No matching document ends the operation quietly; errors the lookup left on the shared
    // connection are cleared.
    if (protokol.isNull()) {
        con->clearErrors();
        return;
    }
    // The 227 here is the same document type the lookup asked for, and the last value is the
    // Protokol that picks the document.
    app::otvoriFormu(QStringLiteral("frmRobno"), {227, 2, QString(), MojModul::NzCeo(protokol)});
}

// Does not start from the current costing: location, dates and category all come from the dialog.
// The routine answers with one value, the number of the costing it made, and the list is then
// reopened to show it.
void frmKalkMp::Reklasacija()
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    const QDate danas = QDate::currentDate();
    // The proposed period starts one day before the proposed reclassification date. A date row
    // carries a fifth entry with its type and format, matching the format used for the proposed
    // text.
    frmDialog::Tekst t = {
        {QStringLiteral("Datum reklasacije:"), danas.toString(format), 10,
         QStringLiteral("Unesite datum za koji se radi reklasacija prodaje"), QStringLiteral("DATETIME;dd.MM.yyyy")},
        {QStringLiteral("Šifra objekta:"), app::konfiguracija().PodrazumevaniObjekat, 6,
         QStringLiteral("Unesite šifru prodavnice")},
        {QStringLiteral("Od Datuma:"), danas.addDays(-1).toString(format), 10,
         QStringLiteral("Početni datum od kog se radi reklasacija prodaje"), QStringLiteral("DATETIME;dd.MM.yyyy")},
        {QStringLiteral("Kategorija:"), QStringLiteral("0"), 6,
         QStringLiteral("Unesite kategoriju za koju se radi reklasacija (za sve unesite 0)"), QString()}};
    {
        frmDialog dlg(this);
        dlg.Prikaz(t, QStringLiteral("Reklasacija prodaje"),
                   QStringLiteral("Svi artikli koji su prodati a nalaze se u spisku reklasacije se uzimaju u obzir"));
        if (!dlg.bOk)
            return;
    }
    // The main date must be readable before anything is sent, so a typing error costs a message
    // and not a call.
    const std::optional<QDate> dan = MojModul::ProcitajUnetiDatum(polje(t, 0).trimmed());
    if (!dan || !dan->isValid()) {
        MojModul::PrikaziPoruku(QStringLiteral("Neispravan datum"), MsgInformation);
        return;
    }
    if (!postoji(QStringLiteral("KreirajKalkRekl")))
        return;
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    ado::Command cmd(con, QStringLiteral("dbo.KreirajKalkRekl"), ado::CommandType::StoredProcedure);
    MojModul::BrisiParametre(cmd);
    MojModul::ParamAdd(cmd, kVarWChar, polje(t, 1), QStringLiteral("@Objekat"), 6);
    MojModul::ParamAdd(cmd, kDatum, *dan, QStringLiteral("@Datum"));
    const std::optional<QDate> od = MojModul::ProcitajUnetiDatum(polje(t, 2).trimmed());
    // A start date that cannot be read is handed over as typed, leaving its acceptance to the
    // parameter's date type; the count below shows whether it was taken.
    MojModul::ParamAdd(cmd, kDatum, od ? QVariant(*od) : QVariant(polje(t, 2)), QStringLiteral("@DatumOd"));
    MojModul::ParamAdd(cmd, kInteger, polje(t, 3).trimmed(), QStringLiteral("@Kateg"));
    // A value the routine's parameter cannot take (a category that is no
    // number) is refused before anything runs.
    if (cmd.parameterCount() != 4) {
        con->clearErrors();
        return;
    }
    QSqlQuery rezultat;
    if (!cmd.select(rezultat)) {
        prijavi(QStringLiteral("KreirajKalkRekl"), *con);
        return;
    }
    // An empty result is not an error: the routine ran and had nothing to reclassify for that
    // date.
    if (!rezultat.next()) {
        MojModul::PrikaziPoruku(QStringLiteral("Nema reklasacije za izabrani datum"), MsgInformation,
                                QStringLiteral("Reklasacija"));
        return;
    }
    const int broj = MojModul::NzCeo(rezultat.value(0));
    // The number has been read out by now, and the result is released before the list is reopened.
    rezultat.finish();
    // A negative number is the routine's way of refusing; 0 and above is looked up as a costing.
    if (broj < 0) {
        MojModul::PrikaziPoruku(QStringLiteral("Neisprava reklasacija"), MsgCritical, QStringLiteral("Reklasacija"));
        return;
    }
    if (!OtvoriKalkulacije())
        return;
    // A failed search leaves the list on its first row, so the last one is chosen instead. A found
    // costing keeps its place because the rest of the condition is then not evaluated.
    if (!NadjiZaglavlje(QStringLiteral("Broj"), QString::number(broj)) && rs0 && rs0->recordCount() > 0)
        rs0->moveLast();
}

} // namespace vrk::costing

// The delivery notes of a period turned into invoices in one run: the form
// asks for the period, the invoice date, the prefix of the new numbers and
// whom to invoice, and calls the invoicing routine on the working
// connection; it reports the number of the last invoice made.
#include "invoicing/documents/frmFaktura.h"

#include "core/registry/Forme.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmDialog.h"

#include <QtCore/QDate>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>

namespace vrk::invoicing {

namespace {

// The text has no closing full stop because NapraviFaktureZaPeriod appends a further clause to it;
// ZbirneFaktureZaMesec shows it as it stands.
const QString kNijeKreirano = QStringLiteral("Fakture nisu pravilno kreirane ili nemate ništa za fakurisanje (sve "
                                             "otpremnice su označene kao fakturisane)");

// Only trailing blanks go, so " 1 " becomes " 1" and a text of nothing but blanks becomes empty.
// The argument is a copy, so the caller's text is untouched.
QString desnoBezBlanka(QString s)
{
    // The empty test must come first, since back() may not be called on an empty string.
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// A failure of the run with its number and text.
struct Greska
{
    // Stays 0 when the failure has only a text, as when the select in izvrsi fails.
    int broj = 0;
    QString opis;
};

// The dialog's date as the routine takes it; a text that is no date fails
// with the field's name.
bool datumParametar(const QVariant& polje, const QString& natpis, QString& out, Greska& g)
{
    // Blanks are removed at both ends before parsing. The optional is tested before it is
    // dereferenced, so unreadable text and an invalid date end in the same message, which quotes
    // the entry as typed.
    const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(desnoBezBlanka(polje.toString()).trimmed());
    if (!d || !d->isValid()) {
        g = {13, QStringLiteral("Neispravan datum u polju \"%1\": %2").arg(natpis, polje.toString())};
        return false;
    }
    // The routine gets year-month-day whatever display format is set: 5 March 2024 goes out as
    // "2024-03-05". On failure out is left unchanged.
    out = d->toString(QStringLiteral("yyyy-MM-dd"));
    return true;
}

// Runs the routine; the third column of its first row, or a failure.
bool izvrsi(ado::Command& cmd, QVariant& dokument, Greska& g)
{
    // The error text is read from the connection the command ran on. It is not tested for null
    // here, so a caller must check its connection before building the command, as both runs do.
    ado::Connection* c = cmd.activeConnection();
    QSqlQuery q;
    if (!cmd.select(q)) {
        g = {0, c->lastErrorText()};
        return false;
    }
    // next() has to run first because it moves to the first row. The column count is checked as
    // well, since the answer is read from index 2.
    if (!q.next() || q.record().count() < 3) {
        g = {3021, QStringLiteral("Procedura nije vratila odgovor.")};
        return false;
    }
    // A NULL here still counts as a successful run; the callers test for it and report that
    // nothing was made.
    dokument = q.value(2);
    return true;
}

QString datumDijaloga(const QDate& d) { return d.toString(app::opcije().FormatDatuma); }

} // namespace

void frmFaktura::NapraviFaktureZaPeriod()
{
    // This connection only supplies the list of ratings; the invoicing itself runs on conBaza,
    // which is checked separately further down.
    if (!conn1)
        return;
    QString bonitet;
    {
        QSqlQuery q;
        if (!conn1->select(q, QStringLiteral("Select Bonitet, Naziv from PartBonitet Order By Bonitet")))
            return;
        // Each rating becomes a list entry padded to two digits, so 3 gives ";03 - " and its name.
        // The selection is later read back from its first two characters, so the padding and
        // left(2) below must change together.
        while (q.next())
            bonitet += QStringLiteral(";%1 - %2")
                           .arg(MojModul::NzCeo(q.value(0)), 2, 10, QLatin1Char('0'))
                           .arg(MojModul::NzTekst(q.value(1)));
        // The prefix turns the entries into a list for the dialog; with no ratings the string
        // stays empty.
        if (!bonitet.isEmpty())
            bonitet.prepend(QStringLiteral("ComboBox"));
    }
    // A valid danasZaTest replaces the current date. All the defaults derive from this one value:
    // on 20 March the period is 9 to 19 March and the invoice date 20 March.
    const QDate danas = danasZaTest.isValid() ? danasZaTest : QDate::currentDate();
    const QString datumTip = QStringLiteral("DATETIME;dd.MM.yyyy");
    // The order of these rows matters: the code below reads the entries back by row number, from
    // the same second cell that holds the default here.
    frmDialog::Tekst tekst = {
        {QStringLiteral("Prefiks:"), app::opcije().OpcijaDelmir ? QStringLiteral("1") : QStringLiteral("0"), 2,
         QStringLiteral("Unesite prefiks sa kojim počinju fakture koje pravite"), QVariant()},
        {QStringLiteral("Od Datuma:"), datumDijaloga(danas.addDays(-11)), 10,
         QStringLiteral("Unesite početni datum otpremnica koje se fakturišu"), datumTip},
        {QStringLiteral("Do Datuma:"), datumDijaloga(danas.addDays(-1)), 10,
         QStringLiteral("Unesite krajnji datum otpremnica koje se fakturišu"), datumTip},
        {QStringLiteral("Datuma faktura:"), datumDijaloga(danas), 10, QStringLiteral("Unesite datume Faktura"), datumTip},
        {QStringLiteral("Tip/bonitet kupca:"), bonitet, 0,
         QStringLiteral("Izaberite tip kupaca za koji pravite fakture"), QVariant()},
        {QStringLiteral("Kupac:"), QString(), 6,
         QStringLiteral("Šifra kupca kome se prave fakture. Unosite samo ako se radi za jednog kupca."), QVariant()}};
    {
        // The inner block destroys the dialog before the run starts.
        frmDialog dlg(this);
        dlg.Prikaz(tekst, QStringLiteral("Fakturisanje otpremnica za period"),
                   QStringLiteral("Zbirne fakture po objektima/kupcima za period"));
        if (!dlg.bOk)
            return;
    }
    // Pending events are handled now, because the database call below blocks this thread until it
    // returns.
    QApplication::processEvents();

    ado::Connection* conBaza = db::runState().conBaza;
    Greska g;
    QString od, doDatuma, datumFakture;
    // The chain stops at the first bad date, so g names that field and is not overwritten by a
    // later one.
    bool ok = datumParametar(tekst[1][1], QStringLiteral("Od Datuma:"), od, g)
              && datumParametar(tekst[2][1], QStringLiteral("Do Datuma:"), doDatuma, g)
              && datumParametar(tekst[3][1], QStringLiteral("Datuma faktura:"), datumFakture, g);
    int ocena = 0;
    if (ok) {
        bool jeBroj = false;
        // "03 - " and a name gives "03" and so 3. An empty field or text without a leading number
        // clears jeBroj and ends the run before the database is called.
        ocena = tekst[4][1].toString().left(2).trimmed().toInt(&jeBroj);
        if (!jeBroj) {
            g = {13, QStringLiteral("Tip/bonitet kupca nije izabran: \"%1\"").arg(tekst[4][1].toString())};
            ok = false;
        }
    }
    if (ok && !conBaza) {
        g = {3704, QStringLiteral("Veza sa bazom nije otvorena.")};
        ok = false;
    }
    QVariant dokument;
    if (ok) {
        ado::Command cmd(conBaza, QStringLiteral("dbo.FakturisiOtpremnice"), ado::CommandType::StoredProcedure);
        MojModul::BrisiParametre(cmd);
        MojModul::ParamAdd(cmd, 202, od, QStringLiteral("@DatumPar"), 20);
        MojModul::ParamAdd(cmd, 202, doDatuma, QStringLiteral("@DatumDoPar"), 20);
        MojModul::ParamAdd(cmd, 202, datumFakture, QStringLiteral("@DatumFakture"), 20);
        MojModul::ParamAdd(cmd, 202, desnoBezBlanka(tekst[0][1].toString()), QStringLiteral("@Prefix"), 2);
        MojModul::ParamAdd(cmd, 3, ocena, QStringLiteral("@Bonitet"));
        // An empty customer is passed on as empty; the field is meant to be filled only when
        // invoicing a single customer.
        MojModul::ParamAdd(cmd, 202, tekst[5][1].toString(), QStringLiteral("@Kupac"), 6);
        ok = izvrsi(cmd, dokument, g);
    }
    if (!ok) {
        // The report comes before clearErrors because it is given the connection too. That
        // connection may be null here, when its absence is the failure being reported.
        MojModul::PrijaviGresku(QStringLiteral("NapraviFaktureZaPeriod"), g.broj, g.opis, true, true, conBaza);
        if (conBaza)
            conBaza->clearErrors();
        return;
    }
    const QString broj = MojModul::NzTekst(dokument);
    // The routine can finish without an error and still have made nothing: it then answers NULL or
    // the word "greska", and both lead to this warning.
    if (dokument.isNull() || broj == QLatin1String("greska")) {
        MojModul::PrikaziPoruku(kNijeKreirano + QStringLiteral(" ili je dišlo do greške kod kreiranja faktura"),
                                MsgExclamation);
        return;
    }
    if (MojModul::PrikaziPoruku(QStringLiteral("Kreirane fakture za period. Da otvorim fakturu: ") + broj,
                                MsgYesNo | MsgInformation)
        != MsgYes)
        return;
    app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {225, QStringLiteral("Racun"), broj, 0});
}

void frmFaktura::ZbirneFaktureZaMesec()
{
    // addMonths keeps to the end of a shorter month, so 31 March gives a start of 28 or 29
    // February.
    const QDate danas = danasZaTest.isValid() ? danasZaTest : QDate::currentDate();
    // There is no rating row in this dialog, so the customer is row 4 here and row 5 in the period
    // run.
    frmDialog::Tekst tekst = {
        {QStringLiteral("Prefiks:"), QStringLiteral("1"), 2,
         QStringLiteral("Unesite prefiks sa kojim počinju fakture koje pravite"), QVariant()},
        {QStringLiteral("Od Datuma:"), datumDijaloga(danas.addMonths(-1)), 10,
         QStringLiteral("Početni datum otpremnica koje se fakturišu"), QStringLiteral("DATETIME")},
        {QStringLiteral("Do Datuma:"), datumDijaloga(danas), 10, QStringLiteral("Do kog datuma"), QStringLiteral("DATETIME")},
        {QStringLiteral("Datum Fakture:"), datumDijaloga(danas), 10, QStringLiteral("Unesite datum fakture"),
         QStringLiteral("DATETIME")},
        {QStringLiteral("Kupac:"), QStringLiteral("0125"), 6, QStringLiteral("Šifra partnera kome se fakturiše"),
         QVariant()}};
    {
        frmDialog dlg(this);
        dlg.Prikaz(tekst, QStringLiteral("Zbirna faktura za mesec"),
                   QStringLiteral("Zbirne fakture po profitnim centrima za mesec"));
        if (!dlg.bOk)
            return;
    }
    QApplication::processEvents();

    ado::Connection* conBaza = db::runState().conBaza;
    Greska g;
    QString od, doDatuma, datumFakture;
    bool ok = datumParametar(tekst[1][1], QStringLiteral("Od Datuma:"), od, g)
              && datumParametar(tekst[2][1], QStringLiteral("Do Datuma:"), doDatuma, g)
              && datumParametar(tekst[3][1], QStringLiteral("Datum Fakture:"), datumFakture, g);
    if (ok && !conBaza) {
        g = {3704, QStringLiteral("Veza sa bazom nije otvorena.")};
        ok = false;
    }
    QVariant dokument;
    if (ok) {
        ado::Command cmd(conBaza, QStringLiteral("dbo.FakturisiZbirno"), ado::CommandType::StoredProcedure);
        MojModul::BrisiParametre(cmd);
        MojModul::ParamAdd(cmd, 202, od, QStringLiteral("@DatumPar"), 20);
        MojModul::ParamAdd(cmd, 202, doDatuma, QStringLiteral("@DatumDoPar"), 20);
        MojModul::ParamAdd(cmd, 202, datumFakture, QStringLiteral("@DatumFakture"), 20);
        MojModul::ParamAdd(cmd, 202, desnoBezBlanka(tekst[0][1].toString()), QStringLiteral("@Prefix"), 2);
        // Trailing blanks are cut from the customer code here, while leading ones are kept.
        MojModul::ParamAdd(cmd, 202, desnoBezBlanka(tekst[4][1].toString()), QStringLiteral("@Kupac"), 8);
        ok = izvrsi(cmd, dokument, g);
    }
    // A failed run is told, not passed over: the user would otherwise take
    // the month as invoiced.
    if (!ok) {
        MojModul::PrijaviGresku(QStringLiteral("ZbirneFaktureZaMesec"), g.broj, g.opis, true, true, conBaza);
        if (conBaza)
            conBaza->clearErrors();
        return;
    }
    // The call itself succeeded but returned no invoice number, so this is a warning and not an
    // error report.
    if (dokument.isNull()) {
        MojModul::PrikaziPoruku(kNijeKreirano, MsgExclamation);
        return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Kreirane zbirnih faktura za mesec. Poslednja napravljena faktura je: ")
                                + MojModul::NzTekst(dokument),
                            MsgInformation);
}

} // namespace vrk::invoicing

// The announcement window's work on its current announcement: sending it
// to the warehouse system, cancelling it, the costing or the return made
// from it by the working database's routines, and the comparison of the
// program's stock with the warehouse system's.
#include "commercial/receiving/frmPrijemNajava.h"

#include "commercial/receiving/NajavaPresale.h"
#include "commercial/receiving/PrijemKalkulacija.h"
#include "core/registry/Forme.h"
#include "core/settings/Konfiguracija.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/ReceivingTables.h"
#include "master/locations/ProveraObjekta.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace vrk::commercial {

namespace prijem_najava_radnje {

// The input box; false when it was cancelled.
bool unesi(const QString& pitanje, const QString& naslov, QString& vrednost)
{
    // vrednost goes in holding the proposed text and comes back holding what was typed, so callers
    // fill it before the call.
    return MessageService::instance().inputText(pitanje, naslov, vrednost);
}

// Type 0 is itself a costing type, so a null type is turned away before the conversion to a
// number. Types 0, 5 and 6 answer true; 1, 2 or null answer false.
bool jeTipKalkulacije(const QVariant& tip)
{
    if (tip.isNull())
        return false;
    const int t = MojModul::NzCeo(tip);
    return t == 0 || t == 5 || t == 6;
}

} // namespace prijem_najava_radnje

// Places cmdLager directly after the last status button, so traka and a filled comOvera must exist
// before this runs.
void frmPrijemNajava::napraviRadnje()
{
    auto* red = static_cast<QHBoxLayout*>(traka->layout());
    cmdLager = new QPushButton(QStringLiteral("&Lageri"), traka);
    cmdLager->setObjectName(QStringLiteral("cmdLager"));
    cmdLager->setToolTip(QStringLiteral("Pregled lagera iz WMS-a / VRK-a"));
    red->insertWidget(red->indexOf(comOvera.last()) + 1, cmdLager);
    connect(cmdLager, &QPushButton::clicked, this, [this] { cmdLager_Click(); });
    // The warehouse's own documents and their comparison are not read here.
    cmdPregled[0]->setText(QStringLiteral("Dokumenti iz magacina"));
    cmdPregled[0]->hide();
    cmdPregled[2]->hide();
}

// Writes the status through the connection rather than through rs0, then brings the open row up to
// date. The label takes its text from naslov, not from the status number, so the caller has to
// pass the pair that belongs together.
bool frmPrijemNajava::upisiStatusNajave(int status, const char* naslov)
{
    if (!commercial::najava::postaviStatusNajave(*conPrs, tekuciKljuc, status)) {
        MojModul::PrijaviGresku(QStringLiteral("Najava"), 0, conPrs->lastErrorText(), true, true, conPrs.get());
        conPrs->clearErrors();
        return false;
    }
    // The status is already stored at this point, so a failed reread only clears the errors and
    // the method still answers true.
    if (!rs0->resync(ado::Affect::Current))
        conPrs->clearErrors();
    labOvjera->setText(QString::fromUtf8(naslov));
    labOvjera->setVisible(true);
    return true;
}

void frmPrijemNajava::comOvera_Click(int index)
{
    if (!naZaglavlju() || !conPrs)
        return;
    // This check comes before the buttons are told apart: when it reports the announcement as
    // cancelled for want of items, the action that was clicked no longer applies. The cancelling
    // itself uses the same status 99 as the button below.
    if (ponistenBezStavki([this] { return upisiStatusNajave(99, "Poništeno"); },
                          QStringLiteral("Najava je poništena jer nema ni jedan artikal u stavkama")))
        return;
    switch (index) {
    case 0:
        upisiStatusNajave(1, "Odobreno");
        break;
    case 1:
        // Refusing the question leaves the method at once; nothing was written, so there is
        // nothing to show again.
        if (MojModul::PrikaziPoruku(QStringLiteral("Zabrana prijema robe po Najavi (storno najave)"), MsgYesNo,
                                    QStringLiteral("Najava"))
            != MsgYes)
            return;
        if (upisiStatusNajave(99, "Poništeno"))
            MojModul::PrikaziPoruku(QStringLiteral("Najava Poništena. Po dokumentu nije moguće praviti kalkulaciju."),
                                    MsgInformation);
        break;
    case 2:
        // The type alone picks the routine: type 5 goes to KalkulacijaProc, type 1 to Fakturisi.
        // Any other type, null included, also lands in Fakturisi, where proveriZaDokument refuses
        // it with a message.
        if (prijem_najava_radnje::jeTipKalkulacije(zaglavlje(QStringLiteral("Tip"))))
            KalkulacijaProc();
        else
            Fakturisi();
        // Neither routine reports its outcome, so the refresh runs after a refusal or a cancelled
        // question as well as after a document was made.
        Navigator->refresh(4);
        break;
    default:
        break;
    }
    rs0_MoveComplete();
    // A document made takes the announcement off the open list; with none
    // left there is nothing to act on.
    if (!naZaglavlju())
        for (QPushButton* b : std::as_const(comOvera))
            b->setEnabled(false);
}

bool frmPrijemNajava::proveriZaDokument(bool kalkulacija)
{
    // The checks look at the announcement as the warehouse system left it.
    if (!rs0->resync(ado::Affect::Current))
        conPrs->clearErrors();
    // The totals are brought up to date before UkupnaKolicina is tested, so this call must stay
    // ahead of the zero check.
    PrikaziUkupno();
    auto odbij = [](const QString& tekst) {
        MojModul::PrikaziPoruku(tekst, MsgInformation);
        return false;
    };
    if (UkupnaKolicina.isZero())
        return odbij(QStringLiteral("Najava nije pravilno obrađjena - nema unete količine"));
    if (MojModul::NzTekst(zaglavlje(QStringLiteral("Partner"))).trimmed().isEmpty())
        return odbij(kalkulacija ? QStringLiteral("Nije uneta šifra partnera") : QStringLiteral("Nije uneta šifra kupca"));
    // Both the kind and the state must fit: a return still on its way or
    // an announcement of another kind makes no document.
    const QVariant tip = zaglavlje(QStringLiteral("Tip"));
    const QVariant st = zaglavlje(QStringLiteral("Status"));
    // A null status becomes -1, which matches none of the accepted states and is therefore refused
    // below.
    const int status = st.isNull() ? -1 : MojModul::NzCeo(st);
    // Type and state are tested together: type 5 with status 3 or 11 passes, type 5 with status 1
    // does not, and type 1 fails whatever its status.
    if (kalkulacija && !(prijem_najava_radnje::jeTipKalkulacije(tip) && (status == 3 || status == 11)))
        return odbij(QStringLiteral("Kalkulacija se može praviti samo po najavi Tipa 0,5,6 sa statusom 3 - Obrađena"));
    // A return is held to a narrower rule than a costing: type 1 and status 3 only, so status 11
    // is refused here.
    if (!kalkulacija && !(!tip.isNull() && MojModul::NzCeo(tip) == 1 && status == 3))
        return odbij(QStringLiteral("Faktura se može praviti samo po najavi Tipa 1 sa statusom 3 - Obrađena"));
    return true;
}

// Proposes a document number, lets the user confirm or change it, and passes it with the
// announcement's number to the stored procedure that makes the costing. Leaving before the
// procedure call changes nothing in the database.
void frmPrijemNajava::KalkulacijaProc()
{
    const QString izvor = QStringLiteral("Najava:Kalkulacija");
    if (!naZaglavlju() || !proveriZaDokument(true))
        return;
    ado::Connection* baza = db::runState().conBaza;
    if (!baza) {
        MojModul::PrijaviGresku(izvor, 0, QStringLiteral("Radna baza nije otvorena."), true, true);
        return;
    }
    // The partner's code decides the kind of costing: a code such as 66012 gives 127, while 12066
    // gives 125 because only the beginning counts. The same value selects the numbering series
    // below and goes to the procedure, so the two uses must agree.
    const qint32 promena =
        MojModul::NzTekst(zaglavlje(QStringLiteral("Partner"))).trimmed().startsWith(QLatin1String("66")) ? 127 : 125;
    // A number already noted on the announcement wins over a computed one.
    QString predlog = MojModul::NzTekst(zaglavlje(QStringLiteral("Kalkulacija"))).trimmed();
    if (predlog.isEmpty()) {
        // The next number after the warehouse's highest of the type; none
        // (or one that does not end in a number) proposes nothing.
        QString objekat = MojModul::NzTekst(zaglavlje(QStringLiteral("Objekat")));
        QString uBazi;
        // When the check finds the location, the code it hands back is used in the query;
        // otherwise the announcement's own code stays.
        if (master::proveriObjekat(*baza, objekat, nullptr, &uBazi))
            objekat = uBazi;
        // MAX over no rows gives null, which turns into an empty text and leaves the proposal
        // blank.
        const QVariant najveci = baza->scalar(
            QStringLiteral("SELECT MAX(Dokument) FROM Kalk0 WHERE Objekat = ? AND Promena = ?"), {objekat, promena});
        const QString tekst = MojModul::NzTekst(najveci).trimmed();
        if (!tekst.isEmpty())
            predlog = prijem::sledeciDokumentKalk(tekst, QString()).value_or(QString());
        // The lookup only prepares a suggestion, so its errors are dropped and the user can still
        // type a number.
        baza->clearErrors();
    }
    QString broj = predlog;
    if (!prijem_najava_radnje::unesi(QStringLiteral("Unesite/POTVRDITE Broj Kalkulacije"),
                                     QStringLiteral("Broj Kalkulacije"), broj)
        || broj.trimmed().isEmpty())
        return;
    ado::Command cmd(baza, QStringLiteral("dbo.PresaleKalkIzNajava"), ado::CommandType::StoredProcedure);
    MojModul::BrisiParametre(cmd);
    MojModul::ParamAdd(cmd, 3, BrojNajave(), QStringLiteral("@Broj"));
    MojModul::ParamAdd(cmd, 129, broj, QStringLiteral("@Dokument"), 10);
    MojModul::ParamAdd(cmd, 3, promena, QStringLiteral("@Promena"));
    QSqlQuery rows;
    if (!cmd.select(rows)) {
        MojModul::PrijaviGresku(izvor, 0, baza->lastErrorText(), true, true, baza);
        baza->clearErrors();
        return;
    }
    // The procedure answers with the document's number in the first column of its first row;
    // without a row the message shows no number.
    const QString dokument = rows.next() ? rows.value(0).toString() : QString();
    MojModul::PrikaziPoruku(QStringLiteral("Napravljena Kalkulacija br. ") + dokument, MsgInformation);
}

// Works like KalkulacijaProc but asks for nothing: the procedure receives only the announcement's
// number and returns that of the invoice it made.
void frmPrijemNajava::Fakturisi()
{
    if (!naZaglavlju() || !proveriZaDokument(false))
        return;
    ado::Connection* baza = db::runState().conBaza;
    if (!baza)
        return;
    ado::Command cmd(baza, QStringLiteral("PresaleRacunNajava"), ado::CommandType::StoredProcedure);
    MojModul::BrisiParametre(cmd);
    MojModul::ParamAdd(cmd, 3, BrojNajave(), QStringLiteral("@Broj"));
    QSqlQuery rows;
    if (!cmd.select(rows)) {
        MojModul::PrijaviGresku(QStringLiteral("Najava:Racun"), 0, baza->lastErrorText(), true, true, baza);
        baza->clearErrors();
        return;
    }
    const QString dokument = rows.next() ? rows.value(0).toString() : QString();
    MojModul::PrikaziPoruku(QStringLiteral("Napravljen Račun br. ") + dokument, MsgInformation);
}

// Compares the stock of one location, proposed from the settings and open to change.
void frmPrijemNajava::cmdLager_Click()
{
    ado::Connection* baza = db::runState().conBaza;
    if (!baza)
        return;
    QString objekat = app::konfiguracija().PodrazumevaniObjekat;
    if (!prijem_najava_radnje::unesi(QStringLiteral("Unesite šifru objekta za koji tražite uporedni lager"),
                                     QStringLiteral("Kontrola Lagera WMS - VRK"), objekat))
        return;
    auto prijavi = [baza] {
        MojModul::PrijaviGresku(QStringLiteral("LagerWms"), 0, baza->lastErrorText(), false, true, baza);
        baza->clearErrors();
    };
    // The query below reads PresaleLagerWMS, so this preparation has to succeed first.
    if (!db::templates::kreirajPresaleLagerWms(*baza)) {
        prijavi();
        return;
    }
    // The recordset belongs to this method and the form receives only a pointer to it, so the form
    // must be finished with it before the method returns.
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT * FROM PresaleLagerWMS WHERE Objekat = ? ORDER BY Artikal"), *baza,
                 ado::CursorType::Static, ado::LockType::ReadOnly, {objekat})) {
        prijavi();
        return;
    }
    // With no rows for the location, no form is opened.
    if (rs.recordCount() == 0)
        return;
    app::otvoriFormu(QStringLiteral("frmBrows"),
                     {QVariant::fromValue<QObject*>(&rs), QStringLiteral("Uporedni pregled lager liste za objekat ") + objekat},
                     true);
}

} // namespace vrk::commercial

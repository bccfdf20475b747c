// The count's prints and its hand-over to the till, the handheld terminal
// and the label form.
#include "goods/count/frmPopis.h"
#include "goods/count/PopisKnjige.h"
#include "goods/count/StampaPopisa.h"

#include "core/launch/ArtikliNaKasu.h"
#include "core/launch/PrateciProgrami.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/session/OpcijeStampe.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/labels/frmEtiketeVRK.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/components/BackOffice.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/dialogs/MessageService.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/StampaTabele.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace vrk::goods {

// Runs one query per call against the header's current row, so the callers check naRedu() first.
// The result steers both the choice of report and the wholesale or shop branch of StampaPopisa.
int frmPopis::tipObjekta() const
{
    // The location's own type, not the kind of locations the editor lists.
    const QVariant v = m_con->scalar(QStringLiteral("SELECT Tip FROM Objekat WHERE Objekat = ?"),
                                     {MojModul::NzTekst(m_rs0->value(QStringLiteral("Objekat"))).trimmed()});
    // A failed lookup must not leave its error on the connection the whole form shares, where a
    // later report could pick it up.
    m_con->clearErrors();
    return MojModul::NzCeo(v);
}

// The menu index, the location type and its price type together pick the report. If izvestajMenija
// gives an empty name, StampaPopisa asks the user instead.
void frmPopis::mnuStamp_Click(int indeks)
{
    if (!naRedu())
        return;
    StampaPopisa(izvestajMenija(indeks, tipObjekta(), m_objekat->TipCeneObj));
}

// Returns the name of the report printed, which differs from the argument only when that was empty
// and the user chose one. Without a current row nothing is printed and the argument comes back
// unchanged.
QString frmPopis::StampaPopisa(const QString& izvestaj)
{
    if (!naRedu())
        return izvestaj;
    QString ime = izvestaj;
    bool razlike = false;
    if (ime.isEmpty()) {
        const int odgovor = MojModul::PrikaziPoruku(
            QStringLiteral("Štampa popisa (za popisnu listu sa kolicinom i cenom sa stanjam po knjigama i razlikam po "
                           "popisu izaberite drugu opciju)"),
            MsgYesNoCancel | MsgQuestion, QStringLiteral("Štampa popisa"),
            QStringLiteral("Popis;Popis sa stanjem;Razlike po popisu"));
        ime = izvestajOdgovora(odgovor, tipObjekta(), m_objekat->TipCeneObj);
        // The third caption sits on the Cancel answer, so here Cancel means the differences print
        // and does not call the printing off.
        razlike = odgovor != MsgYes && odgovor != MsgNo;
    }
    // Copied on each print, because PostaviKoloneStavki can change the configured code kind while
    // the editor is open.
    app::opcijeStampe().IzborSifreArtikla = app::konfiguracija().ArtikalBarkodSifra;
    auto* w = new reports::frmIzvestaji;
    if (tipObjekta() == 2) {
        w->bSubreport = true;
        w->NaslovDokumenta = QStringLiteral("Popis robe VP");
    } else {
        // The shop prints read the VAT views of counts: made when missing.
        ado::Recordset test;
        // Only the success of the open matters. The condition on Broj keeps the probe small, and a
        // failure is taken to mean that the view has to be created.
        if (!test.open(QStringLiteral("SELECT * FROM PorezPopisMPRek WHERE Broj = 0"), *m_con, ado::CursorType::ForwardOnly,
                       ado::LockType::ReadOnly)) {
            m_con->clearErrors();
            KreirajPorezPopisMP(m_con.get());
        }
        test.close();
        m_con->clearErrors();
        w->bSubreport = true;
        w->NaslovDokumenta = QStringLiteral("Popis robe MP");
    }
    w->UslovDokumenta = QStringLiteral("Objekat: ") + cboObjekat->currentText();
    if (razlike)
        w->UslovDokumenta += QStringLiteral("(razlike po popisu)");
    // The filter limits the report to the open document. No recordset is handed over, unlike in
    // the blank list for MsgNo.
    w->Prikaz(ime, nullptr, QStringLiteral("Broj = %1").arg(lBrojDokumenta), QStringLiteral("Robno.xml"), false);
    w->otpusti();
    return ime;
}

// MsgNo prints from a recordset built here; any other answer prints the same report through a
// filter on the location.
void frmPopis::StampaBlankoListe(int odgovor)
{
    if (!naRedu())
        return;
    const QString objekat = MojModul::NzTekst(m_rs0->value(QStringLiteral("Objekat"))).trimmed();
    auto* w = new reports::frmIzvestaji;
    w->NaslovDokumenta = QStringLiteral("Popisna Lista");
    w->UslovDokumenta = QStringLiteral("za objekat ") + objekat;
    if (odgovor == MsgNo) {
        // Every item with a stock row of the location, its quantity left
        // for the counters to write in.
        auto rs = std::make_shared<ado::Recordset>();
        rs->open(blankoBezStanja(), *m_con, ado::CursorType::Static, ado::LockType::ReadOnly, {objekat});
        // Prikaz gets only a raw pointer. The empty handler holds a shared reference to the
        // recordset, so it lives until the window is destroyed, after this method has returned.
        QObject::connect(w, &QObject::destroyed, [rs] {});
        w->Prikaz(QStringLiteral("Popisna Lista Blanko"), rs.get(), QString(), QStringLiteral("Robno.xml"), false);
    } else
        w->Prikaz(QStringLiteral("Popisna Lista Blanko"), nullptr, filterObjekta(objekat), QStringLiteral("Robno.xml"), false);
    w->otpusti();
}

// ---- hand-over -------------------------------------------------------------------------

void frmPopis::cmdPOS_Click()
{
    // A line still being typed is written first, and a refused line stops the hand-over, so the
    // till does not get a document that lacks it.
    if (!naRedu() || !upisiOtkucanuStavku())
        return;
    const QVariant knjizeno = m_rs0->value(QStringLiteral("Knjizeno"));
    // Only a price levelling with Knjizeno equal to 0 is held back. A null Knjizeno passes, and so
    // does a count in any state.
    if (!knjizeno.isNull() && MojModul::NzCeo(knjizeno) == 0 && m_vrsta.tabela == QLatin1String("NivelMP")) {
        MojModul::PrikaziPoruku(QStringLiteral("Nivelacija se mora proknjižiti pa tek onda slati na pos"), MsgInformation);
        return;
    }
    Module1::PrepisiArtikleNaFP(lBrojDokumenta, m_vrsta.tabela);
}

void frmPopis::EtiketeSaBarkodom()
{
    if (!naRedu())
        return;
    master::frmEtiketeVRK f(this);
    f.Prikaz(m_rs0.get(), m_vrsta.tabela);
}

// Two routes: the external count program when its file exists at the configured path, otherwise
// the installed component that reads the terminal. The first route returns in every case, so the
// two never both run.
void frmPopis::cmdUnitec_Click()
{
    const int promena = MojModul::NzCeo(m_rs0->isOpen() && naRedu() ? m_rs0->value(QStringLiteral("Promena")) : QVariant());
    const QString dokument = naRedu() ? MojModul::NzTekst(m_rs0->value(QStringLiteral("Dokument"))) : QString();
    if (MojModul::PostojiFajl(app::opcije().VrkPopisPCPutanja)) {
        const QVariant knjizeno = naRedu() ? m_rs0->value(QStringLiteral("Knjizeno")) : QVariant();
        // The program starts only for a document whose Knjizeno is exactly 0. A posted one, or one
        // with null there, ends the click without a message.
        if (m_rs0->isOpen() && m_rs0->recordCount() > 0 && !knjizeno.isNull() && MojModul::NzCeo(knjizeno) == 0)
            MojModul::PokreniProgramZaPopis(lBrojDokumenta, qint16(promena));
        return;
    }
    std::unique_ptr<components::Component> c = components::ComponentRegistry::createInstalled(components::BackOffice::ProgId);
    auto* bo = qobject_cast<components::BackOffice*>(c.get());
    // The cast gives null both when nothing was created and when the object is of another type, so
    // one message covers both cases.
    if (!bo) {
        MojModul::PrikaziPoruku(QStringLiteral("Modul za vezu sa Fiskalnim kasama nije instaliran na ovoj radnoj stanici. "
                                               "Pozovite Merolit za blize informacije"),
                                MsgInformation, QStringLiteral("Supermarket - veza sa Kasom"));
        return;
    }
    // The component works over its own connection, so it needs the connection string before
    // CitajSaUnitecha is called.
    bo->ConnString = db::runState().KonekcijaBaze;
    if (!bo->CitajSaUnitecha(dokument, promena))
        MojModul::PrijaviGresku(QStringLiteral("CmdUnitec"), 0,
                                QStringLiteral("Podaci sa terminala nisu učitani za dokument ") + dokument, true, true);
}

void frmPopis::StampaGr()
{
    MojModulGrid::StampajTabelu(grdStavke, QStringLiteral("Popis "), false, 0, QString());
}

} // namespace vrk::goods

// The delivery record of an invoice: what the customer actually received
// of each line, kept in RacunZ (only the lines with a difference or a
// reason) and printed on request.
#include "invoicing/documents/frmFaktura.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

namespace vrk::invoicing {

namespace {

// A negative Visak or Manjak does not count as a difference, since both are tested for greater
// than zero. A line with Manjak 2 is kept, and so is one with both amounts 0 and a Razlog; with
// both 0 and no Razlog it is left out.
bool imaRazliku(const QVariantMap& red)
{
    return MojModul::NzBroj(red.value(QStringLiteral("Visak"))) > 0
           || MojModul::NzBroj(red.value(QStringLiteral("Manjak"))) > 0
           || !MojModul::NzTekst(red.value(QStringLiteral("Razlog"))).isEmpty();
}

// An empty reason is stored as empty text, not as a missing one.
QString razlog(const QVariantMap& red)
{
    const QString r = MojModul::NzTekst(red.value(QStringLiteral("Razlog")));
    return r.isNull() ? QStringLiteral("") : r;
}

} // namespace

// Returns the number of lines written, 0 when no line qualifies, or -1 after a rollback. The
// caller relies on these three outcomes to choose between stopping, reporting an error and
// offering the print.
int frmFaktura::UpisiZapisnik(ado::Connection& con, qint32 broj, const QVariantList& redovi)
{
    QList<QVariantMap> upis;
    for (const QVariant& r : redovi)
        if (imaRazliku(r.toMap()))
            upis << r.toMap();
    // Leaving here, before the DELETE, means a record already stored under this number stays as it
    // was.
    if (upis.isEmpty())
        return 0;
    // The old record goes only together with the new one being written.
    ado::Transaction tr(con);
    // If the transaction did not start, ok is false at once: the DELETE is not run, the loop stops
    // at its first pass and the method ends in the rollback.
    bool ok = tr.isActive() && con.execute(QStringLiteral("DELETE FROM RacunZ WHERE Broj = ?"), {broj});
    int redBroj = 0;
    for (const QVariantMap& r : std::as_const(upis)) {
        if (!ok)
            break;
        auto broj_ = [&r](const char* k) { return MojModul::NzBroj(r.value(QLatin1String(k))); };
        // RedBroj is counted anew from 1 over the kept lines and is not the line's place on the
        // invoice. If only the second and fifth lines differ, they are stored as 1 and 2.
        ok = con.execute(QStringLiteral("INSERT INTO RacunZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak, "
                                        "Cena, Razlog) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {broj, ++redBroj, r.value(QStringLiteral("Sifra")), broj_("Kolicina"), broj_("Primljeno"),
                          broj_("Visak"), broj_("Manjak"), broj_("Cena"),
                          razlog(r)});
    }
    // A commit that fails falls through to the rollback as well, so a positive result means the
    // rows are committed.
    if (ok && tr.commit())
        return redBroj;
    tr.rollback();
    return -1;
}

void frmFaktura::ZapisnikODostavi()
{
    if (!rs0 || !rs0->isOpen() || rs0->recordCount() <= 0 || !Rs1 || !Rs1->isOpen() || Rs1->recordCount() <= 0
        || rs0->eof() || rs0->bof() || !conn1)
        return;
    // Read once before the form opens, so the form, the write and the print all work with the same
    // invoice number.
    const qint32 broj = rs0->value(QStringLiteral("Broj")).toInt();
    const app::Ishod i = app::otvoriFormu(QStringLiteral("frmZapisnik.Prikaz"), {QString::number(broj), QStringLiteral("Racun")},
                                          true);
    QObject* dijalog = i.forma;
    // Both properties are copied out before deleteLater is called, because the form must not be
    // used after that.
    const bool kreirano = dijalog && dijalog->property("Kreirano").toBool();
    const QVariantList redovi = kreirano ? dijalog->property("Redovi").toList() : QVariantList();
    if (dijalog)
        dijalog->deleteLater();
    if (!kreirano)
        return;

    const int upisano = UpisiZapisnik(*conn1, broj, redovi);
    if (upisano < 0) {
        // The text has to be taken before clearErrors empties the connection's errors.
        const QString opis = conn1->lastErrorText();
        conn1->clearErrors();
        MojModul::PrikaziPoruku(QStringLiteral("Zapisnik o dostavi nije upisan.\n") + opis, MsgCritical,
                                QStringLiteral("Zapisnik"));
        return;
    }
    if (upisano == 0)
        return;
    if (MojModul::PrikaziPoruku(QStringLiteral("Kreiran je zapisnik o dostavi robe. Da li želite štampu zapisnika?"),
                                MsgYesNo, QStringLiteral("Zapisnik"))
        != MsgYes)
        return;

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Shared ownership is needed because the window outlives this method. The otherwise empty
    // lambda below holds a copy of the pointer, which keeps the recordset alive until the window
    // is destroyed.
    auto rs = std::make_shared<ado::Recordset>();
    // The inner join drops a stored line whose Sifra has no row in artikli, so the print can hold
    // fewer lines than were written, or none.
    const QString upit = QStringLiteral("select $tabela$.*,artikli.barkod, artikli.NazivArtikla from $tabela$ inner join "
                                        "artikli on $tabela$.sifra=artikli.sifra where $tabela$.Broj=")
                             .replace(QStringLiteral("$tabela$"), QStringLiteral("RacunZ"))
                         + QString::number(broj);
    if (rs->open(upit, *conn1, ado::CursorType::Static, ado::LockType::ReadOnly)) {
        auto* w = new reports::frmIzvestaji;
        // The preview reads the rows again while it is open.
        QObject::connect(w, &QObject::destroyed, [rs] {});
        w->Prikaz(QStringLiteral("ZapisnikDostave"), rs.get(), QString(), QStringLiteral("Robno.xml"), false, false, 0);
        if (rs->recordCount() <= 0)
            app::statusText(QStringLiteral("Nema podataka za prikaz"));
        w->otpusti();
    }
    QGuiApplication::restoreOverrideCursor();
}

} // namespace vrk::invoicing

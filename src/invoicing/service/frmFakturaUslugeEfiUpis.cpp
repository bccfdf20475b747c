// The fiscalised service-invoice form around its navigator's actions: a head
// is dated in the working year, a new one starts without fiscal codes, a
// credit note asks for the invoices it corrects, and a fiscalised head keeps
// its number, partner, type, date and the fiscal content of its lines.  The
// lock is asked of the book inside every write's own transaction, with the
// head held there (the row lock on the server; SQLite's transaction begins
// with the write lock), so nothing can fiscalise the head between the
// question and the write: a head fiscalised while it was on screen refuses
// as one shown fiscalised does.
#include "invoicing/service/frmFakturaUslugeEfi.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/Faktura.h"
#include "invoicing/engine/Fiskalizovan.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vrk::invoicing {

const QString& frmFakturaUslugeEfi::tekstBrave()
{
    static const QString t = QStringLiteral("DOKUMENT JE FISKALIZOVAN I ZAKLJUCEN I NISU DOZVOLJENE IZMJENE!!!");
    return t;
}

bool frmFakturaUslugeEfi::fiskalnaBrava()
{
    if (!bImaJikr || !conn1 || lBroj == 0)
        return false;
    const QString& glava = m_glavaEfi;
    if (glava.isEmpty())
        return false;
    const QVariant jikr = conn1->scalar(QStringLiteral("SELECT Jikr FROM %1 WHERE Broj = ?").arg(glava), {lBroj});
    if (!jeFiskalizovan(jikr))
        return false;
    app::statusText(tekstBrave());
    return true;
}

bool frmFakturaUslugeEfi::glavaPodBravom(bool& fiskalizovana)
{
    fiskalizovana = false;
    const QString& glava = m_glavaEfi;
    if (glava.isEmpty())
        return false;
    QString sql = QStringLiteral("SELECT Jikr FROM %1 WHERE Broj = ?").arg(glava);
    if (conn1->dialect() == ado::Dialect::Postgres)
        sql += QStringLiteral(" FOR UPDATE");
    conn1->clearErrors();
    const QVariant jikr = conn1->scalar(sql, {lBroj});
    if (conn1->lastErrorKind() != ado::ErrorKind::None)
        return false;
    if (probaUpisa)
        probaUpisa(TrenutakUpisa::PodBravom);
    fiskalizovana = jeFiskalizovan(jikr);
    if (fiskalizovana)
        app::statusText(tekstBrave());
    return true;
}

QString frmFakturaUslugeEfi::glavaZaSveStavke(bool* greska)
{
    *greska = false;
    const QString& glava = m_glavaEfi;
    if (glava.isEmpty()) {
        *greska = true;
        return {};
    }
    QString sql = QStringLiteral("SELECT Knjizeno%1 FROM %2 WHERE Broj = ?")
                      .arg(bImaJikr ? QStringLiteral(", Jikr") : QString(), glava);
    if (conn1->dialect() == ado::Dialect::Postgres)
        sql += QStringLiteral(" FOR UPDATE");
    conn1->clearErrors();
    QSqlQuery q;
    if (!conn1->select(q, sql, {lBroj})) {
        *greska = true;
        return {};
    }
    if (probaUpisa)
        probaUpisa(TrenutakUpisa::PodBravom);
    const QString oznaka = MojModul::NzTekst(polje(QStringLiteral("Dokument"))).trimmed();
    if (!q.next())
        return QStringLiteral("Račun %1 je u međuvremenu obrisan: rabat nije upisan.").arg(oznaka);
    if (bImaJikr && jeFiskalizovan(q.value(1)))
        return tekstBrave();
    // Posted on another workstation while the window showed it unposted:
    // its lines stay as the postings took them (the window's own rule, on
    // the posted flag).
    if (MojModul::NzCeo(q.value(0)) != 0)
        return QStringLiteral("Račun %1 je u međuvremenu proknjižen: rabat nije upisan.").arg(oznaka);
    return {};
}

bool frmFakturaUslugeEfi::upisDozvoljen(const QList<ado::RowWrite>& redovi, bool glava, QString& razlog)
{
    if (!bImaJikr || lBroj == 0)
        return true;
    // The head's registered columns; of a line all but its text, location,
    // account and analytic code, and the stamp of who wrote it last.
    static const QStringList kGlave{QStringLiteral("Dokument"), QStringLiteral("Partner"), QStringLiteral("Promena"),
                                    QStringLiteral("Datum")};
    static const QStringList kSlobodneStavke{QStringLiteral("Opis"),      QStringLiteral("Objekat"),
                                             QStringLiteral("Konto"),     QStringLiteral("Analitika"),
                                             QStringLiteral("Operater"), QStringLiteral("SysDatum")};
    bool fiskalni = false;
    for (const ado::RowWrite& r : redovi) {
        if (r.kind == ado::RowWrite::Kind::Change) {
            for (const QString& k : r.changedColumns)
                fiskalni = fiskalni || (glava ? kGlave.contains(k, Qt::CaseInsensitive)
                                              : !kSlobodneStavke.contains(k, Qt::CaseInsensitive));
        } else {
            // A new head is never fiscalised; a line comes or goes, or the head goes.
            fiskalni = fiskalni || !(glava && r.kind == ado::RowWrite::Kind::Insert);
        }
    }
    if (!fiskalni)
        return true;
    bool fiskalizovana = false;
    if (!glavaPodBravom(fiskalizovana)) {
        razlog = conn1->lastErrorText();
        return false;
    }
    if (fiskalizovana)
        razlog = tekstBrave();
    return !fiskalizovana;
}

void frmFakturaUslugeEfi::postaviBravuUpisa()
{
    rs0->setWriteGuard([this](const QList<ado::RowWrite>& r, QString& razlog) { return upisDozvoljen(r, true, razlog); });
    rs1->setWriteGuard([this](const QList<ado::RowWrite>& r, QString& razlog) { return upisDozvoljen(r, false, razlog); });
}

bool frmFakturaUslugeEfi::brisiDokument()
{
    if (probaUpisa)
        probaUpisa(TrenutakUpisa::PreTransakcije);
    return frmFakturaUsluge::brisiDokument();
}

void frmFakturaUslugeEfi::Navigator_Greska(const QString& kod, const QString& opis, const QString& uzrok)
{
    // A save the fiscal lock refused is the user's message, not a data error.
    if (opis == tekstBrave()) {
        MojModul::PrikaziPoruku(tekstBrave(), MsgExclamation);
        return;
    }
    frmFakturaUsluge::Navigator_Greska(kod, opis, uzrok);
}

void frmFakturaUslugeEfi::Navigator_PreUpisa(bool* odbij)
{
    // The year is checked on the row's date when the save is announced; a
    // box that holds no date at all would reach the row as a data error,
    // so it is refused here, told in a box as the year is.
    if (!zaglavljeNaRedu())
        return;
    if (QLineEdit* los = neprocitanDatum()) {
        *odbij = true;
        MojModul::PrikaziPoruku(QStringLiteral("Neispravan datum"), MsgExclamation, QStringLiteral("Greška kod unosa"));
        los->setFocus();
    }
}

void frmFakturaUslugeEfi::Navigator_PreAkcije(int akcija)
{
    if (akcija == RecordNavigator::Save && zaglavljeNaRedu()) {
        // A head belongs to the year of the book it is in.
        const QDate datum = MojModul::NzDatum(polje(QStringLiteral("Datum")));
        if (datum.isValid() && datum.year() != app::appState().Godina.left(4).toInt()) {
            Navigator->cancelAction();
            MojModul::PrikaziPoruku(QStringLiteral("Neispravan datum! Datum mora biti u godini ") + app::appState().Godina,
                                    MsgExclamation, QStringLiteral("Greška kod unosa"));
            return;
        }
        if (cboPromena->currentIndex() < 0)
            postaviPolje(QStringLiteral("Promena"), 229);
    }
    if (akcija == RecordNavigator::Delete && zaglavljeNaRedu())
        fiskalnaFaktura();
    frmFakturaUsluge::Navigator_PreAkcije(akcija);
}

void frmFakturaUslugeEfi::Navigator_PosleAkcije(int akcija)
{
    if (akcija == RecordNavigator::AddNew) {
        // A new head is never fiscalised; it is numbered for its type.
        bFiskalizovan = false;
        if (lPromena == 0)
            lPromena = 229;
    }
    frmFakturaUsluge::Navigator_PosleAkcije(akcija);
    switch (akcija) {
    case RecordNavigator::AddNew: lblFiskal->hide(); break;
    case RecordNavigator::Save:
        if (zaglavljeNaRedu() && MojModul::NzCeo(polje(QStringLiteral("Promena"))) == 239)
            OtvoriIkofReference();
        break;
    case RecordNavigator::Edit:
        cboPromena->setEnabled(!(bImaJikr && bFiskalizovan));
        break;
    case RecordNavigator::Lines:
        if (Navigator->formMode() == RecordNavigator::LinesMode)
            otvoriStavkeFiskalno();
        break;
    default: break;
    }
}

void frmFakturaUslugeEfi::otvoriStavkeFiskalno()
{
    if (m_zakljucanaPoDizajnu.isEmpty())
        for (int k = 0; k < grdStavke->columnCount(); ++k)
            m_zakljucanaPoDizajnu << grdStavke->column(k)->isLocked();
    for (int k = 0; k < m_zakljucanaPoDizajnu.size() && k < grdStavke->columnCount(); ++k)
        grdStavke->column(k)->setLocked(m_zakljucanaPoDizajnu[k]);
    if (bImaJikr) {
        const bool fiskalizovan = fiskalnaBrava();
        lblFiskal->setVisible(fiskalizovan);
        if (fiskalizovan) {
            grdStavke->setAllowAddNew(false);
            grdStavke->setAllowDelete(false);
            grdStavke->setAllowUpdate(bPravoNivo3);
            // The text, location, account and analytic code of a line are no
            // part of what was registered.
            if (bPravoNivo3)
                for (int k = 0; k <= 13 && k < grdStavke->columnCount(); ++k) {
                    DataGridColumn* c = grdStavke->column(k);
                    if (c->isVisible())
                        c->setLocked(k != 1 && k < 11);
                }
        } else if (app::statusPanel() && app::statusPanel()->text() == tekstBrave()) {
            app::statusText(QString());
        }
    }
    for (int k : {6, 8})
        grdStavke->column(k)->setAllowFocus(false);
    const bool saPdv = chkZagl[0]->isChecked();
    grdStavke->column(9)->setLocked(!saPdv);
    grdStavke->column(9)->setAllowFocus(saPdv);
}

void frmFakturaUslugeEfi::txtZagl_GotFocus(int Index)
{
    app::statusText(Index == 0 ? QString() : txtZagl[size_t(Index)]->toolTip());
    QLineEdit* box = txtZagl[size_t(Index)];
    // The number and the partner of a fiscalised invoice are the registered ones.
    if (bFiskalizovan && (Index == 0 || Index == 1))
        box->setReadOnly(true);
    if (box->isReadOnly()) {
        box->deselect();
        return;
    }
    box->selectAll();
}

void frmFakturaUslugeEfi::OtvoriIkofReference()
{
    if (jeFiskalizovan(polje(QStringLiteral("Jikr"))))
        return;
    app::otvoriFormu(QStringLiteral("frmIkofReference"), {txtZagl[1]->text(), lBroj}, true);
}

} // namespace vrk::invoicing

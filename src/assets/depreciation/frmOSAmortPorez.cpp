// The depreciation window's tax side: the calculation by tax groups, its
// recapitulation by the groups of the code list and the save of the
// calculation into the archive for the next year.
#include "assets/depreciation/frmOSAmort.h"

#include "assets/depreciation/OSAmortPorez.h"
#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "platform/core/VbFormat.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::assets {

namespace {

QString tekstPoreza(const char* t) { return QString::fromUtf8(t); }

const QString kGreskaPoreza = tekstPoreza("OSAmort.cdmAmort");

} // namespace

bool frmOSAmort::poreskiObracun()
{
    m_cmdAmort[1]->setEnabled(false);
    m_cmdAmort[3]->setEnabled(true);
    m_frame1->setEnabled(false);
    bool broj = false;
    const int godina = m_txtGodina->text().trimmed().toInt(&broj);
    if (!broj) {
        MojModul::PrikaziPoruku(tekstPoreza("Godina mora biti broj"), MsgExclamation, windowTitle());
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int radna = app::appState().Godina.toInt();
    QString why;
    auto rs = std::make_unique<ado::Recordset>();
    const bool ok = ObracunajPoreskuAmortizaciju(*m_con, godina, radna, &why)
                    && (rs->open(UpitPoreskogObracuna(), *m_con, ado::CursorType::Static, ado::LockType::ReadOnly)
                        || (why = m_con->lastErrorText(), false));
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // The previous calculation stays in the book; the grid shows none.
        prikazi(std::make_unique<ado::Recordset>(), nullptr);
        m_grdStavke->hide();
        MojModul::PrijaviGresku(kGreskaPoreza, 0, why, true, true, m_con);
        m_con->clearErrors();
        return false;
    }
    poreskiPrikaz(std::move(rs), UpitSumaPoreskogObracuna(), 2, 9);
    m_grdStavke->column(1)->setWidth(1500);
    // A past year is the archive itself: there is nothing to save again.
    m_cmdOAarh->setVisible(radna <= godina);
    return true;
}

bool frmOSAmort::poreskaRekapitulacija()
{
    auto rs = std::make_unique<ado::Recordset>();
    if (!korak([&] {
            return rs->open(UpitPoreskeRekapitulacije(), *m_con, ado::CursorType::Static, ado::LockType::ReadOnly);
        }))
        return false;
    poreskiPrikaz(std::move(rs), UpitSumaPoreskeRekapitulacije(), 3, 12);
    m_grdStavke->column(2)->setWidth(2200);
    return true;
}

// Binds the grid to the rows, one column per field, and writes the totals
// statement's values under the columns from prva to poslednja.
void frmOSAmort::poreskiPrikaz(std::unique_ptr<ado::Recordset> rs, const QString& sume, int prva, int poslednja)
{
    rs->setActiveConnection(nullptr);
    m_grdStavke->clearColumns();
    prikazi(std::move(rs), m_grdStavke);
    QSqlQuery q;
    const bool imaSume = m_con->select(q, sume) && q.next();
    for (int k = prva; k <= poslednja && k < m_grdStavke->columnCount(); ++k) {
        DataGridColumn* c = m_grdStavke->column(k);
        c->setWidth(1000);
        c->setAlignment(DataGridColumn::Right);
        if (c->dataField() != QLatin1String("Stopa"))
            c->setNumberFormat(tekstPoreza("0.00"));
        if (imaSume)
            c->setFooterText(VbFormat::money(MojModul::NzIznos(q.value(k - prva)).rounded(2, Rounding::HalfEven), QStringLiteral("0.00")));
    }
    m_con->clearErrors();
    oboji(false);
}

void frmOSAmort::oaSnimi()
{
    const QString naslov = tekstPoreza("Upis OA u arhivu");
    bool procitano = true;
    // The year the rows carry rules: the question names it and nothing of
    // another year is deleted.
    const std::optional<int> godina = GodinaPoreskogObracuna(*m_con, &procitano);
    if (!godina) {
        m_cmdOAarh->hide();
        return;
    }
    if (MojModul::PrikaziPoruku(tekstPoreza("Snimi obračun amortizacije u poreske svrhe u arhivu zbog obračuna koje "
                                            "ćete raditi u sledećoj godini"),
                                MsgYesNo)
        != MsgYes)
        return;
    const QString y = QString::number(*godina);
    bool zameni = false;
    if (PostojiArhivaOA(*m_con, *godina, &procitano)) {
        if (MojModul::PrikaziPoruku(tekstPoreza("Već postoji upisana amortizacija za godinu ") + y
                                        + tekstPoreza(". Da li želite da obrišete ovu amortizaciju iz arhive i "
                                                      "upišete trenutno prikazanu?"),
                                    MsgQuestion | MsgYesNo, naslov)
            != MsgYes) {
            m_cmdOAarh->hide();
            return;
        }
        zameni = true;
    }
    QString why;
    if (!UpisiArhivuOA(*m_con, *godina, zameni, &why)) {
        MojModul::PrijaviGresku(tekstPoreza("OSAmort.cmdOAarh"), 0, why, true, true, m_con);
        m_con->clearErrors();
        return;
    }
    m_cmdOAarh->hide();
}

} // namespace vrk::assets

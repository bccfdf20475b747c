// The sales analysis run: the statement of the window's inputs opened on a
// connection of the window's own, bound to the grid and to the shared grid
// tool; then the grid's layout: widths measured on the last and every
// fifth row, empty columns hidden, captions, formats and the totals.
#include "retail/sales/frmProdaja.h"

#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/Twips.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabBar>

#include <map>

namespace vrk::retail {

namespace {

// Holds the wait cursor for as long as the object lives, so cmdOk_Click restores it on an early
// return as well as at its end.
struct Pescanik
{
    Pescanik() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Pescanik() { QGuiApplication::restoreOverrideCursor(); }
};

const QString kIznos = QStringLiteral("#,###,##0.00");

// Finds a column by its field name regardless of letter case, so "PDV" also finds a field called
// pdv. Returns null when the statement has no such field, which callers must allow for.
DataGridColumn* kolona(DataGrid* g, const QString& polje)
{
    for (int i = 0; i < g->columnCount(); ++i)
        if (g->column(i)->dataField().compare(polje, Qt::CaseInsensitive) == 0)
            return g->column(i);
    return nullptr;
}

// Gives a column the look of an amount. A null column is ignored, so the result of kolona can be
// passed straight in; an empty caption or a width of 0 leaves the present one as it is.
void iznos(DataGridColumn* c, const QString& natpis = {}, int sirina = 0)
{
    if (!c)
        return;
    c->setNumberFormat(kIznos);
    c->setAlignment(Qt::AlignRight);
    if (!natpis.isEmpty())
        c->setCaption(natpis);
    if (sirina > 0)
        c->setWidth(sirina);
}

} // namespace

void frmProdaja::cmdOk_Click()
{
    // A reference to the shared slot, not a copy: resetting it drops the previous tool before the
    // recordset and grid it was pointed at change, and the assignment further down installs the
    // new one for other users of the slot.
    auto& alat = MojModulGrid::cGrid();
    alat.reset();
    const UlazProdaje ulazni = Ulaz();
    // Tab 6 accepts three sources only. The check comes before anything is closed, so after a
    // refusal the grid still shows the previous result.
    if (ulazni.tab == 6 && ulazni.izvor != IzvorFakture && ulazni.izvor != IzvorKartice
        && ulazni.izvor != IzvorUsluge) {
        MojModul::PrikaziPoruku(kPutniciKasa, MsgOkOnly);
        return;
    }
    ado::Connection* baza = db::runState().conBaza;
    if (!baza)
        return;
    // The grid and the model are detached first, because the model reads m_rs0 through a plain
    // pointer.
    grid->setModel(nullptr);
    m_model.reset();
    MojModul::ZatvoriRecordset(m_rs0);
    Pescanik pescanik;
    // The inputs are completed with the help of the working database; the statement built from
    // them runs on conPregled.
    UlazProdaje u = ulazni;
    dopuniIzBaze(u, *baza);
    const UpitProdaje upit = sastaviUpitProdaje(u);
    // The run has a connection of its own without a statement time limit,
    // so a long period is summed to the end.
    MojModul::ZatvoriKonekciju(conPregled);
    conPregled = std::make_unique<ado::Connection>();
    auto rs = std::make_unique<ado::Recordset>();
    if (!conPregled->open(db::runState().KonekcijaBaze)) {
        MojModul::PrijaviGresku(QStringLiteral("frmProdaja.cmdOk_Click"), -1, conPregled->lastErrorText(), true, true,
                                conPregled.get());
        return;
    }
    conPregled->setCommandTimeout(0);
    // FormatirajTabelu counts, clones and walks this result from the last row back to the first,
    // so it needs a cursor that moves both ways.
    if (!rs->open(upit.sql, *conPregled, ado::CursorType::Static, ado::LockType::ReadOnly, upit.parametri)) {
        const QString greska = conPregled->lastErrorText();
        MojModul::PrijaviGresku(QStringLiteral("frmProdaja.cmdOk_Click"), -1, greska, true, true, conPregled.get());
        conPregled->clearErrors();
        return;
    }
    // Reached only after a successful open; on the error paths the new recordset is dropped and
    // the grid stays without a model.
    m_rs0 = std::move(rs);
    grid->clearColumns();
    m_model = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    grid->setModel(m_model.get());
    // A negative index means no run of amount columns. Otherwise all columns from it to the last
    // get the format: with index 3 and 8 columns, those are 3 to 7. FormatirajTabelu comes later
    // and can override it for the fields it knows.
    if (upit.prvaIznosKolona >= 0)
        for (int i = upit.prvaIznosKolona; i < grid->columnCount(); ++i) {
            grid->column(i)->setNumberFormat(QStringLiteral("#,##0.00"));
            grid->column(i)->setAlignment(Qt::AlignRight);
        }
    alat = GridAlat::napravi();
    if (alat) {
        alat->setRsGrid(m_rs0.get());
        alat->setGrdTabela(grid);
    }
    grid->show();
    FormatirajTabelu();
}

void frmProdaja::FormatirajTabelu()
{
    ado::Recordset* rs = m_rs0.get();
    if (!rs || !rs->isOpen() || rs->recordCount() == 0)
        return;
    // Measuring and summing move through a clone, so the grid's current row stays where it is.
    const std::unique_ptr<ado::Recordset> kopija = rs->clone(ado::LockType::ReadOnly);
    const ado::Fields polja = kopija->fields();
    const bool imaMarzu = polja.indexOf(QStringLiteral("marza")) >= 0;
    const bool imaPdv = polja.indexOf(QStringLiteral("pdv")) >= 0;
    const QFontMetrics fm(font());
    const int n = polja.count();
    // A width left at 0 means that no measured row had a value in the column, and that column is
    // hidden below.
    std::vector<int> sirine(size_t(n), 0);
    const auto meri = [&](bool prvi) {
        for (int i = 0; i < n; ++i) {
            const QVariant v = kopija->value(i);
            if (v.isNull())
                continue;
            const int w = pixelsToTwipsX(fm.horizontalAdvance(v.toString()));
            // The stored width is the longest text so far plus 500 twips, so the 500 is taken off
            // again to compare. A text of 700 stores 1200; one of 650 changes nothing, since 650
            // is not above 700; one of 900 stores 1400.
            if (prvi || w > sirine[size_t(i)] - 500)
                sirine[size_t(i)] = w + 500;
        }
    };
    kopija->moveLast();
    meri(true);

    const QStringList zbirna = {QStringLiteral("Prodato"),         QStringLiteral("PrVrednost"),
                                QStringLiteral("NabavnaVr"),       QStringLiteral("Fakt vrijednost"),
                                QStringLiteral("VP vrijednost"),   QStringLiteral("Iznos rabata"),
                                QStringLiteral("marza"),           QStringLiteral("OsRUC"),
                                QStringLiteral("pdv")};
    std::map<QString, Money> zbir;
    std::map<QString, int> indeksi;
    // Collects the positions of the fields to be summed. marza and OsRUC count only if the result
    // has a marza field, and a name the statement did not return is left out, so the loop below
    // never reads a missing field.
    for (const QString& z : zbirna) {
        const bool uslov = (z != QLatin1String("marza") && z != QLatin1String("OsRUC")) || imaMarzu;
        if (uslov && (z != QLatin1String("pdv") || imaPdv) && polja.indexOf(z) >= 0)
            indeksi[z] = polja.indexOf(z);
    }
    int red = 0;
    // One pass does both jobs: each row is summed, and rows 5, 10, 15 and so on are measured.
    for (kopija->moveFirst(); !kopija->eof(); kopija->moveNext()) {
        for (const auto& [ime, i] : indeksi)
            zbir[ime] += MojModul::NzIznos(kopija->value(i));
        if (++red % 5 == 0)
            meri(false);
    }

    // Widths are matched to columns by position, so the loop stops at the shorter of the two
    // counts. It also sets visibility, which is why the purchase price columns must be hidden
    // after it.
    for (int i = 0; i < grid->columnCount() && i < n; ++i) {
        DataGridColumn* c = grid->column(i);
        c->setVisible(sirine[size_t(i)] != 0);
        c->setWidth(sirine[size_t(i)]);
    }
    iznos(kolona(grid, QStringLiteral("PrVrednost")), QStringLiteral("Prod.Vr."));
    const bool nabavne = chkNabavne->isChecked();
    const struct
    {
        const char* polje;
        const char* natpis;
    } nabavna[] = {{"NabavnaVr", "Nab.Vred."}, {"OsRUC", "Os.RUC"}, {"marza", "Marža"}};
    // The purchase price, OsRUC and margin columns are part of the result either way; the check
    // box only decides whether they are shown.
    for (const auto& p : nabavna)
        if (DataGridColumn* c = kolona(grid, QString::fromLatin1(p.polje))) {
            if (nabavne)
                iznos(c, QString::fromUtf8(p.natpis));
            else
                c->setVisible(false);
        }
    iznos(kolona(grid, QStringLiteral("PDV")), {}, 1000);
    iznos(kolona(grid, QStringLiteral("VP vrijednost")), {}, 1200);
    iznos(kolona(grid, QStringLiteral("Iznos rabata")), QStringLiteral("Rabat Iznos"), 1200);
    iznos(kolona(grid, QStringLiteral("Fakt vrijednost")), {}, 1200);
    if (DataGridColumn* c = kolona(grid, QStringLiteral("Prodato")))
        c->setWidth(800);
    // This loop goes by caption, with exact letter case, and so reaches columns the field names
    // above did not rename.
    for (int i = 0; i < grid->columnCount(); ++i) {
        DataGridColumn* c = grid->column(i);
        const QString natpis = c->caption();
        if (natpis == QLatin1String("pdv"))
            iznos(c, QStringLiteral("PDV"));
        else if (natpis == QLatin1String("jm")) {
            c->setAlignment(Qt::AlignHCenter);
            c->setCaption(QStringLiteral("J.M."));
        } else if (natpis == QLatin1String("Grupa") || natpis == QLatin1String("Putnik"))
            c->setAlignment(Qt::AlignHCenter);
        else if (natpis == QLatin1String("Kategorija")) {
            c->setAlignment(Qt::AlignHCenter);
            c->setCaption(QStringLiteral("Kateg."));
        }
    }
    // The totals without grouping, the cells above with it.
    const auto podnozje = [this, &zbir](const char* polje, const char* zbirPolja) {
        // The column is found regardless of case, but the key of zbir is case sensitive. That is
        // why the tax total is requested with two spellings: "PDV" for the column and "pdv" for
        // the sum.
        if (DataGridColumn* c = kolona(grid, QString::fromLatin1(polje)))
            c->setFooterText(VbFormat::money(zbir[QString::fromLatin1(zbirPolja)], QStringLiteral("0.00")));
    };
    podnozje("PrVrednost", "PrVrednost");
    if (nabavne)
        podnozje("NabavnaVr", "NabavnaVr");
    for (const char* p : {"Fakt vrijednost", "VP vrijednost", "Iznos rabata", "Prodato"})
        podnozje(p, p);
    if (nabavne && imaMarzu) {
        podnozje("marza", "marza");
        podnozje("OsRUC", "OsRUC");
    }
    if (imaPdv)
        podnozje("PDV", "pdv");
}

} // namespace vrk::retail

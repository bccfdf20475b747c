/*
 * Adds to the shared hand-kept book window what the giro-account book needs: two statement boxes,
 * six columns, a filter by statement number, the numbering of lines and the period print. The base
 * class opens, edits and closes the book and calls back through the virtual methods defined here.
 * Column positions bind the methods together: numbering writes cells 0 to 2 and resizing stretches
 * column 3, so both must follow a change of order in PostaviKolone. The statement box both filters
 * the list and gives a new line its key, while the date box only gives new lines their date.
 */
#include "retail/books/frmK_ZR.h"

#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "retail/books/KnjigeTrgovine.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vrk::retail {

frmK_ZR::frmK_ZR(QWidget* parent) : frmKnjigaRucna(QStringLiteral("frmK_ZR"), parent)
{
    setWindowTitle(QStringLiteral("Knjiga Ziro Racuna"));
    m_txtDatum[0]->setToolTip(QStringLiteral("Početni datum za prikaz ili štampu knjige žiro računa"));
    m_txtDatum[1]->setToolTip(QStringLiteral("Krajnji datum za prikaz ili štampu knjige žiro računa"));
    m_gore->addWidget(new QLabel(QStringLiteral("Izvod br.:"), this));
    m_txtIzvod = new QLineEdit(this);
    m_txtIzvod->setObjectName(QStringLiteral("txtIzvod"));
    m_txtIzvod->setToolTip(QStringLiteral("Prikaz samo izvoda broj"));
    connect(m_txtIzvod, &QLineEdit::editingFinished, this, [this] { txtIzvod_Validate(); });
    m_gore->addWidget(m_txtIzvod);
    m_gore->addWidget(new QLabel(QStringLiteral("datum izvoda:"), this));
    m_txtDatIzvoda = new QLineEdit(this);
    m_txtDatIzvoda->setObjectName(QStringLiteral("txtDatIzvoda"));
    m_txtDatIzvoda->setToolTip(QStringLiteral("Datum izvoda"));
    connect(m_txtDatIzvoda, &QLineEdit::editingFinished, this, [this] { txtDatIzvoda_Validate(); });
    m_gore->addWidget(m_txtDatIzvoda);
    m_grid->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: rgb(255, 255, 192); }"));
    // With a statement in the box, the first key on the new-row line starts
    // a line of that statement; the key itself goes.
    connect(m_grid, &DataGrid::beforeColEdit, this, [this](int, int, bool* cancel) {
        if (!noviRedNeZapocet() || m_txtIzvod->text().isEmpty())
            return;
        // The key is written by code, so step 1 is posted by hand; numerisi then runs as it does
        // after the user edits column 0. The literal must stay equal to kKorakNumeracije in
        // frmKnjigaRucna.cpp, which an anonymous namespace keeps out of reach here.
        postaviCeliju(0, m_txtIzvod->text());
        m_grid->postMessage(1);
        *cancel = true;
    });
}

QString frmK_ZR::porukaNemaTabele() const
{
    return QStringLiteral("Tabela za unos knjige ziro racuna ne postoji u bazi podataka");
}

void frmK_ZR::PostaviKolone()
{
    m_grid->clearColumns();
    struct K
    {
        const char* naslov;
        const char* polje;
        int sirina;
        int duzina;
    };
    // Each entry holds heading, field, width and longest input. The order matters: the loop below
    // formats positions 4 and 5 as amounts.
    const K kolone[] = {{"Izvod", "Izvod", 720, 3},  {"Red. Broj", "RedBroj", 860, 11}, {"Datum", "Datum", 850, 19},
                        {"Opis", "Opis", 3000, 50}, {"Uplate", "Uplate", 1200, 22},    {"Isplate", "Isplate", 1200, 22}};
    int i = 0;
    for (const K& k : kolone) {
        DataGridColumn* c = m_grid->addColumn(QString::fromUtf8(k.naslov), QLatin1String(k.polje));
        c->setWidth(k.sirina);
        c->setMaxLength(k.duzina);
        if (i >= 4) {
            c->setNumberFormat(QStringLiteral("#,##0.00"));
            c->setAlignment(DataGridColumn::Right);
        }
        ++i;
    }
}

// Each ? added here needs exactly one value appended, in the same order. A blank box adds neither,
// so the whole period is listed.
QStringList frmK_ZR::usloviKnjige(QVariantList& vrednosti) const
{
    const QString izvod = m_txtIzvod->text().trimmed();
    if (izvod.isEmpty())
        return {};
    vrednosti << izvod;
    return {QStringLiteral("Izvod = ?")};
}

qint32 frmK_ZR::RedBrKnjigeZr(const QString& sIzvod)
{
    ado::Connection* con = db::runState().conBaza;
    // The retail:: qualifier is needed: the member hides the free function of the same name.
    // Without a connection the number falls back to 1.
    return con ? retail::RedBrKnjigeZr(*con, sIzvod) : 1;
}

void frmK_ZR::numerisi()
{
    // The number depends on the statement, so cell 0 must already be filled when this step runs.
    postaviCeliju(1, RedBrKnjigeZr(MojModul::NzTekst(celija(0))));
    // The statement's date when given (as typed), else today.
    const QString datum = m_txtDatIzvoda->text();
    if (!datum.isEmpty()) {
        const auto d = MojModul::ProcitajUnetiDatum(datum.trimmed());
        // A readable date goes in as a date value, anything else as the text typed.
        postaviCeliju(2, d ? QVariant(*d) : QVariant(datum));
    } else {
        postaviCeliju(2, QDate::currentDate());
    }
    // Statement, number and date are now filled, so typing goes on at the description.
    m_grid->setCurrentColumn(3);
}

void frmK_ZR::txtIzvod_Validate()
{
    OtvoriKnjigu();
}

// Only tidies the text. The date is no part of the filter, so nothing is reloaded.
void frmK_ZR::txtDatIzvoda_Validate()
{
    const QString t = m_txtDatIzvoda->text().trimmed();
    if (t.isEmpty())
        return;
    if (const auto d = MojModul::ProcitajUnetiDatum(t))
        m_txtDatIzvoda->setText(MojModul::FormatDatum(*d));
}

void frmK_ZR::Stampa()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    QDate od, doD;
    // Must come before the heading is built: it fills blank boxes, and UslovDokumenta takes its
    // dates from them. Only these dates reach the query, so the statement box does not narrow the
    // print.
    if (!periodStampe(od, doD))
        return;
    const Upit u = StampaZiroRacuna(*con, od, doD);
    auto redovi = std::make_shared<ado::Recordset>();
    if (!redovi->open(u.sql, *con, ado::CursorType::Static, ado::LockType::ReadOnly, u.vrednosti))
        return;
    auto* izv = new reports::frmIzvestaji;
    izv->UslovDokumenta = QStringLiteral("  Za period od: ") + m_txtDatum[0]->text() + QStringLiteral(" do ") + m_txtDatum[1]->text();
    prikazi(izv, QStringLiteral("Knjiga Ziro Racuna"), redovi);
}

void frmK_ZR::resizeEvent(QResizeEvent* e)
{
    frmKnjigaRucna::resizeEvent(e);
    // A resize may arrive before PostaviKolone has run; column 3 would not exist yet.
    if (isMinimized() || m_grid->columnCount() < 6)
        return;
    // The description takes what the other columns leave, never under 2400.
    int ostali = 0;
    for (int i = 0; i < m_grid->columnCount(); ++i)
        if (i != 3 && m_grid->column(i)->isVisible())
            ostali += m_grid->column(i)->width();
    // Column widths count 15 to a pixel. With a 900 pixel grid and the widths set above, the
    // others take 4830, so the description gets 13500 - (4830 + 720) = 7950; below 530 pixels the
    // floor of 2400 applies.
    m_grid->column(3)->setWidth(std::max(2400, m_grid->width() * 15 - (ostali + 720)));
}

} // namespace vrk::retail

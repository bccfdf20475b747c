/*
 * Fits the shared hand-entered book window to the expense book: its columns, location choice,
 * condition, line numbering and print. The location controls are the shared state: usloviKnjige
 * turns them into the condition of the list, and Stampa takes its location from the box. The
 * option and location handlers settle the controls first and then call OtvoriKnjigu, so the reload
 * sees the new choice. Printing runs a query of its own and uses the list only to find a location
 * when the box is blank.
 */
#include "retail/books/frmK_Rashod.h"
#include "db/SirinaObjekta.h"

#include "core/registry/KnjigePDV.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "retail/books/KnjigeTrgovine.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

namespace vrk::retail {

frmK_Rashod::frmK_Rashod(QWidget* parent) : frmKnjigaRucna(QStringLiteral("frmK_Rashod"), parent)
{
    setWindowTitle(QStringLiteral("Knjiga Rashoda"));
    const char* opcije[] = {"&Svi objekti", "&Objekat"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(opcije[i]), this);
        b->setObjectName(QStringLiteral("Option1_%1").arg(i));
        connect(b, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        m_opt[size_t(i)] = b;
        m_gore->addWidget(b);
    }
    m_cboObjekat = new QComboBox(this);
    m_cboObjekat->setObjectName(QStringLiteral("cboObjekat"));
    connect(m_cboObjekat, qOverload<int>(&QComboBox::activated), this, [this] { cboObjekat_Validate(); });
    m_gore->addWidget(m_cboObjekat, 1);
    m_txtObjekat = new QLineEdit(this);
    m_txtObjekat->setObjectName(QStringLiteral("txtObjekat"));
    connect(m_txtObjekat, &QLineEdit::editingFinished, this, [this] { txtObjekat_Validate(); });
    m_gore->addWidget(m_txtObjekat);
    m_grid->setBackgroundRole(QPalette::Base);
    m_grid->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: rgb(255, 224, 192); }"));
}

// Defined here and not in the header, because deleting m_objekat needs the full type
// master::Objekat, which the header only forward-declares.
frmK_Rashod::~frmK_Rashod() = default;

QString frmK_Rashod::porukaNemaTabele() const
{
    return QStringLiteral("Tabela za unos knjige rashoda ne postoji u bazi podataka");
}

// The columns are known by position: numerisi reads cell 0, writes cells 1 and 2 and moves to 3,
// and the column groups span 0 to 4 and 5 to 11. The count i follows the same order, so Opis (4)
// stays plain text and Nabavna Vrednost (5) is the first amount. A column added in the middle
// shifts all of these.
void frmK_Rashod::PostaviKolone()
{
    m_grid->clearColumns();
    struct K
    {
        const char* naslov;
        const char* polje;
        int sirina;
        int duzina;
    };
    const K kolone[] = {{"Objekat", "Objekat", 660, db::kSirinaObjekta},
                        {"Red. Broj", "RedBroj", 660, 11},
                        {"Datum", "Datum", 850, 19},
                        {"Dokument", "Dokument", 990, 10},
                        {"Opis", "Opis", 1500, 50},
                        {"Nabavna Vrednost", "NabavnaVrednost", 960, 22},
                        {"Repro Materijal", "ReproMaterijal", 960, 22},
                        {"Amortizacija", "Amortizacija", 960, 22},
                        {"Mater. Troskovi", "MaterTroskovi", 960, 22},
                        {"Vorad", "Vorad", 960, 22},
                        {"Porez", "Porez", 960, 22},
                        {"Ostali Troskovi", "OstaliTroskovi", 960, 22}};
    int i = 0;
    for (const K& k : kolone) {
        DataGridColumn* c = m_grid->addColumn(QString::fromUtf8(k.naslov), QLatin1String(k.polje));
        c->setWidth(k.sirina);
        c->setMaxLength(k.duzina);
        if (i >= 5) {
            c->setNumberFormat(QStringLiteral("#,##0.00"));
            c->setAlignment(DataGridColumn::Right);
        }
        ++i;
    }
    m_grid->addColumn(QStringLiteral("Protokol"), QStringLiteral("Protokol"))->setVisible(false);
    m_grid->setColumnGroups({DataGrid::ColumnGroup{QStringLiteral("Opis knjizenja"), 0, 4, 5, 0},
                             DataGrid::ColumnGroup{QStringLiteral("Iznos rashoda po vrstama"), 5, 11, 0, 1}},
                            true);
}

bool frmK_Rashod::pripremi()
{
    m_objekat = std::make_unique<master::Objekat>();
    m_objekat->setTip(0);
    return m_objekat->ObjekatIni(m_cboObjekat, m_txtObjekat, 0);
}

void frmK_Rashod::posleOtvaranja()
{
    Option1_Click(0);
}

QStringList frmK_Rashod::usloviKnjige(QVariantList& vrednosti) const
{
    const QString obj = m_txtObjekat->text().trimmed();
    // The value is added only together with its question mark, so the bound values keep in step
    // with the text of the condition.
    if (!m_opt[1]->isChecked() || obj.isEmpty())
        return {};
    vrednosti << obj;
    return {QStringLiteral("Objekat = ?")};
}

void frmK_Rashod::numerisi()
{
    const QString obj = MojModul::NzTekst(celija(0)).trimmed();
    qint32 rb = 1;
    ado::Connection* con = db::runState().conBaza;
    if (!obj.isEmpty() && con)
        if (std::unique_ptr<app::KnjigePDV> k = app::KnjigePDV::napravi()) {
            // Old errors are cleared first, so that an error found after the call comes from this
            // read. The number then falls back to 1, as it does for a blank location or without a
            // connection.
            con->clearErrors();
            rb = k->DajRedBroj(*con, obj, QStringLiteral("kRashoda"), 0);
            if (!con->errors().isEmpty())
                rb = 1;
        }
    postaviCeliju(1, rb);
    postaviCeliju(2, QDate::currentDate());
    m_grid->setCurrentColumn(3);
}

// setChecked does not fire clicked, so the call does not come back here and posleOtvaranja can use
// it for the first choice. Choosing one location only moves to the box: the reload waits for a
// code. Choosing all clears the box, since Stampa reads it whichever option is on.
void frmK_Rashod::Option1_Click(int index)
{
    m_opt[size_t(index)]->setChecked(true);
    if (index == 1) {
        m_txtObjekat->setFocus();
        return;
    }
    m_txtObjekat->clear();
    OtvoriKnjigu();
}

void frmK_Rashod::txtObjekat_Validate()
{
    if (m_txtObjekat->text().trimmed().isEmpty())
        return;
    m_opt[1]->setChecked(true);
    OtvoriKnjigu();
}

void frmK_Rashod::cboObjekat_Validate()
{
    OtvoriKnjigu();
}

void frmK_Rashod::Stampa()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    QString obj = m_txtObjekat->text().trimmed();
    // With no location in the box, the print takes that of the current line and shows it there.
    // The tests keep the read off a closed recordset and off one standing outside its rows.
    if (obj.isEmpty() && rs && rs->isOpen() && !rs->eof() && !rs->bof()) {
        obj = MojModul::NzTekst(rs->value(QStringLiteral("Objekat")));
        m_txtObjekat->setText(obj);
    }
    QDate od, doD;
    if (!periodStampe(od, doD))
        return;
    const Upit u = StampaRashoda(*con, obj, od, doD);
    auto redovi = std::make_shared<ado::Recordset>();
    if (!redovi->open(u.sql, *con, ado::CursorType::Static, ado::LockType::ReadOnly, u.vrednosti))
        return;
    auto* izv = new reports::frmIzvestaji;
    izv->UslovDokumenta = QStringLiteral("Objekat: ") + m_cboObjekat->currentText() + QStringLiteral("  Za period od: ")
                          + m_txtDatum[0]->text() + QStringLiteral(" do ") + m_txtDatum[1]->text();
    prikazi(izv, QStringLiteral("Knjiga Rashoda"), redovi);
}

void frmK_Rashod::resizeEvent(QResizeEvent* e)
{
    frmKnjigaRucna::resizeEvent(e);
}

} // namespace vrk::retail

/*
 * Searches a form's header recordset, its lines, or the whole table the lines come from, by a
 * column and a text the user gives. pripremi() binds the form and has the column list filled;
 * trazi() and traziDalje() turn the text into a criterion, move to a match and leave the criterion
 * in m_kriterijum, which filtriraj() can then set as a filter. m_rs is the recordset being
 * searched and may be null, so the actions test it first. While the whole table is searched
 * m_tabelaSvih is not empty, and a hit there also moves the form's own recordsets.
 */
#include "ui/grid/frmTrazenje.h"
#include "db/SqlLiterals.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "ui/grid/GridFilter.h"
#include "ui/util/JavniRecordset.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

using vrk::ado::DataType;
using vrk::ado::Recordset;

namespace {

// The kind of a column decides how the typed text becomes a criterion; columns of kind Drugo are
// not offered in the list.
enum class Vrsta { Tekst, Ceo, Datum, Iznos, Drugo };

Vrsta vrstaPolja(int tip)
{
    if (vrk::ado::isTextDataType(tip))
        return Vrsta::Tekst;
    switch (DataType(tip)) {
    case DataType::SmallInt:
    case DataType::Integer:
    case DataType::BigInt:
    case DataType::TinyInt:
    case DataType::UnsignedTinyInt:
        return Vrsta::Ceo;
    case DataType::Date:
    case DataType::DBDate:
    case DataType::DBTimeStamp:
        return Vrsta::Datum;
    case DataType::Currency:
        return Vrsta::Iznos;
    default:
        return Vrsta::Drugo;
    }
}

// The table a recordset's rows come from, upper-cased; empty when unknown.
QString osnovnaTabela(const Recordset* rs)
{
    if (!rs || !rs->isOpen())
        return {};
    // The sources are tried in turn, each only when the one before gave nothing; the first field's
    // table is the last resort.
    QString t = rs->uniqueTable();
    if (t.isEmpty())
        t = rs->baseTable();
    if (t.isEmpty() && rs->fieldCount() > 0)
        t = rs->field(0).baseTableName();
    // The table names in this file are upper case and compared exactly, so the name has to be
    // brought to the same case.
    return t.toUpper();
}

bool uListi(const QString& t, std::initializer_list<const char*> lista)
{
    for (const char* s : lista)
        if (t == QLatin1String(s))
            return true;
    return false;
}

// These two groups of tables decide which column is preselected and, for a search of all lines,
// which column leads from a line to its header.
bool jePromet(const QString& t) { return uListi(t, {"PROMET", "TPROMET", "NALOG"}); }
bool jeNalogBr(const QString& t) { return uListi(t, {"PROMETBR", "TPROMETBR", "NALOGBR"}); }

QPushButton* dugme(QWidget* parent, const char* ime, const QString& tekst, const QString& savet)
{
    auto* b = new QPushButton(tekst, parent);
    b->setObjectName(QLatin1String(ime));
    b->setToolTip(savet);
    // Keeps Enter from pressing a button by default; obradiTaster() uses it to move on.
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmTrazenje::frmTrazenje(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTrazenje"));
    setWindowTitle(QStringLiteral("Trazenje"));
    setModal(true);
    m_panel = new QWidget(this);
    auto* grid = new QGridLayout(m_panel);

    auto* lblTrazi = new QLabel(QStringLiteral("&Trazi"), m_panel);
    lblTrazi->setObjectName(QStringLiteral("lblFind_0"));
    m_txtFind = new QLineEdit(m_panel);
    m_txtFind->setObjectName(QStringLiteral("txtFind"));
    m_txtFind->setToolTip(
        QStringLiteral("Unesite tekst koji tražite. Dupli klik za promenu moda (inkrementalno traženje)"));
    lblTrazi->setBuddy(m_txtFind);
    auto* lblPolje = new QLabel(QStringLiteral("&U polju"), m_panel);
    lblPolje->setObjectName(QStringLiteral("lblFind_1"));
    m_polja = new QComboBox(m_panel);
    m_polja->setObjectName(QStringLiteral("cboPolja"));
    lblPolje->setBuddy(m_polja);

    m_cmdFind = dugme(m_panel, "cmdFind", QString(),
                      QStringLiteral("Pronadji tekst koji je unet u polje za lociranje u koloni koja je izabrana"));
    m_cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_cmdFindNext = dugme(m_panel, "cmdFindNext", QStringLiteral("Traži &Dalje"),
                          QStringLiteral("Traži dalje po istom kriterijumu"));
    m_cmdFilter = dugme(m_panel, "cmdFilter", QStringLiteral("&Filter"),
                        QStringLiteral("Postavi filter za izbor samo stavki koje zadovoljavaju kriterijum traženja. "
                                       "Za uklanjanje filtera kliknite desnim tasterom miša."));
    m_cmdPrvi = dugme(m_panel, "cmdPrvi", QStringLiteral("<< F8"),
                      QStringLiteral("Pozicioniranje na prvi zapis po selektovanom kriterijumu (vrh tabele)"));
    m_cmdZadnji = dugme(m_panel, "cmdZadnji", QStringLiteral("F9 >>"),
                        QStringLiteral("Pozicioniranje na poslednji zapis po selektovanom kriterijumu (dno tabele)"));
    const struct { const char* tekst; const char* savet; } opcije[3] = {
        {"&Zaglavlje", "Traženje u zaglavlju"},
        {"&Stavke", "Traženje samo u aktivnim stavkama"},
        {"&Stavke sve", "Traženje u svim stavkama dokumenata"}};
    auto* opcijeRed = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_opcije[i] = new QRadioButton(QString::fromUtf8(opcije[i].tekst), m_panel);
        m_opcije[i]->setObjectName(QStringLiteral("optZaglStavke_%1").arg(i));
        m_opcije[i]->setToolTip(QString::fromUtf8(opcije[i].savet));
        opcijeRed->addWidget(m_opcije[i]);
        // clicked comes from the user and not from setChecked(), so code that checks an option
        // must call izaberi() or Kljuc() itself, as pripremi() does.
        connect(m_opcije[i], &QRadioButton::clicked, this, [this, i] { izaberi(i); });
    }
    grid->addWidget(lblTrazi, 0, 0);
    grid->addWidget(m_txtFind, 0, 1);
    grid->addWidget(m_cmdFind, 0, 2);
    grid->addWidget(lblPolje, 1, 0);
    grid->addWidget(m_polja, 1, 1);
    grid->addWidget(m_cmdFindNext, 1, 2);
    grid->addLayout(opcijeRed, 2, 0, 1, 3);
    auto* dugmad = new QHBoxLayout;
    dugmad->addWidget(m_cmdPrvi);
    dugmad->addWidget(m_cmdFilter);
    dugmad->addWidget(m_cmdZadnji);
    grid->addLayout(dugmad, 3, 0, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);

    // Both buttons wait for a first hit; prikaziIshod() shows them.
    m_cmdFindNext->hide();
    m_cmdFilter->hide();
    m_cmdFind->setEnabled(false);
    m_cmdFindNext->setEnabled(false);

    connect(m_cmdFind, &QPushButton::clicked, this, &frmTrazenje::trazi);
    connect(m_cmdFindNext, &QPushButton::clicked, this, &frmTrazenje::traziDalje);
    connect(m_cmdFilter, &QPushButton::clicked, this, &frmTrazenje::filtriraj);
    connect(m_cmdPrvi, &QPushButton::clicked, this, [this] {
        if (m_rs)
            m_rs->moveFirst();
    });
    connect(m_cmdZadnji, &QPushButton::clicked, this, [this] {
        if (m_rs)
            m_rs->moveLast();
    });
    connect(m_txtFind, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The hidden state of the find button is itself the mode flag. isHidden() is asked rather
        // than isVisible(), because the latter is also false while the dialog is not on screen.
        if (!m_cmdFind->isHidden()) {
            m_cmdFind->setEnabled(!t.isEmpty());
            m_cmdFindNext->setEnabled(!t.isEmpty());
        } else if (!t.isEmpty()) {
            traziDalje(); // incremental: onward from the row after the current one
        }
    });
    // These two need the filter for their mouse handling as well; the loop below adds the other
    // children, so that F8, F9, Enter and Escape work wherever the focus is.
    m_txtFind->installEventFilter(this);
    m_cmdFilter->installEventFilter(this);
    for (QWidget* w : m_panel->findChildren<QWidget*>())
        if (w != m_txtFind && w != m_cmdFilter)
            w->installEventFilter(this);
}

frmTrazenje::~frmTrazenje() = default;

Recordset* frmTrazenje::recordset() const { return m_rs; }

Recordset* frmTrazenje::rsForme(const char* ime) const
{
    return MojModulForme::JavniRecordset(m_forma, QLatin1String(ime));
}

// Binds the dialog to a form and chooses what is searched first: its lines (rs1) if it has them,
// else its header (rs0). False, with nothing changed, when there is no form or it offers neither.
bool frmTrazenje::pripremi(QWidget* fpForma)
{
    if (!fpForma)
        return false;
    const bool ima1 = MojModulForme::ImaJavniRecordset(fpForma, QStringLiteral("rs1"));
    if (!ima1 && !MojModulForme::ImaJavniRecordset(fpForma, QStringLiteral("rs0")))
        return false;
    m_forma = fpForma;
    m_rs = rsForme(ima1 ? "rs1" : "rs0");
    // Forgets the starting filter, so setRecordset() has to come after this call for its filter to
    // be remembered.
    m_pocetniFilter = QVariant();
    for (QRadioButton* o : m_opcije)
        o->setVisible(true);
    const QString t = osnovnaTabela(m_rs);
    // The column preselected by default; the tables named below have their own. If the recordset
    // lacks it, Kljuc() takes the first column.
    QString kljuc = QStringLiteral("Artikal");
    if (jePromet(t) || uListi(t, {"URA", "IRA", "TRGKNJIGA"}))
        kljuc = QStringLiteral("Dokument");
    else if (jeNalogBr(t))
        kljuc = QStringLiteral("Nalog");
    if (uListi(t, {"URA", "IRA", "TRGKNJIGA"})) {
        // The VAT books and the trade book are searched by their headers only.
        for (QRadioButton* o : m_opcije)
            o->setVisible(false);
        m_opcije[0]->setChecked(true);
        // For these books izaberi() switches to rs0 and picks the column itself, so the kljuc
        // worked out above is not used.
        izaberi(0);
        return true;
    }
    // m_rs already points to the matching recordset, so filling the columns is enough and
    // izaberi() is not needed.
    m_opcije[ima1 ? 1 : 0]->setChecked(true);
    Kljuc(kljuc);
    return true;
}

void frmTrazenje::Prikaz(QWidget* fpForma)
{
    if (!pripremi(fpForma))
        return;
    exec();
}

// The filter in force now is remembered as the starting one, which ukloniFilter() brings back
// instead of showing all rows. An invalid QVariant means there was none.
void frmTrazenje::setRecordset(Recordset* rs)
{
    m_rs = rs;
    m_pocetniFilter = rs && rs->hasFilter() ? rs->filter() : QVariant();
}

// Fills the list with the searchable columns of m_rs and preselects sKljuc, matched exactly with
// its case. An empty or unknown name selects the first column: with "Artikal" missing, findText()
// gives -1 and index 0 is used.
void frmTrazenje::Kljuc(const QString& sKljuc)
{
    if (!m_rs || !m_rs->isOpen() || !m_rs->supports(vrk::ado::CursorOption::Find)) {
        // Nothing to search: the dialog offers nothing but closing.
        m_panel->setEnabled(false);
        return;
    }
    m_panel->setEnabled(true);
    m_polja->clear();
    for (int i = 0; i < m_rs->fieldCount(); ++i) {
        const vrk::ado::Field f = m_rs->field(i);
        if (vrstaPolja(f.type()) != Vrsta::Drugo)
            m_polja->addItem(f.name());
    }
    if (m_polja->count() == 0)
        return;
    const int i = sKljuc.isEmpty() ? -1 : m_polja->findText(sKljuc, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_polja->setCurrentIndex(i >= 0 ? i : 0);
}

// Switches the search to the header (0), the form's lines (1) or every line of their table (2).
// The all-lines marks are cleared first, because trazi() and traziDalje() take a non-empty
// m_tabelaSvih as that mode.
void frmTrazenje::izaberi(int indeks)
{
    m_tabelaSvih.clear();
    m_veza.clear();
    QString kljuc;
    if (indeks == 0) {
        m_rs = rsForme("rs0");
        kljuc = jePromet(osnovnaTabela(m_rs)) ? QStringLiteral("Nalog") : QStringLiteral("Dokument");
    } else if (indeks == 1) {
        m_rs = rsForme("rs1");
        const QString t = osnovnaTabela(m_rs);
        kljuc = jePromet(t) ? QStringLiteral("Dokument") : jeNalogBr(t) ? QStringLiteral("Nalog") : QStringLiteral("Artikal");
    } else {
        // The form's own recordsets are kept beside m_rs: in this mode the search runs on a
        // separate recordset and these two are moved after it.
        m_rs1 = rsForme("rs1");
        m_rs0 = rsForme("rs0");
        m_tabelaSvih = osnovnaTabela(m_rs1);
        if (jePromet(m_tabelaSvih) || jeNalogBr(m_tabelaSvih)) {
            m_veza = QStringLiteral("NALOG");
            kljuc = jePromet(m_tabelaSvih) ? QStringLiteral("Dokument") : QStringLiteral("Nalog");
        } else {
            // m_veza is read from the line found and looked up under the same name in rs0, so it
            // must exist in both.
            m_veza = m_tabelaSvih == QLatin1String("ROBNOSTAVKE") ? QStringLiteral("PROTOKOL") : QStringLiteral("BROJ");
            kljuc = QStringLiteral("Sifra");
        }
        // Every line of the table, read-only, over the lines' own connection.
        auto svi = std::make_unique<Recordset>();
        vrk::ado::Connection* veza = m_rs1 ? m_rs1->activeConnection() : nullptr;
        if (veza && !m_tabelaSvih.isEmpty() && svi->openTable(m_tabelaSvih, *veza, vrk::ado::LockType::ReadOnly)) {
            // The assignment destroys the recordset of an earlier all-lines search, which m_rs may
            // still point to, so m_rs is set again at once.
            m_sveStavke = std::move(svi);
            m_rs = m_sveStavke.get();
        } else {
            // With m_rs null, the Kljuc() call below disables the panel.
            m_rs = nullptr;
        }
    }
    // The old criterion names a column of the previous recordset. Emptied, it makes filtriraj()
    // search anew before filtering.
    m_kriterijum.clear();
    Kljuc(kljuc);
}

// A blank choice refills the list and takes the first column; the result is still empty when the
// recordset has no searchable one.
QString frmTrazenje::kolona()
{
    if (m_polja->currentText().trimmed().isEmpty())
        Kljuc();
    return m_polja->currentText().trimmed();
}

// The criterion for one column, or an empty string when the column is unknown or the text does not
// fit its type; callers treat that as not found. The caller must make sure m_rs is not null. nacin
// makes a difference for dates and amounts only.
QString frmTrazenje::napraviKriterijum(const QString& kolona, const QString& t, Nacin nacin) const
{
    const vrk::ado::Field f = m_rs->field(kolona);
    if (!f.isValid())
        return {};
    // Brackets keep a column name with spaces in one piece.
    const QString c = QLatin1Char('[') + kolona + QStringLiteral("] ");
    switch (vrstaPolja(f.type())) {
    case Vrsta::Tekst: {
        // A star inside the text is the user's own pattern; otherwise "begins with".
        const bool zvezdica = t.contains(QLatin1Char('*'));
        // So "abc" becomes abc* and "*abc" becomes *abc*, while "a*c" and "*abc*" stay as typed.
        const bool pocinje = t.startsWith(QLatin1Char('*')) && !t.endsWith(QLatin1Char('*'));
        const QString uzorak = !zvezdica || pocinje ? t + QLatin1Char('*') : t;
        return c + QStringLiteral("Like ") + vrk::grid::kriterijumTekst(uzorak);
    }
    case Vrsta::Datum: {
        const QDate d = vrk::grid::procitajDatum(t);
        if (!d.isValid())
            return {};
        // Searching on also accepts later dates: from 5 March it can go on to a row of 6 March,
        // while the first search wants the day itself.
        return c + (nacin == Nacin::Dalje ? QStringLiteral(">= ") : QStringLiteral("= "))
               + vrk::grid::kriterijumDatum(d);
    }
    case Vrsta::Ceo: {
        bool ok = false;
        // The whole text must be a number: "12a" gives no criterion, and "007" is searched as 7.
        const qlonglong n = t.trimmed().toLongLong(&ok);
        return ok ? c + QStringLiteral("= ") + QString::number(n) : QString();
    }
    case Vrsta::Iznos: {
        QString b = t.trimmed();
        b.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double d = b.toDouble(&ok);
        if (!ok)
            return {};
        if (nacin == Nacin::Dalje)
            return c + QStringLiteral("= ") + MojModul::SqlIznos(vrk::Money::fromDouble(d));
        return c + QStringLiteral("= ") + b;
    }
    case Vrsta::Drugo:
        break;
    }
    return c + QStringLiteral("= ") + vrk::grid::kriterijumTekst(t);
}

// After a hit the next step is at hand under the focus; after a miss the text is selected, so
// typing replaces it.
void frmTrazenje::prikaziIshod(bool nadjeno)
{
    m_cmdFindNext->setVisible(nadjeno);
    m_cmdFilter->setVisible(nadjeno);
    if (nadjeno) {
        // Enabled before setFocus(), since a disabled button does not take the focus.
        m_cmdFindNext->setEnabled(true);
        m_cmdFindNext->setFocus();
    } else {
        m_txtFind->setFocus();
        m_txtFind->selectAll();
    }
}

// Moves rs0 to the header of the line m_rs stands on, so it has to run while m_rs is on the hit. A
// text key is quoted and any other is written as a whole number, for instance NALOG = 15.
bool frmTrazenje::pomeriZaglavlje()
{
    // The document of the line found, so that the form shows its lines.
    if (!m_rs0 || m_veza.isEmpty())
        return false;
    const vrk::ado::Field f = m_rs->field(m_veza);
    if (!f.isValid())
        return false;
    const QVariant v = f.value();
    const QString uslov = m_veza + (vrk::ado::isTextDataType(f.type())
                                        ? QStringLiteral(" = ") + vrk::grid::kriterijumTekst(v.toString())
                                        : QStringLiteral(" = ") + QString::number(v.toLongLong()));
    return m_rs0->find(uslov, 0, vrk::ado::SearchDirection::Forward, vrk::ado::FindStart::First);
}

// A new search, from the first row on. On a miss the recordset goes back to the row it was on, or
// to the first row if it had none.
void frmTrazenje::trazi()
{
    if (!m_rs) {
        m_panel->setEnabled(false);
        return;
    }
    const QString t = m_txtFind->text();
    // filtriraj() compares this with the field to see whether the text has changed since the last
    // search.
    m_zadnjiTekst = t;
    if (t.isEmpty())
        return;
    const bool oznake = m_rs->supports(vrk::ado::CursorOption::Bookmark);
    // Taken before the sort below, so that a miss returns to the user's row. 0 stands for no
    // position.
    const vrk::ado::Bookmark bm = oznake && !m_rs->bof() && !m_rs->eof() ? m_rs->bookmark() : 0;
    const QString c = kolona();
    if (m_rs->cursorLocation() != vrk::ado::CursorLocation::Server && m_rs->sort() != c) {
        // Matches come in the order of the column searched.
        m_rs->setSort(QLatin1Char('[') + c + QLatin1Char(']'));
        // A refused sort does not stop the search; it then runs in the order the rows have.
        m_rs->clearError();
    }
    const QString k = napraviKriterijum(c, t, Nacin::Trazi);
    bool nadjeno = false;
    if (!k.isEmpty()) {
        m_kriterijum = k;
        nadjeno = m_rs->find(k, 0, vrk::ado::SearchDirection::Forward, vrk::ado::FindStart::First);
    }
    if (!nadjeno) {
        if (bm)
            m_rs->setBookmark(bm);
        else
            m_rs->moveFirst();
    } else if (!m_tabelaSvih.isEmpty()) {
        // The header moves first: the lines in rs1 have to be those of the right document before
        // the hit is looked for among them.
        pomeriZaglavlje();
        if (m_rs1)
            m_rs1->find(m_kriterijum, 0, vrk::ado::SearchDirection::Forward, vrk::ado::FindStart::First);
    }
    m_rs->clearError();
    prikaziIshod(nadjeno);
}

// Continues after the current row without sorting; in incremental mode each change to a non-empty
// text comes here. A miss restores the row and hides the next and filter buttons.
void frmTrazenje::traziDalje()
{
    if (!m_rs) {
        m_panel->setEnabled(false);
        return;
    }
    const QString t = m_txtFind->text();
    if (t.isEmpty())
        return;
    const vrk::ado::Bookmark bm = !m_rs->bof() && !m_rs->eof() ? m_rs->bookmark() : 0;
    const QString k = napraviKriterijum(kolona(), t, Nacin::Dalje);
    bool nadjeno = false;
    if (!k.isEmpty()) {
        m_kriterijum = k;
        // Skipping one row keeps the current hit from being found again: on row 5 the search
        // starts at row 6. Without a current row it starts at the first and skips none.
        nadjeno = m_rs->find(k, bm ? 1 : 0, vrk::ado::SearchDirection::Forward,
                             bm ? vrk::ado::FindStart::Current : vrk::ado::FindStart::First);
    }
    if (!nadjeno) {
        if (bm)
            m_rs->setBookmark(bm);
        else
            m_rs->moveFirst();
        m_rs->clearError();
        prikaziIshod(false);
        return;
    }
    if (!m_tabelaSvih.isEmpty() && m_rs1) {
        // The next hit is first sought further down the lines the form already shows. If they hold
        // no more, the header moves to the document of the line found and rs1 is searched from its
        // top.
        const bool naRedu = !m_rs1->bof() && !m_rs1->eof();
        if (!m_rs1->find(m_kriterijum, naRedu ? 1 : 0, vrk::ado::SearchDirection::Forward,
                         naRedu ? vrk::ado::FindStart::Current : vrk::ado::FindStart::First)) {
            pomeriZaglavlje();
            m_rs1->find(m_kriterijum, 0, vrk::ado::SearchDirection::Forward, vrk::ado::FindStart::First);
        }
    }
    m_rs->clearError();
}

// Limits the recordset to the rows matching the criterion; with an empty text it removes the
// filter instead.
void frmTrazenje::filtriraj()
{
    if (!m_rs || !m_rs->supports(vrk::ado::CursorOption::Find))
        return;
    if (m_txtFind->text().isEmpty()) {
        ukloniFilter();
        return;
    }
    // A criterion belonging to another text must not be used, so trazi() runs first when the text
    // has changed.
    if (m_kriterijum.isEmpty() || m_txtFind->text() != m_zadnjiTekst)
        trazi();
    // The old filter is cleared before the new one is set. If there is no criterion, or either
    // step is refused, the starting filter is restored.
    if (m_kriterijum.isEmpty() || !m_rs->setFilter(QString()) || !m_rs->setFilter(m_kriterijum))
        ukloniFilter();
}

void frmTrazenje::ukloniFilter()
{
    if (!m_rs)
        return;
    // The starting filter is set again only after the current one has been cleared, and only if
    // there was one.
    if (m_rs->setFilter(QString()) && m_pocetniFilter.isValid())
        m_rs->setFilter(m_pocetniFilter);
    m_rs->clearError();
}

// The dialog's common keys, used for the dialog itself and, through the event filter, for its
// children. True means the key is used up and must not be passed on.
bool frmTrazenje::obradiTaster(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F8:
        if (m_rs)
            m_rs->moveFirst();
        return true;
    case Qt::Key_F9:
        if (m_rs)
            m_rs->moveLast();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        MojModul::PosaljiTab();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

void frmTrazenje::keyPressEvent(QKeyEvent* event)
{
    if (!obradiTaster(event))
        QDialog::keyPressEvent(event);
}

bool frmTrazenje::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (obradiTaster(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == m_txtFind) {
            // Incremental mode hides the find button; the filter follows it.
            m_cmdFind->setVisible(m_cmdFind->isHidden());
            // Read after the toggle, so entering incremental mode hides both buttons and leaving
            // it shows both.
            m_cmdFilter->setVisible(!m_cmdFind->isHidden());
        }
        break;
    case QEvent::MouseButtonRelease:
        // Brings the filter button back without a hit, for instance in incremental mode.
        if (watched == m_txtFind && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            m_cmdFilter->show();
        break;
    case QEvent::MouseButtonPress:
        if (watched == m_cmdFilter && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && m_rs) {
            // Right click removes the filter; with Shift the starting one stays off too.
            const bool shift = static_cast<QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier;
            // These are the steps of ukloniFilter() with the Shift exception added, so a change to
            // one concerns the other.
            if (m_rs->setFilter(QString()) && m_pocetniFilter.isValid() && !shift)
                m_rs->setFilter(m_pocetniFilter);
            m_rs->clearError();
            if (vrk::ado::Connection* c = m_rs->activeConnection())
                c->clearErrors();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmTrazenje::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_txtFind->setFocus();
    // A filter that was already there can be removed through this button, so it is shown before
    // any search has been made.
    if (m_pocetniFilter.isValid())
        m_cmdFilter->show();
}

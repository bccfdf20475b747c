// The asset documents window: the header shown, its lists and its lines.
#include "assets/documents/frmOSDok.h"

#include "assets/documents/OSDokumenti.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "db/NextNumbers.h"
#include "db/PuniListu.h"
#include "db/Vrednosti.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/util/SearchModule.h"
#include "platform/core/VbFormat.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vrk::assets {

namespace {

// Captions by column position, so the order must follow the SELECT list in linijeSql. The query's
// thirteenth column, InvBr, has no caption here because prikaziStavke hides it.
const char* const kKolone[] = {"InvBroj",  "Naziv",      "Nabavna Cijena", "Datum",
                               "Datum Do", "Promena",    "Kol",            "Nabavna Vr.",
                               "Amortizacija", "Nabavna vr. otudjenja", "Broj", "RedBroj"};

// The LEFT JOIN keeps a line whose InvBroj is not found in Osn; its name and price are then null.
// The text ends in the WHERE condition with no ORDER BY, because prikaziStavke appends either a
// sort or further AND conditions to it.
QString linijeSql(int broj)
{
    return QStringLiteral("SELECT OSPromet.InvBroj, Osn.Naziv, Osn.NabCena, OSPromet.Datum, OSPromet.DatumDo, "
                          "OSPromet.Promena, OSPromet.Kolicina, OSPromet.Iznos, OSPromet.OtpisanaVr, "
                          "OSPromet.OtpisanaVr1, OSPromet.Broj, OSPromet.RedBroj, Osn.InvBroj AS InvBr "
                          "FROM OSPromet LEFT JOIN Osn ON OSPromet.InvBroj = Osn.InvBroj WHERE OSPromet.Broj = %1")
        .arg(broj);
}

} // namespace

// Synchronises the window with the current header row. m_broj must be set before prikaziStavke,
// which selects the lines and their totals by it. With no current row the number becomes 0 and the
// rest is left as it was.
void frmOSDok::pomerenRed()
{
    if (!naRedu()) {
        m_broj = 0;
        return;
    }
    m_broj = MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")));
    prikaziStavke();
    const QString partner = MojModul::NzTekst(m_rs0->value(QStringLiteral("Partner"))).trimmed();
    m_lblPartner->clear();
    if (!partner.isEmpty())
        if (master::Partner* p = master::napraviCPartner()) {
            p->setPartner(partner);
            m_lblPartner->setText(p->NazivPartnera());
        }
    const QVariant promena = m_rs0->value(QStringLiteral("Promena"));
    // A header without a type counts as type 1. A negative type is kept in m_vrsta but selects
    // nothing in the list.
    m_vrsta = promena.isNull() ? 1 : promena.toInt();
    if (m_vrsta >= 0) {
        const int i = m_cboDok->findData(m_vrsta);
        if (i >= 0) {
            m_cboDok->setCurrentIndex(i);
            // Called directly so that the choice is applied even if the list already stood at
            // index i and its selection did not change.
            izborVrste(i);
        }
    }
}

// Rebuilds the lines for m_broj from a new recordset. The grid lets go of the model and the model
// is destroyed before the recordset is replaced, because the model works on a plain pointer to
// that recordset.
void frmOSDok::prikaziStavke()
{
    m_grdStavke->setModel(nullptr);
    m_model1.reset();
    m_rs1 = std::make_unique<ado::Recordset>();
    m_rs1->setUpdateResync(15);
    const QString sql = linijeSql(m_broj);
    if (!m_rs1->open(sql + QStringLiteral(" ORDER BY OSPromet.RedBroj"), *m_con, ado::CursorType::Static,
                     ado::LockType::Optimistic)) {
        PrikaziZbirove();
        return;
    }
    // The rows come from a join, so OSPromet is named as the table that edits go to; name and
    // price belong to Osn and are locked below.
    m_rs1->setUniqueTable(QStringLiteral("OSPromet"));
    // Re-reads a single row by its key. The two parameters stand for Broj and RedBroj, which
    // together identify a line.
    m_rs1->setResyncCommand(sql + QStringLiteral(" AND OSPromet.Broj = ? AND OSPromet.RedBroj = ?"));
    m_model1 = std::make_unique<ado::RecordsetModel>(m_rs1.get());
    m_grdStavke->setModel(m_model1.get());
    for (int i = 0; i < 12 && i < m_grdStavke->columnCount(); ++i)
        m_grdStavke->column(i)->setCaption(QLatin1String(kKolone[i]));
    for (int i : {1, 2})
        m_grdStavke->column(i)->setLocked(true);
    for (int i : {2, 7, 8, 9})
        m_grdStavke->column(i)->setNumberFormat(QStringLiteral("0.00"));
    if (DataGridColumn* c = m_grdStavke->column(QStringLiteral("InvBr")))
        c->setVisible(false);
    // Lines can be added, changed or deleted only in the navigator's lines mode and while the
    // header's Knjizeno is not set. This is evaluated on each load, so the lines must be loaded
    // again for a change in either to take effect.
    const bool linije = m_nav->formMode() == RecordNavigator::LinesMode
                        && !MojModul::NzDaNe(m_rs0->value(QStringLiteral("Knjizeno")));
    m_grdStavke->setAllowAddNew(linije);
    m_grdStavke->setAllowUpdate(linije);
    m_grdStavke->setAllowDelete(linije);
    PrikaziZbirove();
}

// Totals are summed by the database, not from the grid, so an edit not yet saved is not counted.
// If the query cannot be run, the footers show the initial amounts.
void frmOSDok::PrikaziZbirove()
{
    Money izn, amo, otdj;
    const QVariantList sume = [this] {
        QVariantList r;
        if (!m_con)
            return r;
        ado::Recordset rs;
        if (rs.open(QStringLiteral("SELECT SUM(Iznos), SUM(OtpisanaVr), SUM(OtpisanaVr1) FROM OSPromet WHERE Broj = ?"),
                    *m_con, ado::CursorType::Static, ado::LockType::ReadOnly, {m_broj})
            && !rs.eof())
            r = {rs.value(0), rs.value(1), rs.value(2)};
        return r;
    }();
    if (sume.size() == 3) {
        izn = MojModul::ZaokruziIznos(sume[0], 2);
        amo = MojModul::ZaokruziIznos(sume[1], 2);
        otdj = MojModul::ZaokruziIznos(sume[2], 2);
    }
    // Without a loaded model the grid may lack the three amount columns, 7 to 9, whose footers are
    // set below.
    if (m_grdStavke->columnCount() < 10)
        return;
    m_grdStavke->column(7)->setFooterText(VbFormat::money(izn, QStringLiteral("0.00")));
    m_grdStavke->column(8)->setFooterText(VbFormat::money(amo, QStringLiteral("0.00")));
    m_grdStavke->column(9)->setFooterText(VbFormat::money(otdj, QStringLiteral("0.00")));
}

QString frmOSDok::SledeciBrojDokumenta(int promena)
{
    // The namespace must be written out: inside the class the bare name finds this one-argument
    // member and hides the free function.
    return assets::SledeciBrojDokumenta(*m_con, promena);
}

void frmOSDok::izborVrste(int indeks)
{
    if (indeks < 0)
        return;
    m_vrsta = m_cboDok->itemData(indeks).toInt();
    // Outside entry mode only m_vrsta follows the list, so browsing through documents does not
    // write to the header.
    if (m_nav->formMode() != RecordNavigator::EntryMode || !naRedu())
        return;
    m_rs0->setValue(QStringLiteral("Promena"), m_vrsta);
    // Only a header being added gets a new number, since the number depends on the type chosen. An
    // existing document keeps its own when its type is changed.
    if (m_rs0->editMode() == ado::EditMode::Add) {
        m_txtZagl[1]->setText(SledeciBrojDokumenta(m_vrsta));
        m_nav->writeControl(m_txtZagl[1]);
    }
}

void frmOSDok::izborIzListe(QComboBox* lista, int polje)
{
    if (!naRedu() || m_nav->formMode() != RecordNavigator::EntryMode || lista->currentIndex() < 0)
        return;
    const QString tekst = lista->currentText();
    const int razmak = tekst.indexOf(u' ');
    // The code is the part before the first space: "03 Magacin" has the space at 2, left(3) gives
    // "03 " and trimming leaves "03". Text without a space is taken whole.
    const QString sifra = (razmak < 0 ? tekst : tekst.left(razmak + 1)).trimmed();
    m_txtZagl[polje]->setText(sifra);
    m_nav->writeControl(m_txtZagl[polje]);
}

void frmOSDok::trazi(QComboBox* lista, const QString& tekst)
{
    const QString t = tekst.trimmed();
    // The added space makes the whole code match: "03 " does not fit an entry starting with "031
    // ". An empty field clears the selection.
    lista->setCurrentIndex(t.isEmpty() ? -1 : SearchModule::TraziUListi(lista, t + u' ', -1, false));
}

void frmOSDok::poljePromenjeno(int indeks)
{
    // The flag is set while PuniLokacije or PuniListeObjekata fills a list; reacting to a field
    // then would start another fill inside the first.
    if (m_puniListu)
        return;
    const QString tekst = m_txtZagl[indeks]->text();
    switch (indeks) {
    case 2:
        trazi(m_cboObjekat, tekst);
        // Locations depend on the object, so a new object in field 2 refills the list belonging to
        // field 3, just as field 7 does for field 8.
        PuniLokacije(tekst, false);
        break;
    case 3:
        trazi(m_cboLokacija, tekst);
        break;
    case 7:
        trazi(m_cboUObjekat, tekst);
        PuniLokacije(tekst, true);
        break;
    case 8:
        trazi(m_cboULokacija, tekst);
        break;
    default:
        break;
    }
}

void frmOSDok::PuniLokacije(const QString& sObjekat, bool bCiljna)
{
    if (!m_con)
        return;
    if (m_rsLok->isOpen()) {
        QString s = sObjekat.trimmed();
        // Quotes are doubled to keep the filter text valid: O'1 becomes Objekat = 'O''1'.
        s.replace(u'\'', QStringLiteral("''"));
        // One recordset serves both location lists, so the filter left by the previous call is
        // replaced each time.
        m_rsLok->clearFilter();
        m_rsLok->setFilter(QStringLiteral("Objekat = '") + s + u'\'');
    } else if (!m_rsLok->open(QStringLiteral("SELECT Objekat, Lokacija, Naziv FROM OsLokacije ORDER BY Objekat, Lokacija"),
                              *m_con)) {
        return;
    }
    QComboBox* lista = bCiljna ? m_cboULokacija : m_cboLokacija;
    m_puniListu = true;
    MojModul::PuniListu(lista, QStringLiteral("Lokacija"), m_rsLok.get(), 0,
                        {QStringLiteral("Lokacija"), QStringLiteral("Naziv")});
    m_puniListu = false;
    // Refilling loses the selection, so it is looked up again from the code in the header field, 8
    // for the target list and 3 for the source.
    trazi(lista, m_txtZagl[bCiljna ? 8 : 3]->text());
}

void frmOSDok::PuniListeObjekata()
{
    if (!m_con)
        return;
    m_puniListu = true;
    if (m_rsLok->open(QStringLiteral("SELECT Objekat, Lokacija, Naziv FROM OsLokacije ORDER BY Objekat, Lokacija"),
                      *m_con))
        for (QComboBox* c : {m_cboLokacija, m_cboULokacija})
            MojModul::PuniListu(c, QStringLiteral("Lokacija"), m_rsLok.get(), 0,
                                {QStringLiteral("Lokacija"), QStringLiteral("Naziv")});
    if (m_rsObj->open(QStringLiteral("SELECT Objekat, Naziv FROM Objekat ORDER BY Objekat"), *m_con))
        for (QComboBox* c : {m_cboObjekat, m_cboUObjekat})
            MojModul::PuniListu(c, QStringLiteral("Objekat"), m_rsObj.get(), 0,
                                {QStringLiteral("Objekat"), QStringLiteral("Naziv")});
    // Filling may leave an entry selected; the lists start with none, and this is done before the
    // flag is dropped.
    for (QComboBox* c : {m_cboLokacija, m_cboULokacija, m_cboObjekat, m_cboUObjekat})
        c->setCurrentIndex(-1);
    m_puniListu = false;
}

// Completes a line as soon as one of its columns is edited. Only null fields are filled, so values
// already present in an existing line are not overwritten.
void frmOSDok::kolonaIzmenjena(int)
{
    if (!m_rs1->isOpen() || m_rs1->bof() || m_rs1->eof())
        return;
    auto prazno = [this](const char* k) { return m_rs1->value(QLatin1String(k)).isNull(); };
    if (prazno("Broj"))
        m_rs1->setValue(QStringLiteral("Broj"), m_broj);
    if (prazno("RedBroj"))
        m_rs1->setValue(QStringLiteral("RedBroj"), MojModul::DajSledeciRedBroj(*m_con, QStringLiteral("OSPromet"), m_broj));
    if (prazno("Promena"))
        m_rs1->setValue(QStringLiteral("Promena"), m_vrsta);
    // A line takes the date of its header unless one was entered.
    if (prazno("Datum") && naRedu())
        m_rs1->setValue(QStringLiteral("Datum"), m_rs0->value(QStringLiteral("Datum")));
    // The three amounts that PrikaziZbirove sums are stored as a default Money value instead of
    // null.
    for (const char* k : {"Iznos", "OtpisanaVr", "OtpisanaVr1"})
        if (prazno(k))
            m_rs1->setValue(QLatin1String(k), QVariant::fromValue(Money()));
}

void frmOSDok::porukaGrida(int poruka)
{
    if (poruka == 11)
        PrikaziSifarnikOS();
    else if (poruka == 27)
        OtkaziIzmenuStavke();
}

void frmOSDok::PrikaziSifarnikOS()
{
    // A look-up only: the user types the number found.
    app::otvoriFormu(QStringLiteral("frmOSSifarnik"), {QString()});
}

// Drops the cell being edited in the grid first, then the pending change of the row in the
// recordset. The recordset is touched only when it stands on a row with an edit in progress; an
// error from the cancel is cleared so that it does not linger.
void frmOSDok::OtkaziIzmenuStavke()
{
    m_grdStavke->cancelEdit();
    if (m_rs1->isOpen() && m_rs1->recordCount() > 0 && !m_rs1->bof() && !m_rs1->eof()
        && m_rs1->editMode() != ado::EditMode::None) {
        if (!m_rs1->cancelUpdate())
            m_rs1->clearError();
    }
}

} // namespace vrk::assets

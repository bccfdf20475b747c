/*
 * Shows one stock document of a work order, its material requisition or its product receipt, and
 * lets the number, date and quantities be changed. Prikaz finds the order, citajDokumente its
 * document and citajStavke the lines, and then the window runs modally until done calls sacuvaj.
 * m_trebovanje, fixed at construction, selects the texts, fields and queries throughout.
 * m_protokol identifies the document, with 0 meaning that there is none. The loaded number, date
 * and quantities are kept beside the edited ones, so only differences are written.
 */
#include "production/forms/frmRNalogDokumenti.h"

#include "db/ErrorReport.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "production/engine/IzmenaDokumentaNaloga.h"
#include "production/engine/KnjizenjeNaloga.h"
#include "production/engine/ProizvodnjaTabele.h"
#include "production/forms/PozivProcedure.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::production {

// Builds one layout for both documents. The object name chosen here is also the place that
// citajDokumente and sacuvaj give when they report an error.
frmRNalogDokumenti::frmRNalogDokumenti(bool trebovanje, QWidget* parent) : QDialog(parent), m_trebovanje(trebovanje)
{
    setObjectName(trebovanje ? QStringLiteral("frmRNalogTrebovanje") : QStringLiteral("frmRNalogPrijem"));
    setWindowTitle(trebovanje ? QStringLiteral("Trebovanje materijala") : QStringLiteral("Primopredajnica gotovih proizvoda"));
    setModal(true);
    auto* g = new QGridLayout;
    // Puts the label in row red and the box in the row under it: red 2 fills rows 2 and 3, so the
    // two buttons in row 3 stand level with the document's boxes.
    const auto polje = [&](QLineEdit*& t, const char* ime, const QString& natpis, int red, int kolona) {
        t = new QLineEdit(this);
        t->setObjectName(QLatin1String(ime));
        g->addWidget(new QLabel(natpis, this), red, kolona);
        g->addWidget(t, red + 1, kolona);
    };
    polje(txtRNalog, "txtRNalog", QStringLiteral("Radni nalog:"), 0, 0);
    polje(txtDatumRNalo, "txtDatumRNalo", QStringLiteral("Datum R.naloga:"), 0, 1);
    polje(txtDokument, "txtDokument", trebovanje ? QStringLiteral("Broj Trebovanja") : QStringLiteral("Broj Primopredajnice"),
          2, 0);
    polje(txtDatum, "txtDatum", trebovanje ? QStringLiteral("Datum trebovanja") : QStringLiteral("Datum"), 2, 1);
    // The order's own number and date only tell which order this is; sacuvaj never reads them
    // back.
    txtRNalog->setReadOnly(true);
    txtDatumRNalo->setReadOnly(true);
    cmdUpis = new QPushButton(QStringLiteral("&Upis"), this);
    cmdUpis->setObjectName(QStringLiteral("cmdUpis"));
    cmdStampa = new QPushButton(QStringLiteral("Štam&pa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    for (QPushButton* b : {cmdUpis, cmdStampa})
        b->setAutoDefault(false);
    g->addWidget(cmdUpis, 3, 2);
    g->addWidget(cmdStampa, 3, 3);

    grdStavke = new DataGrid(this);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    // The field names chosen here and for column 3 must be the ones citajStavke appends to the
    // recordset: Norma and Izlaz for a requisition, Naruceno and Ulaz for a receipt.
    const QString kolicina = trebovanje ? QStringLiteral("Izlaz") : QStringLiteral("Ulaz");
    grdStavke->addColumn(trebovanje ? QStringLiteral("Sifra") : QStringLiteral("Šifra Proizvoda"), QStringLiteral("Sifra"));
    grdStavke->addColumn(QStringLiteral("Naziv"), QStringLiteral("Naziv"));
    grdStavke->addColumn(QStringLiteral("Jm"), QStringLiteral("Jm"));
    grdStavke->addColumn(trebovanje ? QStringLiteral("Trebovano") : QStringLiteral("Naručeno"),
                         trebovanje ? QStringLiteral("Norma") : QStringLiteral("Naruceno"));
    grdStavke->addColumn(QStringLiteral("Izdato"), kolicina);
    // Only the issued or received quantity is the document's own: the rest
    // comes from the items and the order.
    for (int i = 0; i < 4; ++i)
        grdStavke->column(i)->setLocked(true);
    grdStavke->column(3)->setNumberFormat(QStringLiteral("#,##0.000"));
    grdStavke->column(4)->setNumberFormat(QStringLiteral("#,##0.000"));
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowDelete(false);
    grdStavke->setAllowUpdate(true);

    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(grdStavke, 1);
    // Goes through done like the close box, so saving has a single path.
    connect(cmdUpis, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(cmdStampa, &QPushButton::clicked, this, &frmRNalogDokumenti::Stampa);
    resize(720, 480);
    MojModul::EnterKaoTab(this);
}

// The model is a member and is destroyed before the child widgets are, so the grid has to let go
// of it first.
frmRNalogDokumenti::~frmRNalogDokumenti()
{
    grdStavke->setModel(nullptr);
}

// Takes the order's Broj, while its documents are found by the RNalog text read here. It returns
// without showing the window when there is no connection or no such order, when a read or the
// procedure fails, or when a receipt does not exist yet. Otherwise it returns after the window is
// closed.
void frmRNalogDokumenti::Prikaz(qint32 mvBroj)
{
    m_con = db::runState().conBaza;
    if (!m_con)
        return;
    ado::Connection& con = *m_con;
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT RNalog, Datum FROM RNalog WHERE Broj = ?"), {mvBroj}) || !q.next()) {
        con.clearErrors();
        showMessage(QStringLiteral("Radni nalog ne postoji"), MsgInformation);
        return;
    }
    m_nalog = MojModul::NzTekst(q.value(0)).trimmed();
    const QDate datum = MojModul::NzDatum(q.value(1));
    // The result is released before further statements run on the same connection.
    q.finish();
    txtRNalog->setText(m_nalog);
    txtDatumRNalo->setText(datum.isValid() ? MojModul::FormatDatum(datum) : QString());
    if (!citajDokumente(con))
        return;
    // A requisition is made the first time it is asked for. At the next opening citajDokumente
    // finds it, m_protokol is no longer 0 and the procedure is not run again.
    if (m_trebovanje && m_protokol == 0) {
        if (!pokreniProceduru(con, QStringLiteral("RNalogTrebovanjeKreiraj"), QStringLiteral("RNalogTrebovanjeKreiraj"),
                              {{QStringLiteral("@RNalog"), int(ado::DataType::VarWChar), m_nalog, 15}})) {
            showMessage(QStringLiteral("Trebovanja nisu kreirana zbog greske u proceduri kreiranja"), MsgCritical);
            return;
        }
        // Read again to pick up the number, date and m_protokol of the document the procedure has
        // just made; the lines are loaded by that m_protokol.
        if (!citajDokumente(con))
            return;
    }
    // The receipt is made by the order's posting, at the value of what was
    // issued and spent: before it there is nothing to show or to write, and
    // an empty window would pass for a receipt of nothing.
    if (!m_trebovanje && m_protokol == 0) {
        showMessage(QStringLiteral("Radni nalog %1 još nema primopredajnicu gotovih proizvoda: ona nastaje knjiženjem "
                                   "naloga, kada se proizvod zaduži u magacin gotovih proizvoda po ceni koštanja. "
                                   "Proknjižite nalog u prozoru \"Radni nalog\" (Proizvodnja, dugme \"Knjiži\"), pa "
                                   "ovde otvorite njegovu primopredajnicu.")
                        .arg(m_nalog),
                    MsgInformation, windowTitle());
        return;
    }
    napraviPogledeNaloga(con);
    citajStavke(con);
    grdStavke->setFocus();
    exec();
}

// The first document of the order of this window's type.
bool frmRNalogDokumenti::citajDokumente(ado::Connection& con)
{
    QSqlQuery q;
    // A failed query returns false, while an order without a document returns true with m_protokol
    // 0. Prikaz needs the difference, because it makes a requisition only in the second case.
    if (!con.select(q, QStringLiteral("SELECT Protokol, Dokument, Datum FROM Robno WHERE Promena = ? AND RNalog = ? "
                                      "ORDER BY Protokol"),
                    {m_trebovanje ? kTrebovanje : kPrijemnica, m_nalog})) {
        MojModul::PrijaviGresku(objectName(), -1, con.lastErrorText(), true, true, &con);
        con.clearErrors();
        return false;
    }
    // Cleared before the row is read, so a second call that finds nothing does not keep the former
    // document. m_dokument and m_datum then hold the stored values that sacuvaj compares the boxes
    // with.
    m_protokol = 0;
    m_dokument.clear();
    m_datum = QDate();
    if (q.next()) {
        m_protokol = MojModul::NzCeo(q.value(0));
        m_dokument = MojModul::NzTekst(q.value(1)).trimmed();
        m_datum = MojModul::NzDatum(q.value(2));
    }
    txtDokument->setText(m_dokument);
    txtDatum->setText(m_datum.isValid() ? MojModul::FormatDatum(m_datum) : QString());
    return true;
}

// The lines are held in memory: the changes are written together, with
// the stock and the journal lines, when the window is left.
void frmRNalogDokumenti::citajStavke(ado::Connection& con)
{
    // The first six fields are appended in the order of the SELECT below, because the rows are
    // copied by index from 0 to 5. A field added to one must be added to the other at the same
    // place.
    auto rs = std::make_unique<ado::Recordset>();
    rs->appendField(QStringLiteral("RedBroj"), int(ado::DataType::Integer));
    rs->appendField(QStringLiteral("Sifra"), int(ado::DataType::Integer));
    rs->appendField(QStringLiteral("Naziv"), int(ado::DataType::VarWChar), 100);
    rs->appendField(QStringLiteral("Jm"), int(ado::DataType::VarWChar), 10);
    const QString trazeno = m_trebovanje ? QStringLiteral("Norma") : QStringLiteral("Naruceno");
    const QString kolicina = m_trebovanje ? QStringLiteral("Izlaz") : QStringLiteral("Ulaz");
    rs->appendField(trazeno, int(ado::DataType::Double));
    rs->appendField(kolicina, int(ado::DataType::Double));
    rs->appendField(QStringLiteral("Izvorno"), int(ado::DataType::Double));
    rs->open();
    QSqlQuery q;
    if (m_protokol != 0
        && con.select(q, QStringLiteral("SELECT RedBroj, Sifra, Naziv, Jm, %1, %2 FROM %3 WHERE Broj = ? ORDER BY RedBroj")
                             .arg(trazeno, kolicina,
                                  m_trebovanje ? QStringLiteral("RNalogTrebovanja") : QStringLiteral("RNalogPrimke")),
                      {m_protokol})) {
        while (q.next()) {
            rs->addNew();
            for (int i = 0; i < 6; ++i)
                rs->setValue(i, q.value(i));
            // Izvorno keeps the quantity as it was read and has no column in the grid. If 12.5 is
            // changed to 13, the quantity field holds 13 and Izvorno still 12.5, which is how
            // sacuvaj recognises the line.
            rs->setValue(QStringLiteral("Izvorno"), q.value(5));
            (void)rs->update();  // a row held in memory only
        }
    }
    // A failed read leaves the grid empty and the window usable.
    con.clearErrors();
    // Adding rows leaves the last one current, so the grid is started at the first.
    if (rs->recordCount() > 0)
        rs->moveFirst();
    // The old model is detached and destroyed before the recordset it points to is replaced.
    grdStavke->setModel(nullptr);
    m_model.reset();
    m_rs = std::move(rs);
    m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
    grdStavke->setModel(m_model.get());
}

// Collects what differs from the loaded document and writes it in one call. It returns true when
// there is nothing to write, and false only when the write fails.
bool frmRNalogDokumenti::sacuvaj()
{
    if (!m_con || m_protokol == 0)
        return true;
    QList<IzmenaStavke> izmene;
    if (m_rs && m_rs->isOpen()) {
        const QString kolicina = m_trebovanje ? QStringLiteral("Izlaz") : QStringLiteral("Ulaz");
        // The lines are walked on a clone, which has a position of its own, so the grid's current
        // row does not move.
        const std::unique_ptr<ado::Recordset> kopija = m_rs->clone();
        for (kopija->moveFirst(); !kopija->eof(); kopija->moveNext()) {
            const Money nova = MojModul::ZaokruziIznos(kopija->value(kolicina), 4);
            // Both sides are rounded to four decimals before they are compared: 10 against
            // 10.00001 is no change, 10 against 10.5 adds one entry. The entry carries the line's
            // RedBroj and the new quantity, not the difference.
            if (nova != MojModul::ZaokruziIznos(kopija->value(QStringLiteral("Izvorno")), 4))
                izmene << IzmenaStavke{MojModul::NzCeo(kopija->value(QStringLiteral("RedBroj"))), nova};
        }
    }
    const QString dokument = txtDokument->text().trimmed();
    const QDate unet = MojModul::NzDatum(txtDatum->text());
    // An empty or unreadable date leaves the document with its stored one and does not stop the
    // saving.
    const QDate datum = unet.isValid() ? unet : m_datum;
    if (izmene.isEmpty() && dokument == m_dokument && datum == m_datum)
        return true;
    if (!IzmeniDokumentNaloga(*m_con, m_protokol, dokument, datum, izmene)) {
        MojModul::PrijaviGresku(objectName(), -1, m_con->lastErrorText(), true, true, m_con);
        m_con->clearErrors();
        return false;
    }
    // The written number and date become the ones a later comparison starts from.
    m_dokument = dokument;
    m_datum = datum;
    return true;
}

// "&Upis" and the close box both save; a failure is told and the window
// closes, its changes not written.
void frmRNalogDokumenti::done(int r)
{
    // sacuvaj reads the quantities from m_rs and not from a cell's editor, so the focus is moved
    // to the grid before it runs.
    if (grdStavke->model())
        grdStavke->setFocus();
    sacuvaj();
    QDialog::done(r);
}

void frmRNalogDokumenti::Stampa()
{
    auto* f = new reports::frmIzvestaji;
    // The report is given the document's number and no recordset: for m_protokol 57 the filter is
    // "Broj = 57". In these two sources Broj is the document's Protokol, as in citajStavke, and
    // not the order's Broj.
    f->Prikaz(m_trebovanje ? QStringLiteral("RNalogTrebovanja") : QStringLiteral("RNalogPrimke"), nullptr,
              QStringLiteral("Broj = %1").arg(m_protokol), QStringLiteral("Proizvodnja.xml"), false, true, 0);
    f->otpusti();
}

} // namespace vrk::production

// The costing picker and the receipt record opened through it.
#include "costing/dialogs/frmIzborKalk.h"

#include "core/registry/Forme.h"
#include "costing/engine/StampaKalkulacije.h"
#include "costing/engine/ZapisnikKalkulacije.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::costing {

// Builds the controls, connects them and loads the list last, when the grid and both option
// buttons exist. Without a connection of its own it uses that of the running program.
frmIzborKalk::frmIzborKalk(QWidget* parent, ado::Connection* con) : QDialog(parent), m_con(con)
{
    setObjectName(QStringLiteral("frmIzborKalk"));
    setWindowTitle(QStringLiteral("Izbor kalkulacija"));
    setModal(true);
    if (!m_con)
        m_con = db::runState().conBaza;

    auto* l = new QVBoxLayout(this);
    auto* Frame1 = new QGroupBox(QStringLiteral("Unesite broj kalkulacije"), this);
    auto* fl = new QHBoxLayout(Frame1);
    Option1[0] = new QRadioButton(QStringLiteral("&Maloprodajna"), Frame1);
    Option1[1] = new QRadioButton(QStringLiteral("&Veleprodajna"), Frame1);
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        fl->addWidget(Option1[i]);
    }
    Option1[0]->setChecked(true);
    txtKalk = new QLineEdit(Frame1);
    txtKalk->setObjectName(QStringLiteral("txtKalk"));
    fl->addWidget(txtKalk);
    lblKalk = new QLabel(Frame1);
    lblKalk->setObjectName(QStringLiteral("lblKalk"));
    fl->addWidget(lblKalk);
    l->addWidget(Frame1);

    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    grid->addColumn(QStringLiteral("Dokument"), QStringLiteral("Dokument"));
    grid->addColumn(QStringLiteral("Datum"), QStringLiteral("Datum"));
    grid->addColumn(QStringLiteral("Dobavljac"), QStringLiteral("NazivFirme"));
    l->addWidget(grid);

    OKButton = new QPushButton(QStringLiteral("Prihvati"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Odustani"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    dugmad->addWidget(OKButton);
    dugmad->addWidget(CancelButton);
    l->addLayout(dugmad);

    connect(OKButton, &QPushButton::clicked, this, &frmIzborKalk::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmIzborKalk::CancelButton_Click);
    // clicked comes from the user and not from setChecked(), so the choice preset above does not
    // load the list a second time.
    for (int i = 0; i < 2; ++i)
        connect(Option1[i], &QRadioButton::clicked, this, &frmIzborKalk::UcitajKalkulacije);
    connect(txtKalk, &QLineEdit::textChanged, this, &frmIzborKalk::txtKalk_Change);
    connect(grid, &DataGrid::rowColChanged, this, &frmIzborKalk::tekuciRed);

    UcitajKalkulacije();
}

frmIzborKalk::~frmIzborKalk()
{
    // The grid is a child widget and outlives the members of this class. It must let go of the
    // model before m_model and the recordset are destroyed.
    grid->setModel(nullptr);
}

void frmIzborKalk::UcitajKalkulacije()
{
    // The old list is taken down from the outside in: first the grid drops the model, then the
    // model goes, and then the recordset it reads is closed.
    grid->setModel(nullptr);
    m_model.reset();
    if (rsKalkulacije)
        rsKalkulacije->close();
    rsKalkulacije = std::make_unique<ado::Recordset>();
    QString sql;
    if (Option1[0]->isChecked()) {
        jeVP = false;
        // Dokument has to stay the first column, as tekuciRed() and txtKalk_Change() read it by
        // position 0. The left join keeps costings whose partner is not found.
        sql = QStringLiteral(
            "Select KalkMP0.Dokument, KalkMP0.Datum, Partneri.NazivFirme, KalkMp0.Broj from KalkMP0 left Join "
            "Partneri On KalkMP0.Partner = Partneri.Partner Where KalkMp0.Promena = 105 Order By KalkMp0.Dokument");
    } else {
        jeVP = true;
        sql = QStringLiteral(
            "Select Kalk0.Dokument, Kalk0.Datum, Partneri.NazivFirme, Kalk0.Broj from Kalk0 left Join Partneri On "
            "Kalk0.Partner = Partneri.Partner  Where Kalk0.Promena = 125 Order By Kalk0.Dokument");
    }
    if (!m_con || !rsKalkulacije->open(sql, *m_con, ado::CursorType::Static, ado::LockType::ReadOnly)) {
        if (m_con)
            m_con->clearErrors();
        // With no recordset left, naRedu() answers false, so "Prihvati" then gives 0. The grid
        // already stands without a model.
        rsKalkulacije.reset();
        MojModul::PrikaziPoruku(QStringLiteral("Greška kod otvaranja kalkulacija"), MsgInformation);
        return;
    }
    // The model holds a plain pointer to the recordset, which must therefore live longer than the
    // model.
    m_model = std::make_unique<ado::RecordsetModel>(rsKalkulacije.get());
    grid->setModel(m_model.get());
    tekuciRed();
}

// A row stands current: neither before the first nor after the last.
static bool naRedu(const ado::Recordset* rs)
{
    return rs && rs->isOpen() && rs->recordCount() > 0 && !rs->bof() && !rs->eof();
}

void frmIzborKalk::tekuciRed()
{
    // Without a current row the label keeps the text it had.
    if (naRedu(rsKalkulacije.get()))
        lblKalk->setText(MojModul::NzTekst(rsKalkulacije->value(0)));
}

void frmIzborKalk::txtKalk_Change()
{
    ado::Recordset* rs = rsKalkulacije.get();
    // Cleared first, so that text without a match also empties the label at the end.
    sIzabraniDokument.clear();
    if (rs && rs->isOpen()) {
        const QString trazi = txtKalk->text();
        if (trazi.isEmpty()) {
            // With nothing typed the choice goes back to the first row.
            rs->moveFirst();
        } else {
            // Compared as text, not as a criterion: an apostrophe or a
            // wildcard typed here is an ordinary character.
            qint64 nadjen = -1;
            const qint64 n = rs->recordCount();
            // Row numbers start at 0 here and the search stops at the first document that begins
            // with the typed text. As the list is sorted by document, "12" stops at "12" before it
            // reaches "120".
            for (qint64 i = 0; i < n && nadjen < 0; ++i)
                if (MojModul::NzTekst(rs->valueAt(i, 0)).startsWith(trazi))
                    nadjen = i;
            if (nadjen >= 0)
                rs->setAbsolutePosition(nadjen + 1);
            else if (n > 0) {
                rs->moveLast();
                rs->moveNext();  // past the last: nothing chosen
            }
        }
        if (naRedu(rs)) {
            sIzabraniDokument = MojModul::NzTekst(rs->value(QStringLiteral("Dokument")));
            // This number is provisional. OKButton_Click() reads the row again, and cancelling or
            // closing sets it to 0.
            lIzabraniBroj = MojModul::NzCeo(rs->value(QStringLiteral("Broj")));
        }
    }
    lblKalk->setText(sIzabraniDokument);
}

void frmIzborKalk::OKButton_Click()
{
    sIzabraniDokument.clear();
    lIzabraniBroj = 0;
    // The row is read at the moment of the click, so one picked in the grid counts as much as one
    // found by typing.
    if (naRedu(rsKalkulacije.get())) {
        sIzabraniDokument = MojModul::NzTekst(rsKalkulacije->value(QStringLiteral("Dokument")));
        lIzabraniBroj = MojModul::NzCeo(rsKalkulacije->value(QStringLiteral("Broj")));
    }
    accept();
}

void frmIzborKalk::CancelButton_Click()
{
    sIzabraniDokument.clear();
    lIzabraniBroj = 0;
    reject();
}

void frmIzborKalk::closeEvent(QCloseEvent* e)
{
    // The close box answers as "Odustani": a number found by typing is not
    // taken without "Prihvati".
    sIzabraniDokument.clear();
    lIzabraniBroj = 0;
    QDialog::closeEvent(e);
}

void frmIzborKalk::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        // Handled here and not passed on, because QDialog would press its default button on Enter.
        MojModul::PosaljiTab();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // QDialog's own Escape would only call reject() and leave a number found by typing to be
        // returned by Prikaz().
        CancelButton_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

qint32 frmIzborKalk::Prikaz()
{
    // The result of exec() is not looked at: the number is the whole answer, so every way of
    // closing must set it.
    exec();
    return lIzabraniBroj;
}

bool frmIzborKalk::ZapisnikKalk(ado::Connection* con)
{
    if (!con)
        con = db::runState().conBaza;
    if (!con)
        return false;
    qint32 broj = 0;
    bool vp = false;
    {
        // The block ends the picker, with its open recordset, before the record dialog starts.
        // That is why jeVP is copied out here.
        frmIzborKalk izbor(nullptr, con);
        broj = izbor.Prikaz();
        vp = izbor.jeVP;
    }
    if (broj == 0)
        return false;
    const QString kalkulacija = vp ? QStringLiteral("Kalk") : QStringLiteral("KalkMP");
    // The record form is known by name alone: it gets the number as text and the kind of costing,
    // and answers through its properties Kreirano and Redovi.
    const app::Ishod ishod =
        app::pokusajFormu(QStringLiteral("frmZapisnik.Prikaz"), {QString::number(broj), kalkulacija}, true);
    if (ishod.nijeRegistrovano) {
        MojModul::PrikaziPoruku(QStringLiteral("Opcija trenutno nije dostupna"), MsgInformation);
        return false;
    }
    // QPointer turns null if the form is already gone, and deleting null does nothing. Both
    // properties have to be read before the delete.
    QPointer<QObject> forma = ishod.forma;
    const bool kreirano = forma && forma->property("Kreirano").toBool();
    const QVariantList vraceno = forma ? forma->property("Redovi").toList() : QVariantList();
    delete forma.data();
    if (!kreirano)
        return false;
    const QList<RedZapisnika> redovi = redoviZapisnika(vraceno);
    // The name gets a Z at its end: "KalkZ" for wholesale, "KalkMPZ" for retail. A negative result
    // is a failure, 0 means nothing written.
    const int upisano = UpisiZapisnik(*con, kalkulacija + u'Z', broj, redovi);
    if (upisano < 0) {
        // The text is fetched before clearErrors(), which would drop it.
        const QString opis = con->lastErrorText();
        con->clearErrors();
        MojModul::PrijaviGresku(QStringLiteral("frmZapisnik.ZapisnikKalk"), -1,
                                QStringLiteral("Zapisnik o prijemu robe nije upisan.\n") + opis, true, true);
        return false;
    }
    // The question is asked only when something was written, and the record is printed only on
    // yes.
    if (upisano > 0
        && MojModul::PrikaziPoruku(QStringLiteral("Kreiran je zapisnik o prijemu robe. Da li želite štampu zapisnika?"),
                                   MsgYesNo, QStringLiteral("Zapisnik"))
               == MsgYes)
        StampajZapisnik(*con, kalkulacija, broj);
    return upisano > 0;
}

void frmIzborKalk::StampajZapisnik(ado::Connection& con, const QString& kalkulacija, qint32 broj)
{
    // Override cursors stack, so this one needs the restore at the end; a return added in between
    // would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* w = new reports::frmIzvestaji;
    // The recordset has the report window as its parent and is not deleted here.
    auto* rs = new ado::Recordset(w);
    if (rs->open(upitZapisnika(kalkulacija, broj), con))
        w->Prikaz(QStringLiteral("ZapisnikPrijema"), rs, QString(), QStringLiteral("Robno.xml"), false, false, 0);
    else
        MojModul::PrijaviGresku(QStringLiteral("frmZapisnik.ZapisnikKalk"), -1, rs->lastError().description, true,
                                true, &con);
    w->otpusti();
    QApplication::restoreOverrideCursor();
}

void frmIzborKalk::registruj()
{
    app::registrujFormu(QStringLiteral("frmIzborKalk"), [](const QVariantList&, bool) {
        auto* d = new frmIzborKalk;
        const qint32 broj = d->Prikaz();
        // The answer is set as properties on the form, so that a caller can read it without
        // knowing this class.
        d->setProperty("Broj", broj);
        d->setProperty("jeVP", d->jeVP);
        // Deletion waits for the event loop, so the returned form can still be read right after
        // the call but must not be kept.
        d->deleteLater();
        app::Ishod i;
        i.forma = d;
        return i;
    });
    app::registrujFormu(QStringLiteral("frmZapisnik.ZapisnikKalk"), [](const QVariantList&, bool) {
        // The result is not passed on: a cancelled pick answers ok() too.
        ZapisnikKalk();
        return app::Ishod::ok();
    });
}

} // namespace vrk::costing

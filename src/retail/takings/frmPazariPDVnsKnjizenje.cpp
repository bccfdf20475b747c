// The register's posting frame: what it proposes when it opens, the
// settings it keeps between postings, and the posting of the range into a
// journal order and the book of issued invoices.
#include "retail/takings/frmPazariPDVns.h"

#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "retail/takings/KnjizenjePazara.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::retail {

namespace {

const QString kKonta = QStringLiteral("Konta");
const QString kPazari = QStringLiteral("Pazari");
const QString kVrstaNaloga = QStringLiteral("VrstaNalogaPazar");

QString kljucOpcije(int i)
{
    return QStringLiteral("Opcija%1").arg(i);
}

// Options 0 and 5 are on until the user says otherwise.
bool procitajOpciju(int i)
{
    const QString podrazumevana = i == 0 || i == 5 ? QStringLiteral("-1") : QStringLiteral("0");
    QString t = MojModul::IniVrednost(QStringLiteral("GET"), kPazari, kljucOpcije(i), podrazumevana).trimmed();
    if (t.isEmpty())
        t = podrazumevana;
    bool broj = false;
    const double v = t.toDouble(&broj);
    if (broj)
        return v != 0;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return podrazumevana != QLatin1String("0");
}

bool klijentskaVarijanta()
{
    const app::Opcije& o = app::opcije();
    return o.OpcijaSorvinaj || o.OpcijaUstar;
}

} // namespace

void frmPazariPDVns::PrikaziKnjizenje(bool prikazi)
{
    m_grid->setEnabled(!prikazi);
    m_fraKnjizi->setVisible(prikazi);
    m_fraKnjizi->setEnabled(prikazi);
    m_frame1->setVisible(!prikazi);
    m_frame1->setEnabled(!prikazi);
}

void frmPazariPDVns::PripremiKnjizenje()
{
    PrikaziKnjizenje(true);
    // Without a whole range in the list's boxes the range is the list's
    // first and last day; an empty list leaves the boxes as they are.
    if (m_txtDatum[0]->text().trimmed().isEmpty() || m_txtDatum[1]->text().trimmed().isEmpty()) {
        const int d = rs0 && rs0->isOpen() ? rs0->fields().indexOf(QStringLiteral("Datum")) : -1;
        if (d >= 0 && rs0->recordCount() > 0) {
            m_txtDatum[0]->setText(MojModul::FormatDatum(rs0->valueAt(0, d)));
            m_txtDatum[1]->setText(MojModul::FormatDatum(rs0->valueAt(rs0->recordCount() - 1, d)));
            m_grid->moveFirst();
        }
    }
    m_txtDatum1[0]->setText(m_txtDatum[0]->text());
    m_txtDatum1[1]->setText(m_txtDatum[1]->text());

    const bool varijanta = klijentskaVarijanta();
    if (varijanta) {
        m_txtDatum1[2]->setText(m_txtDatum[1]->text());
    } else {
        const auto od = MojModul::ProcitajUnetiDatum(m_txtDatum[0]->text().trimmed());
        m_txtDatum1[2]->setText(od ? MojModul::FormatDatum(QDate(od->year(), od->month(), od->daysInMonth()))
                                   : QString());
    }
    for (int i = 0; i < 2; ++i) {
        m_txtDatum1[size_t(i)]->setVisible(!varijanta);
        m_lblDatum1[size_t(i)]->setVisible(!varijanta);
    }
    m_check1->setVisible(!varijanta);
    const bool prelazni = !varijanta || app::prava().PravoSuperuser;
    m_txtNalog[1]->setVisible(prelazni);
    m_lblNalog[1]->setVisible(prelazni);

    m_txtNalog[2]->setText(MojModul::IniVrednost(QStringLiteral("GET"), kKonta, kVrstaNaloga));
    m_txtNalog[1]->setText(MojModul::IniVrednost(QStringLiteral("GET"), kKonta, kPazari));
    for (int i = 0; i < 6; ++i)
        m_chkOpcijeKnj[size_t(i)]->setChecked(procitajOpciju(i));

    m_txtDatum1[varijanta ? 2 : 0]->setFocus();
    const auto datum = MojModul::ProcitajUnetiDatum(m_txtDatum1[2]->text().trimmed());
    m_txtNalog[0]->setText(m_txtNalog[2]->text() + (datum ? datum->toString(QStringLiteral("MMdd")) : QString()));
}

void frmPazariPDVns::KnjiziPazare()
{
    // The choices are kept first, also for a posting that then fails; an
    // empty kind or account keeps what is stored.
    const auto upisi = [](const QString& sekcija, const QString& kljuc, const QString& vrednost) {
        if (!vrednost.isEmpty())
            MojModul::IniVrednost(QStringLiteral("WRITE"), sekcija, kljuc, vrednost);
    };
    upisi(kKonta, kVrstaNaloga, m_txtNalog[2]->text());
    upisi(kKonta, kPazari, m_txtNalog[1]->text());
    for (int i = 0; i < 6; ++i)
        upisi(kPazari, kljucOpcije(i),
              m_chkOpcijeKnj[size_t(i)]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));

    ado::Connection* con = db::runState().conBaza;
    if (!con) {
        MojModul::PrikaziPoruku(KnjizenjePazara::porukaNeuspeha(QStringLiteral("baza podataka nije trenutno dostupna.")),
                                MsgCritical);
        return;
    }
    PodaciKnjizenjaPazara p = podaciIzPodesavanja();
    p.nalog = m_txtNalog[0]->text();
    p.prelazniKonto = m_txtNalog[1]->text();
    p.vrsta = m_txtNalog[2]->text();
    p.od = m_txtDatum1[0]->text();
    p.doDatuma = m_txtDatum1[1]->text();
    p.datumNaloga = m_txtDatum1[2]->text();
    for (int i = 0; i < 6; ++i)
        p.opcije[size_t(i)] = m_chkOpcijeKnj[size_t(i)]->isChecked();

    // The list is let go while the posting holds the database, and read
    // again after it with the keys it gave.
    const QString upit = rs0 ? rs0->source() : QString();
    if (m_grid->isRowChanged())
        m_grid->commitRow();
    if (rs0) {
        odvezi();
        rs0->close();
    }
    KnjizenjePazara k(*con);
    const bool ok = k.KnjiziPazare(p);
    // Days whose parts do not add up are told once nothing waits on the database.
    for (const QString& dan : k.neispravniDani())
        MojModul::PrikaziPoruku(dan, MsgOkOnly);
    if (ok && !k.preskoceniDani().isEmpty())
        MojModul::PrikaziPoruku(KnjizenjePazara::porukaOPreskocenim(k.preskoceniDani()), MsgInformation);
    if (ok && !k.sveOdbijeno())
        MojModul::PrikaziPoruku(KnjizenjePazara::porukaUspeha(*con, p.nalog.trimmed()), MsgInformation);
    else if (!ok)
        MojModul::PrikaziPoruku(KnjizenjePazara::porukaNeuspeha(k.greska()), MsgCritical);
    con->clearErrors();
    if (!upit.isEmpty() && otvoriListu(upit)) {
        vezi();
        SaberiPazare();
    }
}

void frmPazariPDVns::cmdKontir_Click(int index)
{
    if (index == 0)
        KnjiziPazare();
    PrikaziKnjizenje(false);
    m_btnUnos->setFocus();
}

} // namespace vrk::retail

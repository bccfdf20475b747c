// The header list of the editor's type and the header choices that depend
// on it: payment kinds, the input-VAT book combos, the sending location's
// proposed number and purchase prices with tax.
#include "costing/documents/frmKalkMp.h"

#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/StrukturaKalkulacija.h"
#include "db/DocumentNumbers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/PuniListu.h"
#include "db/RunState.h"
#include "db/StrukturaBaze.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "master/partners/Partner.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vrk::costing {

namespace {

const QString kGreskaPristupa = QStringLiteral("Greska u pristupu podacima");

} // namespace

// False means a message was already shown or the user refused the change of structure; true means
// rs0 is open and the navigator stands on it. A caller that wants its former costing back has to
// find it again by Broj, as the posting does.
bool frmKalkMp::OtvoriKalkulacije()
{
    const QString T = Tabela0;
    if (!conn1)
        conn1 = std::make_unique<ado::Connection>();
    auto greskaPristupa = [this] {
        MojModul::PrikaziPoruku(kGreskaPristupa, 0);
        if (conn1)
            conn1->clearErrors();
        return false;
    };
    // A connection that still works is kept, so the configured database is opened only when
    // ensureOpen fails.
    if (!conn1->ensureOpen() && !conn1->open(db::runState().KonekcijaBaze))
        return greskaPristupa();
    // The engine only borrows the connection; conn1 stays its owner and has to outlive this use.
    if (cKalk)
        cKalk->conKalk = conn1.get();

    // The VAT closing date is read only when locking is switched on. With no row for the year, or
    // a failed read, the date already held in the options stays.
    if (app::opcije().Zakljucaj && db::runState().conBaza) {
        ado::Recordset period;
        if (period.open(QStringLiteral("SELECT PdvDatumDo FROM Period WHERE Godina = ?"), *db::runState().conBaza,
                        ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {app::appState().Godina.toInt()})
            && !period.eof())
            app::opcije().PdvDatumDo = period.value(0).toDate();
    }

    // The lines of the costing shown and the list are read again.
    Navigator->setRecordset(nullptr);
    // The order matters: a grid lets go of its model before the model is destroyed, and the models
    // go before the recordsets they read are closed.
    grid->setModel(nullptr);
    m_modelLista.reset();
    grdStavke->setModel(nullptr);
    m_modelStavke.reset();
    if (rs1 && rs1->isOpen())
        rs1->close();
    // rs1 is a plain pointer, so this frees nothing. Null tells the other methods that no lines
    // are loaded.
    rs1 = nullptr;
    if (rs0) {
        // Without this, closing would still reach rs0_MoveComplete, and the connect further down
        // would add a second handler at each reading of the list. The object itself is reused.
        rs0->disconnect(this);
        rs0->close();
    } else {
        rs0 = std::make_unique<ado::Recordset>();
    }

    const QString godina = app::appState().Godina;
    // A year that is not a number converts to 0 and so takes this branch too.
    if (godina.toInt() <= 2012) {
        db::StrukturaBaze s(*conn1, godina);
        if (s.Robno2013() || s.Odgovor() == 6)
            s.Kalkulacije();
    }

    // Older header tables get the columns the editor writes before the list
    // is read, so the list carries them at once.
    if (!dopuniZaglavlje())
        return false;

    const QString filter =
        MojModul::LokalniIniVrednost(QStringLiteral("GET"), T, QStringLiteral("Filter")).trimmed();

    // The left join keeps costings whose partner is not in Partneri. The text ends in its Where
    // clause on purpose: the opening adds the order to it, while the resync command adds one more
    // condition. For KalkMP the header table named here is KalkMP0.
    const QString osnova = QStringLiteral("Select %1.*, Partneri.Partner as PPartner, Partneri.NazivFirme, "
                                          "Partneri.PIB, %3 AS RegBroj FROM %1 LEFT JOIN Partneri On "
                                          "%1.Partner = Partneri.Partner Where Promena = %2")
                               .arg(T + QLatin1Char('0'))
                               .arg(lPromena)
                               .arg(master::pdvBrojKolona(QStringLiteral("Partneri")));
    // After a save the row is read back, so the partner's joined columns follow a changed partner.
    rs0->setUpdateResync(ado::ResyncAll);
    if (!rs0->open(osnova + QStringLiteral(" Order by Dokument"), *conn1, ado::CursorType::Static,
                   ado::LockType::Optimistic)) {
        const ado::AdoErrors& e = conn1->errors();
        // Both codes are handled as a missing table, and the wording then depends on whether the
        // wholesale table Kalk was asked for. Other failures show the connection's first error, or
        // the recordset's own when the connection holds none.
        const QString stanje = e.isEmpty() ? QString() : e.first().sqlState;
        QString tekst;
        if (stanje == QLatin1String("3078") || stanje == QLatin1String("42S02"))
            tekst = T.compare(QLatin1String("Kalk"), Qt::CaseInsensitive) == 0
                        ? QStringLiteral("Kalkulacija na veliko nije dostupna u aktivnoj bazi podataka, pozovite VRK da "
                                         "Vam omoguci ovu opciju ako Vam je potrebna")
                        : QStringLiteral("Tabela Kalkulacija nije pravilno otvorena ili nije instalirana");
        else
            tekst = QStringLiteral("Greška kod otvaranja kalkulacije ") + QString::number(rs0->lastError().number)
                    + QLatin1Char(' ') + (e.isEmpty() ? rs0->lastError().description : e.first().description);
        MojModul::PrikaziPoruku(tekst, 0);
        conn1->clearErrors();
        return false;
    }
    // The rows come from a join, so ADO has to be told which one table takes the changes; Partneri
    // is only read.
    rs0->setUniqueTable(T + QLatin1Char('0'));
    // Reads a single row again by its Broj, which fills the question mark.
    rs0->setResyncCommand(osnova + QStringLiteral(" and %1.Broj = ? ").arg(T + QLatin1Char('0')));
    // Connected only after the opening, so the opening itself does not run the handler.
    connect(rs0.get(), &ado::Recordset::moveComplete, this, [this](int razlog) { rs0_MoveComplete(razlog); });

    // Both an empty setting and NE mean no filter. Otherwise the text is put in the box first,
    // because PostaviFilter takes no argument.
    if (!filter.isEmpty() && filter.compare(QLatin1String("NE"), Qt::CaseInsensitive) != 0) {
        txtObj0->setText(filter);
        PostaviFilter();
    }

    // Filled once per window; reading the list again must not add the same kinds twice.
    if (cboPlacanje->count() == 0) {
        ado::Recordset placanje;
        if (placanje.open(QStringLiteral("Select * From Placanje Order by Placanje"), *conn1)) {
            if (placanje.recordCount() == 0) {
                placanje.close();
                const char* vrste[4] = {"Račun", "Gotovina", "Kartica", "Kredit"};
                // An empty table gets its four kinds together or not at all: the first failed
                // insert stops the loop and skips the commit. The keys follow the array, so Račun
                // is 1 and Kredit is 4.
                ado::Transaction t(*conn1);
                bool uredu = t.isActive();
                for (int i = 0; uredu && i < 4; ++i)
                    uredu = conn1->execute(QStringLiteral("INSERT INTO Placanje (Placanje, VrstaPlacanja) values (?, ?)"),
                                           {i + 1, QString::fromUtf8(vrste[i])});
                // The list reads what the table holds either way.
                if (uredu)
                    (void)t.commit();
                placanje.open(QStringLiteral("Select * From Placanje Order by Placanje"), *conn1);
            }
            MojModul::PuniListu(cboPlacanje, QStringLiteral("Placanje"), &placanje, 1,
                                {QStringLiteral("VrstaPlacanja")});
        }
    }

    if (rs0->recordCount() == 0)
        bSpreman = true;

    // The header's dates (the costing's, its due date, the invoice's) are
    // shown in the program's date format, as the boxes write them.
    for (int i : {1, 2, 5})
        txtZagl[i]->setProperty("DataFormat", app::opcije().FormatDatuma);
    Navigator->setActive(true);
    // Attached only now, when the move handler, the filter and the payment kinds are in place for
    // the row it shows.
    Navigator->setRecordset(rs0.get());
    Navigator->setKeyColumn(QStringLiteral("Dokument"));
    if (rs0->recordCount() > 0)
        Navigator->setFormMode(RecordNavigator::BrowseMode);

    // True stays when the probe cannot be opened, and that failure does not fail the opening of
    // the list. The probe is after the columns of the line table, not its rows.
    bPostojiNaziv = true;
    ado::Recordset proba;
    if (proba.open(QStringLiteral("select * from %1 where broj = -11").arg(T), *conn1))
        bPostojiNaziv = MojModul::PostojiPolje(&proba, QStringLiteral("Naziv"));
    return true;
}

// Needs an open conn1 and an existing cKalk. False stops the opening of the list: the user refused
// a change or the change failed. It also sets the engine's structure flags from the year.
bool frmKalkMp::dopuniZaglavlje()
{
    // The year is compared as text, which orders four-digit years correctly. An empty year sorts
    // before them all and counts as 2005 or earlier.
    const QString godina = app::appState().Godina;
    const QStringList kolone = db::catalogColumns(*conn1, Tabela0 + QLatin1Char('0'));
    if (kolone.isEmpty())
        return true;  // the list's own opening reports the missing table
    auto postoji = [&kolone](const char* k) { return MojModul::PostojiPolje(kolone, QLatin1String(k)); };

    bool pdv2 = false, pdv3 = false;
    // Both questions come before any change, so a refusal of either leaves the tables as they
    // were. For 2025 with neither rate column present, the user is asked twice; for 2024 only the
    // second question can appear.
    if (godina > QLatin1String("2024") && !postoji("StopaPDV3")) {
        if (MojModul::PrikaziPoruku(QStringLiteral("Izmena strukture baze podataka za uvodjenje nove stope pdv-a od "
                                                   "1.1.2025. Da li ste spremni za izmenu?"),
                                    4 + 32, QStringLiteral("Kalkulacije"))
            != 6)
            return false;
        pdv3 = true;
    }
    if (godina > QLatin1String("2005") && !postoji("StopaPDV2")) {
        if (MojModul::PrikaziPoruku(
                QStringLiteral("Izmena strukture baze podataka za uvodjenje nove stope pdv-a od 1.1.2006. Ako radite u "
                               "mreži zamolite kolege da izađu iz kalkulacija da bi se uradila izmena strukture tabela "
                               "kalkulacija. Da li ste spremni za izmenu"),
                4 + 32, QStringLiteral("Kalkulacije"))
            != 6)
            return false;
        pdv2 = true;
    }
    // Operater, Opis and SysDatum are added without a question; only the VAT rates need the user's
    // consent.
    const bool nedostaje = !postoji("Operater") || !postoji("Opis") || !postoji("SysDatum") || pdv2 || pdv3;
    if (nedostaje) {
        QString greska;
        if (!DopuniZaglavljaKalkulacija(*conn1, pdv2, pdv3, &greska)) {
            MojModul::PrijaviGresku(QStringLiteral("DodajPoljeOpis"), -1, greska, true, true, conn1.get());
            return false;
        }
    }

    if (godina > QLatin1String("2024"))
        cKalk->bStruktura25 = true;
    // Up to 2005 the labels and boxes of the later VAT rate are hidden and the engine works
    // without it.
    if (godina <= QLatin1String("2005")) {
        cKalk->bStruktura06 = false;
        for (int i : {6, 7, 8, 9})
            lblPDV[i]->hide();
        for (int i = 14; i <= 17; ++i)
            txtZagl[i]->hide();
    } else {
        cKalk->bStruktura06 = true;
    }
    return true;
}

// Acts only while a new transfer, type 110 or 130, is being entered, so leaving the field on an
// existing costing cannot replace its invoice number.
void frmKalkMp::cboObjekat1_LostFocus()
{
    if (!rs0 || rs0->bof() || rs0->eof())
        return;
    if (Navigator->formMode() != RecordNavigator::EntryMode || txtObjekat1->text().isEmpty())
        return;
    if (lPromena != 110 && lPromena != 130)
        return;
    // Only the number's box is shown again: showing the whole row would put
    // back what the boxes typed since hold (the location among them), and
    // the save then writes the row as it stood before they were typed.
    postaviPolje(QStringLiteral("U_Objekat"), txtObjekat1->text());
    // The call needs both variables, but only the number it returns is used here.
    bool upis = false;
    qint32 broj = 0;
    postaviPolje(QStringLiteral("BrFakture"),
                 MojModul::DajBrojDokumenta(lPromena, txtObjekat1->text(), *conn1, upis, broj, rs0.get(), false));
}

// Index 0 is the TipkPDV choice with box 8, index 1 is TipuPDV with box 9; any other index is
// ignored.
void frmKalkMp::cboPdv_Validate(int index)
{
    if (!rs0 || rs0->bof() || rs0->eof() || index < 0 || index > 1)
        return;
    QLineEdit* box = txtZagl[index == 0 ? 8 : 9];
    // Empty or non-numeric text reads as 0 and so equals the first choice. An equal choice returns
    // early, so merely passing through the field does not change the row.
    const int uBoxu = box->text().trimmed().toInt();
    if (uBoxu == cboPdv[index]->currentIndex())
        return;
    // Row and box are set together, so the next comparison against the box finds them equal.
    rs0->setValue(index == 0 ? QStringLiteral("TipkPDV") : QStringLiteral("TipuPDV"), cboPdv[index]->currentIndex());
    box->setText(QString::number(cboPdv[index]->currentIndex()));
}

void frmKalkMp::chkNabCeneFazno_Click()
{
    // Only the engine's flag changes here; the header row is not touched.
    if (cKalk)
        cKalk->bNabCeneAlkohol = chkNabCeneFazno->isChecked();
}

} // namespace vrk::costing

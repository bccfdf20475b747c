// The item form's handling of the navigator's actions: what a new or copied
// item contains, the clean-ups before a save, the counters after a new
// item's save, the purchase-price lock of a change, and which controls are
// usable while an item is entered.
#include "master/items/frmArtikli.h"

#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "db/RunState.h"
#include "master/items/ArtikliPodaci.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace vrk::master {

namespace {

// Parses the trimmed text as a number and rounds it to a whole one, so " 125 " gives 125 and
// "12.6" gives 13. Empty or non-numeric text such as "A12" returns false and leaves *broj
// untouched, so callers must test the result before using it.
bool brojcanaSifra(const QString& tekst, qint64* broj)
{
    const QString t = tekst.trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || t.isEmpty())
        return false;
    *broj = qRound64(d);
    return true;
}

} // namespace

// Guards reads of the current row: it fails for a missing or closed recordset, an empty one, and a
// position before the first or after the last row.
bool frmArtikli::naRedu() const
{
    return rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof();
}

// Writes one column of the current row and silently skips a column the recordset lacks. That lets
// the code here fill optional columns without asking first.
void frmArtikli::postavi(const QString& kolona, const QVariant& vrednost)
{
    if (rs0 && rs0->field(kolona).isValid())
        rs0->setValue(kolona, vrednost);
}

void frmArtikli::Navigator_BeforeAction(int akcija)
{
    if (!rs0)
        return;
    if (akcija == RecordNavigator::AddNew) {
        // The row to copy has to be captured before the navigator adds the new one, because
        // afterwards the current row is the empty new item. Values, names and types go into three
        // parallel lists that popuniKopiju reads by the same index.
        if (chkKopi->isChecked() && naRedu()) {
            aKopijaReda.clear();
            m_kopijaKolone.clear();
            m_kopijaTipovi.clear();
            for (int i = 0; i < rs0->fieldCount(); ++i) {
                aKopijaReda << rs0->value(i);
                m_kopijaKolone << rs0->field(i).name();
                m_kopijaTipovi << rs0->field(i).type();
            }
        }
        return;
    }
    if (akcija == RecordNavigator::Edit) {
        // Remembers the Sifra the change started from, for the comparison made at Save; 0 stands
        // for no known number.
        lSifraPreIzmene = naRedu() ? rs0->value(QStringLiteral("Sifra")).toInt() : 0;
        return;
    }
    if (akcija != RecordNavigator::Save) {
        lSifraPreIzmene = 0;
        return;
    }
    if (!naRedu())
        return;
    // A save clicked straight from the barcode box leaves it without a move
    // of the focus: the box's check runs here, as leaving it would, and a
    // code it refuses is not saved.
    if (QLineEdit* barkod = txt(QStringLiteral("txtBarkod")); barkod && barkod->hasFocus() && !txtBarkod_Validate()) {
        Navigator->cancelAction();
        barkod->setFocus();
        return;
    }
    // An emptied barcode box is stored as null, not as an empty string.
    if (txt(QStringLiteral("txtBarkod"))->text().isEmpty())
        postavi(QStringLiteral("Barkod"), QVariant());
    // Only a value that really contains a line break is rewritten, so the other columns are not
    // touched by the save.
    for (const char* kolona : {"NazivArtikla", "SifraKodDobavljaca", "NazivKasa"}) {
        const QVariant v = rs0->value(QLatin1String(kolona));
        if (!v.isNull() && v.toString().contains(u'\n'))
            postavi(QLatin1String(kolona), artikli::bezPrelomaRedova(v.toString()));
    }
    const QString kod = txt(QStringLiteral("txtSifra"))->text();
    qint64 broj = 0;
    // With iSifarnik set, a numeric code also becomes the Sifra: a new item with lSifraPreIzmene 0
    // and code "125" gets 125. A change that began on Sifra 125 and still holds 125 keeps it, even
    // if the code box now reads "130".
    if (iSifarnik != 0 && brojcanaSifra(kod, &broj)) {
        const qint32 sifra = rs0->value(QStringLiteral("Sifra")).toInt();
        if (!(lSifraPreIzmene != 0 && lSifraPreIzmene == sifra))
            postavi(QStringLiteral("Sifra"), broj);
    }
    // An item left without a code gets its Sifra padded with zeros to DuzinaSifre: 42 at length 6
    // becomes "000042". A number longer than that is not cut.
    if (iSifarnik == 0 && rs0->isNull(QStringLiteral("Artikal")) && kod.isEmpty()) {
        const int duzina = app::konfiguracija().DuzinaSifre;
        postavi(QStringLiteral("Artikal"),
                QStringLiteral("%1").arg(rs0->value(QStringLiteral("Sifra")).toLongLong(), duzina, 10, QLatin1Char('0')));
    }
}

void frmArtikli::Navigator_AfterAction(int akcija)
{
    switch (akcija) {
    case RecordNavigator::Save: {
        // The counters must move before bNoviArtikal is cleared below, since that flag alone tells
        // a new item's save from a changed item's.
        if (bNoviArtikal)
            upisiBrojace();
        bIzmenjeno = true;
        bNoviArtikal = false;
        break;
    }
    case RecordNavigator::AddNew:
        bNoviArtikal = true;
        if (chkKopi->isChecked() && !aKopijaReda.isEmpty())
            popuniKopiju();
        else
            postaviNovi();
        // The defaults or copied values were written straight into the row, so the boxes are
        // filled from it only now, once it is complete.
        Navigator->showCurrentRow();
        rs0_MoveComplete();
        break;
    case RecordNavigator::Edit:
        bNoviArtikal = false;
        m_nabavneZakljucane = !app::prava().PravoPromenaNabCeneVP;
        break;
    case RecordNavigator::Delete:
        bIzmenjeno = true;
        break;
    case RecordNavigator::Print:
        StampajSifarnik();
        break;
    case RecordNavigator::Cancel:
        bNoviArtikal = false;
        break;
    default:
        break;
    }
    // Runs after the row has been shown, because showing it reopens the purchase-price boxes.
    zakljucajNabavne();
    osveziStanjeKontrola();
}

// The navigator opens every bound box for entry each time it shows a row;
// the lock that the last change set holds over it, also for a new item.
void frmArtikli::zakljucajNabavne()
{
    const bool unos = Navigator && Navigator->formMode() == RecordNavigator::EntryMode;
    for (int i : {1, 2, 13}) {
        QLineEdit* e = txt(QStringLiteral("txtCena_%1").arg(i));
        // Read-only is only ever switched on here; making the boxes writable again is left to the
        // navigator. The focus policy below is set both ways.
        if (m_nabavneZakljucane && unos)
            e->setReadOnly(true);
        e->setFocusPolicy(m_nabavneZakljucane ? Qt::NoFocus : Qt::StrongFocus);
    }
}

void frmArtikli::postaviNovi()
{
    // A free id is looked up only when the Sifra neither comes from the typed code (iSifarnik set)
    // nor is numbered automatically.
    if (iSifarnik == 0 && !bSifraAutoBroj && m_con)
        postavi(QStringLiteral("Sifra"), artikli::sledeciSlobodanId(*m_con));
    postavi(QStringLiteral("Tarifa"), sTarifaNovog);
    postavi(QStringLiteral("Jm"), QStringLiteral("KOM"));
    postavi(QStringLiteral("NazivArtikla"), QStringLiteral("."));
    postavi(QStringLiteral("Artikal"), QStringLiteral("0"));
    postavi(QStringLiteral("Dobavljac"), sDobavljacNovog);
    postavi(QStringLiteral("Tip"), 0);
    postavi(QStringLiteral("Grupa"), lGrupaNovog);
    postavi(QStringLiteral("Kategorija"), lKategorijaNovog);
    if (bImaStatus)
        postavi(QStringLiteral("Status"), 1);
    // isHidden is true only for a control hidden itself, so one that merely sits on a page not
    // being shown still gets its default.
    if (!cboHladnjenje->isHidden())
        postavi(QStringLiteral("HladId"), 0);
    if (!txt(QStringLiteral("txtPodgrupa"))->isHidden())
        postavi(QStringLiteral("Podgrupa"), QStringLiteral("01"));
}

void frmArtikli::popuniKopiju()
{
    for (int i = 0; i < aKopijaReda.size(); ++i)
        if (artikli::kopiraSeKolona(m_kopijaKolone.value(i), m_kopijaTipovi.value(i)))
            postavi(m_kopijaKolone.value(i), aKopijaReda.at(i));
    // The copy must not keep the source's id. With iSifarnik set it starts at 0 and
    // Navigator_BeforeAction fills it from a numeric code at Save; otherwise it takes the next
    // free one.
    if (iSifarnik != 0)
        postavi(QStringLiteral("Sifra"), 0);
    else if (!bSifraAutoBroj && m_con)
        postavi(QStringLiteral("Sifra"), artikli::sledeciSlobodanId(*m_con));
    if (bImaStatus)
        postavi(QStringLiteral("Status"), 1);
}

// The category's counter and the table counter move together; a clash
// with another workstation's save is reported as the navigator's errors are.
void frmArtikli::upisiBrojace()
{
    if (!m_con || !naRedu())
        return;
    const QString artikal = rs0->value(QStringLiteral("Artikal")).toString();
    qint64 broj = 0;
    // The table counter stays still when ids are automatic or the id came from the code: with
    // iSifarnik set, "125" gives false and "A12" gives true.
    const bool tabela = !bSifraAutoBroj && !(iSifarnik != 0 && brojcanaSifra(txt(QStringLiteral("txtSifra"))->text(), &broj));
    // The code proposal leaves the category list on the category it used;
    // otherwise the counter of the item's own category moves.
    int kategorija = -1;
    if (rsKategorije && rsKategorije->isOpen()) {
        const QVariant k = rs0->value(QStringLiteral("Kategorija"));
        if (!rsKategorije->bof() && !rsKategorije->eof() && rsKategorije->value(QStringLiteral("Nivo")).toInt() == 4)
            kategorija = rsKategorije->value(QStringLiteral("Kategorija")).toInt();
        // The item's own category wins if the list has it at Nivo 4. With the list on 12 and the
        // item in 15, 15 is used when found, otherwise 12 stays; -1 remains when neither applies.
        if (!k.isNull() && k.toInt() != kategorija) {
            for (qint64 i = 0; i < rsKategorije->recordCount(); ++i)
                if (rsKategorije->valueAt(i, rsKategorije->field(QStringLiteral("Kategorija")).index()).toInt() == k.toInt()
                    && rsKategorije->valueAt(i, rsKategorije->field(QStringLiteral("Nivo")).index()).toInt() == 4) {
                    kategorija = k.toInt();
                    break;
                }
        }
    }
    QString kod, opis;
    // By now the item itself is saved, so a failure here is only reported. An empty error code is
    // passed as "1" because Navigator_Error ignores empty and "0".
    if (!artikli::upisiBrojace(*m_con, kategorija, artikal, tabela, &kod, &opis)) {
        Navigator_Error(kod.isEmpty() ? QStringLiteral("1") : kod, opis);
        return;
    }
    // Rereads the categories so that the next proposal does not work from the old counters.
    if (rsKategorije && rsKategorije->isOpen())
        rsKategorije->requery();
}

void frmArtikli::Navigator_Error(const QString& kod, const QString& opis)
{
    if (kod.isEmpty() || kod == QLatin1String("0"))
        return;
    MojModul::PrikaziPoruku(QStringLiteral("Greska izazvana konfliktom u podacima") + kod + u'\n' + opis, MsgCritical);
}

// Page tabs, the copy and gap boxes and the side buttons work only while browsing, so the page
// cannot be switched through the tabs during entry.
void frmArtikli::osveziStanjeKontrola()
{
    const bool pregled = Navigator && Navigator->formMode() == RecordNavigator::BrowseMode;
    tbsOpcije->setEnabled(pregled);
    chkKopi->setEnabled(pregled);
    chkRupa->setEnabled(pregled);
    for (QPushButton* b : {cmdExtra, cmdStanje})
        if (!b->isHidden())
            b->setEnabled(pregled);
}

} // namespace vrk::master

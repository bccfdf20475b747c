// The goods recapitulation's pick lists (document types, groups,
// categories, payment kinds), the partner lists behind the name label, the
// two-way link of the document-type box and its list, and the print.
#include "goods/reports/frmRobnoRek.h"

#include "db/PuniListu.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vrk::goods {

namespace {

// Fills the window's pick lists, keeps typed codes and list items in step, and describes the
// filter for the print. The reads go through one helper, which returns null when there is no
// connection or the query fails and clears the connection's errors, so callers need only test the
// pointer. The supplier and customer lists are read once by OtvoriPartnere and then searched in
// memory on each change of a partner box. Prikaz relies on the null partner lists and the empty
// payment list to notice a failed opening.
std::unique_ptr<ado::Recordset> procitaj(const QString& sql, const QVariantList& p = {})
{
    ado::Connection* con = db::runState().conBaza;
    auto rs = std::make_unique<ado::Recordset>();
    if (!con || !rs->open(sql, *con, ado::CursorType::Static, ado::LockType::ReadOnly, p)) {
        if (con)
            con->clearErrors();
        return nullptr;
    }
    return rs;
}

// The item for "all" goes in after the read and at index 0, so it is there even when the query
// fails. Filter depends on that position, taking only an index above 0 as a real choice.
void napuni(QComboBox* c, const QString& sql, const QVariantList& p, const QString& kljuc, const QStringList& polja,
            const QString& sve, qint32 kljucSve)
{
    c->clear();
    if (auto rs = procitaj(sql, p))
        MojModul::PuniListu(c, kljuc, rs.get(), 0, polja);
    c->insertItem(0, sve, kljucSve);
    c->setCurrentIndex(0);
}

} // namespace

void frmRobnoRek::PuniPromene()
{
    cboProm->clear();
    // The exists condition offers only document types that occur in robno.
    if (auto rs = procitaj(QStringLiteral("Select * From vrstepromena as Promene where exists (select promena from robno "
                                          "where robno.promena = promene.promena) Order By Promena")))
        MojModul::PuniListu(cboProm, QStringLiteral("Promena"), rs.get(), 0,
                            {QStringLiteral("Promena"), QStringLiteral("OpisPromene")});
    // These two stand for all receipts and all issues and are added even if the read failed. Their
    // text must begin with the key within the first three characters, because cboProm_Click copies
    // those into the box.
    cboProm->insertItem(0, QStringLiteral("1  - ULAZI (SVI)"), 1);
    cboProm->insertItem(1, QStringLiteral("2  - IZLAZI (SVI)"), 2);
    cboProm->setCurrentIndex(0);
}

void frmRobnoRek::PuniKategorije()
{
    // Level 4 of the category table feeds the category list and level 2 the group list.
    napuni(cboKat[1], QStringLiteral("Select * From Kategorije where nivo=4 Order By Kategorija"), {},
           QStringLiteral("Kategorija"), {QStringLiteral("Ime"), QStringLiteral("Kategorija")},
           QStringLiteral("Sve kategorije"), 0);
    napuni(cboKat[0], QStringLiteral("Select * From Kategorije Where nivo=2 Order By Kategorija"), {},
           QStringLiteral("Kategorija"), {QStringLiteral("Ime"), QStringLiteral("Kategorija")},
           QStringLiteral("Sve grupe"), 0);
}

void frmRobnoRek::PuniKategorijeGrupe(const QString& sGrupa)
{
    // The level-4 codes that begin with the group's code and are two digits longer.
    const int n = int(sGrupa.size());
    // The values are bound in the order of the question marks: prefix length, prefix, full length.
    // For group "12" they are 2, "12" and 4, so 1205 is listed while 120 and 12051 are not.
    napuni(cboKat[1],
           QStringLiteral("Select * From Kategorije where nivo=4 and substr(CAST(Kategorija AS VARCHAR(20)), 1, ?) = ? "
                          "and length(CAST(Kategorija AS VARCHAR(20))) = ? Order By Kategorija"),
           {n, sGrupa, n + 2}, QStringLiteral("Kategorija"), {QStringLiteral("Ime"), QStringLiteral("Kategorija")},
           QStringLiteral("Sve kategorije"), 0);
}

void frmRobnoRek::PuniPlacanja()
{
    cboKat[2]->clear();
    auto rs = procitaj(QStringLiteral("Select * From Placanje"));
    // The list is left empty on a failed read, without even "Sve vrste". Prikaz takes a count of 0
    // as that failure, so the item for all kinds must not be added before this check.
    if (!rs)
        return;
    MojModul::PuniListu(cboKat[2], QStringLiteral("Placanje"), rs.get(), 0,
                        {QStringLiteral("Placanje"), QStringLiteral("VrstaPlacanja")});
    cboKat[2]->insertItem(0, QStringLiteral("Sve vrste"), 0);
    cboKat[2]->setCurrentIndex(0);
}

void frmRobnoRek::OtvoriPartnere()
{
    // Read once: the name of a typed code shows without a query per key.
    rsDobavljaci = procitaj(QStringLiteral("Select * from Partneri Where Exists (Select Partner From Robno "
                                           "Where Partneri.Partner = Robno.Partner and Robno.Promena < 200)"));
    rsKupci = procitaj(QStringLiteral("Select * from Partneri Where Exists (Select Partner From Robno "
                                      "Where Partneri.Partner = Robno.Partner and Robno.Promena > 200)"));
}

void frmRobnoRek::txtDobavljac_Change(int Index)
{
    const QString t = txtDobavljac[Index]->text();
    if (t.isEmpty()) {
        lblDobavljac->setText(Index == 0 ? QStringLiteral("Svi dobavljači") : QStringLiteral("Svi kupci"));
        return;
    }
    // Compared as a value: an apostrophe in the code is just a character.
    ado::Recordset* rs = Index == 0 ? rsDobavljaci.get() : rsKupci.get();
    // A missing or closed list falls through to the message for an invalid code.
    if (rs && rs->isOpen()) {
        // The columns are looked up once before the scan; if either is absent its index is -1 and
        // the loop does not start. The match is exact text, so "012" does not find partner 12.
        const int kol = rs->fields().indexOf(QStringLiteral("Partner"));
        const int ime = rs->fields().indexOf(QStringLiteral("NazivFirme"));
        for (qint64 i = 0; kol >= 0 && ime >= 0 && i < rs->recordCount(); ++i)
            if (rs->valueAt(i, kol).toString() == t) {
                lblDobavljac->setText(rs->valueAt(i, ime).toString());
                return;
            }
    }
    lblDobavljac->setText(QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje"));
}

// Moves the list to the item whose key was typed. Text that is no number, or a key not in the
// list, selects item 0 but leaves the box as typed. setCurrentIndex does not emit activated, so
// cboProm_Click does not run and overwrite the user's typing.
void frmRobnoRek::txtProm_Change()
{
    const QString t = txtProm->text();
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    int pos = 0;
    if (ok)
        for (int i = 0; i < cboProm->count(); ++i)
            if (cboProm->itemData(i).toInt() == v) {
                pos = i;
                break;
            }
    if (cboProm->count() > 0)
        cboProm->setCurrentIndex(pos);
}

void frmRobnoRek::cboProm_Click()
{
    // Only the user's own choice in the list writes the box back.
    if (cboProm->currentIndex() >= 0)
        txtProm->setText(cboProm->currentText().left(3));
}

void frmRobnoRek::cboKat_Click(int Index)
{
    // txtKat has two boxes while cboKat has three lists, so index 2, the payment list, must stop
    // here. The item for all writes 0.
    if (Index < 2 && cboKat[Index]->currentIndex() >= 0)
        txtKat[Index]->setText(QString::number(cboKat[Index]->currentData().toInt()));
}

void frmRobnoRek::txtKat_Validate(int Index)
{
    // The item of the typed key, else the first; the box then shows the chosen key.
    QComboBox* c = cboKat[Index];
    // With no items there is no key to write back, so the box keeps its text.
    if (c->count() == 0)
        return;
    bool ok = false;
    const qint32 kljuc = txtKat[Index]->text().trimmed().toInt(&ok);
    int pos = 0;
    if (ok)
        for (int i = 0; i < c->count(); ++i)
            if (c->itemData(i).toInt() == kljuc) {
                pos = i;
                break;
            }
    c->setCurrentIndex(pos);
    // The box ends up with the plain key: "007" becomes 7 if that key is listed, and an unknown
    // code becomes 0, the key of the item for all.
    txtKat[Index]->setText(QString::number(c->itemData(pos).toInt()));
}

// Adds a part only for a box that is not empty. A group box holding 0 after a pick of the first
// item still counts as filled, so the text then says "Robna grupa: Sve grupe; ".
QString frmRobnoRek::OpisUslova() const
{
    // Cuts trailing spaces from a list text so that the semicolon follows the name directly.
    const auto bezKraja = [](const QString& s) {
        QString t = s;
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    };
    QString o;
    if (!txtObjekat->text().isEmpty())
        o += QStringLiteral("Objekat: ") + bezKraja(cboObjekat->currentText()) + QStringLiteral("; ");
    if (!txtProm->text().isEmpty())
        o += QStringLiteral("Vrsta dokumenta: ") + bezKraja(cboProm->currentText()) + QStringLiteral("; ");
    if (!txtKat[0]->text().isEmpty())
        o += QStringLiteral("Robna grupa: ") + bezKraja(cboKat[0]->currentText()) + QStringLiteral("; ");
    if (!txtKat[1]->text().isEmpty())
        o += QStringLiteral("Kategorija: ") + bezKraja(cboKat[1]->currentText()) + QStringLiteral("; ");
    if (!txt_uobjekat->text().isEmpty())
        o += QStringLiteral("U Objekat: ") + txt_uobjekat->text() + QStringLiteral("; ");
    if (!txtDobavljac[0]->text().isEmpty())
        o += QStringLiteral("Dobavljac: ") + lblDobavljac->text() + QStringLiteral("; ");
    if (!txtDobavljac[1]->text().isEmpty())
        o += QStringLiteral("Kupac: ") + lblDobavljac->text() + QStringLiteral("; ");
    if (!txtDatum[0]->text().isEmpty())
        o += QStringLiteral(" Od datuma: ") + txtDatum[0]->text();
    if (!txtDatum[1]->text().isEmpty())
        o += QStringLiteral(" Do datuma: ") + txtDatum[1]->text();
    return o;
}

void frmRobnoRek::cmdStampa_Click()
{
    // There is nothing to print until a run has left an open result.
    if (!rsRekap || !rsRekap->isOpen())
        return;
    // Turns the tab index back into the kind number: tab 0 is kind 1.
    const int tab = TabStrip1->currentIndex() + 1;
    Stampaj(RekapitulacijaRobnog::izvestaj(tab, txtProm->text(), bMarevanka), OpisUslova(),
            {{QStringLiteral("UI"), txtProm->text().trimmed()}});
}

} // namespace vrk::goods

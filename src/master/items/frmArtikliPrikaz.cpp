// What the item form shows beside its bound boxes after rs0 moves: the
// values a new item inherits, the cooling regime, the barcode symbology of
// in-store codes and the supplier's name.
#include "master/items/frmArtikli.h"

#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vrk::master {

using ado::Recordset;

namespace {

QString tekst(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

void frmArtikli::otvoriPartnere()
{
    if (rsPartneri && rsPartneri->isOpen())
        return;
    // Read here rather than cloned from the shared partner object, whose
    // list holds every partner: without the light version only suppliers
    // and producers name an item's supplier.
    rsPartneri = std::make_unique<Recordset>();
    const QString sql = app::opcije().Lite
                            ? QStringLiteral("SELECT Partner, NazivFirme FROM Partneri")
                            : QStringLiteral("SELECT Partner, NazivFirme FROM Partneri WHERE Dobavljac <> 0 OR Proizvodjac <> 0");
    if (!m_con || !rsPartneri->open(sql, *m_con, ado::CursorType::Static, ado::LockType::ReadOnly)) {
        MojModul::PrijaviGresku(QStringLiteral("Artikli.MoveComplete"), rsPartneri->lastError().number,
                                rsPartneri->lastError().description, true, false);
        rsPartneri.reset();
    }
}

void frmArtikli::rs0_MoveComplete()
{
    if (!rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof())
        return;
    if (rs0->editMode() == ado::EditMode::None) {
        const QString tarifa = tekst(rs0->value(QStringLiteral("Tarifa")));
        sTarifaNovog = tarifa.isEmpty() ? QStringLiteral("0") : tarifa;
        const QString dobavljac = tekst(rs0->value(QStringLiteral("Dobavljac")));
        sDobavljacNovog = dobavljac.isEmpty() ? QStringLiteral("0000") : dobavljac;
        const QVariant grupa = rs0->value(QStringLiteral("Grupa"));
        lGrupaNovog = grupa.isNull() ? 0 : grupa.toInt();
        const QVariant kat = rs0->value(QStringLiteral("Kategorija"));
        lKategorijaNovog = kat.isNull() ? 0 : kat.toInt();
    }
    if (!lbl(QStringLiteral("lblHladId"))->isHidden() && rs0->field(QStringLiteral("HladId")).isValid()) {
        const QVariant h = rs0->value(QStringLiteral("HladId"));
        const int id = h.isNull() ? -1 : h.toInt();
        int nadjen = -1;
        if (id >= 0) {
            const QString pocetak = QString::number(id) + u' ';
            for (int i = 0; i < cboHladnjenje->count() && nadjen < 0; ++i)
                if (cboHladnjenje->itemText(i).startsWith(pocetak, Qt::CaseInsensitive))
                    nadjen = i;
        }
        cboHladnjenje->setCurrentIndex(nadjen);
    }
    if (lbl(QStringLiteral("lblKnjigaOpis_0")))
        lbl(QStringLiteral("lblKnjigaOpis_0"))->setText(tekst(rs0->value(QStringLiteral("Artikal"))));
    if (lbl(QStringLiteral("lblKnjigaOpis_1")))
        lbl(QStringLiteral("lblKnjigaOpis_1"))->setText(tekst(rs0->value(QStringLiteral("NazivArtikla"))));

    // The same record again: its supplier's name is already shown.
    const qint64 oznaka = rs0->bookmark();
    if (oznaka == vZadnjiBookmark && rs0->editMode() == ado::EditMode::None && rs0->status() == 0)
        return;
    vZadnjiBookmark = oznaka;

    otvoriPartnere();
    QLabel* naziv = lbl(QStringLiteral("lblDobavljac_0"));
    const QVariant dob = rs0->value(QStringLiteral("Dobavljac"));
    if (dob.isNull() || !rsPartneri || rsPartneri->recordCount() == 0) {
        naziv->clear();
        return;
    }
    if (rsPartneri->bof() || rsPartneri->eof())
        rsPartneri->moveFirst();
    const QString sifra = dob.toString();
    if (tekst(rsPartneri->value(QStringLiteral("Partner"))) == sifra) {
        naziv->setText(tekst(rsPartneri->value(QStringLiteral("NazivFirme"))));
        return;
    }
    if (sifra.isEmpty()) {
        naziv->clear();
        return;
    }
    // By value: a code with an apostrophe is still a code.
    const int kolona = rsPartneri->field(QStringLiteral("Partner")).index();
    for (qint64 i = 0; i < rsPartneri->recordCount(); ++i)
        if (tekst(rsPartneri->valueAt(i, kolona)) == sifra) {
            rsPartneri->setAbsolutePosition(i + 1);
            naziv->setText(tekst(rsPartneri->value(QStringLiteral("NazivFirme"))));
            return;
        }
    naziv->clear();
}

} // namespace vrk::master

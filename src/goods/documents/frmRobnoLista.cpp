// The header list follows the document the user works on: a document
// saved, or a storno opened, at another location than the one the list was
// read for would otherwise drop out of it at its next reading (the list's
// location is bound into its statement), leaving an empty list and a blank
// header.  The list then goes over to the document's location, as a
// location chosen in the box takes it there.
#include "goods/documents/frmRobno.h"

#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtWidgets/QLineEdit>

namespace vrk::goods {

void frmRobno::prikaziDokument(qint32 protokol, qint32 inace)
{
    if (!rs0 || !conRobno)
        return;
    const QString objekat = conRobno->scalar(QStringLiteral("SELECT Objekat FROM Robno WHERE Protokol = ?"), {protokol})
                                .toString()
                                .trimmed();
    conRobno->clearErrors();
    if (!m_objekatListe.isEmpty() && !objekat.isEmpty() && objekat.compare(m_objekatListe, Qt::CaseInsensitive) != 0) {
        mObjekat = objekat;
        prosiriListuObjekata(objekat);
        txtObjekat->setText(objekat);
        if (cObjekat)
            cObjekat->setObjekat(objekat);
        if (!OtvoriDokumente())
            return;
    } else {
        rs0->requery();
    }
    const auto nadji = [this](qint32 p) {
        return p != 0
               && rs0->find(QStringLiteral("Protokol = %1").arg(p), 0, ado::SearchDirection::Forward, ado::FindStart::First);
    };
    if (!nadji(protokol))
        nadji(inace);
    rs0_MoveComplete();
}

qint32 frmRobno::promenaReda() const
{
    return rs0 && !rs0->bof() && !rs0->eof() ? rs0->value(QStringLiteral("Promena")).toInt() : 0;
}

void frmRobno::pratiDokumentUListi()
{
    if (!rs0 || rs0->bof() || rs0->eof() || m_objekatListe.isEmpty())
        return;
    const QString objekat = rs0->value(QStringLiteral("Objekat")).toString().trimmed();
    if (!objekat.isEmpty() && objekat.compare(m_objekatListe, Qt::CaseInsensitive) != 0)
        prikaziDokument(rs0->value(QStringLiteral("Protokol")).toInt(), 0);
}

} // namespace vrk::goods

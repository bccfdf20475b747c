// Single payment records: add one, split one, set the status of a document's.
#include "openitems/engine/clsIOS.h"

#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::openitems {

// Adds the record through rsUpl, which has to be open already. Returns the new record's IOS, or 0
// when nothing was added.
qint64 clsIOS::DodajUplatu(const QString& spPartner, const QString& spDokument, Money spIznos, const QVariant& spDatum,
                           const QVariant& spValuta, qint64 lpDnevnik, int lbyStatus)
{
    if (!rsUpl || !rsUpl->isOpen())
        return 0;
    // The document is cut to the shorter of the engine's length and the column's width: 20 against
    // a column of 12 gives 12. A width of zero or less is ignored.
    int duzina = m_duzinaDok;
    const int kolona = rsUpl->field(QStringLiteral("Dokument")).definedSize();
    if (kolona > 0 && kolona < duzina)
        duzina = kolona;
    if (!rsUpl->addNew())
        return 0;
    rsUpl->setValue(QStringLiteral("Konto"), m_konto);
    rsUpl->setValue(QStringLiteral("Partner"), spPartner);
    rsUpl->setValue(QStringLiteral("Dokument"), spDokument.left(duzina));
    rsUpl->setValue(QStringLiteral("Iznos"), QVariant::fromValue(spIznos));
    rsUpl->setValue(QStringLiteral("Datum"), spDatum);
    rsUpl->setValue(QStringLiteral("Valuta"), spValuta);
    rsUpl->setValue(QStringLiteral("Dnevnik"), lpDnevnik);
    rsUpl->setValue(QStringLiteral("Status"), lbyStatus);
    if (!rsUpl->update()) {
        // Discards the half-made row, so that rsUpl is not left in the middle of an edit.
        rsUpl->cancelUpdate();
        return 0;
    }
    // IOS is not among the values set above, so it can be read only once the row has been stored.
    return rsUpl->value(QStringLiteral("IOS")).toLongLong();
}

// Takes spIznos out of the current payment and puts it into a new record with Status 0: 100 split
// by 30 leaves 70 and adds 30. Returns the new row's bookmark, 0 on failure and -1 when the
// amounts are equal and there is nothing to split.
qint64 clsIOS::RazdvojUplatu(Money spIznos, ado::Recordset* rsUpl2, const QString& spDokument,
                             std::unique_ptr<ado::Recordset>* kopija)
{
    std::unique_ptr<ado::Recordset> vlastita;
    if (!rsUpl2) {
        if (!rsUpl || !rsUpl->isOpen() || rsUpl->eof() || rsUpl->bof())
            return 0;
        // Works on a clone so that rsUpl keeps its own position. Clones share bookmarks, which is
        // why the current row can be found again in it.
        vlastita = rsUpl->clone(ado::LockType::Optimistic);
        if (!vlastita->setBookmark(rsUpl->bookmark()))
            return 0;
        rsUpl2 = vlastita.get();
    }
    if (!rsUpl2->isOpen() || rsUpl2->eof() || rsUpl2->bof() || !con)
        return 0;
    QString dok = spDokument.isEmpty() ? rsUpl2->value(QStringLiteral("Dokument")).toString() : spDokument;
    const ado::Bookmark mesto = rsUpl2->bookmark();
    dok = dok.left(m_zatvaraNa);
    const Money iznos = MojModul::NzIznos(rsUpl2->value(QStringLiteral("Iznos")));
    if (iznos == spIznos)
        return -1;
    // Read beforehand, because after addNew the current row is the new, empty one.
    const QVariant partner = rsUpl2->value(QStringLiteral("Partner"));
    const QVariant datum = rsUpl2->value(QStringLiteral("Datum"));
    const QVariant valuta = rsUpl2->value(QStringLiteral("Valuta"));
    const QVariant dnevnik = rsUpl2->value(QStringLiteral("Dnevnik"));

    // Reducing the old record and adding the new one belong together; if only one of them were
    // stored, the partner's payments would no longer add up.
    ado::Transaction tr(*con);
    bool ok = tr.isActive() && rsUpl2->setValue(QStringLiteral("Iznos"), QVariant::fromValue(iznos - spIznos))
              && rsUpl2->update();
    ado::Bookmark nova = 0;
    if (ok) {
        ok = rsUpl2->addNew() && rsUpl2->setValue(QStringLiteral("Konto"), m_konto)
             && rsUpl2->setValue(QStringLiteral("Partner"), partner) && rsUpl2->setValue(QStringLiteral("Dokument"), dok)
             && rsUpl2->setValue(QStringLiteral("Iznos"), QVariant::fromValue(spIznos))
             && rsUpl2->setValue(QStringLiteral("Datum"), datum) && rsUpl2->setValue(QStringLiteral("Valuta"), valuta)
             && rsUpl2->setValue(QStringLiteral("Dnevnik"), dnevnik) && rsUpl2->setValue(QStringLiteral("Status"), 0)
             && rsUpl2->update();
        if (ok)
            nova = rsUpl2->bookmark();
    }
    if (!ok || !tr.commit()) {
        // Undone first: the report is shown with no lock held.
        const QString opis = con->lastErrorText();
        tr.rollback();
        MojModul::PrijaviGresku(QStringLiteral("IOS.RazdvojUplatu"), 0, opis, true, true, con);
        if (rsUpl2->editMode() != ado::EditMode::None)
            rsUpl2->cancelUpdate();
        // Returns to the original row and reads it again, since its amount in the recordset may
        // already be the reduced one.
        rsUpl2->setBookmark(mesto);
        rsUpl2->resync();
        return 0;
    }
    rsUpl2->setBookmark(mesto);
    // A caller that wants to use the returned bookmark can take over the clone; otherwise it is
    // closed on return.
    if (kopija && vlastita)
        *kopija = std::move(vlastita);
    return qint64(nova);
}

// Changes the partner's records with exactly this document in one statement, whatever their
// account. It bypasses rsUpl, whose static rows keep the old Status until they are read again.
bool clsIOS::PostaviStatusUplata(const QString& dokument, int status)
{
    return con->execute(QStringLiteral("UPDATE %1 SET Status = ? WHERE Partner = ? AND Dokument = ?").arg(tabelaUplata()),
                 {status, m_partner, dokument});
}

} // namespace vrk::openitems

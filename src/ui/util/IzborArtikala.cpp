/*
 * Fills a combo box from the table Kategorije and picks the rows of an open item recordset that
 * match a choice and a search text. The box is filled by a query with bound values, and the rows
 * are tested in memory by index. The result is a list of bookmarks in row order, so the recordset
 * itself is neither filtered nor moved.
 */
#include "ui/util/IzborArtikala.h"

#include "db/PuniListu.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtWidgets/QComboBox>

namespace vrk::ui {

void puniKategorije(QComboBox* box, ado::Connection& c, int nivo, const QString& sve, const QString& grupa)
{
    QString sql = QStringLiteral("SELECT Kategorija, Ime FROM Kategorije WHERE Nivo = ?");
    QVariantList v{nivo};
    // Only a null string means no group. For "12" the code must begin with 12 and have four
    // digits: 1203 passes, 12031 does not.
    if (!grupa.isNull()) {
        const int n = int(grupa.size());
        sql += QStringLiteral(" AND SUBSTR(CAST(Kategorija AS TEXT), 1, %1) = ? AND LENGTH(CAST(Kategorija AS TEXT)) = %2")
                   .arg(n)
                   .arg(n + 2);
        v << grupa;
    }
    ado::Recordset rs;
    box->clear();
    if (rs.open(sql + QStringLiteral(" ORDER BY Kategorija"), c, ado::CursorType::Static, ado::LockType::ReadOnly, v))
        MojModul::PuniListu(box, QStringLiteral("Kategorija"), &rs, 0, {QStringLiteral("Kategorija"), QStringLiteral("Ime")});
    else
        c.clearErrors();
    // Added after the filling, so it is there even when the query failed.
    box->insertItem(0, sve, 0);
    box->setCurrentIndex(0);
}

ado::Bookmarks izaberiArtikle(const ado::Recordset& lista, qint32 kategorija, qint32 grupa, const QString& tekst)
{
    const QString trazeno = tekst.trimmed();
    bool broj = false;
    const qlonglong sifra = trazeno.toLongLong(&broj);
    const bool poSifri = broj && sifra > 0;
    const int kSifra = lista.fields().indexOf(QStringLiteral("Sifra"));
    const int kNaziv = lista.fields().indexOf(QStringLiteral("Naziv"));
    const int kBarkod = lista.fields().indexOf(QStringLiteral("Barkod"));
    const int kKat = lista.fields().indexOf(QStringLiteral("Kategorija"));
    const int kGrupa = lista.fields().indexOf(QStringLiteral("Grupa"));
    ado::Bookmarks izabrani;
    for (qint64 i = 0, n = lista.recordCount(); i < n; ++i) {
        const auto v = [&](int k) { return lista.valueAt(i, k); };
        // A category other than 0 decides alone; the group is then not looked at.
        bool prolazi = kategorija ? MojModul::NzCeo(v(kKat)) == kategorija
                                  : (!grupa || MojModul::NzCeo(v(kGrupa)) == grupa);
        // A barcode or id match lets a row through even from outside the chosen category.
        if (!trazeno.isEmpty())
            prolazi = (prolazi && MojModul::NzTekst(v(kNaziv)).contains(tekst, Qt::CaseInsensitive))
                      || MojModul::NzTekst(v(kBarkod)) == trazeno || (poSifri && MojModul::NzCeo(v(kSifra)) == sifra);
        if (prolazi)
            izabrani << lista.bookmarkAt(i);
    }
    return izabrani;
}

} // namespace vrk::ui

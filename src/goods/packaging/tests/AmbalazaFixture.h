#pragma once
// A working database for packaging: the template's tables, the partners
// 000100 (Kupac), 000123 (Kupac 2) and 000150 (Kupac 3), the packaging codes
// 1 Flasa (12 to the crate 5), 2 Bure (no pack size), 5 Gajba and 7 Paleta,
// and a helper for packaging documents (the consignment fixture lends its
// query and refusal helpers).

#include "../../consignment/tests/KomisionFixture.h"

#include "platform/ado/Recordset.h"

#include <QtCore/QDate>

namespace vrk::test {

class AmbalazaFixture : public KomisionFixture
{
public:
    bool pripremiAmbalazu(int dialect)
    {
        if (!pripremi(dialect))
            return false;
        return izvrsi({
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('000100', 'Kupac', 'Novi Sad')"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('000123', 'Kupac 2', 'Beograd')"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('000150', 'Kupac 3', 'Nis')"),
            QStringLiteral("INSERT INTO Ambalaza (Sifra, Naziv, Pakovanje, SifraGajbe) VALUES (1, 'Flasa', 12, 5)"),
            QStringLiteral("INSERT INTO Ambalaza (Sifra, Naziv, Pakovanje, SifraGajbe) VALUES (2, 'Bure', NULL, 5)"),
            QStringLiteral("INSERT INTO Ambalaza (Sifra, Naziv, Pakovanje, SifraGajbe) VALUES (5, 'Gajba', 0, 0)"),
            QStringLiteral("INSERT INTO Ambalaza (Sifra, Naziv, Pakovanje, SifraGajbe) VALUES (7, 'Paleta', 1, NULL)"),
        });
    }
    // A packaging document with its lines (code, received, issued).
    struct Linija
    {
        int sifra, ulaz, izlaz;
    };
    bool dokument(int broj, const QVariant& datum, const QString& objekat, const QVariant& partner, int promena,
                  const QList<Linija>& linije)
    {
        if (!con().execute(QStringLiteral("INSERT INTO Ambal0 (Broj, Dokument, Datum, Objekat, Partner, Promena) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           {broj, QStringLiteral("A-%1").arg(broj, 4, 10, QLatin1Char('0')), datum, objekat, partner,
                            promena}))
            return false;
        for (const Linija& l : linije)
            if (!con().execute(QStringLiteral("INSERT INTO Ambal (Broj, Sifra, Ulaz, Izlaz) VALUES (?, ?, ?, ?)"),
                               {broj, l.sifra, l.ulaz, l.izlaz}))
                return false;
        return true;
    }
    // The rows of a query as text, one line a row, fields joined by "|".
    QStringList redovi(const QString& sql, const QVariantList& p = {})
    {
        ado::Recordset rs;
        QStringList out;
        if (!rs.open(sql, con(), ado::CursorType::Static, ado::LockType::ReadOnly, p))
            return {QStringLiteral("greska: ") + rs.lastError().description};
        for (; !rs.eof(); rs.moveNext()) {
            QStringList polja;
            for (int i = 0; i < rs.fieldCount(); ++i)
                polja << (rs.value(i).isNull() ? QStringLiteral("-") : rs.value(i).toString());
            out << polja.join(u'|');
        }
        return out;
    }
};

} // namespace vrk::test

/*
 * Turns payment rests stored with status 3 into open records with status 0, one payment table
 * after the other. The rests of a table are read into memory first, then each is matched against
 * the ledger and updated on its own. Each update changes what the queries for the next rest see,
 * so the order of the loop is part of the result. A second run finds nothing to do, because the
 * selection asks for status 3.
 */
#include "openitems/engine/OstaciUplata.h"

#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::openitems {

namespace {

struct Ostatak
{
    QVariant ios;
    QVariant dnevnik;
    QString konto, partner, dokument;
    Money iznos;
};

Money okruglo(Money m) { return m.rounded(2, Rounding::HalfEven); }

// The ledger cuts a document to its own width, the records to theirs: the
// two name the same rest when the shorter is the start of the longer.
bool istiDokument(QString a, QString b)
{
    // Either side may be the cut one: "xxxxx 12345" and "xxxxx 1234567" match in both orders,
    // while "xxxxx 12945" matches neither.
    a = a.trimmed();
    b = b.trimmed();
    return a.size() <= b.size() ? b.startsWith(a) : a.startsWith(b);
}

bool otvoriUTabeli(ado::Connection& con, const QString& tabela, const QString& kolonaUplate, QString& why)
{
    // A database without this table has no rests to convert, which counts as success.
    if (!db::catalogHasRelation(con, tabela, db::RelationKind::Table))
        return true;
    auto greska = [&] {
        why = tabela + QStringLiteral(": ") + con.lastErrorText();
        return false;
    };
    // Collected in an inner block so that the recordset is gone before the loop updates the same
    // table.
    QList<Ostatak> ostaci;
    {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT IOS, Dnevnik, Konto, Partner, Dokument, Iznos FROM %1 "
                                    "WHERE Dokument LIKE 'xxxxx%' AND Status = 3 ORDER BY IOS")
                         .arg(tabela),
                     con, ado::CursorType::Static, ado::LockType::ReadOnly))
            return greska();
        for (; !rs.eof(); rs.moveNext())
            ostaci << Ostatak{rs.value(0), rs.value(1), MojModul::NzTekst(rs.value(2)), MojModul::NzTekst(rs.value(3)),
                              MojModul::NzTekst(rs.value(4)), MojModul::NzIznos(rs.value(5))};
    }
    for (const Ostatak& o : ostaci) {
        QVariant dnevnik = o.dnevnik;
        // The rest sat on the payment's line beside the invoice's part, so
        // that line's records exceed what it carries; the rest's own line,
        // written beside it in the same order, has no record yet.
        ado::Recordset linija;
        if (!linija.open(QStringLiteral("SELECT p.Nalog, p.%2, (SELECT SUM(u.Iznos) FROM %1 u WHERE u.Dnevnik = p.Dnevnik) "
                                        "FROM Promet p WHERE p.Dnevnik = ?")
                             .arg(tabela, kolonaUplate),
                         con, ado::CursorType::Static, ado::LockType::ReadOnly, {o.dnevnik}))
            return greska();
        // With a line carrying 60.00 and records of 60.00 and 40.00 on it, 100.00 exceeds 60.00
        // and the 40.00 rest looks for its own line. If the line is gone or not exceeded, the rest
        // keeps its Dnevnik.
        if (!linija.eof()
            && okruglo(MojModul::NzIznos(linija.value(2))) > okruglo(MojModul::NzIznos(linija.value(1)))) {
            ado::Recordset kandidati;
            if (!kandidati.open(QStringLiteral("SELECT r.Dnevnik, r.Dokument, r.%2 FROM Promet r WHERE r.Nalog = ? "
                                               "AND r.Konto = ? AND r.Partner = ? AND r.Dnevnik <> ? "
                                               "AND r.Dokument LIKE 'xxxxx%' AND NOT EXISTS (SELECT 1 FROM %1 u "
                                               "WHERE u.Dnevnik = r.Dnevnik) ORDER BY r.Dnevnik")
                                    .arg(tabela, kolonaUplate),
                                con, ado::CursorType::Static, ado::LockType::ReadOnly,
                                {linija.value(0), o.konto, o.partner, o.dnevnik}))
                return greska();
            for (; !kandidati.eof(); kandidati.moveNext())
                if (istiDokument(MojModul::NzTekst(kandidati.value(1)), o.dokument)
                    && okruglo(MojModul::NzIznos(kandidati.value(2))) == okruglo(o.iznos)) {
                    // The lowest Dnevnik wins. Once the update below is done, NOT EXISTS passes
                    // over this line, so a second rest of equal amount takes the next one.
                    dnevnik = kandidati.value(0);
                    break;
                }
        }
        // The status changes even when no other line was found.
        if (!con.execute(QStringLiteral("UPDATE %1 SET Status = 0, Dnevnik = ? WHERE IOS = ?").arg(tabela),
                         {dnevnik, o.ios}))
            return greska();
    }
    return true;
}

} // namespace

bool otvoriRanijeOstatke(ado::Connection& con, QString& why)
{
    // A failure in the first table skips the second, and updates already made are left to the
    // caller's transaction.
    return otvoriUTabeli(con, QStringLiteral("UplateKup"), QStringLiteral("Potrazuje"), why)
           && otvoriUTabeli(con, QStringLiteral("UplateDob"), QStringLiteral("Duguje"), why);
}

} // namespace vrk::openitems

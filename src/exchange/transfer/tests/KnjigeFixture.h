/*
 * Seeds one unposted invoice, runs the invoicing engine over it and reads the resulting books back
 * as a single string that a test can compare. Everything goes through the connection held in the
 * run state, so that must be set first. fakturaR1 inserts the rows, knjiziFakturu posts them, and
 * knjigeDokumenta then reads the books by protocol number.
 */
#pragma once
// A goods invoice posted through the invoicing engine on the session's
// working connection, and what a posting left in the books: the stock
// lines of its key per item, the stock per item, the ledger of its key per
// account and its output VAT-book row, all to the cent.

#include "../../../invoicing/tests/FakturaFixture.h"

#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/Faktura.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::test::prenos {

// Dereferences the run state's pointer without a check, so the session must be set up before any
// helper here is called.
inline ado::Connection& radna()
{
    return *db::runState().conBaza;
}

// Rows are joined by a bar and columns by a space. The first column is trimmed text and the others
// are amounts with two decimals, so a row (1, 2) reads "1 2.00". No rows give an empty string.
inline QString redoviUpita(const QString& sql, const QVariantList& p)
{
    QSqlQuery q;
    // A failed query returns its error text in place of rows, so the failure shows up in the
    // compared string.
    if (!radna().select(q, sql, p))
        return radna().lastErrorText();
    QStringList r;
    while (q.next()) {
        QStringList polja;
        for (int i = 0; i < q.record().count(); ++i)
            polja << (i == 0 ? q.value(i).toString().trimmed() : MojModul::NzIznos(q.value(i)).toString(2));
        r << polja.join(u' ');
    }
    return r.join(u'|');
}

// The customer, two items and invoice 1 "R-1", unposted: 2 x 100.00 at
// 21 %, 3 x 10.00 at 7 %.
inline bool fakturaR1(ado::Connection& c, const QDate& dan)
{
    // The statements are chained with &&, so the first failure stops the rest. The line amounts
    // are stored ready made, 2 x 100 = 200 and 3 x 10 = 30, while the header's Iznos starts at 0.
    return test::izvrsi(c, {QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000002', "
                                           "'Kupac', 'Budva', '02000002')"),
                            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                                           "FakCena) VALUES (1, '1', 'Artikal 1', 0, 'P1', 0, 0, 0)"),
                            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                                           "FakCena) VALUES (2, '2', 'Artikal 2', 0, 'P2', 0, 0, 0)")})
           && c.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                       "Partner, Placanje, TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, Operater, Jikr) "
                                       "VALUES (1, 'R-1', 225, ?, ?, 30, '01', '000002', 1, 1, 1, 0, 0, 0, 1, 'JIKR-1')"),
                        {dan, dan.addDays(30)})
           && c.execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, Tarifa, "
                                       "Stopa, Porez, Operater) VALUES (1, 1, 1, 2, 100, 200, 0, 'P1', 21, 1, 1), (1, 2, "
                                       "2, 3, 10, 30, 0, 'P2', 7, 1, 1)"));
}

// Posts invoice broj, answering the engine's question with Yes.
inline void knjiziFakturu(ScriptedMessageService& poruke, int broj)
{
    test::TestForma uloge;
    ado::Recordset rs0, rs1;
    // QVERIFY leaves only this function when it fails; the calling test goes on unless it checks
    // for the failure itself.
    QVERIFY(rs0.open(QStringLiteral("SELECT * FROM Racun0 WHERE Broj = %1").arg(broj), radna(), ado::CursorType::Static,
                     ado::LockType::Optimistic));
    QVERIFY(rs1.open(QStringLiteral("SELECT * FROM Racun WHERE Broj = %1 ORDER BY RedBroj").arg(broj), radna(),
                     ado::CursorType::Static, ado::LockType::Optimistic));
    invoicing::Faktura faktura;
    faktura.Ini(&uloge, &radna(), &rs0, &rs1, QStringLiteral("Racun"));
    // The answer is queued before Knjizi because the question comes up while that call runs.
    poruke.answer(MsgYes);
    faktura.Knjizi();
    // The first Ini received addresses of local objects; this one passes nulls in their place
    // before they go out of scope.
    faktura.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("Racun"));
}

// Four sections separated by #: stock lines, stock, ledger, VAT book. The stock section is not
// filtered by p and covers every item in Stanje, so stock left by other documents shows in it too.
inline QString knjigeDokumenta(const QVariant& p)
{
    // Reads both ledger tables, so an entry counts whichever of them holds it. UNION ALL keeps
    // equal rows; a plain UNION would merge two identical entries and lower the sums.
    const QString finansijsko = QStringLiteral("(SELECT Protokol, Konto, Duguje, Potrazuje FROM tPromet UNION ALL "
                                               "SELECT Protokol, Konto, Duguje, Potrazuje FROM Promet) k");
    return redoviUpita(QStringLiteral("SELECT Sifra, SUM(Izlaz) FROM RobnoStavke WHERE Protokol = ? GROUP BY Sifra "
                                      "ORDER BY Sifra"),
                       {p})
           + u'#' + redoviUpita(QStringLiteral("SELECT Sifra, SUM(Zalihe) FROM Stanje GROUP BY Sifra ORDER BY Sifra"), {})
           + u'#'
           + redoviUpita(QStringLiteral("SELECT Konto, SUM(round_he(Duguje, 2)), SUM(round_he(Potrazuje, 2)) FROM "
                                        "%1 WHERE Protokol = ? GROUP BY Konto ORDER BY Konto")
                             .arg(finansijsko),
                         {p})
           + u'#'
           + redoviUpita(QStringLiteral("SELECT Dokument, IznosRn, PorObvez, PorObvezNs FROM ira WHERE Protokol = ?"), {p});
}

} // namespace vrk::test::prenos

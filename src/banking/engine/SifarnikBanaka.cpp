/*
 * Brings the Banke table in line with the built-in list inside one transaction: it deletes the
 * retired banks, then the partner accounts left without a bank, then adds or corrects the current
 * banks one by one. Any failing step rolls everything back through the same local handler. Running
 * it again on an up-to-date table writes nothing.
 */
#include "banking/engine/SifarnikBanaka.h"

#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::banking {

QList<UgradjenaBanka> ugradjeneBanke()
{
    return {{907, "Centralna banka Crne Gore", "CBCGMEPG"},
            {510, "Crnogorska komercijalna banka AD", "CKBCMEPG"},
            {520, "Hipotekarna banka AD", "HBBAMEPG"},
            {530, "NLB Banka AD", "MNBAMEPG"},
            {535, "Prva banka Crne Gore AD", "NIKBMEP2"},
            {540, "Erste bank AD", "OPPOMEPG"},
            {555, "Addiko Bank AD", "HAABMEPG"},
            {560, "Universal Capital Bank AD", "UNCBMEPG"},
            {565, "Lovćen banka AD", "LOVBMEPG"},
            {570, "Zapad banka AD", "ZBCGMEPG"},
            {575, "ZIRAAT Bank Montenegro AD", "TCZBMEPG"},
            {580, "ADRIATIC BANK AD", "AZMNMEPG"}};
}

QList<int> ugaseneBanke()
{
    // OsveziBanke writes the same five numbers out in its DELETE, so a change to the list has to
    // be made in both places.
    return {505, 515, 525, 545, 550};
}

bool OsveziBanke(ado::Connection& con, QString* why, int* upisano)
{
    int broj = 0;
    ado::Transaction tr(con);
    // The error text is read before the rollback, which could replace it on the connection.
    auto neuspeh = [&] {
        if (why)
            *why = con.lastErrorText();
        tr.rollback();
        return false;
    };
    if (!tr.isActive())
        return neuspeh();
    qint64 n = 0;
    if (!con.execute(QStringLiteral("DELETE FROM Banke WHERE IDBanke IN (505, 515, 525, 545, 550)"), {}, &n))
        return neuspeh();
    broj += int(n);
    // Comes after the retired banks are deleted, so their accounts are caught by the same
    // condition.
    if (!con.execute(QStringLiteral("DELETE FROM ZiroR WHERE IDBanke NOT IN (SELECT IDBanke FROM Banke)"), {}, &n))
        return neuspeh();
    broj += int(n);
    for (const UgradjenaBanka& b : ugradjeneBanke()) {
        // Names hold letters outside ASCII and must be read as UTF-8; read as Latin-1 they would
        // be stored garbled. The BIC is plain ASCII.
        const QString naziv = QString::fromUtf8(b.naziv);
        const QString bic = QString::fromLatin1(b.bic);
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT NazivBanke, Adresa FROM Banke WHERE IDBanke = ?"), {b.id}))
            return neuspeh();
        if (!q.next()) {
            q.finish();
            if (!con.execute(QStringLiteral("INSERT INTO Banke (IDBanke, NazivBanke, Adresa) VALUES (?, ?, ?)"),
                             {b.id, naziv, bic}))
                return neuspeh();
            ++broj;
            continue;
        }
        // Compared exactly, so a difference in case or a trailing blank leads to an update. With 2
        // rows deleted, 1 bank added and 1 renamed, broj ends at 4.
        const bool isto = q.value(0).toString() == naziv && q.value(1).toString() == bic;
        q.finish();
        if (isto)
            continue;
        if (!con.execute(QStringLiteral("UPDATE Banke SET NazivBanke = ?, Adresa = ? WHERE IDBanke = ?"),
                         {naziv, bic, b.id}))
            return neuspeh();
        ++broj;
    }
    if (!tr.commit())
        return neuspeh();
    // Set only after the commit; on failure the caller's value stays untouched.
    if (upisano)
        *upisano = broj;
    return true;
}

} // namespace vrk::banking

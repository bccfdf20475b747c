/*
 * Computes how much of each of a partner's invoices is still open, tells whether a payment may be
 * offered one, and writes the paid mark back to the ledger. Reading collects payment records,
 * links and ledger lines under the document without its trailing spaces, folds stornos into their
 * invoices, and only then subtracts. The kupci flag picks the side for both reading and marking:
 * Duguje with UplateKup, or Potrazuje with UplateDob.
 */
#include "ledger/OstaciRacuna.h"

#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <algorithm>

namespace vrk::ledger {

namespace {

const QString kNeuparena = QStringLiteral("xxxxx");
constexpr Money kPrag = Money::fromUnits(Money::Scale / 10);

// Only trailing spaces go, so "R1  " from one table and "R1" from another meet under one key.
QString bezRepa(const QString& t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1).isSpace())
        --n;
    return t.left(n);
}

bool zbirovi(ado::Connection& con, const QString& sql, const QVariantList& p, QHash<QString, Money>& out)
{
    ado::Recordset rs;
    if (!rs.open(sql, con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, p))
        return false;
    // Added, not assigned: two groups of the query that differ only in trailing spaces fall under
    // one key here.
    for (; !rs.eof(); rs.moveNext())
        out[bezRepa(MojModul::NzTekst(rs.value(0)))] += MojModul::NzIznos(rs.value(1));
    return true;
}

// The invoice a storno document takes back, when it names one.
QString stornirani(const QString& dokument)
{
    // At least one character must stand before "Stor" and digits may follow it: "R1Stor2" gives
    // "R1", while a bare "Stor" names no invoice.
    static const QRegularExpression storno(QStringLiteral("^(.+)Stor\\d*$"));
    const QRegularExpressionMatch m = storno.match(dokument);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

std::optional<QList<OtvoreniRacun>> otvoreniRacuni(ado::Connection& con, bool kupci, const QString& konto,
                                                   const QString& partner, const QString& osimNaloga)
{
    const QString rac = kupci ? QStringLiteral("Duguje") : QStringLiteral("Potrazuje");
    const QString tab = kupci ? QStringLiteral("UplateKup") : QStringLiteral("UplateDob");
    QHash<QString, Money> zapisano, najavljeno;
    // A book without the open-item tables has neither records nor links; a
    // read of a missing table would spoil the caller's transaction.
    const bool imaZapise = db::catalogHasRelation(con, tab, db::RelationKind::Table);
    const bool imaVeze = db::catalogHasRelation(con, QStringLiteral("UplateK"), db::RelationKind::Table);
    // Without this check a failed catalog read could pass for a missing table, and its payments
    // would count as none.
    if (!con.errors().isEmpty())
        return std::nullopt;
    if (imaZapise && !zbirovi(con,
                 QStringLiteral("SELECT Dokument, SUM(Iznos) FROM %1 WHERE Partner = ? AND (Konto = ? OR Konto IS NULL) "
                                "GROUP BY Dokument")
                     .arg(tab),
                 {partner, konto}, zapisano))
        return std::nullopt;
    // Links of orders still being typed: their posting takes them away.  A
    // list read outside any order counts them all (a bound empty order
    // would compare as unknown and count none).
    const bool svi = osimNaloga.isEmpty();
    if (imaVeze && !zbirovi(con,
                 QStringLiteral("SELECT Dokument, SUM(Iznos) FROM UplateK WHERE Konto = ? AND Partner = ?%1 "
                                "GROUP BY Dokument")
                     .arg(svi ? QString() : QStringLiteral(" AND Nalog <> ?")),
                 svi ? QVariantList{konto, partner} : QVariantList{konto, partner, osimNaloga}, najavljeno))
        return std::nullopt;
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT Dokument, SUM(%1), SUM(COALESCE(Uplata, 0)), MIN(Valuta), MIN(Datum) FROM Promet "
                                "WHERE Konto = ? AND Partner = ? AND %1 <> 0 GROUP BY Dokument")
                     .arg(rac),
                 con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {konto, partner}))
        return std::nullopt;
    struct Racun
    {
        Money iznos, oznaka, zapisano;
        QVariant valuta, datum;
    };
    QHash<QString, Racun> racuni;
    QStringList redom;
    for (; !rs.eof(); rs.moveNext()) {
        const QString d = bezRepa(MojModul::NzTekst(rs.value(0)));
        if (d.isEmpty() || d.startsWith(kNeuparena))
            continue;
        if (!racuni.contains(d))
            redom << d;
        Racun& r = racuni[d];
        r.iznos += MojModul::NzIznos(rs.value(1));
        r.oznaka += MojModul::NzIznos(rs.value(2));
        // Assigned, not added: the map already holds the whole sum for the trimmed document, so a
        // second group with the same key would double it.
        r.zapisano = zapisano.value(d);
        r.valuta = rs.value(3);
        r.datum = rs.value(4);
    }
    // A storno is part of the invoice it takes back, with whatever was paid on it.
    for (const QString& d : std::as_const(redom)) {
        const QString izvor = stornirani(d);
        // A storno whose invoice was not read stays a row of its own. Otherwise 100 with a storno
        // of -100 leaves one invoice of 0.
        if (izvor.isEmpty() || !racuni.contains(izvor))
            continue;
        Racun& r = racuni[izvor];
        const Racun s = racuni.take(d);
        r.iznos += s.iznos;
        r.oznaka += s.oznaka;
        r.zapisano += s.zapisano;
        najavljeno[izvor] += najavljeno.value(d);
    }
    QList<OtvoreniRacun> out;
    for (const QString& d : std::as_const(redom)) {
        const auto it = racuni.constFind(d);
        if (it == racuni.cend())
            continue;
        // The mark and the records tell of the same payments, so the greater counts; links come on
        // top. For 100 with a mark of 0, records of 40 and links of 25, 65 is paid and 35 open.
        const Money placeno = std::max(it->oznaka, it->zapisano) + najavljeno.value(d);
        out << OtvoreniRacun{d, it->iznos, placeno, it->iznos - placeno, it->datum, it->valuta};
    }
    std::stable_sort(out.begin(), out.end(), [](const OtvoreniRacun& a, const OtvoreniRacun& b) {
        const QDate av = MojModul::NzDatum(a.valuta), bv = MojModul::NzDatum(b.valuta);
        if (av.isValid() != bv.isValid())
            return av.isValid();
        if (av != bv)
            return av < bv;
        const QDate ad = MojModul::NzDatum(a.datum), bd = MojModul::NzDatum(b.datum);
        if (ad != bd)
            return ad < bd;
        return a.dokument < b.dokument;
    });
    return out;
}

bool ponudjen(const OtvoreniRacun& r)
{
    // Rounding comes first, so 0.104 becomes 0.10 and is not offered, while 0.106 becomes 0.11 and
    // is. An overpaid invoice has the opposite sign and fails the test.
    const Money o = r.otvoreno.rounded(2, Rounding::HalfEven);
    return r.iznos > Money() ? o > kPrag : (r.iznos < Money() && o < -kPrag);
}

bool uskladiPlaceno(ado::Connection& con, bool kupci, const QString& konto, const QString& partner,
                    const QString& dokument, bool* zatvorenOut)
{
    if (zatvorenOut)
        *zatvorenOut = false;
    const QString dok = bezRepa(dokument);
    // An empty document must stop here, since an empty prefix would match lines of other documents
    // below.
    if (dok.isEmpty() || dok.startsWith(kNeuparena))
        return true;
    const QString rac = kupci ? QStringLiteral("Duguje") : QStringLiteral("Potrazuje");
    const QString tab = kupci ? QStringLiteral("UplateKup") : QStringLiteral("UplateDob");
    ado::Recordset racuni;
    // The prefix brings in the storno lines too, so T is a net amount. Ordering by Dnevnik settles
    // which line carries the mark.
    if (!racuni.open(QStringLiteral("SELECT Dnevnik, %1 FROM Promet WHERE Konto = ? AND Partner = ? "
                                    "AND SUBSTR(Dokument, 1, ?) = ? AND %1 <> 0 ORDER BY Dnevnik")
                         .arg(rac),
                     con, ado::CursorType::Static, ado::LockType::ReadOnly, {konto, partner, dok.size(), dok}))
        return false;
    const Money zapisano = MojModul::NzIznos(
        con.scalar(QStringLiteral("SELECT SUM(Iznos) FROM %1 WHERE Konto = ? AND Partner = ? AND Dokument = ?").arg(tab),
                   {konto, partner, dok}));
    if (!con.errors().isEmpty())
        return false;
    QList<qint64> linije;
    Money T;
    for (; !racuni.eof(); racuni.moveNext()) {
        linije << racuni.value(0).toLongLong();
        T += MojModul::NzIznos(racuni.value(1));
    }
    // An invoice its storno took back whole has nothing left to mark.
    if (linije.isEmpty() || T.isZero())
        return true;
    // A negative invoice is closed from below: -50 needs records of -50 or less. Records beyond
    // the amount are cut to it, so 120 paid on 100 marks 100, while 40 marks 40 and leaves the
    // lines open.
    const bool zatvoren = T > Money() ? zapisano >= T : (T < Money() && zapisano <= T);
    const Money vrednost = zatvoren ? T : zapisano;
    if (zatvorenOut)
        *zatvorenOut = zatvoren;
    // The whole mark goes on the first line and zero on the rest, so a sum of Uplata counts it
    // once. No transaction is opened here: if an update fails, undoing the earlier ones is up to
    // the caller.
    for (int i = 0; i < linije.size(); ++i)
        if (!con.execute(QStringLiteral("UPDATE Promet SET Zatv = ?, Uplata = ? WHERE Dnevnik = ?"),
                         {zatvoren ? 1 : 0, QVariant::fromValue(i == 0 ? vrednost : Money()), linije[i]}))
            return false;
    return true;
}

} // namespace vrk::ledger

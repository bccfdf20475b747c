/*
 * Registers one invoice or till head with codes derived from its kind, number and date. fiskalizuj
 * picks the head table from the kind, keeps the fiscal columns the catalogue reports, then reads
 * the head and writes the codes inside one transaction. The table kTekstovi ties column names to
 * members of FiskalniKodovi, so codes already held are read through the same mapping that writes
 * new ones. A refusal comes back as text in RezultatFiskalizacije, and the returns before the
 * commit leave the transaction uncommitted.
 */
#include "companions/support/Fiskalizacija.h"

#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/Fiskalizovan.h"
#include "platform/ado/Connection.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QUrlQuery>
#include <QtSql/QSqlQuery>

namespace vrk::companions {

namespace {

// The parts are joined with "|" before hashing, for example "VP|17|2024-05-07". The result is
// lower-case hex, 32 digits for MD5 and 40 for SHA-1; the head's key takes no part in it.
QByteArray hashOf(QCryptographicHash::Algorithm a, const QString& vrsta, const QString& dokument, const QDate& datum)
{
    return QCryptographicHash::hash(
               (vrsta + u'|' + dokument + u'|' + datum.toString(Qt::ISODate)).toUtf8(), a)
        .toHex();
}

// The table's own spelling of a column (the server folds names to lower case).
QString columnOf(const QStringList& columns, const QString& name)
{
    for (const QString& c : columns)
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    // An empty result means the table lacks the column; fiskalizuj tests for that before it puts a
    // name into SQL.
    return QString();
}

} // namespace

QString tabelaZaVrstu(const QString& vrsta)
{
    const QString v = vrsta.toUpper();
    if (v == u"VP")
        return QStringLiteral("Racun0");
    // A till document is fiscalised from the till's own table: an invoice
    // of the same number is another document.
    if (v == u"MP")
        return QStringLiteral("Izlaz0");
    if (v == u"USL" || v == u"KNJ")
        return QStringLiteral("RacunU0");
    return QString();
}

FiskalniKodovi napraviKodove(const QString& vrsta, const QString& dokument, qint64 broj, const QDate& datum)
{
    FiskalniKodovi k;
    k.Ikof = QString::fromLatin1(hashOf(QCryptographicHash::Md5, vrsta, dokument, datum)).toUpper();
    const QString h = QString::fromLatin1(hashOf(QCryptographicHash::Sha1, vrsta, dokument, datum));
    // SHA-1 gives 40 hex digits. The first 32 are cut as 8-4-4-4-12, which makes 36 characters
    // with the four dashes; the last eight digits are dropped.
    k.Jikr = h.mid(0, 8) + u'-' + h.mid(8, 4) + u'-' + h.mid(12, 4) + u'-' + h.mid(16, 4) + u'-' + h.mid(20, 12);
    k.DatumFiskal = QDateTime(datum, QTime(0, 0));
    k.TCRCODE = QStringLiteral("tc000vrk001");
    k.BUCODE = QStringLiteral("bu000vrk001");
    k.OPERATERCODE = QStringLiteral("op000vrk001");
    // For broj 12 and a date in 2024 this gives "bu000vrk001/12/2024/tc000vrk001".
    k.INVNUM = k.BUCODE + u'/' + QString::number(broj) + u'/' + QString::number(datum.year()) + u'/' + k.TCRCODE;
    k.BrojNoCash = broj;
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("iic"), k.Ikof);
    q.addQueryItem(QStringLiteral("crtd"), k.DatumFiskal.toString(Qt::ISODate));
    q.addQueryItem(QStringLiteral("ord"), QString::number(broj));
    q.addQueryItem(QStringLiteral("bu"), k.BUCODE);
    q.addQueryItem(QStringLiteral("cr"), k.TCRCODE);
    k.QrCode = QStringLiteral("https://fiskal.invalid/verify?") + q.toString(QUrl::FullyEncoded);
    return k;
}

QString vrstaUsluge(int promena)
{
    // So 229 gives "USL", 230 and 239 give "KNJ", and 238 gives "USL" although it is above the
    // limit.
    return promena < 230 || promena == 238 ? QStringLiteral("USL") : QStringLiteral("KNJ");
}

namespace {

// The fiscal columns that hold text, and the code each takes; besides them
// the head has DatumFiskal and BrojNoCash.
struct TekstKolona
{
    const char* ime;
    QString FiskalniKodovi::*kod;
};
// A text column added here is selected, read back and written without further changes, since the
// helpers below all walk this array.
const TekstKolona kTekstovi[] = {{"Ikof", &FiskalniKodovi::Ikof},       {"Jikr", &FiskalniKodovi::Jikr},
                                 {"QrCode", &FiskalniKodovi::QrCode},   {"TCRCODE", &FiskalniKodovi::TCRCODE},
                                 {"BUCODE", &FiskalniKodovi::BUCODE},   {"OPERATERCODE", &FiskalniKodovi::OPERATERCODE},
                                 {"INVNUM", &FiskalniKodovi::INVNUM}};
const QString kDatumFiskal = QStringLiteral("DatumFiskal");
const QString kBrojNoCash = QStringLiteral("BrojNoCash");

QStringList fiskalneKolone()
{
    QStringList out;
    for (const TekstKolona& t : kTekstovi)
        out << QString::fromLatin1(t.ime);
    return out << kDatumFiskal << kBrojNoCash;
}

// The pointer leads into the static array and stays valid; null means the column is not one of the
// text ones.
const TekstKolona* tekstKolona(const QString& kolona)
{
    for (const TekstKolona& t : kTekstovi)
        if (kolona.compare(QLatin1String(t.ime), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QVariant vrednost(const FiskalniKodovi& k, const QString& kolona)
{
    if (const TekstKolona* t = tekstKolona(kolona))
        return k.*(t->kod);
    if (kolona.compare(kDatumFiskal, Qt::CaseInsensitive) == 0)
        return k.DatumFiskal;
    // Any name that matched nothing above ends here, so pass only names that come from
    // fiskalneKolone.
    return k.BrojNoCash;
}

// The reverse of vrednost with the same fall-through: an unmatched column would overwrite
// BrojNoCash.
void upisi(FiskalniKodovi& k, const QString& kolona, const QVariant& v)
{
    if (const TekstKolona* t = tekstKolona(kolona))
        k.*(t->kod) = MojModul::NzTekst(v);
    else if (kolona.compare(kDatumFiskal, Qt::CaseInsensitive) == 0)
        k.DatumFiskal = v.toDateTime();
    else
        k.BrojNoCash = v.toLongLong();
}

QDate datumIz(const QVariant& v)
{
    // A date may arrive as text with a time after it; then the first ten characters decide, so
    // "2024-05-07 10:15:00" gives 7 May 2024. Null or unreadable values give an invalid date,
    // which the caller must handle.
    QDate d = v.toDate();
    if (!d.isValid())
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d;
}

// A credit note's references, when the picker has made their table.
bool reference(ado::Connection& c, qint64 broj, QStringList& out)
{
    // Without the table there are simply no references, which counts as success; false is kept for
    // a query that failed.
    if (!MojModul::PostojiTabela(QStringLiteral("RacunIkofRef"), &c))
        return true;
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT Ikof, Datum, Iznos FROM RacunIkofRef WHERE Broj = ? ORDER BY Id"), {broj}))
        return false;
    while (q.next())
        out << MojModul::NzTekst(q.value(0)) + u' ' + datumIz(q.value(1)).toString(QStringLiteral("dd.MM.yyyy")) + u' '
                   + MojModul::NzIznos(q.value(2)).toString(2);
    return true;
}

} // namespace

RezultatFiskalizacije fiskalizuj(ado::Connection& c, const QString& vrsta, const QString& dokument,
                                 const std::function<void()>& zadrzana)
{
    RezultatFiskalizacije r;
    const QString oznaka = vrsta.toUpper() + u' ' + dokument;
    auto fail = [&](const QString& why) {
        r.ishod = RezultatFiskalizacije::Ishod::Odbijen;
        r.greska = why;
        return r;
    };
    // Takes the connection's last error at the moment of the call, so call it right after the
    // failing statement, before another one runs.
    auto failDb = [&](const QString& sta) {
        return fail(oznaka + QStringLiteral(": ") + sta + QStringLiteral(": ") + c.lastErrorText());
    };
    const QString tabela = tabelaZaVrstu(vrsta);
    if (tabela.isEmpty())
        return fail(QStringLiteral("nepoznata vrsta dokumenta ") + oznaka);
    const QStringList columns = db::catalogColumns(c, tabela);
    if (columns.isEmpty())
        return fail(QStringLiteral("nema tabele ") + tabela + QStringLiteral(" (") + oznaka + u')');
    const QString jikrCol = columnOf(columns, QStringLiteral("Jikr"));
    QStringList fiskalne;
    // Only columns the table really has enter the list, in the table's own spelling. Its order
    // fixes both the positions in the SELECT and the order of the UPDATE's parameters.
    for (const QString& k : fiskalneKolone())
        if (const QString col = columnOf(columns, k); !col.isEmpty())
            fiskalne << col;
    const QString datumCol = columnOf(columns, QStringLiteral("Datum"));
    // Promena is looked up for service heads only; for the other tables it stays NULL and the
    // check of the kind further down is skipped.
    const QString promenaCol = tabela == u"RacunU0" ? columnOf(columns, QStringLiteral("Promena")) : QString();

    // The head is read and written under one lock: a second run waits and
    // then finds the codes; an edit on another connection waits for the
    // commit.  SQLite's transaction begins with the write lock.
    ado::Transaction tr(c);
    if (!tr.isActive())
        return failDb(QStringLiteral("transakcija nije počela"));
    // Positions in the SELECT below. A missing Datum or Promena is replaced by the literal NULL,
    // so the fiscal columns start at 3 in either case: with Ikof and Jikr present, Ikof is field 3
    // and Jikr field 4.
    const int kDatum = 1, kPromena = 2, kPrvaFiskalna = 3;
    QString sql = QStringLiteral("SELECT Broj, %1, %2%3 FROM %4 WHERE Dokument = ?")
                      .arg(datumCol.isEmpty() ? QStringLiteral("NULL") : datumCol,
                           promenaCol.isEmpty() ? QStringLiteral("NULL") : promenaCol,
                           fiskalne.isEmpty() ? QString() : QStringLiteral(", ") + fiskalne.join(QStringLiteral(", ")),
                           tabela);
    if (c.dialect() == ado::Dialect::Postgres)
        sql += QStringLiteral(" FOR UPDATE");
    QSqlQuery q;
    if (!c.select(q, sql, {dokument}))
        return failDb(QStringLiteral("glava nije pročitana"));
    if (!q.next())
        return fail(QStringLiteral("nema dokumenta ") + oznaka + QStringLiteral(" u ") + tabela);
    const qint64 broj = q.value(0).toLongLong();
    QDate datum = datumIz(q.value(kDatum));
    const QVariant promena = q.value(kPromena);
    FiskalniKodovi postojeci;
    QVariant jikr;
    for (int i = 0; i < fiskalne.size(); ++i) {
        const QVariant v = q.value(kPrvaFiskalna + i);
        upisi(postojeci, fiskalne[i], v);
        if (fiskalne[i] == jikrCol)
            jikr = v;
    }
    // The number must name one document: with several, none is fiscalised.
    if (q.next())
        return fail(QStringLiteral("više dokumenata ") + oznaka + QStringLiteral(" u ") + tabela);
    // The SELECT is released before further statements run on the same connection; its values were
    // copied out above.
    q.finish();
    // Without its code column a head could be registered again and again.
    if (jikrCol.isEmpty())
        return fail(QStringLiteral("tabela ") + tabela + QStringLiteral(" nema fiskalnih kolona (") + oznaka + u')');
    // An invoice is not registered as a credit note, nor the other way.
    if (!promena.isNull() && (vrsta.toUpper() == u"USL" || vrsta.toUpper() == u"KNJ")
        && vrstaUsluge(promena.toInt()) != vrsta.toUpper())
        return fail(QStringLiteral("dokument ") + oznaka + QStringLiteral(" je vrste ") + promena.toString()
                    + QStringLiteral(" (") + vrstaUsluge(promena.toInt()) + QStringLiteral("), nije fiskalizovan"));
    // References are collected before the test for existing codes, so a credit note that is
    // already registered reports them too.
    if (vrsta.toUpper() == u"KNJ" && !reference(c, broj, r.reference))
        return failDb(QStringLiteral("reference knjižnog odobrenja nisu pročitane"));
    // The head is held from the SELECT until the transaction ends, so a caller can use this point
    // to see how a concurrent run or edit behaves.
    if (zadrzana)
        zadrzana();

    // The decision rests on the Jikr read under the lock. This path writes nothing, so it returns
    // without a commit.
    if (invoicing::jeFiskalizovan(jikr)) {
        // Registered once: a second press of "Fiskal" reports the codes the head holds.
        r.ishod = RezultatFiskalizacije::Ishod::VecFiskalizovan;
        r.kodovi = postojeci;
        return r;
    }
    // A head without a usable date takes today's, and then the hashes, DatumFiskal and the year in
    // INVNUM depend on the day of the run.
    if (!datum.isValid())
        datum = QDate::currentDate();
    const FiskalniKodovi k = napraviKodove(vrsta, dokument, broj, datum);
    // Each column and its value are added in the same pass, so placeholders and parameters stay in
    // step; broj goes last, for the WHERE. The list cannot be empty, because a table without Jikr
    // was refused above.
    QStringList sets;
    QVariantList params;
    for (const QString& col : fiskalne) {
        sets << col + QStringLiteral(" = ?");
        params << vrednost(k, col);
    }
    params << broj;
    qint64 upisano = 0;
    if (!c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE Broj = ? AND %3")
                       .arg(tabela, sets.join(QStringLiteral(", ")), invoicing::uslovNijeFiskalizovan(jikrCol)),
                   params, &upisano))
        return failDb(QStringLiteral("kodovi nisu upisani"));
    // The WHERE asks again for a head not yet registered, so a count of zero means the condition
    // no longer held and nothing was written.
    if (upisano != 1)
        return fail(QStringLiteral("kodovi nisu upisani (") + oznaka + QStringLiteral("): glava je u međuvremenu izmenjena"));
    if (!tr.commit())
        return failDb(QStringLiteral("kodovi nisu upisani"));
    // Success is set only after the commit went through; a failed commit is reported as a refusal.
    r.ishod = RezultatFiskalizacije::Ishod::Fiskalizovan;
    r.kodovi = k;
    return r;
}

} // namespace vrk::companions

#include "companions/support/Fiskalizacija.h"

#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QUrlQuery>
#include <QtSql/QSqlQuery>

namespace vrk::companions {

namespace {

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
    k.Jikr = h.mid(0, 8) + u'-' + h.mid(8, 4) + u'-' + h.mid(12, 4) + u'-' + h.mid(16, 4) + u'-' + h.mid(20, 12);
    k.DatumFiskal = QDateTime(datum, QTime(0, 0));
    k.TCRCODE = QStringLiteral("tc000vrk001");
    k.BUCODE = QStringLiteral("bu000vrk001");
    k.OPERATERCODE = QStringLiteral("op000vrk001");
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

bool fiskalizuj(ado::Connection& c, const QString& vrsta, const QString& dokument, FiskalniKodovi* kodovi,
                QString* greska)
{
    auto fail = [&](const QString& why) {
        if (greska)
            *greska = why;
        return false;
    };
    const QString tabela = tabelaZaVrstu(vrsta);
    if (tabela.isEmpty())
        return fail(QStringLiteral("nepoznata vrsta dokumenta ") + vrsta);
    const QStringList columns = db::catalogColumns(c, tabela);
    if (columns.isEmpty())
        return fail(QStringLiteral("nema tabele ") + tabela);
    const QString datumCol = columnOf(columns, QStringLiteral("Datum"));
    QSqlQuery q;
    const QString sql = QStringLiteral("SELECT Broj%1 FROM %2 WHERE Dokument = ?")
                            .arg(datumCol.isEmpty() ? QString() : QStringLiteral(", ") + datumCol, tabela);
    if (!c.select(q, sql, {dokument}))
        return fail(c.lastErrorText());
    const QString oznaka = vrsta.toUpper() + u' ' + dokument;
    if (!q.next())
        return fail(QStringLiteral("nema dokumenta ") + oznaka + QStringLiteral(" u ") + tabela);
    const qint64 broj = q.value(0).toLongLong();
    QDate datum = datumCol.isEmpty() ? QDate() : q.value(1).toDate();
    if (!datum.isValid() && !datumCol.isEmpty())
        datum = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
    if (!datum.isValid())
        datum = QDate::currentDate();
    // The number must name one document: with several, none is fiscalised.
    if (q.next())
        return fail(QStringLiteral("više dokumenata ") + oznaka + QStringLiteral(" u ") + tabela);
    q.finish();

    const FiskalniKodovi k = napraviKodove(vrsta, dokument, broj, datum);
    const QList<std::pair<QString, QVariant>> values{
        {QStringLiteral("Ikof"), k.Ikof},
        {QStringLiteral("Jikr"), k.Jikr},
        {QStringLiteral("QrCode"), k.QrCode},
        {QStringLiteral("DatumFiskal"), k.DatumFiskal},
        {QStringLiteral("TCRCODE"), k.TCRCODE},
        {QStringLiteral("BUCODE"), k.BUCODE},
        {QStringLiteral("OPERATERCODE"), k.OPERATERCODE},
        {QStringLiteral("INVNUM"), k.INVNUM},
        {QStringLiteral("BrojNoCash"), k.BrojNoCash},
    };
    QStringList sets;
    QVariantList params;
    for (const auto& [name, value] : values) {
        const QString col = columnOf(columns, name);
        if (col.isEmpty())
            continue;
        sets << col + QStringLiteral(" = ?");
        params << value;
    }
    if (sets.isEmpty())
        return fail(QStringLiteral("tabela ") + tabela + QStringLiteral(" nema fiskalnih kolona (") + oznaka
                    + u')');
    params << broj;
    if (!c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE Broj = ?").arg(tabela, sets.join(QStringLiteral(", "))),
                   params))
        return fail(c.lastErrorText());
    if (kodovi)
        *kodovi = k;
    return true;
}

} // namespace vrk::companions

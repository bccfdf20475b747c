#include "master/items/ArtikliPrenos.h"

#include "db/Savepoint.h"
#include "db/TableTransfer.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/XmlRowset.h"
#include "platform/core/LegacyText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QXmlStreamReader>
#include <QtSql/QSqlQuery>

namespace vrk::master::prenos {

namespace {

bool greska(QString* why, const QString& tekst)
{
    if (why)
        *why = tekst;
    return false;
}

// A whole number as the old program read one from text; none for a text
// that is no whole number.
std::optional<qint64> ceoBroj(const QString& tekst)
{
    bool ok = false;
    const qint64 v = tekst.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace

QString fajlSifarnika(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("Artikli.xml"));
}

bool snimiSifarnik(ado::Recordset& rs, const QString& putanja, QString* why)
{
    ado::XmlRowset out;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const ado::Field f = rs.field(i);
        ado::XmlRowsetField x;
        x.name = f.name();
        x.type = f.type();
        x.definedSize = f.definedSize();
        x.precision = f.precision();
        x.numericScale = f.numericScale();
        out.fields << x;
    }
    // By position through the filter: the rows the form shows, its own
    // position left alone.
    const qint64 n = rs.recordCount();
    for (qint64 r = 0; r < n; ++r) {
        ado::XmlRowset::Row row;
        for (int i = 0; i < out.fields.size(); ++i)
            row << ado::XmlRowset::textOf(rs.valueAt(r, i), out.fields[i].type);
        out.rows << row;
    }
    if (QFileInfo::exists(putanja))
        QFile::remove(putanja);
    QSaveFile file(putanja);
    if (!file.open(QIODevice::WriteOnly) || !out.write(file) || !file.commit())
        return greska(why, QStringLiteral("Ne mogu da upišem fajl %1").arg(QDir::toNativeSeparators(putanja)));
    return true;
}

bool proveriSifarnik(const QString& putanja, QString* why)
{
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly))
        return greska(why, QStringLiteral("Ne mogu da otvorim fajl %1").arg(QDir::toNativeSeparators(putanja)));
    ado::XmlRowset rs;
    QString opis;
    if (rs.read(f, &opis))
        return true;
    f.seek(0);
    QXmlStreamReader xml(&f);
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    return greska(why, QStringLiteral("Fajl %1 nije ispravan (red %2): %3")
                           .arg(QDir::toNativeSeparators(putanja))
                           .arg(xml.hasError() ? xml.lineNumber() : 0)
                           .arg(xml.hasError() ? xml.errorString() : opis));
}

bool primiSifarnik(ado::Connection& con, const QString& putanja,
                   const std::function<bool(qint64)>& potvrdiBrisanje, QString* why)
{
    if (!proveriSifarnik(putanja, why))
        return false;
    ado::Transaction t(con);
    if (!t.isActive())
        return greska(why, con.lastErrorText());
    if (potvrdiBrisanje) {
        db::Savepoint brisanje(con);
        qint64 obrisano = 0;
        if (!brisanje.isActive() || !con.execute(QStringLiteral("DELETE FROM Artikli"), {}, &obrisano))
            return greska(why, con.lastErrorText());
        if (potvrdiBrisanje(obrisano))
            brisanje.release();
        else
            brisanje.rollback();
    }
    const QFileInfo fi(putanja);
    ado::Connection* c = &con;
    qint64 greske = 0;
    ModSQLBuild::UveziTabeluIzXml(fi.completeBaseName(), fi.absolutePath(), c, &greske);
    if (greske != 0)
        return greska(why, greske < 0 ? QStringLiteral("Ne mogu da pročitam fajl %1").arg(QDir::toNativeSeparators(putanja))
                                      : QStringLiteral("Iz fajla %1 nije moguće upisati %2 artikala; šifarnik je "
                                                       "ostao kakav je bio.")
                                            .arg(QDir::toNativeSeparators(putanja))
                                            .arg(greske));
    return t.commit() || greska(why, con.lastErrorText());
}

QByteArray listaBarkodova(ado::Connection& con, QString* why)
{
    QSqlQuery q(con.database());
    q.setForwardOnly(true);
    if (!con.select(q, QStringLiteral("SELECT Sifra, Barkod, NazivArtikla FROM Artikli ORDER BY NazivArtikla"))) {
        greska(why, con.lastErrorText());
        return {};
    }
    QString tekst;
    while (q.next()) {
        const QVariant barkod = q.value(1);
        tekst += (barkod.isNull() ? QString::number(q.value(0).toLongLong()) : barkod.toString()) + u';'
                 + q.value(2).toString().remove(u';') + QStringLiteral("\r\n");
    }
    return encodeCp1250(tekst);
}

bool prenosTransportnogFajla(ado::Connection& con, const QByteArray& sadrzaj, const std::function<void()>& korak,
                             QString* why)
{
    ado::Transaction t(con);
    if (!t.isActive())
        return greska(why, con.lastErrorText());
    const QStringList redovi = decodeCp1250(sadrzaj).split(u'\n');
    for (int i = 0; i < redovi.size(); ++i) {
        QString red = redovi[i];
        if (red.endsWith(u'\r'))
            red.chop(1);
        if (korak)
            korak();
        if (red.isEmpty())
            continue;
        const QString artikal = red.left(8);
        QString sifra = red.mid(9, 6);
        while (sifra.endsWith(u' '))
            sifra.chop(1);
        if (sifra.isEmpty())
            continue;
        const auto id = ceoBroj(sifra);
        const auto grupa = ceoBroj(artikal.left(2));
        const auto kategorija = ceoBroj(artikal.left(4));
        if (!id || !grupa || !kategorija || *id < std::numeric_limits<qint32>::min()
            || *id > std::numeric_limits<qint32>::max())
            return greska(why, QStringLiteral("Red %1 se ne može pročitati (šifra \"%2\", artikal \"%3\"): "
                                              "nijedan artikal nije promenjen.")
                                   .arg(i + 1)
                                   .arg(sifra, artikal));
        if (!con.execute(QStringLiteral("UPDATE Artikli SET Artikal = 'xxx' || Artikal WHERE Artikal = ?"), {artikal})
            || !con.execute(QStringLiteral("UPDATE Artikli SET Artikal = ?, Grupa = ?, Kategorija = ? WHERE Sifra = ?"),
                            {artikal, *grupa, *kategorija, *id}))
            return greska(why, QStringLiteral("Red %1: %2").arg(i + 1).arg(con.lastErrorText()));
    }
    return t.commit() || greska(why, con.lastErrorText());
}

} // namespace vrk::master::prenos

/*
 * Cuts a bank's fixed-width statement into records and turns their fields into text, amounts,
 * numbers and dates. The free functions answer a field they cannot read with an empty optional or
 * an invalid date. CitacZapisa wraps them: it hands back a zero, an empty text or an invalid date
 * for a bad field and keeps the reason. Its caller gives it a record with zapis(), reads fields by
 * offset, and has to look at ok() before using what it read.
 */
#include "banking/readers/ZapisFiksneDuzine.h"

#include "platform/core/LegacyText.h"

#include <QtCore/QFileInfo>

#include <limits>

namespace vrk::banking {

ZapisiFajla ZapisiFiksneDuzine(const QByteArray& sadrzaj, int duzina, const QString& fajl)
{
    ZapisiFajla out;
    // Drops the records already cut, so a refused file never yields a part of its lines.
    const auto presjecen = [&](qsizetype broj, const QString& zasto) {
        out.zapisi.clear();
        out.greska = PorukaOGresci(fajl, QStringLiteral("zapis %1").arg(broj), QStringLiteral("kraj zapisa"),
                                   QStringLiteral("fajl je presječen: ") + zasto);
        return out;
    };
    qsizetype i = 0;
    // i stands at the start of a record, so i / duzina + 1 is the record's number from 1. duzina
    // counts the CR LF too and must be above zero, or i would not move.
    for (; i + duzina <= sadrzaj.size(); i += duzina) {
        const QByteArray z = sadrzaj.mid(i, duzina);
        if (!z.endsWith("\r\n"))
            return presjecen(i / duzina + 1, QStringLiteral("zapis ne završava krajem reda na svom %1. znaku").arg(duzina));
        out.zapisi << z;
    }
    // With duzina 282, a rest of 280 bytes is a record without its CR LF, and 281 bytes ending in
    // CR lack only the LF; both are completed to 282. Anything else left over, such as 10 bytes,
    // is a cut record.
    const qsizetype ostatak = sadrzaj.size() - i;
    if (ostatak == duzina - 2)
        out.zapisi << sadrzaj.mid(i) + "\r\n";
    else if (ostatak == duzina - 1 && sadrzaj.endsWith('\r'))
        out.zapisi << sadrzaj.mid(i) + "\n";
    else if (ostatak > 0)
        return presjecen(i / duzina + 1, QStringLiteral("posljednji zapis ima %1 od %2 znakova").arg(ostatak).arg(duzina));
    return out;
}

QString ProvjeriKodnuStranu(const QByteArray& sadrzaj, const QString& fajl)
{
    bool visoki = false;
    // Plain ASCII has the same bytes in both encodings and is valid UTF-8 as well, so a file
    // without a high byte must pass before the UTF-8 test counts.
    for (const char c : sadrzaj)
        if (uchar(c) >= 0x80) {
            visoki = true;
            break;
        }
    // Letters of the code page (č is E8, š is 9A) almost never form valid
    // UTF-8 sequences; a file whose every high byte does is UTF-8.
    if (!visoki || !QByteArrayView(sadrzaj).isValidUtf8())
        return QString();
    return QStringLiteral("Izvod nije učitan: fajl „%1” je zapisan u UTF-8, a banka ga piše u kodnoj strani "
                          "Windows-1250 (jedan bajt po znaku); polja se ne mogu pročitati na svojim mjestima.")
        .arg(QFileInfo(fajl).fileName());
}

QString PoljeZapisa(const QByteArray& zapis, int offset, int sirina)
{
    QByteArray b = zapis.mid(offset, sirina);
    if (b.size() < sirina)
        b.append(QByteArray(sirina - b.size(), ' '));
    return decodeCp1250(b);
}

std::optional<Money> Stotinke(const QString& polje)
{
    const QString t = polje.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool minus = false;
    if (t[0] == u'-' || t[0] == u'+') {
        minus = t[0] == u'-';
        ++i;
    }
    // A sign with no digits after it is no amount.
    if (i >= t.size())
        return std::nullopt;
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        if (!t[i].isDigit() || t[i].unicode() > 127)
            return std::nullopt;
        // Checked after each digit, so that neither the next multiplication by ten nor the scaling
        // after the loop can overflow.
        v = v * 10 + (t[i].unicode() - u'0');
        // Beyond what the currency type holds.
        if (v > std::numeric_limits<qint64>::max() / 1000)
            return std::nullopt;
    }
    // Hundredths to the ten-thousandths Money counts in.
    const Money m = Money::fromUnits(v * (Money::Scale / 100));
    return minus ? -m : m;
}

std::optional<qint32> CijeliBroj(const QString& polje)
{
    bool ok = false;
    const qint32 v = polje.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QDate DatumDMG(const QString& polje)
{
    QString t = polje.trimmed();
    // 05.01.2024 becomes 05012024 and 05.01.24 becomes 050124; a dot in any other place stays and
    // fails the digit check below.
    if (t.size() == 10 && t[2] == u'.' && t[5] == u'.')
        t.remove(u'.');
    else if (t.size() == 8 && t[2] == u'.' && t[5] == u'.')
        t.remove(u'.');
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return {};
    // QDate makes an invalid date of a day that does not exist, such as 31022024.
    if (t.size() == 8)
        return QDate(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
    if (t.size() == 6)
        return QDate(2000 + t.mid(4, 2).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
    return {};
}

QString PorukaOGresci(const QString& fajl, const QString& gdje, const QString& polje, const QString& zasto)
{
    return QStringLiteral("Izvod nije učitan: fajl „%1”, %2, polje „%3”: %4.")
        .arg(QFileInfo(fajl).fileName(), gdje, polje, zasto);
}

QString CitacZapisa::tekstBez(int offset, int sirina, const char* polje)
{
    QString t = tekst(offset, sirina);
    // Looked for before the trailing blanks go, so a tab at the end of the field is refused too.
    for (const QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            greska(QString::fromUtf8(polje),
                   QStringLiteral("kontrolni znak (kod %1) u tekstu").arg(c.unicode()));
            return QString();
        }
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

void CitacZapisa::greska(const QString& polje, const QString& zasto)
{
    // zapis() does not clear m_greska, so the first bad field stays the reported one while later
    // records are read.
    if (m_greska.isEmpty())
        m_greska = PorukaOGresci(m_fajl, m_vrsta + QStringLiteral(" ") + QString::number(m_broj), polje, zasto);
}

Money CitacZapisa::iznos(int offset, int sirina, const char* polje)
{
    const QString t = tekst(offset, sirina);
    const std::optional<Money> m = Stotinke(t);
    if (!m) {
        greska(QString::fromUtf8(polje), QStringLiteral("„%1” nije iznos").arg(t.trimmed()));
        return {};
    }
    return *m;
}

qint32 CitacZapisa::broj(int offset, int sirina, const char* polje)
{
    const QString t = tekst(offset, sirina);
    const std::optional<qint32> b = CijeliBroj(t);
    if (!b) {
        greska(QString::fromUtf8(polje), QStringLiteral("„%1” nije broj").arg(t.trimmed()));
        return 0;
    }
    return *b;
}

QDate CitacZapisa::datum(int offset, int sirina, const char* polje)
{
    const QString t = tekst(offset, sirina);
    const QDate d = DatumDMG(t);
    if (!d.isValid())
        greska(QString::fromUtf8(polje), QStringLiteral("„%1” nije datum").arg(t.trimmed()));
    return d;
}

} // namespace vrk::banking

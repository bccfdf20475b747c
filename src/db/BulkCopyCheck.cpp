/*
 * Walks a PostgreSQL binary COPY file from its signature to its end marker and answers the first
 * fault as text, or an empty text when there is none. The bytes are read into memory at once and a
 * cursor moves over them; the cursor tests no bounds itself, so the caller asks it before each
 * read. A column's type code decides how the bytes of its fields are examined. A bad value is held
 * back until its row has been read through.
 */
#include "db/BulkCopyCheck.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>

#include <cmath>
#include <cstring>

namespace vrk::db {

namespace {

// The literal's own terminator serves as the eleventh byte, so comparing kSignatureSize bytes
// stays inside the array.
constexpr char kSignature[] = "PGCOPY\n\377\r\n";  // and a zero byte: 11 in all
constexpr qsizetype kSignatureSize = 11;

// The server's binary numeric carries NaN and the infinities in its sign word.
constexpr quint16 kNumericNaN = 0xC000;
constexpr quint16 kNumericPlusInf = 0xD000;
constexpr quint16 kNumericMinusInf = 0xF000;

enum class Broj { Ne, Realan, Decimalan };

// Sorts the type codes by the binary form neBroj must decode: 4 and 5 as IEEE floats, 6, 14 and
// 131 as the server's numeric. Fields of other types are not examined for NaN.
Broj kindOf(int type)
{
    switch (type) {
    case 4: case 5: return Broj::Realan;
    case 6: case 14: case 131: return Broj::Decimalan;
    default: return Broj::Ne;
    }
}

// The cursor keeps a reference, so the byte array must outlive it. Its reads advance without a
// test: ima must have answered true for the same number of bytes.
class Citac
{
public:
    explicit Citac(const QByteArray& data) : m_data(data) {}
    // A negative n would pass this test, so lengths taken from the file are checked for their sign
    // first.
    bool ima(qsizetype n) const { return m_pos + n <= m_data.size(); }
    bool kraj() const { return m_pos == m_data.size(); }
    qint16 int16()
    {
        const qint16 v = qFromBigEndian<qint16>(m_data.constData() + m_pos);
        m_pos += 2;
        return v;
    }
    qint32 int32()
    {
        const qint32 v = qFromBigEndian<qint32>(m_data.constData() + m_pos);
        m_pos += 4;
        return v;
    }
    const char* uzmi(qsizetype n)
    {
        const char* p = m_data.constData() + m_pos;
        m_pos += n;
        return p;
    }

private:
    const QByteArray& m_data;
    qsizetype m_pos = 0;
};

// The value that no number is, by its name, or empty for a finite one.
QString neBroj(Broj kind, const char* p, qint32 n)
{
    if (kind == Broj::Realan) {
        double v = 0;
        if (n == 8) {
            const quint64 bits = qFromBigEndian<quint64>(p);
            std::memcpy(&v, &bits, sizeof v);
        } else if (n == 4) {
            // Widening a float to double keeps NaN and the infinities, so the tests below serve
            // both widths.
            const quint32 bits = qFromBigEndian<quint32>(p);
            float f = 0;
            std::memcpy(&f, &bits, sizeof f);
            v = f;
        }
        if (std::isnan(v))
            return QStringLiteral("NaN");
        if (std::isinf(v))
            return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
        return {};
    }
    // A numeric starts with four 16-bit words: digit count, weight, sign and scale. The sign word
    // is therefore at byte 4, and a value under 8 bytes has no full header.
    if (n < 8)
        return {};
    switch (qFromBigEndian<quint16>(p + 4)) {
    case kNumericNaN: return QStringLiteral("NaN");
    case kNumericPlusInf: return QStringLiteral("Infinity");
    case kNumericMinusInf: return QStringLiteral("-Infinity");
    default: return {};
    }
}

QString kljuc(int type, const char* p, qint32 n)
{
    switch (type) {
    // An integer is decoded only when the field has exactly the width of its type; otherwise the
    // key is empty and nothing is read past the field.
    case 2: return n == 2 ? QString::number(qFromBigEndian<qint16>(p)) : QString();
    case 3: return n == 4 ? QString::number(qFromBigEndian<qint32>(p)) : QString();
    case 20: return n == 8 ? QString::number(qFromBigEndian<qint64>(p)) : QString();
    default: return QString::fromUtf8(p, n).trimmed();
    }
}

} // namespace

QString checkBulkCopyFile(const QString& path, const QList<TableColumn>& columns, const QString& keyColumn)
{
    const QString ime = QFileInfo(path).fileName();
    const QString nepotpun = QStringLiteral("Fajl %1 nije potpun").arg(ime);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Ne mogu da otvorim fajl %1").arg(path);
    const QByteArray data = file.readAll();
    Citac in(data);
    // The 8 bytes are the flags and the length of the header extension, so a file shorter than 19
    // bytes stops here.
    if (!in.ima(kSignatureSize + 8))
        return nepotpun;
    if (std::memcmp(in.uzmi(kSignatureSize), kSignature, kSignatureSize) != 0)
        return QStringLiteral("Fajl %1 nije fajl za import podataka").arg(ime);
    in.int32();  // flags: none that changes the rows' layout is defined
    const qint32 prosirenje = in.int32();
    if (prosirenje < 0 || !in.ima(prosirenje))
        return nepotpun;
    in.uzmi(prosirenje);

    int iKljuc = -1;
    // Without a key column, or with a name the table does not have, iKljuc stays -1: no null is
    // refused and the rows are named by their numbers.
    for (int i = 0; i < columns.size(); ++i)
        if (!keyColumn.isEmpty() && columns[i].name.compare(keyColumn, Qt::CaseInsensitive) == 0)
            iKljuc = i;
    for (qint64 red = 1;; ++red) {
        if (!in.ima(2))
            return nepotpun;
        const qint16 polja = in.int16();
        // A field count of -1 is the end marker, and this is the only way to an empty answer. A
        // file cut between two rows runs out at the test above instead.
        if (polja == -1)
            return in.kraj() ? QString() : QStringLiteral("Fajl %1 ima podatke posle svog kraja").arg(ime);
        if (polja != columns.size())
            return QStringLiteral("Fajl %1, red %2: ima %3 kolona, tabela %4").arg(ime).arg(red).arg(polja).arg(columns.size());
        QString oznaka = QStringLiteral("red %1").arg(red);
        QString greska;
        for (int i = 0; i < polja; ++i) {
            if (!in.ima(4))
                return nepotpun;
            const qint32 n = in.int32();
            // A length of -1 is a null and 0 an empty value, so only lengths below -1 are
            // impossible.
            if (n < -1 || (n > 0 && !in.ima(n)))
                return nepotpun;
            if (n == -1) {
                if (i == iKljuc && greska.isEmpty())
                    greska = QStringLiteral("nema vrednost u koloni %1").arg(keyColumn);
                continue;
            }
            const char* p = in.uzmi(n);
            if (i == iKljuc) {
                const QString k = kljuc(columns[i].type, p, n);
                oznaka = QStringLiteral("%1 %2").arg(keyColumn, k);
            }
            const Broj kind = kindOf(columns[i].type);
            // The first fault of a row is kept. Later fields still pass the length tests, so a row
            // that holds a NaN and is also cut short is answered as incomplete.
            if (kind != Broj::Ne && greska.isEmpty()) {
                const QString los = neBroj(kind, p, n);
                if (!los.isEmpty())
                    greska = QStringLiteral("kolona %1 ima vrednost %2, a ne broj").arg(columns[i].name, los);
            }
        }
        // Read to the row's end first, so the row is named by its key.
        if (!greska.isEmpty())
            return QStringLiteral("Fajl %1, %2: %3").arg(ime, oznaka, greska);
    }
}

} // namespace vrk::db

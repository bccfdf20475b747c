/*
 * Supplies the tools of the payroll import: lenient conversion of rowset values, key sets without
 * regard to case, lookups of protocols and missing codes, and the messages with their wait cursor.
 * A value passes through VrijednostPolja and then through a converter that maps null or unreadable
 * input to empty text, zero or no date, leaving the caller to decide whether that is acceptable.
 * Numbers outside their range and failed database calls throw GreskaUvoza. The wait cursor is
 * tracked by one flag shared by PokaziCekanje and VratiKursor.
 */
#include "exchange/payroll/modUvozPlata.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/XmlRowset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QLocale>
#include <QtGui/QClipboard>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

#include <cfenv>
#include <cmath>
#include <limits>

namespace modUvozPlata {

namespace {

// A payroll protocol is this base plus the month, 1 to 12; JeProtokolPlata and MjesecProtokola
// both depend on it.
constexpr qint64 kOsnovaProtokola = 1110000000;
constexpr int kKratakSpisak = 15;
const QString kNaslov = QStringLiteral("Uvoz naloga plata");

// Qt stacks override cursors, so each one set needs its own restore. The flag holds the stack to a
// single entry from here, however often the two functions are called.
bool kursorPokazan = false;

// The whole number of a value, halves to even, checked against the range.
qint64 ceoBroj(const QVariant& v, qint64 najmanji, qint64 najveci)
{
    if (v.isNull() || !v.isValid())
        return 0;
    // These two integer types are compared as they are, because a double cannot hold every 64-bit
    // number exactly.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        const qint64 n = v.toLongLong();
        if (n < najmanji || n > najveci)
            throw GreskaUvoza(6, QStringLiteral("Prekoračenje opsega (%1)").arg(n));
        return n;
    }
    // nearbyint follows the thread's rounding mode, so the mode is set for this one call and then
    // put back. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double d = BrojPolja(v);
    const int staro = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(d);
    std::fesetround(staro);
    // The range is tested after rounding: for 16 bits, 32767.4 becomes 32767 and passes, while
    // 32767.5 becomes 32768 and throws. Infinity and not-a-number throw too, before the cast could
    // meet them.
    if (!std::isfinite(r) || r < double(najmanji) || r > double(najveci))
        throw GreskaUvoza(6, QStringLiteral("Prekoračenje opsega (%1)").arg(d, 0, 'g', 15));
    return qint64(r);
}

} // namespace

// The text is kept twice: as the standard exception's message and as the QString shown to the
// user. The number is 6 for a value out of range and -1 for a database failure.
GreskaUvoza::GreskaUvoza(int b, const QString& o) : std::runtime_error(o.toStdString()), broj(b), opis(o) {}

// Compares by case-folded text but keeps the first spelling: after "ab1" and then "AB1" the set
// holds one key, listed as "ab1". Messages thus show keys as the file wrote them, in order of
// appearance.
void SkupKljuceva::dodaj(const QString& kljuc)
{
    const QString k = kljuc.toCaseFolded();
    if (m_vidjeni.contains(k))
        return;
    m_vidjeni.insert(k);
    m_redom << kljuc;
}

bool SkupKljuceva::sadrzi(const QString& kljuc) const { return m_vidjeni.contains(kljuc.toCaseFolded()); }

SkupKljuceva NoviSkup() { return {}; }

// An unknown column, a row out of range and a field without a value all give an empty QVariant, so
// callers need no checks of their own.
QVariant VrijednostPolja(const vrk::ado::XmlRowset& rs, int red, int polje)
{
    if (polje < 0 || red < 0 || red >= rs.rows.size())
        return QVariant();
    const auto& tekst = rs.rows[red].value(polje);
    if (!tekst)
        return QVariant();
    QVariant v;
    // When the declared type does not yield a value, the raw text is returned, and the converters
    // below get a chance to read it.
    if (rs.typedValue(red, polje, v))
        return v;
    return *tekst;
}

// Gives a value as comparable text. Null and blank both end up empty, so callers test only
// isEmpty().
QString TekstPolja(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODate);
    if (v.canConvert<vrk::Money>() && v.userType() == qMetaTypeId<vrk::Money>())
        return v.value<vrk::Money>().toString();
    return v.toString().trimmed();
}

double BrojPolja(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return 0;
    if (v.userType() == qMetaTypeId<vrk::Money>())
        return v.value<vrk::Money>().toDouble();
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::LongLong: case QMetaType::Int:
    case QMetaType::ULongLong: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
        return v.toDouble();
    case QMetaType::Bool:
        // True counts as -1, as in Visual Basic.
        return v.toBool() ? -1 : 0;
    case QMetaType::QString: {
        bool ok = false;
        // Read with the C locale, so the decimal sign is a point whatever the user's regional
        // settings are. Text that is not a number counts as 0.
        const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
        return ok && std::isfinite(d) ? d : 0;
    }
    default:
        return 0;
    }
}

// Rounds to two decimals with halves to even, so 10.125 becomes 10.12 and 10.135 becomes 10.14.
// Unreadable text becomes zero, not an error.
vrk::Money IznosPolja(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    vrk::Money m;
    if (v.userType() == qMetaTypeId<vrk::Money>()) {
        m = v.value<vrk::Money>();
    } else if (v.typeId() == QMetaType::QString) {
        // The exact decimal text, not its nearest double.
        bool ok = false;
        // Only tests whether the text is a number at all; the amount itself comes from
        // Money::parse.
        QLocale::c().toDouble(v.toString().trimmed(), &ok);
        const auto p = ok ? vrk::Money::parse(v.toString().trimmed()) : std::nullopt;
        m = p ? *p : vrk::Money();
    } else {
        m = vrk::Money::fromDouble(BrojPolja(v));
    }
    return m.rounded(2, vrk::Rounding::HalfEven);
}

qint32 CeoBroj32(const QVariant& v)
{
    return qint32(ceoBroj(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint16 CeoBroj16(const QVariant& v)
{
    return qint16(ceoBroj(v, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

// A plain date becomes the start of its day, so dates with and without a time can be compared.
std::optional<QDateTime> DatumPolja(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? std::optional(v.toDate().startOfDay()) : std::nullopt;
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? std::optional(v.toDateTime()) : std::nullopt;
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString t = v.toString().trimmed();
    // The formats are tried in turn and must match the whole text; "5.3.2024." fails the first
    // four and is read by the last as 5 March 2024.
    for (const QString& oblik : {QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                 QStringLiteral("yyyy-MM-dd"), QStringLiteral("d.M.yyyy"), QStringLiteral("d.M.yyyy.")}) {
        const QDateTime d = QDateTime::fromString(t, oblik);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

bool IstiDatum(const QVariant& v, const QDateTime& datum)
{
    const auto d = DatumPolja(v);
    return d && *d == datum;
}

// Accepts 1110000001 to 1110000012; the bare base is refused because it names no month.
bool JeProtokolPlata(qint64 protokol) { return protokol >= kOsnovaProtokola + 1 && protokol <= kOsnovaProtokola + 12; }

// 1110000007 gives 7. The result is a month only for a protocol that JeProtokolPlata accepts.
int MjesecProtokola(qint64 protokol) { return int(protokol - kOsnovaProtokola); }

// Suited to text keys and whole numbers only: an amount of 12.75 would become 13 and a date would
// become 0.
QVariantList NapraviVrijednosti(const QVariantList& vrijednosti)
{
    QVariantList r;
    for (const QVariant& v : vrijednosti)
        r << (v.typeId() == QMetaType::QString ? v : QVariant(CeoBroj32(v)));
    return r;
}

// A query that cannot be opened throws, so the result is true whenever the call returns.
bool OtvoriUpit(vrk::ado::Recordset& rs, vrk::ado::Connection& con, const QString& sql,
                const QVariantList& vrijednosti)
{
    if (!rs.open(sql, con, vrk::ado::CursorType::Static, vrk::ado::LockType::ReadOnly, NapraviVrijednosti(vrijednosti)))
        throw GreskaUvoza(-1, con.lastErrorText());
    return true;
}

void IzvrsiKomandu(vrk::ado::Connection& con, const QString& sql, const QVariantList& vrijednosti)
{
    if (!con.execute(sql, NapraviVrijednosti(vrijednosti)))
        throw GreskaUvoza(-1, con.lastErrorText());
}

// Runs the counting query once per key and returns the keys with a count of zero, joined for a
// message; empty when all exist.
QString NepostojeciKljucevi(vrk::ado::Connection& con, const QString& upitBroja, const SkupKljuceva& skup,
                            bool brojevi)
{
    QStringList svi;
    for (const QString& k : skup.kljucevi()) {
        const QVariant parametar = brojevi ? QVariant(CeoBroj32(k)) : QVariant(k);
        const QVariant n = con.scalar(upitBroja, {parametar});
        // A failed query gives no value, which must not be mistaken for a count of zero: that
        // would report an existing key as missing.
        if (!n.isValid())
            throw GreskaUvoza(-1, con.lastErrorText());
        if (n.toLongLong() == 0)
            svi << k;
    }
    if (svi.isEmpty())
        return QString();
    QString kratak = QStringList(svi.mid(0, kKratakSpisak)).join(QStringLiteral(", "));
    // With 17 missing keys the message lists 15 and adds that 2 more exist; the whole list goes to
    // the clipboard. The clipboard needs a GUI application, hence the check before it is touched.
    if (svi.size() > kKratakSpisak) {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QClipboard* c = QGuiApplication::clipboard();
            c->clear();
            c->setText(svi.join(QStringLiteral(", ")));
        }
        kratak += QStringLiteral(" i još %1 (cio spisak je kopiran, nalijepite ga sa Ctrl+V)")
                      .arg(svi.size() - kKratakSpisak);
    }
    return kratak;
}

bool ImaKolonu(const vrk::ado::XmlRowset& rs, const QString& ime)
{
    for (const auto& f : rs.fields)
        if (f.name.toLower() == ime.toLower())
            return true;
    return false;
}

// Drops everything but digits, and zeros before the first other digit: "RS 00120" gives "120".
// Text of zeros alone gives an empty result.
QString SamoCifre(const QString& tekst)
{
    QString r;
    for (const QChar c : tekst) {
        if (c < u'0' || c > u'9')
            continue;
        if (c == u'0' && r.isEmpty())
            continue;
        r += c;
    }
    return r;
}

// The cursor is restored first, so the user does not face a message box under the wait cursor.
void Upozori(const QString& tekst)
{
    VratiKursor();
    MojModul::PrikaziPoruku(tekst, vrk::MsgExclamation, kNaslov);
}

// Finds a protocol other than the given one among the lines of an order; empty when there is none.
// A protocol that is not payroll is returned at once and wins over another payroll month, even one
// met earlier. A line without a protocol reads as 0 and so counts as not payroll.
std::optional<qint32> DrugiProtokolNaloga(vrk::ado::Connection& con, const QString& tabela, const QString& nalog,
                                          qint32 protokol)
{
    // Only the two fixed names reach the statement.
    const QString t = tabela.compare(QLatin1String("Promet"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Promet")
                                                                                      : QStringLiteral("tPromet");
    vrk::ado::Recordset rs;
    OtvoriUpit(rs, con, QStringLiteral("SELECT Protokol FROM %1 WHERE Nalog = ? GROUP BY Protokol").arg(t), {nalog});
    std::optional<qint32> drugiMjesec;
    for (; !rs.eof(); rs.moveNext()) {
        const qint32 p = CeoBroj32(rs.value(0));
        if (p == protokol)
            continue;
        if (!JeProtokolPlata(p))
            return p;
        if (!drugiMjesec)
            drugiMjesec = p;
    }
    return drugiMjesec;
}

QString OpisDrugogProtokola(qint64 protokol)
{
    if (JeProtokolPlata(protokol))
        return QStringLiteral(" za vorad drugog mjeseca (%1. mjesec).").arg(MjesecProtokola(protokol));
    return QStringLiteral(" koji nije nalog plata.");
}

// The numbers are joined with ", ", and upisi splits the result at the same mark, so the two must
// change together.
QString NaloziSaProtokolom(vrk::ado::Connection& con, const QString& tabela, qint32 protokol)
{
    const QString t = tabela.compare(QLatin1String("Promet"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Promet")
                                                                                      : QStringLiteral("tPromet");
    vrk::ado::Recordset rs;
    OtvoriUpit(rs, con, QStringLiteral("SELECT Nalog FROM %1 WHERE Protokol = ? GROUP BY Nalog").arg(t),
               {QVariant(qint64(protokol))});
    QStringList r;
    for (; !rs.eof(); rs.moveNext())
        r << TekstPolja(rs.value(0));
    return r.join(QStringLiteral(", "));
}

QString OpisVrsteNaloga(vrk::ado::Connection& con, int vrsta)
{
    vrk::ado::Recordset rs;
    OtvoriUpit(rs, con, QStringLiteral("SELECT OpisPromene FROM VrstePromena WHERE Promena = ?"),
               {QVariant(qint64(vrsta))});
    return rs.eof() ? QString() : TekstPolja(rs.value(0));
}

// Picks the plural form by the last digit, with 11 to 14 as exceptions: 1 and 21 give "stavka", 3
// and 22 "stavke", and 0, 5, 11 and 13 "stavki".
QString RijecStavka(qint64 broj)
{
    const qint64 d = broj % 10, s = broj % 100;
    if (d == 1 && s != 11)
        return QStringLiteral("stavka");
    if (d >= 2 && d <= 4 && (s < 12 || s > 14))
        return QStringLiteral("stavke");
    return QStringLiteral("stavki");
}

void PokaziCekanje()
{
    // Without a GUI application there is no cursor to set; the flag then stays false and
    // VratiKursor does nothing either.
    if (kursorPokazan || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    kursorPokazan = true;
}

void VratiKursor()
{
    if (!kursorPokazan)
        return;
    QGuiApplication::restoreOverrideCursor();
    kursorPokazan = false;
}

} // namespace modUvozPlata

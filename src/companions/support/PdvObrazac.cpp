/*
 * Turns one month's row of pdvobr into an XML file in a single pass: argument checks, query,
 * writing, rename. Each failure returns through greska, which sets a text and leaves uspeh false,
 * so a caller can go by uspeh alone. The arguments are checked before anything else because the
 * same strings serve as query parameters, XML attributes and parts of the file name. Two static
 * tables fix which columns are written, in what order and with what line number.
 */
#include "companions/support/PdvObrazac.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QXmlStreamWriter>

namespace vrk::companions {

namespace {

// kolona is used twice, as the column read from the row and as the attribute written, so changing
// it changes the output as well as the query side.
struct Linija
{
    const char* kolona;
    int red;
};

// The entries are written in this order. Line numbers run from 10 to 29, twenty numbers for 22
// entries, because 21 and 23 each stand for a pair.
const Linija k2025[] = {{"Polje10", 10},    {"Polje10_15", 11}, {"Polje10_7", 12}, {"Polje11", 13},
                        {"Polje12", 14},    {"PoljeEl", 15},    {"Polje13", 16},   {"Polje13_15", 17},
                        {"Polje13_7", 18},  {"Polje14", 19},    {"Polje15", 20},   {"Polje16_I", 21},
                        {"Polje16", 21},    {"Polje17", 22},    {"PoljeEl_Izlazni", 23},
                        {"PoljeEl_Ulazni", 23}, {"Polje18", 24}, {"Polje19", 25},  {"Polje20", 26},
                        {"Polje21", 27},    {"Polje22", 28},    {"Polje23", 29}};

const Linija k2006[] = {{"Polje10", 10}, {"Polje10_7", 11}, {"Polje11", 12}, {"Polje12", 13}, {"Polje13", 14},
                        {"Polje13_7", 15}, {"Polje14", 16}, {"Polje15", 17}, {"Polje16_I", 18}, {"Polje16", 18},
                        {"Polje17", 19}, {"Polje18", 20}, {"Polje19", 21}, {"Polje20", 22}, {"Polje21", 23},
                        {"Polje22", 24}, {"Polje23", 25}};

const char* const kZaglavlje[] = {"Firma",     "PIB",       "RegBroj",   "SifraDelatnosti", "Telefon",   "Adresa",
                                  "Mesto",     "OvlRadnik", "PIBRadnika", "TelRadnika",     "AdresaRadnika"};

IshodPdvObrasca greska(const QString& tekst)
{
    IshodPdvObrasca i;
    i.greska = tekst;
    return i;
}

} // namespace

IshodPdvObrasca napisiPdvObrazac(ado::Connection& con, const QString& firmaBaze, const QString& folder,
                                 const QString& firma, const QString& godina, const QString& mesec)
{
    const QString period = godina + u'/' + mesec;
    static const QRegularExpression cetiriCifre(QStringLiteral("^\\d{4}$"));
    static const QRegularExpression dveCifre(QStringLiteral("^\\d{1,2}$"));
    // The values become part of a file name: nothing but digits and a
    // plain firm code may pass.
    static const QRegularExpression sifra(QStringLiteral("^[A-Za-z0-9_-]{1,10}$"));
    // The month keeps the form it came in: "5" and "05" both pass, and each goes unchanged into
    // the query and the file name. The range test then drops "0", "00" and "13".
    if (!cetiriCifre.match(godina).hasMatch() || !dveCifre.match(mesec).hasMatch() || mesec.toInt() < 1
        || mesec.toInt() > 12)
        return greska(QStringLiteral("neispravan period %1").arg(period));
    if (!sifra.match(firma).hasMatch())
        return greska(QStringLiteral("neispravna šifra firme \"%1\" za %2").arg(firma, period));
    if (firma.compare(firmaBaze, Qt::CaseInsensitive) != 0)
        return greska(QStringLiteral("firma %1 nije firma radne baze (%2) za %3").arg(firma, firmaBaze, period));
    if (folder.trimmed().isEmpty())
        return greska(QStringLiteral("nema zajedničkog foldera za %1").arg(period));

    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT * FROM pdvobr WHERE Godina = ? AND Mesec = ?"), con, ado::CursorType::Static,
                 ado::LockType::ReadOnly, {godina, mesec}))
        return greska(QStringLiteral("obračun za %1 nije pročitan: %2").arg(period, rs.lastError().description));
    if (rs.eof())
        return greska(QStringLiteral("nema obračuna za %1").arg(period));

    // Comparing text works because the year has passed the four-digit check: among such strings
    // text order is number order, so "2024" sorts before "2025" and "2031" after it.
    const bool od2025 = godina >= QLatin1String("2025");
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("PDV")) || !dir.cd(QStringLiteral("PDV")))
        return greska(QStringLiteral("folder PDV nije napravljen za %1").arg(period));
    const QString ime = dir.filePath(QStringLiteral("PRPDV2_%1_%2_%3.xml").arg(firma, godina, mesec));
    const QString privremeno = ime + QStringLiteral(".tmp");
    QFile f(privremeno);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return greska(QStringLiteral("fajl %1 nije otvoren za %2: %3").arg(privremeno, period, f.errorString()));

    QXmlStreamWriter x(&f);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("PRPDV2"));
    x.writeAttribute(QStringLiteral("pib"), MojModul::NzTekst(rs.value(QStringLiteral("PIB"))));
    x.writeAttribute(QStringLiteral("godina"), godina);
    x.writeAttribute(QStringLiteral("mesec"), mesec);
    x.writeAttribute(QStringLiteral("obrazac"), od2025 ? QStringLiteral("2025") : QStringLiteral("2006"));
    x.writeStartElement(QStringLiteral("Zaglavlje"));
    for (const char* k : kZaglavlje)
        x.writeTextElement(QLatin1String(k), MojModul::NzTekst(rs.value(QLatin1String(k))));
    x.writeEndElement();
    // A generic lambda, since the two tables are arrays of different lengths and so of different
    // types.
    const auto linije = [&](const auto& spisak) {
        for (const Linija& l : spisak) {
            x.writeStartElement(QStringLiteral("Polje"));
            x.writeAttribute(QStringLiteral("kolona"), QLatin1String(l.kolona));
            x.writeAttribute(QStringLiteral("red"), QString::number(l.red));
            const QVariant v = rs.value(QLatin1String(l.kolona));
            // A null column leaves the element empty, which keeps "no amount" apart from an amount
            // of zero.
            if (!v.isNull() && v.isValid())
                x.writeCharacters(MojModul::NzIznos(v).toString(2));
            x.writeEndElement();
        }
    };
    if (od2025)
        linije(k2025);
    else
        linije(k2006);
    x.writeEndElement();
    x.writeEndDocument();
    // The writer's text may still sit in the file's buffer, so a full disk can show up as late as
    // the flush. It is tested before the rename, while the temporary file can still be dropped.
    if (x.hasError() || !f.flush()) {
        f.close();
        QFile::remove(privremeno);
        return greska(QStringLiteral("fajl za %1 nije upisan").arg(period));
    }
    f.close();
    // QFile::rename refuses a target that exists, so an earlier export of the same month has to go
    // first.
    QFile::remove(ime);
    if (!QFile::rename(privremeno, ime)) {
        QFile::remove(privremeno);
        return greska(QStringLiteral("fajl %1 nije upisan za %2").arg(ime, period));
    }
    IshodPdvObrasca i;
    i.uspeh = true;
    i.fajl = ime;
    return i;
}

} // namespace vrk::companions

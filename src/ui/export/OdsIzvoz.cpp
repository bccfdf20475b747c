/*
 * Writes a table as an OpenDocument spreadsheet, which is a zip package of XML parts. zapisiOds
 * lets zapisiSadrzaj stream the cells into a temporary file, packs that with the styles, the
 * manifest and the type mark, and then puts the package in place of the target. Styles are tied to
 * cells by name: imeFormata and the prefixes co, ce and ceD followed by the column index must
 * agree wherever a style is defined and used. The temporary file and the byte arrays must live
 * until the zip is closed, because the library reads them only then.
 */
#include "ui/export/OdsIzvoz.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTemporaryFile>
#include <QtCore/QXmlStreamWriter>
#include <zip.h>

#include <algorithm>

namespace vrk::izvoz {

namespace {

// The writer matches elements by these addresses, not by prefix, so their text must stay exactly
// as it is.
const QString nsOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString nsStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString nsText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString nsTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString nsFo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString nsNumber = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");

// Called right after the root's start tag is written and while it is still open, so that one set
// of declarations serves the elements below.
void imenskiProstori(QXmlStreamWriter& w)
{
    w.writeNamespace(nsOffice, QStringLiteral("office"));
    w.writeNamespace(nsStyle, QStringLiteral("style"));
    w.writeNamespace(nsText, QStringLiteral("text"));
    w.writeNamespace(nsTable, QStringLiteral("table"));
    w.writeNamespace(nsFo, QStringLiteral("fo"));
    w.writeNamespace(nsNumber, QStringLiteral("number"));
}

// Tells whether a value is written as a number. tacno gets the text for the file, with a decimal
// point; both outputs stay untouched when the answer is false. A text made of digits is not a
// number here, and a bool is not either, so both end up as text cells.
bool jeBroj(const QVariant& v, double* out, QString* tacno)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        *out = v.toDouble();
        *tacno = v.toString();
        return true;
    case QMetaType::Double: case QMetaType::Float:
        *out = v.toDouble();
        *tacno = QString::number(*out, 'g', 15);
        // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is written as
        // 0.3, not 0.30000000000000004.
        return true;
    default:
        break;
    }
    if (v.userType() == qMetaTypeId<vrk::Money>()) {
        const vrk::Money m = v.value<vrk::Money>();
        *out = m.toDouble();
        // The exact decimal, so an amount is not rounded through a double.
        *tacno = m.toString(4);
        return true;
    }
    return false;
}

// The text of a cell's paragraph: runs of blanks, tabs and line breaks are
// written as ODF marks, or a reader would fold them into one blank.
void pasus(QXmlStreamWriter& w, const QString& s)
{
    // For "a", two blanks and "b" this writes a, one blank mark with a count of 2, and b. A single
    // blank between words stays an ordinary character. An empty text still gives one empty
    // paragraph.
    w.writeStartElement(nsText, QStringLiteral("p"));
    QString tekuci;
    int i = 0;
    // Writes out the characters gathered so far. It has to run before each mark or paragraph end,
    // otherwise the text would land behind it.
    auto isprazni = [&] {
        if (!tekuci.isEmpty())
            w.writeCharacters(tekuci);
        tekuci.clear();
    };
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\n')) {
            isprazni();
            // A line break closes the paragraph and opens the next one in the same cell. In a
            // "\r\n" pair the "\r" is dropped below as a control character, so the pair gives one
            // break.
            w.writeEndElement();
            w.writeStartElement(nsText, QStringLiteral("p"));
            ++i;
        } else if (c == QLatin1Char('\t')) {
            isprazni();
            w.writeEmptyElement(nsText, QStringLiteral("tab"));
            ++i;
        } else if (c == QLatin1Char(' ') && (i == 0 || (i + 1 < s.size() && s.at(i + 1) == QLatin1Char(' '))
                                             || i + 1 == s.size())) {
            int n = 0;
            // Takes the whole run at once, so the following turn of the outer loop starts at a
            // character that is not a blank.
            while (i < s.size() && s.at(i) == QLatin1Char(' ')) {
                ++n;
                ++i;
            }
            isprazni();
            w.writeEmptyElement(nsText, QStringLiteral("s"));
            // Without a count the mark stands for one blank.
            if (n > 1)
                w.writeAttribute(nsText, QStringLiteral("c"), QString::number(n));
        } else if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) {
            tekuci += c;
            ++i;
        } else {
            // Other control characters have no place in XML: one in a note
            // would make the whole document unreadable.
            ++i;
        }
    }
    isprazni();
    w.writeEndElement();
}

// Without a style name the cell takes the default style of its column; the rows above the data
// pass a style to avoid just that.
void tekstCelija(QXmlStreamWriter& w, const QString& s, const QString& stil = QString())
{
    w.writeStartElement(nsTable, QStringLiteral("table-cell"));
    if (!stil.isEmpty())
        w.writeAttribute(nsTable, QStringLiteral("style-name"), stil);
    w.writeAttribute(nsOffice, QStringLiteral("value-type"), QStringLiteral("string"));
    pasus(w, s);
    w.writeEndElement();
}

// Writes one element for a run of equal empty cells. The attributes can follow writeEmptyElement
// because the writer keeps that tag open until the next item.
void praznaCelija(QXmlStreamWriter& w, int ponovljeno, const QString& stil)
{
    w.writeEmptyElement(nsTable, QStringLiteral("table-cell"));
    if (!stil.isEmpty())
        w.writeAttribute(nsTable, QStringLiteral("style-name"), stil);
    if (ponovljeno > 1)
        w.writeAttribute(nsTable, QStringLiteral("number-columns-repeated"), QString::number(ponovljeno));
}

// Name of the data style a column's format uses (empty: none).
QString imeFormata(const OdsKolona& k)
{
    // Columns with the same format share one name and so one data style. The digit count is part
    // of the name, so widths 5 and 8 give Nz5 and Nz8 as separate styles.
    switch (k.format) {
    case OdsFormat::Nule: return QStringLiteral("Nz%1").arg(k.nula);
    case OdsFormat::DveDecimale: return QStringLiteral("N2d");
    case OdsFormat::Broj: return QStringLiteral("Nbr");
    case OdsFormat::Datum: return QStringLiteral("Ndat");
    case OdsFormat::Tekst: return QStringLiteral("Ntxt");
    case OdsFormat::Nijedan: break;
    }
    return {};
}

// Adds attributes to the element just started, so it has to be called before any child is written.
void lokal(QXmlStreamWriter& w)
{
    w.writeAttribute(nsNumber, QStringLiteral("language"), QStringLiteral("sh"));
    w.writeAttribute(nsNumber, QStringLiteral("country"), QStringLiteral("RS"));
}

// decimala below 0 leaves the number of decimal places out, so the style does not fix it. celih is
// the least number of digits before the decimal sign: with 5 the number 42 shows as 00042.
void brojniStil(QXmlStreamWriter& w, const QString& ime, int decimala, int celih)
{
    w.writeStartElement(nsNumber, QStringLiteral("number-style"));
    w.writeAttribute(nsStyle, QStringLiteral("name"), ime);
    lokal(w);
    w.writeEmptyElement(nsNumber, QStringLiteral("number"));
    if (decimala >= 0)
        w.writeAttribute(nsNumber, QStringLiteral("decimal-places"), QString::number(decimala));
    w.writeAttribute(nsNumber, QStringLiteral("min-integer-digits"), QString::number(celih));
    w.writeEndElement();
}

void stilDatuma(QXmlStreamWriter& w)
{
    w.writeStartElement(nsNumber, QStringLiteral("date-style"));
    w.writeAttribute(nsStyle, QStringLiteral("name"), QStringLiteral("Ndat"));
    lokal(w);
    // The long form pads the day and month to two digits and gives the year four, so 5 March 2024
    // shows as 05.03.2024, the same form the date cells carry as text.
    auto deo = [&](const char* ime) {
        w.writeEmptyElement(nsNumber, QLatin1String(ime));
        w.writeAttribute(nsNumber, QStringLiteral("style"), QStringLiteral("long"));
    };
    deo("day");
    w.writeTextElement(nsNumber, QStringLiteral("text"), QStringLiteral("."));
    deo("month");
    w.writeTextElement(nsNumber, QStringLiteral("text"), QStringLiteral("."));
    deo("year");
    w.writeEndElement();
}

// Defines a cell style on top of Default. An empty format links no data style, and an alignment
// other than 1 (start) or 3 (end) writes none.
void stilCelije(QXmlStreamWriter& w, const QString& ime, const QString& format, int poravnanje)
{
    w.writeStartElement(nsStyle, QStringLiteral("style"));
    w.writeAttribute(nsStyle, QStringLiteral("name"), ime);
    w.writeAttribute(nsStyle, QStringLiteral("family"), QStringLiteral("table-cell"));
    w.writeAttribute(nsStyle, QStringLiteral("parent-style-name"), QStringLiteral("Default"));
    if (!format.isEmpty())
        w.writeAttribute(nsStyle, QStringLiteral("data-style-name"), format);
    if (poravnanje == 1 || poravnanje == 3) {
        w.writeEmptyElement(nsStyle, QStringLiteral("table-cell-properties"));
        // Makes the alignment below count; otherwise the reader would align by the kind of value.
        w.writeAttribute(nsStyle, QStringLiteral("text-align-source"), QStringLiteral("fix"));
        w.writeEmptyElement(nsStyle, QStringLiteral("paragraph-properties"));
        w.writeAttribute(nsFo, QStringLiteral("text-align"), poravnanje == 1 ? QStringLiteral("start")
                                                                             : QStringLiteral("end"));
    }
    w.writeEndElement();
}

// Fitting to content: the widest text among the caption and the first rows,
// at about two millimetres a character.
double sirinaPoSadrzaju(const OdsList& list, size_t c)
{
    qsizetype najvise = list.kolone[c].naslov.size();
    // The limit keeps a long list from being scanned in full, so a wider text further down does
    // not affect the width.
    const size_t n = std::min<size_t>(list.redovi.size(), 2000);
    for (size_t r = 0; r < n; ++r) {
        if (c < list.redovi[r].size()) {
            const QVariant& v = list.redovi[r][c];
            // A date counts as the ten characters of dd.MM.yyyy, whatever its default text form
            // is.
            const qsizetype d = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
                                    ? 10 : v.toString().size();
            najvise = std::max(najvise, d);
        }
    }
    // Ten characters give 23 mm. Four would give 11 and are raised to 12, while sixty would give
    // 123 and are cut to 120.
    return std::clamp(2.0 * double(najvise) + 3.0, 12.0, 120.0);
}

// Writes the parts in the order the format asks for: automatic styles first, then the body that
// refers to them. Returns false when the writer met an error on the device.
bool zapisiSadrzaj(const OdsList& list, QIODevice* uredjaj)
{
    QXmlStreamWriter w(uredjaj);
    w.writeStartDocument();
    w.writeStartElement(nsOffice, QStringLiteral("document-content"));
    imenskiProstori(w);
    w.writeAttribute(nsOffice, QStringLiteral("version"), QStringLiteral("1.2"));

    w.writeStartElement(nsOffice, QStringLiteral("automatic-styles"));
    QStringList napravljeni;
    for (const OdsKolona& k : list.kolone) {
        const QString ime = imeFormata(k);
        // A style name may be defined once, so a second column with the same format is skipped
        // here.
        if (ime.isEmpty() || napravljeni.contains(ime))
            continue;
        napravljeni << ime;
        switch (k.format) {
        // A count of 0 is raised to 1, so the number zero still shows a digit.
        case OdsFormat::Nule: brojniStil(w, ime, 0, std::max(1, k.nula)); break;
        case OdsFormat::DveDecimale: brojniStil(w, ime, 2, 1); break;
        case OdsFormat::Broj: brojniStil(w, ime, -1, 1); break;
        // Nothing is written here because the date style follows once after the loop; a second
        // Ndat would clash with it.
        case OdsFormat::Datum: break;
        case OdsFormat::Tekst:
            w.writeStartElement(nsNumber, QStringLiteral("text-style"));
            w.writeAttribute(nsStyle, QStringLiteral("name"), ime);
            lokal(w);
            w.writeEmptyElement(nsNumber, QStringLiteral("text-content"));
            w.writeEndElement();
            break;
        case OdsFormat::Nijedan: break;
        }
    }
    // Every date cell needs a date style, whatever its column's rule.
    stilDatuma(w);
    // For dates that stand in a column without a date format or an alignment of its own.
    stilCelije(w, QStringLiteral("ceDatum"), QStringLiteral("Ndat"), 0);
    for (size_t c = 0; c < list.kolone.size(); ++c) {
        const OdsKolona& k = list.kolone[c];
        w.writeStartElement(nsStyle, QStringLiteral("style"));
        w.writeAttribute(nsStyle, QStringLiteral("name"), QStringLiteral("co%1").arg(c));
        w.writeAttribute(nsStyle, QStringLiteral("family"), QStringLiteral("table-column"));
        w.writeEmptyElement(nsStyle, QStringLiteral("table-column-properties"));
        // A negative width asks for fitting to content; zero or more is taken as millimetres.
        const double mm = k.sirinaMm >= 0 ? k.sirinaMm : sirinaPoSadrzaju(list, c);
        w.writeAttribute(nsStyle, QStringLiteral("column-width"), QString::number(mm, 'f', 2) + QStringLiteral("mm"));
        if (k.sirinaMm < 0)
            w.writeAttribute(nsStyle, QStringLiteral("use-optimal-column-width"), QStringLiteral("true"));
        w.writeEndElement();
        stilCelije(w, QStringLiteral("ce%1").arg(c), imeFormata(k), k.poravnanje);
        // Dates in an aligned column without a date format need both the date style and that
        // alignment. A date column has both in its ce style already.
        if (k.poravnanje != 0 && k.format != OdsFormat::Datum)
            stilCelije(w, QStringLiteral("ceD%1").arg(c), QStringLiteral("Ndat"), k.poravnanje);
    }
    w.writeEndElement(); // automatic-styles

    w.writeStartElement(nsOffice, QStringLiteral("body"));
    w.writeStartElement(nsOffice, QStringLiteral("spreadsheet"));
    w.writeStartElement(nsTable, QStringLiteral("table"));
    w.writeAttribute(nsTable, QStringLiteral("name"), QStringLiteral("List1"));
    for (size_t c = 0; c < list.kolone.size(); ++c) {
        w.writeEmptyElement(nsTable, QStringLiteral("table-column"));
        w.writeAttribute(nsTable, QStringLiteral("style-name"), QStringLiteral("co%1").arg(c));
        // Data cells written without a style name get their format through this.
        w.writeAttribute(nsTable, QStringLiteral("default-cell-style-name"), QStringLiteral("ce%1").arg(c));
    }
    // A table needs at least one column, so an empty list still gets one, and each row below gets
    // one empty cell to match.
    if (list.kolone.empty())
        w.writeEmptyElement(nsTable, QStringLiteral("table-column"));

    // The rows above the data keep the default look: the columns' formats
    // belong to the data alone.
    const QString obican = QStringLiteral("Default");
    const int sirina = std::max<int>(1, int(list.kolone.size()));
    auto red = [&](const QString& tekst) {
        w.writeStartElement(nsTable, QStringLiteral("table-row"));
        if (tekst.isEmpty())
            praznaCelija(w, 1, obican);
        else
            tekstCelija(w, tekst, obican);
        // The rest of the row is filled with default cells, or the columns' formats would show
        // through there.
        if (sirina > 1)
            praznaCelija(w, sirina - 1, obican);
        w.writeEndElement();
    };
    // With redZaglavlja at 4 the rows are red1, red2, a blank one and naslov, and the captions
    // follow as the fifth. A smaller value drops rows from the end; a larger one adds blank rows.
    for (int r = 0; r < list.redZaglavlja; ++r)
        red(r == 0 ? list.red1 : r == 1 ? list.red2 : r == 3 ? list.naslov : QString());

    w.writeStartElement(nsTable, QStringLiteral("table-row"));
    for (const OdsKolona& k : list.kolone) {
        if (k.naslov.isEmpty())
            praznaCelija(w, 1, obican);
        else
            tekstCelija(w, k.naslov, obican);
    }
    if (list.kolone.empty())
        praznaCelija(w, 1, obican);
    w.writeEndElement();

    for (const auto& podaci : list.redovi) {
        w.writeStartElement(nsTable, QStringLiteral("table-row"));
        for (size_t c = 0; c < list.kolone.size(); ++c) {
            // A row shorter than the column list is filled up with empty cells; values beyond the
            // last column are ignored.
            const QVariant v = c < podaci.size() ? podaci[c] : QVariant();
            const OdsKolona& k = list.kolone[c];
            double broj = 0;
            QString tacno;
            // Tested first, because a null number would otherwise be written as 0.
            if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) {
                praznaCelija(w, 1, QString());
            } else if (k.tekst) {
                // The column's text mark wins over the value's type, so numbers and dates in it
                // are written as text.
                tekstCelija(w, v.toString());
            } else if (jeBroj(v, &broj, &tacno)) {
                w.writeStartElement(nsTable, QStringLiteral("table-cell"));
                w.writeAttribute(nsOffice, QStringLiteral("value-type"), QStringLiteral("float"));
                w.writeAttribute(nsOffice, QStringLiteral("value"), tacno);
                // The value attribute keeps the decimal point the format demands, while the
                // visible text gets a comma: 12.5 is stored as 12.5 and shown as 12,5.
                pasus(w, QString(tacno).replace(QLatin1Char('.'), QLatin1Char(',')));
                w.writeEndElement();
            } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                // A plain date becomes its start of day, so one path serves both types and
                // midnight means that no time is written.
                const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
                w.writeStartElement(nsTable, QStringLiteral("table-cell"));
                // In a date column the default cell style already carries the date format, so no
                // name is needed.
                if (k.format != OdsFormat::Datum)
                    w.writeAttribute(nsTable, QStringLiteral("style-name"),
                                     k.poravnanje != 0 ? QStringLiteral("ceD%1").arg(c) : QStringLiteral("ceDatum"));
                w.writeAttribute(nsOffice, QStringLiteral("value-type"), QStringLiteral("date"));
                w.writeAttribute(nsOffice, QStringLiteral("date-value"),
                                 dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                                          : dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
                pasus(w, dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                                 : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
                w.writeEndElement();
            } else {
                tekstCelija(w, v.toString());
            }
        }
        if (list.kolone.empty())
            praznaCelija(w, 1, QString());
        w.writeEndElement();
    }

    w.writeEndElement(); // table
    w.writeEndElement(); // spreadsheet
    w.writeEndElement(); // body
    w.writeEndElement(); // document-content
    w.writeEndDocument();
    return !w.hasError();
}

// Defines the Default style, which is the parent of the cell styles in the content and the look of
// the rows above the data.
QByteArray stilovi()
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(nsOffice, QStringLiteral("document-styles"));
    imenskiProstori(w);
    w.writeAttribute(nsOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    w.writeStartElement(nsOffice, QStringLiteral("styles"));
    w.writeStartElement(nsStyle, QStringLiteral("style"));
    w.writeAttribute(nsStyle, QStringLiteral("name"), QStringLiteral("Default"));
    w.writeAttribute(nsStyle, QStringLiteral("family"), QStringLiteral("table-cell"));
    w.writeEmptyElement(nsStyle, QStringLiteral("text-properties"));
    w.writeAttribute(nsFo, QStringLiteral("language"), QStringLiteral("sh"));
    w.writeAttribute(nsFo, QStringLiteral("country"), QStringLiteral("RS"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Names the XML parts of the package; a part added to the zip needs its entry here as well. The
// media type of the root entry must equal kMimeType.
QByteArray manifest()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.2\">\n"
        " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
        " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
        " <manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n"
        "</manifest:manifest>\n");
}

const char kMimeType[] = "application/vnd.oasis.opendocument.spreadsheet";

} // namespace

// Returns false on failure and puts a message into greska, which may be null. The work goes
// through a file beside the target, so the last step is a rename within one folder.
bool zapisiOds(const OdsList& list, const QString& putanja, QString* greska)
{
    auto neuspeh = [&](const QString& zasto) {
        if (greska)
            *greska = zasto;
        return false;
    };
    QTemporaryFile sadrzaj;
    if (!sadrzaj.open())
        return neuspeh(QStringLiteral("Nije moguće napraviti privremeni fajl: %1").arg(sadrzaj.errorString()));
    // Flushed because the zip library reads the file by its name and would miss what is still in
    // the buffer.
    if (!zapisiSadrzaj(list, &sadrzaj) || !sadrzaj.flush())
        return neuspeh(QStringLiteral("Nije moguće zapisati privremeni fajl: %1").arg(sadrzaj.errorString()));

    // A new file each time: what was at the path before is replaced only once
    // the package is whole.
    const QString privremeni = putanja + QStringLiteral(".tmp");
    // Removes what an interrupted earlier run may have left under this name.
    QFile::remove(privremeni);
    int kod = 0;
    zip_t* z = zip_open(QFile::encodeName(privremeni).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, kod);
        const QString zasto = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return neuspeh(QStringLiteral("Nije moguće napraviti fajl %1: %2").arg(putanja, zasto));
    }
    const QByteArray stil = stilovi();
    const QByteArray man = manifest();
    bool ok = true;
    // After the first failure the later calls do nothing, so the calls below need no checks
    // between them. The library does not copy the bytes, so b must refer to an array that lives
    // until zip_close.
    auto dodajBajtove = [&](const char* ime, const QByteArray& b, bool sazmi) {
        if (!ok)
            return;
        zip_source_t* s = zip_source_buffer(z, b.constData(), zip_uint64_t(b.size()), 0);
        const zip_int64_t i = s ? zip_file_add(z, ime, s, ZIP_FL_ENC_UTF_8) : -1;
        if (i < 0) {
            // A source belongs to the archive only after it was added; until then it has to be
            // freed here.
            if (s)
                zip_source_free(s);
            ok = false;
            return;
        }
        if (!sazmi)
            zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
    };
    // The type must be the first entry and stored as it is: that is how a
    // reader knows the package.
    const QByteArray mime(kMimeType);
    dodajBajtove("mimetype", mime, false);
    dodajBajtove("META-INF/manifest.xml", man, true);
    dodajBajtove("styles.xml", stil, true);
    if (ok) {
        // The content is read from disk while the archive is closed, not held in memory. The
        // temporary file is deleted when sadrzaj goes out of scope, which is after that.
        zip_source_t* s = zip_source_file(z, QFile::encodeName(sadrzaj.fileName()).constData(), 0, -1);
        if (!s || zip_file_add(z, "content.xml", s, ZIP_FL_ENC_UTF_8) < 0) {
            if (s)
                zip_source_free(s);
            ok = false;
        }
    }
    if (!ok) {
        // The message is fetched before zip_discard, which frees the archive it comes from.
        const QString zasto = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        QFile::remove(privremeni);
        return neuspeh(QStringLiteral("Nije moguće zapisati fajl %1: %2").arg(putanja, zasto));
    }
    // The package is really written here, so a full disk or an unreadable source shows up at this
    // point. A failed close leaves the archive open, and it must still be discarded.
    if (zip_close(z) != 0) {
        const QString zasto = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        QFile::remove(privremeni);
        return neuspeh(QStringLiteral("Nije moguće snimiti fajl %1: %2").arg(putanja, zasto));
    }
    // QFile::rename does not overwrite, so the old file has to go first; this is reached only
    // after zip_close succeeded.
    QFile::remove(putanja);
    if (!QFile::rename(privremeni, putanja)) {
        QFile::remove(privremeni);
        return neuspeh(QStringLiteral("Nije moguće snimiti fajl %1.").arg(putanja));
    }
    return true;
}

} // namespace vrk::izvoz

/*
 * Collects a sheet in memory and writes it out in one go. The setters only change maps keyed by
 * 1-based row and column, plus the lists of merges, widths and names; zapisi() then walks them,
 * makes the library's formats and converts to its 0-based indexes. Since it changes nothing in the
 * object, more settings can follow and it can be called again. prilagodiSirine() is the one setter
 * that depends on order: it measures the values and styles present when it is called.
 */
#include "ui/export/XlsxRadniList.h"
#include "platform/core/Money.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <xlsxwriter.h>

#include <algorithm>

namespace vrk::izvoz {

// Counts in base 26 without a zero digit, hence the k - 1 in both places. The last letter comes
// out first and is prepended: 52 gives 51 % 26 = 25, "Z", then 51 / 26 = 1, "A", so "AZ". Zero or
// a negative number gives an empty string.
QString slovaKolone(int kol)
{
    QString s;
    for (int k = kol; k > 0; k = (k - 1) / 26)
        s.prepend(QChar(u'A' + (k - 1) % 26));
    return s;
}

QString adresa(int red, int kol)
{
    return slovaKolone(kol) + QString::number(red);
}

QString adresa(const Opseg& o)
{
    return adresa(o.red1, o.kol1) + u':' + adresa(o.red2, o.kol2);
}

// *red and *kol are written only on success. "AB12" gives 1 for A, then 1 * 26 + 2 = 28 for the
// column, and 12 for the row. A range such as "A1:B2" does not match.
bool celijaIzAdrese(const QString& tekst, int* red, int* kol)
{
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const QRegularExpressionMatch m = re.match(tekst.trimmed());
    if (!m.hasMatch())
        return false;
    int k = 0;
    for (const QChar ch : m.captured(1).toUpper())
        k = k * 26 + (ch.unicode() - u'A' + 1);
    // Seven digits at most, so the number fits an int; row 0 passes the pattern and is refused
    // here.
    const int r = m.captured(2).toInt();
    if (r < 1)
        return false;
    *red = r;
    *kol = k;
    return true;
}

namespace {

// Each test asks whether the option is set, not what it holds, so bold = false does switch off an
// earlier bold = true.
void primeni(XlsxStil& na, const XlsxStil& s)
{
    if (s.font) na.font = s.font;
    if (s.velicina) na.velicina = s.velicina;
    if (s.bold) na.bold = s.bold;
    if (s.prelom) na.prelom = s.prelom;
    if (s.horizontalno) na.horizontalno = s.horizontalno;
    if (s.vertikalno) na.vertikalno = s.vertikalno;
    if (s.format) na.format = s.format;
}

// *out is written only on true. A bool or a numeric string is no number here and ends up as text
// in zapisi().
bool broj(const QVariant& v, double* out)
{
    if (v.userType() == qMetaTypeId<vrk::Money>()) {
        *out = v.value<vrk::Money>().toDouble();
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        *out = v.toDouble();
        return true;
    default:
        return false;
    }
}

uint8_t lxwLinija(Linija l)
{
    switch (l) {
    case Linija::Tanka: return LXW_BORDER_THIN;
    case Linija::Srednja: return LXW_BORDER_MEDIUM;
    case Linija::Nema: break;
    }
    return LXW_BORDER_NONE;
}

// The text a column is as wide as: numbers as they are shown by default.
QString prikaz(const QVariant& v)
{
    // Eleven significant digits, whatever the cell's number format: 1234.50 counts as "1234.5",
    // six characters. A date counts as ten characters by its placeholder.
    double d = 0;
    if (broj(v, &d))
        return QString::number(d, 'g', 11);
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return QStringLiteral("00.00.0000");
    return v.toString();
}

} // namespace

// Creates the cell when it is not there yet, and zapisi() writes every cell in the map, even one
// without a value. Reading therefore goes through value() in vrednost(), which adds nothing.
XlsxRadniList::Celija& XlsxRadniList::celija(int red, int kol)
{
    return m_celije[qMakePair(red, kol)];
}

void XlsxRadniList::upisi(int red, int kol, const QVariant& vrednost)
{
    // Indexes below 1 would turn into huge unsigned ones when zapisi() subtracts 1.
    if (red < 1 || kol < 1)
        return;
    celija(red, kol).vrednost = vrednost;
}

QVariant XlsxRadniList::vrednost(int red, int kol) const
{
    return m_celije.value(qMakePair(red, kol)).vrednost;
}

// Every covered cell gets its own entry, so a style over 1000 rows and 10 columns makes 10,000 of
// them. A range with its ends reversed changes nothing.
void XlsxRadniList::stil(const Opseg& o, const XlsxStil& s)
{
    for (int r = o.red1; r <= o.red2; ++r)
        for (int k = o.kol1; k <= o.kol2; ++k)
            primeni(celija(r, k).stil, s);
}

void XlsxRadniList::spoji(const Opseg& o)
{
    // The library refuses to merge a single cell, and a reversed range covers none.
    if (o.red2 < o.red1 || o.kol2 < o.kol1 || (o.red1 == o.red2 && o.kol1 == o.kol2))
        return;
    // A range overlapping an earlier merge replaces it, as it does by hand.
    m_spojeno.erase(std::remove_if(m_spojeno.begin(), m_spojeno.end(),
                                   [&](const Opseg& s) {
                                       // Two ranges overlap when they meet in both rows and
                                       // columns: A1:C1 and C1:D1 share C1, so the earlier one is
                                       // dropped whole.
                                       return s.red1 <= o.red2 && o.red1 <= s.red2 && s.kol1 <= o.kol2
                                              && o.kol1 <= s.kol2;
                                   }),
                    m_spojeno.end());
    m_spojeno.push_back(o);
    celija(o.red1, o.kol1);
}

// Sets only the range's own cells, in the order left, top, bottom, right of ivice. Linija::Nema
// removes a line set before; a neighbour outside the range keeps its own.
void XlsxRadniList::linija(const Opseg& o, Ivica ivica, Linija l)
{
    for (int r = o.red1; r <= o.red2; ++r) {
        for (int k = o.kol1; k <= o.kol2; ++k) {
            Celija& c = celija(r, k);
            switch (ivica) {
            case Ivica::Leva: if (k == o.kol1) c.ivice[0] = l; break;
            case Ivica::Gornja: if (r == o.red1) c.ivice[1] = l; break;
            case Ivica::Donja: if (r == o.red2) c.ivice[2] = l; break;
            case Ivica::Desna: if (k == o.kol2) c.ivice[3] = l; break;
            // An inside border is set on both cells that share it. For B2:D2, B2 gets a right
            // line, C2 a left and a right one, and D2 a left one; the outer edges stay as they
            // were.
            case Ivica::UnutraVertikalno:
                if (k > o.kol1) c.ivice[0] = l;
                if (k < o.kol2) c.ivice[3] = l;
                break;
            case Ivica::UnutraHorizontalno:
                if (r > o.red1) c.ivice[1] = l;
                if (r < o.red2) c.ivice[2] = l;
                break;
            }
        }
    }
}

// On a range of one row or one column the matching inside pass finds nothing to set.
void XlsxRadniList::mreza(const Opseg& o, Linija l)
{
    for (Ivica i : {Ivica::Leva, Ivica::Gornja, Ivica::Donja, Ivica::Desna, Ivica::UnutraVertikalno,
                    Ivica::UnutraHorizontalno})
        linija(o, i, l);
}

void XlsxRadniList::sirinaKolone(int kol, double sirina)
{
    if (kol >= 1)
        m_sirine[kol] = sirina;
}

// Call it after the values, fonts and merges are in place. It goes through the whole cell map once
// for each column, and replaces a width given by sirinaKolone() if the column has anything to
// measure.
void XlsxRadniList::prilagodiSirine(int kol1, int kol2)
{
    for (int k = kol1; k <= kol2; ++k) {
        double najsire = 0;
        for (auto it = m_celije.cbegin(); it != m_celije.cend(); ++it) {
            if (it.key().second != k || it->vrednost.isNull())
                continue;
            const int r = it.key().first;
            if (std::any_of(m_spojeno.cbegin(), m_spojeno.cend(), [&](const Opseg& o) { return o.sadrzi(r, k); }))
                continue;
            // The default font is 11 points; larger and bold text is wider.
            const double velicina = it->stil.velicina.value_or(11);
            // Ten characters at 22 points count as 10 * 22 / 11 = 20, in bold 22, and with the one
            // character of margin added below the column becomes 23 wide.
            double sirina = prikaz(it->vrednost).size() * velicina / 11.0;
            if (it->stil.bold.value_or(false))
                sirina *= 1.1;
            najsire = std::max(najsire, sirina);
        }
        // A column with nothing to measure keeps its earlier width. 255 is the widest column a
        // spreadsheet allows.
        if (najsire > 0)
            m_sirine[k] = std::min(255.0, najsire + 1);
    }
}

void XlsxRadniList::margine(double levo, double desno, double gore, double dole)
{
    m_margine = std::array<double, 4>{levo, desno, gore, dole};
}

// A 0 leaves that direction free: 1, 0 means one page wide and as many pages high as needed. With
// both at 0 no fitting is applied.
void XlsxRadniList::uklopiNaStrane(int sirina, int visina)
{
    m_stranaSiroko = sirina;
    m_stranaVisoko = visina;
}

// Taken up by zapisi() only if prvi is at least 1 and poslednji is not before it.
void XlsxRadniList::ponoviRedove(int prvi, int poslednji)
{
    m_ponoviOd = prvi;
    m_ponoviDo = poslednji;
}

// Naming another range with the same name replaces the first one.
void XlsxRadniList::imenuj(const QString& ime, const Opseg& o)
{
    m_imena.insert(ime, o);
}

bool XlsxRadniList::zapisi(const QString& putanja, QString* greska) const
{
    auto neuspeh = [&](const QString& zasto) {
        if (greska)
            *greska = zasto;
        return false;
    };
    const QByteArray ime = QFile::encodeName(putanja);
    lxw_workbook* wb = workbook_new(ime.constData());
    if (!wb)
        return neuspeh(QStringLiteral("Nije moguće napraviti fajl %1.").arg(putanja));
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);

    // One workbook format per distinct combination of cell settings.
    QHash<QString, lxw_format*> formati;
    auto format = [&](const Celija& c) -> lxw_format* {
        const XlsxStil& s = c.stil;
        // Unset options take the same key as their defaults, since both look alike in the sheet.
        // Bold with thin lines all round gives "|0|1|0|0|0||1111"; the line codes are one digit
        // each and need no separator. A setting added to XlsxStil must also go in here, or cells
        // that differ in it would share a format.
        const QString kljuc = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8%9%10%11")
                                  .arg(s.font.value_or(QString()))
                                  .arg(s.velicina.value_or(0))
                                  .arg(int(s.bold.value_or(false)))
                                  .arg(int(s.prelom.value_or(false)))
                                  .arg(int(s.horizontalno.value_or(Horizontalno::Opste)))
                                  .arg(int(s.vertikalno.value_or(Vertikalno::Dole)))
                                  .arg(s.format.value_or(QString()))
                                  .arg(int(c.ivice[0]))
                                  .arg(int(c.ivice[1]))
                                  .arg(int(c.ivice[2]))
                                  .arg(int(c.ivice[3]));
        if (lxw_format* f = formati.value(kljuc))
            return f;
        lxw_format* f = workbook_add_format(wb);
        if (s.font)
            format_set_font_name(f, s.font->toUtf8().constData());
        if (s.velicina)
            format_set_font_size(f, *s.velicina);
        if (s.bold.value_or(false))
            format_set_bold(f);
        if (s.prelom.value_or(false))
            format_set_text_wrap(f);
        switch (s.horizontalno.value_or(Horizontalno::Opste)) {
        case Horizontalno::Levo: format_set_align(f, LXW_ALIGN_LEFT); break;
        case Horizontalno::Centar: format_set_align(f, LXW_ALIGN_CENTER); break;
        case Horizontalno::Desno: format_set_align(f, LXW_ALIGN_RIGHT); break;
        case Horizontalno::Opste: break;
        }
        // An unset option equals none of these values, so no alignment is set for it.
        if (s.vertikalno == Vertikalno::Centar)
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        else if (s.vertikalno == Vertikalno::Gore)
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        else if (s.vertikalno == Vertikalno::Dole)
            format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM);
        if (s.format && !s.format->isEmpty())
            format_set_num_format(f, s.format->toUtf8().constData());
        format_set_left(f, lxwLinija(c.ivice[0]));
        format_set_top(f, lxwLinija(c.ivice[1]));
        format_set_bottom(f, lxwLinija(c.ivice[2]));
        format_set_right(f, lxwLinija(c.ivice[3]));
        formati.insert(kljuc, f);
        return f;
    };

    for (auto it = m_sirine.cbegin(); it != m_sirine.cend(); ++it)
        worksheet_set_column(ws, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1), it.value(), nullptr);

    // Merges first: the cells are then written over with their own formats,
    // so each keeps its own lines.
    for (const Opseg& o : m_spojeno)
        worksheet_merge_range(ws, lxw_row_t(o.red1 - 1), lxw_col_t(o.kol1 - 1), lxw_row_t(o.red2 - 1),
                              lxw_col_t(o.kol2 - 1), "", format(m_celije.value(qMakePair(o.red1, o.kol1))));

    for (auto it = m_celije.cbegin(); it != m_celije.cend(); ++it) {
        const lxw_row_t r = lxw_row_t(it.key().first - 1);
        const lxw_col_t k = lxw_col_t(it.key().second - 1);
        const QVariant& v = it->vrednost;
        // A date gets no number format of its own here: without one in its style it shows as a
        // serial number.
        lxw_format* f = format(*it);
        double d = 0;
        // A cell without a value is still written, so that its lines and format appear.
        if (v.isNull() || !v.isValid()) {
            worksheet_write_blank(ws, r, k, f);
        } else if (broj(v, &d)) {
            worksheet_write_number(ws, r, k, d, f);
        } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            lxw_datetime x{};
            x.year = dt.date().year();
            x.month = dt.date().month();
            x.day = dt.date().day();
            x.hour = dt.time().hour();
            x.min = dt.time().minute();
            x.sec = dt.time().second();
            worksheet_write_datetime(ws, r, k, &x, f);
        } else {
            const QString s = v.toString();
            if (s.isEmpty())
                worksheet_write_blank(ws, r, k, f);
            else
                worksheet_write_string(ws, r, k, s.toUtf8().constData(), f);
        }
    }

    if (m_margine)
        worksheet_set_margins(ws, (*m_margine)[0], (*m_margine)[1], (*m_margine)[2], (*m_margine)[3]);
    if (m_stranaSiroko > 0 || m_stranaVisoko > 0)
        worksheet_fit_to_pages(ws, uint16_t(m_stranaSiroko), uint16_t(m_stranaVisoko));
    if (m_pejzaz)
        worksheet_set_landscape(ws);
    if (m_ponoviOd > 0 && m_ponoviDo >= m_ponoviOd)
        worksheet_repeat_rows(ws, lxw_row_t(m_ponoviOd - 1), lxw_row_t(m_ponoviDo - 1));

    for (auto it = m_imena.cbegin(); it != m_imena.cend(); ++it) {
        const Opseg& o = it.value();
        // "Sheet1" is the name the library gives the first sheet when none is passed to
        // workbook_add_worksheet(); the two must stay in step. A10:K14 becomes
        // "=Sheet1!$A$10:$K$14", a single cell only the first part.
        QString ref = QStringLiteral("=Sheet1!$%1$%2").arg(slovaKolone(o.kol1)).arg(o.red1);
        if (o.red2 != o.red1 || o.kol2 != o.kol1)
            ref += QStringLiteral(":$%1$%2").arg(slovaKolone(o.kol2)).arg(o.red2);
        workbook_define_name(wb, it.key().toUtf8().constData(), ref.toUtf8().constData());
    }

    // The formats held in the hash belong to wb and are gone after this call, whether it succeeds
    // or not.
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR)
        return neuspeh(QStringLiteral("Nije moguće snimiti fajl %1: %2")
                           .arg(putanja, QString::fromUtf8(lxw_strerror(e))));
    return true;
}

} // namespace vrk::izvoz

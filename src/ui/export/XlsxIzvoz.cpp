/*
 * Turns an XlsxList into a one-sheet .xlsx file in a single top-down pass. zapisiXlsx() prepares
 * three formats per column, sets the widths, then writes the firm's rows, the title, the captions
 * and the data from upper to lower rows, because constant-memory mode cannot go back to a row it
 * has left. The variant's type decides how a cell is stored, unless its column is marked as text.
 * The file is finished only by workbook_close(), whose result decides success.
 */
#include "ui/export/XlsxIzvoz.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <xlsxwriter.h>

namespace vrk::izvoz {

namespace {

// Milliseconds are dropped; the time of day is passed on even though the date format used below
// shows only the day.
lxw_datetime uDatum(const QDateTime& dt)
{
    lxw_datetime d{};
    d.year = dt.date().year();
    d.month = dt.date().month();
    d.day = dt.date().day();
    d.hour = dt.time().hour();
    d.min = dt.time().minute();
    d.sec = dt.time().second();
    return d;
}

// The type decides, not the content: a QString "12" gives false and stays text, and so does a
// bool. *out is written only when the result is true.
bool jeBroj(const QVariant& v, double* out)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        *out = v.toDouble();
        return true;
    default:
        break;
    }
    // Money's type id is assigned at run time, so it cannot be a case label above.
    if (v.userType() == qMetaTypeId<vrk::Money>()) {
        *out = v.value<vrk::Money>().toDouble();
        return true;
    }
    return false;
}

} // namespace

bool zapisiXlsx(const XlsxList& list, const QString& putanja, QString* greska)
{
    auto neuspeh = [&](const QString& zasto) {
        if (greska)
            *greska = zasto;
        return false;
    };
    // Constant-memory mode writes each row as it goes: large grids stay small.
    lxw_workbook_options opt{};
    opt.constant_memory = LXW_TRUE;
    const QByteArray ime = putanja.toLocal8Bit();
    lxw_workbook* wb = workbook_new_opt(ime.constData(), &opt);
    if (!wb)
        return neuspeh(QStringLiteral("Nije moguće napraviti fajl %1.").arg(putanja));
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);

    lxw_format* fNaslov = workbook_add_format(wb);
    format_set_font_size(fNaslov, 18);

    // ff[c] belongs to list.kolone[c]. The workbook owns the formats and frees them on closing.
    struct Formati { lxw_format* zaglavlje; lxw_format* podatak; lxw_format* datum; };
    std::vector<Formati> ff;
    ff.reserve(list.kolone.size());
    for (const XlsxKolona& k : list.kolone) {
        auto osnova = [&](lxw_format* f) {
            if (!k.font.isEmpty())
                format_set_font_name(f, k.font.toUtf8().constData());
            if (k.velicinaFonta > 0)
                format_set_font_size(f, k.velicinaFonta);
            if (k.poravnanje == -4131)
                format_set_align(f, LXW_ALIGN_LEFT);
            else if (k.poravnanje == -4152)
                format_set_align(f, LXW_ALIGN_RIGHT);
        };
        Formati x{};
        x.zaglavlje = workbook_add_format(wb);
        osnova(x.zaglavlje);
        format_set_bg_color(x.zaglavlje, 0xC0C0C0);
        format_set_pattern(x.zaglavlje, LXW_PATTERN_SOLID);
        format_set_text_wrap(x.zaglavlje);
        x.podatak = workbook_add_format(wb);
        osnova(x.podatak);
        // The text flag beats the column's own format: with tekst set, "0.00" gives way to "@".
        const QString fmt = k.tekst ? QStringLiteral("@") : k.format;
        if (!fmt.isEmpty())
            format_set_num_format(x.podatak, fmt.toUtf8().constData());
        x.datum = workbook_add_format(wb);
        osnova(x.datum);
        format_set_num_format(x.datum, "dd.mm.yyyy");
        ff.push_back(x);
    }

    // Widths and formats are set before any cell: constant-memory mode wants
    // the rows in order, and the column settings go with the sheet's header.
    for (size_t c = 0; c < list.kolone.size(); ++c) {
        const XlsxKolona& k = list.kolone[c];
        // The data format also goes on the whole column, so cells skipped below still carry it.
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c),
                             k.sirina >= 0 ? k.sirina : LXW_DEF_COL_WIDTH, ff[c].podatak);
    }
    worksheet_set_zoom(ws, uint16_t(list.zum));

    worksheet_write_string(ws, 0, 0, list.red1.toUtf8().constData(), nullptr);
    worksheet_write_string(ws, 1, 0, list.red2.toUtf8().constData(), nullptr);
    if (!list.naslov.isEmpty())
        worksheet_write_string(ws, 3, 0, list.naslov.toUtf8().constData(), fNaslov);

    // The library counts rows from 0: prviRed 5 gives 4, just under the title in row 3. A smaller
    // prviRed would land on the title's row or above it.
    const lxw_row_t zag = lxw_row_t(list.prviRed - 1);
    for (size_t c = 0; c < list.kolone.size(); ++c)
        worksheet_write_string(ws, zag, lxw_col_t(c), list.kolone[c].naslov.toUtf8().constData(),
                               ff[c].zaglavlje);

    lxw_row_t r = zag + 1;
    for (const auto& red : list.redovi) {
        // A short row leaves its last columns empty; values beyond the last column are ignored.
        for (size_t c = 0; c < list.kolone.size() && c < red.size(); ++c) {
            const QVariant& v = red[c];
            if (v.isNull())
                continue;
            const XlsxKolona& k = list.kolone[c];
            double broj = 0;
            if (!k.tekst && jeBroj(v, &broj)) {
                worksheet_write_number(ws, r, lxw_col_t(c), broj, ff[c].podatak);
            } else if (!k.tekst && (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)) {
                const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
                lxw_datetime d = uDatum(dt);
                worksheet_write_datetime(ws, r, lxw_col_t(c), &d, ff[c].datum);
            } else {
                // In a text column numbers and dates land here too, so 7 is stored as the string
                // "7".
                const QString s = v.toString();
                if (!s.isEmpty())
                    worksheet_write_string(ws, r, lxw_col_t(c), s.toUtf8().constData(), ff[c].podatak);
            }
        }
        ++r;
    }

    // Closing frees wb with its sheet and formats, on failure too; none of them may be used
    // afterwards.
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR)
        return neuspeh(QStringLiteral("Nije moguće snimiti fajl %1: %2")
                           .arg(putanja, QString::fromUtf8(lxw_strerror(e))));
    return true;
}

} // namespace vrk::izvoz

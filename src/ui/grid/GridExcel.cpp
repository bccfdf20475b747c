/*
 * Exports a grid's visible columns in two ways: as an XlsxList ready for zapisiXlsx(), or directly
 * as a text file with fields separated by "|". Captions, the columns' number formats and the
 * recordset's field types together decide how a column is formatted. The two ways have separate
 * rule lists, pravilaNaslova() and kodFormataNet(), which differ in order and result, so a new
 * caption may need a rule in both. Cell values come from the same row helpers for both.
 */
#include "ui/grid/GridExcel.h"
#include "core/session/AppState.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/grid/RedoviGrida.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <cmath>

namespace vrk::grid {

namespace {

// These two values are the ones zapisiXlsx() tests in XlsxKolona::poravnanje; the next two are
// compared with Field::type().
constexpr int Levo = -4131;
constexpr int Desno = -4152;
constexpr int TipTekst = 202;
constexpr int TipValuta = 6;

// The caption rules, first match wins.  The upper-cased tests compare the
// caption in capitals; the two prefix tests compare it as written, so
// "Naziv artikla" stays General while "NAZIV ARTIKLA" becomes text.
void pravilaNaslova(const QString& naslov, const QString& sopstveni, vrk::izvoz::XlsxKolona& k)
{
    const QString v = naslov.toUpper();
    auto postavi = [&](const QString& f, int p, bool tekst = false) {
        k.format = f;
        k.poravnanje = p;
        k.tekst = tekst;
    };
    // Must stand before the "JM" prefix test, which would also catch this caption and make the
    // column text. Thirteen zeros pad a number: 12345 shows as 0000000012345.
    if (v == QLatin1String("JMBG"))
        return postavi(QString(13, QLatin1Char('0')), Levo);
    if (v == QLatin1String("ARTIKAL") || v == QLatin1String("SIFRA") || v == QLatin1String("OBJEKAT")
        || v == QLatin1String("INVBROJ") || v == QLatin1String("SKU")
        || naslov.startsWith(QLatin1String("NAZIV")) || naslov.startsWith(QLatin1String("JM")))
        return postavi(QStringLiteral("@"), Levo, true);
    // Shows all digits of a long number, which the General format would turn into exponent
    // notation.
    if (v == QLatin1String("BARKOD"))
        return postavi(QStringLiteral("0"), Levo);
    if (v == QLatin1String("PARTNER") || v == QLatin1String("KONTO") || v == QLatin1String("ANALITIKA")
        || v == QLatin1String("RADNIK"))
        return postavi(QStringLiteral("@"), Levo, true);
    // An ID column ends here in either case, so its own number format is not looked at.
    if (v == QLatin1String("ID")) {
        if (vrk::app::appState().NaslovAplikacije == QLatin1String("Tervalo"))
            postavi(QString(7, QLatin1Char('0')), Levo);
        return;
    }
    static const QStringList brojni = {QStringLiteral("0.00"), QStringLiteral("#,##0.00"), QStringLiteral("Fixed"),
                                       QStringLiteral("0.000"), QStringLiteral("#,##0.000"), QStringLiteral("0.0")};
    // "Fixed" is no spreadsheet format code and is translated. A format outside the list, such as
    // "0.0000", is not taken over and the caption gets one more test below.
    if (brojni.contains(sopstveni))
        return postavi(sopstveni == QLatin1String("Fixed") ? QStringLiteral("0.00") : sopstveni, Desno);
    if (v.contains(QLatin1String("IZNOS")))
        return postavi(QStringLiteral("0.00"), Desno);
}

} // namespace

// The grid must exist, while rs may be null; then the caption and the column's own format decide
// alone. The later steps for a column override the earlier ones: caption rules first, then the
// field's type.
vrk::izvoz::XlsxList xlsxListGrida(const DataGrid* grid, vrk::ado::Recordset* rs, const QString& naslov)
{
    const auto& st = vrk::app::appState();
    vrk::izvoz::XlsxList list;
    list.red1 = st.NazivFirme;
    list.red2 = st.MestoFirme + QLatin1Char(',') + st.AdresaFirme;
    list.naslov = naslov.isEmpty() ? grid->caption() : naslov;
    list.prviRed = 5;
    list.zum = 90;

    const QList<int> vidljive = vidljiveKolone(grid);
    std::vector<bool> kaoTekst;
    for (int c : vidljive) {
        const DataGridColumn* kol = grid->column(c);
        vrk::izvoz::XlsxKolona k;
        k.naslov = kol->caption();
        const QFont f = kol->font();
        k.font = f.family() == QLatin1String("MS Sans Serif") ? QStringLiteral("Arial") : f.family();
        // Qt gives -1 for a font sized in pixels; 0 tells zapisiXlsx() to set no size.
        k.velicinaFonta = f.pointSizeF() > 0 ? f.pointSizeF() : 0;
        pravilaNaslova(kol->caption(), kol->numberFormat(), k);
        if (!kol->dataField().isEmpty() && rs) {
            const vrk::ado::Field polje = rs->field(kol->dataField());
            if (polje.isValid()) {
                // A text field is written as text whatever its caption made of it,
                // so codes keep their leading zeros.
                if (polje.type() == TipTekst)
                    k.tekst = true;
                else if (polje.type() == TipValuta && kol->numberFormat().isEmpty()) {
                    // Replaces the caption's format and alignment, but a text flag set by the
                    // caption stays.
                    k.format = QStringLiteral("0.00");
                    k.poravnanje = Desno;
                }
            }
        }
        if (k.format == QLatin1String("@"))
            k.tekst = true;
        // Rounded to two decimals: a width of 1000 gives 9.0909..., stored as 9.09.
        k.sirina = std::round(kol->width() / 110.0 * 100.0) / 100.0;
        // Taken only after all rules have run, since redoviGrida() must get the same text flags as
        // the columns of the list.
        kaoTekst.push_back(k.tekst);
        list.kolone.push_back(k);
    }
    list.redovi = redoviGrida(grid, vidljive, kaoTekst);
    return list;
}

// Hours run from 00 to 23, so 14:07:09 ends the name in "14_07_09". Two calls within the same
// second give the same name.
QString imeIzvoza(const QDateTime& kada, const QString& nastavak)
{
    return QStringLiteral("Export") + kada.toString(QStringLiteral("dd_MM_yy_hh_mm_ss")) + QLatin1Char('.') + nastavak;
}

} // namespace vrk::grid

namespace vrk::grid {

// The first matching rule wins and an empty code means no format. "Datum iznosa" contains both
// IZNOS and DATUM and gets "n2", because amounts are tested first. Each numeric format in the list
// gives "n2", even one with three decimals.
QString kodFormataNet(const QString& naslov, const QString& sopstveniFormat, int tipPolja)
{
    const QString v = naslov.toUpper();
    auto kod = [&]() -> QString {
        if (v == QLatin1String("JMBG"))
            return {};
        if (v == QLatin1String("ARTIKAL") || v == QLatin1String("SIFRA") || v == QLatin1String("OBJEKAT")
            || v == QLatin1String("INVBROJ") || v == QLatin1String("SKU")
            || naslov.startsWith(QLatin1String("NAZIV")) || naslov.startsWith(QLatin1String("JM")))
            return {};
        if (v == QLatin1String("BARKOD"))
            return {};
        if (v == QLatin1String("PARTNER") || v == QLatin1String("KONTO") || v == QLatin1String("ANALITIKA")
            || v == QLatin1String("RADNIK"))
            return {};
        if (v.contains(QLatin1String("IZNOS")))
            return QStringLiteral("n2");
        if (v == QLatin1String("ULAZ") || v == QLatin1String("IZLAZ") || v == QLatin1String("STANJE"))
            return QStringLiteral("n2");
        if (v == QLatin1String("ID"))
            return {};
        static const QStringList brojni = {QStringLiteral("0.00"), QStringLiteral("#,##0.00"), QStringLiteral("Fixed"),
                                           QStringLiteral("0.000"), QStringLiteral("#,##0.000"), QStringLiteral("0.0")};
        if (brojni.contains(sopstveniFormat))
            return QStringLiteral("n2");
        if (v.contains(QLatin1String("DATUM")))
            return QStringLiteral("d");
        return {};
    }();
    // A currency field is an amount whatever its caption says.
    return tipPolja == TipValuta ? QStringLiteral("n2") : kod;
}

// Writes the captions, the rows, then the "--naslov:" and "--format:" lines at the very end. A
// null rs leaves the field type at 0, so captions and column formats decide the codes. An existing
// file is emptied on opening.
bool zapisiVrkcsv(const DataGrid* grid, vrk::ado::Recordset* rs, const QString& naslov, const QString& putanja,
                  QString* greska)
{
    const auto& st = vrk::app::appState();
    QFile f(putanja);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (greska)
            *greska = QStringLiteral("Nije moguće napraviti fajl %1: %2").arg(putanja, f.errorString());
        return false;
    }
    // A "|" inside a cell would split its field: it is written as "¦".
    auto polje = [](QString s) {
        s.replace(QLatin1Char('|'), QChar(0x00A6));
        // A line break would end the record early; "\r\n" becomes two spaces.
        s.replace(QLatin1Char('\r'), QLatin1Char(' '));
        s.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return s;
    };
    const QList<int> vidljive = vidljiveKolone(grid);
    QStringList naslovi;
    QString formati = QStringLiteral("--format:");
    for (int pozicija = 0; pozicija < vidljive.size(); ++pozicija) {
        const DataGridColumn* kol = grid->column(vidljive[pozicija]);
        naslovi << polje(kol->caption());
        // A column without a caption keeps its place in the caption row and its number, but gets
        // no entry among the formats.
        if (kol->caption().isEmpty())
            continue;
        int tip = 0;
        if (!kol->dataField().isEmpty() && rs) {
            const vrk::ado::Field p = rs->field(kol->dataField());
            if (p.isValid())
                tip = p.type();
        }
        const QString kod = kodFormataNet(kol->caption(), kol->numberFormat(), tip);
        // Positions count visible columns from 0. Captions "Artikal" and "Iznos" give
        // "--format:|0|1:n2" when neither is a currency field.
        formati += QLatin1Char('|') + QString::number(pozicija) + (kod.isEmpty() ? QString() : QLatin1Char(':') + kod);
    }
    const QByteArray krajReda("\r\n");
    QByteArray blok = naslovi.join(QLatin1Char('|')).toUtf8() + krajReda;
    // Row by row, so a long list is never held twice in memory.
    const std::vector<bool> sveTekst(size_t(vidljive.size()), true);
    // Without a model there are no rows, but the captions and the closing lines are still written.
    const int redova = grid->viewModel() ? grid->rowCount() : 0;
    for (int r = 0; r < redova; ++r) {
        QStringList red;
        red.reserve(vidljive.size());
        for (const QVariant& v : redGrida(grid, r, vidljive, sveTekst))
            red << polje(v.toString());
        blok += red.join(QLatin1Char('|')).toUtf8() + krajReda;
        // Collects a little over 1 MiB before writing; what remains goes out together with the
        // closing lines.
        if (blok.size() > (1 << 20)) {
            if (f.write(blok) != blok.size())
                break;
            blok.clear();
        }
    }
    // Each part passes through polje(), so a "|" in the firm's data cannot add a field to this
    // line.
    const QString naslovRed = QStringLiteral("--naslov:") + polje(naslov) + QStringLiteral("|Firma: ")
                              + polje(st.NazivFirme) + QStringLiteral("|Mesto: ") + polje(st.MestoFirme)
                              + QLatin1Char(',') + polje(st.AdresaFirme);
    blok += naslovRed.toUtf8() + krajReda + formati.toUtf8() + krajReda;
    // flush() belongs to the test: write() may only have filled the buffer, and a full disk would
    // show up here.
    const bool ok = f.write(blok) == blok.size() && f.flush();
    f.close();
    if (!ok || f.error() != QFileDevice::NoError) {
        if (greska)
            *greska = QStringLiteral("Nije moguće zapisati fajl %1: %2").arg(putanja, f.errorString());
        return false;
    }
    return true;
}

} // namespace vrk::grid

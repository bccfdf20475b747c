/*
 * Fills the top rows of an export sheet, from a user's template or by drawing them, and then
 * writes the finished sheet to disk and opens it. preuzmiZaglavlje copies cells and merges out of
 * what procitajXlsx returns and lays the document's own texts over them, while nacrtajZaglavlje
 * sets the rows from a struct. izveziIOtvori takes the filled sheet and builds the file's name
 * through imeZaFajl. No state is kept here between calls; everything goes through the sheet passed
 * in.
 */
#include "ui/export/PredlozakZaglavlja.h"

#include "core/launch/PokreniFajl.h"
#include "core/settings/IzvozniFolder.h"
#include "db/ErrorReport.h"
#include "platform/dialogs/MessageService.h"
#include "ui/export/XlsxCitanje.h"
#include "ui/export/XlsxRadniList.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace vrk::izvoz {

bool preuzmiZaglavlje(XlsxRadniList& l, const QString& putanja, const QList<PoljePredloska>& polja,
                      const QString& izvor)
{
    XlsxSadrzaj p;
    QString greska;
    if (!procitajXlsx(putanja, &p, &greska, kRedoviPredloska)) {
        MojModul::PrijaviGresku(izvor, 0, greska, true, false);
        return false;
    }
    for (auto it = p.celije.cbegin(); it != p.celije.cend(); ++it)
        l.upisi(it.key().first, it.key().second, it.value());
    // The row limit given to the reader holds back cells but not merges, so it is applied here
    // again. A merge that crosses the limit is dropped whole, not cut: with 9 rows, A8:C9 is kept
    // and A8:C10 is not.
    for (const QString& ref : p.spojeno) {
        int r1 = 0, k1 = 0, r2 = 0, k2 = 0;
        if (celijaIzAdrese(ref.section(u':', 0, 0), &r1, &k1) && celijaIzAdrese(ref.section(u':', 1, 1), &r2, &k2)
            && r2 <= kRedoviPredloska)
            l.spoji({r1, k1, r2, k2});
    }
    // Runs after the template's cells are copied, so a document text replaces whatever the
    // template holds in the named cell.
    for (const PoljePredloska& polje : polja) {
        int r = 0, k = 0;
        if (p.celijaImena(polje.ime, &r, &k))
            l.upisi(r, k, polje.vrednost);
    }
    return true;
}

void nacrtajZaglavlje(XlsxRadniList& l, const NacrtanoZaglavlje& z)
{
    const int g = z.poslednjaKolona;
    l.spoji({1, 1, 1, g});
    l.upisi(1, 1, z.firma);
    XlsxStil firma;
    firma.velicina = 24;
    firma.bold = true;
    l.stil({1, 1, 1, g}, firma);
    l.spoji({2, 1, 2, g});
    l.upisi(2, 1, z.adresaFirme);

    XlsxStil kupac;
    kupac.horizontalno = Horizontalno::Desno;
    kupac.vertikalno = Vertikalno::Dole;
    kupac.prelom = false;
    kupac.font = QStringLiteral("Arial");
    kupac.velicina = 12;
    kupac.bold = true;
    l.stil({4, 1, 4, g}, kupac);
    l.spoji({4, 1, 4, g});
    l.upisi(4, 1, z.kupac);
    // Row 5 reuses the style of row 4 with only size and weight changed; a new font or alignment
    // set above reaches both rows.
    kupac.velicina = 10;
    kupac.bold = false;
    // With poslednjaKolona 7 and poslednjaKolonaAdrese 5, row 4 is merged up to column 7 while row
    // 5 and both rules stop at column 5.
    const int g5 = z.poslednjaKolonaAdrese > 0 ? z.poslednjaKolonaAdrese : g;
    l.stil({5, 1, 5, g5}, kupac);
    l.spoji({5, 1, 5, g5});
    l.upisi(5, 1, z.adresaKupca);
    l.linija({4, z.prvaKolonaOkvira, 5, g5}, Ivica::Gornja, Linija::Srednja);
    l.linija({4, z.prvaKolonaOkvira, 5, g5}, Ivica::Donja, Linija::Srednja);

    if (!z.naslov.isEmpty()) {
        l.upisi(6, 1, z.naslov);
        XlsxStil veliko;
        veliko.velicina = 18;
        l.stil(Opseg::celija(6, 1), veliko);
    }
    l.upisi(7, 1, z.red7);
    if (!z.opis.isEmpty()) {
        l.upisi(8, 1, z.opis);
        XlsxStil prelom;
        prelom.prelom = true;
        l.stil({8, 1, 8, g}, prelom);
        l.spoji({8, 1, 8, g});
    }
}

QVariant kaoBroj(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString)
        return v;
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    return ok ? QVariant(d) : v;
}

QString imeZaFajl(const QString& tekst)
{
    QString s;
    for (const QChar ch : tekst)
        if (ch.unicode() >= 32 && !QStringLiteral("/\\:*?\"<>|").contains(ch))
            s += ch;
    return s.trimmed();
}

QString izveziIOtvori(const XlsxRadniList& l, const QString& ime, const QString& izvor)
{
    const QString folder = app::IzvozniFolder();
    QString greska;
    QString cilj;
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        greska = QStringLiteral("Folder %1 se ne može napraviti").arg(folder);
    } else {
        const QString osnova = QDir(folder).filePath(
            imeZaFajl(ime) + QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_hhmmss_zzz")));
        cilj = osnova + QStringLiteral(".xlsx");
        // The stamp goes down to milliseconds; if the name is still taken, the suffix starts at _2
        // and counts up until a free one is found.
        for (int i = 2; QFileInfo::exists(cilj); ++i)
            cilj = osnova + QStringLiteral("_%1.xlsx").arg(i);
        if (!l.zapisi(cilj, &greska))
            cilj.clear();
    }
    // An empty cilj is the one sign of failure for both branches above, which is why a failed
    // write clears it.
    if (cilj.isEmpty()) {
        MojModul::PrijaviGresku(izvor, 0, greska, true, false);
        vrk::showMessage(QStringLiteral("Excel nije instaliran ili ga je sad nemoguce otvoriti"), vrk::MsgInformation);
        return {};
    }
    MojModul::OtvoriIzvezeniFajl(cilj);
    return cilj;
}

} // namespace vrk::izvoz

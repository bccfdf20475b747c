#include "ui/grid/ooGrid.h"
#include "core/launch/PokreniFajl.h"
#include "core/session/AppState.h"
#include "core/settings/IzvozniFolder.h"
#include "core/settings/Konfiguracija.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/grid/GridExcel.h"
#include "ui/grid/RedoviGrida.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>

using vrk::izvoz::OdsFormat;
using vrk::izvoz::OdsKolona;

namespace {

constexpr int Levo = 1;
constexpr int Desno = 3;

// The caption rules, first match wins.  Upper-cased tests compare the
// caption in capitals; the two prefix tests compare it as written.
void pravilaNaslova(const QString& naslov, const QString& sopstveni, OdsKolona& k)
{
    const QString v = naslov.toUpper();
    auto postavi = [&](OdsFormat f, int p, int nula = 0) {
        k.format = f;
        k.poravnanje = p;
        k.nula = nula;
    };
    if (v == QLatin1String("JMBG"))
        return postavi(OdsFormat::Nule, Levo, 13);
    if (v == QLatin1String("ARTIKAL") || v == QLatin1String("SIFRA") || v == QLatin1String("OBJEKAT")
        || v == QLatin1String("INVBROJ") || naslov.startsWith(QLatin1String("NAZIV"))
        || naslov.startsWith(QLatin1String("JM"))) {
        // Codes and names keep their letters and leading zeros.
        k.tekst = true;
        return postavi(OdsFormat::Nijedan, Levo);
    }
    if (v == QLatin1String("BARKOD"))
        return postavi(OdsFormat::Nule, Levo, 13);
    if (v == QLatin1String("KONTO")) {
        k.tekst = true;
        return postavi(OdsFormat::Tekst, 0);
    }
    if (v == QLatin1String("PARTNER") || v == QLatin1String("ANALITIKA")) {
        // A partner-code length of 0 means six digits here; the setting
        // itself stays as it is.
        const int duzina = vrk::app::konfiguracija().DuzinaPartner;
        return postavi(OdsFormat::Nule, Levo, duzina > 0 ? duzina : 6);
    }
    if (v == QLatin1String("ID")) {
        if (vrk::app::appState().NaslovAplikacije == QLatin1String("Tervalo"))
            postavi(OdsFormat::Nule, Levo, 7);
        return;
    }
    if (sopstveni == QLatin1String("0.00") || sopstveni == QLatin1String("#,##0.00")
        || sopstveni == QLatin1String("Fixed"))
        return postavi(OdsFormat::DveDecimale, Desno);
    if (v.contains(QLatin1String("IZNOS")))
        return postavi(OdsFormat::Broj, Desno);
    if (v.contains(QLatin1String("DATUM")) || v.contains(QLatin1String("VALUTA")))
        return postavi(OdsFormat::Datum, Desno);
}

} // namespace

vrk::izvoz::OdsList odsListGrida(const vrk::DataGrid* grid, const QString& naslov)
{
    const auto& st = vrk::app::appState();
    vrk::izvoz::OdsList list;
    list.red1 = st.NazivFirme;
    list.red2 = st.MestoFirme + QLatin1Char(',') + st.AdresaFirme;
    list.naslov = naslov.isEmpty() ? grid->caption() : naslov;
    list.redZaglavlja = 5;

    // Captions, formats and data all go by visible position, so a hidden
    // column leaves no gap and shifts nothing.
    const QList<int> vidljive = vrk::grid::vidljiveKolone(grid);
    std::vector<bool> kaoTekst;
    for (int c : vidljive) {
        const vrk::DataGridColumn* kol = grid->column(c);
        OdsKolona k;
        k.naslov = kol->caption();
        pravilaNaslova(kol->caption(), kol->numberFormat(), k);
        // The first column holds the firm's lines too, so it keeps the
        // grid's width instead of fitting its content (twips x 1.4 in
        // hundredths of a millimetre).
        if (list.kolone.empty())
            k.sirinaMm = kol->width() * 1.4 / 100.0;
        kaoTekst.push_back(k.tekst);
        list.kolone.push_back(k);
    }
    list.redovi = vrk::grid::redoviGrida(grid, vidljive, kaoTekst);
    return list;
}

ooGrid::ooGrid(const QString& folder)
{
    const QString f = folder.isEmpty() ? vrk::app::IzvozniFolder() : folder;
    const QFileInfo fi(f);
    m_postoji = !f.isEmpty() && fi.isDir() && fi.isWritable();
    m_putanja = QDir(f).filePath(vrk::grid::imeIzvoza(QDateTime::currentDateTime(), QStringLiteral("ods")));
}

bool ooGrid::ExportToOo(const vrk::DataGrid* grid, const QString& sNaslov, bool otvori)
{
    m_greska.clear();
    if (!grid)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_postoji && vrk::izvoz::zapisiOds(odsListGrida(grid, sNaslov), m_putanja, &m_greska);
    QApplication::restoreOverrideCursor();
    if (!ok)
        return false;
    if (otvori)
        MojModul::OtvoriIzvezeniFajl(m_putanja);
    return true;
}

/*
 * Shows one of six code lists in an editable grid and hands back the code of the chosen row.
 * Otvori looks the list up by name, opens its query on the program's shared connection and binds
 * the result to the grid of the base dialog. The overridden izabrano and odustao then set the
 * public answer fields, which the caller reads once Prikaz has returned. A successful Otvori must
 * come first, since the grid and the answer both depend on the recordset it opens.
 */
#include "assets/register/frmOSGrupe.h"

#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"

namespace vrk::assets {

frmOSGrupe::frmOSGrupe(QWidget* parent)
    : SifarnikPartnera({QStringLiteral("&Prenesi"), QStringLiteral("Iz&mene"), QStringLiteral("Izlaz (esc)"),
                        QStringLiteral("Štampa")},
                       parent)
{
    setObjectName(QStringLiteral("frmOSGrupe"));
    setWindowTitle(QStringLiteral("Amortizacione grupe"));
    // New rows and deletions are always allowed; changes after "Iz&mene".
    grid()->setAllowAddNew(true);
    grid()->setAllowDelete(true);
}

frmOSGrupe::~frmOSGrupe()
{
    // Members of this class are destroyed before the base class and its grid, so the grid must let
    // go of m_rs0 while it still exists.
    grid()->setModel(nullptr);
}

bool frmOSGrupe::Otvori(const QString& sTabela, const QString& sObj)
{
    // One entry describes a list completely: its name, query, window title, and the columns as
    // pairs of caption and field name.
    struct Lista
    {
        const char* ime;
        const char* sql;
        const char* naslov;
        QList<QPair<QString, QString>> kolone;
    };
    const QString grupa = QStringLiteral("Grupa"), naziv = QStringLiteral("Naziv"), stopa = QStringLiteral("Stopa %");
    const QList<Lista> liste = {
        {"OSPORGRUPA", "SELECT * FROM OSPorGrupa ORDER BY Grupa", "Poreske grupe osnovnih sredstava",
         {{grupa, QStringLiteral("Grupa")}, {naziv, QStringLiteral("Naziv")}, {stopa, QStringLiteral("Stopa")}}},
        {"OSAMGRUPA", "SELECT * FROM OSAmGrupa ORDER BY GrupaAm", "Amortizacione grupe OS - za knjigovodstvene svrhe",
         {{grupa, QStringLiteral("GrupaAm")}, {naziv, QStringLiteral("Naziv")}, {stopa, QStringLiteral("Stopa")}}},
        {"OSKOMGRUPA", "SELECT * FROM OSKomGrupa ORDER BY GrupaKom", "Amortizacione grupe OS - za komercijelne svrhe",
         {{grupa, QStringLiteral("GrupaKom")}, {naziv, QStringLiteral("Naziv")}, {stopa, QStringLiteral("Stopa")}}},
        {"OSLOKACIJE", "SELECT Lokacija, Naziv, Objekat FROM OsLokacije WHERE Objekat = ? ORDER BY Lokacija",
         "Lokacije za popisno mjesto ",
         {{QStringLiteral("Lokacija"), QStringLiteral("Lokacija")}, {naziv, QStringLiteral("Naziv")},
          {QStringLiteral("Objekat"), QStringLiteral("Objekat")}}},
        {"OBJEKAT", "SELECT Objekat, Naziv, Racunopolagac FROM Objekat ORDER BY Objekat", "Popisna mjesta/mjesta troška",
         {{QStringLiteral("Objekat"), QStringLiteral("Objekat")}, {naziv, QStringLiteral("Naziv")},
          {QStringLiteral("Racunopolagac"), QStringLiteral("Racunopolagac")}}},
        // The third column stays hidden: the accounts have no rate.
        {"OSKONTA", "SELECT Konto, Opis FROM OSKonta ORDER BY Konto", "Konta nabavne vrijednosti OS",
         {{QStringLiteral("Konto"), QStringLiteral("Konto")}, {naziv, QStringLiteral("Opis")}}},
    };
    // " osKonta " finds OSKONTA, as the names in the list are in capitals.
    const QString ime = sTabela.trimmed().toUpper();
    auto l = std::find_if(liste.begin(), liste.end(), [&ime](const Lista& x) { return ime == QLatin1String(x.ime); });
    ado::Connection* con = db::runState().conBaza;
    // An unknown name or a missing connection is refused before the grid, m_porez or an earlier
    // recordset is touched.
    if (l == liste.end() || !con)
        return false;
    const bool lokacije = ime == QLatin1String("OSLOKACIJE");
    m_porez = ime == QLatin1String("OSPORGRUPA");
    // On a second call the assignment below destroys the previous recordset, so the grid is
    // detached first.
    grid()->setModel(nullptr);
    m_rs0 = std::make_unique<ado::Recordset>();
    // Only the locations query has a placeholder; the others must get an empty parameter list.
    if (!m_rs0->open(QLatin1String(l->sql), *con, ado::CursorType::Static, ado::LockType::Optimistic,
                     lokacije ? QVariantList{sObj} : QVariantList{}))
        return false;
    poveziListu(m_rs0.get(), l->kolone);
    // Column 2 is Objekat: a location added here belongs to the listed place without being typed,
    // and so stays within the query's filter.
    if (lokacije)
        if (DataGridColumn* c = grid()->column(2))
            c->setDefaultValue(sObj);
    setWindowTitle(QString::fromUtf8(l->naslov) + (lokacije ? sObj : QString()));
    return true;
}

// When the list cannot be opened this returns without showing anything, and the answer fields keep
// their values.
void frmOSGrupe::Prikaz(const QString& sTabela, const QString& sObj)
{
    if (Otvori(sTabela, sObj))
        exec();
}

void frmOSGrupe::izabrano()
{
    bIzabrano = true;
    // The code is the first field of the current row, so the SELECT * lists depend on their table
    // having the code as its first column. Codes other than the tax groups stay text, which keeps
    // the zeros of a code such as "000".
    const QVariant v = lista()->value(0);
    if (m_porez)
        Tip = v.toInt();
    else
        sTip = v.toString();
}

// Both answers are reset, so a choice made earlier in the same dialog does not survive a later
// "Izlaz".
void frmOSGrupe::odustao()
{
    bIzabrano = false;
    Tip = -1;
    sTip.clear();
}

void frmOSGrupe::treceDugme()
{
    MojModul::StampajRecordset(lista(), windowTitle(), false, 0);
}

} // namespace vrk::assets

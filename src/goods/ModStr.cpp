/*
 * Numbers the rows of each location's trade book, and lists the posted costings that have no row
 * in one of the books checked. The numbering functions come in pairs, where one finds an open
 * connection and hands it to the other. The control runs from the dialog's answers through
 * KontrolaKnjizenjaLista, which has the findings gathered in memory and copies them to a
 * recordset, to the printed table read back from that recordset. The column order of
 * koloneKontrole() is shared by all these stages, and cells are filled by their index in it.
 */
#include "goods/ModStr.h"

#include "core/session/AppState.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/TradeBookNumbers.h"
#include "platform/ado/Connection.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/frmDialog.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtSql/QSqlQuery>

namespace ModStr {

// A document already in the book keeps its number; another gets the highest of its location plus
// one, so after 7 comes 8. Nothing is written here: the number is taken only once the caller
// stores a row with it.
qint32 RedBrTrgKnjige(const QString& objekat, vrk::ado::Connection& con, qint32 protokol)
{
    if (objekat.isEmpty())
        return 1;
    if (protokol != 0) {
        const QVariant v = con.scalar(QStringLiteral("SELECT RedBroj FROM TrgKnjiga WHERE Objekat = ? AND Protokol = ?"),
                                      {objekat, protokol});
        // A null value is a row found without a number and counts as 1; an invalid one means no
        // row or a failed query.
        if (v.isValid())
            return v.isNull() ? 1 : v.toInt();
        // The error list tells those two apart: after a failure the answer is 1, and the highest
        // number is not asked for.
        if (!con.errors().isEmpty())
            return 1;
    }
    const QVariant v = con.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM TrgKnjiga WHERE Objekat = ?"), {objekat});
    // MAX over no rows is null, so the first row of a location gets 1.
    if (!v.isValid() || v.isNull())
        return 1;
    return v.toInt() + 1;
}

// The recordset's own connection comes first, then the one of the run state; with neither open the
// answer is 1.
qint32 RedBrTrgKnjige(const QString& objekat, const vrk::ado::Recordset* rs, qint32 protokol)
{
    vrk::ado::Connection* con = rs ? rs->activeConnection() : nullptr;
    if (!con)
        con = vrk::db::runState().conBaza;
    if (!con || !con->ensureOpen())
        return 1;
    return RedBrTrgKnjige(objekat, *con, protokol);
}

bool PrenumerTrgKnjige(const QString& objekat, vrk::ado::Connection& con)
{
    // An empty code would number every location: not what the caller of
    // one location's book asked for.
    if (objekat.isEmpty())
        return true;
    return vrk::db::prenumerTrgKnjige(con, objekat);
}

// The connection is tested before the code, so without one even an empty objekat gives false,
// though the other overload answers true for it.
bool PrenumerTrgKnjige(const QString& objekat)
{
    vrk::ado::Connection* con = vrk::db::runState().conBaza;
    return con && con->ensureOpen() && PrenumerTrgKnjige(objekat, *con);
}

namespace {

// Cells 0 to 4 describe the costing and 5 to 8 hold the marks. A change of order must be matched
// in the passes of nadjiNepravilne and in the table widths of KontrolaKnjizenjaKalk.
const QStringList& koloneKontrole()
{
    static const QStringList k = {QStringLiteral("Objekat"), QStringLiteral("Dokument"), QStringLiteral("Datum"),
                                  QStringLiteral("Partner"), QStringLiteral("Protokol"), QStringLiteral("Fin"),
                                  QStringLiteral("TK"),      QStringLiteral("Robno"),    QStringLiteral("Ura")};
    return k;
}

// The rows of the control in memory, one per costing.
bool nadjiNepravilne(vrk::ado::Connection& con, bool veleprodaja, const QString& objekat, const QDate& od,
                     const QDate& doDatuma, QList<QStringList>& redovi)
{
    QString uslov = QStringLiteral(" WHERE k.Knjizeno <> 0");
    QVariantList vrednosti;
    if (!objekat.trimmed().isEmpty()) {
        uslov += QStringLiteral(" AND k.Objekat = ?");
        vrednosti << objekat.trimmed();
    }
    // Without a valid first date there is no date condition at all, even if a last date is given.
    if (od.isValid()) {
        // Both bounds are whole days.
        uslov += QStringLiteral(" AND k.Datum >= ? AND k.Datum < ?");
        // A last date of 31 March becomes "before 1 April", which keeps a costing stamped 23:59 on
        // the 31st. A missing last date means today.
        vrednosti << od << (doDatuma.isValid() ? doDatuma : QDate::currentDate()).addDays(1);
    }
    const QString izvor = veleprodaja ? QStringLiteral("Kalk0") : QStringLiteral("KalkMP0");
    struct Prolaz
    {
        const char* knjiga;
        int kolona;
        bool samoSaPdv;
    };
    QList<Prolaz> prolazi = {{"Promet", 5, false}};
    // Wholesale costings are not looked up in the trade book, so their TK cell stays blank.
    if (!veleprodaja)
        prolazi << Prolaz{"TrgKnjiga", 6, false};
    prolazi << Prolaz{"Robno", 7, false} << Prolaz{"ura", 8, true};

    // A costing is its location, number and key: two stores' costings of
    // one number are two rows, each keeping its own findings.
    QHash<QString, int> red;
    for (const Prolaz& p : prolazi) {
        // The values are bound alike in each pass; only the book and the tax condition change. The
        // arg() call applies to the NOT EXISTS literal alone.
        const QString sql = QStringLiteral("SELECT k.Objekat, k.Dokument, k.Datum, k.Partner, k.Protokol FROM ") + izvor
                            + QStringLiteral(" k") + uslov + (p.samoSaPdv ? QStringLiteral(" AND k.TipkPDV > 0") : QString())
                            + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 b WHERE b.Protokol = k.Protokol)")
                                  .arg(QLatin1String(p.knjiga))
                            + QStringLiteral(" ORDER BY k.Objekat, k.Dokument");
        QSqlQuery q;
        if (!con.select(q, sql, vrednosti))
            return false;
        while (q.next()) {
            QStringList v = {MojModul::NzTekst(q.value(0)), MojModul::NzTekst(q.value(1)),
                             MojModul::FormatDatum(q.value(2), vrk::db::runState().FormatDatuma),
                             MojModul::NzTekst(q.value(3)), MojModul::NzTekst(q.value(4))};
            // The separator keeps joined parts distinct: "1" with "23" and "12" with "3" would
            // otherwise give one key.
            const QString kljuc = v[0] + QChar(1) + v[1] + QChar(1) + v[4];
            auto it = red.constFind(kljuc);
            if (it == red.cend()) {
                it = red.insert(kljuc, int(redovi.size()));
                // Four blanks bring the five cells to nine, so that each pass's index exists. Rows
                // stay in the order they were first found: those missing from Promet come first,
                // then those that only a later pass turns up.
                redovi << (v << QString() << QString() << QString() << QString());
            }
            // A costing missing from both Promet and Robno is added by the first pass with an X in
            // cell 5, and the later pass puts an X in cell 7 of the same row.
            redovi[*it][p.kolona] = QStringLiteral("X");
        }
    }
    return true;
}

} // namespace

// On success lista is open and stands on its first row, if it has any. The findings are gathered
// before the first row is added, so a failed query leaves no partial listing.
bool KontrolaKnjizenjaLista(vrk::ado::Connection& con, bool veleprodaja, const QString& objekat, const QDate& od,
                            const QDate& doDatuma, vrk::ado::Recordset& lista)
{
    if (lista.isOpen())
        lista.close();
    for (const QString& k : koloneKontrole())
        lista.appendField(k, 202, 50);
    QList<QStringList> redovi;
    if (!lista.open() || !nadjiNepravilne(con, veleprodaja, objekat, od, doDatuma, redovi))
        return false;
    for (const QStringList& r : redovi) {
        lista.addNew();
        for (int i = 0; i < r.size(); ++i)
            lista.setValue(koloneKontrole().at(i), r.at(i));
        (void)lista.update();  // a row held in memory only
    }
    if (lista.recordCount() > 0)
        lista.moveFirst();
    return true;
}

// False means only that the listing could not be made; a cancelled dialog or a missing connection
// returns true with no window shown.
bool KontrolaKnjizenjaKalk(bool veleprodaja, vrk::ado::Connection* con, QWidget* roditelj)
{
    const QString format = vrk::db::runState().FormatDatuma;
    const QDate danas = QDate::currentDate();
    frmDialog::Tekst t = {
        {QStringLiteral("Objekat:"), QStringLiteral("      "), 6,
         QStringLiteral("Unesite šifru objekta ili ostavite prazno ako želite sve objekte")},
        {QStringLiteral("Od Datuma:"), MojModul::FormatDatum(QDate(danas.year(), 1, 1), format), 10,
         QStringLiteral("Unesite početni datum"), QStringLiteral("DATETIME;dd.MM.yyyy")},
        {QStringLiteral("Do Datuma:"), MojModul::FormatDatum(danas, format), 10, QStringLiteral("Unesite krajnji datum"),
         QStringLiteral("DATETIME;dd.MM.yyyy")}};
    {
        frmDialog dlg(roditelj);
        dlg.Prikaz(t, QStringLiteral("Kontrola knjiženja kalkulacija"),
                   QStringLiteral("Kontrola knjiženja u finansijsko, TK, URA i robno"));
        if (!dlg.bOk)
            return true;
    }
    if (!con)
        con = vrk::db::runState().conBaza;
    if (!con)
        return true;
    const auto polje = [&t](int red) { return t.value(red).value(1).toString().trimmed(); };
    // A date that can't be read becomes an invalid QDate below: as the first date it lifts the
    // date limit, as the last it stands for today.
    const std::optional<QDate> od = MojModul::ProcitajUnetiDatum(polje(1));
    const std::optional<QDate> doDatuma = MojModul::ProcitajUnetiDatum(polje(2));
    auto* w = new vrk::reports::frmIzvestaji;
    // The listing stays with its window, which the user closes.
    auto* lista = new vrk::ado::Recordset(w);
    if (!KontrolaKnjizenjaLista(*con, veleprodaja, polje(0), od.value_or(QDate()), doDatuma.value_or(QDate()),
                                *lista)) {
        // The window was never shown, so no close will delete it.
        delete w;
        return false;
    }
    QList<QStringList> redovi;
    for (lista->moveFirst(); !lista->eof(); lista->moveNext()) {
        QStringList r;
        for (const QString& k : koloneKontrole())
            r << lista->value(k).toString();
        redovi << r;
    }
    // The loop above ended past the last row.
    if (!redovi.isEmpty())
        lista->moveFirst();
    w->setAttribute(Qt::WA_DeleteOnClose);
    // One title for both kinds, as the listing has always been filed.
    w->NaslovDokumenta = QStringLiteral("Pregled nepravilno knjizenih kalkulacija maloprodaje");
    w->UslovDokumenta = QStringLiteral("Pregled nepravilno knjiženih kalkulacija ")
                        + (veleprodaja ? QStringLiteral("Veleprodaje") : QStringLiteral("Maloprodaje"));
    w->setWindowTitle(QStringLiteral("Izvestaji - ") + w->NaslovDokumenta);
    w->show();
    vrk::reports::TableDocument& d = w->dokument();
    d.font.name = QStringLiteral("Courier New CE");
    d.font.size = 10;
    // Copied while the size is 10, so the later changes to 7 and 8 don't reach the header.
    d.headerFont = d.font;
    d.header = w->UslovDokumenta;
    // The date on the left, the firm in the centre.
    d.footer = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) + QLatin1Char('|')
               + vrk::app::appState().NazivFirme;
    d.start();
    d.font.size = 7;
    d.paragraph(QStringLiteral("Kalkulacije koje ne postoje u nekoj od evidencija su obeležene u odgovarajućoj koloni sa X"));
    d.font.size = 8;
    d.addTable(d.table(QStringLiteral("<1240|<2000|<1240|<1240|<1240|^850|^850|^850|^850"), koloneKontrole(), redovi));
    d.end();
    w->prikaziDokument();
    return true;
}

} // namespace ModStr

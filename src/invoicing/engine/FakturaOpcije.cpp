// The invoice print options kept in setupf: loading the row of the print's
// language, making the table and its rows where an older database lacks
// them, and setting the options into the invoice report's fields.
#include "invoicing/engine/Faktura.h"

#include "core/session/AppState.h"
#include "core/session/SystemDatabase.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/PoglediUsluga.h"
#include "db/RunState.h"
#include "db/SqlNames.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::invoicing {

namespace {

// The source name handed to PrijaviGresku with both kinds of failure report in UcitajOpcije.
const QString kIzvor = QStringLiteral("cFaktura::UcitajOpcije");

// The row a language starts with when the table has none of it.
QVariantList podrazumevaniRed(int id)
{
    // The ten values are bound by position, so their order has to stay that of the column list in
    // the INSERT of UcitajOpcije: IDSetup, Potpis1, cUkupno, cRabat, cTotal, cPorez1, cSvega,
    // Report, ReportMP, ReportUsluge. Id 2 is the English row; another id gets the row numbered 1.
    if (id == 2)
        return {2, QStringLiteral("Invoiced by"), QStringLiteral("Netto Price:"), QStringLiteral("- Discount:"),
                QStringLiteral("=Total amount:"), QStringLiteral("+ VAT:"), QStringLiteral("Total to pay:"),
                QStringLiteral("Faktura"), QStringLiteral("Faktura MP"), QStringLiteral("Faktura Usl")};
    return {1, QStringLiteral("Fakturisao:"), QStringLiteral("Ukupno"), QStringLiteral("- Popust"),
            QStringLiteral("=Ukupno sa popustom"), QStringLiteral("PDV:"), QStringLiteral("Svega:"),
            QStringLiteral("Faktura"), QStringLiteral("Faktura MP1"), QStringLiteral("Faktura VRK")};
}

// A column the row lacks gives an invalid variant, which counts as null, so a missing column and a
// NULL both read as empty text.
QString tekst(const QSqlRecord& r, const char* kolona)
{
    const QVariant v = r.value(QString::fromLatin1(kolona));
    return v.isNull() ? QString() : v.toString();
}

// Seeds an empty setupf from the system database's template row: every
// column of that row the table has (names compared without case), the
// report names from the shared settings.  Nothing to copy: the table stays
// empty and the defaults come in later.
bool preuzmiSistemskiRed(ado::Connection& c)
{
    // An invalid result means the count itself failed and is the caller's error; a count of zero
    // is the normal case for going on.
    const QVariant broj = c.scalar(QStringLiteral("SELECT COUNT(*) FROM setupf"));
    if (!broj.isValid())
        return false;
    // One row of either language is enough to leave the table alone, so a missing second language
    // is not taken from the system database.
    if (broj.toInt() > 0)
        return true;
    MojModul::OtvoriSistemskuBazu();
    ado::Connection* sis = db::runState().conSisBaza;
    // An unreachable system database, or one without a setupf row, still returns true: the caller
    // then finds no row and writes the built-in one.
    if (!sis || !sis->ensureOpen())
        return true;
    QSqlQuery q;
    if (!sis->select(q, QStringLiteral("SELECT * FROM setupf ORDER BY IDSetup")) || !q.next())
        return true;
    const QSqlRecord izvor = q.record();
    // Later inserts under the same lower-case key replace earlier ones, which sets the precedence:
    // the fixed values, then the template row, then the shared report names. A template with
    // PageLen 60 thus replaces the 72 under "pagelen" instead of naming the column twice in the
    // INSERT.
    QMap<QString, QPair<QString, QVariant>> red;  // lower-case name -> (name, value)
    red.insert(QStringLiteral("idsetup"), {QStringLiteral("IDSetup"), 1});
    red.insert(QStringLiteral("kopija"), {QStringLiteral("Kopija"), 1});
    red.insert(QStringLiteral("pagelen"), {QStringLiteral("Pagelen"), 72});
    const QStringList kolone = db::catalogColumns(c, QStringLiteral("setupf"));
    // The table's own spelling of the column is kept for the INSERT, and template columns unknown
    // to the table drop out.
    for (int i = 0; i < izvor.count(); ++i)
        for (const QString& k : kolone)
            if (k.compare(izvor.fieldName(i), Qt::CaseInsensitive) == 0)
                red.insert(k.toLower(), {k, izvor.value(i)});
    const QString report = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Faktura"), QStringLiteral("Report"));
    const QString reportMP =
        MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Faktura"), QStringLiteral("Report MP"));
    // Report and ReportUsluge share one setting. These go in last, so they win over the report
    // names of the template row.
    for (const auto& [k, v] : {std::pair{QStringLiteral("Report"), report}, std::pair{QStringLiteral("ReportUsluge"), report},
                               std::pair{QStringLiteral("ReportMP"), reportMP}})
        for (const QString& col : kolone)
            if (col.compare(k, Qt::CaseInsensitive) == 0)
                red.insert(col.toLower(), {col, v});
    QStringList imena, mesta;
    QVariantList vrednosti;
    // Names, placeholders and values are filled in the same pass, which keeps each value against
    // its own column.
    for (const auto& p : red) {
        imena << db::quoteName(p.first, c.dialect());
        mesta << QStringLiteral("?");
        vrednosti << p.second;
    }
    return c.execute(QStringLiteral("INSERT INTO setupf (%1) VALUES (%2)").arg(imena.join(u','), mesta.join(u',')),
                     vrednosti);
}

// The table of an older database, made whole with its first row or not at all.
bool napraviSetupf(ado::Connection& c)
{
    ado::Transaction t(c);
    if (!t.isActive())
        return false;
    // The table has to come first, because the seeding counts its rows and reads its columns from
    // the catalog.
    if (!db::ensureTable(c, db::templates::setupfTable()) || !preuzmiSistemskiRed(c))
        return false;
    return t.commit();
}

bool nemaTabele(ado::Connection& c)
{
    // Just the first error is looked at. SQLSTATE 42S02 is the ODBC code for a table not found,
    // and 3078 is treated alike; another failure must not lead to creating a table.
    return !c.errors().isEmpty()
           && (c.errors().first().sqlState == QLatin1String("42S02")
               || c.errors().first().sqlState == QLatin1String("3078"));
}

} // namespace

// Prefers the engine's own connection when it can be opened, else falls back to the shared one.
// That one is returned unchecked, so callers test for null themselves.
ado::Connection* Faktura::veza() const
{
    if (m_konekcija && m_konekcija->ensureOpen())
        return m_konekcija;
    return db::runState().conBaza;
}

void Faktura::UcitajOpcije()
{
    OpcijeStampe& o = m_opcije;
    // Reports the connection's first error, or a general text when there is none, then puts in
    // fixed labels so that an invoice can still be printed. Potpis4, Direktor and Kopija keep what
    // they held.
    auto neuspeh = [&o](ado::Connection* c) {
        if (c && !c->errors().isEmpty())
            MojModul::PrijaviGresku(kIzvor, c->errors().first().nativeCode.toInt(), c->errors().first().description, true,
                                    false, c);
        else
            MojModul::PrijaviGresku(kIzvor, -1, QStringLiteral("Podaci za podešavanje fakture nisu pročitani"), true,
                                    false);
        o.TekstPre.clear();
        o.TekstPosle.clear();
        o.Potpis1 = QStringLiteral("Fakturisao");
        o.Potpis2 = QStringLiteral("Robu izdao");
        o.Potpis3 = QStringLiteral("Kupac");
        o.cUkupno = QStringLiteral("Ukupno:");
        o.cRabat = QStringLiteral("- Rabat");
        o.cPorez1 = QStringLiteral("+ Porez");
        o.cSvega = QStringLiteral("Svega:");
    };
    ado::Connection* c = veza();
    if (!c || !c->ensureOpen()) {
        neuspeh(nullptr);
        return;
    }
    const int id = m_engleski ? 2 : 1;
    const QString upit = QStringLiteral("SELECT * FROM setupf WHERE IDSetup = ?");
    QList<QSqlRecord> redovi;
    // Returns false only when the query fails; a missing row is success with an empty list. The
    // list is cleared first because the read is repeated after each repair, and the records are
    // copied so that the query is gone before further statements run.
    auto procitaj = [&]() {
        redovi.clear();
        QSqlQuery q;
        if (!c->select(q, upit, {id}))
            return false;
        while (q.next())
            redovi << q.record();
        return true;
    };
    bool ok = procitaj();
    // Creating the table may already have seeded the wanted row, hence the second read before
    // deciding whether a row is missing.
    if (!ok && nemaTabele(*c)) {
        if (!napraviSetupf(*c)) {
            neuspeh(c);
            return;
        }
        ok = procitaj();
    }
    if (ok && redovi.isEmpty()) {
        // An empty table takes the system's row first, then the defaults.
        ado::Transaction t(*c);
        const QVariantList d = podrazumevaniRed(id);
        // The copied row may belong to the other language: if it has IDSetup 1 and the English row
        // 2 is wanted, this read finds nothing and the default row 2 is inserted beside it.
        ok = t.isActive() && preuzmiSistemskiRed(*c) && procitaj();
        if (ok && redovi.isEmpty())
            ok = c->execute(QStringLiteral("INSERT INTO setupf (IDSetup, Potpis1, cUkupno, cRabat, cTotal, cPorez1, "
                                           "cSvega, Report, ReportMP, ReportUsluge) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                            d)
                 && procitaj();
        ok = ok && t.commit();
    }
    if (!ok || redovi.isEmpty()) {
        neuspeh(c);
        return;
    }
    const QSqlRecord& r = redovi.first();
    o.TekstPre = tekst(r, "TekstPre");
    o.TekstPosle = tekst(r, "TekstPosle");
    o.Potpis1 = tekst(r, "Potpis1");
    o.Potpis2 = tekst(r, "Potpis2");
    o.Potpis3 = tekst(r, "Potpis3");
    o.Potpis4 = tekst(r, "Potpis4");
    o.Direktor = tekst(r, "Direktor");
    o.cUkupno = tekst(r, "cUkupno");
    o.cRabat = tekst(r, "cRabat");
    o.cPorez1 = tekst(r, "cPorez1");
    o.cSvega = tekst(r, "cSvega");
    const QVariant kopija = r.value(QStringLiteral("Kopija"));
    // Keeps the copy count between 1 and the largest qint16: NULL, 0 and -3 give 1, 40000 gives
    // 32767.
    o.Kopija = kopija.isNull() || kopija.toInt() < 1 ? 1 : qint16(qMin(kopija.toInt(), 32767));
}

// Reads the options afresh, even when there is no report to fill. Fields are looked up by name and
// absent ones skipped, so layouts with different fields can share this code.
void Faktura::UcitajOpcijeuVsr(reports::Report* vsr)
{
    UcitajOpcije();
    if (!vsr)
        return;
    const OpcijeStampe& o = m_opcije;
    const app::AppState& s = app::appState();
    auto polje = [vsr](const char* ime) { return vsr->field(QString::fromLatin1(ime)); };
    auto tekstPolja = [&](const char* ime, const QString& t) {
        if (reports::ReportField* f = polje(ime))
            f->setText(t);
    };
    auto vidljivo = [&](const char* ime, bool v) {
        if (reports::ReportField* f = polje(ime))
            f->visible = v;
    };
    // The order matters for TekstDnofix: the stored text replaces the layout's, the instruction is
    // appended to whichever is there, and TIPUPDV 4 finally blanks both.
    if (!o.TekstPosle.isEmpty())
        tekstPolja("TekstDnofix", o.TekstPosle);
    if (!m_instrukcija.isEmpty())
        if (reports::ReportField* f = polje("TekstDnofix"))
            f->setText(f->text() + QStringLiteral("\r\n") + m_instrukcija);
    // An engine that no form has bound has no head: no output-VAT type to read.
    if (m_rs0 && !m_rs0->bof() && !m_rs0->eof() && glava(QStringLiteral("TIPUPDV")).toInt() == 4)
        tekstPolja("TekstDnofix", QString());
    if (reports::ReportField* f = polje("DataField11"))
        f->format = app::opcije().FormatPrCena;
    tekstPolja("PIB0", s.PibFirme);
    tekstPolja("PDVRegBroj", s.RegBrojFirme);
    // The operator who made the invoice signs in the first place
    // ("Fakturisao:"), not on the customer's line.
    tekstPolja("Potpis1", o.Potpis1 + u'\n' + s.KorisnikIme);
    // Visibility follows the label alone: with an empty Potpis1 the line is hidden although the
    // field still receives the operator's name.
    vidljivo("linPotpis1", !o.Potpis1.isEmpty());
    tekstPolja("Potpis2", o.Potpis2);
    vidljivo("linPotpis2", !o.Potpis2.isEmpty());
    tekstPolja("Potpis3", o.Potpis3);
    vidljivo("linPotpis3", !o.Potpis3.isEmpty());
    // Unlike the first three signatures, an empty label here leaves the caption designed into the
    // layout.
    for (const auto& [ime, t] : {std::pair{"UkupnoLabel", o.cUkupno}, std::pair{"RabatLabel", o.cRabat},
                                 std::pair{"PorezLabel", o.cPorez1}, std::pair{"SvegaLabel", o.cSvega}})
        if (!t.isEmpty())
            tekstPolja(ime, t);
    if (!o.Potpis4.isEmpty()) {
        tekstPolja("Potpis4", o.Potpis4);
        vidljivo("linPotpis4", true);
    }
    if (!o.Direktor.isEmpty())
        tekstPolja("Direktor", o.Direktor);
    // From 2013 service lines carry prices with VAT: the totals come from
    // them, and each printed line amount is that line's own share of them,
    // so that the lines add up to "Ukupno" and to the ledger's revenue.
    if (s.Godina.trimmed().toInt() > 2012 && m_racunUsluge) {
        // Net amount before discount: a line with 120 including VAT, 20 of VAT and 10 of discount
        // prints 120 - 20 + 10 = 110. FUkupno sums the same three terms, so the two formulas must
        // change together.
        const QString iznosReda = QStringLiteral("=IznosSaPDV - IznosPoreza + RabatIz");
        for (const auto& [ime, t] : {std::pair{"FSvega", QStringLiteral("=SUM(IznosSaPdv)")},
                                     std::pair{"FUkupno", QStringLiteral("=Sum(IznosSaPDV) - Sum(IznosPoreza) + Sum(RabatIz)")},
                                     std::pair{"Iznos", iznosReda}, std::pair{"fIznos", iznosReda}})
            if (reports::ReportField* f = polje(ime)) {
                f->setText(t);
                // The text set above is an expression, so the field has to be marked as calculated
                // too.
                f->setCalculated(true);
            }
    }
}

void Faktura::KreirajUpitRacuniSviUsluge()
{
    // The same year boundary as in UcitajOpcijeuVsr, where the totals change from 2013. A year
    // that is not a number converts to 0 and takes the older shape.
    if (app::appState().Godina.trimmed().toInt() >= 2013) {
        KreirajUpitRacuniSviUsluge2();
        return;
    }
    if (ado::Connection* c = veza())
        db::napraviPogledeUsluga(*c, db::OblikUsluga::Stari, true);
}

void Faktura::KreirajUpitRacuniSviUsluge2()
{
    // One connection serves all three steps, so they act on the same database; without one nothing
    // is done.
    ado::Connection* c = veza();
    if (!c)
        return;
    db::napraviOznakuUsluga2013(*c);
    db::napraviPogledeUsluga(*c, db::OblikUsluga::Od2013, true);
    db::popuniNasloveUsluga(*c);
}

} // namespace vrk::invoicing

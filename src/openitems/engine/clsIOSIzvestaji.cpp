// What the engine makes of its current list: the overview print and the
// statement or dunning letters, the ageing breakdown and due-date
// overview per partner, and the offset proposal of a partner that is both
// customer and supplier.  None of them writes to the database.
#include "openitems/engine/IosForme.h"
#include "openitems/engine/clsIOS.h"

#include "core/schema/Konta.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/core/LegacyText.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace vrk::openitems {

namespace {

// The printer used unless another is set. Title, condition and parameters are given to the window
// before Prikaz, and the rows arrive with their filter already applied by the caller.
void uIzvestaj(const StampaIos& s)
{
    auto* w = new reports::frmIzvestaji;
    // The preview renders the rows again when it saves a file: they live
    // as long as the window.
    auto rs = s.rs;
    QObject::connect(w, &QObject::destroyed, [rs] {});
    w->NaslovDokumenta = s.naslov;
    w->UslovDokumenta = s.uslov;
    for (const auto& [ime, v] : s.parametri)
        w->ParametarDodaj(ime, v);
    w->Prikaz(s.izvestaj, rs.get(), QString(), QStringLiteral("Finansijsko.xml"), false, false, 0);
    w->otpusti();
}

// The printer is held in a function-local static, so the report window is in place at the first
// print without any setup call.
StampacIos& stampac()
{
    static StampacIos s = uIzvestaj;
    return s;
}

const QString kSekcija = QStringLiteral("Finansijsko");

// The report named by a setting, written with its default when empty.
QString izvestajIzPodesavanja(const QString& kljuc, const QString& podrazumevani)
{
    // Trimmed, so a setting of blanks counts as empty and is overwritten with the default.
    QString ime = MojModul::IniVrednost(QStringLiteral("GET"), kSekcija, kljuc).trimmed();
    if (ime.isEmpty()) {
        MojModul::IniVrednost(QStringLiteral("WRITE"), kSekcija, kljuc, podrazumevani);
        ime = podrazumevani;
    }
    return ime;
}

QDate uDatum(const QString& s)
{
    if (const auto d = MojModul::ProcitajUnetiDatum(s.trimmed()))
        return *d;
    // Unreadable text gives an invalid date, which the caller must test with isValid.
    return QDate();
}

} // namespace

// An empty function would throw when called, so it is replaced by the report window.
void postaviStampacIos(StampacIos s) { stampac() = s ? std::move(s) : StampacIos(uIzvestaj); }

// ---- prints --------------------------------------------------------------------

void clsIOS::Stampa(const QString& strFilt)
{
    // Without an open list the print ends silently. Otherwise the rows are handed over as a clone,
    // so that the filter set for the print leaves the engine's own list as it was.
    if (!m_rs || !m_rs->isOpen())
        return;
    StampaIos s;
    s.uslov = QStringLiteral("do valute ") + m_valuta;
    s.naslov = QStringLiteral("Pregled otvorenih stavki (IOS) na dan ") + m_datum;
    // The overview always prints its own layout; the setting only gets its
    // default when it has none.
    izvestajIzPodesavanja(QStringLiteral("IOSpregled"), QStringLiteral("IOS NOVI"));
    s.izvestaj = QStringLiteral("IOS NOVI");
    QVariant filter = m_rs->hasFilter() ? m_rs->filter() : QVariant();
    // A filter passed in replaces the one on the list; the two are not combined.
    if (!strFilt.isEmpty())
        filter = strFilt;
    s.rs = std::shared_ptr<ado::Recordset>(m_rs->clone());
    if (filter.isValid())
        s.rs->setFilter(filter);
    // A recordset filter need not be text; ADO also takes a list of bookmarks. Such a filter still
    // acts on the rows, but the text handed to the printer stays empty.
    if (filter.typeId() == QMetaType::QString)
        s.filter = filter.toString();
    stampac()(s);
}

void clsIOS::StampaOpomene()
{
    if (!m_rs || !m_rs->isOpen())
        return;
    QString tekst;
    // The letter's text is read from the data folder. If the file is missing or does not open, the
    // text starts empty and the letter can still be made.
    const QString fajl = QDir(db::runState().PutBaze).filePath(QStringLiteral("tekstiosa.txt"));
    if (MojModul::PostojiFajl(fajl)) {
        QFile f(fajl);
        if (f.open(QIODevice::ReadOnly))
            tekst = decodeLegacyText(f.readAll());
    }
    const bool mDobro = app::opcije().MDobro;
    QString naslov = mDobro ? QStringLiteral("Opomena") : QStringLiteral("Izvod otvorenih stavki (IOS)");
    IosForme* forme = iosForme();
    // The forms object must be set and must agree; otherwise nothing is printed and no report
    // setting is written.
    if (!forme || !forme->IosTekst(naslov, tekst))
        return;
    StampaIos s;
    // With the MDobro option on, the letter is a dunning letter and its condition line names the
    // day alone; the statement also names the due-date limit.
    s.uslov = QStringLiteral("na dan: ") + m_datum;
    if (!mDobro)
        s.uslov += QStringLiteral("  sa dospećem do ") + m_valuta;
    s.naslov = naslov;
    // The parameter is added only when there is text, so an empty one does not reach the report.
    if (!tekst.isEmpty())
        s.parametri.append({QStringLiteral("lblTekstIOSa"), tekst});
    // Here the setting does choose the layout, unlike in the overview print.
    s.izvestaj = izvestajIzPodesavanja(QStringLiteral("IOSopomene"), QStringLiteral("IOSn Opomena"));
    const QVariant filter = m_rs->hasFilter() ? m_rs->filter() : QVariant();
    s.rs = std::shared_ptr<ado::Recordset>(m_rs->clone());
    if (filter.isValid())
        s.rs->setFilter(filter);
    if (filter.typeId() == QMetaType::QString)
        s.filter = filter.toString();
    stampac()(s);
}

// ---- ageing and due-date overview -------------------------------------------------

namespace {

// Builds the result table in memory, with no connection. Columns 0 to 3 are the partner's texts
// and 4 to 15 the twelve amounts. Their order must stay in step with the amount positions in
// specifikacija, which writes by number, and the text sizes with the cuts made there.
std::unique_ptr<ado::Recordset> praznaSpecifikacija()
{
    auto r = std::make_unique<ado::Recordset>();
    const int nul = ado::FieldIsNullable | ado::FieldMayBeNull;
    r->appendField(QStringLiteral("Partner"), int(ado::DataType::VarWChar), 8, ado::FieldKeyColumn);
    r->appendField(QStringLiteral("NazivFirme"), int(ado::DataType::VarWChar), 50, nul);
    r->appendField(QStringLiteral("Mesto"), int(ado::DataType::VarWChar), 30, nul);
    r->appendField(QStringLiteral("Telefon"), int(ado::DataType::VarWChar), 40, nul);
    for (const char* ime : {"Duguje", "Potrazuje", "Saldo", "Nedospelo", "Dospelo", "Do 30", "Do 60", "Do 90",
                            "Do 120", "Do 150", "Do 180", "Preko 180"})
        r->appendField(QString::fromLatin1(ime), int(ado::DataType::Currency));
    // Opened after the last appendField, since ADO takes new fields only while the recordset is
    // closed.
    r->open();
    return r;
}

// Column positions of the list by name; a missing one is an error.
bool kolone(const ado::Recordset& rs, const QStringList& imena, QList<int>& out, QString& greska)
{
    // Positions come back in the order the names were asked for, so the caller's k[4] is the fifth
    // name whatever the order in the query. Case is ignored and the first match wins. On failure
    // the list is incomplete and must not be used.
    out.clear();
    for (const QString& ime : imena) {
        int nadjen = -1;
        for (int i = 0; i < rs.fieldCount(); ++i)
            if (rs.field(i).name().compare(ime, Qt::CaseInsensitive) == 0) {
                nadjen = i;
                break;
            }
        if (nadjen < 0) {
            greska = QStringLiteral("Lista otvorenih stavki nema kolonu %1").arg(ime);
            return false;
        }
        out << nadjen;
    }
    return true;
}

} // namespace

void clsIOS::Specifikacija(const QString& odPart, const QString& doPart) { specifikacija(false, odPart, doPart); }
void clsIOS::CeshFlow(const QString& odPart, const QString& doPart) { specifikacija(true, odPart, doPart); }

// Makes one row per partner from the current list, spreading open amounts over day ranges. With cf
// false it looks back and ranges what is overdue by its age; with cf true it looks forward and
// ranges what is still to fall due. The result goes to a window, and any failure on the way is
// reported and shows no result.
void clsIOS::specifikacija(bool cf, const QString& odPart, const QString& doPart)
{
    IosForme* forme = iosForme();
    std::array<int, 6> g = cf ? std::array<int, 6>{iDo30, iDo60, 90, 120, 150, 180}
                              : std::array<int, 6>{iDo30, iDo60, iDo90, iDo120, iDo150, iDo180};
    if (!forme || !forme->IOSRasponSp(g))
        return;
    iDo30 = g[0];
    iDo60 = g[1];
    if (!cf) {
        iDo90 = g[2];
        iDo120 = g[3];
        iDo150 = g[4];
        iDo180 = g[5];
    }
    const std::array<int, 6> granice{iDo30, iDo60, iDo90, iDo120, iDo150, iDo180};
    const QString izvor = cf ? QStringLiteral("cIOS.CashFlow") : QStringLiteral("cIOS.Specifijacija");
    // Returns nothing, so the checks below can report and leave in one return statement.
    auto greska = [&](const QString& t) { MojModul::PrijaviGresku(izvor, 0, t, true, true); };

    if (!m_rs || !m_rs->isOpen())
        return greska(QStringLiteral("Lista otvorenih stavki nije učitana."));
    // Days are counted from Datum, not from today. An empty Datum, as setDatum leaves after
    // unreadable input, stops here.
    const QDate ref = uDatum(m_datum);
    if (!ref.isValid())
        return greska(QStringLiteral("Neispravan datum: ") + m_datum);
    QList<int> k;
    QString zasto;
    if (!kolone(*m_rs,
                {QStringLiteral("Partner"), QStringLiteral("NazivFirme"), QStringLiteral("Mesto"), QStringLiteral("Telefon"),
                 QStringLiteral("Duguje"), QStringLiteral("Potrazuje"), QStringLiteral("Valuta"), QStringLiteral("Datum"),
                 QStringLiteral("Status")},
                k, zasto))
        return greska(zasto);

    auto rez = praznaSpecifikacija();
    // Amount columns of the result from Duguje (4) to Preko 180 (15).
    enum { Dug, Pot, Sal, Ned, Dos, B0 };
    // Rows are read by index from a clone, so the current record of the engine's list does not
    // move.
    auto kopija = m_rs->clone();
    kopija->moveFirst();
    const qint64 n = kopija->recordCount();
    qint64 i = 0;
    // Rows of one partner must stand together in the list: a group ends where the partner changes,
    // and a partner met again later would get a second row. The inner loop moves the same index,
    // so each pass starts at the next partner's first row, which also supplies the name, place and
    // telephone.
    while (i < n) {
        const QString partner = MojModul::NzTekst(kopija->valueAt(i, k[0]));
        std::array<Money, 12> z{};
        const QVariant naziv = kopija->valueAt(i, k[1]), mesto = kopija->valueAt(i, k[2]),
                       telefon = kopija->valueAt(i, k[3]);
        for (; i < n && MojModul::NzTekst(kopija->valueAt(i, k[0])) == partner; ++i) {
            const Money dug = MojModul::NzIznos(kopija->valueAt(i, k[4]));
            const Money pot = MojModul::NzIznos(kopija->valueAt(i, k[5]));
            // Signed as debit minus credit, so on a suppliers account open invoices come out
            // negative here and in the ranges.
            const Money iznos = dug - pot;
            z[Dug] = z[Dug] + dug;
            z[Pot] = z[Pot] + pot;
            z[Sal] = z[Sal] + iznos;
            const QVariant status = kopija->valueAt(i, k[8]);
            // Rows with Status 1 count in Duguje, Potrazuje and Saldo but in no due amount or
            // range. Saldo therefore equals Nedospelo plus Dospelo only for partners without such
            // rows.
            if (!status.isNull() && MojModul::NzCeo(status) == 1)
                continue;
            QDate d = MojModul::NzDatum(kopija->valueAt(i, k[6]));
            // A row without a due date is aged from its document date. If that is missing too, the
            // whole breakdown is given up, not just the row.
            if (!d.isValid())
                d = MojModul::NzDatum(kopija->valueAt(i, k[7]));
            if (!d.isValid())
                return greska(QStringLiteral("Stavka partnera %1 nema ni valutu ni datum.").arg(partner));
            qint64 dana;
            if (!cf) {
                // A row due on the reference day itself counts as due, with 0 days. With a due
                // date of 1 March and a reference of 31 March the age is 30 days, which still
                // falls in a first range of 30.
                if (d > ref) {
                    z[Ned] = z[Ned] + iznos;
                    continue;
                }
                z[Dos] = z[Dos] + iznos;
                dana = d.daysTo(ref);
            } else {
                // The mirror case: what fell due before the reference day goes to Dospelo without
                // a range, and the day itself counts as not yet due, with 0 days.
                if (d < ref) {
                    z[Dos] = z[Dos] + iznos;
                    continue;
                }
                z[Ned] = z[Ned] + iznos;
                dana = ref.daysTo(d);
            }
            int b = 0;
            // Finds the first limit that holds the days, limits included, so they must rise to
            // make sense. With limits 30 and 60, 45 days gives b = 1 and the column Do 60. Past
            // the sixth limit b is 6, which lands in Preko 180, the last of the twelve amounts.
            // The bound is tested first, as there is no seventh limit to read.
            while (b < 6 && dana > granice[size_t(b)])
                ++b;
            z[size_t(B0 + b)] = z[size_t(B0 + b)] + iznos;
        }
        rez->addNew();
        // Texts are cut to the sizes the columns were defined with.
        rez->setValue(0, partner.left(8));
        rez->setValue(1, MojModul::NzTekst(naziv).left(50));
        rez->setValue(2, MojModul::NzTekst(mesto).left(30));
        rez->setValue(3, MojModul::NzTekst(telefon).left(40));
        // The twelve sums follow the four text columns, so sum 0 goes to column 4 and sum 11 to
        // column 15.
        for (int c = 0; c < 12; ++c)
            rez->setValue(4 + c, QVariant::fromValue(z[size_t(c)]));
        (void)rez->update();  // a row held in memory only
    }
    // An empty list still reaches the window, with no first row to move to.
    if (rez->recordCount() > 0)
        rez->moveFirst();

    QString naslov;
    if (cf)
        naslov = bKupci ? QStringLiteral("Pregled dospeća računa (IOS)")
                        : QStringLiteral("Pregled dospeća računa za plaćanje (IOS)");
    else
        naslov = bKupci ? QStringLiteral("Specifikacija dužnika (IOS)") : QStringLiteral("Specifikacija dobavljača (IOS)");
    // This line is for the reader of the result; it describes the selection and filters nothing.
    // The place is named in the ageing breakdown alone, and the value [SVA], in any case of
    // letters, adds none.
    QString uslov = (bKupci ? QStringLiteral("Od Kupca: ") : QStringLiteral("Od Dobavljaca: ")) + m_partner;
    if (!m_partner2.isEmpty())
        uslov += QStringLiteral(" do ") + m_partner2;
    if (!m_putnik.isEmpty())
        uslov += QStringLiteral(" za Komercijalistu ") + m_putnikIme;
    if (!cf && !Mesto.isEmpty() && Mesto.toUpper() != QLatin1String("[SVA]"))
        uslov += QStringLiteral(" za Mjesto ") + Mesto;
    uslov += QStringLiteral(" do datuma ") + m_datum + QStringLiteral(" do valute ") + m_valuta;
    // Ownership of the rows passes to the window, so rez is empty afterwards.
    if (cf)
        forme->IosSpecCF(std::move(rez), odPart, doPart, granice, false, naslov, uslov);
    else
        forme->IosSpec(std::move(rez), odPart, doPart, granice, false, naslov, uslov);
}

// ---- offset proposal ----------------------------------------------------------------

void clsIOS::Kompenzacija(const QString& odPart)
{
    // Lays a partner's open receivables and payables side by side in one table: columns 1 to 4
    // hold the receivable, 6 to 9 the payable. Both lists come from Ios1, one after the other, so
    // the engine is left on the partner given and on the suppliers list.
    if (odPart.isEmpty()) {
        emit Poruka(QStringLiteral("Morate uneti nekog partnera"));
        return;
    }
    auto greska = [](const QString& t) {
        MojModul::PrijaviGresku(QStringLiteral("cIOS.Specifikacija"), 0, t, true, true);
    };
    // The columns of both halves are nullable, because the shorter list leaves its half blank in
    // the remaining rows. Rbr is not, so each added row must get a number.
    auto rez = std::make_unique<ado::Recordset>();
    const int nul = ado::FieldIsNullable | ado::FieldMayBeNull;
    rez->appendField(QStringLiteral("Rbr"), int(ado::DataType::Integer));
    rez->appendField(QStringLiteral("Duguje"), int(ado::DataType::Currency), 0, nul);
    // As wide as the ledger's own Dokument column when its size was read at construction.
    rez->appendField(QStringLiteral("Dokument"), int(ado::DataType::VarWChar), m_duzinaDok, nul);
    rez->appendField(QStringLiteral("Datum"), int(ado::DataType::Date), 0, nul);
    rez->appendField(QStringLiteral("Valuta"), int(ado::DataType::Date), 0, nul);
    rez->appendField(QStringLiteral("K-D"), int(ado::DataType::Char), 8, nul | ado::FieldFixed);
    rez->appendField(QStringLiteral("Potrazuje"), int(ado::DataType::Currency), 0, nul);
    rez->appendField(QStringLiteral("DDokument"), int(ado::DataType::VarWChar), m_duzinaDok, nul);
    rez->appendField(QStringLiteral("DDatum"), int(ado::DataType::Date), 0, nul);
    rez->appendField(QStringLiteral("DValuta"), int(ado::DataType::Date), 0, nul);
    rez->open();

    QList<int> k;
    QString zasto;
    // Receivables, numbered from 1 in the order of the list.
    Ios1(app::konta().KontoKupci, odPart);
    if (!m_rs || !m_rs->isOpen())
        return greska(QStringLiteral("Lista otvorenih potraživanja nije učitana."));
    if (!kolone(*m_rs, {QStringLiteral("Dokument"), QStringLiteral("Duguje"), QStringLiteral("Uplata"),
                        QStringLiteral("Datum"), QStringLiteral("Valuta"), QStringLiteral("Dnevnik")},
                k, zasto))
        return greska(zasto);
    {
        // The receivables are copied out before the second Ios1 call, which puts the payables in
        // the place of this list.
        auto c = m_rs->clone();
        for (qint64 i = 0; i < c->recordCount(); ++i) {
            rez->addNew();
            rez->setValue(0, qint32(i + 1));
            // The rests belong to the list now loaded, so they must be asked for before the next
            // one is opened. The difference passed along is for a list without rests: Duguje 1000
            // with Uplata 400 gives 600.
            rez->setValue(1, QVariant::fromValue(otvorenoLinije(c->valueAt(i, k[5]).toLongLong(),
                                                                MojModul::NzIznos(c->valueAt(i, k[1]))
                                                                    - MojModul::NzIznos(c->valueAt(i, k[2])))));
            rez->setValue(2, c->valueAt(i, k[0]));
            rez->setValue(3, c->valueAt(i, k[3]));
            rez->setValue(4, c->valueAt(i, k[4]));
            (void)rez->update();  // a row held in memory only
        }
    }
    // Payables, paired with the receivables by position.
    Ios1(app::konta().KontoDobavljaci, odPart);
    if (!m_rs || !m_rs->isOpen())
        return greska(QStringLiteral("Lista otvorenih obaveza nije učitana."));
    // Fills k anew: k[1] is now Potrazuje, the invoice side of a suppliers account, while the
    // other positions keep their meaning.
    if (!kolone(*m_rs, {QStringLiteral("Dokument"), QStringLiteral("Potrazuje"), QStringLiteral("Uplata"),
                        QStringLiteral("Datum"), QStringLiteral("Valuta"), QStringLiteral("Dnevnik")},
                k, zasto))
        return greska(zasto);
    {
        auto c = m_rs->clone();
        // Counted before the loop, since the rows added in it would raise the count.
        const qint64 potrazivanja = rez->recordCount();
        for (qint64 i = 0; i < c->recordCount(); ++i) {
            if (i < potrazivanja) {
                // Positions start at 1 while the index starts at 0. With two receivables and three
                // payables, the first two payables fill rows 1 and 2, and the third adds row 3
                // with an empty receivable half. The pairing goes by position alone, so amounts in
                // one row need not match.
                rez->setAbsolutePosition(i + 1);
            } else {
                rez->addNew();
                rez->setValue(0, qint32(i + 1));
            }
            rez->setValue(6, QVariant::fromValue(otvorenoLinije(c->valueAt(i, k[5]).toLongLong(),
                                                                MojModul::NzIznos(c->valueAt(i, k[1]))
                                                                    - MojModul::NzIznos(c->valueAt(i, k[2])))));
            rez->setValue(7, c->valueAt(i, k[0]));
            rez->setValue(8, c->valueAt(i, k[3]));
            rez->setValue(9, c->valueAt(i, k[4]));
            (void)rez->update();  // a row held in memory only
        }
    }
    // The offset window needs at least one row to stand on.
    if (rez->recordCount() == 0)
        return greska(QStringLiteral("Partner ") + odPart + QStringLiteral(" nema otvorenih stavki za kompenzaciju."));
    rez->moveFirst();
    if (IosForme* forme = iosForme())
        forme->IosKomp(std::move(rez), odPart, QString(), QString());
}

} // namespace vrk::openitems

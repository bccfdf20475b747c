// The breakdown window ("Specifikacija") over lists as the engine hands them: captions
// and totals, the offset sums and proposal, the workbook export read back
// from its file, and the three prints rendered.
#include "testsupport/TestMain.h"
#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "master/partners/Partner.h"
#include "openitems/engine/IosForme.h"
#include "openitems/engine/clsIOS.h"
#include "openitems/forms/frmIOSRasponSp.h"
#include "openitems/forms/OpenItemsForme.h"
#include "openitems/forms/frmIosSpec.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/shell/DesktopOpener.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/IzlazIzvestaja.h"
#include "ui/export/XlsxCitanje.h"
#include "ui/export/XlsxRadniList.h"

#include <QtCore/QDirIterator>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using namespace vrk::openitems;

namespace {

// The order here is the contract for the whole file: it gives fields 4 to 15 of the list, and the
// same positions index Ukupno(), so [0] is Duguje, [3] Nedospelo, [5] "Do 30" and [11] "Preko
// 180". The names stay fixed even when a test passes other limits.
const char* const kIznosi[] = {"Duguje", "Potrazuje", "Saldo", "Nedospelo", "Dospelo", "Do 30",
                               "Do 60",  "Do 90",     "Do 120", "Do 150",   "Do 180",  "Preko 180"};

// The ageing list as the engine builds it: one row per partner, the twelve
// amounts given as text.
std::unique_ptr<ado::Recordset> specifikacija(const QList<QStringList>& redovi)
{
    // Builds the list in memory with the text fields at 0 to 3 and the amounts at 4 to 15, so a
    // position in the input row is also the field's position.
    auto r = std::make_unique<ado::Recordset>();
    r->appendField(QStringLiteral("Partner"), int(ado::DataType::VarWChar), 8);
    r->appendField(QStringLiteral("NazivFirme"), int(ado::DataType::VarWChar), 50);
    r->appendField(QStringLiteral("Mesto"), int(ado::DataType::VarWChar), 30);
    r->appendField(QStringLiteral("Telefon"), int(ado::DataType::VarWChar), 40);
    // Appended in array order, which puts "Do 30" at column 9 and "Preko 180" at column 15, where
    // the tests look for them.
    for (const char* ime : kIznosi)
        r->appendField(QString::fromLatin1(ime), int(ado::DataType::Currency));
    r->open();
    for (const QStringList& red : redovi) {
        r->addNew();
        for (int i = 0; i < 4; ++i)
            r->setValue(i, red.value(i));
        // value(i) gives an empty string past the end of the row, so a short row leaves its
        // remaining amounts unset rather than zero: {"1"} fills Duguje alone. The parse result is
        // dereferenced unchecked, so a non-empty text must be a valid amount.
        for (int i = 4; i < 16; ++i)
            if (!red.value(i).isEmpty())
                r->setValue(i, QVariant::fromValue(*Money::parse(red.value(i))));
        // a row held in memory only
        (void)r->update();
    }
    // After the last addNew the cursor is not on the first row, so it is put back there before the
    // list is handed over. An empty list has no row to move to.
    if (r->recordCount() > 0)
        r->moveFirst();
    return r;
}

// Town and phone are the same for all partners, which keeps the amounts starting at position 4 as
// specifikacija() expects.
QStringList red(const QString& partner, const QString& naziv, std::initializer_list<const char*> iznosi)
{
    QStringList l{partner, naziv, QStringLiteral("Podgorica"), QStringLiteral("020 111")};
    for (const char* i : iznosi)
        l << QString::fromLatin1(i);
    return l;
}

// The offset list: customer amounts on the left, supplier amounts on the right.
std::unique_ptr<ado::Recordset> kompenzacija(const QList<int>& kupac, const QList<int>& dobavljac)
{
    // The two sides are paired by position alone. {300, 500, 200} against {400, 250} gives three
    // rows, and the third has null supplier fields. An amount of 0 is different: it makes a row
    // with a document and a zero.
    auto r = std::make_unique<ado::Recordset>();
    r->appendField(QStringLiteral("Rbr"), int(ado::DataType::Integer));
    r->appendField(QStringLiteral("Duguje"), int(ado::DataType::Currency));
    r->appendField(QStringLiteral("Dokument"), int(ado::DataType::VarWChar), 20);
    r->appendField(QStringLiteral("Datum"), int(ado::DataType::Date));
    r->appendField(QStringLiteral("Valuta"), int(ado::DataType::Date));
    r->appendField(QStringLiteral("K-D"), int(ado::DataType::VarWChar), 8);
    r->appendField(QStringLiteral("Potrazuje"), int(ado::DataType::Currency));
    r->appendField(QStringLiteral("DDokument"), int(ado::DataType::VarWChar), 20);
    r->appendField(QStringLiteral("DDatum"), int(ado::DataType::Date));
    r->appendField(QStringLiteral("DValuta"), int(ado::DataType::Date));
    r->open();
    // The longer side sets the number of rows, and two empty sides give a list with fields but no
    // rows.
    const int n = std::max(kupac.size(), dobavljac.size());
    for (int i = 0; i < n; ++i) {
        r->addNew();
        r->setValue(0, i + 1);
        if (i < kupac.size()) {
            r->setValue(1, QVariant::fromValue(Money::fromInt(kupac[i])));
            r->setValue(2, QStringLiteral("F-%1").arg(i + 1));
            // The day grows with the row, so a customer side may have at most 20 rows: the 21st
            // would ask for 30 February 2024, which is not a valid date.
            r->setValue(3, QDate(2024, 1, 10 + i));
            r->setValue(4, QDate(2024, 2, 10 + i));
        }
        if (i < dobavljac.size()) {
            // Field 5, "K-D", is left null in every row, so the supplier side starts at 6.
            r->setValue(6, QVariant::fromValue(Money::fromInt(dobavljac[i])));
            r->setValue(7, QStringLiteral("U-%1").arg(i + 1));
            r->setValue(8, QDate(2024, 1, 5 + i));
            r->setValue(9, QDate(2024, 2, 5 + i));
        }
        // a row held in memory only
        (void)r->update();
    }
    if (n > 0)
        r->moveFirst();
    return r;
}

// Turns the list into plain text rows of amount and document for both sides, so a whole proposal
// can be compared in one check. The row number, the dates and "K-D" are left out and so are not
// covered by that check.
QList<QStringList> redoviKomp(ado::Recordset& rs)
{
    QList<QStringList> out;
    // The walk is made on a clone, so the moves are not made on the recordset the window is still
    // showing.
    auto c = rs.clone();
    // The result of moveFirst guards the empty list, which gives an empty result.
    for (bool ima = c->moveFirst(); ima && !c->eof(); c->moveNext()) {
        auto t = [&](const char* f) {
            // A null comes out as "-", so a side with no entry can be told from one with a zero
            // amount, which reads "0.00".
            const QVariant v = c->value(QLatin1String(f));
            if (v.isNull())
                return QStringLiteral("-");
            // Amounts are written with two decimals and a point whatever the workstation's format,
            // so the expected rows can be literals such as "350.00". A value that cannot be read
            // as an amount would show as "0.00".
            if (QLatin1String(f) == QLatin1String("Duguje") || QLatin1String(f) == QLatin1String("Potrazuje"))
                return MojModul::ProcitajIznos(v).value_or(Money()).toString(2);
            return v.toString();
        };
        out << QStringList{t("Duguje"), t("Dokument"), t("Potrazuje"), t("DDokument")};
    }
    return out;
}

// Flattens all pages into one list with one entry per text item. Callers use contains() on that
// list, which compares whole entries: "Do 15" is not satisfied by "Do 150", and surrounding blanks
// have been trimmed off.
QStringList tekstovi(const reports::Document& d)
{
    QStringList l;
    for (const auto& strana : d.pages)
        for (const auto& s : strana.items)
            if (s.kind == reports::PageItem::Text)
                l << s.text.trimmed();
    return l;
}

// Formats a half as "0.50" or "0,50" and takes the character after the zero, so expectations
// follow the decimal sign the program itself uses on this machine.
QChar decimalniZnak() { return MojModul::PoravnajBroj(0.5, QStringLiteral("0.00"), 0).at(1); }

// Stands in for the status bar and keeps the last text set, which is what prints() examines.
class Status final : public app::StatusPanel
{
public:
    QString t;
    void setText(const QString& text) override { t = text; }
    QString text() const override { return t; }
};

} // namespace

// Each test method runs on a fresh database, home directory and message script made in init(). The
// program's state is global, so whatever init() installs there by pointer has to be taken out in
// cleanup() before its owner is destroyed.
class TstFrmIosSpec : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    // Owns the connection that db::runState().conBaza points to, so the run state must be cleared
    // before this is reset.
    std::unique_ptr<test::TestDatabase> m_db;
    // Installed as the message service by raw pointer. Tests queue answers in it before the click
    // that asks, and read back afterwards what was shown.
    std::unique_ptr<test::ScriptedMessageService> m_poruke;
    // The addresses the window asked the desktop to open. The opener set in initTestCase() records
    // them here, so no spreadsheet program starts during the run.
    QList<QUrl> m_otvoreno;
    Status m_status;

    ado::Connection& con() { return m_db->connection(); }

    // Searches the whole temporary home, so a test need not know which folder the export chose.
    // This relies on init() pointing the XDG directories inside it.
    QStringList fajlovi(const QString& nastavak)
    {
        QStringList l;
        QDirIterator it(m_home->path(), {QStringLiteral("*.") + nastavak}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            l << it.next();
        return l;
    }

    // Runs one export and returns what the written workbook holds. The answer to the window's
    // question is queued first, because com_Click(1) asks it before returning.
    izvoz::XlsxSadrzaj izvezi(frmIosSpec& f, int odgovor)
    {
        izvoz::XlsxSadrzaj s;
        m_poruke->answer(odgovor);
        f.com_Click(1);
        const QStringList x = fajlovi(QStringLiteral("xlsx"));
        // With no file or more than one, an empty content goes back, and the caller's comparisons
        // of cell values then fail.
        if (x.size() != 1)
            return s;
        QString greska;
        izvoz::procitajXlsx(x.first(), &s, &greska);
        // The file is removed once read, so a second export in the same test again finds exactly
        // one.
        QFile::remove(x.first());
        return s;
    }

    // Finds the print window by comparing the open windows with a snapshot. The caller must take
    // the snapshot just before the click, or a window from an earlier print could be returned.
    // Gives null when no report window has appeared.
    reports::frmIzvestaji* noviIzvestaj(const QList<QWidget*>& prije)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!prije.contains(w))
                if (auto* x = qobject_cast<reports::frmIzvestaji*>(w))
                    return x;
        return nullptr;
    }

    // Opens the window in ageing mode, or in the due-date mode when cf is set. The window has no
    // parent and is not freed by the caller: the pointer stays usable through the test, and
    // cleanup() deletes it with the other top-level windows.
    frmIosSpec* otvori(std::unique_ptr<ado::Recordset> rs, const std::array<int, 6>& g,
                       const QString& naslov = QString(), const QString& uslov = QString(), bool cf = false,
                       const QString& od = QString(), const QString& doP = QString())
    {
        auto* f = new frmIosSpec;
        if (cf)
            f->PrikazCF(std::move(rs), od, doP, g, false, naslov, uslov);
        else
            f->Prikaz(std::move(rs), od, doP, g, false, naslov, uslov);
        return f;
    }

private slots:
    // The rows added here are global data, so the entire set of tests is repeated for every
    // dialect row.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        // Returning true reports the address as opened, so the export takes its successful path.
        vrk::shell::setDesktopOpener([this](const QUrl& u) {
            m_otvoreno << u;
            return true;
        });
    }
    // The installed function captures this object, so it is replaced with an empty one before the
    // object goes away.
    void cleanupTestCase() { vrk::shell::setDesktopOpener({}); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::createWorking(dialect);
        // Has to stand before the first use of con(), which dereferences m_db.
        VRK_REQUIRE_DB(m_db);
        m_home = std::make_unique<QTemporaryDir>();
        // Set before any window exists, so the files it writes land in this test's own directory,
        // where fajlovi() looks and where nothing is left from another test.
        qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", m_home->filePath(QStringLiteral("state")).toLocal8Bit());
        // Assigned whole rather than field by field, so no value from the previous test or dialect
        // survives in it.
        db::runState() = db::RunState{};
        db::runState().conBaza = &con();
        db::runState().KonekcijaBaze = m_db->spec();
        app::appState() = app::AppState{};
        app::appState().Godina = QStringLiteral("2024");
        // The own firm's data reappears as the second half of the parameters checked in
        // offsetPrint(), so a change here must be made there too.
        app::appState().NazivFirme = QStringLiteral("Demo d.o.o.");
        app::appState().AdresaFirme = QStringLiteral("Slobode 1");
        app::appState().MestoFirme = QStringLiteral("Podgorica");
        app::appState().PibFirme = QStringLiteral("02000001");
        app::appState().ZiroRacunFirme = QStringLiteral("510-0000000000123-45");
        app::opcije() = app::Opcije{};
        m_poruke = std::make_unique<test::ScriptedMessageService>();
        MessageService::install(m_poruke.get());
        master::oslobodiCPartner();
        // The partner of all the offset tests. The name and town appear in the label checked in
        // offsetWindow(), and the address and numbers in the parameters checked in offsetPrint().
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, Ulica, BrojPoste, PIB, "
                                             "ZiroRacun) VALUES ('000123', 'Kupac i dobavljač', 'Bar', 'Obala 2', "
                                             "'85000', '03000002', '530-0000000000456-78')")));
        m_otvoreno.clear();
        // The panel is a member that outlives the single test, so its text is cleared. Otherwise a
        // "no data" message from an earlier test would still be there for prints() to read.
        app::statusPanel() = &m_status;
        m_status.t.clear();
        // The workbook writer is shared by all windows, and exportEmptyAndFallback() puts in one
        // that fails. An empty function here and in cleanup() withdraws it, also when that test
        // stopped at a failed check.
        frmIosSpec::postaviPisacXlsx({});
    }
    // QtTest calls this after a failed check as well. The order matters: the windows go first,
    // while the message service, run state and connection they may use still exist, and the
    // database goes last.
    void cleanup()
    {
        frmIosSpec::postaviPisacXlsx({});
        app::statusPanel() = nullptr;
        // Deleting one window may take another in this list with it. The QPointer is then null,
        // and deleting null does nothing, where a plain pointer would be freed twice.
        QList<QPointer<QWidget>> prozori;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::frmIzvestaji*>(w) || qobject_cast<frmIosSpec*>(w))
                prozori << w;
        for (const QPointer<QWidget>& w : prozori)
            delete w.data();
        // Objects waiting on deleteLater() are destroyed now and not in the middle of the next
        // test, when the database behind them would be gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        master::oslobodiCPartner();
        // Uninstalled before the object is destroyed, so the global service does not point at
        // freed memory.
        MessageService::install(nullptr);
        m_poruke.reset();
        // Drops the pointer to the connection before the database that owns it is closed.
        db::runState() = db::RunState{};
        m_db.reset();
    }

    // Captions follow the limits over the fixed field names; the footers
    // are the twelve sums; an empty title takes the mode's own.
    void ageingWindow()
    {
        // The limits passed are not the 30 to 180 of the field names, which is what separates
        // captions from fields here. Row one is consistent in itself: 100 - 40 = 60, of which 10
        // is not due, and the 50 due is the sum of its seven ranges.
        auto* f = otvori(specifikacija({red("000100", "Prvi", {"100", "40", "60", "10", "50", "5", "5", "10", "10", "10",
                                                               "5", "5"}),
                                        red("000200", "Drugi", {"1000.5", "0", "1000.5", "0", "1000.5", "0", "0", "0",
                                                                "0", "0", "0", "1000.5"})}),
                         {15, 45, 60, 90, 120, 365});
        QCOMPARE(f->windowTitle(), QStringLiteral("Specifikacija dužnika"));
        DataGrid* g = f->tabela();
        QCOMPARE(g->columnCount(), 16);
        QStringList natpisi;
        // Columns 9 to 14 take one limit each. Column 15 has no limit of its own and repeats the
        // last one, so 365 gives both "Do 365" and "Preko 365".
        for (int i = 9; i < 16; ++i)
            natpisi << g->column(i)->caption();
        QCOMPARE(natpisi, (QStringList{"Do 15", "Do 45", "Do 60", "Do 90", "Do 120", "Do 365", "Preko 365"}));
        // The column captioned "Do 15" still reads the field "Do 30". Renaming the fields along
        // with the captions would break this binding.
        QCOMPARE(g->column(9)->dataField(), QStringLiteral("Do 30"));
        QCOMPARE(g->column(15)->dataField(), QStringLiteral("Preko 180"));
        QCOMPARE(g->column(4)->caption(), QStringLiteral("Duguje"));
        QCOMPARE(g->column(2)->width(), 1200);
        QCOMPARE(g->column(10)->width(), 1000);
        QVERIFY(g->columnFooters());
        // 100 + 1000.5 for Duguje. The last sum below is 5 + 1000.5 from "Preko 180".
        QCOMPARE(f->Ukupno()[0], *Money::parse(QStringLiteral("1100.5")));
        QCOMPARE(f->Ukupno()[11], *Money::parse(QStringLiteral("1005.5")));
        // The footer is formatted for the workstation, so separators are stripped before
        // comparing: "1.100,50" and "1,100.50" both become "110050".
        QCOMPARE(g->column(4)->footerText().remove(QRegularExpression(QStringLiteral("[.,\\s]"))), QStringLiteral("110050"));
        // The expected text borrows its decimal sign from the footer's third character, so "40,00"
        // and "40.00" both pass while the digits are still checked.
        QCOMPARE(g->column(5)->footerText(), QStringLiteral("40,00").replace(u',', g->column(5)->footerText().at(2)));
        // The proposal button belongs to the offset mode and the extended print to the ageing
        // mode. offsetWindow() checks the reverse.
        QVERIFY(!f->findChild<QPushButton*>(QStringLiteral("com_3"))->isVisible());
        QVERIFY(f->findChild<QPushButton*>(QStringLiteral("com_4"))->isVisible());

        // The due-date mode with an empty list: its own title, no footers and, as checked below,
        // no message.
        auto* cf = otvori(specifikacija({}), {30, 60, 90, 120, 150, 180}, QString(), QString(), true);
        QCOMPARE(cf->windowTitle(), QStringLiteral("Pregled dospeća računa"));
        QVERIFY(!cf->tabela()->columnFooters());
        QVERIFY(m_poruke->shown().isEmpty());
        auto* dat = otvori(specifikacija({}), {30, 60, 90, 120, 150, 180}, QStringLiteral("Specifikacija dobavljača (IOS)"));
        QCOMPARE(dat->windowTitle(), QStringLiteral("Specifikacija dobavljača (IOS)"));
    }

    // The engine reaches the window through the installed forms.
    void installedForms()
    {
        // Sets up the forms that iosForme() returns. They are global, so the method withdraws them
        // at the end.
        registrujForme();
        QVERIFY(iosForme());
        // Taken before the call, since the engine's interface hands back no window and the new one
        // can be found only by comparison.
        const auto prije = QApplication::topLevelWidgets();
        iosForme()->IosSpecCF(specifikacija({red("000100", "Prvi", {"1"})}), QStringLiteral("000100"), QString(),
                              {30, 60, 90, 120, 150, 180}, true, QStringLiteral("Pregled dospeća računa (IOS)"),
                              QStringLiteral("Od Kupca: 000100"));
        frmIosSpec* nov = nullptr;
        // Keeps a window already found when a later new top-level widget is of another type.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!prije.contains(w))
                nov = qobject_cast<frmIosSpec*>(w) ? qobject_cast<frmIosSpec*>(w) : nov;
        QVERIFY(nov);
        QVERIFY(nov->isVisible());
        QCOMPARE(nov->windowTitle(), QStringLiteral("Pregled dospeća računa (IOS)"));
        postaviIosForme(nullptr);
    }

    // The engine's ageing run through the installed forms: the limits asked
    // in the dialog reach the window's captions and the engine.
    void engineToWindow()
    {
        registrujForme();
        auto o = std::make_unique<clsIOS>();
        o->setKonto(QStringLiteral("2040"));
        o->setPartner(QStringLiteral("000100"));
        o->setDatum(QStringLiteral("31.03.2024"));
        // This date is later than the one set above it. The amount of 100 falls into the first
        // range, up to 15 days: that fits 21 March counted to 31 March, ten days, and not to 30
        // April, forty.
        o->setValuta(QStringLiteral("30.04.2024"));
        auto rs = std::make_unique<ado::Recordset>();
        for (const char* k : {"Partner", "NazivFirme", "Mesto", "Telefon"})
            rs->appendField(QString::fromLatin1(k), int(ado::DataType::VarWChar), 60, ado::FieldIsNullable);
        rs->appendField(QStringLiteral("Duguje"), int(ado::DataType::Currency));
        rs->appendField(QStringLiteral("Potrazuje"), int(ado::DataType::Currency));
        rs->appendField(QStringLiteral("Valuta"), int(ado::DataType::Date), 0, ado::FieldIsNullable);
        rs->appendField(QStringLiteral("Datum"), int(ado::DataType::Date), 0, ado::FieldIsNullable);
        rs->appendField(QStringLiteral("Status"), int(ado::DataType::Integer), 0, ado::FieldIsNullable);
        rs->open();
        // Three items for two partners, so the list must come out grouped into two rows. The dates
        // place one item in the first range, one past the last limit and one in the future.
        const QList<std::tuple<const char*, int, QDate>> stavke{{"000100", 100, QDate(2024, 3, 21)},
                                                                {"000100", 40, QDate(2023, 6, 1)},
                                                                {"000200", 25, QDate(2024, 5, 1)}};
        for (const auto& [p, iznos, valuta] : stavke) {
            rs->addNew();
            rs->setValue(QStringLiteral("Partner"), QString::fromLatin1(p));
            rs->setValue(QStringLiteral("NazivFirme"), QStringLiteral("Firma ") + QString::fromLatin1(p));
            rs->setValue(QStringLiteral("Duguje"), QVariant::fromValue(Money::fromInt(iznos)));
            rs->setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(Money()));
            rs->setValue(QStringLiteral("Valuta"), valuta);
            rs->setValue(QStringLiteral("Datum"), valuta);
            QVERIFY(rs->update());
        }
        o->setRecordset(std::move(rs));
        // Specifikacija() stays inside a modal dialog until it is closed, so the answers must come
        // from a timer started beforehand and served by the dialog's own event loop.
        auto* t = new QTimer;
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, [t] {
            // The timer keeps ticking until the dialog is the active modal widget. It is stopped
            // before the fields are filled, so a further tick cannot fill and confirm a second
            // time.
            if (auto* d = qobject_cast<frmIOSRasponSp*>(QApplication::activeModalWidget())) {
                t->stop();
                t->deleteLater();
                d->findChild<QLineEdit*>(QStringLiteral("Text1_0"))->setText(QStringLiteral("15"));
                // 10 is below the first limit of 15. It is not taken as typed: the second limit
                // becomes 16, one above the first, as the checks on iDo60 and the caption show.
                d->findChild<QLineEdit*>(QStringLiteral("Text1_1"))->setText(QStringLiteral("10"));
                d->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
            }
        });
        t->start();
        // The snapshot comes before the run, which opens both the dialog and the window. The type
        // test below passes over other new widgets.
        const auto prije = QApplication::topLevelWidgets();
        o->Specifikacija(QStringLiteral("000100"), QStringLiteral("000200"));
        frmIosSpec* f = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!prije.contains(w) && qobject_cast<frmIosSpec*>(w))
                f = qobject_cast<frmIosSpec*>(w);
        // Withdrawn ahead of the checks, because a failed QVERIFY leaves the method at once and
        // the forms would stay installed for the next test.
        postaviIosForme(nullptr);
        QVERIFY(f);
        QCOMPARE(o->iDo30, 15);
        QCOMPARE(o->iDo60, 16);
        // The engine's own title (customers or suppliers by the account).
        QVERIFY(f->windowTitle().startsWith(QStringLiteral("Specifikacija ")));
        QVERIFY(f->windowTitle().endsWith(QStringLiteral(" (IOS)")));
        QCOMPARE(f->tabela()->column(9)->caption(), QStringLiteral("Do 15"));
        QCOMPARE(f->tabela()->column(10)->caption(), QStringLiteral("Do 16"));
        QCOMPARE(f->lista()->recordCount(), 2);
        // 165 in all: 25 not yet due, 100 ten days overdue, 40 beyond 180 days.
        QCOMPARE(f->Ukupno()[0], Money::fromInt(165));
        QCOMPARE(f->Ukupno()[3], Money::fromInt(25));
        QCOMPARE(f->Ukupno()[5], Money::fromInt(100));
        // "Do 180" stays at zero: the item of 40, due on 1 June 2023, is some 300 days late and
        // goes wholly into the last range.
        QCOMPARE(f->Ukupno()[10], Money());
        QCOMPARE(f->Ukupno()[11], Money::fromInt(40));
    }

    // Offset mode: the label and sums, no export, no extended report.
    void offsetWindow()
    {
        // With no rows Komp() returns false, so the caller can tell that there is nothing to show.
        frmIosSpec f;
        QVERIFY(!f.Komp(kompenzacija({}, {}), QStringLiteral("000123"), QString(), QString()));
        // A window on the stack is gone by the end of the method, before cleanup() collects the
        // rest.
        frmIosSpec k;
        QVERIFY(k.Komp(kompenzacija({300, 500, 200}, {400, 250}), QStringLiteral("000123"), QStringLiteral("x"),
                       QString()));
        // The blank at the end is part of the title and must be kept for the comparison.
        QCOMPARE(k.windowTitle(), QStringLiteral("Pregled moguće kompenzacije "));
        // Amounts in the workstation's number format, as the program's format writes them.
        QCOMPARE(k.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("000123 Kupac i dobavljač - Bar\r\nStanje Kupac: 1000") + decimalniZnak()
                     + QStringLiteral("00\r\n    Dobavljač: 650") + decimalniZnak() + QStringLiteral("00"));
        QVERIFY(k.findChild<QPushButton*>(QStringLiteral("com_3"))->isVisible());
        QVERIFY(!k.findChild<QPushButton*>(QStringLiteral("com_4"))->isVisible());
        // The position counts from one: after the sums have been taken the list stands on its
        // first row again.
        QCOMPARE(k.lista()->absolutePosition(), qint64(1));
        QVERIFY(k.tabela()->column(QStringLiteral("Duguje"))->footerText().startsWith(QStringLiteral("1")));
        QCOMPARE(k.tabela()->column(QStringLiteral("Duguje"))->numberFormat(), QStringLiteral("#,##0.00"));
        // No answer is queued, since in this mode the button is expected to do nothing at all: no
        // question, no file.
        k.com_Click(1);
        QVERIFY(fajlovi(QStringLiteral("xlsx")).isEmpty());
        QVERIFY(m_poruke->shown().isEmpty());
    }

    // Each row gives the two sides, the amount typed, the amount offered and the rows expected.
    // The amount offered is the smaller of the two sums: 650 for 1000 against 650, 750 for 1000
    // against 750.
    void proposal_data()
    {
        QTest::addColumn<QList<int>>("kupac");
        QTest::addColumn<QList<int>>("dobavljac");
        QTest::addColumn<QString>("odgovor");
        QTest::addColumn<QString>("podrazumevano");
        QTest::addColumn<QList<QStringList>>("ocekivano");
        // Items are used in order until the amount is spent. F-1 takes 300 of 650, F-2 is cut from
        // 500 to the remaining 350 and marked "Deo", and F-3 drops out. The suppliers' 400 + 250
        // fit exactly, so neither is marked.
        QTest::newRow("650 of 1000 against 650")
            << QList<int>{300, 500, 200} << QList<int>{400, 250} << QStringLiteral("650") << QStringLiteral("650.00")
            << QList<QStringList>{{"300.00", "F-1", "400.00", "U-1"}, {"350.00", "Deo F-2", "250.00", "U-2"}};
        // 800 is typed although the suppliers hold 750, and it is not lowered to 750: F-1 and F-2
        // stay whole at 300 + 500. Nothing remains for F-3, which is kept as a part of 0.00, while
        // the suppliers' three items are all used.
        QTest::newRow("exact sum makes the next a zero part")
            << QList<int>{300, 500, 200} << QList<int>{400, 250, 100} << QStringLiteral("800") << QStringLiteral("750.00")
            << QList<QStringList>{{"300.00", "F-1", "400.00", "U-1"},
                                  {"500.00", "F-2", "250.00", "U-2"},
                                  {"0.00", "Deo F-3", "100.00", "U-3"}};
        // 5000 is more than either side holds, so the items stay whole and unmarked. The second
        // row, zero on both sides, is left out of the proposal.
        QTest::newRow("amount above both sums")
            << QList<int>{300, 0} << QList<int>{400, 0} << QStringLiteral("5000") << QStringLiteral("300.00")
            << QList<QStringList>{{"300.00", "F-1", "400.00", "U-1"}};
    }
    void proposal()
    {
        QFETCH(QList<int>, kupac);
        QFETCH(QList<int>, dobavljac);
        QFETCH(QString, odgovor);
        QFETCH(QString, podrazumevano);
        QFETCH(QList<QStringList>, ocekivano);
        frmIosSpec k;
        QVERIFY(k.Komp(kompenzacija(kupac, dobavljac), QStringLiteral("000123"), QString(), QString()));
        auto* dugme = k.findChild<QPushButton*>(QStringLiteral("com_3"));
        QCOMPARE(dugme->text(), QStringLiteral("Predlog"));
        // Kept from before the click, to show below that building the proposal does not replace
        // the opening sums with its own.
        const Money d = k.sumaKupac(), p = k.sumaDobavljac();
        // Queued before the click because the amount is asked for inside it.
        m_poruke->answerText(odgovor);
        dugme->click();
        QCOMPARE(dugme->text(), QStringLiteral("Stanje"));
        QVERIFY(k.predlogIzracunat());
        QCOMPARE(m_poruke->shown().size(), 1);
        QCOMPARE(m_poruke->last().text, QStringLiteral("Unesite iznos za kompenzaciju"));
        QCOMPARE(m_poruke->last().title, QStringLiteral("Kompenzacija"));
        // The expected default is written with a point in the data and given the workstation's
        // decimal sign here, for example "650,00".
        QCOMPARE(k.ponudjeniIznos(), podrazumevano.replace(u'.', decimalniZnak()));
        QCOMPARE(redoviKomp(*k.predlog()), ocekivano);
        // The list sees the same rows; the sums stay those of the opening.
        QCOMPARE(redoviKomp(*k.lista()), ocekivano);
        QCOMPARE(k.sumaKupac(), d);
        QCOMPARE(k.sumaDobavljac(), p);
        // Twice more: the captions alternate and nothing more is asked.
        dugme->click();
        QCOMPARE(dugme->text(), QStringLiteral("Predlog"));
        dugme->click();
        QCOMPARE(dugme->text(), QStringLiteral("Stanje"));
        QCOMPARE(m_poruke->shown().size(), 1);
        // After three clicks the window is back on the proposal, so the grid must hold the
        // proposal's rows and not the full list.
        QCOMPARE(k.tabela()->rowCount(), int(ocekivano.size()));
    }

    // A cancelled amount leaves the list whole on the grid, and the
    // proposal is not asked for again.
    void proposalCancelled()
    {
        frmIosSpec k;
        QVERIFY(k.Komp(kompenzacija({300, 500}, {400}), QStringLiteral("000123"), QString(), QString()));
        auto* dugme = k.findChild<QPushButton*>(QStringLiteral("com_3"));
        // The false stands for the cancelled input, as opposed to an empty text that was
        // confirmed.
        m_poruke->answerText(QString(), false);
        dugme->click();
        // The caption changes as it does after a given amount, so the button goes on alternating
        // even without a proposal.
        QCOMPARE(dugme->text(), QStringLiteral("Stanje"));
        QCOMPARE(k.lista()->recordCount(), 2);
        QCOMPARE(k.tabela()->rowCount(), 2);
        dugme->click();
        dugme->click();
        // Still the one question of the first click, after two more.
        QCOMPARE(m_poruke->shown().size(), 1);
    }

    // The sheet read back from its file.
    void exportSheet()
    {
        // The amounts of the first partner have three decimals, or lie exactly on a half, to show
        // how the sheet rounds them to two.
        auto* f = otvori(specifikacija({red("000123", "Prvi", {"0.125", "0.375", "-0.25", "0", "0", "0", "0", "0", "0",
                                                               "0", "0", "0"}),
                                        red("000200", "Drugi", {"10", "0", "10", "0", "10", "0", "0", "0", "0", "0", "0",
                                                                "10"}),
                                        red("000300", "Treći", {"1", "0", "1", "1", "0", "0", "0", "0", "0", "0", "0",
                                                                "0"})}),
                         {15, 45, 60, 90, 120, 365}, QString(), QStringLiteral("Od Kupca: 000123 do 000300"));
        // A filter on the list does not shorten the sheet.
        f->lista()->setFilter(QStringLiteral("Partner = '000200'"));
        izvoz::XlsxSadrzaj s = izvezi(*f, MsgNo);
        // The question, then the file written named before the spreadsheet program opens it.
        QCOMPARE(m_poruke->shown().size(), 2);
        // The second button is the default, so confirming without a choice means No: the sheet
        // without a gap after each partner.
        QCOMPARE(m_poruke->shown().first().text, QStringLiteral("Export dodatnih komercijalnih uslova za partnere"));
        QCOMPARE(m_poruke->shown().first().style, int(MsgYesNo | MsgDefaultButton2));
        QVERIFY2(m_poruke->last().text.startsWith(QStringLiteral("Podaci izvezeni u fajl: "))
                     && m_poruke->last().text.endsWith(QStringLiteral(".xlsx")),
                 qPrintable(m_poruke->last().text));
        // The heading covers 16 columns and three rows, which leaves row 4 for the column headings
        // and row 5 for the first partner. Cells are addressed by row and column, both from one.
        QVERIFY(s.spojeno.contains(QStringLiteral("A1:P3")));
        QCOMPARE(s.vrednost(1, 1).toString(), QStringLiteral("Specifikacija"));
        QCOMPARE(s.vrednost(2, 1).toString(), QStringLiteral("Od Kupca: 000123 do 000300"));
        QStringList zaglavlje;
        for (int k = 1; k <= 16; ++k)
            zaglavlje << s.vrednost(4, k).toString();
        // The sheet has its own headings, such as "Naziv firme" for NazivFirme and "Nedospjelo"
        // for Nedospelo, while the ranges follow the limits given to the window.
        QCOMPARE(zaglavlje, (QStringList{"Partner", "Naziv firme", "Mjesto", "Telefon", "Duguje", "Potrazuje", "Saldo",
                                         "Nedospjelo", "Dospjelo", "Do 15", "Do 45", "Do 60", "Do 90", "Do 120", "Do 365",
                                         "Preko 365"}));
        // The code must be a text cell: as a number, 000123 would lose its zeros.
        QCOMPARE(s.vrednost(5, 1).typeId(), QMetaType::QString);
        QCOMPARE(s.vrednost(5, 1).toString(), QStringLiteral("000123"));
        // Halves go to the even digit: 0.125 becomes 0.12 and 0.375 becomes 0.38. Rounding halves
        // up would give 0.13 in the first.
        QCOMPARE(s.vrednost(5, 5).toDouble(), 0.12);
        QCOMPARE(s.vrednost(5, 6).toDouble(), 0.38);
        QCOMPARE(s.vrednost(5, 7).toDouble(), -0.25);
        QCOMPARE(s.vrednost(7, 2).toString(), QStringLiteral("Treći"));
        QCOMPARE(s.vrednost(8, 4).toString(), QStringLiteral("UKUPNO:"));
        // Rows 5 to 7 hold the three partners, so the total is in row 8. The exact sum 11.125 and
        // the sum of the rounded cells both give 11.12.
        QCOMPARE(s.vrednost(8, 5).toDouble(), 11.12);
        QCOMPARE(s.vrednost(8, 6).toDouble(), 0.38);
        QCOMPARE(s.vrednost(8, 16).toDouble(), 10.0);
        QVERIFY(s.xmlLista.contains("landscape"));
        // Row 4 is set as the print title, so the headings repeat on every printed page.
        QVERIFY(s.imena.value(QStringLiteral("_xlnm.print_titles")).contains(QStringLiteral("$4:$4")));
        QCOMPARE(m_otvoreno.size(), 1);

        // Yes: one partner every second row, the total after the last gap.
        s = izvezi(*f, MsgYes);
        // With n partners the total lands on row 5 + 2n: for three it is row 11, and the partners
        // stand on 5, 7 and 9 with nothing in between.
        QCOMPARE(s.vrednost(5, 1).toString(), QStringLiteral("000123"));
        QCOMPARE(s.vrednost(7, 1).toString(), QStringLiteral("000200"));
        QCOMPARE(s.vrednost(9, 1).toString(), QStringLiteral("000300"));
        QVERIFY(!s.vrednost(6, 1).isValid());
        QCOMPARE(s.vrednost(11, 4).toString(), QStringLiteral("UKUPNO:"));
    }

    void exportEmptyAndFallback()
    {
        // An empty list still gives a workbook with heading and column captions.
        auto* prazna = otvori(specifikacija({}), {30, 60, 90, 120, 150, 180}, QString(), QStringLiteral("uslov"));
        const izvoz::XlsxSadrzaj s = izvezi(*prazna, MsgNo);
        QCOMPARE(s.vrednost(4, 16).toString(), QStringLiteral("Preko 180"));
        QCOMPARE(s.vrednost(1, 1).toString(), QStringLiteral("Specifikacija"));
        // The first part of the key is the row. Nothing below row 4 means that there is no total
        // line either.
        for (auto it = s.celije.cbegin(); it != s.celije.cend(); ++it)
            QVERIFY2(it.key().first <= 4, qPrintable(QString::number(it.key().first)));

        // No workbook: the grid goes to a spreadsheet document.
        frmIosSpec::postaviPisacXlsx([](const izvoz::XlsxRadniList&, const QString&, QString* g) {
            *g = QStringLiteral("disk je pun");
            return false;
        });
        auto* f = otvori(specifikacija({red("000123", "Prvi", {"1"})}), {30, 60, 90, 120, 150, 180});
        // Forgets the address and messages of the first export, so the counts below belong to the
        // fallback alone.
        m_otvoreno.clear();
        m_poruke->clear();
        m_poruke->answer(MsgNo);
        f->com_Click(1);
        QCOMPARE(fajlovi(QStringLiteral("ods")).size(), 1);
        // No workbook may be left behind. The one from the first export was already removed by
        // izvezi().
        QVERIFY(fajlovi(QStringLiteral("xlsx")).isEmpty());
        QCOMPARE(m_otvoreno.size(), 1);
        // The failure, then the name of the spreadsheet written instead.
        QCOMPARE(m_poruke->shown().size(), 2);
        QVERIFY(m_poruke->texts().last().startsWith(QStringLiteral("Podaci izvezeni u fajl: ")));
    }

    // The prints: parameters, title, condition line and the rendered page.
    void prints()
    {
        // Title and condition are left empty, so both are made by the window, the condition from
        // the two partner codes given last.
        auto* f = otvori(specifikacija({red("000100", "Prvi", {"100", "0", "100", "0", "100", "60", "40"}),
                                        red("000200", "Drugi", {"50", "0", "50", "0", "50", "0", "0", "50"})}),
                         {15, 45, 60, 90, 120, 365}, QString(), QString(), false, QStringLiteral("000100"),
                         QStringLiteral("000200"));
        // One filter for both prints. Unlike the export, which ignores it, the reports are
        // expected to leave out the other partner.
        f->lista()->setFilter(QStringLiteral("Partner = '000200'"));
        for (const char* ime : {"Specifikacija", "SpecifikacijaZARN"}) {
            const auto prije = QApplication::topLevelWidgets();
            test::izlazNaEkran();
            // Button 0 gives the plain report and button 4 the extended one. Both must carry the
            // same title, condition and captions.
            f->com_Click(QLatin1String(ime) == QLatin1String("Specifikacija") ? 0 : 4);
            reports::frmIzvestaji* izv = noviIzvestaj(prije);
            QVERIFY(izv);
            QCOMPARE(izv->imeIzvestaja(), QLatin1String(ime));
            QCOMPARE(izv->NaslovDokumenta, QStringLiteral("Specifikacija dužnika"));
            QCOMPARE(izv->UslovDokumenta, QStringLiteral("od partnera: 000100 do 000200"));
            const QStringList t = tekstovi(*izv->document());
            const QString sve = t.join(u'\n');
            // The reports use the first two limits and close with "Preko 45", although the window
            // itself goes on to 365. Each text must be a whole item on the page.
            for (const char* tekst : {"Do 15", "Do 45", "Preko 45", "Drugi", "od partnera: 000100 do 000200"})
                QVERIFY2(t.contains(QString::fromUtf8(tekst)), qPrintable(sve));
            // The list's filter goes with the data.
            QVERIFY2(!t.contains(QStringLiteral("Prvi")), qPrintable(sve));
            QString greska;
            // Named after the report, so the second file does not replace the first and both sizes
            // are really checked.
            const QString pdf = m_home->filePath(QLatin1String(ime) + QStringLiteral(".pdf"));
            QVERIFY2(reports::writePdf(*izv->document(), pdf, &greska), qPrintable(greska));
            QVERIFY(QFileInfo(pdf).size() > 0);
        }
        QVERIFY(m_status.t != QStringLiteral("Nema podataka za prikaz"));
        // An empty list still prints and says so in the status bar.
        auto* prazna = otvori(specifikacija({}), {30, 60, 90, 120, 150, 180}, QString(), QStringLiteral("Od Kupca: 1"));
        const auto prije = QApplication::topLevelWidgets();
        test::izlazNaEkran();
        prazna->com_Click(0);
        reports::frmIzvestaji* izv = noviIzvestaj(prije);
        // Either outcome is accepted, a report window or none. If there is one, it must carry the
        // condition.
        QVERIFY(!izv || izv->UslovDokumenta == QStringLiteral("Od Kupca: 1"));
        QCOMPARE(m_status.t, QStringLiteral("Nema podataka za prikaz"));
    }

    void offsetPrint()
    {
        frmIosSpec k;
        // No condition is passed, and unlike the ageing prints none is made up: UslovDokumenta
        // stays empty.
        QVERIFY(k.Komp(kompenzacija({300, 500, 200}, {400, 250}), QStringLiteral("000123"), QString(), QString()));
        auto prije = QApplication::topLevelWidgets();
        test::izlazNaEkran();
        k.com_Click(0);
        reports::frmIzvestaji* izv = noviIzvestaj(prije);
        QVERIFY(izv);
        QCOMPARE(izv->imeIzvestaja(), QStringLiteral("Kompenzacija"));
        QCOMPARE(izv->NaslovDokumenta, QStringLiteral("Predlog međusobnog prebijanja - kompenzacije"));
        QVERIFY(izv->UslovDokumenta.isEmpty());
        QStringList imena, vrednosti;
        // The report takes its parameters in this order: six for the partner from the Partneri
        // row, then six for the own firm from appState().
        for (int i = 0; i < 12; ++i) {
            imena << izv->parametarIme(i);
            vrednosti << izv->parametarVrednost(i);
        }
        QCOMPARE(imena, (QStringList{"lblNazivFirme", "lblUlica", "lblMesto", "lblBrojPoste", "lblPib", "lblZR",
                                     "lblpNazivFirme", "lblpUlica", "lblpMesto", "lblpBrojPoste", "lblpPib", "lblpZR"}));
        // The first value joins name and town. The own firm's postal code reads "0", as init()
        // sets none.
        QCOMPARE(vrednosti, (QStringList{"Kupac i dobavljač - Bar", "Obala 2", "Bar", "85000", "03000002",
                                         "530-0000000000456-78", "Demo d.o.o.", "Slobode 1", "Podgorica", "0",
                                         "02000001", "510-0000000000123-45"}));
        QStringList t = tekstovi(*izv->document());
        QVERIFY2(t.contains(QStringLiteral("F-3")), qPrintable(t.join(u'\n')));
        QVERIFY(t.contains(QStringLiteral("Predlog međusobnog prebijanja - kompenzacije")));
        QString greska;
        QVERIFY2(reports::writePdf(*izv->document(), m_home->filePath(QStringLiteral("k.pdf")), &greska),
                 qPrintable(greska));

        // After the proposal the print shows the proposal's rows.
        m_poruke->answerText(QStringLiteral("650"));
        k.com_Click(3);
        // Taken again because the first report window is still open. With the old snapshot
        // noviIzvestaj() could return that one, and the check would read the page from before the
        // proposal.
        prije = QApplication::topLevelWidgets();
        test::izlazNaEkran();
        k.com_Click(0);
        izv = noviIzvestaj(prije);
        QVERIFY(izv);
        t = tekstovi(*izv->document());
        QVERIFY2(t.contains(QStringLiteral("Deo F-2")) && !t.contains(QStringLiteral("F-3")), qPrintable(t.join(u'\n')));
    }
};

VRK_TEST_MAIN(TstFrmIosSpec)
#include "tst_frmiosspec.moc"

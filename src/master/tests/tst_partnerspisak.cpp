// The partner list print: the statement for each choice, the dialog over a
// real database with the report window's output caught, and the four
// partner-list reports of "Finansijsko.xml" rendered over the list.
#include "testsupport/TestMain.h"
#include "testsupport/IzlazIzvestaja.h"
#include "master/partners/SpisakPartnera.h"
#include "master/partners/frmPartneriSpisak.h"
#include "PartnerFixture.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/Report.h"
#include "reports/window/frmPrint.h"
#include "core/settings/IzvozniFolder.h"

#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace vrk;
using master::IzborSpiska;
using master::frmPartneriSpisak;

namespace {

// Statements are compared character by character, so the double blank after Telefon and the blank
// at the end belong to the expected text. It stops before FROM because CountryCode, when asked
// for, comes in between.
const QString kKolone = QStringLiteral(
    " SELECT Distinct Partneri.Partner, Partneri.NazivFirme, Partneri.PIB, Partneri.RegBroj, Partneri.ZiroRacun, "
    "Partneri.Telefon,  Partneri.Fax, Partneri.Mobilni, Partneri.Ulica, Partneri.Broj, Partneri.BrojPoste, "
    "Partneri.Mesto ");

// Gathers the printed texts of all pages in page order and leaves out items of other kinds, so a
// test can ask whether a value was printed without knowing its place.
QStringList tekstovi(const reports::Document& doc)
{
    QStringList out;
    for (const reports::Page& p : doc.pages)
        for (const reports::PageItem& i : p.items)
            if (i.kind == reports::PageItem::Text)
                out << i.text;
    return out;
}

} // namespace

// Follows the partner list from the choice to the printed page. An IzborSpiska becomes a
// statement, its bound values and a report name; the dialog fills such a choice from its controls
// and hands the open recordset to a printer function. init() puts a catcher in place of that
// function, which stores the report name, the columns and the partner codes for the tests to
// compare. Two cases go further, one through the real report window into an HTML file and one by
// rendering the report definitions directly.
class TstPartnerSpisak : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PartnerFixture> f;

    // What reached the report window.
    QStringList izvestaji;
    // One entry for each print since stampaj() last cleared it, so its size also tells how often
    // the dialog printed.
    QList<QStringList> liste;
    // Columns of the last print only, while izvestaji grows through the whole test and is
    // therefore read with last().
    QStringList kolone;

    // The names sort differently from the codes: Alfa 0002, Beta 0003, Cvijet 0001, Delta 0004, so
    // a list by name cannot be mistaken for one by code. Beta is only a producer and stays out of
    // the default list. Delta is both customer and supplier with two postings, yet must be listed
    // once. Cvijet has only a goods document, which is not a posting.
    bool partneri()
    {
        using M = QVariantMap;
        return f->pripremi({QStringLiteral("Partneri"), QStringLiteral("Promet"), QStringLiteral("Robno")})
               && f->partner(M{{"Partner", "0001"}, {"NazivFirme", "Cvijet"}, {"Mesto", "Bar"}, {"Kupac", 1}})
               && f->partner(M{{"Partner", "0002"}, {"NazivFirme", "Alfa"}, {"Mesto", "Bar'ski"}, {"Dobavljac", 1}})
               && f->partner(M{{"Partner", "0003"}, {"NazivFirme", "Beta"}, {"Mesto", "Kotor"}, {"Proizvodjac", 1}})
               && f->partner(M{{"Partner", "0004"}, {"NazivFirme", "Delta"}, {"Mesto", "Bar'ski"}, {"Kupac", 1},
                               {"Dobavljac", 1}})
               && f->izvrsi({QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Partner) VALUES ('1', 1, '2020', '0004')"),
                             QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Partner) VALUES ('1', 2, '2020', '0004')"),
                             QStringLiteral("INSERT INTO Robno (Protokol, Partner) VALUES (1, '0001')")});
    }

    // Sets the dialog's controls and prints; the partners listed.
    QStringList stampaj(frmPartneriSpisak& d, std::initializer_list<std::pair<const char*, bool>> kutije,
                        const QString& mjesto = QString())
    {
        // The controls keep their state between calls, so each call lists only what changes from
        // the print before. A name that is neither a check box nor a radio button changes nothing.
        for (const auto& [ime, da] : kutije) {
            if (auto* c = d.findChild<QCheckBox*>(QLatin1String(ime)))
                c->setChecked(da);
            else if (auto* r = d.findChild<QRadioButton*>(QLatin1String(ime)))
                r->setChecked(da);
        }
        if (!mjesto.isEmpty()) {
            auto* cmb = d.findChild<QComboBox*>(QStringLiteral("cmbMesta"));
            // Setting the index from code works on a disabled list too, which dialog() uses to
            // choose a place while the box is not ticked.
            cmb->setCurrentIndex(cmb->findText(mjesto));
        }
        // Cleared before the click, so entry 0 belongs to this print. If nothing was printed,
        // value(0) gives an empty list as well, and a test that expects no partners has to check
        // the size of liste too.
        liste.clear();
        d.findChild<QPushButton*>(QStringLiteral("comPrint"))->click();
        return liste.value(0);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PartnerFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        izvestaji.clear();
        liste.clear();
        // The function is shared by all dialogs of the class, so it is set once here, before a
        // test opens its dialog.
        frmPartneriSpisak::postaviStampac([this](const QString& izvestaj, ado::Recordset& rs) {
            izvestaji << izvestaj;
            kolone.clear();
            for (int i = 0; i < rs.fieldCount(); ++i)
                kolone << rs.field(i).name();
            QStringList sifre;
            // An empty recordset skips the loop, and its empty list is still stored below as one
            // print.
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                sifre << rs.value(QStringLiteral("Partner")).toString();
            liste << sifre;
        });
    }
    void cleanup()
    {
        // The stored function holds a pointer to this test object, so it is taken out after each
        // test. An empty function brings the real report window back.
        frmPartneriSpisak::postaviStampac({});
        f.reset();
    }

    void statement()
    {
        // The worked case: one place, only partners with postings, customers and suppliers.
        IzborSpiska izbor;
        izbor.poMjestima = true;
        izbor.mjesto = QStringLiteral("Bar'ski");
        izbor.samoSaPrometom = true;
        // The place goes in as a bound value for the question mark, so its apostrophe needs no
        // doubling in the statement.
        auto u = master::sastaviUpitSpiska(izbor);
        QCOMPARE(u.sql, kKolone + QStringLiteral("FROM Partneri where exists (select Promet.Partner from promet where "
                                                 "Promet.Partner=Partneri.Partner) and  Partneri.Mesto=?  and  ( "
                                                 "Partneri.Kupac <> 0  or  Partneri.Dobavljac <> 0 ) order by "
                                                 "Partneri.NazivFirme "));
        QCOMPARE(u.vrednosti, QVariantList{QStringLiteral("Bar'ski")});
        // The name is put together from the choice: PoMestu for the by-place list and a final 1
        // for landscape, which is on unless switched off.
        QCOMPARE(u.izvestaj, QStringLiteral("PartneriAktivniPoMestu1"));

        // No role: customers and suppliers, and the choice says so.
        IzborSpiska nista;
        nista.kupci = nista.dobavljaci = false;
        nista.countryCode = true;
        nista.landscape = false;
        // The call changes the choice it is given: with no role set it turns customers and
        // suppliers on, and the dialog can show that afterwards.
        u = master::sastaviUpitSpiska(nista);
        QVERIFY(nista.kupci && nista.dobavljaci && !nista.proizvodjaci);
        QCOMPARE(u.sql, kKolone + QStringLiteral(", CountryCode FROM Partneri where  ( Partneri.Kupac <> 0  or  "
                                                 "Partneri.Dobavljac <> 0 ) order by Partneri.NazivFirme "));
        QCOMPARE(u.izvestaj, QStringLiteral("PartneriAktivni"));

        // All places with the by-place report; a place without the box does not count.
        IzborSpiska sva;
        sva.poMjestima = true;
        sva.mjesto = master::svaMjesta();
        sva.proizvodjaci = true;
        u = master::sastaviUpitSpiska(sva);
        // The entry for all places means no filter, so nothing is bound and the statement has no
        // place condition, although poMjestima is set.
        QVERIFY(u.vrednosti.isEmpty());
        QVERIFY(u.sql.contains(QLatin1String("FROM Partneri where  ( Partneri.Kupac <> 0  or  Partneri.Dobavljac <> 0  "
                                             "or  Partneri.Proizvodjac <> 0 ) order")));
        IzborSpiska bezKutije;
        bezKutije.mjesto = QStringLiteral("Bar");
        u = master::sastaviUpitSpiska(bezKutije);
        QVERIFY(u.vrednosti.isEmpty());
        QCOMPARE(u.izvestaj, QStringLiteral("PartneriAktivni1"));
    }

    void dialog()
    {
        QVERIFY(partneri());
        frmPartneriSpisak d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Spisak poslovnih partnera"));
        QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("Opt_0"))->isChecked());
        QVERIFY(!d.findChild<QRadioButton*>(QStringLiteral("Opt_1"))->isChecked());
        auto* cmb = d.findChild<QComboBox*>(QStringLiteral("cmbMesta"));
        QVERIFY(!cmb->isEnabled());
        // Three different places and the entry for all of them: Bar'ski belongs to two partners
        // but is offered once. The dialog already has them when it opens, so the partners must be
        // stored before it is made.
        QCOMPARE(cmb->count(), 4);
        QCOMPARE(cmb->itemText(0), QStringLiteral("[Sva mjesta]"));
        QCOMPARE(cmb->currentIndex(), 0);

        // Default: customers and suppliers, landscape, by name.
        QCOMPARE(stampaj(d, {}), (QStringList{QStringLiteral("0002"), QStringLiteral("0001"), QStringLiteral("0004")}));
        QCOMPARE(izvestaji.last(), QStringLiteral("PartneriAktivni1"));
        // The table has no CountryCode yet, so the place is the last column. Names are lowered
        // because PostgreSQL returns unquoted names in lower case.
        QCOMPARE(kolone.last().toLower(), QStringLiteral("mesto"));

        // No role ticked: both come back ticked.
        QCOMPARE(stampaj(d, {{"chktip_0", false}, {"chktip_1", false}}).size(), 3);
        // The statement fell back to both roles, and the boxes must show what was really listed.
        QVERIFY(d.findChild<QCheckBox*>(QStringLiteral("chktip_0"))->isChecked());
        QVERIFY(d.findChild<QCheckBox*>(QStringLiteral("chktip_1"))->isChecked());

        // A place with an apostrophe, found as written; only with the box ticked.
        QCOMPARE(stampaj(d, {}, QStringLiteral("Bar'ski")).size(), 3);
        // stampaj() passes over a name it does not find, so this makes sure that chk exists before
        // the next call relies on it.
        QVERIFY(d.findChild<QCheckBox*>(QStringLiteral("chk")) != nullptr);
        QCOMPARE(stampaj(d, {{"chk", true}, {"Opt_1", true}}, QStringLiteral("Bar'ski")),
                 (QStringList{QStringLiteral("0002"), QStringLiteral("0004")}));
        QVERIFY(cmb->isEnabled());
        // Opt_1 chooses portrait, so the final 1 is gone from the name, while the ticked place box
        // adds PoMestu.
        QCOMPARE(izvestaji.last(), QStringLiteral("PartneriAktivniPoMestu"));

        // Only ledger postings count; goods documents do not.
        QCOMPARE(stampaj(d, {{"chk", false}, {"chkPromet", true}, {"chktip_2", true}}),
                 QStringList{QStringLiteral("0004")});

        // Nothing chosen is found: the list still goes out, then the notice.
        f->panel.tekst.clear();
        // Beta is the only producer and has no postings, so both conditions together leave nobody.
        // The place box is still off from the print before.
        QCOMPARE(stampaj(d, {{"chktip_0", false}, {"chktip_1", false}, {"chktip_2", true}, {"chkPromet", true}}),
                 QStringList());
        QCOMPARE(f->panel.tekst, QStringLiteral("Nema unesenih poslovnih partnera"));
        // Proves that the empty list was really printed once, and not that printing was skipped.
        QCOMPARE(liste.size(), 1);

        // The country code travels last where the table has it.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Partneri ADD COLUMN CountryCode VARCHAR(3)")}));
        // The dialog was opened before the column existed and still prints it, so the table is
        // looked at for each print and not only on opening.
        stampaj(d, {{"chkPromet", false}, {"chktip_0", true}});
        QCOMPARE(kolone.last().toLower(), QStringLiteral("countrycode"));
    }

    // The real report window: the shipped definition, the output chosen in
    // its dialog, the country code in the file written.
    void throughReportWindow()
    {
        QVERIFY(partneri());
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Partneri ADD COLUMN CountryCode VARCHAR(3)"),
                           QStringLiteral("UPDATE Partneri SET CountryCode = 'MNE' WHERE Partner = '0002'")}));
        // Takes out the catcher set by init(), so the click goes through the real report window.
        frmPartneriSpisak::postaviStampac({});
        const QString fajl = QDir(app::IzvozniFolder()).filePath(QStringLiteral("PartneriAktivni1.htm"));
        // A file left by an earlier run would pass the checks below even if this print wrote
        // nothing.
        QFile::remove(fajl);
        // Must stand before the click: the choice of output has to be ready when the report window
        // asks for it, and the file is opened straight after.
        test::izlazUHtml();
        frmPartneriSpisak d;
        d.findChild<QPushButton*>(QStringLiteral("comPrint"))->click();
        QFile in(fajl);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(in.readAll());
        QVERIFY(html.contains(QLatin1String("MNE")));
        QVERIFY(html.contains(QLatin1String("Delta")));
        // Beta is a producer only, so its absence shows that the default roles reached the file as
        // well.
        QVERIFY(!html.contains(QLatin1String("Beta")));
    }

    void reportDefinitions()
    {
        QVERIFY(partneri());
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Partneri ADD COLUMN CountryCode VARCHAR(3)"),
                           QStringLiteral("UPDATE Partneri SET CountryCode = 'MNE' WHERE Partner = '0002'")}));
        IzborSpiska izbor;
        izbor.countryCode = true;
        // One statement serves all four reports; its own report name is not used, since the loop
        // names each report itself.
        const auto upit = master::sastaviUpitSpiska(izbor);
        // The macro has to be a quoted text, because the compiler joins it with the file name into
        // one literal.
        const QString fajl = QStringLiteral(VRK_REPORT_DEFINITIONS "/Finansijsko.xml");
        for (const char* ime : {"PartneriAktivni", "PartneriAktivni1", "PartneriAktivniPoMestu", "PartneriAktivniPoMestu1"}) {
            reports::ReportError greska;
            auto r = reports::DefinitionLoader::load(fajl, QLatin1String(ime), &greska);
            QVERIFY2(r, qPrintable(greska.message()));
            ado::Recordset rs;
            QVERIFY(rs.open(upit.sql, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, upit.vrednosti));
            // The report gets the address of the recordset, so it must be open by now and stay in
            // place until render() is done.
            r->setRecordset(&rs);
            reports::Document doc;
            // Compared as numbers, so a failure prints both values.
            QCOMPARE(int(r->render(doc)), int(reports::RenderStatus::Done));
            const QStringList t = tekstovi(doc);
            // Only Alfa has a country code, so finding MNE shows that the report prints that
            // column. The report name is the failure text, to tell which of the four it was.
            QVERIFY2(t.contains(QStringLiteral("Alfa")) && t.contains(QStringLiteral("MNE")), ime);
            QVERIFY2(!t.contains(QStringLiteral("Beta")), ime);
        }
        // Without the column the reports still print.
        IzborSpiska bez;
        // The table has the column by now, but this choice does not ask for it. The report must
        // finish although its recordset lacks the field.
        const auto stari = master::sastaviUpitSpiska(bez);
        reports::ReportError greska;
        auto r = reports::DefinitionLoader::load(fajl, QStringLiteral("PartneriAktivni1"), &greska);
        QVERIFY(r);
        ado::Recordset rs;
        QVERIFY(rs.open(stari.sql, f->con()));
        r->setRecordset(&rs);
        reports::Document doc;
        QCOMPARE(int(r->render(doc)), int(reports::RenderStatus::Done));
    }
};

VRK_TEST_MAIN(TstPartnerSpisak)
#include "tst_partnerspisak.moc"

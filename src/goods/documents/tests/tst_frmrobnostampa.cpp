// Printing a goods document and the form's option tabs, headless on both
// databases: the report chosen for the document, its title and location
// texts, the rows handed over, and every report of the shipped definitions
// rendered from those rows into a PDF file.
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "core/session/PravaKorisnika.h"
#include "goods/documents/frmRobno.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportField.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

using namespace vrk;
using goods::frmRobno;

namespace {

// Plain copies of what one print produced, so a test can still check them once the recordset,
// report and document are gone. An empty greska means every step succeeded.
struct Odstampano
{
    frmRobno::Stampa stampa;
    QStringList kolone;
    QStringList redovi;
    QStringList tekstovi;
    QString greska;
    // Size of the PDF in bytes; it stays 0 when loading, rendering or writing fails.
    qint64 pdf = 0;
};

// Renders the report the form chose from the rows it handed over, as the
// report window does with the caller's values, and writes it to PDF.
Odstampano odstampaj(const frmRobno::Stampa& s, ado::Recordset& rs, const QString& folder)
{
    Odstampano o;
    o.stampa = s;
    // Names are lowercased because databases differ in the case they report, so the checks must
    // look for lowercase names.
    for (int i = 0; i < rs.fields().count(); ++i)
        o.kolone << rs.fields().at(i).name().toLower();
    // Each row becomes "article|quantity", for example "1|3". An empty recordset is never moved.
    if (rs.recordCount() > 0)
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            o.redovi << MojModul::NzTekst(rs.value(QStringLiteral("Artikal"))) + u'|'
                            + QString::number(MojModul::NzBroj(rs.value(QStringLiteral("Kolicina"))));
    reports::ReportError greska;
    // The report name selects one definition inside the shared XML file. On failure the columns
    // and rows gathered above are still returned, along with the loader's message.
    auto r = reports::DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/Robno.xml"), s.izvestaj, &greska);
    if (!r) {
        o.greska = greska.message();
        return o;
    }
    // A report without this field is still rendered; a lost title shows only when the test
    // searches the rendered texts.
    if (reports::ReportField* f = r->field(QStringLiteral("NaslovDokumenta")))
        f->setText(s.naslov);
    // Parameters are matched to report fields by name, and a name the report lacks is skipped. A
    // matched field stops being calculated before it takes the caller's text.
    for (const auto& p : s.parametri)
        if (reports::ReportField* f = r->field(p.first)) {
            f->setCalculated(false);
            f->setText(p.second);
        }
    // The loop above left the cursor past the last row, so it is put back before the report reads
    // the same recordset.
    if (rs.recordCount() > 0)
        rs.moveFirst();
    // The report gets a bare pointer; the recordset belongs to the caller and has to outlive the
    // rendering below.
    r->setRecordset(&rs);
    reports::Document doc;
    if (r->render(doc) != reports::RenderStatus::Done) {
        o.greska = QStringLiteral("render");
        return o;
    }
    // One entry per text item over all pages. A search for a whole entry therefore needs the exact
    // text of an item, while a filter also finds part of one.
    for (const reports::Page& p : doc.pages)
        for (const reports::PageItem& i : p.items)
            if (i.kind == reports::PageItem::Text)
                o.tekstovi << i.text;
    // The file is named after the report, so data rows and databases that lead to the same report
    // share one path.
    const QString fajl = folder + u'/' + s.izvestaj + QStringLiteral(".pdf");
    QString zasto;
    if (!reports::writePdf(doc, fajl, &zasto)) {
        o.greska = zasto;
        return o;
    }
    o.pdf = QFileInfo(fajl).size();
    return o;
}

} // namespace

class TstFrmRobnoStampa : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    // One folder serves the whole run and is removed together with the test object.
    QTemporaryDir m_pdf;
    // Filled by the callback that init() installs, one entry per print, and emptied before each
    // test.
    QList<Odstampano> m_odstampano;

    // Inserts a header whose Broj equals its Protokol. The fixed date is the one kartice() expects
    // to see proposed as 05.03.2024.
    bool dokument(int protokol, int promena, const QString& objekat, const QString& broj)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, U_Objekat, Dokument, "
                                               "Datum, Partner, BrFakture, Iznos, IznosPDV) "
                                               "VALUES (?, ?, ?, ?, '02', ?, ?, '000001', 'F-1', 121, 21)"),
                                {protokol, protokol, promena, objekat, broj, QDate(2024, 3, 5)});
    }
    // A line moves its quantity in for an input, out for an output.
    bool linija(int protokol, int rb, int sifra, double kolicina, bool ulaz)
    {
        // Only one of Ulaz and Izlaz is filled: quantity 4 on an output is stored as Ulaz 0 and
        // Izlaz 4. The location is fixed at 01, so the header should use 01 too.
        return f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                               "Cena, NabCena, ProdCena, PlanCena, IznosUlaz, IznosIzlaz, Rabat, Stopa) "
                                               "VALUES (?, ?, '01', ?, ?, ?, 12.5, 10, 15, 9, 1, 0, 10, 21)"),
                                {protokol, rb, sifra, ulaz ? kolicina : 0.0, ulaz ? 0.0 : kolicina});
    }
    // Opens the form on a document, or with protokol 0 without a key. Returns null when Prikaz
    // refuses. The form has no parent, which makes it a top-level widget that cleanup() finds and
    // deletes, even after a refusal.
    frmRobno* otvori(qint16 prom, qint32 protokol)
    {
        auto* w = new frmRobno;
        QString b;
        qint32 tip = 0;
        if (!w->Prikaz(prom, tip, b, protokol))
            return nullptr;
        return w;
    }

private slots:
    // Global data: every test below, with each of its own rows, runs once per database row added
    // here.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        // Only PostgreSQL (dialect 3) without a configured server is skipped. A configured server
        // that cannot be prepared, or a failure on the other database, fails the test.
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // These types give the titles their cases: 107 has a description, 215 has NULL and 145 and
        // 233 keep the fixture's "Vrsta N". Type 107 is only updated here, so the fixture must
        // already contain it.
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(145, 'U', 1), test::PostingFixture::vrsta(215, 'I', 1),
                           test::PostingFixture::vrsta(233, 'I', 1), test::PostingFixture::vrsta(133, 'U', 1),
                           QStringLiteral("UPDATE VrstePromena SET OpisPromene = 'Prijem robe' WHERE Promena = 107"),
                           QStringLiteral("UPDATE VrstePromena SET OpisPromene = NULL WHERE Promena = 215"),
                           QStringLiteral("UPDATE VrstePromena SET Interni = 1 WHERE Promena = 233")}));
        // The rights are global state, so they are reset before the superuser right is set, and
        // again in cleanup().
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        m_odstampano.clear();
        // Replaces the report window for all forms. The print is rendered inside the callback, so
        // results are ready as soon as the print call returns.
        frmRobno::postaviStampac([this](const frmRobno::Stampa& s, std::shared_ptr<ado::Recordset> rs) {
            m_odstampano << odstampaj(s, *rs, m_pdf.path());
        });
    }
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmRobno*>(w))
                delete w;
        // The callback is static and holds this test object, so it is taken out after every test.
        frmRobno::postaviStampac({});
        app::prava() = app::PravaKorisnika{};
        f.reset();
    }

    // The report by direction, form type, internal flag and the Marevanka
    // switch; each renders the document's rows into a PDF file.
    void izborIzvestaja_data()
    {
        QTest::addColumn<int>("forma");
        QTest::addColumn<int>("promena");
        QTest::addColumn<bool>("marevanka");
        QTest::addColumn<QString>("izvestaj");
        QTest::addColumn<QString>("naslov");
        QTest::newRow("ulaz") << 107 << 107 << false << "Ulaz robe" << "Prijem robe br.";
        QTest::newRow("ulaz PDV") << 107 << 107 << true << "Ulaz robe PDV" << "Prijem robe br.";
        // The form is opened for all types (0), so the direction has to come from the document's
        // own type.
        QTest::newRow("sve vrste: ulaz") << 0 << 145 << false << "Ulaz robe" << "Vrsta 145 br.";
        // With the form itself on type 145 the name is "Ulaz robe NC", and it gets no PDV ending
        // although the switch is on.
        QTest::newRow("145 bez varijante") << 145 << 145 << true << "Ulaz robe NC" << "Vrsta 145 br.";
        QTest::newRow("izlaz, opis prazan") << 215 << 215 << false << "Izlaz robe" << " br.";
        QTest::newRow("izlaz PDV") << 215 << 215 << true << "Izlaz robe PDV" << " br.";
        QTest::newRow("interni") << 233 << 233 << false << "Izlaz robe interni" << "Vrsta 233 br.";
        QTest::newRow("interni PDV") << 233 << 233 << true << "Izlaz robe interni PDV" << "Vrsta 233 br.";
        // Type 299 has no row in VrstePromena: the output report and the general word "Dokument"
        // are expected.
        QTest::newRow("nepoznata vrsta") << 0 << 299 << false << "Izlaz robe" << "Dokument br.";
    }
    void izborIzvestaja()
    {
        QFETCH(int, forma);
        QFETCH(int, promena);
        QFETCH(bool, marevanka);
        QFETCH(QString, izvestaj);
        QFETCH(QString, naslov);
        // Removes the type in case the fixture created it, so that the lookup finds nothing.
        if (promena == 299)
            QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM VrstePromena WHERE Promena = 299")}));
        QVERIFY(dokument(1, promena, QStringLiteral("01"), QStringLiteral("D-17")));
        QVERIFY(linija(1, 1, 1, 3, promena < 200));
        QVERIFY(linija(1, 2, 2, 4, promena < 200));
        // A form for every type is opened without a key, which would set its type.
        frmRobno* w = otvori(qint16(forma), forma == 0 ? 0 : 1);
        QVERIFY(w);
        QCOMPARE(w->mPromena, forma);
        // bMarevanka is not set directly. Clearing mPromenaPrikaz and moving the header recordset
        // makes the form work out its display again, this time with the switch on.
        if (marevanka) {
            w->bMarevankaIni = true;
            w->mPromenaPrikaz = 0;
            w->rs0->moveFirst();
            QVERIFY(w->bMarevanka);
        }
        // Goes through the navigator's print action, which also tests its link to the form;
        // bezStavki() calls StampajDokument directly.
        w->Navigator->doAction(RecordNavigator::Print);
        QCOMPARE(m_odstampano.size(), 1);
        const Odstampano& o = m_odstampano.first();
        QCOMPARE(o.stampa.izvestaj, izvestaj);
        QCOMPARE(o.stampa.naslov, naslov);
        // value(0) yields an empty pair if no parameter was passed, so the comparison fails
        // instead of reading outside the list.
        QCOMPARE(o.stampa.parametri.value(0).first, QStringLiteral("lblObjekat"));
        QCOMPARE(o.stampa.parametri.value(0).second, w->cboObjekat->currentText());
        // The internal output reports take a second parameter besides the location.
        QCOMPARE(o.stampa.parametri.size(), izvestaj.startsWith(QLatin1String("Izlaz robe interni")) ? 2 : 1);
        QVERIFY2(o.greska.isEmpty(), qPrintable(o.greska));
        QCOMPARE(o.redovi.size(), 2);
        // The quantity is positive for outputs too, although linija() stored it in Izlaz there.
        QVERIFY(o.redovi.contains(QStringLiteral("1|3")));
        QVERIFY(o.kolone.contains(QStringLiteral("kolicina")) && o.kolone.contains(QStringLiteral("iznos")));
        // Inputs carry the planned price and outputs the receiving location. The name is
        // lowercased to match the collected columns.
        QCOMPARE(o.kolone.contains(QStringLiteral("planCena").toLower()), promena < 200);
        QCOMPARE(o.kolone.contains(QStringLiteral("u_objekat")), promena > 200);
        QVERIFY(o.pdf > 0);
        // The title " br." from an empty description is checked only in the request, not among the
        // rendered texts.
        if (!naslov.startsWith(u' '))
            QVERIFY(o.tekstovi.contains(naslov));
        QVERIFY(o.tekstovi.contains(QStringLiteral("Artikal 2")));
        QVERIFY(!o.tekstovi.filter(QStringLiteral("D-17")).isEmpty());
    }

    // A document without lines still reaches the report window, with its
    // title and location; the report prints its heading over no rows.
    void bezStavki()
    {
        QVERIFY(dokument(1, 107, QStringLiteral("01"), QStringLiteral("D-1")));
        frmRobno* w = otvori(107, 1);
        QVERIFY(w);
        w->StampajDokument();
        QCOMPARE(m_odstampano.size(), 1);
        QCOMPARE(m_odstampano[0].stampa.naslov, QStringLiteral("Prijem robe br."));
        QVERIFY(m_odstampano[0].redovi.isEmpty());
        QCOMPARE(w->NazivPromene(107), QStringLiteral("Prijem robe"));
        // A type that is not found gets the general name, as with 299 above.
        QCOMPARE(w->NazivPromene(5), QStringLiteral("Dokument"));
    }

    // The tabs switch the three panels; the list grid is bound once and let
    // go on the document tab; the transfer tab proposes the copy.
    void kartice()
    {
        // The trailing space is deliberate: the proposed file name must drop it but keep the
        // leading zeros, giving 01-0012.zip.
        QVERIFY(dokument(1, 107, QStringLiteral("01"), QStringLiteral("0012 ")));
        QVERIFY(dokument(2, 215, QStringLiteral("01"), QStringLiteral("I-2")));
        frmRobno* w = otvori(0, 0);
        QVERIFY(w);
        w->rs0->moveFirst();
        QCOMPARE(w->tbsOpcije->tabText(0), QStringLiteral("&1. Tabelarni pregled"));
        QCOMPARE(w->tbsOpcije->tabToolTip(2), QStringLiteral("Prenos ili kopiranje dokumenta"));
        QVERIFY(w->picOkvir[1]->isVisible() && !w->picOkvir[0]->isVisible());

        w->tbsOpcije_Click(0);
        QVERIFY(w->picOkvir[0]->isVisible() && !w->picOkvir[1]->isVisible() && !w->picOkvir[1]->isEnabled());
        // The model's address is kept, so the second click on the list tab can be shown not to
        // bind the grid again.
        const QAbstractItemModel* m = w->grid->model();
        QVERIFY(m);
        w->tbsOpcije_Click(0);
        QCOMPARE(w->grid->model(), m);
        w->tbsOpcije_Click(1);
        QVERIFY(!w->grid->model());
        // A repeated click on the document tab must leave the grid unbound and the panel enabled.
        w->tbsOpcije_Click(1);
        QVERIFY(!w->grid->model() && w->picOkvir[1]->isEnabled());

        w->tbsOpcije_Click(2);
        QVERIFY(w->picOkvir[2]->isVisible());
        QVERIFY(w->fraKopija->isEnabled());
        QVERIFY(!w->fraPrenos->isVisible());
        QCOMPARE(w->txtKopija[1]->text(), QStringLiteral("05.03.2024"));
        QCOMPARE(w->txtKopija[2]->text(), QStringLiteral("227"));
        QVERIFY(w->txtFajl->text().endsWith(QStringLiteral("01-0012.zip")));

        // Moves from the input to the output document; the Protokol check confirms the order the
        // rest relies on.
        w->rs0->moveLast();
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 2);
        // The tab is clicked again so that its proposals are made for the new record; copying is
        // not offered for this output.
        w->tbsOpcije_Click(2);
        QVERIFY(!w->fraKopija->isEnabled());
        QVERIFY(w->txtFajl->text().endsWith(QStringLiteral("01-I-2.zip")));
    }
};

// The class is declared in a .cpp file, so the generated moc code has to be included below for its
// Q_OBJECT parts to link.
VRK_TEST_MAIN(TstFrmRobnoStampa)
#include "tst_frmrobnostampa.moc"

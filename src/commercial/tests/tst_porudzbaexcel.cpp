// The presale order on a sheet, read back cell by cell from the written
// workbook: the drawn letterhead of both forms, the ruled table and the
// closing line for orders of no and of three lines, the item codes and
// bar codes, columns a record does not have, and the user's template with
// its names (and one that cannot be read).
#include "testsupport/TestMain.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/XlsxIzgled.h"

#include "commercial/editor/PorudzbaExcel.h"
#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "ui/export/XlsxCitanje.h"
#include "ui/export/XlsxRadniList.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace vrk;
using commercial::Vrsta;

namespace tst_porudzbaexcel_detail {

using Red = QVariantMap;

// One recordset over the given rows; the columns are those of the first
// row (or `kolone` when there is none), dates and numbers by their names.
std::unique_ptr<ado::Recordset> skup(const QList<Red>& redovi, QStringList kolone = {})
{
    if (kolone.isEmpty() && !redovi.isEmpty())
        kolone = redovi.first().keys();
    auto rs = std::make_unique<ado::Recordset>();
    for (const QString& k : kolone) {
        const ado::DataType t = k == QLatin1String("Datum")                               ? ado::DataType::Date
                                : QStringList{"Kolicina", "Poruceno", "Paketa"}.contains(k) ? ado::DataType::Double
                                : k == QLatin1String("Sifra")                             ? ado::DataType::Integer
                                                                                          : ado::DataType::VarWChar;
        rs->appendField(k, int(t), t == ado::DataType::VarWChar ? 100 : 0);
    }
    rs->open();
    for (const Red& r : redovi) {
        rs->addNew();
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            rs->setValue(it.key(), it.value());
        // a row held in memory only
        (void)rs->update();
    }
    rs->moveFirst();
    return rs;
}

Red redP()
{
    return {{"Dokument", "17"},          {"Datum", QDate(2024, 3, 1)},     {"Naslov", "Ponuda robe"},
            {"firma", "Kupac d.o.o.   "}, {"Adresa", "Ulica 5, Bar  "}, {"Opis", "Isporuka u petak"}};
}

Red redW()
{
    return {{"Dokument", "55"},     {"Datum", QDate(2024, 3, 1)}, {"Partner", "0001"},
            {"NazivFirme", "abc  "}, {"Mesto", "Bar"},              {"Ulica", "Obala 5"}};
}

QList<Red> triStavke()
{
    return {{{"Artikal", "123"}, {"Sifra", 10}, {"Barkod", "123"}, {"Naziv", "Vijak  "}, {"Jm", "kom"},
             {"Kolicina", 2.5}, {"Poruceno", 4.0}, {"Paketa", 1.0}},
            {{"Artikal", "A-7"}, {"Sifra", 11}, {"Barkod", QVariant()}, {"Naziv", "Matica"}, {"Jm", "kom"},
             {"Kolicina", 3.0}, {"Poruceno", 6.0}, {"Paketa", QVariant()}},
            {{"Artikal", QVariant()}, {"Sifra", 12}, {"Barkod", "0038600"}, {"Naziv", "Podloska"}, {"Jm", "kg"},
             {"Kolicina", 1.0}, {"Poruceno", 1.0}, {"Paketa", 2.0}}};
}

} // namespace tst_porudzbaexcel_detail

using namespace tst_porudzbaexcel_detail;

class TstPorudzbaExcel : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    test::ScriptedMessageService m_poruke;
    izvoz::XlsxSadrzaj s;
    test::Izgled iz;

    QString predlozak() const { return m_dir.filePath(QStringLiteral("Porudzba.xlsx")); }
    // Lays the order out, writes it and reads it back into s and iz.
    bool izvezi(Vrsta v, const Red& zaglavlje, const QList<Red>& stavke, const QStringList& kolone = {})
    {
        auto z = skup({zaglavlje});
        auto l = skup(stavke, kolone);
        izvoz::XlsxRadniList list;
        commercial::porudzbaNaList(list, v, *z, l.get(), predlozak(), QStringLiteral("test.PunudaUExcel"));
        const QString put = m_dir.filePath(QStringLiteral("izlaz.xlsx"));
        QString greska;
        if (!list.zapisi(put, &greska) || !izvoz::procitajXlsx(put, &s, &greska)) {
            qWarning("%s", qPrintable(greska));
            return false;
        }
        iz = test::izgled(put);
        return true;
    }
    QString t(int red, int kol) const { return s.vrednost(red, kol).toString(); }
    QString ivice(const char* adresa) const { return iz.ivice.value(QLatin1String(adresa)); }

private slots:
    void initTestCase()
    {
        db::runState().ProgramFolder = m_dir.path();
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yy");
        app::AppState& a = app::appState();
        a.NazivFirme = QStringLiteral("Moja firma");
        a.MestoFirme = QStringLiteral("Bar");
        a.AdresaFirme = QStringLiteral("Obala 1");
    }
    void cleanupTestCase()
    {
        db::runState().ProgramFolder.clear();
    }
    void init() { QFile::remove(predlozak()); }

    // P's drawn letterhead: rows 1 to 8, rows 3 and 9 empty, the captions
    // in row 10; the customer block aligned right between two heavy rules
    // over D to G.
    void drawnHeaderOfP()
    {
        QVERIFY(izvezi(Vrsta::P, redP(), {}));
        const QStringList ocekivano{"Moja firma", "Bar,Obala 1", "", "Kupac d.o.o.", "Ulica 5, Bar", "Ponuda robe",
                                    "Broj: 17 datum:01.03.24", "Isporuka u petak", ""};
        for (int r = 1; r <= 9; ++r)
            QCOMPARE(t(r, 1), ocekivano[r - 1]);
        for (int r : {1, 2, 3, 4, 5, 6, 7, 8, 9})
            for (int k = 2; k <= 7; ++k)
                QVERIFY(!s.vrednost(r, k).isValid());
        for (const char* m : {"A1:G1", "A2:G2", "A4:G4", "A5:G5", "A8:G8"})
            QVERIFY2(s.spojeno.contains(QLatin1String(m)), m);
        QCOMPARE(s.spojeno.size(), 5);
        QCOMPARE(iz.velicina.value("A1"), 24.0);
        QVERIFY(iz.bold.value("A1"));
        QCOMPARE(iz.font.value("A4"), QStringLiteral("Arial"));
        QCOMPARE(iz.velicina.value("A4"), 12.0);
        QVERIFY(iz.bold.value("A4"));
        QCOMPARE(iz.poravnanje.value("A4"), QStringLiteral("right"));
        QCOMPARE(iz.font.value("G5"), QStringLiteral("Arial"));
        QCOMPARE(iz.velicina.value("A5"), 10.0);
        QVERIFY(!iz.bold.value("A5"));
        QCOMPARE(iz.poravnanje.value("A5"), QStringLiteral("right"));
        QCOMPARE(iz.velicina.value("A6"), 18.0);
        QVERIFY(!iz.bold.value("A6"));
        // left right top bottom
        QCOMPARE(ivice("D4"), QStringLiteral("- - medium -"));
        QCOMPARE(ivice("G4"), QStringLiteral("- - medium -"));
        QCOMPARE(ivice("D5"), QStringLiteral("- - - medium"));
        QVERIFY(!ivice("C4").contains(QLatin1String("medium")));
        QCOMPARE((QStringList{t(10, 1), t(10, 2), t(10, 3), t(10, 4), t(10, 5), t(10, 6), t(10, 7)}),
                 (QStringList{"Artikal", "Sifra", "Barkod", "Naziv Artikla", "Jm", "Kolicina", "#Pak"}));
    }

    // The grid from the captions to the empty row below the last line, a
    // heavy rule on top of that row, the place and date two rows lower.
    void tableAndClosingLine_data()
    {
        QTest::addColumn<int>("stavki");
        QTest::addColumn<int>("zatvara");
        QTest::newRow("no lines") << 0 << 11;
        QTest::newRow("three lines") << 3 << 14;
    }
    void tableAndClosingLine()
    {
        QFETCH(int, stavki);
        QFETCH(int, zatvara);
        QVERIFY(izvezi(Vrsta::P, redP(), triStavke().mid(0, stavki), triStavke().first().keys()));
        const auto adr = [](int r, int k) { return izvoz::adresa(r, k); };
        for (int r = 10; r < zatvara; ++r)
            for (int k = 1; k <= 7; ++k)
                QCOMPARE(iz.ivice.value(adr(r, k)), QStringLiteral("thin thin thin thin"));
        for (int k = 1; k <= 7; ++k)
            QCOMPARE(iz.ivice.value(adr(zatvara, k)), QStringLiteral("thin thin medium thin"));
        QCOMPARE(iz.ivice.value(adr(zatvara + 1, 1)), QString());
        QCOMPARE(iz.ivice.value(adr(9, 1)), QString());
        for (int k = 1; k <= 7; ++k)
            QVERIFY(!s.vrednost(zatvara, k).isValid());
        QVERIFY(!s.vrednost(zatvara + 1, 1).isValid());
        QCOMPARE(t(zatvara + 2, 1), QStringLiteral("Bar,01.03.24"));
        QCOMPARE(t(10 + stavki, 2), stavki ? QStringLiteral("12") : QStringLiteral("Sifra"));
    }

    // The line cells of both forms: the code's digits, the bar code's
    // dash, the trimmed name, the quantity as a number.
    void lineCells_data()
    {
        QTest::addColumn<int>("vrsta");
        QTest::addColumn<QStringList>("red11");
        QTest::addColumn<QStringList>("red12");
        QTest::addColumn<QStringList>("red13");
        QTest::newRow("P") << int(Vrsta::P) << QStringList{"00000123", "10", "123-", "Vijak", "kom", "2.5", "1"}
                           << QStringList{"A-7", "11", "-", "Matica", "kom", "3", ""}
                           << QStringList{"", "12", "0038600-", "Podloska", "kg", "1", "2"};
        // W: the ordered quantity, nothing in G.
        QTest::newRow("W") << int(Vrsta::W) << QStringList{"000123", "10", "123-", "Vijak", "kom", "4", ""}
                           << QStringList{"A-7", "11", "-", "Matica", "kom", "6", ""}
                           << QStringList{"", "12", "0038600-", "Podloska", "kg", "1", ""};
    }
    void lineCells()
    {
        QFETCH(int, vrsta);
        QFETCH(QStringList, red11);
        QFETCH(QStringList, red12);
        QFETCH(QStringList, red13);
        const Vrsta v = Vrsta(vrsta);
        QVERIFY(izvezi(v, v == Vrsta::P ? redP() : redW(), triStavke()));
        const QList<QStringList> ocekivano{red11, red12, red13};
        for (int r = 0; r < 3; ++r)
            for (int k = 1; k <= 7; ++k)
                QCOMPARE(t(11 + r, k), ocekivano[r][k - 1]);
        // Codes are text, quantities numbers.
        QCOMPARE(s.vrednost(11, 1).typeId(), QMetaType::QString);
        QCOMPARE(s.vrednost(11, 6).typeId(), QMetaType::Double);
        QCOMPARE(s.vrednost(11, 2).typeId(), QMetaType::Double);
        QCOMPARE(t(10, 7), v == Vrsta::P ? QStringLiteral("#Pak") : QString());
        QCOMPARE(ivice("G11"), QStringLiteral("thin thin thin thin"));
    }

    // W's letterhead: partner code and name, place and street (a blank and
    // a dash when both are empty), the title from the number, no note.
    void drawnHeaderOfW()
    {
        Red z = redW();
        z.insert(QStringLiteral("Opis"), QStringLiteral("nije za W"));
        QVERIFY(izvezi(Vrsta::W, z, {}));
        QCOMPARE(t(4, 1), QStringLiteral("0001 abc"));
        QCOMPARE(t(5, 1), QStringLiteral("Bar - Obala 5"));
        QCOMPARE(t(6, 1), QStringLiteral("Porudžba br. 55"));
        QCOMPARE(t(7, 1), QStringLiteral("Broj: 55 datum:01.03.24"));
        QVERIFY(!s.vrednost(8, 1).isValid());
        QVERIFY(!s.spojeno.contains(QStringLiteral("A8:G8")));
        z.insert(QStringLiteral("Mesto"), QVariant());
        z.insert(QStringLiteral("Ulica"), QVariant());
        QVERIFY(izvezi(Vrsta::W, z, {}));
        QCOMPARE(t(5, 1), QStringLiteral(" -"));
    }

    // What P's record lacks or leaves empty is left out, its formats with
    // it only where a guard stands: A4 and A5 stay merged and formatted.
    void absentAndEmptyColumnsOfP()
    {
        Red z = redP();
        z.insert(QStringLiteral("Naslov"), QString());
        z.remove(QStringLiteral("firma"));
        z.remove(QStringLiteral("Adresa"));
        z.remove(QStringLiteral("Opis"));
        QVERIFY(izvezi(Vrsta::P, z, triStavke(), {QStringLiteral("Sifra"), QStringLiteral("Naziv"),
                                                   QStringLiteral("Jm"), QStringLiteral("Kolicina")}));
        for (int r : {4, 5, 6, 8})
            QVERIFY(!s.vrednost(r, 1).isValid());
        QVERIFY(s.spojeno.contains(QStringLiteral("A4:G4")) && s.spojeno.contains(QStringLiteral("A5:G5")));
        QVERIFY(!s.spojeno.contains(QStringLiteral("A8:G8")));
        QCOMPARE(iz.velicina.value("A4"), 12.0);
        QVERIFY(iz.velicina.value("A6") != 18.0);
        // A line without code, bar code and packages: those cells stay empty.
        QCOMPARE((QStringList{t(11, 1), t(11, 2), t(11, 3), t(11, 4), t(11, 7)}),
                 (QStringList{"", "10", "", "Vijak", ""}));
    }

    // With the template only its names are written (values as held), the
    // rows 1 to 9 as the template has them, the table from row 10; one
    // that cannot be read is logged and the letterhead drawn.
    void template__data()
    {
        QTest::addColumn<int>("vrsta");
        QTest::addColumn<QString>("naslov");
        QTest::addColumn<QStringList>("imena");   // naslov, firma, adresa, opis
        QTest::newRow("P") << int(Vrsta::P) << "Ponuda robe"
                           << QStringList{"Ponuda robe", "Kupac d.o.o.   ", "Ulica 5, Bar  ", "Isporuka u petak"};
        QTest::newRow("P without title") << int(Vrsta::P) << ""
                                         << QStringList{"", "Kupac d.o.o.   ", "Ulica 5, Bar  ", "Isporuka u petak"};
        QTest::newRow("W") << int(Vrsta::W) << "" << QStringList{"Porudžba", "abc  ", "Obala 5", ""};
    }
    void template_()
    {
        QFETCH(int, vrsta);
        QFETCH(QString, naslov);
        QFETCH(QStringList, imena);
        izvoz::XlsxRadniList p;
        p.upisi(1, 1, QStringLiteral("Zaglavlje iz predloska"));
        p.spoji({1, 1, 1, 4});
        p.upisi(3, 5, QStringLiteral("Porudzbenica:"));
        p.imenuj(QStringLiteral("Naslov"), izvoz::Opseg::celija(3, 6));
        p.imenuj(QStringLiteral("firma"), {4, 2, 4, 5});
        p.imenuj(QStringLiteral("adresa"), izvoz::Opseg::celija(5, 2));
        p.imenuj(QStringLiteral("opis"), izvoz::Opseg::celija(8, 1));
        QVERIFY(p.zapisi(predlozak()));
        const QByteArray pre = [&] {
            QFile fa(predlozak());
            return fa.open(QIODevice::ReadOnly) ? fa.readAll() : QByteArray();
        }();
        Red z = Vrsta(vrsta) == Vrsta::P ? redP() : redW();
        if (Vrsta(vrsta) == Vrsta::P)
            z.insert(QStringLiteral("Naslov"), naslov);
        QVERIFY(izvezi(Vrsta(vrsta), z, triStavke()));
        QCOMPARE(t(1, 1), QStringLiteral("Zaglavlje iz predloska"));
        QCOMPARE(t(3, 5), QStringLiteral("Porudzbenica:"));
        QCOMPARE(t(3, 6), imena[0]);
        QCOMPARE(t(4, 2), imena[1]);
        QCOMPARE(t(5, 2), imena[2]);
        QCOMPARE(t(8, 1), imena[3]);
        // Nothing drawn: no number, no date, no drawn merges.
        QVERIFY(!s.vrednost(7, 1).isValid() && !s.vrednost(4, 1).isValid());
        QCOMPARE(s.spojeno, QStringList{QStringLiteral("A1:D1")});
        QCOMPARE(t(10, 1), QStringLiteral("Artikal"));
        QCOMPARE(t(13, 2), QStringLiteral("12"));
        QCOMPARE(t(16, 1), QStringLiteral("Bar,01.03.24"));
        QFile posle(predlozak());
        QVERIFY(posle.open(QIODevice::ReadOnly));
        QCOMPARE(posle.readAll(), pre);
    }

    void damagedTemplate()
    {
        QFile pokvaren(predlozak());
        QVERIFY(pokvaren.open(QIODevice::WriteOnly));
        pokvaren.write("nije radna sveska");
        pokvaren.close();
        const int pre = m_poruke.shown().size();
        QVERIFY(izvezi(Vrsta::P, redP(), {}));
        QCOMPARE(t(1, 1), QStringLiteral("Moja firma"));
        QCOMPARE(t(7, 1), QStringLiteral("Broj: 17 datum:01.03.24"));
        QFile log(db::errorLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("test.PunudaUExcel")));
        QCOMPARE(m_poruke.shown().size(), pre);
    }
};

VRK_TEST_MAIN(TstPorudzbaExcel)
#include "tst_porudzbaexcel.moc"

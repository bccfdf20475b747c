// The shipped report definitions as they print: every field that carries a
// picture formats a value of its kind without showing the picture itself,
// the item-code field takes the code print mask, and the column headings of
// the costing prints fit their boxes.
#include "testsupport/TestMain.h"
#include "platform/core/VbFormat.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/ReportSection.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/Value.h"
#include "reports/engine/ValueFormat.h"
#include "reports/window/DefinicijeIzvestaja.h"

#include <QtCore/QDir>
#include <QtGui/QFontMetricsF>
#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::reports;

namespace {

// The code print mask a firm's configuration starts with.
const QString kMaskaSifre = QStringLiteral(">&&&&&&");

QStringList definicije()
{
    return QDir(programskeDefinicije()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}

std::unique_ptr<Report> ucitaj(const QString& fajl, const QString& ime)
{
    ReportError e;
    return DefinitionLoader::load(QDir(programskeDefinicije()).filePath(fajl), ime, &e);
}

PageFont fontPolja(const ReportField& f)
{
    return PageFont{f.font.name, f.font.size, f.font.bold, f.font.italic, f.font.underline, f.font.strikeout};
}

// Characters that only a picture holds: printed, they show a picture that
// was not applied.
bool imaZnakeSlike(const QString& s)
{
    for (QChar c : {u'#', u'@', u'&', u'>', u'<'})
        if (s.contains(c))
            return true;
    return false;
}

} // namespace

class TstDefinitionPictures : public QObject
{
    Q_OBJECT

private slots:
    void everyFormattedFieldFormats_data()
    {
        QTest::addColumn<QString>("fajl");
        for (const QString& f : definicije())
            QTest::newRow(qPrintable(f)) << f;
    }
    void everyFormattedFieldFormats()
    {
        QFETCH(QString, fajl);
        ReportError e;
        const QStringList imena = DefinitionLoader::reportNames(QDir(programskeDefinicije()).filePath(fajl), &e);
        QVERIFY2(!imena.isEmpty(), qPrintable(fajl));
        for (const QString& ime : imena) {
            const auto r = ucitaj(fajl, ime);
            QVERIFY2(r, qPrintable(ime));
            for (const ReportField* f : r->fields()) {
                // The item-code field prints with the configuration's mask
                // when the definition gives it none.
                const bool sifra = f->name().compare(QLatin1String("ArtikalCtl"), Qt::CaseInsensitive) == 0;
                const QString slika = f->format.isEmpty() && sifra ? kMaskaSifre : f->format;
                if (slika.isEmpty())
                    continue;
                const QString gde = fajl + u'/' + ime + u'/' + f->name() + QStringLiteral(" [") + slika + u']';
                if (VbFormat::isDatePicture(slika)) {
                    const QString t = formatValue(Value(QDate(2024, 3, 5)), slika);
                    QVERIFY2(t.contains(QLatin1String("05")) && t.contains(QLatin1String("03")), qPrintable(gde + t));
                    QVERIFY2(!t.contains(QLatin1String("dd")) && !t.contains(QLatin1String("yy")), qPrintable(gde + t));
                } else if (VbFormat::isTextPicture(slika)) {
                    // A code as stored, leading zeros and all.
                    const QString t = formatValue(Value(QStringLiteral("000400")), slika);
                    QCOMPARE(t.trimmed(), QStringLiteral("000400"));
                    QCOMPARE(formatValue(Value(qint64(1)), slika).trimmed(), QStringLiteral("1"));
                } else {
                    const QString t = formatValue(Value(1234.5), slika);
                    QVERIFY2(t.contains(u'1') && !imaZnakeSlike(t), qPrintable(gde + u' ' + t));
                }
            }
        }
    }

    // The item codes of the costing and count prints, read as text or as a
    // number, print as stored under the configuration's mask.
    void codeFieldsPrintTheCode_data()
    {
        QTest::addColumn<QString>("fajl");
        QTest::addColumn<QString>("izvestaj");
        QTest::newRow("retail costing") << QStringLiteral("Robno.xml") << QStringLiteral("Kalkulacija MP1");
        QTest::newRow("wholesale costing") << QStringLiteral("Robno.xml") << QStringLiteral("Kalkulacija VP");
        QTest::newRow("count list") << QStringLiteral("Robno.xml") << QStringLiteral("Popisna Lista1");
    }
    void codeFieldsPrintTheCode()
    {
        QFETCH(QString, fajl);
        QFETCH(QString, izvestaj);
        const auto r = ucitaj(fajl, izvestaj);
        QVERIFY(r);
        ReportField* f = r->field(QStringLiteral("ArtikalCtl"));
        QVERIFY(f);
        const QString slika = f->format.isEmpty() ? kMaskaSifre : f->format;
        QCOMPARE(formatValue(Value(QStringLiteral("000400")), slika), QStringLiteral("000400"));
        QCOMPARE(formatValue(Value(qint64(1)), slika), QStringLiteral("1"));
        QCOMPARE(formatValue(Value(QStringLiteral("ab-7")), slika), QStringLiteral("AB-7"));
        QCOMPARE(formatValue(Value::null(), slika), QString());
    }

    // Column headings of the costing prints stay inside their boxes, so that
    // neighbours never overlap: on one line where they do not wrap, in the
    // box's height where they do.
    void costingHeadingsFit_data()
    {
        QTest::addColumn<QString>("izvestaj");
        ReportError e;
        for (const QString& ime :
             DefinitionLoader::reportNames(QDir(programskeDefinicije()).filePath(QStringLiteral("Robno.xml")), &e))
            if (ime.startsWith(QLatin1String("Kalkulacija ")))
                QTest::newRow(qPrintable(ime)) << ime;
    }
    void costingHeadingsFit()
    {
        QFETCH(QString, izvestaj);
        const auto r = ucitaj(QStringLiteral("Robno.xml"), izvestaj);
        QVERIFY(r);
        for (const ReportField* f : r->fields()) {
            if (!f->name().startsWith(QLatin1String("lbl")) || f->isCalculated() || f->text().isEmpty())
                continue;
            const PageFont font = fontPolja(*f);
            const QString gde = izvestaj + u'/' + f->name();
            if (f->wordWrap) {
                const double h = textHeight(font, f->text(), f->width, Qt::TextWordWrap);
                QVERIFY2(h <= f->height, qPrintable(gde + QStringLiteral(" %1 > %2").arg(h).arg(f->height)));
            } else {
                const double w = QFontMetricsF(twipsFont(font)).horizontalAdvance(f->text());
                QVERIFY2(w <= f->width, qPrintable(gde + QStringLiteral(" %1 > %2").arg(w).arg(f->width)));
            }
        }
    }
};

VRK_TEST_MAIN(TstDefinitionPictures)
#include "tst_definitionPictures.moc"

// Stand-in for the spreadsheet companion: reads the grid's data file (the
// captions, the rows, the title line and the format line) and writes the
// workbook named after "-e".  It logs what it was given and what it made.
#include "companions/support/CompanionLog.h"
#include "ui/export/XlsxIzvoz.h"
#include "platform/shell/PrivateFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonObject>

using namespace vrk::companions;

namespace {

// "1.234,50", "1234.5", "-0,50": the number a cell shows, read with either mark.
QVariant broj(QString s)
{
    s = s.trimmed();
    if (s.isEmpty())
        return {};
    const int zarez = int(s.lastIndexOf(QLatin1Char(',')));
    const int tacka = int(s.lastIndexOf(QLatin1Char('.')));
    // The mark that comes last is the decimal one and the other is dropped: "1.234,50" and
    // "1,234.50" both give 1234.5. A lone mark counts as decimal, so "1.234" is 1.234.
    if (zarez > tacka) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    } else {
        s.remove(QLatin1Char(','));
    }
    bool ok = false;
    const double d = s.toDouble(&ok);
    // Text that is no number gives an invalid value, which main() replaces with the text itself.
    return ok ? QVariant(d) : QVariant();
}

// Takes the first pattern that fits the whole text. A time of midnight gives a plain date, so
// "05.03.2025 00:00:00" loses its time part; no match gives an invalid value.
QVariant datum(const QString& s)
{
    const QString t = s.trimmed();
    for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yyyy HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid())
            return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
    }
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before anything is written, so that it covers both the workbook and the log.
    vrk::shell::setPrivateFileCreationMask();
    QCoreApplication app(argc, argv);
    const QString program = QStringLiteral("vrkexcel");
    QCoreApplication::setApplicationName(program);
    const QStringList args = app.arguments().mid(1);
    const qsizetype e = args.indexOf(QStringLiteral("-e"));
    const QString podaci = args.value(0);
    // With "-e" as the last argument value() gives an empty string, which is refused below like a
    // missing "-e".
    const QString cilj = e >= 0 ? args.value(e + 1) : QString();
    QJsonObject log{{QStringLiteral("podaci"), podaci}, {QStringLiteral("cilj"), cilj}};
    // Every exit goes through here, so each run leaves a log entry; keys added to log before the
    // call are included.
    auto kraj = [&](const QString& rezultat, int kod) {
        log.insert(QStringLiteral("rezultat"), rezultat);
        writeLog(program, args, log);
        return kod;
    };
    if (podaci.isEmpty() || cilj.isEmpty())
        return kraj(QStringLiteral("nedostaje fajl"), 2);
    QFile f(podaci);
    if (!f.open(QIODevice::ReadOnly))
        return kraj(QStringLiteral("nema fajla podataka"), 3);
    QStringList redovi = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    // The line break at the end of the file leaves empty entries, and the title and format lines
    // are found by counting from the end.
    while (!redovi.isEmpty() && redovi.last().isEmpty())
        redovi.removeLast();
    // Three lines are the least: captions, title and format, with no data rows between. The size
    // is tested first, since the other checks index into the list.
    if (redovi.size() < 3 || !redovi.last().startsWith(QLatin1String("--format:"))
        || !redovi.at(redovi.size() - 2).startsWith(QLatin1String("--naslov:")))
        return kraj(QStringLiteral("neispravan fajl podataka"), 4);

    vrk::izvoz::XlsxList list;
    // Both prefixes are 9 characters long. A line "--naslov:Kupci|Firma: A|Mesto: B" gives Kupci,
    // A and B; a part without its label gives an empty text.
    const QStringList naslov = redovi.at(redovi.size() - 2).mid(9).split(QLatin1Char('|'));
    list.naslov = naslov.value(0);
    list.red1 = naslov.value(1).section(QStringLiteral("Firma: "), 1);
    list.red2 = naslov.value(2).section(QStringLiteral("Mesto: "), 1);
    // Format codes by zero-based column: "--format:2:n2|4:d" makes column 2 a number and column 4
    // a date.
    QHash<int, QString> kodovi;
    for (const QString& stavka : redovi.last().mid(9).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        kodovi.insert(stavka.section(QLatin1Char(':'), 0, 0).toInt(), stavka.section(QLatin1Char(':'), 1));

    const QStringList naslovi = redovi.first().split(QLatin1Char('|'));
    for (int i = 0; i < naslovi.size(); ++i) {
        vrk::izvoz::XlsxKolona k;
        k.naslov = naslovi.at(i);
        const QString kod = kodovi.value(i);
        if (kod == u"n2") {
            k.format = QStringLiteral("0.00");
            k.poravnanje = -4152;
        } else if (kod != u"d") {
            // Without a code the cell stays as the grid showed it.
            k.tekst = true;
        }
        list.kolone.push_back(k);
    }
    // Skips the captions at the start and the two closing lines: of 5 lines, 1 and 2 are data.
    for (int r = 1; r < redovi.size() - 2; ++r) {
        const QStringList polja = redovi.at(r).split(QLatin1Char('|'));
        std::vector<QVariant> red;
        for (int i = 0; i < naslovi.size(); ++i) {
            // A short row is filled with empty cells and surplus cells are dropped, so each row
            // has as many cells as there are captions.
            const QString s = polja.value(i);
            const QString kod = kodovi.value(i);
            QVariant v = kod == u"n2" ? broj(s) : kod == u"d" ? datum(s) : QVariant();
            red.push_back(v.isValid() ? v : QVariant(s));
        }
        list.redovi.push_back(std::move(red));
    }
    QString greska;
    if (!vrk::izvoz::zapisiXlsx(list, cilj, &greska)) {
        log.insert(QStringLiteral("greska"), greska);
        return kraj(QStringLiteral("neuspeh"), 5);
    }
    log.insert(QStringLiteral("redova"), int(list.redovi.size()));
    return kraj(QStringLiteral("napravljeno"), 0);
}

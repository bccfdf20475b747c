// vrkreport: renders one named report of a definition file to PDF, HTML or
// RTF, for the people who write definitions and for the tests.
//
//   vrkreport --definitions FILE --report NAME [--db CONNECTION]
//             [--param NAME=VALUE ...] (--pdf OUT | --html OUT | --rtf OUT)
//
// CONNECTION is a connection spec ("Provider=PG;Host=...;Database=...") or
// the path of a SQLite file.  A parameter sets the text of the report field
// of that name when the report starts ("picQrcode" takes a picture path).
// Exit codes: 0 done, 1 wrong arguments, 2 the definition or the data
// failed (the engine's error number and text go to stderr), 3 the output
// file could not be written.
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "platform/ado/Connection.h"
#include "platform/shell/PrivateFiles.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>

using namespace vrk;
using namespace vrk::reports;

namespace {

int failWith(const ReportError& e)
{
    QTextStream(stderr) << QStringLiteral("Greška %1: %2\n").arg(e.number).arg(e.message());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    vrk::shell::setPrivateFileCreationMask();
    // Rendering needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vrkreport"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Prikaz izveštaja iz definicije u PDF, HTML ili RTF fajl."));
    cli.addHelpOption();
    const QCommandLineOption definitions(QStringLiteral("definitions"), QStringLiteral("Fajl definicija izveštaja."), QStringLiteral("FILE"));
    const QCommandLineOption report(QStringLiteral("report"), QStringLiteral("Naziv izveštaja."), QStringLiteral("NAME"));
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("Veza sa bazom ili putanja SQLite fajla."), QStringLiteral("CONNECTION"));
    const QCommandLineOption param(QStringLiteral("param"), QStringLiteral("Tekst polja izveštaja."), QStringLiteral("NAME=VALUE"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("PDF fajl."), QStringLiteral("OUT"));
    const QCommandLineOption html(QStringLiteral("html"), QStringLiteral("HTML fajl."), QStringLiteral("OUT"));
    const QCommandLineOption rtf(QStringLiteral("rtf"), QStringLiteral("RTF fajl."), QStringLiteral("OUT"));
    cli.addOptions({definitions, report, db, param, pdf, html, rtf});
    cli.process(app);

    QTextStream err(stderr);
    const int outputs = int(cli.isSet(pdf)) + int(cli.isSet(html)) + int(cli.isSet(rtf));
    if (!cli.isSet(definitions) || !cli.isSet(report) || outputs != 1) {
        err << QStringLiteral("Potrebni su --definitions, --report i tačno jedan od --pdf, --html, --rtf.\n");
        err << cli.helpText();
        return 1;
    }
    struct Param
    {
        QString name, value;
    };
    std::vector<Param> params;
    for (const QString& p : cli.values(param)) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            err << QStringLiteral("Parametar mora biti NAZIV=VREDNOST: %1\n").arg(p);
            return 1;
        }
        params.push_back({p.left(eq), p.mid(eq + 1)});
    }

    ReportError error;
    std::unique_ptr<Report> r = DefinitionLoader::load(cli.value(definitions), cli.value(report), &error);
    if (!r)
        return failWith(error);

    ado::Connection connection;
    if (cli.isSet(db)) {
        const QString text = cli.value(db);
        ado::ConnectionSpec spec;
        if (text.contains(QLatin1Char('='))) {
            spec = ado::ConnectionSpec::parse(text);
        } else {
            spec.dialect = ado::Dialect::Sqlite;
            spec.database = text;
        }
        if (!connection.open(spec))
            return failWith(ReportError{ReportErrorNo::BadConnection, connection.lastErrorText()});
        r->setConnection(&connection);
    }

    QObject::connect(r.get(), &Report::reportStart, [&] {
        for (const Param& p : params) {
            ReportField* f = r->field(p.name);
            if (!f) {
                err << QStringLiteral("Izveštaj nema polje %1; parametar je preskočen.\n").arg(p.name);
                continue;
            }
            if (p.name == QLatin1String("picQrcode")) {
                if (!f->setPicture(p.value))
                    err << QStringLiteral("Slika %1 ne može da se učita.\n").arg(p.value);
            } else
                f->setText(p.value);
        }
    });
    Document doc;
    const RenderStatus status = r->render(doc);
    if (status == RenderStatus::Failed)
        return failWith(r->lastError());
    if (status == RenderStatus::Cancelled) {
        err << QStringLiteral("Izveštaj je prekinut.\n");
        return 2;
    }

    QString writeError;
    bool written = false;
    QString out;
    if (cli.isSet(pdf)) {
        out = cli.value(pdf);
        written = writePdf(doc, out, &writeError);
    } else if (cli.isSet(html)) {
        out = cli.value(html);
        written = writeHtml(doc, out, &writeError);
    } else {
        out = cli.value(rtf);
        written = writeRtf(doc, out, &writeError);
    }
    if (!written) {
        err << QStringLiteral("Fajl %1 nije napisan: %2\n").arg(out, writeError);
        return 3;
    }
    return 0;
}

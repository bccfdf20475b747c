// How connection texts are put together from settings and Godine rows, and
// that what they say is what the connection layer opens.
#include "testsupport/TestMain.h"
#include "core/session/ConnectionTexts.h"
#include "platform/ado/ConnectionSpec.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::app;

// These are functions from text to text, so no database or window is needed. Several tests also
// parse the finished text, because a string that looks right is of no use if the connection layer
// reads another host or database out of it.
class TstConnectionTexts : public QObject
{
    Q_OBJECT

private slots:
    // The folder comes with and without a closing slash, and either way exactly one slash stands
    // before the file name. A server, when given, makes the folder irrelevant.
    void systemLocation_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("location");
        QTest::newRow("file") << "" << "/srv/vrk/" << "/srv/vrk/VRKSys.db";
        QTest::newRow("server") << "SRV01" << "/srv/vrk" << "SRV01;Initial Catalog=VRKSys";
        // Blanks alone count as no server, so this falls back to the file.
        QTest::newRow("blank server") << "  " << "/srv/vrk" << "/srv/vrk/VRKSys.db";
    }
    void systemLocation()
    {
        QFETCH(QString, server);
        QFETCH(QString, folder);
        QFETCH(QString, location);
        QCOMPARE(defaultSystemLocation(server, folder), location);
    }

    // A file location and a server location take different providers. The parsed dialect has to
    // follow: 1 in the file rows and 3 in the server rows.
    void systemConnection_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("host");
        // A provider is passed in but does not appear in the result, as a file location keeps the
        // file provider.
        QTest::newRow("file") << "/srv/vrk/VRKSys.db" << "Provider=PG;"
                              << "PROVIDER=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data source=/srv/vrk/VRKSys.db"
                              << 1 << "/srv/vrk/VRKSys.db" << "";
        // The empty text turns off the comparison of the string, so only the parsed parts are
        // checked. The ending in capitals still makes it a file, and the name keeps its case.
        QTest::newRow("old file name") << "/srv/vrk/VRKSys.MDB" << "" << "" << 1 << "/srv/vrk/VRKSys.MDB" << "";
        QTest::newRow("server") << "SRV01;Initial Catalog=VRKSys" << ""
                                << "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;"
                                   "Data source=SRV01;Initial Catalog=VRKSys"
                                << 3 << "VRKSys" << "SRV01";
        // A separator has to be put in before the data source; otherwise "Data source" would run
        // on into the value of Port.
        QTest::newRow("provider without separator") << "SRV01;Initial Catalog=VRKSys" << "Provider=PG;Port=5433"
                                                    << "Provider=PG;Port=5433;Data source=SRV01;Initial Catalog=VRKSys"
                                                    << 3 << "VRKSys" << "SRV01";
    }
    void systemConnection()
    {
        QFETCH(QString, location);
        QFETCH(QString, provider);
        QFETCH(QString, text);
        QFETCH(int, dialect);
        QFETCH(QString, database);
        QFETCH(QString, host);
        const QString built = systemConnectionText(location, provider);
        if (!text.isEmpty())
            QCOMPARE(built, text);
        const auto spec = ado::ConnectionSpec::parse(built);
        QCOMPARE(int(spec.dialect), dialect);
        QCOMPARE(spec.database, database);
        QCOMPARE(spec.host, host);
    }

    // Only the keys for user and password are respelled. The parts keep their order, empty ones
    // are dropped, and the result ends with a semicolon even where the template did not.
    void yearTemplate_data()
    {
        QTest::addColumn<QString>("yearTemplate");
        QTest::addColumn<QString>("normalised");
        // Keys match in any case. A value ends at the next equals sign, so "x=y" is expected back
        // as "x".
        QTest::newRow("user and password in any case")
            << "Provider=PG;user id=ana;PASSWORD=x=y;;Port=5432" << "Provider=PG;User ID=ana;Password=x;Port=5432;";
        // Shorter and longer spellings are recognised too: Pass becomes Password and USER IDENT
        // becomes User ID.
        QTest::newRow("short pass key") << "Pass=tajna;USER IDENT=b" << "Password=tajna;User ID=b;";
        QTest::newRow("empty parts go") << ";;Provider=PG;;" << "Provider=PG;";
    }
    void yearTemplate()
    {
        QFETCH(QString, yearTemplate);
        QFETCH(QString, normalised);
        QCOMPARE(normalisedYearTemplate(yearTemplate), normalised);
    }

    // A database entry that already names its server wins over the site server: SRV02 stays
    // although SRV01 is passed. A bare name is put on the site server, or stands alone as the
    // catalog if there is none.
    void dataSource_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("part");
        QTest::newRow("names its server") << "SRV02;Initial Catalog=Knjige2024" << "SRV01"
                                          << "Data source=SRV02;Initial Catalog=Knjige2024";
        QTest::newRow("bare on site server") << "Knjige2024" << "SRV01" << "Data source=SRV01;Initial Catalog=Knjige2024";
        QTest::newRow("bare, no server") << "Knjige2024" << "" << "Initial Catalog=Knjige2024";
        // A blank database gives an empty part even though a server is known, so no data source
        // without a catalog is produced.
        QTest::newRow("blank") << "  " << "SRV01" << "";
    }
    void dataSource()
    {
        QFETCH(QString, database);
        QFETCH(QString, server);
        QFETCH(QString, part);
        QCOMPARE(dataSourcePart(database, server), part);
    }

    // The texts for one Godine row, and what the connection layer makes of them.
    void firmYearTexts_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("yearTemplate");
        QTest::addColumn<QString>("sharedServer");
        QTest::addColumn<QString>("testText");
        QTest::addColumn<QString>("openText");
        QTest::addColumn<QString>("openedDatabase");
        QTest::addColumn<QString>("openedHost");
        // Taken from the function itself, so the expected test texts follow the default provider.
        // The open texts are written out in full because they differ: they say Persist Security
        // Info=True and end with a semicolon.
        const QString sql = defaultServerProvider();
        QTest::newRow("server names catalog")
            << "SRV02;Initial Catalog=Knjige2024" << "" << sql
            << sql + "Data source=SRV02;Initial Catalog=Knjige2024"
            << "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=True;"
               "Data source=SRV02;Initial Catalog=Knjige2024;"
            << "Knjige2024" << "SRV02";
        QTest::newRow("bare catalog on site server")
            << "Knjige2024" << "" << sql << sql + "Data source=SRV01;Initial Catalog=Knjige2024"
            << "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=True;"
               "Data source=SRV01;Initial Catalog=Knjige2024;"
            << "Knjige2024" << "SRV01";
        // The year template replaces the shared provider, and both placeholders are filled. The
        // test text respells Pass as Password, while the open text keeps it as written. The
        // template ends without a semicolon, so one is added before the data source.
        QTest::newRow("year template twice {imebaze}")
            << "vrk_01_2025" << "Provider=PG;Database={imebaze};Application Name={imebaze};Pass=t" << sql
            << "Provider=PG;Database=vrk_01_2025;Application Name=vrk_01_2025;Password=t;"
               "Data source=SRV01;Initial Catalog=vrk_01_2025"
            << "Provider=PG;Database=vrk_01_2025;Application Name=vrk_01_2025;Pass=t;"
               "Data source=SRV01;Initial Catalog=vrk_01_2025;"
            << "vrk_01_2025" << "SRV01";
        // A path makes the year template and the site server drop out. Here the test text and the
        // open text are the same, and the parsed host is empty.
        QTest::newRow("file") << "/srv/vrk/VRK01_2025.db" << "Provider=PG;Database={imebaze}" << sql
                              << "PROVIDER=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;"
                                 "Data source=/srv/vrk/VRK01_2025.db;"
                              << "PROVIDER=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;"
                                 "Data source=/srv/vrk/VRK01_2025.db;"
                              << "/srv/vrk/VRK01_2025.db" << "";
        // No Godine row: no data source, only the provider part.
        QTest::newRow("no row") << "" << "" << sql << sql
                                << "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=True;"
                                << "" << "";
        // An empty shared key gives the server's default, not the file provider.
        QTest::newRow("empty shared key") << "Knjige" << "" << ""
                                          << sql + "Data source=SRV01;Initial Catalog=Knjige"
                                          << "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=True;"
                                             "Data source=SRV01;Initial Catalog=Knjige;"
                                          << "Knjige" << "SRV01";
    }
    // Both builders get the same five inputs, so a row shows side by side how the text for testing
    // and the text for opening differ.
    void firmYearTexts()
    {
        QFETCH(QString, database);
        QFETCH(QString, yearTemplate);
        QFETCH(QString, sharedServer);
        QFETCH(QString, testText);
        QFETCH(QString, openText);
        QFETCH(QString, openedDatabase);
        QFETCH(QString, openedHost);
        const QString file = defaultFileProvider();
        QCOMPARE(firmYearTestText(database, yearTemplate, file, sharedServer, "SRV01"), testText);
        const QString open = firmYearOpenText(database, yearTemplate, file, sharedServer, "SRV01");
        QCOMPARE(open, openText);
        // Only the open text is parsed. Its database and host must match the row, and the rendered
        // form must hold no placeholder that was left unfilled.
        const auto spec = ado::ConnectionSpec::parse(open);
        QCOMPARE(spec.database, openedDatabase);
        QCOMPARE(spec.host, openedHost);
        QVERIFY(!spec.render().contains(QLatin1String("{imebaze}")));
    }

    // The form of the database entry alone decides the kind: a leading "ODBC:", a file path, or
    // anything else as a server catalog. The year template has a say only in the last case.
    void workingChoice_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("yearTemplate");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("connectionTemplate");
        // The prefix is cut off the name: "ODBC:Knjige" gives the kind ODBC and the database
        // Knjige.
        QTest::newRow("odbc") << "ODBC:Knjige" << "" << "ODBC" << "Knjige" << "ODBC-T";
        // The year template is set but not used, since a file takes the file template unchanged.
        QTest::newRow("file") << "/srv/vrk/VRK01_2025.db" << "X={imebaze}" << "JET" << "/srv/vrk/VRK01_2025.db" << "JET-T";
        // The year template takes the place of the shared one, and the name goes into both
        // placeholders.
        QTest::newRow("server with year template")
            << "Knjige" << "Provider=PG;Database={imebaze};X={imebaze}" << "SQL" << "Knjige"
            << "Provider=PG;Database=Knjige;X=Knjige";
        QTest::newRow("server, shared template") << "Knjige" << "" << "SQL" << "Knjige" << "SQL-T";
    }
    void workingChoice()
    {
        QFETCH(QString, database);
        QFETCH(QString, yearTemplate);
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, connectionTemplate);
        // The three templates are short marks, so the one that comes back tells which was chosen;
        // "SQL-T" appears only when a server entry has no year template.
        const auto c = workingConnectionChoice(database, yearTemplate, "SQL-T", "JET-T", "ODBC-T");
        QCOMPARE(c.kind, kind);
        QCOMPARE(c.database, name);
        QCOMPARE(c.connectionTemplate, connectionTemplate);
    }
};

VRK_TEST_GUILESS_MAIN(TstConnectionTexts)
#include "tst_connectiontexts.moc"

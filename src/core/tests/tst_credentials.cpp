// The credentials file: passwords split off connection texts, stored for
// the user only, found again the way libpq finds them.
#include "testsupport/TestMain.h"
#include "core/session/Credentials.h"
#include "platform/ado/ConnectionSpec.h"

#include "SettingsFixture.h"

#include <QtTest/QTest>

using vrk::app::CredentialStore;
using vrk::test::SettingsFixture;

// Covers the way of a password from a connection text to the credentials file and back into a
// connection spec. The first test splits texts without touching a store; the second writes
// entries, compares the file byte for byte and looks them up again; the last uses a path that
// cannot be written. Each run starts with a new settings fixture, which the exact comparison of
// the file relies on.
class TestCredentials : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;

private slots:
    void init() { f = std::make_unique<SettingsFixture>(); }
    void cleanup() { f.reset(); }

    void passwordParts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("password");
        QTest::newRow("Password") << "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Password=x;Data Source=S;"
                                  << "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Data Source=S;" << "x";
        // Only the first "=" separates key and value, so "pwd=a=b" gives the password "a=b". The
        // rest gets no semicolon at its end, as the text had none there.
        QTest::newRow("short key, any case") << "host=h;pwd=a=b;dbname=d" << "host=h;dbname=d" << "a=b";
        QTest::newRow("Pass") << "PASS=1;User ID=u" << "User ID=u" << "1";
        QTest::newRow("none") << "Provider=SQLITE;Data Source=/srv/vrk/VRKSys.db" << "Provider=SQLITE;Data Source=/srv/vrk/VRKSys.db" << "";
        // The word alone, without "=", is no key: the text stays whole and no password is
        // reported.
        QTest::newRow("plain text") << "Password" << "Password" << "";
    }

    void passwordParts()
    {
        QFETCH(QString, text);
        QFETCH(QString, rest);
        QFETCH(QString, password);
        QString pw;
        QCOMPARE(vrk::app::withoutPassword(text, &pw), rest);
        QCOMPARE(pw, password);
        // Both functions must agree on what counts as a password, or a text could be taken for
        // free of one while it still carries it.
        QCOMPARE(vrk::app::containsPassword(text), !password.isEmpty());
    }

    void storeAndFind()
    {
        CredentialStore store;
        QVERIFY(store.store(QStringLiteral("srv:1"), QStringLiteral("5432"), QStringLiteral("*"), QStringLiteral("ana"),
                            QStringLiteral("p:a\\ss")));
        // An empty host and port are written as localhost and 5432, which the comparison of the
        // file below shows.
        QVERIFY(store.store(QString(), QString(), QStringLiteral("VRKSys"), QStringLiteral("ana"), QStringLiteral("lokalno")));
        // The same four fields again: the password is replaced, not added.
        QVERIFY(store.store(QString(), QString(), QStringLiteral("VRKSys"), QStringLiteral("ana"), QStringLiteral("novo")));
        // The colon separates the fields, so a colon or backslash inside a value gets a backslash
        // before it: "p:a\ss" is stored as "p\:a\\ss". The replaced entry appears once, with
        // "novo".
        QCOMPARE(SettingsFixture::readAll(store.path()),
                 QByteArray("srv\\:1:5432:*:ana:p\\:a\\\\ss\nlocalhost:5432:VRKSys:ana:novo\n"));
        // The entry was stored with "*" as its database, so it answers for Knjige too.
        QCOMPARE(store.password(QStringLiteral("srv:1"), QStringLiteral("5432"), QStringLiteral("Knjige"), QStringLiteral("ana")),
                 std::optional<QString>(QStringLiteral("p:a\\ss")));
        QCOMPARE(store.password(QStringLiteral("localhost"), QString(), QStringLiteral("VRKSys"), QStringLiteral("ana")),
                 std::optional<QString>(QStringLiteral("novo")));
        // An unknown user gives no value at all, which is different from an empty password.
        QCOMPARE(store.password(QStringLiteral("srv:1"), QStringLiteral("5432"), QStringLiteral("Knjige"), QStringLiteral("petar")),
                 std::nullopt);

        // A spec that brings its own password keeps it.
        auto spec = vrk::ado::ConnectionSpec::parse(QStringLiteral("Provider=PG;Host=srv:1;Database=Knjige;User=ana;Password=svoja"));
        QVERIFY(store.applyTo(spec));
        QCOMPARE(spec.password, QStringLiteral("svoja"));
        // With the password cleared the entry for "srv:1" applies; the spec names no port, so it
        // is looked up under 5432.
        spec.password.clear();
        QVERIFY(store.applyTo(spec));
        QCOMPARE(spec.password, QStringLiteral("p:a\\ss"));
    }

    void takingAPasswordThatCannotBeStoredChangesNothing()
    {
        // The credentials file's folder is a file: nothing can be stored.
        SettingsFixture::writeBytes(f->path(QStringLiteral("blokada")), "");
        CredentialStore store(f->path(QStringLiteral("blokada/pgpass")));
        // No text comes back when the password could not be stored; handing out the shortened text
        // would lose the password.
        QCOMPARE(store.takePassword(QStringLiteral("Host=h;Password=x")), std::nullopt);
        QVERIFY(!store.errorString().isEmpty());
        // Without a password there is nothing to store, so the same unusable store returns the
        // text unchanged.
        QCOMPARE(store.takePassword(QStringLiteral("Host=h")), std::optional<QString>(QStringLiteral("Host=h")));
    }
};

VRK_TEST_MAIN(TestCredentials)
#include "tst_credentials.moc"

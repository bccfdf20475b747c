#pragma once
// The books check after every test function: every firm-year the function
// opened through the test database, and the firm-year of the headless
// session (otvoriSesiju) where it is none of the test databases, is read
// after the function (after its cleanup()), or when the function closes it,
// and the function fails when two of its books disagree.  A test whose books differ on purpose says so by
// name, in its own file, with what differs and why:
//
//   VRK_KNJIGE_SE_NE_SLAZU("stornoBezNaloga", "a storno half-posted on purpose: its order is out of balance");
//   VRK_KNJIGE_SE_NE_SLAZU("", "the fixture writes goods lines without their orders");   // the whole class
//
// The check itself is the product's (checks/); test executables that link
// vrk_testbooks install it.  Without it nothing is checked.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class QMetaMethod;

namespace vrk::ado {
class Connection;
}

namespace vrk::testsupport {

// The differences of the firm-year at `spec` (sentences), empty when its
// books agree or the database holds no whole firm-year; read through
// `radna` when given (the session's own connection), else through a
// connection of its own.
using KontrolaKnjiga = QStringList (*)(const QString& spec, ado::Connection* radna);
void postaviKontroluKnjiga(KontrolaKnjiga kontrola);

// The headless session opened a firm-year, and is closing it: the harness
// is told through the session's observer (KontrolaUHarnesu.cpp).
void sesijaOtvorena(ado::Connection& radna, const QString& spec);
void sesijaSeZatvara(ado::Connection& radna, const QString& spec);

// A test database opened, and closed: a database closed inside a test
// function (or its cleanup) is checked before it goes.
void prijaviBazu(const void* kljuc, const QString& spec);
void odjaviBazu(const void* kljuc);

// The harness around every method of a test class (TestMain.h).
void predMetodom(const char* izvor, const QMetaMethod& metoda);
void posleMetode(const char* izvor, const QMetaMethod& metoda, bool imaCleanup);

// Registers an opt-out of the test class of `izvor` (its file): for the
// function named, or the whole class when `funkcija` is empty.
int izuzmiOdKontroleKnjiga(const char* izvor, const char* funkcija, const char* razlog);

// One opt-out: the test class (its file's name), its function (empty: the
// whole class) and the books it expects to differ, and why.
struct IzuzetakKontrole
{
    const char* klasa;
    const char* funkcija;
    const char* razlog;
};
// The ones the harness's first run over the suite found
// (KnjigeKojeSeNeSlazu.cpp).
const std::vector<IzuzetakKontrole>& izuzeciIzPrvogPregleda();

} // namespace vrk::testsupport

#define VRK_KNJIGE_CAT2_(a, b) a##b
#define VRK_KNJIGE_CAT_(a, b) VRK_KNJIGE_CAT2_(a, b)
#define VRK_KNJIGE_SE_NE_SLAZU(funkcija, razlog)                                                        \
    namespace {                                                                                       \
    [[maybe_unused]] const int VRK_KNJIGE_CAT_(vrkKnjigeSeNeSlazu_, __COUNTER__) =                         \
        ::vrk::testsupport::izuzmiOdKontroleKnjiga(__FILE__, funkcija, razlog);                         \
    }

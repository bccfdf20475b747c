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
// That skips the whole check for the function, and hides whatever else
// its books come to differ in.  Where only some rows differ on purpose, say
// which, and every other difference still fails the function:
//
//   VRK_KNJIGA_SE_NE_SLAZE("transferToTheShop", "Lager lista 02/",
//                          "the fixture writes the shop's selling price by SQL, its levelling is not posted");
//   VRK_KNJIGA_SE_NE_SLAZE("", "Knjiga izlaznih računa, ", "the fixture writes VAT-book rows alone");   // the whole class
//
// The row is named as the check's sentence begins ("Lager lista 02/",
// "Zaliha 01 (konto 1320)", "Nalog 000001:", "Knjiga izlaznih računa, opšta
// stopa, 2026-03", "Razlika u ceni objekta 02"): a difference
// whose sentence begins with that text is opted out, nothing else.  A
// function may carry several.  One that no difference of its function (of
// its class, for "") began with, in a run where the check ran after it, is
// told after the run as a warning line ("VRK_KNJIGA_SE_NE_SLAZE ... ne
// pogađa nijednu razliku"): its fault is mended or its fixture made whole,
// and the mark should go.
//
// VRK_KNJIGE_BEZ_IZUZETAKA=1 in the environment sets every opt-out aside
// for the run: the marked functions fail with what their books differ in.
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

// Registers an opt-out of the differences of the test class of `izvor`
// whose sentence begins with `knjiga` (never empty), for the function named
// or the whole class when `funkcija` is empty.
int izuzmiKnjiguOdKontrole(const char* izvor, const char* funkcija, const char* knjiga, const char* razlog);

// After the class's run (TestMain.h): the row opt-outs that no difference
// met, each as a warning line; answers how many.
int prijaviNeiskorisceneIzuzetke();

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

#define VRK_KNJIGA_SE_NE_SLAZE(funkcija, knjiga, razlog)                                                  \
    namespace {                                                                                       \
    static_assert(sizeof(knjiga) > 1, "VRK_KNJIGA_SE_NE_SLAZE names the row: the start of its sentence"); \
    [[maybe_unused]] const int VRK_KNJIGE_CAT_(vrkKnjigaSeNeSlaze_, __COUNTER__) =                         \
        ::vrk::testsupport::izuzmiKnjiguOdKontrole(__FILE__, funkcija, knjiga, razlog);                 \
    }

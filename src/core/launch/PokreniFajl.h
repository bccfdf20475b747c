#pragma once
// The one way the program starts another program or opens a file: a
// program file is started without waiting, with its arguments each as one
// item and never through a shell; any other file, a folder or an address
// ("https:", "mailto:") opens with the desktop's program for it.  A refusal
// is told in a box titled "Poruka o grešci" with the text for its code.

#include <QtCore/QStringList>
#include <functional>

namespace MojModul {

// Window wishes of the callers (the started program's own window decides).
inline constexpr int ProzorNormalan = 1;
inline constexpr int ProzorMaksimalan = 3;

// Result codes as the callers know them: 32 and above is success.
inline constexpr int PokrenutoOk = 33;
inline constexpr int FajlNijePronadjen = 2;
inline constexpr int PogresnaPutanja = 3;
inline constexpr int NeispravanProgram = 11;
inline constexpr int NemaPridruzeneAplikacije = 31;

// fajl: the program, document or address; folder: where the program
// starts (empty: the program's own folder); prozor: ProzorNormalan or
// ProzorMaksimalan; parametri: the program's arguments.
int PokreniFajl(const QString& fajl, const QString& folder, int prozor, const QStringList& parametri = {});
// The same for a program whose answer matters: `odgovor` gets its exit code
// and what it wrote once it ends (the program is not waited for).
int PokreniFajl(const QString& fajl, const QString& folder, int prozor, const QStringList& parametri,
                std::function<void(int kod, const QString& tekst)> odgovor);

// A file the program has just written (an export): its name is shown
// first, then it is opened with the desktop's program for its type; a
// system with none says so after the name.  The result as PokreniFajl's.
int OtvoriIzvezeniFajl(const QString& fajl);

// The text the box shows for a code below 32 (empty for codes it does not know).
QString PorukaZaKod(int kod);

} // namespace MojModul

/*
 * Routes box requests to the installed service, or to a built-in Qt one when none is installed. A
 * separate check combines the count of open transactions with a stack trace to report a box shown
 * while one is open. Guard objects raise a counter that silences the check while they live. The
 * installed pointer and the counter are shared by the whole process.
 */
#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/QtMessageService.h"
#include "platform/dialogs/PorukaUTransakciji.h"
#include "platform/ado/OpenTransactions.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>

namespace vrk {

namespace {
MessageService* g_installed = nullptr;
}

MessageService& MessageService::instance()
{
    static QtMessageService qtService;
    return g_installed ? *g_installed : qtService;
}

void MessageService::install(MessageService* service)
{
    // Only the pointer is kept, so the service must stay alive until another call replaces it.
    g_installed = service;
}

namespace {

// "lib(mangled+0x1f) [0x..]" as the demangled function name, where it has one.
QString frameName(const char* symbol)
{
    const QByteArray s(symbol);
    const qsizetype open = s.indexOf('(');
    const qsizetype plus = s.indexOf('+', open);
    // In "lib(main+0x1f)" open is 3 and plus is 8, which leaves 4 characters of name; "lib(+0x1f)"
    // has no name and is returned whole.
    if (open < 0 || plus <= open + 1)
        return QString::fromLocal8Bit(s);
    const QByteArray mangled = s.mid(open + 1, plus - open - 1);
    int status = 0;
    char* name = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
    const QString out = status == 0 && name ? QString::fromLocal8Bit(name) : QString::fromLocal8Bit(mangled);
    std::free(name);
    return out;
}

} // namespace

namespace {
int g_userQuestions = 0;
}

PitanjeOKorisnikovojTransakciji::PitanjeOKorisnikovojTransakciji()
{
    // A count, not a flag, so that guards can nest: the check resumes when the last one is gone.
    ++g_userQuestions;
}

PitanjeOKorisnikovojTransakciji::~PitanjeOKorisnikovojTransakciji()
{
    --g_userQuestions;
}

QString boxInsideTransaction(const QString& box)
{
    const int open = ado::openTransactionCount();
    if (open == 0 || g_userQuestions > 0)
        return QString();
    void* frames[24];
    const int n = backtrace(frames, 24);
    char** symbols = backtrace_symbols(frames, n);
    QStringList callers;
    // The first frames are this function and the service.
    for (int i = 1; symbols && i < n && callers.size() < 12; ++i) {
        const QString f = frameName(symbols[i]);
        if (!f.contains(QLatin1String("boxInsideTransaction")) && !f.contains(QLatin1String("MessageService::")))
            callers << f;
    }
    // The strings lie in the same allocated block as the array, so they are not freed one by one.
    std::free(symbols);
    return QStringLiteral("Box \"%1\" shown while %2 transaction(s) are open; called from:\n  %3")
        .arg(box.left(120))
        .arg(open)
        .arg(callers.join(QStringLiteral("\n  ")));
}

int showMessage(const QString& text, int style, const QString& title, const QString& captions)
{
    return MessageService::instance().message({text, style, title, captions});
}

} // namespace vrk

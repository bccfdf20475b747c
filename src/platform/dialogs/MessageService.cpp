#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/QtMessageService.h"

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
    g_installed = service;
}

int showMessage(const QString& text, int style, const QString& title, const QString& captions)
{
    return MessageService::instance().message({text, style, title, captions});
}

} // namespace vrk

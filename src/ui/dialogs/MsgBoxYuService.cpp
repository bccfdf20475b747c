#include "ui/dialogs/MsgBoxYuService.h"
#include "ui/dialogs/MsgBoxYu.h"

int MsgBoxYuService::message(const vrk::MessageRequest& request)
{
    MsgBoxYu box;
    return box.Prikaz(request.text, request.style, request.title, request.captions);
}

bool MsgBoxYuService::inputText(const QString& prompt, const QString& title, QString& value)
{
    // A box that offers a proposal ("0" for all groups, the last number)
    // takes it by Enter as it stands, as every box with a proposal does;
    // only an empty box waits for something to be typed.
    MsgBoxYu box;
    value = box.Unos(prompt, title, value, !value.isEmpty());
    return box.answer() == vrk::MsgOk;
}

bool MsgBoxYuService::inputTextWithProposal(const QString& prompt, const QString& title, QString& value)
{
    MsgBoxYu box;
    value = box.Unos(prompt, title, value, true);
    return box.answer() == vrk::MsgOk;
}

void MsgBoxYuService::installForProgram()
{
    static MsgBoxYuService service;
    vrk::MessageService::install(&service);
}

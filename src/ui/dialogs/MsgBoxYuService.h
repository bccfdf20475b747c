#pragma once
// The message service of the program: every question and message shows in
// a new MsgBoxYu; file dialogs are the platform's.  The program installs it
// once at start (MsgBoxYuService::installForProgram()).

#include "platform/dialogs/QtMessageService.h"

class MsgBoxYuService : public vrk::QtMessageService
{
public:
    int message(const vrk::MessageRequest& request) override;
    bool inputText(const QString& prompt, const QString& title, QString& value) override;
    bool inputTextWithProposal(const QString& prompt, const QString& title, QString& value) override;

    // Installs one program-wide instance as the message service.
    static void installForProgram();
};

#pragma once
// Answers message boxes from a queue and records every box shown, so tests
// never meet a real modal dialog.  Installs itself for its lifetime; when it
// goes, the newest scripted service still alive takes over, whatever order
// the services are destroyed in.

#include "platform/dialogs/MessageService.h"

#include <QtCore/QList>
#include <QtCore/QQueue>
#include <QtCore/QStringList>

namespace vrk::test {

class ScriptedMessageService : public MessageService
{
public:
    ScriptedMessageService();
    ~ScriptedMessageService() override;

    // Queues the answer of the next box (MsgYes, MsgNo ...).  With nothing
    // queued a box answers with its first button (MsgOk for OK boxes).
    void answer(int code) { m_answers.enqueue(code); }
    void answerText(const QString& text, bool ok = true) { m_texts.enqueue({text, ok}); }
    void answerFile(const QString& path) { m_files.enqueue(path); }

    const QList<MessageRequest>& shown() const { return m_shown; }
    QStringList texts() const;
    QStringList titles() const;
    MessageRequest last() const { return m_shown.isEmpty() ? MessageRequest{} : m_shown.last(); }
    // The text each input box offered before it was answered, in order.
    const QStringList& inputDefaults() const { return m_defaults; }
    void clear()
    {
        m_shown.clear();
        m_defaults.clear();
        m_fileRequests.clear();
    }

    int message(const MessageRequest& request) override;
    bool inputText(const QString& prompt, const QString& title, QString& value) override;
    QString fileName(const QString& caption, const QString& folder, const QString& filter,
                     bool forSaving, int selectedFilter = 0) override;
    // What each file dialog was opened with, in order.
    struct FileRequest
    {
        QString caption, folder, filter;
        int selectedFilter = 0;
    };
    const QList<FileRequest>& fileRequests() const { return m_fileRequests; }

private:
    QQueue<int> m_answers;
    QQueue<QPair<QString, bool>> m_texts;
    QQueue<QString> m_files;
    QList<MessageRequest> m_shown;
    QList<FileRequest> m_fileRequests;
    QStringList m_defaults;
};

} // namespace vrk::test

#include "testsupport/ScriptedMessageService.h"
#include "platform/dialogs/QtMessageService.h"

namespace vrk::test {

ScriptedMessageService::ScriptedMessageService()
{
    MessageService::install(this);
}

ScriptedMessageService::~ScriptedMessageService()
{
    // A fixture replaced by assignment builds its successor first: leave the
    // successor's script in force, or a later box would reach a real dialog.
    if (&MessageService::instance() == this)
        MessageService::install(nullptr);
}

QStringList ScriptedMessageService::texts() const
{
    QStringList out;
    for (const auto& r : m_shown) out << r.text;
    return out;
}

QStringList ScriptedMessageService::titles() const
{
    QStringList out;
    for (const auto& r : m_shown) out << r.title;
    return out;
}

int ScriptedMessageService::message(const MessageRequest& request)
{
    m_shown << request;
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    return QtMessageService::standardAnswers(request.style).first();
}

bool ScriptedMessageService::inputText(const QString& prompt, const QString& title, QString& value)
{
    m_shown << MessageRequest{prompt, 0, title, QString()};
    if (m_texts.isEmpty())
        return false;
    const auto t = m_texts.dequeue();
    if (t.second)
        value = t.first;
    return t.second;
}

QString ScriptedMessageService::fileName(const QString& caption, const QString&, const QString&, bool)
{
    m_shown << MessageRequest{caption, 0, caption, QString()};
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

} // namespace vrk::test

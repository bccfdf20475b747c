#include "testsupport/ScriptedMessageService.h"
#include "platform/dialogs/QtMessageService.h"
#include "platform/dialogs/PorukaUTransakciji.h"

#include <QtTest/QTest>

namespace vrk::test {

namespace {
// Every scripted service alive, newest last.  A fixture made in init() can
// outlive a skipped row (the test framework skips cleanup() then) and be
// destroyed after the next row's fixture was made; it must not uninstall
// that newer service, or the next box would be a real modal dialog.
QList<ScriptedMessageService*>& alive()
{
    static QList<ScriptedMessageService*> services;
    return services;
}

// Whether a box inside an open transaction fails the test: it does, unless
// VRK_BOX_IN_TRANSACTION=warn in the environment turns it into a warning
// (read at every box, so a test may set it for itself).
bool strogo()
{
    return qEnvironmentVariable("VRK_BOX_IN_TRANSACTION") != QLatin1String("warn");
}

// A box inside an open transaction is named with its callers in the test's
// output; under the strict check it fails the running test, which goes on
// with the scripted answer.
void checkNoTransaction(const QString& box)
{
    const QString why = boxInsideTransaction(box);
    if (why.isEmpty())
        return;
    if (strogo() && QTest::currentTestFunction())
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    else
        qWarning("%s", qPrintable(why));
}
} // namespace

ScriptedMessageService::ScriptedMessageService()
{
    alive().append(this);
    MessageService::install(this);
}

ScriptedMessageService::~ScriptedMessageService()
{
    alive().removeOne(this);
    MessageService::install(alive().isEmpty() ? nullptr : alive().constLast());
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
    checkNoTransaction(request.text);
    m_shown << request;
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    return QtMessageService::standardAnswers(request.style).first();
}

bool ScriptedMessageService::inputText(const QString& prompt, const QString& title, QString& value)
{
    checkNoTransaction(prompt);
    m_shown << MessageRequest{prompt, 0, title, QString()};
    m_defaults << value;
    if (m_texts.isEmpty())
        return false;
    const auto t = m_texts.dequeue();
    if (t.second)
        value = t.first;
    return t.second;
}

QString ScriptedMessageService::fileName(const QString& caption, const QString& folder, const QString& filter, bool,
                                        int selectedFilter)
{
    checkNoTransaction(caption);
    m_fileRequests << FileRequest{caption, folder, filter, selectedFilter};
    m_shown << MessageRequest{caption, 0, caption, QString()};
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

} // namespace vrk::test

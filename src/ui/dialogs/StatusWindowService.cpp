#include "ui/dialogs/StatusWindowService.h"
#include "db/StatusWindow.h"
#include "ui/dialogs/frmStatus.h"

#include <QtCore/QPointer>

namespace vrk::ui {

namespace {

class FormStatusWindow : public db::StatusWindow
{
public:
    ~FormStatusWindow() override
    {
        // A window the user has not closed yet stays on screen until he does.
        if (m_form && !m_form->isVisible())
            delete m_form;
    }
    void addLine(const QString& text) override { form()->setText(text); }
    void close() override
    {
        if (m_form)
            m_form->close();
    }
    void showModal() override { form()->PrikaziModalno(); }

private:
    // A form the user closed is gone; the next line opens a new one.
    frmStatus* form()
    {
        if (!m_form) {
            m_form = new frmStatus;
            m_form->setAttribute(Qt::WA_DeleteOnClose);
        }
        return m_form;
    }
    QPointer<frmStatus> m_form;
};

} // namespace

void installStatusWindowService()
{
    db::installStatusWindowFactory([] { return std::make_unique<FormStatusWindow>(); });
}

} // namespace vrk::ui

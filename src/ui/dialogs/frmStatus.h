#pragma once
// The status window of a batch run ("Status serijske obrade"): each text
// set becomes a new line at the end of its list, and the window repaints
// at once so the user follows the work (and may press Esc to close it).

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <memory>

class QEventLoop;

namespace vrk {
class ArrayModel;
class DataGrid;
}

class frmStatus : public QWidget
{
    Q_OBJECT
public:
    explicit frmStatus(QWidget* parent = nullptr);
    ~frmStatus() override;

    // Captions the window, shows it without blocking and lets it paint.
    void Prikaz(const QString& title);
    // Appends a line (shows the window when hidden).  Never fails loudly.
    void setText(const QString& text);
    // Shows the window modally and returns once the user has closed it, so
    // that lines telling of a failure are read before the work goes on.
    void PrikaziModalno();

    vrk::DataGrid* grid() const { return m_grid; }
    // The lines of the list, the last one empty.
    QStringList redovi() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ucitaj();

    vrk::DataGrid* m_grid = nullptr;
    std::unique_ptr<vrk::ArrayModel> m_array;
    QPointer<QEventLoop> m_modal;
};

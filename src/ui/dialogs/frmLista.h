#pragma once
// The pick list: a small modal list next to the control the user works in,
// over a clone of the caller's recordset.  Typing into the search box jumps
// to the first row whose search field begins with (or, for numbers, equals)
// the text; the chosen row's value of one field is left in sIzbor and the
// caller's recordset stands on the chosen row.

#include <QtCore/QVariant>
#include <QtWidgets/QDialog>
#include <memory>

class QLabel;
class QLineEdit;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

class frmLista : public QDialog
{
    Q_OBJECT
public:
    explicit frmLista(QWidget* parent = nullptr);
    ~frmLista() override;

    // Shows the list modally over rs; sPolje names the field whose value is
    // returned in sIzbor.
    void Prikaz(vrk::ado::Recordset* rs, const QString& sPolje, const QString& title);
    QVariant sIzbor;

    // The steps of Prikaz before and after the modal show.
    bool pripremi(vrk::ado::Recordset* rs, const QString& sPolje, const QString& title);
    void zavrsi();
    // The field the search box searches (changed by a click on a heading).
    QString poljePretrage() const { return m_searchField; }
    vrk::DataGrid* lista() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void postavi();
    void trazi(const QString& text);
    void tekuciIzbor();
    void klikNaslova(int column);

    QLineEdit* m_search = nullptr;
    QLabel* m_title = nullptr;
    vrk::DataGrid* m_grid = nullptr;
    vrk::ado::Recordset* m_caller = nullptr;
    std::unique_ptr<vrk::ado::Recordset> m_rs;
    std::unique_ptr<vrk::ado::RecordsetModel> m_model;
    QString m_resultField;
    QString m_searchField;
};

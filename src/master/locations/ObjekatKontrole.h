#pragma once
// The two controls of a location picker, kept in step for an Objekat: the
// combo box lists "code name" entries of the object's type, the code box
// takes the code.  Typing selects the matching entry, a pick by the user
// writes the code into the box (or, for a box bound to a column, into the
// row being edited), and leaving the box with a code that is not listed is
// refused with a word in the status bar.

#include "master/locations/Objekat.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace vrk::master {

class ObjekatKontrole : public QObject, public ListaObjekata
{
    Q_OBJECT
public:
    ObjekatKontrole();
    ~ObjekatKontrole() override;

    void veziListu(QComboBox* cbo);
    void veziPolje(QLineEdit* txt);
    QComboBox* cboObjekat() const { return m_cbo; }
    QLineEdit* txtObjekat() const { return m_txt; }

    // ListaObjekata
    bool imaListu() const override;
    int brojStavki() const override;
    void napuni(ado::Recordset& rs) override;
    void isprazni() override;
    void izaberi(int indeks) override;

    // The status-bar word for a code that is not listed.
    static QString porukaNeispravna();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void izabrano(int indeks);
    void promenjeno(const QString& tekst);
    // The entry of the code in the box; -1 when none.
    int stavkaZa(const QString& tekst) const;
    bool mozeNapustiti();

    QPointer<QComboBox> m_cbo;
    QPointer<QLineEdit> m_txt;
    // The filtered box as the plain object it is, forgotten when it goes: a
    // box being destroyed still passes its last events through the filter
    // when it is no longer a line edit, and casting it then is undefined.
    QObject* m_polje = nullptr;
    bool m_vracen = false;
};

} // namespace vrk::master

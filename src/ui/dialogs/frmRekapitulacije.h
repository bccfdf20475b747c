#pragma once
// The recapitulation list ("Rekapitulacija"): lines of description, amount
// and account that a caller adds one by one and then shows modally.

#include "platform/core/Money.h"

#include <QtWidgets/QDialog>
#include <memory>

namespace vrk {
class ArrayModel;
class DataGrid;
}

class frmRekapitulacije : public QDialog
{
    Q_OBJECT
public:
    explicit frmRekapitulacije(QWidget* parent = nullptr);
    ~frmRekapitulacije() override;

    void DodajVrednosti(const QString& opis, vrk::Money iznos, const QString& konto);
    // Shows the list modally until "Ok" or closing.
    void Prikaz();
    // Binds the list to its grid (the first step of Prikaz).
    void povezi();

    vrk::DataGrid* grid() const { return m_grid; }

private:
    vrk::DataGrid* m_grid = nullptr;
    std::unique_ptr<vrk::ArrayModel> m_array;
};

#pragma once
// Entry of one row of the goods groups: frmRobneGrupeUnos ("Unos Robnih
// Grupa") for the groups without brands, frmPodgrupeUnos ("Unos podgrupa")
// for a subgroup under a brand and a group, its code built from the three
// parts.  A refused row is reported and the dialog stays open.

#include <QtWidgets/QDialog>

class QLineEdit;
class QPushButton;
class QFormLayout;

namespace vrk::master {

class frmRobneGrupeUnos : public QDialog
{
    Q_OBJECT
public:
    explicit frmRobneGrupeUnos(QWidget* parent = nullptr);
    // pGrupa given: the group box shows it locked; the code starts with it.
    void Prikaz(const QString& pGrupa, bool modalno = true);
    void Upis();

private:
    QLineEdit* m_txtGrupa = nullptr;
    QLineEdit* m_txtPodgrupa = nullptr;
    QLineEdit* m_txtNaziv = nullptr;
};

class frmPodgrupeUnos : public QDialog
{
    Q_OBJECT
public:
    explicit frmPodgrupeUnos(QWidget* parent = nullptr);
    void Prikaz(const QString& pBrend, const QString& pGrupa, bool modalno = true);
    void Upis();

private:
    void sastaviSifru();

    QLineEdit* m_txtBrend = nullptr;
    QLineEdit* m_txtGrupa = nullptr;
    QLineEdit* m_txtPodgr = nullptr;
    QLineEdit* m_txtPodgrupa = nullptr;
    QLineEdit* m_txtNaziv = nullptr;
};

} // namespace vrk::master

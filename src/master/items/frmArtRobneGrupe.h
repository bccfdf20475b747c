#pragma once
// The explorers of the goods groups: a tree of groups on the left, the rows
// filed under the clicked node on the right and the items of the clicked row
// below.  frmArtRobneGrupe serves the groups without brands (working years
// from 2013), frmArtPodgrupe the brands with their groups (earlier years).
// Both hand the chosen subgroup's code back to the caller.

#include "master/items/PodgrupeStablo.h"

#include <QtWidgets/QDialog>

class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace vrk::master {

class PodgrupeExplorer : public QDialog
{
    Q_OBJECT
public:
    // Builds the tree and shows the window modally; afterwards the code of
    // the row selected in the subgroup list goes into sPodgrupa, which keeps
    // its value when none is selected.
    void Prikaz(QString* sPodgrupa = nullptr);
    // The load without showing: the tree, node 1 chosen.
    void Ucitaj();
    // The selected row's code into sPodgrupa; false when none is selected.
    bool Izabrano(QString& sPodgrupa) const;

    // Lays the panes out around the splitter at x twips, kept 1500 twips
    // from either edge.
    void SizeControls(int x);
    // The end of a drag of the splitter to x twips: the bar stops 2000
    // twips from either edge.
    void PomeriSplitter(int x);
    // The splitter's position in twips.
    int polozajSplitera() const;

    // Busy pointer: a counter, never below 0.
    void PostaviZauzet(bool ukljuci);
    int zauzet() const { return m_zauzet; }

protected:
    explicit PodgrupeExplorer(bool noveGrupe, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;

    virtual void UnosPodgrupe() = 0;
    QString kljucIzabranog() const;

private:
    void napraviKontrole();
    void IzaberiCvor(QTreeWidgetItem* cvor);
    void PrikaziArtikle(QTreeWidgetItem* red);
    QString punaPutanja(QTreeWidgetItem* cvor) const;

    bool m_nove;
    int m_zauzet = 0;
    QList<RedPodgrupe> m_redovi;
    QTreeWidget* m_tree = nullptr;
    QTreeWidget* m_lista = nullptr;
    QTreeWidget* m_artikli = nullptr;
    QLabel* m_lblPath = nullptr;
    QStatusBar* m_status = nullptr;
    QSplitter* m_splitter = nullptr;
    QMenu* m_meni = nullptr;
};

// From 2013: groups and their three-character subgroups.
class frmArtRobneGrupe : public PodgrupeExplorer
{
    Q_OBJECT
public:
    explicit frmArtRobneGrupe(QWidget* parent = nullptr);

protected:
    void UnosPodgrupe() override;
};

// Before 2013: brands, their groups and subgroups.
class frmArtPodgrupe : public PodgrupeExplorer
{
    Q_OBJECT
public:
    explicit frmArtPodgrupe(QWidget* parent = nullptr);

protected:
    void UnosPodgrupe() override;
};

// The menu item "Podgrupe artikala" and the item form: the explorer of the
// working year, the code chosen (or the one passed) back.
QString PrikaziPodgrupe(const QString& sPodgrupa = QString());

} // namespace vrk::master

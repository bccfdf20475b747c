#pragma once
// The goods groups of the table Podgrupe as the two explorers read them, and
// the entry of a new row.  Two layouts share the table: before 2013 brands,
// groups within a brand and subgroups (the length of the code places a row);
// from 2013 groups of two characters (Grupa equal to Podgrupa) with their
// subgroups under them.  No widgets: the explorer windows draw these nodes
// and rows.

#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::master {

// A node of the tree.  roditelj is the parent's key, empty for a root.
struct CvorPodgrupe
{
    QString kljuc;
    QString tekst;
    QString roditelj;
    QString slika;          // image key: "explorer" for a root, else "fldrClosed"
    QString slikaIzabrana;  // "fldrOpen" for a child node
};

// A row of Podgrupe as the subgroup list shows it.
struct RedPodgrupe
{
    QString brend;
    QString grupa;
    QString podgrupa;
    QString naziv;
};

// An item of a subgroup.
struct RedArtiklaPodgrupe
{
    QString artikal;
    QString naziv;
    double pakovanje = 0;
};

namespace PodgrupeStablo {

// The working year from which the goods groups without brands serve.
bool NoveGrupe(const QString& godina);

// Brands with their groups (before 2013).  Brand keys are the code padded to
// three characters and "\"; group keys the brand key, the code and "\".
// False with the reason when the table cannot be read (the nodes built so
// far stay).
bool CvoroviBrendova(ado::Connection& con, QList<CvorPodgrupe>& cvorovi, QString* why = nullptr);
// All subgroup rows (codes of six characters and more), by code.
bool RedoviBrendova(ado::Connection& con, QList<RedPodgrupe>& redovi, QString* why = nullptr);
// The rows filed under a node of the brand tree.
QList<RedPodgrupe> FiltrirajBrendove(const QList<RedPodgrupe>& redovi, const QString& kljuc);

// Groups with their three-character subgroups (from 2013).  Group keys are
// the code and "\", subgroup keys the group code, "\", the code and "\".
bool CvoroviGrupa(ado::Connection& con, QList<CvorPodgrupe>& cvorovi, QString* why = nullptr);
// All rows with codes longer than two characters, by group and code.
bool RedoviGrupa(ado::Connection& con, QList<RedPodgrupe>& redovi, QString* why = nullptr);
// The rows filed under a node of the group tree: a group node lists the rows
// of its group, a subgroup node those whose Grupa is the subgroup's code.
QList<RedPodgrupe> FiltrirajGrupe(const QList<RedPodgrupe>& redovi, const QString& kljuc);

// The items whose Podgrupa is the code.
bool ArtikliPodgrupe(ado::Connection& con, const QString& podgrupa, QList<RedArtiklaPodgrupe>& artikli,
                     QString* why = nullptr);

// The brand code of a brand-tree key, and the group code of a group node
// (empty for a brand node).
QString BrendKljuca(const QString& kljuc);
QString GrupaKljuca(const QString& kljuc);

// Writes one row; a refusal (a code that exists, a missing brand the table
// requires) is reported under "UnosPodgrupa", shown and not logged, with the
// connection's errors.  An empty brand writes no Brend.
bool UpisiPodgrupu(ado::Connection& con, const QString& brend, const QString& grupa, const QString& podgrupa,
                   const QString& naziv);

} // namespace PodgrupeStablo

} // namespace vrk::master

#pragma once
// The statement shown in the statement window, as every reader fills it and
// the posting reads it: the header (one row), the working table of its lines
// that the grid edits by column position, the lines as a recordset for the
// posting dialog, and per line the account a learned rule gave it and
// whether its counter-party account is a bank's collective account.  The
// record also answers the questions the window asks of a line: its colour,
// the counts of the status line, collective or not.  No widgets.
#include "banking/engine/PravilaEBanke.h"
#include "banking/engine/RacuniPartnera.h"
#include "banking/engine/ZbirniRacuni.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

namespace vrk {
class ArrayModel;
}
namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::banking {

class IzvodEBanke
{
public:
    // Columns of StavkeIzvoda, bound by position.
    enum Kolona {
        kKonto = 0, kPartner, kNaziv, kZiroRacun, kUplata, kIsplata, kDokument, kOpis, kDatum, kSifPl, kPozivZ,
        kIzvod, kBrojKolona
    };
    // Colour of a line in the grid.
    enum Boja { Zelena, Plava, Crvena };

    explicit IzvodEBanke(ado::Connection& con);
    ~IzvodEBanke();

    // The header and the lines' recordset made new and empty, the giro
    // dictionaries dropped; the line table and lists stay until
    // NapraviStavke.
    void PripremiIzvod();
    // The line table with n empty rows of 12 columns, both lists sized to n
    // and the counters at 0, so nothing of an earlier statement carries over.
    void NapraviStavke(int n);
    // The header row; Konto is the statement's own account as the window
    // shows it.
    void DodajZaglavlje(const QString& banka, const QString& konto, const QString& ziroRacun, const QString& naziv,
                        qint32 izvod, const QDate& datum, const Money& prStanje, const Money& prometUplata,
                        const Money& prometIsplata, const Money& stanje, qint32 brUplata, qint32 brIsplata);
    // One line: its cells set in the table and its row added to rsStavke.
    void PostaviStavku(int red, const QString& konto, const QString& partner, const QString& naziv,
                       const QString& ziroRacun, const Money& uplata, const Money& isplata, const QString& dokument,
                       const QString& opis, const QVariant& datum, const QString& sifPl, const QString& pozivZ,
                       qint32 izvod);
    // rsStavke emptied and made again from the table, in line order, so
    // the posting takes the user's corrections; an empty account is "0000".
    bool ObnoviStavke();

    ado::Recordset* rsIzvod0() const { return m_rsIzvod0.get(); }
    ado::Recordset* rsStavke() const { return m_rsStavke.get(); }
    // Null until a statement is read.
    ArrayModel* StavkeIzvoda() const { return m_stavke.get(); }
    bool imaIzvod() const;
    int brojStavki() const;
    QString tekst(int red, int kolona) const;
    void postavi(int red, int kolona, const QVariant& v);

    QStringList NaucenKonto;
    // Where a line's learned account came from, shown as the line's tip.
    QStringList IzvorKonta;
    QList<bool> ZbirniRed;
    int BrojNaucenih = 0;
    int BrojDrugihFirmi = 0;

    static bool JeZiroRacun(const QString& tekst);
    bool JeNaucenKonto(int red, const QString& konto) const;
    bool JeZbirniRed(int red) const;
    bool JeZbirnaStavka(int red);
    bool JeUplata(int red) const;

    Boja BojaReda(int red) const;
    // The status line's counts: lines without an account, learned lines.
    struct Brojevi
    {
        int bezKonta = 0;
        int naucenih = 0;
    };
    Brojevi Prebroji() const;
    QString TekstPravila(int naucenih) const;
    static QString TekstBezKonta(int bezKonta);

    // Collective accounts, the pass after every read.
    void ObradiZbirneRacune();
    void PrimijeniPravilo(int red);
    void PonoviUparivanje(int red);
    // The popup item for a line: caption, enabled, checked.
    struct StavkaMenija
    {
        QString natpis;
        bool omogucen = false;
        bool oznacen = false;
    };
    StavkaMenija MeniZbirnog(int red);
    // The popup command: marks the line's account collective (or never
    // collective when it was checked) and re-matches its lines.
    bool PromijeniZbirni(int red, bool bioOznacen);

    // The lines as the learning steps want them.
    QList<StavkaIzvoda> ZaUcenje();

    RacuniPartnera& racuni() { return m_racuni; }
    PravilaEBanke& pravila() { return m_pravila; }
    ZbirniRacuni& zbirni() { return m_zbirni; }

private:
    void rasiListe();
    ado::Connection& m_con;
    std::unique_ptr<ado::Recordset> m_rsIzvod0;
    std::unique_ptr<ado::Recordset> m_rsStavke;
    std::unique_ptr<ArrayModel> m_stavke;
    RacuniPartnera m_racuni;
    PravilaEBanke m_pravila;
    ZbirniRacuni m_zbirni;
};

} // namespace vrk::banking

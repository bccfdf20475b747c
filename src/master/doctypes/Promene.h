#pragma once
// One document type of table VrstePromena as documents and posting engines
// use it: setPromena loads a goods type (100 and above), setPromenaFin a
// journal type (below 100), and the values below describe it: name, number
// prefix and length, stock effect, the books it goes to, its report.  Each
// load reads the table anew; the object keeps no connection or rows between
// calls and may be kept and reloaded.  setVrstaNaloga also proposes the
// number of the journal order the document goes into (BrojNaloga): a day
// number, or the next number of a counter for the journal types the
// settings name.
//
// A goods load brings an older table up to date and inserts the built-in
// types it knows when they are missing (VrstePromenaNadogradnje.h).

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

namespace vrk::ado {
class Connection;
}

namespace vrk::master {

class Promene
{
public:
    // Reads the counter types (section "Finansijsko", key "NaloziBrojac";
    // "XX", written back, when empty).  con: nullptr for the working
    // connection of the run, looked up on every call.
    explicit Promene(ado::Connection* con = nullptr);

    bool Ulaz() const { return m_ulaz; }
    void setUlaz(bool v) { m_ulaz = v; }
    bool Definisana() const { return m_definisana; }
    void setDefinisana(bool v) { m_definisana = v; }
    bool PromenaOK() const { return m_promenaOk; }
    void setPromenaOK(bool v) { m_promenaOk = v; }

    // Opens the list form of the journal types (bpFin) or of the goods
    // types, after bringing the table up to date; returns when it closes.
    void Prikaz(bool bpFin);

    void setTip(qint32 v) { m_tip = v; }
    qint32 Tip() const { return m_tip; }
    qint32 Zalihe() const { return m_zalihe; }
    void setInterni(bool v) { m_interni = v; }
    bool Interni() const { return m_interni; }
    void setKnjigaTK(bool v) { m_knjigaTk = v; }
    bool KnjigaTK() const { return m_knjigaTk; }
    void setOsnovnaPromena(qint32 v) { m_osnovnaPromena = v; }
    qint32 OsnovnaPromena() const { return m_osnovnaPromena; }
    void setKFinansijsko(bool v) { m_kFinansijsko = v; }
    bool KFinansijsko() const { return m_kFinansijsko; }
    void setKnjigaPDV(bool v) { m_knjigaPdv = v; }
    bool Brojac() const { return m_brojac; }
    void setBrojac(bool v) { m_brojac = v; }
    bool KnjigaPDV() const { return m_knjigaPdv; }
    void setDatumNaloga(const QDate& d) { m_datumNaloga = d; }
    QDate DatumNaloga() const { return m_datumNaloga; }

    // Fills a combo box with the types of the group Tip (code / 10 when Tip
    // is 0: twenty codes from Tip*10), selecting the loaded code.
    void PuniListuVP(QWidget* cboLista);

    // Stores the journal type and computes BrojNaloga.  False when the
    // ledger could not be read: BrojNaloga then keeps its value.
    bool setVrstaNaloga(qint16 v);
    qint16 VrstaNaloga() const { return m_vrstaNaloga; }

    // Loads a goods type.
    void setPromena(qint32 v);
    qint32 Promena() const { return m_promena; }
    // Loads a journal type.
    void setPromenaFin(qint32 v);
    qint32 PromenaFin() const { return m_promenaFin; }

    void setBrojNaloga(const QString& v) { m_brojNaloga = v; }
    QString BrojNaloga() const { return m_brojNaloga; }
    qint16 duzina() const { return m_duzina; }
    void setDuzina(qint16 v) { m_duzina = v; }
    void setPrefiks(const QString& v) { m_prefiks = v; }
    QString Prefiks() const { return m_prefiks; }
    void setIzvestaj(const QString& v) { m_izvestaj = v; }
    QString Izvestaj() const { return m_izvestaj; }
    void setDokument(const QString& v) { m_dokument = v; }
    QString Dokument() const { return m_dokument; }
    void setNaziv(const QString& v) { m_naziv = v; }
    QString Naziv() const { return m_naziv; }

    // The counter types as read at creation.
    QString listaBrojaca() const { return m_naloziBrojac; }
    // The journal type counts its orders (NaloziBrojac names it, or Tip29).
    bool jeBrojac(qint16 vrsta) const;

    // The journal date before any is set: day zero of the old date system,
    // which gives the day part "1230".
    static QDate nultiDatum() { return QDate(1899, 12, 30); }

    // What a form that cannot open says of a type the table lacks.
    static QString porukaNemaVrste(qint32 promena)
    {
        return QStringLiteral("Vrsta promene %1 ne postoji u šifarniku vrsta promena.").arg(promena);
    }

private:
    enum class Ishod { Gotovo, Prekinuto, VezaPrekinuta };
    ado::Connection* konekcija() const;
    Ishod ucitajRobnu(ado::Connection& con);
    void nemaRobne();
    bool obnoviVezu();

    ado::Connection* m_con = nullptr;
    QString m_naloziBrojac;
    qint32 m_promena = 0;
    qint32 m_promenaFin = 0;
    qint32 m_tip = 0;
    QString m_naziv;
    QString m_prefiks;
    qint16 m_duzina = 0;
    qint16 m_vrstaNaloga = 0;
    bool m_knjigaTk = false;
    bool m_kFinansijsko = false;
    bool m_knjigaPdv = false;
    bool m_interni = false;
    qint32 m_osnovnaPromena = 0;
    qint32 m_zalihe = 0;
    QString m_izvestaj;
    bool m_brojac = false;
    bool m_ulaz = false;
    bool m_promenaOk = false;
    bool m_definisana = false;
    QDate m_datumNaloga = nultiDatum();
    QString m_dokument;
    QString m_brojNaloga;
};

} // namespace vrk::master

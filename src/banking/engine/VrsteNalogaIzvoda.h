#pragma once
// The journal type each giro account of the firm posts its statements
// under.  The order number of a statement is the type's prefix and the
// statement number, so two accounts on one type (or two types with one
// prefix) would share order numbers and one posting would wipe the other's
// lines: the binding of an account to a type (VrstePromena.ZiroRacun in the
// books), the type remembered per firm and account (EBankaRacuni in the
// system database) and the checks before a statement is posted keep them
// apart.  No widgets: the one question goes through the message service.

#include <QtCore/QString>

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::banking {

class VrsteNalogaIzvoda
{
public:
    // con: the working connection; the system database is reached through
    // DajSisBazu.
    explicit VrsteNalogaIzvoda(ado::Connection& con);

    // The own account of the statement being worked on (the header's
    // ZiroRacun): the firm key of a firm without a tax number.
    void setRacunIzvoda(const QString& racun) { m_racunIzvoda = racun; }

    // Run once when the statement window opens, before anything else here.
    void ProvjeriTabeluRacuna();
    bool ProvjeriKolonuZiroRacun();
    bool tabelaSpremna() const { return m_tabelaSpremna; }
    bool kolonaPostoji() const { return m_kolonaPostoji; }

    static QString NormalizujRacun(const QString& tekst);
    static QString PrikazRacuna(const QString& racun);

    // The type's prefix (trimmed) and order-number length (0 or none: 6);
    // false when the type cannot be read.
    bool OznakaIDuzinaVrste(int promena, QString& prefiks, int& duzina);
    static QString BrojNalogaZaIzvod(const QString& prefiks, int duzina, qint64 brojIzvoda);
    // The type 1..99 other than `preskoci` bound to the account, or 0.
    int VrstaVezanaZaRacun(const QString& racun, int preskoci);
    // The account bound to the type (normal form), or empty.
    QString RacunVrste(int promena);
    // Binds the account to the type, unbinding every other type bound to
    // it, in one transaction; false when nothing was written.
    bool UpisiRacunVrsti(int promena, const QString& racun);
    // Another type with the same prefix bound to another account, or 0.
    int VrstaSaIstomOznakom(const QString& prefiks, int promena, const QString& racun);
    // Why the type cannot take the statement, or empty when it can.
    QString ProvjeriVrstuZaIzvod(int promena, const QString& racun, qint64 brojIzvoda);
    static QString OznakaZaPrikaz(const QString& prefiks);
    static QString BrojZnakova(int broj);
    // The statement orders of the type this year (orders being entered and
    // the ledger): their count and the last in character order.
    int NaloziIzvodaVrste(int promena, QString& zadnji);
    // Asks before an account's statements move to another type when the old
    // type already holds statement orders this year.
    bool PotvrdiPromjenuVrste(const QString& racun, int stara, int nova, const QString& naslov);

    // The account's type: the bound one, else the remembered one while its
    // prefix is unchanged (binding it where the type is free); 0 when none.
    int ZapamcenaVrsta(const QString& racun);
    // Binds and remembers the account's type.
    void ZapamtiVrstu(const QString& racun, int promena);
    // After a posting: remembers the type the posted order really carries.
    void ZapamtiVrstuIzNaloga(const QString& kontoIzvoda, const QString& nalog);
    // The type named like a statement type ("izvod") with the most lines on
    // the statement's ledger account, or 0.
    int NajcescaVrstaZaKonto(const QString& konto);
    // The first statement type named after the bank, or 0.
    int VrstaPoNazivuBanke(const QString& kljucBanke);
    // The ledger account of another statement already in the order, or empty.
    QString KontoIzvodaUNalogu(const QString& nalog, const QString& kontoIzvoda);

    // Tests only: runs between the update that found no row and the insert
    // of ZapamtiVrstu, where another workstation may remember the same account.
    static std::function<void()>& prijeUpisaZaTest();

private:
    bool zapamti(ado::Connection& sis, const QString& racun, int promena, const QString& prefiks);

    ado::Connection& m_con;
    QString m_racunIzvoda;
    bool m_tabelaSpremna = false;
    bool m_kolonaPostoji = false;
};

} // namespace vrk::banking

#pragma once
// The pieces of the payroll-order import: how a value of the platform's file
// is read, the ordered key sets of the existence checks, the bound commands
// every query of the import goes through, and the texts of its messages.

#include "platform/core/Money.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <optional>
#include <stdexcept>

namespace vrk::ado {
class Connection;
class Recordset;
class XmlRowset;
}

namespace modUvozPlata {

// A runtime error of the import that no refusal covers (a value out of the
// range of its whole number, a failing statement): the general failure
// reports its number and text.
struct GreskaUvoza : std::runtime_error
{
    GreskaUvoza(int broj, const QString& opis);
    int broj;
    QString opis;
};

// Keys in the order they were first added; keys that differ only in letter
// case are one key.
class SkupKljuceva
{
public:
    void dodaj(const QString& kljuc);
    bool sadrzi(const QString& kljuc) const;
    const QStringList& kljucevi() const { return m_redom; }
    int velicina() const { return int(m_redom.size()); }

private:
    QStringList m_redom;
    QSet<QString> m_vidjeni;
};
SkupKljuceva NoviSkup();

// The value of a row's field as the file gives it: in the field's declared
// type when the text fits it, else the text itself; null for a missing one.
QVariant VrijednostPolja(const vrk::ado::XmlRowset& rs, int red, int polje);

// The reading rules of the file's values.
QString TekstPolja(const QVariant& v);
double BrojPolja(const QVariant& v);
// Brought to 2 decimals, halves to even.
vrk::Money IznosPolja(const QVariant& v);
// The number brought to the nearest whole number, halves to even; out of
// range throws GreskaUvoza.
qint32 CeoBroj32(const QVariant& v);
qint16 CeoBroj16(const QVariant& v);
std::optional<QDateTime> DatumPolja(const QVariant& v);
bool IstiDatum(const QVariant& v, const QDateTime& datum);

// 1110000001 to 1110000012: the payroll of one month.
bool JeProtokolPlata(qint64 protokol);
int MjesecProtokola(qint64 protokol);

// Bound commands: text values bind as text, anything else as a 32-bit
// whole number.  A failure throws GreskaUvoza with the database's text.
QVariantList NapraviVrijednosti(const QVariantList& vrijednosti);
bool OtvoriUpit(vrk::ado::Recordset& rs, vrk::ado::Connection& con, const QString& sql,
                const QVariantList& vrijednosti);
void IzvrsiKomandu(vrk::ado::Connection& con, const QString& sql, const QVariantList& vrijednosti);

// The keys for which the count query finds nothing, ", " between them; past
// 15 the whole list goes to the clipboard and the text says how many more.
QString NepostojeciKljucevi(vrk::ado::Connection& con, const QString& upitBroja, const SkupKljuceva& skup,
                            bool brojevi);
bool ImaKolonu(const vrk::ado::XmlRowset& rs, const QString& ime);
QString SamoCifre(const QString& tekst);
// Restores the normal cursor and shows the text (OK, exclamation icon).
void Upozori(const QString& tekst);

// Another protocol under the order number in the table ("tPromet" or
// "Promet"): the first that is no payroll at once, else the first other
// payroll month; nullopt when there is none.
std::optional<qint32> DrugiProtokolNaloga(vrk::ado::Connection& con, const QString& tabela, const QString& nalog,
                                          qint32 protokol);
QString OpisDrugogProtokola(qint64 protokol);
QString NaloziSaProtokolom(vrk::ado::Connection& con, const QString& tabela, qint32 protokol);
QString OpisVrsteNaloga(vrk::ado::Connection& con, int vrsta);
QString RijecStavka(qint64 broj);

// The wait cursor of the import, shown once and always taken back.
void PokaziCekanje();
void VratiKursor();

} // namespace modUvozPlata

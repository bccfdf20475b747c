#pragma once
// Turns a copy of the previous year's working database into the new year's:
// the documents and books of other years go, stock keeps its rows at zero,
// the document counters start again, master data and the chart stay.
// Everything runs in one transaction on the new database's own connection:
// either the whole emptying is committed or the copy is left as it was.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

class PrazniBazu
{
public:
    explicit PrazniBazu(ado::Connection& nova);

    // A database the emptying must never touch (the source year, the open
    // working database), as a connection text.
    void zabrani(const QString& konekcija);

    // Empties the database for the year (four digits).  False with the
    // reason in greska() when the connection reaches a forbidden database,
    // or a statement whose failure stops the emptying failed; nothing is
    // changed then.  Statements on tables a database lacks are skipped.
    // In the VAT-books-only edition only the order, offer, VAT-book and
    // closing tables are emptied.
    bool izvrsi(int godina);

    QString greska() const { return m_greska; }

    // True when the two connection texts reach the same database (the same
    // file, or the same server database).
    static bool istaBaza(const QString& a, const QString& b);

private:
    bool postoji(const QString& tabela);
    bool imaKolonu(const QString& tabela, const QString& kolona);
    bool obavezna(const QString& sql);
    void neobavezna(const QString& sql, const QVariantList& vrednosti = {});
    void poGodini(const QString& zaglavlje, const QString& datum, const QString& stavke, const QString& kljuc);
    bool grupaA();
    void grupaB();
    bool grupaC();
    void grupaD();
    void grupaE();

    ado::Connection& m_con;
    QStringList m_zabranjene;
    QVariantList m_granice;
    QString m_greska;
};

} // namespace vrk::ledger

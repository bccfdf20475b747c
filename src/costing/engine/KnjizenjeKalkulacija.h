#pragma once
// Posting costings into the books: for each costing the goods side
// (stock-posting engine), then finance (the costing engine), then its
// receipt record, each all or nothing in its own engine.  The editor asks
// its question and handles its list; this runs the locks and the postings
// on the editor's connection, which it never closes, and reports progress
// either in the status panel or, for a run over a selection, as lines of a
// progress window.

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace vrk::ado {
class Connection;
}

namespace vrk::goods {
class clsRobno;
}

namespace vrk::costing {

class Kalkulacija;

class KnjizenjeKalkulacija
{
public:
    // What to post: goods and finance ("Knjiži"), or finance only
    // ("Finansijsko"; goods still for a costing never posted to goods).
    enum Odgovor { RobnoIFinansijsko = 6, Finansijsko = 7 };

    // The header values a posting looks at.
    struct Zaglavlje
    {
        qint32 Broj = 0;
        qint32 Promena = 0;
        QString Dokument, Objekat, Partner, BrFakture, FakturaZtr, U_Objekat;
        QDate Datum, Dospece;
        bool Knjizeno = false;
        qint32 Protokol = 0;
        // The posting the costing reverses, 0 for any costing but a storno.
        qint32 StorniraProtokol = 0;
        bool postoji = false;
    };

    // conn1 and cKalk are the editor's (not owned); tabela0 "KalkMP" or "Kalk".
    KnjizenjeKalkulacija(ado::Connection& conn1, const QString& tabela0, Kalkulacija& cKalk);
    ~KnjizenjeKalkulacija();

    // Progress lines go to this window when set, else to the status panel.
    std::function<void(const QString&)> prozor;

    Zaglavlje zaglavlje(qint32 broj);
    // Why the costing may not be posted (the VAT lock, the ledger lock),
    // empty when it may.
    QString zabrana(const Zaglavlje& z);
    // The refusal of a single costing that goes with its original document.
    static QString zabranaPrenosa(const Zaglavlje& z);

    // Posts the costings in order; bPitaj: the user chose (a failed finance
    // posting gets the error report), else it was a print's posting.  A
    // costing refused by a lock is passed over with its refusal as its
    // progress; one whose header invoice amount its lines do not give is
    // refused, with the message leaving its lines shows.  Each costing is posted whole or not at all: its lines'
    // recompute, goods, finance and VAT book in one transaction.  False when
    // a costing failed; the message the user sees names it and says why.
    [[nodiscard]] bool Knjizi(const QList<qint32>& brojevi, Odgovor odgovor, bool bPitaj);

    // The last costing handled (0: none) and whether a single run handled it.
    qint32 poslednji() const { return m_poslednji; }
    // Why the last run stopped (empty when it did not).
    QString razlog() const { return m_razlog; }

private:
    void status(const QString& tekst);
    void dodaj(const QString& statusDodatak, const QString& red);
    bool jedna(const Zaglavlje& z, Odgovor odgovor, bool bPitaj);
    goods::clsRobno& robno();
    // A transfer of type 110 or 130 whose goods come from a shop.
    bool izProdavnice(const Zaglavlje& z);
    // The message that refuses a costing whose header invoice amount the
    // lines do not give (empty when they do, or when it cannot be read:
    // the posting then says what failed).
    QString razlikaFakture(const Zaglavlje& z);

    ado::Connection& m_con;
    QString m_tabela0;
    Kalkulacija& m_kalk;
    std::unique_ptr<goods::clsRobno> m_robno;
    qint32 m_poslednji = 0;
    QString m_razlog;
    // m_razlog is a whole sentence naming the costing (the header's lock refused it).
    bool m_razlogCeo = false;
    // The goods posting's refusal was shown and says all: no box follows it.
    bool m_razlogPrikazan = false;
};

} // namespace vrk::costing

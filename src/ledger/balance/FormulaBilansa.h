#pragma once
// The formula of a balance position.  A plain position's formula is an
// account list ("2000,-2010,3000-3002": accounts, accounts taken with a
// minus, ranges of whole numbers) or a position list ("A001,A002": the
// accounts of those positions' formulas, one level deep).  A formula
// position's formula is "(" expression ")" over position codes, evaluated
// with the amounts already computed for those positions.

#include "platform/core/Money.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>

namespace vrk::ledger {

// One item of an expanded account list: an account (taken with a minus when
// `minus`) or a range of whole numbers, both bounds included.
struct StavkaKonta
{
    QString konto;
    bool minus = false;
    bool opseg = false;
    qint64 od = 0;
    qint64 doBroja = 0;
};

// What a formula position finds for a position code it names.
struct VrednostPozicije
{
    enum Stanje { Nema, Ima, Ciklus };
    Stanje stanje = Nema;
    Money iznos;
    Money pocIznos;
};

class FormulaBilansa
{
public:
    // All positions: code -> formula, nullopt where the formula is null.
    using Pozicije = QHash<QString, std::optional<QString>>;
    explicit FormulaBilansa(Pozicije rsAOP = {}) : m_aop(std::move(rsAOP)) {}

    // Expands a plain position's formula into its items (stavke()); the
    // result is the list as text, a range written out number by number.  An
    // empty formula gives empty text and leaves the items as they were.  A
    // range item that is not two whole numbers, lower not above upper, is
    // left out and named in neispravniOpsezi().
    QString RazvuciKonta(const QString& sFor, const QString& pozicija = QString());
    // The numbers of one range item as text separated by ","; empty when the
    // item is not a range.
    static QString OpsegKonta(const QString& sOpseg);
    static std::optional<std::pair<qint64, qint64>> granice(const QString& sOpseg);

    // The expanded items of the last RazvuciKonta, as text (aKonta).
    QStringList aKonta() const;
    const QList<StavkaKonta>& stavke() const { return m_stavke; }
    // "pozicija: stavka" of every range item left out so far.
    const QStringList& neispravniOpsezi() const { return m_neispravni; }
    // A new run names its bad items afresh.
    void zaboraviNeispravne() { m_neispravni.clear(); }

    // The amount of a formula position; PocIznosFormule gets its opening
    // amount.  A code the lookup does not find counts as 0.  False when the
    // formula cannot be evaluated (or names a position that leads back to
    // itself): the amount is what was obtained so far.
    using Trazi = std::function<VrednostPozicije(const QString& aop)>;
    bool IznosFormule(const QString& sForm, const Trazi& trazi, Money* iznos);
    Money PocIznosFormule;

    // The position codes a formula names, in order, each once.
    static QStringList reference(const QString& formula);

private:
    Pozicije m_aop;
    QList<StavkaKonta> m_stavke;
    QStringList m_neispravni;
};

} // namespace vrk::ledger

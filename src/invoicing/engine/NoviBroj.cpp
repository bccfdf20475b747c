// The invoice object's own document numbers: the highest stored number of
// a prefix in Racun0, counted on; when the counter part is all nines the
// prefix moves on to the next character.  A number already stored for the
// type is passed over, so the proposal after a rollover moves on too.
// Nothing is reserved here: the caller stores the document under the
// numbering lock in the transaction that asked.
#include "invoicing/engine/Faktura.h"

#include "core/settings/Opcije.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::invoicing {

namespace {

bool samoCifre(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

// The number that follows the stored maximum `maks` of the prefix; empty
// when it cannot be read.  The prefix moves on after a rollover.
QString sledeci(const QString& maks, QString& prefiks, int duzina)
{
    const int n = int(prefiks.size());
    const QString brojac = maks.mid(n, duzina - 1);
    if (samoCifre(brojac)) {
        qint64 vrednost = 0;
        if (brojac == QString(duzina - 1, u'9')) {
            prefiks = QString(QChar(prefiks.at(0).unicode() + 1));
        } else {
            bool ok = false;
            vrednost = brojac.toLongLong(&ok);
            if (!ok)
                return {};
            ++vrednost;
        }
        return prefiks + QStringLiteral("%1").arg(vrednost, std::max(duzina - int(prefiks.size()), 1), 10, QLatin1Char('0'));
    }
    // A counter part that is not a number: the stored maximum moves on at
    // its last counted characters, with no prefix put in front.
    if (maks.size() < duzina)
        return {};
    const QChar zadnji = maks.at(duzina - 1);
    if (zadnji == u'9') {
        const QString dva = maks.mid(duzina - 2, 2);
        if (!samoCifre(dva))
            return {};
        return maks.left(duzina - 2) + QStringLiteral("%1").arg(dva.toInt() + 1, 2, 10, QLatin1Char('0'));
    }
    if (!zadnji.isDigit() || zadnji.unicode() > 127)
        return {};
    return maks.left(duzina - 1) + QString::number(zadnji.digitValue() + 1);
}

} // namespace

QString Faktura::NoviBroj(QString& prefiks, qint32& promena, bool* prazna, bool sviTipovi)
{
    if (prazna)
        *prazna = false;
    master::Promene vrsta(m_konekcija);
    vrsta.setPromena(promena);
    const int duzina = std::max<int>(vrsta.duzina(), 4);

    prefiks = prefiks.left(3);
    if (prefiks.trimmed().isEmpty())
        prefiks = QStringLiteral("1");
    prefiks = prefiks.toUpper();

    if (!m_konekcija || !m_konekcija->ensureOpen())
        return {};
    ado::Connection& c = *m_konekcija;
    const app::Opcije& o = app::opcije();
    // Discount-shop documents have their own series unless the client's
    // variant numbers them together.
    const QString diskont = (o.OpcijaOmra || o.OpcijaDelmir) ? QString() : QStringLiteral("Diskont = 0 AND ");

    auto najveci = [&](const QString& p, QVariant& maks) {
        maks = c.scalar(QStringLiteral("SELECT MAX(Dokument) FROM Racun0 WHERE %1substr(Dokument, 1, ?) = ? AND Promena = ?")
                            .arg(diskont),
                        {int(p.size()), p, promena});
        return maks.isValid();
    };
    auto zauzet = [&](const QString& broj, bool& da) {
        const QVariant n = sviTipovi ? c.scalar(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Dokument = ?"), {broj})
                                     : c.scalar(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Dokument = ? AND Promena = ?"),
                                                {broj, promena});
        da = n.toInt() > 0;
        return n.isValid();
    };

    QVariant maks;
    if (!najveci(prefiks, maks))
        return {};
    const bool prva = maks.isNull() || maks.toString().isEmpty();
    if (prazna)
        *prazna = prva;
    QString predlog = prva ? prefiks + QStringLiteral("00000001").right(duzina - 1) : sledeci(maks.toString(), prefiks, duzina);
    // Counting on past numbers already stored (the same proposal would
    // otherwise come back on every call); a bounded search.
    for (int i = 0; i < 10000 && !predlog.isEmpty(); ++i) {
        bool da = false;
        if (!zauzet(predlog, da))
            return {};
        if (!da)
            return predlog;
        predlog = sledeci(predlog, prefiks, duzina);
    }
    return {};
}

} // namespace vrk::invoicing

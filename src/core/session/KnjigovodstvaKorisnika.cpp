#include "core/session/KnjigovodstvaKorisnika.h"

#include "core/session/AppState.h"
#include "core/session/SystemDatabase.h"
#include "db/ConnectionHelpers.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/security/UserStore.h"
#include "platform/security/Users.h"

namespace vrk::app {

FirmQuery firmQuery(ado::Connection& c, const QString& typed)
{
    // The limits are kept under the login as the user record stores it;
    // the login itself is found without regard to letter case.
    QString login = typed;
    security::UserStore store(c);
    if (MojModul::PostojiTabela(QStringLiteral("secUsers"), &c)) {
        if (const auto u = store.findByLogin(typed))
            login = u->login;
    }
    c.clearErrors();
    // Rows kept under another letter case of the login count as his too.
    QVariantList spellings;
    for (const QString& s : store.firmLimitLogins(login))
        spellings << s;
    c.clearErrors();
    // Limits that could not be read are no "no limits": no firm is offered.
    if (!store.lastError().isEmpty())
        return {QStringLiteral("SELECT * FROM Firma WHERE 1 = 0 ORDER BY Sifra"),
                QStringLiteral("SELECT * FROM Firma WHERE Sifra = ? AND 1 = 0"), {}, store.lastError()};
    if (spellings.isEmpty())
        return {QStringLiteral("SELECT * FROM Firma ORDER BY Sifra"), QStringLiteral("SELECT * FROM Firma WHERE Sifra = ?"),
                {}, {}};
    QStringList marks;
    for (qsizetype i = 0; i < spellings.size(); ++i)
        marks << QStringLiteral("?");
    const QString limit = QStringLiteral("Sifra IN (SELECT FirmaSifra FROM secUsersFirma WHERE UserId IN (%1))")
                              .arg(marks.join(QStringLiteral(", ")));
    return {QStringLiteral("SELECT * FROM Firma WHERE ") + limit + QStringLiteral(" ORDER BY Sifra"),
            QStringLiteral("SELECT * FROM Firma WHERE Sifra = ? AND ") + limit, spellings, {}};
}

QString currentLogin()
{
    const auto& s = appState();
    if (!s.KorisnikLogin.isEmpty())
        return s.KorisnikLogin;
    return s.cUsers ? s.cUsers->Korisnik() : QString();
}

namespace {

// The system connection for one question: closed again when it was not
// open before.
class SistemskaVeza
{
public:
    SistemskaVeza() : m_bila(db::runState().conSisBaza && db::runState().conSisBaza->isOpen())
    {
        if (!m_bila)
            MojModul::OtvoriSistemskuBazu();
    }
    ~SistemskaVeza()
    {
        if (!m_bila)
            MojModul::ZatvoriKonekciju(db::runState().conSisBaza);
    }
    ado::Connection* veza() const
    {
        auto* c = db::runState().conSisBaza;
        return c && c->isOpen() ? c : nullptr;
    }

private:
    bool m_bila;
};

} // namespace

} // namespace vrk::app

namespace MojModul {

using namespace vrk;

namespace {

struct Dozvoljena
{
    bool ogranicen = true;  // unread counts as limited: nothing is let in on a failure
    QStringList sifre;
    QString neprocitano;    // why the limits could not be read
};

Dozvoljena dozvoljena()
{
    app::SistemskaVeza s;
    Dozvoljena d;
    if (!s.veza())
        return d;
    const app::FirmQuery q = app::firmQuery(*s.veza(), app::currentLogin());
    if (!q.unread.isEmpty()) {
        d.neprocitano = q.unread;
        return d;
    }
    ado::Recordset rs;
    if (!rs.open(q.list, *s.veza(), ado::CursorType::Static, ado::LockType::ReadOnly, q.listParams))
        return d;
    d.ogranicen = !q.listParams.isEmpty();
    for (; !rs.eof(); rs.moveNext())
        d.sifre << rs.field(QStringLiteral("Sifra")).toString().trimmed();
    return d;
}

} // namespace

QStringList KnjigovodstvaKorisnika()
{
    return dozvoljena().sifre;
}

QStringList BazeKorisnika()
{
    const QStringList sifre = KnjigovodstvaKorisnika();
    app::SistemskaVeza s;
    QStringList baze;
    if (!s.veza())
        return baze;
    for (const QString& sifra : sifre) {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Baza FROM Godine WHERE Sifra = ?"), *s.veza(), ado::CursorType::Static,
                     ado::LockType::ReadOnly, {sifra}))
            continue;
        for (; !rs.eof(); rs.moveNext())
            baze << rs.field(QStringLiteral("Baza")).toString().trimmed();
    }
    return baze;
}

bool SmeKnjigovodstvo(const QString& sifra)
{
    const QString kod = sifra.trimmed();
    if (kod.isEmpty())
        return false;
    if (kod.compare(app::appState().SifraFirme.trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    return KorisnikovoKnjigovodstvo(kod);
}

bool KorisnikovoKnjigovodstvo(const QString& sifra)
{
    const QString kod = sifra.trimmed();
    if (kod.isEmpty())
        return false;
    const Dozvoljena d = dozvoljena();
    // A user without limits may open any firm; one that does not exist is
    // then told by the opening itself.
    if (!d.ogranicen)
        return true;
    // Compared as the chooser compares typed codes: without letter case.
    for (const QString& s : d.sifre)
        if (s.compare(kod, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool ProveriPravoNaKnjigovodstvo(const QString& sifra)
{
    if (SmeKnjigovodstvo(sifra))
        return true;
    // Limits that could not be read are told as such, not as a right the
    // user lacks.
    const QString kod = sifra.trimmed();
    const Dozvoljena d = kod.isEmpty() ? Dozvoljena() : dozvoljena();
    if (!d.neprocitano.isEmpty()) {
        vrk::showMessage(QStringLiteral("Knjigovodstvo %1 nije otvoreno: %2").arg(kod, d.neprocitano),
                         vrk::MsgExclamation);
        return false;
    }
    vrk::showMessage(QStringLiteral("Nemate pravo pristupa knjigovodstvu %1.")
                         .arg(kod),
                     vrk::MsgExclamation);
    return false;
}

} // namespace MojModul

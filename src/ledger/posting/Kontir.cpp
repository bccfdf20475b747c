// The posting object as a whole: its connection, the location accounts it
// loads, the opening steps every member follows, and the run of a member in
// one transaction.
#include "ledger/posting/Kontir.h"

#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/NumberingLock.h"
#include "db/RunState.h"
#include "db/Savepoint.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/AutomatskiNalog.h"
#include "ledger/Finansijsko.h"
#include "master/doctypes/Promene.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::ledger {

namespace {

// The zero date of the old date system: "no date".
bool imaDatum(const QDate& d)
{
    return d.isValid() && d != QDate(1899, 12, 30);
}

bool jeIme(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(t).hasMatch();
}

} // namespace

Kontir::Kontir()
{
    m_datumNaloga = QDate::currentDate();
    // The location suffix on tax and revenue accounts is on unless the firm
    // turned it off; an empty setting is read as on and left empty: a
    // posting object only reads the settings.
    const QString v =
        MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("VRK"), QStringLiteral("Objekti")).trimmed();
    m_kontaPoObjektima = !(v == QLatin1String("0") || v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
                           || v.compare(QLatin1String("Ne"), Qt::CaseInsensitive) == 0);
    m_connectString = db::runState().KonekcijaBaze;
}

Kontir::~Kontir() = default;

void Kontir::setTabela0(const QString& t)
{
    // The table name goes into statements: only a plain name is taken.
    if (jeIme(t))
        m_tabela0 = t;
}

void Kontir::setKonekcija(ado::Connection* c)
{
    m_predata = c;
    if (c)
        m_sopstvena.reset();
}

void Kontir::setConnectString(const QString& s)
{
    m_connectString = s;
    if (s.isEmpty() || s == db::runState().KonekcijaBaze) {
        m_sopstvena.reset();
        return;
    }
    // Another database than the working one: a connection of its own.
    auto c = std::make_unique<ado::Connection>();
    if (c->open(s))
        m_sopstvena = std::move(c);
}

ado::Connection& Kontir::con()
{
    if (m_predata)
        return *m_predata;
    if (m_sopstvena)
        return *m_sopstvena;
    ado::Connection* c = db::runState().conBaza;
    if (!c)
        neuspeh(QStringLiteral("Radna baza nije otvorena."));
    return *c;
}

void Kontir::neuspeh(const QString& tekst)
{
    throw Neuspeh{-1, tekst, QString()};
}

void Kontir::neuspehBaze(const QString& tekst)
{
    ado::Connection& c = con();
    Neuspeh n{-1, tekst, QString()};
    if (!c.errors().isEmpty()) {
        const ado::AdoError& e = c.errors().first();
        n.sqlState = e.sqlState;
        bool ok = false;
        const qint64 broj = e.nativeCode.toLongLong(&ok);
        if (ok)
            n.broj = broj;
        n.tekst = tekst + QStringLiteral(": ") + e.description;
    }
    throw n;
}

void Kontir::izvrsi(const QString& sql, const QVariantList& params)
{
    if (!con().execute(sql, params))
        neuspehBaze(QStringLiteral("Automatsko knjiženje nije uspelo"));
}

QVariant Kontir::skalar(const QString& sql, const QVariantList& params)
{
    ado::Connection& c = con();
    const QVariant v = c.scalar(sql, params);
    if (!v.isValid() && !c.errors().isEmpty())
        neuspehBaze(QStringLiteral("Automatsko knjiženje nije uspelo"));
    return v;
}

bool Kontir::KreirajTabele()
{
    ado::Connection& c = con();
    for (const db::TableDef& t : db::templates::ledgerTables()) {
        if (t.name().compare(m_tabela0, Qt::CaseInsensitive) != 0
            && t.name().compare(m_tabela0 + QStringLiteral("Br"), Qt::CaseInsensitive) != 0)
            continue;
        if (!db::createTableIfMissing(c, t))
            return false;
    }
    return true;
}

void Kontir::procitajKontniPlan()
{
    if (m_kontniPlan)
        return;
    QHash<QString, Zastavice> plan;
    ado::Connection& c = con();
    QSqlQuery q;
    // Older charts have no location flag: SELECT * reads what is there.
    if (!c.select(q, QStringLiteral("SELECT * FROM KontniPlan ORDER BY Konto")))
        neuspehBaze(QStringLiteral("Kontni plan nije moguće pročitati"));
    const QSqlRecord r = q.record();
    const int iKonto = r.indexOf(QStringLiteral("Konto"));
    int iAnalitika = -1, iObjekti = -1;
    for (int i = 0; i < r.count(); ++i) {
        if (r.fieldName(i).compare(QLatin1String("Analitika"), Qt::CaseInsensitive) == 0)
            iAnalitika = i;
        else if (r.fieldName(i).compare(QLatin1String("Objekti"), Qt::CaseInsensitive) == 0)
            iObjekti = i;
    }
    while (q.next()) {
        Zastavice z;
        z.analitika = iAnalitika >= 0 && q.value(iAnalitika).toInt() != 0;
        z.objekti = iObjekti >= 0 && !q.value(iObjekti).isNull() && q.value(iObjekti).toInt() != 0;
        plan.insert(q.value(iKonto).toString().trimmed(), z);
    }
    m_kontniPlan = std::move(plan);
}

void Kontir::setObjekat(const QString& sifra)
{
    ucitajObjekat(sifra);
}

void Kontir::ucitajObjekat(const QString& sifra)
{
    if (m_objekatUcitan && sifra == m_objekat)
        return;
    m_objekat = sifra;
    m_objekatUcitan = true;
    Racuni r;
    if (sifra.isEmpty()) {
        const app::Konta& k = app::konta();
        r.KontoObj = k.KontoProdavnica;
        r.KontoRuc = k.KontoMarzaMP;
        r.KontoRealizac = k.KontoRealizacija;
        r.KontoRealizacNs = k.KontoRealizacijaNs;
        r.KontoRealizacSs = k.KontoRealizacijaSs;
        r.KontoRealizac0 = k.KontoRealizacija0;
        r.KontoRabat = k.KontoRabat;
        r.KontoRabatNs = k.KontoRabatNs;
        r.KontoRabatSs = k.KontoRabatSs;
        r.KontoRabat0 = k.KontoRabat0;
        r.KontoRabatEx = k.KontoRabatEx;
        r.KontoRabatExNs = k.KontoRabatExNs;
        r.KontoRabatEx0 = k.KontoRabatEx0;
        r.KontoRealizacF = k.KontoRealizacijaF;
        r.KontoTrosak = k.KontoTrosak;
        r.Racunopolagac = m_racuni.Racunopolagac;
        m_racuni = r;
        return;
    }
    master::Objekat o(&con());
    o.setObjekat(sifra);
    r.KontoObj = o.KontoObj;
    r.KontoRuc = o.KontoRuc;
    r.KontoRealizac = o.KontoRealizac;
    r.KontoRealizacNs = o.KontoRealizacNs;
    r.KontoRealizacSs = o.KontoRealizacSs;
    r.KontoRealizac0 = o.KontoRealizac0;
    r.KontoRabat = o.KontoRabat;
    r.KontoRabatNs = o.KontoRabatNs;
    r.KontoRabatSs = o.KontoRabatSs;
    r.KontoRabat0 = o.KontoRabat0;
    r.KontoRabatEx = o.KontoRabatEx;
    r.KontoRabatExNs = o.KontoRabatExNs;
    r.KontoRabatEx0 = o.KontoRabatEx0;
    r.KontoRealizacF = o.KontoRealizacF;
    r.KontoTrosak = o.KontoTrosak;
    r.Konto9 = o.Konto9;
    r.AnalitikaP = o.AnalitikaP;
    r.Racunopolagac = o.Racunopolagac();
    r.TipCeneObj = o.TipCeneObj;
    r.Tip = o.Tip();
    m_racuni = r;
}

master::Partner& Kontir::partnerObjekat(const QString& sifra)
{
    // Read from the database once per document, as the locations are: a
    // window that posts stays open while a partner's accounts or head office
    // are changed, by this workstation or another, and the shared partner
    // list keeps what it read when it opened.  Reading it alone also leaves
    // the shared list where its browser stands.
    const QString kod = master::normalizovanaSifraPartnera(sifra);
    if (m_sopstveniPartner && m_partnerProcitan && m_sifraProcitanog == kod)
        return *m_sopstveniPartner;
    QString why;
    m_sopstveniPartner = master::Partner::procitaj(con(), sifra, &why);
    if (!m_sopstveniPartner)
        neuspeh(why.isEmpty() ? master::Partner::tekstGreskeOtvaranja() : why);
    m_partnerProcitan = true;
    m_sifraProcitanog = kod;
    return *m_sopstveniPartner;
}

qint32 Kontir::RedBroj(bool)
{
    try {
        const QVariant v = con().scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Nalog = ?").arg(m_tabela0),
                                        {m_brojNaloga});
        if (!v.isValid() && !con().errors().isEmpty())
            return ++m_zadnjiRb;
        m_zadnjiRb = v.isNull() ? 1 : v.toInt() + 1;
        return m_zadnjiRb;
    } catch (const Neuspeh&) {
        return ++m_zadnjiRb;
    }
}

bool Kontir::Zakljuci()
{
    try {
        if (!m_finansijsko) {
            m_finansijsko = Finansijsko::napravi();
            if (!m_finansijsko)
                return false;
        }
        m_finansijsko->Tabela0 = m_tabela0;
        m_finansijsko->setBrojNaloga(m_brojNaloga);
        return m_finansijsko->Zakljuci(&con());
    } catch (const Neuspeh&) {
        return false;
    }
}

void Kontir::Prenumer(const QString& Tabela, const QString& mNalog, qint32 PocetniBroj)
{
    try {
        if (!m_finansijsko) {
            m_finansijsko = Finansijsko::napravi();
            if (!m_finansijsko)
                return;
        }
        m_finansijsko->Tabela0 = m_tabela0;
        m_finansijsko->setBrojNaloga(m_brojNaloga);
        m_finansijsko->Prenumer(Tabela, mNalog, PocetniBroj, &con());
    } catch (const Neuspeh&) {
    }
}

void Kontir::uskladiNaloge()
{
    // The header as its lines stand, at every posting that adds, replaces
    // or takes away lines, not only when the order is closed: the lists of
    // automatic orders and their posting read these totals.
    const QString zaglavlja = m_tabela0 + QStringLiteral("Br");
    if (!jeTabelaZaglavlja(zaglavlja))
        return;
    for (const QString& nalog : std::as_const(m_naloziDokumenta))
        if (!uskladiZaglavljeNaloga(con(), zaglavlja, nalog))
            neuspehBaze(QStringLiteral("Zaglavlje naloga %1 nije moguće uskladiti sa stavkama").arg(nalog));
    m_naloziDokumenta.clear();
}

bool Kontir::otvori(const Otvaranje& o)
{
    m_sumaDuguje = m_sumaPotrazuje = Money();
    m_bezKontaDokumenta = Money();
    if (o.protokol == 0)
        return false;
    m_vrsta = std::make_unique<master::Promene>(&con());
    m_protokol = o.protokol;
    if (imaDatum(o.datum))
        m_datumNaloga = o.datum;
    if (imaDatum(o.dospece))
        m_valuta = o.dospece;
    // A window that posts stays open while the code lists are changed (a
    // location's accounts, the chart's flags): each document reads its
    // locations and the chart afresh, once, and what an earlier document
    // made up or changed in them goes with it.
    const bool bioUcitan = std::exchange(m_objekatUcitan, false);
    m_kontniPlan.reset();
    m_partnerProcitan = false;
    if (!o.uObjekat.isEmpty()) {
        ucitajObjekat(o.uObjekat);
        m_uObjekat = o.uObjekat;
        m_uRacuni = m_racuni;
    }
    if (!o.objekat.isEmpty())
        ucitajObjekat(o.objekat);
    else if (o.uObjekat.isEmpty() && bioUcitan)
        ucitajObjekat(m_objekat);
    if (!o.partner.isEmpty())
        m_partner = o.partner;
    if (!o.dokument.isEmpty())
        m_dokument = o.dokument;

    m_vrsta->setDatumNaloga(m_datumNaloga);
    m_vrsta->setPromena(o.promena);
    m_promena = o.promena;
    if (o.brojPoDokumentu) {
        m_vrsta->setDokument(m_dokument);
        m_vrsta->setVrstaNaloga(m_vrsta->VrstaNaloga());
    }
    m_vrstaNaloga = m_vrsta->VrstaNaloga();
    m_brojNaloga = m_vrsta->BrojNaloga();
    m_ulaz = m_vrsta->Ulaz();
    if (m_vrstaNaloga == 0)
        return false;
    if (o.trazeKFinansijsko && !m_vrsta->KFinansijsko())
        return false;

    ado::Connection& c = con();
    procitajKontniPlan();
    if (!db::catalogHasRelation(c, m_tabela0, db::RelationKind::Table) && !KreirajTabele())
        neuspehBaze(QStringLiteral("Tabele automatskih naloga nije moguće napraviti"));
    // Two workstations posting into one order must not take the same line
    // numbers: the order's numbers are taken under the lock until the end.
    if (!db::lockNumbering(c))
        neuspehBaze(QStringLiteral("Knjiženje je zauzeto na drugom računaru"));
    // Posting again replaces the document's earlier lines; the orders that
    // held them, this one or an order of another date, are told apart first.
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT DISTINCT Nalog FROM %1 WHERE Protokol = ?").arg(m_tabela0), {m_protokol}))
            neuspehBaze(QStringLiteral("Automatsko knjiženje nije uspelo"));
        while (q.next())
            if (!q.value(0).isNull() && !m_naloziDokumenta.contains(q.value(0).toString()))
                m_naloziDokumenta << q.value(0).toString();
    }
    if (!m_naloziDokumenta.contains(m_brojNaloga))
        m_naloziDokumenta << m_brojNaloga;
    izvrsi(QStringLiteral("DELETE FROM %1 WHERE Protokol = ?").arg(m_tabela0), {m_protokol});
    const QVariant ima = skalar(QStringLiteral("SELECT COUNT(*) FROM %1Br WHERE Nalog = ?").arg(m_tabela0), {m_brojNaloga});
    if (ima.toInt() == 0)
        izvrsi(QStringLiteral("INSERT INTO %1Br (Vrsta, Nalog, DatumNaloga) VALUES (?, ?, ?)").arg(m_tabela0),
               {m_vrstaNaloga, m_brojNaloga, m_datumNaloga});
    const QVariant max = skalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Nalog = ?").arg(m_tabela0), {m_brojNaloga});
    m_zadnjiRb = max.isNull() ? 0 : max.toInt();
    return true;
}

app::KontirIshod Kontir::KnjiziRucno(qint32 mProtokol, qint32 mPromena, const QDate& mDatum, const QString& mObjekat,
                                     const QString& mPartner, const QString& mDokument, const QDate& mDospece,
                                     const std::function<void(Kontir&)>& stavke)
{
    return izvrsiClan(QStringLiteral("Kontir.KnjiziRucno"), [&]() -> app::KontirIshod {
        Otvaranje o;
        o.protokol = mProtokol;
        o.promena = mPromena;
        o.datum = mDatum;
        o.dospece = mDospece;
        o.objekat = mObjekat;
        o.partner = mPartner;
        o.dokument = mDokument;
        o.trazeKFinansijsko = false;
        if (!otvori(o))
            return false;
        stavke(*this);
        return true;
    });
}

app::KontirIshod Kontir::izvrsiClan(const QString& ime, const std::function<app::KontirIshod()>& telo)
{
    const QDate valuta = m_valuta;
    const QString opis = m_opis;
    // Answers given before the caller's transaction, taken once.
    m_odgovoriUra = std::exchange(m_odgovoriUnapred, {});
    const auto vrati = [&] {
        m_valuta = valuta;
        m_opis = opis;
    };
    // Each round either ends the member or learns one more answer.
    for (int krug = 0; krug < 16; ++krug) {
        m_pitanjeUra.clear();
        ado::Connection* c = nullptr;
        try {
            c = &con();
        } catch (const Neuspeh& n) {
            return app::KontirIshod::greska(n.broj, n.tekst, n.sqlState);
        }
        if (!c->ensureOpen() && !c->open(m_connectString.isEmpty() ? db::runState().KonekcijaBaze : m_connectString))
            return app::KontirIshod::greska(-1, QStringLiteral("Veza sa bazom nije otvorena: ") + c->lastErrorText());
        app::KontirIshod r;
        {
            ado::Transaction t(*c);
            if (!t.isActive()) {
                vrati();
                const QString stanje = c->errors().isEmpty() ? QString() : c->errors().first().sqlState;
                return app::KontirIshod::greska(-1, QStringLiteral("Knjiženje nije moguće započeti: ") + c->lastErrorText(),
                                                stanje);
            }
            // Inside the caller's transaction a question undoes only this
            // member's part; a failure undoes the caller's work too.
            std::optional<db::Savepoint> sp;
            if (!t.ownsTransaction())
                sp.emplace(*c);
            m_bezKonta.clear();
            m_razlikaBezKonta = Money();
            m_naloziDokumenta.clear();
            try {
                r = telo();
                if (m_pitanjeUra.isEmpty())
                    uskladiNaloge();
            } catch (const Neuspeh& n) {
                vrati();
                MojModul::PrijaviGresku(ime, int(n.broj), n.tekst, true, false);
                return app::KontirIshod::greska(n.broj, n.tekst, n.sqlState);
            } catch (const Pitanje&) {
            }
            if (!m_pitanjeUra.isEmpty()) {
                if (sp) {
                    sp->rollback();
                    // Joined: the caller's transaction goes on without this
                    // member's part, which the question undid.
                    (void)t.commit();
                } else {
                    t.rollback();
                }
            } else {
                if (sp)
                    sp->release();
                if (!t.commit()) {
                    vrati();
                    return app::KontirIshod::greska(-1, QStringLiteral("Knjiženje nije završeno: ") + c->lastErrorText());
                }
            }
        }
        if (m_pitanjeUra.isEmpty()) {
            vrati();
            if (r.proknjizeno() && !m_bezKonta.isEmpty())
                r.neuravnotezen = QStringLiteral("Automatski nalog nije u ravnoteži (razlika %1) i čeka na knjiženje: "
                                                 "nema konta za %2.")
                                      .arg(m_razlikaBezKonta.toString(2).replace(u'.', u','),
                                           m_bezKonta.join(QStringLiteral(", ")));
            return r;
        }
        const int odgovor = MojModul::PrikaziPoruku(m_pitanjeUra, MsgYesNo | MsgQuestion,
                                                    app::KnjigePDV::naslovPitanjaUra(),
                                                    app::KnjigePDV::dugmadPitanjaUra());
        m_odgovoriUra.insert(m_kljucPitanja, odgovor == MsgYes ? app::OdgovorUra::Preskoci : app::OdgovorUra::Knjizi);
        vrati();
    }
    return app::KontirIshod::greska(-1, QStringLiteral("Knjiženje nije završeno: previše pitanja."));
}

} // namespace vrk::ledger

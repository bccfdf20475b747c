// The invoice object: its defaults, the binding to a form, the release of
// what the form handed in, and the dialogs of other subsystems it opens.
#include "invoicing/engine/Faktura.h"

#include "core/registry/Forme.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "goods/posting/clsRobno.h"
#include "invoicing/engine/FakturaForma.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::invoicing {

Faktura::Faktura(QObject* parent) : QObject(parent)
{
    m_report = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Faktura"), QStringLiteral("Report"));
    if (m_report.isEmpty()) {
        m_report = QStringLiteral("Faktura");
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QStringLiteral("Report"), m_report);
    }
}

Faktura::~Faktura()
{
    // The form releases the object only when it closes: what it handed in
    // goes with it.
    MojModul::ZatvoriRecordset(m_rs1);
    MojModul::ZatvoriRecordset(m_rs0);
    m_robno.reset();
    MojModul::ZatvoriKonekciju(m_konekcija);
}

void Faktura::Ini(FakturaForma* fFormaFakt, ado::Connection* pconn1, ado::Recordset* prs0, ado::Recordset* prs1,
                  const QString& pTabela0)
{
    m_forma = fFormaFakt;
    m_konekcija = pconn1;
    m_rs0 = prs0;
    m_rs1 = prs1;
    m_tabela = pTabela0;
    m_tabela0 = pTabela0 + u'0';
    // A head set still being fetched is not open yet for this purpose.
    if (m_rs0 && m_rs0->isOpen() && !m_rs0->isFetching()) {
        m_promena = m_rs0->value(QStringLiteral("Promena")).toInt();
        const QVariant d = m_rs0->value(QStringLiteral("Dokument"));
        m_dokument = d.isNull() ? QString() : d.toString();
        m_imaNaslov = MojModul::PostojiPolje(m_rs0, QStringLiteral("Naslov"));
    } else {
        m_promena = 225;
        m_dokument.clear();
    }
}

void Faktura::Ambalaza()
{
    m_imaAmbalazu = false;
    // The packaging dialog answers through the opener's result whether the
    // document has packaging lines once it is closed.
    const app::Ishod i = app::otvoriFormu(QStringLiteral("frmAmbal0"),
                                          {QVariant::fromValue(static_cast<QObject*>(m_rs0))}, true);
    if (i.uspeh && i.forma)
        m_imaAmbalazu = i.forma->property("bImaStavki").toBool();
}

void Faktura::FaktureDet()
{
    app::otvoriFormu(QStringLiteral("frmFakturaDet.PrikazNoPrint"),
                     {m_racunBr, QVariant::fromValue(static_cast<QObject*>(m_rs0))}, true);
}

void Faktura::FaktureSetup()
{
    app::otvoriFormu(QStringLiteral("frmFakturaPodloga"), {}, true);
}

bool Faktura::vezan() const
{
    return m_konekcija && m_rs0 && m_rs0->isOpen();
}

bool Faktura::naRedu() const
{
    return vezan() && !m_rs0->bof() && !m_rs0->eof();
}

QVariant Faktura::glava(const QString& kolona) const
{
    return m_rs0->value(kolona);
}

// The head's fiscal code as the database holds it: from the head row just
// read again, or, when the form's head query leaves the column out, from
// the head table itself.  Null where the table has no such column.
QVariant Faktura::jikrGlave()
{
    const QString jikr = QStringLiteral("Jikr");
    if (MojModul::PostojiPolje(m_rs0, jikr))
        return glava(jikr);
    if (!MojModul::PostojiPolje(db::catalogColumns(*m_konekcija, m_tabela0), jikr))
        return QVariant();
    return m_konekcija->scalar(QStringLiteral("SELECT Jikr FROM %1 WHERE Broj = ?").arg(m_tabela0),
                               {glava(QStringLiteral("Broj"))});
}

bool Faktura::osveziGlavu()
{
    return m_rs0->resync(ado::Affect::Current);
}

// Puts the head recordset on the invoice (reading it again so that a new
// row shows); the form reloads the lines on the move.
void Faktura::staniNa(qint32 broj)
{
    if (!m_rs0)
        return;
    m_rs0->requery();
    if (!m_rs0->find(QStringLiteral("Broj = %1").arg(broj), 0, ado::SearchDirection::Forward, ado::FindStart::First)
        && m_rs0->recordCount() > 0)
        m_rs0->moveLast();
}

bool Faktura::pdvZakljucan(const QVariant& datum) const
{
    const app::Opcije& o = app::opcije();
    if (!o.Zakljucaj || !o.PdvDatumDo.isValid() || datum.isNull())
        return false;
    return datum.toDate() < o.PdvDatumDo;
}

QString Faktura::pdvDatumTekst() const
{
    return app::opcije().PdvDatumDo.toString(QStringLiteral("dd.MM.yyyy"));
}

goods::clsRobno& Faktura::robno(bool sopstvena)
{
    if (!m_robno) {
        m_robno = std::make_unique<goods::clsRobno>();
        if (sopstvena)
            m_robno->setConnectString(db::runState().KonekcijaBaze);
        else
            m_robno->setKonekcija(m_konekcija);
    }
    return *m_robno;
}

} // namespace vrk::invoicing

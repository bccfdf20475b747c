// The receipt-record dialog over the lines of one document.
#include "goods/documents/frmZapisnik.h"

#include "core/registry/Forme.h"
#include "db/NextNumbers.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace vrk::goods {

namespace {

enum Kolona { kSifra, kBarkod, kNaziv, kKolicina, kPrimljeno, kVisak, kManjak, kCena, kRazlog, kBroj };

// The record table of a line table, made like the template's when missing.
bool obezbediTabelu(ado::Connection& con, const QString& ime)
{
    if (!db::checkedTable(con, ime).isEmpty())
        return true;
    const QList<db::TableDef> uzor = db::templates::writeOffTables();
    if (uzor.isEmpty())
        return false;
    db::TableDef t(ime);
    for (const db::ColumnDef& c : uzor.first().columns())
        t.column(c);
    t.primaryKey(uzor.first().primaryKeyColumns());
    for (const QString& sql : t.createStatements(con.dialect()))
        if (!con.execute(sql))
            return false;
    return true;
}

QTableWidgetItem* celija(const QVariant& v, bool izmenljiva)
{
    auto* c = new QTableWidgetItem;
    c->setData(Qt::DisplayRole, v);
    if (!izmenljiva)
        c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    return c;
}

} // namespace

frmZapisnik::frmZapisnik(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZapisnik"));
    setWindowTitle(QStringLiteral("Zapisnik o prijemu robe"));
    grid = new QTableWidget(0, kBroj, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Šifra"), QStringLiteral("Barkod"), QStringLiteral("Naziv"),
                                     QStringLiteral("Količina"), QStringLiteral("Primljeno"), QStringLiteral("Višak"),
                                     QStringLiteral("Manjak"), QStringLiteral("Cena"), QStringLiteral("Razlog")});
    grid->horizontalHeader()->setStretchLastSection(true);
    auto* kreiraj = new QPushButton(QStringLiteral("&Kreiraj"), this);
    kreiraj->setObjectName(QStringLiteral("cmdKreiraj"));
    auto* odustani = new QPushButton(QStringLiteral("&Odustani"), this);
    odustani->setObjectName(QStringLiteral("cmdOdustani"));
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    dugmad->addWidget(kreiraj);
    dugmad->addWidget(odustani);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grid);
    l->addLayout(dugmad);
    resize(760, 420);
    connect(kreiraj, &QPushButton::clicked, this, &frmZapisnik::kreiraj);
    connect(odustani, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &QTableWidget::cellChanged, this, [this](int red, int kolona) {
        if (!m_puni && kolona == kPrimljeno)
            preracunaj(red);
    });
}

bool frmZapisnik::Prikaz(const QString& broj, const QString& tabela, ado::Connection* con)
{
    m_redovi.clear();
    m_kreirano = false;
    if (!con)
        con = db::runState().conBaza;
    // Only the documents that keep a receipt record.
    static const QStringList dozvoljene{QStringLiteral("KalkMP"), QStringLiteral("Kalk"), QStringLiteral("Racun")};
    bool jeBroj = false;
    const qint32 b = broj.trimmed().toInt(&jeBroj);
    if (!con || !jeBroj || !dozvoljene.contains(tabela, Qt::CaseInsensitive))
        return false;
    if (!ucitaj(*con, b, tabela)) {
        const QString opis = con->lastErrorText();
        con->clearErrors();
        MojModul::PrikaziPoruku(QStringLiteral("Zapisnik nije moguće otvoriti.\n") + opis, MsgCritical);
        return false;
    }
    exec();
    return m_kreirano;
}

bool frmZapisnik::ucitaj(ado::Connection& con, qint32 broj, const QString& tabela)
{
    const QString stavke = db::checkedTable(con, tabela);
    if (stavke.isEmpty() || !obezbediTabelu(con, tabela + u'Z'))
        return false;
    const QString zapisnik = db::checkedTable(con, tabela + u'Z');
    struct Upisan
    {
        double primljeno, visak, manjak;
        QString razlog;
    };
    QHash<qint32, Upisan> upisani;
    {
        QSqlQuery q;
        if (!con.select(q,
                        QStringLiteral("SELECT Sifra, Primljeno, Visak, Manjak, Razlog FROM %1 WHERE Broj = ? "
                                       "ORDER BY RedBroj")
                            .arg(zapisnik),
                        {broj}))
            return false;
        while (q.next())
            if (!upisani.contains(q.value(0).toInt()))
                upisani.insert(q.value(0).toInt(),
                               {MojModul::NzBroj(q.value(1)), MojModul::NzBroj(q.value(2)),
                                MojModul::NzBroj(q.value(3)), MojModul::NzTekst(q.value(4))});
    }
    QSqlQuery q;
    if (!con.select(q,
                    QStringLiteral("SELECT s.Sifra, a.Barkod, a.NazivArtikla, s.Kolicina, s.Cena FROM %1 s "
                                   "LEFT JOIN Artikli a ON a.Sifra = s.Sifra WHERE s.Broj = ? ORDER BY s.RedBroj")
                        .arg(stavke),
                    {broj}))
        return false;
    m_puni = true;
    grid->setRowCount(0);
    while (q.next()) {
        const int red = grid->rowCount();
        grid->insertRow(red);
        const qint32 sifra = q.value(0).toInt();
        const double kolicina = MojModul::NzBroj(q.value(3));
        const auto u = upisani.constFind(sifra);
        const bool ima = u != upisani.constEnd();
        grid->setItem(red, kSifra, celija(sifra, false));
        grid->setItem(red, kBarkod, celija(MojModul::NzTekst(q.value(1)), false));
        grid->setItem(red, kNaziv, celija(MojModul::NzTekst(q.value(2)), false));
        grid->setItem(red, kKolicina, celija(kolicina, false));
        grid->setItem(red, kPrimljeno, celija(ima ? u->primljeno : kolicina, true));
        grid->setItem(red, kVisak, celija(ima ? u->visak : 0.0, false));
        grid->setItem(red, kManjak, celija(ima ? u->manjak : 0.0, false));
        grid->setItem(red, kCena, celija(MojModul::NzIznos(q.value(4)).toDouble(), false));
        grid->setItem(red, kRazlog, celija(ima ? u->razlog : QString(), true));
    }
    m_puni = false;
    return true;
}

void frmZapisnik::preracunaj(int red)
{
    const double kolicina = grid->item(red, kKolicina)->data(Qt::DisplayRole).toDouble();
    bool ok = false;
    double primljeno =
        grid->item(red, kPrimljeno)->data(Qt::DisplayRole).toString().replace(u',', u'.').toDouble(&ok);
    if (!ok)
        primljeno = kolicina;
    const double razlika = primljeno - kolicina;
    m_puni = true;
    grid->item(red, kPrimljeno)->setData(Qt::DisplayRole, primljeno);
    grid->item(red, kVisak)->setData(Qt::DisplayRole, razlika > 0 ? razlika : 0.0);
    grid->item(red, kManjak)->setData(Qt::DisplayRole, razlika < 0 ? -razlika : 0.0);
    m_puni = false;
}

void frmZapisnik::kreiraj()
{
    m_redovi.clear();
    for (int red = 0; red < grid->rowCount(); ++red) {
        auto v = [this, red](int k) { return grid->item(red, k)->data(Qt::DisplayRole); };
        const double cena = v(kCena).toDouble();
        const double visak = v(kVisak).toDouble(), manjak = v(kManjak).toDouble();
        QVariantMap m;
        m.insert(QStringLiteral("Sifra"), v(kSifra));
        m.insert(QStringLiteral("Barkod"), v(kBarkod));
        m.insert(QStringLiteral("Naziv"), v(kNaziv));
        m.insert(QStringLiteral("Kolicina"), v(kKolicina));
        m.insert(QStringLiteral("Primljeno"), v(kPrimljeno));
        m.insert(QStringLiteral("Visak"), visak);
        m.insert(QStringLiteral("Manjak"), manjak);
        m.insert(QStringLiteral("Cena"), cena);
        m.insert(QStringLiteral("Razlog"), v(kRazlog).toString());
        m.insert(QStringLiteral("JCena"), cena);
        m.insert(QStringLiteral("Iznos"), (visak - manjak) * cena);
        m_redovi << m;
    }
    m_kreirano = true;
    accept();
}

void frmZapisnik::registruj()
{
    app::registrujFormu(QStringLiteral("frmZapisnik.Prikaz"), [](const QVariantList& a, bool) {
        auto* d = new frmZapisnik;
        d->Prikaz(MojModul::NzTekst(a.value(0)), MojModul::NzTekst(a.value(1)));
        app::Ishod i;
        i.forma = d;
        return i;
    });
}

} // namespace vrk::goods

/*
 * Shows the posting conditions, the order and the accounts of one VAT book, and hands them to the
 * posting run. The constructor builds the boxes, lays them out and chains the tab order; Ucitaj
 * must then fill them before the dialog is of use, since the change handlers stay silent until it
 * ends. After that, editing the kind or the date rebuilds the order number, while one event filter
 * moves on at Enter and checks a box as it loses the focus. The button copies the boxes into a
 * plain struct, and the run's answer decides whether the dialog closes.
 */
#include "ledger/vatposting/frmKnjiziURA.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "db/RunState.h"
#include "ledger/vatposting/KnjizenjeKnjigaPDV.h"
#include "ledger/vatposting/KontaKnjizenjaPDV.h"
#include "platform/ado/Connection.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::ledger {

namespace {

QFrame* linija(QWidget* parent)
{
    auto* l = new QFrame(parent);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

QString ini(const QString& sekcija, const QString& kljuc)
{
    return MojModul::IniVrednost(QStringLiteral("GET"), sekcija, kljuc);
}

void upisi(const QString& sekcija, const QString& kljuc, const QString& vrednost)
{
    MojModul::IniVrednost(QStringLiteral("WRITE"), sekcija, kljuc, vrednost);
}

} // namespace

frmKnjiziURA::frmKnjiziURA(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKnjiziURA"));
    setModal(true);
    napravi();
    rasporedi();
    redosled();
}

frmKnjiziURA::~frmKnjiziURA() = default;

void frmKnjiziURA::registruj()
{
    // The arguments are the book flag and the book kind; missing ones read as false and 0. The
    // flag needs a named variable because Prikaz takes it by reference. The answer is ok however
    // the dialog was closed.
    app::registrujFormu(QStringLiteral("frmKnjiziURA"), [](const QVariantList& a, bool) {
        bool bUra = a.value(0).toBool();
        frmKnjiziURA f(QApplication::activeWindow());
        f.Prikaz(bUra, a.value(1).toInt());
        return app::Ishod::ok();
    });
}

void frmKnjiziURA::napravi()
{
    for (int i = 0; i < 4; ++i) {
        m_txtUslov[size_t(i)] = new QLineEdit(this);
        m_txtUslov[size_t(i)]->setObjectName(QStringLiteral("txtUslov_%1").arg(i));
    }
    // Box 0 is the order kind, 1 its number, 2 its date, and 3 to 18 are the accounts of the
    // shared table.
    for (int i = 0; i < 19; ++i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("Text1_%1").arg(i));
        m_text1[size_t(i)] = t;
        // redosled installs the same filter again. Qt then moves the filter instead of adding a
        // second one, so a key press is still handled once.
        t->installEventFilter(this);
    }
    m_text1[0]->setMaxLength(2);
    for (int i : {2, 3})
        m_txtUslov[size_t(i)]->installEventFilter(this);
    for (const KontoKnjizenjaPDV& k : kontaKnjizenjaPDV()) {
        auto* l = new QLabel(QString::fromUtf8(k.natpis), this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(k.labela));
        m_label1[size_t(k.labela)] = l;
    }
    // Slot 15 is reserved for the highest order number, so no row of the account table may use 15
    // as its labela: its caption would be replaced here.
    auto* zadnji = new QLabel(QStringLiteral("."), this);
    zadnji->setObjectName(QStringLiteral("Label1_15"));
    QFont f = zadnji->font();
    f.setBold(true);
    zadnji->setFont(f);
    m_label1[15] = zadnji;

    m_chkSamoNovi = new QCheckBox(QStringLiteral("Knjiži samo nove račune"), this);
    m_chkSamoNovi->setObjectName(QStringLiteral("chkSamoNovi"));
    m_chkSamoNovi->setChecked(true);
    m_chkDatum = new QCheckBox(QStringLiteral("Datum fakture je datum u Glavnoj knjizi"), this);
    m_chkDatum->setObjectName(QStringLiteral("chkDatum"));
    m_chkPremesti = new QCheckBox(QStringLiteral("Postojeća knjiženja prebaci u ovaj nalog"), this);
    m_chkPremesti->setObjectName(QStringLiteral("chkPremestiUNalog"));
    // Hidden by hand, because chkSamoNovi was ticked before its toggled signal was connected and
    // the handler below has not run.
    m_chkPremesti->setVisible(false);
    m_chkZapamti = new QCheckBox(QStringLiteral("Zapamti Konta kao podlogu"), this);
    m_chkZapamti->setObjectName(QStringLiteral("chkZapamtiKonta"));
    m_cmdKnjizi = new QPushButton(QStringLiteral("&Knjizi"), this);
    m_cmdKnjizi->setObjectName(QStringLiteral("cmdKnjizi"));
    m_cmdCancel = new QPushButton(QStringLiteral("&Izlaz"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter moves along the tab order, so no button takes it.
    for (QPushButton* b : {m_cmdKnjizi, m_cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(m_cmdKnjizi, &QPushButton::clicked, this, &frmKnjiziURA::cmdKnjizi_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_chkSamoNovi, &QCheckBox::toggled, this, [this](bool on) { m_chkPremesti->setVisible(!on); });
    // clicked, not toggled: it comes from the user's click and not from setChecked, so loading the
    // dialog does not write the setting back. A stored "Da" stays "Da" until the box is clicked.
    connect(m_chkDatum, &QCheckBox::clicked, this, [](bool on) {
        upisi(QStringLiteral("PDV"), QStringLiteral("DatumFakture"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // textChanged also fires for setText, which is why both handlers test m_ucitavanje.
    connect(m_text1[0], &QLineEdit::textChanged, this, &frmKnjiziURA::promenjenaVrsta);
    connect(m_text1[2], &QLineEdit::textChanged, this, &frmKnjiziURA::promenjenDatum);
}

void frmKnjiziURA::rasporedi()
{
    auto* v = new QVBoxLayout(this);
    v->addWidget(linija(this));
    auto* uslov = new QGridLayout;
    uslov->addWidget(new QLabel(QStringLiteral("Knjiži račune od rednog broja:"), this), 0, 0);
    uslov->addWidget(m_txtUslov[0], 0, 1);
    uslov->addWidget(new QLabel(QStringLiteral("do"), this), 0, 2);
    uslov->addWidget(m_txtUslov[1], 0, 3);
    uslov->addWidget(new QLabel(QStringLiteral("ili za period od:"), this), 1, 0);
    uslov->addWidget(m_txtUslov[2], 1, 1);
    uslov->addWidget(new QLabel(QStringLiteral("do"), this), 1, 2);
    uslov->addWidget(m_txtUslov[3], 1, 3);
    v->addLayout(uslov);
    v->addWidget(linija(this));

    auto* nalog = new QGridLayout;
    nalog->addWidget(new QLabel(QStringLiteral("Vrsta naloga:"), this), 0, 0);
    nalog->addWidget(m_text1[0], 0, 1);
    nalog->addWidget(new QLabel(QStringLiteral("Datum naloga:"), this), 0, 2);
    nalog->addWidget(m_text1[2], 0, 3);
    nalog->addWidget(new QLabel(QStringLiteral("Broj naloga:"), this), 1, 0);
    nalog->addWidget(m_text1[1], 1, 1);
    nalog->addWidget(m_chkSamoNovi, 1, 2, 1, 2);
    nalog->addWidget(m_label1[15], 2, 1);
    nalog->addWidget(m_chkDatum, 2, 2, 1, 2);
    nalog->addWidget(m_chkPremesti, 3, 0, 1, 4);
    v->addLayout(nalog);

    v->addWidget(new QLabel(QStringLiteral("Konta za knjiženje:"), this));
    v->addWidget(linija(this));
    auto* konta = new QGridLayout;
    // The left column holds the input book's boxes and the right one the output book's, so each
    // mode shows one full column. Together the two lists name boxes 3 to 18 once each.
    const int levo[] = {3, 4, 10, 17, 11, 8, 12, 16};
    const int desno[] = {5, 6, 9, 18, 7, 13, 15, 14};
    const auto labela = [](int polje) {
        for (const KontoKnjizenjaPDV& k : kontaKnjizenjaPDV())
            if (k.polje == polje)
                return k.labela;
        return 0;
    };
    for (int red = 0; red < 8; ++red) {
        konta->addWidget(m_label1[size_t(labela(levo[red]))], red, 0);
        konta->addWidget(m_text1[size_t(levo[red])], red, 1);
        konta->addWidget(m_label1[size_t(labela(desno[red]))], red, 2);
        konta->addWidget(m_text1[size_t(desno[red])], red, 3);
    }
    v->addLayout(konta);

    auto* dno = new QHBoxLayout;
    dno->addWidget(m_cmdCancel);
    dno->addStretch();
    dno->addWidget(m_chkZapamti);
    dno->addStretch();
    dno->addWidget(m_cmdKnjizi);
    v->addLayout(dno);
}

void frmKnjiziURA::redosled()
{
    QList<QWidget*> r;
    for (QLineEdit* t : m_txtUslov)
        r << t;
    // The number comes after the kind and the date because it is derived from both; entered
    // earlier, it would be overwritten by the next change of either.
    r << m_text1[0] << m_text1[2] << m_text1[1];
    for (int i = 3; i <= 7; ++i)
        r << m_text1[size_t(i)];
    r << m_cmdKnjizi << m_cmdCancel << m_chkSamoNovi << m_text1[8] << m_text1[9] << m_text1[10] << m_chkDatum
      << m_text1[11] << m_chkZapamti << m_chkPremesti;
    for (int i = 12; i <= 18; ++i)
        r << m_text1[size_t(i)];
    // Each call puts the second widget right after the first, so the pairs have to be chained from
    // the front of the list.
    for (int i = 0; i + 1 < r.size(); ++i)
        setTabOrder(r[i], r[i + 1]);
    // The dialog reads the keyboard first: Enter anywhere moves on.
    for (QWidget* w : r)
        w->installEventFilter(this);
}

void frmKnjiziURA::Prikaz(bool& bUra, qint32 lpTipKnjige)
{
    Ucitaj(bUra, lpTipKnjige);
    exec();
}

void frmKnjiziURA::Ucitaj(bool bUra, qint32 lpTipKnjige)
{
    // Holds back promenjenaVrsta and promenjenDatum while the boxes are filled. Without it,
    // setting the kind would already query the ledger and replace the "." of the label.
    m_ucitavanje = true;
    m_bUra = bUra;
    m_tip = lpTipKnjige;
    const QString sekcija = QStringLiteral("Konta");
    m_vrsta = ini(sekcija, kljucVrsteNaloga(bUra));
    if (m_vrsta.isEmpty())
        m_vrsta = podrazumevanaVrstaNaloga(bUra);
    m_text1[0]->setText(m_vrsta);
    const QDate danas = QDate::currentDate();
    // Kind plus month and day: kind 30 on 15 January gives 300115.
    m_text1[1]->setText(m_vrsta + danas.toString(QStringLiteral("MMdd")));
    m_text1[2]->setText(KnjizenjeKnjigaPDV::PisiDatum(danas));
    const bool novi = app::appState().NoviKontniPlan;
    // The boxes of both books are filled, the hidden ones too, because the button passes on boxes
    // 3 to 18 whatever the mode.
    for (const KontoKnjizenjaPDV& k : kontaKnjizenjaPDV()) {
        QString v = ini(sekcija, QLatin1String(k.kljuc));
        if (v.isEmpty()) {
            // Written back at once, so the next opening finds it.
            v = podrazumevanoKontoPDV(k, novi);
            upisi(sekcija, QLatin1String(k.kljuc), v);
        }
        m_text1[size_t(k.polje)]->setText(v);
    }
    m_label1[15]->setText(QStringLiteral("."));
    for (const KontoKnjizenjaPDV& k : kontaKnjizenjaPDV()) {
        const bool vidljivo = k.ulaz == bUra;
        m_text1[size_t(k.polje)]->setVisible(vidljivo);
        m_label1[size_t(k.labela)]->setVisible(vidljivo);
    }
    if (bUra) {
        setWindowTitle(QStringLiteral("Knjizenje ulaznih faktura u finansijsko knjigovodstvo"));
        // An empty setting means off and is stored as "0". Any other text except "0" ticks the
        // box, so "1" and "Da" both count as on.
        const QString d = ini(QStringLiteral("PDV"), QStringLiteral("DatumFakture"));
        if (d.isEmpty())
            upisi(QStringLiteral("PDV"), QStringLiteral("DatumFakture"), QStringLiteral("0"));
        m_chkDatum->setChecked(!d.isEmpty() && d != QLatin1String("0"));
        m_chkDatum->setVisible(true);
    } else {
        setWindowTitle(QStringLiteral("Knjizenje izlaznih faktura u finansijsko knjigovodstvo"));
        m_chkDatum->setVisible(false);
    }
    m_ucitavanje = false;
}

void frmKnjiziURA::promenjenaVrsta(const QString& t)
{
    // An empty box is a step on the way to a new kind. Until something is typed, m_vrsta, the
    // label and the number keep the last kind.
    if (m_ucitavanje || t.isEmpty())
        return;
    m_vrsta = t;
    ZadnjiNalog(t);
    // With 01.02.2024 in the date box, kind 31 gives 310201. An unreadable date leaves the number
    // as it was, though the label has already changed.
    const QDate d = KnjizenjeKnjigaPDV::CitajDatum(m_text1[2]->text());
    if (d.isValid())
        m_text1[1]->setText(t + d.toString(QStringLiteral("MMdd")));
}

void frmKnjiziURA::promenjenDatum(const QString& t)
{
    if (m_ucitavanje || t.isEmpty())
        return;
    // A date still being typed usually does not parse, and the number waits until it does. The
    // kind comes from m_vrsta, the last one that was not empty.
    const QDate d = KnjizenjeKnjigaPDV::CitajDatum(t);
    if (d.isValid())
        m_text1[1]->setText(m_vrsta + d.toString(QStringLiteral("MMdd")));
}

void frmKnjiziURA::ZadnjiNalog(const QString& vrsta)
{
    // Cleared first, so a kind that is not a number, a missing connection and a kind without
    // orders all end with an empty label.
    m_label1[15]->clear();
    bool ok = false;
    const int v = vrsta.trimmed().toInt(&ok);
    ado::Connection* c = db::runState().conBaza;
    if (!ok || !c)
        return;
    // MAX over no rows still answers one row holding NULL, hence the test for null besides the one
    // for a valid value.
    const QVariant max = c->scalar(QStringLiteral("SELECT MAX(Nalog) FROM PrometBr WHERE Vrsta = ?"), {v});
    if (max.isValid() && !max.isNull())
        m_label1[15]->setText(max.toString());
}

bool frmKnjiziURA::Napusti(QLineEdit* polje)
{
    const QString t = polje->text().trimmed();
    // The order date is required, so an empty box holds the focus. Text that is no date is emptied
    // but let go; the next time the box is left empty, it holds.
    if (polje == m_text1[2]) {
        if (t.isEmpty())
            return false;
        const QDate d = KnjizenjeKnjigaPDV::CitajDatum(t);
        polje->setText(d.isValid() ? KnjizenjeKnjigaPDV::PisiDatum(d) : QString());
        return true;
    }
    // The condition dates are optional, so they never hold the focus. They are rewritten in full
    // form, 1.2.2024 as 01.02.2024, or emptied when unreadable.
    if (polje == m_txtUslov[2] || polje == m_txtUslov[3]) {
        if (t.isEmpty())
            return true;
        const QDate d = KnjizenjeKnjigaPDV::CitajDatum(t);
        polje->setText(d.isValid() ? KnjizenjeKnjigaPDV::PisiDatum(d) : QString());
        // A one-day range is the usual case.
        if (d.isValid() && polje == m_txtUslov[2])
            m_txtUslov[3]->setText(polje->text());
        return true;
    }
    // Box 11 is the one account that may stay empty. The remaining Text1 boxes, the kind and the
    // number included, must hold something.
    if (polje == m_text1[11])
        return true;
    return !polje->text().isEmpty();
}

bool frmKnjiziURA::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key is consumed, so Enter on a button moves on as well instead of pressing it.
            // Qt passes over hidden widgets, which keeps the other book's boxes out of the walk.
            focusNextChild();
            return true;
        }
    }
    // The filter also sits on the buttons and check boxes; for those the Enter rule above is all
    // that applies.
    auto* polje = qobject_cast<QLineEdit*>(o);
    if (!polje)
        return QDialog::eventFilter(o, e);
    const bool tekstPolje = std::find(m_text1.begin(), m_text1.end(), polje) != m_text1.end();
    if (e->type() == QEvent::FocusIn && tekstPolje) {
        // After the click that brought the focus has placed the cursor.
        QTimer::singleShot(0, polje, [polje] { polje->selectAll(); });
    } else if (e->type() == QEvent::FocusOut && !m_proveraUToku && !m_ucitavanje) {
        // Checked only while the focus moves within the dialog, and not on
        // the way to "Izlaz".
        QWidget* novi = QApplication::focusWidget();
        // Qt has already changed the focus widget when FocusOut arrives, so this is where the
        // focus is going. It is null when the focus leaves for another application, and then
        // nothing is checked.
        const bool uDijalogu = novi && novi != m_cmdCancel && isAncestorOf(novi);
        const bool proveri = tekstPolje || polje == m_txtUslov[2] || polje == m_txtUslov[3];
        if (uDijalogu && proveri && !Napusti(polje)) {
            // Taking the focus back makes the box that just received it lose it, which calls this
            // filter again. The flag skips that second check; otherwise two empty boxes would pull
            // the focus to and fro.
            m_proveraUToku = true;
            polje->setFocus(Qt::OtherFocusReason);
            m_proveraUToku = false;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmKnjiziURA::cmdKnjizi_Click()
{
    PodaciKnjizenjaPDV p;
    p.bUra = m_bUra;
    p.tipKnjige = m_tip;
    for (int i = 0; i < 4; ++i)
        p.uslov[size_t(i)] = m_txtUslov[size_t(i)]->text();
    p.vrstaNaloga = m_text1[0]->text();
    p.brojNaloga = m_text1[1]->text();
    p.datumNaloga = m_text1[2]->text();
    p.samoNovi = m_chkSamoNovi->isChecked();
    // The tick counts for the input book alone; in the output mode the box is hidden and its state
    // is ignored.
    p.datumFakture = m_bUra && m_chkDatum->isChecked();
    p.premesti = m_chkPremesti->isChecked();
    p.zapamtiKonta = m_chkZapamti->isChecked();
    // The index is the box number, so p.konto keeps its slots 0 to 2 untouched.
    for (int i = 3; i <= 18; ++i)
        p.konto[size_t(i)] = m_text1[size_t(i)]->text();
    KnjizenjeKnjigaPDV run(p);
    // Without a condition, or after an error, the dialog stays open with its entries so they can
    // be corrected. A run that found nothing to post closes it just like one that posted.
    switch (run.Knjizi()) {
    case KrajKnjizenjaPDV::NemaUslova:
        m_txtUslov[0]->setFocus();
        break;
    case KrajKnjizenjaPDV::Greska:
        break;
    case KrajKnjizenjaPDV::NistaIzabrano:
    case KrajKnjizenjaPDV::Zavrseno:
        accept();
        break;
    }
}

} // namespace vrk::ledger

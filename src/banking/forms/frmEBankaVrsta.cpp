/*
 * Lets the user pick the journal type under which a bank statement is posted, or make a new one
 * without leaving the dialog. Izaberi stores the statement's details through Pripremi, which loads
 * the list, then runs the dialog modally and returns the chosen code, or an empty string after a
 * cancel. Each radio button carries its type's data in its Tag property, and the preview and the
 * final choice read that instead of asking the database again. A load also picks the template type
 * whose settings a new type copies, so the list has to be loaded before a type is made.
 */
#include "banking/forms/frmEBankaVrsta.h"

#include "banking/engine/VrsteNalogaIzvoda.h"
#include "core/registry/Forme.h"
#include "db/RunState.h"
#include "db/TableColumns.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/modPorukeSr.h"

#include <QtGui/QCloseEvent>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace vrk::banking {

namespace {

const QString kNl = QStringLiteral("\r\n");

// May be null when there is no connection, so the handlers and the loader test it before they run
// a query.
ado::Connection* con()
{
    return db::runState().conBaza;
}

int poruka(const QString& t, int dugmad)
{
    return modPorukeSr::PrikaziPorukuSr(t, dugmad, QStringLiteral("V-adizu"));
}

// Twips to pixels at the form's 15 twips a pixel.
int px(int twips)
{
    // Integer division drops the remainder: 735 twips give 49 pixels, and the form width of 7215
    // gives 481.
    return twips / 15;
}

// Splits the Tag written by UcitajVrste into code, prefix, number length and account, in that
// order. Readers address the parts by position, so a new part belongs at the end.
QStringList dijelovi(const QRadioButton* o)
{
    return o->property("Tag").toString().split(u'|');
}

} // namespace

// Only the parts whose place is fixed get their geometry here. The list box, the texts below it
// and the buttons depend on how many types are loaded, so rasporedi places them.
frmEBankaVrsta::frmEBankaVrsta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEBankaVrsta"));
    setWindowTitle(QStringLiteral("Vrsta naloga za izvode"));
    setModal(true);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    setFont(font);
    setFixedWidth(px(7215));

    lblPoruka = new QLabel(this);
    lblPoruka->setObjectName(QStringLiteral("lblPoruka"));
    lblPoruka->setWordWrap(true);
    lblPoruka->setGeometry(px(240), px(180), px(6735), px(735));
    fraVrste = new QGroupBox(QStringLiteral("Vrsta naloga"), this);
    fraVrste->setObjectName(QStringLiteral("fraVrste"));
    lblNalog = new QLabel(this);
    lblNalog->setObjectName(QStringLiteral("lblNalog"));
    QFont bold = font;
    bold.setBold(true);
    lblNalog->setFont(bold);
    lblZadnji = new QLabel(this);
    lblZadnji->setObjectName(QStringLiteral("lblZadnji"));

    fraNova = new QGroupBox(QStringLiteral("Nova vrsta naloga"), this);
    fraNova->setObjectName(QStringLiteral("fraNova"));
    // Hidden explicitly, because isVisibleTo counts a child that was never hidden as visible and
    // rasporedi would then reserve room for this box.
    fraNova->hide();
    const char* natpisi[] = {"Šifra:", "Oznaka:", "Naziv:"};
    const int lijevo[] = {240, 1560, 3360};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf8(natpisi[i]), fraNova);
        l->setObjectName(QStringLiteral("lblN_%1").arg(i));
        l->move(px(lijevo[i]), px(330));
    }
    txtSifra = new QLineEdit(fraNova);
    txtSifra->setObjectName(QStringLiteral("txtSifra"));
    // Two characters are enough for the codes 1 to 99 that cmdNapravi_Click accepts.
    txtSifra->setMaxLength(2);
    txtSifra->setGeometry(px(840), px(300), px(615), 20);
    txtOznaka = new QLineEdit(fraNova);
    txtOznaka->setObjectName(QStringLiteral("txtOznaka"));
    txtOznaka->setMaxLength(4);
    txtOznaka->setGeometry(px(2400), px(300), px(855), 20);
    txtNaziv = new QLineEdit(fraNova);
    txtNaziv->setObjectName(QStringLiteral("txtNaziv"));
    txtNaziv->setMaxLength(40);
    txtNaziv->setGeometry(px(4080), px(300), px(2415), 20);
    lblNovaInfo = new QLabel(fraNova);
    lblNovaInfo->setObjectName(QStringLiteral("lblNovaInfo"));
    lblNovaInfo->setGeometry(px(240), px(740), px(4815), px(375));
    cmdNapravi = new QPushButton(QStringLiteral("Napravi"), fraNova);
    cmdNapravi->setObjectName(QStringLiteral("cmdNapravi"));
    cmdNapravi->setGeometry(px(5160), px(720), px(1335), px(375));

    cmdNova = new QPushButton(QStringLiteral("Nova vrsta naloga..."), this);
    cmdNova->setObjectName(QStringLiteral("cmdNova"));
    cmdIzaberi = new QPushButton(QStringLiteral("Izaberi"), this);
    cmdIzaberi->setObjectName(QStringLiteral("cmdIzaberi"));
    // Enter confirms the choice as long as the box for a new type is closed; cmdNova_Click and
    // cmdNapravi_Click move the default button back and forth.
    cmdIzaberi->setDefault(true);
    cmdOdustani = new QPushButton(QStringLiteral("Odustani"), this);
    cmdOdustani->setObjectName(QStringLiteral("cmdOdustani"));

    connect(cmdIzaberi, &QPushButton::clicked, this, &frmEBankaVrsta::cmdIzaberi_Click);
    connect(cmdOdustani, &QPushButton::clicked, this, &frmEBankaVrsta::cmdOdustani_Click);
    connect(cmdNova, &QPushButton::clicked, this, &frmEBankaVrsta::cmdNova_Click);
    connect(cmdNapravi, &QPushButton::clicked, this, &frmEBankaVrsta::cmdNapravi_Click);
}

frmEBankaVrsta::~frmEBankaVrsta() = default;

void frmEBankaVrsta::registruj()
{
    // Izaberi(message, bank name, bank code, statement, proposed type,
    // last-statement text, statement account): the chosen code in tekst.
    app::registrujFormu(QStringLiteral("frmEBankaVrsta"), [](const QVariantList& a, bool) {
        // The dialog lives on the stack for the length of the call, so the chosen text is copied
        // into the result before it goes.
        frmEBankaVrsta d(QApplication::activeWindow());
        app::Ishod i;
        // QVariantList::value gives an invalid variant for a missing argument, which turns into an
        // empty string or 0, so a shorter argument list does not fail here.
        i.tekst = d.Izaberi(a.value(0).toString(), a.value(1).toString(), a.value(2).toString(),
                            a.value(3).toLongLong(), a.value(4).toInt(), a.value(5).toString(), a.value(6).toString());
        return i;
    });
}

void frmEBankaVrsta::Pripremi(const QString& poruka, const QString& nazivBanke, const QString& oznakaBanke,
                              qint64 brojIzvoda, int prijedlog, const QString& zadnji, const QString& racunIzvoda)
{
    m_nazivBanke = nazivBanke;
    m_oznakaBanke = oznakaBanke;
    m_broj = brojIzvoda;
    m_racun = racunIzvoda;
    // Has to be set before UcitajVrste, which adds the ZiroRacun column to its query only when
    // this is true. Without a connection it stays false.
    m_kolona = con() && VrsteNalogaIzvoda(*con()).ProvjeriKolonuZiroRacun();
    // Cleared before the dialog runs, so that leaving with Escape, which does not pass through
    // cmdOdustani_Click, also returns an empty string.
    rezultat.clear();
    m_prvaAktivacija = true;
    lblPoruka->setText(poruka);
    lblZadnji->setText(zadnji);
    UcitajVrste(prijedlog);
}

QString frmEBankaVrsta::Izaberi(const QString& poruka, const QString& nazivBanke, const QString& oznakaBanke,
                                qint64 brojIzvoda, int prijedlog, const QString& zadnji, const QString& racunIzvoda)
{
    Pripremi(poruka, nazivBanke, oznakaBanke, brojIzvoda, prijedlog, zadnji, racunIzvoda);
    exec();
    return rezultat;
}

// Rebuilds the list from the database, ticks the proposed type and chooses the template for new
// types. It runs once before the dialog is shown and again after a new type is saved.
void frmEBankaVrsta::UcitajVrste(int prijedlog)
{
    // The buttons are deleted at once, not with deleteLater, so this method must not be called
    // from a signal of one of them.
    qDeleteAll(optVrsta);
    optVrsta.clear();
    sablon = 0;
    if (!con())
        return;
    QSqlQuery q;
    // The range in the query matches the codes 1 to 99 that can be typed for a new type. ZiroRacun
    // comes last, as value 4, so the positions of the other columns are the same with and without
    // it.
    const QString sql = QStringLiteral("SELECT Promena, OpisPromene, Prefiks, Duzina") + (m_kolona ? QStringLiteral(", ZiroRacun") : QString())
                        + QStringLiteral(" FROM VrstePromena WHERE Promena > 0 AND Promena < 100 ORDER BY Promena");
    if (!con()->select(q, sql)) {
        poruka(QStringLiteral("Vrste naloga nisu učitane: ") + con()->lastErrorText(), MsgOkOnly | MsgExclamation);
        con()->clearErrors();
        // The list is empty at this point, but the dialog still gets a valid layout and the text
        // that invites the user to make a new type.
        rasporedi();
        PrikaziNalog();
        return;
    }
    struct Vrsta
    {
        int c;
        QString n, p, a;
        int l;
    };
    // The rows are collected first because the filter below depends on whether at least one type
    // in the whole table has "izvod" in its name.
    QList<Vrsta> vrste;
    bool imaIzvoda = false;
    while (q.next()) {
        // Accounts from the table are normalised before they are compared with m_racun, which is
        // taken as it was passed in; the caller therefore has to supply it in the same form.
        Vrsta v{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                m_kolona ? VrsteNalogaIzvoda::NormalizujRacun(q.value(4).toString()) : QString(), q.value(3).toInt()};
        imaIzvoda = imaIzvoda || v.n.contains(QLatin1String("izvod"), Qt::CaseInsensitive);
        vrste << v;
    }
    int bankina = 0;
    for (const Vrsta& v : vrste) {
        const bool izvod = v.n.contains(QLatin1String("izvod"), Qt::CaseInsensitive);
        // Once some type is named "izvod", other types are left out; when none is, types with a
        // prefix are listed and those without one are left out. Two kinds always pass this test:
        // the proposed type and a type bound to the statement's own account.
        if ((v.p.isEmpty() || imaIzvoda) && !izvod && v.c != prijedlog && (v.a.isEmpty() || v.a != m_racun))
            continue;
        // The list has no scroll bar and each type adds 20 pixels to the height, so it stops at 20
        // entries. Rows come in code order, so the higher codes are the ones cut off.
        if (optVrsta.size() >= 20)
            break;
        QString natpis = QString::number(v.c) + QStringLiteral("  ·  ")
                         + (v.p.isEmpty() ? QStringLiteral("(bez oznake)") : v.p) + QStringLiteral("  ·  ") + v.n;
        if (!v.a.isEmpty())
            natpis += QStringLiteral("  ·  račun ") + VrsteNalogaIzvoda::PrikazRacuna(v.a);
        auto* o = new QRadioButton(natpis, fraVrste);
        o->setObjectName(QStringLiteral("optVrsta_%1").arg(optVrsta.size() + 1));
        // A length of 0 in the table is stored as 6, the same length that cmdNapravi_Click and
        // napravi fall back on.
        o->setProperty("Tag", QStringLiteral("%1|%2|%3|%4").arg(v.c).arg(v.p).arg(v.l == 0 ? 6 : v.l).arg(v.a));
        o->setGeometry(px(240), px(300) + px(300) * int(optVrsta.size()), px(6255), px(285));
        // A child added to a parent that is already on screen stays hidden until shown, which
        // matters when the list is reloaded after a new type is saved.
        o->show();
        // Ticked before the signal is connected, so the preview is not built for a half-filled
        // list; the call at the end of the method does it once.
        if (v.c == prijedlog)
            o->setChecked(true);
        // Switching types toggles two buttons, one off and one on. Only the one turned on
        // refreshes the preview.
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                PrikaziNalog();
        });
        optVrsta << o;
        // The first listed type with "izvod" in its name is the template, unless a listed type
        // carries the bank's own prefix. With types 71 (prefix CK) and 72 (prefix HB) and the bank
        // prefix HB, sablon is first 71 and ends as 72.
        if (sablon == 0 && izvod)
            sablon = v.c;
        if (bankina == 0 && !m_oznakaBanke.isEmpty() && v.p.compare(m_oznakaBanke, Qt::CaseInsensitive) == 0)
            bankina = v.c;
    }
    if (bankina)
        sablon = bankina;
    rasporedi();
    PrikaziNalog();
}

// At most one button is ticked, since radio buttons with the same parent exclude each other. Null
// means that nothing is chosen yet or that the list is empty.
QRadioButton* frmEBankaVrsta::izabrana() const
{
    for (QRadioButton* o : optVrsta)
        if (o->isChecked())
            return o;
    return nullptr;
}

// Stacks the parts from top to bottom and fits the dialog height to them. It has to run after each
// change in the number of types or in the visibility of fraNova.
void frmEBankaVrsta::rasporedi()
{
    const int vrh = px(960);
    // An empty list still gets the height of one row. Three types give 20 + 60 + 8 = 88 pixels.
    fraVrste->setGeometry(px(240), vrh, px(6735), px(300) + px(300) * int(std::max<qsizetype>(optVrsta.size(), 1)) + px(120));
    // QRect::bottom is top + height - 1, so with three types the box starting at 64 ends at 151
    // and the order text starts at 159.
    const int nalog = fraVrste->geometry().bottom() + px(120);
    lblNalog->setGeometry(px(240), nalog, px(6735), px(255));
    lblZadnji->setGeometry(px(240), nalog + px(300), px(6735), px(255));
    int dugmad = nalog + px(660);
    // isVisibleTo ignores whether the dialog itself is on screen, so the result is also right
    // while the dialog is being prepared. When open, the box pushes the buttons down by 81 + 8 =
    // 89 pixels.
    if (fraNova->isVisibleTo(this)) {
        fraNova->setGeometry(px(240), dugmad, px(6735), px(1215));
        dugmad += px(1215) + px(120);
    }
    cmdNova->setGeometry(px(240), dugmad, px(2295), px(375));
    cmdIzaberi->setGeometry(px(4200), dugmad, px(1335), px(375));
    cmdOdustani->setGeometry(px(5640), dugmad, px(1335), px(375));
    setFixedHeight(dugmad + px(375) + px(240));
}

void frmEBankaVrsta::PrikaziNalog()
{
    QRadioButton* o = izabrana();
    if (!o) {
        lblNalog->setText(optVrsta.isEmpty() ? QStringLiteral("U šifarniku nema vrste naloga za izvode. Napravite novu.")
                                             : QStringLiteral("Izaberite vrstu naloga."));
        return;
    }
    const QStringList t = dijelovi(o);
    const QString p = t.value(1);
    const int l = t.value(2).toInt();
    const QString a = t.value(3);
    QString tekst;
    // The prefix and the digits of the statement number have to fit the length of the order
    // number. With length 6 and prefix HB2, statement 19 needs 5 places and fits, while statement
    // 1234 needs 7 and gets the message instead.
    if (l >= QString::number(m_broj).size() + p.size())
        tekst = QStringLiteral("Nalog za ovaj izvod: ") + VrsteNalogaIzvoda::BrojNalogaZaIzvod(p, l, m_broj);
    else
        tekst = QStringLiteral("Nalog za ovaj izvod ne staje u ") + QString::number(l) + QStringLiteral(" znakova: oznaka ")
                + p + QStringLiteral(" je preduga.");
    // Only a warning in the preview, shown when both accounts are known and differ; whether the
    // type may be used is decided in cmdIzaberi_Click.
    if (!a.isEmpty() && !m_racun.isEmpty() && a != m_racun)
        tekst += QStringLiteral("   Vrsta je vezana za drugi račun.");
    lblNalog->setText(tekst);
}

void frmEBankaVrsta::cmdIzaberi_Click()
{
    QRadioButton* o = izabrana();
    if (!o) {
        poruka(QStringLiteral("Izaberite vrstu naloga ili kliknite „Odustani”."), MsgOkOnly | MsgInformation);
        return;
    }
    const int sifra = dijelovi(o).value(0).toInt();
    // An empty reason means the type is accepted. Any other text is shown and the dialog stays
    // open, so the user can pick another type.
    const QString razlog = con() ? VrsteNalogaIzvoda(*con()).ProvjeriVrstuZaIzvod(sifra, m_racun, m_broj) : QString();
    if (!razlog.isEmpty()) {
        poruka(razlog, MsgOkOnly | MsgExclamation);
        return;
    }
    // Set before done, because Izaberi reads it as soon as exec returns.
    rezultat = QString::number(sifra);
    hide();
    done(QDialog::Accepted);
}

void frmEBankaVrsta::cmdOdustani_Click()
{
    rezultat.clear();
    hide();
    done(QDialog::Rejected);
}

void frmEBankaVrsta::closeEvent(QCloseEvent* e)
{
    // The close box cancels like "Odustani".
    e->ignore();
    // The event is refused because the cancel handler ends the dialog itself, and the result is
    // cleared on this way out too.
    cmdOdustani_Click();
}

void frmEBankaVrsta::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Pripremi arms this flag, so only the first showing moves the focus and a later one leaves it
    // where the user had it.
    if (!m_prvaAktivacija)
        return;
    m_prvaAktivacija = false;
    if (QRadioButton* o = izabrana())
        o->setFocus();
    else if (!optVrsta.isEmpty())
        optVrsta.first()->setFocus();
    else
        cmdNova->setFocus();
}

// Returns the code of a type that already uses the prefix. 0 stands for none, which cannot be
// confused with a real code because those start at 1; an empty prefix and a failed query give 0 as
// well.
int frmEBankaVrsta::vrstaSaOznakom(const QString& oznaka) const
{
    if (oznaka.isEmpty() || !con())
        return 0;
    QSqlQuery q;
    if (!con()->select(q, QStringLiteral("SELECT Promena FROM VrstePromena WHERE Promena < 100 AND Prefiks = ?"),
                       {oznaka})) {
        con()->clearErrors();
        return 0;
    }
    return q.next() ? q.value(0).toInt() : 0;
}

void frmEBankaVrsta::cmdNova_Click()
{
    if (!con())
        return;
    // A free code: the seventies to nineties first, where the standard
    // types are not.
    const auto slobodna = [](int od, int doo) {
        // Tries the codes one at a time and returns the first without a row. With 70 and 71 taken
        // the result is 72. A full range and a failed query both give 0, which sends the caller on
        // to the next range.
        for (int c = od; c <= doo; ++c) {
            QSqlQuery q;
            if (!con()->select(q, QStringLiteral("SELECT Promena FROM VrstePromena WHERE Promena = ?"), {c})) {
                con()->clearErrors();
                return 0;
            }
            if (!q.next())
                return c;
        }
        return 0;
    };
    int sifra = slobodna(70, 99);
    if (!sifra)
        sifra = slobodna(10, 69);
    if (!sifra)
        sifra = slobodna(1, 9);
    // When no range yields a code the box is left empty for the user to fill in.
    txtSifra->setText(sifra ? QString::number(sifra) : QString());

    QString oznaka;
    int pokusaj = 0;
    // The first attempt is up to three characters of the bank's prefix, later ones are two
    // characters and a digit. For HBA the order is HBA, HB2, HB3 and so on up to HB9. If all are
    // taken, HB9 stays in the box and cmdNapravi_Click deals with the duplicate.
    for (int i = 1; i <= 9; ++i) {
        oznaka = i == 1 ? m_oznakaBanke.left(3) : m_oznakaBanke.left(2) + QString::number(i);
        pokusaj = i;
        if (vrstaSaOznakom(oznaka) == 0)
            break;
    }
    txtOznaka->setText(oznaka);
    // The number of the attempt also goes into the name, so a second type of the same bank ends in
    // 2 and can be told from the first.
    txtNaziv->setText(QStringLiteral("Izvod ") + (m_nazivBanke.isEmpty() ? QStringLiteral("banke") : m_nazivBanke)
                      + (pokusaj > 1 ? u' ' + QString::number(pokusaj) : QString()));
    lblNovaInfo->setText(sablon ? QStringLiteral("Ostala podešavanja se prepisuju sa vrste ") + QString::number(sablon)
                                      + u'.'
                                : QString());
    // Shown before rasporedi runs, since the layout makes room for the box only when it is
    // visible.
    fraNova->show();
    cmdNapravi->setDefault(true);
    rasporedi();
    txtOznaka->setFocus();
}

void frmEBankaVrsta::cmdNapravi_Click()
{
    if (!con())
        return;
    const QString sifraTekst = txtSifra->text().trimmed();
    bool broj = false;
    const int sifra = sifraTekst.toInt(&broj);
    const QString oznaka = txtOznaka->text().trimmed().toUpper();
    const QString naziv = txtNaziv->text().trimmed();
    // Shows the reason and puts the cursor in the field to be corrected. It returns nothing, so
    // the checks below can refuse and leave the handler in one statement.
    const auto odbij = [](const QString& t, QLineEdit* polje) {
        poruka(t, MsgOkOnly | MsgExclamation);
        polje->setFocus();
    };
    // The number is turned back into text and compared, so forms such as "07" or "+7" are refused
    // although they convert to 7.
    if (!broj || QString::number(sifra) != sifraTekst || sifra < 1 || sifra > 99)
        return odbij(QStringLiteral("Šifra vrste naloga je broj od 1 do 99."), txtSifra);
    QSqlQuery q;
    if (con()->select(q, QStringLiteral("SELECT Promena FROM VrstePromena WHERE Promena = ?"), {sifra}) && q.next())
        return odbij(QStringLiteral("Vrsta naloga ") + QString::number(sifra) + QStringLiteral(" već postoji. Upišite drugu šifru."),
                     txtSifra);
    con()->clearErrors();
    if (oznaka.isEmpty() || oznaka.contains(u'\'') || oznaka.contains(u' '))
        return odbij(QStringLiteral("Oznaka ima od 1 do 3 znaka, bez razmaka, npr. HB ili HB2."), txtOznaka);
    VrsteNalogaIzvoda vrste(*con());
    QString p;
    int l = 6;
    // The new type takes over the template's number length, and 6 is used when there is no
    // template or its length cannot be used. The prefix read along with it is not needed here.
    if (sablon == 0 || !vrste.OznakaIDuzinaVrste(sablon, p, l) || l <= 0)
        l = 6;
    // Three places are kept for the statement number, so a length of 6 allows a prefix of 3
    // characters and a length of 7 allows 4.
    if (oznaka.size() > l - 3)
        return odbij(QStringLiteral("Oznaka može imati najviše ") + VrsteNalogaIzvoda::BrojZnakova(l - 3)
                         + QStringLiteral(": broj naloga ima ") + QString::number(l)
                         + QStringLiteral(" znakova, a broj izvoda treba 3 cifre (npr. HB2 i izvod 019 = HB2019)."),
                     txtOznaka);
    if (naziv.isEmpty())
        return odbij(QStringLiteral("Upišite naziv vrste naloga, npr. Izvod Hipotekarna banka."), txtNaziv);
    // A prefix in use by a type bound to another account is refused outright. If that type is
    // unbound or bound to this same account, the user may keep the prefix, with No as the default
    // answer.
    if (const int b = vrstaSaOznakom(oznaka)) {
        const QString rb = m_kolona ? vrste.RacunVrste(b) : QString();
        if (!rb.isEmpty() && rb != m_racun)
            return odbij(QStringLiteral("Oznaku ") + oznaka + QStringLiteral(" ima vrsta naloga ") + QString::number(b)
                             + QStringLiteral(", vezana za račun ") + VrsteNalogaIzvoda::PrikazRacuna(rb) + u'.' + kNl
                             + QStringLiteral("Izvodi bi dobili iste brojeve naloga. Upišite drugu oznaku."),
                         txtOznaka);
        if (poruka(QStringLiteral("Oznaku ") + oznaka + QStringLiteral(" već ima vrsta naloga ") + QString::number(b)
                       + u'.' + kNl
                       + QStringLiteral("Dvije vrste sa istom oznakom dobijaju iste brojeve naloga, pa bi izvod jedne "
                                        "mogao obrisati izvod druge.")
                       + kNl + kNl + QStringLiteral("Da li ipak želite tu oznaku?"),
                   MsgYesNo | MsgQuestion | MsgDefaultButton2)
            != MsgYes) {
            txtOznaka->setFocus();
            return;
        }
    }
    if (!napravi(sifra, oznaka, naziv)) {
        poruka(QStringLiteral("Vrsta naloga nije napravljena: ") + con()->lastErrorText(), MsgOkOnly | MsgExclamation);
        con()->clearErrors();
        return;
    }
    fraNova->hide();
    cmdIzaberi->setDefault(true);
    // Passing the new code as the proposal lets the type through the list's name filter and ticks
    // it. The user still has to confirm with "Izaberi".
    UcitajVrste(sifra);
    if (QRadioButton* o = izabrana())
        o->setFocus();
}

// Inserts the type either with a small set of fixed columns or as a copy of the template's row
// with some columns replaced.
bool frmEBankaVrsta::napravi(int sifra, const QString& oznaka, const QString& naziv)
{
    // Dereferenced without a test, because cmdNapravi_Click, its caller, has already checked the
    // connection.
    ado::Connection& c = *con();
    if (sablon == 0)
        return c.execute(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina, OpisDokumenta) "
                                        "VALUES (?, ?, ?, 6, ?)"),
                         {sifra, naziv, oznaka, naziv.left(50)});
    // Every other setting is copied from the template type; the values
    // typed here are bound, never pasted into the statement.
    QStringList kolone, izbor;
    // Each question mark added to izbor gets its value added here in the same step, so the two
    // stay in the order in which they are bound.
    QVariantList vrijednosti;
    for (const db::TableColumn& k : db::tableColumns(c, QStringLiteral("VrstePromena"))) {
        // The database assigns these columns itself, so they are left out of both lists.
        if (k.autoIncrement)
            continue;
        // Texts are cut to the width of the column. A width outside 1 to 254 is replaced by 40, so
        // a column of 30 takes 30 characters and one reported as 0 or 255 takes 40.
        const int velicina = k.length >= 1 && k.length <= 254 ? k.length : 40;
        const QString ime = k.name.toUpper();
        kolone << k.name;
        if (ime == QLatin1String("PROMENA")) {
            izbor << QStringLiteral("?");
            vrijednosti << sifra;
        } else if (ime == QLatin1String("OPISPROMENE") || ime == QLatin1String("OPISDOKUMENTA")
                   || ime == QLatin1String("OPISSKRACEN")) {
            izbor << QStringLiteral("?");
            vrijednosti << naziv.left(velicina);
        } else if (ime == QLatin1String("PREFIKS")) {
            izbor << QStringLiteral("?");
            vrijednosti << oznaka.left(velicina);
        } else if (ime == QLatin1String("BROJ")) {
            // Starts at zero instead of taking over the template's value.
            izbor << QStringLiteral("0");
        } else if (ime == QLatin1String("ZIRORACUN")) {
            // The link to an account belongs to the template alone; copying it would bind the new
            // type to the template's account.
            izbor << QStringLiteral("NULL");
        } else {
            // The column selects itself, so its value comes straight from the template's row.
            izbor << k.name;
        }
    }
    if (kolone.isEmpty())
        return false;
    // Added last, because the question mark in the WHERE clause follows those of the column list.
    vrijednosti << sablon;
    return c.execute(QStringLiteral("INSERT INTO VrstePromena (%1) SELECT %2 FROM VrstePromena WHERE Promena = ?")
                         .arg(kolone.join(QStringLiteral(", ")), izbor.join(QStringLiteral(", "))),
                     vrijednosti);
}

} // namespace vrk::banking

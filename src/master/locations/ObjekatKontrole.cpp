#include "master/locations/ObjekatKontrole.h"
#include "platform/ado/Connection.h"
#include "db/ErrorReport.h"
#include "db/SirinaObjekta.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/util/FormUtilities.h"
#include "db/PuniListu.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/util/SearchModule.h"

#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace vrk::master {

namespace {

QString bezRepa(const QString& tekst)
{
    qsizetype n = tekst.size();
    while (n > 0 && tekst.at(n - 1).isSpace())
        --n;
    return tekst.left(n);
}

// The navigator of the box's window that binds it by its column: a form's
// header boxes are bound so, without naming their source.
RecordNavigator* navigatorPolja(QLineEdit* txt)
{
    for (QWidget* w = txt->parentWidget(); w; w = w->parentWidget()) {
        const auto navigatori = w->findChildren<RecordNavigator*>();
        for (RecordNavigator* nav : navigatori)
            if (nav->isBound(txt))
                return nav;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// The recordset a code box bound to a column writes into, when its row is
// open for entry: the box's "DataSource" is its record navigator or the
// recordset itself, or else the navigator that binds it.
ado::Recordset* redUIzmeni(QLineEdit* txt)
{
    QObject* izvor = txt->property("DataSource").value<QObject*>();
    if (!izvor)
        izvor = navigatorPolja(txt);
    if (auto* nav = qobject_cast<RecordNavigator*>(izvor)) {
        ado::Recordset* rs = nav->recordset();
        return nav->formMode() == RecordNavigator::EntryMode && rs && rs->isOpen() && !rs->eof() ? rs : nullptr;
    }
    if (auto* rs = qobject_cast<ado::Recordset*>(izvor))
        return rs->isOpen() && rs->editMode() != ado::EditMode::None ? rs : nullptr;
    return nullptr;
}

} // namespace

ObjekatKontrole::ObjekatKontrole() = default;
ObjekatKontrole::~ObjekatKontrole() = default;

QString ObjekatKontrole::porukaNeispravna()
{
    return QStringLiteral("Neispravna sifra objekta");
}

void ObjekatKontrole::veziListu(QComboBox* cbo)
{
    if (m_cbo)
        disconnect(m_cbo, nullptr, this, nullptr);
    m_cbo = cbo;
    if (cbo)
        connect(cbo, &QComboBox::activated, this, &ObjekatKontrole::izabrano);
}

void ObjekatKontrole::veziPolje(QLineEdit* txt)
{
    if (m_polje) {
        disconnect(m_polje, nullptr, this, nullptr);
        m_polje->removeEventFilter(this);
    }
    m_txt = txt;
    m_polje = txt;
    if (txt) {
        connect(txt, &QLineEdit::textChanged, this, &ObjekatKontrole::promenjeno);
        connect(txt, &QObject::destroyed, this, [this] {
            m_polje = nullptr;
            m_txt = nullptr;
        });
        txt->installEventFilter(this);
    }
}

bool ObjekatKontrole::imaListu() const
{
    return !m_cbo.isNull();
}

int ObjekatKontrole::brojStavki() const
{
    return m_cbo ? m_cbo->count() : 0;
}

void ObjekatKontrole::napuni(ado::Recordset& rs)
{
    if (!m_cbo)
        return;
    m_cbo->clear();
    MojModul::PuniListu(m_cbo, QStringLiteral("Objekat"), &rs, 0,
                        {QStringLiteral("Objekat"), QStringLiteral("Naziv")});
    m_cbo->setCurrentIndex(-1);
}

void ObjekatKontrole::isprazni()
{
    if (m_cbo)
        m_cbo->clear();
}

void ObjekatKontrole::izaberi(int indeks)
{
    if (m_cbo)
        m_cbo->setCurrentIndex(indeks);
}

// Only a pick by the user arrives here: a selection the program makes
// writes nothing.
void ObjekatKontrole::izabrano(int indeks)
{
    if (!m_txt || !m_cbo || indeks < 0)
        return;
    const QString stavka = m_cbo->itemText(indeks);
    const qsizetype razmak = stavka.indexOf(QLatin1Char(' '));
    const QString sifra = bezRepa(razmak < 0 ? stavka : stavka.left(razmak));
    const QString kolona = m_txt->property("DataField").toString();
    if (kolona.isEmpty()) {
        m_txt->setText(sifra);
        return;
    }
    // A box bound to a column changes only a row that is being edited.
    if (ado::Recordset* rs = redUIzmeni(m_txt)) {
        if (rs->setValue(kolona, sifra))
            m_txt->setText(sifra);
    }
}

int ObjekatKontrole::stavkaZa(const QString& tekst) const
{
    // "01" must find "01 Magacin", not "010 Pekara": the code and its blank.
    return SearchModule::TraziUListi(m_cbo, bezRepa(tekst) + QLatin1Char(' '), -1, false);
}

void ObjekatKontrole::promenjeno(const QString& tekst)
{
    if (!m_cbo)
        return;
    m_cbo->setCurrentIndex(tekst.isEmpty() ? -1 : stavkaZa(tekst));
}

bool ObjekatKontrole::mozeNapustiti()
{
    if (!m_cbo || !m_txt)
        return true;
    if (m_txt->text().isEmpty()) {
        if (m_cbo->count() > 0)
            m_cbo->setCurrentIndex(0);
        return true;
    }
    const int i = stavkaZa(m_txt->text());
    m_cbo->setCurrentIndex(i);
    if (i >= 0)
        return true;
    app::statusText(porukaNeispravna());
    return false;
}

bool ObjekatKontrole::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_polje)
        return false;
    // A box in the middle of its destruction is a line edit no more.
    auto* txt = qobject_cast<QLineEdit*>(watched);
    if (!txt)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // Coming back after a refused leave is no new visit: the message stays.
        if (m_vracen) {
            m_vracen = false;
            break;
        }
        app::statusText(txt->toolTip());
        MojModul::OznaciTekst(txt, false);
        break;
    case QEvent::KeyPress: {
        // Codes are kept in capitals: letters typed small become capitals.
        auto* ke = static_cast<QKeyEvent*>(event);
        const QString t = ke->text();
        if (t.size() == 1 && t.at(0).isLetter() && t != t.toUpper() && !(ke->modifiers() & Qt::ControlModifier)) {
            txt->insert(t.toUpper());
            return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        // Leaving for another control of the form is checked; the window
        // losing the focus or a popup opening is not leaving the box.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason)
            break;
        if (!mozeNapustiti()) {
            m_vracen = true;
            QPointer<QLineEdit> box = txt;
            QTimer::singleShot(0, txt, [box] {
                if (box)
                    box->setFocus(Qt::OtherFocusReason);
            });
        }
        break;
    }
    default:
        break;
    }
    return false;
}

// ---------------------------------------------------------------- Objekat

bool Objekat::ObjekatIni(QComboBox* cboObjekat, QLineEdit* txtObjekat, int)
{
    auto* kontrole = dynamic_cast<ObjekatKontrole*>(m_lista.get());
    if (!kontrole) {
        m_lista = std::make_unique<ObjekatKontrole>();
        kontrole = static_cast<ObjekatKontrole*>(m_lista.get());
    }
    if (txtObjekat) {
        txtObjekat->setMaxLength(db::kSirinaObjekta);
        kontrole->veziPolje(txtObjekat);
    }
    if (!cboObjekat)
        return true;
    kontrole->veziListu(cboObjekat);
    PuniListuObjekata();
    if (cboObjekat->count() > 0)
        return true;
    // A list that could not be read is no firm without locations: the
    // user is told the connection's words.
    if (ado::Connection* con = konekcija()) {
        const ado::ErrorKind k = con->lastErrorKind();
        if (k == ado::ErrorKind::Unreachable || k == ado::ErrorKind::LostConnection) {
            MojModul::PrijaviGresku(QStringLiteral("Objekat.ObjekatIni"), 0, con->lastErrorText(), true, true, con);
            return false;
        }
    }
    QString vrsta;
    switch (m_tip) {
    case 2: vrsta = QStringLiteral("kao Magacin"); break;
    case 3: vrsta = QStringLiteral("kao Prodavnicu"); break;
    default: vrsta = QStringLiteral("odgovarajućeg tipa"); break;
    }
    showMessage(QStringLiteral("Nemate definisan ni jedan objekat %1. Udjite u šifarnik objekata i dodajte jedan").arg(vrsta),
                MsgOkOnly, app::appState().NaslovAplikacije);
    return false;
}

} // namespace vrk::master

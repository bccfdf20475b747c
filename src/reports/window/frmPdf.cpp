#include "reports/window/frmPdf.h"
#include "core/launch/PokreniFajl.h"
#include "core/launch/PrateciProgrami.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace vrk::reports {

namespace {

QString saNastavkom(const QString& ime)
{
    return ime.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? ime : ime + QStringLiteral(".pdf");
}

// Spaces go from the file's own name only: a folder with blanks still exists.
QString bezRazmaka(const QString& putanja)
{
    const int kosa = putanja.lastIndexOf(QLatin1Char('/'));
    return putanja.left(kosa + 1) + putanja.mid(kosa + 1).remove(QLatin1Char(' '));
}

} // namespace

frmPdf::frmPdf(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPdf"));
    setWindowTitle(QStringLiteral("Export Izveštaja u PDF"));
    auto* lbl = new QLabel(QStringLiteral("Ime PDF fajla"), this);
    lbl->setObjectName(QStringLiteral("Label1"));
    txtFajl = new QLineEdit(this);
    txtFajl->setObjectName(QStringLiteral("txtFajl"));
    const QString savet = QStringLiteral("Ako je selektovano onda se sve slike i tekst u izveštaju košmpresuju tako da PDF fajl može da bude i do 10 puta manje veličine");
    optCompress = new QRadioButton(QStringLiteral("Kompresovan Format"), this);
    optCompress->setObjectName(QStringLiteral("optCompress"));
    optCompress->setToolTip(savet);
    optCompress->setChecked(true);
    optNeKompres = new QRadioButton(QStringLiteral("Bez Kompresije"), this);
    optNeKompres->setObjectName(QStringLiteral("optNeKompres"));
    // Our PDF writer always compresses.
    optNeKompres->setEnabled(false);
    optNeKompres->setToolTip(QStringLiteral("PDF fajl se uvek zapisuje kompresovan"));
    chkOtvoriPDF = new QCheckBox(QStringLiteral("Otvori PDF"), this);
    chkOtvoriPDF->setObjectName(QStringLiteral("chkOtvoriPDF"));
    chkOtvoriPDF->setToolTip(QStringLiteral("Otvori PDF fajl posle kreiranja"));
    chkOtvoriPDF->setChecked(true);
    btnSnimi = new QPushButton(QStringLiteral("Snimi"), this);
    btnSnimi->setObjectName(QStringLiteral("btnSnimi"));
    btnSnimi->setDefault(true);
    btnEmail = new QPushButton(QStringLiteral("Email"), this);
    btnEmail->setObjectName(QStringLiteral("btnEmail"));
    btnEmail->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("Izlaz"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    auto* l = new QGridLayout(this);
    l->addWidget(lbl, 0, 0);
    l->addWidget(txtFajl, 1, 0, 1, 3);
    l->addWidget(optCompress, 2, 0);
    l->addWidget(optNeKompres, 2, 1);
    l->addWidget(chkOtvoriPDF, 3, 0);
    l->addWidget(btnSnimi, 4, 0);
    l->addWidget(btnEmail, 4, 1);
    l->addWidget(btnCancel, 4, 2);
    connect(btnSnimi, &QPushButton::clicked, this, &frmPdf::snimi);
    connect(btnEmail, &QPushButton::clicked, this, &frmPdf::email);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmPdf::Kreator()
{
    const QString podrazumevani = QStringLiteral("Vrk Pro Knjigovodstveni program");
    const QString s = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Stampa"), QStringLiteral("PdfKreator"),
                                            podrazumevani);
    return s.endsWith(QLatin1String(" Knjigovodstveni program")) ? s : podrazumevani;
}

bool frmPdf::Prikaz(const QString& sImeFajla, frmIzvestaji* fIzv)
{
    if (!fIzv || !fIzv->document())
        return false;
    m_izvestaj = fIzv;
    m_rezultat = false;
    txtFajl->setText(sImeFajla);
    exec();
    return m_rezultat;
}

bool frmPdf::zapisi(const QString& ime)
{
    Document& doc = *m_izvestaj->document();
    doc.title = m_izvestaj->imeIzvestaja();
    doc.author = vrk::app::appState().KorisnikIme;
    doc.creator = Kreator();
    const QString fajl = saNastavkom(ime);
    if (!writePdf(doc, fajl, nullptr))
        return false;  // the dialog stays open for another name or Izlaz
    QCoreApplication::processEvents();
    if (!QFileInfo::exists(fajl))
        return false;
    ImeFajla = fajl;
    m_rezultat = true;
    return true;
}

void frmPdf::snimi()
{
    if (!zapisi(txtFajl->text()))
        return;
    OtvoriPosle = chkOtvoriPDF->isChecked();
    accept();
}

void frmPdf::email()
{
    if (!zapisi(bezRazmaka(txtFajl->text())))
        return;
    MojModul::PosaljiFajlMailom(ImeFajla);
    accept();
}

} // namespace vrk::reports

/*
 * A modal dialog that lets the user edit a title and a closing text. The caller's values go into
 * the two boxes, the dialog runs until it is hidden, and the edited values are then copied to
 * public members together with a flag for OK. An event filter on both boxes turns Enter into a
 * step to the next control.
 */
#include "openitems/forms/frmIosTekst.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::openitems {

frmIosTekst::frmIosTekst(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmIosTekst"));
    setWindowTitle(QStringLiteral("Tekst IOS/a opomene"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setTabChangesFocus(true);
    // 7335 by 2175 twips at 96 dots an inch.
    Text2->setFixedSize(489, 145);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Odustani"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Qt makes push buttons in a dialog react to Enter by default, which here is meant to move
    // between the fields.
    for (QPushButton* b : {OKButton, CancelButton})
        b->setAutoDefault(false);
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);

    auto* glavni = new QVBoxLayout(this);
    glavni->addWidget(new QLabel(QStringLiteral("Naslov"), this));
    glavni->addWidget(Text1);
    glavni->addWidget(new QLabel(QStringLiteral("Teskt na dnu IOS/a opomene"), this));
    glavni->addWidget(Text2);
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    dugmad->addWidget(OKButton);
    dugmad->addWidget(CancelButton);
    glavni->addLayout(dugmad);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, OKButton);
    setTabOrder(OKButton, CancelButton);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        bOk = true;
        hide();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        bOk = false;
        hide();
    });
    setFixedSize(sizeHint());
}

// The flag is cleared before exec, so closing by Esc or the title bar counts as a cancel. The
// texts are copied back in either case, so the caller must look at bOk before using them.
void frmIosTekst::Prikaz(const QString& sNasl, const QString& sTekst)
{
    Text1->setText(sNasl);
    Text2->setPlainText(sTekst);
    bOk = false;
    Text1->setFocus();
    exec();
    strNaslov = Text1->text();
    strTekst = Text2->toPlainText();
}

bool frmIosTekst::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Text2) {
                // The box keeps its Enter (a new line), then the focus moves on.
                Text2->removeEventFilter(this);
                QCoreApplication::sendEvent(Text2, event);
                Text2->installEventFilter(this);
                focusNextChild();
                return true;
            }
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vrk::openitems

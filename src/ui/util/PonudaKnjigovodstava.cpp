/*
 * Gives a text box a completer holding the user's bookkeeping codes without the excluded one.
 */
#include "ui/util/PonudaKnjigovodstava.h"

#include "core/session/KnjigovodstvaKorisnika.h"

#include <QtCore/QStringListModel>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QLineEdit>

namespace MojModul {

void PonudiKnjigovodstva(QLineEdit* box, const QString& osim)
{
    QStringList sifre = KnjigovodstvaKorisnika();
    sifre.removeIf([&](const QString& s) { return !osim.isEmpty() && s.compare(osim.trimmed(), Qt::CaseInsensitive) == 0; });
    // The box owns the completer, so Qt deletes it when a later call sets another.
    auto* c = new QCompleter(sifre, box);
    c->setCaseSensitivity(Qt::CaseInsensitive);
    box->setCompleter(c);
}

} // namespace MojModul

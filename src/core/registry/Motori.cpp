/*
 * Keeps one process-wide map of makers, keyed by trimmed, lower-cased name, so " KONTIR " and
 * "Kontir" meet.
 */
#include "core/registry/Motori.h"

#include <QtCore/QHash>

namespace vrk::app {

namespace {
QHash<QString, ProizvodjacMotora>& proizvodjaci()
{
    static QHash<QString, ProizvodjacMotora> map;
    return map;
}

QString kljuc(const QString& ime)
{
    return ime.trimmed().toLower();
}
} // namespace

void registrujMotor(const QString& ime, ProizvodjacMotora proizvodjac)
{
    // An empty maker removes the name, so imaMotor stays false for it.
    if (!proizvodjac) {
        odjaviMotor(ime);
        return;
    }
    proizvodjaci().insert(kljuc(ime), std::move(proizvodjac));
}

void odjaviMotor(const QString& ime)
{
    proizvodjaci().remove(kljuc(ime));
}

bool imaMotor(const QString& ime)
{
    return proizvodjaci().contains(kljuc(ime));
}

std::unique_ptr<Motor> napraviMotor(const QString& ime)
{
    // An unknown name yields an empty function, hence the test before the call.
    const ProizvodjacMotora p = proizvodjaci().value(kljuc(ime));
    return p ? p() : nullptr;
}

} // namespace vrk::app

#pragma once
// The registry of engines: a lower library that needs an engine of a
// higher one (the ledger's automatic posting for the goods documents, the
// item object for the main window) asks for it by name and gets an object
// behind an interface declared in core; the higher library registers the
// maker at start.  No maker: nullptr, and the caller takes its fallback.

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace vrk::app {

// The base of every engine interface the registry hands out.
class Motor
{
public:
    virtual ~Motor() = default;
};

using ProizvodjacMotora = std::function<std::unique_ptr<Motor>()>;

// Names are matched without regard to letter case; registering again
// replaces the maker.
void registrujMotor(const QString& ime, ProizvodjacMotora proizvodjac);
void odjaviMotor(const QString& ime);
bool imaMotor(const QString& ime);
std::unique_ptr<Motor> napraviMotor(const QString& ime);

// The engine as the interface the caller knows; nullptr when no maker is
// registered or the made object is not of that interface.
template <class T>
std::unique_ptr<T> napraviMotor(const QString& ime)
{
    std::unique_ptr<Motor> m = napraviMotor(ime);
    if (auto* t = dynamic_cast<T*>(m.get())) {
        m.release();
        return std::unique_ptr<T>(t);
    }
    return nullptr;
}

} // namespace vrk::app

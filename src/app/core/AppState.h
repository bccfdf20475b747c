#pragma once
// The run's values that the settings stores and the start-up services read
// beside the database helpers' RunState: which build is running, which firm
// is open, and the program font.  Set by the start sequence and the firm
// choice (and by tests); one instance for the run.

#include <QtCore/QString>

namespace vrk::app {

struct AppState
{
    // The application title; builds titled "Vrk Fin" or "Vrk Gax" share the
    // per-computer settings of "Vrk Pro" (see DajPrefiksSekcije).
    QString NaslovAplikacije = QStringLiteral("Vrk Pro");
    // The running executable's name without folder; empty means the name of
    // this process's file.  Some settings depend on it ("PLATEKUF").
    QString ImePrograma;
    // The open firm: its code and the name of its configuration in the
    // settings table (empty or "vrk" for the base configuration).
    QString SifraFirme;
    QString Konfiguracija;
    // The new chart of accounts is in use: section "Konta" reads as "KontaNova".
    bool NoviKontniPlan = false;
    // The program font, last read or chosen (PodesiFont).
    QString FontIme;
    float FontVelicina = 0.0f;
    qint16 FontBold = 0;
};

AppState& appState();
// ImePrograma, or the process's file name when it is not set.
QString imePrograma();

} // namespace vrk::app

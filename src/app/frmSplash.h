#pragma once
// The splash window of the start: the program's picture, its version and
// comments, without frame or task-bar entry, centred on the screen.  Its
// picture is also the one the about box shows.

#include <QtWidgets/QDialog>

class QLabel;

class frmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Item "Vrk" of the picture list: the program's picture.
    static QPixmap slika();

private:
    QLabel* m_lblVersion;
    QLabel* m_lblComments;
};

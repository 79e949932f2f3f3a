#pragma once

#include "InfoWindow.h"

class QLabel;
class QPushButton;

// The about box: name, version, copyright, rights notice and, when the machine's settings ask
// for it, a support web address as a link. Not modal; closing it only hides it.
class TFrm_About : public info::InfoWindow {
    Q_OBJECT
public:
    explicit TFrm_About(QWidget* mainWindow);
    // State of the about unit, one copy for the process: whether the link is shown, and
    // whether the pointer is over it.
    static bool linkShown();
    static bool linkHover();

    QLabel* Label1;  // name
    QLabel* Label2;  // version
    QLabel* Label3;  // copyright, followed by the address when the link is shown
    QLabel* Label4;  // rights notice
    QLabel* Label5;  // "Support/Contact Details :"
    QLabel* Label6;  // the link
    QPushButton* BitBtn1; // Close

protected:
    // Fills the box from the settings.
    void FormShow() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormPaint();
    void Label6MouseEnter();
    void Label6MouseLeave();
    void Label6Click();

    void setLinkLook(int points, const QColor& colour, bool hover);
};

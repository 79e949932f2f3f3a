#pragma once

#include "db/Node.h"

#include <QDialog>

// The printable transaction list of one user's statements, one page per statement.
class Tfrm_report : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_report(QWidget* mainWindow);

    tarvo::Node user_node;
    int page_no = 1;
};

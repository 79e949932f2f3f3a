#pragma once

#include <QComboBox>

namespace platform {

// A drop-down list whose keyboard focus shows as a clear frame (FocusMark) over the style's
// own look, in the same place and size.
class DropDown : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform

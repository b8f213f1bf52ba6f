// TRxLabel: a label whose text carries a light edge at the upper left of
// every letter, the raised look of a title on a button-face window.
#pragma once

#include "ui/controls/label.h"

class TRxLabel : public TLabel {
    Q_OBJECT

public:
    explicit TRxLabel(QWidget* parent = nullptr);

    // Sized to its text, the label is one pixel wider and higher than a plain
    // label would be, to hold the text's one-pixel offset.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};

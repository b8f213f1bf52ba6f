// TPanel: a framed area with a one-pixel lowered outer bevel and no inner
// bevel, filled with the button face colour, its caption centred.
#pragma once

#include <QFrame>

#include <string>

class TPanel : public QFrame {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);

    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string caption_;
};

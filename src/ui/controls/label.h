// TLabel: a line of plain text that, by default, sizes itself to its text.
#pragma once

#include <QLabel>

#include <string>

class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& caption);

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

private:
    void fitToText();

    std::string caption_;
    bool autoSize_ = true;
};

// Takes the place of the modal message boxes for one test and keeps what
// each box would have shown.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/forms/message_box.h"

struct ShownBox {
    TMsgDlgType kind;
    std::string title;
    std::string text;
};

class BoxRecorder {
public:
    BoxRecorder()
    {
        previous_ = setMessageBoxSeam([this](TMsgDlgType kind, const std::string& title, const std::string& text) {
            boxes.push_back({kind, title, text});
            return TMsgDlgBtn::mbOK;
        });
    }
    ~BoxRecorder() { setMessageBoxSeam(std::move(previous_)); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<ShownBox> boxes;

private:
    MessageBoxSeam previous_;
};

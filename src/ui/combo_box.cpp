// The drop-down list on QComboBox, with OnChange run through the handler
// runner so that an error in it is shown and not thrown into Qt.
#include "ui/combo_box.h"

#include <QFile>

#include "ui/application.h"

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // Qt reports a pick by the user (popup, arrow keys, wheel) as activated,
    // and a choice by code only as a current-index change, which is ignored.
    connect(this, &QComboBox::activated, this, [this](int) {
        runHandler([this] {
            if (OnChange)
                OnChange(this);
        });
    });
}

void TComboBox::AddItem(const std::string& text)
{
    // QComboBox chooses the first item it gets; a drop-down list chooses
    // none until told to.
    const int chosen = currentIndex();
    items_.push_back(text);
    addItem(QFile::decodeName(QByteArray::fromStdString(text)));
    setCurrentIndex(chosen);
}

void TComboBox::ClearItems()
{
    items_.clear();
    clear();
}

int TComboBox::ItemIndex() const
{
    return currentIndex();
}

void TComboBox::setItemIndex(int index)
{
    setCurrentIndex(index >= 0 && index < ItemCount() ? index : -1);
}

std::string TComboBox::Text() const
{
    const int index = currentIndex();
    return index >= 0 && index < ItemCount() ? items_[std::size_t(index)] : std::string();
}

// The filter selector on QComboBox.
#include "ui/files/filter_combo_box.h"

#include "ui/forms/application.h"
#include "ui/files/file_control_support.h"
#include "ui/files/file_list_box.h"
#include "ui/text/shown_text.h"

// Splits a filter text into pairs of description and mask, shows the descriptions and gives the
// chosen mask to the linked file list. Setting the filter, the index or the file list, and a pick
// by the user, all end in handMaskOn. OnChange fires only for the user's pick, once the list has
// its mask.
TFilterComboBox::TFilterComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setItemHeight(pixmoor::ui::kDropDownItemHeight);
    setFilter("All files (*.*)|*.*");
    connect(this, &QComboBox::activated, this, [this](int) {
        runHandler([this] {
            handMaskOn();
            if (OnChange)
                OnChange(this);
        });
    });
}

void TFilterComboBox::setFilter(const std::string& filter)
{
    filter_ = filter;
    entries_.clear();
    std::size_t start = 0;
    // In "Text|*.txt|All|*.*" the first pass finds bars at 4 and 10, giving "Text" and "*.txt";
    // the second starts at 11 and ends with "All" and "*.*".
    while (start < filter.size()) {
        std::size_t bar = filter.find('|', start);
        Entry entry;
        entry.description = filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (bar != std::string::npos) {
            const std::size_t next = filter.find('|', bar + 1);
            entry.mask = filter.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
            bar = next;
        }
        if (entry.mask.empty())
            entry.mask = "*.*";
        entries_.push_back(std::move(entry));
        // Without this break, adding 1 to npos would wrap to 0 and the text would be read again
        // without end.
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    clear();
    for (const Entry& entry : entries_)
        addItem(pixmoor::shownText(entry.description));
    // An empty filter leaves nothing chosen, and Mask then answers "*.*".
    setCurrentIndex(entries_.empty() ? -1 : 0);
    handMaskOn();
}

std::string TFilterComboBox::Mask() const
{
    const int index = currentIndex();
    return index >= 0 && index < ItemCount() ? entries_[std::size_t(index)].mask : std::string("*.*");
}

void TFilterComboBox::setItemIndex(int index)
{
    setCurrentIndex(index >= 0 && index < ItemCount() ? index : -1);
    // setCurrentIndex does not emit activated, so the mask is handed on here.
    handMaskOn();
}

std::string TFilterComboBox::Item(int index) const
{
    return index >= 0 && index < ItemCount() ? entries_[std::size_t(index)].description : std::string();
}

void TFilterComboBox::setFileList(TFileListBox* list)
{
    fileList_ = list;
    handMaskOn();
}

void TFilterComboBox::showPopup()
{
    pixmoor::ui::applyPopupItemHeight(*this);
    QComboBox::showPopup();
}

void TFilterComboBox::handMaskOn()
{
    if (fileList_)
        fileList_->setMask(Mask());
}

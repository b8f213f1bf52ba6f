// TFilterComboBox: a drop-down list of file filters, built from pairs of
// description and mask separated by '|'. The chosen filter's mask goes to
// the linked file list.
#pragma once

#include <QComboBox>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "ui/files/file_control_support.h"
#include "ui/files/file_list_box.h"

class TFilterComboBox : public QComboBox {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    // Starts with "All files (*.*)|*.*".
    explicit TFilterComboBox(QWidget* parent = nullptr);

    // Rebuilding the entries chooses the first. A description without a
    // mask after it takes every file.
    const std::string& Filter() const { return filter_; }
    void setFilter(const std::string& filter);

    // The chosen entry's mask; "*.*" while there is none.
    std::string Mask() const;

    // Chooses by position (-1 or out of range: none) and hands the mask on;
    // fires no OnChange.
    int ItemIndex() const { return currentIndex(); }
    void setItemIndex(int index);

    int ItemCount() const { return int(entries_.size()); }
    std::string Item(int index) const;

    // The height of each line of the open list; 13 until set.
    int ItemHeight() const { return pixmoor::ui::popupItemHeight(*this); }
    void setItemHeight(int height) { pixmoor::ui::setPopupItemHeight(*this, height); }

    // Linking hands the chosen mask to the list at once.
    TFileListBox* FileList() const { return fileList_; }
    void setFileList(TFileListBox* list);

    // After the user's pick, once the file list has its new mask.
    TNotifyEvent OnChange;

    void showPopup() override;

private:
    struct Entry {
        std::string description;
        std::string mask;
    };

    void handMaskOn();

    std::string filter_;
    std::vector<Entry> entries_;
    QPointer<TFileListBox> fileList_;
};

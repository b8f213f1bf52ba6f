// The inspector's Compare window: what a save changed, or how a glyph
// differs from another. The picture the inspector shows now beside an
// earlier version of its file (the versions the inspector has shown in this
// run) or beside another glyph file (picked in a file dialog, dropped on the
// window, or given from the grid's menu): side by side, flicking between the
// two, or the changed pixels marked over the current one; the count of
// changed pixels for the strip and for each image as text a screen reader
// reads. Pictures of other sizes are compared by their common top-left
// area, outlined on both.
#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/images/bitmap.h"
#include "core/images/glyph_changes.h"
#include "ui/forms/form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TInspector;
class Tmaindlg;

// The two pictures as the window shows them, enlarged.
class InspectorCompareView : public QWidget {
    Q_OBJECT

public:
    enum class Mode { SideBySide, Flick, Changes };

    explicit InspectorCompareView(QWidget* parent = nullptr);

    // The current picture and the one it is compared with, the other under
    // its caption and told as `otherWords` ("the file b.bmp"), with what
    // changed; an empty bitmap shows nothing in its place. Copied.
    void setPictures(const pixmoor::Bitmap& current, const pixmoor::Bitmap& other,
                     const pixmoor::GlyphChanges& changes, const QString& otherCaption, const QString& otherWords);
    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    // In Flick: shows the other picture in the current one's place, or
    // back. Space and a click do it too.
    void flip();
    bool showingOther() const { return showingOther_; }
    void setScale(int scale);
    int scale() const { return scale_; }
    void setPixelGrid(bool shown);
    // The largest enlargement at which the pictures fit in `area`.
    int fittingScale(const QSize& area) const;

    // Where the current picture, and the other one, are drawn; the other
    // has no place of its own but side by side.
    QRect currentRect() const;
    QRect otherRect() const;
    // The images drawn there now, as the mode has them.
    QImage shownCurrent() const;

    QSize sizeHint() const override;

signals:
    void flipped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuild();
    void describe();
    QSize sizeFor(int scale) const;
    QPoint origin() const;

    pixmoor::Bitmap current_;
    pixmoor::Bitmap other_;
    pixmoor::GlyphChanges changes_;
    QString otherCaption_;
    QString otherWords_;
    Mode mode_ = Mode::SideBySide;
    bool showingOther_ = false;
    int scale_ = 1;
    bool pixelGrid_ = true;
    QImage currentImage_;
    QImage otherImage_;
    QImage changesImage_;
};

class TInspectorCompare : public TForm {
    Q_OBJECT

public:
    using Mode = InspectorCompareView::Mode;

    // The section of the inspector's settings file the window keeps its
    // size and place in.
    static constexpr const char* kSettingsSection = "Compare";
    // How long each picture shows while flicking by itself: two changes a
    // second, below the three flashes a second that harm.
    static constexpr int kFlickMs = 500;

    // A window of `inspector`, which it compares the picture of.
    explicit TInspectorCompare(TInspector& inspector);
    ~TInspectorCompare() override;

    // Compares with the glyph file at `path` (bytes) from now on; false,
    // with the reason shown in the window, when it cannot be read.
    bool compareWithFile(const std::string& path);
    // Asks for a file to compare with and compares with it.
    void chooseFile();
    // Asks for the file; the tests answer in its place. Empty: cancelled.
    static std::function<std::string(QWidget* parent, const std::string& folder)> OpenFileChooser;

    // Shows the inspector's picture as it is now against the one chosen.
    void refresh();
    void setMode(Mode mode);

    // What the current picture changed against the chosen one; nothing
    // when there are not two pictures to compare.
    const std::optional<pixmoor::GlyphChanges>& changes() const { return changes_; }

    QComboBox* otherBox() const { return otherBox_; }
    QPushButton* fileButton() const { return fileButton_; }
    QRadioButton* modeButton(Mode mode) const;
    QCheckBox* flickBox() const { return flickBox_; }
    QLabel* countLabel() const { return countLabel_; }
    QLabel* imagesLabel() const { return imagesLabel_; }
    QLabel* messageLabel() const { return messageLabel_; }
    InspectorCompareView* view() const { return view_; }
    bool flicking() const { return flickTimer_.isActive(); }

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct OtherFile {
        std::string path;
        std::string name;
        pixmoor::Bitmap bitmap;
    };

    void fillChoices();
    void compare();
    void fit();
    void showMessage(const std::string& message);
    void flickNow();
    void restorePlace();
    void savePlace() const;

    TInspector& inspector_;
    QComboBox* otherBox_;
    QPushButton* fileButton_;
    QButtonGroup* modes_;
    QCheckBox* flickBox_;
    QLabel* countLabel_;
    QLabel* imagesLabel_;
    QLabel* messageLabel_;
    QScrollArea* scroll_;
    InspectorCompareView* view_;
    QTimer flickTimer_;

    std::optional<OtherFile> other_;
    // What is chosen: a version by its number, or the other file (0); the
    // version before the current one is followed from save to save.
    std::uint64_t chosen_ = 0;
    bool followsPrevious_ = true;
    std::optional<pixmoor::GlyphChanges> changes_;
    bool placed_ = false;
};

// The grid's menu item: whether the inspector shows a picture to compare a
// cell's glyph with, and comparing it with cell `cell`'s glyph (1 to 90).
bool CanCompareWithInspected(Tmaindlg& window);
void CompareCellWithInspected(Tmaindlg& window, int cell);

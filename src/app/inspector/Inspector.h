// TInspector: a window beside the main window that shows one glyph file
// closely: the whole strip enlarged with each image's looks, the looks a
// cell draws on three faces, the file's facts and the pixel under the
// pointer. It follows the file on disk as it changes, and gives its
// pictures to the clipboard, to a PNG file and to other programs by drag.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QRect>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/images/bitmap.h"
#include "core/images/bitmap_decoder.h"
#include "core/images/glyph_drawing.h"
#include "core/images/version_history.h"
#include "app/inspector/FileFollower.h"
#include "app/inspector/InspectorFacts.h"
#include "ui/forms/form.h"

class QCheckBox;
class QLabel;
class QMimeData;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QVBoxLayout;
class QTreeWidget;
class InspectorStripView;
class InspectorLooksView;
class InspectorScalesView;
class TInspectorCompare;

class TInspector : public TForm {
    Q_OBJECT

public:
    using Status = InspectedStatus;

    // The side of a grid cell, which every look is drawn in.
    static constexpr int kCellSide = 34;
    // The settings section the window keeps its size and place in.
    static constexpr const char* kSettingsSection = "Inspector";

    explicit TInspector(QWidget* parent = nullptr);
    ~TInspector() override;

    // The image-count rule of the grid: the count for the "# Glyphs" text
    // and a bitmap's height and width (0 for none).
    std::function<int(const std::string& choice, int height, int width)> ImageCountRule;

    // Looks at the file at `path` (bytes), shown as `name`; `choice` is the
    // "# Glyphs" text and `count` the image count the cell holds, kept
    // where the choice gives none, as a cell does.
    void inspect(const std::string& path, const std::string& name, const std::string& choice, int count);
    void setCountChoice(const std::string& choice);
    // The look the glyph's cell shows in the grid now, if it still shows it.
    void setGridLook(std::optional<pixmoor::ButtonLook> look);
    void setButtonColors(const pixmoor::ButtonColors& colors);
    // Where the window's size and place are kept; empty: nowhere.
    void setSettingsFile(const std::string& file);
    const std::string& settingsFile() const { return settingsFile_; }
    // The window it serves, which it opens beside, and the part of that
    // window (in screen coordinates) it never opens over: the grid's cells.
    void setOwner(QWidget* owner, std::function<QRect()> keepClear);

    Status status() const { return status_; }
    const std::string& message() const { return message_; }
    const std::string& path() const { return path_; }
    const pixmoor::Bitmap& bitmap() const { return bitmap_; }
    const pixmoor::BitmapFacts& facts() const { return facts_; }
    int imageCount() const { return count_; }

    // The enlargement, 1 to 16; by default the largest that fits.
    int scale() const { return scale_; }
    void setScale(int scale);
    void zoomBy(int steps);
    void fitScale();
    bool fitting() const { return fitting_; }

    // What the grid draws for look `index` of kInspectedLooks.
    pixmoor::CellPicture lookPicture(int index) const;
    // The pictures copied, saved and dragged: look `index`, or the strip
    // for -1, at the chosen enlargement, unpainted pixels transparent.
    QImage picture(int index) const;
    void copyPicture(int index);
    // Writes picture(index) as PNG; false, with nothing written, on failure.
    bool savePicture(int index, const std::string& file) const;
    void savePictureAs(int index);
    // What a drag of the enlarged picture gives: the file, as a file URL,
    // and the strip's picture.
    QMimeData* dragData() const;

    // Asks where to save; the tests answer in its place. Empty: cancelled.
    static std::function<std::string(QWidget* parent, const std::string& suggested)> SaveFileChooser;

    // The line under the picture that tells the pointed-at pixel.
    std::string pointerText() const;
    // The facts as shown, name and value.
    std::vector<std::pair<std::string, std::string>> factLines() const;

    InspectorStripView* stripView() const { return strip_; }
    InspectorLooksView* looksView() const { return looks_; }
    QSpinBox* scaleBox() const { return scaleBox_; }
    QPushButton* copyButton() const { return copyButton_; }
    QPushButton* saveButton() const { return saveButton_; }
    QTreeWidget* factsList() const { return factsList_; }
    QLabel* messageLabel() const { return messageLabel_; }

    // The lines between the enlarged pixels (PixelGrid.h), on unless turned
    // off; kept in the settings section.
    QCheckBox* pixelGridBox() const { return pixelGridBox_; }
    void setPixelGrid(bool shown);
    InspectorScalesView* scalesView() const { return scales_; }

    // The versions of the files shown in this run, and what a save changed.
    const pixmoor::VersionHistory& history() const { return history_; }
    // The Compare window, made when first asked for; opening it; and
    // comparing the picture with the glyph file at `path` in it.
    QPushButton* compareButton() const { return compareButton_; }
    TInspectorCompare* compareWindow();
    void openCompare();
    void compareWith(const std::string& path);

    void setVisible(bool visible) override;

signals:
    // After every showing of the file: loaded, reloaded, broken or missing.
    void refreshed();
    // After the image count changed with the "# Glyphs" choice.
    void imagesRecounted();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class FactsAfterPictures { No, Yes };
    void reload(FactsAfterPictures later = FactsAfterPictures::No);
    void recount();
    void redraw();
    void showFacts();
    void pointAt(int x, int y);
    void startDrag();
    void restorePlace();
    void savePlace() const;
    // A view of the pictures' pane, under its heading (none for empty), in
    // the order added.
    void addSection(const QString& heading, QWidget* view);
    // The enlargements fitted to the pane as it is now.
    void fitToPane();
    int looksScale() const;
    QMenu* pictureMenu(void (TInspector::*action)(int));
    int fittingScaleNow() const;
    InspectedFile shownFile() const;

    InspectorStripView* strip_;
    InspectorLooksView* looks_;
    QScrollArea* scroll_;
    QVBoxLayout* sections_;
    QSplitter* splitter_;
    QSpinBox* scaleBox_;
    QPushButton* copyButton_;
    QPushButton* saveButton_;
    QTreeWidget* factsList_;
    QLabel* messageLabel_;
    QLabel* pointerLabel_;
    QCheckBox* pixelGridBox_;
    QPushButton* compareButton_;
    InspectorScalesView* scales_;
    QPointer<TInspectorCompare> compare_;
    pixmoor::VersionHistory history_;

    FileFollower follower_;
    QPointer<QWidget> owner_;
    std::function<QRect()> keepClear_;

    std::string path_;
    std::string name_;
    std::string choice_;
    std::string settingsFile_;
    Status status_ = Status::Nothing;
    std::string message_;
    pixmoor::Bitmap bitmap_;
    pixmoor::BitmapFacts facts_;
    int count_ = 1;
    int scale_ = 1;
    bool fitting_ = true;
    pixmoor::ButtonColors colors_{};
    std::optional<pixmoor::ButtonLook> gridLook_;
    std::optional<std::pair<int, int>> pointed_;
    bool placed_ = false;
    // The facts of a save are posted, to be shown after its pictures.
    bool factsPending_ = false;
    QIcon swatch_;
    pixmoor::Rgb swatchColour_ = 0;
};

// The two pictures of the glyph inspector: the whole strip enlarged, each
// image framed and labelled with the looks it serves, and the looks a cell
// draws on three faces, at true size and enlarged. Both only copy to the
// screen pictures that the core's drawing rules make (glyph_drawing.h,
// glyph_strip.h), so that what is copied, saved and tested is what is shown.
#pragma once

#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QPoint>
#include <QWidget>

#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/images/bitmap.h"
#include "core/images/glyph_drawing.h"
#include "core/images/glyph_strip.h"

class QPainter;

// A look the inspector shows, as a grid cell shows it.
struct InspectedLook {
    const char* name;
    pixmoor::ButtonLook look;
    bool hot;  // the pointer over the cell
};

// Up, hot, pressed (the pointer inside the held cell), selected (the pointer
// elsewhere) and disabled.
inline constexpr InspectedLook kInspectedLooks[] = {
    {"Up", pixmoor::ButtonLook::Up, false},
    {"Hot", pixmoor::ButtonLook::Up, true},
    {"Pressed", pixmoor::ButtonLook::Pressed, true},
    {"Selected", pixmoor::ButtonLook::Selected, false},
    {"Disabled", pixmoor::ButtonLook::Disabled, false},
};
inline constexpr int kInspectedLookCount = int(std::size(kInspectedLooks));

// The name a face is shown under.
const char* lookFaceName(pixmoor::LookFace face);

// A cell picture as an image, the pixels it leaves alone transparent; or,
// for a picture every pixel of which is painted, an opaque image, which
// the painter copies without blending.
QImage pictureImage(const pixmoor::CellPicture& picture, bool opaque = false);

// Makes `widget` a picture to assistive technology (a graphic, named and
// described by its accessible name and description), as the inspector's
// own pictures are. Before anything asks for its accessible interface.
void markAsPicture(QWidget& widget);

// The keys that close the inspector's windows: every binding of Close
// (Ctrl+F4 among them), Escape and Ctrl+W.
QList<QKeySequence> closeKeys();

// The dotted frame a picture that has the keyboard shows round itself.
void paintFocusFrame(QPainter& painter, const QWidget& widget);

// The strip, enlarged and laid out by layoutStrip with its pieces apart.
class InspectorStripView : public QWidget {
    Q_OBJECT

public:
    explicit InspectorStripView(QWidget* parent = nullptr);

    // A null bitmap shows nothing. The labels name the looks of each image.
    void setStrip(const pixmoor::Bitmap* bitmap, int imageCount, int scale);
    const pixmoor::StripLayout& layout() const { return layout_; }
    // Where the laid-out strip starts in the widget.
    QPoint stripOrigin() const;

    // The pixel marked from the keyboard, if any.
    std::optional<QPoint> marked() const { return marked_; }

    // Lines between the pixels from an enlargement of kLeastGridScale on
    // (PixelGrid.h); shown unless turned off.
    void setPixelGrid(bool shown);
    bool pixelGrid() const { return pixelGrid_; }

    QSize sizeHint() const override;
    // The size the strip of a width x height bitmap of imageCount images
    // takes at `scale`, labels included.
    QSize sizeFor(int width, int height, int imageCount, int scale) const;

signals:
    // The bitmap pixel under the pointer or the keyboard's mark; (-1, -1)
    // when there is none.
    void pixelPointed(int x, int y);
    void zoomBy(int steps);
    void dragStarted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void relayout();
    void point(const QPoint& widgetPos);
    pixmoor::StripLayout layoutFor(int width, int height, int imageCount, int scale) const;
    QSize sizeOf(const pixmoor::StripLayout& layout, int imageCount) const;
    int labelWidth(const pixmoor::StripPart& part, int imageCount) const;
    static std::string label(const pixmoor::StripPart& part, int imageCount);

    const pixmoor::Bitmap* bitmap_ = nullptr;
    // The enlarged picture, over the pixels of enlargedPixels_, which a
    // save at the same size fills again in place; the pixels it was made
    // of, and whether it shows them now.
    pixmoor::CellPicture enlargedPixels_;
    std::vector<pixmoor::Rgb> madeOf_;
    bool made_ = false;
    int imageCount_ = 1;
    int scale_ = 1;
    pixmoor::StripLayout layout_;
    QImage enlarged_;
    int labelHeight_ = 0;
    // The labels' widths by image count and image, measured once for the
    // font: the fit tries many enlargements on every save.
    mutable std::map<std::pair<int, int>, int> labelWidths_;
    std::optional<QPoint> marked_;
    std::optional<QPoint> pressedAt_;
    bool pixelGrid_ = true;
};

// The looks as a table: a row for each look, a column for each face, and
// in each place the look at true size beside it enlarged, both framed. Its
// pictures are made when they are first painted, so only what is on the
// screen is made, and kept while the look, face and enlargement stay.
class InspectorLooksView : public QWidget {
    Q_OBJECT

public:
    explicit InspectorLooksView(QWidget* parent = nullptr);

    // One cell picture for each of kInspectedLooks, enlarged `scale` times.
    void setLooks(std::vector<pixmoor::CellPicture> looks, int scale, pixmoor::Rgb buttonFace);
    // The look the grid shows the glyph in now, marked; none for -1.
    void setGridLook(int index);
    int gridLook() const { return gridLook_; }
    int scale() const { return scale_; }

    // The greatest enlargement up to `wanted` at which the table of cells
    // of `cell` pixels is no wider than `width`; 1 where none is.
    int scaleToFit(int wanted, QSize cell, int width) const;

    // Where the picture of look `index` on `face` is drawn: true size, or
    // enlarged.
    QRect pictureRect(int index, pixmoor::LookFace face, bool enlargedPicture) const;
    // How many of its pictures are made now, and which one a place holds
    // (QImage::cacheKey; 0 for none made).
    int madePictures() const;
    qint64 pictureKey(int index, pixmoor::LookFace face, bool enlargedPicture) const;

    QSize sizeHint() const override;

signals:
    void zoomBy(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void measureTexts();
    QSize tableSize(QSize cell, int scale) const;
    int columnWidth(QSize cell, int scale) const;
    int rowHeight(QSize cell, int scale) const;
    int nameWidth() const;
    int headerHeight() const;
    const QImage& picture(int index, pixmoor::LookFace face, bool enlargedPicture);

    std::vector<pixmoor::CellPicture> looks_;
    // [look * 3 + face], made when first painted; null until then. A
    // picture to be made again keeps its image, filled again in place.
    std::vector<QImage> trueSize_;
    std::vector<QImage> enlarged_;
    std::vector<bool> trueSizeMade_;
    std::vector<bool> enlargedMade_;
    pixmoor::Rgb face_ = 0;
    int scale_ = 1;
    QSize cell_;
    int gridLook_ = -1;
    // The texts' widths, measured once for the font.
    int nameWidth_ = 0;
    int faceTextWidth_ = 0;
};

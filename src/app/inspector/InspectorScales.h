// InspectorScalesView: the glyph's up look as a toolkit shows a bitmap icon
// on screens of 100, 125, 150, 175, 200 and 300 percent: by nearest
// neighbour, as widgets draw a pixmap without smoothing, and smooth, as
// they draw it with smoothing, the key colour made transparent before
// scaling so that it never bleeds into the edges. Each at its size in
// device pixels, one to a pixel of the screen, and enlarged beside it so
// that the artist sees which scales stay crisp.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

#include <vector>

#include "core/images/bitmap.h"
#include "core/images/glyph_drawing.h"

class InspectorScalesView : public QWidget {
    Q_OBJECT

public:
    explicit InspectorScalesView(QWidget* parent = nullptr);

    // The glyph of `imageCount` images; none for a null bitmap. Its pictures
    // are made when they are first painted or asked for.
    void setGlyph(const pixmoor::Bitmap* bitmap, int imageCount);

    // The up look as an icon: unpainted pixels transparent.
    QImage icon() const;
    // The icon at kScalePercents[row], in device pixels: nearest neighbour
    // or smooth. Null when there is no glyph or it is too large to show.
    QImage picture(int row, bool smooth) const;
    // How many times the copies beside them are enlarged.
    int zoom() const;
    // Where the picture of `row` is drawn: its true size, or enlarged.
    QRect pictureRect(int row, bool smooth, bool enlargedCopy) const;

    // Qt's own smooth drawing of `icon` on a device of percent / 100 device
    // pixels a pixel: its picture in device pixels.
    static QImage smoothAtScale(const QImage& icon, int percent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void build() const;
    int labelWidth() const;
    int columnWidth() const;
    int rowTop(int row) const;
    int rowHeight(int row) const;
    QSize logical(int width, int height) const;

    pixmoor::CellPicture icon_;
    // The texts' widths, for the font they were measured in.
    mutable struct {
        bool measured = false;
        QFont font;
        int label = 0;
        int heading = 0;
    } textWidths_;
    // Made on demand: for each scale, the pictures and their enlarged copies.
    mutable bool built_ = false;
    mutable std::vector<QImage> nearest_, smooth_, nearestLarge_, smoothLarge_;
};

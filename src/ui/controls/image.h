// TImage: a picture drawn at the top left of its box, unscaled, optionally
// transparent where its key colour (the bottom-left pixel's) is.
#pragma once

#include <QImage>
#include <QWidget>

#include "core/images/bitmap.h"

class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);

    const pixmoor::Bitmap& Picture() const { return picture_; }
    void setPicture(pixmoor::Bitmap picture);

    // Transparent: every pixel of the key colour leaves the parent's
    // background showing, as a glyph on a button does. A transparent picture
    // wider or higher than a button cell may be (kMaxCellSide less its
    // border) is not drawn.
    bool Transparent() const { return transparent_; }
    void setTransparent(bool transparent);

    // What the widget draws, the size of the picture: opaque pixels and,
    // where transparent, pixels with no alpha. A null image when there is
    // nothing to draw.
    QImage image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    pixmoor::Bitmap picture_;
    bool transparent_ = false;
    QImage image_;
};

// The picture as an image that can be drawn or made into an icon; see
// TImage::image().
QImage pictureImage(const pixmoor::Bitmap& picture, bool transparent);

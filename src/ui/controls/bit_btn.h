// TBitBtn: a push button with a bitmap glyph beside its caption. The OK and
// Cancel kinds bring their standard pictures, answer Enter and Escape in
// their window, and give a modal form its result; a custom button shows its
// own glyph strip, whose second image is its disabled look.
#pragma once

#include <QImage>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <string>

#include "core/images/bitmap.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel };

class TBitBtn : public QPushButton {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TBitBtn(QWidget* parent = nullptr);

    // An '&' marks the next letter as the accelerator (Alt with it clicks).
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& caption);

    // bkOK: default button, result mrOk; bkCancel: cancel button, result
    // mrCancel; both take their standard glyph, and their caption ("OK",
    // "Cancel") while the caption is empty. A glyph of one's own makes the
    // kind bkCustom again.
    TBitBtnKind Kind() const { return kind_; }
    void setKind(TBitBtnKind kind);

    // Images side by side: the first is the normal look, the second (with 2
    // or more) the disabled look; the lower-left pixel's colour is clear.
    const pixmoor::Bitmap& Glyph() const { return glyph_; }
    void setGlyph(pixmoor::Bitmap glyph);
    int NumGlyphs() const { return numGlyphs_; }
    void setNumGlyphs(int count);

    // Enter in the window clicks the default button, Escape the cancel
    // button, unless the control with the focus takes the key itself.
    bool Default() const { return isDefault(); }
    void setDefault(bool value);
    bool Cancel() const { return cancel_; }
    void setCancel(bool value);

    // Given to the button's form when clicked, before OnClick runs; a form
    // shown modally closes with it.
    int ModalResult() const { return modalResult_; }
    void setModalResult(int result) { modalResult_ = result; }

    TNotifyEvent OnClick;

    // The glyph as painted, enabled or disabled, in the current palette.
    QImage glyphImage(bool enabled) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void watchWindow();
    void updateIcon();

    std::string caption_;
    TBitBtnKind kind_ = bkCustom;
    pixmoor::Bitmap glyph_;
    int numGlyphs_ = 1;
    bool cancel_ = false;
    int modalResult_ = 0;
    QPointer<QWidget> watched_;
};

// FlowLayout: the inspector's row of controls, which goes on in a second
// row (and a third) when the window is too narrow for one, so that the
// window can stand in a narrow room beside the main window with every
// control whole.
#pragma once

#include <QLayout>
#include <QList>

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    // What follows a stretch goes to the right end of its row.
    void addStretch();

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in `rect` (moving them only when `apply`); the
    // height taken.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int stretchAt_ = -1;
};

#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A picture that works as a button: it looks like the bare picture (drawn at its natural size
// from the top-left corner, cropped to the widget), a left click on it, Space or Enter presses
// it, and it is a button for screen readers. It takes the focus from the keyboard only (Tab
// and the arrow keys), and a frame shows it then.
class BoutonImage : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QPixmap pixmap READ pixmap WRITE setPixmap)

public:
    explicit BoutonImage(QWidget* parent = nullptr);

    QPixmap pixmap() const { return image_; }
    void setPixmap(const QPixmap& image);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    QPixmap image_;
};

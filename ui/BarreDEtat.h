#pragma once

#include <QFrame>

// A frame that screen readers take for the window's status bar, read as one line: its
// accessible name, set by the window to say what the figures on it count. The labels it holds
// are not offered one by one: a caption and its figure read apart ("Note :", "15", "/20") say
// less than the line does.
class BarreDEtat : public QFrame {
    Q_OBJECT

public:
    explicit BarreDEtat(QWidget* parent = nullptr);
};

#pragma once

#include "ui/DialogueKelvane.h"

#include <functional>
#include <memory>

class QUrl;

namespace Ui {
class TFKvCopyright;
}

// The copyright window: product name and version, the licence and the terms of use, and a
// letter button that starts an e-mail to the author.
class TFKvCopyright : public DialogueKelvane {
    Q_OBJECT

public:
    explicit TFKvCopyright(QWidget* parent = nullptr);
    ~TFKvCopyright() override;

    // Hands a link to the desktop, which opens it with the user's mail program; its result is
    // not looked at. Tests put their own function here to see the link without starting one.
    std::function<void(const QUrl&)> OuvreLien;

private:
    void BitBtn1Click();
    void SpeedButton1Click();

    std::unique_ptr<Ui::TFKvCopyright> ui;
};

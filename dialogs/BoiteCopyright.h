#pragma once

#include "ui/DialogueKelvane.h"

#include <functional>
#include <memory>

class QUrl;

namespace Ui {
class BoiteCopyright;
}

// The copyright window: product name and version, the licence and the terms of use, and a
// letter button that starts an e-mail to the author.
class BoiteCopyright : public DialogueKelvane {
    Q_OBJECT

public:
    explicit BoiteCopyright(QWidget* parent = nullptr);
    ~BoiteCopyright() override;

    // Hands a link to the desktop, which opens it with the user's mail program; its result is
    // not looked at. Tests put their own function here to see the link without starting one.
    std::function<void(const QUrl&)> ouvreLien;

private:
    void FermeLaBoite();
    void EcritAAuteur();

    std::unique_ptr<Ui::BoiteCopyright> ui;
};

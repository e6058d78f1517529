#pragma once

#include "ui/DialogueKelvane.h"

#include <memory>
#include <optional>

namespace Ui {
class TFThemVer;
}

// The mode dialog: Theme mode (the translation shown) or Version mode (the infinitive
// shown). It opens with the mode in force and, however it closes, answers the one chosen.
class TFThemVer : public DialogueKelvane {
    Q_OBJECT

public:
    explicit TFThemVer(bool theme, QWidget* parent = nullptr);
    ~TFThemVer() override;

    // True for Theme mode; nothing while the dialog has not closed (it is never shown once
    // termination is requested).
    std::optional<bool> ThemeChoisi() const { return themeChoisi_; }

private:
    void FormClose() override;

    std::unique_ptr<Ui::TFThemVer> ui;
    std::optional<bool> themeChoisi_;
};

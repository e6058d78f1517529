#pragma once

// A window created long before it is first shown (the main window and the score windows are
// created at start-up, and most runs never show a score window) builds its form (widgets,
// theme icon look-ups, fonts) when it is first needed rather than at its creation, which keeps
// that work out of the time before the first dialog appears.
class FormulaireDiffere {
public:
    // Builds the form the first time it is called; then does nothing.
    void PrepareFormulaire();

protected:
    FormulaireDiffere() = default;
    ~FormulaireDiffere() = default;
    FormulaireDiffere(const FormulaireDiffere&) = delete;
    FormulaireDiffere& operator=(const FormulaireDiffere&) = delete;

    bool FormulaireConstruit() const { return construit_; }

    // The form and everything that goes with it (connections, initial contents).
    virtual void ConstruitFormulaire() = 0;

private:
    bool construit_ = false;
};

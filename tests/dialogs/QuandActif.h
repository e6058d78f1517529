#pragma once

#include "Modal.h"

#include <QtTest>

#include <functional>

// Answers the next modal window once it is also the active window: a person types into the
// window that has the keyboard, and only then is its focus widget the one they type into.
inline void QuandModalActif(std::function<void(QWidget*)> action)
{
    QuandModal([action = std::move(action)](QWidget* modal) {
        if (!QTest::qWaitForWindowActive(modal))
            qWarning("QuandModalActif: the modal window did not become active");
        action(modal);
    });
}

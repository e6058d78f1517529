#pragma once

#include <QAccessible>

// While it lives, screen readers are not told where the focus passes nor how the texts of the
// controls change; everything else (shown, hidden, names, descriptions) still reaches them. A
// window that empties and refills its controls in one handler makes the focus run through
// controls being hidden and texts change under it; a screen reader that hears all that takes
// the control the focus ends in for one it already knows and says nothing of it. In its
// silence, only the focus given once the controls are ready is heard. Nests; one thread.
class SourdineAccessible {
public:
    SourdineAccessible();
    ~SourdineAccessible();
    SourdineAccessible(const SourdineAccessible&) = delete;
    SourdineAccessible& operator=(const SourdineAccessible&) = delete;

private:
    QAccessible::UpdateHandler precedent_;
};

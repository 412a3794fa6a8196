// The activation given back after a modal window.
#include "workbench/modal_focus.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace quorvex {

bool ModalFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isModal()) shown(widget);
    }
    return QObject::eventFilter(watched, event);
}

void ModalFocus::shown(QWidget* modal) {
    QWindow* window = modal->windowHandle();
    QWidget* active = QApplication::activeWindow();
    if (window == nullptr || active == nullptr || active == modal) return;
    std::erase_if(shown_, [modal](const Shown& s) {
        if (s.modal != nullptr && s.modal != modal) return false;
        QObject::disconnect(s.going);
        return true;
    });
    // The window is still mapped when it reports itself hidden: the activation asked for then
    // reaches the window manager before the window goes, so the manager has no choice to make.
    const QMetaObject::Connection going = connect(window, &QWindow::visibleChanged, this, [this, modal](bool visible) {
        if (!visible) this->going(modal);
    });
    shown_.push_back({modal, active, going});
}

void ModalFocus::going(QWidget* modal) {
    const auto entry = std::find_if(shown_.begin(), shown_.end(), [modal](const Shown& s) { return s.modal == modal; });
    if (entry == shown_.end()) return;
    QPointer<QWidget> target = entry->before;
    QObject::disconnect(entry->going);
    shown_.erase(entry);
    // A modal window opened from another that has gone since: the window before that one.
    for (auto s = shown_.begin(); target != nullptr && !target->isVisible() && s != shown_.end();) {
        if (s->modal == target) {
            target = s->before;
            s = shown_.begin();
        } else {
            ++s;
        }
    }
    if (target == nullptr || !target->isVisible() || target->isMinimized()) return;
    target->raise();
    target->activateWindow();
}

} // namespace quorvex

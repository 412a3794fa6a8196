#pragma once
// Gives the activation back after a modal window. A closed modal window leaves the window manager
// to choose the next active window, and it chooses the modal window's owner, the main window,
// raised over the simulation or EEPROM window the user was reading. Installed on the application,
// this notes the active window when a modal window shows and asks for it to be active again as
// the modal window goes, before the window manager sees it go.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace quorvex {

class ModalFocus : public QObject {
    Q_OBJECT
public:
    explicit ModalFocus(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Shown {
        QPointer<QWidget> modal;
        QPointer<QWidget> before; // active when the modal window showed
        QMetaObject::Connection going;
    };
    std::vector<Shown> shown_;

    void shown(QWidget* modal);
    void going(QWidget* modal);
};

} // namespace quorvex

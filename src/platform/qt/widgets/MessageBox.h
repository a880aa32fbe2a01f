#pragma once

#include <QMessageBox>
#include <QPointer>

namespace horvane {

// A modal message box with an OK button and plain text. When it belongs to the clock, it keeps
// clear of it: Qt would centre it over its owner, and over a small clock at the screen's top
// edge that hides the clock. It does not decide who owns it.
class MessageBox : public QMessageBox {
public:
    MessageBox(Icon icon, const QString& title, const QString& text, QWidget* owner);

    // The window the box must not cover, if any.
    QPointer<QWidget> keepClear;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void moveClearOf(const QWidget& window);
};

} // namespace horvane

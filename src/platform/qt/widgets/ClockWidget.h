#pragma once

#include "form/Form.h"

#include <QImage>
#include <QWidget>

namespace horvane {

// The clock: a borderless window whose own colour shows as the frame around the label, with an
// optional picture painted over all of it. The window manager's close goes to the form.
class ClockWidget : public QWidget {
public:
    explicit ClockWidget(Form& form);

    QImage picture;
    bool programEnding = false;

    // Gives the widget a new native window, made with the widget's attributes as they are now:
    // whether a window has an alpha channel is fixed when it is made.
    void renewNativeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Form& m_form;
};

} // namespace horvane

#include "platform/qt/widgets/WidgetLook.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace horvane {

QColor colourOf(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

int px(double v) {
    return static_cast<int>(std::lround(v));
}

QRect rectOf(const Rect& r) {
    return QRect(px(r.left), px(r.top), px(r.width), px(r.height));
}

QString textOf(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

Qt::Alignment alignmentOf(Alignment a) {
    switch (a) {
    case Alignment::Left:
        return Qt::AlignLeft;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Center:
        return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

QFont fontOf(const FontSpec& wanted) {
    QFont font(QString::fromStdString(wanted.name));
    // Sizes are in points at 96 dots per inch, as the layout was drawn; pixel
    // sizes keep the layout independent of the screen's reported resolution.
    int pixels = px(wanted.size * 96.0 / 72.0);
    // The dialogs were laid out for narrow bitmap fonts; the outline fonts that
    // stand in for them on Linux run wider, and one pixel less keeps every
    // caption inside its control.
    if (wanted.name == "MS Sans Serif" || wanted.name == "Small Fonts") {
        pixels -= 1;
    }
    font.setPixelSize(std::max(1, pixels));
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    return font;
}

QFont dialogFontOf(const FontSpec& wanted) {
    // "Small Fonts" was a bitmap face drawn pixel by pixel to be read below a dialog's own text
    // size. The outline faces that stand in for it here are not readable there: numbers in its
    // boxes came out smaller than the captions beside them. So it takes the size of the
    // dialog's own text, which is the controls' default font.
    if (wanted.name != "Small Fonts") {
        return fontOf(wanted);
    }
    const FontSpec dialogText{"MS Sans Serif", false, false, 8.25};
    FontSpec readable = wanted;
    readable.name = dialogText.name;
    readable.size = std::max(wanted.size, dialogText.size);
    return fontOf(readable);
}

// A disabled widget keeps the same background, so that it sits in the dialog's own colours, and
// draws its text halfway between text and background: greyed, as every desktop shows what cannot
// be used, whatever colours the program chose.
void setColours(QWidget* w, Colour back, Colour fore, bool fillBackground) {
    const QColor backColour = colourOf(back);
    const QColor foreColour = colourOf(fore);
    const QColor greyed((foreColour.red() + backColour.red()) / 2,
                        (foreColour.green() + backColour.green()) / 2,
                        (foreColour.blue() + backColour.blue()) / 2);
    QPalette p = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base}) {
            p.setColor(group, role, backColour);
        }
        const QColor& text = group == QPalette::Disabled ? greyed : foreColour;
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            p.setColor(group, role, text);
        }
    }
    w->setPalette(p);
    w->setAutoFillBackground(fillBackground);
}

} // namespace horvane

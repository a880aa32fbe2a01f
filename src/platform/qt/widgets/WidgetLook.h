#pragma once

#include "base/Types.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string>

class QWidget;

namespace horvane {

// The core's look data (colours, places, text, alignment, fonts) in Qt's terms, for the window
// and for its controls alike. Only conversions: nothing here keeps state or knows a form.

QColor colourOf(Colour c);
// Layout values are fractional; widgets sit on whole pixels, the nearest ones.
int px(double v);
QRect rectOf(const Rect& r);
// The program writes line breaks as CR LF; Qt breaks lines at LF alone.
QString textOf(const std::string& s);
Qt::Alignment alignmentOf(Alignment a);
QFont fontOf(const FontSpec& wanted);
// The font a dialog draws a control's text in: fontOf, except that no small print is smaller
// than the dialog's own text.
QFont dialogFontOf(const FontSpec& wanted);

// Gives a widget the program's colours. A disabled widget keeps the same background, and draws
// its text greyed.
void setColours(QWidget* w, Colour back, Colour fore, bool fillBackground);

} // namespace horvane

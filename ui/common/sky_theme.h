#pragma once

class QApplication;

namespace ui {

// Gives the whole application the light-blue "Sky" look. False when the style it rests on is not
// available; the program then keeps the toolkit's default look.
bool ApplySkyTheme(QApplication& application);

}  // namespace ui
